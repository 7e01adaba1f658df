// The shops, chests, roulette, purchases and advert rewards through the request facade.
#include "game/data/content_records.h"
#include "game/player/option_store.h"
#include "game/player/progress_query.h"
#include "server_fixture.h"

using namespace player_test;

namespace {

// Item id of gold, which the drop below grants and the roulette slots report.
constexpr uint32_t kGold = 600002;

// Adds the shop tables to the stage server fixture. The account starts with 1000 gold, and each
// row leads to the same drop of 100 gold, so a balance shows how many drops were granted and what
// was charged.
class EconomyServerTest : public StageServerTest {
 protected:
  EconomyServerTest() {
    GameConstants::GoldItemUID = kGold;
    // Drop 9001 gives exactly 100 gold, with no chance involved.
    AddFixedDrop(9001, kGold, 100);
    auto shops = std::make_shared<BFShopCategory>();
    auto inApp = std::make_shared<BFShopData>();
    inApp->UID = 1;
    inApp->ShopType = BFShopType::InApp;
    // Two rows sold for money: 14338 counts as a once-only offer, 14339 can be bought repeatedly
    // and, as a period event, grants its drop twice.
    for (auto [uid, buy, kind] : {std::tuple{14338u, BFItemBuyType::Once, GoldShopItemKind::Simple},
                                  {14339u, BFItemBuyType::Continue, GoldShopItemKind::PeriodEvent}}) {
      auto row = std::make_shared<BFShopItemData>();
      row->UID = uid;
      row->ItemBuyType = buy;
      row->InAppShopType = kind;
      row->RewardID = 9001;
      inApp->ShopItemDatas.push_back(row);
    }
    // A second shop of another type. Its row is the free present, which the in-app purchase must
    // refuse.
    auto free = std::make_shared<BFShopData>();
    free->UID = 2;
    free->ShopType = BFShopType::Gold_Ads;
    auto present = std::make_shared<BFShopItemData>();
    present->UID = 15001;
    present->RewardID = 9001;
    free->ShopItemDatas.push_back(present);
    shops->Datas.Add(1, inApp);
    shops->Datas.Add(2, free);
    BFSingleton<BFShopCategory>::SetInstance(shops);
    m_Contents->RewardAdsStaminaRewardCount = 1;
    m_Contents->IngameClearRewardGoldAdsMulFactor = 2.0f;
    // Turns the present's drop of 100 into 300 when the bonus is asked for.
    m_Contents->FreePresentBonusMulFactor = 3;
  }

