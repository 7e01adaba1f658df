/*
 * Shifts the blocks of a conveyor by one visible place and records the hops each block makes on
 * the way. Init stores the walk and has to come first; SetupCells then copies its kinds and links
 * into the board's cells. Move works from the stored nodes, not from those cells, and changes
 * nothing unless every node is open and no block on the walk holds it up. OpenIfBlocked instead
 * turns the cells of a walk with a closed node into ordinary filling ones.
 */
#include "game/rules/model/fill_path_model.h"

#include "engine/core/log.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"

namespace {

// The side a block comes from when it moves from p to q.
BoardDirection MoveDirection(BoardCoord p, BoardCoord q) {
  // Columns are compared before rows, and y grows downwards: a move from (2, 3) to (3, 3) comes
  // from the Left, one to (2, 4) from the Top.
  if (q.X < p.X) return BoardDirection::Right;
  if (p.X < q.X) return BoardDirection::Left;
  if (q.Y < p.Y) return BoardDirection::Bottom;
  return BoardDirection::Top;
}

// Direction of travel from s to l.
FillPathSide FillPathSideOf(BoardCoord l, BoardCoord s) {
  if (s.X < l.X) return FillPathSide::Right;
  if (l.X < s.X) return FillPathSide::Left;
  if (s.Y < l.Y) return FillPathSide::Bottom;
  if (l.Y < s.Y) return FillPathSide::Top;
  return FillPathSide::None;
}

}  // namespace

bool BFFillPathModel::Init(BFBoardModel* board, const std::vector<FillPathNode>& nodes) {
  // The board is only pointed to, while the nodes are copied. Both are stored even for a refused
  // walk; m_HasRepeatedCell is what stops Move.
  Board = board;
  Nodes = nodes;
  m_HasRepeatedCell = false;
  for (size_t i = 0; i < Nodes.size() && !m_HasRepeatedCell; ++i)
    for (size_t j = i + 1; j < Nodes.size(); ++j)
      if (Nodes[i].Coord() == Nodes[j].Coord()) {
        m_HasRepeatedCell = true;
        engine::LogError("BFFillPathModel: 무빙워크가 같은 칸을 두 번 지납니다 (moving walk repeats cell {}, {})",
                         Nodes[i].X, Nodes[i].Y);
        break;
      }
  return !m_HasRepeatedCell;
}

const FillPathNode* BFFillPathModel::NodeAt(int32_t index) const {
  if (Nodes.empty()) return nullptr;
  int32_t n = static_cast<int32_t>(Nodes.size());
  // The remainder keeps the sign of the index, hence the second step: with 5 nodes, -1 gives 4 and
  // 5 gives 0.
  int32_t i = ((index % n) + n) % n;
  return &Nodes[static_cast<size_t>(i)];
}

void BFFillPathModel::SetupCells() {
  if (Board == nullptr) return;
  int32_t n = static_cast<int32_t>(Nodes.size());
  for (int32_t i = 0; i < n; ++i) {
    const FillPathNode& node = Nodes[static_cast<size_t>(i)];
    BFBoardCell* cell = Board->GetCell(node.X, node.Y);
    if (cell == nullptr) continue;
    cell->MovingWalk = node.MovingWalkType;
    cell->SetMovingWalkLinks(NodeAt(i - 1)->Coord(), NodeAt(i + 1)->Coord());
    cell->MovingWalkSide = FillPathSide::None;
    // Only the first cell of a walk whose ends do not touch gets a side, that of the last hop: (0,
    // 0), (1, 0), (2, 0) puts Right on (0, 0).
    if (i == 0 && n >= 2) {
      BoardCoord first = Nodes.front().Coord();
      BoardCoord last = Nodes.back().Coord();
      if (BoardCoord::Distance(first, last) != 1.0f)
        cell->MovingWalkSide = FillPathSideOf(last, Nodes[static_cast<size_t>(n - 2)].Coord());
    }
  }
}

