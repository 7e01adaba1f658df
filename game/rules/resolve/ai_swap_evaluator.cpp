/*
 * Builds a list of candidate tallies from match groups or target blocks, has the simulator fill in
 * their scores, and ranks them down to one choice. A Build... call comes first, then ChooseBest or
 * RankCandidates, which calls the simulator once per candidate; the simulator in turn comes back
 * to LookupPoints, BlockHitPoints and NeedsColour for its answers. While m_Ranking is set those
 * answers are memoised, because the missions and the table stand still for that long. Table
 * answers outlive a ranking, and a thread-local store passes them, along with the lists and
 * tallies, from one evaluator to the next on the same thread.
 */
#include "game/rules/resolve/ai_swap_evaluator.h"

#include "game/core/random.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/stage_play_state.h"

#include <algorithm>
#include <atomic>

namespace {

// A group whose swap may be shared with other groups of the same two cells.
bool CanShareSwap(const MatchGroup& g) { return g.Shape != MatchShape::Line2 && g.Shape != MatchShape::Active; }

// Only uniqueness matters, so relaxed ordering is enough. The ranking adds 1 to the value it
// fetched, so its serial starts at 1 and RankingId can use 0 for "not ranking".
std::atomic<uint64_t> g_RankingSerial{0};

// The cells of a multi-cell block carry their parent's uid, so hits on different cells of it land
// in one count.
uint32_t BlockKey(const BFBoardBlock& block) { return block.ParentUid != 0 ? block.ParentUid : block.Uid; }

}  // namespace

// --- mission view ---

int32_t BFAISwapEvaluator::MissionView::FindMissionIndex(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                                         BlockPropExtKind propExt, CellLayerKind layer,
                                                         bool special) const {
  // -1 stands for "no such mission", which is also the answer while no play state is set.
  return State ? State->FindMissionIndex(BFMissionQuery{colour, kind, prop, propExt, layer, special}) : -1;
}

// Without a play state nothing counts as complete, so TablePoints then pays its rows without
// holding any back for a finished mission.
bool BFAISwapEvaluator::MissionView::IsMissionComplete(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                                       BlockPropExtKind propExt, CellLayerKind layer,
                                                       bool special) const {
  return State && State->IsMissionComplete(BFMissionQuery{colour, kind, prop, propExt, layer, special});
}

// 0 lies outside the 1..10 range of MissionBonusFor, so a missing play state brings no mission
// bonus.
int32_t BFAISwapEvaluator::MissionView::MovesLeft() const { return State ? State->MovesLeft : 0; }

// --- life cycle ---

struct BFAISwapEvaluator::KeptAnswers {
  // Table, Rows, RowCount, Missions and RowsSeen describe what the answers were worked out from;
  // RefreshPointMemo takes the set up again only when all five still match.
  std::shared_ptr<const BFAICategory> Table;
  const void* Rows = nullptr;
  size_t RowCount = 0;
  std::vector<MissionFacts> Missions;
  std::vector<RowFacts> RowsSeen;
  std::vector<std::pair<PointKey, int32_t>> Answers;
  // An entry means something only where TypeKnown is true at the same index.
  std::array<int32_t, kPointTypes> TypePoints{};
  std::array<bool, kPointTypes> TypeKnown{};
};

struct BFAISwapEvaluator::Spare {
  // True while a set of lists waits here to be taken. There is one set per thread, so a second
  // evaluator alive at the same time reserves its own.
  bool Held = false;
  std::vector<int32_t> CountedRulers;
  std::vector<uint32_t> JamUids;
  std::vector<BFBoardBlock*> WorkBlocks;
  std::vector<SwapSimulationTally*> Candidates;
  std::vector<std::pair<uint32_t, int32_t>> HitCounts;
  BFMissionBonusTable MissionBonusTable;
  // The answers of the evaluators gone, newest last.
  std::vector<KeptAnswers> Answers;
  std::vector<int32_t> SwapSlots;
  std::vector<size_t> TouchedSlots;
  std::vector<SwapKey> SwapKeys;
  // The tallies still point at the mission view and bonus table of the evaluator that is gone.
  // NewCandidate sets both pointers again before a tally is handed out.
  std::vector<std::unique_ptr<SwapSimulationTally>> TallyStore;
  std::vector<std::pair<int64_t, size_t>> SortKeys;
  std::vector<SwapSimulationTally*> SortScratch;
};

BFAISwapEvaluator::Spare& BFAISwapEvaluator::SpareStorage() {
  thread_local Spare spare;
  return spare;
}

// Evaluators alive at the time keep their lists and answers, since these were swapped out of the
// store when they were taken.
void BFAISwapEvaluator::ResetThreadCache() { SpareStorage() = Spare{}; }