  // Sends a purchase through the facade and returns its response. The transaction id is the part
  // that matters, since it marks a grant as done.
  BuyCashItemResponse BuyCash(uint32_t shopItem, const std::string& transaction) {
    BuyCashItemRequest request;
    request.ShopItemUID = shopItem;
    request.ProductID = "velmira.gold";
    request.TransactionID = transaction;
    return Sent<BuyCashItemResponse>([&](const BFResponseCallback& cb) { BFRequestApi::BuyCashItem(request, cb); });
  }
};

// Each grant of a purchase or an advert reward happens once per transaction id: a replay answers
// AlreadyGranted and changes nothing, and the id is on disk with the grant, so a restart does not
// open the door again. A grant without an id is refused.
TEST_F(EconomyServerTest, GrantsHappenOncePerTransaction) {
  // The senders below capture this by reference, so it has to live until the loop is over.
  RewardBundle fifty;
  fifty.Gold = 50;
  struct Kind {
    const char* name;
    // Gives the five response types one shape: the return value is the success, and already
    // reports whether the id had been granted before.
    std::function<bool(const std::string& id, bool& already)> send;
  } kinds[] = {
      {"clear bonus",
       [&](const std::string& id, bool& already) {
         auto r = Sent<GetClearBonusRewardResponse>(
             [&](const BFResponseCallback& cb) { BFRequestApi::GetClearBonusReward(30, id, cb); });
         already = r.AlreadyGranted;
         return r.IsSuccess;
       }},
      {"advert reward",
       [&](const std::string& id, bool& already) {
         auto r = Sent<GetAdsRewardResponse>(
             [&](const BFResponseCallback& cb) { BFRequestApi::GetAdsReward(fifty, id, cb); });
         already = r.AlreadyGranted;
         return r.IsSuccess;
       }},
      {"advert heart",
       [&](const std::string& id, bool& already) {
         auto r =
             Sent<RewardAdsHeartResponse>([&](const BFResponseCallback& cb) { BFRequestApi::RewardAdsHeart(id, cb); });
         already = r.AlreadyGranted;
         return r.IsSuccess;
       }},
      {"advert present",
       [&](const std::string& id, bool& already) {
         auto r = Sent<BuyFreeGoldItemResponse>(
             [&](const BFResponseCallback& cb) { BFRequestApi::BuyFreeGoldItem(true, 15001, false, id, cb); });
         already = r.AlreadyGranted;
         return r.IsSuccess;
       }},
      {"in-app purchase",
       [&](const std::string& id, bool& already) {
         auto r = BuyCash(14339, id);
         already = r.AlreadyGranted;
         return r.IsSuccess;
       }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    // All kinds run on one account and share its list of granted ids, so each needs an id of its
    // own.
    const std::string id = std::string("tx-") + kind.name;
    bool already = true;
    // An empty id could not be told apart on a replay, so the request is refused before anything
    // is granted.
    EXPECT_FALSE(kind.send("", already));
    const BFLocalData_Account before = Account();
    ASSERT_TRUE(kind.send(id, already));
    EXPECT_FALSE(already);
    EXPECT_NE(Account(), before);
    const BFLocalData_Account granted = Account();
    // The file already equals memory when the response has arrived, so grant and id were saved
    // together.
    EXPECT_EQ(Reloaded(), granted);

    // The store reloads the account from disk, as after a restart, and the request comes again.
    m_Store->LoadAccount();
    // A replay counts as a success, so the caller can finish the purchase, but the account must
    // stay equal to the state after the first grant.
    ASSERT_TRUE(kind.send(id, already));
    EXPECT_TRUE(already);
    EXPECT_EQ(Account(), granted);
  }
}

TEST_F(EconomyServerTest, TheListOfGrantedTransactionsIsBounded) {
  BFLocalOnlyClientData& c = Account().OnlyClientData;
  // Three ids more than fit: t0, t1 and t2 drop out as the oldest, and t3 is the oldest one kept.
  for (size_t i = 0; i < BFLocalOnlyClientData::MaxGrantedTransactionIDs + 3; ++i)
    c.AddGrantedTransaction("t" + std::to_string(i));
  EXPECT_EQ(c.GrantedTransactionIDList.size(), BFLocalOnlyClientData::MaxGrantedTransactionIDs);
  EXPECT_FALSE(c.IsTransactionGranted("t2"));
  EXPECT_TRUE(c.IsTransactionGranted("t3"));
}

// When the write of a handler's change fails, the request is refused, the account in memory is
// what it was before the request and the file on disk is untouched.
TEST_F(EconomyServerTest, AFailedSaveRefusesTheRequestAndKeepsTheOldFile) {
  auto decos = std::make_shared<BFKitchenDecoDataCategory>();
  auto deco = std::make_shared<BFKitchenDecoData>();
  deco->UID = 910001;
  deco->Price = 0;  // free, so the purchase needs no stars
  decos->KitchenDecoDataList.push_back(deco);
  BFSingleton<BFKitchenDecoDataCategory>::SetInstance(decos);
  RewardBundle fifty;
  fifty.Gold = 50;
  // Each sender makes one complete request and reports its success, so the same steps can be run
  // for handlers that change very different parts of the account.
  struct Kind {
    const char* name;
    std::function<bool()> send;
  } kinds[] = {{"stage clear",
                [&] {
                  ClearNormalStageRequest clear;
                  clear.FieldLevel = 5;
                  clear.RewardGold = 10;
                  return Sent<ClearNormalStageResponse>(
                             [&](const BFResponseCallback& cb) { BFRequestApi::ClearNormalStage(clear, cb); })
                      .IsSuccess;
                }},
               {"revival",
                [&] {
                  return Sent<RevivalInfiniteStageResponse>([&](const BFResponseCallback& cb) {
                           BFRequestApi::RevivalInfiniteStage(StageMode::Infinite, StageDifficulty::Normal, 8, 216323,
                                                              20, false, cb);
                         })
                      .IsSuccess;
                }},
               {"in-app purchase", [&] { return BuyCash(14338, "tx-fail").IsSuccess; }},
               {"advert reward",
                [&] {
                  return Sent<GetAdsRewardResponse>(
                             [&](const BFResponseCallback& cb) { BFRequestApi::GetAdsReward(fifty, "tx-fail", cb); })
                      .IsSuccess;
                }},
               {"kitchen",
                [&] {
                  return Sent<BuyKitchenDecoResponse>(
                             [&](const BFResponseCallback& cb) { BFRequestApi::BuyKitchenDeco(910001, cb); })
                      .IsSuccess;
                }},
               {"item mail", [&] {
                  // Starts as true, so a callback that never comes fails the refusal check below.
                  bool ok = true;
                  BFRequestApi::RewardByMail(3, [&](BFPacket& r) { ok = r.IsSuccess; });
                  return ok;
                }}};
  // A full disk and a general write error are tried separately, since the store keeps a notice for
  // each and both have to be cleared.
  for (int error : {ENOSPC, EIO}) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(error));
      // Brings file and memory to the same state, so that both can be compared with it after the
      // refusal.
      ASSERT_TRUE(m_Store->SaveNow());
      const std::string file = ReadBytes(AccountFile());
      const BFLocalData_Account before = Account();
      const int applied = m_Applied;
      // Only the step named "write" fails; 0 lets the other steps go on.
      engine::AtomicFile::SetFaultHookForTests([&](std::string_view step) { return step == "write" ? error : 0; });
      EXPECT_FALSE(kind.send());
      // The hook refers to the loop variable and would also fail the second attempt, so it is
      // taken out right after the request.
      engine::AtomicFile::SetFaultHookForTests({});
      // Covers the granted ids too, so "tx-fail" is still unused when the request is repeated.
      EXPECT_EQ(Account(), before);
      EXPECT_EQ(ReadBytes(AccountFile()), file);
      EXPECT_EQ(m_Applied, applied);
      // Once the player confirmed the notice, saving is allowed again and the request works.
      m_Store->ClearDiskFull();
      m_Store->ClearSaveError();
      EXPECT_TRUE(kind.send());
      EXPECT_EQ(Reloaded(), Account());
      // Undoes the successful attempt in memory only; the file follows with SaveNow at the start
      // of the next round. Without this, the next round would find the decoration owned and the
      // transaction ids used.
      Account() = before;
    }
  }
}

