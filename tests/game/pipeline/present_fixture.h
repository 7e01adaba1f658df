/*
 * Stands up a director over a 2x2 board parsed from text, with view questions answered from plain
 * test data. SetUp parses the board first and then hands the director pointers to the fixture's
 * own members, so they must stay in place while the director is used. A test changes the view
 * answers by writing to the map and the flag.
 */
#pragma once
// A director on a small board, with a recording queue and views that map cell (x, y) to the
// world position (2x, 2y).
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/pipeline/board_director.h"
#include "game/data/property/game_property_data.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string_view>

class FakeBoardViews final : public IBFBoardViewQuery {
 public:
  // A uid has a view exactly when it has an entry, so a view without an animation is entered with
  // length 0.
  bool HasView(uint32_t uid) const override { return AnimationLengths.count(uid) != 0; }
  bool IsAnyViewBusy() const override { return AnyBusy; }
  float GetBlockAnimationLength(uint32_t uid, BlockType, BlockObjectAnimKind) const override {
    auto it = AnimationLengths.find(uid);
    return it == AnimationLengths.end() ? 0.0f : it->second;
  }
  engine::Vector2 CellToWorld(BoardCoord cell) const override {
    return {2.0f * static_cast<float>(cell.X), 2.0f * static_cast<float>(cell.Y)};
  }

  std::map<uint32_t, float> AnimationLengths;
  bool AnyBusy = false;
};

class PresentTest : public ::testing::Test {
 protected:
  void UseBoard(std::string_view text) {
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
  }
  void SetUp() override {
    UseBoard("R G\nY B");
    ASSERT_TRUE(director.Setup(&board, &properties, &queue, &views));
  }

  BFBoardModel board;
  BFGamePropertyData properties;
  FakeBoardViews views;
  BFBoardDirector director;
  // Declared after the director it is built from, since members are constructed in declaration
  // order.
  BFRecordingRenderQueue queue{director};
};
