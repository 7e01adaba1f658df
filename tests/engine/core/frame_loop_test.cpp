/*
 * Drives the engine one frame at a time on a controlled clock and compares the order of hooks,
 * routines, input and rendering with an expected list of text lines. Components, routines and a
 * test renderer append to one shared log, so a single comparison covers the order across all of
 * them. The log is cleared between steps, which leaves in it just what the step under test
 * produced. Further tests cover time scaling, pause and quit, screen sizes, and exceptions thrown
 * by code the engine calls. A test that builds its own Engine declares the log first, so the log
 * outlives the engine.
 */
#include "engine/core/device.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace engine;
using namespace engine::testing;
using ::testing::ElementsAre;

namespace {

// Loops for ever and ends only with its component. The wait comes before the log line, so starting
// the routine writes nothing and each resume writes one line.
Routine RecordAfterFrame(std::vector<std::string>* log) {
  for (;;) {
    co_await NextFrame{};
    log->push_back("routine.NextFrame");
  }
}

// Resumes later in the frame than the routine above, so their two lines fall on either side of
// "render".
Routine RecordEndOfFrame(std::vector<std::string>* log) {
  for (;;) {
    co_await EndOfFrame{};
    log->push_back("routine.EndOfFrame");
  }
}

class RecordingRenderer final : public Renderer {
 public:
  // The log is borrowed: the engine owns the renderer, so the log must live at least as long as
  // the engine.
  explicit RecordingRenderer(std::vector<std::string>* log) : m_Log(log) {}
  std::string_view Name() const override { return "recording"; }
  void Render(Engine&) override { m_Log->push_back("render"); }
  std::vector<std::string>* m_Log;
};

// Destroys its own object during Update; the destruction shows at the end of the frame.
class SelfDestroyer : public Cloneable<SelfDestroyer, Recorder> {
 public:
  using Cloneable::Cloneable;

 protected:
  void Update() override {
    Recorder::Update();
    // The post-increment compares the old value: 0 in the first Update, which does nothing, and 1
    // in the second, which destroys the object. The object thus gets one whole frame first.
    if (m_Frames++ == 1) Object::Destroy(GetGameObject());
  }
  int m_Frames = 0;
};

}  // namespace

TEST(FrameLoop, PhasesRunInOrderForTwoFrames) {
  std::vector<std::string> log;
  EngineSettings settings;
  settings.clock = std::make_unique<ManualClock>(0.1);
  settings.renderer = std::make_unique<RecordingRenderer>(&log);
  Engine engine(std::move(settings));
  // The hook captures the log by reference and stays with the engine, another reason for the log
  // to be declared before it.
  engine.SetInputHook([&] { log.push_back("input"); });

  GameObject* go = GameObject::Create("A");
  auto* rec = go->AddComponent<SelfDestroyer>(&log, "a");
  rec->StartRoutine(RecordAfterFrame(&log));
  rec->StartRoutine(RecordEndOfFrame(&log));
  // Waking happens inside AddComponent because the object is active. Start waits for the first
  // frame, and neither routine has written anything yet.
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
  log.clear();

  // A whole frame: Start comes right before the first Update, NextFrame routines resume between
  // Update and LateUpdate, and EndOfFrame routines resume after rendering.
  engine.Tick();
  EXPECT_THAT(log, ElementsAre("input", "a.Start", "a.Update", "routine.NextFrame", "a.LateUpdate", "render",
                               "routine.EndOfFrame"));
  log.clear();

  // It destroys itself in Update: its routines end at once, it gets no LateUpdate, and it is
  // freed with its hooks at the end of the frame.
  engine.Tick();
  EXPECT_THAT(log, ElementsAre("input", "a.Update", "render", "a.OnDisable", "a.OnDestroy"));
  EXPECT_EQ(engine.CountObjects(), 0u);
  EXPECT_EQ(engine.GetRoutines().RunningCount(), 0u);
}

