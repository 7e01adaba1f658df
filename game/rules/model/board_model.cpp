/*
 * Keeps the board as two arrays of record pointers, blocks and cells, stored row by row, and
 * answers questions about them. InitBoard returns the old records to the pools, sets size and
 * window and has CreateGrid fill both arrays; from then on blocks change slots while cells stay
 * put. Many queries look only at the window, which ShiftWindow moves down the board. The gimmick
 * lists borrow pointers to the same records, so InitBoard empties them with the grid, and
 * RebuildGimmickLists refills those that can be found from the blocks.
 */
#include "game/rules/model/board_model.h"

#include "engine/core/log.h"
#include "game/core/random.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model_inline.h"

#include <algorithm>
#include <utility>

namespace {
// Larger stage sizes are corrupt data; refusing them keeps a broken file from exhausting memory.
constexpr int32_t kMaxBoardSide = 1024;
}  // namespace

BFBoardModel::BFBoardModel() {
  m_BalloonGenerators.reserve(8);
  m_HeartRingBoxes.reserve(4);
  m_IceBrickBoxes.reserve(4);
  m_RabbitCandyBoxes.reserve(4);
  m_RailroadPaths.reserve(8);
  m_ReadyRailroadPaths.reserve(8);
  m_FillPaths.reserve(4);
}

BFBoardModel::~BFBoardModel() = default;

bool BFBoardModel::Init() {
  m_Blocks.clear();
  m_SavedBlocks.clear();
  m_Cells.clear();
  CreateGrid(9, 20);
  return true;
}

// Starts a new stage grid. The old records return to their pools, so a block or cell pointer kept
// from before this call must not be used again; the saved layout and the gimmick lists are emptied
// for that reason.
bool BFBoardModel::InitBoard(int32_t width, int32_t height, int32_t missileEndLineOffset,
                             int32_t checkDuck1x1InBoardCount, int32_t checkBalloonInBoardCount,
                             int32_t checkRabbitCandyBoxInBoardCount, int32_t checkCarpetBundleInBoardCount,
                             int32_t checkFlowerpotInBoardCount, bool isGenOverMissionBlockCount,
                             bool isBubbleNotInitGen, bool isButterFlyNotInitGen, int32_t rowsPerRound,
                             bool hasFallDirections, bool hasPortals) {
  m_Blocks.clear();
  m_SavedBlocks.clear();
  m_BlockPool.ReleaseAll();
  m_Cells.clear();
  m_CellPool.ReleaseAll();
  ClearGimmickLists();

  // Tested before width and height are multiplied: the largest accepted board has 1024 * 1024 =
  // 1048576 cells, which fits in 32 bits. A refused size goes on as 0 by 0, so the other settings
  // are still stored but no records are made.
  bool sizeOk = width >= 1 && height >= 1 && width <= kMaxBoardSide && height <= kMaxBoardSide;
  if (!sizeOk) {
    engine::LogError("BFBoardModel: 보드 크기가 잘못되었습니다 (invalid board size {} x {})", width, height);
    width = height = 0;
  }
  m_MinX = 0;
  m_MinY = 0;
  // The upper bounds are exclusive: a width of 9 means columns 0 to 8. The window first spans the
  // whole board, until ClampWindowToRound cuts it to one round.
  m_MaxX = width;
  m_MaxY = height;
  m_Width = width;
  m_Height = height;
  m_RowsPerRound = rowsPerRound;
  m_LineDecreaserRows = 0;
  m_MissileEndLineOffset = missileEndLineOffset;
  m_CheckDuck1x1InBoardCount = checkDuck1x1InBoardCount;
  m_CheckBalloonInBoardCount = checkBalloonInBoardCount;
  m_CheckRabbitCandyBoxInBoardCount = checkRabbitCandyBoxInBoardCount;
  m_CheckCarpetBundleInBoardCount = checkCarpetBundleInBoardCount;
  m_CheckFlowerpotInBoardCount = checkFlowerpotInBoardCount;
  m_IsGenOverMissionBlockCount = isGenOverMissionBlockCount;
  m_IsBubbleNotInitGen = isBubbleNotInitGen;
  m_IsButterFlyNotInitGen = isButterFlyNotInitGen;
  m_HasFallDirections = hasFallDirections;
  m_HasPortals = hasPortals;
  CreateGrid(width, height);
  return sizeOk;
}

