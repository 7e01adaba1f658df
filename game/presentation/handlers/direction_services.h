#pragma once
// What the skill, stage-direction and cell handlers ask of the world above the board besides
// the board effects: their own effects and the in-game screen (its character panel, move
// counter, mission icons, multi-round backgrounds, cell views and board view).
//
// The object handed to the handlers as their board effects also implements
// IBFDirectionServices when the scene has these; without it the handlers keep their timing
// and their model-side bookkeeping and show nothing. Positions are world positions unless a
// name says otherwise.
#include "engine/core/math.h"
#include "game/data/board_types.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {
class AnimationCurve;
}
struct BFSkillDirectSequenceInfoData;
class BFStagePlayState;
class BFRailroadPath;
class IIngameScreen;
class IngameInputState;
enum class MatchShape : int32_t;

class IBFDirectionEffects {
 public:
  virtual ~IBFDirectionEffects() = default;

  // --- skills ---
  virtual void SkillActorDirect(engine::Vector3 at) = 0;
  virtual void SkillNormal(const BFSkillDirectSequenceInfoData& info, engine::Vector3 at, float scale,
                           float duration) = 0;
  virtual void SkillMoveTarget(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from, engine::Vector3 to,
                               float scale, float duration) = 0;
  virtual void SkillMoveTargetCurve(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from, engine::Vector3 to,
                                    bool left, float duration) = 0;
  virtual void SkillThunder(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from, engine::Vector3 to,
                            float duration) = 0;
  virtual void SkillMoveTargetPingPong(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from,
                                       engine::Vector3 to, float scale, float duration) = 0;
  virtual void SkillBlockChangeComplete(engine::Vector3 at) = 0;
  virtual void Smoke(engine::Vector3 at) = 0;
  virtual void FishUpgradeBooster(engine::Vector3 at) = 0;
  // The completion runs exactly once: when the flight lands, is hidden, or at once when effects
  // are off.
  virtual void ReadyForActiveSkill(int32_t weaponUid, engine::Vector3 from, engine::Vector3 to,
                                   std::function<void()> completion) = 0;

  // --- stage direction ---
  virtual void FinishTimeMoveToTarget(engine::Vector3 from, engine::Vector3 to, BlockColor color) = 0;
  virtual void ImpossibleSwapWarning(engine::Vector3 at, bool wall) = 0;
  virtual void ImpossibleSelectWarning(engine::Vector3 at) = 0;
  virtual void NotMatchForceGameEnd() = 0;
  virtual void GameWinAnim() = 0;
  virtual void GameLoseAnim() = 0;
  // Seconds the direction lasts.
  virtual float StageStartDirectMatch(const BFStagePlayState* playState, const std::vector<engine::Vector3>& icons,
                                      bool lockStart, const std::vector<uint32_t>& boostIds,
                                      engine::Vector3 source) = 0;
  virtual void SpecialBlockMakeExplain(MatchShape shape, engine::Vector3 at, bool horizontal,
                                       IngameInputState* input) = 0;

  // --- cells and their mission flights (the flights answer their length in seconds) ---
  virtual void CellIceDestroy(engine::Vector3 at) = 0;
  virtual void CellCarpetDestroySound(engine::Vector3 at) = 0;
  virtual void MakeCellJam(engine::Vector3 at) = 0;
  virtual void MissionMoveStart(engine::Vector3 at) = 0;
  virtual float IceMoveToMission(engine::Vector3 from, engine::Vector3 to, engine::Vector2 iconSize) = 0;
  virtual float CarpetMoveToMission(engine::Vector3 from, engine::Vector3 to, engine::Vector2 iconSize) = 0;
  virtual float CellLayerMoveToMission(CellLayerKind layer, engine::Vector3 from, engine::Vector3 to,
                                       engine::Vector2 iconSize) = 0;
  virtual void RedbrickMoveToTarget(engine::Vector3 from, engine::Vector3 to, float duration) = 0;
};

// The cell-layer overlays the board view redraws over a window of cells (its own bounds).
enum class BFCellOverlay : int32_t { Ice = 0, Oil = 1, Grass = 2, Jam = 3 };

