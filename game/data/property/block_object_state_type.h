#pragma once
// The block visuals' states, which name their animation clips. The tuning asset maps each to its
// clip name; the block views play them by the same values and call them their animation kinds.
#include <cstdint>

enum class BFBlockObjectStateType : std::int32_t {
  None = 0,
  PossibleSwap = 1,
  MakeSpecialBlock = 2,
  Emotion = 3,
  Damage = 4,
  Execute = 5,
  MoveShort = 6,
  MoveLong = 7,
  Hit01 = 8,
  Hit02 = 9,
  Hit03 = 10,
  HitIdle01 = 11,
  HitIdle02 = 12,
  HitIdle03 = 13,
  Show = 14,
  Hide = 15,
  ShowIdle = 16,
  MaxCount = 17,
};

using BlockObjectAnimKind = BFBlockObjectStateType;
