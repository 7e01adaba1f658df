/*
 * Drives whole scene switches through the manager, frame by frame, and checks them against the
 * trace that controllers and load process share. A switch goes from the request to the hand-over,
 * where the old controller is released and the new one set up, then through scene load, load
 * functions and BeginLoad, until the controller reports ready. The show type and delayed loading
 * decide what the screen does and how long the hand-over waits. Sub-controllers join the next
 * switch after they are added, and only that one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "tests/game/core/scene_fixture.h"

namespace {

// Extends SceneTest with a manager that is not yet initialized, so a test can register types and
// add sub-controllers before the first switch, and with helpers that read the trace.
class FrameworkTest : public SceneTest {
 protected:
  // A manager that is not set up yet.
  TestManager& NewManager() {
    // Sets m_Manager, which Register, Process and Screen dereference, so a test has to call this
    // first.
    engine::GameObject* object = engine::GameObject::Create("SceneFrameworkManager");
    m_Manager = object->AddComponent<TestManager>();
    return *m_Manager;
  }
  BFSceneFrameworkBaseManager::LoadProcessClass TraceProcessClass() {
    // Returns the process as a plain Component, which is all the manager asks of the class; a
    // component that is no load process makes Initialize throw. The fixture is captured so that
    // the process writes into the same trace as the controllers.
    return [this](engine::GameObject& o) -> engine::Component* {
      auto* p = o.AddComponent<TraceLoadProcess>();
      p->m_Trace = &m_Trace;
      return p;
    };
  }
  // The scene type stays at its default. The manager takes one sub-controller per type, so a
  // second one needs SetSceneType before it is added.
  std::shared_ptr<TraceController> Sub(std::string name, int functions = 0) {
    auto c = std::make_shared<TraceController>(&m_Trace, std::move(name));
    c->m_Functions = functions;
    return c;
  }
  // The start-up of the game: a boot sub-controller with two load functions, then the Intro
  // controller with one, which never reports ready.
  void StartUp() {
    TestManager& manager = NewManager();
    // Added before Initialize so that it takes part in the very first switch.
    manager.AddSubFramework(Sub("boot", 2), nullptr);
    Register(BFSceneType::Intro, "intro", "Intro", 1, /*readyOnBegin=*/false);
    manager.Initialize(BFSceneType::Intro, nullptr, TraceProcessClass());
  }
  // Hooks other than the per-frame ones, in order.
  Trace Milestones() const {
    // The leading dot matters: "intro.PreTick" does not end with ".Tick", so each of the three
    // tick hooks needs a test of its own.
    Trace out;
    for (const std::string& s : m_Trace)
      if (!s.ends_with(".PreTick") && !s.ends_with(".Tick") && !s.ends_with(".LateTick")) out.push_back(s);
    return out;
  }
  std::size_t IndexOf(const std::string& entry) const {
    // Gives the first occurrence. An entry that is not in the trace gives m_Trace.size(), which is
    // above every real index.
    return static_cast<std::size_t>(std::find(m_Trace.begin(), m_Trace.end(), entry) - m_Trace.begin());
  }
};

}  // namespace

