// The start-up agreements by touches, with the game's own string table: which buttons the
// consent popup offers and what each answers, and the terms popup that confirms only once both
// boxes are ticked, after its notice, and offers to quit on the back key before that.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/core/ui_global_error.h"
#include "game/data/resource_manager.h"
#include "game/data/tag_data_manager.h"
#include "game/data/text_table.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/terms_popups.h"
#include "game/toolkit/font_switcher.h"
#include "popup_server_scene.h"

namespace {

using Consent = BFPopup_EUGDPR;
using Terms = BFPopup_Terms;

// Prepares the popup templates, the text assets and an empty tag root, then opens either popup
// with callbacks that count confirmations and cancellations. A test calls UseLanguage first,
// because the titles and labels it compares come from the string table loaded there. The counters
// run on through a test, so one that opens several popups sets them back between openings.
class TermsPopups : public velmira_testing::PopupServerScene {
 public:
  TermsPopups() {
    BFTermsPopupTemplates::Register();
    BFResourceManager::Init();  // the terms texts are text assets of the content
    BFSingleton<BFTagDataManager>::Create();
    BFSingleton<BFTagDataManager>::Instance()->Root = std::make_shared<BFTagRoot>();
  }
  // The language, the resources and the singletons are all static. The global dialog appears when
  // the back key asks about quitting, and the language goes back to English after the Korean test.
  ~TermsPopups() override {
    BFSingleton<BFUIGlobalError>::SetInstance(nullptr);
    BFSingleton<BFTagDataManager>::SetInstance(nullptr);
    BFResourceManager::Reset();
    BFAppEnvironment::SetLanguage(BFLanguageType::ENG);
  }
  // The game's string file in `language`, as the table manager reads it.
  static bool UseLanguage(BFLanguageType language) {
    // Set before the table is initialised and filled, so that the environment, the table and the
    // fonts all end on the same language.
    BFAppEnvironment::SetLanguage(language);
    BFTagStringTable& table = *BFSingleton<BFTagDataManager>::Instance()->StringTable();
    table.Init(language, false, 0);
    std::ifstream file(std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot_S.txt",
                       std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as an empty text and throws nothing, so the reader's
    // answer is kept and returned. Tests assert it before comparing any string.
    const bool loaded = BFTagTextReader().LoadStringText(table, text);
    BFFontSwitcher::ChangeLanguage(language);
    return loaded;
  }
  // Popup must be the class that belongs to type, since the helper is asked for it by both. The
  // callbacks hold this fixture, so no popup may answer after the test has ended.
  template <typename Popup>
  Popup* Open(std::shared_ptr<BFPopupRequest> request, BFPopupType type) {
    request->SetCallbacks([this](BFPopupRequest&) { ++m_Confirmed; }, [this](BFPopupRequest&) { ++m_Cancelled; });
    BFPopupHelper::RequestPopup(std::move(request));
    Seconds(0.3);
    return BFPopupHelper::GetPopup<Popup>(type);
  }
  Consent* OpenConsent(BFConsentButtonType buttons, bool closeButton) {
    auto request = std::make_shared<GdprPopupRequest>();
    request->ButtonType = buttons;
    request->ShowCloseButton = closeButton;
    return Open<Consent>(request, BFPopupType::GDPR);
  }

  int m_Confirmed = 0;
  int m_Cancelled = 0;
};

TEST_F(TermsPopups, TheConsentShowsOnlyTheAskedButtonsAndEachAnswersAsItSays) {
  ASSERT_TRUE(UseLanguage(BFLanguageType::ENG));
  // The last two numbers are the callbacks expected for that touch. Closing by the cross or by the
  // back key counts as a refusal, also where no close button is shown.
  const struct {
    BFConsentButtonType buttons;
    bool closeButton;
    const char* touch;  // nullptr: the back key
    int confirmed, cancelled;
  } cases[] = {
      {BFConsentButtonType::AppStart, false, "Window/Buttons/AppStart/Confirm", 1, 0},
      {BFConsentButtonType::Agree_Disagree, true, "Window/Buttons/Agree_Disagree/Agree", 1, 0},
      {BFConsentButtonType::Agree_Disagree, true, "Window/Buttons/Agree_Disagree/Disagree", 0, 1},
      {BFConsentButtonType::Agree_Disagree, true, "Window/Close", 0, 1},
      {BFConsentButtonType::YesNo, false, "Window/Buttons/YesNo/Yes", 1, 0},
      {BFConsentButtonType::YesNo, false, "Window/Buttons/YesNo/No", 0, 1},
      {BFConsentButtonType::YesNo, false, nullptr, 0, 1},
  };
  // In the order of BFConsentButtonType, because the loop below compares the index with the enum's
  // value. A new group needs its path at the matching place.
  const char* groups[] = {"Window/Buttons/AppStart", "Window/Buttons/Agree_Disagree", "Window/Buttons/YesNo"};
  bool shot = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.touch ? c.touch : "back key");
    // Counts from the case before would otherwise add up and hide which answer was given.
    m_Confirmed = m_Cancelled = 0;
    Consent* popup = OpenConsent(c.buttons, c.closeButton);
    ASSERT_TRUE(popup && popup->IsShow());
    for (int i = 0; i < Consent::GroupCount; ++i)
      EXPECT_EQ(Active(popup, groups[i]), i == static_cast<int>(c.buttons)) << groups[i];
    EXPECT_EQ(Active(popup, "Window/Close"), c.closeButton);
    EXPECT_EQ(TextAt(popup, "Window/Title"), "Your data");
    // One picture is enough, and its name fits the first case, so AppStart has to stay at the top
    // of the table.
    if (!shot) {
      EXPECT_TRUE(Shot(__FILE__, "consent_app_start"));
      shot = true;
    }
    if (c.touch)
      Tap(Find(popup, c.touch));
    else
      PressBack();
    Seconds(0.5);
    EXPECT_FALSE(popup->IsShow());
    // Both counters are compared, so an answer that also fired the other callback, or fired twice,
    // would fail.
    EXPECT_EQ(m_Confirmed, c.confirmed);
    EXPECT_EQ(m_Cancelled, c.cancelled);
  }
}

