#pragma once
// Brings the player state (what the screens show) up to date with a successful response of the
// on-device server and logs the analytics and attribution events of the operation. It is the
// only place where responses change the player-state modules; the server calls it before the
// sender's callback, so a callback always sees the state after the change.
#include "game/player/local_server.h"

class BFResponseApplier {
 public:
  // The state step of a successful response; nothing for a refused one or without a player
  // state. The boot code hands it to BFLocalServer::SetApplier.
  static void Apply(BFPacket& response);
  // The step, then the callback (when given), whether the request succeeded or not.
  static void ApplyResponse(BFPacket& response, const BFResponseCallback& callback);
};
