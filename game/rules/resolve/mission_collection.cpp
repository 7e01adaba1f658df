/*
 * Counts destroyed pieces towards the stage's goals and submits the events that show them flying
 * there. Where something is counted, the play state or the board's carpet region changes first;
 * only then is an event asked of the context, so a count stands even when no event is given. The
 * colour, kind and prop collectors meet in FlyToMissionIndex, while the cookie box and the 3x3
 * light count through CollectBlockMission. Besides the context, the class keeps one flag, which
 * lets a single quest event through until AllowQuestEvent raises it again.
 */
#include "game/rules/resolve/mission_collection.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/mission_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/resolve_context.h"
#include "game/rules/resolve/resolve_inline.h"

BFMissionCollection::BFMissionCollection(BFResolveContext& context) : m_Context(context) {}

// --- mission lookups ---

bool BFMissionCollection::IsBlockMissionComplete(BlockColor colour, BlockKind kind) const {
  return m_Context.PlayState != nullptr &&
         m_Context.PlayState->IsMissionComplete(
             BFMissionQuery{colour, kind, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, false});
}

bool BFMissionCollection::CollectBlockMission(const BFBoardBlock* block) {
  return block != nullptr && m_Context.PlayState != nullptr && m_Context.PlayState->CollectBlock(*block);
}

bool BFMissionCollection::CollectCellMission(const BFBoardCell* cell) {
  return cell != nullptr && m_Context.PlayState != nullptr && m_Context.PlayState->CollectCell(*cell);
}

// --- block missions ---

void BFMissionCollection::FlyToMissionIndex(int32_t index, const BFBoardBlock* block, const BFBlockEvent* snapshot,
                                            float delay) {
  // Most pieces have no mission (-1): there is then no mission to look up.
  if (index < 0) return;
  BFMissionTarget* mission = m_Context.PlayState != nullptr ? m_Context.PlayState->GetMissionAt(index) : nullptr;
  if (mission == nullptr) return;
  // A piece of a complete mission still flies, so the player sees where it went.
  const bool wasComplete = mission->IsComplete();
  // wasComplete is read before the count because this very piece may complete the mission. With
  // one piece missing, that piece flies with wasComplete false; the next one flies with true and
  // is not counted.
  if (!wasComplete) mission->TryCollect();
  // The flight is shown only: without a record to carry it no snapshot is made.
  if (block == nullptr && snapshot == nullptr) return;
  auto* e = m_Context.NewEvent<MoveTargetMissionBlockEvent>(delay);
  if (e == nullptr) return;
  // The live block wins when both are given. The snapshot is const here, so the delay below is set
  // on a clone, and the delay of the flight itself stays with the outer event.
  BFBlockEvent* shown = block != nullptr ? BFBlockEvent::Create(block, 0.0f) : BFBlockEvent::Clone(snapshot);
  shown->SetDelay(0.0f);
  e->Set(shown, index, wasComplete);
  m_Context.Submit(e);
}

void BFMissionCollection::FlyToMission(BlockColor colour, BlockKind kind, const BFBoardBlock* block,
                                       const BFBlockEvent* snapshot, float delay) {
  const int32_t index = MissionIndexOf(colour, kind);
  if (index >= 0) FlyToMissionIndex(index, block, snapshot, delay);
}

void BFMissionCollection::CollectKindMission(const BFBoardBlock* block, float delay) {
  if (block == nullptr) return;
  FlyToMission(block->Color, block->Kind, block, nullptr, delay);
}

void BFMissionCollection::CollectEventMission(const BFBlockEvent* snapshot, float delay) {
  if (snapshot == nullptr) return;
  FlyToMission(snapshot->Color, snapshot->Kind, nullptr, snapshot, delay);
}

// Colour and kind go in as None so that the lookup rests on the prop alone. A red block with a
// prop can thus count here for the prop's mission and in CollectKindMission for its colour and
// kind.
void BFMissionCollection::CollectPropMission(const BFBoardBlock* block, float delay) {
  if (block == nullptr) return;
  FlyToMissionIndex(MissionIndexOf(BlockColor::None, BlockKind::None, block->Prop), block, nullptr, delay);
}

void BFMissionCollection::CollectPropExtMission(const BFBoardBlock* block, float delay) {
  if (block == nullptr) return;
  FlyToMissionIndex(MissionIndexOf(BlockColor::None, BlockKind::None, BlockPropKind::None, block->PropExt), block,
                    nullptr, delay);
}

void BFMissionCollection::CollectCookieBoxMission(const BFBoardBlock* box, float delay) {
  if (box == nullptr) return;
  // A refused count ends with a diagnostic and no flight, unlike FlyToMissionIndex, where a piece
  // of a complete mission still flies.
  if (!CollectBlockMission(box)) {
    m_Context.WriteDiagnostic("쿠키박스 미션 실패");
    return;
  }
  if (auto* e = m_Context.NewEvent<MoveTargetMissionCookieBox2x2Event>(delay)) {
    e->Set(box->Uid, box->GimmickHP + 1, MissionIndexOf(box->Color, box->Kind));
    m_Context.Submit(e);
  }
}

void BFMissionCollection::CollectLight3x3Mission(const BFBoardBlock* light, float delay) {
  if (light == nullptr) return;
  if (!CollectBlockMission(light)) {
    m_Context.WriteDiagnostic("Light3x3 미션 실패");
    return;
  }
  if (auto* e = m_Context.NewEvent<MoveTargetMissionLight3x3Event>(delay)) {
    e->Set(light->Uid, light->GimmickHP + 1, MissionIndexOf(light->Color, light->Kind));
    m_Context.Submit(e);
  }
}

