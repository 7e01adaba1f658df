/*
 * Scores one candidate move by adding points to saturating per-category counters while two 64-bit
 * running sums, one for obstacles and one for everything else, follow each change. An add first
 * asks the missions for a bonus where its category has one, then maps the kind to a counter slot;
 * a kind without a slot adds no points of its own. Specials and obstacles live in separate
 * records, each with a flag raised before counting, and Make clears a record only when its flag is
 * up. The multipliers scale counters already filled, so points added after them are not scaled.
 */
#include "game/rules/resolve/swap_simulation_tally.h"

#include "game/rules/resolve/skill_effect.h"

#include <algorithm>
#include <limits>

namespace {

// Both limits are 64-bit because std::clamp needs its three arguments to have one type.
constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax = std::numeric_limits<int32_t>::max();

// The product of two 32-bit values always fits in 64 bits, so clamping afterwards loses nothing:
// 100000 * 100000 gives 10000000000, which is stored as 2147483647.
int32_t Clamp(int64_t v) { return static_cast<int32_t>(std::clamp(v, kMin, kMax)); }
void MultiplyBy(int32_t& counter, int32_t factor) { counter = Clamp(static_cast<int64_t>(counter) * factor); }

bool IsStripe(BlockKind k) { return k == BlockKind::StripeX || k == BlockKind::StripeY; }

// The merge counters in the order of MergeIndex; the fish group among them.
enum Merge : int32_t {
  // The values 0 to 18 index the Merge array directly. Its size, kMergeCount, is a separate
  // constant of 19 in the header, so a new entry has to raise that as well.
  FishFish,
  StripeFish,
  StripeStripe,
  DiagonalFish,
  DiagonalStripe,
  DiagonalDiagonal,
  BombFish,
  BombStripe,
  BombDiagonal,
  BombBomb,
  RainbowNormal,
  RainbowFish,
  RainbowStripe,
  RainbowDiagonal,
  RainbowBomb,
  RainbowRainbow,
  RainbowRainbowBombMatch,
  RainbowLineDecreaserMatch,
  RainbowBalloon,
};
constexpr std::array<int32_t, 5> kFishMerges = {FishFish, StripeFish, DiagonalFish, BombFish, RainbowFish};

}  // namespace

// Clearing m_C also zeroes both running sums, which is right only if the other two records are
// zero too. Code that writes to m_S or m_O must therefore raise the matching flag, or points of
// the previous candidate would survive here. Groups drops its pointers without deleting the
// groups.
void SwapSimulationTally::Make() {
  LowestCell = BoardCoord::None();
  Groups.clear();
  m_C = Counters{};
  if (m_SpecialsCounted) {
    m_S = Specials{};
    m_SpecialsCounted = false;
  }
  if (m_ObstaclesCounted) {
    m_O = Obstacles{};
    m_ObstaclesCounted = false;
  }
}

// Rebuilds both sums from the counters. Each counter must be listed under the same sum that its
// AddCounted call moves; otherwise the totals would jump when MultiplyObstacles comes through
// here.
void SwapSimulationTally::Resum() {
  m_C.ObstacleSum = 0;
  for (int32_t c : m_O.Gimmick) m_C.ObstacleSum += c;
  for (int32_t c : m_O.Prop) m_C.ObstacleSum += c;
  m_C.ObstacleSum += m_C.Cement;
  for (int32_t c : m_O.Layer) m_C.ObstacleSum += c;
  m_C.ObstacleSum += m_C.HpHeart;
  m_C.ObstacleSum += m_C.BasicColour;
  m_C.OtherSum = 0;
  for (int32_t c : m_S.Merge) m_C.OtherSum += c;
  for (int32_t c : m_S.Matched) m_C.OtherSum += c;
  for (int32_t c : m_S.Made) m_C.OtherSum += c;
  m_C.OtherSum += m_C.MissionBonus;
  m_C.OtherSum += m_C.RowBonus;
}

