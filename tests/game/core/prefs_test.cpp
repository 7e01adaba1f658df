/*
 * Checks the preference wrapper: typed values with fallbacks, flags, and records stored as JSON
 * text. Each test works on an empty store in a temporary folder. Writes go to memory first, and
 * Reload() shows what would be left at the next start. The JSON tests also capture the log,
 * because a damaged or refused record is reported there and not by an exception.
 */
#include "game/core/prefs.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "prefs_fixture.h"

namespace {

// The defaults are neither false nor zero, so a field that kept its default can be told from one
// that was merely cleared.
struct SoundOption {
  bool Music = true;
  float Volume = 0.8f;
  std::vector<int> Muted;
  VELMIRA_JSON_FIELDS(SoundOption, Music, Volume, Muted)
};

// A single text field, used to feed the writer bytes that JSON cannot hold.
struct NameRecord {
  std::string Name;
  VELMIRA_JSON_FIELDS(NameRecord, Name)
};

using BFPrefsTest = PrefsFixture;

}  // namespace

TEST_F(BFPrefsTest, TypedValuesAndDefaults) {
  EXPECT_FALSE(BFPrefs::HasKey("n"));
  // Without a fallback of its own, a missing key reads as 0 or as empty text.
  EXPECT_EQ(BFPrefs::GetInt("n"), 0);
  EXPECT_EQ(BFPrefs::GetIntOr("n", 7), 7);
  EXPECT_EQ(BFPrefs::GetFloat("f"), 0.0f);
  EXPECT_EQ(BFPrefs::GetFloatOr("f", 2.5f), 2.5f);
  EXPECT_EQ(BFPrefs::GetString("s"), "");
  EXPECT_EQ(BFPrefs::GetStringOr("s", "none"), "none");

  BFPrefs::SetInt("n", -3);
  // Written through the engine's class and read back through BFPrefs below: both work on the same
  // store.
  engine::PlayerPrefs::SetFloat("f", 0.25f);
  BFPrefs::SetString("s", "한국어");
  EXPECT_TRUE(BFPrefs::HasKey("n"));
  EXPECT_EQ(BFPrefs::GetIntOr("n", 7), -3);
  EXPECT_EQ(BFPrefs::GetFloatOr("f", 2.5f), 0.25f);
  EXPECT_EQ(BFPrefs::GetStringOr("s", "none"), "한국어");
  EXPECT_FALSE(BFPrefs::HasKey("N"));  // keys are case-sensitive

  // Another kind of value under the key reads as missing.
  EXPECT_EQ(BFPrefs::GetIntOr("s", 9), 9);
  EXPECT_EQ(BFPrefs::GetStringOr("n", "x"), "x");

  BFPrefs::SetInt("n", 5);  // a write replaces
  EXPECT_EQ(BFPrefs::GetInt("n"), 5);
  BFPrefs::DeleteKey("n");
  EXPECT_FALSE(BFPrefs::HasKey("n"));
  EXPECT_EQ(BFPrefs::GetIntOr("n", 7), 7);
}

TEST_F(BFPrefsTest, ValuesReachTheDiskOnlyOnSave) {
  BFPrefs::SetInt("kept", 1);
  ASSERT_TRUE(BFPrefs::Save());
  // Written after the save, so only memory holds it when Reload() drops everything.
  BFPrefs::SetInt("lost", 2);
  BFPrefs::SaveJson("record", NameRecord{"a"});  // SaveJson does not save either
  Reload();
  EXPECT_EQ(BFPrefs::GetInt("kept"), 1);
  EXPECT_FALSE(BFPrefs::HasKey("lost"));
  EXPECT_FALSE(BFPrefs::HasKey("record"));

  BFPrefsFlag::Set("flag");  // saves by itself
  Reload();
  EXPECT_TRUE(BFPrefsFlag::IsSet("flag"));
}

