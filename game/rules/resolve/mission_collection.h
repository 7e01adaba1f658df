#pragma once
// Counting what the stage's missions ask for, the flights to the mission icons, the carpet
// regions, the skill gauge, and the score, quest and gold bookkeeping of destruction.
//
// A part of the match processor over its resolve context; it needs nothing else of the
// processor. It keeps whether the quest record of this step may still be shown (one per step).
#include "game/data/board_types.h"
#include "game/data/content_records.h"
#include "game/rules/model/score_calculator.h"

#include <cstdint>

class BFBlockEvent;
class BFBoardBlock;
class BFBoardCell;
struct BFResolveContext;

class BFMissionCollection {
 public:
  explicit BFMissionCollection(BFResolveContext& context);
  BFMissionCollection(const BFMissionCollection&) = delete;
  BFMissionCollection& operator=(const BFMissionCollection&) = delete;

  // Mission lookups of the play state; -1, false or nothing without one. MissionIndexOf is
  // inline in resolve_inline.h: every destroyed block asks.
  inline int32_t MissionIndexOf(BlockColor colour, BlockKind kind, BlockPropKind prop = BlockPropKind::None,
                                BlockPropExtKind propExt = BlockPropExtKind::None,
                                CellLayerKind layer = CellLayerKind::None) const;
  bool IsBlockMissionComplete(BlockColor colour, BlockKind kind) const;
  bool CollectBlockMission(const BFBoardBlock* block);
  bool CollectCellMission(const BFBoardCell* cell);

  // Every destroyed block asks: inline in resolve_inline.h.
  inline void CollectMission(const BFBoardBlock* block, float delay);
  void CollectKindMission(const BFBoardBlock* block, float delay);
  void CollectEventMission(const BFBlockEvent* snapshot, float delay);
  void CollectPropMission(const BFBoardBlock* block, float delay);
  void CollectPropExtMission(const BFBoardBlock* block, float delay);
  void CollectCookieBoxMission(const BFBoardBlock* box, float delay);
  void CollectLight3x3Mission(const BFBoardBlock* light, float delay);
  void FlyToCarpetRegion(const BFBoardBlock* block, float delay);
  bool CompleteCarpetRegions();
  void CollectForSkill(const BFBoardBlock* block, float delay, int32_t collectX, int32_t collectY);
  // Every destroyed block scores: inline in resolve_inline.h.
  inline void AddScore(BFScoreType type, int32_t count, float delay);
  void AddQuestProgress(BFQuestComplementType type, int32_t amount, BoardCoord position, float delay);
  void RewardGold(int32_t amount, bool fromMoveCounter, int32_t x, int32_t y, float delay);

  bool IsQuestEventAllowed() const { return m_QuestEventAllowed; }
  void AllowQuestEvent() { m_QuestEventAllowed = true; }

 private:
  // The shared part of the block-mission counts: the mission by (colour, kind) of the piece.
  void FlyToMission(BlockColor colour, BlockKind kind, const BFBoardBlock* block, const BFBlockEvent* snapshot,
                    float delay);
  void FlyToMissionIndex(int32_t index, const BFBoardBlock* block, const BFBlockEvent* snapshot, float delay);

  BFResolveContext& m_Context;
  bool m_QuestEventAllowed = true;
};
