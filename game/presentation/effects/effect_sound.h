#pragma once
// Where the effects' sounds go: the owner's in-game sound system, or none.
#include "game/presentation/sound/ingame_sound_system.h"

class IBFEffectSound {
 public:
  virtual ~IBFEffectSound() = default;
  virtual void PlaySound(IngameSoundKind kind) = 0;
};

// The in-game sound system behind that interface (the system may go with its scene).
class BFIngameEffectSound final : public IBFEffectSound {
 public:
  explicit BFIngameEffectSound(BFIngameSoundSystem* system) : m_System(system) {}
  void PlaySound(IngameSoundKind kind) override {
    if (BFIngameSoundSystem* s = m_System.Get()) s->PlaySound(kind);
  }

 private:
  engine::Ref<BFIngameSoundSystem> m_System;
};
