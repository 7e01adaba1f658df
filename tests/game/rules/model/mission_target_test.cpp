/*
 * Checks how mission targets match and count board pieces, first on BFMissionTarget alone, then
 * through the mission list and quest counter of BFStagePlayState, and last through the helpers in
 * BFBoardUtil. Setup fills a target, a BFMissionQuery describes a piece, and MatchedBy decides
 * whether the two fit. The play-state tests share MissionRig, whose list order matters because a
 * lookup yields the first matching target. The fish value test reads its table through a
 * process-wide singleton, so it installs the table before the queries and clears the registry
 * afterwards.
 */
#include "engine/core/singleton_registry.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/stage_play_state.h"
#include "tests/game/rules/model/board_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Setup takes the count first; here it comes last and has a default, as does everything but colour
// and kind, so a case names just the fields it is about. Without an explicit count the target is
// 3.
BFMissionTarget Target(BlockColor colour, BlockKind kind, BlockPropKind prop = BlockPropKind::None,
                       BlockPropExtKind propExt = BlockPropExtKind::None, CellLayerKind layer = CellLayerKind::None,
                       bool special = false, int32_t count = 3) {
  BFMissionTarget t;
  t.Setup(count, colour, kind, prop, propExt, layer, special);
  return t;
}

TEST(MissionTarget, SetupNormalisesKindAndGimmickColour) {
  // Kind None is stored as Normal, so a target that names only a colour ends up the same as an
  // explicit Normal one.
  const BFMissionTarget plain = Target(BlockColor::Red, BlockKind::None);
  EXPECT_EQ(plain.Kind, BlockKind::Normal);
  EXPECT_EQ(plain.Color, BlockColor::Red);
  EXPECT_EQ(plain.Target, 3);
  EXPECT_EQ(plain.Collected, 0);
  // A gimmick kind replaces the passed Red with Gimmick, while the special CandyRainbow keeps Red.
  EXPECT_EQ(Target(BlockColor::Red, BlockKind::G_Duck1x1).Color, BlockColor::Gimmick);
  EXPECT_EQ(Target(BlockColor::Red, BlockKind::CandyRainbow).Color, BlockColor::Red);
}

