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
#include "game/data/board_types.h"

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

class BFSpreadGimmick {
 public:
  static constexpr size_t kDirectionCapacity = 8;

  explicit BFSpreadGimmick(BFSpreadType type);
  virtual ~BFSpreadGimmick() = default;
  BFSpreadGimmick(const BFSpreadGimmick&) = delete;
  BFSpreadGimmick& operator=(const BFSpreadGimmick&) = delete;

  // False without board, players or processor; otherwise stores the references (none is
  // owned), fills the direction tables and runs OnInit.
  bool Init(BFBoardModel* board, IBFResolvePlayers* players, BFMatchProcessor* processor, BFRandom* random,
            IBFBoardRecordSink* sink, BFStagePlayState* playState, BFScoreCalculator* score);
  void Release();

  virtual bool OnInit() = 0;
  virtual void OnRelease() = 0;
  // Remembers the number of this rule's items in the active window in the play state.
  virtual bool Count() = 0;
  // One spread when the number is unchanged since Count and not 0; true when it happened.
  virtual bool Spread() = 0;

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

 protected:
  // Fills pickList with the entries of directions whose cell from source passes isFree and
  // draws one of them by weight; null when none is free. One NextFloat when one is.
  template <class IsFree>
  const SpreadDirection* PickDirection(BoardCoord source, const std::vector<SpreadDirection>& directions,
                                       std::vector<SpreadDirection>& pickList, IsFree&& isFree);
  const SpreadDirection* DrawWeighted(const std::vector<SpreadDirection>& pickList, float bound);
  // r mod n with r one Next; the caller ensures n > 0 and a generator.
  int32_t DrawIndex(int32_t n);
};

class BFChocolateSpread final : public BFSpreadGimmick {
 public:
  BFChocolateSpread();

  bool OnInit() override;
  void OnRelease() override;
  bool Count() override;
  bool Spread() override;

  void Collect();
  bool TrySpread(const std::vector<SpreadDirection>& directions);
  bool IsSource(const BFBoardBlock* block) const;
  bool HasFreeNeighbour(const BFBoardBlock* block, const std::vector<SpreadDirection>& directions) const;
  // An uncovered plain normal block, not a Joker, on an open cell.
  bool IsFreeTarget(BoardCoord cell) const;
  BFBoardBlock* PickNeighbour(const BFBoardBlock* source, const std::vector<SpreadDirection>& directions);

  std::vector<SpreadDirection> PickList;
  std::vector<BFBoardBlock*> Sources;
  std::vector<BFBoardBlock*> Chocolates;

 private:
  void Apply(BFBoardBlock* source, BFBoardBlock* target);
};

class BFOilSpreadGimmick final : public BFSpreadGimmick {
 public:
  BFOilSpreadGimmick();

  bool OnInit() override;
  void OnRelease() override;
  bool Count() override;
  bool Spread() override;

  void Collect();
  bool TrySpread(const std::vector<SpreadDirection>& directions);
  bool IsSource(const BFBoardCell* cell) const;
  bool HasFreeNeighbour(const BFBoardCell* cell, const std::vector<SpreadDirection>& directions) const;
  // As for chocolate, and the cell has no layer, a carpet or grass.
  bool IsFreeTarget(BoardCoord cell) const;
  BFBoardCell* PickNeighbour(const BFBoardCell* source, const std::vector<SpreadDirection>& directions);

  std::vector<SpreadDirection> PickList;
  std::vector<BFBoardCell*> Sources;
  std::vector<BFBoardCell*> OilCells;

 private:
  void Apply(BFBoardCell* source, BFBoardCell* target);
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
