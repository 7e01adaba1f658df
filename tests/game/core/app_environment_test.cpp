/*
 * Runs the app environment and the game constants against tables of inputs: region, language,
 * packet version, country code, store page and derived ids. Both keep their values in static
 * members, so what one case sets is still there for the next unless it is reset. The language
 * cases go from the overridden device through detection to the prefs, which are then reloaded to
 * see what a new start would find.
 */
#include <gtest/gtest.h>

#include "engine/core/device.h"
#include "engine/core/prefs.h"
#include "engine/render/text_renderer.h"
#include "game/core/app_environment.h"
#include "game/core/game_constants.h"
#include "tests/game/core/prefs_fixture.h"

namespace {

using engine::SystemLanguage;

class AppEnvironmentTest : public PrefsFixture {
 protected:
  void SetUp() override {
    PrefsFixture::SetUp();
    BFAppEnvironment::ResetForTests();
  }
  // Device overrides are static too, so without this reset the last phone language would reach
  // later tests. The base fixture, set up first, is torn down last.
  void TearDown() override {
    engine::Device::ResetForTests();
    BFAppEnvironment::ResetForTests();
    PrefsFixture::TearDown();
  }
  // Starts from fresh overrides on each call, so arguments left out are empty strings rather than
  // the previous case's texts.
  static void Phone(SystemLanguage language, std::string localeText = "", std::string localeId = "") {
    engine::DeviceOverrides d;
    d.systemLanguage = language;
    d.localeText = std::move(localeText);
    d.localeId = std::move(localeId);
    engine::Device::SetOverrides(d);
  }
  static std::optional<int> Stored() {
    // Goes through a reload so that only values that were really saved count. An empty result
    // means there is no key, which must stay distinct from a stored 0, the number of Korean.
    engine::Prefs& prefs = Reload();
    if (!prefs.HasKey(GameConstants::LanguagePrefKey)) return std::nullopt;
    return prefs.GetInt(GameConstants::LanguagePrefKey);
  }
};

}  // namespace

TEST_F(AppEnvironmentTest, TheRegionIsReadOnceLowerCasedAndTestedForDataProtection) {
  struct Case {
    std::string fromPhone;
    std::string stored;
    bool gdpr;
  };
  const Case cases[] = {{"GB", "gb", true}, {"us", "us", false}, {"", "", false},    {"De", "de", true},
                        {"SK", "sk", true}, {"CH", "ch", false}, {"kr", "kr", false}};
  for (const Case& k : cases) {
    // The region is read once only, so without this reset the second case would still see "gb"
    // from the first.
    BFAppEnvironment::ResetForTests();
    engine::DeviceOverrides d;
    d.regionCode = k.fromPhone;
    engine::Device::SetOverrides(d);
    BFAppEnvironment::InitRegion();
    EXPECT_EQ(BFAppEnvironment::RegionCode, k.stored);
    EXPECT_EQ(BFAppEnvironment::IsGdprRegion(), k.gdpr) << k.fromPhone;
  }
  // No reset this time: the region stays "kr" from the last row of the table, so changing that row
  // means changing the expectation below.
  engine::DeviceOverrides d;
  d.regionCode = "FR";
  engine::Device::SetOverrides(d);
  BFAppEnvironment::InitRegion();
  EXPECT_EQ(BFAppEnvironment::RegionCode, "kr") << "later calls do nothing";
}