TEST_F(BFPrefsTest, FlagIsAnyValueButZero) {
  EXPECT_FALSE(BFPrefsFlag::IsSet("flag"));
  // Here -1 and 2 count as set. The one-shot flags in BFLocalFlags are stricter and accept only 1.
  for (int v : {1, 2, -1}) {
    BFPrefs::SetInt("flag", v);
    EXPECT_TRUE(BFPrefsFlag::IsSet("flag")) << v;
  }
  BFPrefs::SetInt("flag", 0);
  EXPECT_FALSE(BFPrefsFlag::IsSet("flag"));
  BFPrefsFlag::Set("flag");
  EXPECT_EQ(BFPrefs::GetInt("flag"), 1);
}

TEST_F(BFPrefsTest, RecordsRoundTripAsJsonText) {
  SoundOption option;
  option.Music = false;
  option.Volume = 0.5f;
  option.Muted = {3, 4};
  BFPrefs::SaveJson("SoundOption", option);
  // Fields are written in the order they are listed in the macro, without spaces. The stored text
  // is compared whole, so reordering them changes it.
  EXPECT_EQ(BFPrefs::GetString("SoundOption"), R"({"Music":false,"Volume":0.5,"Muted":[3,4]})");
  BFPrefs::Save();
  Reload();

  std::optional<SoundOption> loaded = BFPrefs::LoadJson<SoundOption>("SoundOption");
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->Music);
  EXPECT_EQ(loaded->Volume, 0.5f);
  EXPECT_EQ(loaded->Muted, (std::vector<int>{3, 4}));

  // Fields the stored text lacks keep the record's own defaults.
  BFPrefs::SetString("partial", R"({"Volume":0.1})");
  loaded = BFPrefs::LoadJson<SoundOption>("partial");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(loaded->Music);
  EXPECT_EQ(loaded->Volume, 0.1f);
}

TEST_F(BFPrefsTest, LoadJsonGivesNothingForMissingEmptyOrDamagedText) {
  EXPECT_FALSE(BFPrefs::LoadJson<SoundOption>("missing"));
  BFPrefs::SetString("empty", "");
  // Empty text is treated like a missing key, although the key exists.
  EXPECT_FALSE(BFPrefs::LoadJson<SoundOption>("empty"));

  // Covers a cut-off text, plain words, a wrong field type, JSON that is not an object, and a
  // wrong element inside a list. One bad field rejects the whole record; no half-filled one comes
  // back.
  const char* damaged[] = {"{\"Music\":tru", "not json", R"({"Volume":"loud"})",
                           "null",           "[1,2]",    R"({"Muted":[1,"x"]})"};
  for (const char* text : damaged) {
    BFPrefs::SetString("SoundOption", text);
    engine::ScopedLogCapture log;
    EXPECT_FALSE(BFPrefs::LoadJson<SoundOption>("SoundOption")) << text;
    // The log names the key, which is how a maintainer can tell which record was rejected.
    EXPECT_TRUE(log.Contains("SoundOption")) << text;
    EXPECT_EQ(BFPrefs::GetString("SoundOption"), text);  // the stored text is left for inspection
  }

  BFPrefs::SetInt("number", 4);  // not a text at all
  EXPECT_FALSE(BFPrefs::LoadJson<SoundOption>("number"));
}

TEST_F(BFPrefsTest, SaveJsonOfEmptyTextLeavesTheKey) {
  BFPrefs::SetString("name", R"({"Name":"old"})");
  engine::ScopedLogCapture log;
  // The byte 0xff never occurs in valid UTF-8. Writing the resulting empty text would have wiped
  // the old record, so the key is left alone.
  BFPrefs::SaveJson("name", NameRecord{"bad \xff utf-8"});  // JSON cannot carry it: empty text
  EXPECT_EQ(BFPrefs::GetString("name"), R"({"Name":"old"})");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);  // the refusal is visible
  BFPrefs::SaveJson("fresh", NameRecord{"\xc0"});
  // A refused write must not create the key either, not even with an empty value.
  EXPECT_FALSE(BFPrefs::HasKey("fresh"));
}
