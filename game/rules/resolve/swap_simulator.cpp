#include "game/rules/resolve/swap_simulator.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/match_records.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/plain_stores.h"
#include "game/rules/model/railroad_path.h"
#include "game/rules/model/stage_play_state.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr BoardCoord kNeighbours[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

BoardCoord Offset(BoardCoord c, int32_t dx, int32_t dy) { return {c.X + dx, c.Y + dy}; }

bool IsStripe(BlockKind k) { return k == BlockKind::StripeX || k == BlockKind::StripeY; }

// Neither gimmick nor overlay: a hit on it counts nothing but its colour and its cell's layer.
bool IsBare(const BFBoardBlock& b) {
  return !BFBoardBlock::IsGimmickKind(b.Kind) && b.Prop == BlockPropKind::None && b.PropExt == BlockPropExtKind::None;
}

// What the board's walk up a fall chain for a duck of the kind makes of a block there: it ends
// at a fixed block, finds the duck, or goes on. A swap of two blocks of one class changes no
// walk's answer.
int WalkClass(const BFBoardBlock& b, BlockKind duck) {
  if (b.IsFixed()) return 0;
  return b.Kind == duck && b.Prop != BlockPropKind::SpiderWeb ? 1 : 2;
}

}  // namespace

// Swaps two cells for the length of a scope: the board is back as it was on every way out.
class BFSwapSimulator::ScopedSwap {
 public:
  // The board's SwapBlocks of the blocks the caller found at a and b, with the two slots kept
  // for the swap back.
  ScopedSwap(BFSwapSimulator& sim, BoardCoord a, BoardCoord b, BFBoardBlock* atA, BFBoardBlock* atB)
      : m_Sim(sim), m_A(a), m_B(b), m_X(atA), m_Y(atB) {
    BFBoardModel& board = *sim.m_Board;
    if (m_X == nullptr || m_Y == nullptr) {
      m_X = nullptr;
      return;
    }
    // A block was found at both, so both lie on the grid and in the list.
    const auto width = static_cast<size_t>(board.Width());
    m_SlotA = &board.BlockSlots()[static_cast<size_t>(a.X) + static_cast<size_t>(a.Y) * width];
    m_SlotB = &board.BlockSlots()[static_cast<size_t>(b.X) + static_cast<size_t>(b.Y) * width];
    *m_SlotA = m_Y;
    *m_SlotB = m_X;
    m_Y->SetPosition(a.X, a.Y);
    m_X->SetPosition(b.X, b.Y);
    if (m_Sim.m_UseFacts) {
      // Both on the grid: the indices serve the swap back too.
      m_FactA = m_Sim.FactIndex(m_A);
      m_FactB = m_Sim.FactIndex(m_B);
      m_JoinedA = m_Sim.m_JoinedFacts[m_FactA];
      m_JoinedB = m_Sim.m_JoinedFacts[m_FactB];
      m_Sim.SwapFacts(m_FactA, m_FactB);
    }
    if (m_Sim.m_UseFacts && m_Sim.m_Eval->BoardMayHaveDucks) {
      const BFAISwapEvaluator& eval = *m_Sim.m_Eval;
      m_Sim.m_SwapKeepsDuck1x1 =
          !eval.BoardMayHaveDuck1x1 || WalkClass(*m_Y, BlockKind::G_Duck1x1) == WalkClass(*m_X, BlockKind::G_Duck1x1);
      m_Sim.m_SwapKeepsDuck2x2 =
          !eval.BoardMayHaveDuck2x2 || WalkClass(*m_Y, BlockKind::G_Duck2x2) == WalkClass(*m_X, BlockKind::G_Duck2x2);
    }
  }
  ~ScopedSwap() {
    if (m_X == nullptr) return;
    *m_SlotA = m_X;
    *m_SlotB = m_Y;
    m_X->SetPosition(m_A.X, m_A.Y);
    m_Y->SetPosition(m_B.X, m_B.Y);
    if (m_Sim.m_UseFacts) {
      // Nothing but the swap changes the facts: the joined ones go back as they were.
      uint8_t* block = m_Sim.m_BlockFacts.data();
      std::swap(block[m_FactA], block[m_FactB]);
      m_Sim.m_JoinedFacts[m_FactA] = m_JoinedA;
      m_Sim.m_JoinedFacts[m_FactB] = m_JoinedB;
    }
    m_Sim.m_SwapKeepsDuck1x1 = true;
    m_Sim.m_SwapKeepsDuck2x2 = true;
  }
  ScopedSwap(const ScopedSwap&) = delete;
  ScopedSwap& operator=(const ScopedSwap&) = delete;

 private:
  BFSwapSimulator& m_Sim;
  BoardCoord m_A;
  BoardCoord m_B;
  // The blocks first at A and B (null when nothing was swapped), and their slots in the board.
  BFBoardBlock* m_X;
  BFBoardBlock* m_Y;
  BFBoardBlock** m_SlotA = nullptr;
  BFBoardBlock** m_SlotB = nullptr;
  size_t m_FactA = 0;
  size_t m_FactB = 0;
  uint8_t m_JoinedA = 0;
  uint8_t m_JoinedB = 0;
};

struct BFSwapSimulator::Spare {
  bool Held = false;
  std::vector<BoardCoord> SpareCells;
  std::vector<uint8_t> CellFacts;
  std::vector<uint8_t> BlockFacts;
  std::vector<uint8_t> JoinedFacts;
  std::vector<uint8_t> DuckFacts;
  std::vector<std::pair<int32_t, std::vector<BoardCoord>>> RainbowCells;
};

BFSwapSimulator::Spare& BFSwapSimulator::SpareStorage() {
  thread_local Spare spare;
  return spare;
}

void BFSwapSimulator::ResetThreadCache() { SpareStorage() = Spare{}; }

BFSwapSimulator::BFSwapSimulator() {
  for (uint8_t cell = 0; cell <= (kOpen | kQuietLayer); cell = static_cast<uint8_t>(cell + 2))
    for (uint8_t block = 0; block < 64; ++block) m_Join[JoinIndex(cell, block)] = JoinFacts(cell, block);
  Spare& spare = SpareStorage();
  if (!spare.Held) return;
  // Only room is handed over: every list is filled afresh before it is read.
  spare.Held = false;
  SwapStorage(spare);
}

BFSwapSimulator::~BFSwapSimulator() {
  Spare& spare = SpareStorage();
  if (spare.Held) return;
  SwapStorage(spare);
  spare.Held = true;
}

