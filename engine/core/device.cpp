/*
 * Answers questions about the device and the app, and carries the quit request and the window
 * settings. Most getters ask the overrides first, then fall back to the environment, /sys or
 * constants. Locale answers are parsed afresh from LocaleName on each call, so an overridden
 * locale name also changes language, region and currency unless those have overrides of their own.
 * All of it sits in one process-wide DeviceState without a lock, so threads must not change it
 * while others read.
 */
#include "engine/core/device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

#ifndef VELMIRA_APP_VERSION
// Used when the build does not define the macro itself.
#define VELMIRA_APP_VERSION "0.1.0"
#endif
#ifndef VELMIRA_BUILD_NUMBER
#define VELMIRA_BUILD_NUMBER 1
#endif

// Until a window exists the screen is the game's portrait design size.
constexpr int kDefaultWidth = 720;
constexpr int kDefaultHeight = 1280;
constexpr float kDefaultDpi = 96.0f;
// A desktop graphics card that reports nothing is taken as a capable one.
constexpr int kDefaultGraphicsMemoryMB = 2048;

// width and height stay unset until SetResolution; from then on they win over the screen size in
// overrides.
struct DeviceState {
  DeviceOverrides overrides;
  std::optional<int> width;
  std::optional<int> height;
  bool fullScreen = false;
  bool quitRequested = false;
  int vSyncCount = 0;  // the window does not wait unless asked
};

DeviceState& State() {
  static DeviceState state;
  return state;
}

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
// 127 can be where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// all_of is true for an empty range, so the empty text is ruled out by itself.
bool AllAlpha(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

std::string Trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t start = 0;
  while (start < s.size() && std::isspace(static_cast<unsigned char>(s[start]))) ++start;
  return s.substr(start);
}

// A missing or unreadable file gives the empty text, the same as an empty first line, so callers
// need one check.
std::string ReadFirstLine(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  return Trimmed(line);
}

int ProbeGraphicsMemoryMB() {
  // Only some drivers (amdgpu) publish the card's memory; others leave the default.
  std::error_code ec;
  // If the folder cannot be opened, ec takes the error and the loop has no rounds.
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
    std::string text = ReadFirstLine(entry.path() / "device" / "mem_info_vram_total");
    if (text.empty()) continue;
    char* end = nullptr;
    unsigned long long bytes = std::strtoull(text.c_str(), &end, 10);
    // The first entry with a whole, non-zero number wins. Shifting by 20 turns bytes into MB,
    // 8589934592 into 8192, and the cap keeps the result within an int.
    if (end && *end == '\0' && bytes > 0) return static_cast<int>(std::min<unsigned long long>(bytes >> 20, 1 << 30));
  }
  return kDefaultGraphicsMemoryMB;
}

struct CurrencyEntry {
  const char* region;
  const char* symbol;
};

// Regions are in upper case because CurrencySymbol compares them exactly after Upper.
constexpr CurrencyEntry kCurrencies[] = {
    {"KR", "₩"},   {"US", "$"}, {"JP", "¥"}, {"CN", "¥"}, {"TW", "NT$"}, {"HK", "HK$"}, {"GB", "£"},  {"IN", "₹"},
    {"RU", "₽"}, {"TR", "₺"}, {"TH", "฿"}, {"VN", "₫"}, {"ID", "Rp"},  {"PH", "₱"},   {"BR", "R$"}, {"CA", "$"},
    {"AU", "$"},   {"SG", "$"}, {"MX", "$"}, {"DE", "€"}, {"FR", "€"},   {"IT", "€"},   {"ES", "€"},  {"PT", "€"},
    {"NL", "€"},   {"BE", "€"}, {"AT", "€"}, {"FI", "€"}, {"IE", "€"},   {"GR", "€"},   {"LU", "€"},  {"SK", "€"},
    {"SI", "€"},   {"EE", "€"}, {"LV", "€"}, {"LT", "€"}, {"MT", "€"},   {"CY", "€"},   {"HR", "€"},
};

