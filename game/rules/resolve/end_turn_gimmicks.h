#pragma once
// The gimmicks that act once per move after the cascade has settled (balloons flying away,
// moving walks, butterfly and cuckoo flips) and the clearing of a finished round's rows.
#include "game/data/board_types.h"

class BFBoardBlock;
class IBFBoardRecordSink;
class BFBoardModel;
class BFGimmickMatchProcessor;
class BFRandom;
class BFStagePlayState;
class BFStepDownSystem;

class BFEndTurnGimmicks {
 public:
  BFEndTurnGimmicks(BFGimmickMatchProcessor& processor, BFBoardModel& board, BFStagePlayState& playState,
                    IBFBoardRecordSink& director, BFRandom& random)
      : m_Processor(processor), m_Board(board), m_PlayState(playState), m_Director(director), m_Random(random) {}
  // The supply that colours balloons of Global generators; without it such cells make none.
  void SetStepDown(BFStepDownSystem* stepDown) { m_StepDown = stepDown; }

  bool PopBalloons();
  bool MoveWalks();
  bool MoveBalloons();
  // True when any block flipped.
  bool FlipButterflies();
  bool FlipCuckoos();
  // True when any block was hit.
  bool ClearRoundRows(int32_t fromY, int32_t toY);
  // The block above, looking through portals and pipes; null when there is none.
  BFBoardBlock* FindBlockAbove(BoardCoord position) const;

 private:
  bool BalloonsAllowed() const;
  bool PopBalloon(BFBoardBlock* balloon);
  bool LiftBalloon(BFBoardBlock* balloon);
  bool MakeBalloon(BFBoardBlock* block, BalloonGenType mark);
  bool HasBalloonAbove(int32_t x, int32_t y) const;
  // Strips the overlays as ClearRoundRows and PopBalloon do; true when anything was hit.
  bool StripOverlays(BFBoardBlock* block);

  BFGimmickMatchProcessor& m_Processor;
  BFBoardModel& m_Board;
  BFStagePlayState& m_PlayState;
  IBFBoardRecordSink& m_Director;
  BFRandom& m_Random;
  BFStepDownSystem* m_StepDown = nullptr;
};
