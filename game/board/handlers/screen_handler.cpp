/*
 * Lets a handler run an action when a flight lands, with a pending counter held meanwhile.
 */
#include "game/board/handlers/screen_handler.h"

#include "game/board/handlers/board_effects.h"

#include <utility>

// Null when the effects object does not also implement IBFBoardScreen.
IBFBoardScreen* BFScreenHandler::Screen() const { return dynamic_cast<IBFBoardScreen*>(Effects()); }

void BFScreenHandler::ScheduleLanding(BFPendingCounter counter, float wait, BFFlightLandings::Action action) const {
  IBFBoardScreen* screen = Screen();
  BFFlightLandings* landings = screen != nullptr ? screen->Landings() : nullptr;
  if (landings == nullptr) {
    // Without landings the wait is dropped: the counter is begun and ended, then the action runs
    // before this call returns.
    BFFlightLandings::Begin(Context().PlayState, counter);
    BFFlightLandings::End(Context().PlayState, counter);
    if (action) action();
    return;
  }
  landings->Schedule(Context().PlayState, counter, wait, std::move(action));
}