// Appends to the arrays, so the caller has to empty them first. Slot i belongs to column i % width
// and row i / width: with a width of 9, slot 20 is column 2, row 2.
void BFBoardModel::CreateGrid(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  const int32_t n = width * height;
  m_Blocks.reserve(m_Blocks.size() + static_cast<size_t>(n));
  m_Cells.reserve(m_Cells.size() + static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    BFBoardBlock* block = m_BlockPool.Take(BlockColor::Empty);
    // Starts at 1 because 0 stands for no block, both in FindBlockByUid and in a block's
    // ParentUid.
    block->Uid = static_cast<uint32_t>(i + 1);
    block->SetPosition(i % width, i / width);
    block->Reset();
    m_Blocks.push_back(block);
    // Reset leaves Usable alone, so a new cell stays unusable until the stage setup says
    // otherwise.
    BFBoardCell* cell = m_CellPool.Take(CellUsableKind::Unusable);
    cell->Reset();
    cell->SetPosition(i % width, i / width);
    m_Cells.push_back(cell);
  }
}

// --- grid access ---

BFBoardCell* BFBoardModel::GetCellInner(int32_t x, int32_t y) const {
  // Refuses the first column and the first row; other coordinates are left to GetCell to judge.
  if (x == 0 || y == 0) return nullptr;
  return GetCell(x, y);
}

// A search and not an index computed from the uid: the two agree only until the first block
// changes its slot.
BFBoardBlock* BFBoardModel::FindBlockByUid(uint32_t uid) const {
  if (uid == 0) return nullptr;
#pragma GCC unroll 16
  for (BFBoardBlock* b : m_Blocks)
    if (b->Uid == uid) return b;
  return nullptr;
}

BoardCoord BFBoardModel::GetBlockPosByUid(uint32_t uid) const {
  const BFBoardBlock* b = FindBlockByUid(uid);
  return b != nullptr ? b->Position : BoardCoord::None();
}

// The record that stood in the slot leaves the grid but keeps its old Position. If the new block
// is already in another slot, that slot goes on pointing at it, so the caller must refill it.
bool BFBoardModel::SetBlock(int32_t x, int32_t y, BFBoardBlock* block) {
  if (block == nullptr || GetBlock(x, y) == nullptr) return false;
  m_Blocks[static_cast<size_t>(IndexOf(x, y))] = block;
  block->SetPosition(x, y);
  return true;
}

// Moves one way only, from a filled slot to an empty one. It is done as a swap so that the empty
// record fills the slot left behind and no slot is without a block.
bool BFBoardModel::MoveIntoEmpty(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const BFBoardBlock* a = GetBlock(x1, y1);
  const BFBoardBlock* b = GetBlock(x2, y2);
  if (a == nullptr || b == nullptr) return false;
  if (a->Color == BlockColor::Empty || b->Color != BlockColor::Empty) return false;
  return SwapBlocks(x1, y1, x2, y2);
}

// Resets the record and does not touch the mark as such. The result tells whether there was a
// non-empty block to reset.
bool BFBoardModel::MarkBlock(BFBoardBlock* block) {
  if (block == nullptr || block->Color == BlockColor::Empty) return false;
  block->Reset();
  return true;
}

// --- window and rounds ---

int32_t BFBoardModel::PlayableMaxY() const { return std::min(m_Height - m_LineDecreaserRows, m_MaxY); }

// Cuts the lower edge only: with 10 rows per round, a window ending at 30 then ends at 10, and one
// ending at 8 stays.
void BFBoardModel::ClampWindowToRound() { m_MaxY = std::min(m_RowsPerRound, m_MaxY); }

void BFBoardModel::NextRound() { ShiftWindow(m_RowsPerRound); }

// Both edges move by the same clipped amount, so the window keeps its height. With 25 rows and a
// window of 10 to 20, a shift by 10 becomes 5 and gives 15 to 25.
void BFBoardModel::ShiftWindow(int32_t n) {
  n = std::min(n, m_Height - m_MaxY);
  if (n <= 0) return;  // the window only ever moves down
  m_MinY += n;
  m_MaxY += n;
}

// --- walls, fall chains and moves ---

BFBoardCell* BFBoardModel::GetNextCell(const BFBoardCell* cell) const {
  // Follows PrevFulldownCoord, so next means the cell downstream. A cell linked to itself ends the
  // chain and gives null. Portals are not followed here.
  if (cell == nullptr) return nullptr;
  BFBoardCell* next = GetCell(cell->PrevFulldownCoord.X, cell->PrevFulldownCoord.Y);
  return next == cell ? nullptr : next;
}

