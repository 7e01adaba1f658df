/*
 * Drives the mail tab's logic without a scene: rows built from the mailbox, claims answered
 * through a callback, the sweep of expired mails and the time-left text. The fixture fills the
 * account and logs in, then a test builds a BFMailTab or its controller on the player. Claims are
 * checked from three sides: the result handed back, the packet types logged in m_Answered and the
 * account read back by Reloaded. Time comes from kNow and a pinned wall clock, so expiry does not
 * depend on real waiting.
 */
#include "game/screens/lobby/mail_tab.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "game/screens/lobby/field_mail_controller.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

using player_test::kNow;

class MailTest : public LobbyTest {
 protected:
  MailTest() {
    GameConstants::GoldItemUID = 600002;
    // Drop 8801 yields 70 of the gold item. Together with the 500 of mail 3 it makes up the 570
    // expected after both claims.
    player_test::AddFixedDrop(8801, 600002, 70);
    // An unknown kind between the known ones, and a heart mail.
    Account().MailData.AddMail({6, "", static_cast<BFMailItemType>(7), kNow, 86400, 1, "600002"});
    Account().MailData.AddMail({7, "", BFMailItemType::RewardItem, kNow, 86400, 3, "600001"});
    Login();
  }
  BFMailTab::Claim Claim(BFMailTab& tab, int32_t id) {
    BFMailTab::Claim out;
    // The lambda writes to a local by reference, so this helper relies on ClaimMail answering
    // before it returns. An answer that came later would write to a variable that is gone.
    tab.ClaimMail(id, [&](const BFMailTab::Claim& c) { out = c; });
    return out;
  }
  // On disk after the frame's flush.
  bool Saved(int32_t id) {
    // Reloaded reads the saved account, so pending changes must be written out first or a claimed
    // mail could still appear there.
    m_Store->Flush();
    return Reloaded().MailData.FindMail(id) != nullptr;
  }
};

TEST_F(MailTest, RowsFollowTheMailboxAndKeepNumbersOfSkippedKinds) {
  // Raised by hand so that the check after Show proves that opening the tab clears it.
  m_Player->GetModule<BFMailboxModule>()->HasNewMail = true;
  BFMailTab tab(*m_Player);
  tab.Show();
  EXPECT_FALSE(m_Player->GetModule<BFMailboxModule>()->HasNewMail);
  std::vector<std::string> names;
  for (const auto& row : tab.Rows()) names.push_back(row.Name);
  // Mail 6, of the unknown kind, is fourth in the mailbox. It uses up number 004 without getting a
  // row, and mail 7 after it becomes 005.
  EXPECT_EQ(names, (std::vector<std::string>{"MailItem_001", "MailItem_002", "MailItem_003", "MailItem_005"}));
}

// One request grants, removes and saves: no separate removal follows, and the mail cannot come back.
TEST_F(MailTest, AClaimIsOneRequestThatGrantsRemovesAndSaves) {
  BFMailTab tab(*m_Player);
  tab.Show();
  // Drops what was logged before the claims, so that the list compared below holds their requests
  // alone.
  m_Answered.clear();
  const int32_t gold = Account().UserData.Gold;

  BFMailTab::Claim item = Claim(tab, 3);
  EXPECT_EQ(item.Result, MailClaimResult::Claimed);
  ASSERT_NE(item.Reward, nullptr);
  EXPECT_EQ(item.Reward->Gold, 500);
  BFMailTab::Claim drop = Claim(tab, 5);
  EXPECT_EQ(drop.Result, MailClaimResult::Claimed);
  EXPECT_EQ(drop.RewardDropID, 8801u);

  // An item mail and a drop mail go out as different requests, one for each claim and in the order
  // of the claims.
  EXPECT_EQ(m_Answered, (std::vector<BFPacketType>{BFPacketType::RewardByMail, BFPacketType::RewardDropItemByMail}));
  const BFLocalData_Account saved = Reloaded();
  EXPECT_EQ(saved.UserData.Gold, gold + 570);
  EXPECT_EQ(saved.MailData.FindMail(3), nullptr);
  EXPECT_EQ(saved.MailData.FindMail(5), nullptr);
  // The claim itself takes the row out of the open tab; Show has not been called again at this
  // point.
  EXPECT_TRUE(std::none_of(tab.Rows().begin(), tab.Rows().end(), [](const auto& r) { return r.MailID == 3; }));
  // A second tap (a stale row, a replay) grants nothing.
  EXPECT_EQ(Claim(tab, 3).Result, MailClaimResult::NotClaimable);
  tab.Show();
  EXPECT_EQ(Reloaded().UserData.Gold, gold + 570);
  // Five mails less the two claimed leaves three, and the unknown kind has no row, so two remain.
  EXPECT_EQ(tab.Rows().size(), 2u);
}

