/*
 * Pins down the game-wide tuning record: field positions and defaults, the reset of the debug
 * switches, copying, and the lookups and timing formulas that read the fields. The tests for
 * order, reset and copy walk the record with VisitFields and compare flags or FieldText output, so
 * they reach fields that are not named here. The formula tests start from a fresh record and
 * change only what a case needs, so many expected numbers rest on the defaults. A new field
 * changes the expected count and shifts the positions of the samples declared after it.
 */
#include "game/data/property/game_property_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "field_text.h"

namespace {

struct FieldInfo {
  std::size_t number;  // 1-based declaration position
  std::string text;
};

// Visits the record once and files each field's position and text under its name. The transparent
// comparator lets find take a C string without building a std::string first.
template <typename Asset>
std::map<std::string, FieldInfo, std::less<>> Describe(const Asset& asset) {
  std::map<std::string, FieldInfo, std::less<>> fields;
  std::size_t number = 0;
  asset.VisitFields([&](std::string_view name, const auto& field) {
    // The position advances before emplace runs, and emplace keeps the first entry for a repeated
    // name. Duplicates therefore leave the map smaller than the number of visited fields, which
    // the size check relies on.
    fields.emplace(std::string(name), FieldInfo{++number, FieldText(field)});
  });
  return fields;
}

// An opaque grey whose level marks which list entry came back; any level below 1 differs from
// white, the colour lookups' fallback.
engine::Color Shade(float v) { return {v, v, v, 1.0f}; }

// Delay works as a tag here: the lookup tests read it to tell which band was returned.
CellDecoTweenData Band(float rate, float delay) {
  CellDecoTweenData d;
  d.HPRate = rate;
  d.Delay = delay;
  return d;
}

}  // namespace

TEST(GamePropertyData, FieldsInDeclarationOrderWithTheirDefaults) {
  struct Sample {
    std::size_t number;
    const char* name;
    const char* text;
  };
  const Sample samples[] = {
      {1, "m_DebugSwapMode", "false"},
      {17, "m_DebugRaidMonsterDamagePerBlock", "1"},
      {22, "m_LevelTestStageMapSelectType", "0"},
      {23, "m_LevelTestCount", "500"},
      {26, "m_LevelTestMapType", "0"},
      {27, "m_WeaponUseForLevelTestAllWeapon", "6 × true"},
      {28, "m_StageToolWinRateCheckTestRate", "0.01"},
      {31, "m_TestAccountID", "\"\""},
      {40, "m_FindRandomSeedMaxFieldLevel", "60u"},
      {43, "m_DebugUseZoveSkillForTool", "true"},
      {46, "m_UseBlockAnimation", "true"},
      {51, "m_BossNextPhaseDelayTime", "1"},
      {52, "m_CheckCandyrainbowPlacementRate", "0.5"},
      {54, "m_MaxShuffleLoopCountForSettingBoard", "500"},
      {64, "m_SkillEffectAlphaAnimationCurve", "no keys"},
      {66, "m_SkillEffectAnimSpeedMin", "0.05"},
      {69, "m_BlockFulldownstepFreezeTime", "0.2"},
      {83, "m_BlockFulldownstepBounceHeightAnim", "linear"},
      {88, "m_BlockFulldownstepGravity", "1"},
      {91, "m_BlockFulldownStraightPowFactor", "1.9"},
      {97, "m_BlockSwapFailedMoveFactor", "78"},
      {125, "m_FindPossibleSwapBlockCheckTimeEx", "0.2"},
      {143, "m_DestroyBlockIntervalTime", "0.045"},
      {174, "m_ActorRandomTargetRangeLocalRadius", "78"},
      {192, "m_GoldDivideCount", "10"},
      {245, "m_GimmickFirecrackerMoveMinSec", "0"},
      {249, "m_GimmickFirecrackerAngle", "900"},
      {250, "m_GimmickFirecrackerRandomMinX", "-0.2"},
      {260, "m_BlockTypeColorList", "9 × white"},
      {265, "m_BombEffectGimmickColor", "white"},
      {270, "m_LightPlateDestroyPrimaryColorList", "4 × white"},
      {320, "m_CellMoveToPitcherStartAnimTime", "0.867"},
      {329, "m_FrogNextRoundCheckStartGap", "3"},
      {399, "m_SoundNextPlayDelayTime", "0.12"},
      {405, "m_BoardCellColorInfoList", "empty"},
      {408, "m_CellGradientColorTop", "red"},
      {409, "m_CellGradientColorBottom", "black"},
      {410, "m_BlockTypeDestroyColorMaterialContainer", "empty"},
      {412, "m_BigCandyPieceDestroyMaterial", "none"},
      {426, "m_NextRoundStartRoundCurve02MoveY", "4"},
      {439, "m_FontCacheContainer", "empty"},
      {440, "m_GradePointDirectValueList", "empty"},
      {443, "m_IngameBossActorIconStateList", "empty"},
      {462, "m_FieldKitchenZoomInOutFactor", "0.03"},
      {482, "m_MaxOffsetLocalPosY", "200"},
      {483, "m_PosYAnimationCurve", "linear"},
  };

  BFGamePropertyData data;
  auto fields = Describe(data);
  EXPECT_EQ(BFGamePropertyData::kFieldCount, 483u);
  EXPECT_EQ(fields.size(), 483u) << "serialised names must be unique";
  for (const Sample& s : samples) {
    auto it = fields.find(s.name);
    // Must stop the test on a missing name, because the iterator is dereferenced on the next
    // lines.
    ASSERT_NE(it, fields.end()) << s.name;
    EXPECT_EQ(it->second.number, s.number) << s.name;
    EXPECT_EQ(it->second.text, s.text) << s.name;
  }
}