// A portal's exit is fed from its partner, any other cell from its fall link. The cell must not be
// null, and the result may lie off the grid, so callers look it up with GetCell.
BoardCoord BFBoardModel::UpstreamOf(const BFBoardCell* cell) const {
  return cell->Portal == PortalRole::Dest ? cell->PortalPartner : cell->NextFulldownCoord;
}

// Every chain walk below stops after as many steps as there are cells: stage data with a
// cycle in its fall directions or portals must not hang the game.

bool BFBoardModel::HasKindUpstream(int32_t x, int32_t y, BlockKind kind) const {
  // Asks whether a block of this kind could still come down to the cell. The walk goes against the
  // fall and gives up at a wall, a fixed block, a supply cell, the window's edge or on coming back
  // to the start.
  const BFBoardCell* start = GetCell(x, y);
  if (start == nullptr || start->Usable == CellUsableKind::Unusable) return false;
  const BoardCoord origin{x, y};
  BoardCoord next = UpstreamOf(start);
  if (HasWallBetween(origin, next)) return false;
  const BFBoardCell* c = GetCell(next.X, next.Y);
  for (int32_t guard = CellCount(); c != nullptr && guard > 0; --guard) {
    const BoardCoord at = c->Position;
    if (at == origin) return false;
    const BFBoardBlock* block = GetBlock(at.X, at.Y);
    if (block == nullptr || block->IsFixed()) return false;
    const BoardCoord after = UpstreamOf(c);
    // The cell above is looked up once: it holds the wall of a step up or left, and it is the
    // walk's next cell.
    const BFBoardCell* up = GetCell(after.X, after.Y);
    // Widened before subtracting, since a portal partner may be far away. Only a straight step to
    // a neighbour has a distance of at most 1: from (4,5) to (4,4) it is 1, a diagonal gives 2,
    // and for longer steps the wall test is skipped.
    const int64_t dx = static_cast<int64_t>(at.X) - after.X, dy = static_cast<int64_t>(at.Y) - after.Y;
    if (dx * dx + dy * dy <= 1) {
      // A wall is kept on the upper or the left cell of a pair. Going from (4,5) up to (4,4)
      // therefore reads the walls of (4,4), while a step down or right reads the current cell.
      const BFBoardCell* wallCell = (dy < 0 || (dy == 0 && dx < 0)) ? GetCell(at.X, at.Y) : up;
      if (wallCell != nullptr &&
          HasWallBits(wallCell->Walls, dy == 0 ? CellWallKind::LeftRight : CellWallKind::TopBottom))
        return false;
    }
    // Stands after the wall test, so a wall on the way out of this cell ends the search before the
    // cell's own block is compared. A block under a spider web does not count as a match.
    if (block->Kind == kind && block->Prop != BlockPropKind::SpiderWeb) return true;
    // A normal supply cell is the head of its chain: new blocks enter there, so nothing further up
    // can fall through it.
    if (c->SupplyType == CellSupplyType::Normal || !IsInWindow(after.X, after.Y)) return false;
    c = up;
  }
  return false;
}

// The counterpart that walks with the fall. It checks neither walls nor fixed blocks, and a normal
// supply cell ends it before that cell's block is looked at.
bool BFBoardModel::HasKindDownstream(int32_t x, int32_t y, BlockKind kind) const {
  const BFBoardCell* start = GetCell(x, y);
  if (start == nullptr) return false;
  const BoardCoord origin{x, y};
  const BFBoardCell* c = GetCell(start->PrevFulldownCoord.X, start->PrevFulldownCoord.Y);
  for (int32_t guard = CellCount(); guard > 0; --guard) {
    if (c == nullptr || c->SupplyType == CellSupplyType::Normal || c->Position == origin) return false;
    const BFBoardBlock* block = GetBlock(c->Position.X, c->Position.Y);
    if (block == nullptr) return false;
    if (block->Kind == kind) return true;
    // Going down, it is the portal's entrance that jumps to its partner; going up, it is the exit.
    BoardCoord after = c->Portal == PortalRole::Src ? c->PortalPartner : c->PrevFulldownCoord;
    if (!IsInWindow(after.X, after.Y)) return false;
    c = GetCell(after.X, after.Y);
  }
  return false;
}

// Walks upstream from a and needs a pipe in each cell it passes before b. With two pipes between
// them the count is 2 and the answer true; direct neighbours give 0 and false, as there is no pipe
// to link them.
bool BFBoardModel::IsPipeLinked(BoardCoord a, BoardCoord b) const {
  const BFBoardCell* c = GetCell(a.X, a.Y);
  if (c == nullptr) return false;
  int32_t pipes = 0;
  for (int32_t guard = CellCount(); guard > 0; --guard) {
    const BFBoardCell* next = GetCell(c->NextFulldownCoord.X, c->NextFulldownCoord.Y);
    if (next == nullptr || next->Position == b) break;
    if (!next->IsPipe()) return false;
    ++pipes;
    c = next;
  }
  return pipes > 0;
}

