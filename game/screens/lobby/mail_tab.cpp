/*
 * Keeps the rows of the mail list in step with the player's mailbox and turns server answers into
 * results for the caller. Show asks for the mails, and its answer builds the rows and then sweeps
 * out expired ones. ClaimMail refuses what it can judge locally and otherwise sends one of two
 * requests, whose answers share one handler that removes the mail and its row. Answers may come
 * after the tab is destroyed, so they hold a weak pointer to m_Alive and test it before they use
 * the tab.
 */
#include "game/screens/lobby/mail_tab.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/player/local_server.h"
#include "game/player/packets.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"

BFMailTab::BFMailTab(BFPlayerState& player) : m_Player(player) {}

BFMailTab::~BFMailTab() { *m_Alive = false; }

void BFMailTab::Show(const std::function<void(int32_t failedCode)>& onFailed) {
  m_IsShowing = true;
  m_Rows.clear();
  std::weak_ptr<bool> alive = m_Alive;
  BFRequestApi::GetMailList([this, alive, onFailed](BFPacket& response) {
    // The mark clears whatever the answer, even when the tab is gone (so through the player
    // state itself, not the tab's reference).
    if (BFPlayerState* player = BFSingleton<BFPlayerState>::Instance())
      if (BFMailboxModule* mailbox = player->GetModule<BFMailboxModule>()) mailbox->HasNewMail = false;
    // The weak pointer is tested first, because m_IsShowing may only be read while the tab exists.
    // A tab hidden before the answer builds no rows and reports no failure.
    if (alive.expired() || !m_IsShowing) return;
    if (!response.IsSuccess && onFailed) onFailed(static_cast<GetMailListResponse&>(response).ResultCode);
    BuildRows();
    RemoveExpiredMails();
  });
}

void BFMailTab::BuildRows() {
  m_Rows.clear();
  BFMailboxModule* mailbox = m_Player.GetModule<BFMailboxModule>();
  if (mailbox == nullptr) return;
  for (int32_t p = 0; p < mailbox->GetMailCount(); ++p) {
    const MailEntry* mail = mailbox->GetMailAt(p);
    // Kinds this build does not know get no row but keep their number.
    if (mail == nullptr || !mail->IsRewardMail()) continue;
    // The number counts skipped mails too: if the second of three mails has no reward, the rows
    // are MailItem_001 and MailItem_003.
    m_Rows.push_back({mail->Id, fmt::format("MailItem_{:03}", p + 1)});
  }
}

void BFMailTab::DropRow(int32_t mailId) {
  std::erase_if(m_Rows, [&](const Row& r) { return r.MailID == mailId; });
}

std::vector<int32_t> BFMailTab::RemoveExpiredMails() {
  std::vector<int32_t> expired;
  BFMailboxModule* mailbox = m_Player.GetModule<BFMailboxModule>();
  if (mailbox == nullptr) return expired;
  for (int32_t p = 0; p < mailbox->GetMailCount(); ++p) {
    const MailEntry* mail = mailbox->GetMailAt(p);
    if (mail == nullptr || !mail->IsExpired()) continue;
    // Only a mail with a row is swept. As its row goes before the request is sent, the next sweep
    // does not ask for the same id again.
    if (std::any_of(m_Rows.begin(), m_Rows.end(), [&](const Row& r) { return r.MailID == mail->Id; }))
      expired.push_back(mail->Id);
  }
  for (int32_t id : expired) DropRow(id);
  if (!expired.empty()) BFRequestApi::RemoveMail(true, expired);
  return expired;
}

void BFMailTab::ClaimMail(int32_t mailId, const std::function<void(const Claim&)>& done) {
  // Used only for answers given before ClaimMail returns, so it can hold `done` by reference; the
  // request handler below needs its own copy.
  auto finish = [&done](MailClaimResult result) {
    if (done) done(Claim{result, 0, nullptr});
  };
  BFMailboxModule* mailbox = m_Player.GetModule<BFMailboxModule>();
  const MailEntry* mail = nullptr;
  for (int32_t p = 0; mailbox != nullptr && p < mailbox->GetMailCount(); ++p)
    if (mailbox->GetMailAt(p)->Id == mailId) mail = mailbox->GetMailAt(p);
  if (mail == nullptr || !mail->IsRewardMail()) return finish(MailClaimResult::NotClaimable);

  std::weak_ptr<bool> alive = m_Alive;
  auto answered = [this, alive, mailId, done](BFPacket& response, const RewardSummary& reward, uint32_t dropId) {
    if (alive.expired()) return;
    Claim claim;
    claim.Result = response.IsSuccess ? MailClaimResult::Claimed : MailClaimResult::Failed;
    if (response.IsSuccess) {
      // The server removed the mail with the grant; the shown mailbox follows.
      if (BFMailboxModule* box = m_Player.GetModule<BFMailboxModule>()) box->RemoveMail(mailId);
      DropRow(mailId);
      claim.RewardDropID = dropId;
      claim.Reward = std::make_shared<RewardSummary>(reward);
    }
    if (done) done(claim);
  };

  if (mail->MailType == static_cast<int32_t>(MailType::RewardDropItem)) {
    BFRequestApi::RewardDropItemByMail(mailId, [answered](BFPacket& response) {
      auto& r = static_cast<RewardDropItemByMailResponse&>(response);
      answered(response, r.Reward, r.RewardDropID);
    });
    return;
  }

  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  std::shared_ptr<BFItemData> item = items != nullptr ? items->GetItemByUID(mail->TextId()) : nullptr;
  if (item == nullptr) return finish(MailClaimResult::UnknownItem);
  const BFHeartWalletModule* wallet = m_Player.GetModule<BFHeartWalletModule>();
  const bool infinite = wallet != nullptr && wallet->IsInfiniteHeart();
  // The heart checks run before the request, so a refused mail stays in the mailbox with its row.
  // Infinite hearts are tested ahead of the maximum and decide the result when both apply.
  if (const auto* money = dynamic_cast<const BFItemData_Money*>(item.get());
      money != nullptr && money->MoneyType == BFMoneyType::Stamina) {
    if (infinite) return finish(MailClaimResult::InfiniteHearts);
    if (wallet != nullptr && wallet->WouldExceedMax(mail->Count)) return finish(MailClaimResult::OverHeartMax);
  }
  if (const auto* event = dynamic_cast<const BFItemData_Event*>(item.get());
      event != nullptr && event->EventItemType == BFEventItemType::Infinite_Heart && infinite)
    return finish(MailClaimResult::InfiniteHearts);

  BFRequestApi::RewardByMail(mailId, [answered](BFPacket& response) {
    answered(response, static_cast<RewardByMailResponse&>(response).Reward, 0);
  });
}

std::string BFMailTab::FormatTimeLeft(int64_t secondsLeft, const std::string& dayUnit) {
  const int64_t s = std::max<int64_t>(0, secondsLeft);
  // For example, 93784 seconds are 1 day, 2 hours, 3 minutes and 4 seconds, which reads "1d
  // 02:03:04" with the unit "d".
  const int64_t days = s / 86400, h = s / 3600 % 24, m = s / 60 % 60, sec = s % 60;
  if (days == 0) return fmt::format("{:02}:{:02}:{:02}", h, m, sec);
  return fmt::format("{}{} {:02}:{:02}:{:02}", days, dayUnit, h, m, sec);
}
