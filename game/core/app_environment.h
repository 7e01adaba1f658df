#pragma once
// Program-wide values that describe the running app and its device. Process start and the boot
// steps fill them; everything else reads them. All state is static: tests call ResetForTests.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "game/core/language_type.h"

// Where the game-data tables load from: Debug the text form, Release the binary set.
enum class BFTagLoadType : int32_t { Debug = 0, Release = 1 };

enum class BFClientPlatform : int32_t { Android = 0, IOS = 1, Editor = 2 };

// Countries by their ISO 3166-1 alpha-3 code, except CHI (China) and PHI (the Philippines).
enum class BFCountry : int32_t {
  KOR,
  JPN,
  CHI,
  USA,
  PHI,
  IND,
  CAN,
  AUS,
  DEU,
  ITA,
  ESP,
  FRA,
  PRT,
  TUR,
  RUS,
  HKG,
  TWN,
  IDN,
  VNM,
  THA,
  MNG,
  NPL,
  TLS,
  LAO,
  MYS,
  MDV,
  MMR,
  BGD,
  BTN,
  BRN,
  LKA,
  SGP,
  KHM,
  PAK,
  AFG,
  KGZ,
  UZB,
  KAZ,
  TKM,
  TJK,
  IRN,
  IRQ,
  KWT,
  SYR,
  LBN,
  JOR,
  ISR,
  SAU,
  YEM,
  OMN,
  ARE,
  QAT,
  BHR,
  Max_Count,  // unknown country
};

class BFAppEnvironment {
 public:
  static bool IsProcessStarted;
  static BFTagLoadType TagLoadType;
  static std::string AppVersion;
  static bool IsBootFinished;
  static bool IsPaused;
  static std::string BuildVersion;
  static std::string PacketVersion;
  static int32_t BuildNumber;
  static int32_t IosBuildNumber;
  static float MinimumLoadingTimeMs;
  static bool IsToolMode;
  static std::string RegionCode;  // lower case; "" when the phone has none
  static float FrameRateDownLimitTimeSec;
  static int32_t LowFrameRate;
  static int32_t HighFrameRate;
  static bool HasStoragePermission;

  // Back to the values of a fresh process.
  static void ResetForTests();

  static constexpr int32_t DesignWidth() { return 720; }
  static constexpr int32_t DesignHeight() { return 1280; }
  static constexpr BFClientPlatform ClientCode() { return BFClientPlatform::Android; }
  static bool IsEditor();
  static float ScreenDensityScale();
  static void SetResolution(int32_t width, int32_t height, bool fullScreen);
  static void QuitApplication();

  // Reads the phone's region once; later calls do nothing.
  static void InitRegion();
  static bool IsGdprRegion();
  static BFCountry CountryFromCode(std::string_view code);
  static std::string CurrencySymbol();

  // The phone's language, or Max_Count when the game has no texts for it.
  static BFLanguageType LanguageFromSystem();
  // The stored choice when it names a language; otherwise the detected language (stored),
  // else English (not stored, so detection runs again at the next start).
  static void RestoreLanguage();
  static void SetLanguage(BFLanguageType language);
  static BFLanguageType CurrentLanguage() { return s_CurrentLanguage; }
  static bool IsLanguage(int32_t value) {
    return value >= 0 && value < static_cast<int32_t>(BFLanguageType::Max_Count);
  }
  // Values outside ENG ... PHI give the Korean name.
  static std::string_view LanguageDisplayName(std::optional<BFLanguageType> language = std::nullopt);

  // Same major and minor part as PacketVersion ("1.2.9" matches "1.2.0").
  static bool IsSamePacketVersion(std::string_view version);
  static bool IsSamePacketVersion(int32_t major, int32_t minor, int32_t patch);

  // The values are in place from the start; kept for the callers that ask for them.
  static void EnsureInitialized() {}
  static void EnsureInitializedForPlay() {}

 private:
  static BFLanguageType s_CurrentLanguage;
  static bool s_RegionInitialized;
};

// The version data asset "Version/VersionData", read once at start-up.
class BFVersion : public engine::Cloneable<BFVersion> {
 public:
  static constexpr const char* ResourcePath = "Version/VersionData";

  std::string BuildVersion = "0.0.0";
  std::string PacketVersion = "0.0.0";
  int32_t AosBuildNumber = 0;
  int32_t IosBuildNumber = 0;

  // The component of the loaded template (not a copy); nullptr when the resource is missing.
  static BFVersion* GetVersion();
};

class BFAndroidWindowHelper {
 public:
  // Phones with a notch need no window change here.
  static void ApplyNotchMode() {}
};