// Judges the target side and the wall between; whether the block itself may be swapped is for the
// caller to check. The wall test uses the block's stored Position, so that has to be up to date.
bool BFBoardModel::CanSwapInto(const BFBoardBlock* block, int32_t x, int32_t y) const {
  if (block == nullptr || !IsPlayableCell(x, y)) return false;
  if (HasWallBetween(block->Position, {x, y})) return false;
  const BFBoardCell* cell = GetCell(x, y);
  if (cell == nullptr || cell->MovingWalk == CellFillKind::NotFill) return false;
  const BFBoardBlock* target = GetBlock(x, y);
  return target != nullptr && target->IsSwappable();
}

CellSupplyType BFBoardModel::GetSupplyType(int32_t x, int32_t y) const {
  const BFBoardCell* cell = GetCell(x, y);
  return cell != nullptr ? cell->SupplyType : CellSupplyType::None;
}

// --- cell setup ---

void BFBoardModel::SetCellWalls(int32_t x, int32_t y, CellWallKind walls) {
  if (BFBoardCell* cell = GetCell(x, y)) cell->Walls = walls;
}

void BFBoardModel::SetCellSupply(int32_t x, int32_t y, CellSupplyType supplyType, SupplyImageType supplyImage) {
  if (BFBoardCell* cell = GetCell(x, y)) {
    cell->SupplyType = supplyType;
    cell->SupplyImage = supplyImage;
  }
}

// Does not look for duplicates: a second call for the same cell lists it twice and so gives it
// more weight in the shuffle.
void BFBoardModel::AddBalloonGenerator(int32_t x, int32_t y, BalloonGenType type) {
  BFBoardCell* cell = GetCell(x, y);
  if (cell == nullptr) return;
  cell->BalloonGen = type;
  m_BalloonGenerators.push_back(cell);
}

// Draws two numbers in each of 2n rounds, also when they turn out equal: 3 generators use 12
// draws. Fewer or more draws would shift all later results of the same random source. With no
// generators the loop does not run, so there is no division by zero.
void BFBoardModel::ShuffleBalloonGenerators(BFRandom& random) {
  const int32_t n = BalloonGeneratorCount();
  for (int32_t round = 0; round < 2 * n; ++round) {
    int32_t a = random.Next() % n;
    int32_t b = random.Next() % n;
    if (a != b) std::swap(m_BalloonGenerators[static_cast<size_t>(a)], m_BalloonGenerators[static_cast<size_t>(b)]);
  }
}

// --- queries ---

bool BFBoardModel::IsBlockOnJam(int32_t x, int32_t y) const {
  const BFBoardCell* cell = GetCell(x, y);
  return GetBlock(x, y) != nullptr && cell != nullptr && cell->Layer == CellLayerKind::Jam;
}

bool BFBoardModel::HasMissionCellInWindow() const {
  // Clipped to the grid on all sides, which is why GetCell's result is used without a null test.
  for (int32_t y = std::max(0, m_MinY); y < std::min(m_MaxY, m_Height); ++y)
    for (int32_t x = std::max(0, m_MinX); x < std::min(m_MaxX, m_Width); ++x)
      if (GetCell(x, y)->Animal != AnimalType::None) return true;
  return false;
}

bool BFBoardModel::KindMatches(const BFBoardBlock* block, BlockKind kind) const {
  // A 2 by 2 duck counts for a duck mission.
  return block->Kind == kind || (block->Kind == BlockKind::G_Duck2x2 && kind == BlockKind::G_Duck1x1);
}

