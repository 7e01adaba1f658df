#pragma once
// The UI languages. The value names are also the language keys of the string file's text form.
#include <cstdint>

enum class BFLanguageType : int32_t {
  KOR = 0,
  ENG = 1,
  JPN = 2,
  ZH_HANS = 3,
  ZH_HANT = 4,
  DE = 5,
  IT = 6,
  ES = 7,
  FR = 8,
  ID = 9,
  PT_BR = 10,
  VI = 11,
  TR = 12,
  TH = 13,
  RU = 14,
  HI = 15,
  PHI = 16,
  Max_Count = 17,  // stands for no language
};