// Held is cleared before the swap, so the store then owns only this evaluator's empty lists and no
// one else takes them for a kept set.
BFAISwapEvaluator::BFAISwapEvaluator() {
  Spare& spare = SpareStorage();
  if (spare.Held) {
    spare.Held = false;
    SwapStorage(spare);
    return;
  }
  CountedRulers.reserve(kListCapacity);
  JamUids.reserve(kListCapacity);
  WorkBlocks.reserve(kListCapacity);
  Candidates.reserve(kListCapacity);
  HitCounts.reserve(kListCapacity);
  m_TallyStore.reserve(kListCapacity);
}

// Both calls use the store of the thread that runs the destructor, which need not be the one the
// evaluator was made on.
BFAISwapEvaluator::~BFAISwapEvaluator() {
  ForgetPointMemo();
  KeepStorage();
}

void BFAISwapEvaluator::KeepStorage() {
  Spare& spare = SpareStorage();
  // With a set already waiting, this evaluator's lists are simply freed along with it.
  if (spare.Held) return;
  // Handed over empty, apart from the tallies, the bonus table and the swap table's room (all
  // of it back at -1): what a new evaluator finds in them is what it would have made itself.
  CountedRulers.clear();
  JamUids.clear();
  WorkBlocks.clear();
  Candidates.clear();
  HitCounts.clear();
  // Only the slots that were written are put back to -1, so the cost follows the number of swaps
  // and not the size of the board.
  for (size_t slot : m_TouchedSlots) m_SwapSlots[slot] = -1;
  m_TouchedSlots.clear();
  m_SwapKeys.clear();
  m_SortKeys.clear();
  m_SortScratch.clear();
  SwapStorage(spare);
  spare.Held = true;
}

// Both ways: taking the spare room up and handing this evaluator's back.
void BFAISwapEvaluator::SwapStorage(Spare& spare) {
  // Swapping vectors exchanges their buffers without touching the elements, so tally addresses
  // survive the handover.
  CountedRulers.swap(spare.CountedRulers);
  JamUids.swap(spare.JamUids);
  WorkBlocks.swap(spare.WorkBlocks);
  Candidates.swap(spare.Candidates);
  HitCounts.swap(spare.HitCounts);
  MissionBonusTable.swap(spare.MissionBonusTable);
  m_SwapSlots.swap(spare.SwapSlots);
  m_TouchedSlots.swap(spare.TouchedSlots);
  m_SwapKeys.swap(spare.SwapKeys);
  m_TallyStore.swap(spare.TallyStore);
  m_SortKeys.swap(spare.SortKeys);
  m_SortScratch.swap(spare.SortScratch);
}

// Returns true whatever is passed. It can be called again without Release: the old candidates,
// tally count and table answers are all dropped on the way.
bool BFAISwapEvaluator::Init(BFStagePlayState* playState, IngamePlayer* player, IngamePlayerList* playerList,
                             BFBoardModel* board, BFRandom* random, BFMatchScanner* scanner,
                             IngameInputQueue* inputQueue, BFStepDownSystem* stepDown,
                             std::shared_ptr<const BFAIData> aiData,
                             std::shared_ptr<const BFAIBlockControlData> blockControl) {
  PlayState = playState;
  Player = player;
  PlayerList = playerList;
  Board = board;
  Random = random;
  Scanner = scanner;
  InputQueue = inputQueue;
  StepDown = stepDown;
  AIData = std::move(aiData);
  BlockControl = std::move(blockControl);
  PointTable = BFSingleton<BFAICategory>::Shared();
  m_Missions.State = playState;

  Candidates.clear();
  m_TalliesUsed = 0;
  // Sending the answers through the keep makes the next ranking compare the table's rows one by
  // one. The quick test in RefreshPointMemo looks only at the row array's address and length and
  // would not notice a changed row.
  ForgetPointMemo();
  // A kept table already holds the weights: a refill would free and make every entry again.
  bool filled = MissionBonusTable.size() == static_cast<size_t>(kMissionBonusMoves);
  // The size test comes first, so ten matching keys mean the table holds nothing else. Expected
  // values run from 290 at one move left to 20 at ten.
  for (int32_t moves = 1; filled && moves <= kMissionBonusMoves; ++moves) {
    const auto it = MissionBonusTable.find(moves);
    filled = it != MissionBonusTable.end() && it->second == MissionBonusFor(moves);
  }
  if (!filled) {
    MissionBonusTable.clear();
    for (int32_t moves = 1; moves <= kMissionBonusMoves; ++moves) MissionBonusTable[moves] = MissionBonusFor(moves);
  }
  return true;
}