// Tells whether something that a mission asks for is on the board. Without a layer, a match by
// prop, by extended prop or by colour and kind is enough; with a layer only usable cells are
// searched and the block arguments are ignored.
bool BFBoardModel::ContainsTarget(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                                  CellLayerKind layer) const {
  // Only the lower and right edges of the window apply; the scan starts at 0, so rows above the
  // window count too.
  const int32_t maxX = std::min(m_MaxX, m_Width);
  const int32_t maxY = std::min(m_MaxY, m_Height);
  auto anyBlock = [&](auto&& pred) {
    for (int32_t x = 0; x < maxX; ++x)
      for (int32_t y = 0; y < maxY; ++y)
        if (pred(*GetBlock(x, y))) return true;
    return false;
  };
  auto anyCell = [&](auto&& pred) {
    for (int32_t x = 0; x < maxX; ++x)
      for (int32_t y = 0; y < maxY; ++y) {
        const BFBoardCell& c = *GetCell(x, y);
        if (c.Usable == CellUsableKind::Usable && pred(c)) return true;
      }
    return false;
  };
  switch (layer) {
    case CellLayerKind::None:
      if (prop != BlockPropKind::None && anyBlock([&](const BFBoardBlock& b) { return b.Prop == prop; })) return true;
      if (propExt != BlockPropExtKind::None && anyBlock([&](const BFBoardBlock& b) { return b.PropExt == propExt; }))
        return true;
      return anyBlock([&](const BFBoardBlock& b) { return b.Color == colour && KindMatches(&b, kind); });
    case CellLayerKind::Ice:
    case CellLayerKind::Oil:
    case CellLayerKind::Carpet:
    case CellLayerKind::Grass:
      return anyCell([&](const BFBoardCell& c) { return c.Layer == layer; });
    case CellLayerKind::Jam:
      // The reverse of the other layers: there is a target as long as some usable cell has no jam
      // yet.
      return anyCell([&](const BFBoardCell& c) { return c.Layer != CellLayerKind::Jam; });
    default:
      return false;
  }
}

// The rules of ContainsTarget for a single position, limited to fixed blocks. A frog goal counts
// whatever the mission asks for.
bool BFBoardModel::IsFixedMissionTarget(BoardCoord coord, BlockColor colour, BlockKind kind, BlockPropKind prop,
                                        BlockPropExtKind propExt, CellLayerKind layer) const {
  const BFBoardBlock* block = GetBlock(coord.X, coord.Y);
  if (block == nullptr || !block->IsFixed()) return false;
  if (block->Kind == BlockKind::G_FrogGoal) return true;
  // Needs no null test: blocks and cells are created in pairs, so a position with a block has a
  // cell.
  const BFBoardCell* cell = GetCell(coord.X, coord.Y);
  const bool usable = cell->Usable == CellUsableKind::Usable;
  switch (layer) {
    case CellLayerKind::None:
      if (propExt != BlockPropExtKind::None && propExt == block->PropExt) return true;
      if (prop != BlockPropKind::None && prop == block->Prop) return true;
      return colour == block->Color && KindMatches(block, kind);
    case CellLayerKind::Ice:
    case CellLayerKind::Oil:
    case CellLayerKind::Carpet:
    case CellLayerKind::Grass:
      return usable && cell->Layer == layer;
    case CellLayerKind::Jam:
      return usable && cell->Layer != CellLayerKind::Jam;
    default:
      return false;
  }
}

bool BFBoardModel::HasActiveGimmickBomb() const {
  // Stops above the rows the line decreasers have taken: with 20 rows and 2 taken, rows 18 and 19
  // are left out even when the window reaches 20.
  const int32_t maxY = PlayableMaxY();
#pragma GCC unroll 4
  for (const BFBoardBlock* b : m_Blocks) {
    // The kind first: most blocks are no bomb, and it is one compare where the window is four.
    if (!BFBoardBlock::IsGimmickBombKind(b->Kind)) continue;
    const BoardCoord p = b->Position;
    if (p.X >= m_MinX && p.X < m_MaxX && p.Y >= m_MinY && p.Y < maxY && b->IsActiveGimmickBomb()) return true;
  }
  return false;
}

namespace {
bool IsLineDecreaserKind(BlockKind k) {
  return k == BlockKind::G_LineDecreaser || k == BlockKind::G_LineDecreaserMatch;
}
}  // namespace

// Looks at the whole board, not just the window, and passes over those with no HP left;
// CountLineDecreasers counts these as well.
bool BFBoardModel::HasActiveLineDecreaser() const {
  for (const BFBoardBlock* b : m_Blocks)
    if (IsLineDecreaserKind(b->Kind) && b->GimmickHP > 0) return true;
  return false;
}

int32_t BFBoardModel::CountLineDecreasers() const {
  int32_t n = 0;
  for (const BFBoardBlock* b : m_Blocks) n += IsLineDecreaserKind(b->Kind);
  return n;
}

int32_t BFBoardModel::CountBalloonsInWindow() const {
  int32_t n = 0;
  for (const BFBoardBlock* b : m_Blocks)
    n += b->Kind == BlockKind::G_Balloon && IsInWindow(b->Position.X, b->Position.Y);
  return n;
}

