/*
 * Learns the version on the store page and compares it with the running one.
 * BFStoreVersionCheck::Tick starts a fetch through the shared helper, the helper's own Tick
 * delivers or ends it, and the callback fills m_StoreVersion for NeedsUpdate; both Ticks must
 * therefore run.
 */
#include "game/services/store_version_check.h"

#include <cctype>
#include <regex>

#include <fmt/format.h>

#include "engine/online/service_reply.h"
#include "engine/online/web_get.h"
#include "game/core/app_environment.h"
#include "game/services/online_hub.h"
#include "game/services/online_services.h"

BFAppVersionGetterHelper& BFAppVersionGetterHelper::Instance() {
  static BFAppVersionGetterHelper helper;
  return helper;
}

void BFAppVersionGetterHelper::CheckVersionCheck(const std::string& address,
                                                 std::function<void(const std::string&)> callback) {
  if (!callback) return;
  engine::WebGetService* web = BFOnlineServices::Current().Web.get();
  if (address.empty() || address.rfind("https://", 0) != 0 || !web) {
    callback("");
    return;
  }
  // A newer request takes the slot of an older one, whose callback is then never called; the
  // number makes its late answer fall through.
  int request = ++m_Request;
  m_Callback = std::move(callback);
  m_Deadline = engine::ReplyPump::Now() + TimeoutSeconds;
  web->Get(address, [this, request](const std::string& error, const std::string& body) {
    if (request != m_Request || !m_Callback) return;  // ended by the time-out
    auto answer = std::move(m_Callback);
    m_Callback = nullptr;
    bool usable = error.empty() && !body.empty() && body.size() <= MaxPageBytes;
    answer(usable ? ExtractVersion(body) : "");
  });
}

void BFAppVersionGetterHelper::Tick() {
  if (engine::WebGetService* web = BFOnlineServices::Current().Web.get()) web->Pump();
  if (m_Callback && engine::ReplyPump::Now() >= m_Deadline) {
    // Emptied before the call, so the callback may start another check; the new number turns away
    // an answer that still comes.
    auto callback = std::move(m_Callback);
    m_Callback = nullptr;
    ++m_Request;
    callback("");
  }
}

std::string BFAppVersionGetterHelper::ExtractVersion(const std::string& page) {
  try {
    // First the whole cell, then the number in it, so a version elsewhere on the page is not
    // picked: a cell with 1.4.12 gives "1.4.12".
    static const std::regex cell("<span class=\"htlgb\">[0-9]{1,3}[.][0-9]{1,3}[.][0-9]{1,3}<",
                                 std::regex::ECMAScript | std::regex::icase);
    static const std::regex version("[0-9]{1,3}[.][0-9]{1,3}[.][0-9]{1,3}");
    std::smatch found;
    if (!std::regex_search(page, found, cell)) return "";
    std::string text = found.str();
    std::smatch number;
    if (!std::regex_search(text, number, version)) return "";
    return number.str();
  } catch (const std::exception&) {
    return "";
  }
}

void BFStoreVersionCheck::Tick(const std::string& address) {
  BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get();
  if (!hub || !hub->IsNeedOnceGetStoreVersion()) return;
  BFAppVersionGetterHelper::Instance().CheckVersionCheck(
      address, [this](const std::string& version) { m_StoreVersion = version; });
}

bool BFStoreVersionCheck::NeedsUpdate() {
  BFAnalytics_OnlineHub* hub = BFAnalytics_OnlineHub::Get();
  if (!hub || !hub->CheckVersion() || m_IsUpToDate || m_StoreVersion.empty()) return false;
  // Any difference counts, not only a higher number: 1.4.0 in the store and 1.5.0 here gives true.
  // Once equal, the flag stays set and later calls return false.
  if (m_StoreVersion != BFAppEnvironment::AppVersion) return true;
  m_IsUpToDate = true;
  return false;
}
