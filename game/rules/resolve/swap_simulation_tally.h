#pragma once
// What one candidate move of the computer player would achieve. The swap simulator plays the
// candidate in its head and reports every combination of specials, every special made or set
// off and every obstacle, overlay, layer and coloured block it would clear, each with the
// points of the computer player's point table; the tally sums them per category, adds a
// weight for every hit on an open mission that grows as the moves run out, and gives the
// score the simulator ranks candidates by. A skill candidate keeps its effect type and
// target cell instead of moves.
//
// Counters never wrap: sums and products stop at the 32-bit limits, so an oversized point
// table cannot turn the best candidate into the worst.
#include "game/data/board_types.h"
#include "game/data/content_records.h"
#include "game/rules/model/match_records.h"

#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class IBFMissionQuery;

// Moves left -> weight of a mission hit; owned by the simulator, shared by its tallies.
using BFMissionBonusTable = std::map<int32_t, int32_t>;

// What a mission hit adds to a tally, per query, while the missions and the moves left stand
// still (one ranking): shared by the tallies of that ranking.
class SwapMissionBonusMemo {
 public:
  struct Key {
    BlockColor Colour;
    BlockKind Kind;
    BlockPropKind Prop;
    BlockPropExtKind PropExt;
    CellLayerKind Layer;
    bool Special;
    bool operator==(const Key&) const = default;
  };
  void Clear() {
    m_Entries.clear();
    m_ColourKnown = 0;
  }
  // The bonus of a query of a block's colour alone, or null before Remember.
  const int32_t* FindColour(BlockColor colour) const {
    const auto slot = static_cast<uint32_t>(colour);
    return slot < kColourSlots && (m_ColourKnown >> slot & 1u) != 0 ? &m_ColourBonus[slot] : nullptr;
  }
  // The bonus, or null before Remember.
  const int32_t* Find(const Key& key) const {
    if (const int32_t slot = ColourSlot(key); slot >= 0)
      return (m_ColourKnown >> slot & 1u) != 0 ? &m_ColourBonus[static_cast<size_t>(slot)] : nullptr;
    for (const auto& [k, bonus] : m_Entries)
      if (k == key) return &bonus;
    return nullptr;
  }
  void Remember(const Key& key, int32_t bonus) {
    if (const int32_t slot = ColourSlot(key); slot >= 0) {
      m_ColourKnown |= 1u << slot;
      m_ColourBonus[static_cast<size_t>(slot)] = bonus;
      return;
    }
    m_Entries.emplace_back(key, bonus);
  }

 private:
  // A block's colour alone, the query of nearly every hit, has a slot of its own.
  static constexpr int32_t kColourSlots = 32;
  static int32_t ColourSlot(const Key& key) {
    const auto colour = static_cast<int32_t>(key.Colour);
    const bool plain = key.Kind == BlockKind::None && key.Prop == BlockPropKind::None &&
                       key.PropExt == BlockPropExtKind::None && key.Layer == CellLayerKind::None && !key.Special;
    return plain && colour >= 0 && colour < kColourSlots ? colour : -1;
  }
  uint32_t m_ColourKnown = 0;
  std::array<int32_t, kColourSlots> m_ColourBonus{};
  std::vector<std::pair<Key, int32_t>> m_Entries;
};

class SwapSimulationTally {
 public:
  BoardCoord LowestCell = BoardCoord::None();
  BFSkillEffectType SkillEffectType = BFSkillEffectType::BlockDestroyOnce;
  BoardCoord TargetCell = BoardCoord::None();
  // The candidate moves sharing this tally; the simulator owns and releases the groups.
  std::vector<MatchGroup*> Groups;
  const IBFMissionQuery* PlayState = nullptr;
  const BFMissionBonusTable* MissionBonusTable = nullptr;
  // Set only while the play state and the table cannot change; null asks them on every hit.
  SwapMissionBonusMemo* BonusMemo = nullptr;
  // Drawn by the simulator before ranking, in [0, 256).
  int32_t TieBreak = 0;

  // Back to a fresh tally: lowest cell (-1, -1), no moves, every counter and the duck skip
  // count 0. The play state, the table, the skill fields and the tie-break are kept.
  void Make();

  // --- counting; every add except the row bonus ignores points below 1 entirely ---
  // Mission check for (Gimmick, kind), then the gimmick's counter. G_Duck1x1 points are
  // swallowed while duck skips are left, one skip per call.
  void AddGimmick(BlockKind kind, int32_t points);
  // The counter of the pair (first, second); pairs without one add nothing.
  void AddMerge(BlockKind first, BlockKind second, int32_t points);
  // When the first mission matching exactly these values is open, the mission bonus grows by
  // the table's weight for the moves left.
  void AddMissionBonus(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                       CellLayerKind layer, bool special);
  void AddProp(BlockPropKind prop, int32_t points);
  void AddCement(BlockPropExtKind propExt, int32_t points);
  void AddCellLayer(CellLayerKind layer, int32_t points);
  // HpHeart has a counter, the six basic colours share one; other colours add only the
  // mission bonus. Inline while the bonus is remembered: most hits of a ranking add a colour.
  void AddColour(BlockColor colour, int32_t points) {
    if (points < 1) return;
    const int32_t* bonus = BonusMemo != nullptr && PlayState != nullptr ? BonusMemo->FindColour(colour) : nullptr;
    if (bonus == nullptr) {
      AddColourAsked(colour, points);
      return;
    }
    AddCounted(m_C.MissionBonus, *bonus, m_C.OtherSum);
    if (colour == BlockColor::HpHeart)
      AddCounted(m_C.HpHeart, points, m_C.ObstacleSum);
    else if (colour >= BlockColor::Red && colour <= BlockColor::Orange)
      AddCounted(m_C.BasicColour, points, m_C.ObstacleSum);
  }
  // Adds whatever it is given, also 0 or less.
  void AddRowBonus(int32_t points);
  // Set off: Fish, StripeX/StripeY (one counter), Diagonal, CandyBomb.
  void AddSpecialMatched(BlockKind kind, int32_t points);
  // Made: Fish, StripeX/StripeY (one counter), CandyBomb, CandyRainbow and the four bomb gimmicks.
  void AddSpecialMade(BlockKind kind, int32_t points);