int32_t BFBoardModel::CountOpenBlocks(BlockColor colour, BlockKind kind) const {
  int32_t n = 0;
  for (const BFBoardBlock* b : m_Blocks)
    n += b->Color == colour && b->Kind == kind && IsOpenCell(b->Position.X, b->Position.Y);
  return n;
}

int32_t BFBoardModel::CountOpenCellsWithLayer(CellLayerKind layer) const {
  int32_t n = 0;
  for (const BFBoardCell* c : m_Cells) n += c->Layer == layer && IsOpenCell(c->Position.X, c->Position.Y);
  return n;
}

// The covered parts of a big duck carry a ParentUid, so only its anchor counts and one duck adds
// 1, not 4.
int32_t BFBoardModel::CountDuck2x2() const {
  int32_t n = 0;
  for (const BFBoardBlock* b : m_Blocks)
    n += b->Kind == BlockKind::G_Duck2x2 && b->ParentUid == 0 && b->Color == BlockColor::Gimmick &&
         IsOpenCell(b->Position.X, b->Position.Y);
  return n;
}

// Rows grow downwards, so the lowest duck has the largest Y. On a tie the first in board order
// stays, because only a strictly larger Y replaces it.
BFBoardBlock* BFBoardModel::FindLowestKindBlock() const {
  BFBoardBlock* best = nullptr;
  for (BFBoardBlock* b : m_Blocks) {
    if (b->Kind != BlockKind::G_Duck1x1 && b->Kind != BlockKind::G_Duck2x2) continue;
    if (!IsOpenCell(b->Position.X, b->Position.Y)) continue;
    if (best == nullptr || b->Position.Y > best->Position.Y) best = b;
  }
  return best;
}

// x1 and y1 are exclusive, and the list is emptied first. Blocks come column by column, an order
// that matters to a caller who picks by index.
void BFBoardModel::CollectBlocksInRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1,
                                       std::vector<BFBoardBlock*>& list) const {
  list.clear();
  for (int32_t x = std::max(0, x0); x < std::min(x1, m_Width); ++x)
    for (int32_t y = std::max(0, y0); y < std::min(y1, m_Height); ++y) {
      BFBoardBlock* b = GetBlock(x, y);
      if (b->IsSingleCellColored() && !b->IsImmune()) list.push_back(b);
    }
}

// Appends without emptying the list, unlike CollectBlocksInRect, so a caller can gather several
// groups in one list.
void BFBoardModel::CollectRulerGroup(std::vector<BFBoardBlock*>& list, int32_t group) const {
  for (int32_t x = std::max(0, m_MinX); x < std::min(m_MaxX, m_Width); ++x)
    for (int32_t y = std::max(0, m_MinY); y < std::min(m_MaxY, m_Height); ++y) {
      BFBoardBlock* b = GetBlock(x, y);
      if (b->Kind == BlockKind::G_Ruler && b->Value01 == group) list.push_back(b);
    }
}

// Compares addresses only and never reads the block; one that is not listed changes nothing.
void BFBoardModel::RemoveLight3x3(const BFBoardBlock* block) {
  auto it = std::find(m_Lights.begin(), m_Lights.end(), block);
  if (it != m_Lights.end()) m_Lights.erase(it);
}

void BFBoardModel::RemoveTrackedLineDecreaser(const BFBoardBlock* block) {
  auto it = std::find(m_LineDecreasers.begin(), m_LineDecreasers.end(), block);
  if (it != m_LineDecreasers.end()) m_LineDecreasers.erase(it);
}

// --- railroad paths, moving walks and carpet regions ---

void BFBoardModel::AddRailroadPath(const std::vector<BoardCoord>& coords) {
  // A path hangs on its frog: without a frog on the first coordinate the whole path is silently
  // left out.
  if (coords.empty()) return;
  BFBoardBlock* frog = GetBlock(coords.front().X, coords.front().Y);
  if (frog == nullptr || frog->Kind != BlockKind::G_Frog) return;
  auto path = std::make_unique<BFRailroadPath>();
  path->Init(this, frog);
  path->SetPoints(coords);
  m_RailroadPaths.push_back(std::move(path));
}

BFRailroadPath* BFBoardModel::GetRailroadPath(int32_t i) const {
  if (i < 0 || i >= RailroadPathCount()) return nullptr;
  return m_RailroadPaths[static_cast<size_t>(i)].get();
}

BFRailroadPath* BFBoardModel::FindRailroadPath(const BFBoardBlock* frog) const {
  if (frog == nullptr) return nullptr;
  for (const auto& p : m_RailroadPaths)
    if (p->Frog == frog) return p.get();
  return nullptr;
}

