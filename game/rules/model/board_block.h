#pragma once
// The record of whatever stands on one cell. Records live for the whole stage: they are reset
// and refilled in place and exchanged between cells when blocks move, never made or freed
// during play. The predicates below are what every rule of the game asks of a block.
#include "game/data/board_types.h"
#include "game/rules/model/block_fall_step.h"
#include "game/rules/model/block_rule_util.h"

#include <cstdint>
#include <vector>

namespace board_rules {

constexpr bool IsFallingColor(BlockColor c) { return c > BlockColor::FallBlockStart && c < BlockColor::FallBlockEnd; }
constexpr bool IsPlayColor(BlockColor c) { return c >= BlockColor::HpHeart && c <= BlockColor::Joker; }
constexpr bool IsBasicColor(BlockColor c) { return c >= BlockColor::Red && c <= BlockColor::Orange; }
constexpr bool IsCoveringProp(BlockPropKind p) { return p >= BlockPropKind::Jelly && p <= BlockPropKind::ColorBox; }
constexpr bool IsFixingProp(BlockPropKind p) {
  return p == BlockPropKind::SpiderWeb || p == BlockPropKind::Jelly || p == BlockPropKind::Freeze ||
         p == BlockPropKind::ColorBox;
}

// F: gimmicks that never move.
constexpr bool IsFixedKind(BlockKind k) {
  switch (k) {
    case BlockKind::G_Brick:
    case BlockKind::G_LinkBrick:
    case BlockKind::G_GiftBox:
    case BlockKind::G_Chocolate:
    case BlockKind::G_LadyBug:
    case BlockKind::G_Gingerbread:
    case BlockKind::G_LineDecreaser:
    case BlockKind::G_HeartRingBox:
    case BlockKind::G_Frog:
    case BlockKind::G_FrogGoal:
    case BlockKind::G_Mushroom:
    case BlockKind::G_CookieBox2x2:
    case BlockKind::G_Oven:
    case BlockKind::G_IceBrickBox2x2:
    case BlockKind::G_BigCandy2x2:
    case BlockKind::G_Harp:
    case BlockKind::G_Cuckoo:
    case BlockKind::G_Sweater:
    case BlockKind::G_Ruler:
    case BlockKind::G_Gargoyle:
    case BlockKind::G_Light3x3:
      return true;
    default:
      return false;
  }
}
// P: F without the cuckoo, sweater and gargoyle; these block a moving walk.
bool IsFillPathBlockingKind(BlockKind k);
// M2, M3 and M.
constexpr bool Is2x2Kind(BlockKind k) {
  return k == BlockKind::G_Duck2x2 || k == BlockKind::G_CookieBox2x2 || k == BlockKind::G_IceBrickBox2x2 ||
         k == BlockKind::G_BigCandy2x2;
}
constexpr bool Is3x3Kind(BlockKind k) { return k == BlockKind::G_Light3x3; }
constexpr bool IsMultiCellKind(BlockKind k) { return Is2x2Kind(k) || Is3x3Kind(k); }
// C: gimmicks whose colour lives in Value01Init.
constexpr bool IsColorGimmickKind(BlockKind k) {
  return k == BlockKind::G_RainbowBombMatch || k == BlockKind::G_LineDecreaserMatch || k == BlockKind::G_Balloon;
}
// One bit per value below 64 that the predicate holds for, so a test of several values is one
// shift of one constant. Values from 64 on have no bit and must be tested apart.
template <class E, class Pred>
constexpr uint64_t ValueBits(Pred pred) {
  uint64_t bits = 0;
  for (int32_t v = 0; v < 64; ++v)
    if (pred(static_cast<E>(v))) bits |= uint64_t{1} << v;
  return bits;
}
inline constexpr uint64_t kUnmovableKindBits =
    ValueBits<BlockKind>([](BlockKind k) { return IsFixedKind(k) || IsMultiCellKind(k); });
inline constexpr uint64_t kFixingPropBits = ValueBits<BlockPropKind>(IsFixingProp);
// B: gimmick bombs.
constexpr bool IsGimmickBombKind(BlockKind k) {
  return k == BlockKind::G_WingBomb || k == BlockKind::G_StripeBomb || k == BlockKind::G_BigBomb ||
         k == BlockKind::G_DiamondBomb;
}
// K: counter gimmicks. Inline: a fish's target pick asks it of every cell.
constexpr bool IsCounterGimmickKind(BlockKind k) {
  switch (k) {
    case BlockKind::G_LineDecreaser:
    case BlockKind::G_LineDecreaserMatch:
    case BlockKind::G_Mushroom:
    case BlockKind::G_Oven:
    case BlockKind::G_IceBrickBox2x2:
    case BlockKind::G_RabbitCandyBox:
    case BlockKind::G_BigCandy2x2:
      return true;
    default:
      return false;
  }
}

}  // namespace board_rules

