/*
 * Sets up the world a shop test runs in and takes it down again. The tables are tied by id: an
 * item names the shop row that sells it, and that row names the drop it pays out. Gold and the
 * owned sword are written twice, once into the account the local server works on and once into the
 * player state; after that the response applier carries the server's answers from the first to the
 * second. All of this hangs on singletons and static lists, so the destructor has to undo each of
 * them for the next test.
 */
#pragma once
// Tables for the shop popups over the local server: three boosters (the hammer sold in packs of
// three), three weapons (the sword owned, the wand sold, the bow sold nowhere), a consumable
// shop, and the player state kept in step with the server's answers.
#include <memory>

#include "game/core/game_constants.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/response_applier.h"
#include "game/screens/popups/goods_info.h"
#include "popup_server_scene.h"

namespace velmira_testing {

class ShopScene : public PopupServerScene {
 public:
  static constexpr uint32_t kHammer = 300001, kBomb = 300002, kRainbow = 300003, kRune = 310001;
  static constexpr uint32_t kSword = 216323, kWand = 216579, kBow = 216835;
  static constexpr uint32_t kBoostShop = 70, kWeaponShop = 71, kConsumeShop = 72;
  // Each offer id is used twice, on the item and on its shop row, and both must agree for a popup
  // to find the row from the item.
  static constexpr uint32_t kHammerPack = 7001, kWandOffer = 7101, kRuneOffer = 7201, kSwordOffer = 7102;
  static constexpr uint32_t kHammerDrop = 9001;