TEST(FrameLoop, ObjectsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
  // Adds components from inside Update, once on a new object and once on its own, because both
  // change what the engine is walking through at that moment.
  struct Spawner : Cloneable<Spawner, Recorder> {
    using Cloneable::Cloneable;
    void Update() override {
      Recorder::Update();
      // Without this flag the second frame would spawn another pair and add their lines to the
      // expected list.
      if (!m_Spawned) {
        m_Spawned = true;
        GameObject::Create("child")->AddComponent<Recorder>(m_Log, "b");
        GetGameObject()->AddComponent<Recorder>(m_Log, "c");
      }
    }
    bool m_Spawned = false;
  };
  std::vector<std::string> log;
  EngineSettings settings;
  settings.clock = std::make_unique<ManualClock>(0.1);
  Engine engine(std::move(settings));
  GameObject::Create("spawner")->AddComponent<Spawner>(&log, "a");
  engine.Tick();
  engine.Tick();
  EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable",
                               // frame 1: the new components wake at once but neither start nor update
                               "a.Start", "a.Update", "b.Awake", "b.OnEnable", "c.Awake", "c.OnEnable", "a.LateUpdate",
                               // frame 2: both start before any Update, each hook in the order they woke
                               "b.Start", "c.Start", "a.Update", "b.Update", "c.Update", "a.LateUpdate", "b.LateUpdate",
                               "c.LateUpdate"));
}

class TimeTest : public EngineTest {};

TEST_F(TimeTest, DeltaTimesScaleClampAndAccumulate) {
  clock().SetFrameDelta(0.1);
  engine().Tick();
  // The first frame runs at the default scale, so the game delta equals the clock's 0.1.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  EXPECT_EQ(Time::FrameCount(), 1);

  Time::SetTimeScale(0.5f);
  engine().Tick();
  // Half speed turns the 0.1 step into 0.05 of game time. The totals part accordingly: 0.1 + 0.05
  // = 0.15 scaled against 0.1 + 0.1 = 0.2 unscaled.
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::ScaledTime(), 0.15, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 0.2, 1e-6);

  // A long stall is clamped for game time but not for real time.
  Time::SetTimeScale(1.0f);
  clock().SetFrameDelta(5.0);
  engine().Tick();
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::MaximumDeltaTime());
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
  // Real time adds the full stall: 0.1 + 0.1 + 5.0 = 5.2.
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 5.2, 1e-6);
  EXPECT_GT(Time::SmoothDeltaTime(), 0.0f);
  // The smoothed delta still carries the short frames before the stall, so it has to stay below
  // the clamped delta of this one.
  EXPECT_LT(Time::SmoothDeltaTime(), Time::DeltaTime());

  Time::SetTimeScale(0.0f);
  engine().Tick();
  // A scale of zero is valid and gives an exact zero delta, while the frame itself still runs and
  // is counted as the fourth.
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_EQ(Time::FrameCount(), 4);
}

TEST_F(TimeTest, InvalidTimeScaleIsRefused) {
  ScopedLogCapture capture;
  // A valid value other than the default, so that a refused call can be told from one that resets
  // the scale.
  Time::SetTimeScale(0.25f);
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Time::SetTimeScale(bad);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.25f) << bad;
  }
  // One error for each of the three refused values; the valid call above logs none.
  EXPECT_EQ(capture.Count(LogLevel::Error), 3u);
}

TEST_F(EngineTest, PauseAndQuitAreBroadcastToAwakeComponents) {
  auto& log = m_Log;
  GameObject::Create("on")->AddComponent<Recorder>(&log, "on");
  GameObject* off = GameObject::Create("off");
  // Switched off before the component is added, so that component never wakes and must hear none
  // of the broadcasts.
  off->SetActive(false);
  off->AddComponent<Recorder>(&log, "off");
  log.clear();
  engine().SetApplicationPause(true);
  engine().SetApplicationPause(true);  // no change, no second call
  engine().SetApplicationPause(false);
  engine().ApplicationQuit();
  // Quitting is told once as well: the list below holds a single "on.Quit" for two calls.
  engine().ApplicationQuit();
  EXPECT_THAT(log, ElementsAre("on.Pause", "on.Resume", "on.Quit"));
}

