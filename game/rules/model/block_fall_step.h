#pragma once
// The steps of a block's fall path, apart from the block record, so that what only carries or
// plays a path (the presentation records and view states, the fall helpers) need not see the
// whole block.
#include "game/data/board_types.h"

#include <cstdint>

// One move of a block during a drop and refill; a block's fall path is the list of its steps.
struct BFBlockFallStep {
  int32_t Step = 0;
  int32_t EndStep = 0;
  BoardCoord From;
  BoardCoord To;
  BoardDirection FromDirection = BoardDirection::Top;
  BoardDirection ToDirection = BoardDirection::Top;
  bool Slide = false;
  bool ThroughPortal = false;
  FallStepPipeKind PipeKind = FallStepPipeKind::None;
  int32_t WaitSteps = 0;
  int32_t SlidePass = 0;

  bool IsSlideStep() const { return Slide && SlidePass >= Step; }
};

// Scratch of the pipe-mode separation of a full step down.
struct BFBlockFallTick {
  BoardCoord Position;
  int32_t Step = 0;
  int32_t EndStep = 0;
};
