/*
 * Checks the rules for hearts, item stock, boosters and the creation of an account against a
 * pinned clock and a small item table. The constructor registers contents, items and save store as
 * singletons, because the logic under test is static and finds its data there. Tests then set
 * fields through User(), call the logic and read the same account back. The destructor undoes the
 * id lists, the clock and the registry, which would otherwise carry over into the next test.
 */
#include "game/player/account_logic.h"
#include "engine/core/singleton_registry.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/reward_grant.h"
#include "save_fixture.h"

using namespace player_test;

namespace {

// Unix time in seconds at which the clock is pinned, so expected times can be written as exact
// offsets from it.
constexpr int64_t kNow = 1'800'000'000;

class AccountLogicTest : public SaveTest {
 protected:
  AccountLogicTest() {
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + kNow * BFTimeUtil::TicksPerSecond, 0);
    m_Contents = std::make_shared<BFContentsCommonCategory>();
    m_Contents->HeartFillIntervalSec = 1800;
    m_Contents->HeartMaxCount = 5;
    m_Contents->HeartMaxUpCount = 2;
    BFSingleton<BFContentsCommonCategory>::SetInstance(m_Contents);
    auto items = std::make_shared<BFItemCategory>();
    // The id is written into the row and also used as its key, so both lookups agree. The row's
    // class, and for money its MoneyType, decides what adding the item does.
    auto add = [&](std::shared_ptr<BFItemData> row, uint32_t uid) {
      row->UID = uid;
      items->Datas.Add(uid, row);
    };
    add(std::make_shared<BFItemData_Weapon>(), 216323);
    add(std::make_shared<BFItemData_Weapon>(), 216579);
    for (uint32_t b = 300001; b <= 300004; ++b) add(std::make_shared<BFItemData_Boost>(), b);
    add(std::make_shared<BFItemData_Consume>(), 400001);
    auto hearts = std::make_shared<BFItemData_Money>();
    hearts->MoneyType = BFMoneyType::Stamina;
    add(hearts, 600001);
    auto gold = std::make_shared<BFItemData_Money>();
    gold->MoneyType = BFMoneyType::Gold;
    add(gold, 600002);
    auto wings = std::make_shared<BFItemData_Event>();
    // Length in seconds of the window without heart cost that one such item opens.
    wings->Value01 = 3600;
    add(wings, 700001);
    BFSingleton<BFItemCategory>::SetInstance(items);
    // The position in these lists selects the counter: 216579 is second and lands in
    // WeaponCount02, 300002 in BoostCount02.
    GameConstants::WeaponItemUIDList = {216323, 216579};
    GameConstants::BoostItemUIDList = {300001, 300002, 300003, 300004};
    GameConstants::ConsumeItemUIDList = {400001};
    m_Store = std::make_shared<BFLocalSaveManager>();
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
  }
  ~AccountLogicTest() override {
    GameConstants::ResetDerivedIds();
    BFTimeUtil::ResetWallClock();
    engine::SingletonRegistry::Get().Clear();
  }

  BFLocalUserData& User() { return m_Store->Account().UserData; }
  // No heart count is stored; it follows from the time passed since HeartModifyTimeSec, one heart
  // per 1800 s. For n = 3 the stamp is kNow - 5400, and 5400 / 1800 gives 3.
  void SetHearts(int32_t n) { User().HeartModifyTimeSec = kNow - 1800LL * n; }

  std::shared_ptr<BFContentsCommonCategory> m_Contents;
  std::shared_ptr<BFLocalSaveManager> m_Store;
};

TEST_F(AccountLogicTest, HeartsMoveTheRefillTime) {
  SetHearts(5);
  BFAccountLogic::ChangeHearts(-1);
  // Spending a heart moves the stamp forward by one interval: from kNow - 9000 to kNow - 7200,
  // which is four hearts.
  EXPECT_EQ(User().HeartModifyTimeSec, kNow - 7200);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 4);
  EXPECT_TRUE(m_Store->IsDirty());

  SetHearts(3);
  BFAccountLogic::ChangeHearts(-1);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 2);
  SetHearts(4);
  BFAccountLogic::ChangeHearts(3);
  // 4 + 3 would be 7, but the count stops at HeartMaxCount.
  EXPECT_EQ(BFAccountLogic::HeartCount(), 5);
  const int64_t full = User().HeartModifyTimeSec;
  BFAccountLogic::ChangeHearts(1);  // lost at the maximum
  EXPECT_EQ(User().HeartModifyTimeSec, full);

  SetHearts(0);
  BFAccountLogic::AddItemByUid(700001, 1);
  EXPECT_EQ(m_Store->Account().OnlyClientData.EndWingFreeTimeSec, kNow + 3600);
  BFAccountLogic::AddItemByUid(700001, 1);  // a running window is extended
  EXPECT_EQ(m_Store->Account().OnlyClientData.EndWingFreeTimeSec, kNow + 7200);
  EXPECT_TRUE(BFAccountLogic::IsFreeHeartTime());
  BFAccountLogic::AddItemByUid(600001, 2);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 2);
}

