// libFuzzer entry for the account save file (built with -DVELMIRA_FUZZ=ON). Any bytes in the
// account file must load without a fault: an unreadable file is kept aside and a new account
// starts. An account that did load must save and load again to the same account.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "game/player/local_save_manager.h"

namespace {

namespace fs = std::filesystem;

// One data folder per process, in memory where the system has it; removed when the fuzzer exits.
struct ScratchFolder {
  fs::path Path;
  ScratchFolder() {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    Path = base / ("velmira_save_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(Path);
    engine::DataFolder::SetSetting(Path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
};

const ScratchFolder& Folder() {
  static const ScratchFolder folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  Folder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  fs::remove_all(Folder().Path, ec);
  fs::create_directories(Folder().Path);
  engine::Prefs::ResetCurrent();

  BFLocalSaveManager store;
  store.Init();
  {
    std::ofstream out(BFLocalSaveManager::GetAccountFilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  store.LoadAccount();
  if (!store.KeptAsidePath().empty() || store.IsHackingLocalData()) return 0;

  const BFLocalData_Account loaded = store.Account();
  if (!store.SaveNow()) return 0;
  BFLocalSaveManager again;
  again.Init();
  again.LoadAccount();
  if (!(again.Account() == loaded)) std::abort();
  return 0;
}