TEST(MissionTarget, MatchingRule) {
  struct Case {
    std::string name;
    BFMissionTarget target;
    BFMissionQuery query;
    bool matches;
  };
  const BFMissionTarget redNormal = Target(BlockColor::Red, BlockKind::Normal);
  // Query fields left out of the braces take their defaults, so a row with two values describes a
  // block with no overlay, extension, layer or animal flag. Several rows differ from a neighbour
  // in one field that flips the answer: red Normal fits redNormal, but the same query with
  // IceBrick as its overlay does not, and with Jelly it does again.
  const Case cases[] = {
      {"plain block of its colour", redNormal, {BlockColor::Red, BlockKind::Normal}, true},
      {"kind None counts as Normal", redNormal, {BlockColor::Red, BlockKind::None}, true},
      {"another colour", redNormal, {BlockColor::Green, BlockKind::Normal}, false},
      {"red Fish counts for red", redNormal, {BlockColor::Red, BlockKind::Fish}, true},
      {"red StripeY counts for red", redNormal, {BlockColor::Red, BlockKind::StripeY}, true},
      {"red CandyBomb counts for red", redNormal, {BlockColor::Red, BlockKind::CandyBomb}, true},
      {"red CandyRainbow does not", redNormal, {BlockColor::Red, BlockKind::CandyRainbow}, false},
      {"a special counts for its colour whatever kind is named",
       Target(BlockColor::Red, BlockKind::CandyRainbow),
       {BlockColor::Red, BlockKind::Diagonal},
       true},
      {"red block on a layer does not count for the plain target",
       redNormal,
       {BlockColor::Red, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::Ice},
       false},
      {"ice-brick overlay never counts for a colour",
       redNormal,
       {BlockColor::Red, BlockKind::Normal, BlockPropKind::IceBrick},
       false},
      {"ice-brick overlay never counts for a special's colour",
       redNormal,
       {BlockColor::Red, BlockKind::Fish, BlockPropKind::IceBrick},
       false},
      {"jelly overlay still counts for its colour",
       redNormal,
       {BlockColor::Red, BlockKind::Normal, BlockPropKind::Jelly},
       true},
      {"ice-brick overlay counts for the ice-brick target",
       Target(BlockColor::None, BlockKind::None, BlockPropKind::IceBrick),
       {BlockColor::Red, BlockKind::Normal, BlockPropKind::IceBrick},
       true},
      {"an overlay target wants only its overlay",
       Target(BlockColor::None, BlockKind::None, BlockPropKind::Jelly),
       {BlockColor::Red, BlockKind::Normal},
       false},
      {"a cement target",
       Target(BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::Cement),
       {BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::Cement},
       true},
      {"Duck2x2 counts as Duck1x1",
       Target(BlockColor::Gimmick, BlockKind::G_Duck1x1),
       {BlockColor::Gimmick, BlockKind::G_Duck2x2},
       true},
      {"a gimmick's own colour does not matter",
       Target(BlockColor::Gimmick, BlockKind::G_Duck1x1),
       {BlockColor::Red, BlockKind::G_Duck1x1},
       true},
      {"another gimmick",
       Target(BlockColor::Gimmick, BlockKind::G_Duck1x1),
       {BlockColor::Gimmick, BlockKind::G_Frog},
       false},
      {"a layer query matches its layer",
       Target(BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::Jam),
       {BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::Jam},
       true},
      {"a layer query does not match a colour target",
       redNormal,
       {BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::Jam},
       false},
      {"an animal matches the animal target",
       Target(BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None,
              true),
       {BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, true},
       true},
      {"an animal does not match a colour target",
       redNormal,
       {BlockColor::None, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, true},
       false},
  };
  // The rows share one check, so the row name is streamed in to tell which case failed.
  for (const Case& c : cases) EXPECT_EQ(c.query.MatchedBy(c.target), c.matches) << c.name;
}

TEST(MissionTarget, CollectingAndRaising) {
  BFMissionTarget t = Target(BlockColor::Red, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None,
                             CellLayerKind::None, false, 2);
  EXPECT_TRUE(t.TryCollect());
  EXPECT_EQ(t.Remaining(), 1);
  EXPECT_TRUE(t.TryCollect());
  // At 2 of 2 the call returns false and adds nothing, so Collected cannot pass Target this way.
  EXPECT_FALSE(t.TryCollect());
  EXPECT_EQ(t.Collected, 2);
  EXPECT_TRUE(t.IsComplete());
  // Raising keeps the 2 already collected and lifts Target to 3, so the finished target opens
  // again with 1 remaining.
  EXPECT_TRUE(t.RaiseTarget());
  EXPECT_TRUE(t.IsIncomplete());
  EXPECT_EQ(t.Remaining(), 1);
}

// A play state with a red target of 2, a second red target of 1, a Jam target of 1 and a
// chocolate target of 1.
struct MissionRig {
  BFStagePlayState play;
  // x counts tokens within a row and y counts rows from the first one: the chocolate is at (2, 0)
  // and the Jam cell at (0, 1). The tests use these positions directly, so moving a piece in the
  // text breaks them.
  std::unique_ptr<BFBoardModel> board = MakeBoard("R R $Chocolate\n.@j G B");
  MissionRig() {
    // The tests rely on this order: indexes 0 and 1 are red, 2 is Jam and 3 is chocolate. Empty
    // braces pass the zero value of the enum parameter.
    play.Missions = {
        Target(BlockColor::Red, BlockKind::Normal, {}, {}, {}, false, 2),
        Target(BlockColor::Red, BlockKind::Normal, {}, {}, {}, false, 1),
        Target(BlockColor::None, BlockKind::None, {}, {}, CellLayerKind::Jam, false, 1),
        Target(BlockColor::Gimmick, BlockKind::G_Chocolate, {}, {}, {}, false, 1),
    };
  }
  // The pointer is dereferenced without a check, so x and y must name a position where GetBlock
  // returns a block.
  BFBoardBlock& Block(int32_t x, int32_t y) { return *board->GetBlock(x, y); }
};