TEST_F(EconomyServerTest, PurchasesPeriodEventsAndTheOnceOnlyRow) {
  BuyCashItemResponse once = BuyCash(14338, "GPA.1");
  ASSERT_TRUE(once.IsSuccess);
  EXPECT_TRUE(once.IsFirstOncePurchase);
  EXPECT_EQ(once.Reward.Gold, 100);
  // Remembers that the once-only offer was used, so the next purchase is not reported as the
  // first.
  EXPECT_EQ(Account().UserData.OnlyonePurchase01, 1);
  BuyCashItemResponse again = BuyCash(14338, "GPA.2");
  EXPECT_FALSE(again.IsFirstOncePurchase);
  EXPECT_EQ(again.Reward.Gold, 100);                    // the drop comes every time
  EXPECT_EQ(BuyCash(14339, "GPA.3").Reward.Gold, 200);  // a period event grants its drop twice
  // 1000 + 100 + 100 + 200: the once-only row twice, then the doubled period event.
  EXPECT_EQ(Account().UserData.Gold, 1400);
  EXPECT_EQ(Account().UserData.TotalPurchaseCount, 3);
  // A row outside the in-app shop is never sold for money.
  EXPECT_FALSE(BuyCash(15001, "GPA.4").IsSuccess);

  std::vector<uint32_t> listed;
  // The list is read right after the call, so the callback has to run before the call returns. It
  // receives the base packet and casts it to the response type that belongs to this request.
  BFRequestApi::GetCashShopItemList(
      [&](BFPacket& r) { listed = static_cast<GetCashShopItemListResponse&>(r).ShopItemUIDList; });
  EXPECT_EQ(listed, (std::vector<uint32_t>{14338, 14339}));
}

TEST_F(EconomyServerTest, TheFreePresentOnceADayWithoutAnAdvert) {
  // The arguments are: with an advert, with the bonus, and the transaction id, which only the
  // advert path needs.
  auto take = [&](bool ads, bool bonus, const std::string& id) {
    return Sent<BuyFreeGoldItemResponse>(
        [&](const BFResponseCallback& cb) { BFRequestApi::BuyFreeGoldItem(ads, 15001, bonus, id, cb); });
  };
  BuyFreeGoldItemResponse first = take(false, true, "");
  ASSERT_TRUE(first.IsSuccess);
  EXPECT_EQ(first.Reward.Gold, 300);  // the bonus multiplies the drop
  // The response carries the time of the next free present, which has to lie in the future.
  EXPECT_GT(first.NextFreeGoldAdsTimeSec, BFTimeUtil::LocalNowSeconds());
  BuyFreeGoldItemResponse second = take(false, false, "");
  EXPECT_FALSE(second.IsSuccess);
  // A refusal for today has result code 0, so success must be read from IsSuccess and not from the
  // code.
  EXPECT_EQ(second.ResultCode, 0);
  // The advert path stays open after the free present is taken, and using it does not reopen the
  // free one.
  EXPECT_TRUE(take(true, false, "ad-1").IsSuccess);
  EXPECT_FALSE(take(false, false, "").IsSuccess);
  // 1000 + 300 + 100; the two refused requests added nothing.
  EXPECT_EQ(Account().UserData.Gold, 1400);
  BuyFreeGoldItemRequest unknown;
  // 1 is the id of a shop, not of a row in it, so no present is found. The request goes to the
  // server directly, without the facade.
  unknown.FreeGoldShopItemUID = 1;
  bool ok = true;
  BFLocalServer::HandleRequest(&unknown, [&](BFPacket& r) { ok = r.IsSuccess; });
  EXPECT_FALSE(ok);
}

