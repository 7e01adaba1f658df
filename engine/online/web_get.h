#pragma once
// HTTP GET, and its local stand-in: pages are set by address; an address without a page answers
// "404 Not Found". There is no network behind it. The caller owns the time-out: a stand-in told
// never to answer behaves like a request that hangs.
#include <functional>
#include <map>
#include <string>

#include "engine/online/service_reply.h"

namespace engine {

class WebGetService {
 public:
  // `error` is empty on success.
  using Callback = std::function<void(const std::string& error, const std::string& body)>;
  virtual ~WebGetService() = default;
  virtual void Get(const std::string& url, Callback callback) = 0;
  virtual void Pump() = 0;
};

class LocalWebGet : public WebGetService {
 public:
  void Get(const std::string& url, Callback callback) override;
  void Pump() override { m_Replies.Pump(); }

  void SetPage(const std::string& url, std::string body) { m_Pages[url] = std::move(body); }
  // A refused request answers "Cannot connect to destination host".
  void SetScript(ReplyScript script) { m_Script = script; }

  int RequestCount() const { return m_Requests; }
  const std::string& LastUrl() const { return m_LastUrl; }
  void JoinWorkers() { m_Replies.JoinWorkers(); }

 private:
  std::map<std::string, std::string> m_Pages;
  ReplyScript m_Script;
  int m_Requests = 0;
  std::string m_LastUrl;
  ReplyPump m_Replies;
};

}  // namespace engine
