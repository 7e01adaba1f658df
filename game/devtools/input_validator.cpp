/*
 * Tests text character by character and turns it into numbers or argument strings, keeping no
 * state between calls.
 */
#include "game/devtools/input_validator.h"

#include <algorithm>
#include <charconv>

bool BFInputValidator::IsValid(BFInputCheckType kind, std::string_view text) {
  if (text.empty()) return false;
  switch (kind) {
    case BFInputCheckType::NumberAlphabet:
      return IsAlphaNumeric(text);
    case BFInputCheckType::OnlyNumber:
      return IsDigits(text);
  }
  // A kind cast from a number outside the enum matches no case and ends here as invalid.
  return false;
}

bool BFInputValidator::IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return IsDigit(c); });
}

bool BFInputValidator::IsAlphaNumeric(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  });
}

std::optional<int32_t> BFStringUtil::ToIntOrZero(std::string_view text) {
  if (text.empty()) return 0;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: from_chars stops at the first character it cannot use, so "12a" gives
  // 12 without an error but leaves end short, while "3000000000" sets the range error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> BFStringUtil::JoinArguments(const std::vector<std::string>& values) {
  if (values.empty()) return std::nullopt;
  std::string out;
  for (const std::string& v : values) out += " " + v;
  return out;
}
