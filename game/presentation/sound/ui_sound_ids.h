#pragma once
// Sound ids of the UI sounds the screens name in code; the rows are in the sound table.
#include <cstdint>

struct BFUISoundIds {
  static constexpr uint32_t Button = 1282;
  static constexpr uint32_t PopupOpen = 1794;
  // The roulette's pointer passing a slot, and the wheel coming to rest.
  static constexpr uint32_t RouletteTick = 9474;
  static constexpr uint32_t RouletteResult = 25603;
  // A gold coin reaching the goods bar, and a star reaching the star chest.
  static constexpr uint32_t GoldInc = 10242;
  static constexpr uint32_t StarInc = 10498;
};
