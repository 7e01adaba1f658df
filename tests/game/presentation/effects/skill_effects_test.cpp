// The skill presentation steps: how long each lasts, the presentation objects they reuse, the
// way flights and bolts face, and the bow of a curved flight.
#include "game/presentation/effects/skill_effects.h"
#include "effect_scene.h"
#include "engine/core/resources.h"
#include "game/data/property/skill_direct_data.h"
#include "game/toolkit/screen_layout.h"

#include <cmath>

namespace effects_test {
namespace {

using engine::Vector3;

// Template paths for the presentation objects: one lasting 2.5 s, one lasting 0.2 s, and one whose
// root lacks the component that a skill step looks for.
constexpr const char* kLongObject = "Test/Skill/LongBurst";
constexpr const char* kShortObject = "Test/Skill/ShortBurst";
constexpr const char* kPlainObject = "Test/Skill/NoComponent";

// fmod keeps the sign of its input, so negative angles are lifted by one turn: -90 becomes 270 and
// 450 becomes 90. Tests can then compare with a single value from 0 up to 360.
float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Fixture that registers the test templates before any skill is played and offers short ways to
// build a step, time it and find the effect that plays it.
class SkillEffects : public EffectScene {
 protected:
  SkillEffects() {
    // The lambda copies the seconds because the registered template is used later, when the loop
    // variable is gone.
    for (auto [path, seconds] : {std::pair{kLongObject, 2.5f}, std::pair{kShortObject, 0.2f}})
      engine::Resources::RegisterTemplate(path, [seconds](engine::GameObject& root) {
        root.AddComponent<BFUISkillDirectObject>()->m_AnimationDuration = seconds;
      });
    engine::Resources::RegisterTemplate(kPlainObject, [](engine::GameObject&) {});
  }

  // Sets just the object paths and the facing flag; the rest of the step keeps its defaults unless
  // a test changes it.
  static BFSkillDirectSequenceInfoData Step(std::vector<std::string> paths, bool lookAt = true) {
    BFSkillDirectSequenceInfoData step;
    step.m_SkillDirectObjectPrefabList = std::move(paths);
    step.m_LookAtForward = lookAt;
    return step;
  }

  // Starts counting at the call, so it gives the full length of a step when used right after
  // playing it. It gives up after 10 s.
  float SecondsUntilQuiet() { return static_cast<float>(RunUntilQuiet(10.0f)) * kFrame; }

  // Searches the four layer parents by class, where pooled effects that have finished may still
  // hang, hence the check for active ones. If several were active the last one found would win, so
  // tests keep one of a class running at a time.
  template <typename T>
  T* OnlyActive() {
    T* found = nullptr;
    for (engine::GameObject* parent : {m_Low, m_Medium, m_High, m_Floor})
      for (T* e : parent->GetComponentsInChildren<T>())
        if (e->IsEffectActive()) found = e;
    return found;
  }
};

// Both calls pass a time of 1.0 s and the same 2.5 s object. In place the object decides the
// length, while the flight ends on its own time and cuts the object short.
TEST_F(SkillEffects, AnInPlaceStepLastsAsLongAsItsLongestObjectAFlightOnlyItsOwnTime) {
  m_Effects.PlaySkillNormal(Step({kLongObject}), World(0, 0), 1, false, 1.0f);
  EXPECT_NEAR(SecondsUntilQuiet(), 2.5f, 2 * kFrame);
  m_Effects.PlaySkillMoveTarget(Step({kLongObject}), World(0, 0), World(0, 300), 1, 1.0f);
  EXPECT_NEAR(SecondsUntilQuiet(), 1.0f, 2 * kFrame);
}

// Plays a step with two objects, then one that needs only the second, and checks that the pooled
// effect keeps both but shows the one asked for.
TEST_F(SkillEffects, ObjectsAreMadeOncePerPathAndOnlyTheCurrentStepsAreShown) {
  m_Effects.PlaySkillNormal(Step({kLongObject, kShortObject}), World(0, 0), 1, false, 0.1f);
  auto* effect = OnlyActive<BFUIEffect_SkillNormal>();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->DirectObjects().size(), 2u);
  // The objects are listed in the order of the step's paths, so index 1 is the short burst. The
  // pointer is kept to recognise the same object in the second round.
  BFUISkillDirectObject* shortOne = effect->DirectObjects()[1].Get();
  RunUntilQuiet(5.0f);
  EXPECT_FALSE(shortOne->GetGameObject()->ActiveSelf()) << "a finished effect hides its objects";

