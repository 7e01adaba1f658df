/*
 * Draws the explosion purely as a function of the game clock: Play only records a start time, and
 * OnFill derives size, position and opacity from Progress, so no state advances per frame.
 * Changing the atlas or sprite names marks the sprites unresolved, and the next visible fill looks
 * them up again.
 */
#include "engine/renderers/explosion.h"

#include "engine/core/time.h"
#include "engine/render/atlas.h"
#include "engine/ui/ui_draw.h"

#include <cmath>

namespace engine {

void Explosion::SetAtlas(std::shared_ptr<Atlas> atlas) {
  m_Atlas = std::move(atlas);
  m_Resolved = false;
}

void Explosion::SetAtlas(std::string_view path) { SetAtlas(Atlases::Load(path)); }

void Explosion::SetSprites(std::string bubble, std::string flash) {
  m_BubbleName = std::move(bubble);
  m_FlashName = std::move(flash);
  m_Resolved = false;
}

void Explosion::Play(double gameTime) {
  m_StartTime = gameTime;
  m_Playing = true;
}

// The playing flag stays set after the end; 2 simply reads as over. Starting at 10 s with a
// duration of 2 s, a clock of 11 s gives 0.5.
float Explosion::Progress() const {
  if (!m_Playing) return 2.0f;
  double elapsed = Time::ScaledTime() - m_StartTime;
  // A zero duration is over as soon as it starts.
  if (!(m_Duration > 0.0f)) return elapsed < 0 ? -1.0f : 2.0f;
  return static_cast<float>(elapsed / m_Duration);
}

bool Explosion::IsPlaying() const {
  float t = Progress();
  return t >= 0.0f && t < 1.0f;
}

// The sprites are raw pointers obtained from m_Atlas, so they must be looked up again whenever it
// changes.
void Explosion::Resolve() {
  m_Bubble = m_Atlas && !m_BubbleName.empty() ? m_Atlas->GetSprite(m_BubbleName) : nullptr;
  m_Flash = m_Atlas && !m_FlashName.empty() ? m_Atlas->GetSprite(m_FlashName) : nullptr;
  m_Resolved = true;
}

void Explosion::OnFill(WidgetGeometry& g) {
  float t = Progress();
  if (t < 0.0f || t >= 1.0f) return;
  if (!m_Resolved) Resolve();
  Color tint = GetColor() * m_Material.color;
  auto quad = [&](const AtlasSprite* s, float cx, float cy, float half, float alpha) {
    float u0 = 0, v0 = 0, u1 = 2, v1 = 2;
    if (s) {
      u0 = static_cast<float>(s->x);
      v0 = static_cast<float>(s->y);
      u1 = static_cast<float>(s->x + s->width);
      v1 = static_cast<float>(s->y + s->height);
    }
    Color c = tint;
    c.a *= alpha;
    g.AddRect(cx - half, cy - half, cx + half, cy + half, u0, v0, u1, v1, c, c);
  };
  const Texture* texture = m_Atlas ? m_Atlas->GetTexture() : nullptr;
  // The flash: a quick bright disc in the first third.
  if (t < 0.35f) {
    g.Begin(m_Flash ? texture : nullptr);
    // Halfway, at t = 0.175, f is 0.5: a size of 100 gives a half extent of 42.5 at half opacity.
    float f = t / 0.35f;
    quad(m_Flash, 0, 0, m_Size * (0.25f + 0.35f * f), 1.0f - f);
  }
  // The bubbles: out from the centre on an easing curve, swelling and then shrinking.
  g.Begin(m_Bubble ? texture : nullptr);
  // Fast at first, then slowing: at t = 0.5 the bubbles have covered 0.75 of their way.
  float out = 1.0f - (1.0f - t) * (1.0f - t);
  // Opaque until 0.6, then linear to nothing: 0.5 at t = 0.8.
  float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
  for (int i = 0; i < m_BubbleCount; ++i) {
    // Odd bubbles are turned half a step further and sit closer in, which breaks up the ring. With
    // 10 bubbles the step is 36 degrees, so bubble 1 is at 54 and bubble 2 at 72.
    float a = 2.0f * Mathf::PI * (static_cast<float>(i) + 0.5f * static_cast<float>(i % 2)) /
              static_cast<float>(m_BubbleCount);
    float r = 0.5f * m_Size * out * (i % 2 ? 0.75f : 1.0f);
    float half = m_Size * (0.16f - 0.1f * t) * (i % 3 == 0 ? 1.2f : 1.0f);
    quad(m_Bubble, r * std::cos(a), r * std::sin(a), half, fade);
  }
}

}  // namespace engine
