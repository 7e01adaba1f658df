/*
 * Fills a stage's open slots with their first blocks and rerolls blocks that would match at once
 * or open unwanted moves, both on the first board and among newly supplied blocks. Placement draws
 * from the supply rules, in some modes after a full step down has settled the board, and then
 * sweeps the result for matches and, if the map asks, for special and rainbow moves. The rerolls
 * share one loop that tries candidate rules on a block until a goal given by the caller holds.
 * Board, generator and candidate list are all reached through the step down system, so each change
 * is seen by the tests that follow it.
 */
#include "game/rules/model/initial_placement.h"

#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/full_step_down.h"
#include "game/rules/model/match_records.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/step_down_system.h"

#include <algorithm>
#include <cstddef>

namespace {

// Neighbour groups of the in-place test: three lines through the cell in each direction and
// the four 2 by 2 squares that hold it. Each group names a direct neighbour first: a cell
// whose direct neighbours all differ is done after four looks.
constexpr int32_t kGroupCount = 10;
constexpr BoardCoord kGroups[kGroupCount][3] = {
    {{-1, 0}, {-2, 0}, {0, 0}}, {{-1, 0}, {1, 0}, {0, 0}}, {{1, 0}, {2, 0}, {0, 0}},     {{0, -1}, {0, -2}, {0, 0}},
    {{0, 1}, {0, 2}, {0, 0}},   {{0, -1}, {0, 1}, {0, 0}}, {{-1, 0}, {0, -1}, {-1, -1}}, {{1, 0}, {0, -1}, {1, -1}},
    {{-1, 0}, {0, 1}, {-1, 1}}, {{1, 0}, {0, 1}, {1, 1}},
};
// Entries to read per group: two for a line, three for a square. The {0, 0} that ends a line's row
// is filler and is not looked at.
constexpr int32_t kGroupSize[kGroupCount] = {2, 2, 2, 2, 2, 2, 3, 3, 3, 3};

}  // namespace

BFInitialPlacement::BFInitialPlacement(BFStepDownSystem& system, BFFullStepDown& fulldown)
    : System(system), Fulldown(fulldown) {
  GroupNewCells.reserve(8);
}

// Needs System.Board to be set: there is no null test here, so the entry points test it before
// they come this way.
BFBoardModel& BFInitialPlacement::Board() const { return *System.Board; }

// A slot is open when its cell takes falling blocks and its record has no play colour yet. A
// record that is OnlyPropExt counts as open too, so it can still receive a block.
bool BFInitialPlacement::IsPlaceableSlot(int32_t x, int32_t y) const {
  const BFBoardCell* cell = Board().GetCell(x, y);
  const BFBoardBlock* block = Board().GetBlock(x, y);
  if (cell == nullptr || block == nullptr || cell->MovingWalk == CellFillKind::NotFill) return false;
  return block->Color == BlockColor::None || block->Color == BlockColor::Empty ||
         block->Color == BlockColor::OnlyPropExt;
}

bool BFInitialPlacement::IsMatchCandidate(const BFBoardBlock* block) {
  if (block == nullptr) return false;
  switch (block->Prop) {
    case BlockPropKind::Jelly:
    case BlockPropKind::Freeze:
    case BlockPropKind::Bubble:
    case BlockPropKind::ColorBox:
      return false;
    default:
      break;
  }
  return !block->HasCement() && block->CanMatch() && block->IsColorMatchKind();
}

