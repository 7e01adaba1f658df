/*
 * Lookups read activated values first, then defaults; a successful fetch replaces the activated
 * map with a copy of the remote one.
 */
#include "engine/online/remote_config.h"

namespace engine {

void LocalRemoteConfig::SetDefaults(std::map<std::string, int64_t> defaults, std::function<void()> done) {
  m_Defaults = std::move(defaults);
  // The empty script means Answer, so m_Script can't refuse or delay this reply.
  m_Replies.Post({}, [done = std::move(done)] {
    if (done) done();
  });
}

void LocalRemoteConfig::FetchAndActivate(std::function<void(bool)> done) {
  ++m_Fetches;
  // Fixed at the call, whereas m_Remote is read when the reply runs.
  bool refuse = m_Script.Refuses();
  m_Replies.Post(m_Script, [this, refuse, done = std::move(done)] {
    if (!refuse) m_Active = m_Remote;
    if (done) done(!refuse);
  });
}

int64_t LocalRemoteConfig::GetLong(const std::string& key) const {
  if (auto it = m_Active.find(key); it != m_Active.end()) return it->second;
  if (auto it = m_Defaults.find(key); it != m_Defaults.end()) return it->second;
  return 0;
}

}  // namespace engine
