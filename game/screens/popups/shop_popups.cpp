/*
 * Builds and runs two popups that sell one item for gold. Their shared base binds the common
 * labels and icon, routes the buy button to the subclass and switches the goods bar while the
 * popup is open. On show, each popup turns the request's ids into a shop row and fills its labels
 * or its one-entry grid. The booster popup buys through BFShopBuyHelper and confirms once the
 * purchase has ended, whereas the consumable popup checks the gold and confirms, leaving the
 * purchase to its opener. Hiding clears the ids taken on show.
 */
#include "game/screens/popups/shop_popups.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/screens/popups/consume_shop_item.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/shop_buy_helper.h"
#include "game/toolkit/ui_reuse_grid.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

using bf_ref::At;

// Null when the item table is not there or has no such row, so callers need a single check.
std::shared_ptr<BFItemData> ItemRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData>* row = items ? items->Datas.Find(uid) : nullptr;
  return row ? *row : nullptr;
}

// Walks the shop's own rows and takes the first whose UID matches, so the row must belong to the
// given shop. Null covers a missing table, shop or row alike.
std::shared_ptr<BFShopItemData> ShopRow(uint32_t shopId, uint32_t shopItemId) {
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  const std::shared_ptr<BFShopData>* shop = shops ? shops->Datas.Find(shopId) : nullptr;
  if (shop == nullptr || *shop == nullptr) return nullptr;
  for (const auto& row : (*shop)->ShopItemDatas)
    if (row != nullptr && row->UID == shopItemId) return row;
  return nullptr;
}

constexpr const char* BoostShopFile = "ui/popups/boost_shop.json";
constexpr const char* ConsumeShopFile = "ui/popups/consume_item_shop.json";

// The consumable shop's offers: a recycling grid in a scroll view whose cells are the offer
// template, its cell size from the file.
bool AddConsumeShopList(engine::GameObject& items, bf_widgets::UiFieldReader& r) {
  engine::Vector2 cell;
  if (!r.Vector2("cell", cell, true)) return false;
  engine::Transform* gridAt = items.GetTransform()->Find("Grid");
  if (!gridAt) return r.Fail("the offers need a \"Grid\" child");
  auto* scroll = items.AddComponent<UIReuseScrollView>();
  scroll->SetMovement(engine::ScrollMovement::Vertical);
  scroll->SetDragEffect(engine::DragEffect::MomentumAndSpring);
  scroll->SetRestrictWithinPanel(true);
  scroll->SetDisableDragIfFits(true);
  // The grid sits on the "Grid" child and the scroll view on its parent.
  // BFPopup_ConsumeItemShop::RegisterTemplate binds them by those places, so moving either one
  // means changing its paths too.
  auto* grid = gridAt->GetGameObject()->AddComponent<UIReuseGrid>();
  grid->m_ReuseScrollView = scroll;
  grid->m_ScrollViewPrefabPath = BFUIConsumeShopItemObject::TemplatePath;
  // The grid takes whole numbers, so a fraction in the file is cut off: 180.7 becomes 180.
  grid->m_cellWidth = static_cast<int32_t>(cell.x);
  grid->m_cellHeight = static_cast<int32_t>(cell.y);
  return true;
}

}  // namespace

// Reads the first entry of the first group of an assigned drop. Another kind of drop fails the
// cast and gives 0, as does a missing row or an empty group; the consumable shop takes 0 as no
// count to show.
int32_t bf_shop::AssignDropFirstMinCount(uint32_t rewardDropId) {
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const std::shared_ptr<BFRewardDropBase>* found = drops ? drops->Datas.Find(rewardDropId) : nullptr;
  const auto* assign = found ? dynamic_cast<const BFRewardDropAssign*>(found->get()) : nullptr;
  if (assign == nullptr || assign->Datas.empty() || assign->Datas[0] == nullptr || assign->Datas[0]->Datas.empty() ||
      assign->Datas[0]->Datas[0] == nullptr)
    return 0;
  return assign->Datas[0]->Datas[0]->MinCount;
}

