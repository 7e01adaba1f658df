/*
 * Moves presentation records from a queue, through pooled handlers, and back to the director's
 * pool. AddEvent queues a record, UpdateFrame steps the running handlers and then starts the
 * records that have become due, and EndHandler gives back both record and handler. Beside that
 * path runs an owner count per snapshot: CountSnapshots raises it for a submitted record and
 * UncountSnapshots lowers it when the record finishes, so a shared snapshot outlives its first
 * user. Setup has to come first, since no handler can be created without a maker.
 */
#include "game/pipeline/render_manager.h"

#include "engine/core/engine.h"
#include "game/core/object_util.h"
#include "game/core/time_util.h"
#include "game/pipeline/board_director.h"
#include "game/rules/model/stage_play_state.h"

#include <algorithm>

RenderManager::RenderManager(BFBoardDirector& director) : m_Director(director) {
  m_Queue.reserve(kListCapacity);
  m_Running.reserve(kListCapacity);
  m_Uncounted.reserve(kListCapacity);
  m_Owners.reserve(1024);
  m_Scratch.reserve(256);
}

RenderManager::~RenderManager() { Release(); }

bool RenderManager::Setup(const BFDirectHandlerContext& context, HandlerMaker maker) {
  m_Context = context;
  // A repeated Setup keeps the host it already has. With no engine running the host stays null,
  // and the context then carries null too.
  if (m_RoutineHost.Get() == nullptr && engine::Engine::TryCurrent() != nullptr) {
    engine::GameObject* host = engine::GameObject::Create(BFIngameRenderCoroutineObject::kObjectName);
    m_RoutineHost = host->AddComponent<BFIngameRenderCoroutineObject>();
  }
  m_Context.RoutineHost = m_RoutineHost.Get();
  // The context and the maker must both be in place before the prewarm loop, because CreateHandler
  // passes m_Context to each new handler's Setup.
  m_Maker = std::move(maker);
  m_HandlerPool.Setup();
  for (int32_t kind = 1; kind < static_cast<int32_t>(BFRenderEventType::MaxCount); ++kind) {
    const auto type = static_cast<BFRenderEventType>(kind);
    const bool deep = type == BFRenderEventType::BlockDestroyList || type == BFRenderEventType::FullStepDownDirect;
    for (int32_t i = 0; i < (deep ? kPrewarmDeep : 1); ++i) m_HandlerPool.Return(CreateHandler(type));
  }
  return true;
}

void RenderManager::Release() {
  // Records still held go back so their snapshots are not lost to the block-event pool.
  if (m_HandlerPool.IsSetup() || !m_Queue.empty() || !m_Running.empty()) Stop(true);
  m_HandlerPool.Release();
  for (const auto& handler : m_Handlers) handler->Release();
  m_Context = {};
  DestroyRoutineHost();
}

BFIngameRenderCoroutineObject* RenderManager::RoutineHost() const { return m_RoutineHost.Get(); }

void RenderManager::DestroyRoutineHost() {
  BFIngameRenderCoroutineObject* host = m_RoutineHost.Get();
  // Cleared before the routines stop, so RoutineHost() already answers null to code that runs
  // during the teardown.
  m_RoutineHost = nullptr;
  if (host == nullptr) return;
  host->StopAllRoutines();
  BFObjectUtil::Destroy(host->GetGameObject());
}

BFDirectHandler* RenderManager::CreateHandler(BFRenderEventType type) {
  if (!m_Maker) return nullptr;
  std::unique_ptr<BFDirectHandler> handler = m_Maker(type);
  if (handler == nullptr) return nullptr;
  handler->Setup(type, m_Context);
  // m_Handlers is the owner. The pool and m_Running work with plain pointers, which stay valid
  // when this vector grows because each handler has its own allocation.
  m_Handlers.push_back(std::move(handler));
  return m_Handlers.back().get();
}

BFDirectHandler* RenderManager::TakeHandler(BFRenderEventType type) {
  if (BFDirectHandler* pooled = m_HandlerPool.Take(type)) return pooled;
  return CreateHandler(type);
}

bool RenderManager::AddEvent(BFRenderEvent* record) {
  if (record == nullptr) return false;
  record->ResetElapsed();
  m_Queue.push_back(record);
  // A handler's follow-up is complete when submitted; the logic's records may still grow.
  if (m_InStep) {
    CountSnapshots(record);
  } else {
    m_Uncounted.push_back(record);
  }
  return true;
}

void RenderManager::UpdateFrame() { UpdateFrame(BFTimeUtil::DeltaTime()); }

void RenderManager::UpdateFrame(float deltaTime) {
  // Counting has to be complete before any record can finish. If A and B share a snapshot and only
  // A were counted, finishing A would take the count from 1 to 0 and release what B still needs.
  CountPending();
  m_InStep = true;
  UpdateHandlers(deltaTime);
  UpdateQueue(deltaTime);
  m_InStep = false;
}

