/*
 * Static methods work on process-wide state: an atomic flag for reachability and a mutex-guarded
 * list of accepted addresses. OpenUrl checks the scheme first, then logs and records the address.
 */
#include "engine/online/network.h"

#include <atomic>
#include <mutex>

#include "engine/core/log.h"

namespace engine {
namespace {

std::atomic<bool> g_Reachable{true};

struct Opened {
  std::mutex mutex;
  std::vector<std::string> urls;
};

// Built on first use, so static initialisation order between source files doesn't matter; the
// language makes that first call thread-safe.
Opened& OpenedState() {
  static Opened opened;
  return opened;
}

bool IsWebAddress(const std::string& url) {
  for (const char* scheme : {"https://", "http://"}) {
    const std::string prefix(scheme);
    if (url.size() > prefix.size() && url.compare(0, prefix.size(), prefix) == 0) return true;
  }
  return false;
}

}  // namespace

InternetReachability Network::Reachability() {
  return g_Reachable.load() ? InternetReachability::ViaLocalArea : InternetReachability::NotReachable;
}

void Network::SetReachable(bool reachable) { g_Reachable.store(reachable); }

bool Network::OpenUrl(const std::string& url) {
  if (!IsWebAddress(url)) {
    LogWarning("browser: \"{}\" is no web address; not opened", url);
    return false;
  }
  LogInfo("browser: would open {}", url);
  Opened& o = OpenedState();
  std::lock_guard lock(o.mutex);
  o.urls.push_back(url);
  return true;
}

std::vector<std::string> Network::OpenedUrls() {
  Opened& o = OpenedState();
  std::lock_guard lock(o.mutex);
  // Copied while the lock is held, so later calls don't alter the caller's list.
  return o.urls;
}

void Network::ResetForTests() {
  g_Reachable.store(true);
  Opened& o = OpenedState();
  std::lock_guard lock(o.mutex);
  o.urls.clear();
}

}  // namespace engine
