/*
 * Replies are worked out from people and flags in memory, then delivered by the pump under the
 * current script. GraphGet computes its answer at the call, whereas Login sets m_LoggedIn only
 * when its reply runs, so a first graph call made before that Pump gets the access token error.
 * Answer changes no state and chooses by path.
 */
#include "engine/online/social_service.h"

namespace engine {

void LocalSocialService::Initialize(std::function<void()> done) {
  m_Replies.Post(m_Script, [this, refuse = m_Script.Refuses(), done = std::move(done)] {
    // A refused start clears the flag even after an earlier success; `done` carries no outcome, so
    // callers must ask IsInitialized.
    m_Initialized = !refuse;
    if (done) done();
  });
}

void LocalSocialService::Login(const std::vector<std::string>&,
                               std::function<void(const SocialLoginResult&)> callback) {
  ++m_LoginShown;
  bool cancels = m_LoginCancels;
  bool refuse = m_Script.Refuses();
  m_Replies.Post(m_Script, [this, cancels, refuse, callback = std::move(callback)] {
    SocialLoginResult result;
    // Refusal wins over cancelling, and neither touches m_LoggedIn, so an earlier login stands.
    if (refuse) {
      result.Error = "Service unavailable";
    } else if (cancels) {
      result.Cancelled = true;
    } else {
      result.HasAccessToken = true;
      m_LoggedIn = true;
    }
    if (callback) callback(result);
  });
}

void LocalSocialService::GraphGet(const std::string& path, const std::map<std::string, std::string>& params,
                                  std::function<void(const SocialGraphResult&)> callback) {
  m_Paths.push_back(path);
  // The braces set Error, the first member, and leave the rest at their defaults.
  SocialGraphResult result = m_Script.Refuses() ? SocialGraphResult{"Service unavailable"} : Answer(path, params);
  m_Replies.Post(m_Script, [result, callback = std::move(callback)] {
    if (callback) callback(result);
  });
}

SocialGraphResult LocalSocialService::Answer(const std::string& path,
                                             const std::map<std::string, std::string>& params) const {
  SocialGraphResult result;
  if (!m_LoggedIn) {
    result.Error = "An active access token must be used";
    return result;
  }
  if (path == "/me") {
    result.Fields = {{"id", m_Me.Id}, {"name", m_Me.Name}};
    return result;
  }
  if (path == "/me/friends") {
    std::size_t page = 0;
    if (auto after = params.find("after"); after != params.end()) {
      try {
        // The cursor is a page index as text, as NextCursor is written below. stoul throws on text
        // without a number or one out of range, which becomes an error reply.
        page = std::stoul(after->second);
      } catch (const std::exception&) {
        result.Error = "Invalid cursor";
        return result;
      }
    }
    if (static_cast<int>(page) == m_FailingPage) {
      result.Error = "Page unavailable";
      return result;
    }
    // With 60 friends and pages of 25, page 0 gives entries 0 to 24 and cursor "1"; page 2 gives
    // 50 to 59 and no cursor, since 75 is not below 60. Page 3 gives empty Data without an error.
    std::size_t begin = page * m_PageSize;
    for (std::size_t i = begin; i < m_Friends.size() && i < begin + m_PageSize; ++i)
      result.Data.push_back({{"id", m_Friends[i].Id}, {"name", m_Friends[i].Name}});
    if (begin + m_PageSize < m_Friends.size()) result.NextCursor = std::to_string(page + 1);
    return result;
  }
  // "/<id>/picture?..." or "/me/picture?...": a picture; "<id>": that person's name.
  if (path.find("/picture") != std::string::npos) {
    // Comes before the id lookups, so the id in a picture path is not checked.
    result.HasPicture = true;
    return result;
  }
  // Ids match the bare path: with the default Id, "1000" matches here but "/1000" does not.
  if (path == m_Me.Id) {
    result.Fields = {{"id", m_Me.Id}, {"name", m_Me.Name}};
    return result;
  }
  for (const auto& person : m_Friends)
    if (person.Id == path) {
      result.Fields = {{"id", person.Id}, {"name", person.Name}};
      return result;
    }
  result.Error = "Unsupported get request";
  return result;
}

}  // namespace engine