// ---------------------------------------------------------------------------------------------
// Both shops

bool BFShopPopupBase::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  m_TitleLabel = At<engine::Label>(root, "Window/Title");
  m_ExplainLabel = At<engine::Label>(root, "Window/Explain");
  m_GoldCountLabel = At<engine::Label>(root, "Window/Buy/Label");
  m_IconSptrite = At<engine::Sprite>(root, "Window/Item/Icon");
  if (auto* buy = BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, "Window/Buy")) {
    // The handler holds a Ref and looks it up on each click, so a click after the popup is
    // destroyed does nothing. The virtual call then lands in the subclass's own OnClickBuyItem.
    engine::Ref<BFShopPopupBase> self(this);
    buy->onClick.Add([self] {
      if (BFShopPopupBase* p = self.Get()) p->OnClickBuyItem();
    });
  }
  return true;
}

// The labels and icon are touched only after the row is found, so an unknown item leaves them as
// they were.
bool BFShopPopupBase::ShowItem(uint32_t itemUid) {
  std::shared_ptr<BFItemData> row = ItemRow(itemUid);
  if (row == nullptr) return false;
  if (engine::Label* l = m_TitleLabel.Get()) l->SetText(row->Name);
  if (engine::Label* l = m_ExplainLabel.Get()) l->SetText(row->Description);
  if (engine::Sprite* s = m_IconSptrite.Get()) {
    // A row without an atlas keeps the one the sprite already has.
    if (!row->IconAtlas.empty()) s->SetAtlas(row->IconAtlas);
    s->SetSpriteName(row->IconSprite);
  }
  return true;
}

// Saves the mode below once per showing, however often it is called: two calls and one hide make
// one push and one pop. A second push would leave an extra entry behind after the hide.
void BFShopPopupBase::ShowGoods(int32_t goodsMode) {
  if (!m_GoodsPushed) BFUIGoodsInfo::PushCurrGoodsInfoType();
  m_GoodsPushed = true;
  BFUIGoodsInfo::SetGoodsInfoType(static_cast<GoodsInfoType>(goodsMode));
  BFUIGoodsInfo::SyncCurrGold();
}

void BFShopPopupBase::OnHide() {
  // A popup hidden without having called ShowGoods must not pop, or it would take a mode that it
  // never pushed.
  if (m_GoodsPushed) BFUIGoodsInfo::PopLastGoodsInfoType();
  m_GoodsPushed = false;
}

// ---------------------------------------------------------------------------------------------
// Booster shop

void BFPopup_BoostShop::RegisterTemplate() {
  bf_widgets::RegisterPopupComponents();
  RegisterUiTemplateFile(BoostShopFile, BFPopupPrefabRegistry().PathOf(BFPopupType::BoostShop),
                         [](engine::GameObject& root) {
                           root.AddComponent<BFPopup_BoostShop>();
                           engine::SetLayerRecursive(&root, engine::kUiLayer);
                         });
}

void BFPopup_BoostShop::Open(uint32_t boostUid, std::function<void()> done) {
  auto request = std::make_shared<BoostShopPopupRequest>();
  request->BoostItemUID = boostUid;
  // One answer serves both callbacks, so `done` is not told whether anything was bought.
  auto answer = [done = std::move(done)](BFPopupRequest&) {
    if (done) done();
  };
  request->SetCallbacks(answer, answer);
  BFPopupHelper::RequestPopup(std::move(request));
}

bool BFPopup_BoostShop::OnInitialize() {
  BFShopPopupBase::OnInitialize();
  m_CountLabel = At<engine::Label>(*GetGameObject(), "Window/Item/Count");
  return true;
}

// OnShow casts the request without checking it and relies on this test. A null request fails here
// too.
bool BFPopup_BoostShop::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<BoostShopPopupRequest*>(request.get()) != nullptr;
}

