#pragma once
// The typefaces of the two shared UI fonts follow the language, since no one typeface covers
// all seventeen. The typefaces are named by resource path; no typeface art ships, so each path
// stands for an installed face (the Noto ones for themselves), and the text renderer's fallback
// chain (CJK, Thai, Devanagari) fills in the glyphs a face lacks.
#include "game/core/language_type.h"

#include <string>

class BFFontSwitcher {
 public:
  static constexpr const char* CommonFontPath = "Font/Font_CommonUI";
  static constexpr const char* NumberFontPath = "Font/Font_Number";

  static void ApplyCurrentLanguage();
  static void ApplyLanguage(BFLanguageType language);
  // The typeface's resource path ("Arial.ttf" is the engine's built-in face).
  static std::string GetLanguageFont(BFLanguageType language);
  // The face the text renderer is given for a typeface path: an installed file, or the path
  // itself when none stands for it (the renderer then uses its default face, with a warning).
  static std::string FaceOf(const std::string& typeface);
  // A language change while the game runs: the language is stored, the strings are read again
  // for it (when tables are loaded), the fonts follow and every live translated label
  // re-translates.
  static void ChangeLanguage(BFLanguageType language);
};