// Callers check Board first, as it is used here unchecked. An empty walk counts as open.
bool BFFillPathModel::AllNodesOpen() const {
  for (const auto& node : Nodes)
    if (!Board->IsOpenCell(node.X, node.Y)) return false;
  return true;
}

void BFFillPathModel::OpenIfBlocked() {
  if (Board == nullptr || AllNodesOpen()) return;
  // NotFill cells change too, since the step down neither fills them nor lets their blocks fall.
  // The nodes keep their kinds.
  for (const auto& node : Nodes)
    if (BFBoardCell* cell = Board->GetCell(node.X, node.Y)) cell->MovingWalk = CellFillKind::Fill;
}

bool BFFillPathModel::Move() {
  if (Board == nullptr || Nodes.empty() || m_HasRepeatedCell || !AllNodesOpen()) return false;
  // All blocks are checked before the first one moves, so a refusal leaves the board as it was.
  for (const auto& node : Nodes) {
    const BFBoardBlock* b = Board->GetBlock(node.X, node.Y);
    if (b == nullptr) continue;
    if (BFBoardBlock::BlocksFillPath(b->Kind, b->Prop, b->PropExt)) return false;
    if (b->Kind == BlockKind::G_Duck2x2) return false;
  }
  int32_t n = static_cast<int32_t>(Nodes.size());
  int32_t a = -1;
  for (int32_t i = 0; i < n; ++i) {
    if (Nodes[static_cast<size_t>(i)].MovingWalkType != CellFillKind::NotFill) {
      a = i;
      break;
    }
  }
  if (a < 0) return false;
  const int32_t start = a;
  const BoardCoord startCoord = Nodes[static_cast<size_t>(start)].Coord();
  PathScratch.clear();
  PathScratch.push_back(startCoord);
  BFBoardBlock* carried = Board->GetBlock(startCoord.X, startCoord.Y);
  while (carried != nullptr) {
    bool passedHidden = false;
    const FillPathNode* reached = nullptr;
    // The start node is not NotFill, so this ends within one lap.
    for (int32_t k = 0; k < n; ++k) {
      ++a;
      reached = NodeAt(a);
      PathScratch.push_back(reached->Coord());
      if (reached->MovingWalkType != CellFillKind::NotFill) break;
      passedHidden = true;
    }
    const BoardCoord to = reached->Coord();
    const bool wrapped = ((a % n) + n) % n == start;
    // Read before SetBlock overwrites the slot. Back at the start there is nothing to pick up, as
    // its record left first: with records 1, 2, 3 on A, B, C, 1 goes to B, 2 to C and 3 to A.
    BFBoardBlock* next = wrapped ? nullptr : Board->GetBlock(to.X, to.Y);
    Board->SetBlock(to.X, to.Y, carried);
    const int32_t pairs = static_cast<int32_t>(PathScratch.size()) - 1;
    for (int32_t d = 0; d < pairs; ++d) {
      BoardCoord p = PathScratch[static_cast<size_t>(d)];
      BoardCoord q = PathScratch[static_cast<size_t>(d + 1)];
      BoardDirection dir = MoveDirection(p, q);
      FallStepPipeKind pipe = FallStepPipeKind::None;
      if (passedHidden) {
        // A path through two hidden nodes has three hops: PipeDest, PipeAll, PipeSrc.
        pipe = d == 0 ? FallStepPipeKind::PipeDest
                      : (d == pairs - 1 ? FallStepPipeKind::PipeSrc : FallStepPipeKind::PipeAll);
      }
      carried->AddFallStep(d, p, q, dir, dir, BoardCoord::Distance(p, q) != 1.0f, 0, 0, false, pipe);
    }
    PathScratch.clear();
    // The next block sets out from the place just reached.
    PathScratch.push_back(to);
    carried = next;
  }
  PathScratch.clear();
  return true;
}
