#pragma once
// Constants shared across the game, and the item, shop and quest ids that the table data
// manager derives from the game data after every table load (until then they hold the
// initial values below; ResetDerivedIds puts those back).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GameConstants {
 public:
  // Derived from the game data.
  static uint32_t StaminaItemUID;
  static uint32_t GoldItemUID;
  static uint32_t StarTicketItemUID;
  static uint32_t ContinueTicketItemUID;
  static uint32_t OnceShopUID;
  static uint32_t OnceShopItemUID;
  static uint32_t StarTicketShopUID;
  static uint32_t StarTicketShopItemUID;
  static uint32_t EventShopUID;
  static std::vector<uint32_t> GoldAdsShopItemUIDList;
  static int32_t MinQuestGroupID;
  static int32_t MaxQuestGroupID;
  static std::vector<uint32_t> EventShopItemUIDList;
  static std::vector<uint32_t> WeaponItemUIDList;
  static std::vector<uint32_t> DailyFreeWeaponUIDList;
  static std::vector<uint32_t> ConsumeItemUIDList;
  static std::vector<uint32_t> BoostItemUIDList;
  static int32_t MaxStageLevel;
  static uint32_t RootKitchenDecoUID;

  static void ResetDerivedIds();

  // Fixed.
  static constexpr std::string_view StorePackageId = "com.orvalstudio.velmira";
  static constexpr std::string_view AppleStoreId = "4829173056";
  static constexpr std::string_view LanguagePrefKey = "VelmiraTranslate1";
  // Build settings: the store's details page and the privacy policy page of each platform.
  static constexpr std::string_view StoreDetailsPageUrl = "https://play.google.com/store/apps/details";
  static constexpr std::string_view PrivacyPolicyUrlAndroid = "https://www.orvalstudio.com/velmira/privacy";
  static constexpr std::string_view PrivacyPolicyUrlIos = "https://www.orvalstudio.com/velmira/privacy";
  static constexpr int32_t LegacyAccountVersion = 79;
  static constexpr uint32_t LegacyDefaultWeaponUID = 217603;
  static constexpr uint32_t DefaultWeaponUID = 216323;
  static constexpr int32_t NeverStartLevel = 9999999;
  static constexpr uint32_t DailyFreeWeaponDefaultUID = 868867;
  static constexpr uint32_t TutorialSaleDecoUID1 = 32772;
  static constexpr std::string_view TutorialSaleButtonName1 = "KitchenDecoSaleBtn";
  static constexpr uint32_t TutorialSaleDecoUID2 = 4779778;
  static constexpr std::string_view TutorialSaleButtonName2 = "KitchenDecoSaleBtn2";
  static constexpr uint32_t ClearPopupTutorialUID = 899075;
  static constexpr uint32_t DefaultAIUID = 20482;

  // The Android store's page of the package; the first argument is not used.
  static std::string StorePageUrl(std::string_view unused, std::string_view packageId);
};
