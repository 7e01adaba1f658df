/*
 * Turns typed values into little-endian bytes and joins the pieces, without using the writer under
 * test, so expected bytes stay independent of it.
 */
#pragma once
// Builds byte fixtures by hand, field by field, as the file layout describes them.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Characters that aren't hex digits are skipped, so spaces can group bytes; a last unpaired digit
// is dropped.
inline Bytes Hex(std::string_view hex) {
  Bytes out;
  int nibbles = 0;
  uint8_t current = 0;
  for (char c : hex) {
    int v = -1;
    if (c >= '0' && c <= '9') v = c - '0';
    if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    if (v < 0) continue;
    current = static_cast<uint8_t>((current << 4) | v);
    if (++nibbles == 2) {
      out.push_back(current);
      nibbles = 0;
      current = 0;
    }
  }
  return out;
}

// A Text shorter than 128 bytes: one length byte, then the bytes.
inline Bytes T(std::string_view text) {
  if (text.size() >= 128) throw std::logic_error("fixture texts stay below 128 bytes");
  Bytes out{static_cast<uint8_t>(text.size())};
  out.insert(out.end(), text.begin(), text.end());
  return out;
}

// Emits the low n bytes, lowest first: Le(513, 4) gives 01 02 00 00.
inline Bytes Le(uint64_t v, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  return out;
}
inline Bytes I32(int32_t v) { return Le(static_cast<uint32_t>(v), 4); }
inline Bytes U32(uint32_t v) { return Le(v, 4); }
inline Bytes I64(int64_t v) { return Le(static_cast<uint64_t>(v), 8); }
inline Bytes U64(uint64_t v) { return Le(v, 8); }
// Copies the bit pattern instead of converting the value, so 1.0f becomes 00 00 80 3F.
inline Bytes F32(float v) {
  uint32_t u;
  std::memcpy(&u, &v, 4);
  return Le(u, 4);
}
inline Bytes F64(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  return Le(u, 8);
}

// Joins in argument order, which is the order of fields in the file.
inline Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
