// The Setting tab's account and consent rows, and the left bar's More-games button, used by
// touches in the lobby scene: copying the id, the delayed sign-out, the consent popups and
// their privacy page, and the offline toast.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/clipboard.h"
#include "engine/core/device.h"
#include "engine/online/network.h"
#include "engine/ui/label.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/player/account_sync.h"
#include "game/player/auth_provider.h"
#include "game/player/local_auth_backend.h"
#include "game/player/option_store.h"
#include "game/screens/lobby/field_setting_tab.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "game/screens/lobby/ui_field_left_bar.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_object.h"
#include "game/screens/popups/terms_popups.h"
#include "game/toolkit/ui_text_translation.h"
#include "lobby_scene_fixture.h"
#include "tests/support/screens/content_texts.h"

namespace lobby_test {
namespace {

// Lookup for the fixture: the two toasts checked below get fixed sentences, and other ids fall
// through to the shared English texts.
std::string LobbyText(uint32_t id) {
  switch (id) {
    case 654850:
      return "Your player ID was copied.";
    case 567298:
      return "You are offline.";
    default:
      return EnglishText(id);
  }
}

// Whether the popup of that kind is open and one of its labels shows the text.
bool PopupShows(BFPopupType type, const std::string& text) {
  BFPopupObject* popup = BFPopupManager::Instance()->GetPopup(type);
  // A popup object can exist while it is not showing, so finding it is not enough and the showing
  // state is asked as well.
  if (popup == nullptr || !BFPopupHelper::IsPopupShowing(type)) return false;
  for (engine::Label* label : popup->GetGameObject()->GetComponentsInChildren<engine::Label>())
    if (label->Text() == text) return true;
  return false;
}

// Finds an object by its path below the popup's root. The result is null when the popup or the
// path is missing, so a caller that dereferences it relies on the popup having been opened.
const engine::GameObject* PopupPart(BFPopupType type, const std::string& path) {
  BFPopupObject* popup = BFPopupManager::Instance()->GetPopup(type);
  const engine::Transform* t = popup ? popup->GetTransform()->Find(path) : nullptr;
  return t ? t->GetGameObject() : nullptr;
}

// The lobby scene with account sync attached to a local sign-in backend, whose replies are handed
// over when a test drains them.
class SettingTabTest : public LobbySceneTest {
 protected:
  SettingTabTest() {
    BFUtil::SetTextLookup(LobbyText);
    engine::Clipboard::ResetForTests();
    engine::Network::ResetForTests();
    // The process id and the test name keep the database apart from those of other tests and of
    // test processes running at the same time.
    m_Database = std::filesystem::path(::testing::TempDir()) /
                 ("velmira_setting_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".sqlite");
    auto backend = std::make_unique<BFLocalAuthBackend>(m_Database, "player-4711");
    // The raw pointer is taken before the move, since afterwards the provider owns the backend. It
    // stays valid as long as m_Auth lives.
    m_Backend = backend.get();
    m_Auth = std::make_unique<BFAuthProvider>(std::move(backend));
    BFAccountSync::Attach(m_Store.get(), m_Auth.get());
  }
  ~SettingTabTest() override {
    // The order matters: outstanding replies are drained first, then the sync lets go of the
    // provider, then the provider is destroyed along with the backend. The database file goes
    // last, when its user is gone.
    m_Backend->Drain();
    BFAccountSync::Attach(nullptr, nullptr);
    m_Auth.reset();
    std::filesystem::remove(m_Database);
    // Network, device and region are static state. Without these resets an offline flag, a quit
    // request or a region would carry over into the next test.
    engine::Network::ResetForTests();
    engine::Device::ResetForTests();
    BFAppEnvironment::RegionCode.clear();
  }

  // Frames with the account sync picking up its replies, as the boot does every frame.
  void SyncFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Drain comes before Tick so that a reply is picked up in the same pass, and the frame after
      // them lets the screen show the new state.
      m_Backend->Drain();
      BFAccountSync::Tick();
      m_Screens->Engine().RunFrames(1);
    }
  }
  BFUIFieldContents_Setting* OpenSettingTab() {
    Login();
    EnterLobby();
    // A failed ASSERT inside a helper returns from that helper alone, so the failure is asked for
    // here and passed on as null.
    if (HasFatalFailure()) return nullptr;
    Tap(TabButton(FieldContentsType::Setting));
    m_Screens->Engine().RunFrames(30);
    auto* tab = Flow()->Switcher()->Find<BFFieldSettingController>(FieldContentsType::Setting);
    return tab ? tab->View() : nullptr;
  }
  const engine::GameObject* Part(BFUIFieldContents_Setting& view, const char* path) {
    const engine::Transform* t = view.GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
  }
  // Uses ASSERT and therefore returns void; callers check HasFatalFailure afterwards before they
  // go on.
  void SignInByTouch(BFUIFieldContents_Setting& view) {
    Tap(Part(view, "Rows/Account/SignIn"));
    SyncFrames(10);
    ASSERT_TRUE(BFAccountSync::IsSignedIn());
    // Signing in may leave a toast of the same type the tests look for later. It is closed and
    // given 30 frames to go, so that a toast seen afterwards belongs to the step under test.
    BFPopupHelper::ClosePopup(BFPopupType::CommonAutoHide);
    SyncFrames(30);
  }

