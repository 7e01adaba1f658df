/*
 * Turns the JSON text of a tuning file into changes on one of three property assets. The file
 * entry points read the bytes and end in ApplyText, which parses them and hands the root object to
 * an OverrideReader. The reader matches each key against the names that the asset's VisitFields
 * reports, and the type of the matching field picks a Read overload, which may call others for
 * list elements and nested records. Values are built aside and moved into the asset only on
 * success, so one refused key does not stop the rest. A failure travels up as false plus m_Error
 * until ApplyObject reports it.
 */
#include "game/data/property/property_overrides.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace {

using Json = nlohmann::ordered_json;

// Value names of the enumerations that tuning files may set, indexed by value.
template <typename E>
std::span<const std::string_view> EnumNames();

template <>
std::span<const std::string_view> EnumNames<LevelTestStageMapSelectType>() {
  // Static storage is needed because the returned span only points at the array. A name's position
  // is its number, so "C" is 2, and an entry inserted in the middle would renumber those after it.
  static constexpr std::array<std::string_view, 6> kNames = {"A", "B", "C", "D", "DailyNormal", "DailyRandom"};
  return kNames;
}

template <>
std::span<const std::string_view> EnumNames<TestCommandProcessorType>() {
  static constexpr std::array<std::string_view, 2> kNames = {"None", "LoadLastStage"};
  return kNames;
}

template <>
std::span<const std::string_view> EnumNames<LevelTestMapType>() {
  // The size is written by hand. One name too many fails to compile, but a size larger than the
  // list would leave empty names at the end that pass as valid values. "All" is 0 and the last
  // entry is 30.
  static constexpr std::array<std::string_view, 31> kNames = {
      "All",
      "Normal",
      "Hard",
      "Daily",
      "Pipe",
      "Portal",
      "PortalSideCheck",
      "Wall",
      "FullstepDown",
      "MultiLine",
      "Spiderweb",
      "BigCandy2x2",
      "RabbitCandy",
      "Balloon",
      "BlackMacaroon",
      "Frog",
      "FrogMultiLine",
      "FrogOrDuckAndOtherMission",
      "RowWallAndDuck1x1",
      "Duck",
      "Duck1x1AndMultiRound",
      "Duck2x2",
      "MovingWalk",
      "Ruler",
      "ButterFly",
      "GiftBox",
      "Cuckoo",
      "PropAll",
      "LineDecreaserFrog",
      "PropAllOrLineDecreaser",
      "NonePropAllOrLineDecreaser",
  };
  return kNames;
}

template <>
std::span<const std::string_view> EnumNames<CharacterStateType>() {
  static constexpr std::array<std::string_view, 5> kNames = {"Idle", "Happy", "Angry", "Sad", "Panic"};
  return kNames;
}

template <>
std::span<const std::string_view> EnumNames<BFSkillDirectActionType>() {
  // "MoveTargetPingPong" is 4, apart from the other MoveTarget names at 1 and 2, because the order
  // follows the numbers and not the meaning.
  static constexpr std::array<std::string_view, 5> kNames = {"Normal", "MoveTarget", "MoveTargetCurve", "Thunder",
                                                             "MoveTargetPingPong"};
  return kNames;
}

template <>
std::span<const std::string_view> EnumNames<BFSkillDirectEffectType>() {
  static constexpr std::array<std::string_view, 14> kNames = {
      "None",
      "BlockDestroy",
      "Boom",
      "BoomExtend",
      "StripeX",
      "StripeY",
      "MoveHealHP",
      "MoveHealSP",
      "ActorHealHP",
      "ActorHealSP",
      "ChangeComplete",
      "Smoke",
      "CandyLightningHit",
      "CandyLightningSphere",
  };
  return kNames;
}

template <>
std::span<const std::string_view> EnumNames<CurveDirectionType>() {
  static constexpr std::array<std::string_view, 3> kNames = {"Left", "Right", "Random"};
  return kNames;
}

