#pragma once
// Boards for tests, written in the board text notation.
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

inline std::unique_ptr<BFBoardModel> MakeBoard(std::string_view text) {
  auto board = std::make_unique<BFBoardModel>();
  std::string error;
  EXPECT_TRUE(BFBoardText::Parse(text, *board, &error)) << error;
  return board;
}

// A board of w x h plain red blocks, one round.
inline std::unique_ptr<BFBoardModel> MakeFilledBoard(int32_t w, int32_t h, int32_t rowsPerRound = -1) {
  auto board = std::make_unique<BFBoardModel>();
  board->InitBoard(w, h, 0, 0, 0, 0, 0, 0, false, false, false, rowsPerRound < 0 ? h : rowsPerRound, false, false);
  for (BFBoardBlock* b : board->Blocks()) b->Color = BlockColor::Red;
  for (BFBoardCell* c : board->Cells()) c->Usable = CellUsableKind::Usable;
  return board;
}
