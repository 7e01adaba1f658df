/*
 * Gives the data-derived ids their starting values, can put them back, and builds the store page
 * address. ResetDerivedIds returns the ids and lists to their state before a table load, so
 * nothing from an earlier load lingers.
 */
#include "game/core/game_constants.h"

#include <fmt/format.h>

#include <cctype>

uint32_t GameConstants::StaminaItemUID = 24833;
uint32_t GameConstants::GoldItemUID = 25089;
uint32_t GameConstants::StarTicketItemUID = 25089;
uint32_t GameConstants::ContinueTicketItemUID = 25089;
uint32_t GameConstants::OnceShopUID = 14338;
uint32_t GameConstants::OnceShopItemUID = 14338;
uint32_t GameConstants::StarTicketShopUID = 14338;
uint32_t GameConstants::StarTicketShopItemUID = 14338;
uint32_t GameConstants::EventShopUID = 644355;
std::vector<uint32_t> GameConstants::GoldAdsShopItemUIDList;
int32_t GameConstants::MinQuestGroupID = 0;
int32_t GameConstants::MaxQuestGroupID = 0;
std::vector<uint32_t> GameConstants::EventShopItemUIDList;
std::vector<uint32_t> GameConstants::WeaponItemUIDList;
std::vector<uint32_t> GameConstants::DailyFreeWeaponUIDList;
std::vector<uint32_t> GameConstants::ConsumeItemUIDList;
std::vector<uint32_t> GameConstants::BoostItemUIDList;
int32_t GameConstants::MaxStageLevel = 0;
uint32_t GameConstants::RootKitchenDecoUID = 0;

// The numbers repeat the initializers above; change both together.
void GameConstants::ResetDerivedIds() {
  StaminaItemUID = 24833;
  GoldItemUID = StarTicketItemUID = ContinueTicketItemUID = 25089;
  OnceShopUID = OnceShopItemUID = StarTicketShopUID = StarTicketShopItemUID = 14338;
  EventShopUID = 644355;
  GoldAdsShopItemUIDList.clear();
  MinQuestGroupID = MaxQuestGroupID = 0;
  // Clearing a vector keeps its capacity, so the reserve matters mainly on first use; it is a hint
  // for the expected size, not a limit.
  auto fresh = [](std::vector<uint32_t>& list, std::size_t room) {
    list.clear();
    list.reserve(room);
  };
  fresh(EventShopItemUIDList, 2);
  fresh(WeaponItemUIDList, 16);
  fresh(DailyFreeWeaponUIDList, 16);
  fresh(ConsumeItemUIDList, 4);
  fresh(BoostItemUIDList, 4);
  MaxStageLevel = 0;
  RootKitchenDecoUID = 0;
}

// Percent-encodes each byte outside letters, digits and "-_.~", so the id cannot break the query:
// "a b" becomes "a%20b". Iterating as unsigned char keeps std::isalnum defined and the hex at two
// digits.
std::string GameConstants::StorePageUrl(std::string_view /*unused*/, std::string_view packageId) {
  std::string escaped;
  for (unsigned char c : packageId) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
      escaped += static_cast<char>(c);
    else
      escaped += fmt::format("%{:02X}", c);
  }
  return fmt::format("{}?id={}", StoreDetailsPageUrl, escaped);
}
