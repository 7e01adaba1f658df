/*
 * Builds a stage's first board and settles it during play. BuildBoard copies the launch record,
 * prepares the play state, seeds the generator, wires the parts to each other and then fills the
 * board, in that order, since each step uses the ones before it. RunStepDown notes the empty
 * slots, lets the blocks fall and runs the assists on what came in. The parts share the one board
 * and the one generator, so an added or moved random draw changes every result after it.
 */
#include "game/stage/stage_board_builder.h"

#include "game/data/stage_records.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_builder.h"
#include "game/stage/stage_launcher.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// Returns false so that a caller can report and leave in one statement; without an error string
// the message is dropped.
bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

}  // namespace

// Without given properties the pointer refers to a member of this same object, so a copied builder
// would point into the original; copying is therefore deleted.
BFStageBoardBuilder::BFStageBoardBuilder(BFGamePropertyData* properties)
    : m_Properties(properties != nullptr ? properties : &m_DefaultProperties) {
  // No grid until a stage is built: BuildBoard makes the stage's own, and a placeholder grid
  // made here would cost every game its records for nothing.
  PlayState.SetServices(&Services);
}

bool BFStageBoardBuilder::BuildBoardFromStage(const BFStageData& stage, std::optional<int32_t> seed,
                                              std::string* error) {
  if (!stage.LayerData) return Fail(error, fmt::format("stage {} has no board layout", stage.UID));
  StageStartInfo start;
  BFStageLauncher::FillFromStage(start, stage, false, 0);
  return BuildBoard(start, stage, seed, error);
}

// A missing layout is refused before StartInfo, the play state and the generator are touched. An
// unusable size shows up only in the build, when all of these already belong to the new stage.
bool BFStageBoardBuilder::BuildBoard(const StageStartInfo& start, const BFStageData& stage, std::optional<int32_t> seed,
                                     std::string* error) {
  m_Shuffled = false;
  // Assumes marks on the new board, so the first step down clears every record rather than the
  // window alone.
  SkillTargetsMarked = true;
  if (!stage.LayerData) return Fail(error, fmt::format("stage {} has no board layout", stage.UID));
  StartInfo = start;
  // Refers to the member copy, not the caller's record, so the map stays valid after this call
  // returns.
  const BFStageMapData& map = StartInfo.StageMap;

  PlayState.Reset();
  PlayState.SetupStage(StartInfo, StartInfo.FieldUID, stage.StageType, StartInfo.RandomSeed);
  PlayState.SetStageMapParams(map.StageUid, map.PlayerReFulldownRate, map.PlayerReFulldownRateFactor,
                              map.PlayerDropMatchingCheckRate, map.PlayerDropMatchingCheckRateFactor,
                              map.FinishTimeDropMatchingCheckRate, map.FinishTimeDropMatchingCheckRateFactor);
  // The pick comes after SetupStage, which gives the play state its seeds. A given seed of 0 still
  // counts as given, because the optional is tested and not its value.
  Random.SetSeed(seed ? *seed : PlayState.PickRandomSeed());

  System.Init(&Board, &Random, &PlayState, m_Properties);
  Fulldown.PlayState = &PlayState;
  Fulldown.Properties = m_Properties;
  Placement.PlayState = &PlayState;
  Scanner.Init(&Board);
  Shuffle.Init(&Board, &Scanner, nullptr, nullptr, &Random, m_Properties);

  // A stage with its own seeds is played as designed: the first fill is not re-rolled for
  // line-of-five moves.
  const bool stageSeeded = stage.RandomSeed != 0 || !stage.SubRandomSeedList.empty();
  if (!BFBoardBuilder::Build(Board, map, Random,
                             MakeStageBuildHooks(System, Fulldown, Placement, map, stageSeeded, Scanner)))
    return Fail(error, fmt::format("stage {} has an unusable board size {} x {}", stage.UID, map.SizeX, map.SizeY));

  // Tested after the fill, as the first blocks decide whether a move exists. The shuffle draws
  // from the same generator, so a given seed repeats it too.
  if (!Scanner.HasPossibleMove(Board.MinX(), Board.MaxX(), Board.MinY(), Board.MaxY())) {
    Shuffle.Shuffle(Board.MinX(), Board.MaxX(), Board.MinY(), Board.MaxY(), true);
    m_Shuffled = true;
  }
  return true;
}

// The empty slots are noted first, because once the step down has filled them they could not be
// told from blocks that were there before. When nothing moved, the assists and counters are
// skipped but the notes stay.
bool BFStageBoardBuilder::RunStepDown() {
  NoteNewBlocks();
  if (!Fulldown.FullStepDown()) return false;
  RunNewBlockAssists();
  // Raised after the assists, which therefore still see the counts without this step.
  PlayState.IncCascadeStepDownCount();
  PlayState.IncTotalStepDownCount();
  return true;
}

