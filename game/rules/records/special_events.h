/*
 * Carries the values and block snapshots that the handlers of special blasts need. A rule takes a
 * record of the wanted kind, fills it through Set and submits it. Set overwrites every field its
 * class declares, which matters because records are reused and plain values outlive Reset. Classes
 * that hold snapshots report them in VisitSnapshots, through which the base class collects, takes
 * or forgets them; the others carry values alone and inherit the empty walk.
 */
#pragma once
// Records of a special block going off, of two specials swapped into each other, and of the
// gimmick bombs. The model has applied every hit already; these carry what the blast shows.
// Target lists are in hit order, each snapshot with its own hit time.
#include "game/rules/records/render_event_of.h"

class ProcessFishEvent final : public BFRenderEventOf<BFRenderEventType::ProcessFish> {
 public:
  // The block the fish flies to, marked with the fish's colour, carried kind and source.
  BFBlockEvent* FishBlock = nullptr;
  // Separate from the record's Delay, which alone decides when the handler starts; Set does not
  // touch Delay.
  float MoveTime = 0.0f;

  void Set(BFBlockEvent* fishBlock, float moveTime) {
    FishBlock = fishBlock;
    MoveTime = moveTime;
  }
  // A snapshot field left out of this walk would be neither taken for release nor cleared on
  // Reset, so a new one must be added here as well.
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(FishBlock); }
};

// Shared layout for kinds that need only values. The block is described by its id, cell, colour
// and kind, so nothing here depends on how long a snapshot lives.
template <BFRenderEventType K>
class BFLineSpecialEvent : public BFRenderEventOf<K> {
 public:
  uint32_t Uid = 0;
  BlockColor Color = BlockColor::None;
  BoardCoord Position;
  BlockKind Kind = BlockKind::None;

  // The arguments are not in field order.
  void Set(uint32_t uid, BoardCoord position, BlockColor color, BlockKind kind) {
    Uid = uid;
    Position = position;
    Color = color;
    Kind = kind;
  }
};

// The two classes have the same fields but stay separate types, because CreateEvent<T> picks the
// record by T's kType and casts it to T.
class ProcessStripeEvent final : public BFLineSpecialEvent<BFRenderEventType::ProcessStripe> {};
class ProcessDiagonalEvent final : public BFLineSpecialEvent<BFRenderEventType::ProcessDiagonal> {};

class ProcessCandyBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessCandyBomb> {
 public:
  // Goes off without the extend animation.
  bool Instant = false;
  BFBlockEvent* TriggerBlock = nullptr;

  // The snapshot comes first here although the flag is the first field.
  void Set(BFBlockEvent* triggerBlock, bool instant) {
    TriggerBlock = triggerBlock;
    Instant = instant;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(TriggerBlock); }
};

// Holds one single snapshot and a list. Taking from a record with a rainbow and 5 targets yields 6
// entries, the rainbow first.
class ProcessCandyRainbowEvent final : public BFRenderEventOf<BFRenderEventType::ProcessCandyRainbow> {
 public:
  // Only the rainbow's own blast, no rays.
  bool SelfOnly = false;
  BFBlockEvent* RainbowBlock = nullptr;
  BFBlockEventList Targets;

  void Set(BFBlockEvent* rainbowBlock, const BFBlockEventList& targets, bool selfOnly) {
    RainbowBlock = rainbowBlock;
    // Copies the pointers, not the snapshots: the caller's list and this one then name the same
    // objects, and only one side may release them.
    Targets.assign(targets.begin(), targets.end());
    SelfOnly = selfOnly;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    refs.Snapshot(RainbowBlock);
    // Duplicates are not filtered, so a snapshot that is both the rainbow and a target would be
    // handed out twice.
    refs.Snapshots(Targets);
  }
};

// Has no single snapshot: the merge is given by its cell and the fishes by the list. An empty list
// is valid and leaves nothing to take.
class ProcessFishFishEvent final : public BFRenderEventOf<BFRenderEventType::ProcessFishFish> {
 public:
  BoardCoord Position;
  BFBlockEventList Fishes;

