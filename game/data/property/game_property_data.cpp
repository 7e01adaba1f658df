/*
 * Turns the tuning fields of the game property asset into ready-to-use answers: colours and
 * materials by block colour, fall and flight times, push strengths, arc heights and intervals.
 * InitDebugInfo and CopyFrom write the fields; the other members compute from the current values
 * on each call and cache nothing, so a changed field shows in the next result. Families of similar
 * getters share one helper, such as GetFlightTime, GetArcHeight or GetSteppedInterval, and differ
 * just in the fields they pass. The helpers also settle the edge cases, such as an index outside
 * its list or a unit distance of zero.
 */
#include "game/data/property/game_property_data.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"

namespace {

// Block colours that own a slot in the per-colour lists: HpHeart (4) to Joker (14).
constexpr std::int32_t kFirstListedBlockColor = 4;
// Bounds only the material lookup. The colour lookup has no upper colour limit and goes by list
// length alone.
constexpr std::int32_t kLastListedBlockColor = 14;

engine::Color ColorAt(const std::vector<engine::Color>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return engine::Color::White();
  return list[static_cast<std::size_t>(index)];
}

// Colour 4 reads entry 0 and colour 14 entry 10. Colour 3 becomes index -1, which ColorAt answers
// with white.
engine::Color BlockColorAt(const std::vector<engine::Color>& list, std::int32_t blockColor) {
  return ColorAt(list, blockColor - kFirstListedBlockColor);
}

// The last entry doubles as the shared fallback. With 5 entries, colour 6 takes entry 2, while
// colour 9 (index 5), colour 3 and colour 20 all take entry 4.
engine::MaterialHandle MaterialFor(const std::vector<engine::MaterialHandle>& list, std::int32_t blockColor) {
  if (list.empty()) return {};
  std::int32_t index = blockColor - kFirstListedBlockColor;
  if (blockColor >= kFirstListedBlockColor && blockColor <= kLastListedBlockColor &&
      static_cast<std::size_t>(index) < list.size()) {
    return list[static_cast<std::size_t>(index)];
  }
  return list.back();
}

// The list needs no sorting because the whole of it is scanned. With rates 1.0, 0.5 and 0.3 and a
// wanted rate of 0.4, 1.0 is kept first, 0.5 replaces it and 0.3 is skipped. The result points
// into the list, so it lasts only until that list is changed, for example by CopyFrom.
const CellDecoTweenData* FindByHpRate(const std::vector<CellDecoTweenData>& list, float rate) {
  const CellDecoTweenData* kept = nullptr;
  for (const CellDecoTweenData& entry : list) {
    // Written as a negated comparison so that a NaN on either side skips the entry.
    if (!(entry.HPRate >= rate)) continue;
    if (kept == nullptr || entry.HPRate <= kept->HPRate) kept = &entry;
  }
  return kept;
}

}  // namespace

engine::GameObject* BFGamePropertyData::Create() {
  return BFObjectUtil::Instantiate(engine::Resources::Load(kTemplatePath));
}

// These assignments are written by hand rather than generated from the field list, so a debug
// switch added to BF_GAME_PROPERTY_FIELDS keeps its asset value until it also gets a line here.
void BFGamePropertyData::InitDebugInfo() {
  m_DebugForceTurnDirect = false;
  m_DebugUseExistCheckDropRate = false;
  m_DebugSwapMode = false;
  m_DebugUnbeatableMode = false;
  m_DebugInfiniteSkillMode = false;
  m_DebugInfiniteFinishTimeDirect = false;
  m_DebugDisableSound = false;
  m_DebugDisableEffect = false;
  m_DebugDisableDestroyEffect = false;
  m_DebugRaidAndPvpAITestMode = false;
  m_DebugShowFulldownNumber = false;
  m_DebugDisableFinishTimeDirect = false;
  m_DebugDisableCommon2DEffect = false;
  m_DebugProfilerMode = false;
  m_DebugUIDeepLogMode = false;
  m_RenderBlockFullStepDownDebugMode = false;
  m_RenderBlockFullStepDownDebugModeUseOriginalTurn = false;
  m_DebugDisableOneMoreMode = false;
  m_DebugUseCheatKeyDestroyBlock = false;
  m_DebugNotUseAIDelayTimeMode = false;
  m_DebugShowSoundLog = false;
  m_DebugSimulatorUseSubRandomSeed = false;
  m_DebugSimulatorUseInfiniteMoveTurn = false;
  m_TestPlatformLogined = false;
  m_ShowLevelTestLog = false;
  m_ShowDebugBlockLog = false;
  m_ShowFulldownLog = false;

  // The neutral value here is 1 damage per block, not 0.
  m_DebugRaidMonsterDamagePerBlock = 1;

  m_TestAccountID.clear();
  m_TestPlatformID.clear();
  m_StageEditorErrorString.clear();

  m_TestExecuteCommandProcessorType = TestCommandProcessorType::None;
  m_LevelTestStageMapSelectType = LevelTestStageMapSelectType::A;
  m_LevelTestPlayerAIRandomSeed = 0;
  m_UseConsumeItemRate = 0.0f;
}