TEST_F(MailTest, HeartMailsAreRefusedWhenTheHeartsCannotTakeThem) {
  BFMailTab tab(*m_Player);
  tab.Show();
  auto* wallet = m_Player->GetModule<BFHeartWalletModule>();
  struct Case {
    int64_t infiniteUntil;
    int32_t hearts;
    MailClaimResult expected;
  } cases[] = {
      {kNow + 600, 0, MailClaimResult::InfiniteHearts},
      {0, 3, MailClaimResult::OverHeartMax},  // 3 + 3 above the maximum of 5
      {0, 2, MailClaimResult::Claimed},       // 2 + 3 reaches it exactly
  };
  // The same mail 7 serves all three cases. The two refusals must leave it in the mailbox, and the
  // successful claim has to come last because it removes the mail.
  for (const Case& c : cases) {
    wallet->EndWingFreeTimeSec = c.infiniteUntil;
    // The heart count is set through time, at 1800 seconds a heart: 3 hearts put the stamp 5400
    // seconds before kNow, and 0 hearts put it at kNow.
    wallet->HeartModifyTimeSec = kNow - c.hearts * 1800;
    m_Answered.clear();
    EXPECT_EQ(Claim(tab, 7).Result, c.expected) << c.hearts;
    const bool claimed = c.expected == MailClaimResult::Claimed;
    // A refusal is decided before a request goes out, so nothing may be logged for it.
    EXPECT_EQ(m_Answered.empty(), !claimed);
    EXPECT_EQ(Saved(7), !claimed);
  }
}

TEST_F(MailTest, AnOpenTabSweepsExpiredMailsWithinHalfASecond) {
  // Sent 100 seconds ago with a life of 130, this mail has 30 seconds left when the tab opens.
  Account().MailData.AddMail({9, "", BFMailItemType::RewardItem, kNow - 100, 130, 1, "600002"});
  BFFieldContentsSwitcher tabs;
  tabs.Add(std::make_unique<BFFieldContentsController>(FieldContentsType::Home));
  tabs.Add(std::make_unique<BFFieldMailController>(*m_Player));
  auto* mail = tabs.Find<BFFieldMailController>(FieldContentsType::Mail);
  ASSERT_TRUE(tabs.Switch(FieldContentsType::Home));
  ASSERT_TRUE(tabs.Switch(FieldContentsType::Mail));
  EXPECT_TRUE(mail->IsSweeping());
  EXPECT_EQ(mail->Tab().Rows().size(), 5u);

  // Moves the wall clock to the very second the mail runs out, so a mail with exactly zero seconds
  // left must count as expired.
  BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + (kNow + 30) * BFTimeUtil::TicksPerSecond, 0);
  // A quarter second is short of the sweep interval, so the expired mail is still saved. The
  // second quarter brings the sum to 0.5 and the sweep runs.
  mail->Advance(0.25f);
  EXPECT_TRUE(Saved(9));
  mail->Advance(0.25f);
  EXPECT_FALSE(Saved(9));
  EXPECT_EQ(mail->Tab().Rows().size(), 4u);

  ASSERT_TRUE(tabs.Switch(FieldContentsType::Home));
  EXPECT_FALSE(mail->IsSweeping());
  EXPECT_FALSE(mail->Tab().IsShowing());
}

// Negative time is shown as zero. 86399 is the last value without a day part, and from 86400 on
// the days come first with the given unit while the hours start again from 00.
TEST(MailTimeLeft, FormatsHoursAndDays) {
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "00:00:00"},     {-5, "00:00:00"},       {3 * 3600 + 4 * 60 + 5, "03:04:05"},
      {86399, "23:59:59"}, {86400, "1d 00:00:00"}, {86400 + 7 * 3600 + 61, "1d 07:01:01"},
  };
  for (const Case& c : cases) EXPECT_EQ(BFMailTab::FormatTimeLeft(c.seconds, "d"), c.text) << c.seconds;
}

}  // namespace
}  // namespace lobby_test