void RenderManager::UpdateHandlers(float deltaTime) {
  for (size_t i = 0; i < m_Running.size();) {
    BFDirectHandler* handler = m_Running[i];
    handler->UpdateFrame(deltaTime);
    if (handler->IsFinished()) {
      // The next handler slides into slot i after the erase, so the index moves on only past a
      // handler that keeps running.
      m_Running.erase(m_Running.begin() + static_cast<std::ptrdiff_t>(i));
      EndHandler(handler);
    } else {
      ++i;
    }
  }
}

void RenderManager::UpdateQueue(float deltaTime) {
  // Indexed: records started here may queue follow-ups that this same walk visits.
  for (size_t i = 0; i < m_Queue.size();) {
    BFRenderEvent* record = m_Queue[i];
    record->UpdateTime(deltaTime);
    if (record->IsReady()) {
      // The record leaves the queue before it starts, because a follow-up submitted by the handler
      // appends to m_Queue and may reallocate it. Such a follow-up also receives this frame's
      // delta when the walk reaches it.
      m_Queue.erase(m_Queue.begin() + static_cast<std::ptrdiff_t>(i));
      StartEvent(record);
    } else {
      ++i;
    }
  }
}

void RenderManager::StartEvent(BFRenderEvent* record) {
  BFDirectHandler* handler = TakeHandler(record->Type);
  if (handler == nullptr) {
    // Nothing can play it: give it back rather than lose it and its snapshots.
    FinishRecord(record);
    return;
  }
  m_Running.push_back(handler);
  handler->Start(record);
}

void RenderManager::EndHandler(BFDirectHandler* handler) {
  // The record is reset before the handler's release hook runs.
  FinishRecord(handler->GetEvent());
  handler->Reset();
  m_HandlerPool.Return(handler);
}

void RenderManager::FinishRecord(BFRenderEvent* record) {
  if (record == nullptr) return;
  // Must precede ReturnEvent: the record still has to list its snapshots when they are collected.
  UncountSnapshots(record);
  m_Director.ReturnEvent(record);
}

// Reads Delay as stored, without subtracting elapsed time. Running handlers add nothing, and an
// empty queue gives 0.
float RenderManager::GetMaxPendingDelay() const {
  float delay = 0.0f;
  for (const BFRenderEvent* record : m_Queue) delay = std::max(delay, record->Delay);
  return delay;
}

void RenderManager::Stop(bool keepRoutines) {
  if (!keepRoutines) {
    // The routines would land flights whose counters are cleared here.
    if (m_Context.PlayState != nullptr) m_Context.PlayState->ClearPendingCounters();
    if (BFIngameRenderCoroutineObject* host = m_RoutineHost.Get()) host->StopAllRoutines();
  }
  CountPending();
  for (BFRenderEvent* record : m_Queue) FinishRecord(record);
  m_Queue.clear();
  while (!m_Running.empty()) {
    BFDirectHandler* handler = m_Running.front();
    m_Running.erase(m_Running.begin());
    EndHandler(handler);
  }
}

void RenderManager::CountPending() {
  for (BFRenderEvent* record : m_Uncounted) CountSnapshots(record);
  m_Uncounted.clear();
}

// Sorting brings repeats together for unique to drop, so a record listing one snapshot twice is
// still one owner. Counting and uncounting both rely on this list, so a counted record's snapshots
// must not change before it finishes.
void RenderManager::CollectUnique(BFRenderEvent* record) {
  m_Scratch.clear();
  record->CollectSnapshots(m_Scratch);
  std::sort(m_Scratch.begin(), m_Scratch.end());
  m_Scratch.erase(std::unique(m_Scratch.begin(), m_Scratch.end()), m_Scratch.end());
}

void RenderManager::CountSnapshots(BFRenderEvent* record) {
  CollectUnique(record);
  for (BFBlockEvent* snapshot : m_Scratch) {
    auto it = std::find_if(m_Owners.begin(), m_Owners.end(), [&](const auto& o) { return o.first == snapshot; });
    if (it == m_Owners.end()) {
      m_Owners.emplace_back(snapshot, 1);
    } else {
      ++it->second;
    }
  }
  m_Scratch.clear();
}

void RenderManager::UncountSnapshots(BFRenderEvent* record) {
  // A record never counted (dropped before any step) is counted first, so the loop is uniform.
  auto pending = std::find(m_Uncounted.begin(), m_Uncounted.end(), record);
  if (pending != m_Uncounted.end()) {
    m_Uncounted.erase(pending);
    CountSnapshots(record);
  }
  CollectUnique(record);
  for (BFBlockEvent* snapshot : m_Scratch) {
    auto it = std::find_if(m_Owners.begin(), m_Owners.end(), [&](const auto& o) { return o.first == snapshot; });
    if (it == m_Owners.end()) continue;
    // With two owners the first finish goes from 2 to 1 and stops here. The second reaches 0,
    // overwrites the entry with the last one and releases the snapshot, so the order of m_Owners
    // carries no meaning.
    if (--it->second > 0) continue;
    *it = m_Owners.back();
    m_Owners.pop_back();
    BFBlockEvent::Release(snapshot);
  }
  m_Scratch.clear();
}