TEST_F(EconomyServerTest, WeaponsAndTheKitchen) {
  auto buy = [&](uint32_t uid) {
    return Sent<BuyWeaponResponse>([&](const BFResponseCallback& cb) { BFRequestApi::BuyWeapon(uid, cb); });
  };
  // The codes tell the refusals apart: 1 for a weapon already owned, 2 for one that cannot be
  // sold.
  EXPECT_EQ(buy(216323).ResultCode, 1);  // owned
  EXPECT_EQ(buy(216999).ResultCode, 2);  // no such weapon
  BuyWeaponResponse bought = buy(216579);
  ASSERT_TRUE(bought.IsSuccess);
  EXPECT_TRUE(BFAccountLogic::IsWeaponOwned(216579));
  // A bought weapon is also marked as new.
  EXPECT_TRUE(Account().OnlyClientData.IsNewWeapon(216579));
  GetEquipmentRequest gift;
  gift.EquipItemUID = 216579;
  // Starts at -1, which is not the expected code, so a missing answer would be noticed.
  int32_t code = -1;
  BFLocalServer::HandleRequest(&gift, [&](BFPacket& r) { code = static_cast<GetEquipmentResponse&>(r).ResultCode; });
  // Receiving an owned weapon as a gift is refused with the same code as buying it.
  EXPECT_EQ(code, 1);

  auto decos = std::make_shared<BFKitchenDecoDataCategory>();
  auto deco = std::make_shared<BFKitchenDecoData>();
  deco->UID = 910001;
  deco->Price = 5;
  decos->KitchenDecoDataList.push_back(deco);
  BFSingleton<BFKitchenDecoDataCategory>::SetInstance(decos);
  auto kitchen = [&](uint32_t id) {
    return Sent<BuyKitchenDecoResponse>([&](const BFResponseCallback& cb) { BFRequestApi::BuyKitchenDeco(id, cb); });
  };
  Account().UserData.TotalStarCount = 4;
  EXPECT_EQ(kitchen(910001).ResultCode, 0);  // too few stars
  Account().UserData.TotalStarCount = 12;
  BuyKitchenDecoResponse decorated = kitchen(910001);
  ASSERT_TRUE(decorated.IsSuccess);
  EXPECT_EQ(decorated.UseStar, 5);
  // The price is booked as used stars in a counter of its own.
  EXPECT_EQ(Account().UserData.KitchenDecoAccumUseStar, 5);
  // 12 stars would pay for two decorations at 5 each, so this refusal comes from ownership and not
  // from the price.
  EXPECT_EQ(kitchen(910001).ResultCode, 1);  // owned
  EXPECT_FALSE(kitchen(919999).IsSuccess);   // not in the table
}

