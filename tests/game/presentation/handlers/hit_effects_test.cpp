// A hit on a gimmick or a cover, as a destroy list brings it: each kind's effect and sound,
// the cuckoo coming out at its last hit, and what the view shows afterwards.
#include "tests/game/presentation/handlers/handler_fixture.h"

#include "game/pipeline/gimmick_view_states.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/rules/model/board_block.h"
#include "game/rules/records/render_events.h"

#include <fmt/format.h>

#include <optional>

namespace handlers_test {
namespace {

using S = IngameSoundKind;
using E = BFHitEffect;

// Must build exactly the text that RecordingEffects::Hit logs, since the lines are compared as
// strings.
std::string HitCall(E effect, int32_t value = 0) { return fmt::format("Hit {} {}", static_cast<int>(effect), value); }

// The members are public because the case table's lambdas call them through a HitEffectsTest
// reference from inside a derived test class, where protected access would be refused.
class HitEffectsTest : public HandlerTest {
 public:
  // Tests also call this between cases to get a fresh board. The old presentation is dropped
  // first, so that its destructor cannot undo the wiring of the new one.
  void SetUp() override {
    present.reset();
    UseBoard("R G B\nY B R\nG R Y");
  }
  // The block at (1, 1) made a gimmick or a covered block with the HP before the hit, then the
  // hit to the HP after it played through a destroy list.
  void HitGimmick(BlockKind kind, int32_t before, int32_t after, int32_t value = 0) {
    // The hit shows as a difference. The view is refreshed with the old HP, and the model then
    // changes without telling the view. For 3 to 2, the view still holds 3 when the record arrives
    // with 2.
    BFBoardBlock* b = board.GetBlock(1, 1);
    b->Kind = kind;
    b->GimmickHP = before;
    b->Value01 = value;
    Refresh();
    b->GimmickHP = after;
    PlayHit();
  }
  void HitProp(BlockPropKind prop, int32_t before, int32_t after) {
    BFBoardBlock* b = board.GetBlock(1, 1);
    b->Prop = prop;
    b->PropHP = before;
    Refresh();
    b->PropHP = after;
    PlayHit();
  }
  void HitCement(int32_t before, int32_t after) {
    BFBoardBlock* b = board.GetBlock(1, 1);
    b->PropExt = BlockPropExtKind::Cement;
    b->PropExtHP = before;
    Refresh();
    b->PropExtHP = after;
    PlayHit();
  }
  // Applies the snapshot straight to the view, without a record, so no handler sees it. No record
  // takes the event over, so it is released here.
  void Refresh() {
    BFBlockEvent* e = Snap(1, 1);
    ViewAt(1, 1)->ApplyBlockEvent(*e);
    BFBlockEvent::Release(e);
  }
  void PlayHit() {
    // Cleared just before the record is made, so what is found afterwards belongs to this hit.
    present->Effects.Calls.clear();
    present->Sound.Played.clear();
    auto* record = Make<BlockDestroyListEvent>();
    // The snapshot is taken here, after the caller has lowered the HP, so the record carries the
    // new value.
    record->Set({Snap(1, 1)}, false);
    Submit(record);
    ASSERT_GE(FramesUntilIdle(), 0);
  }
  // Compares whole lines, unlike `Count`, which matches a prefix.
  bool Has(const std::string& call) const {
    return std::find(Effects().begin(), Effects().end(), call) != Effects().end();
  }
  bool Played(S sound) const { return std::find(Sounds().begin(), Sounds().end(), sound) != Sounds().end(); }
};

TEST_F(HitEffectsTest, EachKindOfHitPlaysItsOwnEffectOrSound) {
  struct Case {
    const char* name;
    std::function<void(HitEffectsTest&)> hit;
    // An empty optional means that side is not checked. It does not claim that the hit is silent
    // or without an effect.
    std::optional<std::string> effect;
    std::optional<S> sound;
  };
  const Case cases[] = {
      {"brick", [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Brick, 3, 2); }, HitCall(E::GimmickBrickHit), {}},
      {"mushroom", [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Mushroom, 3, 2); }, {}, S::Gimmick_MushroomHit},
      {"oven", [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Oven, 3, 2); }, {}, S::Gimmick_OvenHit},
      {"mirror", [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Mirror, 3, 2); }, HitCall(E::GimmickMirrorHit), {}},
      {"sweater",
       [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Sweater, 3, 2); },
       HitCall(E::GimmickSweaterHit),
       {}},
      {"gargoyle",
       [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Gargoyle, 3, 2); },
       HitCall(E::GimmickGargoyleHit),
       {}},
      {"pig", [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Pig, 3, 2); }, HitCall(E::GimmickPigHit), {}},
      {"flower pot",
       [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Flowerpot, 3, 2); },
       HitCall(E::GimmickFlowerPotHit),
       {}},
      {"cuckoo, not yet out",
       [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Cuckoo, 3, 2); },
       HitCall(E::GimmickCuckooHit, 0),
       {}},
      {"frog", [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_Frog, 3, 2); }, {}, S::Gimmick_PuddingHit},
      {"ice-brick box",
       [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_IceBrickBox2x2, 3, 2); },
       {},
       S::Gimmick_IceBrickBox2x2Hit},
      {"donut box at two",
       [](HitEffectsTest& t) { t.HitGimmick(BlockKind::G_RabbitCandyBox, 3, 2); },
       {},
       S::Gimmick_DonutBoxHit},
      {"jelly", [](HitEffectsTest& t) { t.HitProp(BlockPropKind::Jelly, 2, 1); }, HitCall(E::PropJellyDecreaseHP), {}},
      {"freeze",
       [](HitEffectsTest& t) { t.HitProp(BlockPropKind::Freeze, 2, 1); },
       HitCall(E::PropFreezeDecreaseHP),
       {}},
      {"bubble", [](HitEffectsTest& t) { t.HitProp(BlockPropKind::Bubble, 2, 1); }, HitCall(E::BubbleDecreaserHP), {}},
      {"ice brick",
       [](HitEffectsTest& t) { t.HitProp(BlockPropKind::IceBrick, 2, 1); },
       HitCall(E::IceBrickDecreaseHP),
       {}},
      {"spider web",
       [](HitEffectsTest& t) { t.HitProp(BlockPropKind::SpiderWeb, 2, 1); },
       HitCall(E::SpiderWebDecreaseHP),
       {}},
      {"colour box", [](HitEffectsTest& t) { t.HitProp(BlockPropKind::ColorBox, 2, 1); }, {}, S::Prop_ColorBoxHit},
      {"cement", [](HitEffectsTest& t) { t.HitCement(2, 1); }, HitCall(E::PropExCementDestroy), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new board, so the gimmick or cover of the previous one is gone from
    // (1, 1).
    SetUp();
    c.hit(*this);
    if (c.effect) {
      EXPECT_TRUE(Has(*c.effect)) << "effects: " << fmt::format("{}", fmt::join(Effects(), "; "));
    }
    if (c.sound) {
      EXPECT_TRUE(Played(*c.sound));
    }
  }
}

