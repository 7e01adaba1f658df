#include <gtest/gtest.h>

#include "game/screens/lobby/star_chest_info.h"
#include "game/player/progress_query.h"
#include "lobby_fixture.h"

namespace lobby_test {
namespace {

// The chest shown after a login follows the account: the first chest was taken, the second one
// is being filled, and a held ticket makes the lagging ticket chest the one shown.
TEST_F(LobbyTest, TheStarChestShowsTheAccountAfterLogin) {
  auto chests = std::make_shared<BFChestCategory>();
  for (int32_t stars : {30, 80}) {
    auto chest = std::make_shared<BFChestData>();
    chest->MaxStarCount = chest->MaxStarCount02 = stars;
    chests->NewStarChestList.push_back(chest);
  }
  BFSingleton<BFChestCategory>::SetInstance(chests);
  ASSERT_EQ(BFStarChestView::CheckTable(chests.get()), "");
  BFLocalUserData& u = Account().UserData;
  u.TotalStarCount = 55;
  u.StarChestNormalAccumUseStar = 30;
  Login();

  BFStarChestInfo normal =
      BFStarChestView::Compute(*chests, BFStarChestView::ReadInput(*m_Player, BFProgressQuery::TotalStarCount()));
  EXPECT_EQ(normal.ChestIndex, 1);
  EXPECT_EQ(normal.CountText(), "25/50");
  EXPECT_FALSE(normal.ShowsRewardButton());

  u.StarChestTicket = 1;
  Login();
  BFStarChestInfo ticket = BFStarChestView::Compute(*chests, BFStarChestView::ReadInput(*m_Player, 55));
  EXPECT_EQ(ticket.ChestIndex, 0);
  EXPECT_TRUE(ticket.TicketReady);
  EXPECT_EQ(ticket.Group, StarChestRewardGroup::Ticket);
}

}  // namespace
}  // namespace lobby_test
