/*
 * Turns what happened on the board into event records for the render queue, and estimates how long
 * falls and flights take so the rules can wait for them. An emitter takes a record from the pool,
 * fills it, often with block snapshots, and submits it; the queue then holds it until it is
 * discarded back into the pool. A submission that cannot be queued is parked as refused and
 * returned on the next frame. m_Records owns each record, while pool, queue and refused list only
 * pass raw pointers around. The recording queue at the end stands in for a real one: it notes what
 * was added and ends records once their time is up.
 */
#include "game/pipeline/board_director.h"

#include "game/core/time_util.h"
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/step_down_motion.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"

#include <algorithm>
#include <cmath>

namespace {

// The fall estimate steps a simulated motion frame by frame; without a usable frame time
// (first frame, paused, speed 0) it would never end.
constexpr float kNominalFrameStep = 1.0f / 60.0f;
// Caps both loops of the estimate, so a motion that never reports its end still returns. At 1/60
// second per step that is about 1667 seconds of simulated time.
constexpr int32_t kMaxEstimateFrames = 100000;

}  // namespace

// Refused records may still hold block snapshots, which are not owned by m_Records. They are
// released here, while the pool is still alive to take the records.
BFBoardDirector::~BFBoardDirector() { ReleaseRefusedEvents(); }

bool BFBoardDirector::Setup(BFBoardModel* board, const BFGamePropertyData* properties, IBFRenderQueue* queue,
                            IBFBoardViewQuery* views) {
  // A second set-up (a stage restart) reuses the records made for the last one: nothing may stay
  // queued from it, and every record the director owns goes back to the pool exactly once.
  if (!m_Records.empty()) StopAll();
  // The pointers change only after StopAll, which must still reach the queue of the last set-up.
  m_Board = board;
  m_Properties = properties;
  m_Queue = queue;
  m_Views = views;
  // Views and overlays belong to the screen that set up last; a new set-up names its own.
  m_Registry = nullptr;
  m_Overlays = nullptr;
  m_Pool.Setup();
  // m_Records lists records wherever they are, including ones a caller took and never submitted,
  // so a record pointer must not be kept across a set-up.
  for (const auto& record : m_Records) ReturnEvent(record.get());
  m_PrewarmPending = true;
  // While suspended only the pending flag is left standing; Prewarm clears it when it runs.
  if (!m_Suspended) Prewarm();
  return true;
}

bool BFBoardDirector::Setup(BFBoardModel* board, const BFGamePropertyData* properties, IBFRenderQueue* queue,
                            BFBlockViewRegistry* registry) {
  // The cast selects the other overload; without it this call would match its own signature and
  // recurse. m_Registry is set afterwards because that overload clears it.
  Setup(board, properties, queue, static_cast<IBFBoardViewQuery*>(registry));
  m_Registry = registry;
  return true;
}

// Tops the pool up to its target per kind, kPrewarmDeep for the two deep kinds and one for the
// rest. Counting starts at what the pool already has, so a restart that returned its records makes
// only the difference.
void BFBoardDirector::Prewarm() {
  m_PrewarmPending = false;
  for (int32_t kind = 1; kind < static_cast<int32_t>(BFRenderEventType::MaxCount); ++kind) {
    const auto type = static_cast<BFRenderEventType>(kind);
    const bool deep = type == BFRenderEventType::BlockDestroyList || type == BFRenderEventType::FullStepDownDirect;
    for (int32_t i = m_Pool.Count(type); i < (deep ? kPrewarmDeep : 1); ++i) {
      std::unique_ptr<BFRenderEvent> record = BFRenderFactory::CreateEvent(type);
      if (record == nullptr) continue;
      BFRenderEvent* raw = record.get();
      // Moving the owner into the vector leaves the record where it is, so raw stays valid even
      // when m_Records grows.
      m_Records.push_back(std::move(record));
      ReturnEvent(raw);
    }
  }
}

// The busy flag is checked last, so a queue that drains in this frame can free the director in the
// same frame.
void BFBoardDirector::UpdateFrame() {
  if (m_Suspended) return;
  // The frame's logic steps are over: what was refused in them is no longer filled.
  ReleaseRefusedEvents();
  if (m_Queue != nullptr) m_Queue->UpdateFrame();
  UpdateBusyFlag();
}

