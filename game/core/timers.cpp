/*
 * Polls the clock instead of scheduling: each Tick compares game time with a stored start plus a
 * length, so nothing fires between ticks. A timer needs Start before its Tick has any effect, and
 * a group passes its own start on to the timers it holds. The stopwatch keeps one shared start
 * value, so a second Start replaces the first measurement.
 */
#include "game/core/timers.h"

#include <utility>

#include "game/core/time_util.h"

BFIntervalTimer::BFIntervalTimer(BFTimerWrapMode wrapMode, float interval, BFTimerCallback callback, BFTimerArgs args)
    : m_WrapMode(wrapMode), m_Interval(interval), m_Callback(std::move(callback)), m_Args(std::move(args)) {}

void BFIntervalTimer::Start() {
  m_State = BFTimerState::Start;
  m_StartTime = BFTimeUtil::GameTime();
}

void BFIntervalTimer::Stop() {
  m_State = BFTimerState::Stop;
  m_StartTime = 0.0f;
}

void BFIntervalTimer::Tick() {
  if (m_State != BFTimerState::Start || m_Finished) return;
  if (BFTimeUtil::GameTime() < m_StartTime + m_Interval) return;
  if (m_Callback) m_Callback(m_Args);
  // A loop timer of 2 s started at 10 and ticked at 12.5 moves its start to 12, so it is next due
  // at 14, not 14.5.
  if (m_WrapMode == BFTimerWrapMode::Loop)
    m_StartTime += m_Interval;
  else
    m_Finished = true;
}

std::shared_ptr<BFIntervalTimer> BFIntervalTimerGroup::Add(BFTimerWrapMode wrapMode, float interval,
                                                           BFTimerCallback callback, BFTimerArgs args) {
  // Written as a negation so that a NaN interval is refused as well.
  if (!(interval > 0.0f)) return nullptr;
  auto timer = std::make_shared<BFIntervalTimer>(wrapMode, interval, std::move(callback), std::move(args));
  m_Timers.push_back(timer);
  if (m_State == BFTimerState::Start) timer->Start();
  return timer;
}

void BFIntervalTimerGroup::Start() {
  m_State = BFTimerState::Start;
  for (std::size_t i = 0; i < m_Timers.size(); ++i) m_Timers[i]->Start();
}

void BFIntervalTimerGroup::Tick() {
  if (m_State == BFTimerState::Stop) return;
  // Callbacks may add timers: the list is read anew at every step.
  for (std::size_t i = 0; i < m_Timers.size(); ++i) {
    // The copy keeps the timer alive and reachable during its callback, even if an Add there makes
    // the vector reallocate.
    std::shared_ptr<BFIntervalTimer> timer = m_Timers[i];
    timer->Tick();
  }
  for (auto it = m_Timers.begin(); it != m_Timers.end(); ++it) {
    if ((*it)->IsFinished()) {
      // Erasing invalidates the iterator, so the loop must end here. Other finished timers wait
      // for later ticks and stay silent, because their Tick returns at once.
      m_Timers.erase(it);
      break;
    }
  }
}

BFTimeout::BFTimeout(std::uint32_t /*id*/, float duration)
    : m_StartTime(BFTimeUtil::GameTime()), m_Duration(duration) {}

void BFTimeout::Tick() {
  if (m_Expired) return;
  if (BFTimeUtil::GameTime() >= m_StartTime + m_Duration) m_Expired = true;
}

float BFStopwatch::s_Start = 0.0f;

void BFStopwatch::Start(std::string_view /*label*/) { s_Start = BFTimeUtil::RealtimeSinceStartup(); }

float BFStopwatch::Elapsed() { return BFTimeUtil::RealtimeSinceStartup() - s_Start; }
