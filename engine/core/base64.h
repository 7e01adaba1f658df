#pragma once
// Standard base64 (RFC 4648 alphabet, "=" padding) for binary values kept in text stores.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);

// Strict: the length must be a multiple of 4, only the standard alphabet is allowed (no
// whitespace, no URL-safe letters), padding only at the end and the unused bits of the last
// group must be zero, so every byte string has exactly one accepted text.
// Returns nullopt for anything else. The empty text decodes to no bytes.
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
