#include "game/screens/popups/popup_templates.h"

#include "engine/core/resources.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/presentation/sound/ui_sound_ids.h"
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
#include "game/toolkit/translated_label.h"
#include "game/toolkit/ui_text_ids.h"

using namespace bf_widgets;

namespace {

std::string PathOf(BFPopupType type) { return BFPopupPrefabRegistry().PathOf(type); }

template <typename Builder>
void Register(BFPopupType type, Builder build) {
  engine::Resources::RegisterTemplate(PathOf(type), [build](engine::GameObject& root) {
    build(root);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// The window every dialog sits in, scaled in when it opens.
engine::GameObject* Window(engine::GameObject& root, int width, int height) {
  Layer(root, BFPopupTemplates::PopupDepth);
  Blocker(root, 0);
  engine::GameObject* window = Child(root, "Window");
  AddSprite(*window, "panel_frame", width, height, 1, true);
  auto* scale = window->AddComponent<engine::TweenScale>();
  scale->SetFrom({0.85f, 0.85f, 1});
  scale->SetTo({1, 1, 1});
  scale->SetDuration(0.15f);
  scale->SetEnabled(false);
  return window;
}

void BuildCommon(engine::GameObject& root) {
  root.AddComponent<BFPopup_Common>();
  Window(root, 560, 440);
  LabelChild(root, "Title", "", 34, 3, {0, 170, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1));
  engine::Label* context = LabelChild(root, "Context", "", 28, 3, {0, 40, 0});
  context->SetOverflow(engine::LabelOverflow::ShrinkContent);  // wraps between the title and the buttons
  context->SetDimensions(500, 190);
  engine::GameObject* buttons = Child(root, "Buttons", {0, -140, 0});
  engine::GameObject* close = Child(*buttons, "Close");
  TranslatedCaption(PopupButton(*close, "Close", "button_grey", BFPopupEvAction::Close, 4, {}), bf_text::Close);
  engine::GameObject* confirm = Child(*buttons, "Confirm");
  TranslatedCaption(PopupButton(*confirm, "OK", "button_green", BFPopupEvAction::Confirm, 4, {}), bf_text::Ok);
  engine::GameObject* yesNo = Child(*buttons, "YesNo");
  TranslatedCaption(PopupButton(*yesNo, "Yes", "button_green", BFPopupEvAction::Confirm, 4, {-110, 0, 0}), bf_text::Yes)
      ->GetGameObject()
      ->AddComponent<BFUISound>()
      ->SaveSoundID = std::to_string(BFUISoundIds::Button);
  TranslatedCaption(PopupButton(*yesNo, "No", "button_grey", BFPopupEvAction::Close, 4, {110, 0, 0}), bf_text::No);
  engine::GameObject* acceptRefuse = Child(*buttons, "AcceptRefuse");
  TranslatedCaption(PopupButton(*acceptRefuse, "Accept", "button_green", BFPopupEvAction::Confirm, 4, {-110, 0, 0}),
                    bf_text::Accept);
  TranslatedCaption(PopupButton(*acceptRefuse, "Refuse", "button_grey", BFPopupEvAction::Close, 4, {110, 0, 0}),
                    bf_text::Refuse);
}

void BuildError(engine::GameObject& root) {
  root.AddComponent<BFPopup_Error>();
  Window(root, 560, 400);
  LabelChild(root, "Title", "", 34, 3, {0, 150, 0}, engine::Color(1.0f, 0.55f, 0.5f, 1));
  // A long message (a file path, a reason) wraps, and shrinks if it must, between the title and
  // the button rather than running over them.
  engine::Label* context = LabelChild(root, "Context", "", 28, 3, {0, 20, 0});
  context->SetOverflow(engine::LabelOverflow::ShrinkContent);
  context->SetDimensions(500, 180);
  TranslatedCaption(PopupButton(root, "OK", "button_green", BFPopupEvAction::Close, 4, {0, -130, 0}), bf_text::Ok);
}

// A toast: a strip without a blocker, faded in and out by its label tweens.
template <typename Popup>
void BuildToast(engine::GameObject& root, bool withSubject) {
  root.AddComponent<Popup>();
  Layer(root, BFPopupTemplates::PopupDepth + 20);
  engine::GameObject* position = Child(root, "Position");
  engine::Sprite* back = SpriteChild(*position, "Back", "panel_plain", 520, withSubject ? 130 : 90, 1, {}, true);
  back->SetColor(engine::Color(0.1f, 0.1f, 0.1f, 0.85f));
  // The fades sit together on "Position", the popup's tween target, each driving one widget.
  auto fade = [position](engine::Component& widget) {
    auto* t = position->AddComponent<engine::TweenAlpha>();
    t->SetTarget(&widget);
    t->SetFrom(0.0f);
    t->SetTo(1.0f);
    t->SetEnabled(false);
  };
  fade(*back);
  if (withSubject) {
    engine::Label* subject = LabelChild(*position, "Subject", "", 28, 2, {0, 28, 0}, engine::Color(1, 0.9f, 0.5f, 1));
    fade(*subject);
  }
  engine::Label* context = LabelChild(*position, "Context", "", 26, 2, {0, withSubject ? -22.0f : 0.0f, 0});
  fade(*context);
}

void BuildItemGetResult(engine::GameObject& root) {
  root.AddComponent<BFPopup_ItemGetResult>();
  engine::GameObject* window = Window(root, 520, 560);
  Translated(LabelChild(*window, "Title", "", 36, 3, {0, 220, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1)),
             bf_text::Reward);
  Child(*window, "IconParent", {0, 80, 0});
  LabelChild(*window, "Name", "", 32, 3, {0, -40, 0});
  LabelChild(*window, "Desc", "", 24, 3, {0, -90, 0}, engine::Color(0.85f, 0.85f, 0.85f, 1));
  TranslatedCaption(PopupButton(*window, "OK", "button_green", BFPopupEvAction::Confirm, 4, {0, -200, 0}), bf_text::Ok);
}

void BuildItemListGetResult(engine::GameObject& root) {
  root.AddComponent<BFPopup_ItemListGetResult>();
  engine::GameObject* window = Window(root, 620, 520);
  LabelChild(*window, "Name", "", 34, 3, {0, 190, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1));
  engine::GameObject* icons = Child(*window, "Icons", {0, 40, 0});
  for (int i = 0; i < 4; ++i) {
    const std::string name = "Icon" + std::to_string(i);
    BFUIRewardItemIcon::Build(*Child(*icons, name.c_str(), {-210.0f + 140.0f * static_cast<float>(i), 0, 0}));
  }
  LabelChild(*window, "Desc", "", 24, 3, {0, -80, 0}, engine::Color(0.85f, 0.85f, 0.85f, 1));
  TranslatedCaption(PopupButton(*window, "OK", "button_green", BFPopupEvAction::Confirm, 4, {0, -180, 0}), bf_text::Ok);
}

}  // namespace

void BFPopupTemplates::RegisterCommon() {
  Register(BFPopupType::Common, BuildCommon);
  Register(BFPopupType::Error, BuildError);
  Register(BFPopupType::CommonAutoHide,
           [](engine::GameObject& root) { BuildToast<BFPopup_CommonAutoHide>(root, false); });
  Register(BFPopupType::CommonAutoHideEx,
           [](engine::GameObject& root) { BuildToast<BFPopup_CommonAutoHideEx>(root, true); });
}

void BFPopupTemplates::RegisterAll() {
  bf_widgets::RegisterPopupComponents();
  RegisterCommon();
  BFUIRewardItemIcon::RegisterTemplate();
  Register(BFPopupType::ItemGetResult, BuildItemGetResult);
  Register(BFPopupType::ItemListGetResult, BuildItemListGetResult);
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
  BFPopup_KitchenExplain::RegisterTemplate();
  // The quest popup's final reward opens as the quest chest.
  BFPopup_QuestInfo::SetChestOpener(
      [](ChestRewardKind kind, const RewardBundle& rolled, std::vector<RewardEntry> granted) {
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
