#pragma once
// Chocolate blocks and oil cells grow. The start of every turn counts them into the play
// state; at the end of the turn they are counted again, and when a count is unchanged (and
// not 0) one chocolate, respectively one oil cell, takes over a neighbouring plain block
// chosen at random: the four side neighbours first, with weighted directions, the corners
// only when no source has a free side neighbour. Destroying one chocolate in a turn is enough
// to stop its growth for that turn.
//
// Draws of one spread (part of a stage replay): one Next for the source and one NextFloat for
// the direction, both on the first direction table that has a source; none without a source.
//
// Every spread queues one record with the board director; the runner's flush after each
// round of rules gives back what a quiet director refused.
//
// Both are one rule over a table entry that names its items, its sources, the cells it may take
// over and what taking one does.
#include "game/data/board_types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class BFBoardBlock;
class BFBoardCell;
class IBFBoardRecordSink;
class BFBoardModel;
class BFMatchProcessor;
class BFRandom;
class BFScoreCalculator;
class BFStagePlayState;
class IBFResolvePlayers;

enum class BFSpreadType : int32_t {
  None = 0,
  Chocolate = 1,
  Oil = 2,
};

struct SpreadDirection {
  float Weight = 0.0f;
  BoardCoord Offset;
};

// One item of a spread: a chocolate block or an oil cell, with its position.
struct BFSpreadItem {
  BFBoardBlock* Block = nullptr;
  BFBoardCell* Cell = nullptr;
  BoardCoord Position;
};

class BFSpreadGimmick;

// What one kind of spread grows from and into; the rules are a table in spread_gimmick.cpp.
struct BFSpreadRule {
  BFSpreadType Type = BFSpreadType::None;
  // The play-state number that Count remembers and Spread compares with.
  int32_t BFStagePlayState::*Counter = nullptr;
  size_t ItemCapacity = 0;
  // Fills item when the cell (x, y) holds one of the rule's items.
  bool (*ItemAt)(BFBoardModel& board, int32_t x, int32_t y, BFSpreadItem& item) = nullptr;
  // An item that may grow.
  bool (*IsSource)(const BFBoardModel& board, const BFSpreadItem& item) = nullptr;
  // A cell the rule may take over.
  bool (*IsFreeTarget)(const BFBoardModel& board, BoardCoord cell) = nullptr;
  // Takes the cell over, raises the rule's mission and queues the record.
  void (*Apply)(BFSpreadGimmick& gimmick, const BFSpreadItem& source, BoardCoord target) = nullptr;
};

// A spread rule at work on the stage's board.
class BFSpreadGimmick {
 public:
  static constexpr size_t kDirectionCapacity = 8;
  static constexpr size_t kSourceCapacity = 8;

  explicit BFSpreadGimmick(const BFSpreadRule& rule);
  BFSpreadGimmick(const BFSpreadGimmick&) = delete;
  BFSpreadGimmick& operator=(const BFSpreadGimmick&) = delete;

  // False without board, players or processor; otherwise stores the references (none is
  // owned) and fills the direction tables.
  bool Init(BFBoardModel* board, IBFResolvePlayers* players, BFMatchProcessor* processor, BFRandom* random,
            IBFBoardRecordSink* sink, BFStagePlayState* playState, BFScoreCalculator* score);
  void Release();

  // Remembers the number of this rule's items in the active window in the play state.
  bool Count();
  // One spread when the number is unchanged since Count and not 0; true when it happened.
  bool Spread();

  void Collect();
  bool TrySpread(const std::vector<SpreadDirection>& directions);
  bool HasFreeNeighbour(const BFSpreadItem& item, const std::vector<SpreadDirection>& directions) const;
  bool IsFreeTarget(BoardCoord cell) const;
  // The free cell next to the source, drawn by weight; false when no cell is free.
  bool PickNeighbour(const BFSpreadItem& source, const std::vector<SpreadDirection>& directions, BoardCoord& target);

  BFBoardModel* Board = nullptr;
  IBFResolvePlayers* Players = nullptr;
  BFMatchProcessor* Processor = nullptr;
  BFRandom* Random = nullptr;
  BFStagePlayState* PlayState = nullptr;
  BFScoreCalculator* Score = nullptr;
  IBFBoardRecordSink* Sink = nullptr;
  std::vector<SpreadDirection> OrthogonalDirections;
  std::vector<SpreadDirection> DiagonalDirections;
  BFSpreadType SpreadType = BFSpreadType::None;
  const BFSpreadRule& Rule;
  std::vector<SpreadDirection> PickList;
  std::vector<BFSpreadItem> Sources;
  std::vector<BFSpreadItem> Items;

 private:
  // Fills pickList with the entries of directions whose cell from source passes isFree and
  // draws one of them by weight; null when none is free. One NextFloat when one is.
  template <class IsFree>
  const SpreadDirection* PickDirection(BoardCoord source, const std::vector<SpreadDirection>& directions,
                                       std::vector<SpreadDirection>& pickList, IsFree&& isFree);
  const SpreadDirection* DrawWeighted(const std::vector<SpreadDirection>& pickList, float bound);
  // r mod n with r one Next; the caller ensures n > 0 and a generator.
  int32_t DrawIndex(int32_t n);
};

// Makes the rules with the stage's shared objects.
class BFSpreadGimmickFactory {
 public:
  // False without board, players or processor.
  bool Init(BFBoardModel* board, IBFResolvePlayers* players, BFMatchProcessor* processor, BFRandom* random,
            IBFBoardRecordSink* sink, BFStagePlayState* playState, BFScoreCalculator* score);
  void Release();
  // A new rule of the type, initialised; null for another type or when its Init fails.
  std::unique_ptr<BFSpreadGimmick> Create(BFSpreadType type) const;

  BFBoardModel* Board = nullptr;
  IBFResolvePlayers* Players = nullptr;
  BFMatchProcessor* Processor = nullptr;
  BFRandom* Random = nullptr;
  IBFBoardRecordSink* Sink = nullptr;
  BFStagePlayState* PlayState = nullptr;
  BFScoreCalculator* Score = nullptr;
};

// Holds the stage's rules (chocolate first, then oil) for the turn phases.
class BFSpreadGimmickRunner {
 public:
  static constexpr size_t kGimmickCapacity = 32;

  BFSpreadGimmickRunner();

  // False without a factory. Rules the factory cannot make are left out.
  bool Init(BFBoardModel* board, BFMatchProcessor* processor, IBFResolvePlayers* players,
            const BFSpreadGimmickFactory* factory);
  // Start of a turn. Whether any rule counted.
  bool CountAll();
  // End of a turn. Whether anything spread.
  bool SpreadAll();
  void Release();

  BFBoardModel* Board = nullptr;
  BFMatchProcessor* Processor = nullptr;
  std::vector<std::unique_ptr<BFSpreadGimmick>> Gimmicks;

 private:
  void Flush();
};

template <class IsFree>
const SpreadDirection* BFSpreadGimmick::PickDirection(BoardCoord source, const std::vector<SpreadDirection>& directions,
                                                      std::vector<SpreadDirection>& pickList, IsFree&& isFree) {
  pickList.clear();
  float bound = 0.0f;
  for (const SpreadDirection& d : directions)
    if (isFree(BoardCoord::Add(source, d.Offset))) {
      pickList.push_back(d);
      bound += d.Weight;
    }
  if (pickList.empty()) return nullptr;
  return DrawWeighted(pickList, bound);
}