TEST(GamePropertyData, NestedRecordDefaults) {
  // The text lists members in visiting order, so this fixes the order of the nested fields as well
  // as their values.
  EXPECT_EQ(FieldText(CellDecoTweenData{}), "{HPRate: 1, Delay: 0.5, Duration: 0.5, To: white, Curve: linear}");
  EXPECT_EQ(FieldText(BoardCellColorInfo{}),
            "{m_CellColorMine: blue, m_CellColorOther: red, m_BaseCellDecoColor: blue, "
            "m_BaseCellDecoColorForHard: red, m_BaseCellDecoColorForDaily: red}");
  EXPECT_EQ(FieldText(IngameActorIconState{}),
            "{AccumDamage: 0, Scale: 1, ReturnIdleDuration: 0.2, CharacterStateType: 0}");
}

TEST(GamePropertyData, BlockColourLookupsUseColourMinusFour) {
  BFGamePropertyData data;
  // The nine greys run from 0.0 to 0.8, so none of them is white and a white result can only be
  // the fallback.
  for (std::size_t i = 0; i < data.m_BlockTypeColorList.size(); ++i) {
    data.m_BlockTypeColorList[i] = Shade(0.1f * static_cast<float>(i));
  }
  struct Case {
    std::int32_t colour;
    engine::Color expected;
  };
  // Colour 12 gives index 12 - 4 = 8, the last entry. Colour 14 gives 10, past the end, while 0, 3
  // and -7 give negative indices; all of these must fall back to white.
  const Case cases[] = {
      {4, Shade(0.0f)},              // HpHeart: first entry
      {5, Shade(0.1f)},              // Red
      {12, Shade(0.8f)},             // White: last of the nine
      {0, engine::Color::White()},   // None
      {3, engine::Color::White()},   // FallBlockStart
      {14, engine::Color::White()},  // Joker: past the nine entries
      {-7, engine::Color::White()},
  };
  for (const Case& c : cases) EXPECT_EQ(data.GetBlockTypeColor(c.colour), c.expected) << "colour " << c.colour;

  // A scoped enum does not convert to an integer by itself, so this call shows that the lookup
  // accepts enum types directly, even one it has never seen.
  enum class SomeColor : std::int32_t { Red = 5 };
  EXPECT_EQ(data.GetBlockTypeColor(SomeColor::Red), Shade(0.1f));

  // Each lookup reads its own list.
  data.m_StripeEffectBlockTypeColorList[1] = Shade(0.21f);
  data.m_BombEffectBlockTypeColorList[1] = Shade(0.22f);
  data.m_LineDecreaserMatchDecLineBlockTypeColorList[1] = Shade(0.23f);
  // Colour 5 is index 1 in all three lists, so a lookup tied to the wrong list would return one of
  // the other greys.
  EXPECT_EQ(data.GetStripeEffectBlockTypeColor(5), Shade(0.21f));
  EXPECT_EQ(data.GetBombEffectBlockTypeColor(5), Shade(0.22f));
  EXPECT_EQ(data.GetLineDecreaserMatchDeclineBlockTypeColor(5), Shade(0.23f));
}