// Both ways: taking the spare room up and handing this simulator's back.
void BFSwapSimulator::SwapStorage(Spare& spare) {
  m_SpareCells.swap(spare.SpareCells);
  m_CellFacts.swap(spare.CellFacts);
  m_BlockFacts.swap(spare.BlockFacts);
  m_JoinedFacts.swap(spare.JoinedFacts);
  m_DuckFacts.swap(spare.DuckFacts);
  m_RainbowCells.swap(spare.RainbowCells);
}

inline void BFSwapSimulator::PrepareFacts() {
  const uint64_t ranking = m_Eval->RankingId();
  m_UseFacts = ranking != 0;
  if (!m_UseFacts || ranking == m_FactsRanking) return;
  LearnBoard(ranking);
}

// --- entry points ---

void BFSwapSimulator::SimulateCandidate(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate,
                                        BFAIStrategyType mode) {
  if (mode == BFAIStrategyType::Skill) {
    SimulateSkill(evaluator, candidate);
    return;
  }
  for (const MatchGroup* group : candidate.Groups)
    if (group != nullptr) SimulateGroup(evaluator, candidate, *group);
}

void BFSwapSimulator::SimulateGroup(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate,
                                    const MatchGroup& group) {
  if (evaluator.Board == nullptr) return;
  m_Eval = &evaluator;
  m_Tally = &candidate;
  m_Board = evaluator.Board;
  PrepareFacts();
  Group(group);
  m_Eval = nullptr;
  m_Tally = nullptr;
  m_Board = nullptr;
}

void BFSwapSimulator::SimulateSkill(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate) {
  if (evaluator.Board == nullptr) return;
  m_Eval = &evaluator;
  m_Tally = &candidate;
  m_Board = evaluator.Board;
  PrepareFacts();
  Skill();
  m_Eval = nullptr;
  m_Tally = nullptr;
  m_Board = nullptr;
}

// --- helpers ---

int32_t BFSwapSimulator::Points(BFAIPointType type, BlockKind kind, BlockKind kind2, BlockPropKind prop,
                                BlockPropExtKind propExt, CellLayerKind layer, int32_t value01,
                                const BFBoardBlock* block) {
  return m_Eval->LookupPoints(type, kind, kind2, prop, propExt, layer, value01, block);
}

void BFSwapSimulator::CountGimmick(BlockKind kind, const BFBoardBlock* block, int32_t value01) {
  m_Tally->AddGimmick(kind, Points(BFAIPointType::Gimmick, kind, BlockKind::None, BlockPropKind::None,
                                   BlockPropExtKind::None, CellLayerKind::None, value01, block));
}

bool BFSwapSimulator::MissionComplete(BlockColor colour, BlockKind kind) const {
  return m_Eval->PlayState != nullptr && m_Eval->PlayState->IsMissionComplete(BFMissionQuery{colour, kind});
}

bool BFSwapSimulator::IsOpen(BoardCoord c) const {
  if (m_UseFacts && OnFactsGrid(c)) return (m_CellFacts[FactIndex(c)] & kOpen) != 0;
  return m_Board->IsOpenCell(c.X, c.Y);
}

bool BFSwapSimulator::IsQuiet(BoardCoord c, bool adjacent) const {
  if (!m_UseFacts || !OnFactsGrid(c)) return false;
  return (m_JoinedFacts[FactIndex(c)] & (adjacent ? kSkipAdjacent : kSkipCentre)) != 0;
}

// --- facts per cell ---

void BFSwapSimulator::LearnBoard(uint64_t ranking) {
  m_FactsRanking = ranking;
  m_FactsWidth = m_Board->Width();
  m_FactsHeight = m_Board->Height();
  m_FactsStride = m_FactsWidth + 2;
  m_FactsOrigin = m_FactsStride + 1;
  m_AreaNeighbours = m_Eval->BoardMayHaveChocolate || m_Eval->BoardMayHaveJam;
  m_DuckFacts.assign(static_cast<size_t>(m_FactsWidth + 2) * static_cast<size_t>(m_FactsHeight + 2), 0);
  m_RainbowCount = 0;
  m_MainUid = 0;
  for (size_t i = 0; i < m_ColourQuiet.size(); ++i)
    m_ColourQuiet[i] = !m_Eval->NeedsColour(static_cast<BlockColor>(static_cast<size_t>(BlockColor::Red) + i));
  MakeFacts();
}

// The board as it stands before any candidate's swap; a swap moves the block facts with the
// blocks. Only window cells can be open.
void BFSwapSimulator::MakeFacts() {
  const size_t size = static_cast<size_t>(m_FactsWidth + 2) * static_cast<size_t>(m_FactsHeight + 2);
  m_CellFacts.assign(size, 0);
  m_BlockFacts.assign(size, 0);
  m_JoinedFacts.assign(size, JoinFacts(0, 0));
  const BFBoardModel& board = *m_Board;
  const int32_t minX = std::max(board.MinX(), 0), maxX = std::min(board.MaxX(), m_FactsWidth);
  const int32_t minY = std::max(board.MinY(), 0), maxY = std::min(board.MaxY(), m_FactsHeight);
  const bool ducks = m_Eval->BoardMayHaveDucks;
  // What a bare block's colour makes of its facts, per colour.
  // A hit at the centre of a bare block counts only for HpHeart and the basic colours a mission
  // needs; every other colour is quiet there.
  std::array<uint8_t, 32> bare{};
  const uint8_t quietCentre = ducks ? kDucksOnlyCentre : kQuietCentre;
  const auto quiet = static_cast<uint8_t>(kQuietAdjacent | quietCentre);
  bare.fill(quiet);
  bare[static_cast<size_t>(BlockColor::HpHeart)] = kQuietAdjacent;
  const uint8_t needed = ducks ? kQuietAdjacent : static_cast<uint8_t>(kQuietAdjacent | kPlainNeeded);
  for (size_t i = 0; i < m_ColourQuiet.size(); ++i)
    bare[static_cast<size_t>(BlockColor::Red) + i] = m_ColourQuiet[i] ? quiet : needed;
  // Inside the window only a carpet region closes a cell.
  const bool carpets = board.HasCarpetRegions();
  const size_t width = static_cast<size_t>(m_FactsWidth);
  // Locals: the byte stores below could otherwise be any of these.
  BFBoardCell* const* const cells = board.Cells().data();
  BFBoardBlock* const* const blocks = board.Blocks().data();
  const size_t cellCount = board.Cells().size(), blockCount = board.Blocks().size();
  uint8_t* const cellOut = m_CellFacts.data();
  uint8_t* const blockOut = m_BlockFacts.data();
  uint8_t* const joinedOut = m_JoinedFacts.data();
  const uint8_t* const join = m_Join.data();
  // The layers a hit at the centre counts: Ice, Oil, Carpet and Grass.
  constexpr uint32_t kCountedLayers =
      1u << static_cast<uint32_t>(CellLayerKind::Ice) | 1u << static_cast<uint32_t>(CellLayerKind::Oil) |
      1u << static_cast<uint32_t>(CellLayerKind::Carpet) | 1u << static_cast<uint32_t>(CellLayerKind::Grass);
  auto note = [&](size_t i, const BFBoardCell* cell, const BFBoardBlock* b) {
    uint8_t cellFacts = kOpen;
    uint8_t blockFacts = 0;
    const auto layer = cell != nullptr ? static_cast<uint32_t>(cell->Layer) : 0u;
    if (cell == nullptr || cell->LayerHP <= 0 || layer >= 32 || (kCountedLayers >> layer & 1u) == 0)
      cellFacts |= kQuietLayer;
    // A hit beside a match never reaches a bare block, not even to let a duck fall. One at the
    // centre may let a duck fall: with a duck on the board no centre hit is quiet.
    if (b == nullptr) {
      blockFacts = kNoBlock;
    } else if (b->Kind == BlockKind::G_Chocolate) {
      blockFacts = kChocolate;
    } else if (IsBare(*b)) {
      const auto colour = static_cast<uint32_t>(b->Color);
      blockFacts = colour < bare.size() ? bare[colour] : quiet;
    }
    cellOut[i] = cellFacts;
    blockOut[i] = blockFacts;
    joinedOut[i] = join[JoinIndex(cellFacts, blockFacts)];
  };
  const size_t records = std::min(cellCount, blockCount);
  for (int32_t y = minY; y < maxY; ++y) {
    // The facts index runs beside the board's: the border shifts each row's start.
    const size_t first = FactIndex({minX, y});
    const size_t rowAt = static_cast<size_t>(minX) + static_cast<size_t>(y) * width;
    const size_t count = maxX > minX ? static_cast<size_t>(maxX - minX) : 0;
    if (!carpets && rowAt + count <= records) {
      // The whole row lies in both record lists: no look at the bounds per cell.
      for (size_t k = 0; k < count; ++k) note(first + k, cells[rowAt + k], blocks[rowAt + k]);
      continue;
    }
    for (size_t k = 0; k < count; ++k) {
      const size_t at = rowAt + k;
      if (carpets && board.IsInCarpetRegion(minX + static_cast<int32_t>(k), y)) continue;
      note(first + k, at < cellCount ? cells[at] : nullptr, at < blockCount ? blocks[at] : nullptr);
    }
  }
}

