#pragma once
// A match pattern detects one shape of match around a cell: on the board as it stands, or with
// one block moved onto the cell by a swap. It only reads the board.
//
// Colour rule: a Joker stands for any colour; a placement takes the colour of its first block
// that is not a Joker, and a placement made of Jokers only, or of spider-webbed blocks only,
// is no match.
#include "game/rules/model/match_records.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

class BFBoardBlock;
class BFBoardModel;

class BFMatchPattern {
 public:
  virtual ~BFMatchPattern() = default;
  BFMatchPattern(const BFMatchPattern&) = delete;
  BFMatchPattern& operator=(const BFMatchPattern&) = delete;

  bool Init(const BFBoardModel* board) {
    Board = board;
    return true;
  }
  void Release() { Board = nullptr; }
  MatchShape GetShape() const { return Shape; }
  const std::vector<MatchOffsetList>& GetOffsets() const { return Offsets; }
  // Tells this pattern from every other one the process makes: two patterns of one serial are
  // one object, whose shape and placements never change once made.
  uint64_t Serial() const { return m_Serial; }
  // Copy of the tuning switch m_UseExtendSwap: combinations may reach cells outside the
  // caller's window.
  void SetUseExtendSwap(bool on) { UseExtendSwap = on; }

  // Whether the blocks at a and b may be swapped although no line forms.
  virtual bool AllowsSwap(BoardCoord a, BoardCoord b) const;
  // Appends a group for each neighbour of cell that forms a combination with the block there
  // (colour and kind); the window is minX <= x < maxX, minY <= y < maxY.
  virtual bool FindCombinations(BoardCoord cell, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                BlockColor color, BlockKind kind, std::vector<MatchGroup*>& groups) const;
  // The first placement of the table that matches in place at the anchor cell, or null.
  // webbed and color are the anchor block's spider-web state and match colour.
  virtual const MatchOffsetList* MatchAt(bool webbed, BoardCoord cell, BlockColor color) const;
  // Whether the move scanner runs this pattern in its first, cheap pass.
  virtual bool UsedInCandidatePass() const { return false; }
  // movingBlock leaves source for target while blockAtTarget goes the other way: appends one
  // group per placement that then matches.
  virtual bool FindSwapMatches(BoardCoord target, BoardCoord source, const BFBoardBlock* blockAtTarget,
                               const BFBoardBlock* movingBlock, std::vector<MatchGroup*>& groups) const;
  // The block this shape makes for the colour at the cell; none when it makes nothing.
  virtual std::optional<BlockDescriptor> GetResultDescriptor(BoardCoord cell, BlockColor color) const;

  static bool IsAnchorBlock(const BFBoardBlock* block);
  // An offset turned by 90 degrees `turns` times, as BoardCoord::Rotate turns it.
  static BoardCoord QuarterTurn(BoardCoord c, int32_t turns);
  // color may be replaced: a Joker colour takes the block's match colour.
  static bool TestColor(const BFBoardBlock* block, BlockColor& color, bool requireCanMatch);

 protected:
  explicit BFMatchPattern(MatchShape shape) : Shape(shape), m_Serial(NextSerial()) { Offsets.reserve(32); }
  // Every detector's constructor calls this once.
  virtual void BuildOffsets() = 0;

  void AddList(std::initializer_list<BoardCoord> offsets) { Offsets.emplace_back(offsets); }
  // Appends the 90, 180 and 270 degree turns of every list present now, list by list.
  void AddQuarterTurns();
  bool MatchesAfterMove(bool webbed, BoardCoord target, BoardCoord source, const MatchOffsetList& list,
                        BlockColor color, bool requireCanMatch) const;
  bool IsOpen(BoardCoord c) const;

  MatchShape Shape;
  const BFBoardModel* Board = nullptr;
  std::vector<MatchOffsetList> Offsets;
  bool UseExtendSwap = false;

 private:
  static uint64_t NextSerial();
  uint64_t m_Serial;
};
