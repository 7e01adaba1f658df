#pragma once
// The byte scrambling of the save files. It keeps a casual reader from seeing the account as
// plain text and nothing more: it is no protection against tampering, and the key is never
// logged or shown.
#include <cstdint>
#include <span>
#include <string_view>

struct SaveCipherKeys {
  // Nine decimal digits, converted once; text that does not convert leaves the key 0.
  static constexpr std::string_view SaveScrambleKeyText = "739184265";
  static int32_t SaveScrambleKey();
};

class BFSaveScrambler {
 public:
  // In place and its own inverse: byte i is XORed with the low 8 bits of (key rem (i + 1)),
  // the remainder taking the key's sign. A key of 0 leaves the bytes as they are.
  static void Scramble(std::span<uint8_t> bytes, int32_t key);
  static void Scramble(std::span<char> bytes, int32_t key);
};

class SaveChecksum {
 public:
  static constexpr int64_t Modulus = 2147483629;  // a prime below 2^31
  // The bytes as unsigned values, summed and reduced by the modulus.
  static int32_t ByteSum(std::span<const uint8_t> bytes);
};
