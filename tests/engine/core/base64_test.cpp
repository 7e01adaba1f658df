/*
 * Pins the Base64 encoder and decoder to known pairs, round trips binary data and lists texts the
 * decoder must refuse. Decoding returns an optional, so a refusal is an empty result and differs
 * from a successful decode to no bytes.
 */
#include "engine/core/base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
}  // namespace

TEST(Base64, KnownVectorsEncodeAndDecode) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(std::string_view(plain)), encoded) << plain;
    // The empty text must decode successfully to zero bytes. The assert guards the dereference
    // that follows.
    auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(*decoded, Bytes(plain)) << encoded;
  }
}

TEST(Base64, EveryByteValueRoundTrips) {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  // The lengths reach each remainder modulo 3: 255 is 85 full groups without padding, while 1 and
  // 256 leave one byte over and 2 leaves two.
  for (size_t length : {size_t{1}, size_t{2}, size_t{255}, size_t{256}}) {
    std::vector<std::uint8_t> data(all.begin(), all.begin() + static_cast<long>(length));
    auto decoded = Base64Decode(Base64Encode(data));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, data);
  }
}

TEST(Base64, RejectsAnythingButTheOneCanonicalText) {
  // The texts are std::string because the NUL case needs an explicit length of 4. "Zh==" shows the
  // canonical rule: 'f' encodes as "Zg==", and 'h' differs from 'g' only in the low bits that one
  // byte does not use, so accepting it would give the same byte two spellings.
  const std::pair<std::string, const char*> cases[] = {
      {"Zg=", "length not a multiple of 4"},
      {"Zm9", "missing padding"},
      {"Zg==Zg==", "padding before the end"},
      {"Z===", "three padding characters"},
      {"====", "only padding"},
      {"=Zm9", "padding at the front"},
      {"Zm=v", "padding inside the last group"},
      {"Zh==", "unused bits set after one byte"},
      {"Zm9=", "unused bits set after two bytes"},
      {"Zm 9", "space"},
      {"Zm9v\n", "line break"},
      {"Zm-_", "URL-safe alphabet"},
      {std::string("Zm\0v", 4), "NUL byte"},
      {"\xEC\x95\x88\xEB", "non-ASCII bytes"},
  };
  for (const auto& [text, why] : cases) {
    EXPECT_FALSE(Base64Decode(text).has_value()) << why;
  }
}