TEST_F(EngineTest, HookExceptionsAreLoggedAndTheFrameGoesOn) {
  struct Thrower : Cloneable<Thrower> {
    void Update() override { throw std::runtime_error("boom"); }
  };
  auto& log = m_Log;
  // Created first, so its Update throws before the recorder's turn comes. If the exception ended
  // the Update phase, "r.Update" would be missing.
  GameObject::Create("t")->AddComponent<Thrower>();
  GameObject::Create("r")->AddComponent<Recorder>(&log, "r");
  ScopedLogCapture capture;
  engine().Tick();
  EXPECT_TRUE(capture.Contains("boom"));
  EXPECT_THAT(log, ::testing::Contains("r.Update"));
}

TEST_F(EngineTest, QuitRequestStopsRunFrames) {
  struct Quitter : Cloneable<Quitter> {
    void Update() override {
      // The request comes in the middle of the third frame. That frame still completes and is
      // counted, and the loop stops before a fourth although ten were asked for.
      if (++m_Frames == 3) Engine::Current().RequestQuit();
    }
    int m_Frames = 0;
  };
  auto* q = GameObject::Create("q")->AddComponent<Quitter>();
  engine().RunFrames(10);
  EXPECT_EQ(q->m_Frames, 3);
  EXPECT_EQ(engine().FrameCount(), 3);
}

TEST(EngineLifetime, OneEngineAtATimeAndNoneAfterwards) {
  {
    Engine first;
    // The failed construction must leave the first engine registered as the current one, which the
    // next line checks.
    EXPECT_THROW(Engine second, std::logic_error);
    EXPECT_EQ(&Engine::Current(), &first);
  }
  // With no engine alive, TryCurrent reports it with null where Current throws.
  EXPECT_EQ(Engine::TryCurrent(), nullptr);
  EXPECT_THROW(Engine::Current(), std::logic_error);
}

// Outside code that throws on chosen frames, for the frame guard.
namespace {

class ThrowingRenderer final : public Renderer {
 public:
  std::string_view Name() const override { return "throwing"; }
  // Counts the call before throwing, so failed calls are included. Frame 1 throws a standard
  // exception, frame 2 an int, which a handler for std::exception does not catch, and frame 3
  // passes.
  void Render(Engine& engine) override {
    ++m_Calls;
    if (engine.FrameCount() == 1) throw std::runtime_error("no device");
    if (engine.FrameCount() == 2) throw 7;
  }
  int m_Calls = 0;
};

// Fails once at the start of a frame, where nothing of the engine's guards it.
class FailingClock final : public Clock {
 public:
  double Now() const override { return m_Now; }
  // The flag is cleared before the throw, so one setting fails exactly one frame. Time has already
  // moved on by then.
  void BeginFrame() override {
    m_Now += 0.1;
    if (m_FailNext) {
      m_FailNext = false;
      throw std::runtime_error("clock lost");
    }
  }
  bool m_FailNext = false;
  double m_Now = 0.0;
};

}  // namespace

TEST(FrameGuard, ThrowingRendererAndInputHookDoNotStopLaterFrames) {
  std::vector<std::string> log;
  EngineSettings settings;
  settings.clock = std::make_unique<ManualClock>(0.1);
  auto renderer = std::make_unique<ThrowingRenderer>();
  // The settings take over ownership below; this plain pointer stays usable for reading the call
  // count as long as the engine lives.
  ThrowingRenderer* rendered = renderer.get();
  settings.renderer = std::move(renderer);
  Engine engine(std::move(settings));
  int inputs = 0;
  engine.SetInputHook([&] {
    // Throws on calls 1 and 2 only, so the third frame shows a hook that is still installed after
    // failing.
    if (++inputs <= 2) throw std::runtime_error("bad event");
  });
  GameObject::Create("a")->AddComponent<Recorder>(&log, "a");

  ScopedLogCapture capture;
  engine.RunFrames(3);
  EXPECT_EQ(engine.FrameCount(), 3);
  EXPECT_EQ(inputs, 3);
  EXPECT_EQ(rendered->m_Calls, 3);
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.Update"), 3) << "each frame runs whole after a throw";
  EXPECT_EQ(std::count(log.begin(), log.end(), "a.LateUpdate"), 3);
  EXPECT_TRUE(capture.Contains("bad event"));
  EXPECT_TRUE(capture.Contains("no device"));
  // The int has no message to log, so the engine writes its own text for it.
  EXPECT_TRUE(capture.Contains("the renderer threw a non-standard exception"));
  EXPECT_EQ(engine.Phase(), FramePhase::Idle);
}

