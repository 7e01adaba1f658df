#pragma once
// Read-only questions about the player's progress that screens and stage play ask.
class BFPlayerState;

#include <cstdint>
#include <functional>

class BFProgressQuery {
 public:
  // The star maximum of new star chest number `chestNumber` (from 1) in the season; 0 when there
  // is no such chest.
  static int32_t GetStarChestMaxStars(int32_t chestNumber, int32_t season);
  // (stars - previous chest's maximum) / (max - previous chest's maximum); when the two maxima
  // are equal, 1 once the stars reach max and 0 before.
  static float StarChestProgress(const BFPlayerState& player, int32_t stars, int32_t max, int32_t chestNumber);

  // Quests are unlocked by level and the quest period is not over.
  static bool IsQuestActive(const BFPlayerState& player);

  // Levels and stars of the saved account.
  static int32_t BestClearStageLevel();
  // One past the best level, at most the highest playable level.
  static int32_t NextStageLevel();
  static int32_t TotalStarCount();
  static int32_t TotalStarsInSeason();
  // Stars earned less the wallet's stars spent on decorations; may be negative.
  static int32_t SpendableStars(const BFPlayerState& player);
  static bool HasStarChestTicket();
  static bool IsOnlyonePurchaseDone();

  // Unlocks by the best level. Skills and the daily free weapon exist for legacy accounts only;
  // for the others their start level is one no player reaches.
  static bool IsBoostUnlocked();
  static int32_t SkillStartLevel();
  static bool IsSkillUnlocked();
  static int32_t DailyFreeWeaponStartLevel();
  static bool CanShowDailyReward(const BFPlayerState& player);
  static bool IsQuestIdle(const BFPlayerState& player);
  static bool HasQuestReward(const BFPlayerState& player);

  // Which weapon the player plays with.
  static uint32_t DailyFreeWeaponUid();
  static bool IsDailyFreeWeapon(uint32_t uid);
  // The item module has a line for it, and it is an owned weapon or today's free one.
  static bool IsWeaponUsable(const BFPlayerState& player, uint32_t uid);
  // Equips it in the player state when usable.
  static bool TryEquipWeapon(BFPlayerState& player, uint32_t uid);
  // The equipped weapon when usable, else the account's default weapon.
  static uint32_t EquipWeaponUid(const BFPlayerState& player);
  static uint32_t SavedEquipWeaponUid(const BFPlayerState& player);
  static uint32_t EnterPopupWeaponUid(const BFPlayerState& player);

  // The cheapest decoration for sale (a price of 0 restarts the running minimum) can be paid.
  static bool CanBuyKitchenDeco(const BFPlayerState& player);
  static int32_t OpenDecorationCount(const BFPlayerState& player);

  // Never when owned; the previous daily free weapon always; otherwise a daily free weapon while
  // at most one of them is left to own.
  static bool IsWeaponOnSale(uint32_t uid);
  // The price less the sale (BuyWeaponSaleValue x price, halves to even) while on sale.
  static int32_t GetWeaponPrice(uint32_t uid, int32_t price);

  struct Offset {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
  };
  // The decoration's local position plus those of its ancestors through ParentUID, as the
  // kitchen screen places them (`localPosition` gives one decoration's own). Zero for an unknown
  // id. The walk stops after as many steps as the table has rows, so a loop of parents in a
  // damaged table ends.
  static Offset GetKitchenDecoOffset(uint32_t decoId, const std::function<Offset(uint32_t decoId)>& localPosition);
};
