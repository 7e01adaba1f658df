/*
 * Sets up and counts mission targets, reads the daily-quest counters, and answers questions about
 * missions for the rest of the board code. Setup stores a target's values in the same normal form
 * that Matches gives to an offered block, so the two can be compared directly. TryCollect then
 * moves the count up and RaiseTarget moves the goal up. The BFBoardUtil functions hold no state:
 * they look at a cell, a table or an enum value and translate it into an answer.
 */
#include "game/rules/model/mission_target.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"
#include "game/core/singleton.h"
#include "game/data/tag_categories.h"

void BFMissionTarget::Setup(int32_t targetCount, BlockColor colour, BlockKind kind, BlockPropKind prop,
                            BlockPropExtKind propExt, CellLayerKind layer, bool special) {
  Collected = 0;
  Target = targetCount;
  // Matches also reads a block of kind None as Normal, so both sides have to make the same
  // replacement or a plain colour mission would match nothing.
  Kind = kind == BlockKind::None ? BlockKind::Normal : kind;
  // Tests the normalised Kind, so it must follow the line above. Matches swaps the colour of a
  // gimmick block for Gimmick, and a target that kept its given colour would fail that comparison.
  Color = BFBoardBlock::IsGimmickKind(Kind) ? BlockColor::Gimmick : colour;
  Prop = prop;
  PropExt = propExt;
  Layer = layer;
  IsSpecial = special;
}

bool BFMissionTarget::TryCollect() {
  // The count stops at the target: with Target 3 the fourth call answers false and Collected stays
  // 3. A target of 0 is complete from the start and takes nothing.
  if (Collected >= Target) return false;
  ++Collected;
  return true;
}

bool BFMissionTarget::RaiseTarget() {
  // Can reopen a finished target: 5 of 5 becomes 5 of 6, so IsComplete turns false and TryCollect
  // accepts one more.
  ++Target;
  return true;
}

int32_t BFQuestCounter::GetValue(BFQuestComplementType type) const {
  switch (type) {
    case BFQuestComplementType::CollectRed:
      return CollectRed;
    case BFQuestComplementType::CollectGreen:
      return CollectGreen;
    case BFQuestComplementType::CollectPurple:
      return CollectPurple;
    case BFQuestComplementType::CollectYellow:
      return CollectYellow;
    case BFQuestComplementType::CollectSky:
      return CollectSky;
    case BFQuestComplementType::CollectOrange:
      return CollectOrange;
    case BFQuestComplementType::FishMakeCount:
      return FishMakeCount;
    case BFQuestComplementType::StripeMakeCount:
      return StripeMakeCount;
    case BFQuestComplementType::CandyBombMakeCount:
      return CandyBombMakeCount;
    case BFQuestComplementType::CandyRainbowMakeCount:
      return CandyRainbowMakeCount;
    case BFQuestComplementType::SpecialBlockMerge:
      return SpecialBlockMerge;
    default:
      return 0;
  }
}

// --- board queries of the missions ---

bool BFBoardUtil::IsMissionCell(BoardCoord position, const BFMissionTarget& target, const BFBoardModel& board) {
  if (target.IsSpecial) {
    const BFBoardCell* cell = board.GetCell(position.X, position.Y);
    // An animal in the cell settles the question. Otherwise, or when there is no cell, a special
    // target is still tested like an ordinary one below.
    if (cell != nullptr && cell->Animal != AnimalType::None) return true;
  }
  return board.IsFixedMissionTarget(position, target.Color, target.Kind, target.Prop, target.PropExt, target.Layer);
}

int32_t BFBoardUtil::FishTargetValue(BlockColor colour, BlockKind kind, BlockPropKind prop, BlockPropExtKind propExt,
                                     CellLayerKind layer, MissionSpecialKind fishTargetType, bool includeUnbeatable,
                                     int32_t value01) {
  const BFIngameCommonCategory* table = BFSingleton<BFIngameCommonCategory>::Instance();
  if (table == nullptr) return 0;
  // The first entry that fits gives the points, so the order of the table decides between two
  // entries that both fit.
  for (const auto& entry : table->IngameFishTargetBlockValuePointList) {
    if (!entry || entry->IncludeUnbeatable != includeUnbeatable || entry->Value01 != value01) continue;
    bool equal = false;
    // Only the first value that is not None is compared, from the most specific to the colour. A
    // red block with a prop is looked up by its prop alone, and its colour plays no part.
    if (propExt != BlockPropExtKind::None)
      equal = propExt == entry->BlockPropTypeExt;
    else if (prop != BlockPropKind::None)
      equal = prop == entry->BlockPropType;
    else if (kind != BlockKind::None)
      equal = kind == entry->BlockTypeExt;
    else if (layer != CellLayerKind::None)
      equal = layer == entry->CellType;
    else if (fishTargetType != MissionSpecialKind::None)
      equal = fishTargetType == entry->FishTargetType;
    else if (colour != BlockColor::None)
      equal = colour == entry->BlockType;
    else
      return 0;
    if (equal) return entry->Point;
  }
  return 0;
}

int32_t BFBoardUtil::ColorIndex(BlockColor colour) {
  // Needs the play colours to be consecutive in the enum: Red gives 1, the next colour 2, and so
  // on up to Orange. 0 is left free to mean no play colour.
  if (colour >= BlockColor::Red && colour <= BlockColor::Orange)
    return static_cast<int32_t>(colour) - static_cast<int32_t>(BlockColor::Red) + 1;
  return 0;
}

// Both stripe directions share one counter. Kinds without a counter give None, for which GetValue
// answers 0.
BFQuestComplementType BFBoardUtil::QuestTypeForSpecial(BlockKind kind) {
  switch (kind) {
    case BlockKind::Fish:
      return BFQuestComplementType::FishMakeCount;
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      return BFQuestComplementType::StripeMakeCount;
    case BlockKind::CandyBomb:
      return BFQuestComplementType::CandyBombMakeCount;
    case BlockKind::CandyRainbow:
      return BFQuestComplementType::CandyRainbowMakeCount;
    default:
      return BFQuestComplementType::None;
  }
}
