#pragma once
// The stage score in grade points: each scoring occasion (a block destroyed, a special made,
// two specials merged, a combo) is worth the points of the in-game common table.
#include <cstdint>
#include <vector>

#include "game/data/board_types.h"

class BFIngameCommonCategory;

enum class BFScoreType : int32_t {
  None = 0,
  DestroyBlock = 1,
  ContinuousMakeSpecialBlock = 2,
  MakeSpecialBlockFish = 3,
  MakeSpecialBlockStripe = 4,
  MakeSpecialBlockCandyBomb = 5,
  MakeSpecialBlockCandyRainbow = 6,
  MergeFishFish = 7,
  MergeFishStripe = 8,
  MergeFishCandyBomb = 9,
  MergeFishRainbow = 10,
  MergeStripeStripe = 11,
  MergeStripeCandyBomb = 12,
  MergeStripeCandyRainbow = 13,
  MergeCandyBombCandyBomb = 14,
  MergeCandyBombCandyRainbow = 15,
  MergeCandyRainbowCandyRainbow = 16,
  Combo = 17,
};

// Where the points go: the stage play state implements this.
class BFGradePointSink {
 public:
  virtual ~BFGradePointSink() = default;
  // Raises the stage total, and the turn total outside the finish time.
  virtual void AddGradePoint(int32_t points) = 0;
};

class BFScoreCalculator {
 public:
  // Binds the play state and the table; both must outlive the binding.
  bool Initialize(BFGradePointSink* playState, const BFIngameCommonCategory* points);
  void Release();

  // The points of the occasion, added to the play state; 0 and nothing added when unbound.
  int32_t AddScore(BFScoreType type, int32_t count);

  static int32_t ComboGradePoint(const BFIngameCommonCategory* points, int32_t comboCount);
  // The occasion of making a special of that kind; None for kinds that score nothing.
  static BFScoreType SpecialTypeCode(BlockKind kind);

 private:
  int32_t PointsFor(BFScoreType type, int32_t count) const;

  BFGradePointSink* m_PlayState = nullptr;
  const BFIngameCommonCategory* m_Points = nullptr;
};