  std::filesystem::path m_Database;
  // Not owned; it points into m_Auth.
  BFLocalAuthBackend* m_Backend = nullptr;
  std::unique_ptr<BFAuthProvider> m_Auth;
};

TEST_F(SettingTabTest, CopyPutsTheSignedInIdOnTheClipboardAndSaysSo) {
  BFUIFieldContents_Setting* view = OpenSettingTab();
  ASSERT_NE(view, nullptr);
  // Signed out there is no id to copy.
  EXPECT_FALSE(Part(*view, "Rows/Account/Copy")->ActiveSelf());
  // The button is hidden and cannot be tapped, so the handler is called directly. Without an id it
  // must leave the clipboard empty and show no toast.
  view->OnClickCopyUID();
  EXPECT_EQ(engine::Clipboard::GetText(), "");
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::CommonAutoHide));

  SignInByTouch(*view);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(view->m_AuthIDLabel->Text(), "ID : player-4711");
  ASSERT_TRUE(Part(*view, "Rows/Account/Copy")->ActiveInHierarchy());
  Tap(Part(*view, "Rows/Account/Copy"));
  // The label reads "ID : player-4711", but the id alone is copied, without the prefix.
  EXPECT_EQ(engine::Clipboard::GetText(), "player-4711");
  EXPECT_TRUE(PopupShows(BFPopupType::CommonAutoHide, "Your player ID was copied."));
}

TEST_F(SettingTabTest, SignOutHoldsTheInputForTwoSecondsThenSignsOut) {
  BFUIFieldContents_Setting* view = OpenSettingTab();
  ASSERT_NE(view, nullptr);
  SignInByTouch(*view);
  ASSERT_FALSE(HasFatalFailure());

  Tap(Part(*view, "Rows/Account/SignOut"));
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::Common));
  // The stand-in signs in as the device does; only the game-service kind has its own title.
  EXPECT_TRUE(PopupShows(BFPopupType::Common, EnglishText(1094915)));
  EXPECT_EQ(BFUIFieldContents_Setting::SignOutTitleId(AuthType::GameService), 1095427u);
  EXPECT_EQ(BFUIFieldContents_Setting::SignOutTitleId(AuthType::AccountToken), 1094915u);
  Tap(PopupPart(BFPopupType::Common, "Buttons/YesNo/Yes"));
  BFInputLocker* locker = BFInputLocker::Instance();
  ASSERT_NE(locker, nullptr);
  // The lock is already on when the tap on Yes returns, which keeps other touches out while the
  // sign-out is pending.
  EXPECT_TRUE(locker->IsNetLocking());
  EXPECT_TRUE(BFAccountSync::IsSignedIn()) << "the provider signs out only after the wait";

  // At 60 frames a second: locked through two seconds, free a frame after them.
  int lockedFrames = 0;
  // The limit of 200 frames ends the loop even if the lock stays on, and the upper bound below
  // then reports it instead of the test hanging.
  for (int frame = 0; frame < 200 && locker->IsNetLocking(); ++frame) {
    SyncFrames(1);
    ++lockedFrames;
  }
  // Two seconds at 60 frames are 120. The range leaves one frame below that and four above for
  // where in a frame the wait starts and ends.
  EXPECT_GE(lockedFrames, 119);
  EXPECT_LE(lockedFrames, 124);
  EXPECT_FALSE(locker->IsLocking());
  EXPECT_FALSE(BFAccountSync::IsSignedIn());
  // The view gets two more frames to follow the sign-out before its label and sign-in button are
  // read.
  SyncFrames(2);
  EXPECT_EQ(view->m_AuthIDLabel->Text(), "");
  EXPECT_TRUE(view->m_AuthSignButton->ActiveSelf());
}

