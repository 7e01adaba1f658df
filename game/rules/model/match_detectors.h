#pragma once
// The eight shapes a match can take. Callers try them in MatchShape order, strongest first,
// and a matched block is held, so a stronger shape claims its blocks before a weaker one
// looks at them.
#include "game/rules/model/match_pattern.h"

#include <memory>

// Two specials, or a rainbow with a colour block, swapped without forming a line.
class BFMatchPatternLine2 final : public BFMatchPattern {
 public:
  BFMatchPatternLine2() : BFMatchPattern(MatchShape::Line2) { BuildOffsets(); }
  bool AllowsSwap(BoardCoord a, BoardCoord b) const override;
  bool FindCombinations(BoardCoord cell, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY, BlockColor color,
                        BlockKind kind, std::vector<MatchGroup*>& groups) const override;
  const MatchOffsetList* MatchAt(bool, BoardCoord, BlockColor) const override { return nullptr; }
  bool UsedInCandidatePass() const override { return true; }
  bool FindSwapMatches(BoardCoord, BoardCoord, const BFBoardBlock*, const BFBoardBlock*,
                       std::vector<MatchGroup*>&) const override {
    return false;
  }

 private:
  void BuildOffsets() override;
  bool TestCombinationWith(BoardCoord cell, int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                           const MatchOffsetList& list, BlockColor color, BlockKind kind) const;
};

class BFMatchPatternLine5 final : public BFMatchPattern {
 public:
  BFMatchPatternLine5() : BFMatchPattern(MatchShape::Line5) { BuildOffsets(); }
  std::optional<BlockDescriptor> GetResultDescriptor(BoardCoord cell, BlockColor color) const override;

 private:
  void BuildOffsets() override;
};

class BFMatchPatternCross5 final : public BFMatchPattern {
 public:
  BFMatchPatternCross5() : BFMatchPattern(MatchShape::Cross5) { BuildOffsets(); }
  std::optional<BlockDescriptor> GetResultDescriptor(BoardCoord cell, BlockColor color) const override;

 private:
  void BuildOffsets() override;
};

class BFMatchPatternTree5 final : public BFMatchPattern {
 public:
  BFMatchPatternTree5() : BFMatchPattern(MatchShape::Tree5) { BuildOffsets(); }
  std::optional<BlockDescriptor> GetResultDescriptor(BoardCoord cell, BlockColor color) const override;

 private:
  void BuildOffsets() override;
};

class BFMatchPatternRightAngle5 final : public BFMatchPattern {
 public:
  BFMatchPatternRightAngle5() : BFMatchPattern(MatchShape::RightAngle5) { BuildOffsets(); }
  std::optional<BlockDescriptor> GetResultDescriptor(BoardCoord cell, BlockColor color) const override;

 private:
  void BuildOffsets() override;
};

class BFMatchPatternLine4 final : public BFMatchPattern {
 public:
  BFMatchPatternLine4() : BFMatchPattern(MatchShape::Line4) { BuildOffsets(); }
  // The stripe runs across the line: a row of four makes StripeY, a column StripeX.
  std::optional<BlockDescriptor> GetResultDescriptor(BoardCoord cell, BlockColor color) const override;

 private:
  void BuildOffsets() override;
};

class BFMatchPatternLine2x2 final : public BFMatchPattern {
 public:
  BFMatchPatternLine2x2() : BFMatchPattern(MatchShape::Line2x2) { BuildOffsets(); }
  bool UsedInCandidatePass() const override { return true; }
  std::optional<BlockDescriptor> GetResultDescriptor(BoardCoord cell, BlockColor color) const override;

 private:
  void BuildOffsets() override;
};

class BFMatchPatternLine3 final : public BFMatchPattern {
 public:
  BFMatchPatternLine3() : BFMatchPattern(MatchShape::Line3) { BuildOffsets(); }
  bool UsedInCandidatePass() const override { return true; }
  std::optional<BlockDescriptor> GetResultDescriptor(BoardCoord cell, BlockColor color) const override;

 private:
  void BuildOffsets() override;
};

class BFMatchPatternFactory {
 public:
  bool Init() { return true; }
  // A new detector for shapes Line2 .. Line3; null for any other value.
  std::unique_ptr<BFMatchPattern> Create(MatchShape shape) const;
  void Release() {}
};
