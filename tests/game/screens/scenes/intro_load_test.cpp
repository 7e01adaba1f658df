// The game's start: the Intro scene's switch loads the compiled table set over frames.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "engine/core/scene.h"
#include "game/core/app_environment.h"
#include "game/core/main.h"
#include "game/core/resource_cache.h"
#include "game/data/table_tool.h"
#include "game/screens/scenes/game_start.h"
#include "tests/game/data/manager_fixture.h"

namespace manager_test {
namespace {

class IntroLoadTest : public ManagerTest {
 protected:
  IntroLoadTest() {
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    // The start stores the language choice: in a folder of the test's own.
    engine::DataFolder::SetSetting(m_Base / "data");
    engine::Prefs::ResetCurrent();
    // The loading screen's and the letterbox's layouts are template files, read as they register.
    std::filesystem::create_directory_symlink(std::string(VELMIRA_TEST_CONTENT_DIR) + "/ui", m_Content / "ui");
    BFRegisterGame(engine());
  }
  ~IntroLoadTest() override {
    m_Engine.reset();
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
  }
};

TEST_F(IntroLoadTest, ShippedStartLoadsTheBinarySetDuringTheIntroSwitch) {
  std::ostringstream out, err;
  ASSERT_EQ(BFTableTool::Compile(std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot.txt",
                                 BinaryFolder().string(), out, err),
            0)
      << err.str();
  // The loading screen draws its picture and bar from the shipped art.
  std::filesystem::create_directory_symlink(std::string(VELMIRA_TEST_CONTENT_DIR) + "/art", m_Content / "art");
  engine::ScopedLogCapture log;
  engine::GameObject* object = engine::GameObject::Create("BFMain");
  object->SetActive(false);
  object->AddComponent<BFMain>()->m_TagLoadType = BFTagLoadType::Release;
  object->SetActive(true);

  std::set<int> progress;
  BFTagDataManager* manager = nullptr;
  for (int frame = 0; frame < 200; ++frame) {
    engine().Tick();
    manager = BFSingleton<BFTagDataManager>::Instance();
    if (manager == nullptr) continue;
    progress.insert(manager->DoneSteps);
    if (manager->DoneSteps == manager->TotalSteps) break;
  }
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(manager->IsLoaded()) << manager->LoadError();
  EXPECT_EQ(manager->RootPath, BFTagDataManager::BinaryRootPath);
  // Spread over the frames of the loading screen, one category at a time.
  EXPECT_GE(progress.size(), 18u);
  EXPECT_NE(BFSingleton<BFStageCategory>::Instance(), nullptr);
  EXPECT_NE(BFSingleton<BFKitchenDecoDataCategory>::Instance(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << ::testing::PrintToString(log.Lines());
}

}  // namespace
}  // namespace manager_test
