/*
 * Feeds JSON text and files to the override loader and checks the return value, the list of
 * problems and the record's fields against one another. A document is applied key by key: a good
 * key changes its field, while a bad one leaves its field alone, adds a problem and turns the
 * result to false. Most tests start from a freshly built record, so its defaults serve as the
 * baseline for "nothing changed". The later tests take the same path through files on disk,
 * through the builder functions and through the shipped content folder.
 */
#include "game/data/property/property_overrides.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "field_text.h"

namespace {

// Matches a substring in whichever entry holds it, so the tests depend neither on the order of the
// problems nor on their full wording.
bool AnyMentions(const std::vector<std::string>& problems, std::string_view text) {
  return std::any_of(problems.begin(), problems.end(),
                     [&](const std::string& p) { return p.find(text) != std::string::npos; });
}

// Finds a field by the name that VisitFields reports and returns its printed form, which allows
// fields of unlike types to be compared as strings. A name that is not visited gives "<missing>".
std::string FieldTextOf(const BFGamePropertyData& data, std::string_view wanted) {
  std::string text = "<missing>";
  data.VisitFields([&](std::string_view name, const auto& field) {
    if (name == wanted) text = FieldText(field);
  });
  return text;
}

// Owns a file on disk for the length of a scope. The object's own address is part of the file
// name, so two that are alive at once in a process cannot share a path.
class TempFile {
 public:
  explicit TempFile(std::string_view contents)
      : m_Path(std::filesystem::temp_directory_path() /
               ("velmira_tuning_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json")) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before a test opens it.
    std::ofstream(m_Path) << contents;
  }
  ~TempFile() { std::filesystem::remove(m_Path); }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};

}  // namespace

// Each key stands for a kind of field: numbers, flags, text, enums, colours, curves, lists, asset
// references and records. One document sets them together, so a single refused shape shows up in
// the return value and the problem list.
TEST(PropertyOverrides, ChangeFieldsOfEveryShape) {
  BFGamePropertyData data;
  std::vector<std::string> problems;
  bool clean = ApplyOverrides(R"({
    "m_BlockFulldownstepGravity": 2,
    "m_BlockBounceAnim": false,
    "m_MaxShuffleLoopCount": 120,
    "m_FindRandomSeedMaxFieldLevel": 70,
    "m_TestAccountID": "tester",
    "m_LevelTestMapType": "Frog",
    "m_LevelTestStageMapSelectType": 3,
    "m_CellGradientColorTop": [0.5, 0.25, 1],
    "m_NextRoundCurve02": [{"time": 0, "value": 0}, {"time": 1, "value": 2, "inTangent": 2}],
    "m_BlockTypeColorList": [[1, 0, 0, 0.5]],
    "m_WeaponUseForLevelTestAllWeapon": [true, false],
    "m_GradePointDirectValueList": [100, 250],
    "m_BigCandyPieceDestroyMaterial": "Material/BigCandy",
    "m_FontCacheContainer": ["Font/Main", ""],
    "m_CellTweenDataList": [{"HPRate": 0.5, "To": [0, 0, 0]}, {}],
    "m_IngameActorIconStateList": [{"CharacterStateType": "Panic"}]
  })",
                              data, &problems);
  EXPECT_TRUE(clean);
  // The streamed front() is evaluated only if the check fails, and then the list has an entry to
  // show.
  EXPECT_TRUE(problems.empty()) << problems.front();

  EXPECT_EQ(data.m_BlockFulldownstepGravity, 2.0f);
  EXPECT_FALSE(data.m_BlockBounceAnim);
  EXPECT_EQ(data.m_MaxShuffleLoopCount, 120);
  EXPECT_EQ(data.m_FindRandomSeedMaxFieldLevel, 70u);
  EXPECT_EQ(data.m_TestAccountID, "tester");
  // Enums can be given by name, as here, or by number: the next field was written as 3 and reads
  // back as D.
  EXPECT_EQ(data.m_LevelTestMapType, LevelTestMapType::Frog);
  EXPECT_EQ(data.m_LevelTestStageMapSelectType, LevelTestStageMapSelectType::D);
  // The document gave three components; the fourth, alpha, is filled in as 1. The colour list
  // below spells out its alpha of 0.5, and that value is kept.
  EXPECT_EQ(data.m_CellGradientColorTop, engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
  // With cubic Hermite interpolation the halfway point is 0.5 × 2 from the end value, plus -0.125
  // × 2 from the end key's inTangent: 1 - 0.25 = 0.75. A straight line would give 1, so this
  // proves the tangent was read.
  EXPECT_FLOAT_EQ(data.m_NextRoundCurve02.Evaluate(0.5f), 0.75f);
  EXPECT_EQ(FieldTextOf(data, "m_BlockTypeColorList"), "[(1, 0, 0, 0.5)]");
  EXPECT_EQ(data.m_WeaponUseForLevelTestAllWeapon, (std::vector<bool>{true, false}));
  EXPECT_EQ(data.m_GradePointDirectValueList, (std::vector<std::int32_t>{100, 250}));
  EXPECT_EQ(data.m_BigCandyPieceDestroyMaterial.Path(), "Material/BigCandy");
  // An empty string in a list of references still takes up an entry, one that refers to nothing.
  EXPECT_EQ(FieldTextOf(data, "m_FontCacheContainer"), "[Font/Main, none]");
  // Record entries start from the record's defaults.
  EXPECT_EQ(FieldTextOf(data, "m_CellTweenDataList"),
            "[{HPRate: 0.5, Delay: 0.5, Duration: 0.5, To: black, Curve: linear}, "
            "{HPRate: 1, Delay: 0.5, Duration: 0.5, To: white, Curve: linear}]");
  ASSERT_EQ(data.m_IngameActorIconStateList.size(), 1u);
  EXPECT_EQ(data.m_IngameActorIconStateList[0].CharacterStateType, CharacterStateType::Panic);
  // Untouched fields keep their defaults.
  EXPECT_EQ(data.m_BlockFulldownStraightPowFactor, 1.9f);
}

