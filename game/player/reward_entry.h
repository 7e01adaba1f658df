#pragma once
// One line of a reward list on screen: the item, how many, whether it arrives as mail, and the
// icon and label look a popup may override.
#include <cstdint>
#include <optional>
#include <string>

#include "game/core/label_style.h"

struct RewardEntry {
  bool IsMail = false;
  uint32_t ItemUID = 0;
  int32_t Count = 0;
  std::string IconAtlas;
  std::string IconSprite;
  std::optional<BFLabelStyle> LabelStyle;
  // Piece items: how many the player had before this grant.
  int32_t TotalCount = 0;
};
