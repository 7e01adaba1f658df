/*
 * Grows the board's chocolate blocks and oil cells by at most one each per round, through a rule
 * table of function pointers that one shared class walks. The factory hands the stage's objects to
 * each new rule, and the runner owns the rules and drives them. CountAll must run before
 * SpreadAll, because Spread compares a fresh scan with the number Count left in the play state.
 * From there the path is Collect, a filter to the sources that have a free neighbour, a random
 * source, a weighted direction, then the rule's Apply, which changes the board first and queues
 * its record afterwards.
 */
#include "game/rules/resolve/spread_gimmick.h"

#include "game/core/random.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_window.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/mission_events.h"
#include "game/rules/records/record_sink.h"
#include "game/rules/records/render_events.h"
#include "game/rules/resolve/match_processor.h"

#include <algorithm>
#include <iterator>

namespace {

// Weights count relative to the free directions only, since PickDirection sums those it keeps.
// With just {-1, 0} and {0, 1} free the bound is 0.65, so {0, 1} is taken with 0.4 / 0.65, about
// 62 %. The order of entries decides which direction a given draw picks, so reordering them
// changes replays.
constexpr SpreadDirection kOrthogonal[] = {
    {0.1f, {0, -1}},
    {0.25f, {-1, 0}},
    {0.25f, {1, 0}},
    {0.4f, {0, 1}},
};
constexpr SpreadDirection kDiagonal[] = {
    {0.2f, {-1, -1}},
    {0.2f, {1, -1}},
    {0.3f, {-1, 1}},
    {0.3f, {1, 1}},
};

// A plain normal block that is not a Joker on an open cell: what both rules may take over.
bool IsTakeableBlock(const BFBoardModel& board, BoardCoord cell) {
  // Neighbour positions arrive here as plain sums of position and offset, with no range check
  // before this test.
  if (!board.IsOpenCell(cell.X, cell.Y)) return false;
  const BFBoardBlock* block = board.GetBlock(cell.X, cell.Y);
  return block != nullptr && block->IsPlainNormal() && block->Color != BlockColor::Joker;
}

bool ChocolateAt(BFBoardModel& board, int32_t x, int32_t y, BFSpreadItem& item) {
  BFBoardBlock* block = board.GetBlock(x, y);
  if (block == nullptr || block->Kind != BlockKind::G_Chocolate) return false;
  item = {block, nullptr, block->Position};
  return true;
}

// Chocolate under an overlay, or on a cell that is not open, cannot grow but still counts as an
// item in the turn's comparison.
bool IsChocolateSource(const BFBoardModel& board, const BFSpreadItem& item) {
  return item.Block != nullptr && !item.Block->HasOverlay() && board.IsOpenCell(item.Position.X, item.Position.Y);
}

void ApplyChocolate(BFSpreadGimmick& gimmick, const BFSpreadItem& item, BoardCoord cell) {
  BFBoardBlock* source = item.Block;
  BFBoardBlock* target = gimmick.Board->GetBlock(cell.X, cell.Y);
  target->Color = BlockColor::Gimmick;
  target->Kind = BlockKind::G_Chocolate;
  // The new block starts from the source's initial hit points, so damage already done to the
  // source is not passed on.
  target->SetGimmickHpWithInit(source->GimmickHPInit);

  // The mission target is raised before the sink is looked at, so the goal follows the board even
  // when no record can be queued.
  const BFMissionQuery query{source->Color, source->Kind};
  const int32_t mission = gimmick.PlayState->FindMissionIndex(query);
  if (mission >= 0) gimmick.PlayState->RaiseBlockMissionTarget(*source);

  if (gimmick.Sink == nullptr) return;
  auto* record = gimmick.Sink->CreateEvent<GimmickRedBrickBlockEvent>();
  if (record == nullptr) return;
  // Both snapshots are made after the change, so the target's already shows chocolate. The mission
  // index is negative when no mission matched.
  record->Set(BFBlockEvent::Create(source, 0.0f), true, BFBlockEvent::Create(target, 0.0f), mission);
  gimmick.Sink->SubmitEvent(record);
}

bool OilAt(BFBoardModel& board, int32_t x, int32_t y, BFSpreadItem& item) {
  BFBoardCell* cell = board.GetCell(x, y);
  if (cell == nullptr || cell->Layer != CellLayerKind::Oil) return false;
  item = {nullptr, cell, cell->Position};
  return true;
}

// Oil grows only from a cell that carries a plain normal block; without one the cell is still
// counted. Unlike the target test, this one does not look at the block's colour.
bool IsOilSource(const BFBoardModel& board, const BFSpreadItem& item) {
  if (item.Cell == nullptr || !board.IsOpenCell(item.Position.X, item.Position.Y)) return false;
  const BFBoardBlock* block = board.GetBlock(item.Position.X, item.Position.Y);
  return block != nullptr && block->IsPlainNormal();
}

// As for chocolate, and the cell has no layer, a carpet or grass.
bool IsFreeOilTarget(const BFBoardModel& board, BoardCoord cell) {
  if (!IsTakeableBlock(board, cell)) return false;
  // The cell is read without a null check, which relies on IsTakeableBlock having run first.
  const CellLayerKind layer = board.GetCell(cell.X, cell.Y)->Layer;
  return layer == CellLayerKind::None || layer == CellLayerKind::Carpet || layer == CellLayerKind::Grass;
}

// Only the cell layer changes: a carpet or grass is replaced by oil with one hit point, and the
// block above stays as it is.
void ApplyOil(BFSpreadGimmick& gimmick, const BFSpreadItem& item, BoardCoord cell) {
  BFBoardCell* target = gimmick.Board->GetCell(cell.X, cell.Y);
  target->Layer = CellLayerKind::Oil;
  target->InitLayerHp(1);

  BFMissionQuery query;
  query.Layer = CellLayerKind::Oil;
  const int32_t mission = gimmick.PlayState->FindMissionIndex(query);
  if (mission >= 0) gimmick.PlayState->RaiseCellMissionTarget(*target);

  if (gimmick.Sink == nullptr) return;
  auto* record = gimmick.Sink->CreateEvent<ChangeCellOilEvent>();
  if (record == nullptr) return;
  record->Set(item.Position, target->Position, 1, mission);
  gimmick.Sink->SubmitEvent(record);
}

// In the order the runner makes them.
const BFSpreadRule kSpreadRules[] = {
    {BFSpreadType::Chocolate, &BFStagePlayState::ChocolateCount, 128, ChocolateAt, IsChocolateSource, IsTakeableBlock,
     ApplyChocolate},
    {BFSpreadType::Oil, &BFStagePlayState::OilCount, 32, OilAt, IsOilSource, IsFreeOilTarget, ApplyOil},
};

}  // namespace

