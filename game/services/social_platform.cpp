/*
 * Turns the static facade calls into requests to the social service and hands the results back
 * through callbacks. The service is looked up in BFOnlineServices at each step and never kept, so
 * a step has to cope with its absence. Single requests carry their state inside their callbacks;
 * only the friend list keeps state in the object, in m_Friends, while its pages come in.
 * CreateAndInit comes first, and Tick has to run regularly after it, since it pumps the service
 * and ends an overdue friend list.
 */
#include "game/services/social_platform.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/online/service_reply.h"
#include "engine/online/social_service.h"
#include "game/services/online_services.h"

namespace {

std::function<std::string(int32_t)>& TextSource() {
  static std::function<std::string(int32_t)> source;
  return source;
}

std::string Text(int32_t id) { return TextSource() ? TextSource()(id) : std::to_string(id); }

// Borrowed pointer, possibly null; it is good for the current step only, so callbacks call this
// again instead of capturing it.
engine::SocialService* Service() { return BFOnlineServices::Current().Social.get(); }

// An empty id has to be refused by hand, because all_of is true for an empty range. The unsigned
// char parameter keeps bytes above 127 from reaching isdigit as negative values, which is
// undefined.
bool IsDigits(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string Field(const engine::SocialGraphResult& result, const char* key) {
  auto it = result.Fields.find(key);
  return it == result.Fields.end() ? "" : it->second;
}

std::unique_ptr<BFPlatform_Base>& Implementation() {
  static std::unique_ptr<BFPlatform_Base> implementation;
  return implementation;
}

constexpr const char* BadIdText = "invalid user id";

}  // namespace

// Adding twice changes nothing: "123" becomes "f123" and "f123" stays. Empty text stays empty, so
// a missing id never turns into a bare "f" that looks like a user.
void SocialTextUtil::AddPrefix(std::string& text, const std::string& prefix) {
  if (text.empty() || prefix.empty() || text.rfind(prefix, 0) == 0) return;
  text.insert(0, prefix);
}

void SocialTextUtil::RemovePrefix(std::string& text, const std::string& prefix) {
  if (text.empty() || prefix.empty() || text.rfind(prefix, 0) != 0) return;
  text.erase(0, prefix.size());
}

bool SocialTextUtil::IsEmptyOrZero(const std::string& text) { return text.empty() || text == "0"; }

std::string SocialTextUtil::Truncate(const std::string& text, std::size_t length, const std::string& suffix) {
  if (text.empty() || text.size() <= length) return text;
  return text.substr(0, length) + suffix;
}

bool SocialTextUtil::IsNumberLikeChar(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == '%' || c == '+' || c == ',' || c == '-' || c == '/' ||
         c == ':' || c == '?' || c == 'k' || c == ' ' || c == '\t';
}

int32_t SocialTextUtil::CountLeadingNewlines(const std::string& text) {
  int32_t count = 0;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '\n')
      ++count;
    else if (text[i] != '\r')
      break;
  }
  return count;
}

void BFPlatform_Social::SetTextSource(std::function<std::string(int32_t)> source) { TextSource() = std::move(source); }

BFPlatform_Social::BFPlatform_Social() {
  engine::SocialService* service = Service();
  if (!service) return;
  if (service->IsInitialized()) {
    service->ActivateApp();
    return;
  }
  // The answer may come after this object is gone or another service is installed, so the lambda
  // captures nothing and asks for the service again before activating.
  service->Initialize([] {
    if (engine::SocialService* s = Service(); s && s->IsInitialized()) s->ActivateApp();
  });
}

std::string BFPlatform_Social::Bare(const std::string& id) const {
  std::string bare = id;
  SocialTextUtil::RemovePrefix(bare, UidPrefix());
  return bare;
}

void BFPlatform_Social::Login(ErrorCallback callback) {
  engine::SocialService* service = Service();
  if (!service || !service->IsInitialized()) return callback(Text(NotAvailableTextId));
  // A session with a user id answers success without a new login; one whose id is empty goes
  // through the login again.
  if (service->IsLoggedIn() && !Bare(UID()).empty()) return callback("");
  service->Login({"public_profile", "email", "user_friends"}, [callback](const engine::SocialLoginResult& r) {
    // Cancelling is tested first, so it gives the general failure text even when the service adds
    // an error. An answer with neither token nor error counts as a failure too.
    if (r.Cancelled || (!r.HasAccessToken && r.Error.empty())) return callback(Text(LoginFailedTextId));
    if (!r.Error.empty()) return callback(r.Error);
    callback("");
  });
}

void BFPlatform_Social::Logout() {
  if (engine::SocialService* service = Service(); service && service->IsLoggedIn()) service->Logout();
}

bool BFPlatform_Social::IsLoggedIn() const {
  engine::SocialService* service = Service();
  return service && service->IsLoggedIn();
}

