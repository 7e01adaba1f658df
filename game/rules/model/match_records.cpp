/*
 * Fills and compares the match records, and sends MatchGroup's static take and release calls to
 * one program-wide pool, so a group released by one scanner can be handed out again to another.
 */
#include "game/rules/model/match_records.h"

namespace {
// At namespace scope: a local static made every take and release ask its guard.
BFRecordPool<MatchGroup> g_GroupPool(256);
BFRecordPool<MatchGroup>& GroupPool() { return g_GroupPool; }
}  // namespace

// Uid keeps its old value, and the defaulted comparison includes it, so a reused descriptor can
// differ from a fresh one given the same setup.
void BlockDescriptor::Set(BlockColor color, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                          int32_t gimmickHP, int32_t value01, int32_t value02, int32_t value03, int32_t propHP,
                          int32_t propExtHP) {
  Color = color;
  Kind = kind;
  Prop = prop;
  PropExt = propExt;
  GimmickHP = gimmickHP;
  Value01 = value01;
  Value02 = value02;
  Value03 = value03;
  PropHP = propHP;
  PropExtHP = propExtHP;
}

MatchGroup* MatchGroup::Take() { return GroupPool().Take(); }
bool MatchGroup::Release(MatchGroup* group) { return GroupPool().Release(group); }
void MatchGroup::ClearPool() { GroupPool().Clear(); }
int32_t MatchGroup::PoolCount() { return GroupPool().FreeCount(); }

void MatchGroup::Set(MatchShape shape, std::optional<BlockDescriptor> descriptor, int64_t score, BoardCoord source,
                     BoardCoord target, const MatchOffsetList* offsets) {
  Shape = shape;
  Descriptor = descriptor;
  Score = score;
  Source = source;
  Target = target;
  // Scoring adds the placement's offsets to Origin, so it starts at the cell the moving block
  // lands on.
  Origin = target;
  Offsets = offsets;
  // A recycled group may still carry a filter's flag; left set, RemoveFlagged would drop the new
  // match.
  Flagged = false;
  IsGimmickBomb = false;
}

bool MatchGroup::SameAs(const MatchGroup* other) const {
  return other != nullptr && Shape == other->Shape && Score == other->Score && Source == other->Source &&
         Target == other->Target && Origin == other->Origin;
}

void MatchResult::Set(BFBlockEvent* event, const BlockDescriptor& descriptor, const std::vector<BoardCoord>& cells) {
  Event = event;
  Descriptor = descriptor;
  Cells = cells;
}

BoardCoord MatchShapeCells::GetCell(int32_t i) const {
  // With three cells, -1 and 3 both give (0, 0), which can also be a listed cell: only Count tells
  // them apart.
  if (i < 0 || i >= Count()) return {0, 0};
  return Cells[static_cast<size_t>(i)];
}