// The order of the pair matters: (StripeX, Fish) gives StripeFish, while (Fish, StripeX) gives -1.
// Callers have to put the pair in the order of these cases first, as the simulator's MergeGroup
// does.
int32_t SwapSimulationTally::MergeIndex(BlockKind first, BlockKind second) {
  switch (first) {
    case BlockKind::Fish:
      return second == BlockKind::Fish ? FishFish : -1;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      if (second == BlockKind::Fish) return StripeFish;
      return IsStripe(second) ? StripeStripe : -1;
    case BlockKind::Diagonal:
      if (second == BlockKind::Fish) return DiagonalFish;
      if (IsStripe(second)) return DiagonalStripe;
      return second == BlockKind::Diagonal ? DiagonalDiagonal : -1;
    case BlockKind::CandyBomb:
      if (second == BlockKind::Fish) return BombFish;
      if (IsStripe(second)) return BombStripe;
      if (second == BlockKind::Diagonal) return BombDiagonal;
      return second == BlockKind::CandyBomb ? BombBomb : -1;
    case BlockKind::CandyRainbow:
      switch (second) {
        case BlockKind::Normal:
          return RainbowNormal;
        case BlockKind::Fish:
          return RainbowFish;
        case BlockKind::StripeX:
        case BlockKind::StripeY:
          return RainbowStripe;
        case BlockKind::Diagonal:
          return RainbowDiagonal;
        case BlockKind::CandyBomb:
          return RainbowBomb;
        case BlockKind::CandyRainbow:
          return RainbowRainbow;
        case BlockKind::G_RainbowBombMatch:
          return RainbowRainbowBombMatch;
        case BlockKind::G_LineDecreaserMatch:
          return RainbowLineDecreaserMatch;
        case BlockKind::G_Balloon:
          return RainbowBalloon;
        default:
          return -1;
      }
    default:
      return -1;
  }
}

// CandyRainbow has no matched counter, so it yields -1 and its points are dropped.
int32_t SwapSimulationTally::MatchedIndex(BlockKind kind) {
  switch (kind) {
    case BlockKind::Fish:
      return MatchedFish;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      return MatchedStripe;
    case BlockKind::Diagonal:
      return MatchedDiagonal;
    case BlockKind::CandyBomb:
      return MatchedCandyBomb;
    default:
      return -1;
  }
}

// Diagonal has a matched counter but none here, so making one adds nothing to the score.
int32_t SwapSimulationTally::MadeIndex(BlockKind kind) {
  switch (kind) {
    case BlockKind::Fish:
      return MadeFish;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      return MadeStripe;
    case BlockKind::CandyBomb:
      return MadeCandyBomb;
    case BlockKind::CandyRainbow:
      return MadeCandyRainbow;
    case BlockKind::G_WingBomb:
      return MadeWingBomb;
    case BlockKind::G_StripeBomb:
      return MadeStripeBomb;
    case BlockKind::G_BigBomb:
      return MadeBigBomb;
    case BlockKind::G_DiamondBomb:
      return MadeDiamondBomb;
    default:
      return -1;
  }
}

// The range test relies on the declaration order of BlockKind. It also guards the array index, so
// it has to come before any access to the Gimmick array.
bool SwapSimulationTally::HasGimmickCounter(BlockKind kind) {
  return kind >= BlockKind::G_Brick && kind <= BlockKind::G_Flowerpot && kind != BlockKind::G_GiftBox &&
         kind != BlockKind::G_FrogGoal;
}

bool SwapSimulationTally::HasPropCounter(BlockPropKind prop) {
  return prop >= BlockPropKind::SpiderWeb && prop <= BlockPropKind::IceBrick;
}

bool SwapSimulationTally::HasLayerCounter(CellLayerKind layer) {
  return layer == CellLayerKind::Ice || layer == CellLayerKind::Jam || layer == CellLayerKind::Oil ||
         layer == CellLayerKind::Carpet || layer == CellLayerKind::Grass;
}

void SwapSimulationTally::AddMissionBonus(BlockColor colour, BlockKind kind, BlockPropKind prop,
                                          BlockPropExtKind propExt, CellLayerKind layer, bool special) {
  if (PlayState == nullptr) return;
  const SwapMissionBonusMemo::Key key{colour, kind, prop, propExt, layer, special};
  // The memo comes after the PlayState test, so a tally without missions neither reads nor fills
  // it.
  if (BonusMemo != nullptr)
    if (const int32_t* bonus = BonusMemo->Find(key)) {
      AddCounted(m_C.MissionBonus, *bonus, m_C.OtherSum);
      return;
    }
  int32_t bonus = 0;
  // A finished mission gives 0, just like a query no mission matches.
  if (PlayState->FindMissionIndex(colour, kind, prop, propExt, layer, special) >= 0 &&
      !PlayState->IsMissionComplete(colour, kind, prop, propExt, layer, special))
    bonus = MissionWeight(PlayState->MovesLeft());
  // A bonus of 0 is remembered too: Find then returns a pointer to 0 rather than null, and the
  // missions are not asked again.
  if (BonusMemo != nullptr) BonusMemo->Remember(key, bonus);
  AddCounted(m_C.MissionBonus, bonus, m_C.OtherSum);
}

