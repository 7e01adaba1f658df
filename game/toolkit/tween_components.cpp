/*
 * Registers builders that turn template fields into colour tween components. Each builder adds its
 * component, fills in its own fields and leaves the shared tween fields to a common reader; a
 * false result reports a field that could not be read.
 */
#include "game/toolkit/tween_components.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "game/toolkit/colour_tweens.h"
#include "game/toolkit/ui_template_file.h"

namespace {

using bf_widgets::UiFieldReader;

// [{"at": position 0..1, "colour": [r, g, b(, a)]}, ...]: at least one stop.
bool ReadStops(UiFieldReader& r, std::vector<std::pair<float, engine::Color>>& stops) {
  const engine::Json* list = r.Field("stops");
  // A missing list is not an error: the stops stay empty and the caller keeps the tween's own
  // gradient.
  if (list == nullptr) return true;
  if (!list->is_array() || list->empty()) return r.Fail("\"stops\" must be a list of {\"at\", \"colour\"}");
  std::string error;
  for (size_t i = 0; i < list->size(); ++i) {
    const engine::Json& item = (*list)[i];
    const std::string name = "stop " + std::to_string(i);
    if (!item.is_object()) return r.Fail(name + " must be {\"at\", \"colour\"}");
    UiFieldReader stop(item, name, error);
    float at = 0;
    std::optional<engine::Color> colour;
    // The nested reader writes its message into the local error text, and the outer reader then
    // fails with it.
    if (!stop.Number("at", at, true) || !stop.Colour("colour", colour) || !stop.NoStrayFields()) return r.Fail(error);
    // The optional stays empty unless the read fills it, which tells a missing colour from a given
    // one.
    if (!colour) return r.Fail(name + " needs a \"colour\"");
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(at >= 0.0f && at <= 1.0f)) return r.Fail(name + ": \"at\" must be 0..1");
    stops.emplace_back(at, *colour);
  }
  return true;
}

}  // namespace

void BFRegisterTweenComponents() {
  bf_widgets::RegisterUiComponent("TweenColorGradient", [](engine::GameObject& object, UiFieldReader& r) {
    std::vector<std::pair<float, engine::Color>> stops;
    // Read before the component is added, so a bad list leaves no tween on the object.
    if (!ReadStops(r, stops)) return false;
    auto* tween = object.AddComponent<TweenColorGradient>();
    if (!stops.empty()) tween->gradient.SetKeys(std::move(stops));
    return bf_widgets::ReadUiTweenFields(r, *tween);
  });
  bf_widgets::RegisterUiComponent("TweenIntensity", [](engine::GameObject& object, UiFieldReader& r) {
    auto* tween = object.AddComponent<TweenIntensity>();
    if (!r.Number("from", tween->from) || !r.Number("to", tween->to)) return false;
    return bf_widgets::ReadUiTweenFields(r, *tween);
  });
}
