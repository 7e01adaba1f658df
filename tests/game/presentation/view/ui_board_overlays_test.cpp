// The board director painting the board view's corner overlays from its block views.
#include "game/presentation/view/ui_board_overlays.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/presentation/view/ui_cell_type_object.h"
#include "game/rules/model/board_text.h"
#include "tests/game/presentation/view/board_view_fixture.h"

#include <string>

namespace board_view_test {
namespace {

// Runs the path from board text to painted corner overlays: the text becomes a model, the model a
// board view, and the director creates block views and paints through the overlay grid attached to
// that view. Present does this in order, and the tests then read sprite names and grey state from
// the view's corner cells.
class BoardOverlayPaint : public BoardViewScene {
 protected:
  void Present(std::string_view text) {
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(text, m_Model, &error)) << error;
    Show(m_Model);
    m_Views.Setup(&m_Layout, 1000.0f);
    m_Director.Setup(&m_Model, &m_Properties, nullptr, &m_Views);
    // Attaching needs the board view that Show made. The grid must reach the director before the
    // views are created, because that step does the painting.
    m_Overlays.Attach(m_Board);
    m_Director.SetOverlayGrid(&m_Overlays);
    m_Director.CreateViewsForBoard();
  }
  // Gives the same word for a corner with no overlay and for one whose layer is off, so a test
  // cannot tell them apart.
  std::string SpriteAt(int32_t x, int32_t y, CellTypeObjectExType type) const {
    BFUICellObjectEx* overlay = m_Board->GetCellObjectEx(x, y);
    if (overlay == nullptr || !overlay->IsShowCellTypeObjectType(type)) return "hidden";
    return overlay->FindCellTypeObject(type)->MainSprite()->SpriteName();
  }

  BFBoardModel m_Model;
  BFGamePropertyData m_Properties;
  BFBlockViewRegistry m_Views;
  BFBoardDirector m_Director;
  BFUIBoardOverlays m_Overlays;
};

TEST_F(BoardOverlayPaint, AJellyAndABrickSquareGetTheirCornerTilesByName) {
  Present(
      "R G R $Brick $Brick\n"
      "G R G $Brick $Brick\n"
      "R G+j R G R");
  // Overlays sit on cell corners, so corner (1, 2) touches cells (0, 1), (1, 1), (0, 2) and (1,
  // 2). Only the last, its right bottom, has jelly, and the name lists the three quarters without
  // it: RT, LT and LB.
  EXPECT_EQ(SpriteAt(1, 2, CellTypeObjectExType::Jelly), "Jelly_RTLTLB");
  EXPECT_EQ(SpriteAt(2, 2, CellTypeObjectExType::Jelly), "Jelly_LTRTRB");
  EXPECT_EQ(SpriteAt(1, 3, CellTypeObjectExType::Jelly), "Jelly_LTLBRB");
  EXPECT_EQ(SpriteAt(2, 3, CellTypeObjectExType::Jelly), "Jelly_RTRBLB");
  EXPECT_EQ(SpriteAt(0, 0, CellTypeObjectExType::Jelly), "hidden");
  // Corner (4, 1) is the middle of the brick square, with brick in all four quarters.
  EXPECT_EQ(SpriteAt(4, 1, CellTypeObjectExType::Brick), "Brick_All");
  EXPECT_EQ(SpriteAt(3, 0, CellTypeObjectExType::Brick), "Brick_RTLTLB");
}

TEST_F(BoardOverlayPaint, CementHangsAboveTheBlocksAndTakesTheGreyOfItsFlaggedBlock) {
  Present("R+m G\nY B");
  BFUICellObjectEx* overlay = m_Board->GetCellObjectEx(1, 1);
  ASSERT_EQ(SpriteAt(1, 1, CellTypeObjectExType::Cement), "Cement_RTRBLB");
  BFUICellTypeObjectEx* cement = overlay->FindCellTypeObject(CellTypeObjectExType::Cement);
  EXPECT_TRUE(cement->IsLifted());
  EXPECT_EQ(cement->MainSprite()->GetGameObject()->Parent(), m_Board->CellObjectExHighPanel()->GetGameObject());
  // The cement at corner (1, 1) comes from block (0, 0), so flagging that block must grey the
  // overlay too.
  std::vector<BFBoardBlock*> flagged{m_Model.GetBlock(0, 0)};
  m_Director.FlagBlockViews(&flagged);
  EXPECT_TRUE(cement->MainSprite()->IsGrey());
  m_Director.ClearGrayViews();
  EXPECT_FALSE(cement->MainSprite()->IsGrey());
}

}  // namespace
}  // namespace board_view_test