// Only an exact entry counts: with weights for 3 and 5 moves, 4 moves left gives 0. Using find
// keeps the shared table from growing on a miss.
int32_t SwapSimulationTally::MissionWeight(int32_t movesLeft) const {
  if (MissionBonusTable == nullptr) return 0;
  auto it = MissionBonusTable->find(movesLeft);
  return it == MissionBonusTable->end() ? 0 : it->second;
}

void SwapSimulationTally::AddGimmick(BlockKind kind, int32_t points) {
  if (points < 1) return;
  AddMissionBonus(BlockColor::Gimmick, kind, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, false);
  if (!HasGimmickCounter(kind)) return;
  // A skipped duck has already earned its mission bonus above; only its points are lost. With
  // SetDuckSkip(1) and two calls of 5 points, the first uses up the skip and the second leaves the
  // counter at 5.
  if (kind == BlockKind::G_Duck1x1 && m_C.DuckSkipLeft > 0) {
    --m_C.DuckSkipLeft;
    return;
  }
  m_ObstaclesCounted = true;
  AddCounted(m_O.Gimmick[static_cast<size_t>(kind)], points, m_C.ObstacleSum);
}

void SwapSimulationTally::AddMerge(BlockKind first, BlockKind second, int32_t points) {
  if (points < 1) return;
  // Raised even if the pair turns out to have no counter; that costs one needless clear in Make
  // and nothing else.
  m_SpecialsCounted = true;
  const int32_t i = MergeIndex(first, second);
  if (i >= 0) AddCounted(m_S.Merge[static_cast<size_t>(i)], points, m_C.OtherSum);
}

void SwapSimulationTally::AddProp(BlockPropKind prop, int32_t points) {
  if (points < 1) return;
  // Kind is Normal here, not None, so the memo keeps this query in its entry list and not in a
  // colour slot.
  AddMissionBonus(BlockColor::None, BlockKind::Normal, prop, BlockPropExtKind::None, CellLayerKind::None, false);
  m_ObstaclesCounted = true;
  if (HasPropCounter(prop)) AddCounted(m_O.Prop[static_cast<size_t>(prop)], points, m_C.ObstacleSum);
}

void SwapSimulationTally::AddCement(BlockPropExtKind propExt, int32_t points) {
  if (points < 1) return;
  AddMissionBonus(BlockColor::None, BlockKind::Normal, BlockPropKind::None, propExt, CellLayerKind::None, false);
  // Any overlay kind can earn the mission bonus, but only Cement has a counter. That counter sits
  // in m_C, which Make always clears, so no flag is needed.
  if (propExt == BlockPropExtKind::Cement) AddCounted(m_C.Cement, points, m_C.ObstacleSum);
}

void SwapSimulationTally::AddCellLayer(CellLayerKind layer, int32_t points) {
  if (points < 1) return;
  AddMissionBonus(BlockColor::None, BlockKind::Normal, BlockPropKind::None, BlockPropExtKind::None, layer, false);
  m_ObstaclesCounted = true;
  if (HasLayerCounter(layer)) AddCounted(m_O.Layer[static_cast<size_t>(layer)], points, m_C.ObstacleSum);
}

// The slow path of AddColour, which has already rejected points below 1. With a memo and a play
// state set, the mission call stores the bonus, so the next hit of a colour that has a slot stays
// inline. The counter branches repeat those in AddColour and must change together with them.
void SwapSimulationTally::AddColourAsked(BlockColor colour, int32_t points) {
  AddMissionBonus(colour, BlockKind::None, BlockPropKind::None, BlockPropExtKind::None, CellLayerKind::None, false);
  if (colour == BlockColor::HpHeart)
    AddCounted(m_C.HpHeart, points, m_C.ObstacleSum);
  else if (colour >= BlockColor::Red && colour <= BlockColor::Orange)
    AddCounted(m_C.BasicColour, points, m_C.ObstacleSum);
}

void SwapSimulationTally::AddRowBonus(int32_t points) { AddCounted(m_C.RowBonus, points, m_C.OtherSum); }

void SwapSimulationTally::AddSpecialMatched(BlockKind kind, int32_t points) {
  if (points < 1) return;
  m_SpecialsCounted = true;
  const int32_t i = MatchedIndex(kind);
  if (i >= 0) AddCounted(m_S.Matched[static_cast<size_t>(i)], points, m_C.OtherSum);
}