class BFBoardBlock {
 public:
  BFBoardBlock();

  uint32_t Uid = 0;
  // Set through MarkSwapped only: a board skips clearing the flags when no mark was made since.
  bool IsSwapped = false;
  BlockColor Color = BlockColor::Empty;
  BlockKind Kind = BlockKind::Normal;
  BlockPropKind Prop = BlockPropKind::None;
  BlockPropExtKind PropExt = BlockPropExtKind::None;
  bool IsStagePlaced = false;
  BoardCoord Position;
  // The flags ResetTurnFlags clears fill eight bytes side by side, so clearing them is one store.
  bool IsHeld = false;
  bool IsFlyerTarget = false;
  bool IsTurned = false;
  bool IsOverlayHit = false;
  bool GimmickHpChanged = false;
  bool PropHpChanged = false;
  bool PropExtHpChanged = false;

 private:
  // False while m_HitByUids still holds an earlier turn's sources: the list is emptied on the
  // next add, so a turn's reset is this flag with the others and not a store per list.
  bool m_HitSourcesLive = false;

 public:
  bool IsSkillTarget = false;
  bool IsPendingExecute = false;
  bool SpreadsJam = false;
  bool IsFrogReady = false;
  uint32_t ParentUid = 0;
  std::vector<uint32_t> LinkedUids;
  // The fall state ResetFallState sets sits side by side, in the order it is set, so setting it
  // is a few wide stores.
  bool FillPending = false;
  bool SlideHole = false;
  bool Vacated = false;
  bool IsMarked = false;
  int32_t PipeWaitStart = 0;
  int32_t PipeWaitCount = 0;
  int32_t SlidePass = 0;
  int32_t MovePass = -1;
  int32_t VisitPass = -1;
  BoardCoord PortalExit;
  BFBlockFallTick Tick;

 private:
  std::vector<uint32_t> m_HitByUids;

 public:
  bool IsGimmickTriggered = false;
  BlockSupplyMode SupplyMode = BlockSupplyMode::Global;
  bool IsNewBlock = false;
  bool IsComboCenter = false;
  std::vector<BFBlockFallStep> FallSteps;
  int32_t GimmickHP = 0;
  int32_t GimmickHPInit = 0;
  int32_t Value01 = 0;
  int32_t Value01Init = 0;
  int32_t Value02 = 0;
  int32_t Value02Init = 0;
  int32_t Value03 = 0;
  int32_t Value03Init = 0;
  int32_t HitCount = 0;
  int32_t PropHP = 0;
  int32_t PropHPInit = 0;
  int32_t PropExtHP = 0;
  int32_t PropExtHPInit = 0;