TEST_F(AppEnvironmentTest, LanguageDetection) {
  // Max_Count is the answer when no language was found; choosing a fallback is left to the caller.
  struct Case {
    SystemLanguage system;
    std::string localeText;
    std::string localeId;
    BFLanguageType expected;
  };
  // For Chinese the locale text only says "zh" and the id decides the script: zh_TW and zh_Hant_HK
  // give traditional, zh_CN simplified. The other texts must match a known form, not just a
  // prefix: "en_gn" is English, but "en_gb" finds nothing.
  const Case cases[] = {
      // Languages the engine tells apart never look at the locale text.
      {SystemLanguage::Korean, "fr", "fr_FR", BFLanguageType::KOR},
      {SystemLanguage::English, "", "", BFLanguageType::ENG},
      {SystemLanguage::Portuguese, "", "", BFLanguageType::PT_BR},
      {SystemLanguage::ChineseSimplified, "", "", BFLanguageType::ZH_HANS},
      {SystemLanguage::ChineseTraditional, "", "", BFLanguageType::ZH_HANT},
      {SystemLanguage::Turkish, "", "", BFLanguageType::TR},
      // The others go by the locale text.
      {SystemLanguage::Arabic, "zh", "zh_TW", BFLanguageType::ZH_HANT},
      {SystemLanguage::Chinese, "ZH", "zh_Hant_HK", BFLanguageType::ZH_HANT},
      {SystemLanguage::Chinese, "zh", "zh_CN", BFLanguageType::ZH_HANS},
      {SystemLanguage::Arabic, "pt_br", "pt_BR", BFLanguageType::Max_Count},
      {SystemLanguage::Hindi, "hi", "hi_IN", BFLanguageType::HI},
      {SystemLanguage::Unknown, "ko_KR", "", BFLanguageType::KOR},
      {SystemLanguage::Unknown, "en_gn", "", BFLanguageType::ENG},
      {SystemLanguage::Unknown, "en_gb", "", BFLanguageType::Max_Count},
      {SystemLanguage::Unknown, "fil", "fil_PH", BFLanguageType::Max_Count},
      {SystemLanguage::Unknown, "", "", BFLanguageType::Max_Count},
  };
  for (const Case& k : cases) {
    Phone(k.system, k.localeText, k.localeId);
    EXPECT_EQ(BFAppEnvironment::LanguageFromSystem(), k.expected)
        << engine::SystemLanguageName(k.system) << " / '" << k.localeText << "' / '" << k.localeId << "'";
  }
}

TEST_F(AppEnvironmentTest, RestoreTakesAStoredLanguageAndChecksItsRange) {
  struct Case {
    std::optional<int> stored;
    SystemLanguage phone;
    BFLanguageType current;
    std::optional<int> storedAfter;
  };
  // Valid numbers run from 0 to 16, so 17 and -1 lie just outside on either side. A language that
  // was detected is written back, but the English fallback is not: 9999 stays stored, and the next
  // start tries detection again.
  const Case cases[] = {
      {7, SystemLanguage::German, BFLanguageType::ES, 7},  // the player's choice wins
      {0, SystemLanguage::German, BFLanguageType::KOR, 0},
      {16, SystemLanguage::German, BFLanguageType::PHI, 16},
      {std::nullopt, SystemLanguage::German, BFLanguageType::DE, 5},               // first start: detected, stored
      {std::nullopt, SystemLanguage::Unknown, BFLanguageType::ENG, std::nullopt},  // English, nothing stored
      {17, SystemLanguage::German, BFLanguageType::DE, 5},                         // out of range: detected again
      {-1, SystemLanguage::Japanese, BFLanguageType::JPN, 2},
      {9999, SystemLanguage::Unknown, BFLanguageType::ENG, 9999},  // and English when nothing is found
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "stored " << (k.stored ? std::to_string(*k.stored) : "nothing"));
    engine::Prefs& prefs = Reload();
    prefs.DeleteAll();
    if (k.stored) prefs.SetInt(GameConstants::LanguagePrefKey, *k.stored);
    // The save matters for rows where restoring writes nothing: the reload in Stored() finds 9999
    // only if it was saved here.
    ASSERT_TRUE(prefs.Save());
    Phone(k.phone);
    BFAppEnvironment::ResetForTests();
    BFAppEnvironment::RestoreLanguage();
    EXPECT_EQ(BFAppEnvironment::CurrentLanguage(), k.current);
    EXPECT_EQ(Stored(), k.storedAfter) << "as the next start reads it";
  }
}