bool BFSwapSimulator::DuckUpstream(BoardCoord cell, BlockKind kind) {
  if (!m_UseFacts || !OnFactsGrid(cell)) return m_Board->HasKindUpstream(cell.X, cell.Y, kind);
  const bool small = kind == BlockKind::G_Duck1x1;
  if (!(small ? m_SwapKeepsDuck1x1 : m_SwapKeepsDuck2x2)) return m_Board->HasKindUpstream(cell.X, cell.Y, kind);
  const size_t i = FactIndex(cell);
  const uint8_t knownBit = small ? kDuck1x1Known : kDuck2x2Known;
  const uint8_t yesBit = small ? kDuck1x1 : kDuck2x2;
  uint8_t& facts = m_DuckFacts[i];
  if ((facts & knownBit) == 0) {
    facts |= knownBit;
    if (m_Board->HasKindUpstream(cell.X, cell.Y, kind)) facts |= yesBit;
  }
  return (facts & yesBit) != 0;
}

const BFBoardBlock* BFSwapSimulator::MainBlock(uint32_t uid) {
  if (!m_UseFacts) return m_Board->FindBlockByUid(uid);
  // A ranking creates, removes and renames no block: the last answer holds for the same uid.
  if (m_MainUid != uid) {
    m_MainUid = uid;
    m_Main = m_Board->FindBlockByUid(uid);
  }
  return m_Main;
}

// --- groups ---

void BFSwapSimulator::SkipDuckOfSwap(BoardCoord source, BoardCoord target) {
  // The duck that drops into the other cell of the swap is not really let fall.
  const BFBoardModel& board = *m_Board;
  const BFBoardCell* sc = board.GetCell(source.X, source.Y);
  const BFBoardCell* tc = board.GetCell(target.X, target.Y);
  BoardCoord downstream = BoardCoord::None();
  if (sc != nullptr && sc->NextFulldownCoord == target)
    downstream = source;
  else if (tc != nullptr && tc->NextFulldownCoord == source)
    downstream = target;
  const BFBoardBlock* duck = downstream == BoardCoord::None() ? nullptr : board.GetBlock(downstream.X, downstream.Y);
  if (duck != nullptr && duck->Kind == BlockKind::G_Duck1x1) m_Tally->SetDuckSkip(1);
}

void BFSwapSimulator::MergeGroup(BoardCoord source, BoardCoord target, const BFBoardBlock* a, const BFBoardBlock* b) {
  if (a == nullptr || b == nullptr) return;
  BlockKind hi = std::max(a->Kind, b->Kind);
  BlockKind lo = std::min(a->Kind, b->Kind);
  const bool colourGimmick =
      hi == BlockKind::G_RainbowBombMatch || hi == BlockKind::G_LineDecreaserMatch || hi == BlockKind::G_Balloon;
  const BlockKind first = colourGimmick ? lo : hi;
  const BlockKind second = colourGimmick ? hi : lo;
  m_Tally->AddMerge(first, second,
                    Points(BFAIPointType::Merge, first, second, BlockPropKind::None, BlockPropExtKind::None,
                           CellLayerKind::None, 0, nullptr));
  SimulateCombination(first, second, source, target);
}

void BFSwapSimulator::BombGroup(BoardCoord source, BoardCoord target, BFBoardBlock* a, BFBoardBlock* b) {
  if (b == nullptr) return;
  CountGimmick(b->Kind, b);
  if (source == target) {
    SimulateSpecialArea(b->Kind, target, false);
    return;
  }
  if (a == nullptr) return;
  const BFBoardModel& board = *m_Board;
  BFBoardBlock* bomb = b;
  BFBoardBlock* other = a;
  if (board_rules::IsGimmickBombKind(a->Kind)) std::swap(bomb, other);
  if (m_Eval->BoardMayHaveJam && board.IsJamCell(bomb->Position.X, bomb->Position.Y) &&
      !board.IsJamCell(other->Position.X, other->Position.Y))
    AddJamOnce(other->Uid);
  const BlockKind bombKind = bomb->Kind;
  ScopedSwap swap(*this, source, target, a, b);
  SimulateSpecialArea(bombKind, source, false);
}

