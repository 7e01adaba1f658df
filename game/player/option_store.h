#pragma once
// The player's device options (sound mutes, notifications, the rating prompt), kept in the local
// preferences outside the account as JSON under versioned keys: raising a record's Version
// starts that option from its default again.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

enum class BFOptionType : int32_t { Sound = 0, Push = 1, AppEvaluate = 2 };

enum class AppEvaluateShowType : int32_t { FirstShow = 0, AfterShow = 1, DontShow = 2 };

struct BFSoundOptionData {
  static constexpr std::string_view Version = "0.0.0.2";
  static constexpr std::string_view ClassName = "BFSoundOptionData";
  static constexpr BFOptionType OptionType = BFOptionType::Sound;
  bool MasterBGMMute = false;
  bool SFXMute = false;
  // Music and sound-effect volumes in [0, 1]. Records stored before they existed read as full
  // volume, so the version stays.
  float MasterBGMVolume = 1.0f;
  float SFXVolume = 1.0f;
  bool operator==(const BFSoundOptionData&) const = default;
  static BFSoundOptionData Defaults() { return {}; }
  VELMIRA_JSON_FIELDS(BFSoundOptionData, MasterBGMMute, SFXMute, MasterBGMVolume, SFXVolume)
};

struct BFPushOptionData {
  static constexpr std::string_view Version = "0.0.0.1";
  static constexpr std::string_view ClassName = "BFPushOptionData";
  static constexpr BFOptionType OptionType = BFOptionType::Push;
  bool UsePush = false;
  bool UseGlobalPush = false;
  bool operator==(const BFPushOptionData&) const = default;
  static BFPushOptionData Defaults() { return {true, true}; }
  VELMIRA_JSON_FIELDS(BFPushOptionData, UsePush, UseGlobalPush)
};

struct BFAppEvaluateOptionData {
  static constexpr std::string_view Version = "0.0.0.1";
  static constexpr std::string_view ClassName = "BFAppEvaluateOptionData";
  static constexpr BFOptionType OptionType = BFOptionType::AppEvaluate;
  AppEvaluateShowType ShowType = AppEvaluateShowType::FirstShow;
  // UTC ticks since 0001-01-01 when the reminder was chosen, in decimal; "0" when unset.
  std::string AfterShowCheckStartUtcTicks;
  // A record without ticks is never equal, so setting one always stores it.
  bool operator==(const BFAppEvaluateOptionData& other) const {
    return ShowType == other.ShowType && !AfterShowCheckStartUtcTicks.empty() &&
           AfterShowCheckStartUtcTicks == other.AfterShowCheckStartUtcTicks;
  }
  static BFAppEvaluateOptionData Defaults() { return {AppEvaluateShowType::FirstShow, "0"}; }
  friend auto VelmiraJsonFields(const BFAppEvaluateOptionData*) {
    return std::make_tuple(
        engine::MakeJsonField("AppEvaluateShowType", &BFAppEvaluateOptionData::ShowType),
        engine::MakeJsonField("AfterShowCheckStartUtcTicks", &BFAppEvaluateOptionData::AfterShowCheckStartUtcTicks));
  }
};

class BFOptionStore {
 public:
  static constexpr std::string_view KeyPrefix = "C4289AC9-D2AD-4C31-A11C-6DB7155412F3";

  BFSoundOptionData Sound;
  BFPushOptionData Push;
  BFAppEvaluateOptionData AppEvaluate;

  // From the preferences. A missing record takes its default, and so does a record whose text
  // is damaged; either way all three are written back at once.
  static BFOptionStore Load();
  // Writes the three records and flushes the preferences.
  static void Save(const BFOptionStore& store);

  template <class T>
  static std::string Key() {
    return std::string(KeyPrefix) + std::string(T::ClassName) + std::string(T::Version);
  }
};

class BFOptionManager {
 public:
  // Gets the changed record (a copy of the option's record type).
  using OptionChangedHandler = std::function<void(const std::any& record)>;

  // Loads the store; tells the sound and push listeners their records.
  void LoadOptions();

  // Copies; the defaults before LoadOptions.
  BFSoundOptionData GetSoundOption() const { return m_Store ? m_Store->Sound : BFSoundOptionData::Defaults(); }
  BFPushOptionData GetPushOption() const { return m_Store ? m_Store->Push : BFPushOptionData::Defaults(); }
  BFAppEvaluateOptionData GetAppEvaluateOption() const {
    return m_Store ? m_Store->AppEvaluate : BFAppEvaluateOptionData::Defaults();
  }

  // Each stores and saves only a record that differs; the sound listeners hear of a change.
  void SetSoundOption(const BFSoundOptionData& record);
  void SetPushOption(const BFPushOptionData& record);
  void SetAppEvaluateOption(const BFAppEvaluateOptionData& record);

  void AddListener(BFOptionType kind, OptionChangedHandler handler);
  void NotifyListeners(BFOptionType kind, const std::any& value);
  // Nothing before LoadOptions.
  void Save();

 private:
  std::optional<BFOptionStore> m_Store;
  std::map<BFOptionType, std::vector<OptionChangedHandler>> m_Listeners;
};
