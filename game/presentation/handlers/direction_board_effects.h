/*
 * Answers the direction handlers as services, effects and screen through one object. A handler
 * gets from its board effects to DirectionServices(), asks that for the effects or the screen, and
 * receives this same object either way. Control then often passes through both halves: the handler
 * reads an anchor from the screen half, such as the move counter's position, and hands it to the
 * effects half as the start of a flight. Both halves work on the same four pointers, which are set
 * once at construction.
 */
#pragma once
// The board effects of a shown stage together with what the skill, direction and cell
// handlers ask for: the effect manager's plays, the board view's cells, overlays and scroll,
// and the in-game screen's counters and anchors. Any of them may be null; what the screen
// does not have yet (the multi-round backgrounds, the lit rails) does nothing.
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/direction_services.h"

class BFBoardModel;
class IBFIngameHud;

class BFDirectionBoardEffects final : public IBFDirectionServices,
                                      public IBFDirectionEffects,
                                      public IBFDirectionScreen {
 public:
  // Stores the four pointers and does nothing else. The class declares no destructor, so none of
  // them is freed with it, and what they point to must stay alive for as long as a handler can
  // call in.
  BFDirectionBoardEffects(BFIngameEffectSystem* effects, BFUIBoard* board, IBFIngameHud* screen,
                          const BFBoardModel* model)
      : m_Effects(effects), m_View(board), m_Screen(screen), m_Model(model) {}

  // --- IBFDirectionServices ---
  IBFDirectionEffects* DirectionEffects() override { return this; }
  // Since this getter returns the object itself, a handler's null test tells it that a services
  // object exists, not that m_Screen is set. A missing screen has to be dealt with inside the
  // methods.
  IBFDirectionScreen* DirectionScreen() override { return this; }

  // --- IBFDirectionEffects ---
  void SkillActorDirect(engine::Vector3 at) override;
  void SkillNormal(const BFSkillDirectSequenceInfoData& info, engine::Vector3 at, float scale, float duration) override;
  void SkillMoveTarget(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from, engine::Vector3 to, float scale,
                       float duration) override;
  void SkillMoveTargetCurve(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from, engine::Vector3 to,
                            bool left, float duration) override;
  void SkillThunder(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from, engine::Vector3 to,
                    float duration) override;
  void SkillMoveTargetPingPong(const BFSkillDirectSequenceInfoData& info, engine::Vector3 from, engine::Vector3 to,
                               float scale, float duration) override;
  void SkillBlockChangeComplete(engine::Vector3 at) override;
  void Smoke(engine::Vector3 at) override;
  void FishUpgradeBooster(engine::Vector3 at) override;
  void ReadyForActiveSkill(int32_t weaponUid, engine::Vector3 from, engine::Vector3 to,
                           std::function<void()> completion) override;
  void FinishTimeMoveToTarget(engine::Vector3 from, engine::Vector3 to, BlockColor color) override;
  void ImpossibleSwapWarning(engine::Vector3 at, bool wall) override;
  void ImpossibleSelectWarning(engine::Vector3 at) override;
  void NotMatchForceGameEnd() override;
  void GameWinAnim() override;
  void GameLoseAnim() override;
  // The stage start handler uses the returned seconds as its wait and shows the mission icons once
  // they have passed. The icons come one per mission, in mission order.
  float StageStartDirectMatch(const BFStagePlayState* playState, const std::vector<engine::Vector3>& icons,
                              bool lockStart, const std::vector<uint32_t>& boostIds, engine::Vector3 source) override;
  // The explain handler passes horizontal as true when the swap's two cells differ in X.
  void SpecialBlockMakeExplain(MatchShape shape, engine::Vector3 at, bool horizontal, IngameInputState* input) override;
  void CellIceDestroy(engine::Vector3 at) override;
  void CellCarpetDestroySound(engine::Vector3 at) override;
  void MakeCellJam(engine::Vector3 at) override;
  void MissionMoveStart(engine::Vector3 at) override;
  float IceMoveToMission(engine::Vector3 from, engine::Vector3 to, engine::Vector2 iconSize) override;
  float CarpetMoveToMission(engine::Vector3 from, engine::Vector3 to, engine::Vector2 iconSize) override;
  float CellLayerMoveToMission(CellLayerKind layer, engine::Vector3 from, engine::Vector3 to,
                               engine::Vector2 iconSize) override;
  void RedbrickMoveToTarget(engine::Vector3 from, engine::Vector3 to, float duration) override;

  // --- IBFDirectionScreen ---
  const IIngameScreen* AnchorScreen() const override;
  bool SetCharacterUseSkill() override;
  engine::Vector3 ActorSkillStartWorldPos() const override;
  engine::Vector3 ActiveSkillIconWorldPos() const override;
  engine::Vector3 WeaponRootWorldPos() const override;
  int32_t WeaponUid() const override { return 0; }
  void UpdateActiveSkillUI() override;
  void ShowTalkBalloon(uint32_t textId) override;
  engine::Vector3 SkillStartWorldPos() const override;
  void DecMoveTurnCount() override;
  engine::Vector3 MoveTurnLabelWorldPos() const override;
  void AddGradePoint(int32_t points) override;
  engine::Vector3 MissionIconWorldPos(int32_t index) const override;
  engine::Vector2 MissionIconSize(int32_t /*index*/) const override;
  void IncMissionIconObjectCount(int32_t index) override;
  void IncMissionIconObjectMaxCount(int32_t index) override;
  void SetActiveStartGameLocker(bool on) override;
  void SetActiveMissionIconAll(bool on) override;
  // The bottom row is excluded, so 9 and 18 mean rows 9 to 17. A move to the next round first
  // calls this with a wider range that still holds the rows being left, then with the model's
  // window alone.
  void UpdateCellActive(int32_t top, int32_t bottom) override;
  bool IsExistSupplyImageType() const override;
  void HideSupplyImageAll(float duration) override;
  void ShowSupplyImageAll(float duration) override;
  void SetActiveMultiLineBGTop(bool on) override;
  void SetActiveMultiLineBGBottom(bool on) override;
  // The multi-round handlers wait for the returned length plus 0.1 s, not for the duration they
  // passed in. An answer of 0.9 gives a wait of 1.0; one shorter than the real scroll would let
  // the handler finish in mid-scroll.
  float PlayMultiRoundBoardDirect(const engine::AnimationCurve& curve, float duration) override;
  void SetPanelStaticMode(bool on) override;
  void SetBlockPanelStaticMode(bool on) override;
  // Called on every update while a scroll runs, the last one included.
  void MovingCellGradientColor() override;
  void UpdateCellGradientColor(int32_t left, int32_t right, int32_t top, int32_t bottom) override;
  bool HasCellView(int32_t x, int32_t y) const override;
  CellLayerKind CellViewLayer(int32_t x, int32_t y) const override;
  int32_t CellViewHP(int32_t x, int32_t y) const override;
  void DecCellViewHP(int32_t x, int32_t y) override;
  void SetCellViewInfo(int32_t x, int32_t y, CellLayerKind layer, int32_t hp) override;
  void SetCellViewJam(int32_t x, int32_t y) override;
  void HideCellCarpet(int32_t x, int32_t y) override;
  void UpdateCellCarpetSprite(int32_t x, int32_t y) override;
  void UpdateCellOverlay(BFCellOverlay overlay, int32_t x0, int32_t x1, int32_t y0, int32_t y1) override;
  // False is the interface's answer for a cell that shows no frog road, so a caller cannot count
  // on a rail being lit.
  bool LightRail(int32_t /*x*/, int32_t /*y*/) override { return false; }
  void UpdateFrogRoadRail(const BFRailroadPath& /*path*/, int32_t /*x*/, int32_t /*y*/) override {}

 private:
  BFIngameEffectSystem* m_Effects;
  BFUIBoard* m_View;
  IBFIngameHud* m_Screen;
  // Const, so the board can be read through this pointer but not changed.
  const BFBoardModel* m_Model;
};
