#include "game/toolkit/font_switcher.h"

#include "engine/ui/ui_font.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"
#include "game/toolkit/ui_text_translation.h"

#include <cstdint>

std::string BFFontSwitcher::GetLanguageFont(BFLanguageType language) {
  auto value = static_cast<uint32_t>(language);
  if (value > 13) return "Font/NotoSans-Bold";
  switch (language) {
    case BFLanguageType::KOR:
    case BFLanguageType::ENG:
    case BFLanguageType::IT:
    case BFLanguageType::ID:
      return "Font/JalnanOTF";
    case BFLanguageType::JPN:
    case BFLanguageType::ZH_HANS:
    case BFLanguageType::ZH_HANT:
      return "Arial.ttf";
    case BFLanguageType::TH:
      return "Font/NotoSerifThai-Bold";
    default:
      return "Font/NotoSans-Bold";
  }
}

std::string BFFontSwitcher::FaceOf(const std::string& typeface) {
  // The Noto typefaces are the installed Noto faces (fonts-noto-core). No Jalnan face ships:
  // a face of the same weight stands in, and the chain fills in the Hangul.
  if (typeface == "Font/NotoSans-Bold") return "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";
  if (typeface == "Font/NotoSerifThai-Bold") return "/usr/share/fonts/truetype/noto/NotoSerifThai-Bold.ttf";
  if (typeface == "Font/JalnanOTF") return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  return typeface;
}

void BFFontSwitcher::ApplyLanguage(BFLanguageType language) {
  std::shared_ptr<engine::UIFont> common = engine::UIFont::Load(CommonFontPath);
  common->SetTypeface(FaceOf(GetLanguageFont(language)));
  engine::UIFont::Load(NumberFontPath)->SetTypeface(common->Typeface());
}

void BFFontSwitcher::ApplyCurrentLanguage() { ApplyLanguage(BFAppEnvironment::CurrentLanguage()); }

void BFFontSwitcher::ChangeLanguage(BFLanguageType language) {
  BFAppEnvironment::SetLanguage(language);
  if (BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
      tables && tables->Root && !tables->RootPath.empty()) {
    // A failed read keeps the old texts (logged by the manager); the labels still re-translate.
    if (tables->RootPath.ends_with(".txt"))
      tables->ReloadStrings(language, false, 0);
    else
      tables->ReloadBinaryStrings(language, false, 0);
  }
  ApplyCurrentLanguage();
  BFUITextTranslation::UpdateAllLive();
}
