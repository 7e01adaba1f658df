#pragma once
// Which version the app store offers, when the remote flag asks for the check: once after each
// remote-configuration fetch the store page is fetched and the version shown there read out. A
// failed, slow (15 s), oversized or unexpected page leaves the version unknown, so no update is
// asked for. Only HTTPS addresses are fetched.
#include <cstdint>
#include <functional>
#include <string>

class BFAppVersionGetterHelper {
 public:
  static constexpr double TimeoutSeconds = 15.0;
  static constexpr std::size_t MaxPageBytes = 4u << 20;

  static BFAppVersionGetterHelper& Instance();
  // "" at once for an empty or non-HTTPS address; otherwise the page's version or "".
  void CheckVersionCheck(const std::string& address, std::function<void(const std::string&)> callback);
  // Hands the answer over, or ends a request that took too long; once per frame.
  void Tick();
  bool IsFetching() const { return m_Callback != nullptr; }

  // The version of the store page's version cell; "" when there is none.
  static std::string ExtractVersion(const std::string& page);

 private:
  std::function<void(const std::string&)> m_Callback;
  double m_Deadline = 0.0;
  int m_Request = 0;
};

class BFStoreVersionCheck {
 public:
  void Init() {}
  void Release() {}
  // When the hub's remote flag allows one check, fetches the store page of `address`.
  void Tick(const std::string& address);
  const std::string& StoreVersion() const { return m_StoreVersion; }
  bool IsUpToDate() const { return m_IsUpToDate; }
  bool NeedsUpdate();

 private:
  bool m_IsUpToDate = false;
  std::string m_StoreVersion;
};
