// The language list and its confirmation, touched as a player would: the rows offered, a choice
// that asks first, and a confirmed change that every open label follows.
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/ui/sprite.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/core/prefs.h"
#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"
#include "game/screens/popups/language_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/font_switcher.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/content_texts.h"
#include "tests/support/screens/popup_scene.h"

namespace {

using L = BFLanguageType;
using List = BFPopup_SelectLanguageList;
using Confirm = BFPopup_SelectLanguageConfirm;

class LanguagePopups : public velmira_testing::PopupScene {
 public:
  LanguagePopups() {
    BFAppEnvironment::SetLanguage(L::ENG);
    BFSingleton<BFTagDataManager>::Create();
    BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
    tables->Root = std::make_shared<BFTagRoot>();
    BFTagStringTable& table = *tables->StringTable();
    table.Init(L::ENG, true, 0);
    const struct {
      uint32_t id;
      const char *eng, *kor, *jpn;
    } texts[] = {
        {List::TitleTextId, "Language", "언어 선택", "言語選択"},
        {Confirm::TitleTextId, "Change language", "언어 변경", "言語の変更"},
        {Confirm::MessageTextId, "The game restarts\nin the new language.", "새 언어로\n게임을 다시 시작합니다.",
         "新しい言語で\nゲームを再起動します。"},
        {Confirm::OkTextId, "OK", "확인", "OK"},
        {Confirm::CancelTextId, "Cancel", "취소", "キャンセル"},
    };
    for (const auto& t : texts) {
      table.SetText(L::ENG, t.id, t.eng);
      table.SetText(L::KOR, t.id, t.kor);
      table.SetText(L::JPN, t.id, t.jpn);
    }
    BFFontSwitcher::ApplyCurrentLanguage();
    m_SavedRestart = List::RestartToIntroAction();
    List::RestartToIntroAction() = [this] { ++m_Restarts; };
    // A backdrop standing in for the lobby below.
    engine::Sprite* back = AddSprite(Child("Backdrop"), "white", 720, 1280);
    back->SetColor(engine::Color(0.25f, 0.45f, 0.6f, 1));
    m_Layer->GetTransform()->SetAsLastSibling();
  }
  ~LanguagePopups() override {
    List::RestartToIntroAction() = m_SavedRestart;
    BFSingleton<BFTagDataManager>::SetInstance(nullptr);
    BFAppEnvironment::SetLanguage(L::ENG);
  }

  List* OpenList() {
    BFPopupHelper::RequestPopup(std::make_shared<SelectLanguageListPopupRequest>());
    Seconds(0.3);
    return BFPopupHelper::GetPopup<List>(BFPopupType::SelectLanguageList);
  }
  static engine::GameObject* Row(List* list, L language) {
    for (const auto& item : list->Items())
      if (item.Get() && item.Get()->Language() == language) return item.Get()->GetGameObject();
    return nullptr;
  }
  static bool Highlighted(List* list, L language) {
    engine::GameObject* row = Row(list, language);
    return row && Find(row->GetComponent<BFPopup_SelectLanguageListItem>(), "Select")->ActiveSelf() &&
           !Find(row->GetComponent<BFPopup_SelectLanguageListItem>(), "Unselect")->ActiveSelf();
  }
  ::testing::AssertionResult Shot(const char* name) {
    engine::SetLayerRecursive(m_Root, engine::kUiLayer);
    Frame(2);
    return engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), name, 6.0);
  }

  int m_Restarts = 0;
  std::function<void()> m_SavedRestart;
};

TEST_F(LanguagePopups, TheListOffersSixteenLanguagesInOrderWithoutFilipinoAndMarksTheCurrentOne) {
  List* list = OpenList();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->Items().size(), 16u);
  for (int32_t i = 0; i < 16; ++i) {
    BFPopup_SelectLanguageListItem* item = list->Items()[static_cast<size_t>(i)].Get();
    EXPECT_EQ(static_cast<int32_t>(item->Language()), i);
    EXPECT_EQ(item->GetGameObject()->Name(), fmt::format("{:03d}", i));
    EXPECT_EQ(item->m_LanguageName.Get()->Text(), BFAppEnvironment::LanguageDisplayName(item->Language()));
  }
  EXPECT_EQ(Row(list, L::PHI), nullptr);
  EXPECT_TRUE(Highlighted(list, L::ENG));
  EXPECT_FALSE(Highlighted(list, L::KOR));
  EXPECT_EQ(TextAt(list, "Window/Title"), "Language");
  EXPECT_TRUE(Shot("language_list_eng"));
}