// SubmitEvent raises the flag, and it falls only once neither queue nor views are busy. A missing
// queue or view query counts as idle.
void BFBoardDirector::UpdateBusyFlag() {
  if (!m_Busy) return;
  if (m_Queue != nullptr && m_Queue->IsBusy()) return;
  if (m_Views != nullptr && m_Views->IsAnyViewBusy()) return;
  m_Busy = false;
}

// Tells whether anything other than a failed swap's bounce is running. A busy queue counts
// whatever it holds, since only view states are told apart here. Without a registry those states
// cannot be read, so any busy view counts.
bool BFBoardDirector::IsBusyExceptSwapFailed() const {
  if (m_Suspended || !m_Busy) return false;
  if (m_Queue != nullptr && m_Queue->IsBusy()) return true;
  if (m_Registry == nullptr) return m_Views != nullptr && m_Views->IsAnyViewBusy();
  for (int32_t i = 0; i < m_Registry->ViewCount(); ++i) {
    const BFBlockView* view = m_Registry->GetViewByIndex(i);
    if (view->IsBusy() && view->CurrentStateType() != BFBlockViewStateType::SwapFailed) return true;
  }
  return false;
}

// An unknown uid counts as not busy.
bool BFBoardDirector::IsEitherViewBusy(uint32_t uidA, uint32_t uidB) const {
  if (m_Suspended || m_Registry == nullptr) return false;
  const BFBlockView* a = m_Registry->FindByUid(uidA);
  const BFBlockView* b = m_Registry->FindByUid(uidB);
  return (a != nullptr && a->IsBusy()) || (b != nullptr && b->IsBusy());
}

// Leaves m_FinishSkipped as it is, so submissions refused because of it stay refused; Reset is the
// call that also lifts that.
void BFBoardDirector::StopAll() {
  if (m_Queue != nullptr) m_Queue->Stop(m_Suspended);
  ReleaseRefusedEvents();
  m_Busy = false;
}

void BFBoardDirector::Reset() {
  StopAll();
  m_Busy = false;
  m_FinishSkipped = false;
}

void BFBoardDirector::Release() {
  // Must come before the pool is released, because the refused records are returned to it.
  // m_Records keeps its records, which a later Setup hands back to the pool.
  ReleaseRefusedEvents();
  m_Pool.Release();
  if (m_FallMotion != nullptr) m_FallMotion->Release();
  m_Board = nullptr;
  m_Properties = nullptr;
  m_Queue = nullptr;
  m_Views = nullptr;
  m_Registry = nullptr;
  m_Overlays = nullptr;
}

// Null for a kind that is not a presentation kind or that the factory cannot make. The director
// keeps ownership; the caller has to submit, return or discard the record before it can be used
// again.
BFRenderEvent* BFBoardDirector::CreateEvent(BFRenderEventType type) {
  if (!IsPresentationKind(type)) return nullptr;
  if (BFRenderEvent* pooled = m_Pool.Take(type)) return pooled;
  std::unique_ptr<BFRenderEvent> record = BFRenderFactory::CreateEvent(type);
  if (record == nullptr) return nullptr;
  BFRenderEvent* raw = record.get();
  m_Records.push_back(std::move(record));
  return raw;
}

// True only if the queue took the record. A refused one stays valid until the next UpdateFrame, so
// the caller may go on filling it after false. Null is ignored, which lets an emitter pass on
// CreateEvent's result directly.
bool BFBoardDirector::SubmitEvent(BFRenderEvent* record) {
  if (record == nullptr) return false;
  if (m_Suspended || m_FinishSkipped || m_Queue == nullptr) {
    Refuse(record);
    return false;
  }
  m_Busy = true;
  return m_Queue->AddEvent(record);
}

void BFBoardDirector::Refuse(BFRenderEvent* record) {
  // A record submitted twice is listed once. Listed twice, it would enter the pool twice and could
  // be handed to two users at the same time.
  if (record->RefusedHeld) return;
  record->RefusedHeld = true;
  m_Refused.push_back(record);
}