TEST_F(FrameworkTest, StartUpLoadsTheBootStepsThenTheIntroAndStaysLoading) {
  StartUp();
  TestManager& manager = *m_Manager;
  EXPECT_TRUE(Screen().IsShown()) << "the loading screen is up at once";
  EXPECT_EQ(manager.CurrentSceneType(), BFSceneType::None) << "no hand-over before the Intro waits";
  EXPECT_TRUE(manager.IsLoading()) << "loading from process start";

  // Five frame ends, the show animation, one more frame end: the hand-over comes in frame 6.
  Frames(5);
  EXPECT_TRUE(Only("intro.").empty());
  EXPECT_TRUE(manager.IsLoading());
  Frames(1);
  EXPECT_EQ(manager.CurrentSceneType(), BFSceneType::Intro);
  // The screen has no animation here, so the request is noted but its length is 0 and it adds
  // nothing to the six frames.
  EXPECT_NE(std::find(Screen().m_Calls.begin(), Screen().m_Calls.end(), "PlayShowAnimation"), Screen().m_Calls.end());

  // BeginLoad of the main controller is the last hook of this load. The 20 frames after it would
  // bring out any hook that runs late or twice.
  FramesUntil([&] { return !Only("intro.BeginLoad").empty(); });
  Frames(20);
  // PrepareLoad reaches only the sub-controller, and boot.BeginLoad precedes intro.BeginLoad, so a
  // main controller begins after its sub-controllers have.
  EXPECT_EQ(Milestones(), (Trace{"boot.Reset", "boot.TakeSceneData",                        // added
                                 "intro.Reset", "intro.TakeSceneData", "boot.PrepareLoad",  // hand-over, collect
                                 "process.OnLoadStart", "intro.OnScenesLoaded",             // scene loaded
                                 "boot.fn0", "boot.fn1", "intro.fn0",                       // sub-controllers first
                                 "intro.OnLoadFinished", "boot.BeginLoad", "intro.BeginLoad"}));
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Intro");

  // Quick load functions run back to back, the sub-controllers' and the controller's alike.
  for (auto [a, b] : {std::pair{"boot.fn0", "boot.fn1"}, std::pair{"boot.fn1", "intro.fn0"}}) {
    // The main controller gets one pre-tick per frame, so two entries with no "intro.PreTick"
    // between them were written in the same frame.
    auto from = m_Trace.begin() + static_cast<long>(IndexOf(a)), to = m_Trace.begin() + static_cast<long>(IndexOf(b));
    EXPECT_EQ(std::count(from, to, "intro.PreTick"), 0) << a << " and " << b << " in one frame";
  }
  // Ticks wait for each controller's start; late ticks and pre-ticks do not.
  EXPECT_LT(IndexOf("intro.LateTick"), IndexOf("intro.OnScenesLoaded"));
  EXPECT_LT(IndexOf("boot.LateTick"), IndexOf("intro.OnScenesLoaded"));
  EXPECT_LT(IndexOf("intro.PreTick"), IndexOf("intro.OnScenesLoaded"));
  EXPECT_GT(IndexOf("intro.Tick"), IndexOf("intro.BeginLoad"));
  EXPECT_GT(IndexOf("boot.Tick"), IndexOf("boot.BeginLoad"));
  EXPECT_EQ(std::count(m_Trace.begin(), m_Trace.end(), "boot.PreTick"), 0) << "sub-controllers get no pre-tick";

  m_Trace.clear();
  Frames(1);
  // Each phase runs for all controllers before the next phase starts, the main controller ahead of
  // the sub-controller.
  EXPECT_EQ(m_Trace, (Trace{"intro.PreTick", "intro.Tick", "boot.Tick", "intro.LateTick", "boot.LateTick"}));

  // The Intro controller never reports ready: its load never ends and the screen stays up.
  Frames(100);
  EXPECT_TRUE(manager.IsLoading());
  EXPECT_TRUE(Screen().IsShown());
}

TEST_F(FrameworkTest, TheSwitchOutOfTheIntroRunsByTheDeferredPathAndReleasesTheIntro) {
  StartUp();
  Register(BFSceneType::InField, "field", "Field", 1);
  FramesUntil([&] { return !Only("intro.BeginLoad").empty(); });
  Frames(3);
  // Held weakly so that the test does not itself keep the controller alive; the expiry check below
  // depends on it.
  std::weak_ptr<TraceController> intro = Made(BFSceneType::Intro);
  // Baseline for the end of the test: a finished switch may not leave more routines running than
  // there were before it.
  const std::size_t routines = engine().GetRoutines().RunningCount();

  m_Trace.clear();
  // The call releases the very controller it is made on. The temporary from lock() keeps that
  // controller alive until the statement ends, and then lets go, so the weak pointer can expire.
  intro.lock()->ChangeScene(BFSceneType::InField, std::make_shared<DefaultSceneParam>(), false,
                            LoadingShowType::OnlyHide);
  // An OnlyHide switch hands over inside the call.
  EXPECT_EQ(m_Manager->CurrentSceneType(), BFSceneType::InField);
  EXPECT_EQ(Milestones(), (Trace{"intro.Release", "field.Reset", "field.TakeSceneData"}))
      << "the boot sub-controller has loaded already and takes no part";
  EXPECT_TRUE(intro.expired()) << "nothing keeps the released Intro controller";
  EXPECT_TRUE(m_Manager->IsLoading());
  EXPECT_TRUE(Screen().IsShown()) << "OnlyHide leaves the screen as it is";

  int frames = FramesUntil([&] { return !m_Manager->IsLoading(); });
  EXPECT_GE(frames, 2);
  EXPECT_FALSE(Screen().IsShown()) << "and hides it at the end";
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Field");
  // Two units of work, the scene and the one load function, both done in the last report.
  EXPECT_EQ(Made(BFSceneType::InField)->m_Progress.back(), (std::pair<int, int>{2, 2}));
  EXPECT_LE(engine().GetRoutines().RunningCount(), routines);
}

