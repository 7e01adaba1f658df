// A counting label on the manual clock (0.1 s a frame).
#include "game/toolkit/value_animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "tests/support/engine_fixture.h"

namespace {

class ValueAnimationTest : public engine::testing::EngineTest {
 protected:
  // The label is linked by hand, as the animation writes its text through m_Label.
  BFValueAnimation* Make() {
    engine::GameObject* o = engine::GameObject::Create("gold");
    m_Label = o->AddComponent<engine::Label>();
    auto* a = o->AddComponent<BFValueAnimation>();
    a->m_Label = m_Label;
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine().Tick();
  }
  engine::Label* m_Label = nullptr;
};

TEST_F(ValueAnimationTest, CountsUpWithSeparatorsAndCallsBackJustBeforeTheLastValue) {
  BFValueAnimation* a = Make();
  a->Set(1000);
  EXPECT_EQ(m_Label->Text(), "1,000");
  std::vector<std::string> atCallback;
  // Records the label's text at the moment of the call, which shows both how often the callback
  // ran and what was on screen then.
  a->SetFunc([&] { atCallback.push_back(m_Label->Text()); });
  a->PlayAnimation(1500);
  Frames(6);
  const std::string half = m_Label->Text();
  ASSERT_EQ(half.size(), 5u) << half;
  EXPECT_EQ(half[1], ',');
  // Drops the comma at index 1 before parsing, so "1,250" is read as 1250; std::stoi would stop at
  // the comma and return 1.
  EXPECT_NEAR(std::stoi(half.substr(0, 1) + half.substr(2)), 1250, 50) << "half way, give or take a frame";
  Frames(6);
  EXPECT_EQ(m_Label->Text(), "1,500");
  ASSERT_EQ(atCallback.size(), 1u);
  EXPECT_NE(atCallback[0], "1,500") << "the callback runs before the final value is written";
  EXPECT_FALSE(a->IsRunning());
}

TEST_F(ValueAnimationTest, UnsignedCountsFromZeroDownwardCountsStopAtTheTargetAndSetStops) {
  BFValueAnimation* a = Make();
  a->m_ShowUnsigned = true;
  a->Set(300);
  a->PlayAnimation(1500);
  Frames(4);
  EXPECT_EQ(m_Label->Text().front(), '+');
  Frames(10);
  EXPECT_EQ(m_Label->Text(), "+1,500");

  a->m_ShowUnsigned = false;
  a->Set(500);
  a->PlayAnimation(200);
  // Checks each frame on the way down, since a count that dips under 200 and then corrects itself
  // would pass a check of the end value alone.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    EXPECT_GE(std::stoi(m_Label->Text()), 200) << m_Label->Text();
  }
  EXPECT_EQ(m_Label->Text(), "200");
  int calls = 0;
  a->SetFunc([&] { ++calls; });
  a->PlayAnimation(900);
  Frames(3);
  // Set in mid-count drops the rest of the count and its callback; the 12 frames after it would be
  // enough to finish the count otherwise.
  a->Set(7);
  Frames(12);
  EXPECT_EQ(m_Label->Text(), "7");
  EXPECT_EQ(calls, 0);
  a->m_DurationTime = 0;
  a->PlayAnimation(42);
  Frames(2);
  EXPECT_EQ(m_Label->Text(), "42") << "a count of no time ends in its first frame";
}

}  // namespace
