#pragma once
// The game's main tuning asset: every timing, count, colour, curve and debug switch that the
// board, its presentation and the in-game and kitchen screens read, plus the formulas that
// tie several of those values together. A component of the object template at kTemplatePath;
// one instance per process, reached through BFSingleton.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/asset_handle.h"
#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/data/property/game_property_fields.h"
#include "game/data/property/ingame_actor_icon_state.h"

enum class LevelTestStageMapSelectType : std::int32_t {
  A = 0,
  B = 1,
  C = 2,
  D = 3,
  DailyNormal = 4,
  DailyRandom = 5,
};

enum class TestCommandProcessorType : std::int32_t {
  None = 0,
  LoadLastStage = 1,
};

enum class LevelTestMapType : std::int32_t {
  All = 0,
  Normal = 1,
  Hard = 2,
  Daily = 3,
  Pipe = 4,
  Portal = 5,
  PortalSideCheck = 6,
  Wall = 7,
  FullstepDown = 8,
  MultiLine = 9,
  Spiderweb = 10,
  BigCandy2x2 = 11,
  RabbitCandy = 12,
  Balloon = 13,
  BlackMacaroon = 14,
  Frog = 15,
  FrogMultiLine = 16,
  FrogOrDuckAndOtherMission = 17,
  RowWallAndDuck1x1 = 18,
  Duck = 19,
  Duck1x1AndMultiRound = 20,
  Duck2x2 = 21,
  MovingWalk = 22,
  Ruler = 23,
  ButterFly = 24,
  GiftBox = 25,
  Cuckoo = 26,
  PropAll = 27,
  LineDecreaserFrog = 28,
  PropAllOrLineDecreaser = 29,
  NonePropAllOrLineDecreaser = 30,
};

// One tween step of a cell or of a cell decoration, picked by the cell's remaining hit points.
struct CellDecoTweenData {
#define BF_CELL_DECO_TWEEN_DATA_FIELDS(X) \
  X(float, HPRate, 1.0f) \
  X(float, Delay, 0.5f) \
  X(float, Duration, 0.5f) \
  X(engine::Color, To, engine::Color::White()) \
  X(engine::AnimationCurve, Curve, engine::AnimationCurve::Linear())

#define BF_X(type, name, def) type name = def;
  BF_CELL_DECO_TWEEN_DATA_FIELDS(BF_X)
#undef BF_X

  template <typename Visitor>
  void VisitFields(Visitor&& visit) {
    VisitFieldsOf(*this, visit);
  }
  template <typename Visitor>
  void VisitFields(Visitor&& visit) const {
    VisitFieldsOf(*this, visit);
  }

 private:
  template <typename Self, typename Visitor>
  static void VisitFieldsOf(Self& self, Visitor& visit) {
#define BF_X(type, name, def) visit(std::string_view(#name), self.name);
    BF_CELL_DECO_TWEEN_DATA_FIELDS(BF_X)
#undef BF_X
  }
};

// Colours of the board cells.
struct BoardCellColorInfo {
#define BF_BOARD_CELL_COLOR_INFO_FIELDS(X) \
  X(engine::Color, m_CellColorMine, engine::Color::Blue()) \
  X(engine::Color, m_CellColorOther, engine::Color::Red()) \
  X(engine::Color, m_BaseCellDecoColor, engine::Color::Blue()) \
  X(engine::Color, m_BaseCellDecoColorForHard, engine::Color::Red()) \
  X(engine::Color, m_BaseCellDecoColorForDaily, engine::Color::Red())

#define BF_X(type, name, def) type name = def;
  BF_BOARD_CELL_COLOR_INFO_FIELDS(BF_X)
#undef BF_X

  template <typename Visitor>
  void VisitFields(Visitor&& visit) {
    VisitFieldsOf(*this, visit);
  }
  template <typename Visitor>
  void VisitFields(Visitor&& visit) const {
    VisitFieldsOf(*this, visit);
  }

 private:
  template <typename Self, typename Visitor>
  static void VisitFieldsOf(Self& self, Visitor& visit) {
#define BF_X(type, name, def) visit(std::string_view(#name), self.name);
    BF_BOARD_CELL_COLOR_INFO_FIELDS(BF_X)
#undef BF_X
  }
};

class BFGamePropertyData : public engine::Cloneable<BFGamePropertyData> {
 public:
  static constexpr std::string_view kTemplatePath = "Prefab/Common/GamePropertyData";

