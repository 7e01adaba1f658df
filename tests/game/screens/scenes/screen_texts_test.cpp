// Every fixed text of the game's screens in every language of the string table: each popup, each
// lobby tab and the in-game screens are made from their templates over the repository's tables,
// and every label a player would see must show the table's text of that language (or its marked
// English fallback), never a marker nor a raw id nor a word the code wrote itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/resources.h"
#include "engine/ui/label.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/core/ui_root.h"
#include "game/core/util.h"
#include "game/data/string_table.h"
#include "game/data/tag_data_manager.h"
#include "game/screens/common/weapon_item_object.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/ingame_top_info.h"
#include "game/screens/lobby/field_mail_view.h"
#include "game/screens/lobby/field_setting_tab.h"
#include "game/screens/lobby/field_shop_tab.h"
#include "game/screens/lobby/field_star_tab.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/language_popups.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_type.h"
#include "game/toolkit/font_switcher.h"
#include "game/toolkit/text_helper.h"
#include "game/toolkit/ui_text_translation.h"
#include "tests/support/devtools/game_screens_engine.h"

namespace {

// What a label is checked against: the table's texts of the current language.
struct LanguageTexts {
  BFLanguageType Language = BFLanguageType::KOR;
  const BFTagStringTable* Table = nullptr;
  // The literal parts of every text (a text "{0} stars" gives " stars"), longest first.
  std::vector<std::string> Pieces;
};

struct SeenLabel {
  const engine::Label* Label = nullptr;
  std::string Where;  // the template and the label's path in it
};

using LabelCheck = std::function<void(const SeenLabel&, const LanguageTexts&)>;

bool HasLetters(std::string_view text) {
  // Any byte above ASCII belongs to a letter of some script; signs and digits are no words.
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalpha(u);
  });
}

std::string WithoutPieces(std::string text, const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces)
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at))
      text.replace(at, piece.size(), " ");
  return text;
}