BFRailroadPath* BFBoardModel::FindRailroadPathAt(int32_t x, int32_t y) const {
  for (const auto& p : m_RailroadPaths)
    if (p->Contains(x, y)) return p.get();
  return nullptr;
}

bool BFBoardModel::AnyRailroadReady() const {
  for (const auto& p : m_RailroadPaths)
    if (p->HasFrogAndGoal()) return true;
  return false;
}

// Ready here means that some point of the path has been used, whereas AnyRailroadReady asks for a
// frog and a goal. The flag is written for both answers, so a frog that was ready before loses it
// when its path no longer is.
void BFBoardModel::UpdateReadyRailroadPaths() {
  m_ReadyRailroadPaths.clear();
  for (const auto& p : m_RailroadPaths) {
    if (p->Frog == nullptr) continue;
    bool ready = p->AnyPointUsed();
    if (ready) m_ReadyRailroadPaths.push_back(p.get());
    p->Frog->IsFrogReady = ready;
  }
}

void BFBoardModel::ClearReadyRailroadPaths() {
  m_ReadyRailroadPaths.clear();
  for (const auto& p : m_RailroadPaths)
    if (p->Frog != nullptr) p->Frog->IsFrogReady = false;
}

// Picks the smallest Y, so of frogs in rows 3 and 7 it returns the one in row 3. It goes through
// all paths that have a frog and a goal, not through the list of ready ones.
BFRailroadPath* BFBoardModel::LowestReadyRailroadPath() const {
  BFRailroadPath* best = nullptr;
  for (const auto& p : m_RailroadPaths) {
    if (!p->HasFrogAndGoal()) continue;
    if (best == nullptr || p->Frog->Position.Y < best->Frog->Position.Y) best = p.get();
  }
  return best;
}

void BFBoardModel::AddFillPath(const std::vector<FillPathNode>& nodes) {
  if (nodes.empty()) return;
  auto path = std::make_unique<BFFillPathModel>();
  path->Init(this, nodes);
  m_FillPaths.push_back(std::move(path));
}

void BFBoardModel::ResetFillPaths() {
  for (auto& p : m_FillPaths) p->SetupCells();
}

void BFBoardModel::AdvanceFillPaths() {
  for (auto& p : m_FillPaths) p->OpenIfBlocked();
}

bool BFBoardModel::MoveFillPaths() {
  bool moved = false;
  // The |= makes sure that each path moves; a short-circuiting || would stop calling Move after
  // the first success.
  for (auto& p : m_FillPaths) moved |= p->Move();
  return moved;
}

bool BFBoardModel::AddCarpetRegion(std::unique_ptr<BFCarpetRegion> region) {
  if (region == nullptr) return false;
  m_CarpetRegions.push_back(std::move(region));
  return true;
}

BFCarpetRegion* BFBoardModel::GetCarpetRegion(int32_t i) const {
  if (i < 0 || i >= CarpetRegionCount()) return nullptr;
  return m_CarpetRegions[static_cast<size_t>(i)].get();
}

int32_t BFBoardModel::FindCarpetRegionIndex(BlockColor colour) const {
  for (int32_t i = 0; i < CarpetRegionCount(); ++i)
    if (m_CarpetRegions[static_cast<size_t>(i)]->HasGoal(colour)) return i;
  return -1;
}

// A region whose goal for this colour is already met is passed over, so the piece goes to the next
// region that still needs it. False when no region does.
bool BFBoardModel::CollectCarpetColor(BlockColor colour) {
  for (auto& r : m_CarpetRegions) {
    BFCarpetRegionGoal* goal = r->FindGoal(colour);
    if (goal != nullptr && !goal->IsMet()) return goal->Collect();
  }
  return false;
}

// --- whole-board resets ---

void BFBoardModel::ResetBlocks() {
  for (BFBoardBlock* b : m_Blocks) b->ResetFallState();
}

// Unrolled deep: a block's reset is one store, so the loop's own count and branch were most of it.
void BFBoardModel::ResetTurnFlags() {
#pragma GCC unroll 16
  for (BFBoardBlock* b : m_Blocks) b->ResetTurnFlags();
}

void BFBoardModel::ClearSwappedFlags() {
  // A swap marks two blocks once a move, and the step down clears after every drop.
  const uint64_t marks = BFBoardBlock::SwapMarkCount();
  if (marks == m_SwapMarksCleared) return;
  m_SwapMarksCleared = marks;
#pragma GCC unroll 16
  for (BFBoardBlock* b : m_Blocks) b->ClearSwapped();
}