bool BFGamePropertyData::GetDebugUIDeepLogMode() {
  return GetDebugUIDeepLogMode(BFSingleton<BFGamePropertyData>::Instance());
}

bool BFGamePropertyData::GetDebugUIDeepLogMode(const BFGamePropertyData* instance) {
  return instance != nullptr && instance->m_DebugUIDeepLogMode;
}

// Expands to one assignment per entry of the field list, so a new field is copied without a change
// here. The vectors are copied whole, which invalidates pointers and references into this
// instance's old lists.
void BFGamePropertyData::CopyFrom(const BFGamePropertyData& source) {
  if (&source == this) return;
#define BF_X(type, name, def) name = source.name;
  BF_GAME_PROPERTY_FIELDS(BF_X)
#undef BF_X
}

float BFGamePropertyData::GetTotalMergeDirectTime() const {
  return m_SpecialBlockMergeDirectionTime + m_SpecialBlockMergeSwapTime;
}

float BFGamePropertyData::GetBlockFulldownstepAddTimeScalePerFulldown(std::int32_t cascadeCount) const {
  return std::min(m_BlockFulldownstepMaxAddTimeScalePerFulldown,
                  m_BlockFulldownstepAddTimeScalePerFulldown * static_cast<float>(cascadeCount));
}

engine::Color BFGamePropertyData::GetBlockTypeColor(std::int32_t blockColor) const {
  return BlockColorAt(m_BlockTypeColorList, blockColor);
}

engine::Color BFGamePropertyData::GetStripeEffectBlockTypeColor(std::int32_t blockColor) const {
  return BlockColorAt(m_StripeEffectBlockTypeColorList, blockColor);
}

engine::Color BFGamePropertyData::GetBombEffectBlockTypeColor(std::int32_t blockColor) const {
  return BlockColorAt(m_BombEffectBlockTypeColorList, blockColor);
}

engine::Color BFGamePropertyData::GetLineDecreaserMatchDeclineBlockTypeColor(std::int32_t blockColor) const {
  return BlockColorAt(m_LineDecreaserMatchDecLineBlockTypeColorList, blockColor);
}

engine::Color BFGamePropertyData::GetLightPlateDestroyPrimaryColor(std::int32_t index) const {
  return ColorAt(m_LightPlateDestroyPrimaryColorList, index);
}

engine::Color BFGamePropertyData::GetLightPlateDestroySecondColor(std::int32_t index) const {
  return ColorAt(m_LightPlateDestroySecondColorList, index);
}

engine::MaterialHandle BFGamePropertyData::GetBlockTypeDestroyColorMaterial(std::int32_t blockColor) const {
  return MaterialFor(m_BlockTypeDestroyColorMaterialContainer, blockColor);
}

engine::MaterialHandle BFGamePropertyData::GetBlockTypeBombColorMaterial(std::int32_t blockColor) const {
  return MaterialFor(m_BlockTypeBombColorMaterialContainer, blockColor);
}

// Returned by value, so the default entry can be handed out without living anywhere. The warning
// repeats on each call while the list is empty.
BoardCellColorInfo BFGamePropertyData::GetBoardCellColorInfo() const {
  if (m_BoardCellColorInfoList.empty()) {
    engine::LogWarning("GamePropertyData: m_BoardCellColorInfoList is empty; using the default cell colours");
    return BoardCellColorInfo{};
  }
  return m_BoardCellColorInfoList.front();
}

