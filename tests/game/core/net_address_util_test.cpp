/*
 * Checks two text helpers for network addresses by tables: one maps an IPv4 address to its NAT64
 * form, the other cuts a host and port apart.
 */
#include "game/core/net_address_util.h"

#include <gtest/gtest.h>

namespace {

TEST(NetAddressUtilTest, Nat64KeepsEveryByteAtTwoHexDigits) {
  struct Case {
    const char* ipv4;
    const char* nat64;
  };
  // Two bytes form one group, and only the group's leading zeros go: 10.1 is 0a 01 and prints as
  // a01, while 0.1 is 00 01 and prints as 1.
  const Case cases[] = {
      // A byte below 16 still fills its two digits inside the group.
      {"10.1.2.3", "64:ff9b::a01:203"},
      {"192.168.0.1", "64:ff9b::c0a8:1"},
      {"0.0.0.0", "64:ff9b::0:0"},
      {"255.255.255.255", "64:ff9b::ffff:ffff"},
      // Not an IPv4 address: no text.
      {"", ""},
      {"1.2.3", ""},
      {"1.2.3.4.5", ""},
      {"1.2.3.256", ""},
      {"1..3.4", ""},
      {"a.b.c.d", ""},
      {"1.2.3.4 ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BFNetAddressUtil::ToNat64(c.ipv4), c.nat64) << c.ipv4;
}

TEST(NetAddressUtil, SplitHostPortCutsAtTheLastColonAndLeavesBadTextsAlone) {
  const struct {
    const char* text;
    bool split;
    const char* host;
    const char* port;
  } cases[] = {
      {"example.org:8080", true, "example.org", "8080"},
      {"[::1]:443", true, "[::1]", "443"},
      {"host:", true, "host", ""},
      {"", false, "h", "p"},
      {"no-port", false, "h", "p"},
  };
  for (const auto& c : cases) {
    // Filled beforehand so that a failed split can be seen to leave both outputs untouched. The
    // bracketed IPv6 row has earlier colons that must stay in the host.
    std::string host = "h", port = "p";
    EXPECT_EQ(BFNetAddressUtil::SplitHostPort(c.text, host, port), c.split) << c.text;
    EXPECT_EQ(host, c.host) << c.text;
    EXPECT_EQ(port, c.port) << c.text;
  }
}

}  // namespace
