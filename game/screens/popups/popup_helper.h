#pragma once
// The one way the game opens and asks about popups: each opener fills the request of its kind,
// attaches the answers and hands it to the popup manager. It also holds the game-wide rules for
// errors (they first unlock all input and restore normal time) and toasts (a toast replaces
// another only when asked to).
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/player/reward_entry.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_manager.h"

class BFPopupHelper {
 public:
  // Text ids of the fixed messages.
  static constexpr uint32_t ErrorTitleTextId = 510722;
  static constexpr uint32_t RequestFailedTextId = 503042;
  static constexpr uint32_t ErrorCodeLabelTextId = 512258;
  static constexpr uint32_t ErrorCodeTextId = 635650;
  static constexpr uint32_t RetryTitleTextId = 605442;
  static constexpr uint32_t RetryTextId = 1189376;
  static constexpr uint32_t QuitTextId = 518914;
  static constexpr uint32_t UnlockLevelTextId = 651010;
  static constexpr uint32_t DatedToastTextId = 628738;

  static bool RequestPopup(std::shared_ptr<BFPopupRequest> request);
  template <typename T>
  static T* GetPopup(BFPopupType type) {
    BFPopupManager* manager = BFPopupManager::Instance();
    return manager ? dynamic_cast<T*>(manager->GetPopup(type)) : nullptr;
  }
  static bool IsAnyPopupOpen();
  static int GetOpenPopupCount();
  static bool IsPopupShowing(BFPopupType type);
  static BFPopupType GetTopPopupType();
  static bool ClosePopup(BFPopupType type);
  static bool CloseAllPopups();
  static bool UpdatePopupDirect(BFPopupType type, const std::shared_ptr<BFPopupRequest>& request);
  static void ShowDebugMessage(const std::string& /*message*/) {}

  static bool ShowCommonPopup(const std::string& title, const std::string& text, BFPopupButtonType buttonType,
                              BFPopupResultHandler confirm = {}, BFPopupResultHandler cancel = {},
                              bool muteYesSound = false);
  static bool ShowErrorPopup(const std::string& title, const std::string& text, BFPopupResultHandler handler = {});
  static bool ShowRequestFailedPopup(std::function<void()> action = {});
  // Titled "error": "<message> <512258>\n\n[<635650> : <code>]".
  static bool ShowErrorCodePopup(const std::string& message, const std::string& code);
  static bool ShowRetryErrorPopup(const std::string& message, std::function<void(bool retry)> result);
  static bool ShowQuitConfirmPopup();
  // The consent popup asking to withdraw the consent: yes withdraws it and quits, so the next
  // start asks again; no keeps it.
  static bool ShowGdprPopup();

  static bool ShowToast(const std::string& text, engine::Vector3 position = {}, bool replace = true);
  static bool ShowToastEx(const std::string& subject, const std::string& text, engine::Vector3 position = {},
                          bool replace = true);
  static bool ShowUnlockLevelToast(int32_t level);
  // "{date}\n[{628738}]{message}" at the position.
  static bool ShowDatedToast(const std::string& message, engine::Vector3 position);
  static bool ShowUidCopiedToast() { return ShowToast(Text(654850)); }
  static bool ShowToast567298() { return ShowToast(Text(567298)); }
  // Never replaces a toast that shows.
  static bool ShowToast502530() { return ShowToast(Text(502530), {}, false); }
  static bool ShowAdLoadingToast() { return ShowToast(Text(637186)); }
  static bool ShowToast605442() { return ShowToast(Text(605442)); }
  static bool ShowToast602114() { return ShowToast(Text(602114)); }
  static bool ShowToast1096195() { return ShowToast(Text(1096195)); }

  // Reward results. Each end action runs at most once, on either answer.
  static bool ShowItemGetResult(const RewardEntry& entry, std::function<void()> end = {});
  static bool ShowItemGetResultById(uint32_t itemId, int32_t count, std::function<void()> end = {});
  // Drops the lines of item 0 from the caller's list, then shows only the first line left.
  static bool ShowFirstItemGetResult(std::vector<RewardEntry>& entries, std::function<void()> end = {});
  // Drops the lines of item 0; one line left shows alone, more as a list.
  static bool ShowItemsGetResult(const std::string& title, std::vector<RewardEntry>& entries,
                                 std::function<void()> end = {});
  static bool ShowItemListGetResult(const std::string& title, const std::vector<RewardEntry>& entries,
                                    std::function<void()> end = {});

  // Today's row of the daily rewards; either answer runs the action.
  static bool ShowDailyRewardPopup(int32_t dayIndex, bool canReceive, std::function<void()> action = {});

  // The text of an id in the current language.
  static std::string Text(uint32_t textId);

  // "{0}", "{1}" ... of the format replaced by the arguments in order.
  static std::string Format(std::string_view format, std::initializer_list<std::string> args);
};