// Both conditions are needed: "de" with consent shows the row, while "de" without consent and "kr"
// with consent both hide it.
TEST_F(SettingTabTest, TheConsentRowShowsOnlyInConsentRegionsOnceAgreed) {
  struct Case {
    const char* region;
    bool agreed;
    bool shown;
  } cases[] = {{"de", true, true}, {"de", false, false}, {"kr", true, false}};
  BFUIFieldContents_Setting* view = OpenSettingTab();
  ASSERT_NE(view, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    BFAppEnvironment::RegionCode = c.region;
    BFTermsAgreementFlag::SetAgreed(c.agreed);
    // The tab stays open through all the cases, so it is told to read the changed region and flag
    // again.
    view->UpdateUIState();
    EXPECT_EQ(view->m_GDPRObject->ActiveSelf(), c.shown);
  }
}

TEST_F(SettingTabTest, TheConsentButtonAsksAgainAndWithdrawingQuits) {
  // Region and consent are set before the tab opens, because opening it decides whether the
  // consent row and its button are there to be tapped.
  BFAppEnvironment::RegionCode = "fr";
  BFTermsAgreementFlag::SetAgreed(true);
  BFUIFieldContents_Setting* view = OpenSettingTab();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->m_GDPRObject->ActiveSelf());

  Tap(Part(*view, "Rows/Consent/Button"));
  ASSERT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::GDPR));
  // The first stage asks for agree or disagree and has no close button, so the player has to
  // choose.
  EXPECT_TRUE(PopupPart(BFPopupType::GDPR, "Window/Buttons/Agree_Disagree")->ActiveSelf());
  EXPECT_FALSE(PopupPart(BFPopupType::GDPR, "Window/Close")->ActiveSelf());

  // Learn more hands the privacy page to the browser and leaves the popup open.
  Tap(PopupPart(BFPopupType::GDPR, "Window/LearnMore"));
  EXPECT_EQ(engine::Network::OpenedUrls(),
            (std::vector<std::string>{std::string(GameConstants::PrivacyPolicyUrlAndroid)}));
  EXPECT_TRUE(BFPopupHelper::IsPopupShowing(BFPopupType::GDPR));

  // Agree leads to the withdrawal question; No keeps the consent and the game.
  Tap(PopupPart(BFPopupType::GDPR, "Window/Buttons/Agree_Disagree/Agree"));
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::GDPR); }, 60));
  // The withdrawal question uses the same popup type as the first one, so the wait above cannot
  // tell them apart by type. The extra frames let it settle before its buttons are checked and
  // tapped.
  m_Screens->Engine().RunFrames(5);
  EXPECT_TRUE(PopupPart(BFPopupType::GDPR, "Window/Buttons/YesNo")->ActiveSelf());
  Tap(PopupPart(BFPopupType::GDPR, "Window/Buttons/YesNo/No"));
  // No must leave the flag set; the second round below depends on that, since the row it taps
  // shows only after consent.
  EXPECT_TRUE(BFTermsAgreementFlag::HasAgreed());
  EXPECT_FALSE(engine::Device::IsQuitRequested());

  // Asked again, Yes withdraws it and quits, so the next start asks anew.
  Tap(Part(*view, "Rows/Consent/Button"));
  Tap(PopupPart(BFPopupType::GDPR, "Window/Buttons/Agree_Disagree/Agree"));
  ASSERT_TRUE(FramesUntil([] { return BFPopupHelper::IsPopupShowing(BFPopupType::GDPR); }, 60));
  m_Screens->Engine().RunFrames(5);
  Tap(PopupPart(BFPopupType::GDPR, "Window/Buttons/YesNo/Yes"));
  EXPECT_FALSE(BFTermsAgreementFlag::HasAgreed());
  // The quit is a recorded request, so the test carries on and can check it together with the
  // cleared flag.
  EXPECT_TRUE(engine::Device::IsQuitRequested());
}

