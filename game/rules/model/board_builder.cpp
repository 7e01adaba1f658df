/*
 * Turns the map data of one stage into a playable board by writing it, pass by pass, onto the
 * board model. Build runs the passes, and the other functions here each handle one of them. The
 * order matters because later passes read or overwrite what earlier ones left: usability is read
 * from the colours of the stage blocks, and linking then copies usability across multi-cell
 * blocks. Supply work is reached through the hooks, which are called at fixed points between the
 * passes.
 */
#include "game/rules/model/board_builder.h"

#include "engine/core/log.h"
#include "game/core/random.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_util.h"

#include <algorithm>
#include <iterator>

namespace {

// Hooks are optional: calling an empty std::function would throw, so an unset one is skipped.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Build raises a layer of these kinds with 0 or fewer hit points to 1; other kinds keep the number
// the stage gives.
bool LayerNeedsHp(CellLayerKind layer) {
  return layer == CellLayerKind::Ice || layer == CellLayerKind::Oil || layer == CellLayerKind::Carpet ||
         layer == CellLayerKind::Grass;
}

// Covered cells of a multi-cell block, in link order.
constexpr BoardCoord k2x2Parts[] = {{1, 0}, {0, 1}, {1, 1}};
constexpr BoardCoord k3x3Parts[] = {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};

// Uid, Position and LinkedUids stay the part's own. The nonzero ParentUid is what tells a part
// from an anchor later, so the anchor's Uid must not be 0.
void CopyPart(BFBoardBlock& part, const BFBoardBlock& anchor) {
  part.Color = anchor.Color;
  part.Kind = anchor.Kind;
  part.Prop = anchor.Prop;
  part.PropExt = anchor.PropExt;
  part.GimmickHP = anchor.GimmickHP;
  part.GimmickHPInit = anchor.GimmickHPInit;
  part.PropHP = anchor.PropHP;
  part.PropHPInit = anchor.PropHPInit;
  part.PropExtHP = anchor.PropExtHP;
  part.PropExtHPInit = anchor.PropExtHPInit;
  part.Value01 = anchor.Value01;
  part.Value01Init = anchor.Value01Init;
  part.Value02 = anchor.Value02;
  part.Value02Init = anchor.Value02Init;
  part.Value03 = anchor.Value03;
  part.Value03Init = anchor.Value03Init;
  part.ParentUid = anchor.Uid;
}

// MakeCount is a number of draws, not of animals placed: a draw that meets a missing cell or one
// already marked is used up. With MakeCount 3 and one draw on a marked cell, two animals are
// added.
void PlaceRandomAnimals(BFBoardModel& board, const BFLayerRandomAnimalInfo& info, BFRandom& random) {
  std::vector<BoardCoord> candidates = info.GetCandidates();
  for (int32_t k = 0; k < info.MakeCount && !candidates.empty(); ++k) {
    int32_t pick = random.Range(0, static_cast<int32_t>(candidates.size()));
    BoardCoord c = candidates[static_cast<size_t>(pick)];
    // Removing the entry keeps it from being drawn again, and the loop ends early once the list is
    // empty.
    candidates.erase(candidates.begin() + pick);
    BFBoardCell* cell = board.GetCell(c.X, c.Y);
    if (cell != nullptr && cell->Animal == AnimalType::None) cell->Animal = info.AnimalType;
  }
}

void PlaceRuler(BFBoardModel& board, const BFLayerRulerInfo& ruler, int32_t number) {
  std::vector<BoardCoord> coords;
  coords.reserve(ruler.CoordInfoList.size());
  for (const auto& c : ruler.CoordInfoList)
    if (c) coords.emplace_back(c->X, c->Y);
  const int32_t n = static_cast<int32_t>(coords.size());
  // Only the first two cells decide: 1 when X grows, 0 when X shrinks, 3 when Y grows, else 2. X
  // is compared first, so (2,5) to (3,6) gives 1. A single cell keeps 3.
  int32_t direction = 3;
  if (n >= 2) {
    const BoardCoord first = coords[0];
    const BoardCoord second = coords[1];
    if (first.X < second.X)
      direction = 1;
    else if (first.X > second.X)
      direction = 0;
    else
      direction = first.Y < second.Y ? 3 : 2;
  }
  for (int32_t i = 0; i < n; ++i) {
    BFBoardBlock* block = board.GetBlock(coords[static_cast<size_t>(i)].X, coords[static_cast<size_t>(i)].Y);
    if (block == nullptr) continue;
    // The last cell is always 10000 and a lone cell 9999, so the ends can be told without knowing
    // the length. Four cells get 1, 2, 3, 10000.
    int32_t place = n == 1 ? 9999 : (i == n - 1 ? 10000 : i + 1);
    // Prop and PropExt are not written, so a cover set by the stage block stays on the ruler.
    block->Color = BlockColor::Gimmick;
    block->Kind = BlockKind::G_Ruler;
    block->SetGimmickHpWithInit(1);
    block->SetValues(number, place, direction);
  }
}

}  // namespace

