/*
 * Gives each test a pinned clock, registered data tables and a save store, which the server
 * handlers find through process-wide singletons. The base constructor runs first and the stage
 * fixture then extends its item table and account, so the stage part relies on what the base has
 * registered. Tests issue requests through Sent, which turns a callback into a return value, and
 * compare memory with storage through Reloaded. The destructor undoes the global state, because it
 * would otherwise reach the next test.
 */
#pragma once
// A save store with a small account and just enough tables for the server's handlers, and the
// same with a level road, boosters and a player state for the stage handlers.
#include <stdexcept>

#include <functional>
#include "engine/core/singleton_registry.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/account_sync.h"
#include "game/player/local_auth_backend.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/reward_grant.h"
#include "save_fixture.h"

namespace player_test {

// Seconds since the epoch. The clock is pinned to it, so times written as an offset from kNow keep
// their distance from "now".
constexpr int64_t kNow = 1'800'000'000;

class LocalServerTest : public SaveTest {
 protected:
  LocalServerTest() {
    BFTimeUtil::PinWallClock(BFTimeUtil::EpochTicks + kNow * BFTimeUtil::TicksPerSecond, 0);
    auto contents = std::make_shared<BFContentsCommonCategory>();
    contents->HeartFillIntervalSec = 1800;
    contents->HeartMaxCount = 5;
    contents->SteminaImmediateBuyCost = 100;
    contents->SteminaImmediateBuyReawrdCount = 5;
    BFSingleton<BFContentsCommonCategory>::SetInstance(contents);
    auto items = std::make_shared<BFItemCategory>();
    auto gold = std::make_shared<BFItemData_Money>();
    gold->UID = 600002;
    gold->MoneyType = BFMoneyType::Gold;
    items->Datas.Add(gold->UID, gold);
    // These two UIDs must match WeaponItemUIDList below, so that every listed weapon has an item
    // row.
    for (uint32_t uid : {216323u, 216579u}) {
      auto weapon = std::make_shared<BFItemData_Weapon>();
      weapon->UID = uid;
      items->Datas.Add(uid, weapon);
    }
    BFSingleton<BFItemCategory>::SetInstance(items);
    GameConstants::WeaponItemUIDList = {216323, 216579};

    m_Store = std::make_shared<BFLocalSaveManager>();
    m_Store->Init();
    BFSingleton<BFLocalSaveManager>::SetInstance(m_Store);
    // A reference into the store, so the lines below edit the live account. The mails hold 500
    // gold, one weapon and drop 8801, which has no row here; AddFixedDrop can register one.
    BFLocalData_Account& a = m_Store->Account();
    a.UserData.UserID = "n1";
    a.UserData.Gold = 1000;
    a.MailData.AddMail({3, "", BFMailItemType::RewardItem, kNow, 86400, 500, "600002"});
    a.MailData.AddMail({4, "", BFMailItemType::RewardItem, kNow, 86400, 1, "216579"});
    a.MailData.AddMail({5, "", BFMailItemType::RewardDropItem, kNow, 86400, 1, "8801"});
    // Counts the responses handed over for applying. One that arrives with IsSuccess false fails
    // the test at once.
    BFLocalServer::SetApplier([this](BFPacket& response) {
      ++m_Applied;
      EXPECT_TRUE(response.IsSuccess);
    });
  }
  // The applier captures this, so it has to be removed before the fixture is gone. The registry is
  // cleared last, after the calls that detach and reset.
  ~LocalServerTest() override {
    BFLocalServer::SetApplier({});
    BFAccountSync::Attach(nullptr, nullptr);
    GameConstants::ResetDerivedIds();
    BFTimeUtil::ResetWallClock();
    engine::SingletonRegistry::Get().Clear();
  }

  BFLocalData_Account& Account() { return m_Store->Account(); }
  // Loads through a second manager, so the result shows what was saved and not what m_Store holds
  // in memory. It returns a copy because that manager dies here.
  BFLocalData_Account Reloaded() {
    BFLocalSaveManager other;
    other.LoadAccount();
    return other.Account();
  }