// The shop row is reached through the player's own entry: BoostItemUID finds the ItemCount, and
// its GetterShopItemUID finds the row. A break anywhere in that chain leaves m_ShopItemUID at 0;
// the popup still opens, but its buy button does nothing.
bool BFPopup_BoostShop::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  const auto& r = static_cast<const BoostShopPopupRequest&>(*request);
  // Cleared before the lookup, so a failed one cannot leave the previous showing's row and price
  // for sale.
  m_Buying = false;
  m_ShopItemUID = 0;
  m_Price = 0;
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  BFItemModule* module = player ? player->GetModule<BFItemModule>() : nullptr;
  const ItemCount* entry = module ? module->GetItem(r.BoostItemUID) : nullptr;
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  std::shared_ptr<BFShopItemData> shopRow =
      entry && shops ? shops->GetShopItemDataByItemUID(entry->GetterShopItemUID) : nullptr;
  if (shopRow == nullptr) {
    engine::LogWarning("BFPopup_BoostShop: booster {} has no shop row", r.BoostItemUID);
  } else {
    m_ShopItemUID = shopRow->UID;
    // Kept for the gold check at the click; the purchase request carries the row's UID but no
    // price.
    m_Price = shopRow->BuyPriceAmount;
    if (engine::Label* l = m_GoldCountLabel.Get()) l->SetText(BFUtil::FormatThousands(m_Price));
    if (engine::Label* l = m_CountLabel.Get())
      l->SetText(std::to_string(bf_shop::AssignDropFirstMinCount(shopRow->RewardID)));
    ShowItem(r.BoostItemUID);
  }
  ShowGoods(static_cast<int32_t>(GoodsInfoType::ShowStaminaAndGold));
  return true;
}

void BFPopup_BoostShop::OnHide() {
  BFShopPopupBase::OnHide();
  m_ShopItemUID = 0;
  m_Buying = false;
}

void BFPopup_BoostShop::OnClickBuyItem() {
  // One purchase at a time: a second touch while the answer is out would buy twice.
  if (m_ShopItemUID == 0 || m_Buying) return;
  // Must be set before the call: when the gold is short, BuyBooster runs the callback before it
  // returns. Set afterwards, the flag would stay true and block further purchases in this showing.
  m_Buying = true;
  engine::Ref<BFPopup_BoostShop> self(this);
  BFShopBuyHelper::BuyBooster(m_ShopItemUID, m_Price, [self](bool bought) {
    BFPopup_BoostShop* p = self.Get();
    if (!p) return;
    // Released on either outcome, so a purchase that was refused or too dear can be tried again.
    p->m_Buying = false;
    // The reward result may end after this popup has closed, and then there is nothing to confirm.
    if (bought && p->IsShow()) p->Confirm();
  });
}

// ---------------------------------------------------------------------------------------------
// Consumable shop

void BFPopup_ConsumeItemShop::RegisterTemplate() {
  bf_widgets::RegisterPopupComponents();
  // The list component is named before the file is registered, so the name is known whenever the
  // file is built.
  RegisterUiComponent("ConsumeShopList", AddConsumeShopList);
  BFUIConsumeShopItemObject::RegisterTemplate();
  RegisterUiTemplateFile(ConsumeShopFile, BFPopupPrefabRegistry().PathOf(BFPopupType::ConsumeItemShop),
                         [](engine::GameObject& root) {
                           auto* popup = root.AddComponent<BFPopup_ConsumeItemShop>();
                           // Bound while the template is built because OnInitialize already needs
                           // the grid; the shared labels are bound there instead.
                           popup->m_ItemListScrollView = At<engine::ScrollView>(root, "Window/Items");
                           popup->m_ItemListGrid = At<UIReuseGrid>(root, "Window/Items/Grid");
                           engine::SetLayerRecursive(&root, engine::kUiLayer);
                         });
}

