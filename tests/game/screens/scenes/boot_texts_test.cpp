// Texts asked for by id below the UI layer (the stage-enter popup's "Level 2", the clear popup's
// level, the lobby's Play button) read the string table once the boot has set up the program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/resource_cache.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/tag_data_manager.h"
#include "game/screens/popups/ingame_enter_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/scenes/boot_scene_controller.h"

namespace {

struct Boot : BFBootSceneController {
  using BFBootSceneController::Reset;
};

class BootTextsTest : public ::testing::Test {
 protected:
  BootTextsTest() {
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    settings.contentRoot = VELMIRA_TEST_CONTENT_DIR;
    m_Engine = std::make_unique<engine::Engine>(std::move(settings));
  }
  ~BootTextsTest() override {
    BFUtil::SetTextLookup({});
    m_Engine.reset();
    engine::SingletonRegistry::Get().Clear();
    GameConstants::ResetDerivedIds();
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
  }

  std::unique_ptr<engine::Engine> m_Engine;
};

TEST_F(BootTextsTest, TheEnterPopupsLevelWordComesFromTheStringTableAfterTheBoot) {
  Boot boot;
  boot.Reset();
  // Before the tables are in, a text is empty rather than a fault.
  EXPECT_EQ(BFUtil::Text(BFIngameEnterPopupBase::LevelTitleTextId), "");
  BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  ASSERT_NE(tables, nullptr);
  ASSERT_NE(tables->LoadTextTagRoot(BFLanguageType::ENG, false, 0), nullptr) << tables->LoadError();
  EXPECT_EQ(BFUtil::Text(BFIngameEnterPopupBase::LevelTitleTextId), "Level");
  EXPECT_EQ(BFPopupHelper::Format("{0} {1}", {BFPopupHelper::Text(BFIngameEnterPopupBase::LevelTitleTextId), "2"}),
            "Level 2");
  EXPECT_EQ(BFUtil::Text(BFIngameEnterPopupBase::DailyTitleTextId), "Daily Puzzle");
}

}  // namespace
