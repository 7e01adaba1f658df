// Direction around the board: the finish-time spark and its trail, the swap finger and the
// special-block explanation that waits for the player's move.
#include "game/presentation/effects/direction_effects.h"
#include "effect_scene.h"
#include "engine/motion/particle_system.h"
#include "engine/renderers/line_renderer.h"
#include "game/stage/ingame_input.h"

namespace effects_test {
namespace {

using engine::Vector3;

class DirectionEffects : public EffectScene {
 protected:
  template <typename T>
  T* OnlyActive() {
    T* found = nullptr;
    for (engine::GameObject* parent : {m_Low, m_Medium, m_High, m_Floor})
      for (T* e : parent->GetComponentsInChildren<T>())
        if (e->IsEffectActive()) found = e;
    return found;
  }
};

TEST_F(DirectionEffects, TheFinishTimeSparkFliesWithItsTrailThenTheTrailShrinksIntoTheTarget) {
  m_Game->m_FinishDirectChangeRandomSpecialBlockMoveTime = 0.5f;
  const Vector3 from = World(-200, 500), to = World(100, -100);
  m_Effects.PlayFinishTimeMoveToTarget(from, to, BlockColor::Red);
  auto* e = OnlyActive<BFUIEffect_FinishTimeMoveToTarget>();
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->Line()->PositionCount(), 20);
  EXPECT_EQ(e->Spark()->ParticleCount(), 1) << "one spark per play";
  for (int i = 0; i < 15; ++i) Frame();
  // The trail runs from the start to the spark.
  const Vector3 first = e->LinePoint(0), tip = e->LinePoint(19);
  EXPECT_NEAR(first.x, from.x, 1e-4f);
  EXPECT_NEAR(first.y, from.y, 1e-4f);
  ASSERT_EQ(e->Spark()->ParticleCount(), 1);
  EXPECT_NEAR(e->Spark()->Particles()[0].position.x, tip.x, 1e-3f);
  EXPECT_NEAR(e->Spark()->Particles()[0].position.y, tip.y, 1e-3f);

  int frames = 0;
  while (e->CurrentStep() == BFUIEffect_FinishTimeMoveToTarget::Step::MoveEffect && frames++ < 120) Frame();
  EXPECT_NEAR(e->LinePoint(19).x, to.x, 1e-3f) << "the spark has arrived";
  Frame();
  const float shrinking = e->LinePoint(19).x;
  EXPECT_NE(shrinking, to.x);
  const int rest = RunUntilQuiet(1.0f);
  EXPECT_NEAR(rest * kFrame, 0.15f, 2 * kFrame) << "the trail takes its wait time to vanish";
}

TEST_F(DirectionEffects, FinishTimeSparksFollowBothSwitches) {
  for (bool common : {true, false}) {
    m_Game->m_DebugDisableEffect = common;
    m_Game->m_DebugDisableFinishTimeDirect = !common;
    EXPECT_TRUE(m_Effects.PlayFinishTimeMoveToTarget(World(0, 0), World(10, 10), BlockColor::Red));
    EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0);
  }
}

TEST_F(DirectionEffects, TheSwapFingerMovesForOneSecondOnlyAndEndsAtItsDuration) {
  const Vector3 from = World(0, 0), to = World(156, 0);
  m_Effects.PlayAIFinger(from, to, 2.0f);
  auto* e = OnlyActive<BFUIEffect_IngameAIFinger>();
  ASSERT_NE(e, nullptr);
  for (int i = 0; i < 90; ++i) Frame();
  const float half = from.x + (to.x - from.x) * 0.5f;
  EXPECT_NEAR(e->FingerParent()->GetTransform()->Position().x, half, (to.x - from.x) * 0.02f);
  EXPECT_TRUE(e->IsEffectActive());
  const int rest = RunUntilQuiet(3.0f);
  EXPECT_NEAR((90 + rest) * kFrame, 2.0f, 2 * kFrame);
}

TEST_F(DirectionEffects, TheSpecialBlockExplanationWaitsForTheNextMoveHoweverLong) {
  IngameInputState input;
  m_Effects.PlaySpecialblockMakeExplain(0, World(0, 0), true, &input);
  auto* e = OnlyActive<BFUIEffect_MakeSpecialBlockExplain>();
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->EffectTransform()->GetTransform()->LocalEulerAngles().z, 90.0f, 1e-3f);
  for (int i = 0; i < 60 * 8; ++i) Frame();
  EXPECT_TRUE(e->IsEffectActive()) << "past its test duration, still waiting";
  input.TurnCount = BFTurnCountType::DecTurn;
  Frame();
  EXPECT_FALSE(e->IsEffectActive());

  m_Effects.PlaySpecialblockMakeExplain(0, World(0, 0), false, nullptr);
  EXPECT_NEAR(RunUntilQuiet(8.0f) * kFrame, 5.0f, 2 * kFrame) << "without an input state it lasts its test time";
}

}  // namespace
}  // namespace effects_test