TEST(GamePropertyData, LightPlateColoursByIndex) {
  BFGamePropertyData data;
  data.m_LightPlateDestroyPrimaryColorList[3] = Shade(0.3f);
  data.m_LightPlateDestroySecondColorList[0] = Shade(0.6f);
  // These lookups take the list index as it is, without subtracting 4. The primary list has four
  // entries, so 3 is the last valid index, and -1 and 4 give white.
  EXPECT_EQ(data.GetLightPlateDestroyPrimaryColor(3), Shade(0.3f));
  EXPECT_EQ(data.GetLightPlateDestroySecondColor(0), Shade(0.6f));
  EXPECT_EQ(data.GetLightPlateDestroyPrimaryColor(-1), engine::Color::White());
  EXPECT_EQ(data.GetLightPlateDestroyPrimaryColor(4), engine::Color::White());
}

TEST(GamePropertyData, EffectMaterialsFallBackToTheLastEntry) {
  BFGamePropertyData data;
  // With no entries there is no last one to fall back to, so the result is an empty handle.
  EXPECT_TRUE(data.GetBlockTypeDestroyColorMaterial(5).IsNone()) << "empty list gives none";

  for (const char* path : {"Mat/HpHeart", "Mat/Red", "Mat/Green", "Mat/Last"}) {
    data.m_BlockTypeBombColorMaterialContainer.emplace_back(path);
  }
  // Colours 4 and 6 map to indices 0 and 2. Colour 10 maps to index 6, beyond the four entries,
  // and so gets the last material, where the colour lookups would give white.
  EXPECT_EQ(data.GetBlockTypeBombColorMaterial(4).Path(), "Mat/HpHeart");
  EXPECT_EQ(data.GetBlockTypeBombColorMaterial(6).Path(), "Mat/Green");
  EXPECT_EQ(data.GetBlockTypeBombColorMaterial(19).Path(), "Mat/Last") << "Gimmick lies outside HpHeart..Joker";
  EXPECT_EQ(data.GetBlockTypeBombColorMaterial(0).Path(), "Mat/Last");
  EXPECT_EQ(data.GetBlockTypeBombColorMaterial(10).Path(), "Mat/Last") << "list shorter than the colours";
}

TEST(GamePropertyData, HitPointBandLookup) {
  BFGamePropertyData data;
  data.m_CellTweenDataList = {Band(0.3f, 1), Band(0.6f, 2), Band(1.0f, 3)};
  struct Case {
    float rate;
    float expectedDelay;  // 0: no entry
  };
  // The band chosen is the one with the smallest HPRate that is not below the given rate. So 0.5
  // and exactly 0.6 both take the 0.6 band, 0.0 takes the 0.3 band, and 1.2 lies above every band
  // and finds nothing.
  const Case cases[] = {{0.5f, 2}, {0.6f, 2}, {0.1f, 1}, {0.0f, 1}, {1.0f, 3}, {1.2f, 0}};
  for (const Case& c : cases) {
    const CellDecoTweenData* found = data.GetCellTweenDataByHpRate(c.rate);
    if (c.expectedDelay == 0) {
      EXPECT_EQ(found, nullptr) << "rate " << c.rate;
    } else {
      ASSERT_NE(found, nullptr) << "rate " << c.rate;
      EXPECT_EQ(found->Delay, c.expectedDelay) << "rate " << c.rate;
    }
  }

  // Among equal rates the later entry wins, wherever the smaller band sits in the list.
  data.m_CellDecoTweenDataList = {Band(1.0f, 9), Band(0.6f, 1), Band(0.6f, 2), Band(0.8f, 3)};
  // All four bands reach 0.5, so the smallest rate, 0.6, decides first and list order second:
  // Delay 2 rather than 1.
  ASSERT_NE(data.GetDecoTweenDataByHpRate(0.5f), nullptr);
  EXPECT_EQ(data.GetDecoTweenDataByHpRate(0.5f)->Delay, 2);
  EXPECT_EQ(data.GetCellTweenDataByHpRate(0.5f)->Delay, 2) << "cell lookup reads its own list";

  data.m_CellTweenDataList.clear();
  EXPECT_EQ(data.GetCellTweenDataByHpRate(0.5f), nullptr);
}

