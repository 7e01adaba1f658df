/*
 * Supplies what popup trees need beyond the shared widgets: a button carrying a popup action, the
 * components that template files place by name, and the picture of a reward drop. The component
 * readers run while a tree is built from its file; a reader that returns false reports a bad field
 * instead of leaving a half-configured component unnoticed.
 */
#include "game/screens/popups/popup_widgets.h"

#include "engine/core/game_object.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/reward_grant.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/screens/popups/popup_object.h"
#include "game/toolkit/ui_template_file.h"

namespace bf_widgets {

engine::Button* PopupButton(engine::GameObject& parent, const char* name, const char* sprite, BFPopupEvAction action,
                            int depth, engine::Vector3 at, const std::string& caption) {
  const bool round = std::string(sprite) == "icon_close";
  // The sprite name decides the size: "icon_close" gives 56 by 56, and any other sprite gives 180
  // by 72.
  engine::Button* b = ButtonChild(parent, name, sprite, round ? 56 : 180, round ? 56 : 72, depth, at, caption);
  // Storing the action does not connect the click yet; the handler's Bind does, and the popup
  // calls it at initialization.
  b->GetGameObject()->AddComponent<BFPopupEvHandler>()->m_Action = action;
  return b;
}

void RegisterPopupComponents() {
  RegisterUiComponent("PopupAction", [](engine::GameObject& object, UiFieldReader& fields) {
    int action = 0;
    // Choice yields the position of the word in this list, which is cast straight to
    // BFPopupEvAction. The order must therefore match the enum: "closeImmediate" gives 1, which is
    // CloseImmediate. A new action needs its word at the same position.
    if (!fields.Choice("action", {"close", "closeImmediate", "confirm"}, action, true)) return false;
    object.AddComponent<BFPopupEvHandler>()->m_Action = static_cast<BFPopupEvAction>(action);
    return true;
  });
  // A sound played on a click, or by the code ("custom").
  RegisterUiComponent("PopupSound", [](engine::GameObject& object, UiFieldReader& fields) {
    uint32_t sound = 0;
    int trigger = 0;
    if (!fields.Number("sound", sound, true) || !fields.Choice("trigger", {"click", "custom"}, trigger)) return false;
    auto* s = object.AddComponent<BFUISound>();
    // The id is stored as decimal text: 12 in the file becomes "12".
    s->SaveSoundID = std::to_string(sound);
    s->trigger = trigger == 0 ? BFUISoundTrigger::OnClick : BFUISoundTrigger::Custom;
    return true;
  });
  // The colour a button tints its widget with at rest (the widget's own colour is overwritten).
  RegisterUiComponent("PopupButtonColour", [](engine::GameObject& object, UiFieldReader& fields) {
    std::optional<engine::Color> normal;
    if (!fields.Colour("normal", normal)) return false;
    auto* button = object.GetComponent<engine::Button>();
    if (!button) return fields.Fail("a button colour needs a button on its object");
    if (normal) button->SetDefaultColor(*normal);
    return true;
  });
  // An alpha tween on this object driving a widget below it: a popup plays the tweens of one
  // object, so the fades of several widgets sit together there. Built switched off (the popup
  // plays it).
  RegisterUiComponent("PopupFade", [](engine::GameObject& object, UiFieldReader& fields) {
    std::string path;
    float from = 0, to = 1;
    if (!fields.String("widget", path, true) || !fields.Number("from", from) || !fields.Number("to", to)) return false;
    // The path is resolved below this object while the component is read, so a wrong path fails
    // here with a message and not later as a fade that drives nothing.
    engine::Transform* t = object.GetTransform()->Find(path);
    engine::Widget* widget = t ? t->GetGameObject()->GetComponent<engine::Widget>() : nullptr;
    if (!widget) return fields.Fail("\"widget\": no widget at \"" + path + "\"");
    auto* fade = object.AddComponent<engine::TweenAlpha>();
    fade->SetTarget(widget);
    fade->SetFrom(from);
    fade->SetTo(to);
    fade->SetEnabled(false);
    return true;
  });
}

// Tries the drop's own picture first, then that of the first item it assigns. Callers must be
// ready for empty names, since a missing table, drop or item ends in an empty pair.
BFDropIcon RewardDropIcon(uint32_t rewardDropId) {
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const std::shared_ptr<BFRewardDropBase>* found = drops != nullptr ? drops->Datas.Find(rewardDropId) : nullptr;
  if (found == nullptr || *found == nullptr) return {};
  // The sprite name alone decides; a drop with a sprite but no atlas name still returns its own
  // pair and does not fall back to the item.
  if (!(*found)->IconSprite.empty()) return {(*found)->IconAtlas, (*found)->IconSprite};
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  std::shared_ptr<BFItemData> item =
      items != nullptr ? items->GetItemByUID(BFItemHelper::GetAssignDropFirstItemUid(rewardDropId)) : nullptr;
  return item != nullptr ? BFDropIcon{item->IconAtlas, item->IconSprite} : BFDropIcon{};
}

}  // namespace bf_widgets
