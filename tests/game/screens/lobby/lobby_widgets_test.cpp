// The small lobby components: particle objects switched all at once, and the chart whose top
// label rides the end of its bar.
#include <gtest/gtest.h>

#include "engine/ui/progress_bar.h"
#include "game/screens/lobby/lobby_widgets.h"
#include "tests/engine/ui/ui_scene.h"

namespace {

// Adds nothing to UiScene. It gives these tests a suite name of their own and the scene helpers
// Child, AddSprite, AddLabel and Frame.
class LobbyWidgets : public engine::testing::UiScene {};

TEST_F(LobbyWidgets, ParticleObjectsAwakeAreSwitchedTogetherUntilDestroyedOrCleared) {
  // The list is static and outlives a single test, so it is emptied first. Entries left by earlier
  // tests would break the count of 2.
  BFUIFieldParticleObject::ClearAll();
  engine::GameObject* a = Child("a");
  engine::GameObject* b = Child("b");
  a->AddComponent<BFUIFieldParticleObject>();
  b->AddComponent<BFUIFieldParticleObject>();
  ASSERT_EQ(BFUIFieldParticleObject::All().size(), 2u);

  BFUIFieldParticleObject::SetActiveAll(false);
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  BFUIFieldParticleObject::SetActiveAll(true);
  EXPECT_TRUE(a->ActiveSelf());

  // A destroyed one leaves the list, so switching never reaches freed objects.
  engine::GameObject::Destroy(b);
  // The list is read after a frame, which gives the destruction of b time to finish.
  Frame();
  EXPECT_EQ(BFUIFieldParticleObject::All().size(), 1u);
  BFUIFieldParticleObject::SetActiveAll(false);
  EXPECT_FALSE(a->ActiveSelf());

  BFUIFieldParticleObject::ClearAll();
  BFUIFieldParticleObject::SetActiveAll(true);
  // a went inactive just before the clear, so this SetActiveAll(true) would have woken it had it
  // still been listed.
  EXPECT_FALSE(a->ActiveSelf()) << "forgotten after ClearAll";
}

TEST_F(LobbyWidgets, TheChartsTopLabelRidesTheBarsEndWithinTheBar) {
  engine::GameObject* chart = Child("chart");
  // The fill is 150 high, so the label's expected y is 150 times the clamped rate: 0.4 gives 60,
  // while 1.5 counts as 1 and gives 150.
  engine::Sprite* fill = AddSprite(Child("fill", chart), "white", 20, 150, engine::SpriteType::Filled);
  auto* bar = chart->AddComponent<engine::ProgressBar>();
  bar->SetForeground(fill);
  bar->SetFillDirection(engine::ProgressFill::BottomToTop);
  auto* slider = chart->AddComponent<BFUIStageChartSlider>();
  slider->m_Slider = bar;
  slider->m_TopLabel = AddLabel(Child("top", chart), "", 20);
  slider->m_BottomLabel = AddLabel(Child("bottom", chart), "0", 20);

  slider->SetTopLabelText("12/30");
  EXPECT_EQ(slider->m_TopLabel->Text(), "12/30");
  const struct {
    float rate, value, y;
  } cases[] = {{0.4f, 0.4f, 60.0f}, {0.0f, 0.0f, 0.0f}, {1.5f, 1.0f, 150.0f}, {-1.0f, 0.0f, 0.0f}};
  for (const auto& c : cases) {
    // One call has to move three things in step: the bar's value, the sprite's fill amount and the
    // label's position.
    slider->SetRate(c.rate);
    EXPECT_FLOAT_EQ(bar->Value(), c.value) << c.rate;
    EXPECT_FLOAT_EQ(fill->FillAmount(), c.value) << c.rate;
    EXPECT_EQ(slider->m_TopLabel->GetTransform()->LocalPosition(), (engine::Vector3{0, c.y, 0})) << c.rate;
  }
}

}  // namespace