// The bonus table and the tally store stay as well, so a later Init can reuse them. A tally
// returned by ChooseBest must not be used after this.
void BFAISwapEvaluator::Release() {
  PlayState = nullptr;
  Player = nullptr;
  PlayerList = nullptr;
  Board = nullptr;
  Random = nullptr;
  Scanner = nullptr;
  InputQueue = nullptr;
  StepDown = nullptr;
  AIData.reset();
  BlockControl.reset();
  PointTable.reset();
  m_Missions.State = nullptr;
  Candidates.clear();
  m_TalliesUsed = 0;
  WorkBlocks.clear();
  ResetCandidateAccounting();
  ForgetPointMemo();
}

// --- candidates ---

SwapSimulationTally* BFAISwapEvaluator::NewCandidate() {
  // The store holds pointers to tallies, so growing it does not move them and the entries already
  // in Candidates stay valid.
  if (m_TalliesUsed == m_TallyStore.size()) {
    m_TallyStore.push_back(std::make_unique<SwapSimulationTally>());
    // A swap's candidate holds at most a group for each way of the swap.
    m_TallyStore.back()->Groups.reserve(2);
  }
  // Tallies are given out again from the first one after a Build... call resets the count, which
  // is why an earlier answer ends there.
  SwapSimulationTally* tally = m_TallyStore[m_TalliesUsed++].get();
  tally->Make();
  tally->SkillEffectType = BFSkillEffectType::BlockDestroyOnce;
  tally->TargetCell = BoardCoord::None();
  tally->TieBreak = 0;
  tally->PlayState = &m_Missions;
  tally->MissionBonusTable = &MissionBonusTable;
  Candidates.push_back(tally);
  return tally;
}

// Slot entries are indexes into Candidates, so those of the last call have to go before the first
// lookup; a stale one would attach a group to an unrelated candidate.
void BFAISwapEvaluator::BuildFromMoves(const std::vector<MatchGroup*>& groups) {
  Candidates.clear();
  m_TalliesUsed = 0;
  // A swap of two side neighbours on the grid finds its candidate in a table per cell and
  // direction; any other swap is looked for in the list of such swaps.
  for (size_t slot : m_TouchedSlots) m_SwapSlots[slot] = -1;
  m_TouchedSlots.clear();
  m_SwapKeys.clear();
  const int32_t width = Board != nullptr ? Board->Width() : 0;
  const int32_t height = Board != nullptr ? Board->Height() : 0;
  // Two slots per cell, one for the swap to the right and one for the swap down. The table only
  // grows; a board of another width can reuse it because every used slot is back at -1. Without a
  // board there are no slots and shared swaps go through the list.
  const size_t slots = static_cast<size_t>(width) * static_cast<size_t>(height) * 2;
  if (m_SwapSlots.size() < slots) m_SwapSlots.resize(slots, -1);
  auto slotOf = [&](BoardCoord a, BoardCoord b) -> int64_t {
    // One unsigned compare per coordinate: a negative one wraps past the bound.
    const auto w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    if (static_cast<uint32_t>(a.X) >= w || static_cast<uint32_t>(b.X) >= w || static_cast<uint32_t>(a.Y) >= h ||
        static_cast<uint32_t>(b.Y) >= h)
      return -1;
    const int32_t dx = b.X - a.X;
    const int32_t dy = b.Y - a.Y;
    // The squared distance is 1 only for side neighbours; diagonals give 2.
    if (dx * dx + dy * dy != 1) return -1;
    // Taking the smaller cell index makes both ways of a swap equal. With width 9, (3,2) and (4,2)
    // are cells 21 and 22 and give slot 42; (3,2) and (3,3) are cells 21 and 30 and give slot 43.
    const int64_t first = std::min(a.X + a.Y * width, b.X + b.Y * width);
    return first * 2 + (dy == 0 ? 0 : 1);
  };
  for (MatchGroup* group : groups) {
    if (group == nullptr) continue;
    SwapSimulationTally* home = nullptr;
    const bool share = CanShareSwap(*group);
    // A group that may not share gets -1 here and skips the list below too. It is also not
    // recorded, so a later group on the same cells cannot join it.
    const int64_t slot = share ? slotOf(group->Source, group->Target) : -1;
    if (slot >= 0) {
      const int32_t at = m_SwapSlots[static_cast<size_t>(slot)];
      if (at >= 0) home = Candidates[static_cast<size_t>(at)];
    } else if (share) {
      for (const SwapKey& k : m_SwapKeys) {
        if ((k.A == group->Source && k.B == group->Target) || (k.A == group->Target && k.B == group->Source)) {
          home = Candidates[k.Candidate];
          break;
        }
      }
    }
    if (home == nullptr) {
      home = NewCandidate();
      const size_t index = Candidates.size() - 1;
      if (slot >= 0) {
        m_SwapSlots[static_cast<size_t>(slot)] = static_cast<int32_t>(index);
        m_TouchedSlots.push_back(static_cast<size_t>(slot));
      } else if (share) {
        m_SwapKeys.push_back({group->Source, group->Target, index});
      }
    }
    home->Groups.push_back(group);
    // UpdateLowestCell, for the new group alone: the groups before it cannot move the cell again.
    if (group->Source.Y > home->LowestCell.Y) home->LowestCell = group->Source;
    if (group->Target.Y > home->LowestCell.Y) home->LowestCell = group->Target;
  }
}

