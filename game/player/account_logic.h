#pragma once
// Operations on the saved account that more than one server handler needs: hearts, stock of
// items and weapons, quest periods, stars and the creation of a new account. Each works on the
// account of the program's save store and marks it dirty when it changed something (unless said
// otherwise); without a store it does nothing and answers 0 or false.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BFFieldData;
class BFLocalSaveManager;
struct BFLocalData_Account;

class BFAccountLogic {
 public:
  // The store reached through its program-wide holder.
  static BFLocalSaveManager* Store();

  // Hearts: the account keeps only the refill time T (Unix seconds).
  static int32_t HeartFillIntervalSec();
  static int32_t MaxHeartCount();
  static int32_t HeartCount();
  static bool IsFreeHeartTime();
  static bool IsMaxUpHeartTime();
  // A gain does nothing at the maximum (a gain past it is lost); a use at the maximum starts the
  // next refill now.
  static void ChangeHearts(int32_t n);

  // Stock of items by their slots in the game's weapon, booster and consumable lists.
  static void AddItemByUid(uint32_t uid, int32_t n);
  static int32_t GetWeaponCount(int32_t slot);
  static int32_t GetWeaponCountByUid(uint32_t uid);
  static bool IsWeaponOwned(uint32_t uid);
  static bool HasNoWeapon();
  // Every weapon count above 1 becomes 1.
  static void ClampWeaponCounts();
  static uint32_t GetDefaultWeaponUid();
  static bool CanUseWeapon(uint32_t uid);
  static bool IsLegacyAccount();

  // Quests.
  static bool IsQuestUnlocked();
  static bool IsQuestPeriodOver();
  static bool IsQuestActive();
  static int64_t QuestRemainSeconds();
  static bool CanCompleteQuestAll();
  // A quest of the group drawn by its rate; the daily-weapon quests only while daily weapons are
  // left to own. 0 when the group has none.
  static uint32_t PickQuestForGroup(int32_t group);
  static bool HasUnownedDailyWeapons();

  // Stars and the kitchen.
  static void AddTotalStars(int32_t n);  // no mark
  static int32_t KitchenStarBalance();
  static void UseKitchenStars(int32_t n);

  // "n" and the last ten digits of the Unix time in milliseconds.
  static std::string MakeUserID();
  // A new account in the store: an empty one with this id, no hearts yet, and the new-account
  // gifts.
  static void CreateLocalAccount(const std::string& userId);
  static void GiveNewAccountGifts();
  static void IncreasePurchaseCount();  // no mark

  // Star chests: the season base is season x the last chest's count for that season.
  static int32_t StarChestNormalSeasonStars();
  static int32_t TotalStarsInSeason();
  static int32_t NormalStarChestIndex();
  static int32_t TicketStarChestIndex();

  // Advert counters. A use at the maximum starts the next refill now.
  static void UseAdsRevival();
  static void UseAdsHeart();
  // One roulette play of those left (the maximum once the reset time passed); nothing when none.
  static void UseAdsRoulette();
  static int32_t RewardAdsRouletteCount();

  // The daily free weapon cycle (legacy accounts only).
  static int32_t GetDailyWeaponIndex(uint32_t uid);
  static uint32_t PickUnownedDailyWeapon(int32_t start);
  static uint32_t NextDailyFreeWeapon(uint32_t current);

  static bool HasNewQuestReward();
  static void ClearNewQuestRewardFlags();
  static bool HasEvaluatedApp();
  static bool IsDailyRewardExpired();
  static bool IsDailyPuzzleReady();
  // Legacy accounts past the start level, until today's daily stage is cleared.
  static bool IsDailyPuzzleOpen();

  // Fields of the account's map type; null when there is none.
  static std::shared_ptr<BFFieldData> GetLevelField(int32_t level);
  static std::shared_ptr<BFFieldData> PickRandomInfiniteField();
  // The daily field of the current daily level, else one of the random list drawn the same way
  // all day (seeded by the day's reset time); null when neither exists.
  static std::shared_ptr<BFFieldData> GetDailyPuzzleField(bool& isRandom);
};
