/*
 * Turns a presentation event type into a new handler object through a table indexed by the type's
 * numeric value. Each row pairs a type with a pointer to a small template function that constructs
 * one handler class, so lookup is one range check and one indirect call. A compile-time check ties
 * row positions to enumerator values, and both public functions rely on it: one indexes the table
 * directly, the other answers from the enum bounds alone. Adding a type therefore means adding its
 * row at the same position here. The table is constant and nothing is cached, so each successful
 * call yields a separate handler.
 */
#include "game/presentation/handlers/board_handler_factory.h"

#include "game/presentation/handlers/block_handlers.h"
#include "game/presentation/handlers/cell_handlers.h"
#include "game/presentation/handlers/direction_handlers.h"
#include "game/presentation/handlers/flight_handlers.h"
#include "game/presentation/handlers/gimmick_execute_handlers.h"
#include "game/presentation/handlers/gimmick_hit_handlers.h"
#include "game/presentation/handlers/gimmick_motion_handlers.h"
#include "game/presentation/handlers/line_handlers.h"
#include "game/presentation/handlers/motion_handlers.h"
#include "game/presentation/handlers/skill_handlers.h"
#include "game/presentation/handlers/special_handlers.h"
#include "game/presentation/handlers/spread_handlers.h"
#include "game/presentation/handlers/train_handlers.h"

#include <cstddef>
#include <iterator>