  std::shared_ptr<BFLocalSaveManager> m_Store;
  int m_Applied = 0;
};

class StageServerTest : public LocalServerTest {
 protected:
  StageServerTest() {
    auto fields = std::make_shared<BFFieldCategory>();
    auto list = std::make_shared<BFFieldListData>();
    // Level n sits at index n - 1 and has map UID 5000 + n, so level 8 is FieldList[7] with map
    // 5008.
    for (int32_t level = 1; level <= 10; ++level) {
      auto field = std::make_shared<BFFieldData>();
      field->Level = level;
      field->StageMapUID = 5000 + static_cast<uint32_t>(level);
      list->FieldList.push_back(field);
    }
    // Both entries point to the same list, so a change to a field shows in both.
    fields->Datas = {list, list};
    BFSingleton<BFFieldCategory>::SetInstance(fields);
    m_Fields = fields;
    GameConstants::MaxStageLevel = 10;
    GameConstants::BoostItemUIDList = {300001, 300002, 300003};
    // The boosters join the base fixture's item table and must be in it before Reset below builds
    // the player's lines.
    auto items = BFSingleton<BFItemCategory>::Shared();
    for (uint32_t uid : {300001u, 300002u, 300003u}) {
      auto boost = std::make_shared<BFItemData_Boost>();
      boost->UID = uid;
      items->Datas.Add(uid, boost);
    }
    auto player = std::make_shared<BFPlayerState>();
    BFSingleton<BFPlayerState>::SetInstance(player);
    player->Reset();  // a line for every weapon and booster of the table

    BFLocalUserData& u = Account().UserData;
    u.CreateVersionNumber = 100;
    u.WeaponCount01 = 1;
    u.BoostCount01 = 2;
    u.BestClearStageLevel = 4;
    // Hearts follow from elapsed time: 5400 s at 1800 s each make 3, under the cap of 5, so a test
    // can see one added.
    u.HeartModifyTimeSec = kNow - 3 * 1800;  // 3 hearts
    u.ContinueTicket = 1;
    m_Contents = BFSingleton<BFContentsCommonCategory>::Shared();
    m_Contents->RevivalCost = 300;
  }

  // The callback writes to a local by reference, so send must invoke it before returning. Without
  // a call the result is a default Response. The cast is unchecked: Response must be the type the
  // handler really sends.
  template <class Response>
  Response Sent(const std::function<void(const BFResponseCallback&)>& send) {
    Response out;
    send([&](BFPacket& r) { out = static_cast<Response&>(r); });
    return out;
  }

  // Shared with the registered singletons, so a test can change a table through these after setup.
  std::shared_ptr<BFFieldCategory> m_Fields;
  std::shared_ptr<BFContentsCommonCategory> m_Contents;
};

// A reward drop that gives a fixed amount of one item (gold when the item is 600002).
inline void AddFixedDrop(uint32_t dropId, uint32_t itemUid, int32_t count) {
  // The table is created on first use; later calls add to the same one.
  auto drops = BFSingleton<BFRewardDropCategory>::Shared();
  if (drops == nullptr) {
    drops = std::make_shared<BFRewardDropCategory>();
    BFSingleton<BFRewardDropCategory>::SetInstance(drops);
  }
  auto drop = std::make_shared<BFRewardDropAssign>();
  drop->UID = dropId;
  auto group = std::make_shared<BFRewardDropAssignItemGroup>();
  auto item = std::make_shared<BFRewardDropAssignItem>();
  item->ItemRefUID = itemUid;
  // Equal bounds leave no range to draw from, and the item is alone in the only group.
  item->MinCount = item->MaxCount = count;
  item->Rate = 1.0f;
  group->Datas.push_back(item);
  drop->Datas.push_back(group);
  drops->Datas.Add(dropId, drop);
}

}  // namespace player_test
