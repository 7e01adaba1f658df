#include <algorithm>

#include <gtest/gtest.h>

#include "game/screens/lobby/field_mail_controller.h"
#include "game/screens/lobby/kitchen_deco_states.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

// A visit as a player makes it: open the Mail tab and claim a gold mail, go back Home and buy a
// decoration with stars; a fresh load of the account afterwards holds both changes.
TEST_F(LobbyTest, AVisitLeavesEachChangeSaved) {
  Account().UserData.TotalStarCount = 4;
  Login();
  BFFieldContentsSwitcher tabs;
  tabs.Add(std::make_unique<BFFieldContentsController>(FieldContentsType::Home));
  tabs.Add(std::make_unique<BFFieldMailController>(*m_Player));
  ASSERT_TRUE(tabs.Bind());
  tabs.StartAll();
  ASSERT_TRUE(tabs.Switch(FieldContentsType::Home));

  ASSERT_TRUE(tabs.Switch(FieldContentsType::Mail));
  BFMailTab& mail = tabs.Find<BFFieldMailController>(FieldContentsType::Mail)->Tab();
  ASSERT_FALSE(mail.IsEmpty());
  const int32_t first = mail.Rows().front().MailID;
  MailClaimResult claimed = MailClaimResult::Failed;
  mail.ClaimMail(first, [&](const BFMailTab::Claim& c) { claimed = c.Result; });
  EXPECT_EQ(claimed, MailClaimResult::Claimed);

  ASSERT_TRUE(tabs.Switch(FieldContentsType::Home));
  KitchenDecoBuyResult bought = KitchenDecoBuyResult::Refused;
  BFKitchenDecoStates::Buy(*m_Player, kShelf, [&](KitchenDecoBuyResult r) { bought = r; });
  EXPECT_EQ(bought, KitchenDecoBuyResult::Bought);
  tabs.Release();

  const BFLocalData_Account saved = Reloaded();
  EXPECT_EQ(saved.UserData.Gold, 1500);
  EXPECT_EQ(saved.MailData.FindMail(first), nullptr);
  EXPECT_EQ(saved.UserData.KitchenDecoAccumUseStar, 3);
  EXPECT_NE(std::find(saved.KitchenData.KitchenDecoList.begin(), saved.KitchenData.KitchenDecoList.end(),
                      BFLocalKitchenDecoData{kShelf, 0}),
            saved.KitchenData.KitchenDecoList.end());
}

}  // namespace
}  // namespace lobby_test