// These candidates carry no groups, only the effect and the cell to aim at. The swap slots are
// left alone; BuildFromMoves cleans up its own the next time it runs.
void BFAISwapEvaluator::BuildFromTargets(BFSkillEffectType skillEffectType, const std::vector<BFBoardBlock*>& blocks) {
  Candidates.clear();
  m_TalliesUsed = 0;
  for (const BFBoardBlock* block : blocks) {
    if (block == nullptr) continue;
    SwapSimulationTally* c = NewCandidate();
    c->SkillEffectType = skillEffectType;
    c->TargetCell = block->Position;
  }
}

// --- choice ---

SwapSimulationTally* BFAISwapEvaluator::ChooseBest(BFAIStrategyType mode) {
  if (Candidates.empty()) return nullptr;
  RankCandidates(mode);
  SwapSimulationTally* best = Candidates.front();
  // Clearing the list frees no tally and leaves m_TalliesUsed alone, so the returned pointer keeps
  // its contents.
  Candidates.clear();
  return best;
}

void BFAISwapEvaluator::RankCandidates(BFAIStrategyType mode) {
  // A simulation moves blocks but never changes a kind, so one look serves every candidate.
  BoardMayHaveDuck1x1 = Board == nullptr;
  BoardMayHaveDuck2x2 = Board == nullptr;
  BoardMayHaveChocolate = Board == nullptr;
  BoardMayHaveJam = Board == nullptr;
  if (Board != nullptr) {
    // Ducks and chocolate are gimmicks: most blocks take one look.
#pragma GCC unroll 4
    for (const BFBoardBlock* b : Board->Blocks()) {
      if (!BFBoardBlock::IsGimmickKind(b->Kind)) continue;
      BoardMayHaveDuck1x1 |= b->Kind == BlockKind::G_Duck1x1;
      BoardMayHaveDuck2x2 |= b->Kind == BlockKind::G_Duck2x2;
      BoardMayHaveChocolate |= b->Kind == BlockKind::G_Chocolate;
    }
    BoardMayHaveJam = std::any_of(Board->Cells().begin(), Board->Cells().end(),
                                  [](const BFBoardCell* c) { return c->Layer == CellLayerKind::Jam; });
  }
  BoardMayHaveDucks = BoardMayHaveDuck1x1 || BoardMayHaveDuck2x2;
  // From here the memo paths answer. Nothing the simulator calls may change the missions, the
  // moves left or the table until the flag drops, or cached answers would be wrong.
  m_Ranking = true;
  // Unique across evaluators (and threads): a simulator shared by two never takes one's
  // board for the other's.
  m_RankingSerial = g_RankingSerial.fetch_add(1, std::memory_order_relaxed) + 1;
  m_ColourNeed.fill(-1);
  // Must run before the first simulation, because BlockHitPoints and PlainHitPoints read
  // m_TypeKnown and m_TypePoints directly.
  RefreshPointMemo();
  // The bonus depends on the moves left, so unlike the table answers it cannot be carried over
  // from the last ranking.
  m_BonusMemo.Clear();
  for (SwapSimulationTally* c : Candidates) {
    // Caps on scoring hits count per candidate: without the reset, a block hit in one candidate
    // would pay less in the next.
    ResetCandidateAccounting();
    // The memo holds answers for this evaluator's missions and bonus table; a tally that asks any
    // other source must not read them.
    const bool ours = c->PlayState == &m_Missions && c->MissionBonusTable == &MissionBonusTable;
    if (ours) c->BonusMemo = &m_BonusMemo;
    if (m_Simulator != nullptr) m_Simulator->SimulateCandidate(*this, *c, mode);
    // The tally can outlive the ranking, while the memo is good only within it.
    c->BonusMemo = nullptr;
  }
  m_Ranking = false;
  // Back to the cautious answer, so that a simulation run outside a ranking does not skip a walk
  // on the word of an old look at the board.
  BoardMayHaveDucks = true;
  BoardMayHaveDuck1x1 = true;
  BoardMayHaveDuck2x2 = true;
  BoardMayHaveChocolate = true;
  BoardMayHaveJam = true;
  WorkBlocks.clear();
  // Multipliers and row bonus both have to be in the scores before RankTopTier reads the totals
  // into its keys.
  ApplyLastItemMultipliers();
  ApplyLowRowBonus(mode);
  RankTopTier();
}