const CellDecoTweenData* BFGamePropertyData::GetCellTweenDataByHpRate(float rate) const {
  return FindByHpRate(m_CellTweenDataList, rate);
}

const CellDecoTweenData* BFGamePropertyData::GetDecoTweenDataByHpRate(float rate) const {
  return FindByHpRate(m_CellDecoTweenDataList, rate);
}

// The scan does not stop at the first threshold that is too high, so the thresholds should ascend
// for the grade to make sense. With 100, 300 and 600, 450 points give grade 1 and 50 points give
// -1.
std::int32_t BFGamePropertyData::GetGradePointDirectGrade(std::int32_t gradePoint) const {
  std::int32_t grade = -1;
  for (std::size_t i = 0; i < m_GradePointDirectValueList.size(); ++i) {
    if (m_GradePointDirectValueList[i] <= gradePoint) grade = static_cast<std::int32_t>(i);
  }
  return grade;
}

// Inverse of GetStraightFallDistance, so the two must change together. With gravity 20, power 2
// and distance 10 the time is (20 / 20)^(1/2) = 1, and the distance after time 1 is 20 * 1 / 2 =
// 10 again.
float BFGamePropertyData::GetStraightFallTime(float distance) const {
  float g = m_BlockFulldownstepGravity;
  float p = m_BlockFulldownStraightPowFactor;
  if (!(distance > 0.0f) || !(g > 0.0f) || !(p > 0.0f)) return 0.0f;
  return std::pow(2.0f * distance / g, 1.0f / p);
}

float BFGamePropertyData::GetStraightFallDistance(float time, float distance) const {
  float g = m_BlockFulldownstepGravity;
  float p = m_BlockFulldownStraightPowFactor;
  // Tested before the time, so that a fall whose duration is 0 for lack of gravity or power is
  // already at its end at time 0.
  if (!(g > 0.0f) || !(p > 0.0f)) return distance;
  if (!(time > 0.0f)) return 0.0f;
  return std::min(distance, g * std::pow(time, p) * 0.5f);
}

// The total height is used twice: it normalises the steps for the curve and scales the curve's
// result. With a total of 10, 4 steps read the curve at 0.4, and a curve value of 0.3 gives a
// height of 3. A total of 0 leaves early because it is also the divisor.
float BFGamePropertyData::GetBlockFulldownstepBounceHeight(std::int32_t steps) const {
  float total = m_BlockFulldownstepBounceTotalHeight;
  if (!m_BlockBounceAnim || total == 0.0f) return 0.0f;
  return m_BlockFulldownstepBounceHeightAnim.Evaluate(static_cast<float>(steps) / total) * total;
}

float BFGamePropertyData::GetBlockShuffleMoveDelay(std::int32_t index) const {
  float j = static_cast<float>(index);
  return (m_BlockShuffleMoveInterval -
          std::min(m_BlockShuffleMoveIntervalMaxWeight, m_BlockShuffleMoveIntervalWeight * j)) *
         j;
}

// The vertical part changes sign: with a factor of 0.3, a step of dx 0 and dy 1 gives a y offset
// of -0.3.
engine::Vector2 BFGamePropertyData::GetBlockSwapFailedMoveOffset(std::int32_t dx, std::int32_t dy) const {
  return {static_cast<float>(dx) * m_BlockSwapFailedMoveFactor, -static_cast<float>(dy) * m_BlockSwapFailedMoveFactor};
}

engine::Vector2 BFGamePropertyData::GetBlockSwapReserveMoveOffset(std::int32_t dx, std::int32_t dy) const {
  return {static_cast<float>(dx) * m_BlockSwapReserveMoveFactor,
          -static_cast<float>(dy) * m_BlockSwapReserveMoveFactor};
}

// Stages 1 to 5 use the separate time, stage 6 onwards the common one. A daily stage uses the
// common time even when its level is 3.
float BFGamePropertyData::GetFindPossibleSwapBlockFirstCheckTime(std::int32_t stageLevel, bool dailyStage) const {
  bool earlyStage = !dailyStage && stageLevel >= 1 && stageLevel <= 5;
  return earlyStage ? m_FindPossibleSwapBlockCheckTimeEx : m_FindPossibleSwapBlockCheckTime;
}