void BFStageBoardBuilder::NoteNewBlocks() {
  // The skill targets cleared, and the empty slots of the window noted as new blocks, in one
  // walk by record index (a record's index is its cell): the window's cells take both writes,
  // the others only the first.
  const std::vector<BFBoardBlock*>& blocks = Board.Blocks();
  BFBoardBlock* const* records = blocks.data();
  const size_t count = blocks.size();
  const size_t width = static_cast<size_t>(std::max(Board.Width(), 0));
  // Bounds are clamped to the grid before the cast, as a negative value would become a huge index.
  // With width 9, columns 2 to 12 give left 2 and right 9. An inverted window, MinX 5 and MaxX 3,
  // gives 5 and 5 and so no cells.
  const size_t left = static_cast<size_t>(std::max(Board.MinX(), 0));
  const size_t right = std::max(static_cast<size_t>(std::max(std::min(Board.MaxX(), Board.Width()), 0)), left);
  const int32_t bottom = std::min(Board.MaxY(), Board.Height());
  const int32_t top = std::max(Board.MinY(), 0);
  size_t i = 0;
  // Continues from where the last call stopped, so ranges must be passed in ascending order. With
  // width 9 and window columns 2 to 6, the calls are (2,7) and (11,16): records 0 and 1 are only
  // cleared, 2 to 6 get both writes, 7 to 10 are only cleared and 11 to 15 get both.
  auto walk = [&](size_t from, size_t to) {
    for (; i < from; ++i) records[i]->ClearSkillTarget();
#pragma GCC unroll 4
    for (; i < to; ++i) {
      BFBoardBlock* block = records[i];
      block->ClearSkillTarget();
      // Assigned for every cell of the window, so an occupied one also loses the new mark of an
      // earlier step.
      block->IsNewBlock = block->Color == BlockColor::Empty;
    }
  };
  if (!SkillTargetsMarked) {
    // No mark anywhere: only the window's new blocks are noted.
    for (int32_t y = top; y < bottom; ++y) {
      const size_t row = static_cast<size_t>(y) * width;
      // Limiting to count keeps the loop inside the record list even if that is shorter than the
      // grid.
      const size_t to = std::min(row + right, count);
#pragma GCC unroll 4
      for (size_t k = std::min(row + left, count); k < to; ++k) {
        BFBoardBlock* block = records[k];
        block->IsNewBlock = block->Color == BlockColor::Empty;
      }
    }
  } else if (left == 0 && right == width) {
    // A window as wide as the grid: its rows are one run of records.
    if (top < bottom)
      walk(std::min(static_cast<size_t>(top) * width, count), std::min(static_cast<size_t>(bottom) * width, count));
  } else {
    for (int32_t y = top; y < bottom; ++y) {
      const size_t row = static_cast<size_t>(y) * width;
      walk(std::min(row + left, count), std::min(row + right, count));
    }
  }
  // Clears the records after the window. If the window was empty, i is still 0 and this loop
  // covers the whole board.
  if (SkillTargetsMarked)
    for (; i < count; ++i) records[i]->ClearSkillTarget();
  // Lowered only after every mark is gone; from now until the next executed skill the shorter path
  // above is enough.
  SkillTargetsMarked = false;
}

void BFStageBoardBuilder::RunNewBlockAssists() {
  // The cheap rate test comes before the scan, and the callback is tested because calling an empty
  // std::function throws.
  if (PlayState.GetAssistRate(NewBlockAssistKind::ExistMatchingBlockInNewBlock) > 0.0f && Scanner.HasRefilledMatch() &&
      ReportRefillMatches)
    ReportRefillMatches();
  // Stops only the special-move assist; the report of refilled matches above also runs in finish
  // time.
  if (PlayState.IsFinishTime || m_Properties->m_DebugDisableOneMoreMode) return;
  const float rate = PlayState.GetAssistRate(NewBlockAssistKind::ExistPossibleMakeSpecialBlockInNewBlock);
  if (rate <= 0.0f) return;
  // Drawn before the board is scanned, so this draw is used up whether or not a special move
  // exists; scanning first would shift later random results. With a rate of 0.3, a draw of 0.25
  // goes on to the scan and 0.5 ends here.
  const float draw = Random.NextFloat(1.0f);
  const int32_t bottom = Board.PlayableMaxY();
  if (draw <= rate && Scanner.HasRefilledSpecialMove(Board.MinX(), Board.MaxX(), Board.MinY(), bottom))
    Placement.RerollSpecialMoveNewBlocks(Scanner, Board.MinX(), Board.MaxX(), Board.MinY(), bottom);
}

// Checks every cell before resetting any, so a bad entry late in the list leaves the board
// unchanged. The message names the first bad cell in list order. An empty list succeeds, and a
// cell listed twice is simply reset twice.
bool BFStageBoardBuilder::ClearCells(const std::vector<BoardCoord>& cells, std::string* error) {
  for (const BoardCoord c : cells) {
    const BFBoardCell* cell = Board.GetCell(c.X, c.Y);
    const BFBoardBlock* block = Board.GetBlock(c.X, c.Y);
    if (cell == nullptr || block == nullptr)
      return Fail(error, fmt::format("cell ({},{}) is off the {} x {} board", c.X, c.Y, Board.Width(), Board.Height()));
    if (cell->Usable == CellUsableKind::Unusable || block->Color == BlockColor::Unusable)
      return Fail(error, fmt::format("cell ({},{}) is not part of the board", c.X, c.Y));
    // ParentUid catches the cells that belong to a larger block whose own record lies elsewhere;
    // resetting one of them would leave the rest of that block behind.
    if (block->IsMultiCell() || block->ParentUid != 0)
      return Fail(error, fmt::format("cell ({},{}) holds part of a block of several cells", c.X, c.Y));
  }
  // The lookup needs no null test here, since the loop above has already found a block for each
  // cell. Nothing falls or refills until a step down is run.
  for (const BoardCoord c : cells) Board.GetBlock(c.X, c.Y)->Reset();
  return true;
}