std::string BFPlatform_Social::UID() const {
  engine::SocialService* service = Service();
  std::string id = service ? service->AccessTokenUserId() : "";
  SocialTextUtil::AddPrefix(id, UidPrefix());
  return id;
}

// Two requests in a row, first the profile and then the picture; if either fails the caller gets
// the error and no info. The info pointer refers to the lambda's own copy, so it holds only during
// the callback and must be copied to be kept.
void BFPlatform_Social::RequestMyInfo(InfoCallback callback) {
  engine::SocialService* service = Service();
  if (!service) return callback(Text(NotAvailableTextId), nullptr);
  std::string prefix = UidPrefix();
  service->GraphGet("/me", {}, [callback, prefix](const engine::SocialGraphResult& me) {
    if (!me.Error.empty()) return callback(me.Error, nullptr);
    SocialFriendInfo info;
    info.Name = Field(me, "name");
    info.UserID = Field(me, "id");
    SocialTextUtil::AddPrefix(info.UserID, prefix);
    engine::SocialService* again = Service();
    if (!again) return callback(Text(NotAvailableTextId), nullptr);
    again->GraphGet("/me/picture?width=128&height=128", {},
                    [callback, info](const engine::SocialGraphResult& picture) mutable {
                      if (!picture.Error.empty()) return callback(picture.Error, nullptr);
                      info.HasPicture = picture.HasPicture;
                      callback("", &info);
                    });
  });
}

void BFPlatform_Social::SendRequestNameByPlatformUID(const std::string& id, NameCallback callback) {
  // IsLoggedIn also proves that Service() is not null, which the request below relies on.
  if (!IsLoggedIn()) return callback(Text(NotAvailableTextId), "", "");
  std::string bare = Bare(id);
  // Digits only, because the id becomes part of the request path: "f12" goes out as "12", while
  // "12/x" is refused here.
  if (!IsDigits(bare)) return callback(BadIdText, "", "");
  Service()->GraphGet(fmt::format("{}", bare), {}, [callback, bare](const engine::SocialGraphResult& r) {
    if (!r.Error.empty()) return callback(r.Error, "", "");
    callback("", bare, Field(r, "name"));
  });
}

void BFPlatform_Social::SendRequestPictureByPlatformUID(const std::string& id, PictureCallback callback) {
  if (!IsLoggedIn()) return callback(Text(NotAvailableTextId), false);
  std::string bare = Bare(id);
  if (!IsDigits(bare)) return callback(BadIdText, false);
  Service()->GraphGet(fmt::format("/{}/picture?width=128&height=128", bare), {},
                      [callback](const engine::SocialGraphResult& r) {
                        if (!r.Error.empty()) return callback(r.Error, false);
                        callback("", r.HasPicture);
                      });
}

void BFPlatform_Social::SendRequestNameAndPictureByPlatformUID(const std::string& id, InfoCallback callback) {
  if (!IsLoggedIn()) return callback(Text(NotAvailableTextId), nullptr);
  std::string prefix = UidPrefix();
  // The name answer carries the bare id, which the picture request takes as it is; the prefix goes
  // back on for the caller. m_Alive is watched because the second request is a member call and
  // needs this object to exist.
  SendRequestNameByPlatformUID(id, [this, callback, prefix, alive = std::weak_ptr<int>(m_Alive)](
                                       const std::string& error, const std::string& bare, const std::string& name) {
    if (!error.empty()) return callback(error, nullptr);
    if (alive.expired()) return callback(Text(NotAvailableTextId), nullptr);
    SendRequestPictureByPlatformUID(bare, [callback, prefix, bare, name](const std::string& pictureError, bool has) {
      if (!pictureError.empty()) return callback(pictureError, nullptr);
      SocialFriendInfo info;
      info.UserID = bare;
      SocialTextUtil::AddPrefix(info.UserID, prefix);
      info.Name = name;
      info.HasPicture = has;
      callback("", &info);
    });
  });
}

void BFPlatform_Social::RequestFriendList(FriendsCallback callback) {
  if (!IsLoggedIn()) return callback(Text(NotAvailableTextId), nullptr);
  // One list at a time: the earlier caller still gets an answer, an error, before its slot is
  // reused.
  if (m_Friends) FinishFriends("superseded by a new request");
  m_Friends = std::make_shared<FriendRequest>();
  m_Friends->Id = ++m_NextRequest;
  m_Friends->Callback = std::move(callback);
  // One deadline for the whole list, not for each page: started at 100, the list runs out at 130.
  m_Friends->Deadline = engine::ReplyPump::Now() + FriendListTimeoutSeconds;
  RequestPage(m_Friends->Id, "");
}

