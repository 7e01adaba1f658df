#pragma once
// The computer player's choice of move. The candidates are the board's possible moves (the
// groups of one swap share a candidate) or the blocks a skill could be aimed at; each is
// played through by the swap simulator, which counts what it would destroy and collect with
// the points of the AI table (LookupPoints). The scores favour the stage's open missions,
// grow as the moves run out and prefer the lowest row; a random tie value orders equal
// scores and the profile's miss rate makes the player pass over its best move now and then.
//
// Every random draw comes from the stage's generator in a fixed order (tie values in list
// order, then the miss draws), so a replay from the same seed makes the same choices.
#include "game/data/board_types.h"
#include "game/data/content_records.h"
#include "game/rules/model/match_records.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/resolve/skill_effect.h"
#include "game/rules/resolve/swap_simulation_tally.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class BFAICategory;
class BFBoardBlock;
class BFBoardModel;
class BFMatchScanner;
class BFRandom;
class BFStagePlayState;
class BFStepDownSystem;
class IngameInputQueue;
class IngamePlayer;
class IngamePlayerList;

enum class BFAIStrategyType : int32_t { Block = 0, Skill = 1 };

// The point types of the AI table's rows.
using BFAIPointType = BFAIBlockPointType;

class BFAISwapEvaluator;

// Plays one candidate through on the evaluator's board and counts its outcome into the
// candidate's tally, taking every point from the evaluator's LookupPoints and keeping the
// per-candidate accounting in the evaluator's fields (reset before each call). Block mode:
// each group of the candidate in order; Skill mode: the candidate's skill at its TargetCell.
// The board must be exactly as it was when the call returns.
class IBFSwapSimulator {
 public:
  virtual ~IBFSwapSimulator() = default;
  virtual void SimulateCandidate(BFAISwapEvaluator& evaluator, SwapSimulationTally& candidate,
                                 BFAIStrategyType mode) = 0;
};

class BFAISwapEvaluator {
 public:
  static constexpr size_t kListCapacity = 64;
  // Moves left 1..10 give 320 - 30 x moves; other counts no bonus.
  static constexpr int32_t kMissionBonusMoves = 10;
  static constexpr int32_t MissionBonusFor(int32_t movesLeft) {
    return movesLeft >= 1 && movesLeft <= kMissionBonusMoves ? 320 - 30 * movesLeft : 0;
  }

  BFAISwapEvaluator();
  ~BFAISwapEvaluator();
  // Drops the room and the table answers the evaluators gone left on this thread: the next
  // evaluator starts with none, as the first of the process does. For tests that need a fresh
  // start.
  static void ResetThreadCache();
  // Tallies point at this evaluator's bonus table and mission view: never copied or moved.
  BFAISwapEvaluator(const BFAISwapEvaluator&) = delete;
  BFAISwapEvaluator& operator=(const BFAISwapEvaluator&) = delete;

  // Stores the references (none is required; a missing one turns its part of the scoring
  // off), takes the AI table from the program's tables, empties the candidates and refills
  // the mission bonus table. The player, player list, scanner, input queue, step-down
  // system and block-control entry are kept for the computer player but not used here.
  bool Init(BFStagePlayState* playState, IngamePlayer* player, IngamePlayerList* playerList, BFBoardModel* board,
            BFRandom* random, BFMatchScanner* scanner, IngameInputQueue* inputQueue, BFStepDownSystem* stepDown,
            std::shared_ptr<const BFAIData> aiData, std::shared_ptr<const BFAIBlockControlData> blockControl);
  // Drops every reference Init stored, the AI table and the candidates; the simulator stays.
  void Release();

  // Not owned; without one every candidate scores only its row bonus.
  void SetSimulator(IBFSwapSimulator* simulator) { m_Simulator = simulator; }
  IBFSwapSimulator* Simulator() const { return m_Simulator; }

  // --- candidates ---
  // One candidate per swap: groups that swap the same two cells (either way) share one,
  // except Line2 and Active groups, which always stand alone. The groups stay the caller's.
  void BuildFromMoves(const std::vector<MatchGroup*>& groups);
  // One skill candidate per block, aimed at the block's cell.
  void BuildFromTargets(BFSkillEffectType skillEffectType, const std::vector<BFBoardBlock*>& blocks);

  // Simulates and ranks the candidates and returns the choice; the candidate list is empty
  // afterwards. The answer stays valid until the next Build... or Release. Null when there
  // was no candidate.
  SwapSimulationTally* ChooseBest(BFAIStrategyType mode);
  // ChooseBest up to the answer: afterwards Candidates holds the top tier, choice first.
  void RankCandidates(BFAIStrategyType mode);