TEST(PlayStateMissions, TheFirstMatchingTargetIsFilledFirst) {
  MissionRig rig;
  BFStagePlayState& play = rig.play;
  const BFMissionQuery red{BlockColor::Red, BlockKind::Normal};
  // Targets 0 and 1 both fit red, and the lookup returns the lower index.
  EXPECT_EQ(play.FindMissionIndex(red), 0);
  EXPECT_TRUE(play.NeedsColor(BlockColor::Red));
  EXPECT_TRUE(play.CollectBlock(rig.Block(0, 0)));
  EXPECT_TRUE(play.CollectBlock(rig.Block(1, 0)));
  EXPECT_EQ(play.GetMission(1)->Collected, 0);  // untouched while the first took them
  // The first target is complete: it hides the second from CollectBlock and IsMissionComplete,
  // not from IsMissionOpen.
  EXPECT_TRUE(play.IsMissionComplete(red));
  // Target 0 is full at 2 of 2, but target 1 still lacks 1. These two calls look past the full
  // target, so a query can be complete and open at the same time.
  EXPECT_TRUE(play.IsMissionOpen(red));
  EXPECT_TRUE(play.NeedsColor(BlockColor::Red));
  EXPECT_FALSE(play.CollectBlock(rig.Block(0, 0)));
  // The refused block changed nothing: target 0 is still at 2 and did not go over its limit.
  EXPECT_EQ(play.GetMission(0)->Collected, 2);
  // The results mean different things: 0 says that the matching target is full, -1 that no target
  // matches at all.
  EXPECT_EQ(play.GetMissionRemainFor(red), 0);
  EXPECT_EQ(play.GetMissionRemainFor(BlockColor::Sky, BlockKind::Normal, {}, {}, {}), -1);
  EXPECT_FALSE(play.NeedsColor(BlockColor::Green));
  // The sum is 0 from the full red target, 1 from the second red one, 1 from Jam and 1 from
  // chocolate.
  EXPECT_EQ(play.GetTotalMissionRemain(), 3);
}

TEST(PlayStateMissions, CellTargetsCanBeRaisedAgainBlockTargetsOnlyWhileOpen) {
  MissionRig rig;
  BFStagePlayState& play = rig.play;
  const BFBoardCell& jam = *rig.board->GetCell(0, 1);
  EXPECT_TRUE(play.CollectCell(jam));
  // The Jam target of 1 is full after the first call, so the second is refused although the cell
  // still matches.
  EXPECT_FALSE(play.CollectCell(jam));
  EXPECT_TRUE(play.GetMission(2)->IsComplete());
  // One layer is already collected, so the raise has to lift Target above 1 for the mission to be
  // incomplete again.
  EXPECT_TRUE(play.RaiseCellMissionTarget(jam));
  EXPECT_TRUE(play.GetMission(2)->IsIncomplete());
  EXPECT_FALSE(play.RaiseCellMissionTarget(*rig.board->GetCell(1, 1)));  // no layer target

  BFBoardBlock& chocolate = rig.Block(2, 0);
  // The chocolate target is open at 0 of 1, so the raise is accepted and Target becomes 2. Two
  // collections then fill it, and the next raise is refused, leaving Target at 2.
  EXPECT_TRUE(play.RaiseBlockMissionTarget(chocolate));
  EXPECT_EQ(play.GetMission(3)->Target, 2);
  // The same block object is passed twice and counted twice, so one block is enough to fill the
  // target.
  EXPECT_TRUE(play.CollectBlock(chocolate));
  EXPECT_TRUE(play.CollectBlock(chocolate));
  EXPECT_FALSE(play.RaiseBlockMissionTarget(chocolate));
  EXPECT_EQ(play.GetMission(3)->Target, 2);
}

