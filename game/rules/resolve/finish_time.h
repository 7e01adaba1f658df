#pragma once
// The bonus of a stage cleared with moves to spare: the specials still on the board go off a
// few at a time, each remaining move turns a random plain block into a stripe (or pays gold
// when no block is left to turn), and those stripes go off in turn.
//
// A partner of the match processor: it works on the processor's board, play state, director,
// score calculator, tuning and the stage's seeded generator, all borrowed. The draws are part
// of a stage replay: the candidate shuffle always makes 180 exchange attempts of two draws
// each, and each move turned into a stripe draws one more number.
#include "game/rules/model/board_list_pool.h"

#include <cstdint>
#include <vector>

class IBFBoardRecordSink;
class BFBoardModel;
class BFContentsCommonCategory;
class BFGamePropertyData;
class BFMatchProcessor;
class BFRandom;
class BFScoreCalculator;
class BFStagePlayState;

class BFFinishTime {
 public:
  static constexpr size_t kCandidateCapacity = 128;
  static constexpr int32_t kShuffleExchanges = 180;

  BFFinishTime();

  // Processor, board, play state, generator and tuning are required (false without one of
  // them). Without a director nothing is shown; without a score calculator the made stripes
  // score nothing directly; without a contents table a move that finds no block pays 0 gold.
  bool Init(BFMatchProcessor* processor, BFBoardModel* board, BFStagePlayState* playState, IBFBoardRecordSink* director,
            BFScoreCalculator* score, BFRandom* random, const BFGamePropertyData* properties,
            const BFContentsCommonCategory* contents);
  void Release();

  // Every line decreaser of the board goes off at once, in list order.
  void TriggerLineDecreasers();
  // Sets off up to m_FinishTimeDirectPerSpecialBlockCount (at least 1) plain specials of the
  // window, highest kind first. True only when at least one went off: a special the processor
  // refuses would otherwise keep the finish time asking forever.
  bool ExecuteFinishSpecials();
  // Fills the candidate list with the plain basic-colour Normal blocks on open cells, in board
  // order, and mixes it.
  void ShuffleFinishCandidates();
  // Each remaining move turns one candidate into a stripe, or pays gold when none is left.
  // False (nothing changes, nothing but the candidate shuffle draws) with no move left.
  bool ConvertRemainingMoves();

  const BFBoardBlockList& Candidates() const { return m_Candidates; }

 private:
  BFMatchProcessor* m_Processor = nullptr;
  BFBoardModel* m_Board = nullptr;
  BFStagePlayState* m_PlayState = nullptr;
  IBFBoardRecordSink* m_Director = nullptr;
  BFScoreCalculator* m_Score = nullptr;
  BFRandom* m_Random = nullptr;
  const BFGamePropertyData* m_Properties = nullptr;
  const BFContentsCommonCategory* m_Contents = nullptr;
  BFBoardBlockList m_Candidates;
  BFBoardBlockList m_Specials;
  std::vector<BFBoardBlock*> m_LineDecreasers;
};