  // --- predicates ---
  // The predicates the move scan asks of every cell are defined here so they inline.
  bool CanMatch() const {
    return !IsHeld && !IsOverlayHit && !IsPendingExecute && board_rules::IsFallingColor(Color) &&
           Kind != BlockKind::CandyBombExt && IsUncovered() && board_rules::IsPlayColor(GetMatchColor());
  }
  BlockColor GetMatchColor() const {
    return board_rules::IsColorGimmickKind(Kind) ? static_cast<BlockColor>(Value01Init) : Color;
  }
  // The colour is asked inline: a sweep asks every block, and most have another colour.
  bool CanMatchColor(BlockColor colour, bool strict, bool useGimmickColour) const {
    if (colour != BlockColor::None && colour != Color && (!useGimmickColour || colour != GetMatchColor())) return false;
    return CanMatchColorState(strict);
  }
  // The rest of CanMatchColor, for a block whose colour fits.
  bool CanMatchColorState(bool strict) const;
  bool IsColorMatchKind() const {
    return (Kind >= BlockKind::None && Kind <= BlockKind::CandyBomb) || board_rules::IsColorGimmickKind(Kind);
  }
  bool IsColorGimmick() const { return board_rules::IsColorGimmickKind(Kind); }
  static bool IsColorGimmickKind(BlockKind kind) { return board_rules::IsColorGimmickKind(kind); }
  static bool IsPlayColor(BlockColor colour) { return board_rules::IsPlayColor(colour); }
  static bool IsNonJokerPlayColor(BlockColor colour) {
    return colour >= BlockColor::HpHeart && colour <= BlockColor::SpHeart;
  }
  bool HasBasicColor() const { return board_rules::IsBasicColor(Color); }
  bool IsHeartOrJoker() const {
    return Color == BlockColor::HpHeart || Color == BlockColor::SpHeart || Color == BlockColor::Joker;
  }
  // Inline: the match and the sweeps ask these of every block they destroy.
  bool IsPlainNormal() const {
    return board_rules::IsFallingColor(Color) && (Kind == BlockKind::None || Kind == BlockKind::Normal) &&
           !HasOverlay();
  }
  bool IsPlainSpecial() const { return board_rules::IsFallingColor(Color) && IsSpecialKind(Kind) && !HasOverlay(); }
  bool IsPlainSpecialNoRainbow() const;
  bool IsPlainColorBlock() const;
  bool IsUncoveredSpecial() const { return !HasOverlay() && IsSpecialKind(Kind); }
  static bool IsSpecialKind(BlockKind kind) { return kind >= BlockKind::Fish && kind <= BlockKind::CandyRainbow; }
  bool IsGimmick() const { return IsGimmickKind(Kind); }
  static bool IsGimmickKind(BlockKind kind) { return kind > BlockKind::CandyRainbow; }
  bool HasOverlay() const { return HasProp() || HasPropExt(); }
  bool HasProp() const { return Prop != BlockPropKind::None; }
  bool HasPropExt() const { return PropExt != BlockPropExtKind::None; }
  static bool HasPropKind(BlockPropKind prop) { return prop != BlockPropKind::None; }
  static bool HasPropExtKind(BlockPropExtKind propExt) { return propExt != BlockPropExtKind::None; }
  bool HasSpiderWeb() const { return Prop == BlockPropKind::SpiderWeb; }
  bool HasCement() const { return PropExt == BlockPropExtKind::Cement; }
  static bool IsCementKind(BlockPropExtKind propExt) { return propExt == BlockPropExtKind::Cement; }
  static bool IsFixingPropKind(BlockPropKind prop) { return board_rules::IsFixingProp(prop); }
  bool IsUncovered() const { return !board_rules::IsCoveringProp(Prop) && PropExt != BlockPropExtKind::Cement; }
  bool HasHardProp() const { return !PropExtHpChanged && board_rules::IsCoveringProp(Prop); }
  bool IsFixed() const { return IsFixedKind(Kind, Prop, PropExt); }
  static bool IsFixedKind(BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt) {
    return board_rules::IsFixedKind(kind) || board_rules::IsFixingProp(prop) || propExt == BlockPropExtKind::Cement;
  }
  static bool IsFixedGimmickKind(BlockKind kind) { return board_rules::IsFixedKind(kind); }
  // A plain kind without overlay, the block the step down meets most, is told by its colour
  // first: nothing else can keep it in place.
  bool IsMovable() const {
    static_assert(static_cast<uint32_t>(BlockKind::None) == 0 && static_cast<uint32_t>(BlockKind::Normal) == 1);
    static_assert((board_rules::kUnmovableKindBits & 3) == 0);
    static_assert(((board_rules::kFixingPropBits >> static_cast<uint32_t>(BlockPropKind::None)) & 1) == 0);
    static_assert(BlockPropExtKind::None != BlockPropExtKind::Cement);
    if (static_cast<uint32_t>(Kind) <= 1 && Prop == BlockPropKind::None && PropExt == BlockPropExtKind::None)
      return board_rules::IsFallingColor(Color);
    return IsMovable(Color, Kind, Prop, PropExt);
  }
  // A falling colour on a kind that neither stays put nor spans cells, with nothing fixing it.
  // The kind and cover sets are bit masks: the step down asks this of nearly every cell.
  static bool IsMovable(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt) {
    const auto k = static_cast<uint32_t>(kind);
    const auto p = static_cast<uint32_t>(prop);
    const bool kindStays = k < 64 && ((board_rules::kUnmovableKindBits >> k) & 1) != 0;
    const bool propFixes = p < 64 && ((board_rules::kFixingPropBits >> p) & 1) != 0;
    return board_rules::IsFallingColor(colour) && !kindStays && !propFixes && propExt != BlockPropExtKind::Cement;
  }
  bool IsSwappable() const { return (Color == BlockColor::Empty || IsMovable()) && Kind != BlockKind::CandyBombExt; }
  bool IsMultiCell() const { return board_rules::IsMultiCellKind(Kind); }
  static bool IsMultiCellKind(BlockKind kind) { return board_rules::IsMultiCellKind(kind); }
  static bool Is2x2Kind(BlockKind kind) { return board_rules::Is2x2Kind(kind); }
  static bool Is3x3Kind(BlockKind kind) { return board_rules::Is3x3Kind(kind); }
  // No block spans one by two or two by one cells.
  static bool Is1x2Kind(BlockKind) { return false; }
  static bool Is2x1Kind(BlockKind) { return false; }
  bool IsSingleCellColored() const;
  // Inline, with the hit predicates below: the swap simulation asks them of every block it hits.
  bool IsInImmuneState() const {
    if (Kind < BlockKind::G_Brick) return false;
    if (Kind == BlockKind::G_CookieBox2x2 || Kind == BlockKind::G_Light3x3) return false;
    if (Kind == BlockKind::G_Butterfly && Value01 == 0) return true;
    if (Kind == BlockKind::G_Harp && Value01 == 1) return true;
    return BFBlockRuleUtil::IsImmuneHP(GimmickHPInit);
  }
  bool IsImmune() const { return !HasOverlay() && IsInImmuneState(); }
  bool CanBeHit() const {
    return board_rules::IsFallingColor(Color) && !IsHeld && !IsPendingExecute && Kind != BlockKind::CandyBombExt &&
           !IsImmune();
  }
  // Bit 0 of flags lets a 3 by 3 light take the hit.
  bool CanReceiveHit(int32_t flags) const {
    if (PropExtHpChanged || PropHpChanged) return false;
    switch (Kind) {
      case BlockKind::G_Brick:
      case BlockKind::G_LinkBrick:
      case BlockKind::G_GiftBox:
      case BlockKind::G_RainbowBomb:
      case BlockKind::G_Chocolate:
      case BlockKind::G_LadyBug:
      case BlockKind::G_Gingerbread:
      case BlockKind::G_FireFly:
      case BlockKind::G_Bee:
      case BlockKind::G_Firecracker:
      case BlockKind::G_LineDecreaser:
      case BlockKind::G_HeartRingBox:
      case BlockKind::G_Frog:
      case BlockKind::G_Clock:
      case BlockKind::G_Mushroom:
      case BlockKind::G_CookieBox2x2:
      case BlockKind::G_Oven:
      case BlockKind::G_Butterfly:
      case BlockKind::G_IceBrickBox2x2:
      case BlockKind::G_RabbitCandy:
      case BlockKind::G_RabbitCandyBox:
      case BlockKind::G_BigCandy2x2:
      case BlockKind::G_Harp:
      case BlockKind::G_Cuckoo:
      case BlockKind::G_Mirror:
      case BlockKind::G_Sweater:
      case BlockKind::G_CarpetBundle:
      case BlockKind::G_Ruler:
      case BlockKind::G_Flowerpot:
        return true;
      case BlockKind::G_Light3x3:
        return (flags & 1) != 0;
      default:
        return false;
    }
  }
  // The kind is asked first: most blocks are no bomb.
  bool IsActiveGimmickBomb() const {
    return board_rules::IsGimmickBombKind(Kind) && IsSingleCellColored() && !HasOverlay() && !IsInImmuneState();
  }
  static bool IsGimmickBombKind(BlockKind kind) { return board_rules::IsGimmickBombKind(kind); }
  bool CanCarryJam() const;
  bool IsCounterGimmick() const { return board_rules::IsCounterGimmickKind(Kind); }
  static bool IsCounterGimmickKind(BlockKind kind) { return board_rules::IsCounterGimmickKind(kind); }
  // Inline: every fish pick asks it of each block on the board.
  bool IsSelectableTarget() const {
    if (!board_rules::IsFallingColor(Color) || ParentUid != 0 || IsHeld || IsPendingExecute) return false;
    if (Kind == BlockKind::CandyBombExt || IsTurned || IsFlyerTarget) return false;
    // Only gimmicks ask more; the fish pick asks this of every block of the window.
    if (!IsGimmickKind(Kind)) return Color != BlockColor::Joker;
    if (board_rules::IsCounterGimmickKind(Kind) && GimmickHP <= 0) return false;
    switch (Kind) {
      case BlockKind::G_Harp:
        if (!HasOverlay() && Value01 == 1) return false;
        break;
      case BlockKind::G_Butterfly:
        if (!HasOverlay() && Value01 == 0) return false;
        break;
      case BlockKind::G_HeartRingBox:
        if (Value01 <= 0) return false;
        break;
      default:
        break;
    }
    return Color != BlockColor::Joker;
  }
  bool IsMarkedPlain() const { return IsPlainNormal() && IsMarked; }
  bool IsChocolate() const { return Kind == BlockKind::G_Chocolate; }
  bool IsHeartRingBoxOrHarp() const { return Kind == BlockKind::G_HeartRingBox || Kind == BlockKind::G_Harp; }
  bool IsActiveSweater(bool skipStateOne) const;
  static bool IsFrogStopKind(BlockKind kind);
  static bool BlocksFillPath(BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt);
  static bool IsFillPathGimmickKind(BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt);
  // Big candy colour bits: Red 1, Green 2, Yellow 4, Sky 8, Purple 16, Orange 32.
  static int32_t CandyColorBit(BlockColor colour);
  bool AcceptsCandyColor(int32_t bit) const;
  bool IsCandyComplete() const;