TEST(PropertyOverrides, UnknownKeyIsReportedAndTheRestApplies) {
  BFGamePropertyData data;
  std::vector<std::string> problems;
  // The capture has to exist before the call, as the warnings checked below are written while the
  // document is applied.
  engine::ScopedLogCapture log;
  bool clean = ApplyOverrides(R"({"m_NoSuchField": 1, "m_GoldDivideCount": 4,
                                  "m_CellTweenDataList": [{"HPRate": 0.4, "Colour": [1, 1, 1]}]})",
                              data, &problems);
  EXPECT_FALSE(clean);
  EXPECT_EQ(data.m_GoldDivideCount, 4);
  ASSERT_EQ(data.m_CellTweenDataList.size(), 1u) << "an unknown key inside a record does not refuse it";
  EXPECT_EQ(data.m_CellTweenDataList[0].HPRate, 0.4f);
  // A problem inside a record is reported with its full path, list index included, and counts like
  // one at the top level. Both also reach the log, one warning each.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_TRUE(AnyMentions(problems, "\"m_NoSuchField\""));
  EXPECT_TRUE(AnyMentions(problems, "\"m_CellTweenDataList[0].Colour\""));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("m_NoSuchField"));
  EXPECT_TRUE(log.Contains("GamePropertyData"));
}

TEST(PropertyOverrides, WrongShapesAreReportedAndKeepTheDefault) {
  struct Case {
    const char* key;
    const char* value;
    const char* mentioned;  // expected in the problem text
  };
  // Each row holds one wrong value for one key. 3000000000 is a whole number but exceeds the
  // 2147483647 of a signed 32-bit field, and 1e300 exceeds what a float can hold. Rows with an
  // index in the expected text check that the message points at the faulty element. In the list
  // rows a good first entry is dropped along with the bad second one, because a list is replaced
  // whole or not at all.
  const Case cases[] = {
      {"m_BlockFulldownstepGravity", R"("fast")", "m_BlockFulldownstepGravity"},
      {"m_BlockFulldownstepGravity", "1e300", "range"},
      {"m_BlockBounceAnim", "1", "m_BlockBounceAnim"},
      {"m_MaxShuffleLoopCount", "1.5", "whole number"},
      {"m_MaxShuffleLoopCount", "3000000000", "range"},
      {"m_FindRandomSeedMaxFieldLevel", "-1", "negative"},
      {"m_TestAccountID", "7", "string"},
      {"m_LevelTestMapType", R"("Swamp")", "Swamp"},
      {"m_LevelTestMapType", "31", "0 to 30"},
      {"m_CellGradientColorTop", "[1, 0]", "m_CellGradientColorTop"},
      {"m_CellGradientColorTop", R"([1, 0, "x"])", "m_CellGradientColorTop[2]"},
      {"m_NextRoundCurve01", R"([{"time": 0}])", "m_NextRoundCurve01[0]"},
      {"m_NextRoundCurve01", "0.5", "m_NextRoundCurve01"},
      {"m_BlockTypeColorList", "[[1, 1, 1], true]", "m_BlockTypeColorList[1]"},
      {"m_GradePointDirectValueList", R"({"a": 1})", "array"},
      {"m_BigCandyPieceDestroyMaterial", "null", "m_BigCandyPieceDestroyMaterial"},
      {"m_CellTweenDataList", R"([{"HPRate": 0.2}, {"Delay": "soon"}])", "m_CellTweenDataList[1].Delay"},
      {"m_BoardCellColorInfoList", "[5]", "m_BoardCellColorInfoList[0]"},
  };
  const BFGamePropertyData defaults;
  for (const Case& c : cases) {
    BFGamePropertyData data;
    std::vector<std::string> problems;
    // Builds a document with a single key, for example {"m_MaxShuffleLoopCount": 1.5}.
    std::string text = std::string("{\"") + c.key + "\": " + c.value + "}";
    EXPECT_FALSE(ApplyOverrides(text, data, &problems)) << text;
    ASSERT_EQ(problems.size(), 1u) << text;
    EXPECT_NE(problems[0].find(c.mentioned), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find(std::string(c.key) + " keeps its value"), std::string::npos) << problems[0];
    // Comparing printed text lets one loop cover fields of every type in the table.
    EXPECT_EQ(FieldTextOf(data, c.key), FieldTextOf(defaults, c.key)) << text;
  }
}

