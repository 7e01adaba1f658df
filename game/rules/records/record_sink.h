#pragma once
// Where the board rules send their presentation records, and the few timing questions they
// ask of the presentation. The rules know only this face; the board director implements it.
// Every answer is 0 and every submission is refused while nothing is presented (headless play,
// the computer player, tests): the rules then compute the same board without waiting.
#include "game/rules/records/render_event.h"
#include "game/data/board_types.h"
#include "game/data/property/block_object_state_type.h"

#include <cstdint>

class BFBoardBlock;

class IBFBoardRecordSink {
 public:
  virtual ~IBFBoardRecordSink() = default;

  // A pooled record of the kind; null for a kind outside 1 .. 101.
  virtual BFRenderEvent* CreateEvent(BFRenderEventType type) = 0;
  template <class T>
  T* CreateEvent() {
    return static_cast<T*>(CreateEvent(T::kType));
  }
  // Queues the record. Refused (false) while nothing is presented: the record stays intact for
  // its filler until ReleaseRefusedEvents at the end of the step.
  virtual bool SubmitEvent(BFRenderEvent* record) = 0;
  // False while every submission would be refused: a rule then need not take a record at all
  // (each filler handles a missing one as it does without a director).
  virtual bool TakesRecords() const { return true; }
  virtual void ReleaseRefusedEvents() = 0;
  virtual void UpdateFrame() = 0;

  // Seconds until everything queued has started.
  virtual float GetRenderTime() const = 0;
  virtual float GetBlockAnimationLength(uint32_t uid, BlockType type, BlockObjectAnimKind anim) const = 0;
  virtual float GetFallPresentationTime(const BFBoardBlock* block, float freeze, float timeScale) = 0;
  virtual float GetBeeFlightTime(BoardCoord from, BoardCoord to) const = 0;
  virtual float GetFirecrackerFlightTime(BoardCoord from, BoardCoord to) const = 0;
  virtual float GetFishFlightTime(BoardCoord from, BoardCoord to) const = 0;

  // Presentations that need the whole board, built by the presentation from the model.
  virtual void EmitShuffle(int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, float delay) = 0;
  virtual void EmitTrainWarning(BoardCoord cell, float delay) = 0;
  virtual void EmitMovingWalk() = 0;
  virtual void EmitMoveBalloon() = 0;
};
