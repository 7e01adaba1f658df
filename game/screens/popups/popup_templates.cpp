/*
 * Ties popup kinds to their template files and to the code that gives a built tree its behaviour.
 * RegisterFile finds the template path of the kind, registers the file under it and wraps the
 * behaviour so that the layer is set last. RegisterAll registers the shared components first, then
 * the templates, and also hands the quest popup and the gold shop the functions with which they
 * open other popups.
 */
#include "game/screens/popups/popup_templates.h"

#include "engine/ui/ui_setup.h"
#include "game/screens/popups/chest_reward_popup.h"
#include "game/screens/popups/choice_popups.h"
#include "game/screens/popups/consume_item_explain_popup.h"
#include "game/screens/popups/daily_reward_popup.h"
#include "game/screens/popups/free_present_popup.h"
#include "game/screens/popups/gold_shop_items.h"
#include "game/screens/popups/kitchen_explain_popup.h"
#include "game/screens/popups/language_popups.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/purchase_popups.h"
#include "game/screens/popups/quest_popup.h"
#include "game/screens/popups/reward_result_popups.h"
#include "game/screens/popups/roulette_popup.h"
#include "game/screens/popups/shop_popups.h"
#include "game/screens/popups/stamina_short_popup.h"
#include "game/screens/popups/star_chest_popups.h"
#include "game/screens/popups/weapon_info_popup.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

// An empty behaviour is allowed: the tree then just gets its layer. The registrations in
// RegisterCommon and RegisterAll drop the result, so a broken file shows in the log and does not
// stop the ones after it.
bool BFPopupTemplates::RegisterFile(BFPopupType type, std::string_view file,
                                    std::function<void(engine::GameObject& root)> behaviour) {
  // Done here as well as in RegisterAll, so that RegisterCommon works alone with files that place
  // components such as PopupAction.
  RegisterPopupComponents();
  return RegisterUiTemplateFile(file, BFPopupPrefabRegistry().PathOf(type),
                                [behaviour = std::move(behaviour)](engine::GameObject& root) {
                                  if (behaviour) behaviour(root);
                                  // Set after the behaviour so that objects the behaviour adds
                                  // land on the UI layer too; the other way round they would be
                                  // left out.
                                  engine::SetLayerRecursive(&root, engine::kUiLayer);
                                });
}

void BFPopupTemplates::RegisterCommon() {
  RegisterFile(BFPopupType::Common, "ui/popups/common.json", Add<BFPopup_Common>);
  RegisterFile(BFPopupType::Error, "ui/popups/common_error.json", Add<BFPopup_Error>);
  RegisterFile(BFPopupType::CommonAutoHide, "ui/popups/common_toast.json", Add<BFPopup_CommonAutoHide>);
  RegisterFile(BFPopupType::CommonAutoHideEx, "ui/popups/common_toast_subject.json", Add<BFPopup_CommonAutoHideEx>);
}

void BFPopupTemplates::RegisterAll() {
  bf_widgets::RegisterPopupComponents();
  RegisterCommon();
  BFUIRewardItemIcon::RegisterTemplate();
  RegisterFile(BFPopupType::ItemGetResult, "ui/popups/item_get_result.json", Add<BFPopup_ItemGetResult>);
  RegisterFile(BFPopupType::ItemListGetResult, "ui/popups/item_list_get_result.json", Add<BFPopup_ItemListGetResult>);
  BFLanguagePopups::RegisterTemplates();
  BFPopup_StaminaShort::RegisterTemplate();
  BFPopup_DailyReward::RegisterTemplate();
  BFPopup_BoostShop::RegisterTemplate();
  BFPopup_ConsumeItemShop::RegisterTemplate();
  BFPopup_WeaponInfo::RegisterTemplate();
  BFPopup_QuestInfo::RegisterTemplate();
  BFPopup_Roulette::RegisterTemplate();
  BFPopup_FreePresent::RegisterTemplate();
  BFPopup_ItemChestReward::RegisterTemplate();
  BFPopup_StarChestSeasonComplete::RegisterTemplate();
  BFUIStarChestTicketRewardUI::RegisterComponent();
  BFPopup_KitchenExplain::RegisterTemplate();
  // The quest popup's final reward opens as the quest chest.
  BFPopup_QuestInfo::SetChestOpener(
      [](ChestRewardKind kind, const RewardBundle& rolled, std::vector<RewardEntry> granted) {
        // Open takes the granted entries before the rolled bundle, the reverse of the opener's
        // parameters.
        BFPopup_ItemChestReward::Open(kind, std::move(granted), rolled);
      });
  // The purchase popups, and the purchase flow's way to them.
  BFPurchasePopups::RegisterTemplates();
  BFPurchasePopups::Install();
  // The gold shop's free-gold cell opens the free present.
  BFUIGoldShopItemList::SetFreeGoldOpener([](int32_t) { BFPopup_FreePresent::Open(); });
  BFChoicePopups::RegisterTemplates();
  BFPopup_ConsumeItemExplain::RegisterTemplate();
}