TEST(PlayStateMissions, IndexLookupsAndCompletion) {
  MissionRig rig;
  BFStagePlayState& play = rig.play;
  EXPECT_EQ(play.MissionCount(), 4);
  EXPECT_EQ(play.GetMissionRemain(0), 2);
  // With 4 missions the valid indexes are 0 to 3. One past the end and a negative index are
  // handled alike: -1 where a count is returned, nullptr where a pointer is.
  EXPECT_EQ(play.GetMissionRemain(4), -1);
  EXPECT_EQ(play.GetMissionRemain(-1), -1);
  EXPECT_EQ(play.GetMission(4), nullptr);
  EXPECT_EQ(play.GetMissionAt(-1), nullptr);
  play.GetMissionAt(0)->Collected = 5;  // over-full through a direct write still reads as done
  // Plain subtraction would give 2 - 5 = -3. The result stops at 0, which also keeps it apart from
  // the -1 of a bad index.
  EXPECT_EQ(play.GetMissionRemain(0), 0);
  EXPECT_FALSE(play.AllMissionsComplete());
  // The loop variable has to be a reference, as writing to a copy would leave play.Missions
  // unchanged.
  for (BFMissionTarget& t : play.Missions) t.Collected = t.Target;
  EXPECT_TRUE(play.AllMissionsComplete());
  EXPECT_EQ(play.GetTotalMissionRemain(), 0);

  BFStagePlayState empty;
  // With no missions the whole list counts as complete, yet a single query does not, because no
  // target matches it.
  EXPECT_TRUE(empty.AllMissionsComplete());
  EXPECT_EQ(empty.FindMission(BFMissionQuery{BlockColor::Red, BlockKind::Normal}), nullptr);
  EXPECT_FALSE(empty.IsMissionComplete(BFMissionQuery{BlockColor::Red, BlockKind::Normal}));
}

TEST(QuestCounter, CountsByColourAndKindAndStandsStillInTheFinishTime) {
  BFStagePlayState play;
  // HpHeart, Black and Gimmick go through the same call and must not disturb the values checked
  // below: CollectRed is 2 for the two Reds and CollectOrange is 1.
  for (BlockColor c : {BlockColor::Red, BlockColor::Red, BlockColor::Orange, BlockColor::HpHeart, BlockColor::Black,
                       BlockColor::Gimmick})
    play.CountColorCollected(c);
  // StripeX and StripeY share one counter, which therefore reads 2. Diagonal and CandyBombExt must
  // not add to the counters checked below, so CandyBombMakeCount stays at 1.
  for (BlockKind k : {BlockKind::Fish, BlockKind::StripeX, BlockKind::StripeY, BlockKind::CandyBomb,
                      BlockKind::CandyRainbow, BlockKind::Diagonal, BlockKind::CandyBombExt})
    play.CountSpecialMade(k);
  play.CountSpecialMerge();
  play.CountSkillUse();

  const BFQuestCounter& q = play.QuestCounter;
  EXPECT_EQ(q.GetValue(BFQuestComplementType::CollectRed), 2);
  EXPECT_EQ(q.GetValue(BFQuestComplementType::CollectOrange), 1);
  EXPECT_EQ(q.GetValue(BFQuestComplementType::CollectGreen), 0);
  EXPECT_EQ(q.GetValue(BFQuestComplementType::FishMakeCount), 1);
  EXPECT_EQ(q.GetValue(BFQuestComplementType::StripeMakeCount), 2);
  EXPECT_EQ(q.GetValue(BFQuestComplementType::CandyBombMakeCount), 1);
  EXPECT_EQ(q.GetValue(BFQuestComplementType::CandyRainbowMakeCount), 1);
  EXPECT_EQ(q.GetValue(BFQuestComplementType::SpecialBlockMerge), 1);
  // A type that nothing above has counted reads as 0, and so does None.
  EXPECT_EQ(q.GetValue(BFQuestComplementType::UseRoulette), 0);
  EXPECT_EQ(q.GetValue(BFQuestComplementType::None), 0);
  EXPECT_EQ(play.GetSkillUseCount(), 1);

  // This has to be a copy, because a reference would follow the counter and compare it with
  // itself. Once IsFinishTime is set, the four calls must leave the compared fields as they were.
  const BFQuestCounter before = play.QuestCounter;
  play.IsFinishTime = true;
  play.CountColorCollected(BlockColor::Red);
  play.CountSpecialMade(BlockKind::Fish);
  play.CountSpecialMerge();
  play.CountSkillUse();
  EXPECT_EQ(play.QuestCounter.CollectRed, before.CollectRed);
  EXPECT_EQ(play.QuestCounter.FishMakeCount, before.FishMakeCount);
  EXPECT_EQ(play.QuestCounter.SpecialBlockMerge, before.SpecialBlockMerge);
  EXPECT_EQ(play.QuestCounter.UseSkillCount, before.UseSkillCount);

  play.Reset();
  // CollectRed stood at 2 before, so the sum reaches 0 only if Reset clears the counter.
  EXPECT_EQ(play.QuestCounter.CollectRed + play.QuestCounter.UseSkillCount, 0);
}

