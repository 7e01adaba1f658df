// Mission counts and their flights, carpet regions, the skill gauge, score, quests and gold.
#include "game/rules/resolve/resolve_inline.h"
#include "resolve_fixture.h"

#include <memory>

namespace {

// Builds a region that the caller then moves into the board. Goals are added in the order given,
// and that order is the index GetGoal uses.
std::unique_ptr<BFCarpetRegion> Region(int32_t x, int32_t y, int32_t w, int32_t h,
                                       std::initializer_list<std::pair<BlockColor, int32_t>> goals) {
  auto r = std::make_unique<BFCarpetRegion>();
  r->SetRect(x, y, w, h);
  for (auto [colour, target] : goals) r->AddGoal(colour, target);
  return r;
}

}  // namespace

// The match destroys three reds for a target of two. The first two count; the third still gets its
// flight but is flagged as already complete, and Collected stops at 2.
TEST_F(ResolveTest, PiecesOfACompleteMissionStillFly) {
  BFMissionTarget& red = AddMission(2, BlockColor::Red);
  UseBoard(
      "R R R\n"
      "G B G");
  ASSERT_TRUE(processor.ProcessPendingMatches());
  const auto flights = Records<MoveTargetMissionBlockEvent>();
  ASSERT_EQ(flights.size(), 3u);
  EXPECT_FALSE(flights[0]->IsAlreadyComplete);
  EXPECT_FALSE(flights[1]->IsAlreadyComplete);
  EXPECT_TRUE(flights[2]->IsAlreadyComplete);
  for (const auto* f : flights) EXPECT_EQ(f->MissionIndex, 0);
  EXPECT_EQ(red.Collected, 2);
}

TEST_F(ResolveTest, MissionKindsCountWhatTheyName) {
  AddMission(5, BlockColor::Gimmick, BlockKind::G_Brick);
  // Colour and kind are both None, so this mission is matched by the prop alone, whatever block
  // lies under the web.
  AddMission(5, BlockColor::None, BlockKind::None, BlockPropKind::SpiderWeb);
  AddMission(5, BlockColor::Green);
  UseBoard(
      "$Brick R R R+w\n"
      "B      G B G");
  ASSERT_TRUE(processor.ProcessPendingMatches());
  // The web goes, the red under it stays; the brick dies next to the match.
  EXPECT_EQ(Code(3, 0), "R");
  EXPECT_EQ(Code(0, 0), ".");
  // Missions are numbered in the order they were added: brick 0, web 1, green 2. The green one
  // stays at 0 because the greens in row 1 are not part of the match.
  EXPECT_EQ(play.Missions[0].Collected, 1);
  EXPECT_EQ(play.Missions[1].Collected, 1);
  EXPECT_EQ(play.Missions[2].Collected, 0);
}

TEST_F(ResolveTest, CookieBoxCountsEveryAcceptedHitAndReportsWhatItCannotCount) {
  // These three values return in the diagnostic below: FieldUid 5 as StageUID, MovesUsed 3 as Turn
  // and StageUid 9 as StageMapUID.
  play.FieldUid = 5;
  play.MovesUsed = 3;
  play.StageUid = 9;
  BFMissionTarget& boxes = AddMission(2, BlockColor::Gimmick, BlockKind::G_CookieBox2x2);
  UseBoard(
      "$CookieBox2x2:3 &\n"
      "&               &");
  BFBoardBlock* box = At(0, 0);
  for (int32_t i = 0; i < 3; ++i) {
    // The hit lands on the part at (1,1), yet the HP that falls is that of the block at (0,0),
    // which stands for the whole box. Clearing the turn state after each hit lets the next one be
    // accepted, so three hits bring the HP from 3 to 0.
    processor.Hits().HitBlock(0, At(1, 1), 0.0f, false, false, BlockColor::None);
    processor.ResetTurnState();
  }
  EXPECT_EQ(box->GimmickHP, 0);
  // The box takes three hits but the mission wants two. The third finds no room in the count,
  // sends no flight and leaves the diagnostic instead.
  EXPECT_EQ(boxes.Collected, 2);
  const auto flights = Records<MoveTargetMissionCookieBox2x2Event>();
  ASSERT_EQ(flights.size(), 2u);
  // Each flight carries the HP from before its hit, so the first shows 3 and the second 2.
  EXPECT_EQ(flights[0]->Hp, 3);
  EXPECT_EQ(flights[1]->Hp, 2);
  EXPECT_EQ(flights[0]->Uid, box->Uid);
  // The text is compared in full, so a changed word, order or space in the message fails here.
  EXPECT_EQ(properties.m_StageEditorErrorString,
            "쿠키박스 미션 실패. [ StageUID : 5, Turn : 3, RandomSeed : 7, PlayerRandomSeed : 0, StageMapUID : 9 ]");
  // Its parts leave without counting a second time.
  processor.Hits().DestroySingle(At(1, 1), 0.0f);
  EXPECT_TRUE(Records<MoveTargetMissionBlockEvent>().empty());
}

