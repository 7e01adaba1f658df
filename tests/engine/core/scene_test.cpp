#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace engine;
using namespace engine::testing;

namespace {

class SceneTest : public EngineTest {
 protected:
  SceneTest() {
    for (const char* name : {"A", "B", "C"}) {
      SceneManager::RegisterScene(name, [name, this](Scene& scene) {
        m_Built.push_back(scene.Name());
        GameObject::Create(std::string(name) + ".root")->AddComponent<Recorder>(&m_Log, name);
      });
    }
  }
  std::vector<std::string> Roots(std::string_view scene) {
    std::vector<std::string> out;
    if (Scene* s = SceneManager::GetSceneByName(scene))
      for (GameObject* o : s->GetRootGameObjects()) out.push_back(o->Name());
    return out;
  }
  std::vector<std::string> m_Built;
};

Routine LoadAndRecord(std::string name, std::vector<std::string>* out) {
  auto op = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
  out->push_back(op->IsDone() ? "done at once" : "pending");
  co_await Await(op);
  out->push_back(fmt::format("loaded {} at frame {}, progress {}", name, Time::FrameCount(), op->Progress()));
}

}  // namespace

TEST_F(SceneTest, LoadingAloneReplacesEverySceneButKeepsKeptObjects) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  ASSERT_TRUE(SceneManager::LoadScene("B", LoadSceneMode::Additive));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "A") << "an additive load leaves the active scene";
  EXPECT_EQ(SceneManager::SceneCount(), 2);

  GameObject* kept = GameObject::Create("kept");
  GameObject* keptChild = kept->CreateChild("child");
  Object::DontDestroyOnLoad(keptChild);  // takes the whole tree from its root
  Ref<GameObject> keptRef(kept), aRoot(SceneManager::GetSceneByName("A")->GetRootGameObjects()[0]);

  ASSERT_TRUE(SceneManager::LoadScene("C"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "C");
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_FALSE(aRoot) << "objects of unloaded scenes are gone at once";
  EXPECT_TRUE(keptRef);
  EXPECT_EQ(kept->GetScene(), &engine().KeptScene());
  EXPECT_EQ(keptChild->GetScene(), &engine().KeptScene());
  EXPECT_THAT(Roots("C"), ::testing::ElementsAre("C.root"));

  m_Log.clear();
  engine().Tick();
  EXPECT_THAT(m_Log, ::testing::IsSupersetOf({"A.OnDestroy", "B.OnDestroy", "C.Start"}));
  EXPECT_EQ(engine().CountObjects(), 3u);  // kept, its child, C.root
}

TEST_F(SceneTest, ObjectsCreatedByABuilderGoIntoTheSceneBeingBuilt) {
  SceneManager::RegisterScene("Nested", [](Scene&) { GameObject::Create("inner"); });
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("Nested", LoadSceneMode::Additive);
  EXPECT_THAT(Roots("Nested"), ::testing::ElementsAre("inner"));
  GameObject* later = GameObject::Create("later");
  EXPECT_EQ(later->GetScene()->Name(), "A") << "outside a builder: the active scene";
}

TEST_F(SceneTest, AsyncLoadCompletesOnTheNextFrameAndCanBeAwaited) {
  auto* host = GameObject::Create("host")->AddComponent<Plain>();
  Object::DontDestroyOnLoad(host);
  std::vector<std::string> log;
  host->StartRoutine(LoadAndRecord("B", &log));
  EXPECT_TRUE(m_Built.empty());
  engine().Tick();
  EXPECT_THAT(m_Built, ::testing::ElementsAre("B"));
  EXPECT_THAT(log, ::testing::ElementsAre("pending", "loaded B at frame 1, progress 1"));
}

TEST_F(SceneTest, UnknownScenesAndTheLastSceneAreRefused) {
  ScopedLogCapture capture;
  EXPECT_FALSE(SceneManager::LoadScene("Missing"));
  auto op = SceneManager::LoadSceneAsync("Missing");
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Untitled") << "a refused load changes nothing";

  SceneManager::LoadScene("A");
  EXPECT_FALSE(SceneManager::UnloadScene("A")) << "the last loaded scene stays";
  EXPECT_FALSE(SceneManager::UnloadScene("B")) << "not loaded";
  EXPECT_GE(capture.Count(LogLevel::Error), 4u);
}

TEST_F(SceneTest, UnloadingTheActiveSceneMakesAnotherActive) {
  SceneManager::LoadScene("A");
  SceneManager::LoadScene("B", LoadSceneMode::Additive);
  Ref<GameObject> aRoot(SceneManager::GetSceneByName("A")->GetRootGameObjects()[0]);
  EXPECT_TRUE(SceneManager::UnloadScene("A"));
  EXPECT_FALSE(aRoot);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
  auto op = SceneManager::UnloadSceneAsync("B");
  engine().Tick();
  EXPECT_TRUE(op->Failed()) << "B is the last one now";
  EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneTest, AFailedBuilderReportsTheFailureAndLeavesNoHalfScene) {
  SceneManager::RegisterScene("Broken", [this](Scene&) {
    GameObject::Create("half")->AddComponent<Recorder>(&m_Log, "half");
    throw std::runtime_error("table missing");
  });
  SceneManager::RegisterScene("Odd", [](Scene&) { throw 1; });
  ScopedLogCapture capture;

  ASSERT_TRUE(SceneManager::LoadScene("A"));
  EXPECT_FALSE(SceneManager::LoadScene("Broken", LoadSceneMode::Additive));
  EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "A") << "an additive failure leaves the active scene";
  EXPECT_TRUE(capture.Contains("table missing"));

  // Alone: what was loaded is gone either way, so an empty scene is left active.
  EXPECT_FALSE(SceneManager::LoadScene("Broken"));
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Untitled");
  EXPECT_TRUE(SceneManager::GetActiveScene()->IsLoaded());
  EXPECT_EQ(GameObject::Create("next")->GetScene(), SceneManager::GetActiveScene());

  auto op = SceneManager::LoadSceneAsync("Odd", LoadSceneMode::Additive);
  m_Log.clear();
  engine().Tick();
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_THAT(m_Log, ::testing::IsSupersetOf({"half.OnDestroy", "A.OnDestroy"}));
  EXPECT_EQ(std::count(m_Log.begin(), m_Log.end(), "half.Start"), 0) << "nothing of a failed scene runs";
  EXPECT_EQ(engine().CountObjects(), 1u);  // "next"
}