template <>
std::span<const std::string_view> EnumNames<DirectPositionKind>() {
  // "Block03" is 10 while "Block01" and "Block02" are 4 and 5. Sorting or regrouping the names
  // would make tuning files select other positions.
  static constexpr std::array<std::string_view, 12> kNames = {
      "PlayerCurrCenter", "PlayerCurrRandom", "PlayerOtherCenter", "PlayerOtherRandom", "Block01", "Block02",
      "SkillIconCenter",  "SkillIconRandom",  "ItemIconCenter",    "ItemIconRandom",    "Block03", "WeaponIconCenter",
  };
  return kNames;
}

template <>
std::span<const std::string_view> EnumNames<ShockWaveShape>() {
  static constexpr std::array<std::string_view, 6> kNames = {"None",    "Circle",  "Around",
                                                             "StripeX", "StripeY", "CandyRainbowHit"};
  return kNames;
}

// Matches a type by shape: anything whose VisitFields takes a visitor of name and field, as
// IngameActorIconState does. It selects the Read overload for nested objects, so a record that
// loses VisitFields no longer finds one.
template <typename R>
concept Record = requires(R& record) {
  record.VisitFields([](std::string_view, auto&) {});
};

// Reads JSON values into fields. A failed read leaves its target untouched and records why in
// m_Error; notes that do not refuse a value (unknown nested keys) go straight to the problems.
class OverrideReader {
 public:
  OverrideReader(std::string_view assetName, std::vector<std::string>& problems)
      : m_AssetName(assetName), m_Problems(problems) {}

  // Sends the same text to the log and to the caller's list. It is public because ApplyText and
  // LoadFile also report failures that happen before any field is read.
  void Problem(const std::string& text) {
    engine::LogWarning("{}: {}", m_AssetName, text);
    m_Problems.push_back(fmt::format("{}: {}", m_AssetName, text));
  }

  // Applies every key of object to the record's fields. False when any key was unknown or refused.
  template <typename R>
  bool ApplyObject(const Json& object, const std::string& prefix, R& record) {
    bool clean = true;
    for (auto it = object.begin(); it != object.end(); ++it) {
      const std::string& key = it.key();
      std::string path = prefix.empty() ? key : prefix + "." + key;
      bool found = false;
      record.VisitFields([&](std::string_view name, auto& field) {
        // VisitFields has no early exit, so the lambda still runs for the fields after a match and
        // returns at once. Setting found before reading means a refused key is not also reported
        // as unknown.
        if (found || name != key) return;
        found = true;
        // The read goes into a fresh value, so a failure halfway leaves the field alone. This
        // lambda is compiled for each field type of the asset, so each needs a default constructor
        // and a Read overload.
        std::decay_t<decltype(field)> value{};
        if (Read(it.value(), path, value)) {
          field = std::move(value);
        } else {
          // m_Error names the exact spot and path the whole field: a bad second component of a
          // colour Tint gives "Tint[1] expects a number; Tint keeps its value".
          Problem(fmt::format("{}; {} keeps its value", m_Error, path));
          clean = false;
        }
      });
      if (!found) {
        Problem(fmt::format("unknown key \"{}\" ignored", path));
        clean = false;
      }
    }
    return clean;
  }

 private:
  // Returns false so that a Read can refuse and leave in one statement.
  bool Fail(const std::string& path, std::string_view reason) {
    m_Error = fmt::format("{} {}", path, reason);
    return false;
  }

  bool Read(const Json& j, const std::string& path, bool& out) {
    if (!j.is_boolean()) return Fail(path, "expects true or false");
    out = j.get<bool>();
    return true;
  }

