#pragma once
// The Mail tab without its widgets: the rows it shows, their remaining time, the sweep of expired
// mails while the tab is open, and the claim. A claim is one request named by the mail's id: the
// server grants the saved mail's reward, removes the mail and writes both together, so a failure
// or an exit in between can never leave a mail to be claimed twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BFPlayerState;
class MailEntry;
struct RewardSummary;

enum class MailClaimResult : int32_t {
  Claimed = 0,
  InfiniteHearts = 1,  // a heart mail while infinite hearts run (text 641794)
  OverHeartMax = 2,    // the hearts would pass the maximum (text 512002)
  UnknownItem = 3,     // the mail names no item of the table (request-failed popup)
  Failed = 4,          // the server refused; the mail stays and can be tapped again
  NotClaimable = 5,    // no such mail, or a kind without a reward
};

class BFMailTab {
 public:
  struct Row {
    int32_t MailID = -1;
    std::string Name;  // "MailItem_{0:D3}" by the mail's position in the mailbox, from 1
  };
  struct Claim {
    MailClaimResult Result = MailClaimResult::NotClaimable;
    uint32_t RewardDropID = 0;  // a reward-drop mail's drop, for the result popup's title
    std::shared_ptr<const RewardSummary> Reward;
  };

  explicit BFMailTab(BFPlayerState& player);
  ~BFMailTab();
  BFMailTab(const BFMailTab&) = delete;
  BFMailTab& operator=(const BFMailTab&) = delete;

  // Fetches the mailbox; the new-mail mark clears whatever the answer. `failedCode` gets the
  // error code of a failed fetch (the rows are still built from what the mailbox holds).
  void Show(const std::function<void(int32_t failedCode)>& onFailed = {});
  void Hide() { m_IsShowing = false; }
  bool IsShowing() const { return m_IsShowing; }

  // The sweep the open tab runs every half second: expired rows go, and their mails are removed
  // from the saved mailbox in one request. Returns the ids removed.
  std::vector<int32_t> RemoveExpiredMails();

  const std::vector<Row>& Rows() const { return m_Rows; }
  bool IsEmpty() const { return m_Rows.empty(); }

  void ClaimMail(int32_t mailId, const std::function<void(const Claim&)>& done);

  // "{0:D2}:{1:D2}:{2:D2}" under a day, else "{days}{dayUnit} hh:mm:ss"; a past expiry reads 0.
  static std::string FormatTimeLeft(int64_t secondsLeft, const std::string& dayUnit);

 private:
  void BuildRows();
  void DropRow(int32_t mailId);

  BFPlayerState& m_Player;
  std::vector<Row> m_Rows;
  bool m_IsShowing = false;
  // Answers that arrive after the tab is gone do nothing.
  std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
