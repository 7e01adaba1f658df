#include "game/screens/lobby/kitchen_deco_states.h"

#include <gtest/gtest.h>

#include "lobby_fixture.h"

namespace lobby_test {
namespace {

class KitchenTest : public LobbyTest {
 protected:
  KitchenDecoState State(uint32_t id) { return BFKitchenDecoStates::GetState(Kitchen(), id); }
  KitchenDecoBuyResult Buy(uint32_t id) {
    KitchenDecoBuyResult result = KitchenDecoBuyResult::Refused;
    bool answered = false;
    BFKitchenDecoStates::Buy(*m_Player, id, [&](KitchenDecoBuyResult r) {
      result = r;
      answered = true;
    });
    EXPECT_TRUE(answered);
    return result;
  }
};

TEST_F(KitchenTest, FirstLoginOwnsTheFirstDecorationAndOffersItsChildren) {
  Login();
  EXPECT_EQ(State(kRoot), KitchenDecoState::Open);
  EXPECT_EQ(State(kShelf), KitchenDecoState::ReadyForSale);
  EXPECT_EQ(State(kLamp), KitchenDecoState::ReadyForSale);
  EXPECT_EQ(State(kCup), KitchenDecoState::None);  // its parent is not owned yet
  EXPECT_EQ(State(kWindow), KitchenDecoState::None);
  EXPECT_EQ(State(999), KitchenDecoState::None);
  ASSERT_EQ(Reloaded().KitchenData.KitchenDecoList.size(), 1u);
  EXPECT_EQ(Reloaded().KitchenData.KitchenDecoList[0].ID, kRoot);
}

// Each purchase is checked against the sale state and the stars, goes to the server only when it
// can succeed, and once bought is on disk with the stars spent.
TEST_F(KitchenTest, PurchasesSpendStarsAndOpenWhatDependsOnThem) {
  Account().UserData.TotalStarCount = 13;  // 3 + 5 + 2, then 3 left for the 4-star window
  Login();
  EXPECT_TRUE(BFKitchenDecoStates::CanBuyAny(*m_Player));

  EXPECT_EQ(Buy(kRoot), KitchenDecoBuyResult::AlreadyOwned);
  EXPECT_EQ(Buy(kCup), KitchenDecoBuyResult::NotForSale);
  EXPECT_TRUE(m_Answered.empty()) << "refused before sending";

  EXPECT_EQ(Buy(kShelf), KitchenDecoBuyResult::Bought);
  EXPECT_EQ(State(kShelf), KitchenDecoState::Open);
  EXPECT_EQ(State(kCup), KitchenDecoState::ReadyForSale);
  EXPECT_EQ(Buy(kLamp), KitchenDecoBuyResult::Bought);
  EXPECT_EQ(State(kWindow), KitchenDecoState::None) << "two of its three are owned";
  EXPECT_EQ(Buy(kCup), KitchenDecoBuyResult::Bought);
  EXPECT_EQ(State(kWindow), KitchenDecoState::ReadyForSale) << "the third purchase offers it";

  EXPECT_EQ(BFKitchenDecoStates::SpendableStars(*m_Player), 3);
  EXPECT_FALSE(BFKitchenDecoStates::CanBuyAny(*m_Player));
  EXPECT_EQ(Buy(kWindow), KitchenDecoBuyResult::NotEnoughStars);
  EXPECT_EQ(State(kWindow), KitchenDecoState::ReadyForSale);
  Account().UserData.TotalStarCount = 14;  // exactly the price
  EXPECT_EQ(Buy(kWindow), KitchenDecoBuyResult::Bought);
  EXPECT_EQ(BFKitchenDecoStates::SpendableStars(*m_Player), 0);
  EXPECT_EQ(BFKitchenDecoStates::CountOpen(Kitchen()), 5);

  const BFLocalData_Account saved = Reloaded();
  EXPECT_EQ(saved.UserData.KitchenDecoAccumUseStar, 14);
  EXPECT_EQ(saved.KitchenData.KitchenDecoList.size(), 5u);
}

// A spent counter restored from another device can be above this account's stars.
TEST_F(KitchenTest, SpentStarsAboveTheTotalNeverMakeANegativeBalance) {
  Account().UserData.TotalStarCount = 10;
  Account().UserData.KitchenDecoAccumUseStar = 25;
  Login();
  EXPECT_EQ(Reloaded().UserData.KitchenDecoAccumUseStar, 10);
  EXPECT_EQ(BFKitchenDecoStates::SpendableStars(*m_Player), 0);

  // Even when the shown counter is ahead of the account, the balance reads 0, not negative.
  m_Player->GetModule<BFHeartWalletModule>()->SetKitchenDecoAccumUseStar(40);
  EXPECT_EQ(BFKitchenDecoStates::SpendableStars(*m_Player), 0);
  EXPECT_FALSE(BFKitchenDecoStates::CanBuyAny(*m_Player));
  EXPECT_EQ(Buy(kShelf), KitchenDecoBuyResult::NotEnoughStars);
}

TEST_F(KitchenTest, LoginRepairsStoredDecorations) {
  Account().KitchenData.AddKitchenDeco({kRoot, 5});   // two variants only
  Account().KitchenData.AddKitchenDeco({kShelf, 1});  // kept
  Account().KitchenData.AddKitchenDeco({555, 0});     // no longer in the table
  Login();
  const BFLocalData_Account saved = Reloaded();
  ASSERT_EQ(saved.KitchenData.KitchenDecoList.size(), 2u);
  EXPECT_EQ(saved.KitchenData.KitchenDecoList[0], (BFLocalKitchenDecoData{kRoot, 0}));
  EXPECT_EQ(saved.KitchenData.KitchenDecoList[1], (BFLocalKitchenDecoData{kShelf, 1}));
  EXPECT_EQ(State(kCup), KitchenDecoState::ReadyForSale);
}

}  // namespace
}  // namespace lobby_test
