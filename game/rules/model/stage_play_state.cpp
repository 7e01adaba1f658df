/*
 * Keeps the limits, missions, counters and flags of the stage being played and answers questions
 * about them. SetupStage expects a Reset before it, and PickRandomSeed must run after SetupStage
 * and SetStageMapParams, because it reads the seed list, the default seed and the stage uid they
 * store. During play the moves or the clock run down, while collected blocks and cells are matched
 * against Missions through a query. IsFinishTime changes many answers: grade points stop feeding
 * the turn total, finish-time gold starts to count, and the quest counters stand still.
 */
#include "game/rules/model/stage_play_state.h"

#include "engine/core/log.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/core/random.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"

#include <algorithm>

// Clearing a vector keeps its capacity, so this one reserve serves later stages too; a list of
// more than 16 seeds simply grows.
BFStagePlayState::BFStagePlayState() { SeedList.reserve(16); }

// Until SetupStage runs, the state is a move limit with no moves left, so IsLimitExhausted answers
// true in that gap.
void BFStagePlayState::Reset() {
  QuestCounter.Reset();
  PendingQuestValue = 0;
  IsPendingQuestComplete = false;
  FinishTimeRewardGold = 0;
  ComboCount = 0;
  CascadeStepDownCount = 0;
  TotalStepDownCount = 0;
  GradePoint = 0;
  TurnGradePoint = 0;
  RevivalCount = 0;
  ClearPendingCounters();
  LastArrowShowTime = 0.0f;
  IsSkillEnabled = false;
  IsFinishTime = false;
  IsSelectMode = false;
  IsPlayStarted = false;
  IsFishUpgraded = false;
  IsNoMoveDraw = false;
  IsFinishTimeSkipped = false;
  IsBoostApplied = false;
  IsRemainTurnWarned = false;
  MissionFlags = MissionFlag::None;
  MovesLeft = 0;
  MovesUsed = 0;
  LimitValue = 0;
  LimitType = StageLimitType::MoveTurn;
  Difficulty = StageDifficulty::Normal;
  FieldKind = StageKind::Normal;
  DailyFieldType = ::DailyFieldType::Normal;
  PlayMode = StagePlayMode::Normal;
  TimeLeft = 0.0f;
  IsTimerRunning = false;
  ChocolateCount = 0;
  OilCount = 0;
  SeedList.clear();
  Missions.clear();
  TurnSuppliedKinds.clear();
  IsSnapshotEnabled = true;
}

// Writes the limits, modes, seeds and missions but not counters such as MovesUsed or ComboCount,
// which keep the last stage's values unless Reset came first.
void BFStagePlayState::SetupStage(const StageStartInfo& start, uint32_t fieldUid, StageDifficulty difficulty,
                                  int32_t defaultSeed) {
  FieldUid = fieldUid;
  FieldLevel = start.Level;
  Difficulty = difficulty;
  FieldKind = start.StageKind;
  DailyFieldType = start.DailyFieldType;
  IsSkillEnabled = start.SkillEnabled;

  const BFStageMapData& map = start.StageMap;
  LimitType = map.StageMode;
  // One map number feeds both kinds of limit: 30 gives MovesLeft 30 and TimeLeft 30.0, and
  // LimitType decides which of them ends the stage. The clock stands still until StartTimer.
  LimitValue = map.MaxMoveTurnCount;
  MovesLeft = map.MaxMoveTurnCount;
  TimeLeft = static_cast<float>(map.MaxMoveTurnCount);

  // Infinite wins over daily: an infinite start on a daily field plays as Infinite while FieldKind
  // stays Daily.
  if (start.IsInfinite)
    PlayMode = StagePlayMode::Infinite;
  else
    PlayMode = FieldKind == StageKind::Daily ? StagePlayMode::Daily : StagePlayMode::Normal;

  DefaultSeed = defaultSeed;
  SeedList.clear();
  SeedList.insert(SeedList.end(), start.SubRandomSeedList.begin(), start.SubRandomSeedList.end());

  MissionFlags = MissionFlag::None;
  Missions.clear();
  for (const auto& data : map.MissionDataList) {
    // Null entries leave no gap, so an index into Missions may differ from the one in the map:
    // with A, null, B the target for B gets index 1.
    if (!data) continue;
    BFMissionTarget target;
    target.Setup(data->GetTargetCount(), data->BlockType, data->BlockTypeExt, data->BlockPropType,
                 data->BlockPropTypeExt, data->CellType, data->IsAnimal);
    Missions.push_back(target);
    // An animal mission is collected like the rest but sets no gimmick flag. For the others the
    // bits add up: a jam and a frog mission give 1 | 2 = 3.
    if (data->IsAnimal) continue;
    if (data->CellType == CellLayerKind::Jam)
      MissionFlags = MissionFlags | MissionFlag::Jam;
    else if (data->BlockTypeExt == BlockKind::G_Duck1x1 || data->BlockTypeExt == BlockKind::G_Duck2x2)
      MissionFlags = MissionFlags | MissionFlag::Duck;
    else if (data->BlockTypeExt == BlockKind::G_Frog)
      MissionFlags = MissionFlags | MissionFlag::Frog;
  }
}

