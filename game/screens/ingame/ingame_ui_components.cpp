/*
 * Teaches the template loader the component kinds that the in-game templates name. Each kind with
 * fields has a builder that reads them into locals first and adds the component only when all of
 * them were read. A builder that returns false has therefore added nothing to the object. Kinds
 * without fields are registered by type alone.
 */
#include "game/screens/ingame/ingame_ui_components.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/motion/particle_system.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/toolkit/ingame_layout_adjusters.h"
#include "game/toolkit/render_sorting.h"
#include "game/toolkit/sprite_delay_animation.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/widget_builders.h"

using bf_widgets::UiFieldReader;

namespace {

bool Range(UiFieldReader& r, const char* key, engine::Vector2& out) {
  // A missing key is fine and keeps the caller's default; only a key that is present but cannot be
  // read as two numbers fails. The output is written after the check, so a failure leaves it
  // unchanged.
  if (!r.Has(key)) return true;
  std::vector<float> v;
  if (!r.Numbers(key, v, 2, 2, true)) return false;
  out = {v[0], v[1]};
  return true;
}

}  // namespace

void BFIngameUiComponents::Register() {
  bf_widgets::RegisterUiComponent("MissionIconGroup", [](engine::GameObject& object, UiFieldReader& r) {
    // The spacing used when the template gives none.
    float spacing = 104;
    if (!r.Number("spacing", spacing)) return false;
    object.AddComponent<BFUIMissionIconGroup>()->m_IconSpacing = spacing;
    return true;
  });
  bf_widgets::RegisterUiComponent("ScaleAdjustInResolution", [](engine::GameObject& object, UiFieldReader& r) {
    // A local instance, attached to no object, supplies the class's own defaults and collects the
    // values read. They are copied field by field once all reads have succeeded, so a new field
    // must be added both to the reads and to the copies.
    BFUIScaleAdjustInResolution s;
    if (!r.Number("minHeight", s.m_MinScaleHeight) || !r.Number("maxHeight", s.m_MaxScaleHeight) ||
        !r.Number("minScale", s.m_MinScale) || !r.Number("minScaleForSmallBoard", s.m_MinScaleForSmallBoard) ||
        !r.Number("maxScale", s.m_MaxScale) || !r.Number("maxScaleForSmallBoard", s.m_MaxScaleForSmallBoard)) {
      return false;
    }
    auto* adjust = object.AddComponent<BFUIScaleAdjustInResolution>();
    adjust->m_MinScaleHeight = s.m_MinScaleHeight;
    adjust->m_MaxScaleHeight = s.m_MaxScaleHeight;
    adjust->m_MinScale = s.m_MinScale;
    adjust->m_MinScaleForSmallBoard = s.m_MinScaleForSmallBoard;
    adjust->m_MaxScale = s.m_MaxScale;
    adjust->m_MaxScaleForSmallBoard = s.m_MaxScaleForSmallBoard;
    return true;
  });
  bf_widgets::RegisterUiComponentType<BFUIClickRelay>("ClickRelay");
  bf_widgets::RegisterUiComponent("SpriteDelayAnimation", [](engine::GameObject& object, UiFieldReader& r) {
    std::string prefix;
    int fps = 30;
    if (!r.String("prefix", prefix, true) || !r.Number("fps", fps)) return false;
    auto* animation = object.AddComponent<UISpriteDelayAnimation>();
    animation->mPrefix = prefix;
    animation->mFPS = fps;
    return true;
  });
  bf_widgets::RegisterUiComponentType<UISpriteSnap>("SpriteSnap");
  // Sparks about the object: rates, speeds, lifetimes and sizes as [least, most].
  bf_widgets::RegisterUiComponent("Particles", [](engine::GameObject& object, UiFieldReader& r) {
    int maxParticles = 24, sortingOrder = 0;
    float rate = 10, radius = 0;
    // The defaults have equal ends, so speed, lifetime and size do not vary unless the template
    // gives a range.
    engine::Vector2 speed(0, 0), lifetime(1, 1), size(8, 8);
    std::optional<engine::Color> from, to;
    std::string atlas, sprite;
    if (!r.Number("maxParticles", maxParticles) || !r.Number("rate", rate) || !r.Number("radius", radius) ||
        !Range(r, "speed", speed) || !Range(r, "lifetime", lifetime) || !Range(r, "size", size) ||
        !r.Colour("colourFrom", from) || !r.Colour("colourTo", to) || !r.String("atlas", atlas, true) ||
        !r.String("sprite", sprite, true) || !r.Number("sortingOrder", sortingOrder)) {
      return false;
    }
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    particles->SetMaxParticles(maxParticles);
    particles->SetRateOverTime(rate);
    particles->SetShape(engine::ParticleShape::Circle, radius);
    particles->SetStartSpeed({speed.x, speed.y});
    particles->SetStartLifetime({lifetime.x, lifetime.y});
    particles->SetStartSize({size.x, size.y});
    // A missing first colour is white and a missing second one repeats the first. With only
    // colourFrom set, each spark has that colour; with only colourTo set, they range from white to
    // it.
    const engine::Color a = from.value_or(engine::Color::White());
    particles->SetStartColor(engine::ParticleColor::Between(a, to.value_or(a)));
    auto* renderer = object.AddComponent<engine::ParticleRenderer>();
    renderer->SetAtlas(atlas);
    renderer->SetSpriteName(sprite);
    // Tests for the key, not the value: an explicit 0 still adds the sorting component, while
    // leaving the key out adds none.
    if (r.Has("sortingOrder")) object.AddComponent<ParticleSorting>()->sortingOrder = sortingOrder;
    return true;
  });
}
