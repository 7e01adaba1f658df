#pragma once
// Base of the handlers that reach the in-game screen and the flight landings besides the
// board's effects (see board_screen.h). Like every instant handler it finishes at its first
// update unless a handler steps itself.
#include "game/presentation/handlers/block_handlers.h"
#include "game/presentation/handlers/board_screen.h"

class BFScreenHandler : public BFInstantHandler {
 public:
  using BFInstantHandler::BFInstantHandler;

 protected:
  // Null when the scene hands no screen (headless runs): the handler then skips the screen.
  IBFBoardScreen* Screen() const;
  // Sends a flight's landing: it raises the counter now and lands after the wait, on the
  // landing host when there is one, else at once so that no count is ever lost.
  void ScheduleLanding(BFPendingCounter counter, float wait, BFFlightLandings::Action action) const;
  // Flies to the mission's icon (its position and size filled in here) and, unless counts is
  // false, counts one more on the icon when it lands.
  void FlyToMission(IBFBoardScreen& screen, BFMissionFlight flight, int32_t mission, bool counts = true) const;
};