TEST_F(AppEnvironmentTest, SetLanguageStoresAtOnceAndNamesFollowTheLanguage) {
  // Switched on first, so that the check below can only pass if SetLanguage turns it off.
  engine::TextRenderer::SetBreakAfterAnyCjk(true);
  BFAppEnvironment::SetLanguage(BFLanguageType::FR);
  EXPECT_FALSE(engine::TextRenderer::BreakAfterAnyCjk()) << "the break after any CJK character is switched off";
  engine::TextRenderer::SetBreakAfterAnyCjk(true);
  // Nothing here calls Save, so finding 8 after a reload shows that SetLanguage saved it itself.
  EXPECT_EQ(Stored(), 8);
  EXPECT_EQ(BFAppEnvironment::LanguageDisplayName(), "français");
  EXPECT_EQ(BFAppEnvironment::LanguageDisplayName(BFLanguageType::ENG), "English");
  EXPECT_EQ(BFAppEnvironment::LanguageDisplayName(BFLanguageType::PHI), "Filipino");
  EXPECT_EQ(BFAppEnvironment::LanguageDisplayName(BFLanguageType::KOR), "한국어");
  // Values outside the range, above or below, fall back to the Korean name instead of indexing
  // past the names.
  EXPECT_EQ(BFAppEnvironment::LanguageDisplayName(BFLanguageType::Max_Count), "한국어");
  EXPECT_EQ(BFAppEnvironment::LanguageDisplayName(static_cast<BFLanguageType>(-4)), "한국어");
}

TEST(AppEnvironment, PacketVersionsMatchOnMajorAndMinor) {
  // This test runs without the fixture, so it resets the static state itself, here and at its end.
  BFAppEnvironment::ResetForTests();
  BFAppEnvironment::PacketVersion = "1.2.0";
  struct Case {
    const char* version;
    bool same;
  };
  for (const Case& k : {Case{"1.2.9", true}, Case{"1.2.0", true}, Case{"1.2", false}, Case{"", false},
                        Case{"1.3.0", false}, Case{"2.2.0", false}, Case{"1.2.0.7", true}, Case{"01.2.0", false}})
    EXPECT_EQ(BFAppEnvironment::IsSamePacketVersion(k.version), k.same) << k.version;
  EXPECT_TRUE(BFAppEnvironment::IsSamePacketVersion(1, 2, 99));
  EXPECT_FALSE(BFAppEnvironment::IsSamePacketVersion(1, 3, 0));
  BFAppEnvironment::PacketVersion = "1.2";
  EXPECT_FALSE(BFAppEnvironment::IsSamePacketVersion("1.2.0")) << "our own version needs three parts too";
  BFAppEnvironment::ResetForTests();
}

TEST(AppEnvironment, CountriesByTheirTwoOrThreeLetterCode) {
  struct Case {
    const char* code;
    BFCountry country;
  };
  // Lookup ignores case and goes by the country codes, not the enumerator names: "CHN" and "cn"
  // give CHI, but "chi" itself is unknown.
  for (const Case& k : {Case{"KOR", BFCountry::KOR}, Case{"kr", BFCountry::KOR}, Case{"cn", BFCountry::CHI},
                        Case{"CHN", BFCountry::CHI}, Case{"chi", BFCountry::Max_Count}, Case{"ph", BFCountry::PHI},
                        Case{"phl", BFCountry::PHI}, Case{"BHR", BFCountry::BHR}, Case{"xx", BFCountry::Max_Count},
                        Case{"", BFCountry::Max_Count}})
    EXPECT_EQ(BFAppEnvironment::CountryFromCode(k.code), k.country) << k.code;
}

TEST(GameConstants, StorePageEscapesThePackageIdAndDerivedIdsReset) {
  EXPECT_EQ(GameConstants::StorePageUrl(GameConstants::AppleStoreId, GameConstants::StorePackageId),
            "https://play.google.com/store/apps/details?id=com.orvalstudio.velmira");
  // Without escaping, the & would end the id and begin another query parameter.
  EXPECT_EQ(GameConstants::StorePageUrl("", "a b&c=d"), "https://play.google.com/store/apps/details?id=a%20b%26c%3Dd");

  // Each value is first moved away from what the reset should restore, so a member the reset left
  // out would show.
  GameConstants::GoldItemUID = 1;
  GameConstants::WeaponItemUIDList = {5, 6};
  GameConstants::MaxStageLevel = 300;
  GameConstants::ResetDerivedIds();
  EXPECT_EQ(GameConstants::GoldItemUID, 25089u);
  EXPECT_TRUE(GameConstants::WeaponItemUIDList.empty());
  EXPECT_EQ(GameConstants::MaxStageLevel, 0);
}
