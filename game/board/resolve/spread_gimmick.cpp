/*
 * Lets chocolate blocks and oil cells grow by one neighbour at a time. The factory keeps the
 * shared pointers and builds the two rules; the runner calls them in turn and flushes the
 * processor after each pass. CountAll stores the current numbers in the play state, and a later
 * SpreadAll lets a rule grow only if its number is still the same, so counting has to come first.
 * The rule then draws a source and a free neighbour, changes the board, raises a matching mission
 * and submits a record.
 */
#include "game/board/resolve/spread_gimmick.h"

#include "game/board/model/block_event.h"
#include "game/board/model/board_block.h"
#include "game/board/model/board_cell.h"
#include "game/board/model/board_model.h"
#include "game/board/model/stage_play_state.h"
#include "game/board/records/record_sink.h"
#include "game/board/records/render_events.h"
#include "game/board/records/gimmick_events.h"
#include "game/board/records/mission_events.h"
#include "game/board/resolve/match_processor.h"
#include "game/core/random.h"

#include <iterator>

namespace {

// A weight is the slice an offset takes in DrawWeighted, so (0, 1) at 0.4 gets four times the
// slice of (0, -1) at 0.1. Each full table adds up to 1, but a list with fewer entries has a
// smaller sum.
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
  if (!board.IsOpenCell(cell.X, cell.Y)) return false;
  const BFBoardBlock* block = board.GetBlock(cell.X, cell.Y);
  return block != nullptr && block->IsPlainNormal() && block->Color != BlockColor::Joker;
}

}  // namespace

// --- BFSpreadGimmick ---

BFSpreadGimmick::BFSpreadGimmick(BFSpreadType type) : SpreadType(type) {
  OrthogonalDirections.reserve(kDirectionCapacity);
  DiagonalDirections.reserve(kDirectionCapacity);
}

bool BFSpreadGimmick::Init(BFBoardModel* board, IBFResolvePlayers* players, BFMatchProcessor* processor,
                           BFRandom* random, IBFBoardRecordSink* sink, BFStagePlayState* playState,
                           BFScoreCalculator* score) {
  // Only these three are required. Without a play state Count and Spread return false, without a
  // random source Spread does, and without a sink a spread still changes the board but submits no
  // record.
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
  return OnInit();
}

// Drops the pointers without deleting what they point to. OnRelease runs after they are cleared,
// so an override must not use the board or the processor.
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
  OnRelease();
}

// Returns the first entry at which the running sum reaches the draw. With weights 0.1 and 0.4 and
// bound 0.5, a draw of 0.3 passes the first and takes the second. Random must be set, which Spread
// checks beforehand.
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

// Needs n above 0; both TrySpread methods return on an empty source list before they call it.
int32_t BFSpreadGimmick::DrawIndex(int32_t n) { return Random->Next() % n; }

// --- BFChocolateSpread ---

BFChocolateSpread::BFChocolateSpread() : BFSpreadGimmick(BFSpreadType::Chocolate) {
  PickList.reserve(kDirectionCapacity);
  Sources.reserve(8);
  Chocolates.reserve(128);
}

bool BFChocolateSpread::OnInit() {
  PickList.reserve(4);
  return true;
}

void BFChocolateSpread::OnRelease() {
  PickList.clear();
  Sources.clear();
  Chocolates.clear();
}

// Rebuilds the list on each call, since the stored block pointers describe the board only as it is
// now. Without a board the list stays empty, which stops Spread before it uses Board.
void BFChocolateSpread::Collect() {
  Chocolates.clear();
  if (Board == nullptr) return;
  for (int32_t x = Board->MinX; x < Board->MaxX; ++x)
    for (int32_t y = Board->MinY; y < Board->MaxY; ++y) {
      BFBoardBlock* block = Board->GetBlock(x, y);
      if (block != nullptr && block->Kind == BlockKind::G_Chocolate) Chocolates.push_back(block);
    }
}

bool BFChocolateSpread::Count() {
  if (PlayState == nullptr) return false;
  Collect();
  PlayState->ChocolateCount = static_cast<int32_t>(Chocolates.size());
  return true;
}

bool BFChocolateSpread::Spread() {
  if (PlayState == nullptr || Random == nullptr) return false;
  Collect();
  // A changed number stops the spread: 5 counted and one destroyed leaves 4, so nothing grows. The
  // spread itself turns 5 into 6 without updating ChocolateCount, so Count should run again before
  // the next one.
  if (Chocolates.empty() || static_cast<int32_t>(Chocolates.size()) != PlayState->ChocolateCount) return false;
  // Diagonals are tried only when no orthogonal spread happened, so at most one block turns to
  // chocolate per call.
  return TrySpread(OrthogonalDirections) || TrySpread(DiagonalDirections);
}

bool BFChocolateSpread::IsSource(const BFBoardBlock* block) const {
  return block != nullptr && !block->HasOverlay() && Board->IsOpenCell(block->Position.X, block->Position.Y);
}

