/*
 * Runs coroutines for components, resuming each when its wait is over. Start creates a
 * RoutineTask, lists it both overall and by host, and takes the first step at once; later steps
 * come from Resume, which asks Due for each task. A co_await records its condition through
 * SetWait, or pushes a nested routine on the task's stack for Step to run. Ending a task destroys
 * its frames in Finish, but the task stays listed until Collect or Clear removes it.
 */
#include "engine/core/routine.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scratch_stack.h"

namespace engine {

struct RoutineTask {
  Ref<Component> host;
  const Component* hostId = nullptr;  // identity only; never dereferenced
  std::string hostName;
  // Owns the outermost frame; the handles in the stack own nothing and must be dropped when this
  // goes.
  Routine root;
  std::vector<Routine::Handle> stack;  // root first; nested routines above it

  WaitKind wait = WaitKind::None;
  double until = 0.0;
  std::function<bool()> predicate;
  bool resumeWhen = true;
  std::int64_t waitFrame = 0;
  FramePhase waitPhase = FramePhase::Idle;

  // While set, a frame of this task is executing and must not be destroyed, so StopTask only marks
  // the task.
  bool running = false;
  bool stopped = false;
  bool finished = false;
};

namespace {

// Snapshots of the task lists the scheduler walks while routines change them.
detail::ScratchStack<std::shared_ptr<RoutineTask>>& TaskSnapshots() {
  // Never deleted, so it stays usable while other static objects are being destroyed.
  static auto* snapshots = new detail::ScratchStack<std::shared_ptr<RoutineTask>>();
  return *snapshots;
}

void LogRoutineException(const RoutineTask& task, const std::exception_ptr& error) {
  // An exception_ptr can be inspected only by rethrowing it. The name was copied at the start, so
  // it can be logged after the host is gone.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    LogError("routine on '{}' ended by an exception: {}", task.hostName, e.what());
  } catch (...) {
    LogError("routine on '{}' ended by a non-standard exception", task.hostName);
  }
}

void Finish(RoutineTask& task) {
  if (task.finished) return;
  // Set before the frames die: a destructor in them that stops this same task finds it finished
  // and returns.
  task.finished = true;
  task.stack.clear();
  task.predicate = nullptr;
  // Destroying the root frame destroys the nested frames it is awaiting.
  Routine root = std::move(task.root);
}

void Step(RoutineTask& task) {
  task.running = true;
  // If A awaits B, resuming A puts B on top, so the loop runs B next. When B completes it is
  // popped and A goes on in the same call. The loop ends when the top routine suspends on a wait,
  // the stack empties or the task is stopped.
  while (!task.stopped && !task.stack.empty()) {
    Routine::Handle h = task.stack.back();
    task.wait = WaitKind::None;
    task.predicate = nullptr;
    h.resume();
    if (task.stopped) break;
    if (h.done()) {
      task.stack.pop_back();
      if (task.stack.empty()) {
        // Only the root's exception is logged here; a nested one is rethrown into its parent by
        // await_resume.
        if (h.promise().m_Exception) LogRoutineException(task, h.promise().m_Exception);
        break;
      }
      continue;  // the awaiting routine goes on at once
    }
    if (task.stack.back() != h) continue;  // a nested routine was pushed: its first step runs now
    break;
  }
  task.running = false;
  // A routine that stopped itself is cleaned up here, once its frame is no longer executing.
  if (task.stopped || task.stack.empty()) Finish(task);
}

void StopTask(RoutineTask& task) {
  if (task.finished) return;
  task.stopped = true;
  if (!task.running) Finish(task);
}

// A wait set during a frame's phase never ends in that same phase.
bool Due(RoutineTask& task, WaitKind phase, const Engine& engine) {
  std::int64_t frame = engine.FrameCount();
  // A wait set in frame 10 before the end-of-frame phase ends in frame 10; one set during that
  // phase ends in frame 11. The comparison relies on the order of the FramePhase values.
  if (task.wait == WaitKind::EndOfFrame) {
    return phase == WaitKind::EndOfFrame && (frame > task.waitFrame || task.waitPhase < FramePhase::EndOfFrame);
  }
  // The other waits are tested only in the pass after Update and from the next frame on, so even a
  // wait of zero seconds set in frame 10 lasts until frame 11.
  if (phase != WaitKind::NextFrame || frame <= task.waitFrame) return false;
  switch (task.wait) {
    case WaitKind::NextFrame:
      return true;
    case WaitKind::ScaledSeconds:
      return engine.ScaledTime() >= task.until;
    case WaitKind::RealSeconds:
      return engine.RealtimeSinceStartup() >= task.until;
    case WaitKind::Predicate:
      // With resumeWhen true this waits until the predicate holds, with false for as long as it
      // holds. An empty predicate ends the wait.
      return !task.predicate || task.predicate() == task.resumeWhen;
    default:
      return true;
  }
}

}  // namespace

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds, std::function<bool()> predicate, bool resumeWhen) {
  RoutineTask* task = h.promise().m_Task;
  Engine* engine = Engine::TryCurrent();
  if (!task || !engine) return;
  task->wait = kind;
  task->waitFrame = engine->FrameCount();
  task->waitPhase = engine->Phase();
  task->predicate = std::move(predicate);
  task->resumeWhen = resumeWhen;
  // Stored as a point in time: 2 seconds asked for at scaled time 12.5 end at the first check at
  // or after 14.5.
  if (kind == WaitKind::ScaledSeconds) task->until = engine->ScaledTime() + seconds;
  if (kind == WaitKind::RealSeconds) task->until = engine->RealtimeSinceStartup() + seconds;
}
}  // namespace detail

