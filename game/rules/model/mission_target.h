#pragma once
// The stage's mission targets and the daily-quest counters of one play. Every destroyed
// block, cleared layer or finished gimmick is offered to the targets through one matching
// rule (Matches); the stage is cleared when every target is complete.
#include "game/data/board_types.h"
#include "game/data/content_records.h"

#include <cstdint>

class BFMissionTarget {
 public:
  int32_t Collected = 0;
  int32_t Target = 0;
  BlockColor Color = BlockColor::None;
  // Never None: a mission without a kind wants Normal blocks.
  BlockKind Kind = BlockKind::Normal;
  BlockPropKind Prop = BlockPropKind::None;
  BlockPropExtKind PropExt = BlockPropExtKind::None;
  CellLayerKind Layer = CellLayerKind::None;
  // An animal mission.
  bool IsSpecial = false;

  // A gimmick kind makes the target's colour Gimmick whatever colour is given.
  void Setup(int32_t targetCount, BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
             CellLayerKind layer, bool special);

  // Whether a block or cell with these values counts for this target. A layer target takes
  // its layer; an overlay target only its overlay; an ice-brick overlay never counts for a
  // colour or kind; specials other than the rainbow count for their colour's target; a
  // Duck2x2 counts as a Duck1x1.
  // Inline: every collected block and every mission look-up runs it once per target.
  bool Matches(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt, CellLayerKind layer,
               bool special) const {
    if (Layer != CellLayerKind::None && layer == Layer) return true;
    if (Prop != BlockPropKind::None) return prop == Prop;
    if (PropExt != BlockPropExtKind::None) return propExt == PropExt;
    if (prop == BlockPropKind::IceBrick) return false;
    if (special && IsSpecial) return true;
    // Every kind after the rainbow is a gimmick, counted under the Gimmick colour.
    const BlockColor c = kind > BlockKind::CandyRainbow ? BlockColor::Gimmick : colour;
    if (Color != c) return false;
    if (IsColourCountingSpecial(kind) && c >= BlockColor::HpHeart && c <= BlockColor::SpHeart) return true;
    BlockKind k = kind == BlockKind::None ? BlockKind::Normal : kind;
    if (k == BlockKind::G_Duck2x2) k = BlockKind::G_Duck1x1;
    return Kind == k && layer == Layer;
  }

  // Everything of the target a move's scoring reads: a memo of scores made while these read the
  // same still holds.
  struct Facts {
    BlockColor Color;
    BlockKind Kind;
    BlockPropKind Prop;
    BlockPropExtKind PropExt;
    CellLayerKind Layer;
    bool Special;
    bool Complete;
    bool operator==(const Facts&) const = default;
  };
  Facts FactsNow() const { return {Color, Kind, Prop, PropExt, Layer, IsSpecial, IsComplete()}; }

  // Counts one unit unless the target is already met.
  bool TryCollect();
  bool IsComplete() const { return Collected >= Target; }
  bool IsIncomplete() const { return Collected < Target; }
  int32_t Remaining() const { return Target - Collected; }
  // One more unit needed (spreading chocolate and oil, grass laid by a flowerpot).
  bool RaiseTarget();

 private:
  static bool IsColourCountingSpecial(BlockKind kind) {
    switch (kind) {
      case BlockKind::Fish:
      case BlockKind::StripeX:
      case BlockKind::StripeY:
      case BlockKind::Diagonal:
      case BlockKind::CandyBomb:
        return true;
      default:
        return false;
    }
  }
};

// A mission lookup: the six values that Matches compares; absent values are None or false.
struct BFMissionQuery {
  BlockColor Color = BlockColor::None;
  BlockKind Kind = BlockKind::None;
  BlockPropKind Prop = BlockPropKind::None;
  BlockPropExtKind PropExt = BlockPropExtKind::None;
  CellLayerKind Layer = CellLayerKind::None;
  bool Special = false;

  bool MatchedBy(const BFMissionTarget& target) const {
    return target.Matches(Color, Kind, Prop, PropExt, Layer, Special);
  }
};

// Counters of one play for the player's daily quests.
class BFQuestCounter {
 public:
  int32_t CollectRed = 0;
  int32_t CollectGreen = 0;
  int32_t CollectPurple = 0;
  int32_t CollectYellow = 0;
  int32_t CollectSky = 0;
  int32_t CollectOrange = 0;
  int32_t FishMakeCount = 0;
  int32_t StripeMakeCount = 0;
  int32_t CandyBombMakeCount = 0;
  int32_t CandyRainbowMakeCount = 0;
  int32_t SpecialBlockMerge = 0;
  int32_t UseSkillCount = 0;

  void Reset() { *this = BFQuestCounter{}; }
  // The counter a quest of that type reads; 0 for types no counter serves.
  int32_t GetValue(BFQuestComplementType type) const;
  // The colour counter of a play colour; null for every other colour. Inline: every collected
  // block counts its colour.
  int32_t* ColorCounter(BlockColor colour) {
    switch (colour) {
      case BlockColor::Red:
        return &CollectRed;
      case BlockColor::Green:
        return &CollectGreen;
      case BlockColor::Purple:
        return &CollectPurple;
      case BlockColor::Yellow:
        return &CollectYellow;
      case BlockColor::Sky:
        return &CollectSky;
      case BlockColor::Orange:
        return &CollectOrange;
      default:
        return nullptr;
    }
  }
};