// Reads the board afresh for each call, so it holds after any change. A group whose cells are all
// webbed, this one included, is no match: three webbed blocks of one colour in a line give false,
// and with one of them free of web they give true.
bool BFInitialPlacement::WouldMatchAt(int32_t x, int32_t y) const {
  if (System.Board == nullptr) return false;
  const BFBoardModel& board = Board();
  const BFBoardBlock* a = board.GetBlock(x, y);
  if (!IsMatchCandidate(a)) return false;
  const BlockColor colour = a->GetMatchColor();
  // The groups share their cells: each neighbour is looked at once, by the first group that
  // reaches it (0 not yet, 1 no, 2 fits, 3 fits and is webbed).
  uint8_t seen[5][5] = {};
  auto look = [&](BoardCoord d) {
    // Offsets run from -2 to 2, so adding 2 gives the indices 0 to 4.
    uint8_t& s = seen[d.Y + 2][d.X + 2];
    if (s == 0) {
      const int32_t cx = x + d.X;
      const int32_t cy = y + d.Y;
      const BFBoardBlock* b = board.IsInWindow(cx, cy) ? board.GetBlock(cx, cy) : nullptr;
      // The colour first: most neighbours differ.
      const bool fits = b != nullptr && b->GetMatchColor() == colour && IsMatchCandidate(b);
      s = !fits ? 1 : (b->HasSpiderWeb() ? 3 : 2);
    }
    return s;
  };
  const bool webbed = a->HasSpiderWeb();
  for (int32_t g = 0; g < kGroupCount; ++g) {
    bool all = true;
    bool allWebbed = webbed;
    for (int32_t i = 0; i < kGroupSize[g]; ++i) {
      const uint8_t s = look(kGroups[g][i]);
      if (s == 1) {
        all = false;
        break;
      }
      allWebbed = allWebbed && s == 3;
    }
    if (all && !allWebbed) return true;
  }
  return false;
}

template <typename Visit>
void BFInitialPlacement::ForEachSlot(Visit&& visit) {
  BFBoardModel& board = Board();
  for (int32_t y = board.MinY(); y < board.Height(); ++y)
    for (int32_t x = board.MinX(); x < board.Width(); ++x) visit(x, y);
}

// The open slots are tested one by one as the sweep reaches them. With onlyUnmarked, records whose
// Value01Init is not 0 keep their state. A slot for which no rule is drawn stays as it was.
void BFInitialPlacement::FillSlots(bool useQueue, bool onlyUnmarked) {
  ForEachSlot([&](int32_t x, int32_t y) {
    if (!IsPlaceableSlot(x, y)) return;
    BFBoardBlock* block = Board().GetBlock(x, y);
    if (onlyUnmarked && block->Value01Init != 0) return;
    if (const BlockSupplyRule* rule = System.DrawSupplyRule(x, y, useQueue)) System.ApplyRule(block, rule);
  });
}

// Tries the candidates in order and stops at the first that meets the goal. The block is
// overwritten before each test, so after a failure it holds the last candidate and not its old
// content; with no candidates it is untouched and the answer is false. The goal must not change
// system.Candidates, which is being walked while it runs.
template <typename Goal>
bool BFInitialPlacement::RerollLoop(BFStepDownSystem& system, BFBoardBlock* block, BoardCoord origin, bool plainSetup,
                                    Goal&& goal) {
  system.PrepareRerollCandidates(origin.X, origin.Y);
  bool reached = false;
  for (const BlockSupplyRule* rule : system.Candidates) {
    if (plainSetup)
      block->Setup(rule->Color(), rule->Kind(), rule->Prop(), rule->PropExt(), rule->GimmickHP(), rule->PropHP(),
                   rule->PropExtHP(), rule->Value01(), rule->Value02(), rule->Value03());
    else
      system.ApplyRule(block, rule);
    if (goal()) {
      reached = true;
      break;
    }
  }
  system.Candidates.clear();
  return reached;
}

uint8_t BFInitialPlacement::MatchKey(const BFBoardBlock* block) {
  // A candidate's match colour is a play colour: well within a byte.
  if (!IsMatchCandidate(block)) return 0;
  // The colour plus one sits above the web bit, which keeps 0 free for "no candidate". Colour 3
  // gives (3 + 1) * 2 = 8, or 9 when webbed, and shifting either right by one gives 4 again.
  return static_cast<uint8_t>((static_cast<uint32_t>(block->GetMatchColor()) + 1u) * 2u +
                              (block->HasSpiderWeb() ? 1u : 0u));
}