// --- BFSpreadGimmick ---

BFSpreadGimmick::BFSpreadGimmick(const BFSpreadRule& rule) : SpreadType(rule.Type), Rule(rule) {
  // These are reservations, not limits. The rule itself is kept by reference and so must outlive
  // the gimmick, as the static table entries do.
  OrthogonalDirections.reserve(kDirectionCapacity);
  DiagonalDirections.reserve(kDirectionCapacity);
  PickList.reserve(kDirectionCapacity);
  Sources.reserve(kSourceCapacity);
  Items.reserve(rule.ItemCapacity);
}

bool BFSpreadGimmick::Init(BFBoardModel* board, IBFResolvePlayers* players, BFMatchProcessor* processor,
                           BFRandom* random, IBFBoardRecordSink* sink, BFStagePlayState* playState,
                           BFScoreCalculator* score) {
  // Only these three are required. Without a play state or generator Spread returns false, and
  // without a sink it still changes the board but queues nothing.
  if (board == nullptr || players == nullptr || processor == nullptr) return false;
  Board = board;
  Players = players;
  Processor = processor;
  Random = random;
  Sink = sink;
  PlayState = playState;
  Score = score;
  OrthogonalDirections.assign(std::begin(kOrthogonal), std::end(kOrthogonal));
  DiagonalDirections.assign(std::begin(kDiagonal), std::end(kDiagonal));
  return true;
}

// Afterwards Count and Spread return false, because the play state is gone. The rule stays bound,
// so Init can be called again.
void BFSpreadGimmick::Release() {
  Sink = nullptr;
  PlayState = nullptr;
  Score = nullptr;
  Board = nullptr;
  Players = nullptr;
  Processor = nullptr;
  Random = nullptr;
  OrthogonalDirections.clear();
  DiagonalDirections.clear();
  PickList.clear();
  Sources.clear();
  Items.clear();
}

