// libFuzzer entry for the local store's file of open purchases (built with -DVELMIRA_FUZZ=ON).
// The input is the file; the store reads it as at a start, delivers what it holds once it is
// initialised, and sells one more product. Any file must read without a fault. Every purchase
// the store delivers is confirmed, and then nothing is open any more, also for the next start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/online/store_service.h"
#include "fuzz/scratch_folder.h"

namespace {

constexpr const char* kProduct = "velmira.gold.small";

const FuzzScratchFolder& Folder() {
  static const FuzzScratchFolder folder("open_purchases");
  return folder;
}

// Keeps every purchase open, as the game does until its grant is saved.
class Buyer : public engine::StoreListener {
 public:
  std::vector<engine::StoreProduct> Delivered;

  void OnInitialized() override {}
  void OnInitializeFailed(const std::string&) override {}
  engine::PurchaseProcessingResult ProcessPurchase(const engine::StoreProduct& purchase) override {
    Delivered.push_back(purchase);
    return engine::PurchaseProcessingResult::Pending;
  }
  void OnPurchaseFailed(const engine::StoreProduct&, const std::string&) override {}
  void OnPurchaseDeferred(const engine::StoreProduct&) override {}
  void OnPurchaseRefunded(const engine::StoreProduct&) override {}
};

void ConfirmAll(engine::LocalStore& store, Buyer& buyer) {
  for (const auto& purchase : buyer.Delivered) store.ConfirmPendingPurchase(purchase);
  buyer.Delivered.clear();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Folder().Empty();
  const std::filesystem::path file = Folder().Path() / "store_open_purchases.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  {
    engine::LocalStore store(file);
    const size_t open = store.OpenPurchases().size();
    store.SetPrice(kProduct, {"$0.99", 0.99, "USD", "Gold"});
    Buyer buyer;
    store.Initialize({{kProduct, engine::StoreProductType::Consumable, "Local"}}, &buyer);
    store.Pump();
    if (buyer.Delivered.size() != open) std::abort();
    ConfirmAll(store, buyer);
    store.InitiatePurchase(kProduct);
    store.Pump();
    if (buyer.Delivered.size() != 1) std::abort();
    ConfirmAll(store, buyer);
    if (!store.OpenPurchases().empty()) std::abort();
  }
  engine::LocalStore next(file);
  if (!next.OpenPurchases().empty()) std::abort();
  return 0;
}