  // --- mutators ---
  // Inline: every new block of the supply is set up with it.
  void Setup(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt, int32_t gimmickHp,
             int32_t propHp, int32_t propExtHp, int32_t value01, int32_t value02, int32_t value03) {
    Color = colour;
    Kind = kind;
    Prop = prop;
    PropExt = propExt;
    SetGimmickHpWithInit(gimmickHp);
    SetValues(value01, value02, value03);
    SetPropHpWithInit(propHp);
    SetPropExtHpWithInit(propExtHp);
  }
  // The start values are capped at 100.
  void SetGimmickHpWithInit(int32_t v) {
    GimmickHP = v;
    GimmickHPInit = v < 100 ? v : 100;
  }
  void SetPropHpWithInit(int32_t v) {
    PropHP = v;
    PropHPInit = v < 100 ? v : 100;
  }
  void SetPropExtHpWithInit(int32_t v) {
    PropExtHP = v;
    PropExtHPInit = v < 100 ? v : 100;
  }
  void SetValues(int32_t value01, int32_t value02, int32_t value03) {
    Value01 = Value01Init = value01;
    Value02 = Value02Init = value02;
    Value03 = Value03Init = value03;
  }
  void SetGimmickHp(int32_t v);
  void AddGimmickHp(int32_t d);
  void AddPropHp(int32_t d);
  void AddPropExtHp(int32_t d);
  void ClearGimmickHp() { GimmickHP = GimmickHPInit = 0; }
  void ClearPropHp() { PropHP = PropHPInit = 0; }
  void ClearPropExtHp() { PropExtHP = PropExtHPInit = 0; }
  void ClearValue03() { Value03 = Value03Init = 0; }
  void SetCounter(int32_t v);
  void ResetValue01() { Value01 = Value01Init; }
  void SetCandyColors(int32_t v);
  void AddCandyColors(int32_t d);
  bool AddCandyColor(int32_t bit);
  void AddHitCount() { ++HitCount; }
  void ResetHitCount() { HitCount = 0; }
  void AddHitSource(uint32_t uid);
  bool HasHitSource(uint32_t uid) const;
  void AddLinkedUid(uint32_t uid) { LinkedUids.push_back(uid); }
  uint32_t GetLinkedUid(int32_t i) const;
  int32_t LinkedUidCount() const { return static_cast<int32_t>(LinkedUids.size()); }
  void SetPosition(int32_t x, int32_t y) { Position = {x, y}; }
  void MarkSwapped();
  // How many swap marks were made so far, on any board: a board whose last clear saw this count
  // has no block marked since.
  static uint64_t SwapMarkCount();
  void ClearSwapped() { IsSwapped = false; }
  void ClearSkillTarget() { IsSkillTarget = false; }
  // Inline: every fall of every block records one.
  void AddFallStep(int32_t step, BoardCoord from, BoardCoord to, BoardDirection fromDirection,
                   BoardDirection toDirection, bool slide, int32_t slidePass, int32_t waitSteps, bool throughPortal,
                   FallStepPipeKind pipeKind) {
    // Built whole, so the new element is not first cleared and then written field by field.
    FallSteps.push_back(BFBlockFallStep{step, step, from, to, fromDirection, toDirection, slide, throughPortal,
                                        pipeKind, waitSteps, slidePass});
  }
  // i must be in range (0 .. FallStepCount - 1).
  const BFBlockFallStep& GetFallStep(int32_t i) const { return FallSteps.at(static_cast<size_t>(i)); }
  int32_t FallStepCount() const { return static_cast<int32_t>(FallSteps.size()); }
  int32_t LastFallStepIndex() const { return FallSteps.empty() ? -1 : FallSteps.back().Step; }
  // Where the scanner places a new special: the last to arrive, a swapped block first.
  int32_t SpecialPickRank() const { return LastFallStepIndex() + (IsSwapped ? 1000 : 0); }
  void AddWait(int32_t pass);
  void MarkVacated() { Vacated = true; }
  void ClearWait();
  // Inline: every step down resets every block.
  void ResetFallState() {
    FallSteps.clear();
    FillPending = false;
    SlideHole = false;
    Vacated = false;
    IsMarked = false;
    PipeWaitStart = 0;
    PipeWaitCount = 0;
    SlidePass = -1;
    MovePass = -1;
    VisitPass = -1;
    PortalExit = BoardCoord::None();
  }
  // Inline: the move scan clears every block's flags after most searches.
  void ResetTurnFlags() {
    IsHeld = false;
    IsFlyerTarget = false;
    IsTurned = false;
    IsOverlayHit = false;
    GimmickHpChanged = false;
    PropHpChanged = false;
    PropExtHpChanged = false;
    m_HitSourcesLive = false;
  }
  // Turns the record into an empty slot; Uid, Position, IsNewBlock and Tick are kept.
  void Reset();
};
