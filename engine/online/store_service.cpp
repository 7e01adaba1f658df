/*
 * Plays a store that answers through a reply queue: a call such as InitiatePurchase captures the
 * scripted outcome, posts a lambda to m_Replies, and Pump hands the answer to the listener. A
 * payment goes through NewPurchase, RecordPaid and then Deliver, so it sits in m_Open and has been
 * saved before the listener hears of it. It leaves the list through ConfirmPendingPurchase or
 * Refund. SaveOpen writes the whole list, LoadOpen reads it back at construction, and Initialize
 * delivers what was left over. A failed save of a confirmation or refund leaves m_Unsaved set, and
 * Pump then saves again.
 */
#include "engine/online/store_service.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>

#include <fmt/format.h>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A series no earlier start used, whatever became of the file: randomness makes it new, the
// time in front keeps ids in the order they were issued.
std::string FreshSeries() {
  std::random_device device;
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return fmt::format("{:08x}{:08x}{:08x}", static_cast<uint64_t>(seconds), device(), device());
}

}  // namespace

LocalStore::LocalStore(std::filesystem::path openPurchasesFile)
    : m_File(std::move(openPurchasesFile)), m_Series(FreshSeries()) {
  // Called from the body because KeepUnreadableFile uses m_Series, which has to be built by then.
  LoadOpen();
}

void LocalStore::Pump() {
  if (m_Unsaved) SaveOpen();
  m_Replies.Pump();
}

void LocalStore::Initialize(std::vector<StoreProductConfig> products, StoreListener* listener) {
  m_Catalogue = std::move(products);
  m_Listener = listener;
  // Read now and captured, so a script set while the answer waits does not change whether it
  // refuses.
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
    // Walks a copy: Deliver can reach ConfirmPendingPurchase, which erases from m_Open and would
    // invalidate the iteration.
    for (const auto& purchase : open) {
      // The file holds id, transaction and receipt, so type and price are filled in from the
      // present catalogue and price table.
      StoreProduct again = Describe(purchase.Id);
      again.TransactionId = purchase.TransactionId;
      again.Receipt = purchase.Receipt;
      Deliver(again);
    }
  });
}

// An id the catalogue lacks still gets a product, with the default type Consumable. One without a
// price is marked unavailable and keeps empty price fields.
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

// The counter moves on even when RecordPaid fails afterwards, so a number is skipped rather than
// reused: if the id ending in .1 is not recorded, the next one ends in .2.
StoreProduct LocalStore::NewPurchase(const std::string& productId) {
  StoreProduct purchase = Describe(productId);
  purchase.TransactionId = fmt::format("LOCAL.{}.{}", m_Series, m_NextTransaction++);
  // JSON text nested in JSON text: a reader parses the receipt, then its Payload string, then the
  // "json" string inside that to reach orderId, which equals TransactionID.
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
    // Availability is the one stored when Initialize was answered; a price set after that does not
    // open the product here.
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
        // Recorded before it is delivered: if the program stops in between, the next start finds
        // the purchase in the file and delivers it again.
        if (!RecordPaid(purchase)) {
          m_Listener->OnPurchaseFailed(Describe(productId), NotRecordedReason);
          return;
        }
        Deliver(purchase);
        return;
      }
    }
  });
}

