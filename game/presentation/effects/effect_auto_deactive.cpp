/*
 * Measures once how long the particle systems under an object play, then adds up frame times and
 * switches it off.
 */
#include "game/presentation/effects/effect_auto_deactive.h"

#include "engine/core/time.h"
#include "engine/motion/particle_system.h"

#include <algorithm>

void BFEffectAutoDeactive::Update() {
  engine::GameObject* o = GetGameObject();
  if (!o) return;
  if (!m_Initialized) {
    m_Lifetime = 0.0f;
    for (engine::ParticleSystem* p : o->GetComponentsInChildren<engine::ParticleSystem>(true))
      // A random start lifetime counts by its lower (constant) end.
      m_Lifetime = std::max(m_Lifetime, p->Duration() + p->StartLifetime().min);
    // Without particle systems the lifetime stays 0 and the next update switches off.
    m_Initialized = true;
    return;
  }
  m_ElapsedTime += engine::Time::DeltaTime();
  if (m_ElapsedTime >= m_Lifetime) o->SetActive(false);
}
