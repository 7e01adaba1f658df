/*
 * Shows one weapon in a popup whose info panel does most of the work. Open and OpenInStage build a
 * request and queue it; OnShow passes its weapon and buy flag to the panel's Setting, which stores
 * them and calls Refresh to fill the labels and choose between the OK group and the buy group. A
 * purchase runs from the buy button through BFShopBuyHelper and returns to Refresh. Bind must come
 * before Setting, because the panel's references are empty until then.
 */
#include "game/screens/popups/weapon_info_popup.h"

#include <utility>

#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/shop_buy_helper.h"
#include "game/screens/popups/skill_explain_widget.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

using bf_ref::At;
using bf_ref::ObjectAt;

// Null when the item table is absent, when the uid is unknown, and when the uid belongs to an item
// that is not a weapon.
std::shared_ptr<BFItemData_Weapon> WeaponRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData>* row = items ? items->Datas.Find(uid) : nullptr;
  return row ? std::dynamic_pointer_cast<BFItemData_Weapon>(*row) : nullptr;
}

// The entry belongs to the player's item module, so callers use it at once and do not keep it.
// Null without a player, a module or an entry for the uid.
const ItemCount* Entry(uint32_t uid) {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  const BFItemModule* module = player ? player->GetModule<BFItemModule>() : nullptr;
  return module ? module->GetItem(uid) : nullptr;
}

constexpr const char* kTemplateFile = "ui/popups/weapon_info.json";

void RegisterComponents() {
  bf_widgets::RegisterPopupComponents();
  // The info panel: where its content sits without and with the buy offer below it.
  RegisterUiComponent("WeaponInfoPanel", [](engine::GameObject& object, UiFieldReader& fields) {
    auto* panel = object.AddComponent<BFPopup_WeaponInfoWeaponItemInfo>();
    // Reading stops at the first field that fails, and the failure is passed on as the result of
    // the component's registration function.
    return fields.Number("offsetY", panel->m_AvailableOffsetY, true) &&
           fields.Number("offsetYWithBuy", panel->m_NotAvailableOffsetY, true);
  });
  RegisterUiComponent("SkillExplain", [](engine::GameObject& object, UiFieldReader& fields) {
    auto* explain = object.AddComponent<BFIngameSkillExplain>();
    return fields.Number("size", explain->m_AreaSize, true);
  });
}

void Behaviour(engine::GameObject& root) {
  root.AddComponent<BFPopup_WeaponInfo>();
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Panel

void BFPopup_WeaponInfoWeaponItemInfo::Bind() {
  // Parts missing from the layout stay null references; the code that uses them checks each one,
  // so a layout may leave some out.
  engine::GameObject& root = *GetGameObject();
  m_OffsetObject = ObjectAt(root, "Offset");
  m_CharacterNameLabel = At<engine::Label>(root, "Offset/Name");
  m_ModelSprite = At<engine::Sprite>(root, "Offset/Model/Icon");
  m_CollectTypeSprite = At<engine::Sprite>(root, "Offset/Collect/Block");
  m_CollectCountLabel = At<engine::Label>(root, "Offset/Collect/Count");
  m_DescriptionLabel = At<engine::Label>(root, "Offset/Description");
  m_PieceGroup = ObjectAt(root, "Offset/Piece");
  m_ExistGroup = ObjectAt(root, "Exist");
  m_NotExistGroup = ObjectAt(root, "NotExist");
  m_PriceLabel = At<engine::Label>(root, "NotExist/Buy/Label");
  m_PriceLabelForSale = At<engine::Label>(root, "NotExist/Buy/SalePrice");
  m_OriginalPriceLabel = At<engine::Label>(root, "NotExist/Sale/Original");
  m_SaleGroup = ObjectAt(root, "NotExist/Sale");
  engine::Ref<BFPopup_WeaponInfoWeaponItemInfo> self(this);
  if (auto* buy = BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, "NotExist/Buy"))
    buy->onClick.Add([self] {
      if (auto* p = self.Get()) p->OnClickBuyWeaponPiece();
    });
}