VELMIRA_PLAIN_STORES void BFSwapSimulator::Group(const MatchGroup& group) {
  BFBoardModel& board = *m_Board;
  if (group.Descriptor.has_value()) {
    const BlockKind made = group.Descriptor->Kind;
    m_Tally->AddSpecialMade(made, Points(BFAIPointType::SpecialBlockMake, made, BlockKind::None, BlockPropKind::None,
                                         BlockPropExtKind::None, CellLayerKind::None, 0, nullptr));
  }

  const BoardCoord source = group.Source;
  const BoardCoord target = group.Target;
  // Only a duck of one cell is skipped: none can be on the board while the ranking says so.
  if (group.Shape != MatchShape::Line2 && source != target && m_Eval->BoardMayHaveDuck1x1)
    SkipDuckOfSwap(source, target);

  BFBoardBlock* a = board.GetBlock(source.X, source.Y);
  BFBoardBlock* b = board.GetBlock(target.X, target.Y);
  if (group.Shape == MatchShape::Line2) {
    MergeGroup(source, target, a, b);
    return;
  }
  if (group.Shape == MatchShape::Active) {
    BombGroup(source, target, a, b);
    return;
  }

  // A colour match: the moving block and its partners.
  m_Eval->WorkBlocks.clear();
  if (a != nullptr) m_Eval->WorkBlocks.push_back(a);
  if (group.Offsets != nullptr) {
    for (const BoardCoord& o : *group.Offsets) {
      BFBoardBlock* partner = board.GetBlock(group.Origin.X + o.X, group.Origin.Y + o.Y);
      if (partner != nullptr) m_Eval->WorkBlocks.push_back(partner);
    }
  }
  ScopedSwap swap(*this, source, target, a, b);
  SimulateMatchedBlocks();
}

void BFSwapSimulator::SimulateMatchedBlocks() {
  // Nothing the loop calls touches the list; the jam spread after it empties it.
  for (BFBoardBlock* c : m_Eval->WorkBlocks) {
    if (c == nullptr) continue;
    // Most are colour blocks (no special, no gimmick): only their hits count.
    if (c->Kind < BlockKind::Fish) {
      HitAround(*c, c->Position);
      continue;
    }
    if (c->Prop == BlockPropKind::SpiderWeb && c->Kind == BlockKind::G_Duck1x1)
      CountGimmick(BlockKind::G_Duck1x1, nullptr);
    if (c->Kind == BlockKind::G_RainbowBombMatch || c->Kind == BlockKind::G_LineDecreaserMatch) {
      CountGimmick(c->Kind, c);
      HitAround(*c, c->Position);
      continue;
    }
    if (c->Kind > BlockKind::CandyRainbow) {
      HitAround(*c, c->Position);
      continue;
    }
    if (c->Kind == BlockKind::CandyRainbow) continue;
    m_Tally->AddSpecialMatched(c->Kind,
                               Points(BFAIPointType::SpecialBlockMatch, c->Kind, BlockKind::None, BlockPropKind::None,
                                      BlockPropExtKind::None, CellLayerKind::None, 0, nullptr));
    if (c->HasOverlay() && c->IsUncovered()) continue;
    SimulateSpecialArea(c->Kind, c->Position, c->Kind != BlockKind::CandyBomb);
  }
  if (m_Eval->BoardMayHaveJam)
    SpreadJamFromWorkBlocks();
  else
    m_Eval->WorkBlocks.clear();
}

void BFSwapSimulator::SpreadJamFromWorkBlocks() {
  std::vector<BFBoardBlock*>& work = m_Eval->WorkBlocks;
  const bool anyOnJam = m_Eval->BoardMayHaveJam && std::any_of(work.begin(), work.end(), [this](const BFBoardBlock* b) {
                          return b != nullptr && m_Board->IsJamCell(b->Position.X, b->Position.Y);
                        });
  if (anyOnJam) {
    for (const BFBoardBlock* b : work) {
      if (b == nullptr || !b->CanCarryJam()) continue;
      const BFBoardCell* cell = m_Board->GetCell(b->Position.X, b->Position.Y);
      if (cell != nullptr && cell->Layer == CellLayerKind::None) AddJamOnce(b->Uid);
    }
  }
  work.clear();
}

void BFSwapSimulator::AddJamOnce(uint32_t uid) {
  std::vector<uint32_t>& seen = m_Eval->JamUids;
  if (std::find(seen.begin(), seen.end(), uid) != seen.end()) return;
  m_Tally->AddCellLayer(CellLayerKind::Jam,
                        Points(BFAIPointType::Gimmick, BlockKind::None, BlockKind::None, BlockPropKind::None,
                               BlockPropExtKind::None, CellLayerKind::Jam, 0, nullptr));
  seen.push_back(uid);
}

// --- hits ---

inline void BFSwapSimulator::HitPlainCentre(BoardCoord cell) {
  const BFBoardBlock& b =
      *m_Board->Blocks()[static_cast<size_t>(cell.X) + static_cast<size_t>(cell.Y) * static_cast<size_t>(m_FactsWidth)];
  // BlockPoint, for a block of a basic colour.
  const int32_t cap = b.PropHP + b.GimmickHP + b.PropExtHP + 1;
  m_Tally->AddColour(b.Color, m_Eval->PlainHitPoints(b, b.ParentUid != 0 ? b.ParentUid : b.Uid, cap));
}

void BFSwapSimulator::HitAroundAsked(const BFBoardBlock& c, BoardCoord cell) {
  // Asked only here: most matched blocks take one look at the facts and none of it.
  const BlockColor colour = c.GetMatchColor();
  if (m_UseFacts && OnBoardGrid(cell)) {
    // The cell and its neighbours all have facts, found by index. No hit resizes the facts:
    // the look at the neighbours reads them where they stood.
    const uint8_t* joined = m_JoinedFacts.data();
    const size_t i = FactIndex(cell);
    const uint8_t facts = joined[i];
    if ((facts & kSkipCentre) == 0) {
      if ((facts & kPlainCentre) != 0)
        HitPlainCentre(cell);
      else if ((facts & kDucksOnly) != 0)
        HitDucksAbove(cell);
      else
        HitCell(cell, false, true, BlockColor::None);
    }
    if (c.HasOverlay()) return;
    const size_t w = static_cast<size_t>(m_FactsStride);
    if ((joined[i - 1] & kSkipAdjacent) == 0) HitCell({cell.X - 1, cell.Y}, true, true, colour);
    if ((joined[i + 1] & kSkipAdjacent) == 0) HitCell({cell.X + 1, cell.Y}, true, true, colour);
    if ((joined[i - w] & kSkipAdjacent) == 0) HitCell({cell.X, cell.Y - 1}, true, true, colour);
    if ((joined[i + w] & kSkipAdjacent) == 0) HitCell({cell.X, cell.Y + 1}, true, true, colour);
    return;
  }
  if (!IsQuiet(cell, false)) HitCell(cell, false, true, BlockColor::None);
  if (c.HasOverlay()) return;
  for (const BoardCoord& n : kNeighbours) {
    const BoardCoord at = Offset(cell, n.X, n.Y);
    if (!IsQuiet(at, true)) HitCell(at, true, true, colour);
  }
}

