#pragma once
// The one place the board presentation and a few screens start visual effects: it knows each
// kind's object template, takes instances from the pool (or makes them, up to the kind's
// capacity, then reuses the oldest), hangs them under its owner's depth parents with the
// owner's sorting order, plays their sounds, and offers one play operation per effect.
// While effects are switched off in the tuning, an operation plays its sound (where it comes
// first) and returns its disabled value, and a completion it holds runs at once.
#include "engine/core/game_object.h"
#include "game/data/board_types.h"
#include "game/presentation/effects/effect_kind.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/presentation/effects/ui_effect.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
}
struct BFSkillDirectSequenceInfoData;
class IngameInputState;
class BFStagePlayState;

class BFIngameEffectSystem {
 public:
  BFIngameEffectSystem() = default;
  // Pending star and gold routines would outlive the manager they call.
  ~BFIngameEffectSystem() { StopEffectRoutines(); }
  BFIngameEffectSystem(const BFIngameEffectSystem&) = delete;
  BFIngameEffectSystem& operator=(const BFIngameEffectSystem&) = delete;

  void SetupEffectSystem(IBFEffectSound* sound, engine::Camera* uiCamera, engine::Camera* rightCamera,
                         engine::Camera* leftCamera, engine::Camera* centerCamera, engine::GameObject* lowParent,
                         engine::GameObject* mediumParent, engine::GameObject* highParent,
                         engine::GameObject* floorParent, engine::Component* routineHost);
  // The flights' perspective cameras, for an owner that had none to hand at set-up.
  void SetFlightCameras(engine::Camera* right, engine::Camera* left, engine::Camera* center);
  bool HasFlightCameras() const;
  engine::Camera* UICamera() const;
  void SetBaseSortingOrder(int order) { m_BaseSortingOrder = order; }
  int BaseSortingOrder() const { return m_BaseSortingOrder; }
  void RegisterEffectPrefabs();
  // False for a kind already present.
  bool AddEffectPath(EffectKind kind, std::string path);
  void ClearEffectPaths() { m_EffectPaths.clear(); }
  std::size_t EffectPathCount() const { return m_EffectPaths.size(); }
  void ReleaseEffectSystem();
  void StopEffectRoutines();

  // An active instance of the kind as a T; nullptr when none can be had.
  template <typename T>
  T* GetEffect(EffectKind kind) {
    return dynamic_cast<T*>(TakeEffect(kind, [](BFUIEffect* e) { return dynamic_cast<T*>(e) != nullptr; }));
  }
  BFUIEffect* CreateEffect(EffectKind kind);
  engine::GameObject* GetDepthParent(EffectDepthType type) const;
  engine::Camera* SelectFlightCamera(float targetX) const;
  void PlayEffectSound(IngameSoundKind kind);