TEST_F(SettingTabTest, MoreGamesSaysSoWhenOfflineAndDoesNothingOnline) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  BFUIFieldMainUI_LeftBar* bar = BFUIFieldContents_Home::Get()->m_LeftBar.Get();
  ASSERT_NE(bar->m_MoreGame.Get(), nullptr);
  const engine::GameObject* button = bar->m_MoreGame->GetGameObject();
  EXPECT_TRUE(button->ActiveInHierarchy());

  // The fixture's network reset leaves the device online. In that state the tap has no visible
  // result: no toast and no page opened.
  Tap(button);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::CommonAutoHide));
  EXPECT_TRUE(engine::Network::OpenedUrls().empty());

  // Reachability is all that changes between the two taps, so the toast can be put down to it. The
  // destructor resets it.
  engine::Network::SetReachable(false);
  Tap(button);
  EXPECT_TRUE(PopupShows(BFPopupType::CommonAutoHide, "You are offline."));
  EXPECT_TRUE(engine::Network::OpenedUrls().empty());
}

// The tab in the player's language, from the repository's table: its captions follow a change
// of language while it is open, and the language button names the language in itself.
TEST_F(SettingTabTest, TheTabSpeaksThePlayersLanguage) {
  velmira_testing::ContentTexts texts;
  // The language and the options are in place before the tab opens, so its first build already
  // uses them.
  texts.Use(BFLanguageType::KOR);
  auto options = std::make_shared<BFOptionManager>();
  BFSingleton<BFOptionManager>::SetInstance(options);
  options->LoadOptions();
  BFUIFieldContents_Setting* view = OpenSettingTab();
  ASSERT_NE(view, nullptr);
  const struct {
    BFLanguageType language;
    const char* music;
    const char* golden;
  } cases[] = {{BFLanguageType::KOR, "배경음", "setting_kor"}, {BFLanguageType::JPN, "音楽", "setting_jpn"}};
  for (const auto& c : cases) {
    texts.Use(c.language);
    // Switching the table does not by itself rewrite labels already on screen, and the same view
    // is used in both passes, so the live ones are refreshed here.
    BFUITextTranslation::UpdateAllLive();
    // The frame's title is written as a tab opens: through Home and back.
    Tap(TabButton(FieldContentsType::Home));
    m_Screens->Engine().RunFrames(30);
    Tap(TabButton(FieldContentsType::Setting));
    m_Screens->Engine().RunFrames(30);
    auto label = [&](const char* path) {
      const engine::GameObject* o = Part(*view, path);
      // A missing object gives "(none)", so the comparison fails with a readable text rather than
      // on a null pointer.
      return o ? o->GetComponent<engine::Label>()->Text() : std::string("(none)");
    };
    EXPECT_EQ(label("Rows/Music/Caption"), c.music);
    EXPECT_EQ(label("Rows/Language/Button/Label"), BFAppEnvironment::LanguageDisplayName(c.language));
    // Each language has a picture of its own, so a caption that no longer fits shows up for the
    // language concerned.
    EXPECT_TRUE(Shot(c.golden));
  }
}

}  // namespace
}  // namespace lobby_test
