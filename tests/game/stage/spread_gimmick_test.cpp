// Chocolate and oil growth at the end of a turn: when it happens, where it goes, what it
// records, and who may not be taken over.
#include "turn_fixture.h"

#include <map>

namespace {

class SpreadTest : public TurnTest {
 protected:
  void TearDown() override {
    runner.Release();
    TurnTest::TearDown();
  }

  void Spreading(std::string_view text) {
    runner.Release();
    UseBoard(text);
    BFSpreadGimmickFactory factory;
    ASSERT_TRUE(factory.Init(&board, &players, &processor, &random, &director, &play, &score));
    ASSERT_TRUE(runner.Init(&board, &processor, &players, &factory));
    factory.Release();
  }

  // The cells that hold a chocolate now.
  std::vector<BoardCoord> Chocolates() const {
    std::vector<BoardCoord> out;
    for (int32_t y = 0; y < board.Height(); ++y)
      for (int32_t x = 0; x < board.Width(); ++x)
        if (At(x, y)->Kind == BlockKind::G_Chocolate) out.push_back({x, y});
    return out;
  }

  BFSpreadGimmickRunner runner;
};

TEST_F(SpreadTest, DirectionsAreDrawnByTheirWeights) {
  struct Row {
    const char* board;  // a chocolate at (1, 1)
    std::map<std::pair<int32_t, int32_t>, double> share;
  };
  const Row rows[] = {
      {"J R J\nG $Chocolate B\nJ Y J", {{{0, -1}, 0.10}, {{-1, 0}, 0.25}, {{1, 0}, 0.25}, {{0, 1}, 0.40}}},
      {"J J J\nJ $Chocolate J\nJ Y J", {{{0, 1}, 1.0}}},
      // Bound 0.5: up takes a fifth of the draws.
      {"J R J\nJ $Chocolate J\nJ Y J", {{{0, -1}, 0.2}, {{0, 1}, 0.8}}},
      // No free side anywhere: the corners, by their own weights.
      {"R J G\nJ $Chocolate J\nB J Y", {{{-1, -1}, 0.2}, {{1, -1}, 0.2}, {{-1, 1}, 0.3}, {{1, 1}, 0.3}}},
  };
  constexpr int kTrials = 2000;
  for (const Row& row : rows) {
    Spreading(row.board);
    std::map<std::pair<int32_t, int32_t>, int> hits;
    for (int trial = 0; trial < kTrials; ++trial) {
      runner.CountAll();
      std::vector<BlockColor> colours;
      for (const BFBoardBlock* b : board.Blocks()) colours.push_back(b->Color);
      const uint64_t draws = random.DrawCount();
      ASSERT_TRUE(runner.SpreadAll()) << row.board;
      // One draw for the source, one for the direction.
      ASSERT_EQ(random.DrawCount() - draws, 2u);
      for (BoardCoord c : Chocolates()) {
        if (c == BoardCoord{1, 1}) continue;
        ++hits[{c.X - 1, c.Y - 1}];
        At(c.X, c.Y)->Setup(colours[static_cast<size_t>(c.X + c.Y * board.Width())], BlockKind::Normal,
                            BlockPropKind::None, BlockPropExtKind::None, 0, 0, 0, 0, 0, 0);
      }
      Play();
    }
    int total = 0;
    for (const auto& [offset, n] : hits) {
      ASSERT_TRUE(row.share.count(offset)) << row.board << " took " << offset.first << "," << offset.second;
      total += n;
    }
    EXPECT_EQ(total, kTrials);
    for (const auto& [offset, share] : row.share)
      EXPECT_NEAR(hits[offset] / double(kTrials), share, 0.035)
          << row.board << " " << offset.first << "," << offset.second;
  }
}

TEST_F(SpreadTest, ASeededStageGrowsTheSameWay) {
  // Recorded stages replay through these cells: the source by Next, then the direction by
  // NextFloat, on the first table that has a source.
  Spreading(
      "$Chocolate R G B Y P\n"
      "O R G B Y $Chocolate\n"
      "R G B Y P O\n"
      "G B $Chocolate P O R\n");
  random.SetSeed(7);
  for (int turn = 0; turn < 4; ++turn) {
    runner.CountAll();
    EXPECT_TRUE(runner.SpreadAll());
    Play();
  }
  EXPECT_EQ(Text(),
            "$Chocolate $Chocolate G          B Y P\n"
            "$Chocolate $Chocolate G          B Y $Chocolate\n"
            "R          $Chocolate B          Y P O\n"
            "G          B          $Chocolate P O R\n");
}

TEST_F(SpreadTest, ADestroyedChocolateStopsTheTurnsGrowth) {
  Spreading("$Chocolate $Chocolate R\nG B Y");
  runner.CountAll();
  ASSERT_EQ(play.ChocolateCount, 2);
  board.MarkBlock(At(0, 0));
  const std::string before = Text();
  const uint64_t draws = random.DrawCount();
  EXPECT_FALSE(runner.SpreadAll());
  EXPECT_EQ(Text(), before);
  EXPECT_TRUE(queue.Queued.empty());
  EXPECT_EQ(random.DrawCount(), draws);

  // Only the number counts: one chocolate gone and another come is no loss.
  Spreading("$Chocolate $Chocolate R\nG B Y");
  runner.CountAll();
  board.MarkBlock(At(0, 0));
  At(0, 1)->Setup(BlockColor::Gimmick, BlockKind::G_Chocolate, BlockPropKind::None, BlockPropExtKind::None, 1, 0, 0, 0,
                  0, 0);
  EXPECT_TRUE(runner.SpreadAll());
  EXPECT_EQ(Chocolates().size(), 3u);

  // No chocolate at all: 0 is stored and nothing grows.
  Spreading("R G\nB Y");
  play.ChocolateCount = 4;
  EXPECT_TRUE(runner.CountAll());
  EXPECT_EQ(play.ChocolateCount, 0);
  EXPECT_EQ(play.OilCount, 0);
  EXPECT_FALSE(runner.SpreadAll());
}

TEST_F(SpreadTest, JokersSpecialsGimmicksAndCoveredBlocksAreNeverTakenOver) {
  // Every neighbour, side or corner, is unsafe to take.
  Spreading(
      "J     Bf          Y+w\n"
      "Rx    $Chocolate  $Brick\n"
      "$Bee  G+j         Jx\n");
  runner.CountAll();
  const std::string before = Text();
  const uint64_t draws = random.DrawCount();
  EXPECT_FALSE(runner.SpreadAll());
  EXPECT_EQ(Text(), before);
  EXPECT_EQ(random.DrawCount(), draws);

  // A chocolate under an overlay spreads nowhere, even with free neighbours.
  Spreading("R G B\nY $Chocolate+j P\nG B R");
  runner.CountAll();
  EXPECT_FALSE(runner.SpreadAll());
  EXPECT_EQ(Chocolates().size(), 1u);
}

TEST_F(SpreadTest, CornersOnlyWhenNoChocolateHasAFreeSide) {
  // The first chocolate has a free corner only, the second a free side.
  for (int32_t seed = 1; seed <= 8; ++seed) {
    Spreading(
        "R J J J\n"
        "J $Chocolate J $Chocolate\n"
        "J J J G\n");
    random.SetSeed(seed);
    runner.CountAll();
    EXPECT_TRUE(runner.SpreadAll());
    EXPECT_EQ(At(3, 2)->Kind, BlockKind::G_Chocolate) << seed;
    EXPECT_EQ(Code(0, 0), "R") << seed;
  }
}

TEST_F(SpreadTest, OilTakesPlainBlocksOnBareCarpetAndGrassCellsOnly) {
  struct Row {
    const char* board;  // oil at (0, 0), the only neighbour at (1, 0)
    bool spreads;
  };
  const Row rows[] = {
      {"B@o G", true},    {"B@o G@c", true},  {"B@o G@g", true},  {"B@o G@i", false},
      {"B@o G@p", false}, {"B@o G@j", false}, {"B@o G@o", false}, {"B@o J", false},
      {"B@o G+j", false}, {"B@o Gx", false},  {"Bx@o G", false},  // the oil cell's own block must be plain
  };
  for (const Row& row : rows) {
    Spreading(row.board);
    const CellLayerKind layerBefore = CellAt(1, 0)->Layer;
    runner.CountAll();
    EXPECT_EQ(runner.SpreadAll(), row.spreads) << row.board;
    if (row.spreads) {
      EXPECT_EQ(CellAt(1, 0)->Layer, CellLayerKind::Oil) << row.board;
      EXPECT_EQ(CellAt(1, 0)->LayerHP, 1) << row.board;
      EXPECT_EQ(Code(1, 0), "G@o") << row.board;
    } else {
      EXPECT_EQ(CellAt(1, 0)->Layer, layerBefore) << row.board;
    }
    Play();
  }
}

TEST_F(SpreadTest, EachSpreadRecordsItsChangeAndRaisesItsMission) {
  BFMissionTarget& chocolateMission = AddMission(5, BlockColor::Gimmick, BlockKind::G_Chocolate);
  BFMissionTarget& oilMission = AddLayerMission(1, CellLayerKind::Oil);
  oilMission.Collected = 1;  // complete, and raised all the same
  // Each spread has one free place to go; the later ones move along the rows.
  Spreading(
      "$Chocolate:3 R   G B P\n"
      "J            J   J J J\n"
      "J            B@o G Y R\n");
  At(0, 0)->GimmickHP = 1;
  runner.CountAll();
  EXPECT_EQ(play.ChocolateCount, 1);
  EXPECT_EQ(play.OilCount, 1);
  EXPECT_TRUE(runner.SpreadAll());

  // Chocolate first.
  EXPECT_EQ(Kinds(), (std::vector<BFRenderEventType>{BFRenderEventType::GimmickRedBrickBlock,
                                                     BFRenderEventType::ChangeCellOil}));
  const auto chocolate = Records<GimmickRedBrickBlockEvent>();
  ASSERT_EQ(chocolate.size(), 1u);
  ASSERT_NE(chocolate[0]->Block, nullptr);
  ASSERT_NE(chocolate[0]->TriggerBlock, nullptr);
  EXPECT_EQ(chocolate[0]->Block->Position, (BoardCoord{0, 0}));
  EXPECT_EQ(chocolate[0]->Block->Kind, BlockKind::G_Chocolate);
  EXPECT_TRUE(chocolate[0]->PlayExecute);
  EXPECT_EQ(chocolate[0]->ExecuteDelay, 0.0f);
  EXPECT_EQ(chocolate[0]->TriggerBlock->Position, (BoardCoord{1, 0}));
  EXPECT_EQ(chocolate[0]->TriggerBlock->Kind, BlockKind::G_Chocolate);
  EXPECT_EQ(chocolate[0]->MissionIndex, 0);
  // The new chocolate starts with the points the source started with.
  EXPECT_EQ(At(1, 0)->Color, BlockColor::Gimmick);
  EXPECT_EQ(At(1, 0)->GimmickHP, 3);
  EXPECT_EQ(At(1, 0)->GimmickHPInit, 3);
  EXPECT_EQ(chocolateMission.Target, 6);

  const auto oil = Records<ChangeCellOilEvent>();
  ASSERT_EQ(oil.size(), 1u);
  EXPECT_EQ(oil[0]->From, (BoardCoord{1, 2}));
  EXPECT_EQ(oil[0]->To, (BoardCoord{2, 2}));
  EXPECT_EQ(oil[0]->Hp, 1);
  EXPECT_EQ(oil[0]->MissionIndex, 1);
  EXPECT_EQ(oilMission.Target, 2);
  Play();

  // A complete chocolate mission is not raised again; without a mission the index is -1.
  chocolateMission.Collected = chocolateMission.Target;
  runner.CountAll();
  EXPECT_TRUE(runner.SpreadAll());
  EXPECT_EQ(chocolateMission.Target, 6);
  Play();
  play.Missions.clear();
  runner.CountAll();
  EXPECT_TRUE(runner.SpreadAll());
  for (const auto* r : Records<GimmickRedBrickBlockEvent>()) EXPECT_EQ(r->MissionIndex, -1);
  for (const auto* r : Records<ChangeCellOilEvent>()) EXPECT_EQ(r->MissionIndex, -1);
}

TEST_F(SpreadTest, RecordsRefusedByAQuietDirectorAreGivenBackByTheTurnFlush) {
  // Make sure the snapshot pool has spares, so a snapshot kept out of it shows.
  std::vector<BFBlockEvent*> spare;
  for (int i = 0; i < 4; ++i) spare.push_back(BFBlockEvent::Take());
  for (BFBlockEvent* e : spare) BFBlockEvent::Release(e);
  Spreading("$Chocolate R\nG B");
  runner.CountAll();
  director.SetSuspended(true);
  const int32_t free = BFBlockEvent::PoolCount();
  EXPECT_TRUE(runner.SpreadAll());
  director.SetSuspended(false);
  EXPECT_EQ(Chocolates().size(), 2u);
  EXPECT_EQ(director.RefusedEventCount(), 0);
  EXPECT_EQ(BFBlockEvent::PoolCount(), free);
  EXPECT_TRUE(queue.Queued.empty());
}

TEST_F(SpreadTest, RulesNeedBoardPlayersAndProcessor) {
  UseBoard("$Chocolate R@o\nG B");
  BFSpreadGimmickFactory factory;
  EXPECT_FALSE(factory.Init(nullptr, &players, &processor, &random, &director, &play, &score));
  EXPECT_FALSE(factory.Init(&board, nullptr, &processor, &random, &director, &play, &score));
  EXPECT_FALSE(factory.Init(&board, &players, nullptr, &random, &director, &play, &score));
  EXPECT_EQ(factory.Create(BFSpreadType::Chocolate), nullptr);
  BFSpreadGimmickRunner empty;
  EXPECT_TRUE(empty.Init(&board, &processor, &players, &factory));
  EXPECT_TRUE(empty.Gimmicks.empty());
  EXPECT_FALSE(empty.CountAll());
  EXPECT_FALSE(empty.Init(&board, &processor, &players, nullptr));

  ASSERT_TRUE(factory.Init(&board, &players, &processor, &random, &director, &play, &score));
  EXPECT_EQ(factory.Create(BFSpreadType::None), nullptr);
  ASSERT_TRUE(runner.Init(&board, &processor, &players, &factory));
  // A restarted stage sets the runner up again: still one rule of each, chocolate first.
  ASSERT_TRUE(runner.Init(&board, &processor, &players, &factory));
  ASSERT_EQ(runner.Gimmicks.size(), 2u);
  EXPECT_EQ(runner.Gimmicks[0]->SpreadType, BFSpreadType::Chocolate);
  EXPECT_EQ(runner.Gimmicks[1]->SpreadType, BFSpreadType::Oil);
  factory.Release();
  runner.CountAll();
  EXPECT_TRUE(runner.SpreadAll());
  EXPECT_EQ(Records<GimmickRedBrickBlockEvent>().size(), 1u);
  EXPECT_EQ(Records<ChangeCellOilEvent>().size(), 1u);
}

}  // namespace