void BFSwapSimulator::HitDucksAbove(BoardCoord cell) {
  if (m_Eval->BoardMayHaveDuck1x1 && DuckUpstream(cell, BlockKind::G_Duck1x1))
    CountGimmick(BlockKind::G_Duck1x1, nullptr);
  if (m_Eval->BoardMayHaveDuck2x2 && DuckUpstream(cell, BlockKind::G_Duck2x2))
    CountGimmick(BlockKind::G_Duck2x2, nullptr);
}

void BFSwapSimulator::HitCell(BoardCoord cell, bool adjacent, bool duckCheck, BlockColor colour) {
  // The cell facts, when kept, also tell whether its layer could count.
  uint8_t facts = 0;
  BFBoardBlock* b = nullptr;
  if (m_UseFacts && OnFactsGrid(cell)) {
    // The block facts know an empty cell; any other open cell's block is in the list there.
    const size_t i = FactIndex(cell);
    facts = m_CellFacts[i];
    if ((facts & kOpen) == 0 || (m_BlockFacts[i] & kNoBlock) != 0) return;
    // Open, so on the board's grid.
    b = m_Board
            ->Blocks()[static_cast<size_t>(cell.X) + static_cast<size_t>(cell.Y) * static_cast<size_t>(m_FactsWidth)];
  } else {
    if (!m_Board->IsOpenCell(cell.X, cell.Y)) return;
    b = m_Board->GetBlock(cell.X, cell.Y);
    if (b == nullptr) return;
  }

  if (duckCheck && m_Eval->BoardMayHaveDucks) {
    const bool effective = !adjacent || (b->CanReceiveHit(0) && b->GimmickHP < 2) ||
                           (b->HasHardProp() && b->PropHP <= 1 && b->GimmickHP < 1);
    if (effective && !b->IsImmune()) HitDucksAbove(cell);
  }

  // Most hits land on a block with neither gimmick nor overlay: nothing below counts for it
  // but its colour and its cell's layer.
  const bool bare = IsBare(*b);
  if (adjacent && bare) return;

  if (!adjacent) {
    if (b->Color == BlockColor::HpHeart) {
      m_Tally->AddColour(BlockColor::HpHeart, m_Eval->BlockHitPoints(BFAIPointType::HeartRing, *b));
    } else if (board_rules::IsBasicColor(b->Color) &&
               (m_UseFacts ? !m_ColourQuiet[static_cast<size_t>(b->Color) - static_cast<size_t>(BlockColor::Red)]
                           : m_Eval->NeedsColour(b->Color))) {
      m_Tally->AddColour(b->Color, m_Eval->BlockHitPoints(BFAIPointType::NormalBlock, *b));
    }
    if (b->Kind == BlockKind::G_Balloon) CountGimmick(BlockKind::G_Balloon, b);
    if (b->Prop == BlockPropKind::IceBrick || b->Prop == BlockPropKind::SpiderWeb)
      m_Tally->AddProp(b->Prop, Points(BFAIPointType::Gimmick, BlockKind::None, BlockKind::None, b->Prop,
                                       BlockPropExtKind::None, CellLayerKind::None, 0, b));
    const BFBoardCell* c = (facts & kQuietLayer) != 0 ? nullptr : m_Board->GetCell(cell.X, cell.Y);
    if (c != nullptr && c->LayerHP > 0 &&
        (c->Layer == CellLayerKind::Ice || c->Layer == CellLayerKind::Oil || c->Layer == CellLayerKind::Carpet ||
         c->Layer == CellLayerKind::Grass))
      m_Tally->AddCellLayer(c->Layer, Points(BFAIPointType::Gimmick, BlockKind::None, BlockKind::None,
                                             BlockPropKind::None, BlockPropExtKind::None, c->Layer, 0, nullptr));
    if (bare) return;
  }

  if (b->Kind == BlockKind::G_HeartRingBox && (!adjacent || b->CanReceiveHit(0)) &&
      !MissionComplete(BlockColor::HpHeart, BlockKind::None) && b->Value01 > 0)
    CountGimmick(BlockKind::G_HeartRingBox, nullptr);

  HitGimmick(*b, colour, adjacent);
}

