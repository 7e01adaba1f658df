#pragma once
// Text ids of the fixed captions that screens build into their templates: words that no screen
// logic names, so that they are kept in one place and follow the language like every other text.
// Template files name them ("textId": "Ok"), code uses the constants.
#include <cstdint>
#include <optional>
#include <string_view>

// clang-format off
#define VELMIRA_CAPTION_IDS(X) \
  /* Words of several screens. */ \
  X(Ok, 734009) \
  X(Cancel, 652038) \
  X(Yes, 1314538) \
  X(No, 1314539) \
  X(Close, 621058) \
  X(Accept, 1314535) \
  X(Get, 1316006) \
  X(Level, 539906) \
  X(Language, 652034) \
  X(SignOut, 1094915) \
  X(GameName, 628738) \
  \
  /* Added with these captions. */ \
  X(Music, 1319001) \
  X(Sound, 1319002) \
  X(Notifications, 1319003) \
  X(Account, 1319004) \
  X(SignIn, 1319005) \
  X(Copy, 1319006) \
  X(Purchases, 1319007) \
  X(Restore, 1319008) \
  X(Privacy, 1319009) \
  X(Consent, 1319010) \
  X(Quit, 1319011) \
  X(On, 1319012) \
  X(Off, 1319013) \
  X(Moves, 1319014) \
  X(Paused, 1319015) \
  X(GiveUp, 1319016) \
  X(OutOfMoves, 1319017) \
  X(Retry, 1319018) \
  X(StageClear, 1319019) \
  X(Done, 1319020) \
  X(WatchAdGoldTwice, 1319021) \
  X(Bonus, 1319022) \
  X(Skip, 1319023) \
  X(Free, 1319024) \
  X(Ticket, 1319025) \
  X(Go, 1319026) \
  X(TakeAll, 1319027) \
  X(Full, 1319028) \
  X(Refuse, 1319029) \
  X(Reward, 1319030) \
  X(StarChestReady, 1319031) \
  X(DailyRewardReady, 1319032) \
  X(QuestComplete, 1319033) \
  X(ChooseABlock, 1319034) \
  X(Missions, 1319035) \
  /* The loading screen's titles. */ \
  X(LoadingWelcome, 1319036) \
  X(LoadingToStage, 1319037) \
  X(LoadingToLobby, 1319038)
// clang-format on

namespace bf_text {

#define VELMIRA_CAPTION_CONSTANT(name, id) inline constexpr uint32_t name = id;
VELMIRA_CAPTION_IDS(VELMIRA_CAPTION_CONSTANT)
#undef VELMIRA_CAPTION_CONSTANT

// The id of a caption by its constant's name.
std::optional<uint32_t> IdByName(std::string_view name);

}  // namespace bf_text
