/*
 * Checks what a server response does to the player state and which events it sends out. Most tests
 * build a response by hand and pass it straight to the applier; the last one goes through the
 * local server to check the order of applying and calling back. Log events and attribution names
 * are caught by sinks, and the records are emptied before each direct apply, so a count belongs to
 * one response.
 */
#include "game/player/response_applier.h"

#include "game/core/local_flags.h"
#include "server_fixture.h"

using namespace player_test;

namespace {

class ResponseApplierTest : public StageServerTest {
 protected:
  ResponseApplierTest() {
    // The sink is process-wide and captures this fixture, so the destructor must replace it with
    // an empty one before the fixture is gone.
    BFPlayerEvents::SetAttributionSink([this](const std::string& name) { m_Attribution.push_back(name); });
    m_Player = BFSingleton<BFPlayerState>::Shared();
  }
  ~ResponseApplierTest() override { BFPlayerEvents::SetAttributionSink({}); }

  // Clears the records first, so that the checks in a loop see just the events of the response
  // being applied.
  void Apply(BFPacket& response) {
    m_Events.clear();
    m_Attribution.clear();
    m_LastParams.clear();
    BFResponseApplier::ApplyResponse(response, {});
  }

  std::shared_ptr<BFPlayerState> m_Player;
  std::vector<std::string> m_Attribution;
};

TEST_F(ResponseApplierTest, ARefusedResponseChangesNothingAndStillReachesTheCallback) {
  // The fields are filled as for a successful entry. If the applier ignored IsSuccess, the
  // equipped weapon, the booster count or the event list would change.
  EnterNormalStageResponse refused;
  refused.IsSuccess = false;
  refused.WeaponUID = 216579;
  refused.BoostUIDList = {300001};
  refused.UsedHeart = true;
  const int32_t before = m_Player->GetModule<BFItemModule>()->GetItem(300001)->Count;
  bool called = false;
  BFResponseApplier::ApplyResponse(refused, [&](BFPacket&) { called = true; });
  EXPECT_TRUE(called);
  EXPECT_TRUE(m_Events.empty());
  EXPECT_EQ(m_Player->GetModule<BFEquipWeaponModule>()->EquipWeaponUID, 0u);
  EXPECT_EQ(m_Player->GetModule<BFItemModule>()->GetItem(300001)->Count, before);
}

// The enter event is logged only for a play that took a heart, or for level 1.
TEST_F(ResponseApplierTest, EnterEventsFollowTheHeartAndTheLevel) {
  struct Case {
    int32_t level;
    bool usedHeart;
    bool logged;
  } cases[] = {{3, false, false}, {1, false, true}, {3, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EnterNormalStageResponse r;
    r.StageLevel = c.level;
    r.WeaponUID = 216323;
    r.UsedHeart = c.usedHeart;
    Apply(r);
    EXPECT_EQ(Count("lvlg_EnterGeneralStage"), c.logged ? 1 : 0);
    if (c.logged) {
      // Levels are logged with four digits, so 3 becomes "0003".
      EXPECT_EQ(m_LastParams["FieldLevel"], "000" + std::to_string(c.level));
    }
  }
  EXPECT_EQ(m_Player->GetModule<BFEquipWeaponModule>()->EquipWeaponUID, 216323u);
}

TEST_F(ResponseApplierTest, ClearEventsMilestonesPlayTimeAndTheLevelCut) {
  struct Case {
    int32_t level;
    float playTime;
    const char* attribution;  // null: none
    const char* time;         // null: no general event
  } cases[] = {{20, 12.5f, "stage_0020", "000012"},
               {25, 13.5f, nullptr, "000014"},
               {150, 1.0f, nullptr, "000001"},
               {200, 0.4f, "stage_0200", "000000"},
               {100001, 5.0f, nullptr, nullptr}};
  // Of the levels tried, 20 and 200 send a milestone name, while 25 and 150 do not. Play time is
  // rounded to whole seconds with halves going to the even number, so 12.5 gives 12 and 13.5 gives
  // 14, padded to six digits.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ClearNormalStageResponse r;
    r.FieldLevel = c.level;
    r.PlayTimeSec = c.playTime;
    Apply(r);
    EXPECT_EQ(Count("lvlg_ClearGeneralStage"), c.time != nullptr ? 1 : 0);
    if (c.time != nullptr) {
      EXPECT_EQ(m_LastParams["PlayTimeSec"], c.time);
    }
    EXPECT_EQ(m_Attribution.size(), c.attribution != nullptr ? 1u : 0u);
    if (c.attribution != nullptr && !m_Attribution.empty()) {
      EXPECT_EQ(m_Attribution[0], c.attribution);
    }
  }
  // Infinite stages have no level cut.
  ClearInfiniteStageResponse infinite;
  infinite.FieldLevel = 100001;
  Apply(infinite);
  EXPECT_EQ(Count("lvli_ClearInfiniteStage"), 1);
}

TEST_F(ResponseApplierTest, TheDailyRewardAttributionIsSentOnce) {
  GetDailyRewardResponse r;
  r.DailyReward.Gold = 30;
  Apply(r);
  EXPECT_EQ(m_Attribution, std::vector<std::string>{"dailyreward_01"});
  // The second reward still adds its 30 gold, for 60 in total; just the attribution is held back.
  Apply(r);
  EXPECT_TRUE(m_Attribution.empty());
  EXPECT_EQ(m_Player->GetModule<BFHeartWalletModule>()->Gold, 60);
}

// Through the server: the callback already sees the state after the change.
TEST_F(ResponseApplierTest, TheServerAppliesBeforeTheCallback) {
  BFLocalServer::SetApplier(&BFResponseApplier::Apply);
  // The callback reads the wallet itself: 1000 + 70 shows that the response was applied before the
  // callback ran.
  m_Player->GetModule<BFHeartWalletModule>()->SetGold(1000);
  ClearNormalStageRequest clear;
  clear.FieldLevel = 5;
  clear.RewardGold = 70;
  int32_t seen = 0;
  BFRequestApi::ClearNormalStage(
      clear, [&](BFPacket&) { seen = BFSingleton<BFPlayerState>::Instance()->GetModule<BFHeartWalletModule>()->Gold; });
  EXPECT_EQ(seen, 1070);
  // The server's account and the player's wallet are separate copies and must agree after the
  // clear.
  EXPECT_EQ(Account().UserData.Gold, 1070);
  EXPECT_EQ(Count("lvlg_ClearGeneralStage"), 1);

  // A revival paid in gold reports what it cost.
  Account().UserData.ContinueTicket = 0;
  // With no continue ticket left, the revival takes 300 gold: 1070 - 300 = 770.
  BFRequestApi::RevivalNormalStage(StageMode::Normal, StageDifficulty::Normal, 5, 216323, 20, false);
  EXPECT_EQ(Count("lvlg_RevivalGeneralStage"), 1);
  EXPECT_EQ(m_LastParams["UseGold"], "300");
  EXPECT_EQ(m_Player->GetModule<BFHeartWalletModule>()->Gold, 770);
}

}  // namespace
