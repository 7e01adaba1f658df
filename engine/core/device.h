#pragma once
// What the game asks of the phone it runs on, answered from the host: locale and region,
// screen, graphics memory, the app's version, the quit request. Tests replace any value
// through DeviceOverrides.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The system language as the engine reports it. Languages the game does not tell apart are
// Unknown; the game then looks at the locale text itself.
enum class SystemLanguage : int {
  Unknown = 0,
  English,
  Korean,
  Japanese,
  Chinese,  // no script or region given
  ChineseSimplified,
  ChineseTraditional,
  German,
  French,
  Italian,
  Spanish,
  Portuguese,
  Russian,
  Indonesian,
  Vietnamese,
  Thai,
  Turkish,
  Hindi,
  Arabic,
};

std::string_view SystemLanguageName(SystemLanguage language);

// A locale name split into its parts: "zh_TW.UTF-8" gives language "zh", region "TW";
// "zh-Hant-HK" gives script "Hant" as well. "C", "POSIX" and "" give empty parts.
struct LocaleParts {
  std::string language;  // lower case
  std::string script;    // title case, four letters, or empty
  std::string region;    // upper case, or empty
};

LocaleParts ParseLocale(std::string_view name);
SystemLanguage SystemLanguageFromLocale(const LocaleParts& locale);

struct DeviceOverrides {
  // Stands for the locale environment (LC_ALL, LC_MESSAGES, LANG) as a whole.
  std::optional<std::string> locale;
  std::optional<SystemLanguage> systemLanguage;
  std::optional<std::string> regionCode;
  std::optional<std::string> localeText;
  std::optional<std::string> localeId;
  std::optional<std::string> currencySymbol;
  std::optional<std::string> deviceModel;
  std::optional<int> screenWidth;
  std::optional<int> screenHeight;
  std::optional<float> screenDpi;
  std::optional<int> graphicsMemoryMB;
  std::optional<std::string> appVersion;
  std::optional<int> buildNumber;
  std::optional<bool> isEditor;
};

class Device {
 public:
  static void SetOverrides(const DeviceOverrides& overrides);
  // Clears the overrides, the quit request and any resolution set since start.
  static void ResetForTests();

  // The locale name in force: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
  static std::string LocaleName();
  static SystemLanguage Language();
  // Telephone-style region code of the locale, as the host gives it ("KR"); "" when none.
  static std::string RegionCode();
  // The locale's language code ("ko", "zh"), and its full id ("ko_KR", "zh_Hant_TW").
  static std::string LocaleText();
  static std::string LocaleId();
  // The region's currency symbol; "" when it is not known.
  static std::string CurrencySymbol();
  static std::string DeviceModel();

  static int ScreenWidth();
  static int ScreenHeight();
  static float ScreenDpi();
  static bool IsFullScreen();
  // Asks for another window size; the renderer reads it back from ScreenWidth/ScreenHeight.
  static void SetResolution(int width, int height, bool fullScreen);

  // Frames the window waits for the display's refresh: 0 (none), 1 or 2; others are clamped.
  // The renderer applies it to its window (a window can only wait or not: 2 waits like 1).
  static void SetVSyncCount(int count);
  static int VSyncCount();

  static int GraphicsMemoryMB();
  static std::string AppVersion();
  static int BuildNumber();
  static bool IsEditor();

  static void RequestQuit();
  static bool IsQuitRequested();
};

}  // namespace engine
