#pragma once
// What the board director needs of the parts of the presentation that play records and
// draw blocks (the render manager, the block views and the board layout). Headless runs and
// tests use BFRecordingRenderQueue; the real parts implement the same faces.
#include "engine/core/math.h"
#include "game/data/board_types.h"
#include "game/data/property/block_object_state_type.h"
#include "game/rules/model/block_fall_step.h"
#include "game/rules/records/render_event.h"

#include <cstdint>
#include <vector>

class BFBoardModel;
class BFBoardDirector;

// The render manager's face: it queues records, plays them, and gives every finished or
// dropped record back through BFBoardDirector::ReturnEvent / DiscardEvent.
class IBFRenderQueue {
 public:
  virtual ~IBFRenderQueue() = default;
  // False only for null. Zeroes the record's clock.
  virtual bool AddEvent(BFRenderEvent* record) = 0;
  virtual void UpdateFrame() = 0;
  // Records wait or handlers run.
  virtual bool IsBusy() const = 0;
  // The largest Delay among queued records (not the time still to wait); 0 when none.
  virtual float GetMaxPendingDelay() const = 0;
  virtual void Stop(bool keepRoutines) = 0;
};

// The block views' and the layout's face.
class IBFBoardViewQuery {
 public:
  virtual ~IBFBoardViewQuery() = default;
  virtual bool HasView(uint32_t uid) const = 0;
  virtual bool IsAnyViewBusy() const = 0;
  // Seconds; 0 when the uid has no view.
  virtual float GetBlockAnimationLength(uint32_t uid, BlockType type, BlockObjectAnimKind anim) const = 0;
  // A cell's centre in world space.
  virtual engine::Vector2 CellToWorld(BoardCoord cell) const = 0;
};

// The simulated fall of one block path, for the fall time estimate.
class IBFFallMotion {
 public:
  virtual ~IBFFallMotion() = default;
  virtual void Setup(const std::vector<BFBlockFallStep>& steps, const BFBoardModel* board, float secondsPerStep) = 0;
  // True once the path is complete at time t.
  virtual bool Evaluate(float t) = 0;
  // Forgets the path and the board.
  virtual void Release() = 0;
};

// A render queue without handlers: it keeps every record it was given, in order, and "plays"
// a record once its delay has run out by releasing its snapshots and giving it back, as a
// handler that shows nothing would.
class BFRecordingRenderQueue final : public IBFRenderQueue {
 public:
  explicit BFRecordingRenderQueue(BFBoardDirector& director) : m_Director(director) {}

  bool AddEvent(BFRenderEvent* record) override;
  // Plays with the engine's scaled frame delta.
  void UpdateFrame() override;
  bool IsBusy() const override { return !Queued.empty(); }
  float GetMaxPendingDelay() const override;
  // Drops every queued record with its snapshots.
  void Stop(bool keepRoutines) override;

  // Advances every queued clock by dt and plays the records that are ready, in queue order.
  void Play(float dt);
  // Plays everything at once.
  void PlayAll();

  std::vector<BFRenderEvent*> Queued;
  // Kinds of every record added, in order.
  std::vector<BFRenderEventType> Added;
  int32_t UpdateCount = 0;
  int32_t StopCount = 0;
  bool LastKeepRoutines = false;

 private:
  BFBoardDirector& m_Director;
};