  ShopScene() {
    auto items = std::make_shared<BFItemCategory>();
    auto boost = [&](uint32_t uid, const char* name, const char* sprite, uint32_t shopItem) {
      auto row = std::make_shared<BFItemData_Boost>();
      row->UID = uid;
      row->Name = name;
      row->Description = std::string(name) + " clears blocks before the first move.";
      row->IconAtlas = "Atlas/UI/IngameEnter";
      row->IconSprite = sprite;
      // An id of 0 means that no shop row sells the item, as with the bomb and the rainbow.
      row->SetGetterShopItemUID(shopItem);
      items->Datas.Add(uid, row);
    };
    boost(kHammer, "Hammer", "boost_hammer", kHammerPack);
    boost(kBomb, "Bomb", "boost_bomb", 0);
    boost(kRainbow, "Rainbow", "boost_rainbow", 0);
    auto weapon = [&](uint32_t uid, const char* name, const char* sprite, uint32_t shopItem) {
      auto row = std::make_shared<BFItemData_Weapon>();
      row->UID = uid;
      row->Name = name;
      row->Description = std::string("The ") + name + " strikes a whole row.";
      row->IconAtlas = "Atlas/UI/IngameEnter";
      row->IconSprite = sprite;
      row->CollectBlockType = BlockColor::Sky;
      row->CollectBlockCount = 12;
      row->SetGetterShopItemUID(shopItem);
      items->Datas.Add(uid, row);
    };
    // The sword has an offer although the player already owns it, so tests can meet an owned item
    // that is still listed.
    weapon(kSword, "Sword", "weapon_sword", kSwordOffer);
    weapon(kWand, "Wand", "weapon_wand", kWandOffer);
    weapon(kBow, "Bow", "weapon_bow", 0);
    auto rune = std::make_shared<BFItemData_Consume>();
    rune->UID = kRune;
    rune->Name = "Rune";
    rune->Description = "Turns one block into a bomb.";
    rune->IconAtlas = "Atlas/UI/IngameEnter";
    rune->IconSprite = "boost_bomb";
    items->Datas.Add(kRune, rune);
    // Installed before the player state is filled further down, because that step takes its lines
    // from the item table.
    BFSingleton<BFItemCategory>::SetInstance(items);
    // These lists are static and outlive the fixture, which is why the destructor empties them.
    GameConstants::BoostItemUIDList = {kHammer, kBomb, kRainbow};
    GameConstants::WeaponItemUIDList = {kSword, kWand, kBow};
    GameConstants::ConsumeItemUIDList = {kRune};

    // The hammer pack: three hammers (the roll's upper bound is exclusive).
    auto drops = std::make_shared<BFRewardDropCategory>();
    auto drop = std::make_shared<BFRewardDropAssign>();
    drop->UID = kHammerDrop;
    auto group = std::make_shared<BFRewardDropAssignItemGroup>();
    auto line = std::make_shared<BFRewardDropAssignItem>();
    line->ItemRefUID = kHammer;
    // A roll from 3 up to but not including 4 can only give 3. The booster shop shows this lower
    // bound as the pack size.
    line->MinCount = 3;
    line->MaxCount = 4;
    line->Rate = 1.0f;
    group->Datas.push_back(line);
    drop->Datas.push_back(group);
    drops->Datas.Add(drop->UID, drop);
    BFSingleton<BFRewardDropCategory>::SetInstance(drops);

    auto shops = std::make_shared<BFShopCategory>();
    // One reward id serves all rows of a shop. Left at 0, the rows have no drop, and so no pack
    // size to show.
    auto shop = [&](uint32_t uid, BFShopType type, std::initializer_list<std::pair<uint32_t, int32_t>> rows,
                    uint32_t reward = 0) {
      auto s = std::make_shared<BFShopData>();
      s->UID = uid;
      s->ShopType = type;
      for (auto [rowUid, price] : rows) {
        auto r = std::make_shared<BFShopItemData>();
        r->UID = rowUid;
        r->BuyPriceAmount = price;
        r->RewardID = reward;
        s->ShopItemDatas.push_back(r);
      }
      shops->Datas.Add(uid, s);
    };
    // The price leaves 7500 of the starting 20000 gold, enough to buy one pack but not two.
    shop(kBoostShop, BFShopType::Boost, {{kHammerPack, 12500}}, kHammerDrop);
    shop(kWeaponShop, BFShopType::Weapon, {{kWandOffer, 12500}, {kSwordOffer, 800}});
    shop(kConsumeShop, BFShopType::ConsumeItem, {{kRuneOffer, 300}});
    BFSingleton<BFShopCategory>::SetInstance(shops);

    m_Contents->UseZoveSkillStartLevel = 4;
    Account().UserData.CreateVersionNumber = 50;
    Account().UserData.BestClearStageLevel = 6;
    // The same amount is put into the player state's wallet below; change both or they start out
    // of step.
    Account().UserData.Gold = 20000;
    BFAccountLogic::AddItemByUid(kSword, 1);

    m_Player = std::make_shared<BFPlayerState>();
    BFSingleton<BFPlayerState>::SetInstance(m_Player);
    // The reset comes before the items and gold are filled in, so they land on a clean state.
    m_Player->Reset();
    BFItemModule* module = m_Player->GetModule<BFItemModule>();
    // Gives each table item a line with nothing owned. The sword's count is set after it, matching
    // the one added to the account.
    module->AddAllFromTable();
    module->SetItem(kSword, 1, false);
    m_Player->GetModule<BFHeartWalletModule>()->Gold = 20000;
    BFLocalServer::SetApplier(&BFResponseApplier::Apply);

    // The template has to be registered before a bar can be created from it.
    BFUIGoodsInfo::RegisterTemplate();
    m_Bar = BFUIGoodsInfo::Create();
    m_Bar->SetParent(m_Root->GetTransform());
    BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowStaminaAndGold);
  }
  ~ShopScene() override {
    // Popups go first, while the tables and the player state they may read still exist. A derived
    // fixture may have released them already.
    m_Manager->ReleaseAll();
    BFUIGoodsInfo::Clear();
    // The applier is static; left in place, it would act on the answers of later tests.
    BFLocalServer::SetApplier({});
    GameConstants::ResetDerivedIds();
    for (auto* list :
         {&GameConstants::BoostItemUIDList, &GameConstants::WeaponItemUIDList, &GameConstants::ConsumeItemUIDList})
      list->clear();
    BFSingleton<BFPlayerState>::SetInstance(nullptr);
    BFSingleton<BFShopCategory>::SetInstance(nullptr);
    BFSingleton<BFRewardDropCategory>::SetInstance(nullptr);
    BFSingleton<BFItemCategory>::SetInstance(nullptr);
  }

  // Tells an item without a line, -1, from one that is listed but not owned, 0.
  int32_t Owned(uint32_t uid) {
    const ItemCount* line = m_Player->GetModule<BFItemModule>()->GetItem(uid);
    return line ? line->Count : -1;
  }

  std::shared_ptr<BFPlayerState> m_Player;
  BFUIGoodsInfo* m_Bar = nullptr;
};

}  // namespace velmira_testing
