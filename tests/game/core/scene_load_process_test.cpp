/*
 * Runs a load process frame by frame and checks its step reports, the order of its events, what
 * the loading screen shows and what a restart leaves behind. A test builds a controller, Start
 * copies its scenes and functions into the process's lists and launches the load, and UntilDone
 * ticks until the state is LoadingDone. A step is one scene or one function, so two scenes and two
 * functions make a total of four. The process lives for a whole test, so tests with several loads
 * clear its records, or call Clear where handlers must go too.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/core/scene_fixture.h"

namespace {

// A load process on its own object, driven directly (without a manager).
class LoadProcessTest : public SceneTest {
 protected:
  // The process's object is kept across scene loads because the loads under test replace the
  // starting scene, which would otherwise take the process with it. The handler locks m_Current
  // only when it runs, so it reaches the controller of the newest load, and it returns an empty
  // routine when that controller is already released.
  LoadProcessTest() {
    engine::GameObject* object = engine::GameObject::Create("LoadProcess");
    engine::Object::DontDestroyOnLoad(object);
    m_Process = object->AddComponent<TraceLoadProcess>();
    m_Process->m_Trace = &m_Trace;
    m_Process->Initialize();
    m_StartCurrent = SceneLoadHandler("start", [this](SceneLoadArgs) -> engine::Routine {
      std::shared_ptr<TraceController> c = m_Current.lock();
      return c ? c->StartLoad() : engine::Routine{};
    });
  }

  // Builds a controller that has not started anything yet. An empty scene name stands for a load
  // without a main scene. Ticks are left out of the trace so that a test can compare the remaining
  // entries exactly, however many frames the load took.
  std::shared_ptr<TraceController> Controller(std::string scene, int functions, std::vector<std::string> extra = {},
                                              std::string name = "c") {
    auto c = std::make_shared<TraceController>(&m_Trace, std::move(name));
    c->m_Scene = std::move(scene);
    c->m_Extra = std::move(extra);
    c->m_Functions = functions;
    c->m_TraceTicks = false;
    c->SetSceneData(nullptr);
    return c;
  }
  // Collects the controller's work, starts the load and, like the framework, starts the
  // controller once its load is done.
  void Start(const std::shared_ptr<TraceController>& c, LoadingShowType show, bool hideAtOnce = false) {
    // The work goes straight into the process's own lists, not through AddSceneList, which has no
    // effect once a load has run until Clear is called. That is why a second Start on the same
    // process works without a Clear.
    c->CollectLoadWork(m_Process->LoadList(), &m_Process->SceneList());
    m_Current = c;
    // Adding this on every start is harmless, as the event holds an equal handler only once.
    m_Process->AddLoadDoneEvent(m_StartCurrent);
    m_Process->StartLoad(c, 0, hideAtOnce, show);
  }
  // The cast result is dereferenced unchecked, so the process must already own a
  // RecordingLoadingScreen when this is called.
  RecordingLoadingScreen& Screen() { return *dynamic_cast<RecordingLoadingScreen*>(m_Process->LoadingScreen()); }
  // Returns the number of frames it took, which the hide animation test uses as its clock.
  int UntilDone() {
    return FramesUntil([&] { return m_Process->LoadState() == BFSceneLoadState::LoadingDone; });
  }

  // A plain pointer: the component belongs to the engine object made in the constructor.
  TraceLoadProcess* m_Process = nullptr;
  // The load-done handler starts the controller of the load started last; it holds no share.
  std::weak_ptr<TraceController> m_Current;
  // Kept as one member and handed out as copies, because a copy counts as the same handler. A
  // handler built anew in each Start would be added beside the old one, and the controller would
  // be started once per entry.
  SceneLoadHandler m_StartCurrent;
};

// The co_return makes this a real coroutine that ends at once, so the tests have a function that
// is present but does no work.
engine::Routine Nothing(SceneLoadArgs) { co_return; }

// Longer than the share of a frame the load functions get.
constexpr double kSlowFunctionSeconds = 0.012;

}  // namespace

TEST(SceneLoadFunctionList, OutOfRangeEntriesAreEmptyAndNamedNull) {
  BFSceneLoadFunctionList list;
  list.Add(SceneLoadHandler("first", Nothing));
  list.Add(SceneLoadFunction{SceneLoadHandler("second", Nothing), {std::any(7)}});
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.GetFunctionName(1), "second");
  EXPECT_EQ(std::any_cast<int>(list.Get(1)->Args.at(0)), 7);
  EXPECT_EQ(list.Get(2), nullptr) << "an index equal to the count";
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.GetFunctionName(2), "null");
  // An entry without a function is still stored and counted: index 2 is now inside the list, yet
  // reads the same as an index outside it.
  list.Add(SceneLoadFunction{});
  EXPECT_EQ(list.Get(2), nullptr) << "an entry without a function";
  EXPECT_EQ(list.GetFunctionName(2), "null");
  // Removing at an index outside the list leaves it alone, so the count stays 3.
  list.RemoveAt(5);
  EXPECT_EQ(list.Count(), 3);
  // Later entries move down by one, so "second" goes from index 1 to index 0.
  list.RemoveAt(0);
  EXPECT_EQ(list.GetFunctionName(0), "second");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(LoadProcessTest, AnEventHoldsTheSameMethodOfTheSameObjectOnce) {
  struct Holder {
    engine::Routine Run(SceneLoadArgs) { co_return; }
  } a, b;
  // Builds a fresh handler on each call, so the two can only match by object and method, not by
  // being copies of one another.
  auto bindA = [&] { return SceneLoadHandler::Bind<&Holder::Run>(&a, "Run"); };
  m_Process->AddLoadDoneEvent(bindA());
  m_Process->AddLoadDoneEvent(bindA());
  EXPECT_EQ(m_Process->LoadDoneHandlerCount(), 1u);
  m_Process->AddLoadDoneEvent(SceneLoadHandler::Bind<&Holder::Run>(&b, "Run"));
  EXPECT_EQ(m_Process->LoadDoneHandlerCount(), 2u) << "the same method of another object is another handler";

  SceneLoadHandler lambda("l", Nothing);
  m_Process->AddSceneLoadDoneEvent(lambda);
  m_Process->AddSceneLoadDoneEvent(lambda);
  // Same name and same function as the handler above, yet it counts separately: the name plays no
  // part in the comparison.
  m_Process->AddSceneLoadDoneEvent(SceneLoadHandler("l", Nothing));
  EXPECT_EQ(m_Process->ScenesLoadedHandlerCount(), 2u) << "a copy is the same handler, a new lambda is not";
  m_Process->AddLoadStartEvent(SceneLoadStartHandler{});
  EXPECT_EQ(m_Process->LoadStartHandlerCount(), 0u) << "an empty handler is not added";
}

TEST_F(LoadProcessTest, ProgressIsReportedAfterEveryStep) {
  struct Case {
    int functions;
    std::vector<std::string> scenes;
  };
  // Worked for the first case: three functions and one scene give a total of 4, so the controller
  // sees (4,0), (4,1), (4,2), (4,3), (4,4). The case without any work gives (0,0) twice.
  const Case cases[] = {{3, {"S2"}}, {0, {}}, {2, {"S2", "S3"}}, {1, {"S3", "S2", "S1"}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.functions << " functions, " << k.scenes.size() << " scenes");
    // Everything after the main scene. With no scenes the range starts at end(), since begin() + 1
    // would be out of bounds for an empty vector.
    std::vector<std::string> extra(k.scenes.size() > 1 ? k.scenes.begin() + 1 : k.scenes.end(), k.scenes.end());
    auto c = Controller(k.scenes.empty() ? "" : k.scenes[0], k.functions, extra);
    // The process and its screen are reused by all cases, so their records are emptied here; the
    // controller is new each time and starts with none.
    m_Process->m_OwnProgress.clear();
    Screen().m_Progress.clear();
    Start(c, LoadingShowType::OnlyHide);
    UntilDone();

    const int total = k.functions + static_cast<int>(k.scenes.size());
    std::vector<std::pair<int, int>> expected{{total, 0}};
    const int scenes = static_cast<int>(k.scenes.size());
    // The report after the main scene comes even when there is no scene to load; its done count
    // then stays 0.
    expected.emplace_back(total, scenes > 0 ? 1 : 0);
    for (int i = 1; i < scenes; ++i) expected.emplace_back(total, 1 + i);
    for (int i = 1; i <= k.functions; ++i) expected.emplace_back(total, scenes + i);
    EXPECT_EQ(c->m_Progress, expected);
    EXPECT_EQ(m_Process->m_OwnProgress, std::vector(expected.begin() + 1, expected.end()))
        << "the process's own report skips the first";
    std::vector<float> rates;
    // A total of zero must give a rate of 0, not the NaN that 0 / 0 would produce.
    for (auto [t, done] : m_Process->m_OwnProgress) rates.push_back(t > 0 ? static_cast<float>(done) / t : 0.0f);
    EXPECT_EQ(Screen().m_Progress, rates) << "the screen's bar follows the loading rate";
    EXPECT_EQ(m_Process->LoadObjectTotalCount(), 0) << "the lists are emptied at the end";
    // The done count outlives the lists, so it can still be read after the load.
    EXPECT_EQ(m_Process->LoadedCount(), total);
  }
}

TEST_F(LoadProcessTest, TheFirstSceneLoadsAloneTheOthersBesideItBeforeTheScenesLoadedEvent) {
  std::vector<std::string> loadedAtEvent;
  // The scene names are copied while the event runs, because that moment is what matters: both
  // scenes must be there before any load function has been called.
  m_Process->AddSceneLoadDoneEvent(SceneLoadHandler("scenes", [&](SceneLoadArgs) -> engine::Routine {
    for (int i = 0; i < engine::SceneManager::SceneCount(); ++i)
      loadedAtEvent.push_back(engine::SceneManager::GetSceneAt(i)->Name());
    // An empty routine means the handler did all its work in the call and leaves nothing to wait
    // for.
    return {};
  }));
  auto c = Controller("S2", 2, {"S3"});
  Start(c, LoadingShowType::OnlyHide);
  UntilDone();
  EXPECT_EQ(loadedAtEvent, (std::vector<std::string>{"S2", "S3"})) << "S1 was replaced; S3 joined S2";
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "S2");
  // The exact order matters: the functions run between TakeSceneData and OnLoadFinished, and
  // BeginLoad is last because the load-done handler starts the controller.
  EXPECT_EQ(Only("c."), (Trace{"c.Reset", "c.TakeSceneData", "c.fn0", "c.fn1", "c.OnLoadFinished", "c.BeginLoad"}));
}

TEST_F(LoadProcessTest, AFirstSceneThatIsAlreadyActiveIsNotLoadedAgainButCounts) {
  // The marker lives in S1, so loading S1 again would destroy it and turn the reference false.
  // That is how the test tells a skipped load from a repeated one.
  engine::GameObject* marker = engine::GameObject::Create("marker");
  engine::Ref<engine::GameObject> ref(marker);
  auto c = Controller("S1", 1);
  Start(c, LoadingShowType::OnlyHide);
  UntilDone();
  EXPECT_TRUE(ref) << "S1 stayed loaded";
  // One scene and one function make two steps; the skipped scene is still reported as the first of
  // them.
  EXPECT_EQ(c->m_Progress, (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}}));
}

TEST_F(LoadProcessTest, TheMinimumLoadingTimeHoldsOnlyASwitchThatShowsAndHides) {
  // Half a second is five of these frames, enough to tell a held load from one that just runs
  // through.
  BFAppEnvironment::MinimumLoadingTimeMs = 500.0f;  // frames are 0.1 s apart
  struct Case {
    LoadingShowType show;
    int functions;
    bool waits;
  };
  const Case cases[] = {{LoadingShowType::All, 0, true},
                        {LoadingShowType::All, 2, true},
                        {LoadingShowType::OnlyShow, 0, false},
                        {LoadingShowType::OnlyHide, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "show type " << static_cast<int>(k.show) << ", " << k.functions << " functions");
    double scenesLoadedAt = -1;
    // Needed on every pass: after a load the process accepts no handler changes until Clear, and
    // the handler of the previous pass refers to a scenesLoadedAt that no longer exists.
    m_Process->Clear();
    m_Process->AddSceneLoadDoneEvent(SceneLoadHandler("scenes", [&](SceneLoadArgs) -> engine::Routine {
      scenesLoadedAt = engine::Time::RealtimeSinceStartup();
      return {};
    }));
    auto c = Controller("S2", k.functions);
    Start(c, k.show);
    UntilDone();
    // The time between the scenes-loaded event and the controller's OnLoadFinished, which is the
    // stretch where the minimum is waited out.
    double held = c->m_LoadFinishedAt - scenesLoadedAt;
    if (k.waits) {
      // Counted from one frame after the scenes, so the whole switch lasts at least the
      // minimum less about one frame.
      EXPECT_GE(held, 0.5 - 1e-6);
      EXPECT_LT(held, 0.5 + 0.25);
    } else {
      // Allows one frame per function and three to spare. With no functions that is 0.3 s, well
      // below the 0.5 s minimum, so a load that waited by mistake would fail here.
      EXPECT_LT(held, 0.1 * (k.functions + 3));
    }
  }
}

TEST_F(LoadProcessTest, TheHideAnimationPlaysUnlessTheSwitchHidesAtOnce) {
  Screen().m_HasAnimation = true;
  // One second at 0.1 s a frame is ten frames, which is the border both frame checks below use.
  Screen().m_HideAnimationDuration = 1.0f;
  for (bool hideAtOnce : {false, true}) {
    SCOPED_TRACE(hideAtOnce ? "hide at once" : "with animation");
    Screen().m_Calls.clear();
    // The screen has to be up before the load, because OnlyHide does not show it and the hide
    // would have nothing to take down.
    m_Process->ShowLoading();
    auto c = Controller("S2", 0);
    Start(c, LoadingShowType::OnlyHide, hideAtOnce);
    int frames = UntilDone();
    auto played = std::count(Screen().m_Calls.begin(), Screen().m_Calls.end(), "PlayHideAnimation");
    EXPECT_EQ(played, hideAtOnce ? 0 : 1);
    EXPECT_FALSE(Screen().IsShown());
    if (hideAtOnce)
      EXPECT_LT(frames, 10);
    else
      EXPECT_GE(frames, 10) << "the animation's second is waited out";
  }
}

TEST_F(LoadProcessTest, OnlyShowEndsTheLoadWithTheScreenStillUp) {
  m_Process->ShowLoading();
  auto c = Controller("S2", 1);
  Start(c, LoadingShowType::OnlyShow);
  UntilDone();
  // The load reaches LoadingDone without taking the screen down, so whoever asks for OnlyShow has
  // to hide it later.
  EXPECT_TRUE(Screen().IsShown());
  EXPECT_TRUE(Screen().RuntimeLoadingActive());
}

TEST_F(LoadProcessTest, TheLoadWaitsForTheControllersReadyFlag) {
  auto c = Controller("S2", 0);
  c->m_ReadyOnBegin = false;
  Start(c, LoadingShowType::OnlyHide);
  // Thirty frames pass with the flag unset and the state must not move; only the SetReady call
  // below lets the load end.
  Frames(30);
  EXPECT_EQ(m_Process->LoadState(), BFSceneLoadState::Loading);
  c->SetReady(true);
  UntilDone();
}

// A scene that makes its pictures over frames after it is ready keeps the screen up until it is
// drawn whole; one that never is does not hold the screen for ever.
TEST_F(LoadProcessTest, TheScreenStaysUntilTheSceneIsDrawnWholeButNotForEver) {
  m_Process->ShowLoading();
  auto c = Controller("S2", 0);
  c->m_DrawnWhole = false;
  Start(c, LoadingShowType::All, /*hideAtOnce=*/true);
  Frames(30);
  // The ready flag is already set here, so the unfinished drawing alone is what holds the load.
  EXPECT_TRUE(c->IsReady());
  EXPECT_EQ(m_Process->LoadState(), BFSceneLoadState::Loading);
  EXPECT_TRUE(Screen().IsShown());
  c->m_DrawnWhole = true;
  UntilDone();
  EXPECT_FALSE(Screen().IsShown());

  auto stuck = Controller("S3", 0, {}, "stuck");
  stuck->m_DrawnWhole = false;
  m_Process->Clear();
  Start(stuck, LoadingShowType::All, /*hideAtOnce=*/true);
  // The limit is raised to 1000 frames so that the process's own timeout comes first. A result
  // below 1000 shows that the load gave up waiting by itself; one above 500 shows that it waited
  // long before doing so.
  const int frames = FramesUntil([&] { return m_Process->LoadState() == BFSceneLoadState::LoadingDone; }, 1000);
  EXPECT_GT(frames, 500);
  EXPECT_LT(frames, 1000);
  EXPECT_FALSE(Screen().IsShown());
}