// A label with a text id shows exactly that id's text; any other label shows only words of the
// table (a formatted text, a number with a unit word) or the languages' own names.
void ExpectFromStringTable(const SeenLabel& seen, const LanguageTexts& texts) {
  const std::string& shown = seen.Label->Text();
  const std::string_view language = BFLanguageName(texts.Language);
  EXPECT_EQ(shown.find(BFTagStringTable::EmptyString), std::string::npos)
      << language << " " << seen.Where << " shows the missing-text marker: \"" << shown << "\"";
  if (!shown.empty() &&
      std::all_of(shown.begin(), shown.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
      shown.size() >= 3) {
    EXPECT_FALSE(texts.Table->ContainsId(static_cast<uint32_t>(std::stoul(shown))))
        << language << " " << seen.Where << " shows a raw text id: " << shown;
  }
  if (const auto* translation = seen.Label->GetGameObject()->GetComponent<BFUITextTranslation>();
      translation && translation->TranslationUID() != 0) {
    const std::optional<std::string> expected = texts.Table->GetText(translation->TranslationUID());
    EXPECT_TRUE(texts.Table->ContainsId(translation->TranslationUID()) && expected && !expected->empty())
        << language << " " << seen.Where << ": text " << translation->TranslationUID() << " is not in the table";
    EXPECT_EQ(shown, expected.value_or(""))
        << language << " " << seen.Where << " does not show the table's text " << translation->TranslationUID();
    return;
  }
  if (!HasLetters(shown)) return;
  for (int32_t l = 0; l < static_cast<int32_t>(BFLanguageType::Max_Count); ++l)
    if (shown == BFAppEnvironment::LanguageDisplayName(static_cast<BFLanguageType>(l))) return;
  EXPECT_FALSE(HasLetters(WithoutPieces(shown, texts.Pieces)))
      << language << " " << seen.Where << " shows a text that is not the string table's: \"" << shown << "\"";
}

// A label whose box is fixed keeps its text inside it once wrapped and shrunk.
void ExpectTextFitsItsBox(const SeenLabel& seen, const LanguageTexts& texts) {
  // The drawn size is laid out on demand, hence not a const query.
  auto* label = const_cast<engine::Label*>(seen.Label);
  EXPECT_FALSE(label->OverflowsBox()) << BFLanguageName(texts.Language) << " " << seen.Where << ": \"" << label->Text()
                                      << "\" is drawn " << label->DrawnSize().x << "x" << label->DrawnSize().y
                                      << " in a box of " << label->Width() << "x" << label->Height();
}

// One line per check of every seen label.
const LabelCheck kLabelChecks[] = {
    ExpectFromStringTable,
    ExpectTextFitsItsBox,
};

std::string PathOf(const engine::GameObject* object, const engine::GameObject* root) {
  std::string path;
  for (const engine::Transform* t = object->GetTransform(); t && t->GetGameObject() != root; t = t->Parent())
    path = "/" + t->GetGameObject()->GetName() + path;
  return path;
}

std::vector<std::string> TemplatePaths() {
  std::vector<std::string> paths;
  for (int32_t type = 1; type < static_cast<int32_t>(BFPopupType::MaxCount); ++type) {
    const std::string_view name = BFPopupTemplateName(static_cast<BFPopupType>(type));
    // The developer menu is no screen of a player; the settings are a lobby tab, not a popup.
    if (static_cast<BFPopupType>(type) != BFPopupType::Cheat && static_cast<BFPopupType>(type) != BFPopupType::Setting)
      paths.push_back("Prefab/UI/Popup/UIPopup_" + std::string(name));
  }
  for (const char* path :
       {BFPopup_SelectLanguageListItem::TemplatePath, BFUIGoodsInfo::TemplatePath, BFUIFieldMain::TemplatePath,
        BFUIFieldContents_Home::TemplatePath, BFUIFieldContents_Star::TemplatePath,
        BFUIFieldContents_Star::ItemTemplatePath, BFUIFieldContents_Shop::TemplatePath,
        BFUIFieldContents_Mail::TemplatePath, BFUIFieldContents_MailItem::TemplatePath,
        BFUIFieldContents_Setting::TemplatePath, BFUIIngameMain::TemplatePath, BFUIIngameTopInfo::TemplatePath,
        BFUIActorObject::TemplatePath, BFUIActorObject::ItemTemplatePath, BFWeaponItemObject::TemplatePath})
    paths.emplace_back(path);
  return paths;
}

class ScreenTexts : public ::testing::Test {
 protected:
  ScreenTexts() {
    m_Tables = BFSingleton<BFTagDataManager>::Instance();
    BFLobbyTemplates::EnsureRegistered();
  }
  ~ScreenTexts() override {
    BFAppEnvironment::SetLanguage(BFLanguageType::ENG);
    GameConstants::ResetDerivedIds();
  }

  LanguageTexts TextsOf(BFLanguageType language) {
    LanguageTexts texts;
    texts.Language = language;
    texts.Table = m_Tables->StringTable().get();
    for (const auto& [id, entry] : texts.Table->Entries()) {
      const std::string text = entry->GetText().value_or(std::string());
      size_t from = 0;
      for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', from)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        texts.Pieces.push_back(text.substr(from, open - from));
        from = close + 1;
      }
      texts.Pieces.push_back(text.substr(from));
    }
    // Single letters ("d", "h") would eat into any word; they only count as whole texts.
    std::erase_if(texts.Pieces, [](const std::string& p) { return p.size() < 2; });
    std::sort(texts.Pieces.begin(), texts.Pieces.end(),
              [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return texts;
  }

  // Every label of the template's copy that a player would see.
  std::vector<SeenLabel> LabelsOf(const std::string& path, engine::GameObject*& copy) {
    engine::GameObject* original = engine::Resources::Load(path);
    EXPECT_NE(original, nullptr) << path;
    if (!original) return {};
    copy = engine::Object::Instantiate(original, BFUIRoot::Get()->UIParent());
    copy->SetActive(true);
    m_Screens.Engine().RunFrames(2);
    std::vector<SeenLabel> seen;
    for (const engine::Label* label : copy->GetComponentsInChildren<engine::Label>(false))
      if (label->GetGameObject()->ActiveInHierarchy() && label->Alpha() > 0 && !label->Text().empty())
        seen.push_back({label, path + PathOf(label->GetGameObject(), copy)});
    return seen;
  }

  velmira_testing::GameScreensEngine m_Screens;
  BFTagDataManager* m_Tables = nullptr;
};

TEST_F(ScreenTexts, EveryFixedTextOfEveryScreenIsTheTablesTextInEveryLanguage) {
  ASSERT_NE(m_Tables->LoadTextTagRoot(BFLanguageType::KOR, false, 0), nullptr) << m_Tables->LoadError();
  const std::vector<std::string> paths = TemplatePaths();
  for (int32_t value = 0; value < static_cast<int32_t>(BFLanguageType::Max_Count); ++value) {
    const auto language = static_cast<BFLanguageType>(value);
    // As the language list popup switches: the stored choice, the strings read again, the fonts.
    BFFontSwitcher::ChangeLanguage(language);
    ASSERT_EQ(m_Tables->StringTable()->Language(), language) << m_Tables->LoadError();
    const LanguageTexts texts = TextsOf(language);
    for (const std::string& path : paths) {
      engine::GameObject* copy = nullptr;
      const std::vector<SeenLabel> labels = LabelsOf(path, copy);
      for (const SeenLabel& seen : labels)
        for (const LabelCheck& check : kLabelChecks) check(seen, texts);
      if (copy) engine::Object::Destroy(copy);
      m_Screens.Engine().RunFrames(1);
    }
    // Popups whose texts the code writes as it opens them.
    const std::pair<const char*, std::function<void()>> openers[] = {
        {"quit question", [] { BFPopupHelper::ShowQuitConfirmPopup(); }},
        {"failed request", [] { BFPopupHelper::ShowRequestFailedPopup(); }},
    };
    for (const auto& [name, open] : openers) {
      open();
      m_Screens.Engine().RunFrames(30);
      engine::GameObject* popups = BFUIRoot::Get()->PopupParent()->GetGameObject();
      for (const engine::Label* label : popups->GetComponentsInChildren<engine::Label>(false))
        if (label->GetGameObject()->ActiveInHierarchy() && label->Alpha() > 0 && !label->Text().empty())
          for (const LabelCheck& check : kLabelChecks)
            check({label, std::string(name) + PathOf(label->GetGameObject(), popups)}, texts);
      BFPopupManager::Instance()->CloseAll();
      m_Screens.Engine().RunFrames(30);
    }
  }
}

}  // namespace
