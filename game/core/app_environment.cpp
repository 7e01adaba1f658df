/*
 * Turns raw device facts (region, locale, stored preferences) into the region, country and
 * language answers the game asks for, and compares packet versions. Region data flows from
 * InitRegion into RegionCode, which IsGdprRegion then looks up, so the check answers false while
 * RegionCode is still empty. Language flows through RestoreLanguage: a valid stored value wins,
 * otherwise LanguageFromSystem detects one and SetLanguage applies and stores it. Device codes
 * pass through Lower before they are compared, so the lookup tables must stay in lower case.
 * Unknown countries and languages come back as Max_Count, which callers have to test for.
 */
#include "game/core/app_environment.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/render/text_renderer.h"
#include "game/core/game_constants.h"
#include "game/core/prefs.h"

// ResetForTests repeats these initial values by hand, so a changed default or a new field has to
// be entered in both places, or tests start from a different state than a fresh process.
bool BFAppEnvironment::IsProcessStarted = false;
BFTagLoadType BFAppEnvironment::TagLoadType = BFTagLoadType::Debug;
std::string BFAppEnvironment::AppVersion;
bool BFAppEnvironment::IsBootFinished = false;
bool BFAppEnvironment::IsPaused = false;
std::string BFAppEnvironment::BuildVersion;
std::string BFAppEnvironment::PacketVersion;
int32_t BFAppEnvironment::BuildNumber = 0;
int32_t BFAppEnvironment::IosBuildNumber = 0;
float BFAppEnvironment::MinimumLoadingTimeMs = 0.0f;
bool BFAppEnvironment::IsToolMode = false;
std::string BFAppEnvironment::RegionCode;
float BFAppEnvironment::FrameRateDownLimitTimeSec = 10.0f;
int32_t BFAppEnvironment::LowFrameRate = 30;
int32_t BFAppEnvironment::HighFrameRate = 60;
bool BFAppEnvironment::HasStoragePermission = false;
BFLanguageType BFAppEnvironment::s_CurrentLanguage = BFLanguageType::KOR;
bool BFAppEnvironment::s_RegionInitialized = false;

