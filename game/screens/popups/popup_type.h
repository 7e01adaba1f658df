#pragma once
// Every popup kind of the game. Each kind has one popup class, one request record class and one
// object template ("Prefab/UI/Popup/UIPopup_<Name>").
#include <cstdint>
#include <string_view>

enum class BFPopupType : int32_t {
  None = 0,
  AdsBuyInduce = 1,
  AppEvaluateRequest = 2,
  BuyStarTicket = 3,
  BuyStarTicketResult = 4,
  BoostShop = 5,
  CashShopGetResult = 6,
  Cheat = 7,
  Common = 8,
  CommonAutoHide = 9,
  CommonAutoHideEx = 10,
  ConsumeItemShop = 11,
  ConsumeItemExplain = 12,
  DataSync = 13,
  DailyReward = 14,
  Error = 15,
  FreePresent = 16,
  GDPR = 17,
  GameServiceCenter = 18,
  GoldShop = 19,
  IngameClearNew = 20,
  IngameEnter = 21,
  IngameEnter_noweapon = 22,
  IngameFailed = 23,
  IngamePause = 24,
  ItemChestReward = 25,
  ItemGetResult = 26,
  ItemListGetResult = 27,
  KitchenExplain = 28,
  QuestInfo = 29,
  Roulette = 30,
  SelectLanguageConfirm = 31,
  SelectLanguageList = 32,
  Setting = 33,
  StaminaShort = 34,
  StarChestSeasonComplete = 35,
  Terms = 36,
  WeaponInfo = 37,
  // Also the top kind when no popup is open.
  MaxCount = 38,
};

// The template name part of a kind ("Common", "EUGDPR" for GDPR); empty for None and MaxCount.
std::string_view BFPopupTemplateName(BFPopupType type);
