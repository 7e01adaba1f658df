// While the matches a scan found are resolved, the scanner answers from the scan's rows: each
// answer must be what the board itself gives, as blocks are held one by one.
#include "game/core/random.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/match_detectors.h"
#include "game/rules/model/match_scanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {

// Few colours so that matches are common, with Jokers, webs, covers and gimmicks now and then.
std::string RandomBoardText(BFRandom& random, int32_t width, int32_t height) {
  static const char* const kColours[] = {"R", "G", "B"};
  static const char* const kOthers[] = {"J",   "H",   "#",   "$Chocolate", "$Balloon=R", "$Balloon=J", "R+w",
                                        "G+w", "B+j", "R+c", "Gf",         "Bx",         "Ry"};
  std::string text;
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      if (x > 0) text += ' ';
      text += random.Range(0, 100) < 15 ? kOthers[random.Range(0, static_cast<int32_t>(std::size(kOthers)))]
                                        : kColours[random.Range(0, 3)];
    }
    text += '\n';
  }
  return text;
}

// A board of 4 to 9 cells a side from the generator.
void ParseRandomBoard(BFRandom& random, BFBoardModel& board, int32_t& width, int32_t& height) {
  width = random.Range(4, 10);
  height = random.Range(4, 10);
  std::string error;
  ASSERT_TRUE(BFBoardText::Parse(RandomBoardText(random, width, height), board, &error)) << error;
}

// CollectLineBlocks as the board answers it: outside the resolving, nothing is read from rows.
std::vector<BFBoardBlock*> LineBlocksOffRows(BFMatchScanner& scanner, const MatchOffsetList& offsets, BoardCoord anchor,
                                             BlockColor colour) {
  scanner.EndInPlaceMatches();
  std::vector<BFBoardBlock*> out, scratch;
  scanner.CollectLineBlocks(offsets, anchor, out, scratch, colour);
  return out;
}

}  // namespace

TEST(InPlaceMatches, RowAnswersFollowTheBoardAsBlocksAreHeld) {
  int32_t compared = 0;
  for (int32_t seed = 1; seed <= 400; ++seed) {
    BFRandom random;
    random.SetSeed(seed);
    BFBoardModel board;
    int32_t width = 0, height = 0;
    ASSERT_NO_FATAL_FAILURE(ParseRandomBoard(random, board, width, height));
    BFMatchScanner scanner;
    ASSERT_TRUE(scanner.Init(&board));
    board.ResetTurnFlags();
    std::vector<BoardCoord> cells;
    scanner.CollectMatchedCells(board.MinX(), board.MaxX(), board.MinY(), board.MaxY(), cells);
    for (BoardCoord c : cells) board.GetBlock(c.X, c.Y)->IsHeld = false;
    // Rounds of every answer, each after holding a few more blocks (some of them Jokers' cells
    // too, which a match never holds but the rows must then agree on as well).
    for (int32_t round = 0; round < 4; ++round) {
      for (int32_t i = 0; i < scanner.PatternCount(); ++i) {
        const BFMatchPattern* pattern = scanner.GetPattern(i);
        for (BoardCoord c : cells) {
          const BFBoardBlock* block = board.GetBlock(c.X, c.Y);
          if (!block->CanMatch()) continue;
          scanner.BeginInPlaceMatches();
          for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
              if (board.GetBlock(x, y)->IsHeld) scanner.NoteHeld({x, y});
          const MatchOffsetList* fromRows = scanner.InPlaceMatchAt(i, c, *block);
          const MatchOffsetList* fromBoard = pattern->MatchAt(block->HasSpiderWeb(), c, block->GetMatchColor());
          ASSERT_EQ(fromRows, fromBoard) << "seed " << seed << " round " << round << " pattern " << i << " at " << c.X
                                         << "," << c.Y;
          if (fromBoard == nullptr) continue;
          std::vector<BFBoardBlock*> out, scratch;
          scanner.CollectLineBlocks(*fromBoard, c, out, scratch, block->GetMatchColor());
          EXPECT_EQ(out, LineBlocksOffRows(scanner, *fromBoard, c, block->GetMatchColor()))
              << "seed " << seed << " round " << round << " pattern " << i;
          ++compared;
        }
      }
      for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
          if (random.Range(0, 100) < 15) board.GetBlock(x, y)->IsHeld = true;
    }
    scanner.EndInPlaceMatches();
  }
  // The boards are made so that matches are common: the comparisons must have happened.
  EXPECT_GT(compared, 500);
}