// With base 0.3 and acceleration 0.05, step 2 waits 0.2. Step 8 would come to -0.1 and is held at
// 0.
float BFGamePropertyData::GetSteppedInterval(float baseInterval, float acceleration, std::int32_t step) {
  return std::max(0.0f, baseInterval - acceleration * static_cast<float>(step));
}

float BFGamePropertyData::GetCandyBlockDirectionInterval(std::int32_t step) const {
  return GetSteppedInterval(m_CandyBlockDirectionPerTime, m_CandyBlockDirectionPerTimeAcceleration, step);
}

float BFGamePropertyData::GetFinishDirectChangeRandomSpecialBlockInterval(std::int32_t step) const {
  return GetSteppedInterval(m_FinishDirectChangeRandomSpecialBlock, m_FinishDirectChangeRandomSpecialBlockAcceleration,
                            step);
}

float BFGamePropertyData::GetShockWaveSquareDistance(float distance, bool areaBlast) const {
  // The exact comparison is meant for direct neighbours. A diagonal neighbour at about 1.41 passes
  // through unchanged.
  if (areaBlast && distance == 1.0f) return 1.0f + m_BlockVirtualUnbeatableGimmickAdjustFactor;
  return distance;
}

// Strength falls with a power of the distance: factor 2 at distance 2 with exponent 2 gives 0.5.
// The early return also keeps a zero distance out of the division.
float BFGamePropertyData::GetShockWaveSquareStrength(float factor, float distance) const {
  if (!(distance > 0.0f)) return 0.0f;
  return factor / std::pow(distance, m_BlockVirtualEffectDistanceFactor);
}

float BFGamePropertyData::GetShockWaveSquareDelay(float distance, float speedFactor) const {
  return distance * m_BlockVirtualEffectShockWaveInterval * speedFactor;
}

// Weakens the push twice, first by the distance from the line, then by the distance along it with
// its own exponent. Factor 4 at distance 2 with exponent 1 gives 2, and 4 cells along with
// exponent 0.5 halve that to 1. At along 0 the second division is skipped, since it would divide
// by zero.
float BFGamePropertyData::GetShockWaveStripeStrength(float factor, float distance, float along, bool extended) const {
  float strength = GetShockWaveSquareStrength(factor, distance);
  if (along > 0.0f) strength /= std::pow(along, m_BlockVirtualEffectStripeDistanceFactor);
  if (extended) strength *= m_BlockVirtualEffectStripeExFactor;
  return strength;
}

float BFGamePropertyData::GetShockWaveStripeDelay(float along, std::int32_t sideIndex) const {
  return along * m_BlockVirtualEffectDistanceInterval +
         static_cast<float>(sideIndex) * m_BlockVirtualEffectShockWaveInterval;
}

// With base 0.5, unit 1.5 and 0.4 per unit, a distance of 3 takes 0.5 + 2 * 0.4 = 1.3.
float BFGamePropertyData::GetFlightTime(float baseTime, float unitDistance, float timePerUnit, float distance) {
  if (!(unitDistance > 0.0f)) return baseTime;
  return baseTime + distance / unitDistance * timePerUnit;
}

// The distance unit comes from the DestroyBlockMove fields, so tuning that unit changes fish
// flights too.
float BFGamePropertyData::GetFishFlightTime(float distance) const {
  return GetFlightTime(m_FishDirectionMinTime, m_DestroyBlockMoveStandardDistance, m_FishDirectionTime, distance);
}

float BFGamePropertyData::GetBeeFlightTime(float distance) const {
  return GetFlightTime(m_GimmickBeeMoveMinSec, m_GimmickBeeMoveStandardDistance, m_GimmickBeeMoveDirectionTime,
                       distance);
}

// Shares its distance unit with GetBeeFlightTime but has its own base time and time per unit.
float BFGamePropertyData::GetBeeHitTime(float distance) const {
  return GetFlightTime(m_GimmickBeeExMoveMinSec, m_GimmickBeeMoveStandardDistance, m_GimmickBeeExMoveDirectionTime,
                       distance);
}

float BFGamePropertyData::GetFirecrackerFlightTime(float distance) const {
  return GetFlightTime(m_GimmickFirecrackerMoveMinSec, m_GimmickFirecrackerMoveStandardDistance,
                       m_GimmickFirecrackerMoveDirectionTime, distance);
}

