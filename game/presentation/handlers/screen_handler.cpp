/*
 * Guards the screen handlers against a scene without a screen or landing host, and ties a flight's
 * visual arrival to the pending counters and the mission icon.
 */
#include "game/presentation/handlers/screen_handler.h"

#include "game/presentation/handlers/board_effects.h"

#include <utility>

IBFBoardScreen* BFScreenHandler::Screen() const { return Effects() != nullptr ? Effects()->BoardScreen() : nullptr; }

void BFScreenHandler::ScheduleLanding(BFPendingCounter counter, float wait, BFFlightLandings::Action action) const {
  IBFBoardScreen* screen = Screen();
  BFFlightLandings* landings = screen != nullptr ? screen->Landings() : nullptr;
  // Begin and End stay paired here, so the counter ends where it started, and the action runs
  // after both.
  if (landings == nullptr) {
    BFFlightLandings::Begin(Context().PlayState, counter);
    BFFlightLandings::End(Context().PlayState, counter);
    if (action) action();
    return;
  }
  landings->Schedule(Context().PlayState, counter, wait, std::move(action));
}

void BFScreenHandler::FlyToMission(IBFBoardScreen& screen, BFMissionFlight flight, int32_t mission, bool counts) const {
  flight.To = screen.MissionIconWorldPos(mission);
  flight.Size = screen.MissionIconSize(mission);
  const float d = screen.PlayMissionFlight(flight);
  IBFBoardScreen* s = &screen;
  // A flight that doesn't count, or has a negative mission, still holds the Action counter until
  // it lands.
  ScheduleLanding(BFPendingCounter::Action, d, [s, mission, counts] {
    if (counts && mission >= 0) s->IncMissionIcon(mission, false);
  });
}