void BFBoardDirector::ReleaseRefusedEvents() {
  if (m_Refused.empty()) return;
  m_ReleaseScratch.clear();
  // Snapshots of all refused records are gathered before any is released; going record by record
  // would miss one shared between two of them.
  for (BFRenderEvent* record : m_Refused) record->TakeSnapshots(m_ReleaseScratch);
  // A snapshot shared by two records (a special in a destroy list and in its own record)
  // goes back once.
  std::sort(m_ReleaseScratch.begin(), m_ReleaseScratch.end());
  // unique only drops equal neighbours, hence the sort: A, B, A becomes A, A, B and then A, B.
  m_ReleaseScratch.erase(std::unique(m_ReleaseScratch.begin(), m_ReleaseScratch.end()), m_ReleaseScratch.end());
  for (BFBlockEvent* snapshot : m_ReleaseScratch) BFBlockEvent::Release(snapshot);
  m_ReleaseScratch.clear();
  // Returning may not add to m_Refused, but stay safe against a re-entrant submit.
  std::vector<BFRenderEvent*> refused;
  refused.swap(m_Refused);
  for (BFRenderEvent* record : refused) {
    // Cleared before the record is pooled, so its next user can have it refused again.
    record->RefusedHeld = false;
    ReturnEvent(record);
  }
  refused.clear();
  // Gives the emptied vector's memory back for reuse, but only if nothing was refused meanwhile,
  // since the swap would lose those entries.
  if (m_Refused.empty()) m_Refused.swap(refused);
}

// Takes no snapshots out, so a record that holds some goes through DiscardEvent instead. Type is
// read after Reset, which therefore has to leave it alone.
void BFBoardDirector::ReturnEvent(BFRenderEvent* record) {
  if (record == nullptr) return;
  record->Reset();
  m_Pool.Return(record->Type, record);
}

// The way back for a record that was played or dropped: its snapshots are released once each, then
// the record is pooled. It shares m_ReleaseScratch with ReleaseRefusedEvents, so neither may run
// while the other is using the list.
void BFBoardDirector::DiscardEvent(BFRenderEvent* record) {
  if (record == nullptr) return;
  m_ReleaseScratch.clear();
  record->TakeSnapshots(m_ReleaseScratch);
  std::sort(m_ReleaseScratch.begin(), m_ReleaseScratch.end());
  m_ReleaseScratch.erase(std::unique(m_ReleaseScratch.begin(), m_ReleaseScratch.end()), m_ReleaseScratch.end());
  for (BFBlockEvent* snapshot : m_ReleaseScratch) BFBlockEvent::Release(snapshot);
  m_ReleaseScratch.clear();
  ReturnEvent(record);
}

float BFBoardDirector::GetMaxPendingDelay() const {
  if (m_Suspended || m_Queue == nullptr) return 0.0f;
  return m_Queue->GetMaxPendingDelay();
}

float BFBoardDirector::GetBlockAnimationLength(uint32_t uid, BlockType type, BlockObjectAnimKind anim) const {
  if (m_Suspended || m_Views == nullptr || !m_Views->HasView(uid)) return 0.0f;
  return m_Views->GetBlockAnimationLength(uid, type, anim);
}

// Plays the block's fall steps through a private motion without showing anything and adds up the
// time until it ends. The result moves in whole steps, not to the exact end. No block, no fall
// steps, no properties or a suspended director give 0.
float BFBoardDirector::EstimateFallTime(const BFBoardBlock* block, float startDelay, float speed) {
  if (m_Suspended || block == nullptr || block->FallSteps.empty()) return 0.0f;
  if (m_Properties == nullptr) return 0.0f;
  if (m_FallMotion == nullptr) {
    // Made on first use and kept: an estimate runs for every falling block of a turn.
    auto motion = std::make_unique<BFStepDownMotion>();
    motion->SetProperties(m_Properties);
    m_FallMotion = std::move(motion);
  }
  m_FallMotion->Setup(block->FallSteps, m_Board, m_Properties->m_BlockFulldownstepMoveSecondPerTurn);
  float step = BFTimeUtil::SmoothDeltaTime() * speed;
  // Written as a negated comparison so that NaN is caught along with zero and negative steps;
  // isfinite catches infinity. The fallback step does not include speed.
  if (!(step > 0.0f) || !std::isfinite(step)) step = kNominalFrameStep;
  float waited = 0.0f;
  float t = 0.0f;
  if (startDelay > 0.0f) {
    // The delay is waited out in whole steps and the rest starts the motion: with a delay of 0.05
    // and a step of 0.02, three steps make waited 0.06 and t begins at 0.01.
    for (int32_t i = 0; waited < startDelay && i < kMaxEstimateFrames; ++i) waited += step;
    t = waited - startDelay;
  }
  // Evaluate returning true means the fall is over. Time advances first, so even the shortest fall
  // takes one step.
  for (int32_t i = 0; i < kMaxEstimateFrames; ++i) {
    t += step;
    if (m_FallMotion->Evaluate(t)) break;
  }
  m_FallMotion->Release();
  return waited + t;
}