// The gold shops and the weapon shop charge the row's price; a row with a negative price (a broken
// table) is never sold, since buying it would pay the player.
TEST_F(EconomyServerTest, GoldShopsChargeTheTablePrice) {
  auto shop = std::make_shared<BFShopData>();
  shop->UID = 3;
  shop->ShopType = BFShopType::Boost;
  // One normal price, one negative price, and the row that the weapon is tied to later. Each also
  // names the drop of 100 gold.
  for (auto [uid, price] : {std::pair{16201u, 300}, {16202u, -50}, {16101u, 400}}) {
    auto row = std::make_shared<BFShopItemData>();
    row->UID = uid;
    row->RewardID = 9001;
    row->BuyPriceAmount = price;
    shop->ShopItemDatas.push_back(row);
  }
  // Added to the table the fixture registered; the fixture builds a new one for each test, so the
  // row does not leak.
  BFSingleton<BFShopCategory>::Instance()->Datas.Add(3, shop);
  auto buy = [&](uint32_t uid) {
    return Sent<BuyShopItemResponse>(
        [&](const BFResponseCallback& cb) { BFRequestApi::BuyShopItem(GoldSpendKind::Booster, uid, cb); });
  };
  BuyShopItemResponse bought = buy(16201);
  ASSERT_TRUE(bought.IsSuccess);
  // Reports the price alone; the 100 gold of the drop is not offset against it.
  EXPECT_EQ(bought.ChangeGold, -300);
  EXPECT_EQ(Account().UserData.Gold, 1000 - 300 + 100);  // the drop's gold comes back
  EXPECT_FALSE(buy(16202).IsSuccess);
  EXPECT_EQ(Account().UserData.Gold, 800);
  // One gold short of the price of 300, to test the edge of the comparison.
  Account().UserData.Gold = 299;
  EXPECT_FALSE(buy(16201).IsSuccess);
  EXPECT_EQ(Account().UserData.Gold, 299);

  Account().UserData.Gold = 1000;
  // The lookup returns the general item type, and the cast gives null if the row is not a weapon.
  // The object is the table's own row, so the change below is seen by the server.
  auto weapon =
      std::dynamic_pointer_cast<BFItemData_Weapon>(BFSingleton<BFItemCategory>::Instance()->GetItemByUID(216579));
  ASSERT_NE(weapon, nullptr);
  // The weapon has no price itself but takes it from this shop row, here the one with -50.
  weapon->SetGetterShopItemUID(16202);
  auto buyWeapon = [&] {
    return Sent<BuyWeaponResponse>([&](const BFResponseCallback& cb) { BFRequestApi::BuyWeapon(216579, cb); });
  };
  EXPECT_EQ(buyWeapon().ResultCode, 2);
  EXPECT_FALSE(BFAccountLogic::IsWeaponOwned(216579));
  weapon->SetGetterShopItemUID(16101);
  BuyWeaponResponse armed = buyWeapon();
  ASSERT_TRUE(armed.IsSuccess);
  EXPECT_EQ(armed.ChangeGold, -400);
  // 1000 - 400. The 100 gold of the row's drop is not added, because a weapon purchase grants the
  // weapon instead.
  EXPECT_EQ(Account().UserData.Gold, 600);
}

// Chests open by the season's stars; the last one ends the season.
TEST_F(EconomyServerTest, StarChestsAndTheSeasonEnd) {
  auto chests = std::make_shared<BFChestCategory>();
  // The values are totals for the season, not prices: the second chest needs 5 stars in all, not 5
  // more after the first 2.
  for (int32_t stars : {2, 5}) {
    auto chest = std::make_shared<BFChestData>();
    // Both limits get the same value, so the result does not depend on which of them is read.
    chest->MaxStarCount = chest->MaxStarCount02 = stars;
    chest->NormalRewardID = 9001;
    chests->NewStarChestList.push_back(chest);
  }
  BFSingleton<BFChestCategory>::SetInstance(chests);
  auto open = [&]() {
    return Sent<GetStarChestRewardResponse>(
        [&](const BFResponseCallback& cb) { BFRequestApi::GetStarChestReward(StarChestKind::Normal, cb); });
  };
  // Refers to the live account, so it shows the changes each request makes.
  BFLocalUserData& u = Account().UserData;
  u.TotalStarCount = 3;
  GetStarChestRewardResponse first = open();
  ASSERT_TRUE(first.IsSuccess);
  EXPECT_EQ(first.GrantResult.Gold, 100);
  // Three stars are there, but only the 2 of this chest's limit count as used.
  EXPECT_EQ(u.StarChestNormalAccumUseStar, 2);
  EXPECT_EQ(first.NormalStarChestIndex, 1);
  EXPECT_FALSE(first.IsSeasonEnd);
  EXPECT_EQ(open().ResultCode, 2);  // 3 stars of 5
  u.TotalStarCount = 5;
  GetStarChestRewardResponse last = open();
  ASSERT_TRUE(last.IsSuccess);
  EXPECT_TRUE(last.IsSeasonEnd);
  EXPECT_EQ(u.StarChestSeason, 1);
  // Ends at the limit of the last chest, 5, and not at 2 + 5.
  EXPECT_EQ(u.StarChestNormalAccumUseStar, 5);
}

