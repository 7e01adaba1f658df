/*
 * Works on address text alone: one function rewrites a dotted IPv4 address as a NAT64 one, the
 * other cuts a port off its host.
 */
#include "game/core/net_address_util.h"

#include <array>
#include <charconv>
#include <cstdio>

std::string BFNetAddressUtil::ToNat64(std::string_view ipv4) {
  std::array<unsigned, 4> bytes{};
  size_t at = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // The last part runs to the end of the text, so "1.2.3.4.5" leaves "4.5" here; from_chars
    // stops at its '.', and the pointer check below rejects it.
    const size_t end = i + 1 < bytes.size() ? ipv4.find('.', at) : ipv4.size();
    if (end == std::string_view::npos || end == at || end - at > 3) return {};
    const std::string_view part = ipv4.substr(at, end - at);
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), bytes[i]);
    if (ec != std::errc{} || ptr != part.data() + part.size() || bytes[i] > 255) return {};
    at = end + 1;
  }
  char text[32];
  std::snprintf(text, sizeof(text), "64:ff9b::%x:%x", (bytes[0] << 8) | bytes[1], (bytes[2] << 8) | bytes[3]);
  return text;
}

bool BFNetAddressUtil::SplitHostPort(std::string_view text, std::string& host, std::string& port) {
  const size_t colon = text.rfind(':');
  if (text.empty() || colon == std::string_view::npos) return false;
  host = std::string(text.substr(0, colon));
  port = std::string(text.substr(colon + 1));
  return true;
}
