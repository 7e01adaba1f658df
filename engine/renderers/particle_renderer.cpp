/*
 * Turns the particles of the ParticleSystem on the same object into quads whenever the widget is
 * filled. Changing the atlas or the sprite name only marks the sprite lookup as stale; the next
 * fill that has particles repeats it and keeps the result. Without a sprite the quads are still
 * drawn, but with no texture.
 */
#include "engine/renderers/particle_renderer.h"

#include "engine/motion/particle_system.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_draw.h"

#include <cmath>

namespace engine {

void ParticleRenderer::SetAtlas(std::shared_ptr<Atlas> atlas) {
  m_Atlas = std::move(atlas);
  m_Resolved = false;
}

void ParticleRenderer::SetAtlas(std::string_view path) { SetAtlas(Atlases::Load(path)); }

void ParticleRenderer::SetSpriteName(std::string name) {
  m_SpriteName = std::move(name);
  m_Resolved = false;
}

ParticleSystem* ParticleRenderer::System() {
  if (!m_System) m_System = GetComponent<ParticleSystem>();
  return m_System.Get();
}

void ParticleRenderer::OnFill(WidgetGeometry& g) {
  ParticleSystem* system = System();
  if (!system || system->ParticleCount() == 0) return;
  if (!m_Resolved) {
    // A null result counts as resolved too, so the lookup is not repeated until a setter clears
    // the flag.
    m_Cached = m_Atlas && !m_SpriteName.empty() ? m_Atlas->GetSprite(m_SpriteName) : nullptr;
    m_Resolved = true;
  }
  float u0 = 0, v0 = 0, u1 = 2, v1 = 2;
  if (m_Cached) {
    g.Begin(m_Atlas->GetTexture());
    u0 = static_cast<float>(m_Cached->x);
    v0 = static_cast<float>(m_Cached->y);
    u1 = static_cast<float>(m_Cached->x + m_Cached->width);
    v1 = static_cast<float>(m_Cached->y + m_Cached->height);
  } else {
    g.Begin(nullptr);
  }
  const Color tint = GetColor();
  const Particle* particles = system->Particles();
  for (int i = 0; i < system->ParticleCount(); ++i) {
    const Particle& p = particles[i];
    float half = 0.5f * p.startSize * m_PixelScale;
    // Written as a negation so that a NaN size is skipped along with zero and negative ones.
    if (!(half > 0.0f)) continue;
    // Axes of the quad: along the velocity when stretched, else upright.
    Vector2 along{0, 1};
    float halfLength = half;
    float speed = std::sqrt(p.velocity.x * p.velocity.x + p.velocity.y * p.velocity.y);
    // The speed threshold keeps the division below away from zero; a particle at rest stays
    // upright.
    if (m_LengthScale > 0.0f && speed > 1e-6f) {
      along = {p.velocity.x / speed, p.velocity.y / speed};
      // With half 5, length scale 0.5 and speed 20 this gives 5 + 5 = 10: a quad 10 wide and 20
      // long.
      halfLength = half + 0.5f * m_LengthScale * speed;
    }
    // A quarter turn clockwise of `along`: (0, 1) gives (1, 0), so the corners run bottom left,
    // top left, top right, bottom right.
    Vector2 across{along.y, -along.x};
    Vector2 c{p.position.x, p.position.y};
    Vector2 pos[4] = {c - across * half - along * halfLength, c - across * half + along * halfLength,
                      c + across * half + along * halfLength, c + across * half - along * halfLength};
    Vector2 uv[4] = {{u0, v1}, {u0, v0}, {u1, v0}, {u1, v1}};
    Color col = p.color * tint;
    Color colors[4] = {col, col, col, col};
    g.AddQuad(pos, uv, colors);
  }
}

}  // namespace engine
