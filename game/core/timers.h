#pragma once
// Timers for plain code that its owner ticks every frame. Interval timers, their group and the
// time-out run on scaled game time, so they stand still while the time scale is 0; the
// stopwatch runs on real time.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

enum class BFTimerState : std::int32_t { Stop = 0, Start = 1 };
enum class BFTimerWrapMode : std::int32_t { Clamp = 0, Loop = 1 };

// The timer's own argument list is handed to every call.
using BFTimerArgs = std::vector<std::any>;
using BFTimerCallback = std::function<void(BFTimerArgs& args)>;

class BFTimerBase {
 public:
  virtual ~BFTimerBase() = default;
};

class BFIntervalTimer : public BFTimerBase {
 public:
  BFIntervalTimer(BFTimerWrapMode wrapMode, float interval, BFTimerCallback callback, BFTimerArgs args = {});

  // Starts (or restarts) the period at game time now.
  void Start();
  // Stops without calling back; the finished flag stays as it is.
  void Stop();
  // Calls back once the period is over. Loop: the next period starts at the deadline just
  // passed, so the phase holds; a timer that fell behind fires once a tick until it catches
  // up. Clamp: finished after the one call.
  void Tick();

  bool IsFinished() const { return m_Finished; }
  void SetFinished(bool finished) { m_Finished = finished; }
  BFTimerState State() const { return m_State; }

 private:
  bool m_Finished = false;
  BFTimerState m_State = BFTimerState::Stop;
  float m_StartTime = 0.0f;
  BFTimerWrapMode m_WrapMode;
  float m_Interval;
  BFTimerCallback m_Callback;
  BFTimerArgs m_Args;
};

class BFIntervalTimerGroup {
 public:
  // nullptr for an interval of 0 or less. A timer added while the group runs starts at once;
  // one added before waits for Start. The group keeps the timer until it has finished.
  std::shared_ptr<BFIntervalTimer> Add(BFTimerWrapMode wrapMode, float interval, BFTimerCallback callback,
                                       BFTimerArgs args = {});
  // Starts every timer; each one's period begins now.
  void Start();
  // Ticks every timer in order, then lets the first finished timer go (one per tick).
  void Tick();

  BFTimerState State() const { return m_State; }
  std::size_t Count() const { return m_Timers.size(); }

 private:
  BFTimerState m_State = BFTimerState::Stop;
  std::vector<std::shared_ptr<BFIntervalTimer>> m_Timers;
};

class BFTimeout {
 public:
  // Starts at game time now; the id is not kept.
  BFTimeout(std::uint32_t id, float duration);
  // Expires on the first tick at or after start + duration.
  void Tick();
  bool IsExpired() const { return m_Expired; }

 private:
  bool m_Expired = false;
  float m_StartTime;
  float m_Duration;
};

// One process-wide stopwatch on real time since start-up.
class BFStopwatch {
 public:
  // The label is for the caller's own notes; it is not kept.
  static void Start(std::string_view label);
  // Seconds since the last Start (since start-up before the first).
  static float Elapsed();

 private:
  static float s_Start;
};
