/*
 * Finds a caption id by its constant's exact name, case included, in a table expanded from the
 * list that declares the constants.
 */
#include "game/toolkit/ui_text_ids.h"

#include <utility>

namespace bf_text {

std::optional<uint32_t> IdByName(std::string_view name) {
#define VELMIRA_CAPTION_ENTRY(n, id) {#n, id},
  static constexpr std::pair<std::string_view, uint32_t> kIds[] = {VELMIRA_CAPTION_IDS(VELMIRA_CAPTION_ENTRY)};
#undef VELMIRA_CAPTION_ENTRY
  for (const auto& [word, id] : kIds) {
    if (word == name) return id;
  }
  return std::nullopt;
}

}  // namespace bf_text
