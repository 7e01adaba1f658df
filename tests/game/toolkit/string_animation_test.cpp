// Typed-out labels on the manual clock (0.1 s a frame, 40 characters a second).
#include "game/toolkit/string_animation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "tests/support/engine_fixture.h"

namespace {

class StringAnimationTest : public engine::testing::EngineTest {
 protected:
  // Builds a label and its animation on one object; the line offset moves that object, so tests
  // read it from the animation's transform.
  BFUIStringAnimation* Make() {
    engine::GameObject* o = engine::GameObject::Create("speech");
    m_Label = o->AddComponent<engine::Label>();
    m_Label->SetFontSize(20);
    m_Label->SetOverflow(engine::LabelOverflow::ResizeFreely);
    auto* a = o->AddComponent<BFUIStringAnimation>();
    a->m_Label = m_Label;
    return a;
  }
  engine::Label* m_Label = nullptr;
};

TEST_F(StringAnimationTest, AHundredCharactersTakeTwoAndAHalfSecondsWithOneCallback) {
  BFUIStringAnimation* a = Make();
  int calls = 0;
  a->SetEventHandler([&] { ++calls; });
  ASSERT_TRUE(a->PlayAnimationText(std::string(100, 'a')));
  EXPECT_EQ(m_Label->Text(), "");
  // Four characters are due per 0.1 s tick, so 24 ticks show 96 and the 25th completes the text.
  for (int i = 0; i < 24; ++i) engine().Tick();
  EXPECT_TRUE(a->IsPlayingAnimation());
  EXPECT_EQ(m_Label->Text().size(), 96u);
  engine().Tick();
  EXPECT_FALSE(a->IsPlayingAnimation());
  EXPECT_EQ(m_Label->Text().size(), 100u);
  // One more tick after the end, to catch a callback that fires again.
  engine().Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(a->PlayAnimationText(""));
}

TEST_F(StringAnimationTest, OneNewLineAnUpdateWholeCharactersAndTheLineOffset) {
  BFUIStringAnimation* a = Make();
  a->PlayAnimationText("가나\n다라\n마바");
  // Each line after the first raises the object by 22.5, so three lines give 45.
  EXPECT_FLOAT_EQ(a->GetTransform()->LocalPosition().y, 22.5f * 2) << "three lines";
  // The characters are several bytes long in UTF-8, so a cut by bytes would split one.
  engine().Tick();  // four characters are due; the first line break ends the update
  EXPECT_EQ(m_Label->Text(), "가나\n");
  engine().Tick();
  EXPECT_EQ(m_Label->Text(), "가나\n다라\n");
  a->ForceAssignSetText();
  EXPECT_EQ(m_Label->Text(), "가나\n다라\n마바");
  EXPECT_FALSE(a->IsPlayingAnimation());
  a->SetText("one line");
  EXPECT_FLOAT_EQ(a->GetTransform()->LocalPosition().y, 0);
}

TEST_F(StringAnimationTest, SkippingShowsAllButTheLastCharacterAtTheNextUpdate) {
  BFUIStringAnimation* a = Make();
  EXPECT_FALSE(a->SetSpeedMode(true)) << "not playing";
  a->PlayAnimationText("abcdefghij");
  EXPECT_TRUE(a->SetSpeedMode(true));
  engine().Tick();
  EXPECT_EQ(m_Label->Text(), "abcdefghi");
  EXPECT_TRUE(a->IsPlayingAnimation()) << "the last one waits for its time";
  // The tenth character is due at 10 / 40 = 0.25 s; one tick has passed, and three more reach 0.4
  // s.
  for (int i = 0; i < 3; ++i) engine().Tick();
  EXPECT_EQ(m_Label->Text(), "abcdefghij");
  EXPECT_FALSE(a->IsPlayingAnimation());
}

}  // namespace