TEST_F(TermsPopups, TheTermsConfirmOnceBothAreTickedAndTheBackKeyOffersToQuitBefore) {
  ASSERT_TRUE(UseLanguage(BFLanguageType::KOR));
  Terms* popup = Open<Terms>(std::make_shared<TermsPopupRequest>(), BFPopupType::Terms);
  ASSERT_TRUE(popup && popup->IsShow());
  EXPECT_EQ(TextAt(popup, "Window/Title"), "이용약관");
  EXPECT_EQ(TextAt(popup, "Window/Terms/Check/Label"), "동의합니다");
  // Both texts are the shipped Korean assets, not the "empty" of a missing one.
  for (auto [label, name] :
       {std::pair{"Window/Terms/Text", "Terms_service"}, std::pair{"Window/InfoCollect/Text", "Terms_InfoGather"}}) {
    // The label is compared with the whole file, read in binary so that line ends are not changed
    // on the way.
    std::ifstream file(std::string(VELMIRA_TEST_CONTENT_DIR) + "/Terms/KOR/" + name + ".txt", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(text.empty()) << name;
    EXPECT_EQ(TextAt(popup, label), text) << name;
  }
  EXPECT_FALSE(Active(popup, "Window/Terms/Tick"));
  EXPECT_FALSE(Active(popup, "Locker"));

  Tap(Find(popup, "Window/Terms/Check"));
  EXPECT_TRUE(Active(popup, "Window/Terms/Tick"));
  EXPECT_TRUE(Shot(__FILE__, "terms_kor"));
  // With one box ticked the popup neither closes nor cancels: the question opens over it and the
  // popup waits below.
  PressBack();
  EXPECT_TRUE(BFUIGlobalError::IsActive()) << "the back key asks whether to quit";
  EXPECT_TRUE(popup->IsShow());
  BFUIGlobalError::Instance()->OnClickClose();  // "No": the game goes on
  EXPECT_FALSE(BFUIGlobalError::IsActive());

  // Unticking and ticking again: still one box short.
  Tap(Find(popup, "Window/Terms/Check"));
  Tap(Find(popup, "Window/Terms/Check"));
  // The terms box is ticked again after two taps, so this tap completes the pair and starts the
  // notice.
  Tap(Find(popup, "Window/InfoCollect/Check"));
  EXPECT_TRUE(Active(popup, "Locker")) << "input waits for the notice";
  // While the locker is up the back key must not close the popup or take back the agreement.
  PressBack();
  EXPECT_TRUE(popup->IsShow());
  // Stops 0.2 s before the delay runs out, to prove that the confirmation does not come early. The
  // next 0.8 s passes the end by 0.6 s, which leaves time for the popup to close.
  Seconds(Terms::ConfirmDelaySeconds - 0.2);
  EXPECT_EQ(m_Confirmed, 0);
  Seconds(0.8);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(m_Confirmed, 1);
  EXPECT_EQ(m_Cancelled, 0);
}

}  // namespace