  // The points of one event of a simulated move; 0 when the row's mission is complete, and
  // for a given block once it has earned points as often as its hit points and colour allow
  // in this candidate (cells of a multi-cell block share one count).
  int32_t LookupPoints(BFAIPointType pointType, BlockKind kind, BlockKind kind2, BlockPropKind prop,
                       BlockPropExtKind propExt, CellLayerKind cellLayer, int32_t value01, const BFBoardBlock* block);
  // LookupPoints(type, block.Kind, None..., 0, &block) for a type whose rows answer alike
  // whatever the key (NormalBlock, HeartRing, Animal): the hit of a block's own colour.
  int32_t BlockHitPoints(BFAIPointType type, const BFBoardBlock& block);
  // BlockHitPoints(NormalBlock, block) for a block with neither gimmick nor overlay, whose key
  // and BlockPoint the caller passes: inline, for the many plain hits of a ranking.
  int32_t PlainHitPoints(const BFBoardBlock& block, uint32_t key, int32_t cap) {
    constexpr auto t = static_cast<size_t>(BFAIPointType::NormalBlock);
    if (!m_Ranking || !m_TypeKnown[t]) return BlockHitPoints(BFAIPointType::NormalBlock, block);
    const int32_t points = m_TypePoints[t];
    for (auto& entry : HitCounts) {
      if (entry.first != key) continue;
      if (entry.second >= cap) return 0;
      if (points >= 1) ++entry.second;
      return points;
    }
    if (points >= 1) HitCounts.emplace_back(key, 1);
    return points;
  }
  // How many times a block may earn points in one candidate.
  static int32_t BlockPoint(const BFBoardBlock& block);
  // The scoring hits of the current candidate on a block key (parent uid, else uid).
  int32_t HitCount(uint32_t key) const;
  // Clears what the simulator remembers about the candidate being simulated.
  void ResetCandidateAccounting();

  const std::vector<SwapSimulationTally*>& GetCandidates() const { return Candidates; }
  const BFMissionBonusTable& GetMissionBonusTable() const { return MissionBonusTable; }

  // --- per-candidate accounting of the simulator ---
  bool BigCandyCounted = false;
  bool IceBrickBoxCounted = false;
  std::vector<int32_t> CountedRulers;
  std::vector<uint32_t> JamUids;
  // Blocks of the match (or colour list) being simulated.
  std::vector<BFBoardBlock*> WorkBlocks;
  // False only while RankCandidates simulates a board without a duck: the simulator then skips
  // its walks up the fall chains looking for one.
  bool BoardMayHaveDucks = true;
  // The same per duck kind: a walk looks for one kind only.
  bool BoardMayHaveDuck1x1 = true;
  bool BoardMayHaveDuck2x2 = true;
  // The same for chocolate, which a hit next to it counts.
  bool BoardMayHaveChocolate = true;
  // The same for a jam layer, which no simulation spreads onto a cell.
  bool BoardMayHaveJam = true;
  // Whether an open mission collects blocks of the colour; while RankCandidates runs, each
  // colour is asked of the play state once.
  bool NeedsColour(BlockColor colour);
  // Non-zero while RankCandidates simulates, and different for every call of any evaluator:
  // what the simulator learns of the board then holds until the next.
  uint64_t RankingId() const { return m_Ranking ? m_RankingSerial : 0; }

  // --- references (not owned) ---
  BFStagePlayState* PlayState = nullptr;
  BFBoardModel* Board = nullptr;
  BFRandom* Random = nullptr;
  std::shared_ptr<const BFAIData> AIData;
  std::shared_ptr<const BFAICategory> PointTable;
  IngamePlayer* Player = nullptr;
  IngamePlayerList* PlayerList = nullptr;
  BFMatchScanner* Scanner = nullptr;
  IngameInputQueue* InputQueue = nullptr;
  BFStepDownSystem* StepDown = nullptr;
  std::shared_ptr<const BFAIBlockControlData> BlockControl;

 private:
  // The play state's missions as the tallies ask for them.
  class MissionView final : public IBFMissionQuery {
   public:
    const BFStagePlayState* State = nullptr;
    int32_t FindMissionIndex(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                             CellLayerKind layer, bool special) const override;
    bool IsMissionComplete(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                           CellLayerKind layer, bool special) const override;
    int32_t MovesLeft() const override;
  };

  SwapSimulationTally* NewCandidate();
  bool IsMissionComplete(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                         CellLayerKind layer, bool special) const;
  void ApplyLastItemMultipliers();
  void ApplyLowRowBonus(BFAIStrategyType mode);
  // Draws the tie values and the misses and leaves the top tier, choice first.
  void RankTopTier();