void BFAISwapEvaluator::ApplyLastItemMultipliers() {
  if (PlayState == nullptr || PointTable == nullptr) return;
  // Applies only when a single item is still to be collected and a move is left to do it. Each
  // candidate then gets one of the two multipliers: the obstacle one if it has an obstacle total
  // above 0, else the fish one.
  if (PlayState->MovesLeft < 1 || PlayState->GetTotalMissionRemain() != 1) return;
  for (SwapSimulationTally* c : Candidates) {
    if (c->ObstacleTotal() <= 0)
      c->MultiplyFish(PointTable->FishMultiplyPoint);
    else
      c->MultiplyObstacles(PointTable->GimmickMultiplyPoint);
  }
}

void BFAISwapEvaluator::ApplyLowRowBonus(BFAIStrategyType mode) {
  // Skill candidates have no swap to rate by row, and on a board with fall directions of its own
  // the greatest Y need not be where the blocks come to rest.
  if (mode != BFAIStrategyType::Block || Board == nullptr || Board->HasFallDirections()) return;
  // With a single candidate the bonus could not change the order.
  if (Candidates.size() < 2) return;
  const int32_t points = PointTable ? PointTable->BestYLowPosPoint : 0;
  int32_t lowest = Candidates.front()->LowestCell.Y;
  // With lowest cells in rows 5, 8 and 8, the second and third candidates both get the bonus and
  // the first gets none.
  for (const SwapSimulationTally* c : Candidates) lowest = std::max(lowest, c->LowestCell.Y);
  for (SwapSimulationTally* c : Candidates)
    if (c->LowestCell.Y == lowest) c->AddRowBonus(points);
}

void BFAISwapEvaluator::RankTopTier() {
  // Leaves before any draw, so a lone candidate does not advance the stage's generator. Moving a
  // draw above this line would shift every later random result of a replay.
  if (Candidates.size() < 2) return;
  // 64 bits: a total near the 32-bit limit times 256 must not wrap into a low key. Equal keys
  // keep their list order, so a replay ranks them the same everywhere: the position breaks the
  // tie, which makes the order total.
  m_SortKeys.clear();
  for (size_t i = 0; i < Candidates.size(); ++i) {
    SwapSimulationTally* c = Candidates[i];
    c->TieBreak = Random ? Random->Range(0, 256) : 0;
    // Totals decide first and the tie value only among equals: total 50 with ties 12 and 200 gives
    // 12812 and 13000, while total 51 with tie 0 gives 13056 and still wins.
    m_SortKeys.emplace_back(static_cast<int64_t>(c->Total()) * 256 + c->TieBreak, i);
  }
  // The miss rate passes over the best moves in that order: the draws hang only on the count.
  size_t dropped = 0;
  // A rate of 0 draws nothing at all, so turning misses on or off changes how far the generator
  // moves.
  if (AIData != nullptr && AIData->MissRate > 0.0f && Random != nullptr) {
    const float missRate = AIData->MissRate;
    float r = Random->NextFloat(1.0f);
    while (r <= missRate) {
      ++dropped;
      // The last candidate is never passed over, and no further draw is made for it. With three
      // candidates and a rate of 0.25, draws of 0.1 and 0.2 drop two and the third is chosen.
      if (Candidates.size() - dropped == 1) break;
      r = Random->NextFloat(1.0f);
    }
  }
  // Only the choice and the candidates of its total after it are kept: the order is needed
  // that far, and among that tier.
  auto before = [](const auto& a, const auto& b) {
    return a.first > b.first || (a.first == b.first && a.second < b.second);
  };
  // dropped is at most the list size minus 1, so head reaches the end at the furthest and the
  // element before it, the choice, exists.
  const auto head = m_SortKeys.begin() + static_cast<std::ptrdiff_t>(dropped + 1);
  std::partial_sort(m_SortKeys.begin(), head, m_SortKeys.end(), before);
  // A key's total is its high part (the tie value fills the low 8 bits): no tally is read again.
  const int64_t best = m_SortKeys[dropped].first >> 8;
  // std::partition does not keep the order of what it moves, hence the sort of the tier that
  // follows.
  const auto tierEnd = std::partition(head, m_SortKeys.end(), [&](const auto& k) { return (k.first >> 8) == best; });
  std::sort(head, tierEnd, before);
  // The keys refer to positions in the unsorted list, so it is copied before Candidates is
  // refilled from it.
  m_SortScratch.assign(Candidates.begin(), Candidates.end());
  Candidates.clear();
  // Starts at the choice itself. The candidates passed over stand before it and drop out, even
  // those with the same total.
  for (auto k = head - 1; k != tierEnd; ++k) Candidates.push_back(m_SortScratch[k->second]);
}

// --- points ---