class IBFDirectionScreen {
 public:
  virtual ~IBFDirectionScreen() = default;

  // The screen the flight anchors are read from; may be null.
  virtual const IIngameScreen* AnchorScreen() const = 0;

  // --- the character panel ---
  // The character takes its use-skill pose; false when it cannot.
  virtual bool SetCharacterUseSkill() = 0;
  virtual engine::Vector3 ActorSkillStartWorldPos() const = 0;
  virtual engine::Vector3 ActiveSkillIconWorldPos() const = 0;
  virtual engine::Vector3 WeaponRootWorldPos() const = 0;
  virtual int32_t WeaponUid() const = 0;
  virtual void UpdateActiveSkillUI() = 0;
  // Shows the talk balloon with the text and plays its tween.
  virtual void ShowTalkBalloon(uint32_t textId) = 0;
  virtual engine::Vector3 SkillStartWorldPos() const = 0;

  // --- counters and mission icons ---
  virtual void DecMoveTurnCount() = 0;
  virtual engine::Vector3 MoveTurnLabelWorldPos() const = 0;
  virtual void AddGradePoint(int32_t points) = 0;
  virtual engine::Vector3 MissionIconWorldPos(int32_t index) const = 0;
  virtual engine::Vector2 MissionIconSize(int32_t index) const = 0;
  virtual void IncMissionIconObjectCount(int32_t index) = 0;
  virtual void IncMissionIconObjectMaxCount(int32_t index) = 0;
  virtual void SetActiveStartGameLocker(bool on) = 0;
  virtual void SetActiveMissionIconAll(bool on) = 0;

  // --- multi-round boards (rows top .. bottom, bottom exclusive as the model's window) ---
  virtual void UpdateCellActive(int32_t top, int32_t bottom) = 0;
  virtual bool IsExistSupplyImageType() const = 0;
  virtual void HideSupplyImageAll(float duration) = 0;
  virtual void ShowSupplyImageAll(float duration) = 0;
  virtual void SetActiveMultiLineBGTop(bool on) = 0;
  virtual void SetActiveMultiLineBGBottom(bool on) = 0;
  // Scrolls the board to the model's window; the scroll's length in seconds.
  virtual float PlayMultiRoundBoardDirect(const engine::AnimationCurve& curve, float duration) = 0;
  virtual void SetPanelStaticMode(bool on) = 0;
  virtual void SetBlockPanelStaticMode(bool on) = 0;
  virtual void MovingCellGradientColor() = 0;
  virtual void UpdateCellGradientColor(int32_t left, int32_t right, int32_t top, int32_t bottom) = 0;

  // --- cell views ---
  virtual bool HasCellView(int32_t x, int32_t y) const = 0;
  virtual CellLayerKind CellViewLayer(int32_t x, int32_t y) const = 0;
  virtual int32_t CellViewHP(int32_t x, int32_t y) const = 0;
  virtual void DecCellViewHP(int32_t x, int32_t y) = 0;
  virtual void SetCellViewInfo(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) = 0;
  virtual void SetCellViewJam(int32_t x, int32_t y) = 0;
  virtual void HideCellCarpet(int32_t x, int32_t y) = 0;
  virtual void UpdateCellCarpetSprite(int32_t x, int32_t y) = 0;
  virtual void UpdateCellOverlay(BFCellOverlay overlay, int32_t x0, int32_t x1, int32_t y0, int32_t y1) = 0;
  // Lights the rail of a frog-road cell; false when the cell shows no frog road.
  virtual bool LightRail(int32_t x, int32_t y) = 0;
  // Redraws the lit rail of one frog-road cell from its lit neighbours on the path.
  virtual void UpdateFrogRoadRail(const BFRailroadPath& path, int32_t x, int32_t y) = 0;
};

class IBFDirectionServices {
 public:
  virtual ~IBFDirectionServices() = default;
  virtual IBFDirectionEffects* DirectionEffects() = 0;
  virtual IBFDirectionScreen* DirectionScreen() = 0;
};