TEST_F(AccountLogicTest, StockOfItems) {
  BFAccountLogic::AddItemByUid(216579, 1);
  // A weapon is owned or not, so the second copy leaves the count at 1.
  BFAccountLogic::AddItemByUid(216579, 1);
  EXPECT_EQ(User().WeaponCount02, 1);
  EXPECT_TRUE(BFAccountLogic::IsWeaponOwned(216579));
  EXPECT_FALSE(BFAccountLogic::HasNoWeapon());
  BFAccountLogic::AddItemByUid(300002, 3);
  BFAccountLogic::AddItemByUid(300004, 3);  // the fourth booster has no stock
  BFAccountLogic::AddItemByUid(400001, 2);
  BFAccountLogic::AddItemByUid(600002, 500);  // gold is added by the callers
  EXPECT_EQ(User().BoostCount02, 3);
  EXPECT_EQ(User().BoostCount03, 0);
  EXPECT_EQ(User().RuneCount01, 2);
  EXPECT_EQ(User().Gold, 0);
  User().WeaponCount01 = 4;
  // A count of 4, as a damaged save might hold, is brought back to 1.
  BFAccountLogic::ClampWeaponCounts();
  EXPECT_EQ(User().WeaponCount01, 1);
}

TEST_F(AccountLogicTest, BoostersAreTakenOnlyWhenAllAreStocked) {
  User().BoostCount01 = 1;
  User().BoostCount02 = 0;
  struct Case {
    const char* name;
    std::vector<uint32_t> list;
    uint32_t free;
    bool ok;
    int32_t left1;
  } cases[] = {
      {"one stocked", {300001}, 0, true, 0},
      {"free one without stock", {300002}, 300002, true, 1},
      {"another without stock", {300001, 300002}, 0, false, 1},
      {"named twice, one in stock", {300001, 300001}, 0, false, 1},
      {"not a booster slot", {300004}, 0, false, 1},
  };
  // BoostCount01 is refilled for each row because the first one spends it. A refused list must
  // take nothing, so left1 stays 1 even where 300001 itself was in stock. The free booster needs
  // no stock and uses none.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    User().BoostCount01 = 1;
    EXPECT_EQ(BFRewardGrant::UseBoosts(c.list, c.free), c.ok);
    EXPECT_EQ(User().BoostCount01, c.left1);
    EXPECT_EQ(User().BoostCount02, 0);
  }
  // The counterpart of the refused duplicate: with two in stock, a booster named twice is taken
  // twice.
  User().BoostCount01 = 2;
  EXPECT_TRUE(BFRewardGrant::UseBoosts({300001, 300001}, 0));
  EXPECT_EQ(User().BoostCount01, 0);
}

TEST_F(AccountLogicTest, NewAccountStartsWithItsGifts) {
  m_Contents->MailLifeTime = 604800;
  m_Contents->InitGiveMailRewardItemLinkID = 8801;
  for (auto [uid, count] : {std::pair{216323u, 3}, {600002u, 250}, {300001u, 2}, {600001u, 5}}) {
    auto gift = std::make_shared<BFInitGiveItemData>();
    gift->ItemLinkUID = uid;
    gift->Count = count;
    m_Contents->InitGiveItemDataList.push_back(gift);
  }
  // Another account is put in the store first, so the exact values below also show that creation
  // replaces it instead of adding to it.
  m_Store->Account() = MakeAccount(9);
  BFAccountLogic::CreateLocalAccount(BFAccountLogic::MakeUserID());
  const BFLocalData_Account& a = m_Store->Account();
  // kNow * 1000 is 1800000000000; without its first three digits the id is "n" and ten zeros.
  EXPECT_EQ(a.UserData.UserID, "n" + std::to_string(kNow * 1000).substr(3));
  EXPECT_EQ(a.UserData.WeaponCount01, 1);
  // AddItemByUid leaves gold alone, so creating the account has to add this gift itself.
  EXPECT_EQ(a.UserData.Gold, 250);
  EXPECT_EQ(a.UserData.BoostCount01, 2);
  EXPECT_EQ(BFAccountLogic::HeartCount(), 5);
  ASSERT_EQ(a.MailData.MailCount(), 1);
  // The welcome mail carries the reward link id as its text, not the items themselves.
  EXPECT_EQ(a.MailData.MailItemList[0].Text, "8801");
  EXPECT_EQ(a.MailData.MailItemList[0].Type, BFMailItemType::RewardDropItem);
  EXPECT_TRUE(a.OnlyClientData.ExistNewMailItem);
  EXPECT_EQ(a.TutorialData.CompleteTutorialIDCount(), 0);
  EXPECT_TRUE(m_Store->IsDirty());
}

}  // namespace