TEST_F(LanguagePopups, TheCurrentRowOpensNothingAndACancelledChoiceChangesNothing) {
  List* list = OpenList();
  ASSERT_TRUE(list);
  Tap(Row(list, L::ENG));
  Seconds(0.3);
  EXPECT_FALSE(BFPopupHelper::IsPopupShowing(BFPopupType::SelectLanguageConfirm));

  Tap(Row(list, L::KOR));
  Seconds(0.3);
  auto* confirm = BFPopupHelper::GetPopup<Confirm>(BFPopupType::SelectLanguageConfirm);
  ASSERT_TRUE(confirm && confirm->IsShow());
  EXPECT_EQ(TextAt(confirm, "Window/Title"), "Change language");
  EXPECT_TRUE(Shot("language_confirm_eng"));
  Tap(Find(confirm, "Window/Cancel"));
  Seconds(0.5);
  EXPECT_FALSE(confirm->IsShow());
  EXPECT_TRUE(list->IsShow()) << "the list stays under the confirmation";
  EXPECT_EQ(BFAppEnvironment::CurrentLanguage(), L::ENG);
  EXPECT_TRUE(Highlighted(list, L::ENG));
  EXPECT_EQ(m_Restarts, 0);
}

TEST_F(LanguagePopups, AConfirmedChangeStoresTheLanguageRestartsAndReTranslatesEveryOpenLabel) {
  List* list = OpenList();
  ASSERT_TRUE(list);
  const struct {
    L language;
    const char* title;
    const char* cancel;
    const char* golden;
  } steps[] = {{L::KOR, "언어 선택", "취소", "language_list_kor"},
               {L::JPN, "言語選択", "キャンセル", "language_list_jpn"},
               // Back to a Latin script: the list looks as it first did.
               {L::ENG, "Language", "Cancel", "language_list_eng"}};
  int restarts = 0;
  L previous = L::ENG;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.golden);
    Tap(Row(list, step.language));
    Seconds(0.3);
    auto* confirm = BFPopupHelper::GetPopup<Confirm>(BFPopupType::SelectLanguageConfirm);
    ASSERT_TRUE(confirm && confirm->IsShow());
    Tap(Find(confirm, "Window/OK"));
    Frame(4);
    EXPECT_EQ(BFAppEnvironment::CurrentLanguage(), step.language);
    EXPECT_EQ(BFPrefs::GetIntOr(GameConstants::LanguagePrefKey, -1), static_cast<int32_t>(step.language));
    EXPECT_FALSE(BFInputLocker::Instance()->IsLocking()) << "the change lock is released";
    EXPECT_EQ(m_Restarts, ++restarts);
    // The list and the closed confirmation both carry the new texts and typeface.
    EXPECT_EQ(TextAt(list, "Window/Title"), step.title);
    EXPECT_EQ(TextAt(confirm, "Window/Cancel/Label"), step.cancel);
    EXPECT_EQ(Find(list, "Window/Title")->GetComponent<engine::Label>()->FontObject()->Typeface(),
              BFFontSwitcher::FaceOf(BFFontSwitcher::GetLanguageFont(step.language)));
    list->UpdateUIState();
    EXPECT_TRUE(Highlighted(list, step.language));
    EXPECT_FALSE(Highlighted(list, previous));
    EXPECT_TRUE(Shot(step.golden));
    previous = step.language;
  }
}

// The list as a Korean player sees it, with the repository's own texts.
TEST_F(LanguagePopups, TheListWithTheGamesOwnTexts) {
  velmira_testing::ContentTexts texts;
  texts.Use(L::KOR);
  List* list = OpenList();
  ASSERT_TRUE(list);
  EXPECT_EQ(TextAt(list, "Window/Title"), "\xEC\x96\xB8\xEC\x96\xB4");  // "언어"
  EXPECT_TRUE(Highlighted(list, L::KOR));
  EXPECT_TRUE(Shot("language_list_table_kor"));
}

}  // namespace
