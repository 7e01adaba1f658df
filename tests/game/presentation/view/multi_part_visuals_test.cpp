// The gimmick visuals made of parts: the light's plate stacks, the big candy's targets and the
// ruler's direction parts.
#include "engine/ui/sprite.h"
#include "game/presentation/view/ui_block_object_parts.h"
#include "tests/game/presentation/view/board_view_fixture.h"

namespace board_view_test {
namespace {

// Checks visuals whose look is spread over several parts by calling their setters and reading
// which parts are active, faded or playing. One widget, made on first use, hosts whatever type a
// test asks for. Expected values come from small number-to-part rules: a light value picks a plate
// stack, a candy mask hides targets and a ruler number picks a clip.
class MultiPartVisuals : public BoardViewScene {
 protected:
  template <class T>
  T* Visual(BlockType type) {
    // Later calls reuse the widget. It gets no input object because these tests send no touches.
    if (m_Block == nullptr) {
      m_Block = BFUIBlock::CreateAndActive(m_Root->GetTransform());
      m_Block->SetInfo(9, nullptr);
    }
    m_Block->ShowBlockObjectType(static_cast<int32_t>(type));
    return m_Block->GetBlockObject<T>(static_cast<int32_t>(type));
  }
  BFUIBlock* m_Block = nullptr;
};

TEST_F(MultiPartVisuals, TheLightShowsOnePlateStackAndFadesTheOldOneAboveTheNew) {
  auto* light = Visual<BFUIBlockObject_Light3x3>(BlockType::Light3x3);
  ASSERT_NE(light, nullptr);
  // An hp of 2 shows plates 0 and 1 of the chosen part and hides plate 2.
  light->InitValue(2, 3);  // value 3 is part 0
  const auto& items = light->Items();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(items[i]->GetGameObject()->ActiveSelf(), i == 0) << i;
  EXPECT_TRUE(items[0]->m_SpriteList[0]->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(items[0]->m_SpriteList[1]->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(items[0]->m_SpriteList[2]->GetGameObject()->ActiveSelf());

  light->SetValue01WithTween(3, 2);  // part 0 out, part 1 in
  EXPECT_TRUE(items[0]->IsFading());
  EXPECT_GT(items[0]->Depth(), items[1]->Depth()) << "the old plate fades above the new one";
  EXPECT_TRUE(items[1]->GetGameObject()->ActiveSelf());
  // The new plate is opaque from the start, so the fading plate above uncovers it and no gap shows
  // between them.
  EXPECT_EQ(items[1]->m_SpriteList[0]->Alpha(), 1.0f);
  EXPECT_EQ(light->GetCurrPlateSprite(3, 0), items[0]->m_SpriteList[0].Get()) << "an hp without a plate gives plate 0";
  // Value 2 picks part 1, and an hp of 2 picks plate 1, one below the hp.
  EXPECT_EQ(light->GetCurrPlateSprite(2, 2), items[1]->m_SpriteList[1].Get());
}

TEST_F(MultiPartVisuals, TheBigCandyHidesTheTargetsItsMaskCollected) {
  auto* candy = Visual<BFUIBlockObject_BigCandy2x2>(BlockType::BigCandy2x2);
  ASSERT_NE(candy, nullptr);
  // Mask 5 is binary 00101, so targets 0 and 2 are hidden and 1, 3 and 4 stay.
  candy->SetBigCandyValueType(BigCandyValueType::Color_5, 5);  // bits 1 and 4
  const bool want[5] = {false, true, false, true, true};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(candy->IsTargetShown(BigCandyValueType::Color_5, i), want[i]) << i;
  // Applied to the Color_5 list, a mask of 0 would bring target 0 back, so its staying hidden
  // proves the call was ignored.
  candy->SetBigCandyValueType(BigCandyValueType::Color_6, 0);  // no list: nothing changes
  EXPECT_FALSE(candy->IsTargetShown(BigCandyValueType::Color_5, 0));
  EXPECT_TRUE(candy->IsTargetShown(BigCandyValueType::Color_5, 1));
}

TEST_F(MultiPartVisuals, TheRulerPlaysItsClipsOnTheDirectionPartAndFlashesOnceAtATime) {
  auto* ruler = Visual<BFUIBlockObject_Ruler>(BlockType::Ruler);
  ASSERT_NE(ruler, nullptr);
  // The second argument picks the one active part of the four; the first picks the clip it starts
  // with.
  ruler->InitInfo(9999, 2);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ruler->Part(i)->IsActive(), i == 2) << i;
  EXPECT_EQ(ruler->Part(2)->LastClip, "Start_NotFloor");
  ruler->PlayMovingAnimation(10000);
  EXPECT_EQ(ruler->Part(2)->LastClip, "EndToStart");
  ruler->PlayMovingAnimation(3);
  EXPECT_EQ(ruler->Part(2)->LastClip, "EndToCenter");
  EXPECT_EQ(BFUIBlockObject_Ruler::GetStartClipName(1), "End");
  EXPECT_EQ(BFUIBlockObject_Ruler::GetStartClipName(10000), "Start_Floor");
  EXPECT_EQ(BFUIBlockObject_Ruler::GetStartClipName(5), "Center");
  ruler->PlayHitTween();
  ruler->PlayHitTween();
  EXPECT_EQ(ruler->Part(2)->HitFlashStarts(), 1) << "a running flash is not restarted";
  // Thirty frames let the first flash finish, so the next hit may start a second one.
  Frame(30);
  ruler->PlayHitTween();
  EXPECT_EQ(ruler->Part(2)->HitFlashStarts(), 2);
}

}  // namespace
}  // namespace board_view_test