// Without a show clip the cover has nothing to play: a picture already up is not switched off
// (that would leave a bare cover for a frame); a cover with a clip plays over no picture.
TEST_F(LoadProcessTest, ThePreLoadingCoverKeepsAShownPictureOnlyWhenItHasNoClip) {
  for (const float clip : {0.0f, 0.3f}) {
    SCOPED_TRACE(clip);
    Screen().m_PreLoadingShowDuration = clip;
    m_Process->ShowLoading();
    ASSERT_TRUE(Screen().RuntimeLoadingActive());
    m_Process->ShowPreLoading();
    EXPECT_EQ(Screen().RuntimeLoadingActive(), clip == 0.0f);
    // Takes the picture down again, so each pass, and the check after the loop, starts without
    // one.
    m_Process->HideLoading();
  }
  Screen().m_PreLoadingShowDuration = 0.0f;
  m_Process->ShowPreLoading();
  EXPECT_FALSE(Screen().RuntimeLoadingActive()) << "a cover shown first has no picture above it";
}

TEST_F(LoadProcessTest, ListsAndHandlersChangeOnlyBetweenLoads) {
  std::vector<std::string> extra{"", "X"};
  // Called before any load, when changes are still accepted. Both the main name and the extra one
  // are added.
  m_Process->AddSceneList("", &extra);
  EXPECT_EQ(m_Process->SceneList(), (std::vector<std::string>{"", "X"})) << "the main name is kept even when empty";

  m_Process->Clear();
  auto c = Controller("S2", 2);
  c->m_ReadyOnBegin = false;
  Start(c, LoadingShowType::OnlyHide);
  // No frame has run since Start, so the lists must be closed from the StartLoad call itself, not
  // from the first step of the load.
  m_Process->AddSceneList("S3");
  m_Process->Clear();
  EXPECT_EQ(m_Process->SceneList(), (std::vector<std::string>{"S2"})) << "neither takes effect while loading";
  EXPECT_EQ(m_Process->LoadList().Count(), 2);
  EXPECT_EQ(m_Process->LoadDoneHandlerCount(), 1u);
  c->SetReady(true);
  UntilDone();
  m_Process->AddSceneList("S3");
  // The list is empty because the load emptied it, and the refused "S3" did not get in. The
  // handlers, unlike the lists, stay until Clear.
  EXPECT_TRUE(m_Process->SceneList().empty()) << "nor after a load, until Clear";
  m_Process->Clear();
  EXPECT_EQ(m_Process->LoadState(), BFSceneLoadState::None);
  EXPECT_EQ(m_Process->LoadDoneHandlerCount(), 0u);
}

