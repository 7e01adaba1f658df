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
