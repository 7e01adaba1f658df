// Texts by id, translated labels that follow a language change while they live, and the
// typeface of each language.
#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_font.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"
#include "game/toolkit/font_switcher.h"
#include "game/toolkit/text_helper.h"
#include "game/toolkit/ui_text_translation.h"
#include "tests/engine/render/golden.h"
#include "tests/engine/ui/ui_scene.h"

namespace {

// Each test starts with English as the app language, but with no string tables: those exist once
// LoadTable has run, so a test can check what happens before and after the load.
class TextTranslation : public engine::testing::UiScene {
 protected:
  // The language is set by a static call and so outlives a test. The tests below switch it, and
  // resetting it here keeps one test's last language out of the next.
  void SetUp() override { BFAppEnvironment::SetLanguage(BFLanguageType::ENG); }
  // A table in its editing form, every language loaded.
  BFTagStringTable& LoadTable() {
    // The order matters: the manager must exist before Instance() is used, and its Root must be
    // set before StringTable() is dereferenced. A fresh root also drops the texts a previous test
    // stored.
    BFSingleton<BFTagDataManager>::Create();
    BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
    tables->Root = std::make_shared<BFTagRoot>();
    BFTagStringTable& table = *tables->StringTable();
    table.Init(BFLanguageType::ENG, true, 0);
    // The rows are deliberately uneven. 634882 and 634883 have three languages, 634884 has nothing
    // but an empty English text, and id 0 gets a text to prove that it is never looked up as an
    // ordinary id.
    auto set = [&](BFLanguageType language, uint32_t id, const char* text) { table.SetText(language, id, text); };
    set(BFLanguageType::ENG, 634882, "Play");
    set(BFLanguageType::KOR, 634882, "플레이");
    set(BFLanguageType::JPN, 634882, "プレイ");
    set(BFLanguageType::ENG, 634883, "Stage clear!");
    set(BFLanguageType::KOR, 634883, "스테이지 클리어!");
    set(BFLanguageType::JPN, 634883, "ステージクリア！");
    set(BFLanguageType::ENG, 634884, "");
    set(BFLanguageType::ENG, 0, "never shown");
    return table;
  }
  // As a designer makes one: the id is in the template, the copy translates when made.
  engine::Label* TranslatedLabel(const char* name, uint32_t id, engine::Vector3 at, const char* designed = "") {
    // The template is a local that dies when this function returns. The instance made from it
    // lives on under m_Root, and the returned label belongs to that instance.
    engine::GameObject tmpl(name);
    tmpl.SetLayer(engine::kUiLayer);
    engine::Label* label = AddLabel(&tmpl, designed, 30);
    // The label uses the font object at the common path rather than a typeface of its own. That is
    // how a language change reaches it: the switcher changes the font's typeface and the label's
    // FontObject() shows the new one.
    label->SetFontObject(engine::UIFont::Load(BFFontSwitcher::CommonFontPath));
    // The id has to be set before Instantiate, because the copy translates as it is made. With a
    // text in the table, the designed text is already replaced when the label is returned.
    tmpl.AddComponent<BFUITextTranslation>()->m_TranslationUID = id;
    engine::GameObject* o = engine::Object::Instantiate(&tmpl, m_Root->GetTransform());
    o->GetTransform()->SetLocalPosition(at);
    return o->GetComponent<engine::Label>();
  }
};

// Two kinds of "nothing" are kept apart: nullopt while there is no table at all, and an empty
// string once a table exists but has no text to show for the id.
TEST_F(TextTranslation, MissingTextsShowNothingAndAreLoggedOncePerId) {
  EXPECT_EQ(BFTextHelper::GetText(634882), std::nullopt) << "no tables yet";
  BFTagStringTable& table = LoadTable();
  table.SetText(BFLanguageType::ENG, 634885, "Shop");
  // A Thai entry that is really the English text behind a marker. GetText must strip the marker,
  // while IsMarkedFallback still reports it.
  table.SetText(BFLanguageType::TH, 634885, "[ENG]Shop");
  engine::ScopedLogCapture log;
  auto lines = [&](std::string_view text) {
    // Counts the captured messages that contain the given words. The capture runs from here to the
    // end of the test, so lookups made in the loop below count too.
    return std::count_if(log.Lines().begin(), log.Lines().end(),
                         [&](const auto& line) { return line.second.find(text) != std::string::npos; });
  };
  const struct {
    BFLanguageType language;
    uint32_t id;
    const char* text;
  } cases[] = {
      {BFLanguageType::ENG, 0, ""},
      {BFLanguageType::ENG, 634882, "Play"},
      {BFLanguageType::ENG, 999999, ""},     // no such id: neither a marker nor the id on screen
      {BFLanguageType::ENG, 634884, ""},     // held, but with no text in any language
      {BFLanguageType::DE, 634882, "Play"},  // no German text: the English one
      {BFLanguageType::TH, 634885, "Shop"},  // a marked fallback, without its marker
      {BFLanguageType::KOR, 634882, "플레이"},
  };
  // The table's language is switched for each row. The last row leaves it on Korean, which the
  // check after the loop relies on.
  for (const auto& c : cases) {
    table.SetLanguage(c.language);
    EXPECT_EQ(BFTextHelper::GetText(c.id), std::optional<std::string>(c.text)) << c.id;
  }
  // The answer depends on the current language: 634885 has an English and a Thai entry but no
  // Korean one, so there is no marker to find until the table goes back to Thai.
  EXPECT_FALSE(table.IsMarkedFallback(634885)) << "Korean has no marker";
  table.SetLanguage(BFLanguageType::TH);
  EXPECT_TRUE(table.IsMarkedFallback(634885));
  // With the lookup in the loop this makes four for 999999, in two different languages, and still
  // one log line is expected.
  for (int i = 0; i < 3; ++i) BFTextHelper::GetText(999999);
  EXPECT_EQ(lines("text 999999 is missing from the string table"), 1);
  EXPECT_EQ(lines("text 634884 has no text"), 1);

  table.SetLanguage(BFLanguageType::ENG);
  uint32_t added = BFTextHelper::AddText("New");
  // A new text must not get id 0, since 0 stands for "no text" and would show as empty.
  EXPECT_NE(added, 0u);
  EXPECT_EQ(BFTextHelper::GetText(added), std::optional<std::string>("New"));
  BFTextHelper::RemoveText(added);
  // After removal the id behaves like any unknown one: an empty string, not nullopt, because the
  // table itself is still there.
  EXPECT_EQ(BFTextHelper::GetText(added), std::optional<std::string>(""));
}

// The translation component remembers the language it last translated for. Waking up in that same
// language leaves the label alone, unless m_UpdateAtEnable asks for a new translation every time.
TEST_F(TextTranslation, ALabelTranslatesWhenMadeAndOnEnableOnlyAfterALanguageChange) {
  // Before the tables load the designed text stays.
  engine::Label* early = TranslatedLabel("early", 634882, {}, "designed");
  EXPECT_EQ(early->Text(), "designed");
  LoadTable();
  engine::Label* label = TranslatedLabel("play", 634882, {});
  auto* t = label->GetGameObject()->GetComponent<BFUITextTranslation>();
  EXPECT_EQ(label->Text(), "Play");
  EXPECT_EQ(t->Language(), BFLanguageType::ENG);
  // A text set by hand shows whether enabling translates again: if it did, "Play" would be back
  // after the label is switched off and on.
  label->SetText("changed by hand");
  label->GetGameObject()->SetActive(false);
  label->GetGameObject()->SetActive(true);
  EXPECT_EQ(label->Text(), "changed by hand") << "same language: not translated again";
  t->m_UpdateAtEnable = true;
  label->GetGameObject()->SetActive(false);
  label->GetGameObject()->SetActive(true);
  EXPECT_EQ(label->Text(), "Play");
  // Changing the id takes effect at once, with no need to disable and enable the label. Id 0
  // clears the text.
  t->SetTranslationUID(0);
  EXPECT_EQ(label->Text(), "");
  EXPECT_EQ(t->TranslationValue(), std::optional<std::string>(""));
}

TEST_F(TextTranslation, ALanguageChangeRetranslatesLiveLabelsAndSwapsTheirTypeface) {
  BFTagStringTable& table = LoadTable();
  // Puts the shared fonts on the typeface of English first, so that the labels do not start with
  // whatever face an earlier test applied.
  BFFontSwitcher::ApplyCurrentLanguage();
  engine::Label* title = TranslatedLabel("title", 634883, {0, 120, 0});
  engine::Label* play = TranslatedLabel("play", 634882, {0, 40, 0});
  engine::Label* asleep = TranslatedLabel("asleep", 634882, {0, -40, 0});
  asleep->GetGameObject()->SetActive(false);
  engine::SetLayerRecursive(m_Root, engine::kUiLayer);
  Frame();
  const struct {
    BFLanguageType language;
    const char* title;
    const char* play;
    const char* golden;
  } steps[] = {{BFLanguageType::KOR, "스테이지 클리어!", "플레이", "labels_kor"},
               {BFLanguageType::JPN, "ステージクリア！", "プレイ", "labels_jpn"},
               {BFLanguageType::ENG, "Stage clear!", "Play", "labels_eng"}};
  // Korean and English share a typeface and Japanese has another, so the face changes on the step
  // to Japanese and again on the step back to English.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.golden);
    // The table and the fonts are switched by separate calls, and both are needed. The texts are
    // checked before a frame runs, so live labels must be up to date by the time these calls
    // return.
    table.SetLanguage(step.language);
    BFFontSwitcher::ChangeLanguage(step.language);
    EXPECT_EQ(title->Text(), step.title);
    EXPECT_EQ(play->Text(), step.play);
    EXPECT_EQ(title->FontObject()->Typeface(), BFFontSwitcher::FaceOf(BFFontSwitcher::GetLanguageFont(step.language)));
    Frame();
    EXPECT_TRUE(engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__),
                                               step.golden, 6.0));
  }
  asleep->GetGameObject()->SetActive(true);
  EXPECT_EQ(asleep->Text(), "Play") << "an inactive label translates when it wakes";
}