TEST(PropertyOverrides, UnusableDocumentsChangeNothing) {
  // The first text is cut off before its closing brace, two are valid JSON but not objects, and
  // one is empty.
  for (const char* text : {"{\"m_GoldDivideCount\": 4", "[1, 2]", "", "42"}) {
    BFGamePropertyData data;
    std::vector<std::string> problems;
    EXPECT_FALSE(ApplyOverrides(text, data, &problems)) << text;
    EXPECT_EQ(problems.size(), 1u) << text;
    // The truncated text already contains the value 4, so a result of 10 shows that no key is
    // applied until the whole document has parsed.
    EXPECT_EQ(data.m_GoldDivideCount, 10) << text;
  }
  BFGamePropertyData data;
  // An empty object is a valid document with nothing to change, and the problem list is optional.
  EXPECT_TRUE(ApplyOverrides("{}", data, nullptr));
}

TEST(PropertyOverrides, BlockAsset) {
  BFBlockPropertyData data;
  std::vector<std::string> problems;
  EXPECT_TRUE(ApplyOverrides(R"({"m_FrogMaxJumpSpeed": 1.5, "m_FrogMoveAnimCurve": []})", data, &problems));
  EXPECT_EQ(data.m_FrogMaxJumpSpeed, 1.5f);
  // An empty array is a valid curve without keys; it replaces the default instead of being
  // refused.
  EXPECT_TRUE(data.m_FrogMoveAnimCurve.Empty());

  // The cache flag is not a serialised field, and an object reference cannot come from a file.
  EXPECT_FALSE(ApplyOverrides(R"({"m_UIBlockObjectCache": true, "m_FrogRoadColorTween": "Tween"})", data, &problems));
  EXPECT_FALSE(data.GetUIBlockObjectCache());
  EXPECT_EQ(data.m_FrogRoadColorTween, nullptr);
  EXPECT_TRUE(AnyMentions(problems, "BlockPropertyData: unknown key \"m_UIBlockObjectCache\""));
  EXPECT_TRUE(AnyMentions(problems, "m_FrogRoadColorTween keeps its value"));
}

TEST(PropertyOverrides, FilesAndBuilders) {
  TempFile file(R"({"m_SoundNextPlayDelayTime": 0.25, "m_Unknown": 0})");
  std::vector<std::string> problems;
  BFGamePropertyData data;
  // False means that something was reported, not that nothing was applied: the known key takes
  // effect all the same.
  EXPECT_FALSE(LoadOverrides(file.Path(), data, &problems));
  EXPECT_EQ(data.m_SoundNextPlayDelayTime, 0.25f);
  EXPECT_EQ(problems.size(), 1u);

  // Started after the first load, so the "m_Unknown" found below was logged by the builder, which
  // has no problem list to hand back.
  engine::ScopedLogCapture log;
  auto built = BuildGamePropertyData(file.Path());
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->m_SoundNextPlayDelayTime, 0.25f);
  EXPECT_TRUE(log.Contains("m_Unknown"));

  // A missing file is reported and leaves the defaults.
  const auto missing = std::filesystem::temp_directory_path() / "velmira_no_such_tuning_file.json";
  // Without this the entry from the first load would still be counted in the size check below.
  problems.clear();
  EXPECT_FALSE(LoadOverrides(missing, data, &problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("velmira_no_such_tuning_file.json"), std::string::npos);
  auto fallback = BuildBlockPropertyData(missing);
  // The builder gives a usable object with the default values even when its file cannot be read.
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->m_FrogMaxJumpSpeed, 2.0f);
}

TEST(PropertyOverrides, ShippedTuningFilesApplyCleanly) {
  const std::filesystem::path content = VELMIRA_TEST_CONTENT_DIR;
  std::vector<std::string> problems;
  BFGamePropertyData game;
  EXPECT_TRUE(LoadOverrides(content / kGamePropertyOverrideFile, game, &problems));
  BFBlockPropertyData block;
  EXPECT_TRUE(LoadOverrides(content / kBlockPropertyOverrideFile, block, &problems));
  // Both loads append to the same list, so this covers the two files at once.
  EXPECT_TRUE(problems.empty()) << problems.front();

  // The board's cell colours must come from the data, not the logged fallback, and the
  // firecracker needs a unit distance for its flight time to mean anything.
  engine::ScopedLogCapture log;
  game.GetBoardCellColorInfo();
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_GT(game.m_GimmickFirecrackerMoveStandardDistance, 0.0f);
}
