// The game's start as the program runs it, over a content folder of the test's own and a saved
// account: a table set the game cannot run on stops the start and leaves the account as it was,
// and a folder that refuses the account is told once, naming it, with an answer that quits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/singleton_registry.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/record_reflection.h"
#include "game/data/resource_manager.h"
#include "game/data/table_tool.h"
#include "game/data/tag_categories.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/view/ui_block.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/scenes/boot_scene_controller.h"
#include "game/screens/scenes/game_start.h"
#include "tests/game/player/save_fixture.h"

namespace {

namespace fs = std::filesystem;

// A table root as the binary set writes it: its name, version and category names.
std::string RootBytes(const std::vector<std::string>& categories) {
  auto text = [](const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; };
  auto int32 = [](uint32_t v) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return bytes;
  };
  std::string bytes = text("TagRoot") + int32(0) + int32(static_cast<uint32_t>(categories.size()));
  for (const std::string& name : categories) bytes += text(name);
  return bytes;
}

class GameStartTest : public player_test::SaveTest {
 protected:
  // The shipped set, compiled once from the content's text form.
  static void SetUpTestSuite() {
    s_Binary = fs::path(::testing::TempDir()) / ("velmira_start_tables_" + std::to_string(::getpid()));
    fs::remove_all(s_Binary);
    std::ostringstream out, err;
    BFTagTypeRegistry::Init();  // the compiler reads classes by name, as the tool does at its start
    s_Compiled =
        BFTableTool::Compile(std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot.txt",
                             s_Binary.string(), out, err) == 0;
    if (!s_Compiled) ADD_FAILURE() << err.str();
  }
  static void TearDownTestSuite() { fs::remove_all(s_Binary); }

  // The content's folders, linked, beside a copy of the compiled set the test may damage.
  GameStartTest() {
    m_Content = m_Root / "content";
    fs::create_directories(m_Content);
    for (const auto& entry : fs::directory_iterator(VELMIRA_TEST_CONTENT_DIR))
      fs::create_directory_symlink(entry.path(), m_Content / entry.path().filename());
    fs::create_directories(Tables().parent_path());
    fs::copy(s_Binary, Tables(), fs::copy_options::recursive);
  }
  ~GameStartTest() override { EndGame(); }

  fs::path Tables() const { return m_Content / "Exteral Resources/Tag/Binary"; }

  // A player who has cleared level 5, on disk as the game left it.
  std::string SavePlayer() {
    BFLocalSaveManager store;
    store.Init();
    store.Account().UserData.UserID = "n42";
    store.Account().UserData.Gold = 900;
    store.Account().UserData.BestClearStageLevel = 5;
    store.Account().OnlyClientData.InfiniteStageLevel = 3;
    EXPECT_TRUE(store.SaveNow());
    return player_test::ReadBytes(AccountFile());
  }
  BFLocalData_Account OnDisk() {
    BFLocalSaveManager store;
    store.LoadAccount();
    return store.Account();
  }

