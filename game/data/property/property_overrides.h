#pragma once
// Tuning files: a JSON object whose keys are serialised field names of a tuning asset and
// whose values replace those fields. Shapes: numbers, booleans and strings as such; colours
// [r, g, b] or [r, g, b, a]; curves an array of {"time", "value", "inTangent", "outTangent"}
// (tangents default to 0); materials and fonts their resource path ("" for none); enumerations
// their value name or number; lists arrays; nested records objects keyed by their field names.
//
// A key the asset does not have is reported and skipped. A value of the wrong shape is
// reported and the field keeps what it held; a list or record is applied whole or not at all.
// Every problem is logged as a warning naming the asset and the key.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/data/property/skill_property_data.h"

// Where the shipped tuning files live, relative to the content folder.
inline constexpr std::string_view kGamePropertyOverrideFile = "tuning/game_property.json";
inline constexpr std::string_view kBlockPropertyOverrideFile = "tuning/block_property.json";
inline constexpr std::string_view kSkillPropertyOverrideFile = "tuning/skill_property.json";

// True when the whole text applied cleanly. False when the text is not a JSON object (nothing
// changes) or when any key was unknown or refused (the other keys still apply). problems,
// when given, receives one line per problem.
bool ApplyOverrides(std::string_view jsonText, BFGamePropertyData& data, std::vector<std::string>* problems = nullptr);
bool ApplyOverrides(std::string_view jsonText, BFBlockPropertyData& data, std::vector<std::string>* problems = nullptr);
bool ApplyOverrides(std::string_view jsonText, BFSkillPropertyData& data, std::vector<std::string>* problems = nullptr);

// The same from a file; an unreadable file is a problem and changes nothing.
bool LoadOverrides(const std::filesystem::path& file, BFGamePropertyData& data,
                   std::vector<std::string>* problems = nullptr);
bool LoadOverrides(const std::filesystem::path& file, BFBlockPropertyData& data,
                   std::vector<std::string>* problems = nullptr);
bool LoadOverrides(const std::filesystem::path& file, BFSkillPropertyData& data,
                   std::vector<std::string>* problems = nullptr);

// A default-initialised asset with the tuning file applied. A missing or broken file leaves
// the defaults (and whatever valid keys it held) in place; the problems are logged.
std::unique_ptr<BFGamePropertyData> BuildGamePropertyData(const std::filesystem::path& overrideFile);
std::unique_ptr<BFBlockPropertyData> BuildBlockPropertyData(const std::filesystem::path& overrideFile);
