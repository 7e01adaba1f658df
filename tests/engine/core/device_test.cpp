/*
 * Tests the device facts the engine reports: language, region, currency, screen, version and quit
 * state. Values come from overrides when set and otherwise from the environment or defaults. All
 * of it is static state, so the fixture resets it before and after each test, and several tests
 * reset midway to show the fallback returning.
 */
#include "engine/core/device.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

using namespace engine;
using services_test::ScopedEnv;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { Device::ResetForTests(); }
  void TearDown() override { Device::ResetForTests(); }
};

}  // namespace

TEST_F(DeviceTest, LocaleNamesGiveLanguageRegionAndIds) {
  struct Case {
    const char* locale;
    SystemLanguage language;
    const char* text;
    const char* id;
    const char* region;
  };
  // Encoding and @ suffixes are dropped, and dashes become underscores. For Chinese the script or
  // the region picks the variant: TW and HK give Traditional, CN Simplified, and a bare "zh" stays
  // plain Chinese. A script is not a region, so "zh_hans" has an empty one. A language outside the
  // enum, such as "fil", still yields its text, id and region, whereas "C", "POSIX" and "english"
  // yield nothing.
  const Case cases[] = {
      {"ko_KR.UTF-8", SystemLanguage::Korean, "ko", "ko_KR", "KR"},
      {"en_US", SystemLanguage::English, "en", "en_US", "US"},
      {"ja_JP.eucJP", SystemLanguage::Japanese, "ja", "ja_JP", "JP"},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh", "zh_TW", "TW"},
      {"zh_HK", SystemLanguage::ChineseTraditional, "zh", "zh_HK", "HK"},
      {"zh_CN.GB2312", SystemLanguage::ChineseSimplified, "zh", "zh_CN", "CN"},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional, "zh", "zh_Hant_HK", "HK"},
      {"zh_hans", SystemLanguage::ChineseSimplified, "zh", "zh_Hans", ""},
      {"zh", SystemLanguage::Chinese, "zh", "zh", ""},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese, "pt", "pt_BR", "BR"},
      {"de_DE@euro", SystemLanguage::German, "de", "de_DE", "DE"},
      {"in_ID", SystemLanguage::Indonesian, "in", "in_ID", "ID"},
      {"hi_IN", SystemLanguage::Hindi, "hi", "hi_IN", "IN"},
      {"ar_SA.UTF-8", SystemLanguage::Arabic, "ar", "ar_SA", "SA"},
      {"fil_PH", SystemLanguage::Unknown, "fil", "fil_PH", "PH"},
      {"nl_NL", SystemLanguage::Unknown, "nl", "nl_NL", "NL"},
      {"sr_RS@latin", SystemLanguage::Unknown, "sr", "sr_RS", "RS"},
      {"C.UTF-8", SystemLanguage::Unknown, "", "", ""},
      {"POSIX", SystemLanguage::Unknown, "", "", ""},
      {"", SystemLanguage::Unknown, "", "", ""},
      {"english", SystemLanguage::Unknown, "", "", ""},
  };
  for (const Case& c : cases) {
    // Overrides the locale string alone, so language, text, id and region must all be derived from
    // it.
    Device::SetOverrides({.locale = c.locale});
    EXPECT_EQ(Device::Language(), c.language) << c.locale << " gave " << SystemLanguageName(Device::Language());
    EXPECT_EQ(Device::LocaleText(), c.text) << c.locale;
    EXPECT_EQ(Device::LocaleId(), c.id) << c.locale;
    EXPECT_EQ(Device::RegionCode(), c.region) << c.locale;
  }
}

TEST_F(DeviceTest, LocaleComesFromLcAllThenLcMessagesThenLang) {
  ScopedEnv env;
  env.Set("LC_ALL", "ja_JP.UTF-8");
  env.Set("LC_MESSAGES", "de_DE.UTF-8");
  env.Set("LANG", "ko_KR.UTF-8");
  EXPECT_EQ(Device::Language(), SystemLanguage::Japanese);
  // An empty LC_ALL counts as unset, so the lookup moves on to LC_MESSAGES, and then to LANG once
  // that is removed. The changes take effect without a reset, so the locale is not cached between
  // calls.
  env.Set("LC_ALL", "");
  EXPECT_EQ(Device::Language(), SystemLanguage::German);
  env.Set("LC_MESSAGES", std::nullopt);
  EXPECT_EQ(Device::Language(), SystemLanguage::Korean);
  EXPECT_EQ(Device::RegionCode(), "KR");
  env.Set("LANG", std::nullopt);
  EXPECT_EQ(Device::Language(), SystemLanguage::Unknown);
  EXPECT_EQ(Device::RegionCode(), "");
}

