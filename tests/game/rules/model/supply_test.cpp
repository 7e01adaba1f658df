#include "refill_fixture.h"

#include "engine/core/log.h"

#include <functional>
#include <string>

namespace {

StageSupplyData ManualCell(int32_t x, int32_t y, std::vector<BlockSupplyRule> rules) {
  StageSupplyData cell;
  cell.X = x;
  cell.Y = y;
  cell.SupplyType = CellSupplyType::Normal;
  cell.StageSupplyGenType = BlockSupplyMode::Manual;
  cell.GenList = std::move(rules);
  return cell;
}

BFMissionTarget Mission(BlockColor colour, BlockKind kind, int32_t remaining,
                        CellLayerKind layer = CellLayerKind::None) {
  BFMissionTarget m;
  m.Setup(remaining, colour, kind, BlockPropKind::None, BlockPropExtKind::None, layer, false);
  return m;
}

TEST(SupplyTables, RulesOfColourNoneOrWeightZeroAreRefusedAndWeightsAreSummed) {
  BFBlockSupplyTable table;
  table.Init(BlockSupplyMode::Manual, 3, 4);
  auto add = [&](BlockColor c, float w) {
    return table.AddRule(BlockSupplyMode::Manual, c, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None,
                         BlockSupplyPhase::All, 0, w, 0, 0, 0, 0, 0);
  };
  EXPECT_FALSE(add(BlockColor::None, 1.0f));
  EXPECT_FALSE(add(BlockColor::Red, 0.0f));
  EXPECT_TRUE(add(BlockColor::Red, 0.25f));
  EXPECT_TRUE(add(BlockColor::Green, 0.75f));
  table.FinishSetup();
  EXPECT_EQ(table.Rules().size(), 2u);
  EXPECT_FLOAT_EQ(table.TotalWeight(), 1.0f);
  EXPECT_FALSE(table.Rules()[0]->FromQueue());

  BFStepDownSystem system;
  EXPECT_FALSE(system.Init(nullptr, nullptr, nullptr));
  EXPECT_FALSE(system.AddGlobalSupplyRule(BlockColor::Red, BlockKind::Normal, BlockPropKind::None,
                                          BlockPropExtKind::None, 0, 0, 0, 0.0f, 0, 0, 0));
  EXPECT_TRUE(system.AddGlobalSupplyRule(BlockColor::Red, BlockKind::Normal, BlockPropKind::None,
                                         BlockPropExtKind::None, 0, 0, 0, 0.5f, 0, 0, 0));
  system.FinishSupplySetup();
  EXPECT_FLOAT_EQ(system.RandomChangeTotalWeight, 0.5f);
}

// The per-phase lists a draw reuses: the phase filter, the weight sum in list order, a rule added
// later, and no list once a rule looks at the board.
TEST(SupplyTables, PhaseListsFollowTheRulesAndStopAtABoardDependentRule) {
  BFBlockSupplyTable table;
  table.Init(BlockSupplyMode::Global, 0, 0);
  auto add = [&](BlockColor c, BlockSupplyPhase phase, float w, BlockKind kind = BlockKind::Normal,
                 BlockPropKind prop = BlockPropKind::None) {
    return table.AddRule(BlockSupplyMode::Global, c, kind, prop, BlockPropExtKind::None, phase, 0, w, 0, 0, 0, 0, 0);
  };
  auto colours = [](const BFBlockSupplyTable::PhaseRules* list) {
    std::string out;
    for (const BlockSupplyRule* r : list->Rules) out += std::to_string(static_cast<int32_t>(r->Color())) + ' ';
    return out;
  };
  ASSERT_TRUE(add(BlockColor::Red, BlockSupplyPhase::All, 0.5f));
  ASSERT_TRUE(add(BlockColor::Green, BlockSupplyPhase::Setting, 0.25f));
  ASSERT_TRUE(add(BlockColor::Yellow, BlockSupplyPhase::Playing, 2.0f));
  const auto* before = table.PlainRules(false);
  const auto* after = table.PlainRules(true);
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(colours(before), "5 6 ");
  EXPECT_FLOAT_EQ(before->Total, 0.75f);
  EXPECT_EQ(colours(after), "5 8 ");
  EXPECT_FLOAT_EQ(after->Total, 2.5f);

  ASSERT_TRUE(add(BlockColor::Sky, BlockSupplyPhase::All, 1.0f));
  EXPECT_EQ(colours(table.PlainRules(true)), "5 8 9 ");
  EXPECT_FLOAT_EQ(table.PlainRules(true)->Total, 3.5f);

  ASSERT_TRUE(add(BlockColor::Red, BlockSupplyPhase::All, 1.0f, BlockKind::G_Duck1x1));
  EXPECT_EQ(table.PlainRules(true), nullptr);
  EXPECT_EQ(table.PlainRules(false), nullptr);

  BFBlockSupplyTable bubbles;
  bubbles.Init(BlockSupplyMode::Global, 0, 0);
  ASSERT_TRUE(bubbles.AddRule(BlockSupplyMode::Global, BlockColor::Red, BlockKind::Normal, BlockPropKind::Bubble,
                              BlockPropExtKind::None, BlockSupplyPhase::All, 0, 1.0f, 1, 0, 0, 0, 0));
  EXPECT_EQ(bubbles.PlainRules(true), nullptr);
}

TEST(SupplyLoading, BuildsTablesColoursQueueAndShuffleFlagFromTheStageLists) {
  RefillRig rig(". . . .");
  BFStageMapData lists;
  lists.GenList = {
      Rule(BlockColor::Red),
      Rule(BlockColor::Green, BlockKind::Normal, 1.0f, BlockSupplyPhase::Setting),
      Rule(BlockColor::Purple, BlockKind::Normal, 1.0f, BlockSupplyPhase::All, BlockPropKind::Jelly),
      Rule(BlockColor::Yellow, BlockKind::StripeX),
      Rule(BlockColor::Red, BlockKind::Normal, 1.0f, BlockSupplyPhase::Playing),
      Rule(BlockColor::Gimmick, BlockKind::G_Brick),
  };
  lists.RandomChangeBlockList = {Rule(BlockColor::Sky, BlockKind::Normal, 0.5f)};
  lists.SupplyQueueList = {Rule(BlockColor::Orange), Rule(BlockColor::Sky)};
  StageSupplyData globalCell = ManualCell(0, 0, {Rule(BlockColor::Green)});
  globalCell.StageSupplyGenType = BlockSupplyMode::Global;
  lists.SupplyList = {globalCell, ManualCell(2, 0, {Rule(BlockColor::Sky), Rule(BlockColor::Orange)})};
  rig.Load(lists);

  BFStepDownSystem& s = rig.system;
  ASSERT_EQ(s.SupplyTables.size(), 2u);
  const BFBlockSupplyTable* global = s.FindSupplyTable(BlockSupplyMode::Global, 3, 0);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->Rules().size(), 6u);
  EXPECT_FLOAT_EQ(global->TotalWeight(), 6.0f);
  EXPECT_EQ(s.FindSupplyTable(BlockSupplyMode::Manual, 0, 0), nullptr);  // the Global record is skipped
  const BFBlockSupplyTable* manual = s.FindSupplyTable(BlockSupplyMode::Manual, 2, 0);
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->Rules()[0]->Mode(), BlockSupplyMode::Manual);
  // Only plain basic colours that may come during play are generatable; repeats stay.
  EXPECT_EQ(s.SupplyColors, (std::vector<BlockColor>{BlockColor::Red, BlockColor::Red}));
  EXPECT_EQ(s.RandomChangeRules.size(), 1u);
  EXPECT_EQ(s.SupplyQueueCount(), 2);
  EXPECT_FALSE(s.ShuffleSpawnOrder);

  // A mission-limited kind shuffles the spawn order, but only under the default fall paths.
  lists.GenList.push_back(Rule(BlockColor::Gimmick, BlockKind::G_Duck1x1));
  rig.Load(lists, false);
  EXPECT_TRUE(s.ShuffleSpawnOrder);
  rig.Load(lists, true);
  EXPECT_FALSE(s.ShuffleSpawnOrder);
  lists.GenList.pop_back();
  lists.SupplyList[1].GenList.push_back(Rule(BlockColor::Gimmick, BlockKind::G_Pig));
  rig.Load(lists, false);
  EXPECT_TRUE(s.ShuffleSpawnOrder);
}

