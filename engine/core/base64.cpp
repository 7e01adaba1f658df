/*
 * Turns bytes into padded base64 text and back, four letters for three bytes. Encoding indexes
 * kAlphabet by 6-bit value and kDecode is its inverse, built from it at compile time, so both
 * directions stay in step.
 */
#include "engine/core/base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps each byte value to its 6-bit number, or to -1 outside the alphabet; "=" is -1 too.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& v : table) v = -1;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}

constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Man" packs to 0x4D616E, which splits into 19, 22, 5, 46 and gives "TWFu".
    std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest == 1) {
    // One byte fills 8 of the 12 bits two letters carry; the low 4 stay zero, as Base64Decode
    // demands. "M" gives "TQ==".
    std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += "==";
  } else if (rest == 2) {
    std::uint32_t n = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += '=';
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (size_t g = 0; g < text.size(); g += 4) {
    const bool last = g + 4 == text.size();
    int padding = 0;
    if (last) {
      if (text[g + 3] == '=') padding = text[g + 2] == '=' ? 2 : 1;
    }
    std::uint32_t n = 0;
    for (int k = 0; k < 4; ++k) {
      n <<= 6;
      // The shift above still runs for padded places, so the first byte sits in bits 16 to 23
      // whatever the padding.
      if (k >= 4 - padding) continue;
      std::int8_t v = kDecode[static_cast<unsigned char>(text[g + k])];
      if (v < 0) return std::nullopt;  // also catches "=" anywhere but the tail
      n |= static_cast<std::uint32_t>(v);
    }
    // Non-zero leftover bits would let two texts decode to the same bytes.
    if (padding == 1 && (n & 0xFF) != 0) return std::nullopt;
    // "TQ==" gives 0x4D0000 and passes; "TR==" gives 0x4D1000 and is refused.
    if (padding == 2 && (n & 0xFFFF) != 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(n >> 16));
    if (padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
    if (padding < 1) out.push_back(static_cast<std::uint8_t>(n));
  }
  return out;
}

}  // namespace engine
