#include "engine/online/store_service.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

LocalStore::LocalStore(std::filesystem::path openPurchasesFile) : m_File(std::move(openPurchasesFile)) { LoadOpen(); }

void LocalStore::Initialize(std::vector<StoreProductConfig> products, StoreListener* listener) {
  m_Catalogue = std::move(products);
  m_Listener = listener;
  bool refuse = m_InitScript.Refuses();
  m_Replies.Post(m_InitScript, [this, refuse] {
    if (!m_Listener) return;
    if (refuse) {
      m_Listener->OnInitializeFailed("PurchasingUnavailable");
      return;
    }
    m_Products.clear();
    for (const auto& config : m_Catalogue) m_Products.push_back(Describe(config.Id));
    m_Initialized = true;
    m_Listener->OnInitialized();
    // Purchases paid in an earlier run and never confirmed come again.
    std::vector<StoreProduct> open = m_Open;
    for (const auto& purchase : open) {
      StoreProduct again = Describe(purchase.Id);
      again.TransactionId = purchase.TransactionId;
      again.Receipt = purchase.Receipt;
      Deliver(again);
    }
  });
}

StoreProduct LocalStore::Describe(const std::string& productId) const {
  StoreProduct product;
  product.Id = productId;
  for (const auto& config : m_Catalogue)
    if (config.Id == productId) product.Type = config.Type;
  auto price = m_Prices.find(productId);
  product.AvailableToPurchase = price != m_Prices.end();
  if (price != m_Prices.end()) {
    product.LocalizedPriceString = price->second.Text;
    product.LocalizedPrice = price->second.Value;
    product.IsoCurrencyCode = price->second.Currency;
    product.LocalizedTitle = price->second.Title;
  }
  return product;
}

StoreProduct LocalStore::NewPurchase(const std::string& productId) {
  StoreProduct purchase = Describe(productId);
  purchase.TransactionId = "LOCAL." + std::to_string(m_NextTransaction++);
  nlohmann::json payload = {
      {"json", nlohmann::json{{"productId", productId}, {"orderId", purchase.TransactionId}}.dump()},
      {"signature", ""}};
  nlohmann::json receipt = {{"Store", "Local"}, {"TransactionID", purchase.TransactionId}, {"Payload", payload.dump()}};
  purchase.Receipt = receipt.dump();
  return purchase;
}

void LocalStore::InitiatePurchase(const std::string& productId) {
  Outcome outcome = m_Outcome;
  std::string reason = m_RefusalReason;
  m_Replies.Post(m_PurchaseScript, [this, productId, outcome, reason] {
    if (!m_Listener) return;
    bool known = std::any_of(m_Products.begin(), m_Products.end(),
                             [&](const StoreProduct& p) { return p.Id == productId && p.AvailableToPurchase; });
    if (!m_Initialized || !known) {
      m_Listener->OnPurchaseFailed(Describe(productId), "ProductUnavailable");
      return;
    }
    switch (outcome) {
      case Outcome::Refuse:
        m_Listener->OnPurchaseFailed(Describe(productId), reason);
        return;
      case Outcome::Defer:
        m_Deferred.push_back(productId);
        m_Listener->OnPurchaseDeferred(Describe(productId));
        return;
      case Outcome::Pay: {
        StoreProduct purchase = NewPurchase(productId);
        m_Open.push_back(purchase);
        SaveOpen();
        Deliver(purchase);
        return;
      }
    }
  });
}

void LocalStore::Deliver(StoreProduct purchase) {
  if (!m_Listener) return;
  if (m_Listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(purchase);
}

void LocalStore::ConfirmPendingPurchase(const StoreProduct& purchase) {
  auto it = std::find_if(m_Open.begin(), m_Open.end(),
                         [&](const StoreProduct& p) { return p.TransactionId == purchase.TransactionId; });
  if (it == m_Open.end()) return;
  m_Open.erase(it);
  ++m_Confirmed;
  SaveOpen();
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
  bool ok = m_SupportsRestore && m_Initialized;
  m_Replies.Post(m_PurchaseScript, [this, ok, done = std::move(done)] {
    if (ok) {
      std::vector<StoreProduct> open = m_Open;
      for (auto& purchase : open) Deliver(purchase);
    }
    if (done) done(ok);
  });
}

void LocalStore::CompleteDeferred() {
  std::vector<std::string> deferred;
  deferred.swap(m_Deferred);
  for (const auto& productId : deferred) {
    StoreProduct purchase = NewPurchase(productId);
    m_Open.push_back(purchase);
    SaveOpen();
    m_Replies.Post(m_PurchaseScript, [this, purchase] { Deliver(purchase); });
  }
}

void LocalStore::Refund(const std::string& transactionId) {
  StoreProduct refunded;
  refunded.TransactionId = transactionId;
  auto it = std::find_if(m_Open.begin(), m_Open.end(),
                         [&](const StoreProduct& p) { return p.TransactionId == transactionId; });
  if (it != m_Open.end()) {
    refunded = *it;
    m_Open.erase(it);
    SaveOpen();
  }
  m_Replies.Post(m_PurchaseScript, [this, refunded] {
    if (m_Listener) m_Listener->OnPurchaseRefunded(refunded);
  });
}

void LocalStore::DeliverForeign(const std::string& productId) {
  StoreProduct purchase = NewPurchase(productId);
  m_Open.push_back(purchase);
  SaveOpen();
  m_Replies.Post(m_PurchaseScript, [this, purchase] { Deliver(purchase); });
}

void LocalStore::LoadOpen() {
  if (m_File.empty()) return;
  FileRead read = ReadRegularFile(m_File);
  if (read.fault == FileRead::Fault::Missing) return;
  if (!read) {
    LogWarning("store: open purchases in '{}' do not read (it {}); starting without them", m_File.string(), read.error);
    return;
  }
  try {
    nlohmann::json doc = nlohmann::json::parse(read.bytes);
    m_NextTransaction = doc.value("next", int64_t{1});
    for (const auto& entry : doc.at("open")) {
      StoreProduct purchase;
      purchase.Id = entry.at("id").get<std::string>();
      purchase.TransactionId = entry.at("transaction").get<std::string>();
      purchase.Receipt = entry.at("receipt").get<std::string>();
      m_Open.push_back(std::move(purchase));
    }
  } catch (const std::exception& error) {
    // The store's own bookkeeping; a real store would still hold the purchases on its side.
    LogWarning("store: open purchases in '{}' do not read ({}); starting without them", m_File.string(), error.what());
    m_Open.clear();
  }
}

void LocalStore::SaveOpen() const {
  if (m_File.empty()) return;
  nlohmann::json open = nlohmann::json::array();
  for (const auto& purchase : m_Open)
    open.push_back({{"id", purchase.Id}, {"transaction", purchase.TransactionId}, {"receipt", purchase.Receipt}});
  nlohmann::json doc = {{"next", m_NextTransaction}, {"open", open}};
  std::filesystem::path temporary = m_File;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << doc.dump();
    if (!out) {
      LogWarning("store: cannot write '{}'", temporary.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, m_File, error);
  if (error) LogWarning("store: cannot replace '{}': {}", m_File.string(), error.message());
}

}  // namespace engine
