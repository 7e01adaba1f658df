/*
 * Sends stage results, entries and item uses through BFRequestApi and checks both the answer and
 * the account left behind. The expected numbers are the fixture's starting values plus a change:
 * 1000 gold, 3 hearts, best level 4, one continue ticket. Handlers answer before the call returns,
 * so a test can read the account on the next line. Within a test the account carries over from one
 * request to the next, so the order of the requests matters.
 */
#include <cmath>

#include "game/data/content_records.h"
#include "game/data/stage_records.h"
#include "server_fixture.h"

using namespace player_test;

namespace {

class StageResultTest : public StageServerTest {
 protected:
  StageResultTest() {
    // Three different amounts, so RewardStar alone tells which of the settings a clear used.
    m_Contents->IngameClearStartRewardCountNormal = 1;
    m_Contents->IngameClearStartRewardCountHard = 3;
    m_Contents->IngameClearStartRewardCountInfinite = 2;
    auto chests = std::make_shared<BFChestCategory>();
    // With goals of 2 and 5, one star leaves no chest ready and four reach the first but not the
    // second.
    for (int32_t stars : {2, 5}) {
      auto chest = std::make_shared<BFChestData>();
      chest->MaxStarCount = chest->MaxStarCount02 = stars;
      chests->NewStarChestList.push_back(chest);
    }
    BFSingleton<BFChestCategory>::SetInstance(chests);

    auto quests = std::make_shared<BFQuestCategory>();
    quests->QuestStartStageLevel = 1;
    // Quest 701 wants 3 stars and quest 702 wants 10 red. Only the first entry spells out
    // std::tuple; the second takes its type from it.
    for (auto [uid, group, type, target] : {std::tuple{701u, 1, BFQuestComplementType::GetRewardStar, 3},
                                            {702u, 2, BFQuestComplementType::CollectRed, 10}}) {
      auto q = std::make_shared<BFQuestData>();
      q->UID = uid;
      q->GroupID = group;
      q->ComplementType = type;
      q->CompleteValue01 = target;
      quests->QuestList.push_back(q);
    }
    BFSingleton<BFQuestCategory>::SetInstance(quests);
    BFLocalOnlyClientData& c = Account().OnlyClientData;
    // Group and UID repeat the table rows above, and both quests start without progress.
    c.QuestList = {{1, 701, 0, false, false}, {2, 702, 0, false, false}};
    // One hour past the pinned local time, so the quests have not ended while a test runs.
    c.QuestEndTimeSec = BFTimeUtil::LocalNowSeconds() + 3600;
  }