// Gives the answer of WouldMatchAt from the key table, which must be current for the neighbours.
// The cell's own block is read from the board, so a reroll can test a candidate before its key is
// written.
bool BFInitialPlacement::WouldMatchByKeys(int32_t x, int32_t y) const {
  const BFBoardModel& board = Board();
  const BFBoardBlock* a = board.GetBlock(x, y);
  if (!IsMatchCandidate(a)) return false;
  const uint32_t want = static_cast<uint32_t>(a->GetMatchColor()) + 1u;
  const ptrdiff_t stride = m_KeyStride;
  // The margin lets the looks at distance 2 from an edge cell stay inside the table, where they
  // find key 0. It has to be at least 2 wide for that, and x and y must lie on the grid.
  const uint8_t* at = m_MatchKeys.data() + (x + kKeyMargin) + (y + kKeyMargin) * stride;
  // 0 no, 1 fits, 2 fits and is webbed.
  auto fit = [&](ptrdiff_t dx, ptrdiff_t dy) -> uint32_t {
    const uint32_t k = at[dx + dy * stride];
    // With want 4, key 9 gives 1 + 1 = 2 (fits, webbed) and key 8 gives 1. Key 0 shifts to 0,
    // which is below the want of any play colour.
    return (k >> 1) == want ? 1u + (k & 1u) : 0u;
  };
  const uint32_t left = fit(-1, 0);
  const uint32_t right = fit(1, 0);
  const uint32_t up = fit(0, -1);
  const uint32_t down = fit(0, 1);
  // Every line and square through the cell holds a direct neighbour.
  if ((left | right | up | down) == 0) return false;
  const bool webbed = a->HasSpiderWeb();
  // A group matches when all its cells fit, unless they and the cell are all webbed.
  auto group = [&](uint32_t p, uint32_t q) { return p != 0 && q != 0 && !(webbed && p == 2 && q == 2); };
  auto square = [&](uint32_t p, uint32_t q, ptrdiff_t dx, ptrdiff_t dy) {
    if (p == 0 || q == 0) return false;
    const uint32_t r = fit(dx, dy);
    return r != 0 && !(webbed && p == 2 && q == 2 && r == 2);
  };
  // The line with the cell in its middle needs both neighbours, so it is asked once, here for left
  // and right and below for up and down.
  if (left != 0 && (group(left, fit(-2, 0)) || group(left, right))) return true;
  if (right != 0 && group(right, fit(2, 0))) return true;
  if (up != 0 && (group(up, fit(0, -2)) || group(up, down))) return true;
  if (down != 0 && group(down, fit(0, 2))) return true;
  // The diagonal cell is read after both direct neighbours of the square are known to fit.
  return square(left, up, -1, -1) || square(right, up, 1, -1) || square(left, down, -1, 1) || square(right, down, 1, 1);
}