TEST_F(LoadProcessTest, LoadingRateIsAFractionOfTheStepsAndZeroWithoutSteps) {
  EXPECT_EQ(m_Process->LoadingRate(), 0.0f) << "no steps before any load";
  auto c = Controller("S2", 3);
  // Each function spends more than a frame's share, so each step ends in a frame of its own.
  c->m_FunctionSeconds.assign(3, kSlowFunctionSeconds);
  Start(c, LoadingShowType::OnlyHide);
  std::vector<float> rates;
  // The rate is sampled before each tick, and the size limit ends the loop if the load never
  // finishes.
  while (m_Process->LoadState() != BFSceneLoadState::LoadingDone && rates.size() < 100) {
    rates.push_back(m_Process->LoadingRate());
    engine().Tick();
  }
  for (float r : rates) {
    EXPECT_TRUE(std::isfinite(r));
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 1.0f);
  }
  // One scene and three functions make four steps, so the scene and the first function give 2 / 4.
  // The value 0.5 is exact in binary, so a plain search for it is sound.
  EXPECT_NE(std::find(rates.begin(), rates.end(), 0.5f), rates.end()) << "two of four steps done";
  EXPECT_EQ(m_Process->LoadingRate(), 0.0f) << "the lists are empty after the load";
}

TEST_F(LoadProcessTest, AStartDuringALoadStopsTheOldRoutineAndBeginsTwoFrameEndsLater) {
  std::weak_ptr<TraceController> first;
  {
    auto c = Controller("S2", 1, {}, "first");
    c->m_ReadyOnBegin = false;  // like the Intro controller: its load never ends
    first = c;
    Start(c, LoadingShowType::OnlyShow);
  }
  // The first load must have got as far as BeginLoad, so that the restart hits it while it waits
  // for the ready flag.
  FramesUntil([&] { return !Only("first.BeginLoad").empty(); });
  Frames(3);
  // Taken with exactly one load waiting; the loop compares against it to find routines that a
  // restart failed to stop.
  const std::size_t routinesWhileWaiting = engine().GetRoutines().RunningCount();

  // The first restart comes while the old load waits for its ready flag, the later ones while
  // the old load is still among its load functions.
  for (int restart = 0; restart < 4; ++restart) {
    SCOPED_TRACE(testing::Message() << "restart " << restart);
    m_Trace.clear();
    const std::string name = "r" + std::to_string(restart);
    // The names alternate S3, S2, S3, S2, so each restart asks for another scene than the load
    // before it, and the last one leaves S2 active.
    auto next = Controller(restart % 2 ? "S2" : "S3", 2, {}, name);
    next->m_ReadyOnBegin = false;
    // Slow functions: the next restart finds the load between them.
    next->m_FunctionSeconds.assign(2, kSlowFunctionSeconds);
    std::weak_ptr<TraceController> watch = next;
    Start(next, LoadingShowType::OnlyHide);
    // The test gives up its share, leaving only a weak reference. Whether a controller is still
    // alive then depends on the process and its routines alone.
    next.reset();
    EXPECT_EQ(m_Process->LoadedCount(), 0) << "reset at once";
    EXPECT_EQ(m_Process->LoadState(), BFSceneLoadState::Loading);
    EXPECT_TRUE(first.expired()) << "the stopped routine let its controller go";
    engine().Tick();
    EXPECT_TRUE(Only("process.OnLoadStart").empty()) << "one frame end is not enough";
    engine().Tick();
    EXPECT_EQ(Only("process.OnLoadStart").size(), 1u) << "the new load begins after the second frame end";
    // Two steps are the scene and the first function. That function uses up the frame's share, so
    // the loop stops before fn1 has run.
    FramesUntil([&] { return m_Process->LoadedCount() == 2; });
    EXPECT_EQ(m_Process->LoadObjectTotalCount(), 3) << "only the new switch's scene and functions are left";
    Trace functionsRun;
    for (const std::string& entry : m_Trace)
      if (entry.find(".fn") != std::string::npos) functionsRun.push_back(entry);
    EXPECT_EQ(functionsRun, (Trace{name + ".fn0"})) << "no function of a released controller runs";
    EXPECT_LE(engine().GetRoutines().RunningCount(), routinesWhileWaiting + 1) << "no routine is left behind";
    // The controller just started becomes the one that the next restart must release.
    first = watch;
  }
  // The load started last is the only one left; it ends once its controller is ready.
  ASSERT_FALSE(first.expired());
  first.lock()->SetReady(true);
  UntilDone();
  EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "S2");
}

