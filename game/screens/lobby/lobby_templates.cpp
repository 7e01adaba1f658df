/*
 * Registers the components that the lobby's template files refer to, then the templates of the
 * frame, the tabs and the rows. EnsureRegistered is the entry that can be called repeatedly, and
 * Part looks up objects in a tree built from a template.
 */
#include "game/screens/lobby/lobby_templates.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/screens/lobby/field_mail_view.h"
#include "game/screens/lobby/field_piece_item.h"
#include "game/screens/lobby/field_setting_tab.h"
#include "game/screens/lobby/field_shop_tab.h"
#include "game/screens/lobby/field_star_tab.h"
#include "game/screens/lobby/kitchen_deco_object.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/toolkit/ui_animation_event.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/widget_builders.h"
#include "game/toolkit/widget_depth_controller.h"

void BFLobbyTemplates::RegisterComponents() {
  using bf_widgets::UiFieldReader;
  // One tint whatever the touch does: a switch whose faces show its state.
  bf_widgets::RegisterUiComponent("LobbyButtonTint", [](engine::GameObject& object, UiFieldReader& r) {
    // A colour the reader cannot take fails at once; an absent one leaves the optional empty and
    // fails below with its own message.
    std::optional<engine::Color> colour;
    if (!r.Colour("colour", colour)) return false;
    if (!colour) return r.Fail("missing \"colour\"");
    auto* button = object.GetComponent<engine::Button>();
    if (button == nullptr) return r.Fail("a tint needs a button on its object");
    button->SetDefaultColor(*colour);
    button->SetPressedColor(*colour);
    button->SetHoverColor(*colour);
    return true;
  });
  bf_widgets::RegisterUiComponentType<BFUIAnimationEvent>("LobbyAnimationEvent");
  // Collects the widgets below it as they stand once the tree is built.
  bf_widgets::RegisterUiComponent("WidgetDepthController", [](engine::GameObject& object, UiFieldReader& r) {
    std::string ignore = "BlockShadow";
    if (!r.String("ignoreName", ignore)) return false;
    auto* controller = object.AddComponent<BFUIWidgetDepthController>();
    // The name has to be in place before CalcWidgetList gathers the list; a file without
    // "ignoreName" keeps the default set above.
    controller->m_IgnoreName = ignore;
    controller->CalcWidgetList();
    return true;
  });
}

engine::GameObject* BFLobbyTemplates::Part(engine::GameObject& root, std::string_view path, std::string_view file) {
  if (engine::Transform* t = root.GetTransform()->Find(path)) return t->GetGameObject();
  engine::LogError("{}: no object \"{}\" in the template", file, path);
  return nullptr;
}

void BFLobbyTemplates::RegisterAll() {
  // Comes first, so that the component names are known before any template whose file uses them.
  RegisterComponents();
  BFUIFieldMain::RegisterTemplate();
  BFUIFieldContents_Home::RegisterTemplate();
  BFUIFieldContents_Setting::RegisterTemplate();
  BFUIFieldContents_Star::RegisterTemplates();
  BFUIFieldContents_Shop::RegisterTemplate();
  BFUIFieldContents_PieceItem::RegisterTemplate();
  BFUIFieldContents_Mail::RegisterTemplates();
  BFKitchenUIDecorateObject::RegisterTemplate();
}

void BFLobbyTemplates::EnsureRegistered() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  // The frame's template stands for the whole set. Asking the engine's resources, not a static
  // flag, means that a newly started engine gets its own registration. Without an engine nothing
  // happens.
  if (engine != nullptr && !engine->GetResources().HasTemplate(BFUIFieldMain::TemplatePath)) RegisterAll();
}