// A language maps to a font name, and applying the language puts that face on both the common and
// the number font.
TEST_F(TextTranslation, EachLanguageHasItsTypefaceAndTheNumberFontFollowsTheCommonOne) {
  using L = BFLanguageType;
  // The last two rows are not real languages: Max_Count and -1 must fall back to the same bold
  // face as German instead of failing.
  const std::pair<L, const char*> table[] = {{L::KOR, "Font/JalnanOTF"},
                                             {L::ENG, "Font/JalnanOTF"},
                                             {L::IT, "Font/JalnanOTF"},
                                             {L::ID, "Font/JalnanOTF"},
                                             {L::JPN, "Arial.ttf"},
                                             {L::ZH_HANS, "Arial.ttf"},
                                             {L::ZH_HANT, "Arial.ttf"},
                                             {L::TH, "Font/NotoSerifThai-Bold"},
                                             {L::DE, "Font/NotoSans-Bold"},
                                             {L::ES, "Font/NotoSans-Bold"},
                                             {L::FR, "Font/NotoSans-Bold"},
                                             {L::PT_BR, "Font/NotoSans-Bold"},
                                             {L::VI, "Font/NotoSans-Bold"},
                                             {L::TR, "Font/NotoSans-Bold"},
                                             {L::RU, "Font/NotoSans-Bold"},
                                             {L::HI, "Font/NotoSans-Bold"},
                                             {L::PHI, "Font/NotoSans-Bold"},
                                             {L::Max_Count, "Font/NotoSans-Bold"},
                                             {static_cast<L>(-1), "Font/NotoSans-Bold"}};
  for (auto [language, face] : table) {
    EXPECT_EQ(BFFontSwitcher::GetLanguageFont(language), face) << static_cast<int>(language);
    BFFontSwitcher::ApplyLanguage(language);
    // Both fonts are loaded by path again after every switch, so the comparison sees the typeface
    // now in force and not one read earlier.
    EXPECT_EQ(engine::UIFont::Load(BFFontSwitcher::NumberFontPath)->Typeface(),
              engine::UIFont::Load(BFFontSwitcher::CommonFontPath)->Typeface());
  }
}

