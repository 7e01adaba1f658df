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
};