TEST(FrameGuard, AnExceptionThatEscapesAFrameLeavesTheNextFrameRunning) {
  std::vector<std::string> log;  // outlives the engine's tear-down hooks
  EngineSettings settings;
  auto clock = std::make_unique<FailingClock>();
  // Kept to arm the failure later, after the engine has taken over the clock.
  FailingClock* failing = clock.get();
  settings.clock = std::move(clock);
  Engine engine(std::move(settings));
  GameObject::Create("a")->AddComponent<Recorder>(&log, "a");

  failing->m_FailNext = true;
  // An exception from the clock leaves Tick, unlike those from hooks and the renderer, which are
  // logged inside it. The phase must be back at Idle all the same.
  EXPECT_THROW(engine.Tick(), std::runtime_error);
  EXPECT_EQ(engine.Phase(), FramePhase::Idle);
  log.clear();
  ScopedLogCapture capture;
  engine.Tick();
  EXPECT_FALSE(capture.Contains("inside a frame")) << "the failed frame must not count as still running";
  // Start appears only now: the failed frame broke off before it reached any component.
  EXPECT_THAT(log, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(EngineTest, PerFrameHooksFollowEnablingAndReachLateComers) {
  struct Plainly : Cloneable<Plainly> {};  // no per-frame hook at all
  auto& log = m_Log;
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Plainly>();
  auto* a = go->AddComponent<Recorder>(&log, "a");
  engine().Tick();
  // Goes off for one whole frame and comes back, so the engine has to drop it from the per-frame
  // hooks and take it in again without a second Start.
  a->SetEnabled(false);
  engine().Tick();
  a->SetEnabled(true);
  GameObject* later = GameObject::Create("later");
  later->SetActive(false);
  later->AddComponent<Recorder>(&log, "b");  // wakes only when its object turns active
  log.clear();
  engine().Tick();
  EXPECT_THAT(log, ElementsAre("a.Update", "a.LateUpdate"));
  later->SetActive(true);
  // Drops the Awake and OnEnable lines that the activation has just written.
  log.clear();
  engine().Tick();
  // The late component starts before any Update, then takes its place behind the one that woke
  // earlier.
  EXPECT_THAT(log, ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(EngineTest, ANewScreenSizeReachesTheHooksOnceBeforeTheFramesUpdate) {
  // The screen size is set through static calls and not through the engine, so it is reset here
  // and at the end to keep it from reaching other tests.
  Device::ResetForTests();
  struct SizeReader : Cloneable<SizeReader> {
    // Overwritten in each frame, so after a Tick it holds the width that frame's Update saw.
    void Update() override { seen = Engine::Current().AppliedScreenWidth(); }
    int seen = 0;
  };
  std::vector<std::string> sizes;
  const int id =
      engine().AddScreenSizeHook([&](int w, int h) { sizes.push_back(std::to_string(w) + "x" + std::to_string(h)); });
  auto* reader = GameObject::Create("reader")->AddComponent<SizeReader>();
  engine().Tick();  // the first frame applies the size the run starts with
  engine().Tick();  // unchanged: nothing
  Device::SetResolution(1080, 2340, false);
  engine().Tick();
  EXPECT_EQ(reader->seen, 1080) << "components see the new size in the frame it is applied";
  // A size asked for twice within one frame is applied once, as it stands at the frame.
  Device::SetResolution(800, 600, false);
  Device::SetResolution(1536, 2048, false);
  engine().Tick();
  engine().RemoveScreenSizeHook(id);
  // The hook is gone by now, so this size must not show up in the list.
  Device::SetResolution(720, 1280, false);
  engine().Tick();
  EXPECT_THAT(sizes, ElementsAre("720x1280", "1080x2340", "1536x2048"));
  Device::ResetForTests();
}