void SwapSimulationTally::AddSpecialMade(BlockKind kind, int32_t points) {
  if (points < 1) return;
  m_SpecialsCounted = true;
  const int32_t i = MadeIndex(kind);
  if (i >= 0) AddCounted(m_S.Made[static_cast<size_t>(i)], points, m_C.OtherSum);
}

void SwapSimulationTally::MultiplyFish(int32_t factor) {
  // The sum always holds its counters' exact total: moving it by each counter's change gives
  // what a full sum would, and with no special counted every counter stays 0.
  if (!m_SpecialsCounted) return;
  // The sum moves by the clamped change, not by the product. A counter of 10 times 3 adds 20 to
  // the sum; a counter of 2000000000 times 2 stops at 2147483647 and adds only 147483647.
  auto multiply = [&](int32_t& counter) {
    const int32_t was = counter;
    MultiplyBy(counter, factor);
    m_C.OtherSum += static_cast<int64_t>(counter) - was;
  };
  for (int32_t i : kFishMerges) multiply(m_S.Merge[static_cast<size_t>(i)]);
  multiply(m_S.Matched[MatchedFish]);
}

// Mission and row bonuses are not scaled. No flag needs raising, since multiplying cleared
// counters leaves them 0. Resum replaces per-counter bookkeeping because every obstacle counter
// may change at once.
void SwapSimulationTally::MultiplyObstacles(int32_t factor) {
  for (int32_t& c : m_O.Gimmick) MultiplyBy(c, factor);
  for (int32_t& c : m_O.Prop) MultiplyBy(c, factor);
  MultiplyBy(m_C.Cement, factor);
  for (int32_t& c : m_O.Layer) MultiplyBy(c, factor);
  MultiplyBy(m_C.HpHeart, factor);
  MultiplyBy(m_C.BasicColour, factor);
  Resum();
}

// Replaces any skips still left instead of adding to them. DuckSkipGiven keeps the starting number
// while AddGimmick counts DuckSkipLeft down.
void SwapSimulationTally::SetDuckSkip(int32_t n) {
  m_C.DuckSkipGiven = n;
  m_C.DuckSkipLeft = n;
}

// The strict comparison keeps the first cell found on a tied row: with rows 4, 6 and 6, the first
// cell on row 6 stays. The search starts from the current LowestCell, so earlier results hold
// until Make resets it.
void SwapSimulationTally::UpdateLowestCell() {
  for (const MatchGroup* group : Groups) {
    if (group == nullptr) continue;
    if (group->Source.Y > LowestCell.Y) LowestCell = group->Source;
    if (group->Target.Y > LowestCell.Y) LowestCell = group->Target;
  }
}

// Takes the pair in the same order as AddMerge; a reversed pair of different kinds reads 0, not
// the stored points.
int32_t SwapSimulationTally::MergePoints(BlockKind first, BlockKind second) const {
  const int32_t i = MergeIndex(first, second);
  return i < 0 ? 0 : m_S.Merge[static_cast<size_t>(i)];
}

int32_t SwapSimulationTally::SpecialMatchedPoints(BlockKind kind) const {
  const int32_t i = MatchedIndex(kind);
  return i < 0 ? 0 : m_S.Matched[static_cast<size_t>(i)];
}

int32_t SwapSimulationTally::SpecialMadePoints(BlockKind kind) const {
  const int32_t i = MadeIndex(kind);
  return i < 0 ? 0 : m_S.Made[static_cast<size_t>(i)];
}

int32_t SwapSimulationTally::GimmickPoints(BlockKind kind) const {
  return HasGimmickCounter(kind) ? m_O.Gimmick[static_cast<size_t>(kind)] : 0;
}

int32_t SwapSimulationTally::PropPoints(BlockPropKind prop) const {
  return HasPropCounter(prop) ? m_O.Prop[static_cast<size_t>(prop)] : 0;
}

int32_t SwapSimulationTally::CellLayerPoints(CellLayerKind layer) const {
  return HasLayerCounter(layer) ? m_O.Layer[static_cast<size_t>(layer)] : 0;
}

// Basic colours cannot be told apart here: after 3 points for Red and 4 for Orange, either colour
// returns 7.
int32_t SwapSimulationTally::ColourPoints(BlockColor colour) const {
  if (colour == BlockColor::HpHeart) return m_C.HpHeart;
  if (colour >= BlockColor::Red && colour <= BlockColor::Orange) return m_C.BasicColour;
  return 0;
}