float BFBoardDirector::TravelTime(BoardCoord from, BoardCoord to, float minTime, float standardDistance,
                                  float directionTime) const {
  // Without a layout, positions are the cells' own grid coordinates.
  const engine::Vector2 a = m_Views != nullptr ? m_Views->CellToWorld(from) : from.ToVector2();
  const engine::Vector2 b = m_Views != nullptr ? m_Views->CellToWorld(to) : to.ToVector2();
  // Straight-line distance: without views, from (0, 0) to (3, 4) is 5 cells. With views it is in
  // the units of CellToWorld, and standardDistance has to be in the same units.
  const float distance = std::hypot(a.x - b.x, a.y - b.y);
  return BFGamePropertyData::GetFlightTime(minTime, standardDistance, directionTime, distance);
}

// Like the other flight times, 0 while suspended or without properties, so a caller that waits for
// it does not wait at all.
float BFBoardDirector::GetBeeTravelTime(BoardCoord from, BoardCoord to) const {
  if (m_Suspended || m_Properties == nullptr) return 0.0f;
  const auto& p = *m_Properties;
  return TravelTime(from, to, p.m_GimmickBeeExMoveMinSec, p.m_GimmickBeeMoveStandardDistance,
                    p.m_GimmickBeeExMoveDirectionTime);
}

float BFBoardDirector::GetFirecrackerTravelTime(BoardCoord from, BoardCoord to) const {
  if (m_Suspended || m_Properties == nullptr) return 0.0f;
  const auto& p = *m_Properties;
  return TravelTime(from, to, p.m_GimmickFirecrackerMoveMinSec, p.m_GimmickFirecrackerMoveStandardDistance,
                    p.m_GimmickFirecrackerMoveDirectionTime);
}

float BFBoardDirector::GetFishTravelTime(BoardCoord from, BoardCoord to) const {
  if (m_Suspended || m_Properties == nullptr) return 0.0f;
  const auto& p = *m_Properties;
  // The standard distance comes from the destroy-block move settings, so tuning that property also
  // changes fish flights.
  return TravelTime(from, to, p.m_FishDirectionMinTime, p.m_DestroyBlockMoveStandardDistance, p.m_FishDirectionTime);
}

// Shows the pattern the emitters share: while suspended no record is taken at all, but with
// m_FinishSkipped the record is filled and then refused by SubmitEvent, which sees it back to the
// pool.
void BFBoardDirector::EmitSwapSuccess(uint32_t uidA, uint32_t uidB) {
  if (m_Suspended) return;
  auto* record = CreateEvent<SwapSuccessEvent>();
  record->Set(uidA, uidB);
  SubmitEvent(record);
}

// Needs the registry to see whether the two views are busy; a director set up with only a view
// query emits nothing here. A missing view drops the event too.
void BFBoardDirector::EmitSwapFailed(uint32_t uidA, uint32_t uidB) {
  if (m_Suspended || m_Registry == nullptr) return;
  // A bounce over a view still moving would fight its tween; the player's next drag tries again.
  const BFBlockView* a = m_Registry->FindByUid(uidA);
  const BFBlockView* b = m_Registry->FindByUid(uidB);
  if (a == nullptr || b == nullptr || a->IsBusy() || b->IsBusy()) return;
  auto* record = CreateEvent<SwapFailedEvent>();
  record->Set(uidA, uidB);
  SubmitEvent(record);
}