void BFSwapSimulator::HitGimmick(BFBoardBlock& b, BlockColor colour, bool adjacent) {
  if (b.Kind != BlockKind::G_BigCandy2x2 && !b.CanBeHit()) return;
  const bool coloured = colour != BlockColor::None;
  const bool table =
      !adjacent || (b.CanReceiveHit(coloured ? 1 : 0) && (!b.HasOverlay() || b.HasCement() || b.HasHardProp()));
  if (table) {
    switch (b.Kind) {
      case BlockKind::G_Brick:
      case BlockKind::G_LinkBrick:
      case BlockKind::G_RainbowBomb:
      case BlockKind::G_RainbowBombMatch:
      case BlockKind::G_Chocolate:
      case BlockKind::G_LineDecreaser:
      case BlockKind::G_LineDecreaserMatch:
      case BlockKind::G_Clock:
      case BlockKind::G_Mushroom:
      case BlockKind::G_CookieBox2x2:
      case BlockKind::G_Oven:
      case BlockKind::G_Butterfly:
      case BlockKind::G_Balloon:
      case BlockKind::G_RabbitCandy:
      case BlockKind::G_RabbitCandyBox:
      case BlockKind::G_WingBomb:
      case BlockKind::G_StripeBomb:
      case BlockKind::G_BigBomb:
      case BlockKind::G_DiamondBomb:
      case BlockKind::G_Mirror:
      case BlockKind::G_Sweater:
      case BlockKind::G_CarpetBundle:
      case BlockKind::G_Flowerpot:
        CountGimmick(b.Kind, &b);
        break;
      case BlockKind::G_LadyBug:
      case BlockKind::G_Gingerbread:
      case BlockKind::G_FireFly:
      case BlockKind::G_Bee:
      case BlockKind::G_Firecracker:
        if (b.PropHP <= 2) CountGimmick(b.Kind, &b);
        break;
      case BlockKind::G_Gargoyle:
      case BlockKind::G_Pig:
        if (!coloured) CountGimmick(b.Kind, &b);
        break;
      case BlockKind::G_Cuckoo:
        CountGimmick(b.Kind, &b, b.GimmickHP);
        break;
      case BlockKind::G_Ruler: {
        std::vector<int32_t>& rulers = m_Eval->CountedRulers;
        if (std::find(rulers.begin(), rulers.end(), b.Value01) == rulers.end()) {
          rulers.push_back(b.Value01);
          CountGimmick(b.Kind, &b);
        }
        break;
      }
      case BlockKind::G_Harp:
        if (!MissionComplete(BlockColor::Gimmick, BlockKind::G_Harp)) CountGimmick(b.Kind, nullptr);
        break;
      case BlockKind::G_Frog: {
        const BFRailroadPath* path = m_Board->FindRailroadPath(&b);
        if (path == nullptr) return;
        const BoardCoord next = path->NextFreePoint();
        if (next == BoardCoord::None() || !m_Board->IsOnGrid(next.X, next.Y)) return;
        const BFBoardBlock* there = m_Board->GetBlock(next.X, next.Y);
        if (there != nullptr && there->IsMultiCell()) return;
        CountGimmick(b.Kind, nullptr);
        break;
      }
      case BlockKind::G_IceBrickBox2x2:
        if (m_Eval->IceBrickBoxCounted) return;
        m_Eval->IceBrickBoxCounted = true;
        CountGimmick(b.Kind, nullptr);
        break;
      case BlockKind::G_BigCandy2x2:
        if (!coloured || !b.AcceptsCandyColor(BFBoardUtil::ColorBit(colour)) || m_Eval->BigCandyCounted) return;
        m_Eval->BigCandyCounted = true;
        CountGimmick(b.Kind, nullptr);
        break;
      case BlockKind::G_Light3x3: {
        if (coloured) {
          const BFBoardBlock* main = b.ParentUid != 0 ? MainBlock(b.ParentUid) : &b;
          if (main == nullptr || BFBoardUtil::IndexToColor(main->Value01) != colour) return;
        }
        CountGimmick(b.Kind, &b);
        break;
      }
      default:
        break;
    }
  }

  if (b.HasHardProp()) {
    if (b.Prop == BlockPropKind::Jelly || b.Prop == BlockPropKind::Freeze || b.Prop == BlockPropKind::Bubble ||
        (b.Prop == BlockPropKind::ColorBox && (!coloured || colour == static_cast<BlockColor>(b.Value03Init))))
      m_Tally->AddProp(b.Prop, Points(BFAIPointType::Gimmick, BlockKind::None, BlockKind::None, b.Prop,
                                      BlockPropExtKind::None, CellLayerKind::None, 0, &b));
  }
  if (b.PropExt == BlockPropExtKind::Cement)
    m_Tally->AddCement(b.PropExt, Points(BFAIPointType::Gimmick, BlockKind::None, BlockKind::None, BlockPropKind::None,
                                         b.PropExt, CellLayerKind::None, 0, &b));
}

void BFSwapSimulator::CountChocolateNeighbours(BoardCoord cell) {
  if (!m_Eval->BoardMayHaveChocolate) return;
  if (m_UseFacts && OnBoardGrid(cell)) {
    // One look at the four neighbours' facts tells most cells there is no chocolate beside them.
    const uint8_t* joined = m_JoinedFacts.data();
    const size_t i = FactIndex(cell), w = static_cast<size_t>(m_FactsStride);
    if (((joined[i - 1] | joined[i + 1] | joined[i - w] | joined[i + w]) & kOpenChocolate) == 0) return;
  }
  const BFBoardBlock* b = m_Board->GetBlock(cell.X, cell.Y);
  if (b == nullptr || b->HasOverlay()) return;
  for (const BoardCoord& n : kNeighbours) {
    const BoardCoord c = Offset(cell, n.X, n.Y);
    if (m_UseFacts && OnFactsGrid(c)) {
      // The facts tell a chocolate neighbour without a look at the block.
      if ((m_JoinedFacts[FactIndex(c)] & kOpenChocolate) == 0) continue;
    } else if (!IsOpen(c)) {
      continue;
    }
    const BFBoardBlock* choc = m_Board->GetBlock(c.X, c.Y);
    if (choc != nullptr && choc->Kind == BlockKind::G_Chocolate) CountGimmick(BlockKind::G_Chocolate, choc);
  }
}

// --- areas ---

void BFSwapSimulator::HitAreaAsked(BoardCoord cell, bool isLine, bool duckCheck, bool& jam) {
  if (!IsOpen(cell)) return;
  if (!IsQuiet(cell, false)) HitCell(cell, false, duckCheck, BlockColor::None);
  if (m_Eval->BoardMayHaveChocolate) CountChocolateNeighbours(cell);
  if (m_Eval->BoardMayHaveJam) CarryJam(cell, isLine, jam);
}

void BFSwapSimulator::HitAreaFacts(BoardCoord cell, uint8_t facts, bool isLine, bool duckCheck, bool& jam) {
  if ((facts & kSkipCentre) == 0) {
    if ((facts & kPlainCentre) != 0)
      HitPlainCentre(cell);
    else if ((facts & kDucksOnly) == 0)
      HitCell(cell, false, duckCheck, BlockColor::None);
    else if (duckCheck)
      HitDucksAbove(cell);
  }
  if (m_Eval->BoardMayHaveChocolate) CountChocolateNeighbours(cell);
  // Without a jam layer on the board no line carries jam and no cell below takes it.
  if (m_Eval->BoardMayHaveJam) CarryJam(cell, isLine, jam);
}

void BFSwapSimulator::CarryJam(BoardCoord cell, bool isLine, bool& jam) {
  const BFBoardCell* c = m_Board->GetCell(cell.X, cell.Y);
  if (c == nullptr || c->Usable != CellUsableKind::Usable) return;
  if (c->Layer == CellLayerKind::Jam) {
    if (isLine) jam = true;
  } else if (c->Layer == CellLayerKind::None && jam) {
    const BFBoardBlock* b = m_Board->GetBlock(cell.X, cell.Y);
    if (b != nullptr && b->CanCarryJam()) AddJamOnce(b->Uid);
  }
}

