#pragma once
// Board text notation: a board written as a few lines of text, for tests, logs and the stage
// tool. One line per row, row 0 first; one code per cell, codes separated by blanks (any
// number of them, so columns may be padded to a fixed width). Blank lines are ignored.
//
//   code     = block { ":" hp | "=" colour | overlay | layer | mark }
//
// block
//   .          empty slot, waiting for the refill
//   #          hole: the cell is not part of the board (unusable cell and block)
//   &          covered part of the 2x2 or 3x3 block whose anchor is up and to the left
//   C          plain Normal block of colour C
//   Ck         special block of colour C and kind k
//   $Name      gimmick G_Name with colour Gimmick: $Chocolate, $Duck2x2, $Light3x3, ...
//   C$Name     gimmick G_Name with colour C
//   [Colour]   a colour without a letter, by name: [OnlyProp], [Temp02]; a kind may follow
//
// colours C   R Red  G Green  P Purple  Y Yellow  B Sky (blue)  O Orange
//             H HpHeart  S SpHeart  K Black  W White  J Joker  D Dummy
// kinds k     f Fish  x StripeX  y StripeY  d Diagonal  c CandyBomb  e CandyBombExt  r CandyRainbow
// :hp         gimmick hit points (a gimmick without it has 1, other blocks 0): $Chocolate:3
// =C          colour of a colour-bearing gimmick (kept in Value01): $Balloon=R
// overlay     +w SpiderWeb  +j Jelly  +f Freeze  +b Bubble  +c ColorBox  +i IceBrick
//             +m Cement (the second overlay); hit points may follow, default 1: +j2
// layer       @i Ice  @p Pipe  @j Jam  @o Oil  @c Carpet  @g Grass; hit points may follow, default 1
// marks       |  wall between the cell and its right neighbour
//             _  wall between the cell and the cell below
//             ^  the cell generates new blocks (a supply cell)
//
// Example, a 4 x 3 board: a green block under jelly, a 2x2 duck, a sky StripeX, a wall right
// of the yellow block, a chocolate with 2 hit points, an empty slot on jam, a hole and an
// orange block on a supply cell:
//   R             G+j   $Duck2x2  &
//   Bx            Y|    &         &
//   $Chocolate:2  .@j   #         O^
//
// Printing writes the canonical form of every code (the order above), each column padded to
// its widest code; Parse(Print(board)) gives back the same colours, kinds, overlays, hit
// points, layers, walls and supply marks. Other state (fall paths, portals, values beyond a gimmick's colour)
// is not part of the notation.
#include <string>
#include <string_view>

class BFBoardModel;

class BFBoardText {
 public:
  // Rebuilds the board (InitBoard with one round of the text's height) and fills it. On a
  // malformed text returns false with a message naming the row and column; the board is then
  // in no useful state.
  static bool Parse(std::string_view text, BFBoardModel& board, std::string* error = nullptr);
  static std::string Print(const BFBoardModel& board);
  // The code of one cell; "?" off the grid.
  static std::string CellCode(const BFBoardModel& board, int32_t x, int32_t y);
};