TEST(GamePropertyData, BoardCellColoursComeFromTheFirstEntry) {
  BFGamePropertyData data;
  {
    // The inner block ends this capture before the next one opens, which keeps the two warning
    // counts apart.
    engine::ScopedLogCapture log;
    BoardCellColorInfo fallback = data.GetBoardCellColorInfo();
    EXPECT_EQ(fallback.m_CellColorMine, engine::Color::Blue());
    EXPECT_EQ(fallback.m_CellColorOther, engine::Color::Red());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("m_BoardCellColorInfoList"));
  }
  BoardCellColorInfo first;
  first.m_CellColorMine = Shade(0.5f);
  // The second entry keeps the default blue, so the grey can only come from the first.
  data.m_BoardCellColorInfoList = {first, BoardCellColorInfo{}};
  engine::ScopedLogCapture log;
  EXPECT_EQ(data.GetBoardCellColorInfo().m_CellColorMine, Shade(0.5f));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST(GamePropertyData, InitDebugInfoResetsOnlyTheDebugAndTestSwitches) {
  BFGamePropertyData data;
  // Switch on every bool, so over- and under-resetting both show.
  data.VisitFields([](std::string_view, auto& field) {
    // The field arrives as a reference, so its type is decayed before the comparison. The
    // constexpr branch keeps the assignment from being compiled for types that cannot take a bool.
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>) field = true;
  });
  // The non-bool fields get values unlike both their defaults and their reset values, so a missed
  // reset and an unwanted one both show: m_LevelTestCount is 12, against a default of 500.
  data.m_DebugRaidMonsterDamagePerBlock = 9;
  data.m_TestAccountID = "acc";
  data.m_TestPlatformID = "plat";
  data.m_StageEditorErrorString = "stage 3 turn 4";
  data.m_TestExecuteCommandProcessorType = TestCommandProcessorType::LoadLastStage;
  data.m_LevelTestStageMapSelectType = LevelTestStageMapSelectType::DailyRandom;
  data.m_LevelTestPlayerAIRandomSeed = 77;
  data.m_UseConsumeItemRate = 0.5f;
  data.m_LevelTestCount = 12;
  data.m_LevelTestMapType = LevelTestMapType::Frog;
  data.m_WeaponUseForLevelTestAllWeapon = {false};
  data.m_FindRandomSeedMaxFieldLevel = 5;
  data.m_StageToolZeroWinRateCheckTestCount = 8;

  data.InitDebugInfo();

  // Names must match what VisitFields reports, because a bool not listed here is expected to stay
  // true. A switch newly added to InitDebugInfo needs an entry as well.
  const std::set<std::string, std::less<>> cleared = {"m_DebugSwapMode",
                                                      "m_DebugUnbeatableMode",
                                                      "m_DebugInfiniteSkillMode",
                                                      "m_DebugInfiniteFinishTimeDirect",
                                                      "m_DebugDisableSound",
                                                      "m_DebugDisableEffect",
                                                      "m_DebugDisableDestroyEffect",
                                                      "m_DebugRaidAndPvpAITestMode",
                                                      "m_DebugShowFulldownNumber",
                                                      "m_DebugDisableFinishTimeDirect",
                                                      "m_DebugDisableCommon2DEffect",
                                                      "m_DebugProfilerMode",
                                                      "m_DebugUIDeepLogMode",
                                                      "m_RenderBlockFullStepDownDebugMode",
                                                      "m_RenderBlockFullStepDownDebugModeUseOriginalTurn",
                                                      "m_DebugDisableOneMoreMode",
                                                      "m_DebugUseCheatKeyDestroyBlock",
                                                      "m_DebugNotUseAIDelayTimeMode",
                                                      "m_DebugShowSoundLog",
                                                      "m_DebugForceTurnDirect",
                                                      "m_DebugUseExistCheckDropRate",
                                                      "m_DebugSimulatorUseSubRandomSeed",
                                                      "m_DebugSimulatorUseInfiniteMoveTurn",
                                                      "m_TestPlatformLogined",
                                                      "m_ShowLevelTestLog",
                                                      "m_ShowDebugBlockLog",
                                                      "m_ShowFulldownLog"};
  data.VisitFields([&](std::string_view name, const auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>) {
      // Since every bool was set to true, one comparison covers both sides: listed fields must now
      // be false and the others untouched.
      EXPECT_EQ(field, !cleared.contains(name)) << name;
    }
  });
  // The reset value is the default of 1, not 0.
  EXPECT_EQ(data.m_DebugRaidMonsterDamagePerBlock, 1);
  EXPECT_EQ(data.m_TestAccountID, "");
  EXPECT_EQ(data.m_TestPlatformID, "");
  EXPECT_EQ(data.m_StageEditorErrorString, "");
  EXPECT_EQ(data.m_TestExecuteCommandProcessorType, TestCommandProcessorType::None);
  EXPECT_EQ(data.m_LevelTestStageMapSelectType, LevelTestStageMapSelectType::A);
  EXPECT_EQ(data.m_LevelTestPlayerAIRandomSeed, 0);
  EXPECT_EQ(data.m_UseConsumeItemRate, 0.0f);
  // Tool settings stay as they were.
  EXPECT_EQ(data.m_LevelTestCount, 12);
  EXPECT_EQ(data.m_LevelTestMapType, LevelTestMapType::Frog);
  EXPECT_EQ(data.m_WeaponUseForLevelTestAllWeapon, std::vector<bool>{false});
  EXPECT_EQ(data.m_FindRandomSeedMaxFieldLevel, 5u);
  EXPECT_EQ(data.m_StageToolZeroWinRateCheckTestCount, 8);
  // Despite its m_Debug prefix this switch is not part of the reset and stays on.
  EXPECT_TRUE(data.m_DebugUseZoveSkillForTool);

  // The getter is static and takes the record by pointer; a null record counts as the mode being
  // off.
  EXPECT_FALSE(BFGamePropertyData::GetDebugUIDeepLogMode(&data));
  data.m_DebugUIDeepLogMode = true;
  EXPECT_TRUE(BFGamePropertyData::GetDebugUIDeepLogMode(&data));
  EXPECT_FALSE(BFGamePropertyData::GetDebugUIDeepLogMode(nullptr));
}