TEST_F(TextTranslation, TheFacesOfEveryScriptAreFoundSoNoLanguageShowsAsBoxes) {
  // A sample in each script the languages use, in the language's typeface: the renderer warns
  // when a script's face is missing.
  const std::pair<BFLanguageType, const char*> samples[] = {
      {BFLanguageType::KOR, "한국어"},       {BFLanguageType::JPN, "日本語"},    {BFLanguageType::ZH_HANS, "简体中文"},
      {BFLanguageType::ZH_HANT, "繁體中文"}, {BFLanguageType::TH, "ภาษาไทย"},    {BFLanguageType::RU, "Русский"},
      {BFLanguageType::HI, "हिन्दी"},         {BFLanguageType::VI, "Tiếng Việt"}, {BFLanguageType::TR, "Türkçe"}};
  for (auto [language, text] : samples) {
    engine::TextStyle style;
    style.font = BFFontSwitcher::FaceOf(BFFontSwitcher::GetLanguageFont(language));
    style.size = 24;
    // Made anew for each sample and before Render, so a warning is reported under the script that
    // caused it.
    engine::ScopedLogCapture log(engine::LogLevel::Warning);
    auto texture = engine::TextRenderer::Get().Render(text, style);
    ASSERT_TRUE(texture);
    // Text of size 24 must come out wider than 10 pixels, which rules out an empty or nearly empty
    // picture.
    EXPECT_GT(texture->Width(), 10) << text;
    // Nor is the typeface itself missing (the renderer would put its default face in its place).
    for (auto& [level, line] : log.Lines()) {
      // These three checks match pieces of log wording. If the warnings are reworded, the pieces
      // here have to change with them, or a missing face would go unnoticed.
      EXPECT_EQ(line.find("boxes"), std::string::npos) << line;
      EXPECT_EQ(line.find("not found"), std::string::npos) << line;
      EXPECT_EQ(line.find("cannot open"), std::string::npos) << line;
    }
  }
}

}  // namespace