  bool Read(const Json& j, const std::string& path, float& out) {
    if (!j.is_number()) return Fail(path, "expects a number");
    double v = j.get<double>();
    // Casting a double beyond the float range is undefined behaviour, so a value such as 1e39 is
    // refused before the cast.
    if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
      return Fail(path, "is out of the range of a float");
    }
    out = static_cast<float>(v);
    return true;
  }

  bool Read(const Json& j, const std::string& path, std::int32_t& out) {
    // The test is on how the number is written: 5 passes, while 5.0 is parsed as floating point
    // and refused.
    if (!j.is_number_integer()) return Fail(path, "expects a whole number");
    // The parser stores non-negative integers as unsigned and negative ones as signed. Comparing
    // the former as 64-bit unsigned keeps huge values from wrapping: 2147483648 is refused here,
    // -2147483649 in the signed branch below.
    if (j.is_number_unsigned()) {
      auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        return Fail(path, "is out of the range of a 32-bit integer");
      }
      out = static_cast<std::int32_t>(v);
      return true;
    }
    auto v = j.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
      return Fail(path, "is out of the range of a 32-bit integer");
    }
    out = static_cast<std::int32_t>(v);
    return true;
  }

  bool Read(const Json& j, const std::string& path, std::uint32_t& out) {
    if (!j.is_number_integer()) return Fail(path, "expects a whole number");
    // Must come before the unsigned get, which would turn -1 into a huge positive number.
    if (!j.is_number_unsigned()) return Fail(path, "must not be negative");
    auto v = j.get<std::uint64_t>();
    if (v > std::numeric_limits<std::uint32_t>::max()) return Fail(path, "is out of the range of a 32-bit integer");
    out = static_cast<std::uint32_t>(v);
    return true;
  }

  bool Read(const Json& j, const std::string& path, std::string& out) {
    if (!j.is_string()) return Fail(path, "expects a string");
    out = j.get<std::string>();
    return true;
  }

  bool Read(const Json& j, const std::string& path, engine::Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return Fail(path, "expects [r, g, b] or [r, g, b, a]");
    // The preset alpha of 1 stays when only three components are given. Components are not
    // clamped, so 2.5 is accepted.
    std::array<float, 4> c = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (!Read(j[i], fmt::format("{}[{}]", path, i), c[i])) return false;
    }
    out = engine::Color(c[0], c[1], c[2], c[3]);
    return true;
  }

  bool Read(const Json& j, const std::string& path, engine::AnimationCurve& out) {
    if (!j.is_array()) return Fail(path, "expects an array of keys");
    std::vector<engine::Keyframe> keys;
    keys.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      std::string keyPath = fmt::format("{}[{}]", path, i);
      const Json& k = j[i];
      if (!k.is_object()) return Fail(keyPath, "expects an object with time and value");
      engine::Keyframe key;
      // The pointers refer to this iteration's key, so the table is rebuilt for each keyframe.
      // Tangents that are left out keep the Keyframe defaults.
      std::pair<std::string_view, float*> members[] = {
          {"time", &key.time}, {"value", &key.value}, {"inTangent", &key.inTangent}, {"outTangent", &key.outTangent}};
      for (auto it = k.begin(); it != k.end(); ++it) {
        bool known = false;
        for (auto& [name, target] : members) {
          if (it.key() != name) continue;
          known = true;
          if (!Read(it.value(), keyPath + "." + it.key(), *target)) return false;
        }
        if (!known) Problem(fmt::format("unknown key \"{}.{}\" ignored", keyPath, it.key()));
      }
      // Checked after the members are read, so a wrongly typed time is reported as such and not as
      // missing.
      if (!k.contains("time") || !k.contains("value")) return Fail(keyPath, "needs both time and value");
      keys.push_back(key);
    }
    // Keys are handed over in file order, without sorting or a check for equal times. An empty
    // array gives a curve built from no keys.
    out = engine::AnimationCurve(std::move(keys));
    return true;
  }

  template <typename Tag>
  bool Read(const Json& j, const std::string& path, engine::AssetHandle<Tag>& out) {
    // Only the JSON type is checked; whether the path names an existing resource is not tested
    // here.
    if (!j.is_string()) return Fail(path, "expects a resource path string");
    out = engine::AssetHandle<Tag>(j.get<std::string>());
    return true;
  }

  // Refuses whatever the value is. The overload has to exist because the visitor lambdas are
  // compiled for this field type too.
  bool Read(const Json&, const std::string& path, BFBlockPropertyData::TweenVirtualColorRef&) {
    return Fail(path, "refers to an object that a tuning file cannot set");
  }

  // The skill kinds are not numbered 0 to n - 1 (BlockChangeCommon is 100): names and numbers
  // come from the table records' own list.
  bool Read(const Json& j, const std::string& path, BFSkillDirectType& out) {
    const auto entries = BFTagEnumInfo<BFSkillDirectType>::Names();
    if (j.is_string()) {
      const std::string& text = j.get_ref<const std::string&>();
      for (const auto& [value, name] : entries) {
        if (name != text) continue;
        out = value;
        return true;
      }
      return Fail(path, fmt::format("has no value named \"{}\"", text));
    }
    if (j.is_number_integer()) {
      std::int32_t number = 0;
      // Reuses the 32-bit read for its range check, so 3000000000 fails with that message before
      // any entry is compared.
      if (!Read(j, path, number)) return false;
      for (const auto& [value, name] : entries) {
        if (static_cast<std::int32_t>(value) != number) continue;
        out = value;
        return true;
      }
      return Fail(path, fmt::format("has no value numbered {}", number));
    }
    return Fail(path, "expects a value name or number");
  }

  // The non-template overload for BFSkillDirectType is preferred over this one, which suits only
  // enumerations numbered from 0 without gaps. A new enumeration needs its own EnumNames
  // specialisation, since the general template has no body.
  template <typename E>
  requires std::is_enum_v<E>
  bool Read(const Json& j, const std::string& path, E& out) {
    std::span<const std::string_view> names = EnumNames<E>();
    if (j.is_string()) {
      const std::string& text = j.get_ref<const std::string&>();
      for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
          // The index becomes the value: "Sad" is found at 3 and gives CharacterStateType 3. Names
          // must match exactly, including case.
          out = static_cast<E>(i);
          return true;
        }
      }
      return Fail(path, fmt::format("has no value named \"{}\"", text));
    }
    if (j.is_number_integer()) {
      // Negative numbers fail the unsigned test and numbers past the table fail the size test. For
      // the five character states, 4 is accepted, while 5 and -1 both give "expects a value from 0
      // to 4".
      if (j.is_number_unsigned() && j.get<std::uint64_t>() < names.size()) {
        out = static_cast<E>(j.get<std::uint64_t>());
        return true;
      }
      return Fail(path, fmt::format("expects a value from 0 to {}", names.size() - 1));
    }
    return Fail(path, "expects a value name or number");
  }

  template <typename T>
  bool Read(const Json& j, const std::string& path, std::vector<T>& out) {
    if (!j.is_array()) return Fail(path, "expects an array");
    // The new list replaces the old one and does not extend it, so [] empties the field. One
    // refused element drops the whole list, and the error names its index.
    std::vector<T> values;
    values.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      T value{};
      if (!Read(j[i], fmt::format("{}[{}]", path, i), value)) return false;
      values.push_back(std::move(value));
    }
    out = std::move(values);
    return true;
  }

  template <typename R>
  requires Record<R>
  bool Read(const Json& j, const std::string& path, R& out) {
    if (!j.is_object()) return Fail(path, "expects an object");
    // Work happens on a copy so that a refusal leaves out as it was. Callers in this class pass a
    // freshly made value, so members the JSON omits take the record type's defaults, not what the
    // asset held before.
    R record = out;
    // Unknown keys inside a record are noted but do not refuse it; a refused field does.
    bool refused = false;
    // Stops at the first refused field, which keeps its message in m_Error for the caller.
    // ApplyObject, in contrast, goes on to the next key.
    for (auto it = j.begin(); it != j.end() && !refused; ++it) {
      std::string fieldPath = path + "." + it.key();
      bool found = false;
      record.VisitFields([&](std::string_view name, auto& field) {
        if (found || name != it.key()) return;
        found = true;
        std::decay_t<decltype(field)> value{};
        if (Read(it.value(), fieldPath, value)) {
          field = std::move(value);
        } else {
          refused = true;
        }
      });
      if (!found) Problem(fmt::format("unknown key \"{}\" ignored", fieldPath));
    }
    if (refused) return false;
    out = std::move(record);
    return true;
  }

  // Only a view: the name must outlive the reader, which the string literals passed in this file
  // do.
  std::string_view m_AssetName;
  std::vector<std::string>& m_Problems;
  // Meaningful only right after a Read has returned false. Success does not clear it, and the next
  // failure overwrites it.
  std::string m_Error;
};

