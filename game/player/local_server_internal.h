#pragma once
// What the handlers of the on-device server share; included by the server's source files only.
#include <memory>

#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_save_manager.h"
#include "game/player/local_server.h"

namespace bf_server {

// Answers a refusal. A response with a reason field carries `code`; the default reason is never 0,
// which the callers read as their first named reason (a heart shortage, too few stars).
template <class Response>
void Refuse(Response& response, const BFResponseCallback& callback,
            int32_t code = BFLocalServer::AccountUnavailableResultCode) {
  if constexpr (requires { response.ResultCode = code; }) response.ResultCode = code;
  response.IsSuccess = false;
  if (callback) callback(response);
}

inline const BFContentsCommonCategory& Contents() {
  static const BFContentsCommonCategory kNone;
  const BFContentsCommonCategory* t = BFSingleton<BFContentsCommonCategory>::Instance();
  return t != nullptr ? *t : kNone;
}

inline int64_t NextNineOClock() { return BFTimeUtil::LocalNowSeconds() + BFTimeUtil::SecondsUntilLocalTime(9, 0, 0); }

inline bool NeedsHeartAndHasNone() { return !BFAccountLogic::IsFreeHeartTime() && BFAccountLogic::HeartCount() == 0; }

// A handler's change and its answer agree with the disk: the change is written before the answer
// goes out, and when the write fails the account goes back to what it was before the request and
// the request is refused. The file on disk is then untouched (writes replace it atomically).
class AccountChange {
 public:
  explicit AccountChange(BFLocalSaveManager& store) : m_Store(store), m_Before(store.Account()) {}
  bool Commit() {
    m_Store.MarkDirty();
    if (m_Store.Flush()) return true;
    m_Store.Account() = m_Before;
    return false;
  }

 private:
  BFLocalSaveManager& m_Store;
  BFLocalData_Account m_Before;
};

// Commits the change, then delivers the response; refuses it when the write failed.
template <class Response>
void CommitAndDeliver(AccountChange& change, Response& response, const BFResponseCallback& callback,
                      bool withSync = true) {
  if (!change.Commit()) return Refuse(response, callback);
  BFLocalServer::DeliverResponse(response, callback, withSync);
}

}  // namespace bf_server