LocaleParts CurrentLocale() { return ParseLocale(Device::LocaleName()); }

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Unknown:
      return "Unknown";
    case SystemLanguage::English:
      return "English";
    case SystemLanguage::Korean:
      return "Korean";
    case SystemLanguage::Japanese:
      return "Japanese";
    case SystemLanguage::Chinese:
      return "Chinese";
    case SystemLanguage::ChineseSimplified:
      return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional:
      return "ChineseTraditional";
    case SystemLanguage::German:
      return "German";
    case SystemLanguage::French:
      return "French";
    case SystemLanguage::Italian:
      return "Italian";
    case SystemLanguage::Spanish:
      return "Spanish";
    case SystemLanguage::Portuguese:
      return "Portuguese";
    case SystemLanguage::Russian:
      return "Russian";
    case SystemLanguage::Indonesian:
      return "Indonesian";
    case SystemLanguage::Vietnamese:
      return "Vietnamese";
    case SystemLanguage::Thai:
      return "Thai";
    case SystemLanguage::Turkish:
      return "Turkish";
    case SystemLanguage::Hindi:
      return "Hindi";
    case SystemLanguage::Arabic:
      return "Arabic";
  }
  // Reached by a value without a case above. Leaving out a default label lets compilers warn about
  // an enumerator that was forgotten.
  return "Unknown";
}