  // --- play operations ---
  bool PlayBlockDestroyed(BlockColor color, engine::Vector3 position, float scale);
  bool PlayBlockDiagonal(BlockColor color, engine::Vector3 position);
  bool PlayBlockStripe(BlockColor color, engine::Vector3 position, bool vertical);
  bool PlayBlockStripeBombNew(engine::Vector3 position, const std::string& horizontalSprite,
                              const std::string& verticalSprite);
  bool PlayBlockFish(engine::Vector3 start, engine::Vector3 target, BlockColor color, bool jam, float duration);
  bool PlayBlockBoom(BlockColor color, engine::Vector3 position, bool extended);
  bool PlayBlockBoomBigCandy(engine::Vector3 position);
  void PlayAnimalIceDestroy(AnimalKind kind, engine::Vector3 position);
  float PlayAnimalMoveToMission(AnimalKind kind, engine::Vector3 start, engine::Vector3 target, float width,
                                float height);
  float PlayFrogMoveToMission(engine::Vector3 start, engine::Vector3 target, float width, float height);
  float PlaySweaterMoveToMission(engine::Vector3 start, engine::Vector3 target, float width, float height);
  float PlayGingerbreadMoveToMission(engine::Vector3 start, engine::Vector3 target, float width, float height);
  float PlayGeneralMoveToMission(BlockColor color, const std::string& spriteName, engine::Vector3 start,
                                 engine::Vector3 target, float width, float height);
  float PlayGeneralMoveToMissionForHarp(BlockColor color, const std::string& spriteName, engine::Vector3 start,
                                        engine::Vector3 target, float width, float height);
  float PlayIceMoveToMission(engine::Vector3 start, engine::Vector3 target, float width, float height);
  float PlayCarpetMoveToMission(engine::Vector3 start, engine::Vector3 target, float width, float height);
  float PlayClockMoveToTarget(engine::Vector3 start, engine::Vector3 target, int count);
  // Perspective flights: the camera is picked by the target's x; without one (an owner that has
  // no perspective cameras) nothing flies and the operation gives its off value.
  bool PlayCarpetMissionMove(BlockColor color, engine::Vector3 start, engine::Vector3 target, float width, float height,
                             float duration);
  // The flight's whole time (its start delay included); 0 with effects off or no icon.
  float PlayGimmickLadyBugMoveTarget(engine::Vector3 start, engine::Vector3 target);
  float PlayGimmickFireFly(engine::Vector3 start, engine::Vector3 target);
  void PlayGimmickBeeMoveTarget(engine::Vector3 start, engine::Vector3 target, float duration);
  void PlayGimmickFirecrackerMoveTarget(engine::Vector3 start, engine::Vector3 target, float duration);
  bool PlayGimmickChangeRabbitCandyMoveTarget(engine::Vector3 start, engine::Vector3 target, float width, float height,
                                              float duration);
  // The coin's whole time; 0 with effects off.
  float PlayIngameMakeGold(engine::Vector3 start, engine::Vector3 target);
  bool PlayBlockFishUpgradeBooster(engine::Vector3 position);
  float PlayReadyForActiveSkill(int weaponUid, engine::Vector3 start, engine::Vector3 target,
                                std::function<void()> completion);
  bool PlayBlockMergeComplete(engine::Vector3 position, bool horizontal, bool firstOnTop, BlockColor firstColor,
                              BlockKind firstKind, BlockColor secondColor, BlockKind secondKind);
  bool PlayBlockMakeSpecialBlockFollowBlock(BlockColor color, BlockKind kind, engine::GameObject* follow,
                                            float duration);
  bool PlayBlockMakeSpecialBlock(engine::Vector3 position);
  bool PlayBlockMakeSpecialBlockCell(engine::Vector3 position);
  bool PlayBlockCandyLightning(engine::Vector3 from, engine::Vector3 to);
  bool PlayBlockCandyLightningHit(engine::Vector3 position, bool loop, float holdTime);
  bool PlayBlockCandyLightningSphere(engine::Vector3 position, float duration);
  bool PlayBlockSwapMove(engine::Vector3 from, engine::Vector3 to, float duration);
  bool PlayBlockMatchEffect(engine::Vector3 position);
  bool PlayCellIceDestroy(engine::Vector3 position);
  bool PlayMakeCellJam(engine::Vector3 position);
  bool PlayPropJellyDecreaseHP(engine::Vector3 position);
  bool PlayPropFreezeDecreaseHP(engine::Vector3 position);
  bool PlayPropExCementDestroy(engine::Vector3 position);
  bool PlaySpiderWebDecreaseHP(engine::Vector3 position);
  bool PlayBubbleDecreaserHP(engine::Vector3 position);
  bool PlayIceBrickDecreaseHP(engine::Vector3 position);
  bool PlayGimmickLinkBrickHitLine(engine::Vector3 position, int lineIndex);
  bool PlayGimmickLight3x3PlateDestroy(engine::Vector3 position, const std::string& plateSprite, int colorIndex);
  bool PlayMissionMoveStart(engine::Vector3 position, engine::Vector3 offset, float scale);
  bool PlayMissionMoveStart2(engine::Vector3 position, engine::Vector3 offset, float scale);
  bool PlayMissionMoveEnd(engine::Vector3 position);
  bool PlayGimmickBrickHit(engine::Vector3 position);
  bool PlayGimmickLinkBrickHit(engine::Vector3 position);
  bool PlayGimmickSweaterHit(engine::Vector3 position);
  bool PlayGimmickMirrorHit(engine::Vector3 position);
  bool PlayGimmickMirrorChange(engine::Vector3 position, BlockColor color, engine::GameObject* mirror,
                               std::function<void()> completion);
  bool PlayGimmickCarpetBundleDestroy(engine::Vector3 position, std::function<void()> completion);
  bool PlayGimmickMushroomDestroy(engine::Vector3 position);
  bool PlayGimmickCuckooHit(engine::Vector3 position, bool hit);
  bool PlayGimmickHeartRingBoxHit(engine::Vector3 position);
  bool PlayGimmickHeartRingBoxTargetChange(engine::Vector3 position);
  bool PlayGimmickMakeCellGrass(const std::vector<std::string>& spriteNames, engine::Vector3 position,
                                std::function<void()> completion);
  bool PlayGimmickRainbowBombLightningSphere(engine::Vector3 position, const std::string& spriteName, float duration);
  bool PlayGimmickChangeIceBrickTargetChange(engine::Vector3 position);
  bool PlayGimmickBigCandy2x2PieceDestroy(engine::Vector3 position, int variant, int pieceBit);
  bool PlayGimmickWingBombBoom(engine::Vector3 position);
  bool PlayGimmickDiamondBombBoom(engine::Vector3 position);
  bool PlayGimmickDiamondBombBoom13(engine::Vector3 position);
  bool PlayGimmickPigHit(engine::Vector3 position);
  bool PlayGimmickGargoyleHit(engine::Vector3 position);
  bool PlayGimmickFlowerPotHit(engine::Vector3 position);
  bool PlayShuffle(engine::Vector3 position);
  bool PlaySmoke(engine::Vector3 position);
  bool PlayCellCarpetDestroySound(engine::Vector3 position);
  // At most 11 stars fly: ten worth one, an interval apart, and one more ten intervals after
  // the first carrying the rest. perStar runs as each lands. Without a routine host the whole
  // count is delivered at once.
  bool PlayStarIncDirect(engine::Vector3 start, engine::Vector3 target, int count, std::function<void(int)> perStar);
  // The amount in parts, each a coin that lands and counts; `last` runs after the last part
  // (at once for an amount below 1).
  void PlayGoldIncDirect(engine::Vector3 start, engine::Vector3 target, int amount, std::function<void(int)> perPart,
                         std::function<void()> last);
  // Plays whatever the switch says; the completion runs on arrival (at once when nothing shows).
  void PlayKitchenStarUseDirect(engine::Vector3 start, engine::Vector3 target, std::function<void()> completion);
  bool PlayComboPlus(engine::Vector3 position, int comboCount);
  bool PlayGameWinAnim();
  bool PlayGameLoseAnim();
  bool PlayNotMatchForceGameEnd();
  bool PlayImpossibleSwapBlockWarning(engine::Vector3 position);
  bool PlayImpossibleSwapBlockWarningWall(engine::Vector3 position);
  bool PlayImpossibleSelectBlockWarning(engine::Vector3 position);
  bool PlayGimmickLineDecreaserFocus(engine::Vector3 position, float duration, bool lineDown);
  bool PlayGimmickLineDecreaserMoveLine(engine::Vector3 start, engine::GameObject* lineBar, bool lineDown,
                                        float duration);
  bool PlayGimmickLineDecreaserLineLight(engine::GameObject* lineBar, bool vertical, bool lineDown, float duration);
  bool PlayDummyBalloon(BlockColor color, const std::string& spriteName, engine::Vector3 start, engine::Vector3 target,
                        bool hide);
  void PlayHeartIncDirect(const std::string& atlasPath, const std::string& spriteName, engine::Vector3 start,
                          engine::Vector3 target, bool useAlpha, std::function<void()> arrival);
  bool PlayGimmickHeartRingBoxMoveTarget(engine::Vector3 start, engine::Vector3 target, float duration);
  bool PlayGimmickChangeIceBrickMoveTarget(engine::Vector3 start, engine::Vector3 target, float duration);
  bool PlayGimmickRedbrickMoveToTarget(engine::Vector3 start, engine::Vector3 target, float duration);
  // Skill presentation steps; none plays a sound (the skill handler plays the step's own).
  bool PlaySkillNormal(const BFSkillDirectSequenceInfoData& step, engine::Vector3 position, float scale, bool flipped,
                       float duration);
  bool PlaySkillThunder(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target,
                        float duration);
  bool PlaySkillMoveTarget(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source, engine::Vector3 target,
                           float scale, float duration);
  bool PlaySkillMoveTargetPingPong(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source,
                                   engine::Vector3 target, float scale, float duration);
  bool PlaySkillMoveTargetCurve(const BFSkillDirectSequenceInfoData& step, engine::Vector3 source,
                                engine::Vector3 target, bool sideFlag, float duration);
  // The flight's whole time; 0 with effects off.
  float PlaySkillCollectMoveTarget(engine::Vector3 source, engine::Vector3 target, BlockColor color);
  bool PlaySkillActorDirect(engine::Vector3 position);
  bool PlaySkillBlockChangeComplete(engine::Vector3 position);
  // The banner's duration; the icons land when it ends.
  float PlayStageStartDirectMatch(const BFStagePlayState& playState, std::vector<engine::Vector3> missionTargets,
                                  bool useScreenLocker, const std::vector<uint32_t>& boostList,
                                  engine::Vector3 boostTarget);
  // Off with effects or with the finish-time direction switched off.
  bool PlayFinishTimeMoveToTarget(engine::Vector3 start, engine::Vector3 target, BlockColor color);
  bool PlayAIFinger(engine::Vector3 from, engine::Vector3 to, float duration);
  // Stays until the input state reports the player's next move.
  bool PlaySpecialblockMakeExplain(int matchShape, engine::Vector3 position, bool rotated,
                                   const IngameInputState* inputState);
  // Kept inside the design width.
  bool PlayQuestAddValue(engine::Vector3 position, const std::string& spriteName, int value, bool completed);