TEST_F(FrameworkTest, RefusedSwitchesChangeNothing) {
  TestManager& manager = NewManager();
  manager.Initialize(BFSceneType::None, nullptr, TraceProcessClass());
  Register(BFSceneType::InField, "field", "Field");
  // This type is registered, but its factory yields null. The refusal can only come once the
  // factory has been called, and must still leave the current scene as it was.
  manager.RegisterSceneType(BFSceneType::InGame, [] { return std::shared_ptr<BFSceneControllerBase>(); });
  // A completed switch comes first, so there is a current controller, a finished load state and a
  // screen history that a refused switch could disturb.
  ASSERT_TRUE(manager.NextScene(BFSceneType::InField, nullptr, false, LoadingShowType::All));
  FramesUntil([&] { return !manager.IsLoading(); });
  BFSceneControllerBase* current = manager.CurrentFramework();
  const Trace traceBefore = m_Trace;
  const auto screenBefore = Screen().m_Calls;
  const std::size_t routines = engine().GetRoutines().RunningCount();

  struct Case {
    BFSceneType type;
    const char* why;
  };
  const Case cases[] = {
      {BFSceneType::InField, "the current type"},
      {BFSceneType::InGame, "its class made nothing"},
      {BFSceneType::None, "no class"},
      {BFSceneType::Login, "no class"},
      {BFSceneType::InPVP, "no class"},
      {BFSceneType::InGameData, "no class"},
      {BFSceneType::Tool, "tool scene"},
      {BFSceneType::StageEditor, "tool scene"},
      {BFSceneType::LoadingEditor, "tool scene"},
      {BFSceneType::ServerLogViewer, "tool scene"},
  };
  for (const Case& k : cases) {
    // The show type and delayed loading select the first calls on the screen, so trying each show
    // type with delayed loading on shows that the refusal comes before any of them.
    for (LoadingShowType show : {LoadingShowType::All, LoadingShowType::OnlyShow, LoadingShowType::OnlyHide}) {
      EXPECT_FALSE(manager.NextScene(k.type, nullptr, true, show)) << static_cast<int>(k.type) << ": " << k.why;
    }
  }
  // Gives a routine started by mistake time to show its effects.
  Frames(5);
  EXPECT_EQ(manager.CurrentFramework(), current);
  EXPECT_FALSE(manager.IsLoading());
  EXPECT_EQ(manager.LoadProcess()->LoadState(), BFSceneLoadState::LoadingDone);
  // The five frames added tick entries, so the full traces differ and only milestones can be
  // compared. Milestones reads m_Trace, so the earlier trace is swapped in for one call and the
  // current one put back afterwards.
  Trace before = m_Trace;
  m_Trace = traceBefore;
  const Trace milestonesBefore = Milestones();
  m_Trace = before;
  EXPECT_EQ(Milestones(), milestonesBefore) << "no controller hook ran";
  EXPECT_EQ(Screen().m_Calls, screenBefore) << "the loading screen was not touched";
  EXPECT_EQ(engine().GetRoutines().RunningCount(), routines);

  EXPECT_TRUE(manager.NextScene(BFSceneType::InField, nullptr, false, LoadingShowType::OnlyHide, /*force=*/true))
      << "forced, the current type is switched to again";
  // Only the address is compared. The old controller may be gone by now, so current must not be
  // dereferenced here.
  EXPECT_NE(manager.CurrentFramework(), current);
}