void BFStagePlayState::SetStageMapParams(uint32_t stageUid, float reFulldownRate, float reFulldownRateFactor,
                                         float dropMatchingCheckRate, float dropMatchingCheckRateFactor,
                                         float finishTimeDropMatchingCheckRate,
                                         float finishTimeDropMatchingCheckRateFactor) {
  StageUid = stageUid;
  PlayerReFulldownRate = reFulldownRate;
  PlayerReFulldownRateFactor = reFulldownRateFactor;
  PlayerDropMatchingCheckRate = dropMatchingCheckRate;
  PlayerDropMatchingCheckRateFactor = dropMatchingCheckRateFactor;
  FinishTimeDropMatchingCheckRate = finishTimeDropMatchingCheckRate;
  FinishTimeDropMatchingCheckRateFactor = finishTimeDropMatchingCheckRateFactor;
}

// The used-seed record holds one stage at a time, so the pick depends on whether it belongs to
// this stage, to another one or cannot be loaded. In the last case the draw is from the whole list
// and nothing is saved.
int32_t BFStagePlayState::PickRandomSeed() {
  std::optional<BFUsedSeeds> record = m_Services != nullptr ? m_Services->LoadUsedSeeds() : std::nullopt;
  if (!record)
    engine::LogWarning(
        "BFStagePlayState: 사용한 시드 기록이 없습니다 (no used-seed record; seeds are picked without it)");
  // Owner 0 marks a record that no stage has claimed, and it counts as our own. A missing record
  // also gives 0, which keeps it out of the branches for another stage's record.
  const uint32_t owner = record ? record->StageMapUID : 0;
  const bool ownRecord = owner == 0 || owner == StageUid;
  // Dereferences both the record and the services, so call it only when a record was loaded; a
  // loaded record implies that the services exist.
  const auto resetRecord = [&] {
    *record = BFUsedSeeds{};
    m_Services->SaveUsedSeeds(*record);
  };

  if (SeedList.empty()) {
    // Another stage's record is dropped even though no seed is drawn, so going back to that stage
    // later starts its list afresh.
    if (record && !ownRecord) resetRecord();
    return DefaultSeed;
  }

  std::vector<int32_t> candidates;
  if (record && ownRecord) {
    const auto& used = record->Seeds;
    for (int32_t seed : SeedList)
      if (std::find(used.begin(), used.end(), seed) == used.end()) candidates.push_back(seed);
  }
  // With seeds 11, 12, 13 and 11, 13 used, only 12 is left. Once all three are used the list comes
  // out empty, the record is wiped and all three are open again; another stage's record is wiped
  // the same way.
  if (candidates.empty() || !ownRecord) {
    if (record) resetRecord();
    candidates = SeedList;
  }
  if (candidates.empty()) return DefaultSeed;

  BFRandom random;
  random.SetSeed(0);  // seeded from the clock
  // The result indexes the vector directly, so this relies on Range leaving out its upper bound.
  const int32_t chosen = candidates[static_cast<size_t>(random.Range(0, static_cast<int32_t>(candidates.size())))];

  if (record) {
    record->StageMapUID = StageUid;
    // A seed listed twice is stored once, and that one entry rules out both copies in later picks.
    if (std::find(record->Seeds.begin(), record->Seeds.end(), chosen) == record->Seeds.end())
      record->Seeds.push_back(chosen);
    m_Services->SaveUsedSeeds(*record);
  }
  return chosen;
}

void BFStagePlayState::ConsumeMove() {
  // At zero both counters stop, so MovesUsed grows only by moves that were taken off MovesLeft.
  if (MovesLeft <= 0) return;
  --MovesLeft;
  ++MovesUsed;
}

void BFStagePlayState::TickTimer(float deltaTime) {
  if (LimitType != StageLimitType::Time || !IsTimerRunning) return;
  // The clamp absorbs a long frame: 0.01 s left and a delta of 0.03 give exactly 0, not a negative
  // time.
  TimeLeft = std::max(0.0f, TimeLeft - deltaTime);
}

// Reads only the value that belongs to the limit type, whereas IsTimeUp looks at TimeLeft whatever
// the type is.
bool BFStagePlayState::IsLimitExhausted() const {
  switch (LimitType) {
    case StageLimitType::Time:
      return TimeLeft <= 0.0f;
    case StageLimitType::MoveTurn:
      return MovesLeft <= 0;
  }
  return false;
}

