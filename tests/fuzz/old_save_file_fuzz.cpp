// libFuzzer entry for the earlier game's account file, which the store converts when it finds
// no account of its own (built with -DVELMIRA_FUZZ=ON). The input is the old file's plain JSON
// text (account_file_input.h). Any file must load without a fault; the old file is only ever
// read, whatever becomes of it; an account converted from it must save and load again to the
// same account. A chest table is loaded, so the old star chest converts as in the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "fuzz/account_file_input.h"
#include "fuzz/scratch_folder.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"
#include "game/player/local_save_manager.h"

namespace {

const FuzzScratchFolder& Folder() {
  static const FuzzScratchFolder folder("old_save");
  return folder;
}

std::shared_ptr<BFChestCategory> ChestTable() {
  auto chests = std::make_shared<BFChestCategory>();
  for (int32_t stars : {20, 40, 60, 80}) {
    auto chest = std::make_shared<BFChestData>();
    chest->MaxStarCount = chest->MaxStarCount02 = stars;
    chests->OldStarChestList.push_back(chest);
  }
  for (int32_t stars : {30, 60, 100}) {
    auto chest = std::make_shared<BFChestData>();
    chest->MaxStarCount = stars;
    chest->MaxStarCount02 = stars + stars / 2;
    chests->NewStarChestList.push_back(chest);
  }
  return chests;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  engine::DataFolder::SetSetting(Folder().Path());
  BFSingleton<BFChestCategory>::SetInstance(ChestTable());
  DecodeTally::Start("old_save_file");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Folder().Empty();
  engine::Prefs::ResetCurrent();

  BFLocalSaveManager store;
  store.Init();
  const std::filesystem::path oldFile = BFLocalSaveManager::GetOldAccountFilePath();
  WriteScrambledSave(oldFile, data, size);
  const std::string oldBytes = SlurpFile(oldFile);
  store.LoadAccount();
  DecodeTally::Count(!store.DamagedSave());
  const bool converted = !store.DamagedSave();
  const BFLocalData_Account loaded = store.Account();
  const bool saved = store.SaveNow();
  if (SlurpFile(oldFile) != oldBytes) std::abort();
  if (!converted || !saved) return 0;

  BFLocalSaveManager again;
  again.Init();
  again.LoadAccount();
  if (again.DamagedSave() || !(again.Account() == loaded)) std::abort();
  return 0;
}