namespace {

// Works byte by byte on a copy, leaving the caller's text untouched. The cast to unsigned char is
// required because std::tolower is undefined for negative char values other than EOF.
std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Keeps empty parts: "1.2.9" gives three parts, "1.2." also gives three with an empty last one,
// and "" gives a single empty part, so the result has at least one element. The parts are views
// into `text`, whose storage must outlive them.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

// Two-letter codes in lower case, the form InitRegion leaves in RegionCode. The array length is
// written out, so it has to change with the list: too few entries would leave empty strings at the
// end.
constexpr std::array<std::string_view, 31> kGdprRegions = {
    "at", "be", "bg", "cy", "cz", "de", "dk", "ee", "es", "fi", "fr", "gb", "gr", "hr", "hu", "ie",
    "is", "it", "li", "lt", "lu", "lv", "mt", "nl", "no", "pl", "pt", "ro", "se", "si", "sk"};

struct CountryCodes {
  BFCountry country;
  std::string_view alpha2;
  std::string_view alpha3;
};

// The codes are matched as text and do not follow from the enumerator's name: CHI is found by "cn"
// or "chn", PHI by "ph" or "phl". Order does not matter for the lookup, since each code occurs
// once.
constexpr std::array<CountryCodes, 53> kCountries = {{
    {BFCountry::KOR, "kr", "kor"}, {BFCountry::JPN, "jp", "jpn"}, {BFCountry::CHI, "cn", "chn"},
    {BFCountry::USA, "us", "usa"}, {BFCountry::PHI, "ph", "phl"}, {BFCountry::IND, "in", "ind"},
    {BFCountry::CAN, "ca", "can"}, {BFCountry::AUS, "au", "aus"}, {BFCountry::DEU, "de", "deu"},
    {BFCountry::ITA, "it", "ita"}, {BFCountry::ESP, "es", "esp"}, {BFCountry::FRA, "fr", "fra"},
    {BFCountry::PRT, "pt", "prt"}, {BFCountry::TUR, "tr", "tur"}, {BFCountry::RUS, "ru", "rus"},
    {BFCountry::HKG, "hk", "hkg"}, {BFCountry::TWN, "tw", "twn"}, {BFCountry::IDN, "id", "idn"},
    {BFCountry::VNM, "vn", "vnm"}, {BFCountry::THA, "th", "tha"}, {BFCountry::MNG, "mn", "mng"},
    {BFCountry::NPL, "np", "npl"}, {BFCountry::TLS, "tl", "tls"}, {BFCountry::LAO, "la", "lao"},
    {BFCountry::MYS, "my", "mys"}, {BFCountry::MDV, "mv", "mdv"}, {BFCountry::MMR, "mm", "mmr"},
    {BFCountry::BGD, "bd", "bgd"}, {BFCountry::BTN, "bt", "btn"}, {BFCountry::BRN, "bn", "brn"},
    {BFCountry::LKA, "lk", "lka"}, {BFCountry::SGP, "sg", "sgp"}, {BFCountry::KHM, "kh", "khm"},
    {BFCountry::PAK, "pk", "pak"}, {BFCountry::AFG, "af", "afg"}, {BFCountry::KGZ, "kg", "kgz"},
    {BFCountry::UZB, "uz", "uzb"}, {BFCountry::KAZ, "kz", "kaz"}, {BFCountry::TKM, "tm", "tkm"},
    {BFCountry::TJK, "tj", "tjk"}, {BFCountry::IRN, "ir", "irn"}, {BFCountry::IRQ, "iq", "irq"},
    {BFCountry::KWT, "kw", "kwt"}, {BFCountry::SYR, "sy", "syr"}, {BFCountry::LBN, "lb", "lbn"},
    {BFCountry::JOR, "jo", "jor"}, {BFCountry::ISR, "il", "isr"}, {BFCountry::SAU, "sa", "sau"},
    {BFCountry::YEM, "ye", "yem"}, {BFCountry::OMN, "om", "omn"}, {BFCountry::ARE, "ae", "are"},
    {BFCountry::QAT, "qa", "qat"}, {BFCountry::BHR, "bh", "bhr"},
}};

// Indexed by the numeric value of BFLanguageType, so the order must follow that enum: 0 is Korean,
// 1 English, 16 Filipino. Inserting or moving a name shifts the names behind it.
// LanguageDisplayName has the upper bound 16 written out and must change along with the length.
constexpr std::array<std::string_view, 17> kDisplayNames = {
    // Spanish is named by its language, not its country.
    "한국어",       "English",  "日本語",           "簡體字",    "繁體字",     "Deutsch", "italiano",
    "español",      "français", "Bahasa Indonesia", "português", "tiếng Việt", "Türkçe",  "ภาษาไทย",
    "русский язык", "हिन्दी",    "Filipino"};

}  // namespace

void BFAppEnvironment::ResetForTests() {
  IsProcessStarted = false;
  TagLoadType = BFTagLoadType::Debug;
  AppVersion.clear();
  IsBootFinished = false;
  IsPaused = false;
  BuildVersion.clear();
  PacketVersion.clear();
  BuildNumber = 0;
  IosBuildNumber = 0;
  MinimumLoadingTimeMs = 0.0f;
  IsToolMode = false;
  RegionCode.clear();
  FrameRateDownLimitTimeSec = 10.0f;
  LowFrameRate = 30;
  HighFrameRate = 60;
  HasStoragePermission = false;
  s_CurrentLanguage = BFLanguageType::KOR;
  s_RegionInitialized = false;
}

bool BFAppEnvironment::IsEditor() { return engine::Device::IsEditor(); }

// Density relative to 160 dpi, Android's baseline: a 320 dpi screen gives 2.0, a 240 dpi screen
// 1.5.
float BFAppEnvironment::ScreenDensityScale() { return engine::Device::ScreenDpi() / 160.0f; }

