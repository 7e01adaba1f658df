#include "game/board/handlers/board_handler_factory.h"

#include "game/board/handlers/block_handlers.h"
#include "game/board/handlers/gimmick_execute_handlers.h"
#include "game/board/handlers/gimmick_motion_handlers.h"
#include "game/board/handlers/line_handlers.h"
#include "game/board/handlers/spread_handlers.h"
#include "game/board/handlers/train_handlers.h"
#include "game/board/handlers/special_handlers.h"
#include "game/board/present/stand_in_handlers.h"

namespace {
// Gives every case below the same return type: the unique_ptr to T converts to one to the base. T
// must therefore derive from BFDirectHandler and be constructible from the env pointer alone; a
// handler that needs more cannot go through here.
template <class T>
std::unique_ptr<BFDirectHandler> Make(const BFBoardHandlerEnv* env) {
  // Never yields null: a failed allocation throws instead. The env pointer is handed on as it
  // came, with no null check here.
  return std::make_unique<T>(env);
}
}  // namespace

std::unique_ptr<BFDirectHandler> BFMakeBoardHandler(BFRenderEventType type, const BFBoardHandlerEnv* env,
                                                    const BFStandInHandlerLog* standInLog) {
  using T = BFRenderEventType;
  switch (type) {
    // The ten kinds from here to MakeSpecialBlock are repeated one by one in BFHasBoardHandler.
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
    // The eighteen Process kinds from here to ProcessCandyRainbowCandyRainbow are not listed in
    // BFHasBoardHandler, which covers them by their numeric range. Their enum values must stay
    // between those two, or a kind built here would be reported as having no handler.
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
    // A mixed pair has one case, under one order of the names: there is a FishStripe case but no
    // StripeFish one. The type alone thus does not tell which of the two blocks was moved.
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
    // Despite the Process in its name this kind belongs to the Gimmick group, which
    // BFHasBoardHandler lists singly, so it does not depend on the Process range.
    case T::GimmickProcessBigCandy:
      return Make<GimmickProcessBigCandyHandler>(env);
    case T::GimmickRedBrickBlock:
      return Make<GimmickRedBrickBlockHandler>(env);
    case T::GimmickRainbowBomb:
      return Make<GimmickRainbowBombHandler>(env);
    case T::GimmickRainbowBombMatch:
      return Make<GimmickRainbowBombMatchHandler>(env);
    case T::GimmickMirror:
      return Make<GimmickMirrorHandler>(env);
    case T::GimmickSweater:
      return Make<GimmickSweaterHandler>(env);
    case T::GimmickChangeHeartRingBox:
      return Make<GimmickChangeHeartRingBoxHandler>(env);
    case T::GimmickChangeIceBrickBox:
      return Make<GimmickChangeIceBrickBoxHandler>(env);
    case T::GimmickChangeRabbitCandy:
      return Make<GimmickChangeRabbitCandyHandler>(env);
    case T::GimmickMoveTrain:
      return Make<GimmickMoveTrainHandler>(env);
    case T::GimmickWarningTrain:
      return Make<GimmickWarningTrainHandler>(env);
    case T::GimmickMoveRailroad:
      return Make<GimmickMoveRailroadHandler>(env);
    case T::GimmickAddLineDecreaser:
      return Make<GimmickAddLineDecreaserHandler>(env);
    case T::GimmickDelLineDecreaser:
      return Make<GimmickDelLineDecreaserHandler>(env);
    case T::GimmickBee:
      return Make<GimmickBeeHandler>(env);
    case T::GimmickFirecracker:
      return Make<GimmickFirecrackerHandler>(env);
    case T::GimmickMovingRuler:
      return Make<GimmickMovingRulerHandler>(env);
    case T::GimmickClock:
      return Make<GimmickClockHandler>(env);
    case T::GimmickMissionOven:
      return Make<GimmickMissionOvenHandler>(env);
    case T::GimmickMissionCuckoo:
      return Make<GimmickMissionCuckooHandler>(env);
    case T::GimmickMakeCellCarpet:
      return Make<GimmickMakeCellCarpetHandler>(env);
    case T::GimmickMakeCellGrass:
      return Make<GimmickMakeCellGrassHandler>(env);
    default:
      return BFStandInHandler::Make(type, standInLog);
  }
}

// Answers from the type alone, without building a handler, so it needs neither env nor log. True
// must mean that BFMakeBoardHandler has a case for the type, false that it would reach its
// default.
bool BFHasBoardHandler(BFRenderEventType type) {
  // The number is needed only for the range test in the default branch.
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
      return true;
    case BFRenderEventType::GimmickProcessBigCandy:
    case BFRenderEventType::GimmickRedBrickBlock:
    case BFRenderEventType::GimmickRainbowBomb:
    case BFRenderEventType::GimmickRainbowBombMatch:
    case BFRenderEventType::GimmickMirror:
    case BFRenderEventType::GimmickSweater:
    case BFRenderEventType::GimmickChangeHeartRingBox:
    case BFRenderEventType::GimmickChangeIceBrickBox:
    case BFRenderEventType::GimmickChangeRabbitCandy:
    case BFRenderEventType::GimmickMoveTrain:
    case BFRenderEventType::GimmickWarningTrain:
    case BFRenderEventType::GimmickMoveRailroad:
    case BFRenderEventType::GimmickAddLineDecreaser:
    case BFRenderEventType::GimmickDelLineDecreaser:
    case BFRenderEventType::GimmickBee:
    case BFRenderEventType::GimmickFirecracker:
    case BFRenderEventType::GimmickMovingRuler:
    case BFRenderEventType::GimmickClock:
    case BFRenderEventType::GimmickMissionOven:
    case BFRenderEventType::GimmickMissionCuckoo:
    case BFRenderEventType::GimmickMakeCellCarpet:
    case BFRenderEventType::GimmickMakeCellGrass:
      return true;
    default:
      // Both ends count: ProcessFish itself passes the first test by equality, while an unlisted
      // value one below it fails and gives false. A new enum value placed between the two ends
      // answers true with no change here, so it needs a case in BFMakeBoardHandler at the same
      // time.
      return kind >= static_cast<int32_t>(BFRenderEventType::ProcessFish) &&
             kind <= static_cast<int32_t>(BFRenderEventType::ProcessCandyRainbowCandyRainbow);
  }
}
