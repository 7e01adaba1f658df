#pragma once
// The matches of a step: finding those a fall or a refill left on the board, recording each one
// (its blocks, the special it makes and the cell that special lands on), and then turning them
// into board changes: the matched blocks destroyed with their side hits, the specials created,
// and the specials that were part of a match set off.
//
// A part of the match processor over its resolve context; the hits, the specials and the
// processor's open operations it reaches through the processor.
#include "game/data/board_types.h"
#include "game/data/content_records.h"
#include "game/rules/model/board_list_pool.h"
#include "game/rules/model/match_records.h"

#include <cstdint>
#include <optional>
#include <vector>

class BFBlockEvent;
class BFBoardBlock;
class BFMatchPattern;
class BFMatchProcessor;
struct BFResolveContext;

class BFMatchScan {
 public:
  // A matched block as the match saw it. The snapshot is made only while records are taken (the
  // destroy record carries it); the rules themselves read the other fields alone.
  struct MatchedBlock {
    BoardCoord Position;
    BlockColor Color = BlockColor::None;
    uint32_t HitterUid = 0;
    BFBlockEvent* Shown = nullptr;
  };

  BFMatchScan(BFResolveContext& context, BFMatchProcessor& processor);
  BFMatchScan(const BFMatchScan&) = delete;
  BFMatchScan& operator=(const BFMatchScan&) = delete;

  // Every match on the board after a fall; true when one was processed or a bomb triggered.
  bool ProcessPendingMatches();
  // One match at origin: offsets are the other cells of its shape. a and b are the swap cells,
  // (-1, -1) when no swap made the match.
  void ProcessMatch(const std::vector<BoardCoord>& offsets, BoardCoord origin, BoardCoord a, BoardCoord b,
                    BlockColor colour, const std::optional<BlockDescriptor>& descriptor, bool countCombo);
  void FinishMatches();
  // Matches made by refilled blocks are re-rolled by the step-down system. True.
  bool ReportRefillMatches();

  // The lists of an interrupted step are dropped; ClearRefills also forgets the refill shapes.
  void ClearMatchLists();
  void ClearRefills();
  void ClearCandidates() { m_CandidateCells.clear(); }

  const std::vector<MatchedBlock>& MatchedBlocks() const { return m_Matched; }
  const BFBlockEventList& CaughtSpecials() const { return m_CaughtSpecials; }
  const std::vector<MatchResult>& MatchResults() const { return m_MatchResults; }
  const std::vector<BoardCoord>& CandidateCells() const { return m_CandidateCells; }
  const std::vector<MatchShapeCells>& RefillShapes() const { return m_RefillShapes; }

 private:
  void CollectCandidateCells();
  void DestroyMatchedBlocks();
  void CreateSpecialBlocks();
  void HitMatchedNeighbours(uint32_t uid, BFBoardBlock* block, float delay);
  // HitMatchedNeighbours' hits once a neighbour may take one.
  [[gnu::noinline]] void HitMatchedSides(uint32_t uid, BFBoardBlock* block, float delay);
  void CountCombo(BFBlockEvent* event);
  const MatchResult* FindMatchResult(uint32_t uid) const;
  const BFMatchPattern* PatternAt(int32_t i) const;

  BFResolveContext& m_Context;
  BFMatchProcessor& m_Processor;
  std::vector<MatchedBlock> m_Matched;
  BFBlockEventList m_CaughtSpecials;
  std::vector<MatchResult> m_MatchResults;
  std::vector<MatchShapeCells> m_RefillShapes;
  int32_t m_RefillShapeCount = 0;
  std::vector<BoardCoord> m_CandidateCells;
  // By candidate cell, the patterns (a bit per index) that may still match there.
  std::vector<uint32_t> m_CandidateShapes;
};
