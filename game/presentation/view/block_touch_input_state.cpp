/*
 * Replays touch commands as calls on the stage's input state.
 */
#include "game/presentation/view/block_touch_input_state.h"

#include "game/stage/ingame_input.h"

void BFApplyBlockTouch(const BFBlockTouchCommand& command, IngameInputState& input) {
  switch (command.Type) {
    case BFBlockTouchCommandType::ClickBlock:
      input.OnBlockClick(command.Uid1);
      break;
    case BFBlockTouchCommandType::SwapBlock:
      // The command holds both ends of the drag, so the start on Uid1 must be replayed before the
      // move over Uid2.
      input.OnDragStart(command.Uid1);
      input.OnDragOver(command.Uid2);
      break;
    case BFBlockTouchCommandType::None:
      break;
  }
}

BFBlockTouchInput::Sink BFBlockTouchToInputState(IngameInputState& input) {
  return [&input](const BFBlockTouchCommand& command) { BFApplyBlockTouch(command, input); };
}
