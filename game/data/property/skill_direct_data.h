#pragma once
// Skill directions: for each presentation kind of a skill, the ordered steps of what flies or
// plays from where to where, with which effect and for how long. The board's skill handlers
// play them; the skill logic asks a direction for its total time to schedule the hits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "game/data/content_records.h"
#include "game/data/property/direct_position.h"
#include "game/data/property/shock_wave_shape.h"

// How an action plays; the three moving kinds take the flight time as their length.
enum class BFSkillDirectActionType : std::int32_t {
  Normal = 0,
  MoveTarget = 1,
  MoveTargetCurve = 2,
  Thunder = 3,
  MoveTargetPingPong = 4,
};

// Effect played where an action ends.
enum class BFSkillDirectEffectType : std::int32_t {
  None = 0,
  BlockDestroy = 1,
  Boom = 2,
  BoomExtend = 3,
  StripeX = 4,
  StripeY = 5,
  MoveHealHP = 6,
  MoveHealSP = 7,
  ActorHealHP = 8,
  ActorHealSP = 9,
  ChangeComplete = 10,
  Smoke = 11,
  CandyLightningHit = 12,
  CandyLightningSphere = 13,
};

enum class CurveDirectionType : std::int32_t {
  Left = 0,
  Right = 1,
  Random = 2,
};

// Generates the fields, VisitFields (serialised name, field) in declaration order.
#define BF_SKILL_RECORD_BODY(FIELDS) \
  FIELDS(BF_SKILL_DECLARE) \
  template <typename Visitor> \
  void VisitFields(Visitor&& visit) { \
    VisitFieldsOf(*this, visit); \
  } \
  template <typename Visitor> \
  void VisitFields(Visitor&& visit) const { \
    VisitFieldsOf(*this, visit); \
  } \
\
 private: \
  template <typename Self, typename Visitor> \
  static void VisitFieldsOf(Self& self, Visitor& visit) { \
    FIELDS(BF_SKILL_VISIT) \
  } \
\
 public:
#define BF_SKILL_DECLARE(type, name, def) type name = def;
#define BF_SKILL_VISIT(type, name, def) visit(std::string_view(#name), self.name);

// One action of a step.
struct BFSkillDirectSequenceInfoData {
  using StringList = std::vector<std::string>;

// clang-format off
#define BF_SKILL_DIRECT_SEQUENCE_INFO_FIELDS(X)                                                          \
  X(BFSkillDirectActionType, m_ActionType, BFSkillDirectActionType::Normal)                              \
  X(std::int32_t, m_SoundID, 0) /* unused by the game */                                                 \
  X(float, m_SoundDelayPlayTime, 0.0f) /* unused by the game */                                          \
  /* Where the action starts and where it ends */                                                        \
  X(DirectPositionKind, m_SrcTargetType, DirectPositionKind::PlayerCurrCenter)                           \
  X(DirectPositionKind, m_DestTargetType, DirectPositionKind::PlayerCurrCenter)                          \
  X(BFSkillDirectEffectType, m_EffectType, BFSkillDirectEffectType::None)                                \
  /* Shock wave set off at the start block when the start is a given Block kind */                       \
  X(ShockWaveShape, m_VirtualPosEffectType, ShockWaveShape::None)                                        \
  /* Block colour of a block-destroyed, bomb or stripe effect (and of a change-complete effect without */ \
  /* a block) */                                                                                         \
  X(std::int32_t, m_Value01, 0)                                                                          \
  X(std::int32_t, m_Value02, 0) /* unused by the game */                                                 \
  /* Delay of the block-destroyed and change-complete effects (s); parameter of the lightning sphere */  \
  X(float, m_fValue1, 1.0f)                                                                              \
  X(float, m_fValue2, 1.0f) /* unused by the game */                                                     \
  X(bool, m_bValue1, false) /* unused by the game */                                                     \
  /* Moving actions: distance unit of the flight time, and the base flight time (s) */                   \
  X(float, m_MoveStandardDistance, 1.5f)                                                                 \
  X(float, m_MoveMinTime, 1.0f)                                                                          \
  /* A flying effect turns to face its direction of flight */                                            \
  X(bool, m_LookAtForward, true)                                                                         \
  /* Resource paths of the object templates the action's effect shows */                                 \
  X(StringList, m_SkillDirectObjectPrefabList, {})                                                       \
  X(engine::Color, m_Color, engine::Color::White()) /* unused by the game */                             \
  /* Scale of a curved flying effect */                                                                  \
  X(float, m_Scale, 1.0f)                                                                                \
  X(CurveDirectionType, m_CurveDirectionType, CurveDirectionType::Left) /* unused by the game */         \
  /* Curved flight: bounds of the random bend and of the two random control-point factors */             \
  X(float, m_CurveFactorMin, 0.4f)                                                                       \
  X(float, m_CurveFactorMax, 0.6f)                                                                       \
  X(float, m_BezierFactor1Min, 0.1f)                                                                     \
  X(float, m_BezierFactor1Max, 0.3f)                                                                     \
  X(float, m_BezierFactor2Min, 0.6f)                                                                     \
  X(float, m_BezierFactor2Max, 0.8f)                                                                     \
  /* Progress, scale, opacity and rotation about the view axis over the flight */                        \
  X(engine::AnimationCurve, m_MoveAnim, engine::AnimationCurve::Linear())                                \
  X(engine::AnimationCurve, m_ScaleAnim, engine::AnimationCurve::Linear())                               \
  X(engine::AnimationCurve, m_AlphaAnim, engine::AnimationCurve::Linear())                               \
  X(engine::AnimationCurve, m_RotationAnimZ, engine::AnimationCurve::Constant(0.0f, 1.0f, 0.0f))
  // clang-format on

