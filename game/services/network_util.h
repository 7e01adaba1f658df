#pragma once
// Whether the device has an internet connection, as the lobby asks it.
class BFNetworkUtil {
 public:
  // True unless the device reports no internet reachability.
  static bool IsInternetReachable();
};