void BFAppEnvironment::SetResolution(int32_t width, int32_t height, bool fullScreen) {
  engine::Device::SetResolution(width, height, fullScreen);
}

// The device is told first, then the engine if one is currently running; TryCurrent may return
// null, in which case the device request stands alone.
void BFAppEnvironment::QuitApplication() {
  engine::Device::RequestQuit();
  if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->RequestQuit();
}

void BFAppEnvironment::InitRegion() {
  if (s_RegionInitialized) return;
  // Set before the read, so an empty region is not asked for again later; ResetForTests clears the
  // flag.
  s_RegionInitialized = true;
  RegionCode = Lower(engine::Device::RegionCode());
}

bool BFAppEnvironment::IsGdprRegion() {
  if (RegionCode.empty()) return false;
  return std::find(kGdprRegions.begin(), kGdprRegions.end(), RegionCode) != kGdprRegions.end();
}

// Accepts two- or three-letter codes in either case: "KR" and "kor" both give KOR. An empty or
// unlisted code gives Max_Count.
BFCountry BFAppEnvironment::CountryFromCode(std::string_view code) {
  if (code.empty()) return BFCountry::Max_Count;
  std::string lower = Lower(code);
  for (const CountryCodes& c : kCountries)
    if (lower == c.alpha2 || lower == c.alpha3) return c.country;
  return BFCountry::Max_Count;
}

std::string BFAppEnvironment::CurrencySymbol() { return engine::Device::CurrencySymbol(); }

// Works in two stages: the engine's language enum decides first, and the locale text is read when
// the switch has no case for it. Hindi has no case here, so it can only be found in the second
// stage.
BFLanguageType BFAppEnvironment::LanguageFromSystem() {
  using engine::SystemLanguage;
  switch (engine::Device::Language()) {
    case SystemLanguage::English:
      return BFLanguageType::ENG;
    case SystemLanguage::French:
      return BFLanguageType::FR;
    case SystemLanguage::German:
      return BFLanguageType::DE;
    case SystemLanguage::Indonesian:
      return BFLanguageType::ID;
    case SystemLanguage::Italian:
      return BFLanguageType::IT;
    case SystemLanguage::Japanese:
      return BFLanguageType::JPN;
    case SystemLanguage::Korean:
      return BFLanguageType::KOR;
    case SystemLanguage::Portuguese:
      return BFLanguageType::PT_BR;
    case SystemLanguage::Russian:
      return BFLanguageType::RU;
    case SystemLanguage::Spanish:
      return BFLanguageType::ES;
    case SystemLanguage::Thai:
      return BFLanguageType::TH;
    case SystemLanguage::Turkish:
      return BFLanguageType::TR;
    case SystemLanguage::Vietnamese:
      return BFLanguageType::VI;
    case SystemLanguage::ChineseSimplified:
      return BFLanguageType::ZH_HANS;
    case SystemLanguage::ChineseTraditional:
      return BFLanguageType::ZH_HANT;
    default:
      break;
  }
  // The engine does not tell this language apart: read the locale itself.
  const std::string text = Lower(engine::Device::LocaleText());
  struct Entry {
    std::string_view text;
    BFLanguageType language;
  };
  static constexpr Entry kByText[] = {
      {"ko", BFLanguageType::KOR},    {"ko_kr", BFLanguageType::KOR}, {"en", BFLanguageType::ENG},
      {"en_us", BFLanguageType::ENG}, {"en_gn", BFLanguageType::ENG}, {"ja", BFLanguageType::JPN},
      {"de", BFLanguageType::DE},     {"it", BFLanguageType::IT},     {"es", BFLanguageType::ES},
      {"fr", BFLanguageType::FR},     {"id", BFLanguageType::ID},     {"pt", BFLanguageType::PT_BR},
      {"vi", BFLanguageType::VI},     {"tr", BFLanguageType::TR},     {"th", BFLanguageType::TH},
      {"ru", BFLanguageType::RU},     {"hi", BFLanguageType::HI},
  };
  // Whole-string comparison, not a prefix match: "en_us" is found because it has its own entry,
  // while "fr_ca" matches nothing and ends as Max_Count.
  for (const Entry& e : kByText)
    if (text == e.text) return e.language;
  if (text == "zh") {
    // Plain "zh" does not say which script is used, so the fuller locale id is searched.
    // "zh_Hant_TW" is lowered to "zh_hant_tw" and counts as traditional; an id with neither marker
    // counts as simplified.
    const std::string id = Lower(engine::Device::LocaleId());
    bool traditional = id.find("zh_hant") != std::string::npos || id.find("zh_tw") != std::string::npos;
    return traditional ? BFLanguageType::ZH_HANT : BFLanguageType::ZH_HANS;
  }
  return BFLanguageType::Max_Count;
}