bool BFPopup_ConsumeItemShop::OnInitialize() {
  BFShopPopupBase::OnInitialize();
  if (UIReuseGrid* grid = m_ItemListGrid.Get()) grid->InitData();
  return true;
}

bool BFPopup_ConsumeItemShop::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<ConsumeItemShopPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_ConsumeItemShop::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  const auto& r = static_cast<const ConsumeItemShopPopupRequest&>(*request);
  std::shared_ptr<BFShopItemData> shopRow = ShopRow(r.ShopID, r.ShopItemID);
  // Refused before any member, grid entry or goods mode changes, so a failed show leaves nothing
  // to undo.
  if (shopRow == nullptr) return false;
  m_ShopID = r.ShopID;
  m_ShopItemID = r.ShopItemID;
  ShowItem(r.ItemUID);
  auto offer = std::make_shared<BFConsumeShopItemData>();
  offer->ShopUID = r.ShopID;
  offer->ShopItemUID = shopRow->UID;
  offer->Price = shopRow->BuyPriceAmount;
  // An item missing from the table costs the offer its icon but not the sale, since the price
  // comes from the shop row.
  if (std::shared_ptr<BFItemData> item = ItemRow(r.ItemUID)) {
    offer->IconAtlas = item->IconAtlas;
    offer->IconSprite = item->IconSprite;
  }
  // A pack size of 0 means none was found; the count text is then left unset instead of reading
  // "0".
  if (const int32_t pack = bf_shop::AssignDropFirstMinCount(shopRow->RewardID); pack > 0)
    offer->CountText = std::to_string(pack);
  engine::Ref<BFPopup_ConsumeItemShop> self(this);
  offer->OnClick = [self](uint32_t shopUid, uint32_t shopItemUid) {
    if (BFPopup_ConsumeItemShop* p = self.Get()) p->OnClickShopItem(shopUid, shopItemUid);
  };
  m_Items.clear();
  m_Items.push_back(std::move(offer));
  if (UIReuseGrid* grid = m_ItemListGrid.Get()) {
    grid->ClearItem(false, false);
    for (const auto& item : m_Items) grid->AddItem(item.get(), false);
    if (engine::ScrollView* scroll = m_ItemListScrollView.Get()) scroll->ResetPosition();
    grid->UpdateAllCellData();
  }
  ShowGoods(static_cast<int32_t>(GoodsInfoType::ShowOnlyGold));
  return true;
}

void BFPopup_ConsumeItemShop::OnHide() {
  BFShopPopupBase::OnHide();
  // The grid lets go of its pointers before clearing m_Items releases the entries behind them.
  if (UIReuseGrid* grid = m_ItemListGrid.Get()) grid->ClearItem(false, false);
  m_Items.clear();
  m_ShopID = 0;
  m_ShopItemID = 0;
}

// The button passes the shown offer's ids, so it goes through the same checks as a cell's tap.
void BFPopup_ConsumeItemShop::OnClickBuyItem() { OnClickShopItem(m_ShopID, m_ShopItemID); }

void BFPopup_ConsumeItemShop::OnClickShopItem(uint32_t shopUid, uint32_t shopItemUid) {
  // The caller buys the offer it asked for: only that one confirms.
  if (!IsShow() || shopUid != m_ShopID || shopItemUid != m_ShopItemID) return;
  // Looked up again at the tap, so the price checked is the table's present one, and a row gone
  // since the show confirms nothing.
  std::shared_ptr<BFShopItemData> shopRow = ShopRow(shopUid, shopItemUid);
  if (shopRow == nullptr) return;
  // Nothing is spent here. At a price of 300, a player with 300 gold confirms and the opener buys;
  // one with 299 gets the gold shop, and this popup stays unconfirmed.
  if (BFShopBuyHelper::HasEnoughGold(shopRow->BuyPriceAmount)) Confirm();
}