TEST(SupplyLoading, AManualCellWithoutRulesEndsTheSupplyCellListAndIsLogged) {
  RefillRig rig(". . . .");
  BFStageMapData lists;
  lists.GenList = {Rule(BlockColor::Red)};
  lists.SupplyList = {
      ManualCell(0, 0, {Rule(BlockColor::Green)}),
      ManualCell(1, 0, {}),
      ManualCell(2, 0, {Rule(BlockColor::Sky)}),
  };
  engine::ScopedLogCapture log;
  rig.Load(lists);
  EXPECT_NE(rig.system.FindSupplyTable(BlockSupplyMode::Manual, 0, 0), nullptr);
  EXPECT_EQ(rig.system.FindSupplyTable(BlockSupplyMode::Manual, 1, 0), nullptr);
  EXPECT_EQ(rig.system.FindSupplyTable(BlockSupplyMode::Manual, 2, 0), nullptr);
  EXPECT_EQ(rig.system.SupplyTables.size(), 2u);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains("(1, 0)"));
}

TEST(SupplyDraws, TheQueueGivesTheFirstBlocksInOrderAndKeepsThemFromReRolls) {
  RefillRig rig(". . . .");
  BFStageMapData lists;
  lists.GenList = {Rule(BlockColor::Yellow, BlockKind::Normal, 1000.0f)};
  lists.SupplyQueueList = {Rule(BlockColor::Red), Rule(BlockColor::Green, BlockKind::StripeY),
                           Rule(BlockColor::Purple)};
  rig.Load(lists);
  for (BFBoardBlock* b : rig.board->Blocks()) b->IsNewBlock = true;

  const uint64_t before = rig.Draws();
  const BlockColor queued[] = {BlockColor::Red, BlockColor::Green, BlockColor::Purple};
  for (int32_t x = 0; x < 3; ++x) {
    BFBoardBlock* b = rig.system.FillFromSupply(x, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Color, queued[x]);
    EXPECT_FALSE(b->IsNewBlock) << x;
  }
  EXPECT_EQ(rig.board->GetBlock(1, 0)->Kind, BlockKind::StripeY);
  EXPECT_EQ(rig.Draws(), before);  // the queue draws nothing

  BFBoardBlock* drawn = rig.system.FillFromSupply(3, 0);
  EXPECT_EQ(drawn->Color, BlockColor::Yellow);
  EXPECT_TRUE(drawn->IsNewBlock);
  EXPECT_EQ(rig.Draws(), before + 1);
  EXPECT_EQ(rig.system.SupplyQueueCount(), 0);
}