// One sweep is enough where the goal is met: a cell that is in no matching group cannot have
// completed one for a cell visited earlier. Where no candidate fits, a match can remain.
void BFInitialPlacement::RerollMatches() {
  BFBoardModel& board = Board();
  const int32_t width = std::max(board.Width(), 0);
  const int32_t height = std::max(board.Height(), 0);
  m_KeyStride = width + 2 * kKeyMargin;
  m_MatchKeys.assign(static_cast<size_t>(m_KeyStride) * static_cast<size_t>(height + 2 * kKeyMargin), 0);
  auto keyAt = [&](int32_t x, int32_t y) -> uint8_t& {
    return m_MatchKeys[static_cast<size_t>((x + kKeyMargin) + (y + kKeyMargin) * m_KeyStride)];
  };
  // Keys outside the window stay 0, so blocks there never complete a match, just as WouldMatchAt
  // refuses neighbours outside it.
  for (int32_t y = std::max(board.MinY(), 0); y < std::min(board.MaxY(), height); ++y)
    for (int32_t x = std::max(board.MinX(), 0); x < std::min(board.MaxX(), width); ++x)
      keyAt(x, y) = MatchKey(board.GetBlock(x, y));
  ForEachSlot([&](int32_t x, int32_t y) {
    // Off the grid there is no block (the slots start at the window's corner).
    if (x < 0 || y < 0 || !WouldMatchByKeys(x, y)) return;
    BFBoardBlock* block = board.GetBlock(x, y);
    // Blocks the stage itself placed under an overlay, and gimmicks, keep their content even when
    // they match; a neighbour in the same group may still be rerolled.
    if (block == nullptr || (block->IsStagePlaced && block->HasOverlay()) || block->IsGimmick() || !block->CanMatch() ||
        !block->IsColorMatchKind())
      return;
    RerollLoop(System, block, {x, y}, false, [&] { return !WouldMatchByKeys(x, y); });
    // Written whether or not the reroll succeeded, because the block has changed in both cases and
    // the next cells compare against this key. Cells outside the window must keep 0.
    if (board.IsInWindow(x, y)) keyAt(x, y) = MatchKey(block);
  });
}

// Sweeps the window once, for rainbow moves or for the other special moves. A block is picked by
// what it matches or opens at its own cell, but its replacement must leave no such move in the
// neighbourhood. Unlike in RerollMatches, any overlay exempts a block, whoever placed it.
void BFInitialPlacement::RerollSpecialMoves(BFMatchScanner& scanner, bool rainbow) {
  BFBoardModel& board = Board();
  const int32_t left = board.MinX();
  const int32_t right = board.MaxX();
  const int32_t top = board.MinY();
  const int32_t bottom = board.MaxY();
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) {
      BFBoardBlock* block = board.GetBlock(x, y);
      if (block == nullptr || block->HasOverlay() || block->IsGimmick() || !block->CanMatch()) continue;
      const bool opens = rainbow ? scanner.HasRainbowMoveAt(x, y, left, right, top, bottom)
                                 : scanner.HasSpecialMoveAt(x, y, left, right, top, bottom);
      if (!WouldMatchAt(x, y) && !opens) continue;
      RerollLoop(System, block, {x, y}, false, [&] {
        // A replacement that removes the move but makes a match is refused, otherwise this sweep
        // would undo the work of RerollMatches.
        if (WouldMatchAt(x, y)) return false;
        return rainbow ? !scanner.HasRainbowMoveNear(x, y, left, right, top, bottom)
                       : !scanner.HasSpecialMoveNear(x, y, left, right, top, bottom);
      });
    }
}

// The steps build on each other: optional fill without the queue, settling and filling by mode,
// rerolls, and last the reset of what stayed empty. The rerolls need the filled board, since they
// judge blocks by their neighbours.
void BFInitialPlacement::PlaceInitialBlocks(const BFStageMapData& map, BFMatchScanner& scanner) {
  if (System.Board == nullptr) return;
  BFBoardModel& board = Board();
  // Slots that receive a play colour here are no longer open, so the fills by mode below pass over
  // them and use the queue for the rest.
  if (map.ReplacementEmptyExcludeSupplyQueue) FillSlots(false, true);

  auto settleFirst = [&] {
    Fulldown.FullStepDown();
    // The board starts without fall paths.
    board.ResetBlocks();
    board.ResetCellRefillState();
  };
  const auto mode = static_cast<int32_t>(map.BlockFillType);
  switch (map.BlockFillType) {
    case BFPlacementMode::FullStepDown:
    case BFPlacementMode::FullStepDownDontCheckCandyRainbow:
      settleFirst();
      // Settling can leave slots that no block reached; they are filled in place here.
      // FullStepDownWithEmpty skips this and keeps them empty.
      FillSlots(true, false);
      break;
    case BFPlacementMode::FullStepDownWithEmpty:
      settleFirst();
      break;
    case BFPlacementMode::PlacementNotMatch:
    case BFPlacementMode::PlacementNotOnemoreSwapMatch:
      FillSlots(true, false);
      break;
    case BFPlacementMode::PlacementWithEmpty:
      FillSlots(true, true);
      break;
    // Nothing is filled for this mode, so new blocks come solely from the optional fill at the
    // top.
    case BFPlacementMode::PlacementNotMatchExcludeSupplyQueue:
      break;
  }
  // A mode value outside 0 to 6 skips the match reroll. The special move reroll after it depends
  // on the map's flag alone.
  if (mode >= 0 && mode <= 6) RerollMatches();
  if (map.ReplacementOnemoreSwapMatch) RerollSpecialMoves(scanner, false);

  // Clears the values of slots that are still without a block. OnlyPropExt records are left alone,
  // so theirs survive.
  for (BFBoardBlock* block : board.Blocks())
    if (block->Color == BlockColor::None || block->Color == BlockColor::Empty) block->SetValues(0, 0, 0);
}

