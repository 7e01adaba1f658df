#pragma once
// Remote configuration, and its local stand-in: the values it "fetches" are set by the app or a
// test; defaults apply until a fetch succeeds.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/online/service_reply.h"

namespace engine {

class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;
  virtual void SetDefaults(std::map<std::string, int64_t> defaults, std::function<void()> done) = 0;
  // `done(true)` when new values were activated.
  virtual void FetchAndActivate(std::function<void(bool)> done) = 0;
  // The activated value, else the default, else 0.
  virtual int64_t GetLong(const std::string& key) const = 0;
  virtual void Pump() = 0;
};

class LocalRemoteConfig : public RemoteConfigService {
 public:
  void SetDefaults(std::map<std::string, int64_t> defaults, std::function<void()> done) override;
  void FetchAndActivate(std::function<void(bool)> done) override;
  int64_t GetLong(const std::string& key) const override;
  void Pump() override { m_Replies.Pump(); }

  // What the next fetch brings.
  void SetRemoteValue(const std::string& key, int64_t value) { m_Remote[key] = value; }
  // A refused fetch activates nothing.
  void SetScript(ReplyScript script) { m_Script = script; }
  int FetchCount() const { return m_Fetches; }

 private:
  std::map<std::string, int64_t> m_Defaults;
  std::map<std::string, int64_t> m_Remote;
  std::map<std::string, int64_t> m_Active;
  ReplyScript m_Script;
  int m_Fetches = 0;
  ReplyPump m_Replies;
};

}  // namespace engine
