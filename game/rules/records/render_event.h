#pragma once
// Presentation records: what one kind of presentation needs, and how long it waits in the
// render queue before its handler starts. Records are pooled per kind and reused for the
// whole stage; the board logic fills them and hands them to the board director.
//
// Ownership, decided with the block snapshots (game/rules/model/block_event.h):
// - Lists given to a record's Set are copied into the record's own list, so rewinding the
//   processor's list pool cannot change what a queued record shows.
// - Snapshots are held by pointer. The record does not release them itself: the handler that
//   plays the record does, or the director when it refuses the record (TakeSnapshots).
// - Reset (on every return to the pool) forgets the snapshot pointers and empties the lists,
//   so a field that the next filler leaves alone reads as none instead of pointing at a
//   snapshot that was released long ago.
#include "game/data/board_types.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/block_fall_step.h"
#include "game/rules/model/board_list_pool.h"
#include "game/rules/records/render_event_type.h"

#include <cstdint>
#include <deque>
#include <vector>

// Walks every snapshot reference a record holds, single or in a list.
class BFRenderEventRefs {
 public:
  virtual void Snapshot(BFBlockEvent*& ref) = 0;
  virtual void Snapshots(BFBlockEventList& list) = 0;

 protected:
  ~BFRenderEventRefs() = default;
};

class BFRenderEvent {
 public:
  explicit BFRenderEvent(BFRenderEventType type) : Type(type) {}
  virtual ~BFRenderEvent() = default;
  BFRenderEvent(const BFRenderEvent&) = delete;
  BFRenderEvent& operator=(const BFRenderEvent&) = delete;

  // Seconds the record waits in the render queue before its handler starts.
  float Delay = 0.0f;
  // Seconds it has waited so far.
  float Elapsed = 0.0f;
  const BFRenderEventType Type;
  // Held by the director as refused until the end of the step: a second refusal of the same
  // record must not list it twice, and a look-up per refusal would grow with the step.
  bool RefusedHeld = false;

  void SetDelay(float delay) { Delay = delay; }
  void ResetElapsed() { Elapsed = 0.0f; }
  // Advances the wait by the engine's scaled frame delta.
  void UpdateTime();
  void UpdateTime(float deltaTime) { Elapsed += deltaTime; }
  bool IsReady() const { return Elapsed >= Delay; }

  // Just before the record goes back to its pool: Delay 0, snapshot references forgotten and
  // lists emptied; Elapsed and plain values are kept.
  virtual void Reset();
  // Every snapshot reference of the record; records without snapshots have none.
  virtual void VisitSnapshots(BFRenderEventRefs& /*refs*/) {}

  // Moves every snapshot the record refers to into out (nulls skipped) and forgets them here.
  // The caller then owns them, for instance to release them.
  void TakeSnapshots(BFBlockEventList& out);
  // Appends every snapshot the record refers to, keeping the references.
  void CollectSnapshots(BFBlockEventList& out);
};

// Base of the gimmick-execute records: the gimmick's view first plays its execute state
// when PlayExecute is set.
class BFRenderEventBlockList : public BFRenderEvent {
 public:
  using BFRenderEvent::BFRenderEvent;

  bool PlayExecute = false;
  BFBlockEvent* Block = nullptr;
  float ExecuteDelay = 0.0f;

  void Set(BFBlockEvent* block, bool playExecute, float executeDelay) {
    Block = block;
    PlayExecute = playExecute;
    ExecuteDelay = executeDelay;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class BFSkillSlot;
class BFSkillDirectData;
// UseSkill 0, UseItem 1, UseBoost 2; defined with the skill slots.
enum class BFSkillUseSource : int32_t;

class BFRenderEventSkill : public BFRenderEvent {
 public:
  using BFRenderEvent::BFRenderEvent;

  bool SkillFlag = false;
  // Owned by the player's items; the record only refers to it.
  BFSkillSlot* Slot = nullptr;
  BFSkillUseSource UseKind{};

  void Set(BFSkillSlot* slot, BFSkillUseSource useKind, bool skillFlag) {
    Slot = slot;
    UseKind = useKind;
    SkillFlag = skillFlag;
  }
};

class BFRenderEventSkillDirect : public BFRenderEventSkill {
 public:
  using BFRenderEventSkill::BFRenderEventSkill;

  const BFSkillDirectData* DirectData = nullptr;
  BFBlockEvent* TargetBlock = nullptr;
  BFBlockEvent* SourceBlock = nullptr;
  BFBlockEvent* ExtraBlock = nullptr;

  void Set(BFSkillSlot* slot, BFSkillUseSource useKind, const BFSkillDirectData* directData, BFBlockEvent* targetBlock,
           BFBlockEvent* sourceBlock, BFBlockEvent* extraBlock, bool skillFlag) {
    BFRenderEventSkill::Set(slot, useKind, skillFlag);
    DirectData = directData;
    TargetBlock = targetBlock;
    SourceBlock = sourceBlock;
    ExtraBlock = extraBlock;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    refs.Snapshot(TargetBlock);
    refs.Snapshot(SourceBlock);
    refs.Snapshot(ExtraBlock);
  }
};

// One moving block of a move record, with its own copy of its path.
class BlockMovePath {
 public:
  BFBlockEvent* Block = nullptr;
  std::vector<BFBlockFallStep> Steps;
  // The scope of the supply set that made the block (full step down only); snapshots have no
  // field for it, so it travels with the path.
  BlockSupplyMode SupplyMode = BlockSupplyMode::Global;

  void SetBlock(BFBlockEvent* block) { Block = block; }
  // Replaces the steps by value copies of the given ones; the list stays the caller's.
  void CopySteps(const std::vector<BFBlockFallStep>& steps);
};

// The three move records: paths are reused entry by entry across fills.
class BFRenderEventMovePaths : public BFRenderEvent {
 public:
  static constexpr int32_t kPrewarmedPaths = 180;

  explicit BFRenderEventMovePaths(BFRenderEventType type);

  // Entries keep their address while more are appended.
  std::deque<BlockMovePath> Paths;
  int32_t Count = 0;

  // The next entry to fill; appends one when every entry is in use.
  BlockMovePath* NextPath();
  // Null outside 0 .. Count - 1.
  BlockMovePath* GetPath(int32_t index);
  const BlockMovePath* GetPath(int32_t index) const;

  void Reset() override;
  void VisitSnapshots(BFRenderEventRefs& refs) override;
};
