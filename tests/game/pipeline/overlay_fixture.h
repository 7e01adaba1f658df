#pragma once
// A director over real block views of a small board and a recorded overlay grid (one column
// and one row more than the board).
#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_director.h"
#include "game/pipeline/board_layout.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string_view>
#include <tuple>

class FakeOverlayGrid final : public IBFCellOverlayGrid {
 public:
  using Key = std::tuple<int32_t, int32_t, BFOverlayFamily>;

  int32_t OverlayWidth() const override { return Width; }
  int32_t OverlayHeight() const override { return Height; }
  bool HasOverlay(int32_t x, int32_t y) const override { return 0 <= x && x < Width && 0 <= y && y < Height; }
  void ShowOverlay(int32_t x, int32_t y, BFOverlayFamily family, CornerMask mask) override {
    Check(x, y);
    Shown[{x, y, family}] = mask;
  }
  void HideOverlay(int32_t x, int32_t y, BFOverlayFamily family) override {
    Check(x, y);
    Shown.erase({x, y, family});
    ++Hides;
  }
  bool IsOverlayShown(int32_t x, int32_t y, BFOverlayFamily family) const override {
    return Shown.count({x, y, family}) != 0;
  }
  void SetOverlayGray(int32_t x, int32_t y, BFOverlayFamily family, bool gray) override {
    Check(x, y);
    Gray[{x, y, family}] = gray;
  }
  // Shown overlays of one family, by vertex.
  std::map<std::pair<int32_t, int32_t>, int32_t> MasksOf(BFOverlayFamily family) const {
    std::map<std::pair<int32_t, int32_t>, int32_t> out;
    for (const auto& [key, mask] : Shown)
      if (std::get<2>(key) == family) out[{std::get<0>(key), std::get<1>(key)}] = static_cast<int32_t>(mask);
    return out;
  }

  int32_t Width = 0;
  int32_t Height = 0;
  std::map<Key, CornerMask> Shown;
  std::map<Key, bool> Gray;
  int32_t Hides = 0;
  int32_t OffGridCalls = 0;

 private:
  void Check(int32_t x, int32_t y) {
    if (!HasOverlay(x, y)) ++OffGridCalls;
  }
};

// Base is ::testing::Test, or an engine fixture for the routines spread over frames.
template <class Base>
class OverlayTestOf : public Base {
 protected:
  // The board, its views made at once and the overlays drawn.
  void UseBoard(std::string_view text) {
    ParseBoard(text);
    Present();
  }
  void ParseBoard(std::string_view text) {
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
  }
  // Views of the board as it is now (after a test changed blocks by hand).
  void Present() {
    Prepare();
    director.CreateViewsForBoard();
  }
  // Everything but the views.
  void Prepare() {
    registry.Release();
    layout.SetGrid(board.Width(), board.Height(), 78, 78);
    registry.Setup(&layout, 1000.0f);
    ASSERT_TRUE(director.Setup(&board, &properties, &queue, &registry));
    grid = {};
    grid.Width = board.Width() + 1;
    grid.Height = board.Height() + 1;
    director.SetOverlayGrid(&grid);
  }
  BFBlockView* ViewAt(int32_t x, int32_t y) const { return registry.GetViewAtCell(x, y); }

  BFBoardModel board;
  BFGamePropertyData properties;
  BFBoardLayout layout;
  BFBlockViewRegistry registry;
  BFBoardDirector director;
  BFRecordingRenderQueue queue{director};
  FakeOverlayGrid grid;
};

using OverlayTest = OverlayTestOf<::testing::Test>;
