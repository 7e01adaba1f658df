#pragma once
// The social platform: login, the current user's id, profiles and pictures by id, the friend
// list fetched page by page, and sharing a link. The facade answers every call, with "not
// supported" texts when no platform is there. Every callback comes on the main thread; its first
// value is an error text, empty on success. Ids leaving the platform carry the prefix "f"; ids
// going into a request lose it first, and only ids of digits are sent.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SocialFriendInfo {
  std::string UserID;  // with the platform prefix
  std::string Name;
  bool HasPicture = false;
};

class SocialTextUtil {
 public:
  static void AddPrefix(std::string& text, const std::string& prefix);
  static void RemovePrefix(std::string& text, const std::string& prefix);
  static bool IsEmptyOrZero(const std::string& text);
  static std::string Truncate(const std::string& text, std::size_t length, const std::string& suffix);
  static bool IsNumberLikeChar(char c);
  static int32_t CountLeadingNewlines(const std::string& text);
};

class BFPlatform_Base {
 public:
  using ErrorCallback = std::function<void(const std::string& error)>;
  using InfoCallback = std::function<void(const std::string& error, const SocialFriendInfo* info)>;
  using NameCallback = std::function<void(const std::string& error, const std::string& id, const std::string& name)>;
  using PictureCallback = std::function<void(const std::string& error, bool hasPicture)>;
  using FriendsCallback = std::function<void(const std::string& error, const std::vector<SocialFriendInfo>* friends)>;

  virtual ~BFPlatform_Base() = default;
  virtual void Initialize() {}
  virtual void Release() {}
  virtual void OnAppPause(bool) {}
  virtual void Login(ErrorCallback callback) { callback("not support"); }
  virtual void Logout() {}
  virtual bool IsLoggedIn() const { return false; }
  virtual std::string UID() const { return ""; }
  virtual std::string UidPrefix() const { return ""; }
  virtual void RequestMyInfo(InfoCallback callback) { callback("not support", nullptr); }
  virtual void SendRequestNameByPlatformUID(const std::string& id, NameCallback callback) {
    callback("not suport", id, "");
  }
  virtual void SendRequestPictureByPlatformUID(const std::string&, PictureCallback callback) {
    callback("not suport", false);
  }
  virtual void SendRequestNameAndPictureByPlatformUID(const std::string&, InfoCallback callback) {
    callback("not suport", nullptr);
  }
  virtual void RequestFriendList(FriendsCallback callback) { callback("not support", nullptr); }
  virtual void ShareLink() {}
  virtual void Tick() {}
  bool IsInitialized() const { return m_IsInitialized; }

 protected:
  bool m_IsInitialized = false;
};

// Over the social service installed in BFOnlineServices.
class BFPlatform_Social : public BFPlatform_Base {
 public:
  static constexpr int32_t NotAvailableTextId = 502530;
  static constexpr int32_t LoginFailedTextId = 633858;
  // A friend list that has not come whole by then ends with an error.
  static constexpr double FriendListTimeoutSeconds = 30.0;

  BFPlatform_Social();
  void Login(ErrorCallback callback) override;
  void Logout() override;
  bool IsLoggedIn() const override;
  std::string UID() const override;
  std::string UidPrefix() const override { return "f"; }
  void RequestMyInfo(InfoCallback callback) override;
  void SendRequestNameByPlatformUID(const std::string& id, NameCallback callback) override;
  void SendRequestPictureByPlatformUID(const std::string& id, PictureCallback callback) override;
  void SendRequestNameAndPictureByPlatformUID(const std::string& id, InfoCallback callback) override;
  void RequestFriendList(FriendsCallback callback) override;
  void ShareLink() override {}
  // Hands the service's answers over and ends a friend list that took too long.
  void Tick() override;

  // The game's text of a text id (the default writes the id).
  static void SetTextSource(std::function<std::string(int32_t)> source);

 private:
  struct FriendRequest {
    int32_t Id = 0;
    FriendsCallback Callback;
    std::vector<SocialFriendInfo> Friends;
    double Deadline = 0.0;
  };

  void RequestPage(int32_t requestId, const std::string& after);
  void FinishFriends(const std::string& error);
  std::string Bare(const std::string& id) const;

  std::shared_ptr<FriendRequest> m_Friends;
  int32_t m_NextRequest = 0;
  std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};

class BFPlatform {
 public:
  static void CreateAndInit();
  static void Release();
  static bool Exists();
  // Tests may hand their own implementation.
  static void SetImplementation(std::unique_ptr<BFPlatform_Base> implementation);

  static void Login(BFPlatform_Base::ErrorCallback callback);
  static void Logout();
  static bool IsLoggedIn();
  static std::string UID();
  static void RequestMyInfo(BFPlatform_Base::InfoCallback callback);
  static void SendRequestNameByPlatformUID(const std::string& id, BFPlatform_Base::NameCallback callback);
  static void SendRequestPictureByPlatformUID(const std::string& id, BFPlatform_Base::PictureCallback callback);
  static void SendRequestNameAndPictureByPlatformUID(const std::string& id, BFPlatform_Base::InfoCallback callback);
  static void RequestFriendList(BFPlatform_Base::FriendsCallback callback);
  static void ShareLink();
  static void OnAppPause(bool paused);
  static void Tick();
};
