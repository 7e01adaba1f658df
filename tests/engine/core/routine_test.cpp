#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <stdexcept>

using namespace engine;
using namespace engine::testing;

namespace {

// Counts live coroutine frames: a frame that is never freed shows as a count above zero
// (and as a leak under the sanitizers).
int g_LiveFrames = 0;
struct FrameGuard {
  FrameGuard() { ++g_LiveFrames; }
  ~FrameGuard() { --g_LiveFrames; }
  FrameGuard(const FrameGuard&) = delete;
};

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() {
    g_LiveFrames = 0;
    m_Host = GameObject::Create("host")->AddComponent<Plain>();
  }
  ~RoutineTest() override {
    m_Engine.reset();
    EXPECT_EQ(g_LiveFrames, 0) << "coroutine frames were not freed";
  }
  // Ticks until `done` or `limit` frames; returns the frames ticked.
  int TickUntil(const bool& done, int limit = 100) {
    int n = 0;
    while (!done && n < limit) {
      engine().Tick();
      ++n;
    }
    return n;
  }
  Plain* m_Host;
};

template <typename Awaitable>
Routine AwaitThen(Awaitable awaitable, bool* done) {
  FrameGuard guard;
  co_await std::move(awaitable);
  *done = true;
}

Routine Forever(int* steps) {
  FrameGuard guard;
  for (;;) {
    ++*steps;
    co_await NextFrame{};
  }
}

}  // namespace

TEST_F(RoutineTest, FirstStepRunsInsideTheStartCall) {
  int steps = 0;
  RoutineHandle h = m_Host->StartRoutine(Forever(&steps));
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(h.IsRunning());
  engine().Tick();
  EXPECT_EQ(steps, 2);
}

// Frames after the start (in which the start happens between frames) before the routine goes on.
TEST_F(RoutineTest, WaitsEndAfterTheExpectedNumberOfFrames) {
  clock().SetFrameDelta(0.1);
  struct Case {
    const char* name;
    std::function<Routine(bool*)> make;
    int frames;
  };
  bool flag = false;
  int counter = 0;
  std::vector<Case> cases = {
      {"next frame", [](bool* d) { return AwaitThen(NextFrame{}, d); }, 1},
      {"end of frame", [](bool* d) { return AwaitThen(EndOfFrame{}, d); }, 1},
      // 0.1 s per frame: due on the frame where scaled time reaches 0.35
      {"scaled seconds", [](bool* d) { return AwaitThen(WaitForSeconds{0.35f}, d); }, 4},
      {"zero seconds still waits a frame", [](bool* d) { return AwaitThen(WaitForSeconds{0.0f}, d); }, 1},
      {"real seconds", [](bool* d) { return AwaitThen(WaitForSecondsRealtime{0.25f}, d); }, 3},
      {"until", [&](bool* d) { return AwaitThen(WaitUntil{[&] { return ++counter >= 3; }}, d); }, 2},
      {"while", [&](bool* d) { return AwaitThen(WaitWhile{[&] { return !flag; }}, d); }, 100},
  };
  for (auto& c : cases) {
    bool done = false;
    counter = 0;
    m_Host->StartRoutine(c.make(&done));
    EXPECT_FALSE(done) << c.name;
    EXPECT_EQ(TickUntil(done), c.frames) << c.name;
  }
  bool done = false;
  m_Host->StartRoutine(AwaitThen(WaitUntil{[] { return true; }}, &done));
  EXPECT_TRUE(done) << "a predicate that already holds does not wait";
}