TEST(SupplyDraws, TheFinishTimeUsesOnlyTheGlobalTableAndNoMissionLimitedRule) {
  RefillRig rig(".^ . .\n. . .\n. . .");
  rig.board->SetCheckDuck1x1InBoardCount(10);
  rig.play.IsPlayStarted = true;
  rig.play.Missions = {Mission(BlockColor::Gimmick, BlockKind::G_Duck1x1, 3)};
  BFStageMapData lists;
  lists.GenList = {Rule(BlockColor::Gimmick, BlockKind::G_Duck1x1, 1000.0f),
                   Rule(BlockColor::Red, BlockKind::Normal, 0.001f)};
  lists.SupplyList = {ManualCell(0, 0, {Rule(BlockColor::Sky)})};
  rig.Load(lists);

  EXPECT_EQ(rig.system.DrawSupplyRule(0, 0, true)->Color(), BlockColor::Sky);
  // Another cell has no Manual table and draws from the Global one, where the duck dominates.
  EXPECT_EQ(rig.system.DrawSupplyRule(1, 0, true)->Kind(), BlockKind::G_Duck1x1);

  rig.play.IsFinishTime = true;
  rig.play.ClearTurnSuppliedKinds();
  for (int32_t i = 0; i < 20; ++i) {
    const BlockSupplyRule* rule = rig.system.DrawSupplyRule(0, 0, true);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->Color(), BlockColor::Red);
  }
}

TEST(SupplyDraws, AOncePerTurnKindIsSuppliedOnlyOnceATurn) {
  RefillRig rig(".^ .^\n. .\n. .");
  rig.board->SetCheckDuck1x1InBoardCount(10);
  rig.play.IsPlayStarted = true;
  rig.play.Missions = {Mission(BlockColor::Gimmick, BlockKind::G_Duck1x1, 5)};
  BFStageMapData lists;
  lists.GenList = {Rule(BlockColor::Gimmick, BlockKind::G_Duck1x1)};
  rig.Load(lists);

  EXPECT_EQ(rig.system.FillFromSupply(0, 0)->Kind, BlockKind::G_Duck1x1);
  EXPECT_TRUE(rig.play.IsTurnSuppliedKind(BlockKind::G_Duck1x1));
  BFBoardBlock* second = rig.system.FillFromSupply(1, 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Color, BlockColor::Empty);  // nothing may come: the slot stays empty
  rig.play.ClearTurnSuppliedKinds();
  EXPECT_EQ(rig.system.FillFromSupply(1, 0)->Kind, BlockKind::G_Duck1x1);
}