  void Set(BoardCoord position, const BFBlockEventList& fishes) {
    Position = position;
    Fishes.assign(fishes.begin(), fishes.end());
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(Fishes); }
};

// The cell is stored by itself because the snapshot shows the target, so the fish's own place
// could not be read from it.
class ProcessFishStripeEvent final : public BFRenderEventOf<BFRenderEventType::ProcessFishStripe> {
 public:
  // The fish's cell.
  BoardCoord Position;
  // The target after the hit.
  BFBlockEvent* FishBlock = nullptr;
  BlockColor Color = BlockColor::None;
  // The stripe kind the fish carries.
  BlockKind Kind = BlockKind::None;

  void Set(BoardCoord position, BFBlockEvent* fishBlock, BlockColor color, BlockKind kind) {
    Position = position;
    FishBlock = fishBlock;
    Color = color;
    Kind = kind;
  }
  // May pass a null reference, which the take and collect walks skip.
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(FishBlock); }
};

// Like the fish and stripe record but without a carried kind, as the record's type already says
// that the partner is a diagonal.
class ProcessFishDiagonalEvent final : public BFRenderEventOf<BFRenderEventType::ProcessFishDiagonal> {
 public:
  BoardCoord Position;
  BFBlockEvent* FishBlock = nullptr;
  BlockColor Color = BlockColor::None;

  void Set(BoardCoord position, BFBlockEvent* fishBlock, BlockColor color) {
    Position = position;
    FishBlock = fishBlock;
    Color = color;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(FishBlock); }
};

// Set takes its arguments in the same order as the fish and diagonal record, though the fields are
// declared in another order.
class ProcessFishCandyBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessFishCandyBomb> {
 public:
  BoardCoord Position;
  BlockColor Color = BlockColor::None;
  BFBlockEvent* FishBlock = nullptr;

  void Set(BoardCoord position, BFBlockEvent* fishBlock, BlockColor color) {
    Position = position;
    FishBlock = fishBlock;
    Color = color;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(FishBlock); }
};

// For merges that are described by a colour and one cell. Set takes the colour first, while the
// fish records above take the position first.
template <BFRenderEventType K>
class BFColorCenterEvent : public BFRenderEventOf<K> {
 public:
  BlockColor Color = BlockColor::None;
  BoardCoord Position;

  void Set(BlockColor color, BoardCoord position) {
    Color = color;
    Position = position;
  }
};

class ProcessStripeStripeEvent final : public BFColorCenterEvent<BFRenderEventType::ProcessStripeStripe> {};
class ProcessDiagonalDiagonalEvent final : public BFColorCenterEvent<BFRenderEventType::ProcessDiagonalDiagonal> {};

// Only the stripe needs a kind here. The single colour and cell stand for the whole merge, with no
// snapshot of either partner.
class ProcessStripeDiagonalEvent final : public BFRenderEventOf<BFRenderEventType::ProcessStripeDiagonal> {
 public:
  BlockColor Color = BlockColor::None;
  // The stripe's kind.
  BlockKind Kind = BlockKind::None;
  BoardCoord Position;

  void Set(BlockColor color, BlockKind kind, BoardCoord position) {
    Color = color;
    Kind = kind;
    Position = position;
  }
};

// Keeps snapshots of two blocks next to the plain values, so the handler can still show both after
// the model has moved on.
class ProcessStripeCandyBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessStripeCandyBomb> {
 public:
  BFBlockEvent* BlockA = nullptr;
  BFBlockEvent* BlockB = nullptr;
  BlockColor Color = BlockColor::None;
  BlockKind Kind = BlockKind::None;
  BoardCoord Position;

  void Set(BFBlockEvent* blockA, BFBlockEvent* blockB, BlockColor color, BlockKind kind, BoardCoord position) {
    BlockA = blockA;
    BlockB = blockB;
    Color = color;
    Kind = kind;
    Position = position;
  }
  // Both must be reported, and they should be different snapshots: the same pointer in both fields
  // would come out of a take twice.
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    refs.Snapshot(BlockA);
    refs.Snapshot(BlockB);
  }
};

class ProcessDiagonalCandyBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessDiagonalCandyBomb> {
 public:
  BlockColor Color = BlockColor::None;
  BoardCoord Position;
  // (-1, -1) for a side without a cell in the window.
  BoardCoord SideA = BoardCoord::None();
  BoardCoord SideB = BoardCoord::None();

  // A missing side has to be passed as BoardCoord::None() on each fill. The field defaults apply
  // only to a newly made record; a reused one still has the sides of its last fill.
  void Set(BlockColor color, BoardCoord position, BoardCoord sideA, BoardCoord sideB) {
    Color = color;
    Position = position;
    SideA = sideA;
    SideB = sideB;
  }
};

class ProcessCandyBombCandyBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessCandyBombCandyBomb> {
 public:
  // The bomb at the merge cell.
  BFBlockEvent* BombBlock = nullptr;

  // Stores the pointer only, so the snapshot must stay alive until the record is played or
  // refused.
  void Set(BFBlockEvent* bombBlock) { BombBlock = bombBlock; }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(BombBlock); }
};

// Unlike the plain rainbow record it has no snapshot of the rainbow, only the cell it works from,
// so taking its snapshots yields just the targets.
class ProcessCandyRainbowNormalEvent final : public BFRenderEventOf<BFRenderEventType::ProcessCandyRainbowNormal> {
 public:
  BoardCoord Position;
  BFBlockEventList Targets;
  // Started by a rainbow bomb gimmick, whose own handler plays the start effect.
  bool FromGimmick = false;

  // The flag is written on each fill, so a true from a gimmick's blast cannot carry over to a
  // later swap that reuses the record.
  void Set(BoardCoord position, const BFBlockEventList& targets, bool fromGimmick) {
    Position = position;
    Targets.assign(targets.begin(), targets.end());
    FromGimmick = fromGimmick;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(Targets); }
};

class ProcessCandyRainbowOtherEvent final : public BFRenderEventOf<BFRenderEventType::ProcessCandyRainbowOther> {
 public:
  BoardCoord Position;
  // Blocks of the partner's colour that take the partner's special kind.
  BFBlockEventList Targets;

  void Set(BoardCoord position, const BFBlockEventList& targets) {
    Position = position;
    // Replaces the earlier list as a whole; the order of the given targets is kept.
    Targets.assign(targets.begin(), targets.end());
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(Targets); }
};

// The cell is all it carries: there is no target list, so a handler that needs the blocks hit must
// get them elsewhere.
class ProcessCandyRainbowCandyRainbowEvent final
    : public BFRenderEventOf<BFRenderEventType::ProcessCandyRainbowCandyRainbow> {
 public:
  BoardCoord Position;

  void Set(BoardCoord position) { Position = position; }
};

// The gimmick bomb records identify the bomb by its snapshot alone and have no cell or colour
// field of their own.
class ProcessGimmickWingBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessGimmickWingBomb> {
 public:
  BFBlockEvent* TriggerBlock = nullptr;

  void Set(BFBlockEvent* triggerBlock) { TriggerBlock = triggerBlock; }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(TriggerBlock); }
};

class ProcessGimmickStripeBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessGimmickStripeBomb> {
 public:
  BFBlockEvent* Block = nullptr;

  void Set(BFBlockEvent* block) { Block = block; }
  // After a take or a Reset the field is null, so a handler must read the block before it takes
  // the snapshots.
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class ProcessGimmickBigBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessGimmickBigBomb> {
 public:
  BFBlockEvent* BombBlock = nullptr;

  void Set(BFBlockEvent* bombBlock) { BombBlock = bombBlock; }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(BombBlock); }
};

// The one gimmick bomb record here that also tells what set it off.
class ProcessGimmickDiamondBombEvent final : public BFRenderEventOf<BFRenderEventType::ProcessGimmickDiamondBomb> {
 public:
  BFBlockEvent* BombBlock = nullptr;
  // Set off by the special-block skill.
  bool FromSkill = false;

  void Set(BFBlockEvent* bombBlock, bool fromSkill) {
    BombBlock = bombBlock;
    FromSkill = fromSkill;
  }
  // Only the snapshot is walked; FromSkill stays as it was until the next Set.
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(BombBlock); }
};