template <typename Asset>
bool ApplyText(std::string_view assetName, std::string_view jsonText, Asset& data, std::vector<std::string>* problems) {
  // Stands in when the caller wants no list, so the reader can hold a plain reference. It is
  // declared before the reader because it has to outlive it.
  std::vector<std::string> local;
  OverrideReader reader(assetName, problems != nullptr ? *problems : local);
  Json root;
  try {
    root = Json::parse(jsonText.begin(), jsonText.end());
  } catch (const Json::exception& e) {
    reader.Problem(fmt::format("not valid JSON ({}); no value changed", e.what()));
    return false;
  }
  if (!root.is_object()) {
    reader.Problem("expects a JSON object of field names; no value changed");
    return false;
  }
  // With the empty prefix a top-level path is the key itself, without a leading dot.
  return reader.ApplyObject(root, "", data);
}

template <typename Asset>
bool LoadFile(std::string_view assetName, const std::filesystem::path& file, Asset& data,
              std::vector<std::string>* problems) {
  engine::FileRead read = engine::ReadRegularFile(file);
  if (!read) {
    std::vector<std::string> local;
    // A temporary reader is enough here, since it only formats, logs and stores this one problem.
    OverrideReader(assetName, problems != nullptr ? *problems : local)
        .Problem(fmt::format("tuning file \"{}\" {}; no value changed", file.string(), read.error));
    return false;
  }
  return ApplyText(assetName, read.bytes, data, problems);
}

}  // namespace

