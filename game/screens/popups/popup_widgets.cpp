#include "game/screens/popups/popup_widgets.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/reward_grant.h"
#include "game/screens/popups/popup_object.h"
#include "game/toolkit/ui_template_file.h"

namespace bf_widgets {

engine::Button* PopupButton(engine::GameObject& parent, const char* name, const char* sprite, BFPopupEvAction action,
                            int depth, engine::Vector3 at, const std::string& caption) {
  const bool round = std::string(sprite) == "icon_close";
  engine::Button* b = ButtonChild(parent, name, sprite, round ? 56 : 180, round ? 56 : 72, depth, at, caption);
  b->GetGameObject()->AddComponent<BFPopupEvHandler>()->m_Action = action;
  return b;
}

void RegisterPopupComponents() {
  RegisterUiComponent("PopupAction", [](engine::GameObject& object, UiFieldReader& fields) {
    int action = 0;
    if (!fields.Choice("action", {"close", "closeImmediate", "confirm"}, action, true)) return false;
    object.AddComponent<BFPopupEvHandler>()->m_Action = static_cast<BFPopupEvAction>(action);
    return true;
  });
}

BFDropIcon RewardDropIcon(uint32_t rewardDropId) {
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const std::shared_ptr<BFRewardDropBase>* found = drops != nullptr ? drops->Datas.Find(rewardDropId) : nullptr;
  if (found == nullptr || *found == nullptr) return {};
  if (!(*found)->IconSprite.empty()) return {(*found)->IconAtlas, (*found)->IconSprite};
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  std::shared_ptr<BFItemData> item =
      items != nullptr ? items->GetItemByUID(BFItemHelper::GetAssignDropFirstItemUid(rewardDropId)) : nullptr;
  return item != nullptr ? BFDropIcon{item->IconAtlas, item->IconSprite} : BFDropIcon{};
}

}  // namespace bf_widgets