TEST(GamePropertyData, CopyFromTakesEveryField) {
  BFGamePropertyData source;
  // Change every field so that a field left out of the copy shows.
  source.VisitFields([](std::string_view, auto& field) {
    using T = std::decay_t<decltype(field)>;
    // The bool branch has to come before the arithmetic one, because bool is arithmetic too: true
    // + 3 cast back to bool is still true, so a field that defaults to true would not change. The
    // last branch expects size and resize, so a field of a new type without them fails to compile
    // until it gets its own branch.
    if constexpr (std::is_same_v<T, bool>)
      field = !field;
    else if constexpr (std::is_arithmetic_v<T>)
      field = static_cast<T>(field + 3);
    else if constexpr (std::is_enum_v<T>)
      field = static_cast<T>(1);
    else if constexpr (std::is_same_v<T, std::string>)
      field = "changed";
    else if constexpr (std::is_same_v<T, engine::Color>)
      field = engine::Color(0.1f, 0.2f, 0.3f, 0.4f);
    else if constexpr (std::is_same_v<T, engine::AnimationCurve>)
      field = engine::AnimationCurve::Constant(0, 1, 2);
    else if constexpr (std::is_same_v<T, engine::MaterialHandle>)
      field = engine::MaterialHandle("Mat/X");
    else
      field.resize(field.size() + 1);  // every list
  });
  BFGamePropertyData target;
  target.CopyFrom(source);
  auto copied = Describe(target);
  for (const auto& [name, info] : Describe(source)) EXPECT_EQ(copied.at(name).text, info.text) << name;
  // Guards the loop above against passing for nothing: if the source had kept its defaults, a copy
  // that did nothing would match as well. Here the count goes from 500 to 503.
  EXPECT_NE(Describe(BFGamePropertyData{}).at("m_LevelTestCount").text, copied.at("m_LevelTestCount").text);
}

TEST(GamePropertyData, FallSpeedUpAndMergeTimes) {
  BFGamePropertyData data;
  EXPECT_FLOAT_EQ(data.GetBlockFulldownstepAddTimeScalePerFulldown(0), 0.0f);
  // Ten falls give 0.1, or 0.01 each. A hundred would give 1.0 at that rate, but the result is
  // held at 0.3.
  EXPECT_FLOAT_EQ(data.GetBlockFulldownstepAddTimeScalePerFulldown(10), 0.1f);
  EXPECT_FLOAT_EQ(data.GetBlockFulldownstepAddTimeScalePerFulldown(100), 0.3f);
  EXPECT_FLOAT_EQ(data.GetTotalMergeDirectTime(), 0.5f);
}

