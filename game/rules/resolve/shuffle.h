#pragma once
// Rearranges the plain blocks of a rectangle at random until the scanner finds the board
// playable: no match in place, at least one move, and no move that would make a CandyRainbow.
// Specials, gimmicks and covered blocks keep their cells.
//
// A partner of the match processor: it works on the processor's board, scanner, director,
// list pool and the stage's seeded generator, all borrowed. The draws are part of a stage
// replay: every pass makes exactly 2 x BlockCount exchange attempts of two draws each,
// whatever the number of candidates.
#include "game/rules/model/board_list_pool.h"

#include <cstdint>

class IBFBoardRecordSink;
class BFBoardModel;
class BFGamePropertyData;
class BFMatchScanner;
class BFRandom;

class BFBoardShuffle {
 public:
  static constexpr size_t kCandidateCapacity = 256;

  BFBoardShuffle();

  // Board, scanner, generator and tuning are required (false without one of them). Without a
  // director nothing is shown; without a list pool there is nothing to rewind.
  bool Init(BFBoardModel* board, BFMatchScanner* scanner, IBFBoardRecordSink* director, BFBoardListPool* listPool,
            BFRandom* random, const BFGamePropertyData* properties);
  void Release();

  // Rectangle x0 <= x < x1, y0 <= y < y1. forSetting: the board of a stage being set up (more
  // passes allowed, nothing shown). True when the last pass exchanged blocks.
  bool Shuffle(int32_t x0, int32_t x1, int32_t y0, int32_t y1, bool forSetting);
  // One pass over the marked plain blocks on open cells; false (nothing moves, nothing is
  // drawn) with fewer than 3 of them.
  bool ShufflePass();

 private:
  bool IsPlayable(int32_t x0, int32_t x1, int32_t y0, int32_t y1);

  BFBoardModel* m_Board = nullptr;
  BFMatchScanner* m_Scanner = nullptr;
  IBFBoardRecordSink* m_Director = nullptr;
  BFBoardListPool* m_ListPool = nullptr;
  BFRandom* m_Random = nullptr;
  const BFGamePropertyData* m_Properties = nullptr;
  BFBoardBlockList m_Candidates;
  BFBoardBlockList m_RectBlocks;
};