TEST_F(RoutineTest, EndOfFrameWaitedAtTheEndOfFrameWaitsForTheNextOne) {
  std::vector<std::int64_t> frames;
  auto twice = [](std::vector<std::int64_t>* out) -> Routine {
    FrameGuard guard;
    co_await EndOfFrame{};
    out->push_back(Time::FrameCount());
    co_await EndOfFrame{};
    out->push_back(Time::FrameCount());
  };
  m_Host->StartRoutine(twice(&frames));
  engine().RunFrames(3);
  EXPECT_THAT(frames, ::testing::ElementsAre(1, 2));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
  bool scaled = false, real = false;
  m_Host->StartRoutine(AwaitThen(WaitForSeconds{0.15f}, &scaled));
  m_Host->StartRoutine(AwaitThen(WaitForSecondsRealtime{0.15f}, &real));
  Time::SetTimeScale(0.0f);
  engine().RunFrames(20);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(real);
  Time::SetTimeScale(1.0f);
  engine().RunFrames(2);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, RealSecondsFollowTheClockNotTheFrames) {
  clock().SetFrameDelta(0.0);
  bool done = false;
  m_Host->StartRoutine(AwaitThen(WaitForSecondsRealtime{1.0f}, &done));
  engine().RunFrames(5);
  EXPECT_FALSE(done);
  clock().Advance(1.0);
  engine().Tick();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndThenTheParentGoesOn) {
  std::vector<std::string> log;
  auto child = [](std::vector<std::string>* out) -> Routine {
    FrameGuard guard;
    out->push_back("child start");
    co_await NextFrame{};
    co_await NextFrame{};
    out->push_back("child end");
  };
  auto parent = [child](std::vector<std::string>* out) -> Routine {
    FrameGuard guard;
    out->push_back("parent start");
    co_await child(out);
    out->push_back("parent after child, frame " + std::to_string(Time::FrameCount()));
  };
  m_Host->StartRoutine(parent(&log));
  EXPECT_THAT(log, ::testing::ElementsAre("parent start", "child start"));
  engine().RunFrames(3);
  EXPECT_THAT(log, ::testing::ElementsAre("parent start", "child start", "child end", "parent after child, frame 2"));
}

TEST_F(RoutineTest, AwaitingAnotherStartedRoutine) {
  int steps = 0;
  bool done = false;
  RoutineHandle other = m_Host->StartRoutine(Forever(&steps));
  m_Host->StartRoutine(AwaitThen(WaitForRoutine(other), &done));
  engine().RunFrames(2);
  EXPECT_FALSE(done);
  m_Host->StopRoutine(other);
  engine().Tick();
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, StopsEndRoutinesAndFreeTheirFrames) {
  int a = 0, b = 0, c = 0;
  RoutineHandle ha = m_Host->StartRoutine(Forever(&a));
  RoutineHandle hb = m_Host->StartRoutine(Forever(&b));
  Plain* other = GameObject::Create("other")->AddComponent<Plain>();
  other->StartRoutine(Forever(&c));

  m_Host->StopRoutine(ha);
  EXPECT_FALSE(ha.IsRunning());
  EXPECT_TRUE(hb.IsRunning());
  engine().Tick();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);

  m_Host->StopAllRoutines();
  engine().Tick();
  EXPECT_EQ(b, 2);
  EXPECT_EQ(c, 3) << "stopping one host's routines leaves other hosts alone";
  EXPECT_EQ(g_LiveFrames, 1);
}

