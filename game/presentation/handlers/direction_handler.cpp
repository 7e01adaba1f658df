/*
 * Looks up the effects, the screen and the tuning afresh on each call. The lookup goes from the
 * board effects to their services and gives null at the first missing link, so callers test what
 * they get.
 */
#include "game/presentation/handlers/direction_handler.h"

#include "game/presentation/handlers/board_effects.h"
#include "game/data/property/game_property_data.h"
#include "game/presentation/effects/effect_sound.h"

IBFDirectionServices* BFDirectionHandler::Services() const { return Effects() != nullptr ? Effects()->DirectionServices() : nullptr; }

IBFDirectionEffects* BFDirectionHandler::Fx() const {
  IBFDirectionServices* s = Services();
  return s != nullptr ? s->DirectionEffects() : nullptr;
}

IBFDirectionScreen* BFDirectionHandler::Screen() const {
  IBFDirectionServices* s = Services();
  return s != nullptr ? s->DirectionScreen() : nullptr;
}

// The fallback is a function-local static, so the returned reference stays valid after the call
// even when the context has no properties.
const BFGamePropertyData& BFDirectionHandler::Props() const {
  static const BFGamePropertyData kDefaults;
  return Context().Properties != nullptr ? *Context().Properties : kDefaults;
}

void BFDirectionHandler::IncMissionIcon(int32_t missionIndex, bool jam) const {
  IBFDirectionScreen* screen = Screen();
  if (screen == nullptr) return;
  screen->IncMissionIconObjectCount(missionIndex);
  PlaySound(jam ? IngameSoundKind::Mission_MoveToEndForJam : IngameSoundKind::Mission_MoveToEnd);
}