void BFInitialPlacement::CheckInitialRainbowMoves(const BFStageMapData& map, bool stageSeeded,
                                                  BFMatchScanner& scanner) {
  // A seeded stage is never checked, not even when the check is forced. Otherwise the force flag
  // wins over the don't-check flag, and with neither set the check is left to chance below.
  if (!(map.ForceCheckCandyRainbow || !map.DontCheckCandyRainbow) || stageSeeded) return;
  if (map.ForceCheckCandyRainbow) {
    RunWithScanner(scanner);
    return;
  }
  if (System.Random == nullptr) return;
  static const BFGamePropertyData kDefaults;
  const BFGamePropertyData& props = System.Properties != nullptr ? *System.Properties : kDefaults;
  // The number is drawn before the rate is looked at, so the generator moves on by one draw even
  // when the rate is 0.
  const float r = System.Random->NextFloat(1.0f);
  // With a rate of 0.3 a draw of 0.12 runs the check, while a draw of exactly 0.3 does not.
  if (props.m_CheckCandyrainbowPlacementRate > r) RunWithScanner(scanner);
}

void BFInitialPlacement::RunWithScanner(BFMatchScanner& scanner) {
  if (System.Board != nullptr) RerollSpecialMoves(scanner, true);
}

// Gives each matched shape one chance, at the assist rate, to have its new blocks replaced by ones
// that do not match. Without a play state the rate is 0 and nothing changes.
void BFInitialPlacement::RerollMatchedNewBlocks(BFStepDownSystem& system, const BFStagePlayState* playState,
                                                const std::vector<MatchShapeCells>& shapes, BFMatchScanner& scanner) {
  if (system.Board == nullptr) return;
  BFBoardModel& board = *system.Board;
  const float rate =
      playState != nullptr ? playState->GetAssistRate(NewBlockAssistKind::ExistMatchingBlockInNewBlock) : 0.0f;
  for (const MatchShapeCells& shape : shapes) {
    // Skipped shapes use up no draw, so they do not shift the random numbers of the shapes after
    // them.
    if (shape.Shape == MatchShape::Active || shape.Shape == MatchShape::MaxCount || shape.Count() < 1) continue;
    // No chance, no draw.
    if (rate <= 0.0f || system.Random == nullptr) continue;
    if (system.Random->NextFloat(1.0f) > rate) continue;
    for (const BoardCoord cell : shape.Cells) {
      BFBoardBlock* block = board.GetBlock(cell.X, cell.Y);
      // The test for an empty path must stay: the reroll reads the first fall step, and front() of
      // an empty list is undefined.
      if (block == nullptr || !block->IsNewBlock || !block->CanMatch() || !block->IsColorMatchKind() ||
          block->FallSteps.empty())
        continue;
      // Candidates are prepared for the cell the block's first fall step led to, while the match
      // is tested at the cell where it stands now. The loop goes on to the shape's other new
      // blocks after a success.
      RerollLoop(system, block, block->FallSteps.front().To, false, [&] { return !scanner.HasMatchAt(block, cell); });
    }
  }
}