// Whether one rule survives the candidate filter at the supply cell (1, 0) of a 3 x 4 board
// that the default fall paths feed down column 1.
struct FilterCase {
  std::string name;
  BlockSupplyRule rule;
  std::function<void(RefillRig&)> arrange;
  bool requireMissionRoom;
  bool candidate;
};

TEST(SupplyCandidates, TheFilterFollowsPhaseMissionsBoardCountsAndTheFeedingLine) {
  const BlockSupplyRule duck = Rule(BlockColor::Gimmick, BlockKind::G_Duck1x1);
  auto started = [](RefillRig& r) { r.play.IsPlayStarted = true; };
  auto duckMission = [](int32_t remaining) {
    return [remaining](RefillRig& r) {
      r.play.IsPlayStarted = true;
      r.play.Missions = {Mission(BlockColor::Gimmick, BlockKind::G_Duck1x1, remaining)};
    };
  };
  auto with = [](std::function<void(RefillRig&)> a, std::function<void(RefillRig&)> b) {
    return [a, b](RefillRig& r) {
      a(r);
      b(r);
    };
  };
  auto nothing = [](RefillRig&) {};

  const std::vector<FilterCase> cases = {
      {"playing rule before the first turn", Rule(BlockColor::Red, BlockKind::Normal, 1, BlockSupplyPhase::Playing),
       nothing, true, false},
      {"playing rule after it", Rule(BlockColor::Red, BlockKind::Normal, 1, BlockSupplyPhase::Playing), started, true,
       true},
      {"setting rule before the first turn", Rule(BlockColor::Red, BlockKind::Normal, 1, BlockSupplyPhase::Setting),
       nothing, true, true},
      {"setting rule after it", Rule(BlockColor::Red, BlockKind::Normal, 1, BlockSupplyPhase::Setting), started, true,
       false},
      {"limited kind without a mission passes even before the first turn", duck, nothing, true, true},
      {"mission with room", duck, duckMission(2), true, true},
      {"mission complete", duck, duckMission(0), true, false},
      {"mission room not asked for", duck, duckMission(2), false, false},
      {"already supplied this turn", duck,
       with(duckMission(2), [](RefillRig& r) { r.play.AddTurnSuppliedKind(BlockKind::G_Duck1x1); }), true, false},
      {"board already holds what the mission needs", duck,
       with(duckMission(2),
            [](RefillRig& r) {
              r.board->GetBlock(0, 3)->Setup(BlockColor::Gimmick, BlockKind::G_Duck1x1, BlockPropKind::None,
                                             BlockPropExtKind::None, 1, 0, 0, 0, 0, 0);
              r.board->GetBlock(2, 3)->Setup(BlockColor::Gimmick, BlockKind::G_Duck1x1, BlockPropKind::None,
                                             BlockPropExtKind::None, 1, 0, 0, 0, 0, 0);
            }),
       true, false},
      {"over the mission count when the stage allows it", duck,
       with(duckMission(1),
            [](RefillRig& r) {
              r.board->SetIsGenOverMissionBlockCount(true);
              r.board->GetBlock(0, 3)->Setup(BlockColor::Gimmick, BlockKind::G_Duck1x1, BlockPropKind::None,
                                             BlockPropExtKind::None, 1, 0, 0, 0, 0, 0);
            }),
       true, true},
      {"duck before the first turn", duck,
       [](RefillRig& r) { r.play.Missions = {Mission(BlockColor::Gimmick, BlockKind::G_Duck1x1, 2)}; }, true, false},
      {"duck already in the feeding line", duck,
       with(duckMission(2),
            [](RefillRig& r) {
              r.board->GetBlock(1, 2)->Setup(BlockColor::Gimmick, BlockKind::G_Duck1x1, BlockPropKind::None,
                                             BlockPropExtKind::None, 1, 0, 0, 0, 0, 0);
            }),
       true, false},
      {"duck limit of the board reached", duck,
       with(duckMission(3),
            [](RefillRig& r) {
              r.board->SetCheckDuck1x1InBoardCount(0);
              r.board->GetBlock(0, 3)->Setup(BlockColor::Gimmick, BlockKind::G_Duck1x1, BlockPropKind::None,
                                             BlockPropExtKind::None, 1, 0, 0, 0, 0, 0);
            }),
       true, false},
      {"rabbit box counts its candies", Rule(BlockColor::Gimmick, BlockKind::G_RabbitCandyBox),
       [](RefillRig& r) {
         r.play.IsPlayStarted = true;
         r.board->SetCheckRabbitCandyBoxInBoardCount(5);
         r.play.Missions = {Mission(BlockColor::Gimmick, BlockKind::G_RabbitCandy, 3)};
         r.board->GetBlock(0, 3)->Setup(BlockColor::Gimmick, BlockKind::G_RabbitCandyBox, BlockPropKind::None,
                                        BlockPropExtKind::None, 1, 0, 0, 0, 0, 0);
       },
       true, false},
      {"rabbit box with room for more candies", Rule(BlockColor::Gimmick, BlockKind::G_RabbitCandyBox),
       [](RefillRig& r) {
         r.play.IsPlayStarted = true;
         r.board->SetCheckRabbitCandyBoxInBoardCount(5);
         r.play.Missions = {Mission(BlockColor::Gimmick, BlockKind::G_RabbitCandy, 4)};
         r.board->GetBlock(0, 3)->Setup(BlockColor::Gimmick, BlockKind::G_RabbitCandyBox, BlockPropKind::None,
                                        BlockPropExtKind::None, 1, 0, 0, 0, 0, 0);
       },
       true, true},
      {"carpet bundle asks the carpet mission", Rule(BlockColor::Gimmick, BlockKind::G_CarpetBundle),
       [](RefillRig& r) {
         r.play.IsPlayStarted = true;
         r.board->SetCheckCarpetBundleInBoardCount(1);
         r.play.Missions = {Mission(BlockColor::None, BlockKind::None, 5, CellLayerKind::Carpet)};
       },
       true, true},
      {"bubble overlay kept out of the first fill",
       Rule(BlockColor::Red, BlockKind::Normal, 1, BlockSupplyPhase::All, BlockPropKind::Bubble),
       [](RefillRig& r) { r.board->SetIsBubbleNotInitGen(true); }, true, false},
      {"bubble overlay during play",
       Rule(BlockColor::Red, BlockKind::Normal, 1, BlockSupplyPhase::All, BlockPropKind::Bubble),
       [](RefillRig& r) {
         r.board->SetIsBubbleNotInitGen(true);
         r.play.IsPlayStarted = true;
       },
       true, true},
      {"butterfly kept out of the first fill", Rule(BlockColor::Gimmick, BlockKind::G_Butterfly),
       [](RefillRig& r) {
         r.board->SetIsButterFlyNotInitGen(true);
         r.play.Missions = {Mission(BlockColor::Gimmick, BlockKind::G_Butterfly, 2)};
       },
       true, false},
  };

  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefillRig rig(". .^ .\n. . .\n. . .\n. . .");
    rig.board->SetCheckDuck1x1InBoardCount(10);
    c.arrange(rig);
    BFBlockSupplyTable table;
    table.Init(BlockSupplyMode::Global, 0, 0);
    const BlockSupplyRule& r = c.rule;
    table.AddRule(BlockSupplyMode::Global, r.Color(), r.Kind(), r.Prop(), r.PropExt(), r.Phase(), r.GimmickHP(),
                  r.Weight(), r.PropHP(), r.PropExtHP(), r.Value01(), r.Value02(), r.Value03());
    const uint64_t before = rig.Draws();
    rig.system.CollectSupplyCandidates(1, 0, table, c.requireMissionRoom);
    EXPECT_EQ(rig.system.Candidates.size() == 1, c.candidate);
    EXPECT_EQ(rig.Draws(), before);
  }
}

