#pragma once
// A match processor wired to a small text board, a play state, a score calculator, a move
// scanner and a director with a recording queue, plus a tiny turn driver: resolve, let the
// blocks fall straight down (no refill unless asked), repeat until quiet.
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/data/tag_categories.h"
#include "game/pipeline/board_director.h"
#include "game/player/quest_progress.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_model_inline.h"
#include "game/rules/model/board_text.h"
#include "game/rules/model/match_scanner.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/flow_events.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/mission_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/stage/board_services.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

class FakeResolvePlayers final : public IBFResolvePlayers {
 public:
  bool IsCurrentPlayerMe() const override { return Me; }
  bool CurrentPlayerCollectsBlock(const BFBoardBlock& block) const override { return block.Color == Collects; }

  bool Me = true;
  BlockColor Collects = BlockColor::None;
};

// Records what reaches the operations that later work will fill in.
class RecordingProcessor final : public BFMatchProcessor {
 public:
  struct Executed {
    BlockKind Kind;
    BoardCoord Position;
  };
  std::vector<Executed> ExecutedSpecials;
  std::vector<BlockKind> BombBlasts;
  int32_t FrogHits = 0;

 protected:
  void ExecuteSpecialList(BFBlockEventList& specials) override {
    for (const BFBlockEvent* e : specials) ExecutedSpecials.push_back({e->Kind, e->Position});
    BFMatchProcessor::ExecuteSpecialList(specials);
  }
  void BlastGimmickBomb(BFBlockEvent* snapshot, BFBlockEventList& specials) override {
    BombBlasts.push_back(snapshot->Kind);
    BFMatchProcessor::BlastGimmickBomb(snapshot, specials);
  }
  void FrogHit(BFBoardBlock*, float, int32_t) override { ++FrogHits; }
};

class ResolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    random.SetSeed(7);
    // AddMission hands out references into this list.
    play.Missions.reserve(16);
    points.GradePointPerAttack = 10;
    points.GradePointPerSpecialBlockMake = 5;
    points.GradePointPerMakeSpecialBlockStripe = 50;
    points.AddGradePointPerComboList = {100, 200, 300};
    score.Initialize(&play, &points);
  }
  void TearDown() override {
    processor.Release();
    director.Release();
    scanner.Release();
  }

  void UseBoard(std::string_view text) {
    processor.Release();
    scanner.Release();
    std::string error;
    ASSERT_TRUE(BFBoardText::Parse(text, board, &error)) << error;
    board.RebuildGimmickLists();
    ASSERT_TRUE(scanner.Init(&board));
    // Once: a new set-up would refill the record pools.
    if (!m_DirectorReady) {
      ASSERT_TRUE(director.Setup(&board, &properties, &queue));
    }
    m_DirectorReady = true;
    ASSERT_TRUE(
        processor.Init(&board, &play, nullptr, &director, &score, &scanner, nullptr, &random, &players, nullptr));
    processor.SetGameProperties(&properties);
    services.SetPlayer(&player);
    play.SetServices(&services);
  }

  BFMissionTarget& AddMission(int32_t target, BlockColor colour, BlockKind kind = BlockKind::Normal,
                              BlockPropKind prop = BlockPropKind::None,
                              BlockPropExtKind propExt = BlockPropExtKind::None,
                              CellLayerKind layer = CellLayerKind::None) {
    BFMissionTarget m;
    m.Setup(target, colour, kind, prop, propExt, layer, false);
    play.Missions.push_back(m);
    return play.Missions.back();
  }
  BFMissionTarget& AddLayerMission(int32_t target, CellLayerKind layer) {
    return AddMission(target, BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None, layer);
  }

  BFBoardBlock* At(int32_t x, int32_t y) const { return board.GetBlock(x, y); }
  BFBoardCell* CellAt(int32_t x, int32_t y) const { return board.GetCell(x, y); }
  std::string Text() const { return BFBoardText::Print(board); }
  std::string Code(int32_t x, int32_t y) const { return BFBoardText::CellCode(board, x, y); }

  // Queued records of one class, in queue order.
  template <class T>
  std::vector<T*> Records() const {
    std::vector<T*> out;
    for (BFRenderEvent* r : queue.Queued)
      if (r->Type == T::kType) out.push_back(static_cast<T*>(r));
    return out;
  }
  std::vector<BFRenderEventType> Kinds() const { return queue.Added; }
  void Play() {
    queue.PlayAll();
    queue.Added.clear();
  }

  // What the swap step does with matches: the blocks at a and b are exchanged and marked, each
  // cell is tested pattern by pattern, the swap's own matches count no combo.
  bool SwapAndMatch(BoardCoord a, BoardCoord b) {
    board.SwapBlocks(a.X, a.Y, b.X, b.Y);
    At(a.X, a.Y)->MarkSwapped();
    At(b.X, b.Y)->MarkSwapped();
    int32_t count = 0;
    for (int32_t i = 0; i < scanner.PatternCount(); ++i) {
      BFMatchPattern* p = scanner.GetPattern(i);
      for (auto [origin, other] : {std::pair{a, b}, std::pair{b, a}}) {
        const BFBoardBlock* block = At(origin.X, origin.Y);
        if (block == nullptr || !block->CanMatch()) continue;
        const MatchOffsetList* offsets = p->MatchAt(block->HasSpiderWeb(), origin, block->GetMatchColor());
        if (offsets == nullptr) continue;
        processor.Scan().ProcessMatch(*offsets, origin, origin, other, block->GetMatchColor(),
                                      p->GetResultDescriptor(origin, block->GetMatchColor()), false);
        ++count;
      }
    }
    if (count > 0) {
      processor.Scan().FinishMatches();
      processor.FlushQueues();
    }
    processor.ResetTurnState();
    return count > 0;
  }

  // Blocks fall straight down one cell per pass into empty slots; holes stop nothing above
  // them. With refill, an empty top cell takes the next colour of the seeded generator.
  void Gravity(bool refill = false) {
    for (BFBoardBlock* b : board.Blocks()) b->ResetFallState();
    static constexpr BlockColor kRefill[] = {BlockColor::Red, BlockColor::Green, BlockColor::Sky, BlockColor::Yellow,
                                             BlockColor::Purple};
    for (int32_t pass = 1; pass < 100; ++pass) {
      bool moved = false;
      for (int32_t x = 0; x < board.Width(); ++x) {
        for (int32_t y = board.Height() - 1; y > 0; --y) {
          BFBoardBlock* below = At(x, y);
          BFBoardBlock* above = At(x, y - 1);
          if (below->Color != BlockColor::Empty || !above->IsMovable()) continue;
          board.SwapBlocks(x, y - 1, x, y);
          above->AddFallStep(pass, {x, y - 1}, {x, y}, BoardDirection::Top, BoardDirection::Bottom, false, 0, 0, false,
                             FallStepPipeKind::None);
          moved = true;
        }
        BFBoardBlock* top = At(x, 0);
        if (refill && top->Color == BlockColor::Empty && CellAt(x, 0)->Usable == CellUsableKind::Usable) {
          top->Setup(kRefill[random.Range(0, 5)], BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, 0, 0,
                     0, 0, 0, 0);
          top->IsNewBlock = true;
          moved = true;
        }
      }
      if (!moved) break;
    }
  }

  // Resolution steps with falls between them until a step finds nothing; the number of busy steps.
  int32_t RunToQuiet(bool refill = false, int32_t maxSteps = 100) {
    int32_t steps = 0;
    while (steps < maxSteps && processor.ProcessPendingMatches()) {
      processor.FlushAndReset();
      Gravity(refill);
      ++steps;
    }
    processor.ResetTurnState();
    return steps;
  }

  BFBoardModel board;
  BFGamePropertyData properties;
  BFBoardDirector director;
  BFRecordingRenderQueue queue{director};
  BFStagePlayState play;
  BFIngameCommonCategory points;
  BFScoreCalculator score;
  BFMatchScanner scanner;
  BFRandom random;
  FakeResolvePlayers players;
  BFPlayerState player;
  BFIngameBoardServices services;
  RecordingProcessor processor;

 private:
  bool m_DirectorReady = false;
};
