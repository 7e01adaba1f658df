/*
 * Settles the answer when Get is called, a refusing script before the page table, so a later
 * SetPage leaves a waiting reply unchanged.
 */
#include "engine/online/web_get.h"

namespace engine {

void LocalWebGet::Get(const std::string& url, Callback callback) {
  ++m_Requests;
  m_LastUrl = url;
  std::string error;
  std::string body;
  if (m_Script.Refuses()) {
    error = "Cannot connect to destination host";
  } else if (auto page = m_Pages.find(url); page != m_Pages.end()) {
    body = page->second;
  } else {
    error = "404 Not Found";
  }
  m_Replies.Post(m_Script, [callback = std::move(callback), error, body] {
    if (callback) callback(error, body);
  });
}

}  // namespace engine