TEST(GamePropertyData, StraightFall) {
  BFGamePropertyData data;
  // The fall follows distance = 0.5 * gravity * time ^ power. With gravity 1 and power 1.9, a
  // distance of 2 needs time ^ 1.9 = 4, so the time is about 2.07.
  float t = data.GetStraightFallTime(2.0f);
  EXPECT_FLOAT_EQ(t, std::pow(4.0f, 1.0f / 1.9f));
  // Time and distance are inverses: feeding the landing time back must return the full distance.
  // At half that time the block has covered 0.5 ^ 1.9, about 0.27 of the way, or roughly 0.54.
  EXPECT_NEAR(data.GetStraightFallDistance(t, 2.0f), 2.0f, 1e-5f);
  EXPECT_NEAR(data.GetStraightFallDistance(t * 0.5f, 2.0f), std::pow(0.5f, 1.9f) * 2.0f, 1e-5f);
  EXPECT_FLOAT_EQ(data.GetStraightFallDistance(t * 2.0f, 2.0f), 2.0f) << "never beyond the landing cell";
  EXPECT_FLOAT_EQ(data.GetStraightFallTime(0.0f), 0.0f);

  // A gravity or power of 0 would divide by zero; such a fall lands at once.
  for (auto [g, p] : {std::pair{0.0f, 1.9f}, std::pair{1.0f, 0.0f}, std::pair{-1.0f, 1.9f}}) {
    // The negative gravity matters as well as the zeros: it would give pow a negative base with a
    // fractional exponent, which yields NaN.
    data.m_BlockFulldownstepGravity = g;
    data.m_BlockFulldownStraightPowFactor = p;
    EXPECT_EQ(data.GetStraightFallTime(2.0f), 0.0f) << g << " " << p;
    EXPECT_EQ(data.GetStraightFallDistance(0.1f, 2.0f), 2.0f) << g << " " << p;
  }
}

TEST(GamePropertyData, LandingBounce) {
  BFGamePropertyData data;
  // Five steps give half of the total height 10 on the linear curve, and twenty steps run past its
  // end and stay at the full 10.
  EXPECT_FLOAT_EQ(data.GetBlockFulldownstepBounceHeight(5), 5.0f);
  EXPECT_FLOAT_EQ(data.GetBlockFulldownstepBounceHeight(20), 10.0f) << "linear curve holds at its end";
  data.m_BlockFulldownstepBounceHeightAnim = engine::AnimationCurve::Constant(0, 1, 0.5f);
  // A constant curve takes the step count out of the result, leaving only curve value times total
  // height.
  EXPECT_FLOAT_EQ(data.GetBlockFulldownstepBounceHeight(2), 5.0f) << "curve value 0.5 times the total 10";
  data.m_BlockBounceAnim = false;
  // With m_BlockBounceAnim off the height is 0, whatever the curve holds.
  EXPECT_FLOAT_EQ(data.GetBlockFulldownstepBounceHeight(5), 0.0f);
}

TEST(GamePropertyData, ShuffleStaggerAndSwapOffsets) {
  BFGamePropertyData data;
  EXPECT_FLOAT_EQ(data.GetBlockShuffleMoveDelay(0), 0.0f);
  // The delay for position n is (0.1 - weight) * n, where the weight grows by 0.02 per position up
  // to its cap. By default the cap is already met at n = 1, so ten positions give 0.08 * 10 = 0.8.
  EXPECT_FLOAT_EQ(data.GetBlockShuffleMoveDelay(1), 0.08f);
  EXPECT_FLOAT_EQ(data.GetBlockShuffleMoveDelay(10), 0.8f);
  data.m_BlockShuffleMoveIntervalMaxWeight = 0.05f;
  EXPECT_FLOAT_EQ(data.GetBlockShuffleMoveDelay(2), (0.1f - 0.04f) * 2.0f) << "weight below its cap";
  // Uncapped, the weight would be 4 * 0.02 = 0.08; the cap of 0.05 makes the delay 0.05 * 4 = 0.2.
  EXPECT_FLOAT_EQ(data.GetBlockShuffleMoveDelay(4), (0.1f - 0.05f) * 4.0f) << "weight at its cap";

  // The cell step is scaled by m_BlockSwapFailedMoveFactor, 78 by default. The row part changes
  // sign, so one row further on means a negative y.
  EXPECT_EQ(data.GetBlockSwapFailedMoveOffset(1, 0), engine::Vector2(78.0f, 0.0f));
  EXPECT_EQ(data.GetBlockSwapFailedMoveOffset(0, 1), engine::Vector2(0.0f, -78.0f)) << "rows grow downwards";
  EXPECT_EQ(data.GetBlockSwapReserveMoveOffset(-1, 0), engine::Vector2(-10.0f, 0.0f));
}

