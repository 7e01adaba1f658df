#pragma once
// Makes the handler of a record kind for the render manager: the board's own handlers, and
// for the kinds whose handlers are not built yet a timed stand-in.
#include "game/board/handlers/board_handler.h"

#include <memory>

struct BFStandInHandlerLog;

// The env outlives every handler made; the log is the stand-ins' (null logs nothing).
std::unique_ptr<BFDirectHandler> BFMakeBoardHandler(BFRenderEventType type, const BFBoardHandlerEnv* env,
                                                    const BFStandInHandlerLog* standInLog = nullptr);
// Whether a kind has its own handler rather than a stand-in.
bool BFHasBoardHandler(BFRenderEventType type);