TEST_F(ResolveTest, DeadLightWithoutItsMissionLeavesTheDiagnostic) {
  UseBoard(
      "$Light3x3 & &\n"
      "&         & &\n"
      "&         & &");
  ASSERT_EQ(board.Light3x3Count(), 1);
  // Hit and destruction both go through the part at (1,1). The light count must still drop to 0
  // and the block at (0,0) must leave with it.
  processor.Hits().HitOrDestroy(3, At(1, 1), 0.0f, false);
  processor.Hits().FinishDestroy(At(1, 1), 0.0f, false);
  EXPECT_EQ(board.Light3x3Count(), 0);
  // Searching with rfind from position 0 and expecting 0 means the message starts with this text.
  // The rest of it is not compared. StageUID is 0 because this test sets no FieldUid.
  EXPECT_EQ(properties.m_StageEditorErrorString.rfind("Light3x3 미션 실패. [ StageUID : 0", 0), 0u);
  EXPECT_TRUE(Records<MoveTargetMissionLight3x3Event>().empty());
  EXPECT_EQ(Code(0, 0), ".");
}

TEST_F(ResolveTest, CarpetDeliveryGoesToTheFirstRegionStillWantingTheColour) {
  UseBoard(
      "R R R G B\n"
      "G B G B G\n"
      "B G B G B");
  board.AddCarpetRegion(Region(3, 0, 1, 1, {{BlockColor::Red, 1}}));
  board.AddCarpetRegion(Region(4, 0, 1, 1, {{BlockColor::Green, 1}, {BlockColor::Red, 5}}));
  // Fills the first region's only goal, 1 of 1, so its red no longer takes deliveries and the
  // search has to go on to the second region.
  board.GetCarpetRegion(0)->GetGoal(0)->Collected = 1;

  ASSERT_TRUE(processor.ProcessPendingMatches());
  const auto flights = Records<MoveToCarpetMissionEvent>();
  ASSERT_EQ(flights.size(), 3u);
  for (const auto* f : flights) {
    EXPECT_EQ(f->CarpetIndex, 1);
    // The index is that of the goal inside the region. Region 1 lists green first and red second,
    // so red is 1, and all three reds bring it to 3 of 5.
    EXPECT_EQ(f->MissionIndex, 1);
    EXPECT_EQ(f->Color, BlockColor::Red);
  }
  EXPECT_EQ(board.GetCarpetRegion(1)->GetGoal(1)->Collected, 3);
}

TEST_F(ResolveTest, CompletedCarpetRegionOpensOnceAfterItsFlightsLand) {
  UseBoard("R G");
  board.AddCarpetRegion(Region(1, 0, 1, 1, {{BlockColor::Red, 1}}));
  board.GetCarpetRegion(0)->GetGoal(0)->Collected = 1;
  // The goal is full, but one flight is still under way. The call returns true to say there is
  // still work, while the cell stays closed and no record is made.
  play.PendingCarpetCount = 1;
  EXPECT_TRUE(processor.CompleteCarpetRegions());
  EXPECT_FALSE(board.IsOpenCell(1, 0));
  EXPECT_TRUE(Records<CompleteCarpetMissionEvent>().empty());

  play.PendingCarpetCount = 0;
  // With no flight left, the same call opens the region and makes its one record. A further call
  // finds nothing to do and returns false, so the region cannot open twice.
  EXPECT_TRUE(processor.CompleteCarpetRegions());
  EXPECT_TRUE(board.IsOpenCell(1, 0));
  ASSERT_EQ(Records<CompleteCarpetMissionEvent>().size(), 1u);
  EXPECT_EQ(Records<CompleteCarpetMissionEvent>()[0]->CarpetIndex, 0);
  EXPECT_FALSE(processor.CompleteCarpetRegions());
}