// --- carpet regions ---

void BFMissionCollection::FlyToCarpetRegion(const BFBoardBlock* block, float delay) {
  if (block == nullptr || m_Context.Board == nullptr || !m_Context.Board->HasCarpetRegions()) return;
  if (block->Kind == BlockKind::CandyBombExt || block->Kind == BlockKind::CandyRainbow) return;
  if (!block->IsPlainColorBlock()) return;
  // The first region in index order whose goal for this colour is unmet takes the piece, and the
  // return keeps it from counting twice. If regions 0 and 2 both want red, region 2 gets none
  // until region 0 has all of its red.
  for (int32_t i = 0; i < m_Context.Board->CarpetRegionCount(); ++i) {
    BFCarpetRegion* region = m_Context.Board->GetCarpetRegion(i);
    BFCarpetRegionGoal* goal = region != nullptr ? region->FindGoal(block->Color) : nullptr;
    if (goal == nullptr || goal->IsMet()) continue;
    goal->Collect();
    if (auto* e = m_Context.NewEvent<MoveToCarpetMissionEvent>(delay)) {
      e->Set(block->Color, block->Position, i, region->GoalIndex(block->Color));
      m_Context.Submit(e);
    }
    return;
  }
}

// True means a carpet is still at work: a region was cleared in this call, or one is ready while
// pieces are in flight. In the second case the region is left untouched, so a later call has to
// open it.
bool BFMissionCollection::CompleteCarpetRegions() {
  if (m_Context.Board == nullptr || !m_Context.Board->HasCarpetRegions()) return false;
  bool busy = false;
  for (int32_t i = 0; i < m_Context.Board->CarpetRegionCount(); ++i) {
    BFCarpetRegion* region = m_Context.Board->GetCarpetRegion(i);
    if (region == nullptr || region->GoalCount() == 0 || !region->AllGoalsMet()) continue;
    // The region opens only after the last of its pieces has landed.
    if (m_Context.PlayState != nullptr && m_Context.PlayState->PendingCarpetCount > 0) return true;
    region->Clear();
    if (auto* e = m_Context.NewEvent<CompleteCarpetMissionEvent>(0.0f)) {
      e->Set(i);
      m_Context.Submit(e);
    }
    busy = true;
  }
  return busy;
}

// --- skill gauge, score, quests, gold ---

void BFMissionCollection::CollectForSkill(const BFBoardBlock* block, float delay, int32_t collectX, int32_t collectY) {
  // The play state's finish-time flag read here: every destroyed block asks.
  if (block == nullptr || m_Context.PlayState == nullptr || !m_Context.PlayState->IsSkillEnabled ||
      m_Context.PlayState->IsFinishTime)
    return;
  if (m_Context.Players == nullptr || !m_Context.Players->CurrentPlayerCollectsBlock(*block)) return;
  auto* e = m_Context.NewEvent<MoveTargetSkillCollectBlockEvent>(delay);
  if (e == nullptr) return;
  BFBlockEvent* shown = BFBlockEvent::Create(block, 0.0f);
  // The collect point moves the snapshot alone, not the block. A -1 in either coordinate keeps the
  // block's own position.
  if (collectX != -1 && collectY != -1) shown->SetPosition({collectX, collectY});
  e->Set(shown);
  m_Context.Submit(e);
}

void BFMissionCollection::AddQuestProgress(BFQuestComplementType type, int32_t amount, BoardCoord position,
                                           float delay) {
  // The play state's own fields first: most stages count no quest at all.
  if (type == BFQuestComplementType::None || m_Context.PlayState == nullptr) return;
  if (m_Context.PlayState->Difficulty == StageDifficulty::Daily || m_Context.PlayState->FieldLevel == 0) return;
  if (m_Context.PlayState->IsFinishTime) return;
  IBFBoardServices* services = m_Context.PlayState->Services();
  const std::optional<BFBoardQuest> quest = services != nullptr ? services->FindActiveQuest(type) : std::nullopt;
  if (!quest) return;
  // Read once, before the add, so both tests below see the same number. With a start of 1 and a
  // goal of 10, a value of 9 passes the first test (9 is below 10), is added to, and marks the
  // pending quest complete (9 + 1 reaches 10). A value of 10 returns early.
  const int32_t value = m_Context.PlayState->QuestCounter.GetValue(type);
  const int32_t start = quest->StartValue;
  // Already complete before this piece.
  if (value + start - 1 >= quest->CompleteValue) return;
  m_Context.PlayState->AddPendingQuestValue(amount);
  m_Context.PlayState->IsPendingQuestComplete = value + start >= quest->CompleteValue;
  // Only the event is held back from here on; the progress above is added either way. The flag
  // drops before the event is asked for, so a null event uses up the turn as well.
  if (!m_QuestEventAllowed) return;
  m_QuestEventAllowed = false;
  if (auto* e = m_Context.NewEvent<AddQuestValueEvent>(delay)) {
    e->Set(quest->DisplayValue, position);
    m_Context.Submit(e);
  }
}

// AddTrackedCounter decides: an amount it refuses gets no event either.
void BFMissionCollection::RewardGold(int32_t amount, bool fromMoveCounter, int32_t x, int32_t y, float delay) {
  // Gold counts only during the finish time.
  if (m_Context.PlayState == nullptr || !m_Context.PlayState->AddTrackedCounter(amount)) return;
  if (auto* e = m_Context.NewEvent<MakeRewardGoldEvent>(delay)) {
    e->Set(fromMoveCounter, x, y, amount);
    m_Context.Submit(e);
  }
}
