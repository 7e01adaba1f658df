#pragma once
// What the Home tab's star chest shows: the current chest's gauge and "{0}/{1}" count, and which
// reward can be collected. The widget only reads this; rewards are taken on the Star tab.
#include <cstdint>
#include <string>

class BFChestCategory;
class BFPlayerState;

enum class StarChestRewardGroup : int32_t { Normal = 0, Ticket = 1 };

struct BFStarChestInfo {
  int32_t ChestIndex = 0;
  int32_t Stars = 0;   // into the current chest: stars of the season minus the previous threshold
  int32_t Span = 0;    // the current chest's threshold minus the previous one
  float Gauge = 0.0f;  // Stars / Span within 0..1
  bool NormalTaken = false;
  bool TicketTaken = false;
  bool NormalReady = false;
  bool TicketReady = false;
  StarChestRewardGroup Group = StarChestRewardGroup::Normal;

  bool ShowsRewardButton() const { return NormalReady || TicketReady; }
  std::string CountText() const;
};

// What the chest widget reads from the account (all star counts counted across seasons unless
// named "season").
struct BFStarChestInput {
  int32_t TotalStars = 0;
  int32_t Season = 0;
  int32_t NormalAccumUseStar = 0;
  int32_t TicketAccumUseStar = 0;  // counted within the season
  bool HasTicket = false;
  int32_t NormalChestIndex = 0;
  int32_t TicketChestIndex = 0;
};

class BFStarChestView {
 public:
  // The chest widget needs at least one chest: the season arithmetic reads the last one. An
  // empty or missing table is reported here, when the lobby loads, instead of reading as zero.
  // Empty when the table is usable, else the reason.
  static std::string CheckTable(const BFChestCategory* chests);

  // The account's stars less those of a stage-clear reward flight the Home tab has still to play
  // (the flight adds them back as they arrive).
  static int32_t ShownStars(BFPlayerState& player);
  // The chest state of the player as the last login or chest answer left it, with `shownStars`
  // as the total (the Home tab holds back the stars of a reward flight still to come).
  static BFStarChestInput ReadInput(const BFPlayerState& player, int32_t shownStars);

  // Requires a table that passed CheckTable.
  static BFStarChestInfo Compute(const BFChestCategory& chests, const BFStarChestInput& in);
};