void BFBoardDirector::EmitEmotionForcePlay(bool rowsTopDown) {
  if (m_Suspended) return;
  auto* record = CreateEvent<EmotionForcePlayEvent>();
  record->Set(rowsTopDown);
  SubmitEvent(record);
}

void BFBoardDirector::EmitCustomFulldownArrow() {
  if (m_Suspended) return;
  SubmitEvent(CreateEvent<CustomFulldownArrowDirectEvent>());
}

void BFBoardDirector::EmitNotMatchForceGameEnd() {
  if (m_Suspended) return;
  SubmitEvent(CreateEvent<NotMatchForceGameEndEvent>());
}

void BFBoardDirector::EmitImpossibleSwapBlockWarning(BoardCoord cell, bool wall) {
  if (m_Suspended) return;
  auto* record = CreateEvent<ImpossibleSwapBlockWarningEvent>();
  if (record == nullptr) return;
  record->Set(cell, wall);
  SubmitEvent(record);
}

void BFBoardDirector::EmitImpossibleSelectBlockWarning(BoardCoord cell) {
  if (m_Suspended) return;
  auto* record = CreateEvent<ImpossibleSelectBlockWarningEvent>();
  if (record == nullptr) return;
  record->Set(cell);
  SubmitEvent(record);
}

// True only when the callback is set, asks for the scene, and the queue accepted the record.
bool BFBoardDirector::EmitReadyForActiveSkill() {
  if (m_Suspended || !m_ActiveSkillDirectNeeded || !m_ActiveSkillDirectNeeded()) return false;
  auto* record = CreateEvent<ReadyForActiveSkillEvent>();
  return record != nullptr && SubmitEvent(record);
}

void BFBoardDirector::EmitGameWinLoseAnim() {
  if (m_Suspended) return;
  auto* record = CreateEvent<GameWinLoseAnimEvent>();
  record->Set(true);
  SubmitEvent(record);
}

void BFBoardDirector::EmitGimmickWarningTrain(BoardCoord cell, float delay) {
  if (m_Suspended) return;
  auto* record = CreateEvent<GimmickWarningTrainEvent>();
  record->Set(cell.X, cell.Y);
  record->Delay = delay;
  SubmitEvent(record);
}

// The four bounds are only stored on the record; the blocks are gathered from the entire board.
// Each block marked plain is captured as it is now, and the snapshots stay with the record until
// it is discarded.
void BFBoardDirector::EmitShuffle(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, float delay) {
  if (m_Suspended || m_Board == nullptr) return;
  auto* record = CreateEvent<ShuffleEvent>();
  record->MinX = minX;
  record->MaxX = maxX;
  record->MinY = minY;
  record->MaxY = maxY;
  // A pooled record may be on its second use, so the list is emptied before filling.
  record->Blocks.clear();
  record->Blocks.reserve(static_cast<size_t>(m_Board->BlockCount()));
  record->Delay = delay;
  for (int32_t x = m_Board->MinX(); x < m_Board->MaxX(); ++x) {
    for (int32_t y = m_Board->MinY(); y < m_Board->MaxY(); ++y) {
      const BFBoardBlock* block = m_Board->GetBlock(x, y);
      if (block == nullptr || !block->IsMarkedPlain()) continue;
      record->Blocks.push_back(BFBlockEvent::Create(block, 0.0f));
    }
  }
  SubmitEvent(record);
}

// Records one path per block in a half-open range: x0 = 0 and x1 = 3 visits columns 0, 1 and 2.
// With onlyMoving, blocks that have no fall steps are left out.
template <class T>
void BFBoardDirector::EmitMovePaths(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool onlyMoving,
                                    bool withSupplyMode, float timeScale) {
  auto* record = CreateEvent<T>();
  // Compiled in only for record types with a TimeScale member; for others the argument has no
  // effect.
  if constexpr (requires { record->TimeScale; }) record->TimeScale = timeScale;
  for (int32_t x = x0; x < x1; ++x) {
    for (int32_t y = y0; y < y1; ++y) {
      const BFBoardBlock* block = m_Board->GetBlock(x, y);
      if (block == nullptr || (onlyMoving && block->FallSteps.empty())) continue;
      BFBlockEvent* snapshot = BFBlockEvent::Create(block, 0.0f);
      // The snapshot is set to the cell being walked, so the path's block sits where the grid
      // holds it now.
      snapshot->SetPosition({x, y});
      BlockMovePath* path = record->NextPath();
      path->SetBlock(snapshot);
      path->CopySteps(block->FallSteps);
      path->SupplyMode = withSupplyMode ? block->SupplyMode : BlockSupplyMode::Global;
    }
  }
  // With no path the record goes straight back to the pool, so the director does not turn busy
  // over nothing.
  if (record->Count > 0) {
    SubmitEvent(record);
  } else {
    ReturnEvent(record);
  }
}

