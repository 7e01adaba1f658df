/*
 * Turns plain calls with texts, ids and callbacks into popup requests, and passes questions about
 * open popups on to the manager. An opener with something to show ends in RequestPopup, directly
 * or through another opener; its result only says whether the popup came up, while the user's
 * answer arrives later through the callbacks. Without a registered manager the calls do not fail
 * hard but return false, 0 or MaxCount.
 */
#include "game/screens/popups/popup_helper.h"

#include "game/core/app_environment.h"
#include "game/core/input_locker.h"
#include "game/core/time_util.h"
#include "game/core/ui_global_error.h"
#include "game/core/util.h"
#include "game/screens/popups/daily_reward_popup.h"
#include "game/screens/popups/reward_result_popups.h"
#include "game/screens/popups/terms_popups.h"

#include <utility>

namespace {

// One shared handler for requests whose answer has no effect; being a function static, it is built
// on first use and can be returned by reference.
const BFPopupResultHandler& Nothing() {
  static const BFPopupResultHandler nothing = [](BFPopupRequest&) {};
  return nothing;
}

// Both answers run the end action, and it runs once.
void SetEndCallbacks(BFPopupRequest& request, std::function<void()> end) {
  // Both callbacks are copies of one lambda and share this pointer, so an answer through either of
  // them uses up the action for both.
  auto once = std::make_shared<std::function<void()>>(std::move(end));
  auto run = [once](BFPopupRequest&) {
    // The exchange empties the shared action before running it, so a second answer, even one given
    // from inside the action, finds nothing to run. An empty end action is skipped by the same
    // test.
    if (std::function<void()> f = std::exchange(*once, {})) f();
  };
  request.SetCallbacks(run, run);
}

// Changes the list it is given: item ids 0, 7, 0, 9 become 7, 9, in the same order.
void DropEmptyLines(std::vector<RewardEntry>& entries) {
  std::erase_if(entries, [](const RewardEntry& e) { return e.ItemUID == 0; });
}

}  // namespace

// Goes through the format once and never rescans inserted text, so braces inside an argument stay
// as they are. With two arguments "{1}-{0}" swaps them, while "{2}", "{}" and "{x}" are copied
// unchanged.
std::string BFPopupHelper::Format(std::string_view format, std::initializer_list<std::string> args) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const std::size_t close = format.find('}', i);
      // An opening brace without a closing one, or with nothing between the two, is ordinary text.
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        bool digits = true;
        for (std::size_t k = i + 1; k < close; ++k) {
          if (format[k] < '0' || format[k] > '9') {
            digits = false;
            break;
          }
          // Builds the number digit by digit: "{12}" gives 1, then 1 * 10 + 2 = 12.
          index = index * 10 + static_cast<std::size_t>(format[k] - '0');
        }
        if (digits && index < args.size()) {
          out += *(args.begin() + index);
          // Jumps to the closing brace; the loop's ++i then steps past it.
          i = close;
          continue;
        }
      }
    }
    // Only this one character is copied when a placeholder does not fit, so a valid one further on
    // is still found: "{a{0}" keeps "{a" and replaces "{0}".
    out += format[i];
  }
  return out;
}

bool BFPopupHelper::RequestPopup(std::shared_ptr<BFPopupRequest> request) {
  BFPopupManager* manager = BFPopupManager::Instance();
  return manager && manager->Show(std::move(request));
}

// The global error is asked for separately, so this can be true while GetOpenPopupCount returns 0.
bool BFPopupHelper::IsAnyPopupOpen() { return BFUIGlobalError::IsActive() || GetOpenPopupCount() > 0; }

int BFPopupHelper::GetOpenPopupCount() {
  BFPopupManager* manager = BFPopupManager::Instance();
  return manager ? manager->OpenCount() : 0;
}

bool BFPopupHelper::IsPopupShowing(BFPopupType type) {
  BFPopupManager* manager = BFPopupManager::Instance();
  return manager && manager->IsShowing(type);
}

// MaxCount stands for "no popup", both without a manager and with an empty open list.
BFPopupType BFPopupHelper::GetTopPopupType() {
  BFPopupManager* manager = BFPopupManager::Instance();
  return manager ? manager->TopPopupType() : BFPopupType::MaxCount;
}

// Closes without an answer: neither callback of the request runs.
bool BFPopupHelper::ClosePopup(BFPopupType type) {
  BFPopupManager* manager = BFPopupManager::Instance();
  return manager && manager->ClosePopup(type);
}

bool BFPopupHelper::CloseAllPopups() {
  BFPopupManager* manager = BFPopupManager::Instance();
  return manager && manager->CloseAll();
}

