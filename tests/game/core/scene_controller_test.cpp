/*
 * Exercises BFSceneControllerBase through TraceController. The plain tests call a controller
 * directly, without engine or manager, and check its ready flag, its scene names and when its
 * ticks start. The SceneTest cases add a manager, to compare a controller that has no owner with
 * one that the manager made and owns.
 */
#include <gtest/gtest.h>

#include "tests/game/core/scene_fixture.h"

namespace {

// The controller keeps the raw trace pointer, so the trace must outlive it. The scene names given
// here take effect only when SetSceneData leads to TakeSceneData.
std::shared_ptr<TraceController> MakeController(Trace* trace, std::string scene = "",
                                                std::vector<std::string> extra = {}) {
  auto c = std::make_shared<TraceController>(trace, "c");
  c->m_Scene = std::move(scene);
  c->m_Extra = std::move(extra);
  return c;
}

}  // namespace

TEST(SceneController, ReadyCallbackRunsOnEveryTrueAndAtOnceWhenAlreadyReady) {
  Trace trace;
  auto c = MakeController(&trace);
  int calls = 0;
  c->SetReadyCallback([&] { ++calls; });
  EXPECT_EQ(calls, 0) << "not ready yet";
  c->SetReady(true);
  // Ready is already true here, and the callback still runs again: it follows each call with true,
  // not the change from false.
  c->SetReady(true);
  EXPECT_EQ(calls, 2);
  c->SetReady(false);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(c->IsReady());

  c->SetReady(true);
  int later = 0;
  c->SetReadyCallback([&] { ++later; });
  EXPECT_EQ(later, 1) << "a callback set on a ready controller runs at once";
  // Clears the ready flag, then runs Reset and TakeSceneData in that order, so a controller can
  // drop old data before it stores the new.
  c->SetSceneData(nullptr);
  EXPECT_FALSE(c->IsReady());
  EXPECT_EQ(later, 1) << "clearing the flag for new scene data calls nothing";
  EXPECT_EQ(trace, (Trace{"c.Reset", "c.TakeSceneData"})) << "reset comes before the new data";
}

TEST(SceneController, SceneNamesSkipEmptyOnesAndCollectTheirWork) {
  struct Case {
    const char* label;
    std::string main;
    std::vector<std::string> extra;
    bool withSceneList;
    std::vector<std::string> collected;
    bool extraListExists;
  };
  // An extra list that holds only an empty name still creates the list, with nothing in it; having
  // no extras at all creates none, and ExtraSceneNames stays null.
  const Case cases[] = {
      {"main and extras", "A", {"", "B"}, true, {"A", "B"}, true},
      {"empty main, no extras", "", {}, true, {}, false},
      {"only an empty extra", "A", {""}, true, {"A"}, true},
      {"no scene list", "A", {"B"}, false, {}, true},
  };
  for (const Case& k : cases) {
    Trace trace;
    auto c = MakeController(&trace, k.main, k.extra);
    c->m_Functions = 2;
    c->SetSceneData(nullptr);
    BFSceneLoadFunctionList functions;
    // The entry already present shows that CollectLoadWork appends to the caller's list and does
    // not replace it.
    std::vector<std::string> scenes{"before"};
    c->CollectLoadWork(functions, k.withSceneList ? &scenes : nullptr);
    std::vector<std::string> expected{"before"};
    expected.insert(expected.end(), k.collected.begin(), k.collected.end());
    EXPECT_EQ(scenes, expected) << k.label;
    EXPECT_EQ(functions.Count(), 2) << k.label << ": load functions are added in every case";
    EXPECT_EQ(c->ExtraSceneNames() != nullptr, k.extraListExists) << k.label;
  }

  // New names empty the old extra list rather than append to it.
  Trace trace;
  auto c = MakeController(&trace, "A", {"B"});
  c->SetSceneData(nullptr);
  // The list already exists from the first call, so it becomes empty and not null, unlike on a
  // fresh controller without extras.
  c->m_Extra = {};
  c->SetSceneData(nullptr);
  ASSERT_NE(c->ExtraSceneNames(), nullptr);
  EXPECT_TRUE(c->ExtraSceneNames()->empty());

  c->m_Extra = {"B"};
  c->SetSceneData(nullptr);
  c->Release();
  EXPECT_EQ(c->MainSceneName(), "A") << "release keeps the main name";
  EXPECT_EQ(c->ExtraSceneNames(), nullptr) << "and drops the extra list";
}

TEST(SceneController, TickWaitsForTheLoadToStartLateTickDoesNot) {
  Trace trace;
  auto c = MakeController(&trace);
  c->Tick();
  c->LateTick();
  c->PreTick();
  EXPECT_EQ(c->m_Ticks, 0);
  EXPECT_EQ(c->m_LateTicks, 1);
  EXPECT_FALSE(c->IsLoadStarted());
  // The call itself marks the load as started; the test does not run the routine it returns.
  engine::Routine begin = c->StartLoad();
  EXPECT_TRUE(c->IsLoadStarted());
  c->Tick();
  EXPECT_EQ(c->m_Ticks, 1);
}

TEST_F(SceneTest, WithoutAnOwnerAControllerCannotReachTheFramework) {
  TestManager& manager = MakeManager();
  Register(BFSceneType::InField, "field", "S2");
  Trace trace;
  auto orphan = MakeController(&trace);
  bool ran = false;
  // The flag is passed as a parameter, not captured: a coroutine copies its parameters into its
  // frame, while captures stay in the lambda object.
  auto routine = [](bool* flag) -> engine::Routine {
    *flag = true;
    co_return;
  };
  EXPECT_FALSE(orphan->StartRoutine(routine(&ran)));
  EXPECT_FALSE(ran);
  orphan->ChangeScene(BFSceneType::InField, nullptr, false, LoadingShowType::OnlyHide);
  orphan->AddSubScene(MakeController(&trace), nullptr);
  // The manager exists and InField is registered, so only the missing owner explains why nothing
  // happened.
  EXPECT_EQ(manager.CurrentFramework(), nullptr);
  EXPECT_EQ(manager.SubFrameworkCount(), 0);
}

TEST_F(SceneTest, AnOwnedControllersRoutineRunsOnTheManagerAndOutlivesSceneLoads) {
  TestManager& manager = MakeManager();
  Register(BFSceneType::InField, "field", "S2");
  // OnlyHide hands over inside the call, so the new controller can be fetched on the next line.
  ASSERT_TRUE(manager.NextScene(BFSceneType::InField, nullptr, false, LoadingShowType::OnlyHide));
  BFSceneControllerBase* field = manager.CurrentFramework();
  ASSERT_EQ(field->Owner(), &manager);

  int frames = 0;
  auto counter = [](int* n) -> engine::Routine {
    for (;;) {
      ++*n;
      co_await engine::NextFrame{};
    }
  };
  engine::RoutineHandle handle = field->StartRoutine(counter(&frames));
  EXPECT_TRUE(handle.IsRunning());
  engine().LoadScene("S3", engine::LoadSceneMode::Single);
  Frames(3);
  EXPECT_TRUE(handle.IsRunning());
  // One count when the routine starts and one for each of the three frames.
  EXPECT_EQ(frames, 4);
}