// Walks the running sum until it reaches the draw. With weights 0.25 and 0.4 and a bound of 0.65,
// a draw of 0.3 passes the first entry and stops at the second. The bound must be the sum of the
// list's weights.
const SpreadDirection* BFSpreadGimmick::DrawWeighted(const std::vector<SpreadDirection>& pickList, float bound) {
  if (pickList.empty()) return nullptr;
  const float draw = Random->NextFloat(bound);
  float sum = 0.0f;
  for (const SpreadDirection& d : pickList) {
    sum += d.Weight;
    if (sum >= draw) return &d;
  }
  // The running sum ends at bound, which the draw never exceeds.
  return &pickList.back();
}

int32_t BFSpreadGimmick::DrawIndex(int32_t n) { return Random->Next() % n; }

namespace {

// Exactly one of the two pointers is set, and the rules' source tests and Apply functions rely on
// which one it is.
BFSpreadItem ItemOf(BFBoardBlock* block) { return {block, nullptr, block->Position}; }
BFSpreadItem ItemOf(BFBoardCell* cell) { return {nullptr, cell, cell->Position}; }

// Every turn scans the board for each rule, mostly finding nothing.
template <class Record, class Found>
void ScanWindow(const BFBoardModel& board, const std::vector<Record*>& records, std::vector<BFSpreadItem>& items,
                Found&& found) {
  ForEachWindowRecordByColumn(board, records, [&](Record& record) {
    if (found(record)) items.push_back(ItemOf(&record));
  });
}

}  // namespace

// The order of Items carries over to Sources and so decides which source a given draw picks;
// another walk order would change replays. The two scans repeat the conditions of ChocolateAt and
// OilAt and must be kept in step with them.
void BFSpreadGimmick::Collect() {
  Items.clear();
  if (Board == nullptr) return;
  if (Rule.ItemAt == ChocolateAt) {
    ScanWindow(*Board, Board->Blocks(), Items, [](const BFBoardBlock& b) { return b.Kind == BlockKind::G_Chocolate; });
  } else if (Rule.ItemAt == OilAt) {
    ScanWindow(*Board, Board->Cells(), Items, [](const BFBoardCell& c) { return c.Layer == CellLayerKind::Oil; });
  } else {
    BFSpreadItem item;
    for (int32_t x = Board->MinX(); x < Board->MaxX(); ++x)
      for (int32_t y = Board->MinY(); y < Board->MaxY(); ++y)
        if (Rule.ItemAt(*Board, x, y, item)) Items.push_back(item);
  }
}

// True means that the number was stored, even when it is 0.
bool BFSpreadGimmick::Count() {
  if (PlayState == nullptr) return false;
  Collect();
  PlayState->*Rule.Counter = static_cast<int32_t>(Items.size());
  return true;
}

bool BFSpreadGimmick::Spread() {
  if (PlayState == nullptr || Random == nullptr) return false;
  // A turn that started without items cannot grow whatever the walk would find: most boards
  // have neither rule's items, and the walk is the whole cost.
  if (PlayState->*Rule.Counter == 0) {
    Items.clear();
    return false;
  }
  // The list is built anew because items hold raw pointers and positions that may have changed
  // since Count. A larger total stops the spread just as a smaller one does: 5 counted and 6 found
  // gives none.
  Collect();
  if (Items.empty() || static_cast<int32_t>(Items.size()) != PlayState->*Rule.Counter) return false;
  // The diagonal attempt runs only after the orthogonal one failed. That failure comes before any
  // draw, so the generator is not advanced twice.
  return TrySpread(OrthogonalDirections) || TrySpread(DiagonalDirections);
}

bool BFSpreadGimmick::IsFreeTarget(BoardCoord cell) const {
  return Board != nullptr && Rule.IsFreeTarget(*Board, cell);
}

bool BFSpreadGimmick::HasFreeNeighbour(const BFSpreadItem& item, const std::vector<SpreadDirection>& directions) const {
  for (const SpreadDirection& d : directions)
    if (IsFreeTarget(BoardCoord::Add(item.Position, d.Offset))) return true;
  return false;
}