float BFGamePropertyData::GetIngameMakeGoldRewardFlightTime(float distance) const {
  return GetFlightTime(m_IngameMakeGoldRewardMoveMinSec, m_IngameMakeGoldRewardMoveStandardDistance,
                       m_IngameMakeGoldRewardMoveDirectionTime, distance);
}

// maxHeight is the height added per unit of distance, not a ceiling: minimum 1, maximum 2, unit 4
// and distance 8 give 1 + 4 = 5. Sideways travel then flattens the arc.
float BFGamePropertyData::GetArcHeight(float minHeight, float maxHeight, float unitDistance, float minFactor,
                                       float fullHeightX, float minFactorX, float distance, float sideways) {
  float height = minHeight;
  if (unitDistance > 0.0f) height += maxHeight * distance / unitDistance;
  // Flights to the left and to the right are flattened alike.
  float x = std::fabs(sideways);
  if (x > fullHeightX) {
    // Bounds that do not span a range reach the smallest factor at once.
    float span = minFactorX - fullHeightX;
    float m = span > 0.0f ? std::min(1.0f, (x - fullHeightX) / span) : 1.0f;
    // Blends from the full height at m = 0 to minFactor of it at m = 1. With bounds 1 and 5,
    // minFactor 0.5 and sideways -3, m is 0.5 and the height is multiplied by 0.75.
    height *= 1.0f - m * (1.0f - minFactor);
  }
  return height;
}

// The field ending in MinDistanceX is where flattening starts, and the one ending in MaxDistanceX
// is where it is complete. All the parameters are floats, so the compiler will not notice swapped
// arguments.
float BFGamePropertyData::GetDestroyBlockMoveArcHeight(float distance, float sideways) const {
  return GetArcHeight(m_DestroyBlockMoveMinGravityHeight, m_DestroyBlockMoveMaxGravityHeight,
                      m_DestroyBlockMoveMaxGravityStandardDistance, m_DestroyBlockMoveMaxGravityHeightMinFactor,
                      m_DestroyBlockMoveMaxGravityHeightMinDistanceX, m_DestroyBlockMoveMaxGravityHeightMaxDistanceX,
                      distance, sideways);
}

float BFGamePropertyData::GetRabbitCandyMoveArcHeight(float distance, float sideways) const {
  return GetArcHeight(m_GimmickChangeRabbitCandyMoveMinGravityHeight, m_GimmickChangeRabbitCandyMoveMaxGravityHeight,
                      m_GimmickChangeRabbitCandyMoveMaxGravityStandardDistance,
                      m_GimmickChangeRabbitCandyMoveMaxGravityHeightMinFactor,
                      m_GimmickChangeRabbitCandyMoveMaxGravityHeightMinDistanceX,
                      m_GimmickChangeRabbitCandyMoveMaxGravityHeightMaxDistanceX, distance, sideways);
}

float BFGamePropertyData::GetNextRoundMoveToStartDuration(std::int32_t rows) const {
  return m_NextRoundMoveToStartDurationMinTime + m_NextRoundMoveToStartDurationPerMoveY * static_cast<float>(rows);
}

float BFGamePropertyData::GetNextRoundMoveDuration(std::int32_t rows) const {
  return m_NextRoundMoveDurationMinTime + m_NextRoundMoveDurationPerMoveY * static_cast<float>(rows);
}

// The threshold itself already selects the second curve: with a threshold of 5, 4 rows use the
// first and 5 rows the second. The reference points at a member and must not outlive this
// instance.
const engine::AnimationCurve& BFGamePropertyData::GetNextRoundMoveCurve(std::int32_t rows) const {
  return rows >= m_NextRoundStartRoundCurve02MoveY ? m_NextRoundCurve02 : m_NextRoundCurve01;
}

float BFGamePropertyData::GetSkillEffectAnimSpeed(float charge) const {
  return engine::Mathf::Lerp(m_SkillEffectAnimSpeedMin, m_SkillEffectAnimSpeedMax,
                             m_SkillEffectSpeedAnimationCurve.Evaluate(charge));
}

// The curve's value is the alpha itself, with no clamp here, so the curve has to stay within the
// wanted range.
float BFGamePropertyData::GetSkillEffectAlpha(float charge) const {
  return m_SkillEffectAlphaAnimationCurve.Evaluate(charge);
}
