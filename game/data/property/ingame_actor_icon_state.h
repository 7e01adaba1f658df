#pragma once
// Character icon state record of the in-game screen. The game tuning asset carries three
// lists of it so that tuning files keep their shape; nothing in the game reads them.
#include "game/data/character_state_type.h"

#include <cstdint>
#include <string_view>

struct IngameActorIconState {
#define BF_INGAME_ACTOR_ICON_STATE_FIELDS(X) \
  X(std::int32_t, AccumDamage, 0) \
  X(float, Scale, 1.0f) \
  X(float, ReturnIdleDuration, 0.2f) \
  X(::CharacterStateType, CharacterStateType, ::CharacterStateType::Idle)

#define BF_X(type, name, def) type name = def;
  BF_INGAME_ACTOR_ICON_STATE_FIELDS(BF_X)
#undef BF_X

  template <typename Visitor>
  void VisitFields(Visitor&& visit) {
    VisitFieldsOf(*this, visit);
  }
  template <typename Visitor>
  void VisitFields(Visitor&& visit) const {
    VisitFieldsOf(*this, visit);
  }

 private:
  template <typename Self, typename Visitor>
  static void VisitFieldsOf(Self& self, Visitor& visit) {
#define BF_X(type, name, def) visit(std::string_view(#name), self.name);
    BF_INGAME_ACTOR_ICON_STATE_FIELDS(BF_X)
#undef BF_X
  }
};