void BFAISwapEvaluator::ResetCandidateAccounting() {
  // WorkBlocks is not part of this; RankCandidates empties it after the last simulation.
  BigCandyCounted = false;
  IceBrickBoxCounted = false;
  CountedRulers.clear();
  JamUids.clear();
  HitCounts.clear();
}

// A plain coloured block may score once; a red one with PropHP 1 twice, once for the prop and once
// for its colour.
int32_t BFAISwapEvaluator::BlockPoint(const BFBoardBlock& block) {
  int32_t capacity = block.PropHP + block.GimmickHP + block.PropExtHP;
  if (BFBoardBlock::IsPlayColor(block.Color) || block.Kind == BlockKind::CandyRainbow) ++capacity;
  return capacity;
}

bool BFAISwapEvaluator::NeedsColour(BlockColor colour) {
  if (PlayState == nullptr) return false;
  // The subtraction is unsigned, so a colour below Red wraps to a huge index and, like one past
  // the last basic colour, goes straight to the play state.
  const auto i = static_cast<size_t>(colour) - static_cast<size_t>(BlockColor::Red);
  if (!m_Ranking || i >= m_ColourNeed.size()) return PlayState->NeedsColor(colour);
  if (m_ColourNeed[i] < 0) m_ColourNeed[i] = PlayState->NeedsColor(colour) ? 1 : 0;
  return m_ColourNeed[i] != 0;
}

int32_t BFAISwapEvaluator::HitCount(uint32_t key) const {
  for (const auto& [k, count] : HitCounts)
    if (k == key) return count;
  return 0;
}

bool BFAISwapEvaluator::IsMissionComplete(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                          BlockPropExtKind propExt, CellLayerKind layer, bool special) const {
  return m_Missions.IsMissionComplete(colour, kind, prop, propExt, layer, special);
}

// Refuses first what the block itself rules out, then asks the table or its memo, and last counts
// the hit against the block's cap. The simulator should call it once per event, since a scoring
// call changes the next answer for that block.
int32_t BFAISwapEvaluator::LookupPoints(BFAIPointType pointType, BlockKind kind, BlockKind kind2, BlockPropKind prop,
                                        BlockPropExtKind propExt, CellLayerKind cellLayer, int32_t value01,
                                        const BFBoardBlock* block) {
  std::pair<uint32_t, int32_t>* hits = nullptr;
  // Without a block there is neither a cap nor anything to count.
  if (block != nullptr) {
    // Every counter gimmick is a gimmick: the cheap look first.
    if (BFBoardBlock::IsGimmickKind(kind) && block->GimmickHP < 1 && board_rules::IsCounterGimmickKind(kind)) return 0;
    const uint32_t key = BlockKey(*block);
    for (auto& entry : HitCounts) {
      if (entry.first == key) {
        hits = &entry;
        break;
      }
    }
    if (hits != nullptr && hits->second >= BlockPoint(*block)) return 0;
  }

  // Both stripe directions use the table's StripeX rows. Folding them before the key is built also
  // gives them one memo entry.
  if (kind == BlockKind::StripeY) kind = BlockKind::StripeX;
  if (kind2 == BlockKind::StripeY) kind2 = BlockKind::StripeX;

  const PointKey key{pointType, kind, kind2, prop, propExt, cellLayer, value01};
  const auto type = static_cast<size_t>(pointType);
  int32_t points = 0;
  if (m_Ranking && type < kPointTypes && m_TypeKnown[type])
    points = m_TypePoints[type];
  else
    points = m_Ranking ? RankingPoints(key) : TablePoints(key);

  // An answer of 0 uses up none of the block's cap. The pointer found above is still good, because
  // nothing was added to HitCounts in between.
  if (block != nullptr && points >= 1) {
    if (hits != nullptr)
      ++hits->second;
    else
      HitCounts.emplace_back(BlockKey(*block), 1);
  }
  return points;
}

// The short form of LookupPoints for types that ignore the key. Its gimmick test, cap and counting
// have to stay in step with the long form, or a score would depend on which of them ran.
int32_t BFAISwapEvaluator::BlockHitPoints(BFAIPointType type, const BFBoardBlock& block) {
  const auto t = static_cast<size_t>(type);
  // Before the type's first answer of the ranking, and outside one, the whole lookup.
  if (!m_Ranking || t >= kPointTypes || !IgnoresKey(type) || !m_TypeKnown[t])
    return LookupPoints(type, block.Kind, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
                        CellLayerKind::None, 0, &block);
  if (BFBoardBlock::IsGimmickKind(block.Kind) && block.GimmickHP < 1 && board_rules::IsCounterGimmickKind(block.Kind))
    return 0;
  const uint32_t key = BlockKey(block);
  std::pair<uint32_t, int32_t>* hits = nullptr;
  for (auto& entry : HitCounts) {
    if (entry.first == key) {
      hits = &entry;
      break;
    }
  }
  if (hits != nullptr && hits->second >= BlockPoint(block)) return 0;
  const int32_t points = m_TypePoints[t];
  if (points >= 1) {
    if (hits != nullptr)
      ++hits->second;
    else
      HitCounts.emplace_back(key, 1);
  }
  return points;
}