bool BFSpreadGimmick::PickNeighbour(const BFSpreadItem& source, const std::vector<SpreadDirection>& directions,
                                    BoardCoord& target) {
  const SpreadDirection* d =
      PickDirection(source.Position, directions, PickList, [this](BoardCoord c) { return IsFreeTarget(c); });
  if (d == nullptr) return false;
  target = BoardCoord::Add(source.Position, d->Offset);
  return true;
}

bool BFSpreadGimmick::TrySpread(const std::vector<SpreadDirection>& directions) {
  Sources.clear();
  // Keeping only items with a free neighbour ensures that the source drawn below has a direction
  // to pick, and that DrawIndex never gets 0.
  for (const BFSpreadItem& item : Items)
    if (Rule.IsSource(*Board, item) && HasFreeNeighbour(item, directions)) Sources.push_back(item);
  if (Sources.empty()) return false;
  const BFSpreadItem source = Sources[static_cast<size_t>(DrawIndex(static_cast<int32_t>(Sources.size())))];
  BoardCoord target;
  if (!PickNeighbour(source, directions, target)) return false;
  Rule.Apply(*this, source, target);
  return true;
}

// --- BFSpreadGimmickFactory ---

bool BFSpreadGimmickFactory::Init(BFBoardModel* board, IBFResolvePlayers* players, BFMatchProcessor* processor,
                                  BFRandom* random, IBFBoardRecordSink* sink, BFStagePlayState* playState,
                                  BFScoreCalculator* score) {
  if (board == nullptr || players == nullptr || processor == nullptr) return false;
  Board = board;
  Players = players;
  Processor = processor;
  Random = random;
  Sink = sink;
  PlayState = playState;
  Score = score;
  return true;
}

void BFSpreadGimmickFactory::Release() {
  Board = nullptr;
  Players = nullptr;
  Processor = nullptr;
  Random = nullptr;
  Sink = nullptr;
  PlayState = nullptr;
  Score = nullptr;
}

// The rule gets copies of the factory's pointers, so releasing the factory later does not affect
// rules already made. A factory that was never initialised yields null.
std::unique_ptr<BFSpreadGimmick> BFSpreadGimmickFactory::Create(BFSpreadType type) const {
  for (const BFSpreadRule& rule : kSpreadRules) {
    if (rule.Type != type) continue;
    auto gimmick = std::make_unique<BFSpreadGimmick>(rule);
    if (!gimmick->Init(Board, Players, Processor, Random, Sink, PlayState, Score)) return nullptr;
    return gimmick;
  }
  return nullptr;
}

// --- BFSpreadGimmickRunner ---

BFSpreadGimmickRunner::BFSpreadGimmickRunner() { Gimmicks.reserve(kGimmickCapacity); }

bool BFSpreadGimmickRunner::Init(BFBoardModel* board, BFMatchProcessor* processor, IBFResolvePlayers* /*players*/,
                                 const BFSpreadGimmickFactory* factory) {
  // Tested before Release, so a failed call leaves the current rules in place.
  if (factory == nullptr) return false;
  // A second Init (a restarted stage) replaces the rules instead of running each twice.
  Release();
  // Must follow Release, which clears both pointers.
  Board = board;
  Processor = processor;
  for (BFSpreadType type : {BFSpreadType::Chocolate, BFSpreadType::Oil})
    if (auto gimmick = factory->Create(type)) Gimmicks.push_back(std::move(gimmick));
  return true;
}

bool BFSpreadGimmickRunner::CountAll() {
  bool any = false;
  // The call stands left of the || so that every rule counts; the other way round, the first
  // success would skip the rest.
  for (auto& gimmick : Gimmicks) any = gimmick->Count() || any;
  Flush();
  return any;
}

bool BFSpreadGimmickRunner::SpreadAll() {
  bool any = false;
  // Rules run in turn on the same board, so oil sees the block that chocolate has just taken over.
  for (auto& gimmick : Gimmicks) any = gimmick->Spread() || any;
  Flush();
  return any;
}

void BFSpreadGimmickRunner::Flush() {
  if (Processor != nullptr) Processor->FlushAndReset();
}

void BFSpreadGimmickRunner::Release() {
  Board = nullptr;
  Processor = nullptr;
  for (auto& gimmick : Gimmicks) gimmick->Release();
  Gimmicks.clear();
}
