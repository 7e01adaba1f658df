#pragma once
// Device-local values in the engine's preference store: options, seen flags and whole
// records as JSON text. Nothing here belongs to the saved account; it survives a new one.
// Writes stay in memory until Save (the engine also saves when the application quits).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"

class BFPrefs {
 public:
  static bool HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }
  static void DeleteKey(std::string_view key) { engine::PlayerPrefs::DeleteKey(key); }

  // Missing keys, and keys holding another kind of value, read as 0, 0.0 or "" (or the default).
  static std::int32_t GetInt(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0); }
  static std::int32_t GetIntOr(std::string_view key, std::int32_t defaultValue) {
    return engine::PlayerPrefs::GetInt(key, defaultValue);
  }
  static bool SetInt(std::string_view key, std::int32_t value) { return engine::PlayerPrefs::SetInt(key, value); }

  static float GetFloat(std::string_view key) { return engine::PlayerPrefs::GetFloat(key, 0.0f); }
  static float GetFloatOr(std::string_view key, float defaultValue) {
    return engine::PlayerPrefs::GetFloat(key, defaultValue);
  }

  static std::string GetString(std::string_view key) { return engine::PlayerPrefs::GetString(key); }
  static std::string GetStringOr(std::string_view key, std::string_view defaultValue) {
    return engine::PlayerPrefs::GetString(key, defaultValue);
  }
  // Refused (logged, false) for text that is not valid UTF-8.
  static bool SetString(std::string_view key, std::string_view value) {
    return engine::PlayerPrefs::SetString(key, value);
  }

  // Writes the store to the device; false (logged) when the write failed.
  static bool Save() { return engine::PlayerPrefs::Save(); }

  // The record stored as JSON text under the key; nothing when the key is missing or empty.
  // Text that is not a valid record of this type (a damaged or hand-edited store) is logged
  // and also gives nothing, so callers fall back to their defaults.
  template <class T>
  static std::optional<T> LoadJson(std::string_view key) {
    if (!HasKey(key)) return std::nullopt;
    std::string text = GetString(key);
    if (text.empty()) return std::nullopt;
    T record{};
    if (engine::JsonResult r = engine::FromJson(text, record); !r) {
      engine::LogWarning("Preference \"{}\" does not hold a readable record: {}", key, r.error);
      return std::nullopt;
    }
    return record;
  }

  // Stores the record's JSON text under the key unless the text is empty; does not save.
  template <class T>
  static void SaveJson(std::string_view key, const T& record) {
    std::string text = engine::ToJson(record);
    if (!text.empty()) SetString(key, text);
  }
};

// Yes/no flags stored as integers: any value but 0 is set.
class BFPrefsFlag {
 public:
  static bool IsSet(std::string_view key) { return BFPrefs::GetInt(key) != 0; }
  // Stores 1 and saves the store.
  static void Set(std::string_view key) {
    BFPrefs::SetInt(key, 1);
    BFPrefs::Save();
  }
  static bool Save() { return BFPrefs::Save(); }
};