  // With red at 0 no counter is pushed at all, not even a zero one. A clear sent that way reports
  // only the star quest.
  ClearNormalStageResponse Clear(int32_t level, StageDifficulty difficulty, int32_t gold, int32_t red = 0) {
    ClearNormalStageRequest request;
    request.FieldLevel = level;
    request.StageDifficulty = difficulty;
    request.RewardGold = gold;
    request.PlayWeaponUID = 216323;
    if (red > 0) request.QuestCounter.Values.push_back({BFQuestComplementType::CollectRed, red});
    return Sent<ClearNormalStageResponse>(
        [&](const BFResponseCallback& cb) { BFRequestApi::ClearNormalStage(request, cb); });
  }
};

// A won play costs no heart; the best level only rises; stars, gold, quests and the ready chest
// come with the clear and are on disk when the answer arrives.
TEST_F(StageResultTest, ANormalClearGivesItsRewardsAndSavesThem) {
  ClearNormalStageResponse first = Clear(5, StageDifficulty::Normal, 40, 4);
  ASSERT_TRUE(first.IsSuccess);
  // The clear alone raises 3 hearts to 4, since this test sends no entry that could have taken
  // one.
  EXPECT_EQ(BFAccountLogic::HeartCount(), 4);
  EXPECT_NE(first.HeartModifyTimeSec, 0);
  // A reference to the live account, so the checks after the replay see the new values without
  // fetching it again.
  const BFLocalUserData& u = Account().UserData;
  EXPECT_EQ(u.BestClearStageLevel, 5);
  EXPECT_EQ(u.Gold, 1040);
  EXPECT_EQ(first.RewardStar, 1);
  EXPECT_EQ(first.TotalStarCount, 1);
  EXPECT_FALSE(first.IsStarChestReady);
  EXPECT_EQ(first.StarChestIndex, -1);
  EXPECT_EQ(Account().OnlyClientData.StageClearCount, 1);
  ASSERT_EQ(first.QuestStateList.size(), 2u);
  EXPECT_EQ(first.QuestStateList[0].QuestID, 702u);  // the play's counters come first
  EXPECT_EQ(first.QuestStateList[0].QuestValue, 4);
  EXPECT_EQ(first.QuestStateList[1].QuestID, 701u);
  EXPECT_EQ(first.QuestStateList[1].QuestValue, 1);

  // An old level, hard: the best level stays, three stars reach the first chest and the star
  // quest, which passes its goal.
  ClearNormalStageResponse replay = Clear(3, StageDifficulty::Hard, 10);
  EXPECT_EQ(u.BestClearStageLevel, 5);
  EXPECT_EQ(replay.RewardStar, 3);
  EXPECT_TRUE(replay.IsStarChestReady);
  EXPECT_EQ(replay.StarChestIndex, 0);
  ASSERT_EQ(replay.QuestStateList.size(), 1u);
  // 1 star from the first clear plus 3 from this one make 4. The value is not cut off at the goal
  // of 3.
  EXPECT_EQ(replay.QuestStateList[0].QuestValue, 4);
  EXPECT_EQ(replay.QuestStateList[0].PrevQuestValue, 1);
  EXPECT_TRUE(replay.QuestStateList[0].IsReachComplete);
  // The account keeps its own order, with quest 701 at index 0, although the first answer listed
  // 702 ahead of it.
  EXPECT_TRUE(Account().OnlyClientData.QuestList[0].IsNewCanGetReward);

  // Compares whole accounts, so a field changed in memory but not saved fails here even if no line
  // above checks it.
  EXPECT_EQ(Reloaded(), Account());
}

// A failure keeps the infinite field, so the next entry replays it; a clear lets it go, gives the
// infinite stars and leaves the best level alone.
TEST_F(StageResultTest, InfiniteResultsKeepOrDropTheField) {
  Account().UserData.BestClearStageLevel = 10;
  // Index 7 is level 8, and a list of one field makes the draw certain.
  m_Fields->InfiniteFieldList_A = {m_Fields->Datas[0]->FieldList[7]};
  auto enter = [&]() {
    return Sent<EnterInfiniteStageResponse>(
        [&](const BFResponseCallback& cb) { BFRequestApi::EnterInfiniteStage(false, 216323, {}, 0, cb); });
  };
  ASSERT_TRUE(enter().IsSuccess);
  FailedInfiniteStageRequest failed;
  failed.FieldLevel = 8;
  failed.HasMoved = true;
  BFRequestApi::FailedInfiniteStage(failed);
  EXPECT_EQ(Account().OnlyClientData.InfiniteStageLevel, 8);
  // An infinite failure is recorded in InfiniteStageLevel; LastTryStageLevel has to stay at 0.
  EXPECT_EQ(Account().OnlyClientData.LastTryStageLevel, 0);
  m_Fields->InfiniteFieldList_A = {m_Fields->Datas[0]->FieldList[2]};  // a new draw would give 3
  EXPECT_EQ(enter().FieldLevel, 8);

  ClearInfiniteStageRequest clear;
  clear.FieldLevel = 8;
  clear.RewardGold = 7;
  ClearInfiniteStageResponse cleared = Sent<ClearInfiniteStageResponse>(
      [&](const BFResponseCallback& cb) { BFRequestApi::ClearInfiniteStage(clear, cb); });
  ASSERT_TRUE(cleared.IsSuccess);
  EXPECT_EQ(cleared.RewardStar, 2);
  EXPECT_EQ(Account().UserData.BestClearStageLevel, 10);
  EXPECT_EQ(Account().UserData.Gold, 1007);
  // Zero means that no field is kept, so the next entry draws again and gets level 3 from the
  // replaced list.
  EXPECT_EQ(Account().OnlyClientData.InfiniteStageLevel, 0);
  EXPECT_EQ(enter().FieldLevel, 3);
}

// The daily stage costs no heart, plays the stage's forced weapon, and draws its random field the
// same way all day; its clear pays gold only.
TEST_F(StageResultTest, DailyStageEntryClearAndRevival) {
  auto normal = std::make_shared<BFFieldListData>();
  auto random = std::make_shared<BFFieldListData>();
  // Levels 1 and 2 (maps 7001 and 7002) go to the normal list, levels 3 and 4 (maps 7003 and 7004)
  // to the random one.
  for (int32_t level = 1; level <= 4; ++level) {
    auto field = std::make_shared<BFFieldData>();
    field->Level = level;
    field->StageMapUID = 7000 + static_cast<uint32_t>(level);
    (level <= 2 ? normal : random)->FieldList.push_back(field);
  }
  // The position decides the role: index 0 is the normal list, index 1 the random one.
  m_Fields->DailyDatas = {normal, random};
  auto stages = std::make_shared<BFStageCategory>();
  auto stage = std::make_shared<BFStageData>();
  stage->ForceWeaponUID = 216579;
  // The stage row is keyed by the field's StageMapUID, so of the four daily fields only the first
  // has a forced weapon.
  stages->Datas.Add(7001, stage);
  BFSingleton<BFStageCategory>::SetInstance(stages);

  auto enter = [&](std::vector<uint32_t> boosts) {
    return Sent<EnterDailyStageResponse>(
        [&](const BFResponseCallback& cb) { BFRequestApi::EnterDailyStage(false, boosts, 0, cb); });
  };
  // The fixture stocks only the first booster, 300001, so this entry is refused before the valid
  // one is tried.
  EXPECT_EQ(enter({300002}).ResultCode, 1);  // a booster not in stock
  EnterDailyStageResponse entered = enter({});
  ASSERT_TRUE(entered.IsSuccess);
  EXPECT_EQ(entered.StageMapUID, 7001u);
  EXPECT_EQ(entered.WeaponUID, 216579u);
  EXPECT_EQ(entered.DailyFieldType, DailyFieldType::Normal);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 3);
  EXPECT_TRUE(Account().OnlyClientData.DailyPuzzleEnter);