bool BFPopupHelper::UpdatePopupDirect(BFPopupType type, const std::shared_ptr<BFPopupRequest>& request) {
  BFPopupManager* manager = BFPopupManager::Instance();
  return manager && manager->UpdateDirect(type, request);
}

bool BFPopupHelper::ShowCommonPopup(const std::string& title, const std::string& text, BFPopupButtonType buttonType,
                                    BFPopupResultHandler confirm, BFPopupResultHandler cancel, bool muteYesSound) {
  auto request = std::make_shared<CommonPopupRequest>();
  request->ButtonType = buttonType;
  request->Title = title;
  request->Message = text;
  request->MuteYesSound = muteYesSound;
  request->SetCallbacks(std::move(confirm), std::move(cancel));
  return RequestPopup(std::move(request));
}

// The handler is attached to both answers, so it runs however the popup is answered. Time scale
// and input locks are reset before the request is made, even if the popup then does not come up.
bool BFPopupHelper::ShowErrorPopup(const std::string& title, const std::string& text, BFPopupResultHandler handler) {
  // An error must be answerable also when it interrupts a locked or paused sequence.
  BFTimeUtil::SetTimeScale(1.0f);
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->UnLockAll();
  auto request = std::make_shared<ErrorPopupRequest>();
  request->Title = title;
  request->Message = text;
  request->SetCallbacks(handler, handler);
  return RequestPopup(std::move(request));
}

bool BFPopupHelper::ShowRequestFailedPopup(std::function<void()> action) {
  BFPopupResultHandler handler;
  // Wraps an action without parameters into a handler that ignores the request; without an action
  // the do-nothing handler is used.
  if (action)
    handler = [action = std::move(action)](BFPopupRequest&) { action(); };
  else
    handler = Nothing();
  return ShowErrorPopup(BFUtil::Text(ErrorTitleTextId), BFUtil::Text(RequestFailedTextId), std::move(handler));
}

bool BFPopupHelper::ShowErrorCodePopup(const std::string& message, const std::string& code) {
  // The message goes in as an argument, not as part of the format, so a "{0}" inside it is shown
  // as written.
  const std::string text = Format("{0} {1}\n\n[{2} : {3}]",
                                  {message, BFUtil::Text(ErrorCodeLabelTextId), BFUtil::Text(ErrorCodeTextId), code});
  return ShowErrorPopup(BFUtil::Text(ErrorTitleTextId), text, Nothing());
}

// The message appears only in the brackets after the error code label, with "unknown error" in its
// place when it is empty. Yes calls the result with true, no with false.
bool BFPopupHelper::ShowRetryErrorPopup(const std::string& message, std::function<void(bool retry)> result) {
  const std::string text = Format("{0}\n\n[{1} : {2}]", {BFUtil::Text(RetryTextId), BFUtil::Text(ErrorCodeTextId),
                                                         message.empty() ? std::string("unknown error") : message});
  // Builds one handler per answer; each holds its own copy of the result function, since the
  // handlers run after this call has returned.
  auto answer = [result](bool retry) {
    return [result, retry](BFPopupRequest&) {
      if (result) result(retry);
    };
  };
  return ShowCommonPopup(BFUtil::Text(RetryTitleTextId), text, BFPopupButtonType::YesNo, answer(true), answer(false),
                         true);
}

bool BFPopupHelper::ShowQuitConfirmPopup() {
  return ShowCommonPopup(
      BFUtil::Text(ErrorTitleTextId), BFUtil::Text(QuitTextId), BFPopupButtonType::YesNo,
      [](BFPopupRequest&) { BFAppEnvironment::QuitApplication(); }, Nothing(), true);
}

bool BFPopupHelper::ShowGdprPopup() {
  auto request = std::make_shared<GdprPopupRequest>();
  request->ButtonType = BFConsentButtonType::YesNo;
  request->ShowCloseButton = false;
  request->SetCallbacks(
      [](BFPopupRequest&) {
        // The flag is changed before the quit is asked for, so the withdrawal does not depend on
        // code that runs after it.
        BFTermsAgreementFlag::SetAgreed(false);
        BFAppEnvironment::QuitApplication();
      },
      [](BFPopupRequest&) {});
  return RequestPopup(request);
}