  // The start the program makes: the main scene over the test's content.
  void StartGame(bool headless) {
    EndGame();
    engine::Device::ResetForTests();
    BFGameRun::Headless = headless;
    engine::EngineSettings settings;
    settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    settings.contentRoot = m_Content;
    m_Engine = std::make_unique<engine::Engine>(std::move(settings));
    BFRegisterGame(*m_Engine);
    m_Engine->LoadScene(kMainSceneName, engine::LoadSceneMode::Single);
  }
  void EndGame() {
    if (!m_Engine) return;
    if (BFPopupManager* popups = BFPopupManager::Instance()) popups->ReleaseAll();
    m_Engine.reset();
    engine::SingletonRegistry::Get().Clear();
    BFEffectPool::ReleaseEffectPool();
    BFUIBlockPool::Clear();
    BFStageCategory::ResetFileSource();
    BFResourceManager::Reset();
    GameConstants::ResetDerivedIds();
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    BFResourceCacheInitializer::SetTotalResourceInitCount(0);
    BFResourceCacheInitializer::SetCurrResourceInitCount(0);
    BFTimeUtil::SetTimeScale(1.0f);
    engine::Device::ResetForTests();
    BFGameRun::Headless = false;
    BFGameRun::StartUpFailure.clear();
  }
  template <class P>
  bool FramesUntil(P predicate, int limit = 900) {
    for (int i = 0; i < limit; ++i) {
      if (predicate()) return true;
      m_Engine->Tick();
    }
    return predicate();
  }
  static bool Quitting() { return engine::Device::IsQuitRequested(); }
  static std::shared_ptr<ErrorPopupRequest> OpenError() {
    BFPopupObject* popup = BFPopupHelper::GetPopup<BFPopupObject>(BFPopupType::Error);
    if (popup == nullptr || !popup->IsShow()) return nullptr;
    return std::dynamic_pointer_cast<ErrorPopupRequest>(popup->Request());
  }
  static void AnswerError() { BFPopupHelper::GetPopup<BFPopupObject>(BFPopupType::Error)->Confirm(); }
  static bool InLobby() {
    const BFSceneFrameworkManager* manager = BFSingleton<BFSceneFrameworkManager>::Instance();
    return manager != nullptr && manager->CurrentSceneType() == BFSceneType::InField && !manager->IsLoading();
  }

  static inline fs::path s_Binary;
  static inline bool s_Compiled = false;
  fs::path m_Content;
  std::unique_ptr<engine::Engine> m_Engine;
};

// Each damage, in a window and headless: the start stops before the account is read, the player
// is told (a notice whose answer quits; headless, the exit at once), the program fails with the
// reason, and the next start over sound tables has the player's progress as it was.
TEST_F(GameStartTest, ATableSetTheGameCannotRunOnStopsTheStartAndLeavesTheAccountAlone) {
  ASSERT_TRUE(s_Compiled);
  const std::string saved = SavePlayer();
  const std::vector<std::string> allCategories = {
      "SkillCategory",          "StageCategory",        "FieldCategory",       "ItemCategory",
      "RewardDropCategory",     "RouletteCategory",     "AICategory",          "ShopCategory",
      "ContentsCommonCategory", "IngameCommonCategory", "TutorialCategory",    "SoundCategory",
      "LoadingCategory",        "QuestCategory",        "DailyRewardCategory", "KitchenDecoDataCategory",
      "FestivalCategory",       "ChestCategory"};
  std::vector<std::string> withoutFields = allCategories;
  std::erase(withoutFields, "FieldCategory");
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* reason;
  };
  const fs::path stages = Tables() / "TagRoot_StageCategory";
  const std::vector<Case> cases = {
      // Where the cut lands (inside a number or a text) depends on the content; either way the
      // reader names the offset it stopped at.
      {"stage table cut to half", [&] { fs::resize_file(stages, fs::file_size(stages) / 2); },
       "_StageCategory: offset "},
      {"stage table with a flipped bit",
       [&] {
         std::string bytes = player_test::ReadBytes(stages);
         bytes[0] = static_cast<char>(bytes[0] ^ 0x80);
         player_test::WriteBytes(stages, bytes);
       },
       "has no StageCategory"},
      {"root missing", [&] { fs::remove(Tables() / "TagRoot"); }, "the root file"},
      {"root file empty", [&] { player_test::WriteBytes(Tables() / "TagRoot", ""); }, "TagRoot"},
      {"root listing no category", [&] { player_test::WriteBytes(Tables() / "TagRoot", RootBytes({})); },
       "has no SkillCategory"},
      {"category file missing", [&] { fs::remove(Tables() / "TagRoot_FieldCategory"); },
       "TagRoot_FieldCategory\" is missing"},
      {"category the root does not list",
       [&] { player_test::WriteBytes(Tables() / "TagRoot", RootBytes(withoutFields)); }, "has no FieldCategory"},
  };
  for (const Case& c : cases) {
    for (bool headless : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (headless ? ", headless" : ", in a window"));
      fs::remove_all(Tables());
      fs::copy(s_Binary, Tables(), fs::copy_options::recursive);
      c.damage();
      StartGame(headless);
      ASSERT_TRUE(FramesUntil([&] { return !BFGameRun::StartUpFailure.empty(); }));
      EXPECT_NE(BFGameRun::StartUpFailure.find(c.reason), std::string::npos) << BFGameRun::StartUpFailure;
      if (headless) {
        EXPECT_TRUE(Quitting()) << "nobody can answer a notice: the run ends at once";
      } else {
        ASSERT_TRUE(FramesUntil([] { return OpenError() != nullptr; }, 10));
        EXPECT_EQ(OpenError()->Title, BFBootSceneController::StartUpFailureTitle);
        EXPECT_EQ(OpenError()->Message, BFBootSceneController::StartUpFailureText);
        FramesUntil([] { return false; }, 120);
        EXPECT_FALSE(Quitting()) << "the notice waits for its answer";
        AnswerError();
        EXPECT_TRUE(Quitting());
      }
      FramesUntil([] { return false; }, 120);
      EXPECT_FALSE(BFAppEnvironment::IsBootFinished) << "the start went no further";
      EXPECT_EQ(player_test::ReadBytes(AccountFile()), saved) << "the account on disk is untouched";
      std::ostringstream err;
      EXPECT_EQ(BFGameExitCode(0, err), 1);
      EXPECT_EQ(err.str(), "velmira: the game cannot start: " + BFGameRun::StartUpFailure + "\n");
    }
  }

  // Sound tables: the same player, level 5 kept by the login, in the lobby.
  fs::remove_all(Tables());
  fs::copy(s_Binary, Tables(), fs::copy_options::recursive);
  StartGame(true);
  ASSERT_TRUE(FramesUntil([] { return InLobby(); }, 1800));
  EXPECT_TRUE(BFGameRun::StartUpFailure.empty());
  EXPECT_EQ(OnDisk().UserData.BestClearStageLevel, 5);
  EXPECT_EQ(OnDisk().OnlyClientData.InfiniteStageLevel, 3);
  EXPECT_EQ(OnDisk().UserData.UserID, "n42");
  std::ostringstream err;
  EXPECT_EQ(BFGameExitCode(0, err), 0);
  EXPECT_EQ(err.str(), "");
}