  std::vector<SwapSimulationTally*> Candidates;
  BFMissionBonusTable MissionBonusTable;
  // (block key, scoring hits) of the current candidate.
  std::vector<std::pair<uint32_t, int32_t>> HitCounts;

  MissionView m_Missions;
  // Set while RankCandidates simulates: the play state cannot change then.
  bool m_Ranking = false;
  uint64_t m_RankingSerial = 0;
  // Per basic colour, from Red: -1 not asked yet, else NeedsColor's answer.
  std::array<int8_t, 6> m_ColourNeed{};
  // What LookupPoints asks of the table, apart from the block's own cap.
  struct PointKey {
    BFAIPointType Type;
    BlockKind Kind;
    BlockKind Kind2;
    BlockPropKind Prop;
    BlockPropExtKind PropExt;
    CellLayerKind Layer;
    int32_t Value01;
    bool operator==(const PointKey&) const = default;
  };
  // The table's answers, kept from one ranking to the next while the table (its rows as they
  // stand, read as fixed while the evaluator holds the table) and what the answers ask of the
  // missions are the same. Init and Release hand them to the thread's keep, where the next
  // evaluator on the same table and missions (the next game's) takes them up once the rows
  // still read as they did.
  std::vector<std::pair<PointKey, int32_t>> m_PointMemo;
  using MissionFacts = BFMissionTarget::Facts;
  // What an answer reads of a row.
  struct RowFacts {
    const void* Row;
    BFAIPointType Type;
    BlockKind Kind;
    BlockKind Kind2;
    BlockPropKind Prop;
    BlockPropExtKind PropExt;
    CellLayerKind Layer;
    int32_t Value01;
    int32_t Point;
    bool operator==(const RowFacts&) const = default;
  };
  // Held, so that no other table can take its place at the same address while kept.
  std::shared_ptr<const BFAICategory> m_MemoTable;
  const void* m_MemoRows = nullptr;
  size_t m_MemoRowCount = 0;
  std::vector<MissionFacts> m_MemoMissions;
  // The rows as the answers read them.
  std::vector<RowFacts> m_MemoRowsSeen;
  // Empties the kept answers unless they still hold, then takes up kept ones that do.
  void RefreshPointMemo();
  // Hands the answers to the thread's keep and empties them.
  void ForgetPointMemo();
  bool MissionsAre(const std::vector<MissionFacts>& facts) const;
  bool RowsRead(const std::vector<RowFacts>& rows) const;
  struct KeptAnswers;
  void SwapAnswers(KeptAnswers& kept);
  // The rows of these types answer the same whatever the key: one answer per type.
  static constexpr size_t kPointTypes = static_cast<size_t>(BFAIPointType::NormalBlock) + 1;
  static bool IgnoresKey(BFAIPointType type) {
    return type == BFAIPointType::NormalBlock || type == BFAIPointType::HeartRing || type == BFAIPointType::Animal;
  }
  std::array<int32_t, kPointTypes> m_TypePoints{};
  std::array<bool, kPointTypes> m_TypeKnown{};
  // The mission bonus per query while RankCandidates runs, for the tallies on this
  // evaluator's missions and table.
  SwapMissionBonusMemo m_BonusMemo;
  int32_t RankingPoints(const PointKey& key);
  int32_t TablePoints(const PointKey& key) const;
  // BuildFromMoves' search: per grid cell and direction (right, down) the candidate of that
  // swap, -1 for none; the slots it set; the swaps of other cells with their candidates.
  std::vector<int32_t> m_SwapSlots;
  std::vector<size_t> m_TouchedSlots;
  struct SwapKey {
    BoardCoord A;
    BoardCoord B;
    size_t Candidate;
  };
  std::vector<SwapKey> m_SwapKeys;
  IBFSwapSimulator* m_Simulator = nullptr;
  // Tallies are reused from here by every Build... call; Candidates points into it.
  std::vector<std::unique_ptr<SwapSimulationTally>> m_TallyStore;
  size_t m_TalliesUsed = 0;
  // Sort scratch: (key, position in the list).
  std::vector<std::pair<int64_t, size_t>> m_SortKeys;
  std::vector<SwapSimulationTally*> m_SortScratch;
  // The lists and tallies of the last evaluator gone on this thread: the next one (the next
  // game's) starts from their room instead of allocating its own.
  struct Spare;
  static Spare& SpareStorage();
  void KeepStorage();
  void SwapStorage(Spare& spare);
};