 private:
  BFUIEffect* TakeEffect(EffectKind kind, bool (*isType)(BFUIEffect*));
  static bool EffectsDisabled();
  template <typename T>
  T* Place(EffectKind kind, engine::Vector3 position);
  // The operations that only place an effect and start it; each kind's sound and flags are its row of one table.
  template <EffectKind Kind>
  bool PlayPlaced(engine::Vector3 position);
  bool PlayMissionMoveStart(EffectKind kind, engine::Vector3 position, engine::Vector3 offset, float scale);
  // A curve flight to a mission icon of a class whose Set takes the start, target, this and size.
  template <typename T>
  float PlayMissionFlight(EffectKind kind, engine::Vector3 start, engine::Vector3 target, float width, float height);
  template <typename T, typename SetFn>
  float PlayCreatureFlight(EffectKind kind, IngameSoundKind sound, engine::Vector3 start, engine::Vector3 target,
                           SetFn&& set);
  template <typename T, typename SetFn>
  float PlayCurveFlight(EffectKind kind, engine::Vector3 start, engine::Vector3 target, float delay, SetFn&& set);

  int m_BaseSortingOrder = -1;
  engine::Ref<engine::GameObject> m_LowParent, m_MediumParent, m_HighParent, m_FloorParent;
  engine::Ref<engine::Camera> m_RightCamera, m_LeftCamera, m_CenterCamera, m_UICamera;
  IBFEffectSound* m_SoundSystem = nullptr;
  engine::Ref<engine::Component> m_RoutineHost;
  std::map<EffectKind, std::string> m_EffectPaths;
};

// Registers the object templates of the effect kinds that have a stand-in look (idempotent).
void BFRegisterEffectTemplates();
