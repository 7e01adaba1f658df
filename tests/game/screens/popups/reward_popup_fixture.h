#pragma once
// The lobby's reward popups over the local server: the shop scene with gold, hearts and a few
// one-line drops of them, a message receiver, and a scripted advert service on request.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/online/ad_service.h"
#include "game/core/message_bus.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/services/ads_manager.h"
#include "game/services/online_services.h"
#include "shop_fixture.h"

namespace velmira_testing {

class MessageLog : public BFMessageReceiver {
 public:
  void OnMessageProc(const BFUIMessagePtr& message) override { Ids.push_back(message->MessageId()); }
  std::vector<int32_t> Ids;
};

class RewardPopupScene : public ShopScene {
 public:
  static constexpr uint32_t kGold = 600002, kHeart = 600001;

  RewardPopupScene() {
    BFSingleton<BFMessageDispatcher>::SetInstance(m_Dispatcher);
    GameConstants::GoldItemUID = kGold;
    GameConstants::StaminaItemUID = kHeart;
    auto money = [](uint32_t uid, BFMoneyType type, const char* sprite) {
      auto row = std::make_shared<BFItemData_Money>();
      row->UID = uid;
      row->MoneyType = type;
      row->Name = sprite;
      row->IconAtlas = "Atlas/UI/Common";
      row->IconSprite = sprite;
      BFSingleton<BFItemCategory>::Instance()->Datas.Add(uid, row);
    };
    money(kGold, BFMoneyType::Gold, "icon_gold");
    money(kHeart, BFMoneyType::Stamina, "icon_heart");
  }
  ~RewardPopupScene() override {
    m_Manager->ReleaseAll();
    if (m_AdsInstalled) BFOnlineServices::Install({});
    BFSingleton<BFMessageDispatcher>::SetInstance(nullptr);
  }

  // A drop of one line: `count` of the item (the same count every roll).
  static void AddDrop(uint32_t uid, uint32_t item, int32_t count, const char* sprite = "icon_gold") {
    auto drop = std::make_shared<BFRewardDropAssign>();
    drop->UID = uid;
    drop->IconAtlas = "Atlas/UI/Common";
    drop->IconSprite = sprite;
    auto group = std::make_shared<BFRewardDropAssignItemGroup>();
    auto line = std::make_shared<BFRewardDropAssignItem>();
    line->ItemRefUID = item;
    line->MinCount = line->MaxCount = count;
    line->Rate = 1.0f;
    group->Datas.push_back(line);
    drop->Datas.push_back(group);
    BFSingleton<BFRewardDropCategory>::Instance()->Datas.Add(uid, drop);
  }
  void Listen(int32_t id) { BFMessageHelper::Register(id, &m_Messages); }
  // Delivers what is due first.
  int Heard(int32_t id) {
    m_Dispatcher->DispatchDue();
    return static_cast<int>(std::count(m_Messages.Ids.begin(), m_Messages.Ids.end(), id));
  }
  // Rewarded adverts from the local stand-in, the first one loaded.
  std::shared_ptr<engine::LocalAdService> InstallAds() {
    auto ads = std::make_shared<engine::LocalAdService>();
    ads->SetPlaySeconds(0.2);
    BFOnlineServices services;
    services.Ads = ads;
    BFOnlineServices::Install(services);
    BFAdsManager::CreateInstance();
    m_AdsInstalled = true;
    Frame(5);
    return ads;
  }

  std::shared_ptr<BFMessageDispatcher> m_Dispatcher = std::make_shared<BFMessageDispatcher>();
  MessageLog m_Messages;
  bool m_AdsInstalled = false;
};

}  // namespace velmira_testing