TEST_F(FrameworkTest, AnIntroSwitchThatShowsAndHidesWaitsBeforeTheHandOverAndTheMinimumAfterTheLoad) {
  TestManager& manager = NewManager();
  manager.Initialize(BFSceneType::None, nullptr, TraceProcessClass());
  Register(BFSceneType::Intro, "intro", "Intro");
  Screen().m_HasAnimation = true;
  Screen().m_ShowAnimationDuration = 0.35f;
  // Given in milliseconds, while the check at the end uses seconds: 500 ms is the 0.5 there. The
  // value is static and is put back by the fixture's reset.
  BFAppEnvironment::MinimumLoadingTimeMs = 500.0f;
  // Drops what set-up recorded, so the exact comparison below starts with this switch.
  Screen().m_Calls.clear();
  ASSERT_TRUE(manager.NextScene(BFSceneType::Intro, nullptr, false, LoadingShowType::All));
  EXPECT_EQ(Screen().m_Calls, (Trace{"Show", "ResetWidgetAlpha", "RuntimeOn"})) << "shown at once";
  // Five frame ends, then the 0.35 s animation (four 0.1 s frames) and one frame end.
  Frames(8);
  EXPECT_EQ(manager.CurrentSceneType(), BFSceneType::None);
  // Frame 9 is the fourth animation frame and passes 0.35 s; frame 10 is the closing frame end, 5
  // + 4 + 1.
  Frames(2);
  EXPECT_EQ(manager.CurrentSceneType(), BFSceneType::Intro);
  // Read from the same real-time clock that the controller uses to stamp m_LoadFinishedAt, so the
  // two can be subtracted.
  double handOver = engine::Time::RealtimeSinceStartup();
  FramesUntil([&] { return !manager.IsLoading(); });
  EXPECT_GE(Made(BFSceneType::Intro)->m_LoadFinishedAt - handOver, 0.5) << "show type All holds the minimum";
  EXPECT_FALSE(Screen().IsShown());
}

TEST_F(FrameworkTest, ASubControllerAddedLaterGetsLateTicksAtOnceAndTicksAfterTheNextSwitch) {
  TestManager& manager = NewManager();
  manager.Initialize(BFSceneType::None, nullptr, TraceProcessClass());
  Register(BFSceneType::InField, "field", "Field");
  Register(BFSceneType::InGame, "game", "Game");
  manager.NextScene(BFSceneType::InField, nullptr, false, LoadingShowType::OnlyHide);
  FramesUntil([&] { return !manager.IsLoading(); });

  auto late = Sub("late", 1);
  // A type of its own lets the test look this sub-controller up and remove it later, and makes the
  // twin below collide with it.
  late->SetSceneType(BFSceneType::Login);
  manager.AddSubFramework(late, nullptr);
  auto twin = Sub("twin");
  twin->SetSceneType(BFSceneType::Login);
  manager.AddSubFramework(twin, nullptr);
  EXPECT_EQ(manager.SubFrameworkCount(), 1) << "one sub-controller per scene type";
  EXPECT_TRUE(Only("twin.").empty()) << "the refused one is not set up";
  Frames(3);
  // Late ticks pass from the moment it is added, while Tick waits for StartLoad, which a
  // sub-controller gets only in a switch.
  EXPECT_EQ(late->m_LateTicks, 3);
  EXPECT_EQ(late->m_Ticks, 0);

  manager.NextScene(BFSceneType::InGame, std::make_shared<InGameSceneParam>(), false, LoadingShowType::OnlyHide);
  FramesUntil([&] { return !manager.IsLoading(); });
  EXPECT_GT(late->m_Ticks, 0);
  EXPECT_EQ(Only("late.fn"), (Trace{"late.fn0"}));
  EXPECT_LT(IndexOf("late.fn0"), IndexOf("game.OnLoadFinished"));
  EXPECT_LT(IndexOf("late.BeginLoad"), IndexOf("game.BeginLoad"));

  // The third switch in all, and the second since the sub-controller was added. Its load hooks
  // must not run again.
  manager.NextScene(BFSceneType::InField, nullptr, false, LoadingShowType::OnlyHide);
  FramesUntil([&] { return !manager.IsLoading(); });
  EXPECT_EQ(Only("late.PrepareLoad").size(), 1u) << "a sub-controller takes part in one switch only";
  // Each switch registers its handlers anew. If they piled up, one load would call them once for
  // every switch made so far.
  EXPECT_EQ(manager.LoadProcess()->LoadStartHandlerCount(), 1u) << "every switch registers the same handlers";
  EXPECT_EQ(manager.LoadProcess()->LoadDoneHandlerCount(), 1u);
  EXPECT_EQ(manager.LoadProcess()->ScenesLoadedHandlerCount(), 1u);
  EXPECT_TRUE(manager.IsExistSub(BFSceneType::Login));
  manager.RemoveSubFramework(BFSceneType::Login);
  EXPECT_FALSE(manager.IsExistSub(BFSceneType::Login));
  EXPECT_EQ(Only("late.Release").size(), 1u);
  // With no sub-controllers left, an index of 0 is out of range and gives null.
  EXPECT_EQ(manager.GetSubFramework(0), nullptr);
}