TEST_F(EconomyServerTest, TheRouletteNeverPicksARowWithoutRate) {
  auto roulette = std::make_shared<BFRouletteCategory>();
  // Only the last row can be drawn. Rates are weights and need not add up to 1 or 100.
  for (float rate : {0.0f, 0.0f, 5.0f}) {
    auto row = std::make_shared<BFRouletteRewardData>();
    row->Rate = rate;
    row->RewardID = 9001;
    roulette->SlotDataList.push_back(row);
  }
  BFSingleton<BFRouletteCategory>::SetInstance(roulette);
  m_Contents->MaxRewardAdsRouletteCount = 3;
  m_Contents->RewardAdsRouletteFillIntervalTimeSec = 600;
  // Twenty spins make a wrong pick likely to show. They also go far past the three stored plays,
  // and the server still accepts each of them.
  for (int i = 0; i < 20; ++i) {
    RewardRouletteResponse spin =
        Sent<RewardRouletteResponse>([&](const BFResponseCallback& cb) { BFRequestApi::RewardRoulette(cb); });
    ASSERT_TRUE(spin.IsSuccess);
    EXPECT_EQ(spin.RewardIndex, 2);
  }
  // 1000 + 20 * 100.
  EXPECT_EQ(Account().UserData.Gold, 3000);
  // The first play after the reset leaves no wait; the count never goes below zero.
  EXPECT_EQ(Account().OnlyClientData.RewardAdsRouletteCount, 0);
  std::vector<RouletteSlotInfo> slots;
  BFRequestApi::GetRouletteInfo([&](BFPacket& r) { slots = static_cast<GetRouletteInfoResponse&>(r).SlotList; });
  ASSERT_EQ(slots.size(), 3u);
  // The slot list shows the item behind the row's drop, not the drop id.
  EXPECT_EQ(slots[2].ItemUID, kGold);
  EXPECT_EQ(slots[2].Count, 100);
}

TEST_F(EconomyServerTest, DailyContentsRollOverAtTheBoundary) {
  auto rewards = std::make_shared<BFDailyRewardCategory>();
  // Two rows make index 1 the last, so the next day has to wrap around.
  rewards->RewardList = {std::make_shared<BFDailyRewardData>(), std::make_shared<BFDailyRewardData>()};
  BFSingleton<BFDailyRewardCategory>::SetInstance(rewards);
  GameConstants::DailyFreeWeaponUIDList = {216579};
  m_Contents->UseDailyFreeWeaponStartLevel = 4;
  BFLocalOnlyClientData& c = Account().OnlyClientData;
  // The reward was taken and the puzzle solved, which are the conditions for both to move on: the
  // index goes from 1 past the end to 0, and the puzzle reaches level 2.
  c.TodayDailyRewardIdx = 1;
  c.DailyRewardAccepted = true;
  c.DailyPuzzleClear = true;

  Account().UserData.CreateVersionNumber = 50;  // legacy, at the start level
  UpdateDailyContentsResponse r =
      Sent<UpdateDailyContentsResponse>([&](const BFResponseCallback& cb) { BFRequestApi::UpdateDailyContents(cb); });
  ASSERT_TRUE(r.IsSuccess);
  EXPECT_EQ(r.TodayDailyRewardIdx, 0);  // past the last row, back to the first
  EXPECT_FALSE(r.DailyRewardAccepted);
  // The list holds a single weapon, so the choice is certain.
  EXPECT_EQ(c.DailyFreeWeaponUID, 216579u);
  EXPECT_EQ(c.PrevDailyFreeWeaponUID, 868867u);
  EXPECT_EQ(c.CurrDailyPuzzleLevel, 2);
  // The quest list is sent only with a rollover, so its absence in the second response also shows
  // that no new day began.
  EXPECT_TRUE(r.QuestStateList.has_value());

  // Before the next boundary nothing moves; an untaken reward keeps its day.
  UpdateDailyContentsResponse same =
      Sent<UpdateDailyContentsResponse>([&](const BFResponseCallback& cb) { BFRequestApi::UpdateDailyContents(cb); });
  EXPECT_EQ(same.TodayDailyRewardIdx, 0);
  EXPECT_FALSE(same.QuestStateList.has_value());
  EXPECT_EQ(c.CurrDailyPuzzleLevel, 2);

  // A new account never gets a daily free weapon.
  c.DailyFreeWeaponUID = 0;
  c.EndDailyFreeWeaponTimeSec = 0;
  Account().UserData.CreateVersionNumber = 100;
  // The callback may be left out, and the update still runs.
  BFRequestApi::UpdateDailyContents();
  EXPECT_EQ(c.DailyFreeWeaponUID, 0u);
}

