/*
 * Masks and unmasks save bytes with a single XOR pass, keyed by a number parsed once from text,
 * and separately reduces a buffer to a checksum.
 */
#include "game/player/save_scrambler.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

int32_t SaveCipherKeys::SaveScrambleKey() {
  static const int32_t key = [] {
    int32_t value = 0;
    const char* first = SaveScrambleKeyText.data();
    const char* last = first + SaveScrambleKeyText.size();
    auto [end, ec] = std::from_chars(first, last, value);
    // Digits followed by anything else also give 0, because the parse must reach the end of the
    // text.
    return ec == std::errc{} && end == last ? value : 0;
  }();
  return key;
}

void BFSaveScrambler::Scramble(std::span<uint8_t> bytes, int32_t key) {
  if (key == 0) return;
  // Past |key| bytes the remainder is the key itself; the division is needed only before.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(key));
  // With key 5 and 8 bytes, the first five are XORed with 0, 1, 2, 1, 0 and the last three with 5.
  const size_t divided = static_cast<size_t>(std::min<int64_t>(magnitude, static_cast<int64_t>(bytes.size())));
  for (size_t i = 0; i < divided; ++i)
    bytes[i] ^= static_cast<uint8_t>(static_cast<int64_t>(key) % static_cast<int64_t>(i + 1));
  const uint8_t tail = static_cast<uint8_t>(key);
  for (size_t i = divided; i < bytes.size(); ++i) bytes[i] ^= tail;
}

void BFSaveScrambler::Scramble(std::span<char> bytes, int32_t key) {
  Scramble(std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()), key);
}

int32_t SaveChecksum::ByteSum(std::span<const uint8_t> bytes) {
  uint64_t sum = 0;
  for (uint8_t b : bytes) sum += b;
  return static_cast<int32_t>(sum % static_cast<uint64_t>(Modulus));
}