void BFBoardBuilder::ApplyStageBlock(BFBoardBlock& block, const StageBlockData& data) {
  BFBoardUtil::ApplyBlockData(&block, &data);
}

// Cell i and block i are taken as a pair. A pipe wins over whatever block the stage put there;
// elsewhere the block's colour decides.
void BFBoardBuilder::ApplyUsability(BFBoardModel& board) {
  for (int32_t i = 0; i < board.CellCount() && i < board.BlockCount(); ++i) {
    BFBoardBlock* block = board.GetBlockAt(i);
    BFBoardCell* cell = board.GetCellAt(i);
    if (block == nullptr || cell == nullptr) continue;
    if (cell->IsPipe()) {
      block->Color = BlockColor::Unusable;
      cell->Usable = CellUsableKind::Unusable;
    } else {
      cell->Usable = block->Color == BlockColor::Unusable ? CellUsableKind::Unusable : CellUsableKind::Usable;
    }
  }
  // Catches pipes the paired loop passed over, such as a cell whose block is null.
  for (BFBoardCell* cell : board.Cells())
    if (cell->IsPipe()) cell->Usable = CellUsableKind::Unusable;
}

// Links are appended, so this must run once per build; a second run would list each part twice. A
// 2 by 2 anchor at (3,4) links (4,4), (3,5) and (4,5).
void BFBoardBuilder::LinkMultiCellBlocks(BFBoardModel& board) {
  for (int32_t i = 0; i < board.BlockCount(); ++i) {
    BFBoardBlock* anchor = board.GetBlockAt(i);
    // A part has its anchor's multi-cell kind after CopyPart, so without the ParentUid test it
    // would be taken for an anchor and spread further.
    if (anchor == nullptr || anchor->ParentUid != 0 || !anchor->IsMultiCell()) continue;
    const BFBoardCell* anchorCell = board.GetCell(anchor->Position.X, anchor->Position.Y);
    const BoardCoord* begin = BFBoardBlock::Is3x3Kind(anchor->Kind) ? std::begin(k3x3Parts) : std::begin(k2x2Parts);
    const BoardCoord* end = BFBoardBlock::Is3x3Kind(anchor->Kind) ? std::end(k3x3Parts) : std::end(k2x2Parts);
    for (const BoardCoord* d = begin; d != end; ++d) {
      const int32_t x = anchor->Position.X + d->X;
      const int32_t y = anchor->Position.Y + d->Y;
      BFBoardBlock* part = board.GetBlock(x, y);
      if (part == nullptr) continue;  // a block placed against the edge keeps what fits
      CopyPart(*part, *anchor);
      anchor->AddLinkedUid(part->Uid);
      // Overrides what the part's former colour gave its cell, so the whole shape shares one
      // usability. Relies on a cell existing wherever a block does.
      if (anchorCell != nullptr) board.GetCell(x, y)->Usable = anchorCell->Usable;
    }
  }
}