// A swap's matches are no scan's finds: the rows are made of the board as it is, with blocks
// held before (the swapped bombs) and after (the matches, each told).
TEST(InPlaceMatches, RowsMadeOfTheBoardAnswerAsTheBoard) {
  int32_t compared = 0;
  for (int32_t seed = 1; seed <= 200; ++seed) {
    BFRandom random;
    random.SetSeed(seed);
    BFBoardModel board;
    int32_t width = 0, height = 0;
    ASSERT_NO_FATAL_FAILURE(ParseRandomBoard(random, board, width, height));
    BFMatchScanner scanner, offRows;
    ASSERT_TRUE(scanner.Init(&board));
    ASSERT_TRUE(offRows.Init(&board));
    board.ResetTurnFlags();
    auto holdSome = [&](bool tell) {
      for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
          if (random.Range(0, 100) < 10) {
            board.GetBlock(x, y)->IsHeld = true;
            if (tell) scanner.NoteHeld({x, y});
          }
    };
    holdSome(false);
    scanner.BeginInPlaceMatchesOnBoard();
    for (int32_t round = 0; round < 3; ++round) {
      for (int32_t i = 0; i < scanner.PatternCount(); ++i) {
        const BFMatchPattern* pattern = scanner.GetPattern(i);
        for (int32_t y = 0; y < height; ++y)
          for (int32_t x = 0; x < width; ++x) {
            const BFBoardBlock* block = board.GetBlock(x, y);
            if (!block->CanMatch()) continue;
            const MatchOffsetList* fromRows = scanner.InPlaceMatchAt(i, {x, y}, *block);
            const MatchOffsetList* fromBoard = pattern->MatchAt(block->HasSpiderWeb(), {x, y}, block->GetMatchColor());
            ASSERT_EQ(fromRows, fromBoard)
                << "seed " << seed << " round " << round << " pattern " << i << " at " << x << "," << y;
            if (fromBoard == nullptr) continue;
            // From nothing, and from the match's own blocks as the resolution lists them.
            for (bool seeded : {false, true}) {
              std::vector<BFBoardBlock*> out, expected, scratch;
              if (seeded) {
                out.push_back(board.GetBlock(x, y));
                for (BoardCoord o : *fromBoard) out.push_back(board.GetBlock(x + o.X, y + o.Y));
                expected = out;
              }
              scanner.CollectLineBlocks(*fromBoard, {x, y}, out, scratch, block->GetMatchColor());
              offRows.CollectLineBlocks(*fromBoard, {x, y}, expected, scratch, block->GetMatchColor());
              EXPECT_EQ(out, expected) << "seed " << seed << " round " << round << " pattern " << i << " seeded "
                                       << seeded;
            }
            ++compared;
          }
      }
      holdSome(true);
    }
    scanner.EndInPlaceMatches();
  }
  EXPECT_GT(compared, 500);
}

// MayMatchInPlaceAt rules a cell out when no line of three and no square of fitting cells runs
// through it: that holds only while every placement of every pattern has one with its anchor.
TEST(InPlaceMatches, EveryPlacementHoldsALineOrSquareThroughItsAnchor) {
  BFMatchPatternFactory factory;
  ASSERT_TRUE(factory.Init());
  for (int32_t s = 0; s <= static_cast<int32_t>(MatchShape::Line3); ++s) {
    const auto shape = static_cast<MatchShape>(s);
    if (shape == MatchShape::Line2) continue;  // never matches in place
    auto pattern = factory.Create(shape);
    ASSERT_NE(pattern, nullptr);
    for (const MatchOffsetList& list : pattern->GetOffsets()) {
      auto has = [&](int32_t dx, int32_t dy) {
        return (dx == 0 && dy == 0) || std::find(list.begin(), list.end(), BoardCoord{dx, dy}) != list.end();
      };
      bool through = false;
      for (int32_t k = -2; k <= 0; ++k) {
        through = through || (has(k, 0) && has(k + 1, 0) && has(k + 2, 0));
        through = through || (has(0, k) && has(0, k + 1) && has(0, k + 2));
      }
      for (int32_t sx : {-1, 1})
        for (int32_t sy : {-1, 1}) through = through || (has(sx, 0) && has(0, sy) && has(sx, sy));
      EXPECT_TRUE(through) << "shape " << s;
    }
  }
}

namespace {

using Found = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int64_t>;

// Every move of a random board, by a scanner made on the calling thread.
std::vector<Found> MovesOf(int32_t seed) {
  BFRandom random;
  random.SetSeed(seed);
  BFBoardModel board;
  std::string error;
  EXPECT_TRUE(BFBoardText::Parse(RandomBoardText(random, 8, 8), board, &error)) << error;
  BFMatchScanner scanner;
  scanner.Init(&board);
  std::vector<Found> found;
  for (const MatchGroup* g : scanner.FindPossibleMoves(0, 8, 0, 8, true))
    found.emplace_back(static_cast<int32_t>(g->Shape), g->Source.X, g->Source.Y, g->Target.X, g->Target.Y, g->Score);
  return found;
}

}  // namespace

// A scanner takes over the move tables the scanners before it on its thread filled: the moves
// it finds must be those of a scanner on a thread that has made none.
TEST(InPlaceMatches, TablesLeftByEarlierScannersFindTheSameMoves) {
  for (int32_t seed = 1; seed <= 60; ++seed) {
    const std::vector<Found> here = MovesOf(seed);
    std::vector<Found> fresh;
    std::thread([&] { fresh = MovesOf(seed); }).join();
    EXPECT_EQ(here, fresh) << "seed " << seed;
  }
}