// RevivalCount is not touched here; CountRevival is a separate call. The advert choice matters
// only under a move limit, as a time limit gets the same seconds either way.
void BFStagePlayState::ApplyRevival(bool byAdvert) {
  const BFContentsCommonCategory* contents = BFSingleton<BFContentsCommonCategory>::Instance();
  if (contents == nullptr) {
    engine::LogError("BFStagePlayState: 부활 값을 읽을 콘텐츠 테이블이 없습니다 (no contents table for the revival)");
    return;
  }
  if (LimitType == StageLimitType::Time)
    TimeLeft = static_cast<float>(contents->RevivalTimeSec);
  else if (LimitType == StageLimitType::MoveTurn)
    MovesLeft = byAdvert ? contents->RewardAdsRevivalMoveTurn : contents->RevivalMoveTurn;
}

int32_t BFStagePlayState::GetClearRewardGold() const {
  const BFContentsCommonCategory* contents = BFSingleton<BFContentsCommonCategory>::Instance();
  if (contents == nullptr) return 0;
  switch (Difficulty) {
    case StageDifficulty::Hard:
      return contents->IngameClearRewardGoldHard;
    case StageDifficulty::Daily:
      return contents->IngameClearRewardGoldDaily;
    // Every difficulty without its own case is paid the normal gold.
    default:
      return contents->IngameClearRewardGoldNormal;
  }
}

void BFStagePlayState::AddGradePoint(BFScoreType, int32_t points) { AddGradePoint(points); }

void BFStagePlayState::AddGradePoint(int32_t points) {
  GradePoint += points;
  // With 500 total and 120 in the turn, 30 points give 530 and 150 in normal play, but 530 and 120
  // during the finish time.
  if (!IsFinishTime) TurnGradePoint += points;
}

// The rate grows in a straight line with the combo and is not clamped: base 0.2, factor 0.05 and
// combo 3 give 0.35. During the finish time only the matching-block assist keeps a rate; the
// special-block assist drops to 0.
float BFStagePlayState::GetAssistRate(NewBlockAssistKind kind) const {
  const auto c = static_cast<float>(ComboCount);
  if (IsFinishTime) {
    if (kind == NewBlockAssistKind::ExistMatchingBlockInNewBlock)
      return FinishTimeDropMatchingCheckRate + FinishTimeDropMatchingCheckRateFactor * c;
    return 0.0f;
  }
  switch (kind) {
    case NewBlockAssistKind::ExistMatchingBlockInNewBlock:
      return PlayerDropMatchingCheckRate + PlayerDropMatchingCheckRateFactor * c;
    case NewBlockAssistKind::ExistPossibleMakeSpecialBlockInNewBlock:
      return PlayerReFulldownRate + PlayerReFulldownRateFactor * c;
    default:
      return 0.0f;
  }
}

bool BFStagePlayState::AddTrackedCounter(int32_t gold) {
  if (!IsFinishTime) return false;
  FinishTimeRewardGold += gold;
  return true;
}

// Keeps the list free of duplicates. The block supply reads it to refuse a limited kind already
// drawn this turn, until ClearTurnSuppliedKinds empties it.
void BFStagePlayState::AddTurnSuppliedKind(BlockKind kind) {
  if (!IsTurnSuppliedKind(kind)) TurnSuppliedKinds.push_back(kind);
}

bool BFStagePlayState::IsTurnSuppliedKind(BlockKind kind) const {
  return std::find(TurnSuppliedKinds.begin(), TurnSuppliedKinds.end(), kind) != TurnSuppliedKinds.end();
}

bool BFStagePlayState::HasPendingActions() const {
  return PendingActionCount > 0 || PendingSkillCollectCount > 0 || PendingCarpetCount > 0 || PendingEffectCount > 0;
}

void BFStagePlayState::ClearPendingCounters() {
  PendingActionCount = 0;
  PendingSkillCollectCount = 0;
  PendingCarpetCount = 0;
  PendingEffectCount = 0;
}

// False tells the caller that the value was dropped because the finish time is running.
bool BFStagePlayState::AddPendingQuestValue(int32_t value) {
  if (IsFinishTime) return false;
  PendingQuestValue += value;
  return true;
}

void BFStagePlayState::ClearPendingQuestValue() {
  PendingQuestValue = 0;
  IsPendingQuestComplete = false;
}

// --- missions ---

const BFMissionTarget* BFStagePlayState::FindMission(const BFMissionQuery& query) const {
  for (const BFMissionTarget& target : Missions)
    if (query.MatchedBy(target)) return &target;
  return nullptr;
}

