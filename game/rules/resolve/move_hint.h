#pragma once
// The move hint of the input-idle phase and its test whether the player can still do
// anything. The hint picks one move among the scanner's moves and the active gimmick bombs
// (a tap sets them off), the strongest shape first and then the highest score, and shows it;
// the first hint of a special merge also queues a one-time explanation, remembered in the
// local records across stages.
//
// A partner of the match processor: it works on the processor's board, scanner and director,
// borrowed. The groups it takes for the bombs go back to the group pool before ShowMoveHint
// returns, like the scanner's.
#include "game/data/board_types.h"
#include "game/rules/model/match_records.h"

#include <cstdint>
#include <vector>

class IBFBoardRecordSink;
class IBFBoardServices;
class BFBoardModel;
class BFMatchScanner;
class IngameInputState;

class BFMoveHint {
 public:
  static constexpr size_t kHintCellCapacity = 64;

  BFMoveHint();
  ~BFMoveHint();
  BFMoveHint(const BFMoveHint&) = delete;
  BFMoveHint& operator=(const BFMoveHint&) = delete;

  // Board and scanner are required (false without them). Without a director no hint is shown;
  // without an input state the merge explanation is marked as given but not shown.
  // The services keep whether each merge was explained; without them every merge is explained.
  bool Init(BFBoardModel* board, BFMatchScanner* scanner, IBFBoardRecordSink* director, IngameInputState* input,
            IBFBoardServices* services = nullptr);
  void Release();

  // Rectangle x0 <= x < x1, y0 <= y < y1.
  void ShowMoveHint(int32_t x0, int32_t x1, int32_t y0, int32_t y1);
  // Lower shape value wins, then the higher score; ties keep the earlier group. Nothing for a
  // missing or empty list.
  void PickBestHint(const std::vector<MatchGroup*>* groups);
  void EmitMoveHint(const MatchGroup& group);
  // An active gimmick bomb or a possible move in the playable part of the active window.
  bool HasMoveOnBoard();

  // The cells of the last hint shown.
  const std::vector<BoardCoord>& HintCells() const { return m_HintCells; }

 private:
  void ReleaseBombGroups();

  BFBoardModel* m_Board = nullptr;
  BFMatchScanner* m_Scanner = nullptr;
  IBFBoardRecordSink* m_Director = nullptr;
  IngameInputState* m_Input = nullptr;
  IBFBoardServices* m_Services = nullptr;
  std::vector<BoardCoord> m_HintCells;
  // The scanner's groups followed by the bomb groups of this hint.
  std::vector<MatchGroup*> m_Groups;
  std::vector<MatchGroup*> m_BombGroups;
};