  // A copy of the object template in the active scene; nullptr (logged) when the template
  // cannot be loaded. The caller hands it to BFSingleton, which keeps it across scene loads.
  static engine::GameObject* Create();

  using ColorList = std::vector<engine::Color>;
  using BoolList = std::vector<bool>;
  using Int32List = std::vector<std::int32_t>;
  using MaterialList = std::vector<engine::MaterialHandle>;
  using FontList = std::vector<engine::FontHandle>;  // empty: no font array

#define BF_X(type, name, def) type name = def;
  BF_GAME_PROPERTY_FIELDS(BF_X)
#undef BF_X

#define BF_X(type, name, def) +1
  static constexpr std::size_t kFieldCount = 0 BF_GAME_PROPERTY_FIELDS(BF_X);
#undef BF_X

  // visit(std::string_view serialisedName, Field& field) for every field in declaration order.
  template <typename Visitor>
  void VisitFields(Visitor&& visit) {
    VisitFieldsOf(*this, visit);
  }
  template <typename Visitor>
  void VisitFields(Visitor&& visit) const {
    VisitFieldsOf(*this, visit);
  }

  // Turns every debug and test switch off; run once right after the asset is created so that
  // a build never starts with a switch left on in its data.
  void InitDebugInfo();

  // The switch of the instance the singleton holder keeps; false when there is none.
  static bool GetDebugUIDeepLogMode();
  // False when no instance exists.
  static bool GetDebugUIDeepLogMode(const BFGamePropertyData* instance);

  // Every field takes the source's value.
  void CopyFrom(const BFGamePropertyData& source);

  float GetTotalMergeDirectTime() const;
  // Extra fall speed for the turn's cascade count; the fall runs at time scale 1 + this.
  float GetBlockFulldownstepAddTimeScalePerFulldown(std::int32_t cascadeCount) const;

  // Per block colour: entry colour - 4, white when the list holds no entry for it.
  engine::Color GetBlockTypeColor(std::int32_t blockColor) const;
  engine::Color GetStripeEffectBlockTypeColor(std::int32_t blockColor) const;
  engine::Color GetBombEffectBlockTypeColor(std::int32_t blockColor) const;
  engine::Color GetLineDecreaserMatchDeclineBlockTypeColor(std::int32_t blockColor) const;
  template <typename E>
  requires std::is_enum_v<E> engine::Color GetBlockTypeColor(E blockColor)
  const { return GetBlockTypeColor(static_cast<std::int32_t>(blockColor)); }
  template <typename E>
  requires std::is_enum_v<E> engine::Color GetStripeEffectBlockTypeColor(E blockColor)
  const { return GetStripeEffectBlockTypeColor(static_cast<std::int32_t>(blockColor)); }
  template <typename E>
  requires std::is_enum_v<E> engine::Color GetBombEffectBlockTypeColor(E blockColor)
  const { return GetBombEffectBlockTypeColor(static_cast<std::int32_t>(blockColor)); }
  template <typename E>
  requires std::is_enum_v<E> engine::Color GetLineDecreaserMatchDeclineBlockTypeColor(E blockColor)
  const { return GetLineDecreaserMatchDeclineBlockTypeColor(static_cast<std::int32_t>(blockColor)); }

  // By index; white outside the list.
  engine::Color GetLightPlateDestroyPrimaryColor(std::int32_t index) const;
  engine::Color GetLightPlateDestroySecondColor(std::int32_t index) const;

  // Effect materials: entry colour - 4 for HpHeart to Joker, the last entry for any other
  // colour or when the list is shorter; none when the list is empty.
  engine::MaterialHandle GetBlockTypeDestroyColorMaterial(std::int32_t blockColor) const;
  engine::MaterialHandle GetBlockTypeBombColorMaterial(std::int32_t blockColor) const;
  template <typename E>
  requires std::is_enum_v<E> engine::MaterialHandle GetBlockTypeDestroyColorMaterial(E blockColor)
  const { return GetBlockTypeDestroyColorMaterial(static_cast<std::int32_t>(blockColor)); }
  template <typename E>
  requires std::is_enum_v<E> engine::MaterialHandle GetBlockTypeBombColorMaterial(E blockColor)
  const { return GetBlockTypeBombColorMaterial(static_cast<std::int32_t>(blockColor)); }

  // The first entry of m_BoardCellColorInfoList; a default entry (logged) when it is empty.
  BoardCellColorInfo GetBoardCellColorInfo() const;

