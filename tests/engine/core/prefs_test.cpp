/*
 * Tests the key-value preference store through its two faces, the static PlayerPrefs calls and the
 * Prefs object that Prefs::Current() returns. Values are set in memory, Save writes them to one
 * JSON file in the data folder, and a reload drops the store so that the file is read again.
 * Damaged files and leftovers are written straight into the folder, failing saves come from a
 * fault switch, and results are read back from files and captured log lines. The folder setting,
 * the current store and the fault switch outlive a test object, so the fixture sets them before a
 * test and puts them back afterwards.
 */
#include "engine/core/prefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/data_folder.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "temp_folder.h"

using namespace engine;
using services_test::FileNames;
using services_test::ReadAll;
using services_test::TempFolder;
using services_test::WriteAll;
namespace fs = std::filesystem;

namespace {

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is set before the store is dropped, so a store created after the reset looks in
    // the temporary folder and not in the one used before.
    DataFolder::SetSetting(m_Temp.Path());
    Prefs::ResetCurrent();
    Prefs::SetSaveFaultForTests(Prefs::SaveFault::None);
  }
  void TearDown() override {
    // Clears the fault here as well, so that a test that ends early cannot hand it to the next
    // one. TearDown runs before m_Temp is destroyed, so the folder still exists at this point.
    Prefs::SetSaveFaultForTests(Prefs::SaveFault::None);
    Prefs::ResetCurrent();
    DataFolder::Reset();
  }

  fs::path File() const { return m_Temp.Path() / Prefs::kFileName; }
  // What a new start of the game would see.
  static Prefs& Reload() {
    // Unsaved changes go with the old store. Fetch the store again after this call instead of
    // using a reference taken before it.
    Prefs::ResetCurrent();
    return Prefs::Current();
  }

  TempFolder m_Temp;
};

// Comparing with == would call -0.0f and 0.0f equal and miss a lost sign; the bytes differ in the
// sign bit.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

