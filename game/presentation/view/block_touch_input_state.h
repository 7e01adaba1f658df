#pragma once
// Hands the board widgets' touch commands to the stage's input state, which queues them for
// the input phase: a tap selects the block, a swap is the drag from the first block onto the
// second.
#include "game/presentation/view/block_touch.h"

class IngameInputState;

void BFApplyBlockTouch(const BFBlockTouchCommand& command, IngameInputState& input);
// A sink for BFBlockTouchInput; the input state must outlive it.
BFBlockTouchInput::Sink BFBlockTouchToInputState(IngameInputState& input);
