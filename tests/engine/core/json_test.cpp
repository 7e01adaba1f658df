/*
 * Turns records into JSON text and back, and checks the exact output, the defaults, the error
 * messages and the handling of broken text. Records describe their fields in three ways: a macro
 * inside the struct, a macro beside it, and a handwritten friend function for private members.
 * FromJson reads into an existing record and returns a result that is either true or carries an
 * error naming the place. Most tests compare whole records, which shows that a failed read left
 * every field as it was.
 */
#include "engine/core/json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace engine;

namespace {

// The underlying type sets the range a JSON number may have: 200 fits into eight unsigned bits,
// while 256 is refused further down.
enum class RewardKind : std::uint8_t { Gold = 0, Item = 3, Stamina = 200 };

struct Reward {
  std::uint32_t ItemUID = 0;
  int Count = 1;
  RewardKind Kind = RewardKind::Gold;
  bool operator==(const Reward&) const = default;
  VELMIRA_JSON_FIELDS(Reward, ItemUID, Count, Kind)
};

// Holds one field of each supported kind. Several defaults differ from zero, so a missing field
// that was zeroed instead of kept would be noticed.
struct StageRecord {
  int Level = 1;
  std::string Name = "default";
  float Speed = 1.5f;
  double Ratio = 0.25;
  bool Cleared = false;
  std::int64_t Score = 0;
  std::vector<Reward> Rewards;
  std::map<std::string, int> Counters;
  std::map<int, std::string> ByLevel;
  std::optional<int> Best;
  std::optional<Reward> Bonus;
  std::vector<std::vector<float>> Grid;

  // Compares floating-point fields exactly, so the round trip has to give back the very same
  // values, not close ones.
  bool operator==(const StageRecord&) const = default;
};

// The namespace-scope form, as used for records that cannot be edited.
VELMIRA_JSON_RECORD(StageRecord, Level, Name, Speed, Ratio, Cleared, Score, Rewards, Counters, ByLevel, Best, Bonus,
                    Grid)

// JSON names that differ from the members, on private fields.
class PushOption {
 public:
  PushOption() = default;
  PushOption(bool on, int hour) : m_On(on), m_Hour(hour) {}
  bool On() const { return m_On; }
  int Hour() const { return m_Hour; }

 private:
  bool m_On = true;
  int m_Hour = 9;
  // The pointer parameter is unnamed and only selects the overload by type. Being a friend, the
  // function may name the private members. The tuple's order is the output order: Zeta comes first
  // although it sorts after Alpha and its member is declared second.
  friend auto VelmiraJsonFields(const PushOption*) {
    return std::make_tuple(MakeJsonField("Zeta", &PushOption::m_Hour), MakeJsonField("Alpha", &PushOption::m_On));
  }
};

// Every field differs from its default, and many sit at an edge: the smallest 64-bit integer, the
// largest 32-bit unsigned one, an empty map key, negative map keys, an empty inner list, and text
// with quotes and non-ASCII letters.
StageRecord FullStage() {
  StageRecord s;
  s.Level = -12;
  s.Name = "주방 \"꾸미기\"";
  s.Speed = 0.1f;
  s.Ratio = 1.0 / 3.0;
  s.Cleared = true;
  s.Score = std::numeric_limits<std::int64_t>::min();
  s.Rewards = {{std::numeric_limits<std::uint32_t>::max(), 5, RewardKind::Stamina}, {25089, 0, RewardKind::Item}};
  s.Counters = {{"fail", 3}, {"", 0}};
  s.ByLevel = {{-3, "minus"}, {0, "zero"}, {1200, "big"}};
  // An optional that holds zero, which must not come back as an empty one.
  s.Best = 0;
  s.Bonus = Reward{7, 2, RewardKind::Gold};
  s.Grid = {{}, {std::numeric_limits<float>::max(), -0.5f}};
  return s;
}

}  // namespace

TEST(Json, OutputIsCompactAndInDeclarationOrder) {
  EXPECT_EQ(ToJson(PushOption(false, 21)), R"({"Zeta":21,"Alpha":false})");
  EXPECT_EQ(ToJson(Reward{25089, 3, RewardKind::Item}), R"({"ItemUID":25089,"Count":3,"Kind":3})");

  StageRecord s;
  s.Speed = 0.1f;
  s.ByLevel = {{-3, "a"}};
  // The float is written as 0.1, not with the extra digits it shows once widened to double.
  // Integer map keys become strings, since JSON allows no other keys, and empty optionals become
  // null.
  EXPECT_EQ(ToJson(s), R"({"Level":1,"Name":"default","Speed":0.1,"Ratio":0.25,"Cleared":false,"Score":0,"Rewards":[],)"
                       R"("Counters":{},"ByLevel":{"-3":"a"},"Best":null,"Bonus":null,"Grid":[]})");
}

TEST(Json, EverySupportedKindRoundTrips) {
  const StageRecord original = FullStage();
  StageRecord read;
  // Reads into a fresh record, so every value that matches must have come from the text.
  JsonResult r = FromJson(ToJson(original), read);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(read, original);

  PushOption option;
  ASSERT_TRUE(FromJson(ToJson(PushOption(false, 21)), option));
  EXPECT_FALSE(option.On());
  EXPECT_EQ(option.Hour(), 21);
}