TEST_F(DeviceTest, OverridesWinUntilReset) {
  ScopedEnv env;
  env.Set("LC_ALL", "ko_KR.UTF-8");
  // The values contradict each other on purpose: Arabic, region GB, text "zh" and a złoty sign. A
  // getter that derived its answer from another override would return something else.
  DeviceOverrides o;
  o.systemLanguage = SystemLanguage::Arabic;
  o.regionCode = "GB";
  o.localeText = "zh";
  o.localeId = "zh_TW";
  o.currencySymbol = "zł";
  o.deviceModel = "SM-G998N";
  o.screenWidth = 1080;
  o.screenHeight = 2400;
  o.screenDpi = 480.0f;
  o.graphicsMemoryMB = 1024;
  o.appVersion = "1.2.3";
  o.buildNumber = 81;
  o.isEditor = true;
  Device::SetOverrides(o);
  EXPECT_EQ(Device::Language(), SystemLanguage::Arabic);
  EXPECT_EQ(Device::RegionCode(), "GB");
  EXPECT_EQ(Device::LocaleText(), "zh");
  EXPECT_EQ(Device::LocaleId(), "zh_TW");
  EXPECT_EQ(Device::CurrencySymbol(), "zł");
  EXPECT_EQ(Device::DeviceModel(), "SM-G998N");
  EXPECT_EQ(Device::ScreenWidth(), 1080);
  EXPECT_EQ(Device::ScreenHeight(), 2400);
  EXPECT_EQ(Device::ScreenDpi(), 480.0f);
  EXPECT_EQ(Device::GraphicsMemoryMB(), 1024);
  EXPECT_EQ(Device::AppVersion(), "1.2.3");
  EXPECT_EQ(Device::BuildNumber(), 81);
  EXPECT_TRUE(Device::IsEditor());
  Device::RequestQuit();
  EXPECT_TRUE(Device::IsQuitRequested());

  // LC_ALL is still ko_KR here, so the locale getters fall back to Korean and the won sign follows
  // from region KR. The pending quit request is cleared too.
  Device::ResetForTests();
  EXPECT_EQ(Device::Language(), SystemLanguage::Korean);
  EXPECT_EQ(Device::RegionCode(), "KR");
  EXPECT_EQ(Device::LocaleId(), "ko_KR");
  EXPECT_EQ(Device::CurrencySymbol(), "₩");
  EXPECT_FALSE(Device::IsEditor());
  EXPECT_FALSE(Device::IsQuitRequested());
  // These defaults are not pinned to exact values, only required to be present.
  EXPECT_FALSE(Device::AppVersion().empty());
  EXPECT_GT(Device::GraphicsMemoryMB(), 0);
  EXPECT_FALSE(Device::DeviceModel().empty());
}

TEST_F(DeviceTest, CurrencySymbolFollowsTheRegion) {
  // Region codes match regardless of case, as "kr" shows, and an unknown or empty region gives an
  // empty symbol instead of a default currency.
  const std::pair<const char*, const char*> cases[] = {{"kr", "₩"}, {"US", "$"}, {"DE", "€"}, {"JP", "¥"},
                                                       {"GB", "£"}, {"ZZ", ""},  {"", ""}};
  for (auto [region, symbol] : cases) {
    Device::SetOverrides({.regionCode = region});
    EXPECT_EQ(Device::CurrencySymbol(), symbol) << region;
  }
}

TEST_F(DeviceTest, SetResolutionChangesTheScreenAndRefusesEmptySizes) {
  // Remembers the starting size, because the test assumes no fixed default and compares against it
  // after the reset.
  const int width = Device::ScreenWidth(), height = Device::ScreenHeight();
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  Device::SetResolution(540, 960, true);
  EXPECT_EQ(Device::ScreenWidth(), 540);
  EXPECT_EQ(Device::ScreenHeight(), 960);
  EXPECT_TRUE(Device::IsFullScreen());
  // Both calls have one size that is not positive and also ask for windowed mode. Full screen
  // staying on shows that a refused call is dropped whole, not applied in part.
  Device::SetResolution(0, 960, false);
  Device::SetResolution(540, -1, false);
  EXPECT_EQ(Device::ScreenWidth(), 540);
  EXPECT_TRUE(Device::IsFullScreen());
  Device::ResetForTests();
  EXPECT_EQ(Device::ScreenWidth(), width);
  EXPECT_EQ(Device::ScreenHeight(), height);
  EXPECT_FALSE(Device::IsFullScreen());
}
