/*
 * Builds the full offset tables from seed lists and tests them against the board, either in place
 * or as if a swap had been made. MatchAt returns the first list that fits, while FindSwapMatches
 * appends a group for each list that MatchesAfterMove accepts. Both judge blocks through
 * TestColor, which carries a running colour along a list so that Jokers can join any colour. The
 * table must not change after construction, because MatchAt hands out pointers to its lists.
 */
#include "game/rules/model/match_pattern.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"

#include <atomic>

uint64_t BFMatchPattern::NextSerial() {
  static std::atomic<uint64_t> next{1};
  // Serials start at 1, so 0 is free to mean no pattern. Relaxed order is enough, since only the
  // uniqueness of the number matters and no other data is published with it.
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool BFMatchPattern::AllowsSwap(BoardCoord, BoardCoord) const { return false; }

bool BFMatchPattern::FindCombinations(BoardCoord, int32_t, int32_t, int32_t, int32_t, BlockColor, BlockKind,
                                      std::vector<MatchGroup*>&) const {
  return false;
}

std::optional<BlockDescriptor> BFMatchPattern::GetResultDescriptor(BoardCoord, BlockColor) const {
  return std::nullopt;
}

// Only the low two bits of turns count, so 4 turns equal none and -1 equals 3. One turn takes (2,
// 0) to (0, -2).
BoardCoord BFMatchPattern::QuarterTurn(BoardCoord c, int32_t turns) {
  // BoardCoord::Rotate by 90 x turns degrees, in integers: for offsets this small its rounding
  // is exact.
  switch (turns & 3) {
    case 1:
      return {c.Y, -c.X};
    case 2:
      return {-c.X, -c.Y};
    case 3:
      return {-c.Y, c.X};
    default:
      return c;
  }
}

void BFMatchPattern::AddQuarterTurns() {
  // The count is taken before anything is appended, so that the new lists are not turned again: 2
  // seeds become 8 lists. Nothing removes duplicates, so a list that a half turn maps onto itself
  // must be added after this call.
  const size_t seeds = Offsets.size();
  Offsets.reserve(seeds * 4);
  for (size_t s = 0; s < seeds; ++s) {
    for (int32_t turns = 1; turns <= 3; ++turns) {
      MatchOffsetList turned;
      turned.reserve(Offsets[s].size());
      for (BoardCoord c : Offsets[s]) turned.push_back(QuarterTurn(c, turns));
      Offsets.push_back(std::move(turned));
    }
  }
}

bool BFMatchPattern::IsOpen(BoardCoord c) const { return Board != nullptr && Board->IsOpenCell(c.X, c.Y); }

bool BFMatchPattern::IsAnchorBlock(const BFBoardBlock* block) {
  return block != nullptr && block->IsColorMatchKind() && block->CanMatch();
}

// On success color may have become more definite, and the caller passes it on to the next block of
// the list. Starting from Joker, a Joker block leaves it as it is, a Black block makes it Black,
// and from then on only Black or Joker blocks pass.
bool BFMatchPattern::TestColor(const BFBoardBlock* block, BlockColor& color, bool requireCanMatch) {
  if (block == nullptr) return false;
  if (requireCanMatch && !block->CanMatch()) return false;
  if (block->IsOverlayHit || !block->IsColorMatchKind()) return false;
  const BlockColor own = block->GetMatchColor();
  if (!BFBoardBlock::IsPlayColor(own)) return false;
  // A Joker block passes without touching color, so the colour stays open for the blocks after it.
  if (block->Color == BlockColor::Joker) return true;
  if (color == BlockColor::Joker) {
    color = own;
    return true;
  }
  return own == color;
}

const MatchOffsetList* BFMatchPattern::MatchAt(bool webbed, BoardCoord cell, BlockColor color) const {
  if (!IsOpen(cell) || !IsAnchorBlock(Board->GetBlock(cell.X, cell.Y))) return nullptr;
  if (color != BlockColor::Joker) {
    // A colour that is not Joker never changes along a list, so whether a cell fits is the
    // same in every list that reaches it: each cell around the anchor is judged once.
    constexpr int32_t kReach = 4, kSide = 2 * kReach + 1;
    // kJudged is set even for a cell that does not fit, so that 0 can only mean not looked at yet.
    constexpr uint8_t kJudged = 1, kFits = 2, kWebbed = 4;
    uint8_t judged[kSide * kSide] = {};
    auto judge = [&](BoardCoord offset) -> uint8_t {
      const BoardCoord p = BoardCoord::Add(cell, offset);
      const BFBoardBlock* block = IsOpen(p) ? Board->GetBlock(p.X, p.Y) : nullptr;
      // TestColor takes its colour by reference, so each cell gets a copy and color itself stays
      // as passed.
      BlockColor running = color;
      if (block == nullptr || !TestColor(block, running, true)) return kJudged;
      return static_cast<uint8_t>(kJudged | kFits | (block->HasSpiderWeb() ? kWebbed : 0));
    };
    for (const MatchOffsetList& list : Offsets) {
      bool allWebbed = webbed;
      bool fits = true;
      for (BoardCoord offset : list) {
        uint8_t v;
        // An offset beyond the grid is still judged correctly, only without being remembered.
        if (offset.X < -kReach || offset.X > kReach || offset.Y < -kReach || offset.Y > kReach) {
          v = judge(offset);
        } else {
          uint8_t& slot = judged[(offset.X + kReach) + (offset.Y + kReach) * kSide];
          if (slot == 0) slot = judge(offset);
          v = slot;
        }
        if ((v & kFits) == 0) {
          fits = false;
          break;
        }
        allWebbed = allWebbed && (v & kWebbed) != 0;
      }
      // A placement that fits but is webbed throughout is passed over, and the search goes on with
      // the next list. Jokers need no check here, because the anchor brings a real colour.
      if (fits && !allWebbed) return &list;
    }
    return nullptr;
  }
  // With a Joker anchor the colour is settled by the blocks of each list, so it starts afresh for
  // every list and a verdict on a cell cannot be shared between lists.
  for (const MatchOffsetList& list : Offsets) {
    BlockColor running = color;
    bool allWebbed = webbed;
    bool allJoker = color == BlockColor::Joker;
    bool fits = true;
    for (BoardCoord offset : list) {
      const BoardCoord p = BoardCoord::Add(cell, offset);
      const BFBoardBlock* block = IsOpen(p) ? Board->GetBlock(p.X, p.Y) : nullptr;
      if (block == nullptr || !TestColor(block, running, true)) {
        fits = false;
        break;
      }
      allWebbed = allWebbed && block->HasSpiderWeb();
      // Becomes false as soon as a block has given running a real colour, and then stays false.
      allJoker = allJoker && running == BlockColor::Joker;
    }
    if (fits && !allWebbed && !allJoker) return &list;
  }
  return nullptr;
}

// The moving block is known only through webbed and color; the block now at target is not read.
// Unlike MatchAt, this also asks that each other block of the placement is uncovered.
bool BFMatchPattern::MatchesAfterMove(bool webbed, BoardCoord target, BoardCoord source, const MatchOffsetList& list,
                                      BlockColor color, bool requireCanMatch) const {
  if (!BFBoardBlock::IsPlayColor(color)) return false;
  BlockColor running = color;
  bool allWebbed = webbed;
  bool allJoker = color == BlockColor::Joker;
  for (BoardCoord offset : list) {
    const BoardCoord p = BoardCoord::Add(target, offset);
    // The cell the moving block leaves never counts.
    if (p == source || !IsOpen(p)) return false;
    const BFBoardBlock* block = Board->GetBlock(p.X, p.Y);
    if (block == nullptr || !block->IsColorMatchKind() || !block->IsUncovered() ||
        !TestColor(block, running, requireCanMatch))
      return false;
    allWebbed = allWebbed && block->HasSpiderWeb();
    allJoker = allJoker && running == BlockColor::Joker;
  }
  return !allWebbed && !allJoker;
}

// Tests one direction of a swap without changing the board. blockAtTarget only has to exist;
// whether it forms a match at source is a separate question, asked with the roles exchanged.
bool BFMatchPattern::FindSwapMatches(BoardCoord target, BoardCoord source, const BFBoardBlock* blockAtTarget,
                                     const BFBoardBlock* movingBlock, std::vector<MatchGroup*>& groups) const {
  if (blockAtTarget == nullptr || movingBlock == nullptr) return false;
  if (!movingBlock->CanMatch() || !movingBlock->IsColorMatchKind()) return false;
  if (!IsOpen(target) || !IsOpen(source)) return false;
  if (Board->HasWallBetween(source, target)) return false;
  const BFBoardCell* sourceCell = Board->GetCell(source.X, source.Y);
  const BFBoardCell* targetCell = Board->GetCell(target.X, target.Y);
  // Both cells must allow movement, since the two blocks trade places.
  if (sourceCell == nullptr || targetCell == nullptr || sourceCell->MovingWalk == CellFillKind::NotFill ||
      targetCell->MovingWalk == CellFillKind::NotFill)
    return false;
  const BlockColor color = movingBlock->GetMatchColor();
  bool appended = false;
  for (const MatchOffsetList& list : Offsets) {
    // The moving block has passed CanMatch above; passing false spares the other blocks that test,
    // while their kind, cover and colour still count.
    if (!MatchesAfterMove(movingBlock->HasSpiderWeb(), target, source, list, color, false)) continue;
    MatchGroup* group = MatchGroup::Take();
    // Overlapping placements each get their own group: a block moved to the end of a line of four
    // fits two Line3 lists only if both contain the target, so the groups follow the lists and not
    // the whole run.
    group->Set(Shape, GetResultDescriptor(target, color), 0, source, target, &list);
    groups.push_back(group);
    appended = true;
  }
  return appended;
}