  BF_SKILL_RECORD_BODY(BF_SKILL_DIRECT_SEQUENCE_INFO_FIELDS)

  bool IsMoving() const;
  // m_MoveMinTime + distance / m_MoveStandardDistance × timePerUnit. A unit that is not
  // positive adds nothing for the distance.
  float GetFlightTime(float distance, float timePerUnit) const;
};

// One step of a direction: a main action and the sub-actions that start with it.
struct BFSkillDirectSequenceData {
  using InfoList = std::vector<BFSkillDirectSequenceInfoData>;

// clang-format off
#define BF_SKILL_DIRECT_SEQUENCE_FIELDS(X)                                                              \
  /* Wait after the previous step ends (after the direction starts, for the first step) (s) */          \
  X(float, m_StartDelayTime, 0.0f)                                                                      \
  /* Length of the step (s); for moving actions the flight time per distance unit */                    \
  X(float, m_Duration, 1.0f)                                                                            \
  /* The main action; its type decides the step's length */                                             \
  X(BFSkillDirectSequenceInfoData, m_SequenceInfoData, {})                                              \
  /* Actions that start with the main one and share its length */                                       \
  X(InfoList, m_SubSequenceInfoDataList, {})
  // clang-format on

  BF_SKILL_RECORD_BODY(BF_SKILL_DIRECT_SEQUENCE_FIELDS)
};

// One direction: the steps of one presentation kind.
struct BFSkillDirectData {
  using SequenceList = std::vector<BFSkillDirectSequenceData>;

// clang-format off
#define BF_SKILL_DIRECT_DATA_FIELDS(X)                                  \
  X(BFSkillDirectType, m_SkillDirectType, BFSkillDirectType::None)      \
  /* Wait after the last step (s) */                                    \
  X(float, m_EndDelayTime, 0.0f)                                        \
  /* The steps, played in list order */                                 \
  X(SequenceList, m_SequenceDataList, {})
  // clang-format on

  BF_SKILL_RECORD_BODY(BF_SKILL_DIRECT_DATA_FIELDS)

  // Seconds the direction takes for one target: 0 while the view skips presentations;
  // otherwise every step's start delay and length, then the end delay. A moving step lasts its
  // flight time between the main action's anchors, except that the flights of target 0 start
  // at the weapon icon. The item id, view, layout, play state and blocks go to the lookup as
  // they are.
  float GetTotalDirectTime(std::int32_t targetIndex, std::uint32_t itemId, const IBFDirectView* view,
                           const BFBoardLayout* layout, const BFStagePlayState* playState, const BFBlockEvent* block01,
                           const BFBlockEvent* block02, const BFBlockEvent* block03,
                           const IBFDirectPositionLookup& positions) const;
};
