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

inline void Refuse(BFPacket& response, const BFResponseCallback& callback) {
  response.IsSuccess = false;
  if (callback) callback(response);
}

inline void Refuse(BFPacket& response, int32_t& resultCode, int32_t code, const BFResponseCallback& callback) {
  resultCode = code;
  Refuse(response, callback);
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
inline void CommitAndDeliver(AccountChange& change, BFPacket& response, const BFResponseCallback& callback,
                             bool withSync = true) {
  if (!change.Commit()) return Refuse(response, callback);
  BFLocalServer::DeliverResponse(response, callback, withSync);
}

}  // namespace bf_server