bool BFChocolateSpread::IsFreeTarget(BoardCoord cell) const {
  return Board != nullptr && IsTakeableBlock(*Board, cell);
}

bool BFChocolateSpread::HasFreeNeighbour(const BFBoardBlock* block,
                                         const std::vector<SpreadDirection>& directions) const {
  for (const SpreadDirection& d : directions)
    if (IsFreeTarget(BoardCoord::Add(block->Position, d.Offset))) return true;
  return false;
}

BFBoardBlock* BFChocolateSpread::PickNeighbour(const BFBoardBlock* source,
                                               const std::vector<SpreadDirection>& directions) {
  const SpreadDirection* d =
      PickDirection(source->Position, directions, PickList, [this](BoardCoord c) { return IsFreeTarget(c); });
  if (d == nullptr) return nullptr;
  const BoardCoord p = BoardCoord::Add(source->Position, d->Offset);
  return Board->GetBlock(p.X, p.Y);
}

bool BFChocolateSpread::TrySpread(const std::vector<SpreadDirection>& directions) {
  Sources.clear();
  for (BFBoardBlock* block : Chocolates)
    if (IsSource(block) && HasFreeNeighbour(block, directions)) Sources.push_back(block);
  if (Sources.empty()) return false;
  // A source is listed once however many free neighbours it has, so a block with one way out has
  // the same share of the draw as one with four.
  BFBoardBlock* source = Sources[static_cast<size_t>(DrawIndex(static_cast<int32_t>(Sources.size())))];
  BFBoardBlock* target = PickNeighbour(source, directions);
  if (target == nullptr) return false;
  Apply(source, target);
  return true;
}

void BFChocolateSpread::Apply(BFBoardBlock* source, BFBoardBlock* target) {
  target->Color = BlockColor::Gimmick;
  target->Kind = BlockKind::G_Chocolate;
  // The new block starts from the source's initial hit points, not its current ones, so a damaged
  // source does not pass its damage on.
  target->SetGimmickHpWithInit(source->GimmickHPInit);

  const BFMissionQuery query{source->Color, source->Kind};
  const int32_t mission = PlayState->FindMissionIndex(query);
  if (mission >= 0) PlayState->RaiseBlockMissionTarget(*source);

  if (Sink == nullptr) return;
  auto* record = Sink->CreateEvent<GimmickRedBrickBlockEvent>();
  if (record == nullptr) return;
  // The target's snapshot is taken after the change and so shows it as chocolate. A negative
  // mission index, meaning none fits, is passed on as it is.
  record->Set(BFBlockEvent::Create(source, 0.0f), true, BFBlockEvent::Create(target, 0.0f), mission);
  Sink->SubmitEvent(record);
}

// --- BFOilSpreadGimmick ---

BFOilSpreadGimmick::BFOilSpreadGimmick() : BFSpreadGimmick(BFSpreadType::Oil) {
  PickList.reserve(kDirectionCapacity);
  Sources.reserve(8);
  OilCells.reserve(32);
}

bool BFOilSpreadGimmick::OnInit() {
  PickList.reserve(4);
  return true;
}

void BFOilSpreadGimmick::OnRelease() {
  PickList.clear();
  Sources.clear();
  OilCells.clear();
}

void BFOilSpreadGimmick::Collect() {
  OilCells.clear();
  if (Board == nullptr) return;
  for (int32_t x = Board->MinX; x < Board->MaxX; ++x)
    for (int32_t y = Board->MinY; y < Board->MaxY; ++y) {
      BFBoardCell* cell = Board->GetCell(x, y);
      if (cell != nullptr && cell->Layer == CellLayerKind::Oil) OilCells.push_back(cell);
    }
}

bool BFOilSpreadGimmick::Count() {
  if (PlayState == nullptr) return false;
  Collect();
  PlayState->OilCount = static_cast<int32_t>(OilCells.size());
  return true;
}

bool BFOilSpreadGimmick::Spread() {
  if (PlayState == nullptr || Random == nullptr) return false;
  Collect();
  if (OilCells.empty() || static_cast<int32_t>(OilCells.size()) != PlayState->OilCount) return false;
  return TrySpread(OrthogonalDirections) || TrySpread(DiagonalDirections);
}

// Oil grows only from an open cell with a plain normal block on it. The separate Joker test that
// IsTakeableBlock makes for targets is not made here.
bool BFOilSpreadGimmick::IsSource(const BFBoardCell* cell) const {
  if (cell == nullptr || !Board->IsOpenCell(cell->Position.X, cell->Position.Y)) return false;
  const BFBoardBlock* block = Board->GetBlock(cell->Position.X, cell->Position.Y);
  return block != nullptr && block->IsPlainNormal();
}

