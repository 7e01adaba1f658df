// Saving and loading a large account: every stage cleared, 200 mails, full inventories, every
// quest group, kitchen decoration and tutorial. Save is the whole durable write (two flushes to
// the disk); Encode is its share before the disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/json.h"
#include "game/player/local_save_manager.h"
#include "game/player/save_scrambler.h"

namespace {

// Fills one large account in memory and measures it three ways: written through the save manager,
// turned into scrambled JSON without touching the disk, and loaded back. The save and load runs
// work in a temporary folder that has to be set as the data folder before the store is
// initialised. LargeAccount builds the same data on each call, so the three figures describe the
// same content.
BFLocalData_Account LargeAccount() {
  BFLocalData_Account a;
  BFLocalUserData& u = a.UserData;
  u.UserID = "n4829301746";
  u.CreateVersion = "1.4.2";
  u.Gold = 987654;
  u.BestClearStageLevel = 3000;
  u.TotalStarCount = 9000;
  u.ContinueTicket = 99;
  for (int32_t i = 0; i < 3; ++i) *u.RuneCount(i) = *u.BoostCount(i) = 999;
  for (int32_t i = 0; i < 12; ++i) *u.WeaponCount(i) = 1;
  // Ids 1 to 200 are distinct, odd ones carry drop items, and the amount cycles through 1 to 9 (i
  // = 8 gives 9, i = 9 gives 1). BM_LoadLargeAccount checks for this count, so change both
  // together.
  for (int32_t i = 1; i <= 200; ++i)
    a.MailData.AddMail({i, "sender" + std::to_string(i),
                        i % 2 ? BFMailItemType::RewardDropItem : BFMailItemType::RewardItem, 1'790'000'000LL + i,
                        604800, 1 + i % 9, std::to_string(216000 + i)});
  for (uint32_t i = 1; i <= 120; ++i) a.KitchenData.AddKitchenDeco({900000 + i, static_cast<int32_t>(i % 4)});
  BFLocalOnlyClientData& c = a.OnlyClientData;
  c.LastTryStageLevel = 3000;
  c.InfiniteStageLevel = 500;
  for (int32_t g = 1; g <= 12; ++g) c.QuestList.push_back({g, static_cast<uint32_t>(700000 + g), 50, true, false});
  for (uint32_t w = 0; w < 12; ++w) c.NewWeaponIDList.push_back(216000 + w);
  for (uint32_t t = 1; t <= 150; ++t) a.TutorialData.AddCompleteTutorial(500000 + t);
  return a;
}

class SaveFolder {
 public:
  SaveFolder() {
    // mkdtemp overwrites the six X characters in place, so the pattern needs a writable buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-bench-XXXXXX").string();
    m_Root = mkdtemp(pattern.data());
    engine::DataFolder::SetSetting(m_Root);
  }
  ~SaveFolder() {
    // The setting goes first, so it doesn't name a folder that is already deleted.
    engine::DataFolder::Reset();
    std::error_code ec;
    // The error_code overload reports failure without throwing, which would end the program from a
    // destructor.
    std::filesystem::remove_all(m_Root, ec);
  }

 private:
  std::filesystem::path m_Root;
};

void BM_SaveLargeAccount(benchmark::State& state) {
  // Declared before the store, so it is destroyed after it and the directory outlives the store.
  SaveFolder folder;
  BFLocalSaveManager store;
  store.Init();
  store.Account() = LargeAccount();
  for (auto _ : state) {
    store.MarkDirty();
    if (!store.Flush()) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(std::filesystem::file_size(BFLocalSaveManager::GetAccountFilePath())));
}
BENCHMARK(BM_SaveLargeAccount)->Unit(benchmark::kMillisecond);

void BM_EncodeLargeAccount(benchmark::State& state) {
  const BFLocalData_Account account = LargeAccount();
  for (auto _ : state) {
    // Encoded anew in each iteration because the scrambler works in place; reusing the text would
    // scramble already scrambled bytes.
    std::string text = engine::ToJson(account);
    BFSaveScrambler::Scramble(std::span<char>(text.data(), text.size()), SaveCipherKeys::SaveScrambleKey());
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_EncodeLargeAccount)->Unit(benchmark::kMillisecond);

void BM_LoadLargeAccount(benchmark::State& state) {
  SaveFolder folder;
  BFLocalSaveManager store;
  store.Init();
  store.Account() = LargeAccount();
  // Puts the file on disk outside the timed loop, so the loop measures loading alone.
  store.SaveNow();
  for (auto _ : state) {
    store.LoadAccount();
    if (store.Account().MailData.MailCount() != 200) state.SkipWithError("load failed");
  }
}
BENCHMARK(BM_LoadLargeAccount)->Unit(benchmark::kMillisecond);

}  // namespace