int32_t BFPopup_WeaponInfoWeaponItemInfo::GetOriginalPrice() const {
  const ItemCount* entry = Entry(m_WeaponID);
  // The price the server charges: the selling shop row's.
  return entry ? BFItemHelper::GetShopItemPrice(entry->GetterShopItemUID) : 0;
}

// Both the price labels and the purchase take their amount from here, so they follow the same
// rule. The original price is handed in as the base and is 0 for a weapon without an item entry.
int32_t BFPopup_WeaponInfoWeaponItemInfo::GetBuyPrice() const {
  return BFProgressQuery::GetWeaponPrice(m_WeaponID, GetOriginalPrice());
}

void BFPopup_WeaponInfoWeaponItemInfo::Setting(uint32_t weaponUid, bool showBuy) {
  m_WeaponID = weaponUid;
  // A new weapon starts without a pending purchase, even if an answer for the previous one is
  // still due.
  m_Buying = false;
  if (const ItemCount* entry = Entry(weaponUid); entry && entry->ItemData) {
    m_CharacterName = entry->ItemData->Name;
    if (engine::Sprite* s = m_ModelSprite.Get()) {
      // An item without an atlas of its own leaves the sprite on the atlas it already has; just
      // the sprite name changes.
      if (!entry->ItemData->IconAtlas.empty()) s->SetAtlas(entry->ItemData->IconAtlas);
      s->SetSpriteName(entry->ItemData->IconSprite);
    }
  }
  Refresh(showBuy);
}

void BFPopup_WeaponInfoWeaponItemInfo::Refresh(bool showBuy) {
  std::shared_ptr<BFItemData_Weapon> row = WeaponRow(m_WeaponID);
  // Without a weapon row the panel is left exactly as it was, groups and prices included.
  if (row == nullptr) return;
  if (engine::Sprite* s = m_CollectTypeSprite.Get())
    s->SetSpriteName(BFBoardSpriteNames::NormalBlockSpriteName(row->CollectBlockType));
  if (engine::Label* l = m_CollectCountLabel.Get()) l->SetText(std::to_string(row->CollectBlockCount));
  if (engine::Label* l = m_DescriptionLabel.Get()) l->SetText(row->Description);
  if (engine::Label* l = m_CharacterNameLabel.Get()) l->SetText(m_CharacterName);
  BFObjectUtil::SetActive(m_PieceGroup.Get(), false);

  const std::string price = BFUtil::FormatThousands(GetBuyPrice());
  // Both labels get the amount to pay, and the sale state decides which one shows. If
  // GetWeaponPrice returns 900 for an original price of 1200 during a sale, the sale label shows
  // 900 and the original label 1200; outside a sale the plain label shows and the sale group is
  // hidden.
  if (engine::Label* l = m_PriceLabel.Get()) l->SetText(price);
  if (engine::Label* l = m_PriceLabelForSale.Get()) l->SetText(price);
  if (engine::Label* l = m_OriginalPriceLabel.Get()) l->SetText(BFUtil::FormatThousands(GetOriginalPrice()));
  const bool onSale = BFProgressQuery::IsWeaponOnSale(m_WeaponID);
  BFObjectUtil::SetActive(m_SaleGroup.Get(), onSale);
  if (engine::Label* l = m_PriceLabel.Get()) BFObjectUtil::SetActive(l->GetGameObject(), !onSale);
  if (engine::Label* l = m_PriceLabelForSale.Get()) BFObjectUtil::SetActive(l->GetGameObject(), onSale);

  // Both groups go off before one comes on, so a refresh after a purchase cannot leave the two
  // visible together.
  BFObjectUtil::SetActive(m_ExistGroup.Get(), false);
  BFObjectUtil::SetActive(m_NotExistGroup.Get(), false);
  // The offer needs all four: the weapon is not owned, a shop row sells it, skills are unlocked,
  // and the opener allows buying. If one fails, the group with the OK button shows, even for a
  // weapon not owned.
  const bool offer = !BFAccountLogic::IsWeaponOwned(m_WeaponID) && row->GetterShopItemUID() != 0 &&
                     BFProgressQuery::IsSkillUnlocked() && showBuy;
  BFObjectUtil::SetActive(offer ? m_NotExistGroup.Get() : m_ExistGroup.Get(), true);
  if (engine::GameObject* o = m_OffsetObject.Get())
    o->GetTransform()->SetLocalPosition({0, offer ? m_NotAvailableOffsetY : m_AvailableOffsetY, 0});
}

