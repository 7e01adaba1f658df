#pragma once
// Text ids of the fixed captions that screens build into their templates: words that no screen
// logic names, so that they are kept in one place and follow the language like every other text.
#include <cstdint>

namespace bf_text {

// Words of several screens.
inline constexpr uint32_t Ok = 734009;
inline constexpr uint32_t Cancel = 652038;
inline constexpr uint32_t Yes = 1314538;
inline constexpr uint32_t No = 1314539;
inline constexpr uint32_t Close = 621058;
inline constexpr uint32_t Accept = 1314535;
inline constexpr uint32_t Get = 1316006;
inline constexpr uint32_t Level = 539906;
inline constexpr uint32_t Language = 652034;
inline constexpr uint32_t SignOut = 1094915;
inline constexpr uint32_t GameName = 628738;

// Added with these captions.
inline constexpr uint32_t Music = 1319001;
inline constexpr uint32_t Sound = 1319002;
inline constexpr uint32_t Notifications = 1319003;
inline constexpr uint32_t Account = 1319004;
inline constexpr uint32_t SignIn = 1319005;
inline constexpr uint32_t Copy = 1319006;
inline constexpr uint32_t Purchases = 1319007;
inline constexpr uint32_t Restore = 1319008;
inline constexpr uint32_t Privacy = 1319009;
inline constexpr uint32_t Consent = 1319010;
inline constexpr uint32_t Quit = 1319011;
inline constexpr uint32_t On = 1319012;
inline constexpr uint32_t Off = 1319013;
inline constexpr uint32_t Moves = 1319014;
inline constexpr uint32_t Paused = 1319015;
inline constexpr uint32_t GiveUp = 1319016;
inline constexpr uint32_t OutOfMoves = 1319017;
inline constexpr uint32_t Retry = 1319018;
inline constexpr uint32_t StageClear = 1319019;
inline constexpr uint32_t Done = 1319020;
inline constexpr uint32_t WatchAdGoldTwice = 1319021;
inline constexpr uint32_t Bonus = 1319022;
inline constexpr uint32_t Skip = 1319023;
inline constexpr uint32_t Free = 1319024;
inline constexpr uint32_t Ticket = 1319025;
inline constexpr uint32_t Go = 1319026;
inline constexpr uint32_t TakeAll = 1319027;
inline constexpr uint32_t Full = 1319028;
inline constexpr uint32_t Refuse = 1319029;
inline constexpr uint32_t Reward = 1319030;
inline constexpr uint32_t StarChestReady = 1319031;
inline constexpr uint32_t DailyRewardReady = 1319032;
inline constexpr uint32_t QuestComplete = 1319033;
inline constexpr uint32_t ChooseABlock = 1319034;
inline constexpr uint32_t Missions = 1319035;
// The loading screen's titles.
inline constexpr uint32_t LoadingWelcome = 1319036;
inline constexpr uint32_t LoadingToStage = 1319037;
inline constexpr uint32_t LoadingToLobby = 1319038;

}  // namespace bf_text
