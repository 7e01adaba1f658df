#include "game/toolkit/render_sorting.h"

#include "engine/motion/particle_system.h"
#include "engine/renderers/material_renderer.h"
#include "engine/renderers/particle_renderer.h"

void MeshSorting::Start() {
  if (auto* renderer = GetComponent<engine::MaterialRenderer>()) renderer->SetSortingOrder(sortingOrder);
}

void ParticleSorting::Start() {
  if (!GetComponent<engine::ParticleSystem>()) return;
  // A particle renderer draws at its queue over the base queue within its panel.
  if (auto* renderer = GetComponent<engine::ParticleRenderer>())
    renderer->SetRenderQueue(engine::ParticleRenderer::kBaseQueue + sortingOrder);
}