TEST(QuestCounter, TypeMappingsOfTheQuestStep) {
  EXPECT_EQ(BFBoardUtil::ColorIndex(BlockColor::Red), 1);
  EXPECT_EQ(BFBoardUtil::ColorIndex(BlockColor::Orange), 6);
  // HpHeart and Black share index 0, while Red and Orange have their own.
  EXPECT_EQ(BFBoardUtil::ColorIndex(BlockColor::HpHeart), 0);
  EXPECT_EQ(BFBoardUtil::ColorIndex(BlockColor::Black), 0);
  EXPECT_EQ(BFBoardUtil::QuestTypeForSpecial(BlockKind::StripeY), BFQuestComplementType::StripeMakeCount);
  EXPECT_EQ(BFBoardUtil::QuestTypeForSpecial(BlockKind::CandyRainbow), BFQuestComplementType::CandyRainbowMakeCount);
  // Diagonal counts for its colour in the matching rules, but it has no quest type and maps to
  // None.
  EXPECT_EQ(BFBoardUtil::QuestTypeForSpecial(BlockKind::Diagonal), BFQuestComplementType::None);
}

TEST(MissionBoardQueries, AnAnimalTargetCountsTheMarkedAnchorCell) {
  auto board = MakeBoard("R R\nR R");
  // One cell of the 2 by 2 board carries the mark, so its neighbour at (0, 0) must fail. The
  // position (5, 5) lies off the board and gives false too.
  board->GetCell(1, 0)->Animal = AnimalType::Animal_1x1;
  const BFMissionTarget animal = Target(BlockColor::None, BlockKind::None, {}, {}, {}, true);
  EXPECT_TRUE(BFBoardUtil::IsMissionCell({1, 0}, animal, *board));
  EXPECT_FALSE(BFBoardUtil::IsMissionCell({0, 0}, animal, *board));
  EXPECT_FALSE(BFBoardUtil::IsMissionCell({5, 5}, animal, *board));
}