TEST(Json, MissingFieldsKeepDefaultsAndUnknownFieldsAreSkipped) {
  StageRecord s;
  JsonResult r = FromJson(R"({"Unknown":{"deep":[1,{"x":null}]},"Level":7,"Rewards":[{"Count":4}],"Extra":"x"})", s);
  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(s.Level, 7);
  EXPECT_EQ(s.Name, "default");
  EXPECT_EQ(s.Speed, 1.5f);
  ASSERT_EQ(s.Rewards.size(), 1u);
  // A new list element starts from its own defaults: Count is read as 4, and ItemUID stays 0.
  EXPECT_EQ(s.Rewards[0].Count, 4);
  EXPECT_EQ(s.Rewards[0].ItemUID, 0u);

  // A null optional clears it; a list read replaces the old one rather than appending.
  s.Best = 5;
  ASSERT_TRUE(FromJson(R"({"Best":null,"Rewards":[]})", s));
  EXPECT_FALSE(s.Best);
  EXPECT_TRUE(s.Rewards.empty());
  // An empty object changes nothing: Level is still the 7 from the first read.
  ASSERT_TRUE(FromJson("{}", s));
  EXPECT_EQ(s.Level, 7);

  // Integers are fine where a float is expected.
  ASSERT_TRUE(FromJson(R"({"Speed":2,"Ratio":-4})", s));
  EXPECT_EQ(s.Speed, 2.0f);
  EXPECT_EQ(s.Ratio, -4.0);
}

TEST(Json, AWrongValueNamesTheFieldAndChangesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"Level":"7"})", "Level: expected an integer, got string"},
      {R"({"Level":1.5})", "Level: expected an integer, got number"},
      {R"({"Level":3000000000})", "Level: integer out of range"},
      {R"({"Score":18446744073709551615})", "Score: integer out of range"},
      {R"({"Rewards":[{"ItemUID":-1}]})", "Rewards[0].ItemUID: integer out of range"},
      {R"({"Rewards":[{"Kind":256}]})", "Rewards[0].Kind: integer out of range"},
      {R"({"Cleared":1})", "Cleared: expected true or false, got integer"},
      {R"({"Name":null})", "Name: expected a string, got null"},
      {R"({"Speed":1e39})", "Speed: number out of range"},
      {R"({"Rewards":[{"Count":1},{"Count":"x"}]})", "Rewards[1].Count: expected an integer"},
      {R"({"Rewards":{"Count":1}})", "Rewards: expected an array, got object"},
      {R"({"Counters":[1]})", "Counters: expected an object, got array"},
      {R"({"Counters":{"fail":true}})", "Counters[\"fail\"]: expected an integer"},
      {R"({"ByLevel":{"x":"a"}})", "ByLevel[\"x\"]: map key is not an integer"},
      {R"({"ByLevel":{"+1":"a"}})", "ByLevel[\"+1\"]: map key is not an integer"},
      {R"({"ByLevel":{"99999999999":"a"}})", "ByLevel[\"99999999999\"]: map key is not an integer"},
      {R"({"Bonus":{"Count":[]}})", "Bonus.Count: expected an integer, got array"},
      {R"({"Grid":[[1],[2,"3"]]})", "Grid[1][1]: expected a number, got string"},
      {R"([1,2])", "expected an object, got array"},
  };
  // The expected text is searched for inside the message, so a case may give just its beginning.
  // Paths join members with dots and put list indexes and map keys in brackets.
  for (const auto& [text, expected] : cases) {
    // Starts from a filled record, so a read that cleared or partly replaced a field before
    // failing would show in the comparison.
    StageRecord s = FullStage();
    s.Level = 42;
    JsonResult r = FromJson(text, s);
    EXPECT_FALSE(r) << text;
    EXPECT_NE(r.error.find(expected), std::string::npos) << text << " gave: " << r.error;
    StageRecord unchanged = FullStage();
    unchanged.Level = 42;
    EXPECT_EQ(s, unchanged) << text;
  }

  StageRecord s;
  // Level is valid and comes first in the text, yet it must keep its default of 1 because Name
  // fails after it.
  EXPECT_FALSE(FromJson(R"({"Level":9,"Name":5})", s));
  EXPECT_EQ(s.Level, 1) << "a valid field before the bad one is not applied";
}

TEST(Json, BrokenTextIsAnErrorNotAThrow) {
  // In the raw literal the \xFF stays a backslash and three characters, which is no escape that
  // JSON knows.
  for (const char* text : {"", "{", R"({"Level":})", "nul", "{} trailing", R"({"Name":"\xFF"})", "{'Level':1}"}) {
    StageRecord s;
    JsonResult r;
    EXPECT_NO_THROW(r = FromJson(text, s));
    EXPECT_FALSE(r) << text;
    EXPECT_NE(r.error.find("invalid JSON"), std::string::npos) << r.error;
    EXPECT_EQ(s, StageRecord{});
  }
}

TEST(Json, TextThatIsNotUtf8GivesEmptyOutputAndAnError) {
  StageRecord s;
  // The byte 0xFF never occurs in valid UTF-8, so the name cannot be written as JSON text.
  s.Name = "\xFF broken";
  ScopedLogCapture log;
  EXPECT_EQ(ToJson(s), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}