// Reads the moves from FallSteps, as the balloon and full step-down emitters do, so it has to be
// called while those steps still describe this move.
void BFBoardDirector::EmitMovingWalk() {
  if (m_Suspended || m_Board == nullptr) return;
  EmitMovePaths<MovingWalkDirectEvent>(m_Board->MinX(), m_Board->MaxX(), m_Board->MinY(), m_Board->MaxY(), true, false,
                                       1.0f);
}

void BFBoardDirector::EmitMoveBalloon() {
  if (m_Suspended || m_Board == nullptr) return;
  EmitMovePaths<MoveBalloonDirectEvent>(m_Board->MinX(), m_Board->MaxX(), m_Board->MinY(), m_Board->MaxY(), true, false,
                                        1.0f);
}

// Includes blocks at rest, unlike the two emitters above, and passes on each block's supply mode.
// The added scale grows from a base of 1: an add of 0.25 plays at 1.25, and without properties it
// stays 1.
void BFBoardDirector::EmitFullStepDown(int32_t cascadeStepDownCount) {
  if (m_Suspended || m_Board == nullptr) return;
  const float add =
      m_Properties != nullptr ? m_Properties->GetBlockFulldownstepAddTimeScalePerFulldown(cascadeStepDownCount) : 0.0f;
  EmitMovePaths<FullStepDownDirectEvent>(0, m_Board->MaxX(), 0, m_Board->MaxY(), false, true, 1.0f + add);
}

// --- recording queue ---

bool BFRecordingRenderQueue::AddEvent(BFRenderEvent* record) {
  if (record == nullptr) return false;
  // The record may come from the pool, so its time has to start at the moment it is queued.
  record->ResetElapsed();
  Queued.push_back(record);
  // The kind is stored, not the pointer, because the record is reused once it is discarded.
  Added.push_back(record->Type);
  return true;
}

void BFRecordingRenderQueue::UpdateFrame() {
  ++UpdateCount;
  Play(BFTimeUtil::DeltaTime());
}

// Takes the largest Delay as it stands on the queued records; 0 when nothing is queued.
float BFRecordingRenderQueue::GetMaxPendingDelay() const {
  float delay = 0.0f;
  for (const BFRenderEvent* record : Queued) delay = std::max(delay, record->Delay);
  return delay;
}

void BFRecordingRenderQueue::Stop(bool keepRoutines) {
  ++StopCount;
  LastKeepRoutines = keepRoutines;
  std::vector<BFRenderEvent*> dropped;
  // Queued is emptied before the first discard, so it never lists a record that is already back in
  // the pool. keepRoutines is only noted and changes nothing here.
  dropped.swap(Queued);
  for (BFRenderEvent* record : dropped) m_Director.DiscardEvent(record);
}

void BFRecordingRenderQueue::Play(float dt) {
  for (size_t i = 0; i < Queued.size();) {
    BFRenderEvent* record = Queued[i];
    record->UpdateTime(dt);
    if (record->IsReady()) {
      // After the erase the next record moves into index i, so i must not advance: with A, B, C
      // and A ready, B is at 0 and is timed next in the same pass.
      Queued.erase(Queued.begin() + static_cast<std::ptrdiff_t>(i));
      m_Director.DiscardEvent(record);
    } else {
      ++i;
    }
  }
}

// Ends all queued records at once without looking at their delays, and does not count as a stop.
void BFRecordingRenderQueue::PlayAll() {
  std::vector<BFRenderEvent*> all;
  all.swap(Queued);
  for (BFRenderEvent* record : all) m_Director.DiscardEvent(record);
}