TEST(MissionBoardQueries, FishTargetValueTakesTheFirstFittingEntry) {
  auto table = std::make_shared<BFIngameCommonCategory>();
  // Appends one entry and lets fill set the field that the entry matches on; the other fields keep
  // their defaults. Entries stay in call order, which matters because the first fitting one wins.
  auto entry = [&](bool unbeatable, int32_t value01, int32_t point, auto fill) {
    auto e = std::make_shared<BFIngameBlockValuePoint>();
    e->IncludeUnbeatable = unbeatable;
    e->Value01 = value01;
    e->Point = point;
    fill(*e);
    table->IngameFishTargetBlockValuePointList.push_back(e);
  };
  entry(false, 0, 50, [](auto& e) { e.BlockPropTypeExt = BlockPropExtKind::Cement; });
  entry(false, 0, 40, [](auto& e) { e.BlockTypeExt = BlockKind::G_Chocolate; });
  // Three entries name G_Chocolate, and the other two inputs tell them apart: false with 0 gives
  // 40, true with 0 gives 99, and false with 2 gives 77.
  entry(true, 0, 99, [](auto& e) { e.BlockTypeExt = BlockKind::G_Chocolate; });
  entry(false, 2, 77, [](auto& e) { e.BlockTypeExt = BlockKind::G_Chocolate; });
  entry(false, 0, 30, [](auto& e) { e.CellType = CellLayerKind::Ice; });
  entry(false, 0, 20, [](auto& e) { e.BlockType = BlockColor::Red; });
  entry(false, 0, 10, [](auto& e) { e.FishTargetType = MissionSpecialKind::Animal; });
  // The Green query below fits no entry, so its search can run on to this null, and it must still
  // give 0.
  table->IngameFishTargetBlockValuePointList.push_back(nullptr);
  // FishTargetValue takes no table argument and finds it through this singleton, so the table has
  // to be installed before the first query.
  BFSingleton<BFIngameCommonCategory>::SetInstance(table);

  using M = MissionSpecialKind;
  auto value = [](BlockColor c, BlockKind k, BlockPropExtKind e, CellLayerKind l, M f, bool u, int32_t v) {
    return BFBoardUtil::FishTargetValue(c, k, BlockPropKind::None, e, l, f, u, v);
  };
  const BlockPropExtKind noExt = BlockPropExtKind::None;
  const CellLayerKind noLayer = CellLayerKind::None;
  EXPECT_EQ(value(BlockColor::Gimmick, BlockKind::G_Chocolate, noExt, noLayer, M::None, false, 0), 40);
  EXPECT_EQ(value(BlockColor::Gimmick, BlockKind::G_Chocolate, noExt, noLayer, M::None, true, 0), 99);
  EXPECT_EQ(value(BlockColor::Gimmick, BlockKind::G_Chocolate, noExt, noLayer, M::None, false, 2), 77);
  // Only the first non-empty value is compared: the cement decides, not the kind.
  EXPECT_EQ(value(BlockColor::Gimmick, BlockKind::G_Chocolate, BlockPropExtKind::Cement, noLayer, M::None, false, 0),
            50);
  // Kind is None here so that the colour is the first non-empty value; the Red entry then gives
  // 20.
  EXPECT_EQ(value(BlockColor::Red, BlockKind::None, noExt, noLayer, M::None, false, 0), 20);
  EXPECT_EQ(value(BlockColor::None, BlockKind::None, noExt, CellLayerKind::Ice, M::None, false, 0), 30);
  EXPECT_EQ(value(BlockColor::None, BlockKind::None, noExt, noLayer, M::Animal, false, 0), 10);
  EXPECT_EQ(value(BlockColor::Green, BlockKind::Normal, noExt, noLayer, M::None, false, 0), 0);
  // With every input empty there is nothing to compare, so no entry fits and the value is 0.
  EXPECT_EQ(value(BlockColor::None, BlockKind::None, noExt, noLayer, M::None, false, 0), 0);

  // Without the table, the Red query that gave 20 above gives 0. Clearing also keeps this table
  // out of tests that run later in the same process, and since EXPECT checks do not end a test, it
  // is reached even after a wrong value.
  engine::SingletonRegistry::Get().Clear();
  EXPECT_EQ(value(BlockColor::Red, BlockKind::None, noExt, noLayer, M::None, false, 0), 0);
}

}  // namespace