TEST_F(FrameworkTest, InitializeSetsUpOnceAndPicksTheShowTypeFromTheStartScene) {
  TestManager& manager = NewManager();
  Register(BFSceneType::InPVP, "pvp", "S2");
  manager.Initialize(BFSceneType::InPVP, nullptr, TraceProcessClass());
  engine::GameObject* processObject = manager.LoadProcessObject();
  ASSERT_NE(processObject, nullptr);
  EXPECT_EQ(processObject->Name(), "LoadProcess");
  EXPECT_EQ(processObject->Parent(), manager.GetGameObject());
  EXPECT_EQ(manager.CurrentSceneType(), BFSceneType::InPVP) << "value 5 and above: OnlyHide, handed over at once";
  // Set-up has already made the screen, but an OnlyHide switch never asks for it to be shown.
  EXPECT_EQ(std::count(Screen().m_Calls.begin(), Screen().m_Calls.end(), "Show"), 0);

  Register(BFSceneType::InField, "field", "Field");
  // The process class is passed again but makes no second process. The call still does its other
  // job and requests a switch, this time to a type that shows the screen.
  manager.Initialize(BFSceneType::InField, nullptr, TraceProcessClass());
  EXPECT_EQ(manager.LoadProcessObject(), processObject) << "a second call only requests the switch";
  EXPECT_EQ(std::count(Screen().m_Calls.begin(), Screen().m_Calls.end(), "Show"), 1) << "below 5: OnlyShow";
}

TEST_F(FrameworkTest, ALoadProcessClassThatIsNoLoadProcessFailsTheSetUp) {
  TestManager& manager = NewManager();
  Register(BFSceneType::Intro, "intro", "Intro");
  // Makes a valid component of an unrelated type, so what fails is the conversion to a load
  // process and not the creation.
  auto notAProcess = [](engine::GameObject& o) -> engine::Component* {
    return o.AddComponent<engine::testing::Plain>();
  };
  EXPECT_THROW(manager.Initialize(BFSceneType::Intro, nullptr, notAProcess), std::bad_cast);
  // Made would return a controller that the manager holds. Null means that the exception left
  // Initialize before the start scene was requested.
  EXPECT_EQ(Made(BFSceneType::Intro), nullptr) << "the first switch is not requested";
  EXPECT_EQ(manager.LoadProcess(), nullptr);
}