TEST_F(EconomyServerTest, RatingRecordAndDeveloperCommands) {
  // Reloaded() reads the file, so the rating must be on disk and not just in memory.
  BFRequestApi::SaveLocalData(SaveKind::AppEvaluation);
  EXPECT_EQ(Reloaded().UserData.AppEvaluation, 1);
  // Lives outside the lambda because the callback fills it; cheat then returns a copy, so each
  // check sees its own answer.
  CheatKeyResponse r;
  auto cheat = [&](CheatCommand kind, uint32_t value) {
    BFRequestApi::CheatKey(kind, value, 0, [&](BFPacket& p) { r = static_cast<CheatKeyResponse&>(p); });
    return r;
  };
  EXPECT_EQ(cheat(CheatCommand::StartFreeHeartTime, 0).CheatValue, kNow + 3600);
  // A second start extends the running window by another 3600 s instead of starting it again from
  // now.
  EXPECT_EQ(cheat(CheatCommand::StartFreeHeartTime, 0).CheatValue, kNow + 7200);
  EXPECT_FALSE(cheat(CheatCommand::GetReward, 4242).IsSuccess);  // no such drop
  // The answer names the amount added, not the new balance, which is 1000 + 10000.
  EXPECT_EQ(cheat(CheatCommand::AddGold, 10000).CheatValue, 10000);
  EXPECT_EQ(Account().UserData.Gold, 11000);
}

// Runs without the fixture, so it registers the singletons it needs and clears them at the end.
TEST(ProgressQueryTest, WeaponSalePricesRoundHalvesToEven) {
  auto store = std::make_shared<BFLocalSaveManager>();
  BFSingleton<BFLocalSaveManager>::SetInstance(store);
  auto contents = std::make_shared<BFContentsCommonCategory>();
  BFSingleton<BFContentsCommonCategory>::SetInstance(contents);
  GameConstants::DailyFreeWeaponUIDList = {216579};
  contents->BuyWeaponSaleValue = 0.25f;
  // A quarter of 1000 is 250, which leaves 750.
  EXPECT_EQ(BFProgressQuery::GetWeaponPrice(216579, 1000), 750);
  contents->BuyWeaponSaleValue = 0.0005f;
  // The discount is 1000 * 0.0005 = 0.5. Rounding it up to 1 would give 999; with halves going to
  // the even number the price stays 1000.
  EXPECT_EQ(BFProgressQuery::GetWeaponPrice(216579, 1000), 1000);
  contents->BuyWeaponSaleValue = 0.25f;
  EXPECT_EQ(BFProgressQuery::GetWeaponPrice(216835, 1000), 1000);  // not a daily weapon: no sale
  GameConstants::ResetDerivedIds();
  engine::SingletonRegistry::Get().Clear();
}

// Parents that point at each other in a damaged table end the walk instead of hanging it.
TEST(ProgressQueryTest, KitchenOffsetWalkIsBounded) {
  auto decos = std::make_shared<BFKitchenDecoDataCategory>();
  // Row 1 is a root with parent 0, row 2 hangs on it, and rows 3 and 4 name each other as parent.
  for (auto [uid, parent] : {std::pair{1u, 0u}, {2u, 1u}, {3u, 4u}, {4u, 3u}}) {
    auto d = std::make_shared<BFKitchenDecoData>();
    d->UID = uid;
    d->ParentUID = parent;
    decos->KitchenDecoDataList.push_back(d);
  }
  BFSingleton<BFKitchenDecoDataCategory>::SetInstance(decos);
  // X adds up the ids visited and Y adds 1 per step, so the sum shows both the path and its
  // length.
  auto position = [](uint32_t uid) { return BFProgressQuery::Offset{static_cast<float>(uid), 1.0f, 0.0f}; };
  BFProgressQuery::Offset child = BFProgressQuery::GetKitchenDecoOffset(2, position);
  // 2 + 1 = 3 for X after two steps: the decoration itself and its parent.
  EXPECT_EQ(child.X, 3.0f);
  EXPECT_EQ(child.Y, 2.0f);
  BFProgressQuery::Offset loop = BFProgressQuery::GetKitchenDecoOffset(3, position);
  EXPECT_EQ(loop.Y, 4.0f);  // one step per table row
  // An id that is not in the table gives a zero offset; position(99) would have given X = 99.
  EXPECT_EQ(BFProgressQuery::GetKitchenDecoOffset(99, position).X, 0.0f);
  engine::SingletonRegistry::Get().Clear();
}

}  // namespace

