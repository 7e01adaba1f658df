/*
 * Starts a callback that repeats on a host component and counts its calls over 0.1 s frames. The
 * call made at the start counts too, so an expected total is one plus the intervals that fit in
 * the time run. Calls end when the routine is stopped or the host is disabled or deactivated.
 */
#include "engine/motion/repeating_call.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using engine::testing::EngineTest;
using engine::testing::Plain;

namespace {
class RepeatingCallTest : public EngineTest {
 protected:
  Plain* Host() { return GameObject::Create("host")->AddComponent<Plain>(); }
};
}  // namespace

TEST_F(RepeatingCallTest, CallsStartAtOnceAndKeepTheirIntervalAcrossFrames) {
  struct Case {
    float interval;
    int afterTwoFrames;  // frames are 0.1 s
    int afterTenFrames;
  };
  // For 0.02 s, two frames hold 0.2 / 0.02 = 10 intervals, plus the first call: 11. An interval of
  // 0 means one call a frame, the same totals as 0.1.
  const Case cases[] = {{0.02f, 11, 51}, {0.1f, 3, 11}, {0.5f, 1, 3}, {0.0f, 3, 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.interval);
    Plain* host = Host();
    int calls = 0;
    RoutineHandle h = StartRepeating(*host, c.interval, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    engine().RunFrames(2);
    EXPECT_EQ(calls, c.afterTwoFrames);
    engine().RunFrames(8);
    EXPECT_NEAR(calls, c.afterTenFrames, 1);  // float frame times may land a call either side
    // The callback refers to calls, which is local to this pass of the loop, so the routine must
    // end before the pass does.
    host->StopRoutine(h);
    int before = calls;
    engine().RunFrames(3);
    EXPECT_EQ(calls, before);
  }
}

TEST_F(RepeatingCallTest, AFirstDelayAndTheTimeScaleHoldTheCalls) {
  Plain* host = Host();
  int scaled = 0, unscaled = 0;
  StartRepeating(
      *host, 0.1f, [&] { ++scaled; }, 0.25f);
  StartRepeating(
      *host, 0.1f, [&] { ++unscaled; }, 0.0f, true);
  EXPECT_EQ(scaled, 0);
  engine().RunFrames(3);
  // The delay of 0.25 s ends within frame 3, and the next call is due at 0.35 s. With time scale 0
  // that moment does not come, while the unscaled routine reaches 1 + 6 = 7.
  EXPECT_EQ(scaled, 1);
  Time::SetTimeScale(0.0f);
  engine().RunFrames(3);
  EXPECT_EQ(scaled, 1);
  EXPECT_EQ(unscaled, 7);
}

TEST_F(RepeatingCallTest, DisablingOrDeactivatingTheHostEndsTheCalls) {
  Plain* a = Host();
  Plain* b = Host();
  int ca = 0, cb = 0;
  StartRepeating(*a, 0.1f, [&] { ++ca; });
  StartRepeating(*b, 0.1f, [&] { ++cb; });
  engine().Tick();
  a->SetEnabled(false);
  b->GetGameObject()->SetActive(false);
  engine().RunFrames(3);
  a->SetEnabled(true);
  b->GetGameObject()->SetActive(true);
  engine().RunFrames(3);
  // Two calls are the one at the start and the one from the first frame. Enabling the host again
  // does not bring the routine back; it has to be started anew.
  EXPECT_EQ(ca, 2);
  EXPECT_EQ(cb, 2);
  EXPECT_EQ(engine().GetRoutines().RunningCount(), 0u);

  b->GetGameObject()->SetActive(false);
  ScopedLogCapture log;
  EXPECT_FALSE(StartRepeating(*b, 0.1f, [&] { ++cb; }));
}

TEST_F(RepeatingCallTest, ALongStallMakesUpOnlyAFewCalls) {
  Plain* host = Host();
  int calls = 0;
  StartRepeating(*host, 0.001f, [&] { ++calls; });
  engine().Tick();
  // A frame of 0.1 s holds 100 intervals of 0.001 s. The bound allows the call at the start and
  // eight more.
  EXPECT_LE(calls, 9);
  EXPECT_GE(calls, 2);
}
