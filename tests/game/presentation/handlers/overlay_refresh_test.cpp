// The corner overlays follow the handlers: a handler that clears a jelly or a cement, breaks a
// brick, a link brick or a chocolate, or throws a chocolate redraws the corners around that cell
// in the frame the change plays, while other records still keep the presentation busy.
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/render_events.h"
#include "tests/game/pipeline/overlay_fixture.h"
#include "tests/game/presentation/handlers/handler_fixture.h"

#include <functional>

namespace handlers_test {
namespace {

class OverlayRefreshTest : public HandlerTest {
 protected:
  void Show(const char* text) {
    present.reset();
    UseBoard(text);
    grid = FakeOverlayGrid{};
    grid.Width = board.Width() + 1;
    grid.Height = board.Height() + 1;
    director.SetOverlayGrid(&grid);
    director.RefreshAllCellOverlays();
  }
  // A record that waits long after the change, so the presentation stays busy.
  void HoldBusy() {
    BFRenderEvent* hold = director.CreateEvent(BFRenderEventType::PlaySound);
    hold->Delay = 10.0f;
    Submit(hold);
  }

  FakeOverlayGrid grid;
};

TEST_F(OverlayRefreshTest, ADestroyListRedrawsTheCornersOfEveryOverlayItClearsAsItPlays) {
  struct Case {
    const char* code;
    BFOverlayFamily family;
    std::function<void(BFBlockEvent&)> hit;
  };
  const Case cases[] = {
      {"R+j", BFOverlayFamily::Jelly, [](BFBlockEvent& e) { e.PropHP = 0; }},
      {"R+m", BFOverlayFamily::Cement, [](BFBlockEvent& e) { e.PropExtHP = 0; }},
      {"$Brick", BFOverlayFamily::Brick, [](BFBlockEvent& e) { e.GimmickHP = 0; }},
      {"$LinkBrick", BFOverlayFamily::LinkBrick, [](BFBlockEvent& e) { e.GimmickHP = 0; }},
      {"$Chocolate", BFOverlayFamily::Chocolate, [](BFBlockEvent& e) { e.GimmickHP = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The feature on the middle cell and on its right neighbour, which keeps it.
    Show(fmt::format("G Y B R\nY {0} {0} G\nB R G Y", c.code).c_str());
    ASSERT_EQ(grid.MasksOf(c.family).size(), 6u);
    HoldBusy();
    auto* record = Make<BlockDestroyListEvent>();
    BFBlockEvent* hit = Snap(1, 1);
    c.hit(*hit);
    record->Set({hit}, false);
    Submit(record);
    Frames(2);
    EXPECT_TRUE(director.IsBusy());
    // Only the neighbour's four corners are left: its left ones now lack the cleared cell.
    const std::map<std::pair<int32_t, int32_t>, int32_t> left = {{{2, 1}, 7}, {{3, 1}, 11}, {{2, 2}, 13}, {{3, 2}, 14}};
    EXPECT_EQ(grid.MasksOf(c.family), left);
  }
}

TEST_F(OverlayRefreshTest, AThrownChocolateJoinsItsCornersWhenItLands) {
  Show("$Brick G Y\nY B R\nG Y B");
  HoldBusy();
  auto* r = Make<GimmickRedBrickBlockEvent>();
  BFBlockEvent* target = Snap(1, 1);
  target->Kind = BlockKind::G_Chocolate;
  r->Set(Snap(0, 0), false, target, -1);
  Submit(r);
  Frames(2);
  ASSERT_EQ(ViewAt(1, 1)->Kind, BlockKind::G_Chocolate);
  EXPECT_TRUE(director.IsBusy());
  const std::map<std::pair<int32_t, int32_t>, int32_t> single = {{{1, 1}, 7}, {{2, 1}, 11}, {{1, 2}, 13}, {{2, 2}, 14}};
  EXPECT_EQ(grid.MasksOf(BFOverlayFamily::Chocolate), single);
}

}  // namespace
}  // namespace handlers_test