// A Saves folder, or a data folder, that refuses the account: the game says so once in the log
// and once on screen, naming the folder and the reason; it does not ask the player to log in
// again, and the notice's answer closes the game.
TEST_F(GameStartTest, AFolderThatRefusesTheAccountIsToldOnceAndTheAnswerQuits) {
  ASSERT_TRUE(s_Compiled);
  struct Case {
    const char* name;
    const char* step;
    const char* reason;
  } cases[] = {
      {"read-only Saves folder", "open", "open: Permission denied"},
      {"read-only data folder", "make folder", "make folder: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SavePlayer();
    engine::AtomicFile::SetFaultHookForTests([&](std::string_view step) { return step == c.step ? EACCES : 0; });
    engine::ScopedLogCapture log;
    StartGame(false);
    ASSERT_TRUE(FramesUntil([] { return OpenError() != nullptr; }));
    FramesUntil([] { return false; }, 300);
    const std::string told =
        "The account could not be written in " + AccountFile().parent_path().string() + " (" + c.reason + ").";
    size_t lines = 0;
    for (const auto& [level, line] : log.Lines()) lines += line.find("could not be written") != std::string::npos;
    EXPECT_EQ(lines, 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_TRUE(log.Contains(told));
    EXPECT_EQ(Count("dev_SaveLocalDataError"), 1);

    std::shared_ptr<ErrorPopupRequest> notice = OpenError();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->Title, BFPopupHelper::Text(BFPopupHelper::ErrorTitleTextId));
    EXPECT_EQ(notice->Message, BFPopupHelper::Text(BFBootSceneController::SaveErrorTextId) + "\n\n" + told);
    EXPECT_FALSE(Quitting());
    AnswerError();
    EXPECT_TRUE(Quitting());
    FramesUntil([] { return false; }, 30);
    EXPECT_EQ(OpenError(), nullptr) << "no other notice (a login retry) comes after it";
    engine::AtomicFile::SetFaultHookForTests({});
    EndGame();
    m_Events.clear();
  }
}

}  // namespace
