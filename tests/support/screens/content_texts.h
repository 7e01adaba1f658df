#pragma once
// The repository's string table in one language, read as the game reads it and behind every text
// lookup (BFTextHelper, BFUtil::Text), for screens drawn with the player's own texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/tag_data_manager.h"
#include "game/data/tag_root.h"
#include "game/toolkit/font_switcher.h"
#include "game/toolkit/text_helper.h"

namespace velmira_testing {

class ContentTexts {
 public:
  ContentTexts() {
    if (!BFSingleton<BFTagDataManager>::Instance()) {
      BFSingleton<BFTagDataManager>::Create();
      m_Owned = true;
    }
    BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
    if (!tables->Root) tables->Root = std::make_shared<BFTagRoot>();
    BFUtil::SetTextLookup([](uint32_t id) { return BFTextHelper::GetText(id).value_or(std::string()); });
  }
  ~ContentTexts() {
    BFUtil::SetTextLookup({});
    if (m_Owned) BFSingleton<BFTagDataManager>::SetInstance(nullptr);
    if (m_Chosen) {
      BFAppEnvironment::SetLanguage(BFLanguageType::ENG);
      BFFontSwitcher::ApplyCurrentLanguage();
    }
  }
  ContentTexts(const ContentTexts&) = delete;
  ContentTexts& operator=(const ContentTexts&) = delete;

  // The player's choice of language: stored, its texts read, its typeface on the shared fonts.
  void Use(BFLanguageType language) {
    BFAppEnvironment::SetLanguage(language);
    m_Chosen = true;
    Load(language);
    BFFontSwitcher::ApplyCurrentLanguage();
  }
  // Only the texts of the language, nothing stored and the fonts as they are.
  void Load(BFLanguageType language) {
    BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
    ASSERT_NE(tables, nullptr);
    if (!tables->Root) tables->Root = std::make_shared<BFTagRoot>();
    BFTagStringTable& table = *tables->StringTable();
    table.Init(language, false, 0);
    ASSERT_TRUE(
        table.LoadTextFile(std::string(VELMIRA_TEST_CONTENT_DIR) + "/Assets/Exteral Resources/Tag/TagRoot_S.txt"));
  }

 private:
  bool m_Owned = false;
  bool m_Chosen = false;
};

}  // namespace velmira_testing