void BFAppEnvironment::RestoreLanguage() {
  if (BFPrefs::HasKey(GameConstants::LanguagePrefKey)) {
    int32_t stored = BFPrefs::GetInt(GameConstants::LanguagePrefKey);
    // A damaged or hand-edited store must not put an unknown language in front of the texts.
    if (IsLanguage(stored)) {
      // Assigned directly instead of through SetLanguage, since the value is already in the store
      // and needs no new write.
      s_CurrentLanguage = static_cast<BFLanguageType>(stored);
      return;
    }
    engine::LogWarning("stored UI language {} is not a language; detecting it again", stored);
  }
  BFLanguageType detected = LanguageFromSystem();
  if (detected == BFLanguageType::Max_Count) {
    s_CurrentLanguage = BFLanguageType::ENG;
    return;
  }
  SetLanguage(detected);
}

// Makes the language current and writes it to the preferences at once. The value is not
// range-checked here: RestoreLanguage filters out Max_Count before calling, and other callers must
// likewise pass a real language.
void BFAppEnvironment::SetLanguage(BFLanguageType language) {
  engine::TextRenderer::SetBreakAfterAnyCjk(false);
  s_CurrentLanguage = language;
  BFPrefs::SetInt(GameConstants::LanguagePrefKey, static_cast<int32_t>(language));
  BFPrefs::Save();
}

// Without an argument the current language is used. The range test also keeps the array index
// within bounds; 0 takes the early return, which yields the same first entry.
std::string_view BFAppEnvironment::LanguageDisplayName(std::optional<BFLanguageType> language) {
  int32_t value = static_cast<int32_t>(language.value_or(s_CurrentLanguage));
  if (value < 1 || value > 16) return kDisplayNames[0];
  return kDisplayNames[static_cast<std::size_t>(value)];
}

// Parts are compared as text, so "1.02.0" does not match "1.2.0". Both sides need at least three
// parts, although the third is ignored: "1.2" fails even against "1.2.0". While PacketVersion is
// empty the answer is false.
bool BFAppEnvironment::IsSamePacketVersion(std::string_view version) {
  if (version.empty()) return false;
  std::vector<std::string_view> given = Split(version, '.');
  if (given.size() < 3) return false;
  std::vector<std::string_view> ours = Split(PacketVersion, '.');
  if (ours.size() < 3) return false;
  return given[0] == ours[0] && given[1] == ours[1];
}

bool BFAppEnvironment::IsSamePacketVersion(int32_t major, int32_t minor, int32_t /*patch*/) {
  std::vector<std::string_view> ours = Split(PacketVersion, '.');
  if (ours.size() < 3) return false;
  // The numbers are turned into text without padding, so 1 and 2 match "1.2.0" but not "1.02.0".
  return std::to_string(major) == ours[0] && std::to_string(minor) == ours[1];
}

// The pointer leads into the loaded resource itself, so a change made through it would be seen by
// later readers of the same template.
BFVersion* BFVersion::GetVersion() {
  engine::GameObject* asset = engine::Resources::Load(ResourcePath);
  return asset ? asset->GetComponent<BFVersion>() : nullptr;
}