  // The entry with the smallest HPRate that is >= rate (the later of equals); null if none.
  const CellDecoTweenData* GetCellTweenDataByHpRate(float rate) const;
  const CellDecoTweenData* GetDecoTweenDataByHpRate(float rate) const;

  // Grade of a grade-point value: the last index whose threshold is not above it; -1 below the
  // first threshold or when there are none.
  std::int32_t GetGradePointDirectGrade(std::int32_t gradePoint) const;

  // --- Board motion -------------------------------------------------------------------------

  // Time of a straight fall over distance cells: (2d / g)^(1 / p). A gravity or power that is
  // not positive would never land; such a fall lands at once.
  float GetStraightFallTime(float distance) const;
  // Distance covered after time t: g t^p / 2, never beyond distance.
  float GetStraightFallDistance(float time, float distance) const;
  // Landing bounce height of a block that fell steps cells; 0 when bouncing is off.
  float GetBlockFulldownstepBounceHeight(std::int32_t steps) const;
  // Start delay of block index (from 0) in a shuffle.
  float GetBlockShuffleMoveDelay(std::int32_t index) const;
  // Offsets towards the other cell of a failed swap and of a swap nudge while the board is busy.
  engine::Vector2 GetBlockSwapFailedMoveOffset(std::int32_t dx, std::int32_t dy) const;
  engine::Vector2 GetBlockSwapReserveMoveOffset(std::int32_t dx, std::int32_t dy) const;
  // Idle time before the first possible-swap hint of the input phase.
  float GetFindPossibleSwapBlockFirstCheckTime(std::int32_t stageLevel, bool dailyStage) const;
  // Interval before step (from 0) of a stepped sequence: base shrinking by acceleration per
  // step, never below 0.
  static float GetSteppedInterval(float baseInterval, float acceleration, std::int32_t step);
  float GetCandyBlockDirectionInterval(std::int32_t step) const;
  float GetFinishDirectChangeRandomSpecialBlockInterval(std::int32_t step) const;

  // --- Shock wave ---------------------------------------------------------------------------

  // Distance used for a square push: exactly one cell counts as 1 + adjust in area blasts.
  float GetShockWaveSquareDistance(float distance, bool areaBlast) const;
  // Push strength at distance r of a square push; no push at the blast's own cell.
  float GetShockWaveSquareStrength(float factor, float distance) const;
  float GetShockWaveSquareDelay(float distance, float speedFactor) const;
  // Push beside a stripe: r from the stripe's line, along the distance along it.
  float GetShockWaveStripeStrength(float factor, float distance, float along, bool extended) const;
  float GetShockWaveStripeDelay(float along, std::int32_t sideIndex) const;

  // --- Flights ------------------------------------------------------------------------------

  // base + distance / unit * perUnit. A unit that is not positive adds nothing for distance.
  static float GetFlightTime(float baseTime, float unitDistance, float timePerUnit, float distance);
  float GetFishFlightTime(float distance) const;
  float GetBeeFlightTime(float distance) const;
  float GetBeeHitTime(float distance) const;
  float GetFirecrackerFlightTime(float distance) const;
  float GetIngameMakeGoldRewardFlightTime(float distance) const;

  // Arc height of a flight to a mission counter over distance with the sideways part sideways.
  float GetDestroyBlockMoveArcHeight(float distance, float sideways) const;
  float GetRabbitCandyMoveArcHeight(float distance, float sideways) const;
  static float GetArcHeight(float minHeight, float maxHeight, float unitDistance, float minFactor, float fullHeightX,
                            float minFactorX, float distance, float sideways);

  // --- Rounds and character panels ----------------------------------------------------------

  float GetNextRoundMoveToStartDuration(std::int32_t rows) const;
  float GetNextRoundMoveDuration(std::int32_t rows) const;
  // Curve of a scroll to the next round over rows rows.
  const engine::AnimationCurve& GetNextRoundMoveCurve(std::int32_t rows) const;
  // charge is current / full charge, 0 to 1.
  float GetSkillEffectAnimSpeed(float charge) const;
  float GetSkillEffectAlpha(float charge) const;

 private:
  template <typename Self, typename Visitor>
  static void VisitFieldsOf(Self& self, Visitor& visit) {
#define BF_X(type, name, def) visit(std::string_view(#name), self.name);
    BF_GAME_PROPERTY_FIELDS(BF_X)
#undef BF_X
  }
};
