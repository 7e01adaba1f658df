// The looks a visual keeps while it rests on the board: the rainbow's sparkle (off outside a
// multi-round window) and the frog goal's light (off once the train is in), through the in-game
// block widget, and back on for the next block a pooled widget shows.
#include "engine/motion/particle_system.h"
#include "engine/render/atlas.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/sprite.h"
#include "game/pipeline/block_view.h"
#include "game/presentation/handlers/ui_block_widget.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/rules/model/board_text.h"
#include "tests/game/presentation/view/block_widget_fixture.h"

#include <string>

namespace board_view_test {
namespace {

class IdleEffectsTest : public BlockWidgetScene {
 protected:
  template <class T>
  static T* Visual(const BFUIBlockWidget& w, BlockType type) {
    return w.Block()->GetBlockObject<T>(static_cast<int32_t>(type));
  }
  static bool InPartsAtlas(const std::string& name) {
    auto atlas = engine::Atlases::Load(kGimmickPartsAtlas);
    return atlas != nullptr && atlas->GetSprite(name) != nullptr;
  }
};

TEST_F(IdleEffectsTest, TheRainbowSparklesAtRestStopsOutsideTheWindowAndAPooledWidgetSparklesAgain) {
  BFBlockView view;
  BFUIBlockWidget* w = Make(view, 101, BlockKind::CandyRainbow, BlockColor::None);
  ASSERT_NE(w, nullptr);
  auto* rainbow = Visual<BFUIBlockObject>(*w, BlockType::Rainbow);
  ASSERT_NE(rainbow, nullptr);
  ASSERT_EQ(rainbow->IdleParticles().size(), 1u);
  engine::ParticleSystem* sparkle = rainbow->IdleParticles()[0].Get();
  auto* renderer = sparkle->GetGameObject()->GetComponent<engine::ParticleRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(InPartsAtlas(renderer->SpriteName()));
  Frame(3);
  EXPECT_TRUE(sparkle->GetGameObject()->ActiveInHierarchy());
  EXPECT_GT(sparkle->ParticleCount(), 0) << "prewarmed: the sparkle is there from the first frame";

  w->SetActiveIdleParticle(false);
  EXPECT_FALSE(sparkle->GetGameObject()->ActiveInHierarchy());
  // The kept visual shown again starts sparkling.
  w->Block()->HideBlockObjectType(static_cast<int32_t>(BlockType::Rainbow));
  w->Block()->ShowBlockObjectType(static_cast<int32_t>(BlockType::Rainbow));
  EXPECT_TRUE(sparkle->GetGameObject()->ActiveInHierarchy());

  // Off again, then the widget goes back to the pool and shows another rainbow: it sparkles.
  w->SetActiveIdleParticle(false);
  m_Source.ReleaseWidget(w);
  BFBlockView next;
  BFUIBlockWidget* again = Make(next, 102, BlockKind::CandyRainbow, BlockColor::None);
  ASSERT_EQ(again, w) << "the pooled widget is reused";
  auto* shown = Visual<BFUIBlockObject>(*again, BlockType::Rainbow);
  ASSERT_NE(shown, nullptr);
  ASSERT_FALSE(shown->IdleParticles().empty());
  EXPECT_TRUE(shown->IdleParticles()[0]->GetGameObject()->ActiveInHierarchy());

  // A plain block has none to switch.
  BFBlockView plainView;
  BFUIBlockWidget* plain = Make(plainView, 103, BlockKind::Normal);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(Visual<BFUIBlockObject>(*plain, BlockType::Normal)->IdleParticles().empty());
  plain->SetActiveIdleParticle(false);
}

TEST_F(IdleEffectsTest, TheFrogGoalIsLitUntilTheTrainArrivesAndLitAgainForTheNextStage) {
  BFBlockView view;
  BFUIBlockWidget* w = Make(view, 201, BlockKind::G_FrogGoal, BlockColor::None);
  ASSERT_NE(w, nullptr);
  auto* goal = Visual<BFUIBlockObject_Gimmick>(*w, BlockType::FrogGoal);
  ASSERT_NE(goal, nullptr);
  ASSERT_NE(goal->GoalSprite(), nullptr);
  EXPECT_TRUE(InPartsAtlas(goal->GoalSprite()->SpriteName()));
  EXPECT_TRUE(goal->GoalSprite()->Enabled());

  w->SetFrogGoalActive(false);
  EXPECT_FALSE(goal->GoalSprite()->Enabled());
  w->SetGrayMode(true);
  EXPECT_TRUE(goal->GoalSprite()->IsGrey());
  w->SetGrayMode(false);
  EXPECT_FALSE(goal->GoalSprite()->IsGrey());
  // The kept visual shown again (the next stage's goal) is lit.
  w->Block()->HideBlockObjectType(static_cast<int32_t>(BlockType::FrogGoal));
  w->Block()->ShowBlockObjectType(static_cast<int32_t>(BlockType::FrogGoal));
  EXPECT_TRUE(goal->GoalSprite()->Enabled());

  w->SetFrogGoalActive(false);
  m_Source.ReleaseWidget(w);
  BFBlockView next;
  BFUIBlockWidget* again = Make(next, 202, BlockKind::G_FrogGoal, BlockColor::None);
  ASSERT_EQ(again, w);
  auto* shown = Visual<BFUIBlockObject_Gimmick>(*again, BlockType::FrogGoal);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->GoalSprite()->Enabled());

  // Only the goal has a light: on any other block the call does nothing.
  BFBlockView frogView;
  BFUIBlockWidget* frog = Make(frogView, 203, BlockKind::G_Frog);
  ASSERT_NE(frog, nullptr);
  frog->SetFrogGoalActive(false);
  EXPECT_EQ(Visual<BFUIBlockObject_Gimmick>(*frog, BlockType::Frog)->GoalSprite(), nullptr);
}

}  // namespace
}  // namespace board_view_test