Routine& Routine::operator=(Routine&& other) noexcept {
  // Without this check, self-assignment would destroy the frame and keep its handle.
  if (this != &other) {
    if (m_Handle) m_Handle.destroy();
    m_Handle = other.m_Handle;
    other.m_Handle = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (m_Handle) m_Handle.destroy();
}

void Routine::NestedAwaiter::await_suspend(Handle parent) {
  RoutineTask* task = parent.promise().m_Task;
  // The child shares the parent's task, so waits set inside it land where Due looks. It is not
  // resumed here; Step sees the new top of the stack and runs it.
  child.m_Handle.promise().m_Task = task;
  if (task) {
    task->stack.push_back(child.m_Handle);
  } else {
    LogError("a nested routine was awaited outside a started routine; it will not run");
  }
}

void Routine::NestedAwaiter::await_resume() {
  // The child's exception surfaces at the parent's co_await, where the parent can catch it.
  if (child.m_Handle && child.m_Handle.promise().m_Exception)
    std::rethrow_exception(child.m_Handle.promise().m_Exception);
}

// True for a suspended routine as well; false once it has finished, even if Collect has already
// freed the task.
bool RoutineHandle::IsRunning() const {
  auto task = m_Task.lock();
  return task && !task->finished;
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Component* host, Routine routine) {
  if (!routine.m_Handle) return {};
  if (!host || host->IsDestroyed()) {
    LogError("routine not started: its host is destroyed");
    return {};
  }
  GameObject* object = host->GetGameObject();
  if (!object || !object->ActiveInHierarchy()) {
    LogError("routine not started: object '{}' is not active", host->GetName());
    return {};
  }
  auto task = std::make_shared<RoutineTask>();
  task->host = Ref<Component>(host);
  task->hostId = host;
  task->hostName = object->Name();
  task->root = std::move(routine);
  task->root.m_Handle.promise().m_Task = task.get();
  task->stack.push_back(task->root.m_Handle);
  // Listed before the first step, so code in that step can already reach the task through StopAll.
  // The routine may have finished by the time the handle is returned.
  m_Tasks.push_back(task);
  m_ByHost[host].push_back(task);
  Step(*task);
  return RoutineHandle(task);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  if (auto task = handle.m_Task.lock()) StopTask(*task);
}

void RoutineScheduler::StopAll(const Component* host) {
  auto it = m_ByHost.find(host);
  if (it == m_ByHost.end()) return;
  // A copy: ending a routine runs the destructors in its frame, which may start others.
  detail::ScratchStack<std::shared_ptr<RoutineTask>>::Lease tasks(TaskSnapshots());
  tasks->assign(it->second.begin(), it->second.end());
  for (auto& task : *tasks) StopTask(*task);
}

void RoutineScheduler::Resume(WaitKind phase) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  detail::ScratchStack<std::shared_ptr<RoutineTask>>::Lease snapshot(TaskSnapshots());
  // Steps may start routines and so grow m_Tasks; those are not in this snapshot and wait for a
  // later pass.
  snapshot->assign(m_Tasks.begin(), m_Tasks.end());
  for (auto& task : *snapshot) {
    if (task->finished || task->running) continue;
    Component* host = task->host.Get();
    if (!host || !host->GetGameObject()->ActiveInHierarchy()) {
      // Deactivating the object ends its routines rather than pausing them, so activating it again
      // does not bring them back.
      StopTask(*task);
      continue;
    }
    bool due = false;
    try {
      due = Due(*task, phase, *engine);
    } catch (...) {
      LogRoutineException(*task, std::current_exception());
      StopTask(*task);
      continue;
    }
    if (due) Step(*task);
  }
}

void RoutineScheduler::ResumeAfterUpdate() { Resume(WaitKind::NextFrame); }

void RoutineScheduler::ResumeEndOfFrame() { Resume(WaitKind::EndOfFrame); }

void RoutineScheduler::Collect() {
  std::erase_if(m_Tasks, [this](const std::shared_ptr<RoutineTask>& t) {
    if (!t->finished) return false;
    // The host may be gone by now and its Ref empty, so the stored address serves as the key.
    auto it = m_ByHost.find(t->hostId);
    if (it != m_ByHost.end()) {
      std::erase(it->second, t);
      if (it->second.empty()) m_ByHost.erase(it);
    }
    return true;
  });
}

void RoutineScheduler::Clear() {
  // Ending a routine runs the destructors in its frame, which may start or stop others.
  for (int pass = 0; pass < 8 && !m_Tasks.empty(); ++pass) {
    // By index and with a copied pointer, because a destructor may append to m_Tasks and move its
    // storage. The pass limit keeps destructors that go on starting routines from looping forever.
    for (std::size_t i = 0; i < m_Tasks.size(); ++i) {
      std::shared_ptr<RoutineTask> task = m_Tasks[i];
      task->running = false;
      StopTask(*task);
    }
    Collect();
  }
  m_Tasks.clear();
  m_ByHost.clear();
}

std::size_t RoutineScheduler::RunningCount() const {
  std::size_t n = 0;
  for (auto& t : m_Tasks)
    if (!t->finished) ++n;
  return n;
}

}  // namespace engine