// The toast that shows is closed first, not just given new text: on a popup that is still active,
// Show counts as a refresh and does not play the opening tween again. With replace false the old
// toast stays and the new text is dropped.
bool BFPopupHelper::ShowToast(const std::string& text, engine::Vector3 position, bool replace) {
  if (IsPopupShowing(BFPopupType::CommonAutoHide)) {
    if (!replace) return false;
    ClosePopup(BFPopupType::CommonAutoHide);
  }
  auto request = std::make_shared<CommonAutoHidePopupRequest>();
  request->Position = position;
  request->Message = text;
  request->SetCallbacks(Nothing(), Nothing());
  return RequestPopup(std::move(request));
}

// Looks only at its own kind, so a plain toast and an Ex toast can be up together.
bool BFPopupHelper::ShowToastEx(const std::string& subject, const std::string& text, engine::Vector3 position,
                                bool replace) {
  if (IsPopupShowing(BFPopupType::CommonAutoHideEx)) {
    if (!replace) return false;
    ClosePopup(BFPopupType::CommonAutoHideEx);
  }
  auto request = std::make_shared<CommonAutoHideExPopupRequest>();
  request->Position = position;
  request->Subject = subject;
  request->Message = text;
  request->SetCallbacks(Nothing(), Nothing());
  return RequestPopup(std::move(request));
}

std::string BFPopupHelper::Text(uint32_t textId) { return BFUtil::Text(textId); }

bool BFPopupHelper::ShowDailyRewardPopup(int32_t dayIndex, bool canReceive, std::function<void()> action) {
  auto request = std::make_shared<DailyRewardPopupRequest>();
  request->DayIndex = dayIndex;
  request->CanReceive = canReceive;
  request->SetCallbacks(
      [action](BFPopupRequest&) {
        if (action) action();
      },
      [action](BFPopupRequest&) {
        if (action) action();
      });
  return RequestPopup(std::move(request));
}

bool BFPopupHelper::ShowDatedToast(const std::string& message, engine::Vector3 position) {
  return ShowToast(Format("{0}\n[{1}]{2}", {BFTimeUtil::LocalDateText(), BFUtil::Text(DatedToastTextId), message}),
                   position, true);
}

// The text of the id is itself the format: its "{0}" becomes the level.
bool BFPopupHelper::ShowUnlockLevelToast(int32_t level) {
  return ShowToast(Format(BFUtil::Text(UnlockLevelTextId), {std::to_string(level)}), {}, true);
}

// Item id 0 means there is nothing to show. The end action then runs right here, before false is
// returned, so a sequence waiting for it goes on.
bool BFPopupHelper::ShowItemGetResult(const RewardEntry& entry, std::function<void()> end) {
  if (entry.ItemUID == 0) {
    if (end) end();
    return false;
  }
  auto request = std::make_shared<ItemGetResultPopupRequest>();
  request->Entry = entry;
  SetEndCallbacks(*request, std::move(end));
  return RequestPopup(std::move(request));
}

// An id of 0 takes the same path as an empty entry: the end action runs at once and no popup
// opens.
bool BFPopupHelper::ShowItemGetResultById(uint32_t itemId, int32_t count, std::function<void()> end) {
  RewardEntry entry;
  entry.ItemUID = itemId;
  entry.Count = count;
  return ShowItemGetResult(entry, std::move(end));
}

// For item ids 0, 7, 9 the caller's list becomes 7, 9 and only 7 is shown; 9 stays in the list for
// the caller.
bool BFPopupHelper::ShowFirstItemGetResult(std::vector<RewardEntry>& entries, std::function<void()> end) {
  DropEmptyLines(entries);
  if (entries.empty()) {
    if (end) end();
    return false;
  }
  return ShowItemGetResult(entries.front(), std::move(end));
}

bool BFPopupHelper::ShowItemsGetResult(const std::string& title, std::vector<RewardEntry>& entries,
                                       std::function<void()> end) {
  DropEmptyLines(entries);
  if (entries.empty()) {
    if (end) end();
    return false;
  }
  // The single-item popup has no use for the title, so it is dropped here: ids 0, 7 show item 7
  // alone, ids 0, 7, 9 show a titled list of two.
  if (entries.size() == 1) return ShowItemGetResult(entries.front(), std::move(end));
  return ShowItemListGetResult(title, entries, std::move(end));
}

// Takes the entries as given: lines of item 0 are not dropped here, and an empty list is not
// caught. ShowItemsGetResult does both beforehand.
bool BFPopupHelper::ShowItemListGetResult(const std::string& title, const std::vector<RewardEntry>& entries,
                                          std::function<void()> end) {
  auto request = std::make_shared<ItemListGetResultPopupRequest>();
  request->Title = title;
  request->Entries = entries;
  SetEndCallbacks(*request, std::move(end));
  return RequestPopup(std::move(request));
}
