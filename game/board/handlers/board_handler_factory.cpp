#include "game/board/handlers/board_handler_factory.h"

#include "game/board/handlers/block_handlers.h"
#include "game/board/handlers/cell_handlers.h"
#include "game/board/handlers/direction_handlers.h"
#include "game/board/handlers/skill_handlers.h"
#include "game/board/handlers/flight_handlers.h"
#include "game/board/handlers/gimmick_hit_handlers.h"
#include "game/board/handlers/motion_handlers.h"
#include "game/board/handlers/special_handlers.h"
#include "game/board/present/stand_in_handlers.h"

namespace {
template <class T>
std::unique_ptr<BFDirectHandler> Make(const BFBoardHandlerEnv* env) {
  return std::make_unique<T>(env);
}
}  // namespace

std::unique_ptr<BFDirectHandler> BFMakeBoardHandler(BFRenderEventType type, const BFBoardHandlerEnv* env,
                                                    const BFStandInHandlerLog* standInLog) {
  using T = BFRenderEventType;
  switch (type) {
    case T::BlockDestroyList:
      return Make<BlockDestroyListHandler>(env);
    case T::MatchedBlockDestroyList:
      return Make<MatchedBlockDestroyListHandler>(env);
    case T::ChangeBlockType:
      return Make<ChangeBlockTypeHandler>(env);
    case T::FullStepDownDirect:
      return Make<FullStepDownDirectHandler>(env);
    case T::SwapSuccess:
      return Make<SwapSuccessHandler>(env);
    case T::ReserveSwapSuccess:
      return Make<ReserveSwapSuccessHandler>(env);
    case T::ReserveSwap:
      return Make<ReserveSwapHandler>(env);
    case T::MergeSuccess:
      return Make<MergeSuccessHandler>(env);
    case T::SwapFailed:
      return Make<SwapFailedHandler>(env);
    case T::MakeSpecialBlock:
      return Make<MakeSpecialBlockHandler>(env);
    case T::ProcessFish:
      return Make<ProcessFishHandler>(env);
    case T::ProcessStripe:
      return Make<ProcessStripeHandler>(env);
    case T::ProcessDiagonal:
      return Make<ProcessDiagonalHandler>(env);
    case T::ProcessCandyBomb:
      return Make<ProcessCandyBombHandler>(env);
    case T::ProcessCandyRainbow:
      return Make<ProcessCandyRainbowHandler>(env);
    case T::ProcessFishFish:
      return Make<ProcessFishFishHandler>(env);
    case T::ProcessFishStripe:
      return Make<ProcessFishStripeHandler>(env);
    case T::ProcessFishDiagonal:
      return Make<ProcessFishDiagonalHandler>(env);
    case T::ProcessFishCandyBomb:
      return Make<ProcessFishCandyBombHandler>(env);
    case T::ProcessStripeStripe:
      return Make<ProcessStripeStripeHandler>(env);
    case T::ProcessStripeDiagonal:
      return Make<ProcessStripeDiagonalHandler>(env);
    case T::ProcessStripeCandyBomb:
      return Make<ProcessStripeCandyBombHandler>(env);
    case T::ProcessDiagonalCandyBomb:
      return Make<ProcessDiagonalCandyBombHandler>(env);
    case T::ProcessDiagonalDiagonal:
      return Make<ProcessDiagonalDiagonalHandler>(env);
    case T::ProcessCandyBombCandyBomb:
      return Make<ProcessCandyBombCandyBombHandler>(env);
    case T::ProcessCandyRainbowNormal:
      return Make<ProcessCandyRainbowNormalHandler>(env);
    case T::ProcessCandyRainbowOther:
      return Make<ProcessCandyRainbowOtherHandler>(env);
    case T::ProcessCandyRainbowCandyRainbow:
      return Make<ProcessCandyRainbowCandyRainbowHandler>(env);
    // Skills, stage direction and cells.
    case T::SkillBlockDestroy:
      return Make<SkillBlockDestroyHandler>(env);
    case T::SkillBlockTypeChange:
      return Make<SkillBlockTypeChangeHandler>(env);
    case T::SkillFishUpgrade:
      return Make<SkillFishUpgradeHandler>(env);
    case T::ReadyForActiveSkill:
      return Make<ReadyForActiveSkillHandler>(env);
    case T::FinishTimeMakeSpecialBlockRemainMoveTurn:
      return Make<FinishTimeMakeSpecialBlockRemainMoveTurnHandler>(env);
    case T::GradePointPlus:
      return Make<GradePointPlusHandler>(env);
    case T::GradePointAddDirect:
      return Make<GradePointAddDirectHandler>(env);
    case T::ImpossibleSwapBlockWarning:
      return Make<ImpossibleSwapBlockWarningHandler>(env);
    case T::ImpossibleSelectBlockWarning:
      return Make<ImpossibleSelectBlockWarningHandler>(env);
    case T::NotMatchForceGameEnd:
      return Make<NotMatchForceGameEndHandler>(env);
    case T::GameWinLoseAnim:
      return Make<GameWinLoseAnimHandler>(env);
    case T::StageStartDirect:
      return Make<StageStartDirectHandler>(env);
    case T::MakeSpecialBlockExpalin:
      return Make<MakeSpecialBlockExplainHandler>(env);
    case T::NextStageRound:
      return Make<NextStageRoundHandler>(env);
    case T::MoveToStartMultiRound:
      return Make<MoveToStartMultiRoundHandler>(env);
    case T::CellIceDestroy:
      return Make<CellIceDestroyHandler>(env);
    case T::CellOilDestroy:
      return Make<CellOilDestroyHandler>(env);
    case T::CellCarpetDestroy:
      return Make<CellCarpetDestroyHandler>(env);
    case T::CellGrassDestroy:
      return Make<CellGrassDestroyHandler>(env);
    case T::MakeCellJam:
      return Make<MakeCellJamHandler>(env);
    case T::ChangeCellOil:
      return Make<ChangeCellOilHandler>(env);
    case T::DestroyRailroadCell:
      return Make<DestroyRailroadCellHandler>(env);
    // Flights to the goal icons, board motion and hints, gimmick hits and bombs.
    case T::MoveTargetMissionBlock:
      return Make<MoveTargetMissionBlockHandler>(env);
    case T::MoveTargetMissionAnimal:
      return Make<MoveTargetMissionAnimalHandler>(env);
    case T::MoveTargetMissionTrain:
      return Make<MoveTargetMissionTrainHandler>(env);
    case T::MoveTragetMissionCookieBox2x2:
      return Make<MoveTargetMissionCookieBox2x2Handler>(env);
    case T::MoveTargetMissionLight3x3:
      return Make<MoveTargetMissionLight3x3Handler>(env);
    case T::MoveTargetSkillCollectBlock:
      return Make<MoveTargetSkillCollectBlockHandler>(env);
    case T::MoveToCarpetMission:
      return Make<MoveToCarpetMissionHandler>(env);
    case T::CompleteCarpetMission:
      return Make<CompleteCarpetMissionHandler>(env);
    case T::AddQuestValue:
      return Make<AddQuestValueHandler>(env);
    case T::MakeRewardGold:
      return Make<MakeRewardGoldHandler>(env);
    case T::IncMaxMissionCount:
      return Make<IncMaxMissionCountHandler>(env);
    case T::MovingWalkDirect:
      return Make<MovingWalkDirectHandler>(env);
    case T::MoveBalloonDirect:
      return Make<MoveBalloonDirectHandler>(env);
    case T::EmotionForcePlay:
      return Make<EmotionForcePlayHandler>(env);
    case T::CustomFulldownArrowDirect:
      return Make<CustomFulldownArrowDirectHandler>(env);
    case T::Shuffle:
      return Make<ShuffleHandler>(env);
    case T::PossibleMatch:
      return Make<PossibleMatchHandler>(env);
    case T::PlaySound:
      return Make<PlaySoundHandler>(env);
    case T::GimmickHit:
      return Make<GimmickHitHandler>(env);
    case T::GimmickHeartRingBoxDecValue:
      return Make<GimmickHeartRingBoxDecValueHandler>(env);
    case T::GimmickDestroyMushRoom:
      return Make<GimmickDestroyMushRoomHandler>(env);
    case T::GimmickDestroyOven:
      return Make<GimmickDestroyOvenHandler>(env);
    case T::GimmickFlipButterFly:
      return Make<GimmickFlipButterFlyHandler>(env);
    case T::GimmickFlipCuckoo:
      return Make<GimmickFlipCuckooHandler>(env);
    case T::GimmickChangeTypeLight3x3:
      return Make<GimmickChangeTypeLight3x3Handler>(env);
    case T::ProcessGimmickWingBomb:
      return Make<ProcessGimmickWingBombHandler>(env);
    case T::ProcessGimmickStripeBomb:
      return Make<ProcessGimmickStripeBombHandler>(env);
    case T::ProcessGimmickBigBomb:
      return Make<ProcessGimmickBigBombHandler>(env);
    case T::ProcessGimmickDiamondBomb:
      return Make<ProcessGimmickDiamondBombHandler>(env);
    default:
      return BFStandInHandler::Make(type, standInLog);
  }
}