void BFBoardModel::ClearSkillTargets() {
#pragma GCC unroll 16
  for (BFBoardBlock* b : m_Blocks) b->ClearSkillTarget();
}

void BFBoardModel::ClearGimmickTriggers() {
  for (BFBoardBlock* b : m_Blocks) b->IsGimmickTriggered = false;
}

void BFBoardModel::ResetCellRefillState() {
  for (BFBoardCell* c : m_Cells) c->ResetRefillState();
}

// Blocks on cells that are not open keep the mark they had, for true as well as for false.
void BFBoardModel::SetMarkOnOpenCells(bool value) {
  for (BFBoardBlock* b : m_Blocks)
    if (IsOpenCell(b->Position.X, b->Position.Y)) b->IsMarked = value;
}

// Saves which record stands in which slot, not what is in the records: colours or HPs changed
// later are not brought back by RestoreBlockLayout.
void BFBoardModel::SaveBlockLayout() { m_SavedBlocks = m_Blocks; }

void BFBoardModel::RestoreBlockLayout() {
  // Without a saved layout of this grid there is nothing to restore; emptying the board
  // instead would leave every lookup without records.
  if (m_SavedBlocks.size() != m_Blocks.size()) return;
  m_Blocks = m_SavedBlocks;
  // The records still carry the positions of the layout being given up, so each gets its position
  // from its slot again. The width test comes before the modulo and keeps it from dividing by
  // zero.
  for (int32_t i = 0; i < BlockCount() && m_Width > 0; ++i)
    m_Blocks[static_cast<size_t>(i)]->SetPosition(i % m_Width, i / m_Width);
}

void BFBoardModel::ClearGimmickLists() {
  m_BalloonGenerators.clear();
  m_HeartRingBoxes.clear();
  m_IceBrickBoxes.clear();
  m_RabbitCandyBoxes.clear();
  // Done while the path objects still exist; the next line destroys them.
  for (auto& p : m_RailroadPaths) p->Clear();
  m_RailroadPaths.clear();
  m_ReadyRailroadPaths.clear();
  m_LineDecreasers.clear();
  m_NewLineDecreasers.clear();
  m_FillPaths.clear();
  m_Ovens.clear();
  m_CarpetRegions.clear();
  m_Lights.clear();
}

// Renews only the lists that follow from a block's kind. Balloon generators, paths, carpet regions
// and line decreasers are left as they are.
void BFBoardModel::RebuildGimmickLists() {
  m_HeartRingBoxes.clear();
  m_IceBrickBoxes.clear();
  m_RabbitCandyBoxes.clear();
  m_Ovens.clear();
  m_Lights.clear();
  // One walk fills every list, each in board order; a walk per list read every block five times.
  for (BFBoardBlock* b : m_Blocks) {
    std::vector<BFBoardBlock*>* list = nullptr;
    switch (b->Kind) {
      case BlockKind::G_HeartRingBox:
        list = &m_HeartRingBoxes;
        break;
      case BlockKind::G_RabbitCandyBox:
        list = &m_RabbitCandyBoxes;
        break;
      case BlockKind::G_Oven:
        list = &m_Ovens;
        break;
      // The big ones are listed by their anchor only.
      case BlockKind::G_IceBrickBox2x2:
        // Inside the switch, continue goes on with the next block of the loop, so a covered part
        // never reaches the push below.
        if (b->ParentUid != 0) continue;
        list = &m_IceBrickBoxes;
        break;
      case BlockKind::G_Light3x3:
        if (b->ParentUid != 0) continue;
        list = &m_Lights;
        break;
      default:
        continue;
    }
    // Blocks on cells that are not open are left out, so the lists have to be rebuilt when more of
    // the board opens.
    if (IsOpenCell(b->Position.X, b->Position.Y)) list->push_back(b);
  }
}

// Adds to the running list but starts the list of new ones afresh. If A is tracked and the board
// holds A, B and a C with no HP, only B is new; a second call right after finds none.
void BFBoardModel::CollectNewLineDecreasers() {
  m_NewLineDecreasers.clear();
  for (BFBoardBlock* b : m_Blocks) {
    if (!IsLineDecreaserKind(b->Kind) || b->GimmickHP <= 0) continue;
    if (std::find(m_LineDecreasers.begin(), m_LineDecreasers.end(), b) != m_LineDecreasers.end()) continue;
    m_LineDecreasers.push_back(b);
    m_NewLineDecreasers.push_back(b);
  }
}
