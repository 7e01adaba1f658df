#pragma once
// Vocabulary of the board's small code tables and flight anchors (the functions are
// BFBoardUtil's).
#include <cstdint>

// Where a skill or item flight starts or ends.
enum class DirectPositionKind : int32_t {
  PlayerCurrCenter = 0,
  PlayerCurrRandom = 1,
  PlayerOtherCenter = 2,
  PlayerOtherRandom = 3,
  Block01 = 4,
  Block02 = 5,
  SkillIconCenter = 6,
  SkillIconRandom = 7,
  ItemIconCenter = 8,
  ItemIconRandom = 9,
  Block03 = 10,
  WeaponIconCenter = 11,
};