TEST(SupplyCandidates, TheFeedingLineWalkEndsOnCyclicFallDirections) {
  RefillRig rig(".^ .\n. .", false);
  rig.system.SetFallPaths(FallDirs({
      {0, 1, CellSpawnKind::Start, BoardDirection::Top},
      {1, 1, CellSpawnKind::None, BoardDirection::Left},
      {1, 0, CellSpawnKind::None, BoardDirection::Bottom},
      {0, 0, CellSpawnKind::None, BoardDirection::Right},
  }));
  rig.board->SetCheckDuck1x1InBoardCount(10);
  rig.play.IsPlayStarted = true;
  rig.play.Missions = {Mission(BlockColor::Gimmick, BlockKind::G_Duck1x1, 2)};
  BFStageMapData lists;
  lists.GenList = {Rule(BlockColor::Gimmick, BlockKind::G_Duck1x1)};
  rig.Load(lists, true);
  rig.system.CollectSupplyCandidates(1, 1, *rig.system.SupplyTables[0], true);
  EXPECT_EQ(rig.system.Candidates.size(), 1u);
}

TEST(SupplyDraws, EachOperationDrawsItsFixedNumberOfValues) {
  struct Case {
    std::string name;
    std::function<void(RefillRig&)> arrange;
    std::function<void(RefillRig&)> act;
    uint64_t draws;
  };
  auto globalRules = [](std::vector<BlockSupplyRule> rules) {
    return [rules](RefillRig& r) {
      BFStageMapData lists;
      lists.GenList = rules;
      r.Load(lists);
    };
  };
  const std::vector<Case> cases = {
      {"supply colour from an empty list", [](RefillRig&) {},
       [](RefillRig& r) { EXPECT_EQ(r.system.PickSupplyColor(), BlockColor::Red); }, 0},
      {"supply colour", globalRules({Rule(BlockColor::Sky)}),
       [](RefillRig& r) { EXPECT_EQ(r.system.PickSupplyColor(), BlockColor::Sky); }, 1},
      {"weighted draw", globalRules({Rule(BlockColor::Red), Rule(BlockColor::Green)}),
       [](RefillRig& r) { EXPECT_NE(r.system.DrawSupplyRule(0, 0, true), nullptr); }, 1},
      {"no candidate: only playing rules in the first fill",
       globalRules({Rule(BlockColor::Red, BlockKind::Normal, 1, BlockSupplyPhase::Playing)}),
       [](RefillRig& r) {
         BFBoardBlock* b = r.system.FillFromSupply(0, 0);
         ASSERT_NE(b, nullptr);
         EXPECT_EQ(b->Color, BlockColor::Empty);
       },
       0},
      {"no table at all", [](RefillRig&) {},
       [](RefillRig& r) { EXPECT_EQ(r.system.DrawSupplyRule(0, 0, true), nullptr); }, 0},
      {"slot that is not a hole", globalRules({Rule(BlockColor::Red)}),
       [](RefillRig& r) { EXPECT_EQ(r.system.FillFromSupply(1, 0), nullptr); }, 0},
      {"manual table with nothing to give falls back to the global one",
       [](RefillRig& r) {
         BFStageMapData lists;
         lists.GenList = {Rule(BlockColor::Red)};
         lists.SupplyList = {
             ManualCell(0, 0, {Rule(BlockColor::Sky, BlockKind::Normal, 1, BlockSupplyPhase::Playing)})};
         r.Load(lists);
       },
       [](RefillRig& r) { EXPECT_EQ(r.system.DrawSupplyRule(0, 0, true)->Color(), BlockColor::Red); }, 1},
      {"re-roll shuffle of one candidate, three exchanges",
       [globalRules](RefillRig& r) {
         r.props.m_MaxRefulldownCheckCount = 3;
         globalRules({Rule(BlockColor::Red)})(r);
       },
       [](RefillRig& r) {
         r.system.PrepareRerollCandidates(0, 0);
         ASSERT_EQ(r.system.Candidates.size(), 1u);
         EXPECT_EQ(r.system.Candidates[0]->Color(), BlockColor::Red);
       },
       6},
      {"re-roll shuffle switched off",
       [globalRules](RefillRig& r) {
         r.props.m_MaxRefulldownCheckCount = 0;
         globalRules({Rule(BlockColor::Red), Rule(BlockColor::Green)})(r);
       },
       [](RefillRig& r) {
         r.system.PrepareRerollCandidates(0, 0);
         EXPECT_EQ(r.system.Candidates.size(), 2u);
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RefillRig rig(". R");
    c.arrange(rig);
    const uint64_t before = rig.Draws();
    c.act(rig);
    EXPECT_EQ(rig.Draws() - before, c.draws);
  }
}

TEST(SupplyDraws, RerollCandidatesComeFromTheCellsManualTableFirst) {
  RefillRig rig(". .");
  rig.props.m_MaxRefulldownCheckCount = 40;
  BFStageMapData lists;
  lists.GenList = {Rule(BlockColor::Red), Rule(BlockColor::Green)};
  lists.SupplyList = {ManualCell(0, 0, {Rule(BlockColor::Sky), Rule(BlockColor::Orange), Rule(BlockColor::Purple)})};
  rig.Load(lists);

  rig.system.PrepareRerollCandidates(0, 0);
  std::vector<BlockColor> colours;
  for (const BlockSupplyRule* r : rig.system.Candidates) colours.push_back(r->Color());
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(colours, (std::vector<BlockColor>{BlockColor::Purple, BlockColor::Sky, BlockColor::Orange}));

  rig.system.PrepareRerollCandidates(1, 0);
  EXPECT_EQ(rig.system.Candidates.size(), 2u);
  rig.play.IsFinishTime = true;
  rig.system.PrepareRerollCandidates(0, 0);
  EXPECT_EQ(rig.system.Candidates.size(), 2u);
}

TEST(SupplyDraws, WeightedPickFollowsTheRunningSum) {
  RefillRig rig(".");
  const BlockSupplyRule zero = Rule(BlockColor::Red, BlockKind::Normal, 0.0f);
  const BlockSupplyRule light = Rule(BlockColor::Green, BlockKind::Normal, 0.25f);
  const BlockSupplyRule heavy = Rule(BlockColor::Sky, BlockKind::Normal, 0.75f);
  // A total of 0 draws 0, which the first running sum already reaches.
  EXPECT_EQ(rig.system.PickWeightedRule({&zero, &light}, 0.0f), &zero);
  EXPECT_EQ(rig.system.PickWeightedRule({}, 1.0f), nullptr);

  int32_t heavyCount = 0;
  for (int32_t i = 0; i < 4000; ++i) {
    const BlockSupplyRule* r = rig.system.PickWeightedRule({&light, &heavy}, 1.0f);
    ASSERT_NE(r, nullptr);
    heavyCount += r == &heavy;
  }
  EXPECT_NEAR(heavyCount / 4000.0, 0.75, 0.03);
}

TEST(SupplyDraws, ApplyingARuleKeepsASecondOverlayAlreadyOnTheBlock) {
  RefillRig rig("G+m2 G");
  BFBoardBlock* cemented = rig.board->GetBlock(0, 0);
  BFBoardBlock* plain = rig.board->GetBlock(1, 0);
  const BlockSupplyRule rule = Rule(BlockColor::Red, BlockKind::StripeX, 1.0f, BlockSupplyPhase::All,
                                    BlockPropKind::Jelly, BlockPropExtKind::Cement);
  rig.system.ApplyRule(cemented, &rule);
  rig.system.ApplyRule(plain, &rule);
  EXPECT_EQ(cemented->Color, BlockColor::Red);
  EXPECT_EQ(cemented->Kind, BlockKind::StripeX);
  EXPECT_EQ(cemented->Prop, BlockPropKind::Jelly);
  EXPECT_EQ(cemented->PropExt, BlockPropExtKind::Cement);
  EXPECT_EQ(cemented->PropExtHP, 2);
  EXPECT_EQ(plain->PropExt, BlockPropExtKind::Cement);
  EXPECT_EQ(plain->PropExtHP, 0);
}

TEST(SupplyDraws, DummySupplyMakesEveryNewBlockFromTheDummyRuleWithoutDrawing) {
  RefillRig rig(". .");
  BFStageMapData lists;
  lists.GenList = {Rule(BlockColor::Red)};
  lists.SupplyQueueList = {Rule(BlockColor::Green)};
  rig.Load(lists);
  rig.system.DummyRule = std::make_unique<BlockSupplyRule>(Rule(BlockColor::Dummy));
  rig.system.DummySupplyOn = true;
  const uint64_t before = rig.Draws();
  EXPECT_EQ(rig.system.FillFromSupply(0, 0)->Color, BlockColor::Dummy);
  EXPECT_EQ(rig.Draws(), before);
  EXPECT_EQ(rig.system.SupplyQueueCount(), 1);  // the queue waits for the real refill
}

}  // namespace