// The exchange covers the answers and everything they are checked against, so the two can never
// part.
void BFAISwapEvaluator::SwapAnswers(KeptAnswers& kept) {
  m_MemoTable.swap(kept.Table);
  std::swap(m_MemoRows, kept.Rows);
  std::swap(m_MemoRowCount, kept.RowCount);
  m_MemoMissions.swap(kept.Missions);
  m_MemoRowsSeen.swap(kept.RowsSeen);
  m_PointMemo.swap(kept.Answers);
  std::swap(m_TypePoints, kept.TypePoints);
  std::swap(m_TypeKnown, kept.TypeKnown);
}

void BFAISwapEvaluator::ForgetPointMemo() {
  if (m_MemoTable != nullptr) {
    // A few sets of answers are kept: a game that completes a mission asks with other facts
    // than the next one starts with.
    constexpr size_t kKept = 4;
    std::vector<KeptAnswers>& kept = SpareStorage().Answers;
    // The oldest set makes room, so a thread keeps at most four.
    if (kept.size() >= kKept) kept.erase(kept.begin());
    // The new entry is empty, so the swap also leaves this evaluator empty. The clearing below
    // matters when there was no table to keep answers for.
    SwapAnswers(kept.emplace_back());
  }
  m_PointMemo.clear();
  // m_TypePoints can keep its old numbers, since they are read only where the known flag is set.
  m_TypeKnown.fill(false);
  m_MemoTable.reset();
  m_MemoRows = nullptr;
  m_MemoRowCount = 0;
  m_MemoMissions.clear();
  m_MemoRowsSeen.clear();
}

// Facts are compared position by position, so the same missions in another order count as
// different. No play state equals an empty list.
bool BFAISwapEvaluator::MissionsAre(const std::vector<MissionFacts>& facts) const {
  const size_t missions = PlayState != nullptr ? PlayState->Missions.size() : 0;
  if (missions != facts.size()) return false;
  for (size_t i = 0; i < missions; ++i) {
    const BFMissionTarget& m = PlayState->Missions[i];
    if (!(facts[i] == m.FactsNow())) return false;
  }
  return true;
}

namespace {

// Braces fill the members in the order they are declared, so this list must follow RowFacts
// exactly. A null row becomes all defaults and still takes its place in the list.
template <class Facts>
Facts FactsOfRow(const std::shared_ptr<BFAIBlockPointData>& row) {
  if (!row) return Facts{};
  return Facts{row.get(),          row->PointType,     row->BlockTypeExt,
               row->BlockTypeExt2, row->BlockPropType, row->BlockPropTypeExt,
               row->CellType,      row->Value01,       row->Point};
}

}  // namespace

// Needs a PointTable; RefreshPointMemo has returned before this when there is none. The length
// test keeps the seen pointer inside the saved rows.
bool BFAISwapEvaluator::RowsRead(const std::vector<RowFacts>& rows) const {
  const auto& live = PointTable->AIBlockPointDataList;
  if (live.size() != rows.size()) return false;
  const RowFacts* seen = rows.data();
  for (const auto& row : live) {
    if (FactsOfRow<RowFacts>(row) != *seen++) return false;
  }
  return true;
}

// Tries three sources in turn: the answers already held, a matching set from the thread's keep,
// and a fresh start. A fresh start only notes the current rows and missions; the answers
// themselves arrive as RankingPoints is asked.
void BFAISwapEvaluator::RefreshPointMemo() {
  const BFAICategory* table = PointTable.get();
  const void* rows = table != nullptr ? table->AIBlockPointDataList.data() : nullptr;
  const size_t rowCount = table != nullptr ? table->AIBlockPointDataList.size() : 0;
  // The answers ask the missions only through these facts, whichever play state holds them.
  if (table == m_MemoTable.get() && rows == m_MemoRows && rowCount == m_MemoRowCount && MissionsAre(m_MemoMissions))
    return;
  ForgetPointMemo();
  if (table == nullptr) return;
  std::vector<KeptAnswers>& kept = SpareStorage().Answers;
  // Newest first, as the latest set is the likeliest to match. The test runs before the decrement,
  // so index 0 is still visited and the unsigned counter ends the loop there.
  for (size_t i = kept.size(); i-- > 0;) {
    KeptAnswers& k = kept[i];
    if (k.Table.get() != table || k.Rows != rows || k.RowCount != rowCount || !MissionsAre(k.Missions) ||
        !RowsRead(k.RowsSeen))
      continue;
    // This evaluator's answers were emptied above, so the swap leaves nothing worth keeping in the
    // entry and it can be erased.
    SwapAnswers(k);
    kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
    return;
  }
  m_MemoTable = PointTable;
  m_MemoRows = rows;
  m_MemoRowCount = rowCount;
  const size_t missions = PlayState != nullptr ? PlayState->Missions.size() : 0;
  for (size_t i = 0; i < missions; ++i) {
    const BFMissionTarget& m = PlayState->Missions[i];
    m_MemoMissions.push_back(m.FactsNow());
  }
  m_MemoRowsSeen.reserve(rowCount);
  for (const auto& row : table->AIBlockPointDataList) m_MemoRowsSeen.push_back(FactsOfRow<RowFacts>(row));
}