bool ApplyOverrides(std::string_view jsonText, BFGamePropertyData& data, std::vector<std::string>* problems) {
  // The name is just the label that opens each message; the keys are matched through the asset's
  // own fields.
  return ApplyText("GamePropertyData", jsonText, data, problems);
}

bool ApplyOverrides(std::string_view jsonText, BFBlockPropertyData& data, std::vector<std::string>* problems) {
  return ApplyText("BlockPropertyData", jsonText, data, problems);
}

bool ApplyOverrides(std::string_view jsonText, BFSkillPropertyData& data, std::vector<std::string>* problems) {
  return ApplyText("SkillPropertyData", jsonText, data, problems);
}

bool LoadOverrides(const std::filesystem::path& file, BFGamePropertyData& data, std::vector<std::string>* problems) {
  return LoadFile("GamePropertyData", file, data, problems);
}

bool LoadOverrides(const std::filesystem::path& file, BFBlockPropertyData& data, std::vector<std::string>* problems) {
  return LoadFile("BlockPropertyData", file, data, problems);
}

bool LoadOverrides(const std::filesystem::path& file, BFSkillPropertyData& data, std::vector<std::string>* problems) {
  return LoadFile("SkillPropertyData", file, data, problems);
}

std::unique_ptr<BFGamePropertyData> BuildGamePropertyData(const std::filesystem::path& overrideFile) {
  auto data = std::make_unique<BFGamePropertyData>();
  // The result is dropped on purpose of the contract: the caller gets a usable asset either way,
  // and problems show up only in the log.
  LoadOverrides(overrideFile, *data);
  return data;
}

std::unique_ptr<BFBlockPropertyData> BuildBlockPropertyData(const std::filesystem::path& overrideFile) {
  auto data = std::make_unique<BFBlockPropertyData>();
  LoadOverrides(overrideFile, *data);
  return data;
}
