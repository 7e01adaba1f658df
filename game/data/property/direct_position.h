#pragma once
// Anchors of skill and item flights, and what timing a flight asks of the in-game screen and
// the board. The screen and the board implement the two interfaces; the timing code only
// passes the board's records on, so they stay declared here and nothing more.
#include <cstdint>

#include "engine/core/math.h"

class BFBoardLayout;
class BFStagePlayState;
class BFBlockEvent;

enum class DirectPositionKind : std::int32_t {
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

// The in-game screen (or the skill explanation's demo board) as a flight's timing sees it.
class IBFDirectView {
 public:
  virtual ~IBFDirectView() = default;
  // True while presentations are skipped.
  virtual bool GetIgnoreDirect() const = 0;
};

// The board's lookup of flight anchors in world space. A real lookup gives the origin when the
// view, layout or play state is missing, or when the block of a Block kind is not given.
class IBFDirectPositionLookup {
 public:
  virtual ~IBFDirectPositionLookup() = default;
  virtual engine::Vector3 GetDirectPosition(std::uint32_t itemId, DirectPositionKind kind, const IBFDirectView* view,
                                            const BFBoardLayout* layout, const BFStagePlayState* playState,
                                            const BFBlockEvent* block01, const BFBlockEvent* block02,
                                            const BFBlockEvent* block03) const = 0;
};