TEST_F(ResolveTest, SkillGaugeCollectsOnlyWhatThePlayersSkillAsksFor) {
  play.IsSkillEnabled = true;
  players.Collects = BlockColor::Red;
  UseBoard(
      "R R R G\n"
      "G B G B\n"
      "Y Y Y B");
  // Red and yellow both match in this step. Only the three reds may fly to the gauge, since the
  // skill collects red.
  ASSERT_TRUE(processor.ProcessPendingMatches());
  const auto flights = Records<MoveTargetSkillCollectBlockEvent>();
  ASSERT_EQ(flights.size(), 3u);
  for (const auto* f : flights) EXPECT_EQ(f->Block->Color, BlockColor::Red);

  // A start for the flight other than the block's own cell.
  Play();
  UseBoard("R");
  // The last two arguments replace the start of the flight. The cell (4,6) lies outside this board
  // of one cell, so it cannot be confused with the block's own position.
  processor.Hits().OnBlockDestroyed(At(0, 0), 0.0f, false, 4, 6);
  ASSERT_EQ(Records<MoveTargetSkillCollectBlockEvent>().size(), 1u);
  EXPECT_EQ(Records<MoveTargetSkillCollectBlockEvent>()[0]->Block->Position, (BoardCoord{4, 6}));
}

TEST_F(ResolveTest, ScoreIsShownOnlyForThisDevicesPlayer) {
  UseBoard("R");
  processor.Missions().AddScore(BFScoreType::DestroyBlock, 1, 0.5f);
  ASSERT_EQ(Records<GradePointPlusEvent>().size(), 1u);
  // One destroyed block is worth 10 points. The record and the running total must agree on it.
  EXPECT_EQ(Records<GradePointPlusEvent>()[0]->Points, 10);
  EXPECT_FLOAT_EQ(Records<GradePointPlusEvent>()[0]->Delay, 0.5f);
  EXPECT_EQ(play.GradePoint, 10);

  // For another player the same call changes neither the total nor the number of records, so both
  // still have their earlier values.
  players.Me = false;
  processor.Missions().AddScore(BFScoreType::DestroyBlock, 1, 0.0f);
  EXPECT_EQ(play.GradePoint, 10);
  EXPECT_EQ(Records<GradePointPlusEvent>().size(), 1u);
}

TEST_F(ResolveTest, GoldIsEarnedOnlyDuringTheFinishTime) {
  UseBoard("R");
  // The same call is made twice with only IsFinishTime changed between them, so the flag alone
  // accounts for the gold.
  processor.Missions().RewardGold(5, false, 1, 2, 0.0f);
  EXPECT_EQ(play.FinishTimeRewardGold, 0);
  EXPECT_TRUE(Records<MakeRewardGoldEvent>().empty());
  play.IsFinishTime = true;
  processor.Missions().RewardGold(5, false, 1, 2, 0.0f);
  EXPECT_EQ(play.FinishTimeRewardGold, 5);
  ASSERT_EQ(Records<MakeRewardGoldEvent>().size(), 1u);
  EXPECT_EQ(Records<MakeRewardGoldEvent>()[0]->Gold, 5);
}

// Adds two open quests to the fixture and meets the conditions for progress: a field level above 0
// and unlocked quests. Quest 0 wants two reds and has id 4242; quest 1 wants five stripes and has
// id 77.
class QuestTest : public ResolveTest {
 protected:
  void SetUp() override {
    // The base fixture goes first; the quest state is then laid over it.
    ResolveTest::SetUp();
    play.FieldLevel = 3;
    BFQuestModule* quests = player.GetModule<BFQuestModule>();
    quests->IsUnlockedByLevel = true;
    quests->Quests.push_back({BFQuestComplementType::CollectRed, false, 0, 2, 4242});
    quests->Quests.push_back({BFQuestComplementType::StripeMakeCount, false, 0, 5, 77});
  }
};

