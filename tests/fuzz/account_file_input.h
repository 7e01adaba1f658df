#pragma once
// What the account targets share. Their input is the account's plain text: the game scrambles a
// save byte by byte with a key that depends on the position, so one byte the fuzzer inserts into
// the file itself would scramble all that follows it, and almost nothing would read as JSON. The
// scrambling is its own inverse, so every possible file is still some plain text's image.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "game/player/save_scrambler.h"

// Writes the text as the game's save file holds it.
inline void WriteScrambledSave(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  BFSaveScrambler::Scramble(std::span<uint8_t>(bytes), SaveCipherKeys::SaveScrambleKey());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// How many inputs the loader took as an account, told when the fuzzer exits: a corpus that
// rarely decodes exercises only the loader's error paths. "NAME_fuzz -runs=0 DIR" counts DIR.
class DecodeTally {
 public:
  static void Start(const char* target) {
    Get().m_Target = target;
    std::atexit([] {
      const DecodeTally& t = Get();
      std::fprintf(stderr, "%s: %zu of %zu inputs read as an account\n", t.m_Target, t.m_Decoded, t.m_Inputs);
    });
  }
  static void Count(bool decoded) {
    ++Get().m_Inputs;
    if (decoded) ++Get().m_Decoded;
  }

 private:
  static DecodeTally& Get() {
    static DecodeTally tally;
    return tally;
  }
  const char* m_Target = "";
  size_t m_Inputs = 0;
  size_t m_Decoded = 0;
};