TEST_F(LoadProcessTest, QuickFunctionsShareAFrameAndASlowOneEndsTheFramesShare) {
  {
    // Forty functions that take no time: a frame or two, not forty.
    auto c = Controller("S2", 40);
    Start(c, LoadingShowType::OnlyHide);
    UntilDone();
    ASSERT_EQ(c->m_FunctionFrames.size(), 40u);
    // Compares the frames of the first and last function; one function per frame would put them 39
    // apart.
    EXPECT_LE(c->m_FunctionFrames.back() - c->m_FunctionFrames.front(), 2);
  }
  {
    // The third spends more than the share: the fourth waits for the next frame's end, the
    // fifth joins it there.
    auto c = Controller("S2", 5);
    // Only three times are given for five functions; the last two take none, so they can share a
    // frame.
    c->m_FunctionSeconds = {0, 0, kSlowFunctionSeconds};
    Start(c, LoadingShowType::OnlyHide);
    UntilDone();
    const std::vector<std::int64_t>& f = c->m_FunctionFrames;
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[3], f[2] + 1) << "the function after a slow one runs a frame later";
    EXPECT_EQ(f[4], f[3]);
    // One scene and five functions make six steps. S2 is already active from the block above, but
    // it still counts as a step.
    EXPECT_EQ(c->m_Progress.back(), std::make_pair(6, 6)) << "every step is still reported";
  }
}
