#pragma once
// Plays presentation records. Every queued record's clock advances once per frame; a record
// whose delay has run out leaves the queue and starts a pooled handler of its kind, in queue
// order; running handlers are stepped once per frame (before the queue, so a handler started
// in a frame takes its first step in the next) until they finish, and then go back with their
// record to the pools. Records wait for nothing but their own delay.
//
// Snapshots shared by several records (a special in a destroy list and in its own record)
// have one owner here: each record holding a snapshot counts once, and the snapshot goes
// back to its pool when the last of them has been played or dropped.
#include "engine/core/game_object.h"
#include "game/pipeline/direct_handler.h"
#include "game/pipeline/presentation_sinks.h"
#include "game/pipeline/render_coroutine_object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class BFBoardDirector;
class BFIngameRenderCoroutineObject;

class RenderManager final : public IBFRenderQueue {
 public:
  // Null for a kind without a handler class.
  using HandlerMaker = std::function<std::unique_ptr<BFDirectHandler>(BFRenderEventType)>;

  static constexpr int32_t kPrewarmDeep = 180;
  static constexpr size_t kListCapacity = 128;

  explicit RenderManager(BFBoardDirector& director);
  ~RenderManager() override;
  RenderManager(const RenderManager&) = delete;
  RenderManager& operator=(const RenderManager&) = delete;

  // Makes the routine host (when an engine runs) and prewarms the handler pool: 180 handlers
  // for kinds 1 and 5, one for every other kind.
  bool Setup(const BFDirectHandlerContext& context, HandlerMaker maker);
  void Release();

  bool AddEvent(BFRenderEvent* record) override;
  // Steps with the engine's scaled frame delta.
  void UpdateFrame() override;
  void UpdateFrame(float deltaTime);
  bool IsBusy() const override { return !m_Queue.empty() || !m_Running.empty(); }
  float GetMaxPendingDelay() const override;
  // Drops every queued record, then ends every running handler without stepping it. Without
  // keepRoutines the play state's in-flight counters are cleared and the routines on the host
  // stop with them.
  void Stop(bool keepRoutines) override;

  BFIngameRenderCoroutineObject* RoutineHost() const;
  const BFRenderDirectPool& HandlerPool() const { return m_HandlerPool; }
  const std::vector<BFRenderEvent*>& Queue() const { return m_Queue; }
  const std::vector<BFDirectHandler*>& Running() const { return m_Running; }
  // Snapshots held by queued or running records.
  int32_t OwnedSnapshotCount() const { return static_cast<int32_t>(m_Owners.size()); }

 private:
  void UpdateHandlers(float deltaTime);
  void UpdateQueue(float deltaTime);
  void StartEvent(BFRenderEvent* record);
  BFDirectHandler* TakeHandler(BFRenderEventType type);
  BFDirectHandler* CreateHandler(BFRenderEventType type);
  void EndHandler(BFDirectHandler* handler);
  // Gives a record back to the director's pool, releasing the snapshots no other record holds.
  void FinishRecord(BFRenderEvent* record);
  void CountPending();
  void CountSnapshots(BFRenderEvent* record);
  void UncountSnapshots(BFRenderEvent* record);
  void CollectUnique(BFRenderEvent* record);
  void DestroyRoutineHost();

  BFBoardDirector& m_Director;
  BFDirectHandlerContext m_Context;
  engine::Ref<BFIngameRenderCoroutineObject> m_RoutineHost;
  HandlerMaker m_Maker;
  BFRenderDirectPool m_HandlerPool;
  std::vector<std::unique_ptr<BFDirectHandler>> m_Handlers;
  std::vector<BFRenderEvent*> m_Queue;
  std::vector<BFDirectHandler*> m_Running;
  // Records submitted by the logic since the last step: their fillers may still add to them,
  // so their snapshots are counted at the start of the next step.
  std::vector<BFRenderEvent*> m_Uncounted;
  bool m_InStep = false;
  std::vector<std::pair<BFBlockEvent*, int32_t>> m_Owners;
  BFBlockEventList m_Scratch;
};