TEST(GamePropertyData, TurnFlowTimings) {
  BFGamePropertyData data;
  struct Case {
    std::int32_t level;
    bool daily;
    float expected;
  };
  // Levels 1 to 5 use the short wait, while level 0 and levels from 6 up use the long one. The
  // daily case takes level 3, which is inside the short range, so only the flag can explain its
  // 2.0.
  const Case cases[] = {{1, false, 0.2f}, {5, false, 0.2f}, {6, false, 2.0f}, {0, false, 2.0f}, {3, true, 2.0f}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(data.GetFindPossibleSwapBlockFirstCheckTime(c.level, c.daily), c.expected)
        << "level " << c.level << (c.daily ? " daily" : "");
  }

  // Finish-time defaults: only the first change waits; the interval never goes negative.
  EXPECT_FLOAT_EQ(data.GetFinishDirectChangeRandomSpecialBlockInterval(0), 0.2f);
  EXPECT_FLOAT_EQ(data.GetFinishDirectChangeRandomSpecialBlockInterval(1), 0.0f);
  EXPECT_FLOAT_EQ(data.GetFinishDirectChangeRandomSpecialBlockInterval(5), 0.0f);
  EXPECT_NEAR(data.GetCandyBlockDirectionInterval(2), 0.10f, 1e-6f);
  // By index 50 the shrinking interval has run out and must stay at 0 rather than turn negative.
  EXPECT_FLOAT_EQ(data.GetCandyBlockDirectionInterval(50), 0.0f);
}

TEST(GamePropertyData, FlightTimes) {
  BFGamePropertyData data;
  // The same distance of 3 gives three different times, so a getter that read another effect's
  // fields would show.
  EXPECT_FLOAT_EQ(data.GetBeeFlightTime(3.0f), 1.95f);
  EXPECT_FLOAT_EQ(data.GetFishFlightTime(3.0f), 2.0f);
  EXPECT_FLOAT_EQ(data.GetIngameMakeGoldRewardFlightTime(3.0f), 1.3f);
  EXPECT_FLOAT_EQ(data.GetBeeHitTime(3.0f), 0.0f);
  // The firecracker's own defaults have a unit distance of 0: the time stays finite.
  EXPECT_EQ(data.GetFirecrackerFlightTime(3.0f), 0.0f);
  // With a unit distance of 0 the distance adds nothing, so the result is just this minimum time.
  data.m_GimmickFirecrackerMoveMinSec = 0.25f;
  EXPECT_EQ(data.GetFirecrackerFlightTime(3.0f), 0.25f);
}