// Zero is stored like any other answer, so a query without a matching row walks the table once and
// not again.
int32_t BFAISwapEvaluator::RankingPoints(const PointKey& key) {
  const auto type = static_cast<size_t>(key.Type);
  if (type < kPointTypes && IgnoresKey(key.Type)) {
    if (!m_TypeKnown[type]) {
      m_TypePoints[type] = TablePoints(key);
      m_TypeKnown[type] = true;
    }
    return m_TypePoints[type];
  }
  for (const auto& [k, points] : m_PointMemo)
    if (k == key) return points;
  const int32_t points = TablePoints(key);
  m_PointMemo.emplace_back(key, points);
  return points;
}

// Reads nothing but the key, the row fields saved in RowFacts and the missions. A new condition on
// anything else would also have to enter the facts compared in RefreshPointMemo, or kept answers
// would go stale unnoticed.
int32_t BFAISwapEvaluator::TablePoints(const PointKey& key) const {
  const BFAIPointType pointType = key.Type;
  const BlockKind kind = key.Kind;
  const BlockKind kind2 = key.Kind2;
  const BlockPropKind prop = key.Prop;
  const BlockPropExtKind propExt = key.PropExt;
  const CellLayerKind cellLayer = key.Layer;
  const int32_t value01 = key.Value01;
  int32_t points = 0;
  if (PointTable != nullptr) {
    for (const auto& row : PointTable->AIBlockPointDataList) {
      if (!row || row->PointType != pointType) continue;
      bool take = false;
      switch (pointType) {
        // The order of the pair counts: a row for one kind with another does not answer for the
        // two kinds the other way round.
        case BFAIPointType::Merge:
          take = kind != BlockKind::None && kind2 != BlockKind::None && row->BlockTypeExt == kind &&
                 row->BlockTypeExt2 == kind2;
          break;
        case BFAIPointType::SpecialBlockMatch:
        case BFAIPointType::SpecialBlockMake:
          take = kind != BlockKind::None && row->BlockTypeExt == kind;
          break;
        // One row can match by kind, prop, overlay or cell layer, and any one of them will do.
        // Each is tied to its own mission, so a finished one closes only its own way in; value01
        // matters for the kind alone.
        case BFAIPointType::Gimmick:
          take = (kind != BlockKind::None && row->BlockTypeExt == kind && row->Value01 == value01 &&
                  !IsMissionComplete(BlockColor::Gimmick, kind, BlockPropKind::None, BlockPropExtKind::None,
                                     CellLayerKind::None, false)) ||
                 (prop != BlockPropKind::None && row->BlockPropType == prop &&
                  !IsMissionComplete(BlockColor::None, BlockKind::Normal, prop, BlockPropExtKind::None,
                                     CellLayerKind::None, false)) ||
                 (propExt != BlockPropExtKind::None && row->BlockPropTypeExt == propExt &&
                  !IsMissionComplete(BlockColor::None, BlockKind::Normal, BlockPropKind::None, propExt,
                                     CellLayerKind::None, false)) ||
                 (cellLayer != CellLayerKind::None && row->CellType == cellLayer &&
                  !IsMissionComplete(BlockColor::None, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None,
                                     cellLayer, false));
          break;
        // This case and the two after it look at no part of the key but the type, which is what
        // IgnoresKey relies on. If one starts to read more, it has to leave that list.
        case BFAIPointType::Animal:
          take = !IsMissionComplete(BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
                                    CellLayerKind::None, true);
          break;
        case BFAIPointType::HeartRing:
          take = !IsMissionComplete(BlockColor::HpHeart, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None,
                                    CellLayerKind::None, false);
          break;
        case BFAIPointType::NormalBlock:
          take = true;
          break;
      }
      // There is no early exit, so the last matching row wins: with matches of 10 and then 30
      // points the answer is 30, not 40.
      if (take) points = row->Point;
    }
  }
  return points;
}
