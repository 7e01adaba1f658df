// The scene's board effects carrying the cell handlers to a real board view: a cell layer's
// last point clears the cell view and its corner overlays, a lesser hit only counts down.
#include "tests/game/presentation/handlers/handler_fixture.h"
#include "tests/game/presentation/view/board_view_fixture.h"

#include "game/presentation/handlers/direction_board_effects.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/records/mission_events.h"

namespace handlers_test {
namespace {

class DirectionBoardEffectsTest : public board_view_test::BoardViewScene {
 protected:
  // Parses the text into the model, shows it, then builds the effects. The cell effects are handed
  // m_Board after Show has put this board on the view, and Attach and Env follow once the objects
  // they point at exist. A failed parse ends only this helper, since a fatal assertion returns
  // from the function it stands in.
  void SetUpBoard(const char* text) {
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
    // Uids run row by row from 1, and a cell without a block uses none up: on a full 3x3 board the
    // block at (1, 1) gets 5.
    uint32_t uid = 1;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x)
        if (BFBoardBlock* b = board.GetBlock(x, y)) b->Uid = uid++;
    Show(board);
    present = std::make_unique<Presentation>(director, board, &playState, &properties);
    effects = std::make_unique<BFDirectionBoardEffects>(nullptr, m_Board, nullptr, &board);
    boardEffects.Attach(nullptr, effects.get(), nullptr);
    present->Env.Effects = &boardEffects;
  }
  void PlayIce(int32_t x, int32_t y) {
    auto* r = director.CreateEvent<CellIceDestroyEvent>(CellIceDestroyEvent::kType);
    BFBlockEvent* e = BFBlockEvent::Create(board.GetBlock(x, y), 0.0f);
    e->SetPosition({x, y});
    e->CellLayer = CellLayerKind::Ice;
    r->Set(e, -1);
    ASSERT_TRUE(director.SubmitEvent(r));
    // The director runs before the views advance. Five frames are all the record gets: one still
    // held after them fails the idle check.
    for (int32_t i = 0; i < 5; ++i) {
      director.UpdateFrame();
      present->Views.UpdateFrame(clock.Delta, clock.Delta);
    }
    ASSERT_FALSE(director.IsBusy());
  }
  // Cell (1, 1) touches corners (1, 1), (2, 1), (1, 2) and (2, 2). One corner with ice is enough
  // for true; false needs all four without it.
  bool IceShownAround(int32_t x, int32_t y) const {
    // The four corners of the cell.
    for (int32_t cy = y; cy <= y + 1; ++cy)
      for (int32_t cx = x; cx <= x + 1; ++cx)
        if (BFUICellObjectEx* corner = m_Board->GetCellObjectEx(cx, cy);
            corner != nullptr && corner->IsShowCellTypeObjectType(CellTypeObjectExType::Ice))
          return true;
    return false;
  }
  // present goes first because its Env points at boardEffects, which reverse declaration order
  // would otherwise destroy before it.
  ~DirectionBoardEffectsTest() override {
    present.reset();
    effects.reset();
  }

  ManualFrameClock clock;
  BFBoardModel board;
  BFGamePropertyData properties;
  BFStagePlayState playState;
  BFBoardDirector director;
  std::unique_ptr<Presentation> present;
  std::unique_ptr<BFDirectionBoardEffects> effects;
  BFBoardEffects boardEffects{nullptr, nullptr};
};

TEST_F(DirectionBoardEffectsTest, IceCountsDownOnTheCellViewAndItsOverlayGoesWithTheLastPoint) {
  SetUpBoard(
      "R G Y\n"
      "G Y@i2 B\n"
      "Y B O");
  // This one pointer is read after both hits, so the view has to change in place.
  BFUICellObject* cell = m_Board->GetCellObject(1, 1);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->CellType, CellLayerKind::Ice);
  ASSERT_TRUE(IceShownAround(1, 1));
  // The model takes its points first; the view follows one hit at a time.
  board.GetCell(1, 1)->LayerHP = 1;
  PlayIce(1, 1);
  EXPECT_EQ(cell->CellType, CellLayerKind::Ice);
  EXPECT_EQ(cell->CellHP, 1);
  EXPECT_TRUE(IceShownAround(1, 1));
  board.GetCell(1, 1)->Layer = CellLayerKind::None;
  board.GetCell(1, 1)->LayerHP = 0;
  PlayIce(1, 1);
  EXPECT_EQ(cell->CellType, CellLayerKind::None);
  EXPECT_FALSE(IceShownAround(1, 1));
}

}  // namespace
}  // namespace handlers_test
