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
#include "game/toolkit/translated_label.h"
#include "game/toolkit/ui_text_ids.h"

using namespace bf_widgets;

namespace {

constexpr const char* ShopAtlas = "Atlas/UI/Shop";

template <typename T>
engine::Ref<T> At(engine::GameObject& root, std::string_view path) {
  return engine::Ref<T>(BFComponentUtil::GetComponentInChildNamed<T>(&root, path));
}
engine::Ref<engine::GameObject> ObjectAt(engine::GameObject& root, std::string_view path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  return engine::Ref<engine::GameObject>(t ? t->GetGameObject() : nullptr);
}

std::shared_ptr<BFItemData_Weapon> WeaponRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData>* row = items ? items->Datas.Find(uid) : nullptr;
  return row ? std::dynamic_pointer_cast<BFItemData_Weapon>(*row) : nullptr;
}

const ItemCount* Entry(uint32_t uid) {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  const BFItemModule* module = player ? player->GetModule<BFItemModule>() : nullptr;
  return module ? module->GetItem(uid) : nullptr;
}

void Build(engine::GameObject& root) {
  root.AddComponent<BFPopup_WeaponInfo>();
  Layer(root, BFPopupTemplates::PopupDepth);
  Blocker(root, 0);
  engine::GameObject* window = Child(root, "Window");
  AddSprite(*window, "panel_frame", 600, 820, 1, true);
  PopupButton(*window, "Close", "icon_close", BFPopupEvAction::Close, 4, {275, 385, 0});
  engine::GameObject* info = Child(*window, "Info");
  info->AddComponent<BFPopup_WeaponInfoWeaponItemInfo>();
  // The panel's content moves up when the buy offer shows below it.
  engine::GameObject* offset = Child(*info, "Offset", {0, 280, 0});
  LabelChild(*offset, "Name", "", 38, 3, {0, 60, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1));
  engine::GameObject* model = Child(*offset, "Model", {0, -100, 0});
  SpriteChild(*model, "Back", "item_back", 220, 220, 2, {}, true)->SetAtlas(ShopAtlas);
  SpriteChild(*model, "Icon", "weapon_sword", 170, 170, 3)->SetAtlas("Atlas/UI/IngameEnter");
  engine::GameObject* collect = Child(*offset, "Collect", {0, -250, 0});
  SpriteChild(*collect, "Block", "red_normal", 56, 56, 3, {-40, 0, 0})->SetAtlas(std::string(kBlockAtlas));
  LabelChild(*collect, "Count", "", 34, 3, {30, 0, 0});
  LabelChild(*offset, "Description", "", 24, 3, {0, -330, 0}, engine::Color(0.85f, 0.85f, 0.85f, 1));
  Child(*offset, "Piece");
  BFIngameSkillExplain::AddTo(*offset, "SkillExplain", {0, -455, 0}, 170.0f);

  engine::GameObject* exist = Child(*info, "Exist", {0, -330, 0});
  TranslatedCaption(ButtonChild(*exist, "OK", "button_green", 260, 80, 3, {}), bf_text::Ok);
  engine::GameObject* notExist = Child(*info, "NotExist", {0, -300, 0});
  engine::Button* buy = ButtonChild(*notExist, "Buy", "button_green", 320, 84, 3, {}, "");
  SpriteChild(*buy->GetGameObject(), "Icon", "icon_gold", 44, 44, 5, {-100, 0, 0});
  LabelChild(*buy->GetGameObject(), "SalePrice", "", 30, 6, {20, 0, 0});
  engine::GameObject* sale = Child(*notExist, "Sale", {0, 70, 0});
  SpriteChild(*sale, "Mark", "sale_tag", 96, 36, 4, {-110, 0, 0})->SetAtlas(ShopAtlas);
  LabelChild(*sale, "Original", "", 28, 5, {20, 0, 0}, engine::Color(0.75f, 0.75f, 0.75f, 1));
  SpriteChild(*sale, "Strike", "white", 110, 3, 6, {20, 0, 0})->SetColor(engine::Color(0.8f, 0.2f, 0.15f, 1));
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Panel

void BFPopup_WeaponInfoWeaponItemInfo::Bind() {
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

int32_t BFPopup_WeaponInfoWeaponItemInfo::GetBuyPrice() const {
  return BFProgressQuery::GetWeaponPrice(m_WeaponID, GetOriginalPrice());
}

void BFPopup_WeaponInfoWeaponItemInfo::Setting(uint32_t weaponUid, bool showBuy) {
  m_WeaponID = weaponUid;
  m_Buying = false;
  if (const ItemCount* entry = Entry(weaponUid); entry && entry->ItemData) {
    m_CharacterName = entry->ItemData->Name;
    if (engine::Sprite* s = m_ModelSprite.Get()) {
      if (!entry->ItemData->IconAtlas.empty()) s->SetAtlas(entry->ItemData->IconAtlas);
      s->SetSpriteName(entry->ItemData->IconSprite);
    }
  }
  Refresh(showBuy);
}

void BFPopup_WeaponInfoWeaponItemInfo::Refresh(bool showBuy) {
  std::shared_ptr<BFItemData_Weapon> row = WeaponRow(m_WeaponID);
  if (row == nullptr) return;
  if (engine::Sprite* s = m_CollectTypeSprite.Get())
    s->SetSpriteName(BFBoardSpriteNames::NormalBlockSpriteName(row->CollectBlockType));
  if (engine::Label* l = m_CollectCountLabel.Get()) l->SetText(std::to_string(row->CollectBlockCount));
  if (engine::Label* l = m_DescriptionLabel.Get()) l->SetText(row->Description);
  if (engine::Label* l = m_CharacterNameLabel.Get()) l->SetText(m_CharacterName);
  BFObjectUtil::SetActive(m_PieceGroup.Get(), false);

  const std::string price = BFUtil::FormatThousands(GetBuyPrice());
  if (engine::Label* l = m_PriceLabel.Get()) l->SetText(price);
  if (engine::Label* l = m_PriceLabelForSale.Get()) l->SetText(price);
  if (engine::Label* l = m_OriginalPriceLabel.Get()) l->SetText(BFUtil::FormatThousands(GetOriginalPrice()));
  const bool onSale = BFProgressQuery::IsWeaponOnSale(m_WeaponID);
  BFObjectUtil::SetActive(m_SaleGroup.Get(), onSale);
  if (engine::Label* l = m_PriceLabel.Get()) BFObjectUtil::SetActive(l->GetGameObject(), !onSale);
  if (engine::Label* l = m_PriceLabelForSale.Get()) BFObjectUtil::SetActive(l->GetGameObject(), onSale);

  BFObjectUtil::SetActive(m_ExistGroup.Get(), false);
  BFObjectUtil::SetActive(m_NotExistGroup.Get(), false);
  const bool offer = !BFAccountLogic::IsWeaponOwned(m_WeaponID) && row->GetterShopItemUID() != 0 &&
                     BFProgressQuery::IsSkillUnlocked() && showBuy;
  BFObjectUtil::SetActive(offer ? m_NotExistGroup.Get() : m_ExistGroup.Get(), true);
  if (engine::GameObject* o = m_OffsetObject.Get())
    o->GetTransform()->SetLocalPosition({0, offer ? m_NotAvailableOffsetY : m_AvailableOffsetY, 0});
}

void BFPopup_WeaponInfoWeaponItemInfo::OnClickBuyWeaponPiece() {
  // One purchase at a time: a second touch before the answer would send a second request.
  if (m_Buying) return;
  m_Buying = true;
  engine::Ref<BFPopup_WeaponInfoWeaponItemInfo> self(this);
  BFShopBuyHelper::BuyWeapon(m_WeaponID, GetBuyPrice(), [self](bool bought) {
    BFPopup_WeaponInfoWeaponItemInfo* p = self.Get();
    if (!p) return;
    p->m_Buying = false;
    if (bought) p->Refresh(true);
  });
}

// ---------------------------------------------------------------------------------------------
// Popup

void BFPopup_WeaponInfo::RegisterTemplate() {
  engine::Resources::RegisterTemplate(BFPopupPrefabRegistry().PathOf(BFPopupType::WeaponInfo), Build);
}

void BFPopup_WeaponInfo::Open(uint32_t weaponUid, std::function<void()> done) {
  auto request = std::make_shared<WeaponInfoPopupRequest>();
  request->WeaponUID = weaponUid;
  auto answer = [done = std::move(done)](BFPopupRequest&) {
    if (done) done();
  };
  request->SetCallbacks(answer, answer);
  BFPopupHelper::RequestPopup(std::move(request));
}

void BFPopup_WeaponInfo::OpenInStage(uint32_t weaponUid) {
  if (weaponUid == 0) return;
  auto request = std::make_shared<WeaponInfoPopupRequest>();
  request->WeaponUID = weaponUid;
  request->ShowBuy = false;
  BFPopupHelper::RequestPopup(std::move(request));
}

bool BFPopup_WeaponInfo::OnInitialize() {
  m_WeaponItemList = engine::Ref<BFPopup_WeaponInfoWeaponItemInfo>(
      BFComponentUtil::GetComponentInChildNamed<BFPopup_WeaponInfoWeaponItemInfo>(GetGameObject(), "Window/Info"));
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
  const auto& r = static_cast<const WeaponInfoPopupRequest&>(*request);
  if (auto* panel = m_WeaponItemList.Get()) panel->Setting(r.WeaponUID, r.ShowBuy);
  return true;
}