void BFPlatform_Social::RequestPage(int32_t requestId, const std::string& after) {
  engine::SocialService* service = Service();
  if (!service) return FinishFriends(Text(NotAvailableTextId));
  std::map<std::string, std::string> params;
  if (!after.empty()) params["after"] = after;
  std::string prefix = UidPrefix();
  service->GraphGet("/me/friends", params,
                    [this, requestId, prefix, alive = std::weak_ptr<int>(m_Alive)](const engine::SocialGraphResult& r) {
                      // The alive test has to come first, since m_Friends may only be read while
                      // the object exists. The id then drops pages of a list that was superseded
                      // or timed out.
                      if (alive.expired() || !m_Friends || m_Friends->Id != requestId) return;
                      if (!r.Error.empty()) return FinishFriends(r.Error);
                      for (const auto& entry : r.Data) {
                        SocialFriendInfo info;
                        if (auto name = entry.find("name"); name != entry.end()) info.Name = name->second;
                        if (auto id = entry.find("id"); id != entry.end()) info.UserID = id->second;
                        SocialTextUtil::AddPrefix(info.UserID, prefix);
                        m_Friends->Friends.push_back(std::move(info));
                      }
                      if (r.NextCursor) return RequestPage(requestId, *r.NextCursor);
                      FinishFriends("");
                    });
}

// The request is taken out of m_Friends before its callback runs, so the callback may start a new
// list at once. The local pointer keeps the friends vector alive during the call. On an error the
// pages already collected are dropped.
void BFPlatform_Social::FinishFriends(const std::string& error) {
  std::shared_ptr<FriendRequest> request = std::move(m_Friends);
  m_Friends.reset();
  if (!request || !request->Callback) return;
  if (error.empty())
    request->Callback("", &request->Friends);
  else
    request->Callback(error, nullptr);
}

void BFPlatform_Social::Tick() {
  // Pumped before the deadline is tested, so a last page delivered in this very frame still
  // counts.
  if (engine::SocialService* service = Service()) service->Pump();
  if (m_Friends && engine::ReplyPump::Now() >= m_Friends->Deadline) FinishFriends("timeout");
}

void BFPlatform::CreateAndInit() {
  if (Implementation()) return;
  Implementation() = std::make_unique<BFPlatform_Social>();
  Implementation()->Initialize();
}

void BFPlatform::Release() {
  if (!Implementation()) return;
  Implementation()->Release();
  Implementation().reset();
}

bool BFPlatform::Exists() { return Implementation() != nullptr; }

// Takes ownership and destroys the former object without calling its Release; the new one is not
// initialized here either. Null leaves the facade without a platform.
void BFPlatform::SetImplementation(std::unique_ptr<BFPlatform_Base> implementation) {
  Implementation() = std::move(implementation);
}

void BFPlatform::Login(BFPlatform_Base::ErrorCallback callback) {
  // A login is worth doing without a listener, so a missing callback is replaced; the requests
  // below just return, as their answer is all they produce.
  if (!callback) callback = [](const std::string&) {};
  if (!Implementation()) return callback("");
  Implementation()->Login(std::move(callback));
}

void BFPlatform::Logout() {
  if (Implementation()) Implementation()->Logout();
}

bool BFPlatform::IsLoggedIn() { return Implementation() && Implementation()->IsLoggedIn(); }

std::string BFPlatform::UID() { return Implementation() ? Implementation()->UID() : ""; }

void BFPlatform::RequestMyInfo(BFPlatform_Base::InfoCallback callback) {
  if (!callback) return;
  if (!Implementation()) return callback("", nullptr);
  Implementation()->RequestMyInfo(std::move(callback));
}

void BFPlatform::SendRequestNameByPlatformUID(const std::string& id, BFPlatform_Base::NameCallback callback) {
  if (!callback) return;
  if (!Implementation()) return callback("", "", "");
  Implementation()->SendRequestNameByPlatformUID(id, std::move(callback));
}

void BFPlatform::SendRequestPictureByPlatformUID(const std::string& id, BFPlatform_Base::PictureCallback callback) {
  if (!callback) return;
  if (!Implementation()) return callback("", false);
  Implementation()->SendRequestPictureByPlatformUID(id, std::move(callback));
}

void BFPlatform::SendRequestNameAndPictureByPlatformUID(const std::string& id, BFPlatform_Base::InfoCallback callback) {
  if (!callback) return;
  if (!Implementation()) return callback("", nullptr);
  Implementation()->SendRequestNameAndPictureByPlatformUID(id, std::move(callback));
}

void BFPlatform::RequestFriendList(BFPlatform_Base::FriendsCallback callback) {
  if (!callback) return;
  if (!Implementation()) return callback("", nullptr);
  Implementation()->RequestFriendList(std::move(callback));
}

void BFPlatform::ShareLink() {
  if (Implementation()) Implementation()->ShareLink();
}

void BFPlatform::OnAppPause(bool paused) {
  if (Implementation()) Implementation()->OnAppPause(paused);
}

void BFPlatform::Tick() {
  if (Implementation()) Implementation()->Tick();
}
