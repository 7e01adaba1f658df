#pragma once
// Clocks and the frame's time values.
#include <chrono>
#include <cstdint>

namespace engine {

// Real time since start-up, in seconds; the engine reads it once a frame.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const = 0;
  // Called at the start of every frame, before Now().
  virtual void BeginFrame() {}
};

class RealClock final : public Clock {
 public:
  RealClock() : m_Start(std::chrono::steady_clock::now()) {}
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
  }

 private:
  std::chrono::steady_clock::time_point m_Start;
};

// For tests: every frame moves time on by the chosen delta; Advance moves it without a frame.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(double frameDelta = 1.0 / 60.0) : m_FrameDelta(frameDelta) {}
  double Now() const override { return m_Now; }
  void BeginFrame() override { m_Now += m_FrameDelta; }
  void SetFrameDelta(double seconds) { m_FrameDelta = seconds; }
  double FrameDelta() const { return m_FrameDelta; }
  void Advance(double seconds) { m_Now += seconds; }

 private:
  double m_Now = 0.0;
  double m_FrameDelta;
};

// The current engine's time values (see Engine::Current()).
class Time {
 public:
  // Scaled by the time scale and clamped to the maximum delta.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float SmoothDeltaTime();
  static float TimeScale();
  // Negative or non-finite values are refused (logged) and leave the scale unchanged.
  static void SetTimeScale(float scale);
  static float MaximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  // Scaled game time since start-up (sum of DeltaTime).
  static double ScaledTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup();
  // Frames begun so far: 1 during the first frame.
  static std::int64_t FrameCount();
};

}  // namespace engine