TEST_F(PrefsTest, ValuesOfEveryKindSurviveASaveAndAReload) {
  // Values that a text format loses easily: fractions without an exact decimal form, a negative
  // zero, both ends of the range, the smallest denormal, and infinities, for which JSON has no
  // number.
  const float floats[] = {0.1f,
                          1.0f / 3.0f,
                          -0.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  std::vector<std::uint8_t> bytes;
  // Counts down from 255 to 0, so all 256 byte values occur, among them zero and bytes that are
  // not valid UTF-8 by themselves.
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));

  PlayerPrefs::SetInt("min", std::numeric_limits<std::int32_t>::min());
  PlayerPrefs::SetInt("max", std::numeric_limits<std::int32_t>::max());
  for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
  // Kept out of the array because the test asks that it stays a NaN, not that its bits stay the
  // same.
  PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  PlayerPrefs::SetString("VelmiraTranslate1", "한국어 텍스트 \"quoted\"\n\ttab \\ 😀");
  PlayerPrefs::SetString("언어", "日本語");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetBytes("bytes", bytes);
  PlayerPrefs::SetBytes("no bytes", {});
  ASSERT_TRUE(PlayerPrefs::Save());

  Prefs& p = Reload();
  EXPECT_EQ(p.GetInt("min"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(p.GetInt("max"), std::numeric_limits<std::int32_t>::max());
  for (size_t i = 0; i < std::size(floats); ++i) {
    // The default of 42 is none of the stored values, so a lost key shows up as a mismatch.
    EXPECT_TRUE(SameBits(p.GetFloat("f" + std::to_string(i), 42.0f), floats[i])) << floats[i];
  }
  EXPECT_TRUE(std::isnan(p.GetFloat("nan")));
  EXPECT_EQ(p.GetString("VelmiraTranslate1"), "한국어 텍스트 \"quoted\"\n\ttab \\ 😀");
  EXPECT_EQ(p.GetString("언어"), "日本語");
  EXPECT_TRUE(p.HasKey("empty"));
  EXPECT_EQ(p.GetString("empty", "default"), "");
  EXPECT_EQ(p.GetBytes("bytes"), bytes);
  // An empty list is a stored value, unlike the empty result that a missing key gives.
  EXPECT_EQ(p.GetBytes("no bytes"), std::vector<std::uint8_t>{});
  EXPECT_FALSE(p.HasKey("VELMIRATRANSLATE1")) << "keys are case-sensitive";
}

TEST_F(PrefsTest, NothingReachesTheDiskBeforeSave) {
  PlayerPrefs::SetInt("Seen", 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("Seen"));
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_FALSE(Reload().HasKey("Seen"));

  // Likewise a change after a save is lost without another save.
  Prefs::Current().SetInt("Seen", 1);
  ASSERT_TRUE(Prefs::Current().Save());
  Prefs::Current().SetInt("Seen", 2);
  Prefs::Current().DeleteKey("Seen");
  EXPECT_EQ(Reload().GetInt("Seen"), 1);
}

TEST_F(PrefsTest, MissingOrWrongKindGivesTheDefault) {
  Prefs& p = Prefs::Current();
  p.SetString("text", "5");
  p.SetInt("int", 5);
  p.SetFloat("float", 5.0f);
  // The first four characters are valid base64, but '!' is outside its alphabet. GetBytes must
  // refuse the whole text, not return the part it could decode.
  p.SetString("not base64", "Zm9v!");

  EXPECT_EQ(p.GetInt("missing", 7), 7);
  EXPECT_EQ(p.GetInt("missing"), 0);
  // Kinds are not converted: the text "5" is not parsed and 5.0f is not rounded, though both could
  // give 5.
  EXPECT_EQ(p.GetInt("text", 7), 7);
  EXPECT_EQ(p.GetInt("float", 7), 7);
  EXPECT_EQ(p.GetFloat("int", 0.5f), 0.5f);
  EXPECT_EQ(p.GetFloat("text", 0.5f), 0.5f);
  EXPECT_EQ(p.GetString("int", "d"), "d");
  EXPECT_EQ(p.GetString("missing"), "");
  EXPECT_FALSE(p.GetBytes("int"));
  EXPECT_FALSE(p.GetBytes("not base64"));
  EXPECT_FALSE(p.GetBytes("missing"));

  // Writing a key replaces the value and its kind.
  p.SetInt("text", 9);
  EXPECT_EQ(p.GetInt("text"), 9);
  EXPECT_EQ(p.GetString("text", "gone"), "gone");
}

TEST_F(PrefsTest, DeletionsAreSavedLikeAnyOtherChange) {
  Prefs& p = Prefs::Current();
  p.SetInt("a", 1);
  p.SetInt("b", 2);
  ASSERT_TRUE(p.Save());
  p.DeleteKey("a");
  // Deleting an unknown key must be harmless: the save after it succeeds and b keeps its value.
  p.DeleteKey("never there");
  ASSERT_TRUE(p.Save());
  EXPECT_FALSE(Reload().HasKey("a"));
  EXPECT_EQ(Prefs::Current().GetInt("b"), 2);

  Prefs::Current().DeleteAll();
  ASSERT_TRUE(Prefs::Current().Save());
  EXPECT_FALSE(Reload().HasKey("b"));
}

TEST_F(PrefsTest, SavingBeforeReadingKeepsTheStoredValues) {
  Prefs::Current().SetInt("account", 77);
  ASSERT_TRUE(Prefs::Current().Save());
  // Nothing is read between the reload and the save. A store that put off loading until the first
  // read would write an empty file here.
  ASSERT_TRUE(Reload().Save());  // a quit right after start
  EXPECT_EQ(Reload().GetInt("account"), 77);
}

TEST_F(PrefsTest, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile) {
  for (auto fault : {Prefs::SaveFault::Write, Prefs::SaveFault::Sync, Prefs::SaveFault::Rename}) {
    SCOPED_TRACE(static_cast<int>(fault));
    Prefs::SetSaveFaultForTests(Prefs::SaveFault::None);
    // Empties the store in memory, so a round does not build on the value the previous one saved.
    Reload().DeleteAll();
    Prefs::Current().SetString("account", "old");
    ASSERT_TRUE(Prefs::Current().Save());
    const std::string before = ReadAll(File());

    Prefs::Current().SetString("account", "new");
    Prefs::SetSaveFaultForTests(fault);
    // Opened after the good save, so the single error counted below belongs to the failing one.
    ScopedLogCapture log;
    EXPECT_FALSE(Prefs::Current().Save());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_EQ(FileNames(m_Temp.Path()), std::vector<std::string>{Prefs::kFileName});
    EXPECT_EQ(ReadAll(File()), before);
    EXPECT_EQ(Prefs::Current().GetString("account"), "new") << "the value stays for the next try";

    Prefs::SetSaveFaultForTests(Prefs::SaveFault::None);
    ASSERT_TRUE(Prefs::Current().Save());
    EXPECT_EQ(Reload().GetString("account"), "new");
  }
}

TEST_F(PrefsTest, ADamagedFileGivesEmptyPreferencesAndIsKeptAside) {
  // The contents fail at different stages: no JSON, JSON that stops halfway, valid JSON whose top
  // is not an object, no bytes at all, and bytes that are not UTF-8 inside a well-formed object.
  const std::pair<std::string, const char*> cases[] = {
      {"\x01\x02 not json at all", "garbage"},
      {R"({"account":{"string":"abc"},"Seen":{"int":)", "truncated JSON"},
      {R"([{"int":1}])", "array at the top"},
      {R"("just a text")", "text at the top"},
      {"", "empty file"},
      {"{\"k\":{\"string\":\"\xFF\xFE\"}}", "invalid UTF-8"},
  };
  const fs::path aside = m_Temp.Path() / "prefs.json.damaged";
  for (const auto& [content, why] : cases) {
    SCOPED_TRACE(why);
    // Without this, the copy from the previous round would hold the plain name, the new one would
    // get a numbered name, and the comparison below would see old content.
    fs::remove(aside);
    WriteAll(File(), content);
    ScopedLogCapture log;
    Prefs& p = Reload();
    // The truncated case holds a complete "account" entry before the cut, so this also shows that
    // nothing is salvaged from a file that does not parse.
    EXPECT_FALSE(p.HasKey("account"));
    EXPECT_FALSE(p.HasKey("Seen"));
    EXPECT_GE(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("damaged"));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(ReadAll(aside), content);

    p.SetInt("Seen", 1);
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(ReadAll(aside), content) << "saving must not touch the kept file";
    EXPECT_EQ(Reload().GetInt("Seen"), 1);
  }
}

TEST_F(PrefsTest, AnEarlierDamagedCopyIsNotReplaced) {
  WriteAll(File(), "first damage");
  // The result does not matter. Asking for a key makes sure the file has been read, whether that
  // happens on creation or on first use.
  Reload().HasKey("x");
  WriteAll(File(), "second damage");
  Reload().HasKey("x");
  EXPECT_EQ(ReadAll(m_Temp.Path() / "prefs.json.damaged"), "first damage");
  EXPECT_EQ(ReadAll(m_Temp.Path() / "prefs.json.damaged.2"), "second damage");
}

TEST_F(PrefsTest, UnreadableValuesAreSkippedAndTheOriginalIsKept) {
  // Five entries are unreadable: a number given as text, 3000000000, which is above the int32
  // maximum of 2147483647, a value without a kind, one with two kinds, and one of an unknown kind.
  // The other two must still load.
  const std::string content = R"({"good":{"int":3},"text":{"int":"3"},"big":{"int":3000000000},"untagged":5,)"
                              R"("two tags":{"int":1,"float":1.0},"odd tag":{"bool":true},"name":{"string":"민지"}})";
  WriteAll(File(), content);
  ScopedLogCapture log;
  Prefs& p = Reload();
  EXPECT_EQ(p.GetInt("good"), 3);
  EXPECT_EQ(p.GetString("name"), "민지");
  for (const char* key : {"text", "big", "untagged", "two tags", "odd tag"}) EXPECT_FALSE(p.HasKey(key)) << key;
  EXPECT_TRUE(log.Contains("5 unreadable value(s)"));
  // The next save would drop the five skipped values, so the whole original has to survive under
  // another name.
  EXPECT_EQ(ReadAll(m_Temp.Path() / "prefs.json.damaged"), content);
}

TEST_F(PrefsTest, AFileThatCannotBeMovedAsideIsNeverOverwritten) {
  // 100 earlier copies take every name the damaged file could be kept under.
  WriteAll(File(), "damaged");
  WriteAll(m_Temp.Path() / "prefs.json.damaged", "");
  for (int n = 2; n <= 100; ++n) WriteAll(m_Temp.Path() / ("prefs.json.damaged." + std::to_string(n)), "");
  ScopedLogCapture log;
  Prefs& p = Reload();
  p.SetInt("Seen", 1);
  // The file still holds the sole copy of the damaged content, so Save has to fail instead of
  // replacing it.
  EXPECT_FALSE(p.Save());
  EXPECT_EQ(ReadAll(File()), "damaged");
  EXPECT_GE(log.Count(LogLevel::Error), 1u);
}

// Bad text is refused when it is set, not when it is saved: the call returns false, logs one error
// and stores nothing, so good values can still be saved.
TEST_F(PrefsTest, TextThatIsNotUtf8IsRefusedAndDoesNotSpoilTheSave) {
  Prefs& p = Prefs::Current();
  ScopedLogCapture log;
  EXPECT_FALSE(p.SetString("bad", "\xC0\xAF"));    // overlong "/"
  EXPECT_FALSE(p.SetString("\xED\xA0\x80", "x"));  // surrogate as a key
  EXPECT_FALSE(p.SetString("cut", "\xEA\xB0"));    // cut-off Korean syllable
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
  EXPECT_FALSE(p.HasKey("bad"));
  EXPECT_TRUE(p.SetString("ok", "가"));
  EXPECT_TRUE(p.Save());
  EXPECT_EQ(Reload().GetString("ok"), "가");
}

TEST_F(PrefsTest, WithoutADataFolderValuesLiveInMemoryAndSaveFails) {
  WriteAll(m_Temp.Path() / "file", "x");
  // The parent of this path is a regular file, so the folder can be neither found nor created.
  DataFolder::SetSetting(m_Temp.Path() / "file" / "velmira");
  ScopedLogCapture log;
  Prefs& p = Reload();
  p.SetInt("a", 1);
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_FALSE(p.Save());
  EXPECT_GE(log.Count(LogLevel::Error), 2u);
}

TEST_F(PrefsTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextLoad) {
  Prefs::Current().SetInt("Seen", 1);
  ASSERT_TRUE(Prefs::Current().Save());
  // What a save killed before its rename leaves, beside names that only look alike.
  const std::string stale[] = {"prefs.json.tmp.a1B2c3", "prefs.json.tmp.ZZZZZZ"};
  // Near misses of the stale pattern, which is the file name, ".tmp." and six letters or digits: a
  // suffix of five, one of eight, another base name, and six characters with punctuation.
  const std::string kept[] = {"prefs.json.tmp.short", "prefs.json.tmp.toolong1", "other.json.tmp.a1B2c3",
                              "prefs.json.tmp.a-b_c."};
  for (const auto& name : stale) WriteAll(m_Temp.Path() / name, "{\"Seen\":");
  for (const auto& name : kept) WriteAll(m_Temp.Path() / name, "not ours");
  // The suffix has six letters and fits the pattern, but a directory must be left alone.
  fs::create_directory(m_Temp.Path() / "prefs.json.tmp.folder");

  ScopedLogCapture log;
  EXPECT_EQ(Reload().GetInt("Seen"), 1);
  std::vector<std::string> expected(std::begin(kept), std::end(kept));
  expected.push_back(Prefs::kFileName);
  expected.push_back("prefs.json.tmp.folder");
  // Both lists are sorted so that the comparison does not depend on the order of the directory
  // listing.
  std::sort(expected.begin(), expected.end());
  std::vector<std::string> names = FileNames(m_Temp.Path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);
  EXPECT_TRUE(log.Contains("unfinished save"));
}

TEST_F(PrefsTest, AnEngineRunHasItsOwnStoreThatGoesWithIt) {
  Prefs::Current().SetInt("Saved", 1);
  ASSERT_TRUE(Prefs::Current().Save());
  Prefs::Current().SetInt("Unsaved", 1);
  {
    // While an engine exists, Current() returns its store instead of the outer one, so the file's
    // value is visible and the outer store's unsaved one is not.
    Engine first;
    EXPECT_EQ(Prefs::Current().GetInt("Saved"), 1) << "read from the disk";
    EXPECT_FALSE(Prefs::Current().HasKey("Unsaved"));
    // Not saved, so the second engine cannot find it on the disk either.
    Prefs::Current().SetInt("Run", 1);
  }
  {
    Engine second;
    EXPECT_FALSE(Prefs::Current().HasKey("Run")) << "a new run starts clean";
  }
  EXPECT_TRUE(Prefs::Current().HasKey("Unsaved")) << "the store without an engine is another one";
}
