#pragma once
// Makes the handler of a record kind for the render manager.
#include "game/presentation/handlers/board_handler.h"

#include <memory>

// The env outlives every handler made; null for a kind that is not a presentation record.
std::unique_ptr<BFDirectHandler> BFMakeBoardHandler(BFRenderEventType type, const BFBoardHandlerEnv* env);
// Whether a kind has a handler of its own.
bool BFHasBoardHandler(BFRenderEventType type);
