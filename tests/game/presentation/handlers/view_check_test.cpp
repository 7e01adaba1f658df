// The settle-time check of the block views against the model: each kind of drift is counted,
// and with repair the views show the model again.
#include "game/rules/model/board_block.h"
#include "tests/game/presentation/handlers/handler_fixture.h"

#include <functional>

namespace handlers_test {
namespace {

TEST_F(HandlerTest, TheViewCheckFindsEachKindOfDriftAndRepairSetsItRight) {
  struct Case {
    const char* name;
    std::function<void()> drift;
    int32_t BFViewCheckResult::*field;
  };
  const Case cases[] = {
      {"a block whose view was hidden", [this] { ViewAt(0, 0)->SetVisible(false); }, &BFViewCheckResult::Missing},
      {"a block without a view", [this] { board.GetBlock(1, 1)->Uid = 77; }, &BFViewCheckResult::Missing},
      {"a widget left between cells", [this] { ViewAt(1, 0)->SetCellPosition(0.5f, 0.0f); },
       &BFViewCheckResult::Misplaced},
      {"a view on another cell", [this] { present->Views.PlaceView(ViewAt(0, 1), 1, 0); },
       &BFViewCheckResult::Misplaced},
      {"a view drawing an old kind", [this] { board.GetBlock(0, 0)->Kind = BlockKind::StripeY; },
       &BFViewCheckResult::WrongLook},
      {"a shown view of a block that is gone", [this] { board.GetBlock(0, 1)->Color = BlockColor::Empty; },
       &BFViewCheckResult::Stray},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    present.reset();
    UseBoard("R G\nY B");
    ASSERT_EQ(present->Views.CheckAgainstModel(board, false).Total(), 0);
    c.drift();
    const BFViewCheckResult found = present->Views.CheckAgainstModel(board, true);
    EXPECT_GE(found.*c.field, 1);
    EXPECT_EQ(present->Views.CheckAgainstModel(board, false).Total(), 0) << "repaired";
    // The widgets show the model: each shown block's widget on its cell, drawn as its block.
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x) {
        const BFBoardBlock* b = board.GetBlock(x, y);
        if (b->Color == BlockColor::Empty) continue;
        FakeWidget* w = present->Widget(b->Uid);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Visible);
        EXPECT_EQ(w->Kind, b->Kind);
        const engine::Vector2 at = present->CellPosition(x, y);
        EXPECT_NEAR(w->Position.x, at.x, 0.01f);
        EXPECT_NEAR(w->Position.y, at.y, 0.01f);
      }
  }
}

}  // namespace
}  // namespace handlers_test