// Returns false only when InitBoard fails, and by then the supply has already been reset. Null
// list entries are skipped without failing the build.
bool BFBoardBuilder::Build(BFBoardModel& board, const BFStageMapData& map, BFRandom& random,
                           const BFBoardBuildHooks& hooks) {
  // 1. Drop and refill reset with its supply rules.
  Call(hooks.ResetSupply);

  // 2. The grid. A stage without rows per round would open no row at all: play it as one round.
  int32_t rowsPerRound = map.MaxBoardSizeYPerRound;
  if (rowsPerRound <= 0) {
    engine::LogWarning("BFBoardBuilder: 라운드당 줄 수가 없습니다 (rows per round {}), 한 라운드로 진행합니다",
                       rowsPerRound);
    rowsPerRound = map.SizeY;
  }
  bool ok = board.InitBoard(map.SizeX, map.SizeY, map.MissileEndLineOffset, map.CheckDuck1x1InBoardCount,
                            map.CheckBalloonInBoardCount, map.CheckRabbitCandyBoxInBoardCount,
                            map.CheckCarpetBundleInBoardCount, map.CheckFlowerpotInBoardCount,
                            map.IsGenOverMissionBlockCount, map.IsBubbleNotInitGen, map.IsButterFlyNotInitGen,
                            rowsPerRound, !map.FulldownDirInfoList.empty(), !map.PortalList.empty());
  if (!ok) return false;

  // 3. Supply cells.
  for (const auto& s : map.SupplyList) {
    // Only a Normal supply keeps its stage image.
    SupplyImageType image = s.SupplyType == CellSupplyType::Normal ? s.StageSupplyImageType : SupplyImageType::None;
    board.SetCellSupply(s.X, s.Y, s.SupplyType, image);
  }
  // 4. Walls.
  for (const auto& w : map.WallList)
    if (w) board.SetCellWalls(w->CoordX, w->CoordY, ToCellWallKind(w->WallType));
  // 5. Portals.
  for (const auto& p : map.PortalList) {
    if (!p) continue;
    const BoardCoord src{p->SrcCoordX, p->SrcCoordY};
    const BoardCoord dest{p->DestCoordX, p->DestCoordY};
    // Each end stores the other's coordinates. The ends are looked up separately, so a missing
    // cell at one does not stop the other being set.
    if (BFBoardCell* cell = board.GetCell(dest.X, dest.Y)) cell->SetPortal(PortalRole::Dest, src);
    if (BFBoardCell* cell = board.GetCell(src.X, src.Y)) cell->SetPortal(PortalRole::Src, dest);
  }
  // 6. Balloon generators.
  for (const auto& b : map.BalloonGenInfoList)
    if (b) board.AddBalloonGenerator(b->X, b->Y, b->BalloonGenType);
  // 7. Cell layers.
  for (const auto& c : map.CellList) {
    BFBoardCell* cell = c ? board.GetCell(c->CoordX, c->CoordY) : nullptr;
    if (cell == nullptr) continue;
    cell->Layer = c->CellType;
    cell->InitLayerHp(LayerNeedsHp(c->CellType) && c->HP <= 0 ? 1 : c->HP);
    // Runs once per pipe cell, so the hook must bear repeated calls.
    if (c->CellType == CellLayerKind::Pipe) Call(hooks.EnableEmptyFill);
  }
  // 8. Animal marks, then the random ones.
  for (const auto& a : map.AnimalList)
    if (BFBoardCell* cell = a ? board.GetCell(a->CoordX, a->CoordY) : nullptr) cell->Animal = a->AnimalType;
  // Fixed marks must already be in place, since the random draw leaves marked cells alone.
  for (const auto& r : map.RandomAnimalList)
    if (r) PlaceRandomAnimals(board, *r, random);
  // 9.
  Call(hooks.FinishSupplySetup);
  // 10. Stage blocks.
  for (const auto& data : map.BlockList) {
    BFBoardBlock* block = board.GetBlock(data.X(), data.Y());
    if (block == nullptr) continue;
    ApplyStageBlock(*block, data);
    if (block->Color > BlockColor::FallBlockStart) block->IsStagePlaced = true;
  }
  // 11. Frog roads.
  for (const auto& road : map.FrogRoadInfoList) {
    if (road.empty()) continue;
    if (BFBoardBlock* frog = board.GetBlock(road.front().X, road.front().Y))
      frog->Setup(BlockColor::Gimmick, BlockKind::G_Frog, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0, 0, 0,
                  0);
    // On a one-cell road front and back are the same cell, and the goal would overwrite the frog.
    if (road.size() >= 2) {
      if (BFBoardBlock* goal = board.GetBlock(road.back().X, road.back().Y))
        goal->Setup(BlockColor::Gimmick, BlockKind::G_FrogGoal, BlockPropKind::None, BlockPropExtKind::None, 100, 0, 0,
                    0, 0, 0);
    }
    for (BoardCoord c : road)
      if (BFBoardCell* cell = board.GetCell(c.X, c.Y)) cell->IsRailroad = true;
    board.AddRailroadPath(road);
  }
  // 12. Usability. 13. Multi-cell blocks.
  ApplyUsability(board);
  LinkMultiCellBlocks(board);
  // 14. Carpet regions.
  for (const auto& c : map.LayerCarpetInfoList) {
    if (!c) continue;
    auto region = std::make_unique<BFCarpetRegion>();
    region->SetRect(c->CoordX, c->CoordY, c->SizeX, c->SizeY);
    for (const auto& goal : c->MissionDataList)
      if (goal) region->AddGoal(goal->BlockType, goal->Count);
    // The board takes ownership here; region is empty afterwards.
    board.AddCarpetRegion(std::move(region));
  }
  // 15. Rulers, numbered from 1 in stage order.
  for (size_t i = 0; i < map.RulerInfoList.size(); ++i)
    if (map.RulerInfoList[i]) PlaceRuler(board, *map.RulerInfoList[i], static_cast<int32_t>(i + 1));
  // 16. Moving walks.
  for (const auto& walk : map.MovingWalkInfoList) {
    if (!walk) continue;
    std::vector<FillPathNode> nodes;
    nodes.reserve(walk->CoordInfoList.size());
    for (const auto& c : walk->CoordInfoList) {
      if (!c) continue;
      FillPathNode node;
      node.Set(c->MovingwalkType, c->X, c->Y);
      nodes.push_back(node);
    }
    board.AddFillPath(nodes);
  }
  board.ResetFillPaths();
  // 17. Fall paths, then the first fill.
  Call(hooks.SetFallPaths);
  // Comes after all layout passes so the fill meets the finished board, and before the gimmick
  // lists are rebuilt so they can take in what it placed.
  Call(hooks.PlaceInitialBlocks);
  // 18.
  board.RebuildGimmickLists();
  board.ClampWindowToRound();
  return true;
}