void BFSwapSimulator::SimulateLine(BoardCoord start, int32_t dx, int32_t dy, bool jam, bool duckCheck) {
  BoardCoord c = Offset(start, dx, dy);
  if (m_UseFacts) {
    // The facts tell both where the line stops and what each cell takes; the grid's closed
    // border stops every line that leaves the board.
    if (!OnFactsGrid(c)) return;
    // An open cell lies on the board, so the next one along is on the facts grid at least.
    const uint8_t* joined = m_JoinedFacts.data();
    const ptrdiff_t step = static_cast<ptrdiff_t>(dx) + static_cast<ptrdiff_t>(dy) * m_FactsStride;
    for (ptrdiff_t i = static_cast<ptrdiff_t>(FactIndex(c));; c = Offset(c, dx, dy), i += step) {
      const uint8_t facts = joined[i];
      if ((facts & kOpenCell) == 0) return;
      if (!m_AreaNeighbours) {
        if ((facts & kSkipCentre) != 0) continue;
        if ((facts & kPlainCentre) != 0) {
          HitPlainCentre(c);
          continue;
        }
      }
      HitAreaFacts(c, facts, true, duckCheck, jam);
    }
    return;
  }
  for (; IsOpen(c); c = Offset(c, dx, dy)) HitAreaCell(c, true, duckCheck, jam);
}

void BFSwapSimulator::SimulateDiagonals(BoardCoord cell, bool jam, bool duckCheck) {
  SimulateLine(cell, -1, -1, jam, duckCheck);
  SimulateLine(cell, 1, -1, jam, duckCheck);
  SimulateLine(cell, -1, 1, jam, duckCheck);
  SimulateLine(cell, 1, 1, jam, duckCheck);
}

void BFSwapSimulator::HitAreaColumn(int32_t x, int32_t fromY, int32_t toY, int32_t skipY, bool duckCheck, bool jam) {
  if (!m_UseFacts || !OnFactsGrid({x, fromY}) || !OnFactsGrid({x, toY})) {
    for (int32_t y = fromY; y <= toY; ++y) {
      if (y == skipY) continue;
      bool noJam = jam;
      HitAreaCell({x, y}, false, duckCheck, noJam);
    }
    return;
  }
  // The whole run lies on the facts grid: one index steps down it. No hit changes the facts.
  const uint8_t* joined = m_JoinedFacts.data();
  const size_t w = static_cast<size_t>(m_FactsStride);
  size_t i = FactIndex({x, fromY});
  for (int32_t y = fromY; y <= toY; ++y, i += w) {
    const uint8_t facts = joined[i];
    if (y == skipY || (facts & kOpenCell) == 0 || ((facts & kSkipCentre) != 0 && !m_AreaNeighbours)) continue;
    // Without chocolate or jam to look for around it, the block's colour is all the hit counts.
    if ((facts & kPlainCentre) != 0 && !m_AreaNeighbours) {
      HitPlainCentre({x, y});
      continue;
    }
    bool noJam = jam;
    HitAreaFacts({x, y}, facts, false, duckCheck, noJam);
  }
}

void BFSwapSimulator::SimulateSpecialArea(BlockKind kind, BoardCoord cell, bool duckCheck) {
  bool jam = m_Eval->BoardMayHaveJam && m_Board->IsJamCell(cell.X, cell.Y);
  const int32_t x = cell.X;
  const int32_t y = cell.Y;
  auto area = [&](int32_t cx, int32_t cy) {
    bool noJam = jam;
    HitAreaCell({cx, cy}, false, duckCheck, noJam);
  };
  switch (kind) {
    case BlockKind::StripeX:
      SimulateLine(cell, 1, 0, jam, true);
      SimulateLine(cell, -1, 0, jam, true);
      break;
    case BlockKind::StripeY:
      SimulateLine(cell, 0, 1, jam, true);
      SimulateLine(cell, 0, -1, jam, true);
      break;
    case BlockKind::Diagonal:
      SimulateDiagonals(cell, jam, true);
      break;
    case BlockKind::CandyBomb:
    case BlockKind::G_StripeBomb:
      for (int32_t cx = x - 1; cx <= x + 1; ++cx) HitAreaColumn(cx, y - 1, y + 1, cx == x ? y : kNoRow, duckCheck, jam);
      break;
    case BlockKind::G_WingBomb:
      for (const BoardCoord& n : kNeighbours) area(x + n.X, y + n.Y);
      break;
    case BlockKind::G_BigBomb:
      for (int32_t cx = x - 2; cx <= x + 2; ++cx) HitAreaColumn(cx, y - 2, y + 2, cx == x ? y : kNoRow, duckCheck, jam);
      break;
    case BlockKind::G_DiamondBomb:
      for (int32_t k = 0; k <= 4; ++k) HitAreaColumn(x + k, y - 4 + k, y + 4 - k, k == 0 ? y : kNoRow, duckCheck, jam);
      for (int32_t k = 1; k <= 4; ++k) HitAreaColumn(x - k, y - 4 + k, y + 4 - k, kNoRow, duckCheck, jam);
      break;
    default:
      break;
  }
}

