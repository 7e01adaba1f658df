#pragma once
// Address texts of the network layer.
#include <string>
#include <string_view>

class BFNetAddressUtil {
 public:
  // The IPv4 address inside the NAT64 well-known prefix, "64:ff9b::" and two groups, each group
  // two bytes of two hex digits (written without leading zeros): 10.1.2.3 gives
  // "64:ff9b::a01:203". Empty for a text that is not four dotted numbers of 0 to 255.
  static std::string ToNat64(std::string_view ipv4);
  // "host:port" split at its last ':' ("[::1]:80" gives "[::1]" and "80"). False, and both left
  // as they were, for an empty text or one without a ':'.
  static bool SplitHostPort(std::string_view text, std::string& host, std::string& port);
};
