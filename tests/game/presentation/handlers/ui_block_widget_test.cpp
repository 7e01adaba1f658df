// The in-game block widget's board-wide looks on real widgets under a board: grey mode on the
// visuals' sprites, the frog's highlight, and stopping the frog's highlight and warning.
#include "tests/game/presentation/view/block_widget_fixture.h"

#include "engine/ui/sprite.h"
#include "game/presentation/handlers/ui_block_widget.h"
#include "game/rules/model/board_text.h"
#include "game/pipeline/block_view.h"
#include "game/presentation/view/ui_block_object.h"

#include <string>

namespace handlers_test {
namespace {

constexpr int32_t kNormal = static_cast<int32_t>(BlockType::Normal);
constexpr int32_t kFrog = static_cast<int32_t>(BlockType::Frog);

class UIBlockWidgetTest : public board_view_test::BlockWidgetScene {
 protected:
  // Null when the widget holds no visual of the normal type, so tests assert on the result before
  // reading its colour.
  static engine::Sprite* NormalSprite(const BFUIBlockWidget& w) {
    auto* v = w.Block()->GetBlockObject<BFUIBlockObject_BlockBase>(kNormal);
    return v != nullptr ? v->BlockSprite() : nullptr;
  }
  // Also finds a frog visual that is hidden, so a non-null result does not mean the frog is on
  // show; IsActive tells that.
  static BFUIBlockObject_Gimmick* Frog(const BFUIBlockWidget& w) {
    return w.Block()->GetBlockObject<BFUIBlockObject_Gimmick>(kFrog);
  }
};

TEST_F(UIBlockWidgetTest, GreyModeGreysTheShownVisualsAndAPooledWidgetComesBackInColour) {
  BFBlockView normalView, frogView;
  BFUIBlockWidget* normal = Make(normalView, 101, BlockKind::Normal);
  BFUIBlockWidget* frog = Make(frogView, 102, BlockKind::G_Frog);
  ASSERT_NE(normal, nullptr);
  ASSERT_NE(frog, nullptr);
  ASSERT_NE(NormalSprite(*normal), nullptr);
  ASSERT_NE(Frog(*frog), nullptr);

  normal->SetGrayMode(true);
  frog->SetGrayMode(true);
  EXPECT_TRUE(NormalSprite(*normal)->IsGrey());
  EXPECT_TRUE(Frog(*frog)->MainSprite()->IsGrey());

  frog->SetGrayMode(false);
  EXPECT_FALSE(Frog(*frog)->MainSprite()->IsGrey());
  EXPECT_TRUE(NormalSprite(*normal)->IsGrey()) << "one widget's colour is its own";

  // Released grey, the next view that takes the widget from the pool shows its colours.
  m_Source.ReleaseWidget(normal);
  BFBlockView next;
  // The widget went back to the pool without SetGrayMode(false), so the grey has to be cleared on
  // the way out to this new view or on the release itself.
  BFUIBlockWidget* again = Make(next, 103, BlockKind::Normal, BlockColor::Green);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(NormalSprite(*again), nullptr);
  EXPECT_FALSE(NormalSprite(*again)->IsGrey());
}

TEST_F(UIBlockWidgetTest, AGreyBlockThatChangesKindShowsItsNewVisualGrey) {
  BFBlockView view;
  BFUIBlockWidget* widget = Make(view, 111, BlockKind::Normal);
  ASSERT_NE(widget, nullptr);
  widget->SetGrayMode(true);
  view.Kind = BlockKind::G_Frog;
  // The frog is a different visual from the one greyed above. It comes out grey only if the widget
  // remembers the mode and applies it to whatever it shows next.
  widget->ShowBlock(view);
  ASSERT_NE(Frog(*widget), nullptr);
  EXPECT_TRUE(Frog(*widget)->MainSprite()->IsGrey());
  // The reverse trip: the normal visual was greyed, then hidden while the mode was switched off.
  // It must not come back with its old grey.
  widget->SetGrayMode(false);
  view.Kind = BlockKind::Normal;
  widget->ShowBlock(view);
  ASSERT_NE(NormalSprite(*widget), nullptr);
  EXPECT_FALSE(NormalSprite(*widget)->IsGrey());
}

TEST_F(UIBlockWidgetTest, TheFrogHighlightShowsOnAShownFrogOnly) {
  BFBlockView frogView, normalView;
  BFUIBlockWidget* frog = Make(frogView, 201, BlockKind::G_Frog);
  BFUIBlockWidget* normal = Make(normalView, 202, BlockKind::Normal);
  ASSERT_NE(frog, nullptr);
  ASSERT_NE(normal, nullptr);

  frog->PlayFrogHighlight();
  normal->PlayFrogHighlight();
  EXPECT_TRUE(Frog(*frog)->IsHighlighted());
  // The same call on a widget showing a normal block leaves that block's visual unlit, so callers
  // may send it to widgets of either kind.
  EXPECT_FALSE(normal->Block()->GetBlockObject<BFUIBlockObject>(kNormal)->IsHighlighted());

  frog->StopFrogEffects();
  EXPECT_FALSE(Frog(*frog)->IsHighlighted());

  // The frog has gone from the cell: its hidden visual is kept but never lit.
  frogView.Kind = BlockKind::Normal;
  // ShowBlock is what carries the changed kind to the widget; changing the view's field alone does
  // not redraw it.
  frog->ShowBlock(frogView);
  ASSERT_NE(Frog(*frog), nullptr);
  // Makes sure the frog is really hidden first; otherwise the unlit check below would test the
  // wrong case.
  ASSERT_FALSE(Frog(*frog)->IsActive());
  frog->PlayFrogHighlight();
  EXPECT_FALSE(Frog(*frog)->IsHighlighted());
  frog->StopFrogEffects();

  // A widget between views has no block: every hook does nothing.
  BFUIBlockWidget unbound;
  unbound.SetGrayMode(true);
  unbound.PlayFrogHighlight();
  unbound.StopFrogEffects();
  unbound.SetActiveIdleParticle(false);
}

TEST_F(UIBlockWidgetTest, StoppingTheFrogsEffectsEndsItsWarningAndPutsItAtRest) {
  BFBlockView view;
  BFUIBlockWidget* frog = Make(view, 301, BlockKind::G_Frog);
  ASSERT_NE(frog, nullptr);
  frog->PlayFrogHighlight();
  frog->PlayFrogWarning();
  ASSERT_TRUE(Frog(*frog)->IsPlayingAnimation());
  // Runs into the warning so that the scale has moved away from 1. Stopped any earlier, the rest
  // check at the end could pass with nothing to restore.
  Frame(5);
  const engine::Vector3 squashed = Frog(*frog)->GetTransform()->LocalScale();
  ASSERT_TRUE(Frog(*frog)->IsPlayingAnimation());
  ASSERT_NE(squashed.x, 1.0f) << "the warning squashes the frog while it plays";

  frog->StopFrogEffects();
  EXPECT_FALSE(Frog(*frog)->IsHighlighted());
  EXPECT_FALSE(Frog(*frog)->IsPlayingAnimation());
  // Two more frames show that no leftover animation writes the scale again after the stop.
  Frame(2);
  const engine::Vector3 rest = Frog(*frog)->GetTransform()->LocalScale();
  EXPECT_FLOAT_EQ(rest.x, 1.0f);
  EXPECT_FLOAT_EQ(rest.y, 1.0f);
}

}  // namespace
}  // namespace handlers_test
