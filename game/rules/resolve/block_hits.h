#pragma once
// Which layer of a block absorbs a hit, how each gimmick reacts, which neighbours of a destroyed
// block react in turn, and what destroying a block finally means (missions, score, quests, the
// layer under it). Gimmicks that react only at the flush are queued in the context's queues.
//
// A part of the match processor over its resolve context. A gimmick's own effect (a bomb's
// blast, a rainbow bomb's sweep, a frog's move) and the specials a hit sets off go through the
// processor's open operations, so a derived processor sees them.
#include "game/data/board_types.h"
#include "game/rules/model/board_list_pool.h"

#include <cstdint>

class BFBoardBlock;
class BFMatchProcessor;
struct BFResolveContext;

class BFBlockHits {
 public:
  BFBlockHits(BFResolveContext& context, BFMatchProcessor& processor);
  BFBlockHits(const BFBlockHits&) = delete;
  BFBlockHits& operator=(const BFBlockHits&) = delete;

  bool HitOrDestroy(uint32_t uid, BFBoardBlock* block, float delay, bool noChain);
  // HitOrDestroy with its answer for a bare block (no overlay, no gimmick: no hit) made inline, in
  // resolve_inline.h: most blocks a sweep or a match reaches are bare.
  inline bool HitOrDestroyInline(uint32_t uid, BFBoardBlock* block, float delay, bool noChain);
  bool HitPropExt(BFBoardBlock* block, float delay, bool queueSpread);
  bool HitProp(BFBoardBlock* block, float delay);
  bool HitBlock(uint32_t uid, BFBoardBlock* block, float delay, bool noChain, bool byMatch, BlockColor matchColour);
  void EmitGimmickHits(BFBoardBlock* block, float delay, int32_t count);
  void TickHeartRingBox(BFBoardBlock* block, float delay);
  // specials receives the special blocks the gimmick's effect catches.
  bool TriggerGimmick(BFBoardBlock* block, float delay, bool zeroDelay, BFBlockEventList& specials);
  void DestroyBlock(BFBoardBlock* block, float delay, bool quiet, bool force);
  void HitCementNeighbours(BFBoardBlock* block, float delay, bool strict);
  void HitHardPropNeighbours(BFBoardBlock* block, float delay, bool strict);
  void HitGimmickNeighbours(uint32_t uid, BFBoardBlock* block, float delay, bool chocolateOnly, bool byMatch);
  // Whether an open neighbour of the cell has an overlay or is a gimmick: without one, none of
  // the three neighbour hits above does anything. Inline in resolve_inline.h.
  inline bool HasSideHitTarget(BoardCoord cell) const;
  void DestroyList(const BFBoardBlockList* blocks, float delay, bool quiet, bool merged);
  // DestroyList of a list of this one block.
  void DestroySingle(BFBoardBlock* block, float delay, bool quiet = false);
  void EmitDestroyEvent(BFBoardBlock* block, float delay, bool listFlag, bool merged);
  void FinishDestroy(BFBoardBlock* block, float delay, bool merged);
  bool OnBlockDestroyed(BFBoardBlock* block, float delay, bool merged, int32_t collectX, int32_t collectY);
  // Inline in resolve_inline.h: every destroyed block is marked.
  inline bool MarkDestroyed(BFBoardBlock* block);
  bool RemovePropExt(BFBoardBlock* block, float delay);
  bool RemoveProp(BFBoardBlock* block, float delay);
  bool TurnMirror(BFBoardBlock* block, float delay);

 private:
  void AppendHit(BFBoardBlockList*& list, BFBoardBlock* block);
  // MarkDestroyed of a block of several cells: all its parts.
  bool MarkPartsDestroyed(BFBoardBlock* block);
  // DestroyBlock's hits once a neighbour may take one.
  [[gnu::noinline]] void HitSides(BFBoardBlock* block, float delay, bool quiet);
  // One block of a destroy list no record shows.
  void DestroyUnshown(BFBoardBlock* block, float delay, bool quiet, bool merged);

  BFResolveContext& m_Context;
  BFMatchProcessor& m_Processor;
};