void BFPopup_WeaponInfoWeaponItemInfo::OnClickBuyWeaponPiece() {
  // One purchase at a time: a second touch before the answer would send a second request.
  if (m_Buying) return;
  // Raised before the request goes out, so an answer that arrives within the call still ends with
  // the flag down.
  m_Buying = true;
  engine::Ref<BFPopup_WeaponInfoWeaponItemInfo> self(this);
  BFShopBuyHelper::BuyWeapon(m_WeaponID, GetBuyPrice(), [self](bool bought) {
    BFPopup_WeaponInfoWeaponItemInfo* p = self.Get();
    if (!p) return;
    // Cleared on a refusal too, so the player can try again.
    p->m_Buying = false;
    // The buy button shows only when the offer was allowed, hence true. Once IsWeaponOwned reports
    // the weapon, the same call swaps the buy group for the OK group.
    if (bought) p->Refresh(true);
  });
}

// ---------------------------------------------------------------------------------------------
// Popup

void BFPopup_WeaponInfo::RegisterTemplate() {
  // The component names must be known before the layout file that uses them is registered.
  RegisterComponents();
  RegisterUiTemplateFile(kTemplateFile, BFPopupPrefabRegistry().PathOf(BFPopupType::WeaponInfo), Behaviour);
}

void BFPopup_WeaponInfo::Open(uint32_t weaponUid, std::function<void()> done) {
  auto request = std::make_shared<WeaponInfoPopupRequest>();
  request->WeaponUID = weaponUid;
  auto answer = [done = std::move(done)](BFPopupRequest&) {
    if (done) done();
  };
  // Confirming and closing share one answer, so the caller's function runs whichever way the popup
  // ends; an empty function is allowed.
  request->SetCallbacks(answer, answer);
  BFPopupHelper::RequestPopup(std::move(request));
}

void BFPopup_WeaponInfo::OpenInStage(uint32_t weaponUid) {
  // 0 stands for no weapon here and opens nothing. This request carries no callbacks, so the
  // caller is not told when the popup closes.
  if (weaponUid == 0) return;
  auto request = std::make_shared<WeaponInfoPopupRequest>();
  request->WeaponUID = weaponUid;
  request->ShowBuy = false;
  BFPopupHelper::RequestPopup(std::move(request));
}

bool BFPopup_WeaponInfo::OnInitialize() {
  m_WeaponItemList = engine::Ref<BFPopup_WeaponInfoWeaponItemInfo>(
      BFComponentUtil::GetComponentInChildNamed<BFPopup_WeaponInfoWeaponItemInfo>(GetGameObject(), "Window/Info"));
  // Binding here, once, has the panel's references ready for the Setting call in OnShow.
  if (auto* panel = m_WeaponItemList.Get()) panel->Bind();
  if (auto* ok = BFComponentUtil::GetComponentInChildNamed<engine::Button>(GetGameObject(), "Window/Info/Exist/OK")) {
    engine::Ref<BFPopup_WeaponInfo> self(this);
    ok->onClick.Add([self] {
      if (BFPopup_WeaponInfo* p = self.Get()) p->OnClickClose();
    });
  }
  return true;
}

bool BFPopup_WeaponInfo::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<WeaponInfoPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_WeaponInfo::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  // The unchecked cast relies on CanShow having tested the type; another kind of request here
  // would be undefined behaviour.
  const auto& r = static_cast<const WeaponInfoPopupRequest&>(*request);
  if (auto* panel = m_WeaponItemList.Get()) panel->Setting(r.WeaponUID, r.ShowBuy);
  return true;
}