// "zh-hant_TW.UTF-8" gives language "zh", script "Hant" and region "TW".
LocaleParts ParseLocale(std::string_view name) {
  // POSIX form language[_territory][.codeset][@modifier]; BCP-47 style dashes and a script
  // subtag are accepted too, as some desktops put them in LANG.
  name = name.substr(0, name.find_first_of(".@"));
  LocaleParts parts;
  // Tested after the suffix is cut, so "C.UTF-8" counts as no locale too.
  if (name.empty() || name == "C" || name == "POSIX") return parts;
  size_t start = 0;
  int index = 0;
  // The bound includes the size itself: after "en_" start equals it, and the last round sees an
  // empty tag that matches nothing.
  while (start <= name.size()) {
    size_t end = name.find_first_of("_-", start);
    std::string_view tag = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (index == 0) {
      // Without a plausible language the whole name is dropped, not used in part.
      if (!AllAlpha(tag) || tag.size() < 2 || tag.size() > 3) return {};
      parts.language = Lower(tag);
    } else if (tag.size() == 4 && AllAlpha(tag) && parts.script.empty() && parts.region.empty()) {
      // Brought to the one spelling SystemLanguageFromLocale compares with. A script counts only
      // ahead of the region.
      parts.script = Upper(tag.substr(0, 1)) + Lower(tag.substr(1));
    } else if ((tag.size() == 2 && AllAlpha(tag)) && parts.region.empty()) {
      // A tag that fits neither form is passed over: "es-419" keeps its language and has no
      // region.
      parts.region = Upper(tag);
    }
    ++index;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return parts;
}

// For Chinese the script outranks the region, so "zh-Hans_HK" is simplified; with neither known
// the answer is the general Chinese.
SystemLanguage SystemLanguageFromLocale(const LocaleParts& locale) {
  const std::string& l = locale.language;
  if (l == "zh") {
    if (locale.script == "Hant") return SystemLanguage::ChineseTraditional;
    if (locale.script == "Hans") return SystemLanguage::ChineseSimplified;
    if (locale.region == "TW" || locale.region == "HK" || locale.region == "MO")
      return SystemLanguage::ChineseTraditional;
    if (locale.region == "CN" || locale.region == "SG") return SystemLanguage::ChineseSimplified;
    return SystemLanguage::Chinese;
  }
  struct Entry {
    const char* code;
    SystemLanguage language;
  };
  // Codes are matched exactly, in the lower case ParseLocale produces. "in" is the older code for
  // Indonesian beside "id".
  static constexpr Entry kLanguages[] = {
      {"en", SystemLanguage::English},    {"ko", SystemLanguage::Korean},     {"ja", SystemLanguage::Japanese},
      {"de", SystemLanguage::German},     {"fr", SystemLanguage::French},     {"it", SystemLanguage::Italian},
      {"es", SystemLanguage::Spanish},    {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
      {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian}, {"vi", SystemLanguage::Vietnamese},
      {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"hi", SystemLanguage::Hindi},
      {"ar", SystemLanguage::Arabic},
  };
  for (const auto& e : kLanguages) {
    if (l == e.code) return e.language;
  }
  return SystemLanguage::Unknown;
}

// Replaces the whole set, so an override missing from the new one is gone.
void Device::SetOverrides(const DeviceOverrides& overrides) { State().overrides = overrides; }

void Device::ResetForTests() { State() = DeviceState{}; }

std::string Device::LocaleName() {
  // An override holding the empty text still counts; Language then comes out as Unknown unless it
  // is overridden too.
  if (State().overrides.locale) return *State().overrides.locale;
  // POSIX precedence: LC_ALL beats LC_MESSAGES, which beats LANG. An empty variable is passed over
  // like an unset one.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return {};
}

SystemLanguage Device::Language() {
  if (State().overrides.systemLanguage) return *State().overrides.systemLanguage;
  return SystemLanguageFromLocale(CurrentLocale());
}

std::string Device::RegionCode() {
  if (State().overrides.regionCode) return *State().overrides.regionCode;
  return CurrentLocale().region;
}

std::string Device::LocaleText() {
  if (State().overrides.localeText) return *State().overrides.localeText;
  return CurrentLocale().language;
}

// Joins the parts that are present with "_": "en_US.UTF-8" becomes "en_US", and a name without a
// region gives the language alone.
std::string Device::LocaleId() {
  if (State().overrides.localeId) return *State().overrides.localeId;
  LocaleParts parts = CurrentLocale();
  std::string id = parts.language;
  if (!parts.script.empty()) id += "_" + parts.script;
  if (!parts.region.empty()) id += "_" + parts.region;
  return id;
}

std::string Device::CurrencySymbol() {
  if (State().overrides.currencySymbol) return *State().overrides.currencySymbol;
  // Goes through RegionCode, so an overridden region counts; it may come in any case, and "kr"
  // still finds its entry.
  std::string region = Upper(RegionCode());
  for (const auto& e : kCurrencies) {
    if (region == e.region) return e.symbol;
  }
  return {};
}

std::string Device::DeviceModel() {
  if (State().overrides.deviceModel) return *State().overrides.deviceModel;
  std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (!product.empty()) return product;
  // Machines without a product name in /sys are named by their architecture, such as "Linux
  // x86_64".
  utsname name{};
  if (uname(&name) == 0) return std::string("Linux ") + name.machine;
  return "Linux";
}

int Device::ScreenWidth() {
  const auto& s = State();
  if (s.width) return *s.width;
  return s.overrides.screenWidth.value_or(kDefaultWidth);
}

int Device::ScreenHeight() {
  const auto& s = State();
  if (s.height) return *s.height;
  return s.overrides.screenHeight.value_or(kDefaultHeight);
}

float Device::ScreenDpi() { return State().overrides.screenDpi.value_or(kDefaultDpi); }

bool Device::IsFullScreen() { return State().fullScreen; }

void Device::SetResolution(int width, int height, bool fullScreen) {
  // Returns before anything is stored, so the full-screen flag keeps its old value as well.
  if (width <= 0 || height <= 0) return;  // a window needs a size
  auto& s = State();
  s.width = width;
  s.height = height;
  s.fullScreen = fullScreen;
}

// Out-of-range counts are pulled in, not refused: 5 is stored as 2 and -1 as 0.
void Device::SetVSyncCount(int count) { State().vSyncCount = std::clamp(count, 0, 2); }

int Device::VSyncCount() { return State().vSyncCount; }

int Device::GraphicsMemoryMB() {
  if (State().overrides.graphicsMemoryMB) return *State().overrides.graphicsMemoryMB;
  // Probed at the first call that has no override, then kept for the life of the process;
  // ResetForTests does not clear it.
  static const int probed = ProbeGraphicsMemoryMB();
  return probed;
}

std::string Device::AppVersion() { return State().overrides.appVersion.value_or(VELMIRA_APP_VERSION); }

int Device::BuildNumber() { return State().overrides.buildNumber.value_or(VELMIRA_BUILD_NUMBER); }

bool Device::IsEditor() { return State().overrides.isEditor.value_or(false); }

// The request stays set until ResetForTests, so a loop that polls IsQuitRequested once a frame
// cannot miss it.
void Device::RequestQuit() { State().quitRequested = true; }

bool Device::IsQuitRequested() { return State().quitRequested; }

}  // namespace engine