namespace {

TEST_F(EconomyServerTest, TheWeaponPlayedWith) {
  BFPlayerState& player = *BFSingleton<BFPlayerState>::Instance();
  BFItemModule* items = player.GetModule<BFItemModule>();
  items->SetItem(216323, 1, false);
  // Not owned, but today's free weapon: usable.
  EXPECT_FALSE(BFProgressQuery::TryEquipWeapon(player, 216579));
  Account().OnlyClientData.DailyFreeWeaponUID = 216579;
  EXPECT_TRUE(BFProgressQuery::TryEquipWeapon(player, 216579));
  EXPECT_EQ(BFProgressQuery::EquipWeaponUid(player), 216579u);
  // The free day ends: the default weapon is played.
  Account().OnlyClientData.DailyFreeWeaponUID = 0;
  // No new TryEquipWeapon call is made: the query checks again whether the weapon may be used and
  // falls back to 216323.
  EXPECT_EQ(BFProgressQuery::EquipWeaponUid(player), 216323u);
  // 0 now equals the cleared DailyFreeWeaponUID, but "no weapon" must not pass for today's free
  // one.
  EXPECT_FALSE(BFProgressQuery::IsWeaponUsable(player, 0));

  // A new account never unlocks skills or the daily free weapon.
  m_Contents->UseZoveSkillStartLevel = 3;
  // A level no player reaches stands for "locked", so callers can compare levels without a special
  // case.
  EXPECT_EQ(BFProgressQuery::SkillStartLevel(), 9999999);
  EXPECT_FALSE(BFProgressQuery::IsSkillUnlocked());
  Account().UserData.CreateVersionNumber = 50;
  EXPECT_TRUE(BFProgressQuery::IsSkillUnlocked());
  // The cap is set to 4, and the next level stops there instead of naming a stage that does not
  // exist.
  GameConstants::MaxStageLevel = 4;
  EXPECT_EQ(BFProgressQuery::NextStageLevel(), 4);  // the last level stays the next one
}

}  // namespace

namespace {

TEST_F(EconomyServerTest, ReviewPromptAndRewardLines) {
  m_Contents->AppEvaluateFirstShowClearStageLevel = 4;
  m_Contents->AppEvaluateAfterShowDelayHour = 48;
  const int64_t nowTicks = BFTimeUtil::EpochTicks + kNow * BFTimeUtil::TicksPerSecond;
  // Builds the stored choice of a player who postponed the prompt the given number of hours ago.
  // The time is kept as text, in ticks and not in seconds.
  auto after = [&](int64_t hoursAgo) {
    return BFAppEvaluateOptionData{AppEvaluateShowType::AfterShow,
                                   std::to_string(nowTicks - hoursAgo * 3600 * BFTimeUtil::TicksPerSecond)};
  };
  EXPECT_FALSE(BFGameUtil::ShouldAskForReview(after(47)));
  // The delay counts as over at exactly 48 hours, while 47 is still too early.
  EXPECT_TRUE(BFGameUtil::ShouldAskForReview(after(48)));
  // The first prompt depends on the cleared level, so the stored time "0" has no effect here.
  EXPECT_TRUE(BFGameUtil::ShouldAskForReview({AppEvaluateShowType::FirstShow, "0"}));
  EXPECT_FALSE(BFGameUtil::ShouldAskForReview({AppEvaluateShowType::DontShow, "0"}));
  Account().UserData.AppEvaluation = 1;  // rated already
  EXPECT_FALSE(BFGameUtil::ShouldAskForReview(after(100)));

  GameConstants::StaminaItemUID = 600001;
  RewardSummary s;
  s.Gold = 100;
  s.Heart = 2;
  s.MailItemList = std::vector<PacketItemCount>{{216579, 1, 0, false}};
  std::vector<RewardEntry> lines = BFGameUtil::ToRewardEntries(s);
  // One line each for gold, hearts and the mailed item, in that order.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].ItemUID, kGold);
  EXPECT_EQ(lines[1].Count, 2);
  EXPECT_TRUE(lines[2].IsMail);
  // The mailed item comes before gold when a single item has to stand for the reward, although
  // gold is the first line.
  EXPECT_EQ(BFGameUtil::FirstRewardItemUid(s), 216579u);

  // Once the reset time has passed every roulette play is back, whatever was stored.
  m_Contents->MaxRewardAdsRouletteCount = 3;
  // One of three plays is stored and the reset time passed a second ago, so the stored count no
  // longer applies.
  Account().OnlyClientData.RewardAdsRouletteCount = 1;
  Account().OnlyClientData.NextRewardAdsRouletteCountResetTimeSec = BFTimeUtil::LocalNowSeconds() - 1;
  EXPECT_TRUE(BFGameUtil::IsRewardAdsRouletteFull());
}

}  // namespace
