#pragma once
// Everything about the stage being played that is not the board: limits, missions, seeds,
// refill assist rates, turn-flow flags and counters, grade points, finish-time gold, the
// presentations still running and the quest counters. One instance per logic, reused for
// every start of a stage. Plain data with no view calls.
#include "game/rules/model/board_services.h"
#include "game/rules/model/mission_target.h"
#include "game/rules/model/score_calculator.h"
#include "game/rules/model/stage_start_info.h"
#include "game/data/board_types.h"

#include <cstdint>
#include <vector>

class BFBoardBlock;
class BFBoardCell;

// Which gimmick missions a stage has (bits).
enum class MissionFlag : int32_t { None = 0, Jam = 1, Frog = 2, Duck = 4 };
constexpr MissionFlag operator|(MissionFlag a, MissionFlag b) {
  return static_cast<MissionFlag>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

// The refill assists that re-roll new blocks.
enum class NewBlockAssistKind : int32_t {
  None = 0,
  ExistMatchingBlockInNewBlock = 1,
  ExistPossibleMakeSpecialBlockInNewBlock = 2,
};

class BFStagePlayState : public BFGradePointSink {
 public:
  BFStagePlayState();

  bool IsCleared = false;
  uint32_t FieldUid = 0;
  int32_t FieldLevel = 0;
  uint32_t StageUid = 0;
  int32_t MovesLeft = 0;
  int32_t MovesUsed = 0;
  bool IsBoostApplied = false;
  bool IsSkillEnabled = false;
  bool IsRemainTurnWarned = false;
  int32_t LimitValue = 0;
  StageLimitType LimitType = StageLimitType::MoveTurn;
  StageDifficulty Difficulty = StageDifficulty::Normal;
  StageKind FieldKind = StageKind::Normal;
  ::DailyFieldType DailyFieldType = ::DailyFieldType::Normal;
  StagePlayMode PlayMode = StagePlayMode::Normal;
  bool IsSnapshotEnabled = true;
  bool IsTimerRunning = false;
  float TimeLeft = 0.0f;
  std::vector<BFMissionTarget> Missions;
  int32_t DefaultSeed = 0;
  std::vector<int32_t> SeedList;
  float PlayerReFulldownRate = 0.0f;
  float PlayerReFulldownRateFactor = 0.0f;
  float PlayerDropMatchingCheckRate = 0.0f;
  float PlayerDropMatchingCheckRateFactor = 0.0f;
  float FinishTimeDropMatchingCheckRate = 0.0f;
  float FinishTimeDropMatchingCheckRateFactor = 0.0f;
  bool IsFinishTime = false;
  bool IsSelectMode = false;
  MissionFlag MissionFlags = MissionFlag::None;
  int32_t FinishTimeRewardGold = 0;
  int32_t ComboCount = 0;
  int32_t CascadeStepDownCount = 0;
  uint32_t TotalStepDownCount = 0;
  int32_t GradePoint = 0;
  int32_t TurnGradePoint = 0;
  int32_t RevivalCount = 0;
  bool IsFishUpgraded = false;
  bool IsNoMoveDraw = false;
  bool IsPlayStarted = false;
  std::vector<BlockKind> TurnSuppliedKinds;
  BFQuestCounter QuestCounter;
  bool IsFinishTimeSkipped = false;
  int32_t PendingActionCount = 0;
  int32_t PendingSkillCollectCount = 0;
  int32_t PendingCarpetCount = 0;
  int32_t PendingEffectCount = 0;
  float LastArrowShowTime = 0.0f;
  int32_t PendingQuestValue = 0;
  bool IsPendingQuestComplete = false;
  int32_t ChocolateCount = 0;
  int32_t OilCount = 0;

  // --- life cycle and set-up ---
  // Clears every per-play value; the stage identity, the default seed, the assist rates and
  // IsCleared stay (set-up and the end of the stage overwrite them).
  void Reset();
  void SetupStage(const StageStartInfo& start, uint32_t fieldUid, StageDifficulty difficulty, int32_t defaultSeed);
  void SetStageMapParams(uint32_t stageUid, float reFulldownRate, float reFulldownRateFactor,
                         float dropMatchingCheckRate, float dropMatchingCheckRateFactor,
                         float finishTimeDropMatchingCheckRate, float finishTimeDropMatchingCheckRateFactor);
  // The seed for the board's generator: the default seed without alternatives; otherwise one
  // alternative not played since the stage was last switched to, kept in the local used-seed
  // record so that every alternative is played once before any repeats.
  int32_t PickRandomSeed();

  // --- limit and moves ---
  void ConsumeMove();
  void AddMoves(int32_t n) { MovesLeft += n; }
  void ClearMovesLeft() { MovesLeft = 0; }
  bool HasUsedMove() const { return MovesUsed > 0; }
  void StartTimer() { IsTimerRunning = true; }
  // Once per frame with the frame's delta time.
  void TickTimer(float deltaTime);
  bool IsTimeUp() const { return TimeLeft <= 0.0f; }
  bool IsLimitExhausted() const;
  // Sets (not adds) the revival amount of the contents table; nothing without that table.
  void ApplyRevival(bool byAdvert);
  void CountRevival() { ++RevivalCount; }
  int32_t GetClearRewardGold() const;

  // --- counters of the turn flow ---
  void IncCombo() { ++ComboCount; }
  void ResetCombo() { ComboCount = 0; }
  void IncCascadeStepDownCount() { ++CascadeStepDownCount; }
  void ResetCascadeStepDownCount() { CascadeStepDownCount = 0; }
  void IncTotalStepDownCount() { ++TotalStepDownCount; }
  // The score type does not change the points here; the calculator has chosen them.
  void AddGradePoint(BFScoreType type, int32_t points);
  void AddGradePoint(int32_t points) override;
  void ResetTurnGradePoint() { TurnGradePoint = 0; }
  float GetAssistRate(NewBlockAssistKind kind) const;
  // Finish-time gold: counted and true only during the finish time.
  bool AddTrackedCounter(int32_t gold);
  void AddTurnSuppliedKind(BlockKind kind);
  bool IsTurnSuppliedKind(BlockKind kind) const;
  void ClearTurnSuppliedKinds() { TurnSuppliedKinds.clear(); }
  int32_t GetFishCount() const { return IsFishUpgraded ? 5 : 3; }
  void SetFishUpgraded() { IsFishUpgraded = true; }

  // --- presentations still running; an End never goes below 0 ---
  void BeginPendingAction() { ++PendingActionCount; }
  void EndPendingAction() { Decrement(PendingActionCount); }
  void BeginSkillCollect() { ++PendingSkillCollectCount; }
  void EndSkillCollect() { Decrement(PendingSkillCollectCount); }
  void BeginCarpetFlight() { ++PendingCarpetCount; }
  void EndCarpetFlight() { Decrement(PendingCarpetCount); }
  void BeginPendingEffect() { ++PendingEffectCount; }
  void EndPendingEffect() { Decrement(PendingEffectCount); }
  bool HasPendingActions() const;
  void ClearPendingCounters();

  // --- quest progress display ---
  bool AddPendingQuestValue(int32_t value);
  void ClearPendingQuestValue();

  // --- missions: the first target in list order that matches the query ---
  const BFMissionTarget* FindMission(const BFMissionQuery& query) const;
  BFMissionTarget* FindMission(const BFMissionQuery& query);
  // Inline: every collected block asks it.
  int32_t FindMissionIndex(const BFMissionQuery& query) const {
    for (size_t i = 0; i < Missions.size(); ++i)
      if (query.MatchedBy(Missions[i])) return static_cast<int32_t>(i);
    return -1;
  }
  bool IsMissionComplete(const BFMissionQuery& query) const;
  // Some incomplete target matches (a complete first match does not hide later ones).
  bool IsMissionOpen(const BFMissionQuery& query) const;
  bool NeedsColor(BlockColor colour) const;
  bool CollectBlock(const BFBoardBlock& block);
  bool CollectCell(const BFBoardCell& cell);
  bool RaiseBlockMissionTarget(const BFBoardBlock& block);
  // Also raises a complete target, which opens it again.
  bool RaiseCellMissionTarget(const BFBoardCell& cell);
  int32_t GetMissionRemainFor(const BFMissionQuery& query) const;
  int32_t GetMissionRemainFor(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                              CellLayerKind layer, bool special = false) const {
    return GetMissionRemainFor(BFMissionQuery{colour, kind, prop, propExt, layer, special});
  }
  // -1 outside the list, 0 for a complete target.
  int32_t GetMissionRemain(int32_t index) const;
  int32_t GetTotalMissionRemain() const;
  int32_t MissionCount() const { return static_cast<int32_t>(Missions.size()); }
  // Both inline: the collection of every block asks them.
  const BFMissionTarget* GetMission(int32_t index) const {
    if (index < 0 || index >= MissionCount()) return nullptr;
    return &Missions[static_cast<size_t>(index)];
  }
  BFMissionTarget* GetMissionAt(int32_t index) {
    if (index < 0 || index >= MissionCount()) return nullptr;
    return &Missions[static_cast<size_t>(index)];
  }
  bool AllMissionsComplete() const;
  bool HasFlags(MissionFlag mask) const;

  // --- quest counters; none changes during the finish time ---
  void CountColorCollected(BlockColor colour) {
    if (IsFinishTime) return;
    if (int32_t* counter = QuestCounter.ColorCounter(colour)) ++*counter;
  }
  void CountSpecialMade(BlockKind kind);
  void CountSpecialMerge();
  void CountSkillUse();
  int32_t GetSkillUseCount() const { return QuestCounter.UseSkillCount; }

  // The records, quests and analytics of the game around the board; null in tools and tests
  // that keep none. Not owned; Reset keeps it.
  IBFBoardServices* Services() const { return m_Services; }
  void SetServices(IBFBoardServices* services) { m_Services = services; }

 private:
  IBFBoardServices* m_Services = nullptr;
  static void Decrement(int32_t& count) {
    if (count > 0) --count;
  }
};
