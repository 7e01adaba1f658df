#pragma once
// Text checks and small text helpers of the developer layer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class BFInputCheckType : int32_t { OnlyNumber = 0, NumberAlphabet = 1 };

class BFInputValidator {
 public:
  // Empty text, or a kind it does not know, is never valid.
  static bool IsValid(BFInputCheckType kind, std::string_view text);
  static bool IsDigits(std::string_view text);
  // ASCII letters and digits only.
  static bool IsAlphaNumeric(std::string_view text);
  static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
};

class BFStringUtil {
 public:
  // 0 for empty text; nullopt for text that is no 32-bit whole number.
  static std::optional<int32_t> ToIntOrZero(std::string_view text);
  // " v1 v2 ...": a space before each value; nullopt for no values.
  static std::optional<std::string> JoinArguments(const std::vector<std::string>& values);
};
