#pragma once
// Records of the ordinary flow of a move and of a stage: destruction, falls and refills,
// swaps and merges, the shuffle, the move hint, special creation, refused input, and the
// stage start, round change and end.
#include "game/rules/model/match_records.h"
#include "game/rules/records/render_event_of.h"

#include <optional>

class IngameInputState;
// Defined with the in-game sounds.
enum class IngameSoundKind : int32_t;

class BlockDestroyListEvent final : public BFRenderEventOf<BFRenderEventType::BlockDestroyList> {
 public:
  BFBlockEventList Blocks;
  // Keeps rainbow candies in the list (a skill destroying one directly).
  bool KeepRainbow = false;

  void Set(const BFBlockEventList& blocks, bool keepRainbow) {
    Blocks.assign(blocks.begin(), blocks.end());
    KeepRainbow = keepRainbow;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(Blocks); }
};

class MatchedBlockDestroyListEvent final : public BFRenderEventOf<BFRenderEventType::MatchedBlockDestroyList> {
 public:
  BFBlockEventList Blocks;

  void Set(const BFBlockEventList& blocks) { Blocks.assign(blocks.begin(), blocks.end()); }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(Blocks); }
};

class ChangeBlockTypeEvent final : public BFRenderEventOf<BFRenderEventType::ChangeBlockType> {
 public:
  BFBlockEvent* Block = nullptr;

  void Set(BFBlockEvent* block) { Block = block; }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class FinishTimeMakeSpecialBlockRemainMoveTurnEvent final
    : public BFRenderEventOf<BFRenderEventType::FinishTimeMakeSpecialBlockRemainMoveTurn> {
 public:
  // None when no block could be changed.
  BFBlockEvent* Block = nullptr;
  BlockKind MadeKind = BlockKind::StripeX;

  void Set(BlockKind madeKind, BFBlockEvent* block) {
    MadeKind = madeKind;
    Block = block;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshot(Block); }
};

class FullStepDownDirectEvent final
    : public BFRenderEventOf<BFRenderEventType::FullStepDownDirect, BFRenderEventMovePaths> {
 public:
  // Speed factor of the fall animation.
  float TimeScale = 1.0f;
};

class MovingWalkDirectEvent final
    : public BFRenderEventOf<BFRenderEventType::MovingWalkDirect, BFRenderEventMovePaths> {};

class MoveBalloonDirectEvent final
    : public BFRenderEventOf<BFRenderEventType::MoveBalloonDirect, BFRenderEventMovePaths> {};

class EmotionForcePlayEvent final : public BFRenderEventOf<BFRenderEventType::EmotionForcePlay> {
 public:
  // True walks the window's rows from the top down.
  bool RowsTopDown = false;

  void Set(bool rowsTopDown) { RowsTopDown = rowsTopDown; }
};

class CustomFulldownArrowDirectEvent final : public BFRenderEventOf<BFRenderEventType::CustomFulldownArrowDirect> {};

template <BFRenderEventType K>
class BFUidPairEvent : public BFRenderEventOf<K> {
 public:
  // The block the swap starts from, and its partner.
  uint32_t UidA = 0;
  uint32_t UidB = 0;

  void Set(uint32_t uidA, uint32_t uidB) {
    UidA = uidA;
    UidB = uidB;
  }
};

class SwapSuccessEvent final : public BFUidPairEvent<BFRenderEventType::SwapSuccess> {};
class ReserveSwapSuccessEvent final : public BFUidPairEvent<BFRenderEventType::ReserveSwapSuccess> {};
class SwapFailedEvent final : public BFUidPairEvent<BFRenderEventType::SwapFailed> {};

class ReserveSwapEvent final : public BFRenderEventOf<BFRenderEventType::ReserveSwap> {
 public:
  uint32_t UidA = 0;
  uint32_t UidB = 0;
  bool ShowMove = false;

  void Set(uint32_t uidA, uint32_t uidB, bool showMove) {
    UidA = uidA;
    UidB = uidB;
    ShowMove = showMove;
  }
};

class MergeSuccessEvent final : public BFRenderEventOf<BFRenderEventType::MergeSuccess> {
 public:
  // The special that moves onto the other's cell, and the one at the merge cell.
  BFBlockEvent* BlockA = nullptr;
  BFBlockEvent* BlockB = nullptr;
  float MergeTime = 0.0f;

  void Set(BFBlockEvent* blockA, BFBlockEvent* blockB, float mergeTime) {
    BlockA = blockA;
    BlockB = blockB;
    MergeTime = mergeTime;
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    refs.Snapshot(BlockA);
    refs.Snapshot(BlockB);
  }
};

class ShuffleEvent final : public BFRenderEventOf<BFRenderEventType::Shuffle> {
 public:
  ShuffleEvent() { Blocks.reserve(128); }

