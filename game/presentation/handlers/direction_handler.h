#pragma once
// Base of the handlers that reach past the board effects: the skill, stage-direction and cell
// handlers. Their effects and the screen come from the board effects object when it offers
// them (IBFDirectionServices); either may be null.
#include "game/presentation/handlers/board_handler.h"
#include "game/presentation/handlers/direction_services.h"

class BFGamePropertyData;

class BFDirectionHandler : public BFBoardHandler {
 public:
  using BFBoardHandler::BFBoardHandler;

 protected:
  IBFDirectionEffects* Fx() const;
  IBFDirectionScreen* Screen() const;
  // The world position of a cell's centre, z 0.
  engine::Vector3 CellPoint(BoardCoord cell) const { return engine::Vector3(CellWorld(cell)); }
  // The stage's tuning, or its defaults without one.
  const BFGamePropertyData& Props() const;
  // The mission icon's count rises, with its sound (the jam's own for jam).
  void IncMissionIcon(int32_t missionIndex, bool jam) const;

 private:
  IBFDirectionServices* Services() const;
};
