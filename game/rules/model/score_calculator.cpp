/*
 * Turns scoring occasions into grade points and passes them to the play state. AddScore looks the
 * value up through PointsFor, hands it to the bound sink and returns it to the caller. Both
 * pointers are borrowed, so Initialize must come before scoring, and after Release AddScore
 * answers 0.
 */
#include "game/rules/model/score_calculator.h"

#include "game/data/tag_categories.h"

#include <algorithm>

bool BFScoreCalculator::Initialize(BFGradePointSink* playState, const BFIngameCommonCategory* points) {
  m_PlayState = playState;
  m_Points = points;
  return true;
}

void BFScoreCalculator::Release() {
  m_PlayState = nullptr;
  m_Points = nullptr;
}

int32_t BFScoreCalculator::AddScore(BFScoreType type, int32_t count) {
  if (m_PlayState == nullptr || type == BFScoreType::None) return 0;
  const int32_t points = PointsFor(type, count);
  m_PlayState->AddGradePoint(points);
  return points;
}

// The count matters just for DestroyBlock, which multiplies by it, and for Combo, which uses it to
// pick a list entry. The other occasions are worth a flat value whatever count is given.
int32_t BFScoreCalculator::PointsFor(BFScoreType type, int32_t count) const {
  if (m_Points == nullptr) return 0;
  const BFIngameCommonCategory& p = *m_Points;
  switch (type) {
    case BFScoreType::None:
      return 0;
    case BFScoreType::DestroyBlock:
      // With 20 points per attack, a count of 3 gives 60.
      return p.GradePointPerAttack * count;
    case BFScoreType::ContinuousMakeSpecialBlock:
      return p.GradePointPerSpecialBlockMake;
    case BFScoreType::MakeSpecialBlockFish:
      return p.GradePointPerMakeSpecialBlockFish;
    case BFScoreType::MakeSpecialBlockStripe:
      return p.GradePointPerMakeSpecialBlockStripe;
    case BFScoreType::MakeSpecialBlockCandyBomb:
      return p.GradePointPerMakeSpecialBlockCandyBomb;
    case BFScoreType::MakeSpecialBlockCandyRainbow:
      return p.GradePointPerMakeSpecialBlockCandyRainbow;
    case BFScoreType::MergeFishFish:
      return p.GradePointPerMergeFishFish;
    case BFScoreType::MergeFishStripe:
      return p.GradePointPerMergeFishStripe;
    case BFScoreType::MergeFishCandyBomb:
      return p.GradePointPerMergeFishCandyBomb;
    case BFScoreType::MergeFishRainbow:
      return p.GradePointPerMergeFishRainbow;
    case BFScoreType::MergeStripeStripe:
      return p.GradePointPerMergeStripeStripe;
    case BFScoreType::MergeStripeCandyBomb:
      return p.GradePointPerMergeStripeCandyBomb;
    case BFScoreType::MergeStripeCandyRainbow:
      return p.GradePointPerMergeStripeCandyRainbow;
    case BFScoreType::MergeCandyBombCandyBomb:
      return p.GradePointPerMergeCandyBombCandyBomb;
    case BFScoreType::MergeCandyBombCandyRainbow:
      return p.GradePointPerMergeCandyBombCandyRainbow;
    case BFScoreType::MergeCandyRainbowCandyRainbow:
      return p.GradePointPerMergeCandyRainbowCandyRainbow;
    case BFScoreType::Combo:
      return ComboGradePoint(m_Points, count);
  }
  return 0;
}

int32_t BFScoreCalculator::ComboGradePoint(const BFIngameCommonCategory* points, int32_t comboCount) {
  // These checks also protect the index below: a count of 0 or an empty list would make the
  // unsigned subtraction wrap to a huge index, and a negative count would turn into a huge one and
  // pick the last entry.
  if (comboCount < 1 || points == nullptr || points->AddGradePointPerComboList.empty()) return 0;
  const auto& list = points->AddGradePointPerComboList;
  // Combo counts start at 1 and the list at 0, and counts past the end stay on the last entry.
  // With five entries, combo 1 reads index 0, combo 5 reads index 4 and combo 9 also reads index
  // 4. The result is that one entry, not a sum over the earlier combos.
  const size_t index = std::min(static_cast<size_t>(comboCount), list.size()) - 1;
  return list[index];
}

// Both stripe directions score as one occasion. The None given for other kinds can go straight to
// AddScore, which returns 0 for it without calling the play state.
BFScoreType BFScoreCalculator::SpecialTypeCode(BlockKind kind) {
  switch (kind) {
    case BlockKind::Fish:
      return BFScoreType::MakeSpecialBlockFish;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      return BFScoreType::MakeSpecialBlockStripe;
    case BlockKind::CandyBomb:
      return BFScoreType::MakeSpecialBlockCandyBomb;
    case BlockKind::CandyRainbow:
      return BFScoreType::MakeSpecialBlockCandyRainbow;
    default:
      return BFScoreType::None;
  }
}