  Account().OnlyClientData.CurrDailyPuzzleLevel = 9;  // past the daily list: the random one
  Account().OnlyClientData.NextDailyPuzzleTimeSec = 63'900'000'000LL;
  const EnterDailyStageResponse drawn = enter({});
  ASSERT_TRUE(drawn.IsSuccess);
  EXPECT_EQ(drawn.DailyFieldType, DailyFieldType::Random);
  // With two random fields, independent even draws would match all five times in only 1 of 32
  // runs, so a draw that is not repeatable is likely to show.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(enter({}).FieldLevel, drawn.FieldLevel);

  ClearDailyStageRequest clear;
  clear.RewardGold = 25;
  BFRequestApi::ClearDailyStage(clear);
  EXPECT_EQ(Account().UserData.Gold, 1025);
  EXPECT_TRUE(Account().OnlyClientData.DailyPuzzleClear);
  // The star total and the clear count, which a normal clear raises, stay at their starting zero.
  EXPECT_EQ(Account().UserData.TotalStarCount, 0);
  EXPECT_EQ(Account().OnlyClientData.StageClearCount, 0);

  RevivalDailyStageResponse revived = Sent<RevivalDailyStageResponse>([&](const BFResponseCallback& cb) {
    BFRequestApi::RevivalDailyStage(DailyFieldType::Random, 3, 216579, 20, false, cb);
  });
  // The answer carries the change in tickets, not the number left: the fixture's only ticket pays.
  EXPECT_EQ(revived.ChangeContinueTicket, -1);
}

// The bonus is gold * (factor - 1), rounded, and never below zero. 5 * 0.5 = 2.5 gives 2 and 7 *
// 0.5 = 3.5 gives 4, so ties go to the even number. Rounding the full product first would differ:
// 7.5 becomes 8, and 8 - 5 = 3. A factor of 0.5 would give -5 for 10 gold, and the bonus is 0
// instead.
TEST_F(StageResultTest, ClearBonusRoundsHalvesToEven) {
  struct Case {
    float factor;
    int32_t gold;
    int32_t bonus;
  } cases[] = {{1.5f, 5, 2}, {1.5f, 7, 4}, {2.0f, 10, 10}, {0.5f, 10, 0}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gold);
    m_Contents->IngameClearRewardGoldAdsMulFactor = c.factor;
    // Gold adds up over the cases, so each one is measured from its own start.
    const int32_t before = Account().UserData.Gold;
    GetClearBonusRewardResponse r = Sent<GetClearBonusRewardResponse>([&](const BFResponseCallback& cb) {
      // The counter gives every case its own id, ad-1 to ad-4, so none repeats an earlier one.
      BFRequestApi::GetClearBonusReward(c.gold, "ad-" + std::to_string(++n), cb);
    });
    ASSERT_TRUE(r.IsSuccess);
    EXPECT_EQ(r.RewardGold, c.bonus);
    EXPECT_EQ(Account().UserData.Gold, before + c.bonus);
  }
}

TEST_F(StageResultTest, AConsumableIsSpentOnlyWhileInStock) {
  GameConstants::ConsumeItemUIDList = {400001, 400002, 400003};
  // The second counter goes with the second UID in the list, 400002.
  Account().UserData.RuneCount02 = 1;
  auto use = [&](uint32_t uid) {
    return Sent<UseConsumeItemResponse>([&](const BFResponseCallback& cb) {
      BFRequestApi::UseConsumeItem(StageMode::Normal, StageDifficulty::Normal, DailyFieldType::MaxCount, 5, uid, cb);
    });
  };
  EXPECT_TRUE(use(400002).IsSuccess);
  EXPECT_EQ(Account().UserData.RuneCount02, 0);
  UseConsumeItemResponse empty = use(400002);
  EXPECT_FALSE(empty.IsSuccess);
  // A refusal can carry code 0, unlike the booster refusal with code 1, so callers have to test
  // IsSuccess and not the code.
  EXPECT_EQ(empty.ResultCode, 0);
  EXPECT_FALSE(use(499999).IsSuccess);  // not a consumable
  // Neither refused use may push the count below zero.
  EXPECT_EQ(Account().UserData.RuneCount02, 0);
}

}  // namespace