// Takes the purchase by value, so it stays valid while ConfirmPendingPurchase erases the matching
// entry of m_Open.
void LocalStore::Deliver(StoreProduct purchase) {
  if (!m_Listener) return;
  if (m_Listener->ProcessPurchase(purchase) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(purchase);
}

bool LocalStore::ConfirmPendingPurchase(const StoreProduct& purchase) {
  auto it = std::find_if(m_Open.begin(), m_Open.end(),
                         [&](const StoreProduct& p) { return p.TransactionId == purchase.TransactionId; });
  // Nothing left to close, as when the listener confirmed inside ProcessPurchase and then returned
  // Complete. It is not counted twice, and the result tells whether the file is up to date.
  if (it == m_Open.end()) return !m_Unsaved;
  m_Open.erase(it);
  ++m_Confirmed;
  return SaveOpen();
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
  // Settled at the time of the call: a restore asked for before initialisation reports false even
  // if initialisation finishes before the answer.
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
  // Emptied first, so that products which cannot be recorded can go back into m_Deferred while
  // this list is walked.
  deferred.swap(m_Deferred);
  for (const auto& productId : deferred) {
    StoreProduct purchase = NewPurchase(productId);
    if (!RecordPaid(purchase)) {
      m_Deferred.push_back(productId);
      continue;
    }
    m_Replies.Post(m_PurchaseScript, [this, purchase] { Deliver(purchase); });
  }
}

void LocalStore::Refund(const std::string& transactionId) {
  StoreProduct refunded;
  refunded.TransactionId = transactionId;
  auto it = std::find_if(m_Open.begin(), m_Open.end(),
                         [&](const StoreProduct& p) { return p.TransactionId == transactionId; });
  // A purchase no longer open is still reported, but with its transaction id alone; an open one is
  // reported with its full record.
  if (it != m_Open.end()) {
    refunded = *it;
    m_Open.erase(it);
    SaveOpen();  // a failure is written again at the next Pump
  }
  m_Replies.Post(m_PurchaseScript, [this, refunded] {
    if (m_Listener) m_Listener->OnPurchaseRefunded(refunded);
  });
}

bool LocalStore::DeliverForeign(const std::string& productId) {
  StoreProduct purchase = NewPurchase(productId);
  // Neither the catalogue nor m_Initialized is checked. With no listener yet, Deliver does nothing
  // and the purchase stays open until Initialize delivers it.
  if (!RecordPaid(purchase)) return false;
  m_Replies.Post(m_PurchaseScript, [this, purchase] { Deliver(purchase); });
  return true;
}

bool LocalStore::RecordPaid(const StoreProduct& purchase) {
  // A failed write leaves the file as it was; only the ids counted on stay spent.
  const bool unsaved = m_Unsaved;
  m_Open.push_back(purchase);
  if (SaveOpen()) return true;
  m_Open.pop_back();
  // m_Open is back to its earlier content, so a retry is due only if an earlier change was already
  // waiting.
  m_Unsaved = unsaved;
  return false;
}

void LocalStore::LoadOpen() {
  if (m_File.empty()) return;
  AtomicFile::RemoveStaleTemps(m_File);
  std::vector<char> bytes;
  AtomicFile::Result read = AtomicFile::Read(m_File, bytes);
  if (!read.Ok()) {
    // A missing file or folder is an ordinary first start; other read errors may hide purchases,
    // so the file is moved aside before a save can replace it.
    if (read.Error != ENOENT && read.Error != ENOTDIR) KeepUnreadableFile(read.Message());
    return;
  }
  if (bytes.empty()) return;  // nothing to keep: a first start, or a write that never got its bytes
  try {
    nlohmann::json doc = nlohmann::json::parse(bytes.begin(), bytes.end());
    // Filled apart from m_Open, so an entry that throws halfway leaves no partial list behind.
    std::vector<StoreProduct> open;
    for (const auto& entry : doc.at("open")) {
      StoreProduct purchase;
      purchase.Id = entry.at("id").get<std::string>();
      purchase.TransactionId = entry.at("transaction").get<std::string>();
      purchase.Receipt = entry.at("receipt").get<std::string>();
      open.push_back(std::move(purchase));
    }
    m_Open = std::move(open);
  } catch (const std::exception& error) {
    m_Open.clear();
    KeepUnreadableFile(error.what());
  }
}

void LocalStore::KeepUnreadableFile(const std::string& reason) {
  // The store's own bookkeeping; a real store would still hold the purchases on its side. The
  // file is kept for a look by hand.
  std::filesystem::path aside = m_File;
  // The series differs between starts, so a file set aside earlier is not overwritten.
  aside += ".unreadable-" + m_Series;
  AtomicFile::Result moved = AtomicFile::MoveAside(m_File, aside);
  LogWarning("store: open purchases in '{}' do not read ({}); starting without them{}", m_File.string(), reason,
             moved.Ok() ? fmt::format(", the file kept as '{}'", aside.string()) : std::string());
}

bool LocalStore::SaveOpen() {
  if (m_File.empty()) {
    m_Unsaved = false;
    return true;
  }
  // An empty list is written too, as {"open":[]}; otherwise the last confirmed purchase would
  // return at the next start.
  nlohmann::json open = nlohmann::json::array();
  for (const auto& purchase : m_Open)
    open.push_back({{"id", purchase.Id}, {"transaction", purchase.TransactionId}, {"receipt", purchase.Receipt}});
  const std::string text = nlohmann::json{{"open", open}}.dump();
  AtomicFile::Result written;
  if (std::filesystem::path folder = m_File.parent_path(); !folder.empty()) written = AtomicFile::MakeFolder(folder);
  if (written.Ok()) written = AtomicFile::Write(m_File, text);
  if (!written.Ok()) {
    // Pump may come here every frame while the disk refuses, so the warning appears once until a
    // save succeeds.
    if (!m_SaveFailing)
      LogWarning("store: cannot record the open purchases in '{}' ({}); the file keeps what it held", m_File.string(),
                 written.Message());
    m_SaveFailing = true;
    m_Unsaved = true;
    return false;
  }
  if (m_SaveFailing) LogInfo("store: the open purchases are recorded in '{}' again", m_File.string());
  m_SaveFailing = false;
  m_Unsaved = false;
  return true;
}

}  // namespace engine
