// BFBoardUtil's code tables, the stage-over test, flight anchors, block copying and the
// resume snapshot.
#include "game/rules/model/board_code_tables.h"

#include "engine/core/device.h"
#include "game/rules/model/block_event.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/stage_map_data.h"
#include "game/rules/model/stage_play_state.h"

#include <algorithm>

// The same bits as the candy colours of a block.
int32_t BFBoardUtil::ColorBit(BlockColor colour) { return BFBoardBlock::CandyColorBit(colour); }

// Codes 0 to 5 give 1 to 32; any other code gives 0, which adds nothing to a mask.
int32_t BFBoardUtil::DirectionBit(int32_t i) { return i >= 0 && i <= 5 ? 1 << i : 0; }

// Only 1, 2, 4 and 5 have a colour here; 3 ends in None just like an index out of range.
BlockColor BFBoardUtil::IndexToColor(int32_t index) {
  switch (index) {
    case 1:
      return BlockColor::Red;
    case 2:
      return BlockColor::Green;
    case 4:
      return BlockColor::Yellow;
    case 5:
      return BlockColor::Sky;
    default:
      return BlockColor::None;
  }
}

// The cycle is Red, Green, Sky, Yellow and back to Red. Purple is outside it and enters at Red.
BlockColor BFBoardUtil::NextLightColor(BlockColor colour) {
  switch (colour) {
    case BlockColor::Red:
      return BlockColor::Green;
    case BlockColor::Green:
      return BlockColor::Sky;
    case BlockColor::Sky:
      return BlockColor::Yellow;
    default:
      return BlockColor::Red;  // Purple, Yellow and everything else
  }
}

// Rests on the numeric values of BlockColor, so renumbering that enum changes the result. Red is
// not listed and gets 1 with the rest.
int32_t BFBoardUtil::LightIndexOfColor(BlockColor colour) {
  switch (colour) {
    case BlockColor::Green:
    case BlockColor::Purple:
    case BlockColor::Yellow:
    case BlockColor::Sky:
    case BlockColor::Orange:
      return static_cast<int32_t>(colour) - 4;
    default:
      return 1;
  }
}

int32_t BFBoardUtil::OppositeDirection(int32_t code) {
  switch (code) {
    case 2:
      return 1;
    case 3:
      return 0;
    case 4:
      return 3;
    case 5:
      return 2;
    default:
      return 0;
  }
}

// Codes 2 to 7 run along six consecutive enum values from Red on: 2 is Red itself, 4 is the second
// value after it.
BlockColor BFBoardUtil::CellColorToBlockColor(int32_t code) {
  if (code < 2 || code > 7) return BlockColor::None;
  return static_cast<BlockColor>(static_cast<int32_t>(BlockColor::Red) + code - 2);
}

// Out of range gives 0, not the nearest level: 4 becomes 0, not 3.
int32_t BFBoardUtil::ClampLevel(int32_t n) { return n >= 1 && n <= 3 ? n : 0; }

// True for either ending, so a caller that must tell them apart has to ask the play state.
bool BFBoardUtil::IsStageOver(const BFStagePlayState& playState) {
  return playState.AllMissionsComplete() || playState.IsLimitExhausted();
}

void BFBoardUtil::ApplyBlockData(BFBoardBlock* block, const StageBlockData* data) {
  if (block == nullptr || data == nullptr) return;
  block->Color = data->Color();
  block->Kind = data->Kind();
  block->Prop = data->Prop();
  block->PropExt = data->PropExt();
  block->SetGimmickHpWithInit(data->GimmickHP());
  block->SetValues(data->Value01(), data->Value02(), data->Value03());
  // Comes after SetValues, which receives the stage's plain Value01. With 10 and 3 the counter is
  // set to 7.
  if (data->Kind() == BlockKind::G_HeartRingBox) block->SetCounter(data->Value01() - data->Value02());
  block->SetPropHpWithInit(data->PropHP());
  block->SetPropExtHpWithInit(data->PropExtHP());
}

// Passes on the initial HPs and values, not the current ones: a source worn down from 3 to 1 hands
// over 3. Uid and position are not passed.
void BFBoardUtil::CopyBlock(BFBoardBlock* destination, const BFBoardBlock* source) {
  if (destination == nullptr || source == nullptr) return;
  destination->Setup(source->Color, source->Kind, source->Prop, source->PropExt, source->GimmickHPInit,
                     source->PropHPInit, source->PropExtHPInit, source->Value01Init, source->Value02Init,
                     source->Value03Init);
}