// For each cell with a special move that the refill opened, rerolls the new blocks taking part,
// one after another, until the move is gone. Blocks that were on the board before are not touched.
// If no block achieves it, each one tried keeps its last candidate.
void BFInitialPlacement::RerollSpecialMoveNewBlocks(BFMatchScanner& scanner, int32_t left, int32_t right, int32_t top,
                                                    int32_t bottom) {
  if (System.Board == nullptr) return;
  BFBoardModel& board = Board();
  for (int32_t y = top; y < bottom; ++y)
    for (int32_t x = left; x < right; ++x) {
      const BFBoardBlock* at = board.GetBlock(x, y);
      if (at == nullptr || !at->IsSwappable() || !at->CanMatch() || !at->IsColorMatchKind()) continue;
      if (!scanner.FindRefilledSpecialMoveAt(x, y, left, right, top, bottom) || scanner.LastFound() == nullptr)
        continue;
      const MatchGroup* group = scanner.LastFound();
      GroupNewCells.clear();
      auto collect = [&](BoardCoord c) {
        const BFBoardBlock* b = board.GetBlock(c.X, c.Y);
        if (b != nullptr && b->IsNewBlock) GroupNewCells.push_back(c);
      };
      collect(group->Source);
      // Offsets are relative to the group's Origin, while Source is a board cell already; a group
      // without offsets contributes its source alone.
      if (group->Offsets != nullptr)
        for (const BoardCoord offset : *group->Offsets) collect(BoardCoord::Add(group->Origin, offset));
      // The cells are copied out by now, and group must not be read after this: the reroll goal
      // below asks the scanner again.
      scanner.ClearLastFound();

      for (const BoardCoord c : GroupNewCells) {
        BFBoardBlock* block = board.GetBlock(c.X, c.Y);
        if (block == nullptr || block->FallSteps.empty()) continue;
        const bool done = RerollLoop(System, block, block->FallSteps.front().To, true, [&] {
          return !scanner.HasRefilledSpecialMoveNear(x, y, left, right, top, bottom);
        });
        if (done) {
          // Without the mark the block is not collected for a later cell of the sweep, so the
          // replacement that removed this move is not rerolled again here.
          block->IsNewBlock = false;
          break;
        }
      }
      GroupNewCells.clear();
    }
}

// The hooks hold references to the system, the step down, the placement, the map and the scanner,
// so all of these must outlive the returned object; stageSeeded is copied.
BFBoardBuildHooks MakeStageBuildHooks(BFStepDownSystem& system, BFFullStepDown& fulldown, BFInitialPlacement& placement,
                                      const BFStageMapData& map, bool stageSeeded, BFMatchScanner& scanner) {
  BFBoardBuildHooks hooks;
  // The flag says whether the map brings its own fall directions, the same condition by which
  // SetFallPaths chooses between them and the default paths.
  hooks.ResetSupply = [&system, &map] { system.LoadStageSupply(map, !map.FulldownDirInfoList.empty()); };
  hooks.EnableEmptyFill = [&fulldown] { fulldown.EnableEmptyFill(); };
  hooks.FinishSupplySetup = [&system] { system.FinishSupplySetup(); };
  hooks.SetFallPaths = [&system, &map] {
    if (map.FulldownDirInfoList.empty())
      system.SetDefaultFallPaths();
    else
      system.SetFallPaths(map.FulldownDirInfoList);
  };
  hooks.PlaceInitialBlocks = [&placement, &map, stageSeeded, &scanner] {
    placement.PlaceInitialBlocks(map, scanner);
    // Follows the placement because it rerolls blocks that are already on the board.
    placement.CheckInitialRainbowMoves(map, stageSeeded, scanner);
  };
  return hooks;
}