BFMissionTarget* BFStagePlayState::FindMission(const BFMissionQuery& query) {
  // as_const selects the const overload; without it this method would call itself without end.
  // Casting the const away again is valid because this object is not const here.
  return const_cast<BFMissionTarget*>(std::as_const(*this).FindMission(query));
}

bool BFStagePlayState::IsMissionComplete(const BFMissionQuery& query) const {
  const BFMissionTarget* target = FindMission(query);
  return target != nullptr && target->IsComplete();
}

bool BFStagePlayState::IsMissionOpen(const BFMissionQuery& query) const {
  for (const BFMissionTarget& target : Missions)
    if (target.IsIncomplete() && query.MatchedBy(target)) return true;
  return false;
}

bool BFStagePlayState::NeedsColor(BlockColor colour) const {
  // A plain block of a colour matches only a mission of that same colour, so the others are
  // passed over without the full match; the computer player asks this for every cell it tries.
  const BFMissionQuery query{colour, BlockKind::Normal};
  for (const BFMissionTarget& target : Missions)
    if (target.Color == colour && target.IsIncomplete() && query.MatchedBy(target)) return true;
  return false;
}

// Only the first matching target is tried, so one block advances at most one mission, and a
// complete target is never counted further.
bool BFStagePlayState::CollectBlock(const BFBoardBlock& block) {
  BFMissionTarget* target = FindMission(BFMissionQuery{block.Color, block.Kind});
  return target != nullptr && target->IsIncomplete() && target->TryCollect();
}

bool BFStagePlayState::CollectCell(const BFBoardCell& cell) {
  BFMissionQuery query;
  // Only the layer is set, so the match rests on it and on the defaults of the other query fields.
  query.Layer = cell.Layer;
  BFMissionTarget* target = FindMission(query);
  return target != nullptr && target->IsIncomplete() && target->TryCollect();
}

bool BFStagePlayState::RaiseBlockMissionTarget(const BFBoardBlock& block) {
  BFMissionTarget* target = FindMission(BFMissionQuery{block.Color, block.Kind});
  return target != nullptr && target->IsIncomplete() && target->RaiseTarget();
}

bool BFStagePlayState::RaiseCellMissionTarget(const BFBoardCell& cell) {
  BFMissionQuery query;
  query.Layer = cell.Layer;
  BFMissionTarget* target = FindMission(query);
  return target != nullptr && target->RaiseTarget();
}

// The -1 separates "no such mission" from "nothing left"; the block supply treats the first as
// unlimited and the second as a refusal.
int32_t BFStagePlayState::GetMissionRemainFor(const BFMissionQuery& query) const {
  const BFMissionTarget* target = FindMission(query);
  return target != nullptr ? target->Remaining() : -1;
}

int32_t BFStagePlayState::GetMissionRemain(int32_t index) const {
  const BFMissionTarget* target = GetMission(index);
  if (target == nullptr) return -1;
  return target->IsComplete() ? 0 : target->Remaining();
}

// Complete targets are skipped, so whatever Remaining gives for them cannot offset what the open
// ones still need.
int32_t BFStagePlayState::GetTotalMissionRemain() const {
  int32_t total = 0;
  for (const BFMissionTarget& target : Missions)
    if (target.IsIncomplete()) total += target.Remaining();
  return total;
}

// A stage without missions counts as complete, since all_of is true for an empty range.
bool BFStagePlayState::AllMissionsComplete() const {
  return std::all_of(Missions.begin(), Missions.end(), [](const BFMissionTarget& t) { return t.IsComplete(); });
}

bool BFStagePlayState::HasFlags(MissionFlag mask) const {
  const auto m = static_cast<int32_t>(mask);
  // Every bit of the mask must be present: flags 5 (Jam and Duck) against mask 3 (Jam and Frog)
  // leave 1, so the answer is false. An empty mask is always satisfied.
  return (static_cast<int32_t>(MissionFlags) & m) == m;
}

// --- quest counters ---

void BFStagePlayState::CountSpecialMade(BlockKind kind) {
  if (IsFinishTime) return;
  switch (kind) {
    case BlockKind::Fish:
      ++QuestCounter.FishMakeCount;
      break;
    // Both stripe directions share one counter; kinds without a case here are not counted.
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      ++QuestCounter.StripeMakeCount;
      break;
    case BlockKind::CandyBomb:
      ++QuestCounter.CandyBombMakeCount;
      break;
    case BlockKind::CandyRainbow:
      ++QuestCounter.CandyRainbowMakeCount;
      break;
    default:
      break;
  }
}

void BFStagePlayState::CountSpecialMerge() {
  if (!IsFinishTime) ++QuestCounter.SpecialBlockMerge;
}

void BFStagePlayState::CountSkillUse() {
  if (!IsFinishTime) ++QuestCounter.UseSkillCount;
}
