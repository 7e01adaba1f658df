#include "game/toolkit/boot_components.h"

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_widget.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/ui_text_translation.h"

namespace {

// A plain white texture to tint: the pictures need no atlas.
const std::shared_ptr<engine::Texture>& White() {
  static const std::shared_ptr<engine::Texture> white = [] {
    auto t = engine::Texture::Create(2, 2, "loading_white");
    if (t && t->Surface()) SDL_FillRect(t->Surface(), nullptr, 0xFFFFFFFFu);
    if (t) t->MarkChanged();
    return t;
  }();
  return white;
}

}  // namespace

void BFRegisterBootComponents() {
  // The first templates the game builds: what any template may use is there from the start.
  // A tinted rectangle over the white texture.
  bf_widgets::RegisterUiComponent("TintedRect", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    engine::Vector2 size;
    std::optional<engine::Color> colour;
    int depth = 0;
    if (!r.Vector2("size", size, true) || !r.Colour("colour", colour) || !r.Number("depth", depth)) return false;
    auto* widget = object.AddComponent<engine::TextureWidget>();
    widget->SetTexture(White());
    widget->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    if (colour) widget->SetColor(*colour);
    widget->SetDepth(depth);
    return true;
  });
  // The title in the player's language once the texts are loaded; the label's own text (in the
  // loading font, not the common one) stands before that.
  bf_widgets::RegisterUiComponent("DesignedFontTranslation",
                                  [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
                                    std::optional<uint32_t> id;
                                    if (!r.TextId("textId", id)) return false;
                                    if (!id) return r.Fail("missing \"textId\"");
                                    auto* translation = object.AddComponent<BFUITextTranslation>();
                                    translation->m_UpdateAtEnable = true;
                                    translation->SetTranslationUID(*id);
                                    return true;
                                  });
  bf_widgets::RegisterUiComponent("LabelGradient", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    std::optional<engine::Color> top, bottom;
    if (!r.Colour("top", top) || !r.Colour("bottom", bottom)) return false;
    if (!top || !bottom) return r.Fail("a gradient needs \"top\" and \"bottom\"");
    auto* label = object.GetComponent<engine::Label>();
    if (!label) return r.Fail("a gradient goes on a label");
    label->SetGradient(true, *top, *bottom);
    return true;
  });
  bf_widgets::RegisterUiComponent("LabelOutline8", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    std::optional<engine::Color> colour;
    engine::Vector2 distance(1, 1);
    if (!r.Colour("colour", colour) || !r.Vector2("distance", distance)) return false;
    auto* label = object.GetComponent<engine::Label>();
    if (!label) return r.Fail("an outline goes on a label");
    label->SetEffectStyle(engine::TextEffect::Outline8);
    if (colour) label->SetEffectColor(*colour);
    label->SetEffectDistance(distance);
    return true;
  });
}
