/*
 * Checks how long a skill's presentation lasts and how the directions behind it are stored, copied
 * and read from tuning files. The time tests build directions from small step helpers and run them
 * against a fake position lookup, which supplies fixed anchors and records each request. A step's
 * start delay and length are added up, followed by the direction's end delay; only moves ask for
 * positions, since their length depends on distance. The data tests then cover lookup by type,
 * defaults, copying and the parsing of nested records.
 */
#include "game/data/property/skill_property_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "field_text.h"
#include "game/data/property/property_overrides.h"

namespace {

class FakeView : public IBFDirectView {
 public:
  // Switches presentations off. A test that sets it must set it back before timing the next
  // direction on the same view.
  bool ignore = false;
  bool GetIgnoreDirect() const override { return ignore; }
};

// Anchors by kind (the origin for any other kind), remembering what each lookup was given.
class FakePositions : public IBFDirectPositionLookup {
 public:
  // Holds the arguments of one lookup as bare pointers, for comparing addresses only; nothing here
  // owns or reads what they point to.
  struct Call {
    std::uint32_t itemId;
    DirectPositionKind kind;
    const IBFDirectView* view;
    const BFBoardLayout* layout;
    const BFStagePlayState* playState;
    const BFBlockEvent* blocks[3];
  };
  // A test fills in only the kinds it needs. A kind left out sits at the origin, which is how
  // Block01 gets its place.
  std::map<DirectPositionKind, engine::Vector3> anchors;
  // Mutable because the lookup is a const method and still has to record its arguments. Entries
  // pile up over the life of the object, in the order of the requests.
  mutable std::vector<Call> calls;

  engine::Vector3 GetDirectPosition(std::uint32_t itemId, DirectPositionKind kind, const IBFDirectView* view,
                                    const BFBoardLayout* layout, const BFStagePlayState* playState,
                                    const BFBlockEvent* block01, const BFBlockEvent* block02,
                                    const BFBlockEvent* block03) const override {
    calls.push_back({itemId, kind, view, layout, playState, {block01, block02, block03}});
    auto it = anchors.find(kind);
    return it == anchors.end() ? engine::Vector3{0, 0, 0} : it->second;
  }
};

// Fills in only what the timing tests vary and leaves the action's other values at their defaults,
// among them a unit distance of 1.5 and a minimum move time of 1. With the default kinds both ends
// are the same anchor, so the distance is zero.
BFSkillDirectSequenceData Step(float startDelay, float duration, BFSkillDirectActionType action,
                               DirectPositionKind from = DirectPositionKind::PlayerCurrCenter,
                               DirectPositionKind to = DirectPositionKind::PlayerCurrCenter) {
  BFSkillDirectSequenceData step;
  step.m_StartDelayTime = startDelay;
  step.m_Duration = duration;
  step.m_SequenceInfoData.m_ActionType = action;
  step.m_SequenceInfoData.m_SrcTargetType = from;
  step.m_SequenceInfoData.m_DestTargetType = to;
  return step;
}

BFSkillDirectData Direction(BFSkillDirectType type, float endDelay, std::vector<BFSkillDirectSequenceData> steps) {
  BFSkillDirectData d;
  d.m_SkillDirectType = type;
  d.m_EndDelayTime = endDelay;
  d.m_SequenceDataList = std::move(steps);
  return d;
}

class SkillDirectTime : public ::testing::Test {
 protected:
  // The two anchors and the origin form a 3-4-5 triangle, so each distance used below is a whole
  // number.
  SkillDirectTime() {
    // Block01 at the origin, Block02 three units to the right, the weapon icon four units up.
    positions.anchors[DirectPositionKind::Block02] = {3, 0, 0};
    positions.anchors[DirectPositionKind::WeaponIconCenter] = {0, 4, 0};
  }
  // Only the direction and the target index vary here. The item id is 0 and the board, play state
  // and block records are null, which the fake lookup merely stores.
  float Total(const BFSkillDirectData& d, std::int32_t target) const {
    return d.GetTotalDirectTime(target, 0u, &view, nullptr, nullptr, nullptr, nullptr, nullptr, positions);
  }