namespace {
// Gives each handler class a plain function of one common signature, which is what lets unrelated
// constructors sit in one constexpr array. T here is the handler class; the alias T for the event
// enum is declared further down and does not affect this template.
template <class T>
std::unique_ptr<BFDirectHandler> Make(const BFBoardHandlerEnv* env) {
  // The unique_ptr to the concrete class converts to one of the base, so the handler is later
  // deleted through BFDirectHandler, which relies on that class having a virtual destructor. The
  // env pointer is passed on untested, and BFBoardHandler stores it without copying the struct, so
  // the environment must outlive the handlers built on it.
  return std::make_unique<T>(env);
}

using T = BFRenderEventType;
using Maker = std::unique_ptr<BFDirectHandler> (*)(const BFBoardHandlerEnv*);

// One table entry. The compile-time check covers the type column only: a row with the right type
// but another class's maker still compiles, so the pairing has to be checked by eye when a row is
// added or moved.
struct HandlerRow {
  // Must equal the row's own index; the lookup does not read it, only the order check does.
  BFRenderEventType type;
  // Null only in the None row, which the lookup rejects before indexing. It is called without a
  // null test, so every other row needs a real function.
  Maker make;
};

// Every presentation event type's handler, in the types' order.
constexpr HandlerRow kHandlers[] = {
    {T::None, nullptr},
    {T::BlockDestroyList, Make<BlockDestroyListHandler>},
    {T::MatchedBlockDestroyList, Make<MatchedBlockDestroyListHandler>},
    {T::ChangeBlockType, Make<ChangeBlockTypeHandler>},
    {T::FinishTimeMakeSpecialBlockRemainMoveTurn, Make<FinishTimeMakeSpecialBlockRemainMoveTurnHandler>},
    {T::FullStepDownDirect, Make<FullStepDownDirectHandler>},
    {T::MovingWalkDirect, Make<MovingWalkDirectHandler>},
    {T::MoveBalloonDirect, Make<MoveBalloonDirectHandler>},
    {T::EmotionForcePlay, Make<EmotionForcePlayHandler>},
    {T::CustomFulldownArrowDirect, Make<CustomFulldownArrowDirectHandler>},
    {T::ReadyForActiveSkill, Make<ReadyForActiveSkillHandler>},
    {T::SwapSuccess, Make<SwapSuccessHandler>},
    {T::ReserveSwapSuccess, Make<ReserveSwapSuccessHandler>},
    {T::ReserveSwap, Make<ReserveSwapHandler>},
    {T::MergeSuccess, Make<MergeSuccessHandler>},
    {T::SwapFailed, Make<SwapFailedHandler>},
    {T::Shuffle, Make<ShuffleHandler>},
    {T::PossibleMatch, Make<PossibleMatchHandler>},
    {T::MakeSpecialBlock, Make<MakeSpecialBlockHandler>},
    {T::PlaySound, Make<PlaySoundHandler>},
    {T::CellIceDestroy, Make<CellIceDestroyHandler>},
    {T::CellOilDestroy, Make<CellOilDestroyHandler>},
    {T::CellCarpetDestroy, Make<CellCarpetDestroyHandler>},
    {T::CellGrassDestroy, Make<CellGrassDestroyHandler>},
    {T::MakeCellJam, Make<MakeCellJamHandler>},
    {T::ChangeCellOil, Make<ChangeCellOilHandler>},
    {T::DestroyRailroadCell, Make<DestroyRailroadCellHandler>},
    {T::MoveTargetMissionBlock, Make<MoveTargetMissionBlockHandler>},
    {T::MoveTargetMissionAnimal, Make<MoveTargetMissionAnimalHandler>},
    {T::MoveTargetMissionTrain, Make<MoveTargetMissionTrainHandler>},
    {T::MoveTragetMissionCookieBox2x2, Make<MoveTargetMissionCookieBox2x2Handler>},
    {T::MoveTargetMissionLight3x3, Make<MoveTargetMissionLight3x3Handler>},
    {T::MoveTargetSkillCollectBlock, Make<MoveTargetSkillCollectBlockHandler>},
    {T::MoveToCarpetMission, Make<MoveToCarpetMissionHandler>},
    {T::CompleteCarpetMission, Make<CompleteCarpetMissionHandler>},
    {T::ProcessFish, Make<ProcessFishHandler>},
    {T::ProcessStripe, Make<ProcessStripeHandler>},
    {T::ProcessDiagonal, Make<ProcessDiagonalHandler>},
    {T::ProcessCandyBomb, Make<ProcessCandyBombHandler>},
    {T::ProcessCandyRainbow, Make<ProcessCandyRainbowHandler>},
    {T::ProcessFishFish, Make<ProcessFishFishHandler>},
    {T::ProcessFishStripe, Make<ProcessFishStripeHandler>},
    {T::ProcessFishDiagonal, Make<ProcessFishDiagonalHandler>},
    {T::ProcessFishCandyBomb, Make<ProcessFishCandyBombHandler>},
    {T::ProcessStripeStripe, Make<ProcessStripeStripeHandler>},
    {T::ProcessStripeDiagonal, Make<ProcessStripeDiagonalHandler>},
    {T::ProcessStripeCandyBomb, Make<ProcessStripeCandyBombHandler>},
    {T::ProcessDiagonalCandyBomb, Make<ProcessDiagonalCandyBombHandler>},
    {T::ProcessDiagonalDiagonal, Make<ProcessDiagonalDiagonalHandler>},
    {T::ProcessCandyBombCandyBomb, Make<ProcessCandyBombCandyBombHandler>},
    {T::ProcessCandyRainbowNormal, Make<ProcessCandyRainbowNormalHandler>},
    {T::ProcessCandyRainbowOther, Make<ProcessCandyRainbowOtherHandler>},
    {T::ProcessCandyRainbowCandyRainbow, Make<ProcessCandyRainbowCandyRainbowHandler>},
    {T::GimmickProcessBigCandy, Make<GimmickProcessBigCandyHandler>},
    {T::GimmickRedBrickBlock, Make<GimmickRedBrickBlockHandler>},
    {T::GimmickHit, Make<GimmickHitHandler>},
    {T::GimmickRainbowBomb, Make<GimmickRainbowBombHandler>},
    {T::GimmickRainbowBombMatch, Make<GimmickRainbowBombMatchHandler>},
    {T::GimmickBee, Make<GimmickBeeHandler>},
    {T::GimmickFirecracker, Make<GimmickFirecrackerHandler>},
    {T::GimmickMirror, Make<GimmickMirrorHandler>},
    {T::GimmickSweater, Make<GimmickSweaterHandler>},
    {T::GimmickMakeCellCarpet, Make<GimmickMakeCellCarpetHandler>},
    {T::GimmickMakeCellGrass, Make<GimmickMakeCellGrassHandler>},
    {T::GimmickMovingRuler, Make<GimmickMovingRulerHandler>},
    {T::GimmickAddLineDecreaser, Make<GimmickAddLineDecreaserHandler>},
    {T::GimmickDelLineDecreaser, Make<GimmickDelLineDecreaserHandler>},
    {T::GimmickHeartRingBoxDecValue, Make<GimmickHeartRingBoxDecValueHandler>},
    {T::GimmickChangeHeartRingBox, Make<GimmickChangeHeartRingBoxHandler>},
    {T::GimmickChangeIceBrickBox, Make<GimmickChangeIceBrickBoxHandler>},
    {T::GimmickChangeRabbitCandy, Make<GimmickChangeRabbitCandyHandler>},
    {T::GimmickMoveTrain, Make<GimmickMoveTrainHandler>},
    {T::GimmickWarningTrain, Make<GimmickWarningTrainHandler>},
    {T::GimmickMoveRailroad, Make<GimmickMoveRailroadHandler>},
    {T::GimmickClock, Make<GimmickClockHandler>},
    {T::GimmickDestroyMushRoom, Make<GimmickDestroyMushRoomHandler>},
    {T::GimmickDestroyOven, Make<GimmickDestroyOvenHandler>},
    {T::GimmickMissionOven, Make<GimmickMissionOvenHandler>},
    {T::GimmickMissionCuckoo, Make<GimmickMissionCuckooHandler>},
    {T::GimmickFlipButterFly, Make<GimmickFlipButterFlyHandler>},
    {T::GimmickFlipCuckoo, Make<GimmickFlipCuckooHandler>},
    {T::GimmickChangeTypeLight3x3, Make<GimmickChangeTypeLight3x3Handler>},
    {T::ProcessGimmickWingBomb, Make<ProcessGimmickWingBombHandler>},
    {T::ProcessGimmickStripeBomb, Make<ProcessGimmickStripeBombHandler>},
    {T::ProcessGimmickBigBomb, Make<ProcessGimmickBigBombHandler>},
    {T::ProcessGimmickDiamondBomb, Make<ProcessGimmickDiamondBombHandler>},
    {T::SkillBlockDestroy, Make<SkillBlockDestroyHandler>},
    {T::SkillBlockTypeChange, Make<SkillBlockTypeChangeHandler>},
    {T::SkillFishUpgrade, Make<SkillFishUpgradeHandler>},
    {T::AddQuestValue, Make<AddQuestValueHandler>},
    {T::MakeRewardGold, Make<MakeRewardGoldHandler>},
    {T::GradePointPlus, Make<GradePointPlusHandler>},
    {T::GradePointAddDirect, Make<GradePointAddDirectHandler>},
    {T::IncMaxMissionCount, Make<IncMaxMissionCountHandler>},
    {T::ImpossibleSwapBlockWarning, Make<ImpossibleSwapBlockWarningHandler>},
    {T::ImpossibleSelectBlockWarning, Make<ImpossibleSelectBlockWarningHandler>},
    {T::NotMatchForceGameEnd, Make<NotMatchForceGameEndHandler>},
    {T::GameWinLoseAnim, Make<GameWinLoseAnimHandler>},
    {T::StageStartDirect, Make<StageStartDirectHandler>},
    {T::MakeSpecialBlockExpalin, Make<MakeSpecialBlockExplainHandler>},
    {T::NextStageRound, Make<NextStageRoundHandler>},
    {T::MoveToStartMultiRound, Make<MoveToStartMultiRoundHandler>},
};

// Proves at compile time that a type's value can serve directly as its row index.
constexpr bool InTypeOrder() {
  // Catches swapped, duplicated and skipped rows. If the rows for values 1 and 2 trade places,
  // index 1 holds type 2 and the result is false; if the row for 5 is left out, index 5 holds type
  // 6 and fails the same way.
  for (std::size_t i = 0; i < std::size(kHandlers); ++i)
    if (static_cast<std::size_t>(kHandlers[i].type) != i) return false;
  // Rows left out at the very end keep all earlier positions right, so only the length shows them:
  // with MaxCount at 10, a table ending at type 8 has 9 rows and fails.
  return std::size(kHandlers) == static_cast<std::size_t>(T::MaxCount);
}
// Stops the build on a mismatch, so a new enumerator before MaxCount cannot compile without its
// row.
static_assert(InTypeOrder(), "one handler per event type, in the types' order");

}  // namespace