// The reset made on the scan's walk reaches every block, in the window and out of it, on boards
// read by rows and on boards too wide for them, and leaves the scan's finds as a separate reset.
TEST(InPlaceMatches, ResetOnTheScansWalkIsTheBoardsReset) {
  for (int32_t seed = 1; seed <= 200; ++seed) {
    BFRandom random;
    random.SetSeed(seed);
    const int32_t width = seed % 20 == 0 ? random.Range(57, 62) : random.Range(4, 10);
    const int32_t height = random.Range(4, 10);
    const std::string text = RandomBoardText(random, width, height);
    BFBoardModel reference, fused;
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(text, reference, &error)) << error;
    ASSERT_TRUE(BFBoardText::Parse(text, fused, &error)) << error;
    // A window short of the grid on some side, or the whole grid.
    const int32_t minX = random.Range(0, 2), maxX = width - random.Range(0, 2);
    const int32_t minY = random.Range(0, 2), maxY = height - random.Range(0, 2);
    for (BFBoardModel* board : {&reference, &fused}) {
      board->SetWindow(minX, maxX, minY, maxY);
    }
    for (size_t i = 0; i < reference.Blocks().size(); ++i) {
      const int32_t flags = random.Range(0, 16);
      for (BFBoardModel* board : {&reference, &fused}) {
        BFBoardBlock* b = board->Blocks()[i];
        b->IsHeld = (flags & 1) != 0;
        b->IsOverlayHit = (flags & 2) != 0;
        b->IsTurned = (flags & 4) != 0;
        b->IsFlyerTarget = (flags & 8) != 0;
        if ((flags & 1) != 0) b->AddHitSource(7);
      }
    }
    BFMatchScanner referenceScanner, fusedScanner;
    ASSERT_TRUE(referenceScanner.Init(&reference));
    ASSERT_TRUE(fusedScanner.Init(&fused));
    std::vector<BoardCoord> expected, cells;
    reference.ResetTurnFlags();
    referenceScanner.CollectMatchedCells(minX, maxX, minY, maxY, expected);
    fusedScanner.ResetAndCollectMatchedCells(minX, maxX, minY, maxY, cells);
    ASSERT_EQ(cells, expected) << "seed " << seed;
    for (size_t i = 0; i < reference.Blocks().size(); ++i) {
      const BFBoardBlock& want = *reference.Blocks()[i];
      const BFBoardBlock& got = *fused.Blocks()[i];
      ASSERT_EQ(std::tie(got.IsHeld, got.IsOverlayHit, got.IsTurned, got.IsFlyerTarget),
                std::tie(want.IsHeld, want.IsOverlayHit, want.IsTurned, want.IsFlyerTarget))
          << "seed " << seed << " block " << i;
      ASSERT_FALSE(got.HasHitSource(7)) << "seed " << seed << " block " << i;
    }
  }
}

// InPlaceShapesAt may only rule out a pattern that cannot match at the cell: on fresh boards,
// with scanners made one after another (the later ones take over the earlier one's tables), and
// on rows made again of a board recoloured since the scan (the scan's run marks no longer hold).
TEST(InPlaceMatches, ShapesRuledOutNeverMatch) {
  int32_t matched = 0;
  for (int32_t seed = 1; seed <= 600; ++seed) {
    BFRandom random;
    random.SetSeed(seed);
    BFBoardModel board;
    int32_t width = 0, height = 0;
    ASSERT_NO_FATAL_FAILURE(ParseRandomBoard(random, board, width, height));
    BFMatchScanner scanner;
    ASSERT_TRUE(scanner.Init(&board));
    std::vector<BoardCoord> cells;
    scanner.ResetAndCollectMatchedCells(board.MinX(), board.MaxX(), board.MinY(), board.MaxY(), cells);
    board.ResetTurnFlags();
    if (seed > 300) {
      for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
          if (BFBoardBlock* b = board.GetBlock(x, y);
              BFBoardBlock::IsNonJokerPlayColor(b->Color) && random.Range(0, 100) < 30)
            b->Color = random.Range(0, 2) == 0 ? BlockColor::Red : BlockColor::Green;
      scanner.BeginInPlaceMatchesOnBoard();
      scanner.EndInPlaceMatches();
    }
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        const BFBoardBlock* block = board.GetBlock(x, y);
        if (!block->CanMatch()) continue;
        const uint32_t shapes = scanner.InPlaceShapesAt({x, y}, block->GetMatchColor());
        for (int32_t i = 0; i < scanner.PatternCount() && i < 32; ++i) {
          if (scanner.GetPattern(i)->MatchAt(block->HasSpiderWeb(), {x, y}, block->GetMatchColor()) == nullptr)
            continue;
          ++matched;
          EXPECT_NE(shapes & (1u << i), 0u) << "seed " << seed << " pattern " << i << " at " << x << "," << y;
        }
      }
  }
  EXPECT_GT(matched, 500);
}