TEST(GamePropertyData, ArcHeight) {
  BFGamePropertyData data;
  struct Case {
    float sideways;
    float expected;
  };
  // Up to 0.58 sideways the arc keeps its full height of 1.2, and from 1.0 on it keeps 0.35 of it,
  // with a straight blend between. At 0.79 the blend is (0.79 - 0.58) / 0.42 = 0.5, so the height
  // is 1.2 * 0.675 = 0.81.
  const Case cases[] = {
      {0.0f, 1.2f},         {0.58f, 1.2f},
      {-0.3f, 1.2f},        {0.79f, 1.2f * (1.0f - 0.5f * 0.65f)},  // halfway between the sideways bounds
      {1.0f, 1.2f * 0.35f}, {3.0f, 1.2f * 0.35f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(data.GetDestroyBlockMoveArcHeight(1.5f, c.sideways), c.expected, 1e-5f) << c.sideways;
    EXPECT_NEAR(data.GetRabbitCandyMoveArcHeight(1.5f, c.sideways), c.expected, 1e-5f) << c.sideways;
  }
  // Raising the minimum to 1.0 lifts the height from 1.2 to 1.7: the distance of 1.5 adds 0.7 on
  // top of the minimum.
  data.m_GimmickChangeRabbitCandyMoveMinGravityHeight = 1.0f;
  EXPECT_NEAR(data.GetRabbitCandyMoveArcHeight(1.5f, 0.0f), 1.7f, 1e-5f) << "rabbit candy uses its own fields";

  // Degenerate bounds: no division by zero.
  data.m_DestroyBlockMoveMaxGravityHeightMaxDistanceX = 0.58f;
  data.m_DestroyBlockMoveMaxGravityStandardDistance = 0.0f;
  // The two sideways bounds are now equal, and a zero standard distance leaves only the minimum
  // height of 0.5. An offset of 0.7 is past the bound, so the factor is 0.35 and the height 0.175.
  EXPECT_NEAR(data.GetDestroyBlockMoveArcHeight(1.5f, 0.7f), 0.5f * 0.35f, 1e-5f);
}

TEST(GamePropertyData, RoundScrolls) {
  BFGamePropertyData data;
  data.m_NextRoundCurve01 = engine::AnimationCurve::Constant(0, 1, 1.0f);
  data.m_NextRoundCurve02 = engine::AnimationCurve::Constant(0, 1, 2.0f);
  // Comparing addresses requires the getter to return a reference to the member itself; a copy
  // with equal keys would fail. Round 3 still uses the first curve, while 4 and 9 use the second.
  EXPECT_EQ(&data.GetNextRoundMoveCurve(3), &data.m_NextRoundCurve01);
  EXPECT_EQ(&data.GetNextRoundMoveCurve(4), &data.m_NextRoundCurve02);
  EXPECT_EQ(&data.GetNextRoundMoveCurve(9), &data.m_NextRoundCurve02);
  EXPECT_FLOAT_EQ(data.GetNextRoundMoveToStartDuration(5), 1.4f);
  EXPECT_FLOAT_EQ(data.GetNextRoundMoveDuration(5), 2.5f);
}

TEST(GamePropertyData, SkillPanelEffect) {
  BFGamePropertyData data;
  // The curves start without keys: slowest speed, no opacity.
  EXPECT_FLOAT_EQ(data.GetSkillEffectAnimSpeed(0.7f), 0.05f);
  EXPECT_FLOAT_EQ(data.GetSkillEffectAlpha(0.7f), 0.0f);
  data.m_SkillEffectSpeedAnimationCurve = engine::AnimationCurve::Linear();
  data.m_SkillEffectAlphaAnimationCurve = engine::AnimationCurve::Linear();
  // The curve value blends from the minimum speed 0.05 up to 1: 0.05 + 0.95 * 0.5 = 0.525.
  EXPECT_FLOAT_EQ(data.GetSkillEffectAnimSpeed(0.5f), 0.525f);
  EXPECT_FLOAT_EQ(data.GetSkillEffectAlpha(0.5f), 0.5f);
}

TEST(GamePropertyData, GradePointGrades) {
  BFGamePropertyData data;
  // The result is an index into the threshold list, so -1 stands for no grade reached, as with an
  // empty list.
  EXPECT_EQ(data.GetGradePointDirectGrade(500), -1);
  data.m_GradePointDirectValueList = {100, 200, 300};
  // The grade is the last threshold reached, and meeting it exactly counts: 250 passes 100 and 200
  // and gives index 1, while 1000 stays at the last index, 2.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{50, -1}, {100, 0}, {250, 1}, {300, 2}, {1000, 2}};
  for (auto [value, grade] : cases) EXPECT_EQ(data.GetGradePointDirectGrade(value), grade) << value;
}

TEST(GamePropertyData, ShockWave) {
  BFGamePropertyData data;
  // The flag turns a distance of 1 into 1.414 but leaves 2 alone. The constant is the rounded
  // 1.414, since the exact root of 2 would fall outside the tolerance of this check.
  EXPECT_FLOAT_EQ(data.GetShockWaveSquareDistance(1.0f, true), 1.414f);
  EXPECT_FLOAT_EQ(data.GetShockWaveSquareDistance(1.0f, false), 1.0f);
  EXPECT_FLOAT_EQ(data.GetShockWaveSquareDistance(2.0f, true), 2.0f);
  // Strength falls off very gently, divided by distance ^ 0.03: at distance 2 that is about 1.02,
  // leaving roughly 0.225 of 0.23. Distance 0 needs its own answer, because the divisor would be
  // 0.
  EXPECT_FLOAT_EQ(data.GetShockWaveSquareStrength(0.23f, 2.0f), 0.23f / std::pow(2.0f, 0.03f));
  EXPECT_EQ(data.GetShockWaveSquareStrength(0.23f, 0.0f), 0.0f) << "the blast's own cell is not pushed";
  EXPECT_FLOAT_EQ(data.GetShockWaveSquareDelay(3.0f, 2.0f), 0.12f);

  EXPECT_FLOAT_EQ(data.GetShockWaveStripeStrength(0.23f, 1.0f, 0.0f, false), 0.23f);
  EXPECT_FLOAT_EQ(data.GetShockWaveStripeStrength(0.23f, 1.0f, 4.0f, false), 0.115f);
  // The flag halves the loss at the same distance: 0.23 drops by 0.0575 instead of 0.115, keeping
  // three quarters rather than half.
  EXPECT_FLOAT_EQ(data.GetShockWaveStripeStrength(0.23f, 1.0f, 4.0f, true), 0.1725f);
  EXPECT_FLOAT_EQ(data.GetShockWaveStripeDelay(2.0f, 1), 0.09f);
}