  FakeView view;
  FakePositions positions;
};

// A normal or thunder step lasts its duration. A move lasts the minimum time plus distance / unit
// distance × duration, so for a move the duration is the time per unit distance and not the whole
// length.
TEST_F(SkillDirectTime, StepsAddTheirDelaysAndLengthsThenTheEndDelay) {
  using A = BFSkillDirectActionType;
  using K = DirectPositionKind;
  struct Case {
    const char* what;
    std::vector<BFSkillDirectSequenceData> steps;
    float endDelay;
    float expected;  // for target 1
  };
  // The first row is 0.2 + 0.5 + 0.3 = 1.0. The curved move is 0.1 + 2.2 = 2.3, the same flight
  // time as a straight one, so the length of the curve itself is not counted. For a move in place
  // the distance term vanishes and the duration of 0.6 has no effect. The row with several steps
  // comes to 0.7 + 2.3 + 0.4 + 0.5 = 3.9.
  const Case cases[] = {
      {"one normal step", {Step(0.2f, 0.5f, A::Normal)}, 0.3f, 1.0f},
      // 1 + 3 / 1.5 × 0.6 with the default action values.
      {"a move over three units", {Step(0.0f, 0.6f, A::MoveTarget, K::Block01, K::Block02)}, 0.0f, 2.2f},
      {"a curved move", {Step(0.1f, 0.6f, A::MoveTargetCurve, K::Block02, K::Block01)}, 0.0f, 2.3f},
      {"a ping-pong move", {Step(0.0f, 0.6f, A::MoveTargetPingPong, K::Block01, K::Block02)}, 0.0f, 2.2f},
      {"thunder lasts its duration", {Step(0.0f, 0.7f, A::Thunder, K::Block01, K::Block02)}, 0.0f, 0.7f},
      {"a move in place takes the base time", {Step(0.0f, 0.6f, A::MoveTarget, K::Block02, K::Block02)}, 0.0f, 1.0f},
      {"several steps in a row",
       {Step(0.2f, 0.5f, A::Normal), Step(0.1f, 0.6f, A::MoveTarget, K::Block01, K::Block02),
        Step(0.0f, 0.4f, A::Thunder)},
       0.5f,
       0.2f + 0.5f + 0.1f + 2.2f + 0.4f + 0.5f},
      {"no steps", {}, 0.3f, 0.3f},
  };
  for (const Case& c : cases) {
    BFSkillDirectData d = Direction(BFSkillDirectType::BlockDestroyOnce, c.endDelay, c.steps);
    // Uses target 1 because flights of target 0 start from another place, which would change the
    // expected distances.
    EXPECT_NEAR(Total(d, 1), c.expected, 1e-5f) << c.what;
    view.ignore = true;
    // Skipping drops the end delay as well: the row without steps goes from 0.3 to exactly 0.
    EXPECT_EQ(Total(d, 1), 0.0f) << c.what << ", presentations skipped";
    // The view is shared by all rows, so a flag left on would turn the next row's time to 0.
    view.ignore = false;
  }
}

TEST_F(SkillDirectTime, FlightsOfTheFirstTargetStartAtTheWeaponIcon) {
  BFSkillDirectData d = Direction(BFSkillDirectType::BlockDestroyYLine, 0.0f,
                                  {Step(0.0f, 0.6f, BFSkillDirectActionType::MoveTarget, DirectPositionKind::Block01,
                                        DirectPositionKind::Block02)});
  // Weapon icon (0, 4) to Block02 (3, 0) is five units: 1 + 5 / 1.5 × 0.6.
  EXPECT_NEAR(Total(d, 0), 3.0f, 1e-5f);
  // Other targets keep the source named in the step: Block01 to Block02 is three units, so 1 + 3 /
  // 1.5 × 0.6 = 2.2.
  EXPECT_NEAR(Total(d, 1), 2.2f, 1e-5f);
  // A later index gives the same time as target 1, so the index matters only for telling the first
  // target from the rest.
  EXPECT_NEAR(Total(d, 5), 2.2f, 1e-5f);
}

TEST_F(SkillDirectTime, OnlyTheMainActionDecidesTheLength) {
  BFSkillDirectSequenceData step = Step(0.0f, 0.5f, BFSkillDirectActionType::Normal);
  BFSkillDirectSequenceInfoData longFlight;
  longFlight.m_ActionType = BFSkillDirectActionType::MoveTarget;
  // Chosen so large that the total would be at least 10 if sub-actions counted, far from the
  // expected 0.5.
  longFlight.m_MoveMinTime = 10.0f;
  longFlight.m_DestTargetType = DirectPositionKind::Block02;
  step.m_SubSequenceInfoDataList = {longFlight};
  EXPECT_FLOAT_EQ(Total(Direction(BFSkillDirectType::BlockDestroyCross, 0.0f, {step}), 1), 0.5f);
  EXPECT_TRUE(positions.calls.empty()) << "a direction without moves needs no anchors";
}

TEST_F(SkillDirectTime, TheLookupGetsTheCallersRecordsAsTheyAre) {
  BFSkillDirectData d = Direction(BFSkillDirectType::BlockDestroyYLine, 0.0f,
                                  {Step(0.0f, 0.6f, BFSkillDirectActionType::MoveTarget,
                                        DirectPositionKind::SkillIconCenter, DirectPositionKind::Block03)});
  // The records are only passed on, so stand-in addresses do.
  int layout = 0, state = 0, b1 = 0, b2 = 0, b3 = 0;
  auto* layoutRecord = reinterpret_cast<const BFBoardLayout*>(&layout);
  auto* stateRecord = reinterpret_cast<const BFStagePlayState*>(&state);
  const BFBlockEvent* blocks[3] = {reinterpret_cast<const BFBlockEvent*>(&b1),
                                   reinterpret_cast<const BFBlockEvent*>(&b2),
                                   reinterpret_cast<const BFBlockEvent*>(&b3)};
  // Target 2 is used so that the weapon icon does not take the place of the source; the first
  // recorded call can then be checked against the SkillIconCenter named in the step.
  d.GetTotalDirectTime(2, 4001u, &view, layoutRecord, stateRecord, blocks[0], blocks[1], blocks[2], positions);

  // One move asks for two anchors, the source first and the destination second.
  ASSERT_EQ(positions.calls.size(), 2u);
  EXPECT_EQ(positions.calls[0].kind, DirectPositionKind::SkillIconCenter);
  EXPECT_EQ(positions.calls[1].kind, DirectPositionKind::Block03);
  for (const auto& call : positions.calls) {
    EXPECT_EQ(call.itemId, 4001u);
    EXPECT_EQ(call.view, &view);
    EXPECT_EQ(call.layout, layoutRecord);
    EXPECT_EQ(call.playState, stateRecord);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(call.blocks[i], blocks[i]);
  }

  // Without a view nothing says to skip: the time is computed (the real lookup then gives the
  // origin for every anchor).
  EXPECT_NEAR(d.GetTotalDirectTime(1, 0u, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, FakePositions{}), 1.0f,
              1e-6f);
}

TEST_F(SkillDirectTime, AZeroOrNegativeUnitDistanceGivesTheBaseTime) {
  // Put into the formula, a unit of 0 would divide by zero, and -1.5 would give 1 - 3 / 1.5 × 0.6
  // = -0.2, a negative time. In both cases the distance term is left out and the minimum move time
  // of 1 remains.
  for (float unit : {0.0f, -1.5f}) {
    BFSkillDirectSequenceData step =
        Step(0.0f, 0.6f, BFSkillDirectActionType::MoveTarget, DirectPositionKind::Block01, DirectPositionKind::Block02);
    step.m_SequenceInfoData.m_MoveStandardDistance = unit;
    float total = Total(Direction(BFSkillDirectType::BlockDestroyOnce, 0.0f, {step}), 1);
    EXPECT_TRUE(std::isfinite(total)) << unit;
    EXPECT_FLOAT_EQ(total, 1.0f) << unit;
  }
}

// The type is the key of the list. Adding refuses a type that is already present as well as a null
// pointer, and leaves the list unchanged in both cases.
TEST(SkillPropertyData, DirectionsAreUniquePerTypeWhenAdded) {
  BFSkillPropertyData data;
  BFSkillDirectData cross = Direction(BFSkillDirectType::BlockDestroyCross, 0.1f, {});
  BFSkillDirectData secondCross = Direction(BFSkillDirectType::BlockDestroyCross, 0.9f, {});
  BFSkillDirectData change = Direction(BFSkillDirectType::BlockChangeCommon, 0.2f, {});

  EXPECT_FALSE(data.HasSkillDirectData(&cross));
  EXPECT_TRUE(data.AddSkillDirectData(&cross));
  EXPECT_FALSE(data.AddSkillDirectData(&secondCross));
  EXPECT_FALSE(data.AddSkillDirectData(&data.m_SkillDirectDataList.front())) << "its own entry is a duplicate too";
  EXPECT_FALSE(data.AddSkillDirectData(nullptr));
  EXPECT_FALSE(data.HasSkillDirectData(nullptr));
  EXPECT_TRUE(data.AddSkillDirectData(&change));
  // Of the five attempts to add, only the first cross and the change direction went in.
  ASSERT_EQ(data.m_SkillDirectDataList.size(), 2u);
  EXPECT_TRUE(data.HasSkillDirectData(&secondCross)) << "matched by type, not by contents";
  // Still 0.1 from the first entry: the refused duplicate with 0.9 did not overwrite it.
  EXPECT_EQ(data.GetSkillDirectData(BFSkillDirectType::BlockDestroyCross)->m_EndDelayTime, 0.1f);
  // A type without an entry gives null, so callers have to check the result before using it.
  EXPECT_EQ(data.GetSkillDirectData(BFSkillDirectType::BlockDestroy5x5), nullptr);

  // A list filled by hand (or by a tuning file) may hold a type twice: the first one counts.
  data.m_SkillDirectDataList.push_back(secondCross);
  // The list now holds cross, change, cross. The search runs from the front, so the 0.9 at the end
  // is not reached.
  EXPECT_EQ(data.GetSkillDirectData(BFSkillDirectType::BlockDestroyCross)->m_EndDelayTime, 0.1f);
}

TEST(SkillPropertyData, Defaults) {
  const BFSkillPropertyData data;
  // Collects each name with its printed value in visiting order, so the comparison pins the set of
  // fields, their order and their defaults. A field added to the record has to be added here too.
  std::vector<std::string> fields;
  data.VisitFields(
      [&](std::string_view name, const auto& field) { fields.push_back(std::string(name) + " " + FieldText(field)); });
  EXPECT_EQ(fields,
            (std::vector<std::string>{"m_SkillDirectDelayTime 0.3", "m_SkillAutoMatchingMoveTime 1",
                                      "m_SkillRotationStartRotationFactor 180", "m_SkillDirectDataList empty"}));

  EXPECT_EQ(FieldText(BFSkillDirectData{}), "{m_SkillDirectType: 0, m_EndDelayTime: 0, m_SequenceDataList: empty}");
  const BFSkillDirectSequenceData step;
  EXPECT_EQ(step.m_StartDelayTime, 0.0f);
  EXPECT_EQ(step.m_Duration, 1.0f);
  EXPECT_TRUE(step.m_SubSequenceInfoDataList.empty());
  // Enums print as their number, so 0 stands for the enumerator with value 0 and not for a missing
  // value. The timing tests above rely on the 1.5 and 1 of the two move fields listed here.
  EXPECT_EQ(FieldText(step.m_SequenceInfoData),
            "{m_ActionType: 0, m_SoundID: 0, m_SoundDelayPlayTime: 0, m_SrcTargetType: 0, m_DestTargetType: 0, "
            "m_EffectType: 0, m_VirtualPosEffectType: 0, m_Value01: 0, m_Value02: 0, m_fValue1: 1, m_fValue2: 1, "
            "m_bValue1: false, m_MoveStandardDistance: 1.5, m_MoveMinTime: 1, m_LookAtForward: true, "
            "m_SkillDirectObjectPrefabList: empty, m_Color: white, m_Scale: 1, m_CurveDirectionType: 0, "
            "m_CurveFactorMin: 0.4, m_CurveFactorMax: 0.6, m_BezierFactor1Min: 0.1, m_BezierFactor1Max: 0.3, "
            "m_BezierFactor2Min: 0.6, m_BezierFactor2Max: 0.8, m_MoveAnim: linear, m_ScaleAnim: linear, "
            "m_AlphaAnim: linear, m_RotationAnimZ: 2 keys}");
  // The printed form gives only the number of keys, so the curve is sampled as well: its two
  // default keys keep the rotation at 0 at the start, middle and end.
  for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(step.m_SequenceInfoData.m_RotationAnimZ.Evaluate(t), 0.0f) << t;
}

TEST(SkillPropertyData, CopyFromTakesEveryField) {
  BFSkillPropertyData source;
  // Each value differs from its default (0.3, 1, 180 and an empty list), so a field that the copy
  // missed would show up in the comparison.
  source.m_SkillDirectDelayTime = 0.7f;
  source.m_SkillAutoMatchingMoveTime = 2.0f;
  source.m_SkillRotationStartRotationFactor = 90.0f;
  source.m_SkillDirectDataList = {Direction(BFSkillDirectType::BlockDestroyDiagonal, 0.4f, {})};
  BFSkillPropertyData target;
  target.CopyFrom(source);
  // Compares the printed form of the whole record, which covers the nested direction without a
  // check for each field.
  EXPECT_EQ(FieldText(target), FieldText(source));
  // A value copy: later changes to the source's list do not reach the copy.
  source.m_SkillDirectDataList.clear();
  EXPECT_EQ(target.m_SkillDirectDataList.size(), 1u);
}

// Nesting runs four levels deep: list, direction, step, action. Enums are given by name in the
// first direction, while the sub-action and the two short entries use numbers.
TEST(SkillPropertyData, TuningFileSetsDirectionsWithTheirStepsAndActions) {
  BFSkillPropertyData data;
  std::vector<std::string> problems;
  EXPECT_TRUE(ApplyOverrides(R"({
    "m_SkillDirectDataList": [
      {"m_SkillDirectType": "BlockChangeCommon", "m_EndDelayTime": 0.3,
       "m_SequenceDataList": [
         {"m_StartDelayTime": 0.1, "m_Duration": 0.6,
          "m_SequenceInfoData": {"m_ActionType": "MoveTargetCurve", "m_SrcTargetType": "SkillIconCenter",
                                 "m_DestTargetType": "Block01", "m_EffectType": "CandyLightningSphere",
                                 "m_VirtualPosEffectType": "CandyRainbowHit", "m_CurveDirectionType": "Random",
                                 "m_SkillDirectObjectPrefabList": ["Prefab/Effect/Skill_Fly"]},
          "m_SubSequenceInfoDataList": [{"m_EffectType": 11}]}]},
      {"m_SkillDirectType": 100},
      {"m_SkillDirectType": 10}
    ]})",
                             data, &problems))
      << problems.front();
  ASSERT_EQ(data.m_SkillDirectDataList.size(), 3u);
  const BFSkillDirectData& change = data.m_SkillDirectDataList[0];
  EXPECT_EQ(change.m_SkillDirectType, BFSkillDirectType::BlockChangeCommon);
  // The sizes are asserted and not merely expected, because the lines that follow index into the
  // lists.
  ASSERT_EQ(change.m_SequenceDataList.size(), 1u);
  const BFSkillDirectSequenceInfoData& action = change.m_SequenceDataList[0].m_SequenceInfoData;
  EXPECT_EQ(action.m_ActionType, BFSkillDirectActionType::MoveTargetCurve);
  EXPECT_EQ(action.m_SrcTargetType, DirectPositionKind::SkillIconCenter);
  EXPECT_EQ(action.m_DestTargetType, DirectPositionKind::Block01);
  EXPECT_EQ(action.m_EffectType, BFSkillDirectEffectType::CandyLightningSphere);
  EXPECT_EQ(action.m_VirtualPosEffectType, ShockWaveShape::CandyRainbowHit);
  EXPECT_EQ(action.m_CurveDirectionType, CurveDirectionType::Random);
  EXPECT_EQ(action.m_SkillDirectObjectPrefabList, std::vector<std::string>{"Prefab/Effect/Skill_Fly"});
  EXPECT_EQ(action.m_MoveStandardDistance, 1.5f) << "keys left out keep the action's defaults";
  ASSERT_EQ(change.m_SequenceDataList[0].m_SubSequenceInfoDataList.size(), 1u);
  // The number 11 is valid for an effect type, although the same number is refused as a direction
  // type further down: each enum has its own set of accepted values.
  EXPECT_EQ(change.m_SequenceDataList[0].m_SubSequenceInfoDataList[0].m_EffectType, BFSkillDirectEffectType::Smoke);
  // The direction types have gaps in their numbering: 10 and 100 are accepted while 11 is not, so
  // a check against the highest value alone would not be enough.
  EXPECT_EQ(data.m_SkillDirectDataList[1].m_SkillDirectType, BFSkillDirectType::BlockChangeCommon);
  EXPECT_EQ(data.m_SkillDirectDataList[2].m_SkillDirectType, BFSkillDirectType::BlockDestroy5x5);

  // Kinds outside the list are refused; the whole list then keeps what it held.
  for (const char* kind : {"11", "-1", R"("BlockDestroyEverything")", "1.5"}) {
    // A new record starts with an empty list, so an empty list afterwards means that the faulty
    // entry was not added in part.
    BFSkillPropertyData fresh;
    // Drops the entries of the round before, so the count of one below belongs to this kind alone.
    problems.clear();
    // The kind is inserted as raw JSON, which is why the name carries its own quotes. The first
    // round gives {"m_SkillDirectDataList": [{"m_SkillDirectType": 11}]}.
    std::string text = std::string(R"({"m_SkillDirectDataList": [{"m_SkillDirectType": )") + kind + "}]}";
    EXPECT_FALSE(ApplyOverrides(text, fresh, &problems)) << kind;
    EXPECT_TRUE(fresh.m_SkillDirectDataList.empty()) << kind;
    ASSERT_EQ(problems.size(), 1u) << kind;
    EXPECT_NE(problems[0].find("m_SkillDirectDataList[0].m_SkillDirectType"), std::string::npos) << problems[0];
  }
}

}  // namespace
