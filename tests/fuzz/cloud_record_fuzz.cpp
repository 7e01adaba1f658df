// libFuzzer entry for the account's cloud copy (built with -DVELMIRA_FUZZ=ON). The input is the
// record's text as the online database answers a read; the account sync fetches it from a
// stand-in database, as after a sign-in. Any text must be taken over or left alone without a
// fault. A record taken over must land in the account as it was (mail and kitchen entries once
// per id) and survive a save and a load; whatever the sync uploads must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/data_folder.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "fuzz/scratch_folder.h"
#include "game/player/account_sync.h"
#include "game/player/auth_provider.h"
#include "game/player/cloud_record.h"
#include "game/player/local_save_manager.h"

namespace {

const FuzzScratchFolder& Folder() {
  static const FuzzScratchFolder folder("cloud_record");
  return folder;
}

std::shared_ptr<BFAuthReply> Answered(bool success, std::string text) {
  auto reply = std::make_shared<BFAuthReply>();
  reply->Finish(success, std::move(text));
  return reply;
}

// Signed in, answering every read with the input and keeping what is written.
class StandInDatabase : public IAuthProvider {
 public:
  StandInDatabase(std::string record, std::string* uploaded) : m_Record(std::move(record)), m_Uploaded(uploaded) {}

  std::shared_ptr<BFAuthReply> SignIn() override { return Answered(true, "fuzz"); }
  void SignOut() override {}
  bool IsSignedIn() const override { return true; }
  std::string AuthUserId() const override { return "fuzz"; }
  AuthType GetAuthType() const override { return AuthType::Editor; }
  std::shared_ptr<BFAuthReply> WriteRecord(const std::string&, const std::string& json) override {
    *m_Uploaded = json;
    return Answered(true, "");
  }
  std::shared_ptr<BFAuthReply> ReadRecord(const std::string&) override { return Answered(true, m_Record); }

 private:
  std::string m_Record;
  std::string* m_Uploaded;
};

// The record as the account holds it once taken over: the first entry of each id.
BFUserAuthServerData AsTakenOver(const BFUserAuthServerData& record) {
  BFUserAuthServerData expected = record;
  expected.ML.clear();
  expected.KL.clear();
  for (const auto& mail : record.ML) expected.AddMail(mail);
  for (const auto& deco : record.KL) expected.AddKitchenDeco(deco);
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  engine::DataFolder::SetSetting(Folder().Path());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Folder().Empty();
  engine::Prefs::ResetCurrent();

  BFLocalSaveManager store;
  store.Init();
  // A player some way in, so a cloud copy can be ahead of the device, behind it, or level.
  BFLocalUserData& user = store.Account().UserData;
  user.UserID = "fuzz";
  user.BestClearStageLevel = 12;
  user.TotalStarCount = 30;
  user.TotalPurchaseCount = 1;
  user.Gold = 500;

  std::string uploaded;
  BFAuthProvider auth(
      std::make_unique<StandInDatabase>(std::string(reinterpret_cast<const char*>(data), size), &uploaded));
  BFAccountSync::Attach(&store, &auth);
  BFAccountSync::FetchCloudRecord();
  BFAccountSync::Tick();

  if (BFAccountSync::HasPendingCloudRecord()) {
    const BFUserAuthServerData expected = AsTakenOver(*BFAccountSync::PendingCloudRecord());
    BFAccountSync::ConfirmCloudRecord();
    if (engine::ToJson(BFUserAuthServerData::FromAccount(store.Account())) != engine::ToJson(expected)) std::abort();
    const BFLocalData_Account taken = store.Account();
    if (store.SaveNow()) {
      BFLocalSaveManager again;
      again.Init();
      again.LoadAccount();
      if (again.DamagedSave() || !(again.Account() == taken)) std::abort();
    }
  }
  BFAccountSync::Tick();
  if (!uploaded.empty()) {
    BFUserAuthServerData sent;
    if (!engine::FromJson(uploaded, sent) || !sent.Validate().empty()) std::abort();
  }
  BFAccountSync::Attach(nullptr, nullptr);
  return 0;
}