TEST_F(QuestTest, OneQuestRecordPerStepAndNothingPastCompletion) {
  UseBoard(
      "R R R\n"
      "G B G");
  ASSERT_TRUE(processor.ProcessPendingMatches());
  // Two reds complete the quest; the third counts no more.
  EXPECT_EQ(play.PendingQuestValue, 2);
  EXPECT_TRUE(play.IsPendingQuestComplete);
  const auto shown = Records<AddQuestValueEvent>();
  // Two reds count, yet there is one record: the first closes the gate, and later progress in the
  // step changes the pending values without a record of its own.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->QuestId, 4242u);
  EXPECT_FALSE(processor.IsQuestEventAllowed());

  processor.AllowQuestEvent();
  // After the gate is opened again, progress on the other quest makes the second record.
  processor.Missions().AddQuestProgress(BFQuestComplementType::StripeMakeCount, 1, {0, 0}, 0.0f);
  EXPECT_EQ(Records<AddQuestValueEvent>().size(), 2u);
}

TEST_F(QuestTest, QuestsDoNotMoveOnDailyStagesFieldZeroInactiveOrFinishTime) {
  struct Case {
    const char* name;
    StageDifficulty difficulty;
    int32_t fieldLevel;
    bool active;
    bool finishTime;
    bool done;
  };
  // Each row breaks one condition and leaves the others as they would allow progress, so a failure
  // names the rule that did not hold.
  const Case cases[] = {
      {"daily", StageDifficulty::Daily, 3, true, false, false},
      {"field level 0", StageDifficulty::Normal, 0, true, false, false},
      {"quests inactive", StageDifficulty::Normal, 3, false, false, false},
      {"finish time", StageDifficulty::Normal, 3, true, true, false},
      {"quest done", StageDifficulty::Normal, 3, true, false, true},
  };
  UseBoard("R");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture. Every field is written on every pass, so a condition broken by
    // one row does not carry over into the next.
    play.Difficulty = c.difficulty;
    play.FieldLevel = c.fieldLevel;
    play.IsFinishTime = c.finishTime;
    player.GetModule<BFQuestModule>()->IsPeriodOver = !c.active;
    player.GetModule<BFQuestModule>()->Quests[0].IsDone = c.done;
    processor.Missions().AddQuestProgress(BFQuestComplementType::CollectRed, 1, {0, 0}, 0.0f);
    EXPECT_EQ(play.PendingQuestValue, 0);
    EXPECT_TRUE(processor.IsQuestEventAllowed());
  }
}

TEST_F(ResolveTest, OvenAndHarpCountTheirMissionsAtTheHit) {
  BFMissionTarget& ovens = AddMission(1, BlockColor::Gimmick, BlockKind::G_Oven);
  BFMissionTarget& harps = AddMission(1, BlockColor::Gimmick, BlockKind::G_Harp);
  UseBoard("$Oven $Oven $Harp:3 $Harp:3");
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(0, 0), 0.0f, false));
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(1, 0), 0.0f, false));
  EXPECT_EQ(ovens.Collected, 1);
  const auto ovenRecords = Records<GimmickMissionOvenEvent>();
  ASSERT_EQ(ovenRecords.size(), 2u);
  EXPECT_EQ(ovenRecords[0]->MissionIndex, 0);
  // The second oven is still hit and still gets a record, but its mission of one is complete by
  // then, which the index -1 says.
  EXPECT_EQ(ovenRecords[1]->MissionIndex, -1);
  // Ovens stay until they all leave together.
  EXPECT_EQ(At(0, 0)->Kind, BlockKind::G_Oven);

  // A harp shows a hit only while its mission is open.
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(2, 0), 0.0f, false));
  EXPECT_EQ(harps.Collected, 1);
  // The first harp has already made hit records, so the number is noted here and compared after
  // the second hit.
  const size_t hits = Records<GimmickHitEvent>().size();
  EXPECT_TRUE(processor.Hits().HitOrDestroy(0, At(3, 0), 0.0f, false));
  EXPECT_EQ(Records<GimmickHitEvent>().size(), hits);
  // The mission of one harp hit is complete, so the second harp accepts the hit and returns true,
  // but keeps its 3 HP and makes no record.
  EXPECT_EQ(At(3, 0)->GimmickHP, 3);
}
