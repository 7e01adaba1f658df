#pragma once
// Resumable routines: C++20 coroutines returning engine::Routine, started on a component
// (Component::StartRoutine) and resumed by the frame loop. The first step runs inside the
// start call. A routine awaits one of:
//   co_await NextFrame{};               resumed after the next frame's Update
//   co_await EndOfFrame{};              resumed after this frame's render
//   co_await WaitForSeconds{s};         scaled time (a time scale of 0 freezes it)
//   co_await WaitForSecondsRealtime{s}; real time since start-up
//   co_await WaitUntil{pred}; co_await WaitWhile{pred};   checked once a frame after Update
//   co_await OtherRoutine();            runs it nested, to its end; its exception reaches here
// Routines end with their host (destroyed or deactivated). An exception that leaves a routine
// is logged and ends that routine only.
//
// Coroutine lambdas: captures live in the lambda object, not in the coroutine frame, so pass
// what the routine needs as parameters (they are copied into the frame).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct RoutineTask;

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* m_Task = nullptr;
    std::exception_ptr m_Exception;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { m_Exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = nullptr; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool IsValid() const { return static_cast<bool>(m_Handle); }

  // Awaiting a routine from another routine runs it nested: its first step runs at once and
  // the awaiting routine continues when it ends.
  struct NestedAwaiter;
  NestedAwaiter operator co_await() &&;

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : m_Handle(h) {}
  Handle m_Handle;
};

struct Routine::NestedAwaiter {
  Routine child;
  bool await_ready() const noexcept { return !child.m_Handle || child.m_Handle.done(); }
  void await_suspend(Handle parent);
  void await_resume();
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

// Identifies a started routine; empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  explicit operator bool() const { return !m_Task.expired(); }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : m_Task(std::move(task)) {}
  std::weak_ptr<RoutineTask> m_Task;
};

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  ScaledSeconds,
  RealSeconds,
  Predicate,
};

namespace detail {
void SetWait(Routine::Handle h, WaitKind kind, double seconds = 0.0, std::function<bool()> predicate = {},
             bool resumeWhen = true);
}

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::NextFrame); }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::EndOfFrame); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::ScaledSeconds, seconds); }
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

// Continues at once when the predicate already holds; otherwise tests it once a frame.
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || predicate(); }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Predicate, 0, predicate, true); }
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const { return !predicate || !predicate(); }
  void await_suspend(Routine::Handle h) const { detail::SetWait(h, WaitKind::Predicate, 0, predicate, false); }
  void await_resume() const noexcept {}
};

// Waits until a separately started routine has ended (or was refused).
inline WaitUntil WaitForRoutine(RoutineHandle handle) {
  return WaitUntil{[handle] { return !handle.IsRunning(); }};
}

// Every started routine; owned by the engine and driven by its frame loop.
class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component* host, Routine routine);
  void Stop(const RoutineHandle& handle);
  void StopAll(const Component* host);
  // Resumes the routines whose wait is over at this point of the frame.
  void ResumeAfterUpdate();
  void ResumeEndOfFrame();
  // Drops the bookkeeping of ended routines.
  void Collect();
  // Ends every routine (engine tear-down).
  void Clear();
  std::size_t RunningCount() const;

 private:
  void Resume(WaitKind phase);
  std::vector<std::shared_ptr<RoutineTask>> m_Tasks;
  // The same tasks by host, so that ending a host's routines costs what it has, not what runs.
  std::unordered_map<const Component*, std::vector<std::shared_ptr<RoutineTask>>> m_ByHost;
};

}  // namespace engine