// Builds the handler for a type and hands ownership to the caller; the handler is only constructed
// here, not started. Returns null for None and for values outside the table.
std::unique_ptr<BFDirectHandler> BFMakeBoardHandler(BFRenderEventType type, const BFBoardHandlerEnv* env) {
  // The signed type keeps a negative value negative, so the lower bound below can reject it.
  const auto i = static_cast<int32_t>(type);
  // Zero is None, whose maker is null, so it has to be turned away here along with negatives and
  // anything from the row count up.
  if (i <= 0 || i >= static_cast<int32_t>(std::size(kHandlers))) return nullptr;
  // The index is in range and above zero, and the order check guarantees this row belongs to the
  // requested type.
  return kHandlers[i].make(env);
}

// Tells whether BFMakeBoardHandler would build something for the type, without constructing it.
// Useful values lie strictly between None and MaxCount.
bool BFHasBoardHandler(BFRenderEventType type) {
  const auto kind = static_cast<int32_t>(type);
  // Uses the enum bounds instead of the table, and gives the same answer as the lookup because the
  // static assertion makes the row count equal MaxCount. A change to either range test must be
  // matched in the other.
  return kind > static_cast<int32_t>(BFRenderEventType::None) &&
         kind < static_cast<int32_t>(BFRenderEventType::MaxCount);
}
