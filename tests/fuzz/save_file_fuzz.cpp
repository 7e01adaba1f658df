// libFuzzer entry for the account save file (built with -DVELMIRA_FUZZ=ON). The input is the
// account's plain JSON text (account_file_input.h), scrambled here and read by the store's own
// load. Any file must load without a fault: an unreadable one is kept aside and a new account
// starts. An account that did load must save and load again to the same account.
// Seeds: corpus/save_file; field names: dict/save_file.dict (libFuzzer -dict=).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "fuzz/account_file_input.h"
#include "fuzz/scratch_folder.h"
#include "game/player/local_save_manager.h"

namespace {

const FuzzScratchFolder& Folder() {
  static const FuzzScratchFolder folder("save");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  engine::DataFolder::SetSetting(Folder().Path());
  DecodeTally::Start("save_file");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Folder().Empty();
  engine::Prefs::ResetCurrent();

  BFLocalSaveManager store;
  store.Init();
  WriteScrambledSave(BFLocalSaveManager::GetAccountFilePath(), data, size);
  store.LoadAccount();
  DecodeTally::Count(!store.DamagedSave());
  if (store.DamagedSave()) return 0;

  const BFLocalData_Account loaded = store.Account();
  if (!store.SaveNow()) return 0;
  BFLocalSaveManager again;
  again.Init();
  again.LoadAccount();
  if (again.DamagedSave() || !(again.Account() == loaded)) std::abort();
  return 0;
}