TEST_F(RoutineTest, HostDestroyedOrDeactivatedEndsItsRoutines) {
  struct Case {
    const char* name;
    std::function<void(Plain*)> end;
  };
  std::vector<Case> cases = {
      {"destroyed", [](Plain* p) { Object::Destroy(p->GetGameObject()); }},
      {"component destroyed", [](Plain* p) { Object::Destroy(p); }},
      {"destroyed at once", [](Plain* p) { Object::DestroyImmediate(p->GetGameObject()); }},
      {"deactivated", [](Plain* p) { p->GetGameObject()->SetActive(false); }},
      {"parent deactivated", [](Plain* p) { p->GetGameObject()->Parent()->SetActive(false); }},
  };
  for (auto& c : cases) {
    GameObject* parent = GameObject::Create("parent");
    Plain* host = parent->CreateChild("host")->AddComponent<Plain>();
    int steps = 0;
    RoutineHandle h = host->StartRoutine(Forever(&steps));
    c.end(host);
    EXPECT_FALSE(h.IsRunning()) << c.name;
    engine().Tick();
    EXPECT_EQ(steps, 1) << c.name;
    EXPECT_EQ(g_LiveFrames, 0) << c.name;
  }
  ScopedLogCapture capture;
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  int steps = 0;
  EXPECT_FALSE(off->AddComponent<Plain>()->StartRoutine(Forever(&steps)));
  EXPECT_EQ(steps, 0);
  EXPECT_TRUE(capture.Contains("not active"));
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesRunning) {
  int steps = 0;
  m_Host->StartRoutine(Forever(&steps));
  m_Host->SetEnabled(false);
  engine().Tick();
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndDestroyItsHost) {
  auto selfStop = [](Plain* host, int* steps) -> Routine {
    FrameGuard guard;
    ++*steps;
    co_await NextFrame{};
    ++*steps;
    Object::Destroy(host->GetGameObject());
    host->StopAllRoutines();
    ++*steps;  // runs on to the next wait, then ends there
    co_await NextFrame{};
    ++*steps;
  };
  int steps = 0;
  m_Host->StartRoutine(selfStop(m_Host, &steps));
  engine().RunFrames(3);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  auto thrower = [](bool throwNow) -> Routine {
    FrameGuard guard;
    if (throwNow) throw std::runtime_error("first step failed");
    co_await NextFrame{};
    throw std::runtime_error("later step failed");
  };
  ScopedLogCapture capture;
  int steps = 0;
  RoutineHandle now = m_Host->StartRoutine(thrower(true));
  RoutineHandle later = m_Host->StartRoutine(thrower(false));
  RoutineHandle healthy = m_Host->StartRoutine(Forever(&steps));
  EXPECT_FALSE(now.IsRunning());
  EXPECT_TRUE(capture.Contains("first step failed"));
  engine().RunFrames(2);
  EXPECT_FALSE(later.IsRunning());
  EXPECT_TRUE(capture.Contains("later step failed"));
  EXPECT_TRUE(capture.Contains("host"));
  EXPECT_TRUE(healthy.IsRunning());
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, ANestedRoutinesExceptionReachesTheAwaitingRoutine) {
  auto child = []() -> Routine {
    FrameGuard guard;
    co_await NextFrame{};
    throw std::runtime_error("child failed");
  };
  auto parent = [child](std::string* caught) -> Routine {
    FrameGuard guard;
    try {
      co_await child();
    } catch (const std::runtime_error& e) {
      *caught = e.what();
    }
    co_await NextFrame{};
  };
  std::string caught;
  RoutineHandle h = m_Host->StartRoutine(parent(&caught));
  engine().Tick();
  EXPECT_EQ(caught, "child failed");
  EXPECT_TRUE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingAParentFreesTheNestedFramesToo) {
  int steps = 0;
  auto parent = [](int* s) -> Routine {
    FrameGuard guard;
    co_await Forever(s);
  };
  RoutineHandle h = m_Host->StartRoutine(parent(&steps));
  engine().Tick();
  EXPECT_EQ(g_LiveFrames, 2);
  m_Host->StopRoutine(h);
  EXPECT_EQ(g_LiveFrames, 0);
}

TEST_F(RoutineTest, RoutinesStillWaitingAtTearDownAreFreed) {
  int steps = 0;
  m_Host->StartRoutine(Forever(&steps));
  bool never = false;
  m_Host->StartRoutine(AwaitThen(WaitUntil{[] { return false; }}, &never));
  EXPECT_EQ(g_LiveFrames, 2);
  // The fixture's destructor checks the count after the engine is gone.
}

TEST_F(RoutineTest, EndingOneHostsRoutinesLeavesEveryOtherHostsRunning) {
  GameObject* go = GameObject::Create("two hosts");
  Plain* first = go->AddComponent<Plain>();
  Plain* second = go->AddComponent<Plain>();
  Plain* third = GameObject::Create("third")->AddComponent<Plain>();
  int a = 0, b = 0, c = 0, d = 0;
  RoutineHandle ha = first->StartRoutine(Forever(&a));
  RoutineHandle hb = first->StartRoutine(Forever(&b));
  RoutineHandle hc = second->StartRoutine(Forever(&c));
  RoutineHandle hd = third->StartRoutine(Forever(&d));
  first->StopAllRoutines();
  EXPECT_FALSE(ha.IsRunning());
  EXPECT_FALSE(hb.IsRunning());
  engine().Tick();
  Object::Destroy(second);
  EXPECT_FALSE(hc.IsRunning());
  EXPECT_TRUE(hd.IsRunning());
  RoutineHandle again = first->StartRoutine(Forever(&a));  // the host takes new routines after a stop
  engine().Tick();
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(engine().GetRoutines().RunningCount(), 2u);
  Object::Destroy(go);
  EXPECT_FALSE(again.IsRunning());
  EXPECT_TRUE(hd.IsRunning());
}