  // The step passes 0.1 s while its object lasts 0.2 s; the longer of the two becomes the duration
  // checked at the end.
  m_Effects.PlaySkillNormal(Step({kShortObject}), World(0, 0), 1, false, 0.1f);
  ASSERT_EQ(OnlyActive<BFUIEffect_SkillNormal>(), effect) << "the pooled effect comes back";
  // The list still counts the long burst from the first step, so its size says what has been made
  // and not what is being shown.
  ASSERT_EQ(effect->DirectObjects().size(), 2u) << "the short burst is reused, not made again";
  EXPECT_TRUE(shortOne->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(effect->DirectObjects()[0]->GetGameObject()->ActiveSelf());
  EXPECT_EQ(shortOne->SortingOrder(), effect->GetSortingOrder());
  EXPECT_NEAR(effect->Duration(), 0.2f, 1e-6f) << "the normal kind waits for its object";
}

TEST_F(SkillEffects, MissingOrForeignObjectsAreSkippedAndTheRestPlays) {
  // The first three paths fail in different ways: empty, not registered, and a template without
  // the component. None of them leaves a slot, so positions in the object list need not match
  // positions in the step's path list.
  m_Effects.PlaySkillNormal(Step({"", "Test/Skill/NoSuchTemplate", kPlainObject, kShortObject}), World(0, 0), 1, false,
                            0.1f);
  auto* effect = OnlyActive<BFUIEffect_SkillNormal>();
  ASSERT_NE(effect, nullptr);
  ASSERT_EQ(effect->DirectObjects().size(), 1u);
  EXPECT_EQ(effect->DirectObjects()[0]->PrefabPath(), kShortObject);
}

// Straight and curved flights share the same rule for facing: an unturned object points up, and
// the angle counts counter-clockwise from there, so right is 270.
TEST_F(SkillEffects, FlightsTurnTheirUpAxisAlongTheFlight) {
  struct Case {
    const char* name;
    Vector3 to;
    float angle;
  };
  for (const Case& c : {Case{"right", {300, 0, 0}, 270}, Case{"left", {-300, 0, 0}, 90},
                        Case{"down", {0, -300, 0}, 180}, Case{"up", {0, 300, 0}, 0}}) {
    const Vector3 from = World(0, 0), to = World(c.to.x, c.to.y);
    // The step has no objects, because the turn is applied to the effect's own rotation transform
    // and can be read without them.
    m_Effects.PlaySkillMoveTarget(Step({}), from, to, 1, 0.5f);
    auto* straight = OnlyActive<BFUIEffect_SkillMoveTarget>();
    ASSERT_NE(straight, nullptr) << c.name;
    EXPECT_NEAR(WrapDegrees(straight->RotationTransform()->GetTransform()->LocalEulerAngles().z), c.angle, 0.05f)
        << c.name;
    m_Effects.PlaySkillMoveTargetCurve(Step({}), from, to, false, 0.5f);
    auto* curved = OnlyActive<BFUIEffect_SkillMoveTargetCurve>();
    ASSERT_NE(curved, nullptr) << c.name;
    EXPECT_NEAR(WrapDegrees(curved->RotationTransform()->GetTransform()->LocalEulerAngles().z), c.angle, 0.05f)
        << c.name;
    // Clears both flights so that the next direction finds its own effect and not the one before.
    BFUIEffect::DeactiveActiveListAll();
  }
}

// With facing switched off, the object turns by the rotation curve between a start and an end
// angle instead of pointing along its way.
TEST_F(SkillEffects, AFlightWithoutFacingSpinsFromUnturnedOnLongFlightsAndLandsOnItsTarget) {
  BFSkillDirectSequenceInfoData step = Step({}, false);
  // The curve ends at 0.25 on purpose: reaching only a quarter of the 180 degrees shows that the
  // curve is applied and not just the elapsed time.
  step.m_RotationAnimZ = engine::AnimationCurve::Linear(0, 0, 1, 0.25f);
  // A very short standard distance makes this flight count as a long one, which gives it the end
  // angle of 180.
  step.m_MoveStandardDistance = 0.1f;
  const Vector3 from = World(0, 0), to = World(0, 400);
  m_Effects.PlaySkillMoveTarget(step, from, to, 1, 0.5f);
  auto* e = OnlyActive<BFUIEffect_SkillMoveTarget>();
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->Curves().StartAngle, 0.0f);
  EXPECT_FLOAT_EQ(e->Curves().EndAngle, 180.0f);
  // The flight lasts 30 frames, so this stops one frame before the end, while the effect can still
  // be read. It then has about 3 % of its way left, within the 5 % allowed below, and a turn of
  // 180 * 29/30 * 0.25 = 43.5 degrees.
  for (int i = 0; i < 29; ++i) Frame();
  EXPECT_NEAR(e->WorldPosition().y, to.y, 0.05f * std::fabs(to.y - from.y));
  // The spin follows the rotation curve between the two angles: a quarter of the way at the end.
  EXPECT_NEAR(WrapDegrees(e->RotationTransform()->GetTransform()->LocalEulerAngles().z), 180.0f * 29 / 30 * 0.25f,
              0.5f);
}

// The bolt is placed on its target and stretched back to the source: a source below gives 0
// degrees, one above gives 180.
TEST_F(SkillEffects, TheBoltStandsOnTheTargetPointingAtTheSource) {
  const float unit = BFScreenLayout::GetUIScaleFactor();
  for (auto [sourceY, angle] : {std::pair{-100.0f, 0.0f}, std::pair{100.0f, 180.0f}}) {
    const Vector3 target{0.3f, 0.2f, 0}, source{0.3f, 0.2f + sourceY, 0};
    m_Effects.PlaySkillThunder(Step({}), source, target, 0.3f);
    auto* e = OnlyActive<BFUIEffect_SkillThunder>();
    ASSERT_NE(e, nullptr);
    EXPECT_NEAR(e->WorldPosition().x, target.x, 1e-4f);
    EXPECT_NEAR(e->WorldPosition().y, target.y, 1e-4f);
    EXPECT_NEAR(WrapDegrees(e->BoltAngle()), angle, 1e-3f);
    // Source and target are 100 apart, and the length scale is that distance times 8 times the UI
    // scale factor.
    EXPECT_NEAR(e->LengthScale(), 100.0f * 8.0f * unit, 1e-3f);
    BFUIEffect::DeactiveActiveListAll();
  }
}

// Calls the control point calculation directly, without playing anything. The way is 10 long, so
// the fractions 0.2 and 0.7 put the points at heights 2 and 7, and the width of 3 goes fully into
// x.
TEST_F(SkillEffects, TheSideFlagBowsACurvedFlightToTheOtherSide) {
  Vector3 a1, a2, b1, b2;
  const Vector3 from{0, 0, 0}, to{0, 10, 0};
  BFUIEffect_SkillMoveTargetCurve::CalcControlPoints(from, to, 0.2f, 0.7f, 3, false, a1, a2);
  BFUIEffect_SkillMoveTargetCurve::CalcControlPoints(from, to, 0.2f, 0.7f, 3, true, b1, b2);
  // Upward flight: +90 degrees in the screen plane is to the left.
  EXPECT_NEAR(a1.x, -3, 1e-5f);
  EXPECT_NEAR(a1.y, 2, 1e-5f);
  EXPECT_NEAR(a2.y, 7, 1e-5f);
  EXPECT_NEAR(b1.x, 3, 1e-5f);
  EXPECT_NEAR(b2.x, 3, 1e-5f);
}

// The returned duration tells the caller when the block reaches the gauge, which is before the
// effect itself is over.
TEST_F(SkillEffects, ACollectedBlockFliesToTheGaugeInItsMoveTime) {
  m_Game->m_SkillCollectParticleDurationMin = 0.4f;
  const Vector3 from = World(-100, -200), to = World(150, 400);
  const float duration = m_Effects.PlaySkillCollectMoveTarget(from, to, BlockColor::Red);
  EXPECT_FLOAT_EQ(duration, 0.4f);
  auto* e = OnlyActive<BFUIEffect_SkillCollectMoveTarget>();
  ASSERT_NE(e, nullptr);
  // The effect does not count as moving until it has been stepped once.
  Frame();
  EXPECT_EQ(e->CurrentStep(), BFUIEffect_SkillCollectMoveTarget::Step::Moving);
  // Stops at the End step to read the landing point while the effect is still there; 120 frames
  // are a limit in case it never arrives.
  for (int i = 0; i < 120 && e->CurrentStep() != BFUIEffect_SkillCollectMoveTarget::Step::End; ++i) Frame();
  EXPECT_NEAR(e->WorldPosition().x, to.x, 1e-4f);
  EXPECT_NEAR(e->WorldPosition().y, to.y, 1e-4f);
  RunUntilQuiet(1.0f);
  EXPECT_FALSE(e->IsEffectActive());
}

}  // namespace
}  // namespace effects_test