  // The shuffled area, maxima exclusive.
  int32_t MinX = 0;
  int32_t MaxX = 0;
  int32_t MinY = 0;
  int32_t MaxY = 0;
  // The record's own list: the shuffled blocks after the shuffle.
  BFBlockEventList Blocks;

  void VisitSnapshots(BFRenderEventRefs& refs) override { refs.Snapshots(Blocks); }
};

class PossibleMatchEvent final : public BFRenderEventOf<BFRenderEventType::PossibleMatch> {
 public:
  BoardCoord From;
  BoardCoord To;
  // A copy: the processor reuses its list for the next hint.
  std::vector<BoardCoord> Cells;
  MatchShape Shape = MatchShape::Line3;
  // The hint concerns the block at From alone.
  bool SingleBlock = false;

  void Set(BoardCoord from, BoardCoord to, const std::vector<BoardCoord>& cells, MatchShape shape, bool singleBlock) {
    From = from;
    To = to;
    Cells.assign(cells.begin(), cells.end());
    Shape = shape;
    SingleBlock = singleBlock;
  }
  void Reset() override {
    BFRenderEvent::Reset();
    Cells.clear();
  }
};

class MakeSpecialBlockEvent final : public BFRenderEventOf<BFRenderEventType::MakeSpecialBlock> {
 public:
  MakeSpecialBlockEvent() { Results.reserve(32); }

  // The record's own list: the results that made a special in this step.
  std::vector<MatchResult> Results;

  void Reset() override {
    BFRenderEvent::Reset();
    Results.clear();
  }
  void VisitSnapshots(BFRenderEventRefs& refs) override {
    for (MatchResult& r : Results) refs.Snapshot(r.Event);
  }
};

class PlaySoundEvent final : public BFRenderEventOf<BFRenderEventType::PlaySound> {
 public:
  IngameSoundKind Sound{};

  void Set(IngameSoundKind sound) { Sound = sound; }
};

class ImpossibleSwapBlockWarningEvent final : public BFRenderEventOf<BFRenderEventType::ImpossibleSwapBlockWarning> {
 public:
  BoardCoord Cell;
  // A wall between two usable neighbours refused the swap; false: the tapped block cannot move.
  bool WallBlocked = false;

  void Set(BoardCoord cell, bool wallBlocked) {
    Cell = cell;
    WallBlocked = wallBlocked;
  }
};

class ImpossibleSelectBlockWarningEvent final
    : public BFRenderEventOf<BFRenderEventType::ImpossibleSelectBlockWarning> {
 public:
  BoardCoord Cell;

  void Set(BoardCoord cell) { Cell = cell; }
};

class NotMatchForceGameEndEvent final : public BFRenderEventOf<BFRenderEventType::NotMatchForceGameEnd> {};

class GameWinLoseAnimEvent final : public BFRenderEventOf<BFRenderEventType::GameWinLoseAnim> {
 public:
  bool IsWin = false;

  void Set(bool isWin) { IsWin = isWin; }
};

class StageStartDirectEvent final : public BFRenderEventOf<BFRenderEventType::StageStartDirect> {
 public:
  // Per entry of the fixed boost list: the item id when the player brought it, else 0.
  std::vector<uint32_t> BoostIds;
  // A stage-start tutorial will run.
  bool TutorialPending = false;
};

class MakeSpecialBlockExplainEvent final : public BFRenderEventOf<BFRenderEventType::MakeSpecialBlockExpalin> {
 public:
  // A copy of the hinted group: the processor's pooled group is reused by its next hint.
  std::optional<MatchGroup> Group;
  // The stage's input state; outlives the stage's records.
  IngameInputState* Input = nullptr;

  void Set(const MatchGroup* group, IngameInputState* input) {
    if (group != nullptr) {
      Group = *group;
    } else {
      Group.reset();
    }
    Input = input;
  }
};

class NextStageRoundEvent final : public BFRenderEventOf<BFRenderEventType::NextStageRound> {
 public:
  // The window's rows before it moved (end exclusive), and how far it moved.
  int32_t PrevTop = 0;
  int32_t PrevBottom = 0;
  int32_t MovedRows = 0;
  // A whole round was cleared; false for a partial scroll.
  bool WholeRound = false;

  void Set(int32_t prevTop, int32_t prevBottom, int32_t movedRows, bool wholeRound) {
    PrevTop = prevTop;
    PrevBottom = prevBottom;
    MovedRows = movedRows;
    WholeRound = wholeRound;
  }
};

class MoveToStartMultiRoundEvent final : public BFRenderEventOf<BFRenderEventType::MoveToStartMultiRound> {};