TEST_F(FrameworkTest, PauseAndQuitReachTheCurrentControllerThenTheSubControllers) {
  TestManager& manager = NewManager();
  manager.AddSubFramework(Sub("a"), nullptr);
  auto b = Sub("b");
  // The first sub-controller already holds the default type, so without this line the second would
  // be refused and miss every event.
  b->SetSceneType(BFSceneType::Login);
  manager.AddSubFramework(b, nullptr);
  Register(BFSceneType::InField, "field", "Field");
  manager.Initialize(BFSceneType::InField, nullptr, TraceProcessClass());
  FramesUntil([&] { return !manager.IsLoading(); });
  // Removes the load and tick entries; no frame runs after this, so the trace holds just the
  // pause, resume and quit hooks.
  m_Trace.clear();
  engine().SetApplicationPause(true);
  EXPECT_TRUE(BFAppEnvironment::IsPaused);
  engine().SetApplicationPause(false);
  EXPECT_FALSE(BFAppEnvironment::IsPaused);
  engine().ApplicationQuit();
  // Each event reaches all controllers before the next one is sent, and the sub-controllers get it
  // in the order they were added.
  EXPECT_EQ(m_Trace, (Trace{"field.Pause", "a.Pause", "b.Pause", "field.Resume", "a.Resume", "b.Resume", "field.Quit",
                            "a.Quit", "b.Quit"}));
}

TEST_F(FrameworkTest, DestroyingTheManagerReleasesEveryController) {
  TestManager& manager = NewManager();
  manager.AddSubFramework(Sub("boot"), nullptr);
  // This controller never reports ready, so the manager is destroyed while the load is still under
  // way.
  Register(BFSceneType::Intro, "intro", "Intro", 0, false);
  manager.Initialize(BFSceneType::Intro, nullptr, TraceProcessClass());
  FramesUntil([&] { return !Only("intro.BeginLoad").empty(); });
  std::weak_ptr<TraceController> intro = Made(BFSceneType::Intro);
  engine::Object::Destroy(manager.GetGameObject());
  Frames(2);
  // Exactly one release each: tearing down in the middle of a load may neither skip the hook nor
  // repeat it.
  EXPECT_EQ(Only("intro.Release").size(), 1u);
  EXPECT_EQ(Only("boot.Release").size(), 1u);
  EXPECT_TRUE(intro.expired());
}

TEST_F(FrameworkTest, DelayedLoadingShowsThePreLoadingCoverFirstAndHidesAtOnce) {
  TestManager& manager = NewManager();
  manager.Initialize(BFSceneType::None, nullptr, TraceProcessClass());
  Register(BFSceneType::InField, "field", "Field");
  Screen().m_HasAnimation = true;
  // At 0.1 s a frame this animation would take 20 frames. The limit of 15 further down therefore
  // fails the test if the switch waits for it.
  Screen().m_HideAnimationDuration = 2.0f;
  Screen().m_PreLoadingShowDuration = 0.3f;
  Screen().m_Calls.clear();
  ASSERT_TRUE(manager.NextScene(BFSceneType::InField, nullptr, /*useDelayedLoading=*/true, LoadingShowType::All));
  EXPECT_EQ(Screen().m_Calls, (Trace{"Show", "ShowPreLoading", "RuntimeOff"}));
  EXPECT_EQ(manager.CurrentSceneType(), BFSceneType::None) << "the cover's show time comes first";
  // These three frames are filled by the 0.3 s of the cover, so the hand-over can come only in the
  // two frames after them.
  Frames(3);
  EXPECT_EQ(manager.CurrentSceneType(), BFSceneType::None);
  Frames(2);
  EXPECT_EQ(manager.CurrentSceneType(), BFSceneType::InField);
  FramesUntil([&] { return !manager.IsLoading(); }, 15);
  EXPECT_EQ(std::count(Screen().m_Calls.begin(), Screen().m_Calls.end(), "PlayHideAnimation"), 0)
      << "a delayed-loading switch hides the screen without its animation";
  EXPECT_FALSE(Screen().IsShown());
  // The cover has to be down as well as the screen, since it is tracked by a flag of its own.
  EXPECT_FALSE(Screen().PreLoadingActive());
}
