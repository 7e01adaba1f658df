#pragma once
// The one way code asks for a player-facing text: by text id, in the current language, from
// the loaded string table.
#include <cstdint>
#include <optional>
#include <string>

class BFTextHelper {
 public:
  // Null before the tables are loaded; "" for id 0. A language without its own text shows the
  // English one (the table falls back); an id without any text gives "" and is logged once.
  static std::optional<std::string> GetText(uint32_t id);
  // Editing form of the table only (all languages loaded); nothing otherwise.
  static void SetText(uint32_t id, std::string text);
  // The new text's id, or 0 when nothing was added.
  static uint32_t AddText(std::string text);
  static void RemoveText(uint32_t id);
};
