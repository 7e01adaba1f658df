#pragma once
// Switches its object off once every particle system under it has played out: the lifetime is
// the largest duration plus start lifetime among them, counted from each enabling.
#include "engine/core/game_object.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

class BFEffectAutoDeactive : public engine::Cloneable<BFEffectAutoDeactive> {
 public:
  float Lifetime() const { return m_Lifetime; }
  bool IsInitialized() const { return m_Initialized; }

 protected:
  void OnEnable() override { m_ElapsedTime = 0.0f; }
  void Update() override;

 private:
  float m_ElapsedTime = 0.0f;
  float m_Lifetime = 0.0f;
  bool m_Initialized = false;
};