bool BFOilSpreadGimmick::IsFreeTarget(BoardCoord cell) const {
  if (Board == nullptr || !IsTakeableBlock(*Board, cell)) return false;
  // GetCell is used without a null test because IsTakeableBlock has just found the cell open. Oil
  // may replace Carpet and Grass, but a cell that is already oil or has another layer is refused.
  const CellLayerKind layer = Board->GetCell(cell.X, cell.Y)->Layer;
  return layer == CellLayerKind::None || layer == CellLayerKind::Carpet || layer == CellLayerKind::Grass;
}

bool BFOilSpreadGimmick::HasFreeNeighbour(const BFBoardCell* cell,
                                          const std::vector<SpreadDirection>& directions) const {
  for (const SpreadDirection& d : directions)
    if (IsFreeTarget(BoardCoord::Add(cell->Position, d.Offset))) return true;
  return false;
}

BFBoardCell* BFOilSpreadGimmick::PickNeighbour(const BFBoardCell* source,
                                               const std::vector<SpreadDirection>& directions) {
  const SpreadDirection* d =
      PickDirection(source->Position, directions, PickList, [this](BoardCoord c) { return IsFreeTarget(c); });
  if (d == nullptr) return nullptr;
  const BoardCoord p = BoardCoord::Add(source->Position, d->Offset);
  return Board->GetCell(p.X, p.Y);
}

bool BFOilSpreadGimmick::TrySpread(const std::vector<SpreadDirection>& directions) {
  Sources.clear();
  for (BFBoardCell* cell : OilCells)
    if (IsSource(cell) && HasFreeNeighbour(cell, directions)) Sources.push_back(cell);
  if (Sources.empty()) return false;
  BFBoardCell* source = Sources[static_cast<size_t>(DrawIndex(static_cast<int32_t>(Sources.size())))];
  BFBoardCell* target = PickNeighbour(source, directions);
  if (target == nullptr) return false;
  Apply(source, target);
  return true;
}

// Only the cell's layer changes: the block on it stays, while Carpet or Grass gives way to Oil
// with 1 hit point.
void BFOilSpreadGimmick::Apply(BFBoardCell* source, BFBoardCell* target) {
  target->Layer = CellLayerKind::Oil;
  target->InitLayerHp(1);

  BFMissionQuery query;
  query.Layer = CellLayerKind::Oil;
  const int32_t mission = PlayState->FindMissionIndex(query);
  if (mission >= 0) PlayState->RaiseCellMissionTarget(*target);

  if (Sink == nullptr) return;
  auto* record = Sink->CreateEvent<ChangeCellOilEvent>();
  if (record == nullptr) return;
  record->Set(source->Position, target->Position, 1, mission);
  Sink->SubmitEvent(record);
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

// Init gives each gimmick its own copies of the pointers, so releasing the factory does not clear
// them in gimmicks already made. An unlisted type or a failed Init gives null.
std::unique_ptr<BFSpreadGimmick> BFSpreadGimmickFactory::Create(BFSpreadType type) const {
  std::unique_ptr<BFSpreadGimmick> gimmick;
  switch (type) {
    case BFSpreadType::Oil:
      gimmick = std::make_unique<BFOilSpreadGimmick>();
      break;
    case BFSpreadType::Chocolate:
      gimmick = std::make_unique<BFChocolateSpread>();
      break;
    default:
      return nullptr;
  }
  if (!gimmick->Init(Board, Players, Processor, Random, Sink, PlayState, Score)) return nullptr;
  return gimmick;
}

// --- BFSpreadGimmickRunner ---

BFSpreadGimmickRunner::BFSpreadGimmickRunner() { Gimmicks.reserve(kGimmickCapacity); }

bool BFSpreadGimmickRunner::Init(BFBoardModel* board, BFMatchProcessor* processor, IBFResolvePlayers* /*players*/,
                                 const BFSpreadGimmickFactory* factory) {
  // Tested before Release, so a null factory leaves the rules of an earlier Init in place.
  if (factory == nullptr) return false;
  // A second Init (a restarted stage) replaces the rules instead of running each twice.
  Release();
  Board = board;
  Processor = processor;
  // Chocolate comes first, so oil judges its targets on the board that chocolate has already
  // changed. A rule the factory cannot create is skipped, and Init still returns true.
  for (BFSpreadType type : {BFSpreadType::Chocolate, BFSpreadType::Oil})
    if (auto gimmick = factory->Create(type)) Gimmicks.push_back(std::move(gimmick));
  return true;
}

bool BFSpreadGimmickRunner::CountAll() {
  bool any = false;
  // The call stands left of the || so that it runs for each rule; with any on the left, oil would
  // go uncounted once chocolate had been counted.
  for (auto& gimmick : Gimmicks) any = gimmick->Count() || any;
  Flush();
  return any;
}

bool BFSpreadGimmickRunner::SpreadAll() {
  bool any = false;
  // Both rules may grow in the same pass, giving at most one new chocolate block and one new oil
  // cell. The flush follows even when neither did.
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