bool BFHasBoardHandler(BFRenderEventType type) {
  const auto kind = static_cast<int32_t>(type);
  switch (type) {
    case BFRenderEventType::BlockDestroyList:
    case BFRenderEventType::MatchedBlockDestroyList:
    case BFRenderEventType::ChangeBlockType:
    case BFRenderEventType::FullStepDownDirect:
    case BFRenderEventType::SwapSuccess:
    case BFRenderEventType::ReserveSwapSuccess:
    case BFRenderEventType::ReserveSwap:
    case BFRenderEventType::MergeSuccess:
    case BFRenderEventType::SwapFailed:
    case BFRenderEventType::MakeSpecialBlock:
    // Skills, stage direction and cells.
    case BFRenderEventType::SkillBlockDestroy:
    case BFRenderEventType::SkillBlockTypeChange:
    case BFRenderEventType::SkillFishUpgrade:
    case BFRenderEventType::ReadyForActiveSkill:
    case BFRenderEventType::FinishTimeMakeSpecialBlockRemainMoveTurn:
    case BFRenderEventType::GradePointPlus:
    case BFRenderEventType::GradePointAddDirect:
    case BFRenderEventType::ImpossibleSwapBlockWarning:
    case BFRenderEventType::ImpossibleSelectBlockWarning:
    case BFRenderEventType::NotMatchForceGameEnd:
    case BFRenderEventType::GameWinLoseAnim:
    case BFRenderEventType::StageStartDirect:
    case BFRenderEventType::MakeSpecialBlockExpalin:
    case BFRenderEventType::NextStageRound:
    case BFRenderEventType::MoveToStartMultiRound:
    case BFRenderEventType::CellIceDestroy:
    case BFRenderEventType::CellOilDestroy:
    case BFRenderEventType::CellCarpetDestroy:
    case BFRenderEventType::CellGrassDestroy:
    case BFRenderEventType::MakeCellJam:
    case BFRenderEventType::ChangeCellOil:
    case BFRenderEventType::DestroyRailroadCell:
      return true;
    // Flights to the goal icons, board motion and hints, gimmick hits and bombs.
    case BFRenderEventType::MoveTargetMissionBlock:
    case BFRenderEventType::MoveTargetMissionAnimal:
    case BFRenderEventType::MoveTargetMissionTrain:
    case BFRenderEventType::MoveTragetMissionCookieBox2x2:
    case BFRenderEventType::MoveTargetMissionLight3x3:
    case BFRenderEventType::MoveTargetSkillCollectBlock:
    case BFRenderEventType::MoveToCarpetMission:
    case BFRenderEventType::CompleteCarpetMission:
    case BFRenderEventType::AddQuestValue:
    case BFRenderEventType::MakeRewardGold:
    case BFRenderEventType::IncMaxMissionCount:
    case BFRenderEventType::MovingWalkDirect:
    case BFRenderEventType::MoveBalloonDirect:
    case BFRenderEventType::EmotionForcePlay:
    case BFRenderEventType::CustomFulldownArrowDirect:
    case BFRenderEventType::Shuffle:
    case BFRenderEventType::PossibleMatch:
    case BFRenderEventType::PlaySound:
    case BFRenderEventType::GimmickHit:
    case BFRenderEventType::GimmickHeartRingBoxDecValue:
    case BFRenderEventType::GimmickDestroyMushRoom:
    case BFRenderEventType::GimmickDestroyOven:
    case BFRenderEventType::GimmickFlipButterFly:
    case BFRenderEventType::GimmickFlipCuckoo:
    case BFRenderEventType::GimmickChangeTypeLight3x3:
    case BFRenderEventType::ProcessGimmickWingBomb:
    case BFRenderEventType::ProcessGimmickStripeBomb:
    case BFRenderEventType::ProcessGimmickBigBomb:
    case BFRenderEventType::ProcessGimmickDiamondBomb:
      return true;
    default:
      return kind >= static_cast<int32_t>(BFRenderEventType::ProcessFish) &&
             kind <= static_cast<int32_t>(BFRenderEventType::ProcessCandyRainbowCandyRainbow);
  }
}