void BFSwapSimulator::SimulateCombination(BlockKind first, BlockKind second, BoardCoord source, BoardCoord target) {
  const bool jam =
      m_Eval->BoardMayHaveJam && (m_Board->IsJamCell(source.X, source.Y) || m_Board->IsJamCell(target.X, target.Y));
  const int32_t x = target.X;
  const int32_t y = target.Y;
  auto cross = [&](BoardCoord at) {
    SimulateLine(at, 1, 0, jam, false);
    SimulateLine(at, -1, 0, jam, false);
    SimulateLine(at, 0, 1, jam, false);
    SimulateLine(at, 0, -1, jam, false);
  };
  auto area = [&](int32_t cx, int32_t cy) {
    bool noJam = jam;
    HitAreaCell({cx, cy}, false, false, noJam);
  };

  if (IsStripe(first) && IsStripe(second)) {
    // Two stripes of any directions make the full cross, as the resolution plays them.
    cross(target);
  } else if (first == BlockKind::Diagonal && IsStripe(second)) {
    SimulateDiagonals(target, jam, false);
    if (second == BlockKind::StripeX) {
      SimulateLine(target, 1, 0, jam, false);
      SimulateLine(target, -1, 0, jam, false);
    } else {
      SimulateLine(target, 0, 1, jam, false);
      SimulateLine(target, 0, -1, jam, false);
    }
  } else if (first == BlockKind::Diagonal && second == BlockKind::Diagonal) {
    SimulateDiagonals(target, jam, false);
  } else if (first == BlockKind::CandyBomb && IsStripe(second)) {
    for (int32_t row = y - 1; row <= y + 1; ++row) {
      SimulateLine({x, row}, 1, 0, jam, false);
      SimulateLine({x, row}, -1, 0, jam, false);
    }
    for (int32_t col = x - 1; col <= x + 1; ++col) {
      SimulateLine({col, y}, 0, 1, jam, false);
      SimulateLine({col, y}, 0, -1, jam, false);
    }
  } else if (first == BlockKind::CandyBomb && second == BlockKind::Diagonal) {
    SimulateDiagonals(target, jam, false);
    const BoardCoord left = Offset(target, -1, 0);
    const BoardCoord below = Offset(target, 0, 1);
    if (IsOpen(left))
      SimulateDiagonals(left, jam, false);
    else if (IsOpen(below))
      SimulateDiagonals(below, jam, false);
    const BoardCoord right = Offset(target, 1, 0);
    const BoardCoord above = Offset(target, 0, -1);
    if (IsOpen(right))
      SimulateDiagonals(right, jam, false);
    else if (IsOpen(above))
      SimulateDiagonals(above, jam, false);
  } else if (first == BlockKind::CandyBomb && second == BlockKind::CandyBomb) {
    for (int32_t cx = x - 2; cx <= x + 2; ++cx) HitAreaColumn(cx, y - 2, y + 2, cx == x ? y : kNoRow, false, jam);
  } else if (first == BlockKind::CandyRainbow) {
    const BFBoardBlock* a = m_Board->GetBlock(source.X, source.Y);
    const BFBoardBlock* b = m_Board->GetBlock(target.X, target.Y);
    const bool aRainbow = a == nullptr || a->Kind == BlockKind::CandyRainbow;
    const bool bRainbow = b == nullptr || b->Kind == BlockKind::CandyRainbow;
    const bool twoRainbows = aRainbow && bRainbow;
    BlockColor colour = BlockColor::None;
    if (!twoRainbows) colour = !aRainbow ? a->GetMatchColor() : b->GetMatchColor();
    // Collect first: the hits read the board, and the list is the window as it stands now. No
    // combination is played on a swapped board, so while ranking one list serves each colour.
    const int32_t key = twoRainbows ? -1 : static_cast<int32_t>(colour);
    std::vector<BoardCoord>* kept = nullptr;
    if (m_UseFacts) {
      for (size_t i = 0; i < m_RainbowCount; ++i)
        if (m_RainbowCells[i].first == key) kept = &m_RainbowCells[i].second;
      if (kept == nullptr) {
        if (m_RainbowCount == m_RainbowCells.size()) m_RainbowCells.emplace_back();
        auto& [k, list] = m_RainbowCells[m_RainbowCount++];
        k = key;
        kept = &list;
        CollectRainbowCells(twoRainbows, colour, *kept);
      }
      for (const BoardCoord& c : *kept) area(c.X, c.Y);
      return;
    }
    std::vector<BoardCoord> cells = std::move(m_SpareCells);
    CollectRainbowCells(twoRainbows, colour, cells);
    for (const BoardCoord& c : cells) area(c.X, c.Y);
    m_SpareCells = std::move(cells);
  }
}

void BFSwapSimulator::CollectRainbowCells(bool twoRainbows, BlockColor colour, std::vector<BoardCoord>& cells) const {
  cells.clear();
  const bool byColour = !twoRainbows && colour != BlockColor::None;
  if (m_UseFacts) {
    // The window's cells on the grid, as the facts know them: a block's slot by index, an open
    // cell by its facts. Off the grid no cell holds a block.
    const BFBoardModel& board = *m_Board;
    const int32_t minX = std::max(board.MinX(), 0), maxX = std::min(board.MaxX(), m_FactsWidth);
    const int32_t minY = std::max(board.MinY(), 0), maxY = std::min(board.MaxY(), m_FactsHeight);
    BFBoardBlock* const* const blocks = board.Blocks().data();
    const size_t blockCount = board.Blocks().size();
    const uint8_t* const open = m_CellFacts.data();
    const size_t width = static_cast<size_t>(m_FactsWidth);
    for (int32_t cx = minX; cx < maxX; ++cx)
      for (int32_t cy = minY; cy < maxY; ++cy) {
        const size_t at = static_cast<size_t>(cx) + static_cast<size_t>(cy) * width;
        const BFBoardBlock* blk = at < blockCount ? blocks[at] : nullptr;
        if (blk == nullptr || (byColour && blk->Color != colour && blk->GetMatchColor() != colour) ||
            (open[FactIndex({cx, cy})] & kOpen) == 0)
          continue;
        const bool matches =
            twoRainbows ? blk->CanMatchColor(BlockColor::None, false, true) : blk->CanMatchColor(colour, true, true);
        if (matches) cells.push_back({cx, cy});
      }
    return;
  }
  for (int32_t cx = m_Board->MinX(); cx < m_Board->MaxX(); ++cx)
    for (int32_t cy = m_Board->MinY(); cy < m_Board->MaxY(); ++cy) {
      const BFBoardBlock* blk = m_Board->GetBlock(cx, cy);
      // A block of neither colour never matches a given colour: most of the board takes one look.
      if (blk == nullptr || (byColour && blk->Color != colour && blk->GetMatchColor() != colour) ||
          !m_Board->IsOpenCell(cx, cy))
        continue;
      const bool matches =
          twoRainbows ? blk->CanMatchColor(BlockColor::None, false, true) : blk->CanMatchColor(colour, true, true);
      if (matches) cells.push_back({cx, cy});
    }
}

// --- skills ---

void BFSwapSimulator::Skill() {
  const BoardCoord at = m_Tally->TargetCell;
  switch (m_Tally->SkillEffectType) {
    case BFSkillEffectType::BlockDestroyXLine:
      SimulateSpecialArea(BlockKind::StripeX, at, true);
      break;
    case BFSkillEffectType::BlockDestroyYLine:
      SimulateSpecialArea(BlockKind::StripeY, at, true);
      break;
    case BFSkillEffectType::BlockDestroyDiagonal:
      SimulateSpecialArea(BlockKind::Diagonal, at, true);
      break;
    case BFSkillEffectType::BlockDestroyCross:
      SimulateSpecialArea(BlockKind::G_WingBomb, at, true);
      break;
    case BFSkillEffectType::BlockDestroyDiamond13:
      SimulateSpecialArea(BlockKind::G_BigBomb, at, true);
      break;
    case BFSkillEffectType::BlockDestroyPowerUp: {
      const BFBoardBlock* t = m_Board->GetBlock(at.X, at.Y);
      if (t != nullptr) SimulateCombination(t->Kind, t->Kind, at, at);
      break;
    }
    case BFSkillEffectType::BlockDestroyTargetColor: {
      const BFBoardBlock* t = m_Board->GetBlock(at.X, at.Y);
      if (t == nullptr) break;
      const BlockColor colour = t->Color;
      m_Eval->WorkBlocks.clear();
      for (BFBoardBlock* b : m_Board->Blocks())
        if (b != nullptr && b->Color == colour && IsOpen(b->Position)) m_Eval->WorkBlocks.push_back(b);
      SimulateMatchedBlocks();
      break;
    }
    default:
      break;
  }
}
