/*
 * Gives popup tests a working save manager without touching a real save. Construction goes from
 * the outside in: temporary data folder, preferences, clock, common contents, then the save
 * manager, which is initialised and installed last. Tests change the account in memory and can
 * read it back from disk through a second manager. Destruction releases the popups first, then
 * takes the shared instances down and deletes the folder.
 */
#pragma once
// The popup scene over the local server: a save of its own in a fresh data folder, the wall
// clock pinned, and the common contents the server's heart and advert rules read.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/player/local_save_manager.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/popup_scene.h"

namespace velmira_testing {

class PopupServerScene : public PopupScene {
 public:
  // Unix seconds; tests can pin later moments relative to it.
  static constexpr int64_t kNow = 1'800'000'000;

  PopupServerScene() {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-popup-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, which is why the pattern is a mutable string.
    m_Dir = mkdtemp(pattern.data());
    // Must come before the preferences reset and the manager's Init, so that both work against the
    // new folder.
    engine::DataFolder::SetSetting(m_Dir);
    engine::Prefs::ResetCurrent();
    PinClock(kNow);
    m_Contents = std::make_shared<BFContentsCommonCategory>();
    m_Contents->HeartFillIntervalSec = 1800;
    m_Contents->HeartMaxCount = 5;
    BFSingleton<BFContentsCommonCategory>::SetInstance(m_Contents);
    m_Store = std::make_shared<BFLocalSaveManager>();
    m_Store->Init();
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
    Account().UserData.UserID = "n1";
    // A backdrop standing in for the lobby below.
    engine::Sprite* back = AddSprite(Child("Backdrop"), "white", 720, 1280);
    back->SetColor(engine::Color(0.25f, 0.45f, 0.6f, 1));
    m_Layer->GetTransform()->SetAsLastSibling();
  }
  ~PopupServerScene() override {
    // Popups go while the save manager and contents are still installed.
    m_Manager->ReleaseAll();
    BFTimeUtil::ResetWallClock();
    BFSingleton<BFLocalSaveManager>::SetInstance(nullptr);
    BFSingleton<BFContentsCommonCategory>::SetInstance(nullptr);
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    // The error code overload reports a failed delete instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Dir, ec);
  }

  static void PinClock(int64_t unixSeconds) {
    // Converts to clock ticks counted from an earlier origin: kNow + 1 lands exactly
    // TicksPerSecond ticks after kNow.
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + unixSeconds * BFTimeUtil::TicksPerSecond, 0);
  }
  BFLocalData_Account& Account() { return m_Store->Account(); }
  // The account as the next start reads it from disk.
  BFLocalData_Account Saved() {
    // Pending changes are written first; the separate manager then has only the disk to read from.
    // The account is returned by value because that manager ends here.
    m_Store->SaveIfDirty();
    BFLocalSaveManager other;
    other.LoadAccount();
    return other.Account();
  }
  // False also when the path or the button is missing, so a check for false does not prove that
  // the button exists.
  static bool Enabled(const engine::Component* popup, const char* path) {
    engine::GameObject* o = Find(popup, path);
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    return button && button->IsEnabled();
  }
  // Counts hidden parents too: an active object under an inactive group gives false.
  static bool Active(const engine::Component* popup, const char* path) {
    engine::GameObject* o = Find(popup, path);
    return o && o->ActiveInHierarchy();
  }
  ::testing::AssertionResult Shot(const char* file, const char* name) {
    engine::SetLayerRecursive(m_Root, engine::kUiLayer);
    Frame(2);
    // The folder comes from the caller's file, since __FILE__ here would name this header.
    return engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(file), name, 6.0);
  }

  std::filesystem::path m_Dir;
  std::shared_ptr<BFContentsCommonCategory> m_Contents;
  std::shared_ptr<BFLocalSaveManager> m_Store;
};

}  // namespace velmira_testing