  // The fish group: the five merges with Fish and the matched-Fish counter.
  void MultiplyFish(int32_t factor);
  // Every counter that ObstacleTotal sums.
  void MultiplyObstacles(int32_t factor);
  void SetDuckSkip(int32_t n);

  // Gimmick, prop, cement, cell-layer and colour counters.
  // Inline: the ranking asks for the totals of every candidate, some more than once.
  int32_t ObstacleTotal() const { return ClampSum(m_C.ObstacleSum); }
  // Merges, matched and made specials, mission bonus, row bonus and ObstacleTotal.
  int32_t Total() const { return ClampSum(static_cast<int64_t>(ObstacleTotal()) + m_C.OtherSum); }
  // The table's weight for the moves left; 0 without a table or an entry.
  int32_t MissionWeight(int32_t movesLeft) const;

  // Over the moves in order, origin then second cell: a cell strictly lower (larger y)
  // becomes the lowest cell.
  void UpdateLowestCell();

  // --- counters, for the simulator's ranking and for inspection ---
  int32_t MergePoints(BlockKind first, BlockKind second) const;
  int32_t SpecialMatchedPoints(BlockKind kind) const;
  int32_t SpecialMadePoints(BlockKind kind) const;
  int32_t GimmickPoints(BlockKind kind) const;
  int32_t PropPoints(BlockPropKind prop) const;
  int32_t CementPoints() const { return m_C.Cement; }
  int32_t CellLayerPoints(CellLayerKind layer) const;
  // HpHeart's counter, or the shared one for any basic colour; 0 for other colours.
  int32_t ColourPoints(BlockColor colour) const;
  int32_t MissionBonus() const { return m_C.MissionBonus; }
  int32_t RowBonus() const { return m_C.RowBonus; }
  int32_t DuckSkipGiven() const { return m_C.DuckSkipGiven; }
  int32_t DuckSkipLeft() const { return m_C.DuckSkipLeft; }

  // The merge counter of a pair, -1 for a pair without one.
  static int32_t MergeIndex(BlockKind first, BlockKind second);

  static constexpr int32_t kMergeCount = 19;

 private:
  static constexpr size_t kGimmickSlots = static_cast<size_t>(BlockKind::G_End);
  static constexpr size_t kPropSlots = static_cast<size_t>(BlockPropKind::IceBrick) + 1;
  static constexpr size_t kLayerSlots = static_cast<size_t>(CellLayerKind::Grass) + 1;

  enum Matched : size_t { MatchedFish, MatchedStripe, MatchedDiagonal, MatchedCandyBomb, kMatchedCount };
  enum Made : size_t {
    MadeFish,
    MadeStripe,
    MadeCandyBomb,
    MadeCandyRainbow,
    MadeWingBomb,
    MadeStripeBomb,
    MadeBigBomb,
    MadeDiamondBomb,
    kMadeCount
  };

  static int32_t MatchedIndex(BlockKind kind);
  static int32_t MadeIndex(BlockKind kind);
  static bool HasGimmickCounter(BlockKind kind);
  static bool HasPropCounter(BlockPropKind prop);
  static bool HasLayerCounter(CellLayerKind layer);

  // Every counter but the obstacles' and the specials', in one record so that Make clears them
  // with one assignment (small enough to take a few plain stores).
  struct Counters {
    int32_t Cement = 0;
    int32_t HpHeart = 0;
    int32_t BasicColour = 0;
    int32_t MissionBonus = 0;
    int32_t RowBonus = 0;
    int32_t DuckSkipGiven = 0;
    int32_t DuckSkipLeft = 0;
    // Kept with every add so the totals the ranking asks for often are a sum away: the
    // counters ObstacleTotal covers, and the rest of Total.
    int64_t ObstacleSum = 0;
    int64_t OtherSum = 0;
  };
  Counters m_C;
  // Most candidates merge, set off and make no special: Make clears these only after a count.
  struct Specials {
    std::array<int32_t, kMergeCount> Merge{};
    std::array<int32_t, kMatchedCount> Matched{};
    std::array<int32_t, kMadeCount> Made{};
  };
  Specials m_S;
  bool m_SpecialsCounted = false;
  // Most candidates hit no obstacle: Make clears these only after a count (all 0 otherwise).
  struct Obstacles {
    std::array<int32_t, kGimmickSlots> Gimmick{};
    std::array<int32_t, kPropSlots> Prop{};
    std::array<int32_t, kLayerSlots> Layer{};
  };
  Obstacles m_O;
  bool m_ObstaclesCounted = false;
  void Resum();
  void AddColourAsked(BlockColor colour, int32_t points);
  static int32_t ClampSum(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
  }
  // Counters stop at the 32-bit limits; the running sum follows the counter as it stands after.
  static void AddCounted(int32_t& counter, int32_t points, int64_t& sum) {
    const int64_t next = static_cast<int64_t>(counter) + points;
    const int32_t after = next > INT32_MAX ? INT32_MAX : next < INT32_MIN ? INT32_MIN : static_cast<int32_t>(next);
    sum += static_cast<int64_t>(after) - counter;
    counter = after;
  }
};
