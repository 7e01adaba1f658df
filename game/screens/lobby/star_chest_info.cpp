/*
 * Works out the star chest's gauge, count text and collectable rewards from the player's progress.
 * ShownStars gives the total without stars still to fly in, ReadInput joins it with the chest
 * module's counters, and Compute turns both into display state using the chest table. Without that
 * module the season, indexes and used stars stay zero.
 */
#include "game/screens/lobby/star_chest_info.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"

std::string BFStarChestInfo::CountText() const { return fmt::format("{}/{}", Stars, Span); }

std::string BFStarChestView::CheckTable(const BFChestCategory* chests) {
  if (chests == nullptr) return "star chest table is not loaded";
  if (chests->NewStarChestList.empty()) return "star chest table \"NewStarChestList\" has no rows";
  for (size_t i = 0; i < chests->NewStarChestList.size(); ++i)
    if (chests->NewStarChestList[i] == nullptr) return fmt::format("star chest row {} is empty", i);
  return {};
}

int32_t BFStarChestView::ShownStars(BFPlayerState& player) {
  int32_t stars = BFProgressQuery::TotalStarCount();
  BFLobbyDirectModule* directs = player.GetModule<BFLobbyDirectModule>();
  const StageClearRewardDirect* flight =
      directs != nullptr
          ? directs->GetDirect<StageClearRewardDirect>(static_cast<int32_t>(LobbyDirectType::StageClearReward))
          : nullptr;
  if (flight != nullptr && flight->PendingStars > 0) stars -= flight->PendingStars;
  return stars;
}

BFStarChestInput BFStarChestView::ReadInput(const BFPlayerState& player, int32_t shownStars) {
  BFStarChestInput in;
  in.TotalStars = shownStars;
  in.HasTicket = BFProgressQuery::HasStarChestTicket();
  if (const BFStarChestModule* m = player.GetModule<BFStarChestModule>()) {
    in.Season = m->StarChestSeason;
    in.NormalAccumUseStar = m->StarChestNormalAccumUseStar;
    in.TicketAccumUseStar = m->StarChestTicketAccumUseStar;
    in.NormalChestIndex = m->NormalStarChestIndex;
    in.TicketChestIndex = m->TicketStarChestIndex;
  }
  return in;
}

BFStarChestInfo BFStarChestView::Compute(const BFChestCategory& chests, const BFStarChestInput& in) {
  BFStarChestInfo info;
  const int32_t s = in.Season;
  // With a ticket the chest furthest behind is shown: normal index 3 and ticket index 1 give chest
  // 1.
  info.ChestIndex = in.HasTicket ? std::min(in.NormalChestIndex, in.TicketChestIndex) : in.NormalChestIndex;
  // Example: season 2 with a last threshold of 100 gives a base of 200. A total of 230 is then 30
  // stars into the season; between thresholds 20 and 50 that shows as "10/30", a gauge of one
  // third.
  const int32_t base = s * chests.GetLastStarChestMaxStarCount(s);
  const int32_t n = in.TotalStars - base;
  const int32_t lo = info.ChestIndex > 0 ? chests.GetStarChestMaxCount(info.ChestIndex - 1, s) : 0;
  const int32_t hi = chests.GetStarChestMaxCount(info.ChestIndex, s);
  info.Stars = n - lo;
  info.Span = hi - lo;
  // An empty span reads as reached once the stars are there, never as a division by zero.
  const float gauge =
      info.Span != 0 ? static_cast<float>(info.Stars) / static_cast<float>(info.Span) : (n >= hi ? 1.0f : 0.0f);
  info.Gauge = std::clamp(gauge, 0.0f, 1.0f);
  // The normal counter runs across seasons, so the base comes off before it is compared with the
  // threshold; the ticket counter is already within the season.
  const int32_t normalTaken = in.NormalAccumUseStar - base;
  info.NormalTaken = normalTaken >= hi;
  info.TicketTaken = in.TicketAccumUseStar >= hi;
  info.NormalReady = n >= hi && !info.NormalTaken;
  info.TicketReady = in.HasTicket && n >= hi && !info.TicketTaken;
  // With a ticket the ticket reward shows, unless only the normal one can be collected.
  const bool onlyNormal = info.NormalReady && !info.TicketReady;
  info.Group = in.HasTicket && !onlyNormal ? StarChestRewardGroup::Ticket : StarChestRewardGroup::Normal;
  return info;
}