TEST_F(HitEffectsTest, AHitThatChangesNothingPlaysNothingAndTheLastLinkBreaksEveryLine) {
  // HP 2 before and after: the block is in a destroy list but has lost nothing.
  HitGimmick(BlockKind::G_Brick, 2, 2);
  EXPECT_FALSE(Has(HitCall(E::GimmickBrickHit)));
  EXPECT_TRUE(Sounds().empty());

  SetUp();
  // The last argument becomes Value01 and comes back as the effect's value, so the expected lines
  // end in 4. One lost HP gives one line.
  HitGimmick(BlockKind::G_LinkBrick, 3, 2, 4);
  EXPECT_EQ(present->Effects.Count(HitCall(E::GimmickLinkBrickHitLine, 4)), 1);
  SetUp();
  // From 3 to 0 in one hit gives three lines, one for each HP lost.
  HitGimmick(BlockKind::G_LinkBrick, 3, 0, 4);
  EXPECT_EQ(present->Effects.Count(HitCall(E::GimmickLinkBrickHitLine, 4)), 3) << "one per link left";

  SetUp();
  HitProp(BlockPropKind::SpiderWeb, 2, 0);
  EXPECT_EQ(present->Effects.Count(HitCall(E::SpiderWebDecreaseHP)), 2) << "a web torn from 2 to 0 shows twice";
}

TEST_F(HitEffectsTest, TheCuckooComesOutAtItsLastHitAndKeepsItsFigure) {
  // The effect's value tells the two cuckoo hits apart: 3 to 2 in the table above gives 0, while 2
  // to 1 here gives 1. The figure comes out with one HP left, not at zero.
  HitGimmick(BlockKind::G_Cuckoo, 2, 1, 5);
  EXPECT_TRUE(Has(HitCall(E::GimmickCuckooHit, 1)));
  BFBlockView* view = ViewAt(1, 1);
  EXPECT_EQ(view->Hp, 1);
  EXPECT_EQ(view->Value01, 5);
  // The show was entered (and may already have played through on the fake widget).
  auto* show = view->GetStateParam<GimmickShowViewStateParam>();
  // The param stays in the view after its state has ended, so its kind still proves that the show
  // was asked for, however quickly it passed.
  EXPECT_EQ(show->Kind, BlockKind::G_Cuckoo);
}

}  // namespace
}  // namespace handlers_test
