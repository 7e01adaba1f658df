#pragma once
// Small device-local values (options, seen flags, counters) under text keys, kept in one file
// in the data folder. Values live in memory until Save; a save replaces the file atomically.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.json";

  // An empty path gives a store that only lives in memory (Save fails).
  explicit Prefs(std::filesystem::path file);

  // The store of the running engine (or, with none, of the process): "prefs.json" in the data
  // folder, made on first use and read from the disk at its first use. It goes, unsaved, with
  // the engine. Tests point the data folder at a temporary one.
  static Prefs& Current();
  // Drops the current store without saving it.
  static void ResetCurrent();

  const std::filesystem::path& FilePath() const { return m_File; }

  // Keys are case-sensitive UTF-8 text. Setters refuse (log an error and return false) keys or
  // texts that are not valid UTF-8; binary data goes through SetBytes.
  bool HasKey(std::string_view key);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  bool SetInt(std::string_view key, std::int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  // Stored as base64 text, so GetString of the key gives that text.
  bool SetBytes(std::string_view key, std::span<const std::uint8_t> value);

  // A missing key, or a key holding another kind of value, gives the default.
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string_view defaultValue = {});
  // nullopt when missing, not a text, or not valid base64.
  std::optional<std::vector<std::uint8_t>> GetBytes(std::string_view key);

  // Writes every value to the file: a temporary file ("<file>.tmp.XXXXXX", removed by the next
  // load when a save was killed before its end) in the same folder, flushed to disk,
  // renamed over the old one, then the folder flushed. On failure the previous file is left
  // as it was, the temporary file is removed, an error is logged and false returned.
  bool Save();

  // Makes the next saves fail at one step, to check that a failed save harms nothing.
  enum class SaveFault { None, Write, Sync, Rename };
  static void SetSaveFaultForTests(SaveFault fault);

 private:
  using Value = std::variant<std::int32_t, float, std::string>;

  void EnsureLoaded();
  void Load();
  void RemoveStaleTemporaryFiles();
  void KeepDamagedFile(std::string_view reason);
  const Value* Find(std::string_view key);
  bool Store(std::string_view key, Value value);

  std::filesystem::path m_File;
  bool m_Loaded = false;
  // Set when an unreadable file could not be moved aside: saving would destroy it.
  bool m_SaveBlocked = false;
  std::map<std::string, Value, std::less<>> m_Values;
};

// Static facade over Prefs::Current(), for code written against the usual engine API.
class PlayerPrefs {
 public:
  static bool HasKey(std::string_view key) { return Prefs::Current().HasKey(key); }
  static void DeleteKey(std::string_view key) { Prefs::Current().DeleteKey(key); }
  static void DeleteAll() { Prefs::Current().DeleteAll(); }
  static bool SetInt(std::string_view key, std::int32_t value) { return Prefs::Current().SetInt(key, value); }
  static bool SetFloat(std::string_view key, float value) { return Prefs::Current().SetFloat(key, value); }
  static bool SetString(std::string_view key, std::string_view value) { return Prefs::Current().SetString(key, value); }
  static bool SetBytes(std::string_view key, std::span<const std::uint8_t> value) {
    return Prefs::Current().SetBytes(key, value);
  }
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) {
    return Prefs::Current().GetInt(key, defaultValue);
  }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Prefs::Current().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Prefs::Current().GetString(key, defaultValue);
  }
  static std::optional<std::vector<std::uint8_t>> GetBytes(std::string_view key) {
    return Prefs::Current().GetBytes(key);
  }
  static bool Save() { return Prefs::Current().Save(); }
};

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace engine
