#pragma once
// The match processor with the gimmick actions that wait for a settled board: mushroom groups,
// ovens and line decreasers leaving, ducks at the exit row, second candy-bomb blasts, frog
// trains, boxes and lights, and the queue drains of the flush (link bricks, cement rings).
// Each public action answers true when it changed the board (the step then counts as busy).
// The actions work through the base's parts (hits, cell layers, specials, missions) and drain
// the queues of its resolve context.
#include "game/rules/resolve/match_processor.h"

class BFBlockPropertyData;
class BFRailroadPath;

class BFGimmickMatchProcessor : public BFMatchProcessor {
 public:
  // The block tuning (frog jump speeds); without it the built-in defaults apply.
  void SetBlockProperties(const BFBlockPropertyData* properties) { m_BlockProperties = properties; }

  // --- counter gimmicks (run by TryFinishResolve) ---
  bool ReleaseMushrooms();
  bool RemoveOvens();
  bool RemoveLineDecreasers();

  // --- resolution-step actions ---
  bool ReleaseDucks1x1();
  bool ReleaseDucks2x2();
  // ReleaseDucks1x1, else ReleaseDucks2x2, after one walk of the exit rows for either kind.
  bool ReleaseDucksAtExit();
  bool BlastCandyBombExts();
  // One completed big candy per call.
  bool ExplodeBigCandy();
  bool MoveTrains();
  bool EmitRailroadMoves();
  bool ProcessBoxGimmicks();
  bool OpenHeartRingBoxes();
  bool BreakIceBrickBoxes();
  bool OpenRabbitCandyBoxes();
  bool CycleLight3x3Colours();

  // The stage-editor diagnostic of a balloon that stands where it cannot be lifted.
  void WriteBalloonDiagnostic();

 protected:
  bool ReleaseCounterGimmicks() override;
  void FrogHit(BFBoardBlock* frog, float delay, int32_t count) override;
  void ChainLinkBricks() override;
  void PassSweaters() override;
  void MoveRulers() override;
  void ChainCementBreaks() override;

 private:
  bool IsMushroomGroupFree(BoardCoord position);
  void ReleaseMushroomChain(BoardCoord position, float delay);
  bool ReleaseDucks(BlockKind kind, int32_t extraRows);
  // Whether the window's rows from extraRows above the exit line down hold a block of either kind.
  bool AnyKindNearExit(BlockKind a, BlockKind b, int32_t extraRows) const;
  bool MoveTrain(BFRailroadPath& path);
  float FrogJumpTime(float base, int32_t count, int32_t index) const;
  // Plain Normal, single-cell, coloured blocks on open cells, outside the exclusion list.
  void CollectPlainCandidates(BFBoardBlockList& out, const BFBoardBlockList& exclude, bool noHpHeart) const;
  void CollectHintBlocks(BFBoardBlockList& out);
  bool HasCandidateCells() const;
  // Up to count random candidates get an ice brick; the missing ones count the mission.
  void ThrowIceBricks(BFBoardBlock* box, int32_t count, int32_t total, std::vector<BFRenderEvent*>& held);
  float Tuning(float BFGamePropertyData::*field, float fallback) const;

  const BFBlockPropertyData* m_BlockProperties = nullptr;
};
