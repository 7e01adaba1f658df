/*
 * Runs the popups around buying: the gold shop, the purchase result, the two store offers and the
 * star ticket acknowledgement. Install fills the hooks of BFPurchaseHelper, through which the
 * purchase flow opens popups and reports a finished purchase. A click on Buy in an offer calls
 * BuyInAppItem; the PurchaseDone hook later posts PurchaseDoneMessage, and an offer popup still
 * showing confirms itself on it, which leads to the confirm callback of its request. Offer rows
 * are read through Catalog, which prefers the installed hook.
 */
#include "game/screens/popups/purchase_popups.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/progress_query.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/presentation/sound/ui_sound_ids.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/gold_shop_items.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/star_chest_popups.h"
#include "game/services/purchase_helper.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

// Without a Catalog hook, as before Install, the offers come from FromTables. The catalog is
// returned by value, so a caller that goes on using an offer pointer keeps the catalog in a local
// for that time, as the purchase result's OnShow and the ads offer's InitUI do.
BFShopCatalog Catalog() {
  const auto& hooks = BFPurchaseHelper::GetHooks();
  return hooks.Catalog ? hooks.Catalog() : BFShopCatalog::FromTables();
}

// The display record of an offer, with the store's price when the store knows the product.
GoldShopItemInfo InfoOf(uint32_t shopUid, const BFShopOffer& row) {
  GoldShopItemInfo info;
  info.ShopUID = shopUid;
  info.ShopItemUID = row.UID;
  info.RewardDropID = row.RewardID;
  // The price starts as the placeholder. A caller that wants the store's price overwrites it
  // afterwards, as the ads offer does with StorePrice.
  info.PriceText = BFUIGoldShopItemObject::PlaceholderPrice;
  info.IsRecommand = row.IsRecommand;
  info.BonusPercent = row.BonusGoldAmount;
  info.IsOnce = row.IsOnce();
  info.Kind = row.InAppShopType;
  return info;
}

// The store's localized price; empty while the store is not ready or does not know the product.
std::string StorePrice(uint32_t shopItemUid) {
  if (!BFPurchaseHelper::IsStoreReady()) return {};
  const BFPurchasableProduct* product = BFPurchaseHelper::Manager().GetByItemUID(shopItemUid);
  return product ? product->GetLocalizedPrice() : std::string();
}

using bf_ref::At;
using bf_ref::ObjectAt;

constexpr const char* GoldShopFile = "ui/popups/gold_shop.json";
constexpr const char* CashShopResultFile = "ui/popups/cash_shop_result.json";
constexpr const char* AdsBuyInduceFile = "ui/popups/ads_buy_induce.json";
constexpr const char* BuyStarTicketFile = "ui/popups/buy_star_ticket.json";
constexpr const char* BuyStarTicketResultFile = "ui/popups/buy_star_ticket_result.json";

// Plays the first sound component found in the popup's tree; a tree without one stays silent.
void PlaySound(const engine::Component* popup) {
  if (auto* sound = popup->GetGameObject()->GetComponentInChildren<BFUISound>(true)) sound->Play();
}

void AddSound(engine::GameObject& root) {
  // The Custom trigger keeps clicks from playing the sound; the popup plays it itself through
  // PlaySound in OnShow.
  root.AddComponent<BFUISound>()->trigger = BFUISoundTrigger::Custom;
  root.GetComponent<BFUISound>()->SaveSoundID = std::to_string(BFUISoundIds::PopupOpen);
}

}  // namespace

// ---- gold shop ------------------------------------------------------------------------------

bool BFPopup_GoldShop::Open(std::function<void()> closed) {
  auto request = std::make_shared<GoldShopPopupRequest>();
  // The same answer serves as confirm and cancel, so closed runs whichever way the shop is left.
  // It may be empty, hence the test.
  auto answer = [closed = std::move(closed)](BFPopupRequest&) {
    if (closed) closed();
  };
  request->SetCallbacks(answer, answer);
  return BFPopupHelper::RequestPopup(std::move(request));
}

bool BFPopup_GoldShop::OnInitialize() {
  // The list is made once, at initialization, and kept in m_List; later shows just refresh it in
  // OnShow.
  BFUIGoldShopItemList* list = BFUIGoldShopItemList::Create();
  if (list == nullptr) {
    engine::LogError("gold shop: the list could not be made");
    // Initialization still succeeds without a list. The shop then opens without its offers, which
    // is why OnShow and UpdateUIState test m_List before using it.
    return true;
  }
  list->Initialize(false, true);
  list->SetScrollViewRegionW(m_ScrollPanelW);
  engine::GameObject* parent = m_ShopParent.Get();
  // A template without the ShopParent object gets the list directly under the popup.
  list->SetParent(parent ? parent->GetTransform() : GetTransform());
  // The list's clip draws within the popup's layer, so a popup opened over the shop covers it.
  if (engine::Panel* panel = m_Panel.Get())
    list->SetPanelDepth(panel->SortingOrder(), panel->UseSortingOrder(), panel->Depth());
  list->SetActiveLabelField(false);
  list->SetActiveLabelPopup(false);
  m_List = list;
  return true;
}

bool BFPopup_GoldShop::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  // Checks the class of the record, not its kind: a plain BFPopupRequest of kind GoldShop is
  // refused, and so is null, since the cast of a null pointer gives null.
  return dynamic_cast<GoldShopPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_GoldShop::OnShow(const std::shared_ptr<BFPopupRequest>& /*request*/) {
  if (BFUIGoldShopItemList* list = m_List.Get()) {
    // The show type is set before the refresh, so that the refresh already works with Simple.
    list->InitShowType(GoldShopShowType::Simple);
    list->UpdateUIState(true);
  }
  return true;
}

void BFPopup_GoldShop::UpdateUIState(bool reposition) {
  if (BFUIGoldShopItemList* list = m_List.Get()) list->UpdateUIState(reposition);
}

// ---- purchase result ------------------------------------------------------------------------

bool BFPopup_CashShopGetResult::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  // The static_pointer_cast in OnShow checks nothing itself and relies on the record having passed
  // this test.
  return dynamic_cast<CashShopGetResultPopupRequest*>(request.get()) != nullptr;
}

// OnShow switches on at most one of the three views, so the order of the search does not change
// the result. It is null when the offer was not found or its view is absent from the template.
BFUIGoldShopItemObject* BFPopup_CashShopGetResult::ShownView() const {
  for (const auto* view : {&m_OnceItemObject, &m_BundleItemObject, &m_SimpleItemObject})
    if (BFUIGoldShopItemObject* v = view->Get(); v && v->GetActive()) return v;
  return nullptr;
}

bool BFPopup_CashShopGetResult::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  // The base keeps its request private; this is the popup's own typed reference, released in
  // OnHide.
  m_Request = std::static_pointer_cast<CashShopGetResultPopupRequest>(request);
  PlaySound(this);
  // All three views go off first, because an instance shown before may still have another one on.
  // After a bundle purchase, a simple one would otherwise show both.
  for (const auto* view : {&m_OnceItemObject, &m_BundleItemObject, &m_SimpleItemObject})
    if (BFUIGoldShopItemObject* v = view->Get()) v->SetActive(false);
  const BFShopCatalog catalog = Catalog();
  // The lookup goes in two steps, shop and then offer within it, so an offer id that exists only
  // in another shop counts as not found.
  const BFShop* shop = catalog.GetByID(m_Request->ProductUID);
  const BFShopOffer* row = shop ? shop->GetShopItemDataByID(m_Request->ShopItemUID) : nullptr;
  if (row == nullptr) {
    engine::LogWarning("purchase result: offer {} of shop {} is not in the tables", m_Request->ShopItemUID,
                       m_Request->ProductUID);
    // Still counts as shown, with no offer in it. Closing the popup then gives its answer as
    // usual, and that answer is what finishes the purchase in ShowCashShopResult.
    return true;
  }
  GoldShopItemInfo info = InfoOf(shop->UID, *row);
  // The once-only test comes before the kind: an offer that is both once-only and a bundle uses
  // the Once view, not the Bundle view.
  BFUIGoldShopItemObject* view = row->IsOnce()                                    ? m_OnceItemObject.Get()
                                 : row->InAppShopType == GoldShopItemKind::Bundle ? m_BundleItemObject.Get()
                                                                                  : m_SimpleItemObject.Get();
  if (view != nullptr) {
    view->SetActive(true);
    view->Set(&info);
  }
  return true;
}

// Sends the bought gold flying to the goods bar as the popup hides. Lines are taken singly, so a
// view with a gold line of 500 and another item of 3 starts one flight, of 500. A line whose item
// id is 0 is skipped, as is a gold line with no amount.
void BFPopup_CashShopGetResult::OnHide() {
  if (BFUIGoldShopItemObject* view = ShownView())
    for (BFUIGoldShopRewardItemObject* line : view->RewardLines())
      if (line->ItemUID() != 0 && line->ItemUID() == GameConstants::GoldItemUID && line->ItemCount() > 0) {
        // The flight starts at the line's icon, or at the line itself when it has none.
        const engine::Transform* icon = line->m_IconSprite.Get() ? line->m_IconSprite->GetTransform() : nullptr;
        BFUIGoodsInfo::PlayGoldDirect(icon ? icon->Position() : line->GetTransform()->Position(), line->ItemCount(),
                                      GoldFlightSeconds);
      }
  // Posted even when no view was shown or no line held gold, so the home screen is refreshed after
  // any result popup.
  BFMessageHelper::Post(std::make_shared<RefreshHomeMessage>());
  // Lets go of the record and the callbacks it holds; nothing above needs it, since ShownView
  // looks at the views alone.
  m_Request = nullptr;
}

// ---- store offers ---------------------------------------------------------------------------

class BFStoreOfferPopup::Receiver final : public BFMessageReceiver {
 public:
  // The popup is held through a Ref and tested at each message, so one that arrives after the
  // popup is gone does nothing.
  explicit Receiver(BFStoreOfferPopup* popup) : m_Popup(popup) {}
  void OnMessageProc(const BFUIMessagePtr& message) override {
    BFStoreOfferPopup* popup = m_Popup.Get();
    // Only a showing popup answers; one hidden since the purchase began stays closed.
    if (popup && message && message->MessageId() == PurchaseDoneMessage::Id && popup->IsShow()) popup->Confirm();
  }

 private:
  engine::Ref<BFStoreOfferPopup> m_Popup;
};

// Listens from initialization until release, not just while shown. That is why the receiver has to
// check IsShow itself.
bool BFStoreOfferPopup::OnInitialize() {
  m_Receiver = std::make_shared<Receiver>(this);
  m_Receiver->RegistReceiver(PurchaseDoneMessage::Id);
  engine::Ref<BFStoreOfferPopup> self(this);
  // The button is found by path, so the template must have one at Window/Buy; without it the popup
  // opens but cannot start a purchase. The click goes through the virtual OnClickBuyShopItem, by
  // which each offer names its own product.
  if (auto* buy = BFComponentUtil::GetComponentInChildNamed<engine::Button>(GetGameObject(), "Window/Buy"))
    buy->onClick.Add([self] {
      if (BFStoreOfferPopup* p = self.Get()) p->OnClickBuyShopItem();
    });
  return true;
}

// Undoes the registration made in OnInitialize. The test covers a popup released before it was
// initialized, and clearing the pointer makes a second release harmless.
void BFStoreOfferPopup::OnRelease() {
  if (m_Receiver) m_Receiver->UnregistReceiver(PurchaseDoneMessage::Id);
  m_Receiver = nullptr;
}

bool BFPopup_AdsBuyInduce::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<AdsBuyInducePopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_AdsBuyInduce::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = request;
  InitUI();
  return true;
}

// Fills the offer cell with the once-only shop item. If the cell or the offer is missing, the cell
// stays as the template made it and the popup opens all the same.
void BFPopup_AdsBuyInduce::InitUI() {
  BFUIGoldShopItemObject* cell = m_GoldShopObject.Get();
  const BFShopOffer* row = nullptr;
  uint32_t shopUid = 0;
  const BFShopCatalog catalog = Catalog();
  if (cell == nullptr || !catalog.GetShopItemDataAndShopIDByItemUID(GameConstants::OnceShopItemUID, row, shopUid))
    return;
  GoldShopItemInfo info = InfoOf(GameConstants::OnceShopUID, *row);
  // Replaces the placeholder from InfoOf even when the store has no answer, so a store that is not
  // ready gives an empty price text and not the placeholder.
  info.PriceText = StorePrice(row->UID);
  cell->Set(&info);
}

// Starts the purchase and leaves the popup open; it closes with a confirm when PurchaseDoneMessage
// arrives.
void BFPopup_AdsBuyInduce::OnClickBuyShopItem() {
  BFPurchaseHelper::BuyInAppItem(GameConstants::OnceShopUID, GameConstants::OnceShopItemUID);
}

bool BFPopup_BuyStarTicket::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  // The lobby's Star tab opens it with a plain request of the kind.
  return request != nullptr && request->PopupType() == BFPopupType::BuyStarTicket;
}

// On confirm, bought runs first and the acknowledgement opens after it; cancel does nothing. This
// belongs to the request made here: a plain request of the same kind, which CanShow accepts too,
// brings whatever callbacks its own caller set.
bool BFPopup_BuyStarTicket::Open(std::function<void()> bought) {
  auto request = std::make_shared<BuyStarTicketPopupRequest>();
  request->SetCallbacks(
      [bought = std::move(bought)](BFPopupRequest&) {
        if (bought) bought();
        BFPopup_BuyStarTicketResult::Open();
      },
      [](BFPopupRequest&) {});
  return BFPopupHelper::RequestPopup(std::move(request));
}

bool BFPopup_BuyStarTicket::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = request;
  InitUI();
  return true;
}

void BFPopup_BuyStarTicket::InitUI() {
  // The catalog is a temporary here, used just to see whether the offer exists, and no pointer
  // into it is kept. Without the offer, neither the price nor the rewards are touched.
  if (Catalog().GetShopItemDataByItemUID(GameConstants::StarTicketShopItemUID) == nullptr) return;
  BFUIGoldShopItemObject::ShowPrice(m_PriceLabel.Get(), StorePrice(GameConstants::StarTicketShopItemUID));
  if (BFUIStarChestTicketRewardUI* rewards = m_ChestTicketRewardUI.Get()) rewards->UpdateUIState();
}

void BFPopup_BuyStarTicket::OnClickBuyShopItem() {
  BFPurchaseHelper::BuyInAppItem(GameConstants::StarTicketShopUID, GameConstants::StarTicketShopItemUID);
}

// ---- star ticket acknowledgement ------------------------------------------------------------

bool BFPopup_BuyStarTicketResult::Open() {
  auto request = std::make_shared<BuyStarTicketResultPopupRequest>();
  // An empty lambda is still a callback: HasCancel returns true for this request, whereas it would
  // return false with no callbacks set.
  auto nothing = [](BFPopupRequest&) {};
  request->SetCallbacks(nothing, nothing);
  return BFPopupHelper::RequestPopup(std::move(request));
}

bool BFPopup_BuyStarTicketResult::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return request != nullptr && request->PopupType() == BFPopupType::BuyStarTicketResult;
}

bool BFPopup_BuyStarTicketResult::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = request;
  PlaySound(this);
  return true;
}

// ---- templates and hooks --------------------------------------------------------------------

void BFPurchasePopups::RegisterTemplates() {
  BFGoldShopTemplates::Register();
  bf_widgets::RegisterPopupComponents();
  auto path = [](BFPopupType type) { return BFPopupPrefabRegistry().PathOf(type); };

  RegisterUiComponent("GoldShop", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    // The file's listHeight is read straight into m_ScrollPanelW, so the component has to be added
    // before the read. OnInitialize passes the value to the list as its scroll region.
    return r.Number("listHeight", object.AddComponent<BFPopup_GoldShop>()->m_ScrollPanelW, true);
  });
  RegisterUiTemplateFile(GoldShopFile, path(BFPopupType::GoldShop), [](engine::GameObject& root) {
    auto* popup = root.GetComponent<BFPopup_GoldShop>();
    if (popup == nullptr) {
      engine::LogError("{}: the root needs the \"GoldShop\" component", GoldShopFile);
      // The popup gets its class even so, but m_ScrollPanelW keeps its default, as no listHeight
      // was read.
      popup = root.AddComponent<BFPopup_GoldShop>();
    }
    popup->m_Panel = root.GetComponent<engine::Panel>();
    popup->m_ShopParent = ObjectAt(root, "Window/ShopParent");
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });

  RegisterUiTemplateFile(CashShopResultFile, path(BFPopupType::CashShopGetResult), [](engine::GameObject& root) {
    auto* popup = root.AddComponent<BFPopup_CashShopGetResult>();
    AddSound(root);
    // The three views are bound by path; OnShow picks one of them and tests it for null before
    // use.
    popup->m_OnceItemObject = At<BFUIGoldShopItemObject>(root, "Window/Once");
    popup->m_BundleItemObject = At<BFUIGoldShopItemObject>(root, "Window/Bundle");
    popup->m_SimpleItemObject = At<BFUIGoldShopItemObject>(root, "Window/Simple");
    // The bought offer is shown, not sold again.
    for (const char* view : {"Window/Once/Buy", "Window/Bundle/Buy", "Window/Simple/Buy"})
      BFObjectUtil::SetActive(ObjectAt(root, view).Get(), false);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });

  RegisterUiTemplateFile(AdsBuyInduceFile, path(BFPopupType::AdsBuyInduce), [](engine::GameObject& root) {
    auto* popup = root.AddComponent<BFPopup_AdsBuyInduce>();
    popup->m_GoldShopObject = At<BFUIGoldShopItemObject>(root, "Window/Offer");
    // The cell's own price button buys: it stands as the window's Buy, below the cell.
    engine::Transform* buy = root.GetTransform()->Find("Window/Offer/Buy");
    engine::Transform* place = root.GetTransform()->Find("Window/BuyPlace");
    if (buy && place) {
      // BuyPlace lends its parent and its position. The button's path changes from
      // Window/Offer/Buy to Window/Buy, which is where BFStoreOfferPopup::OnInitialize looks for
      // it; left inside the cell, it would be missed by that lookup.
      buy->SetParent(place->Parent(), true);
      buy->SetLocalPosition(place->LocalPosition());
    }
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });

  RegisterUiTemplateFile(BuyStarTicketFile, path(BFPopupType::BuyStarTicket), [](engine::GameObject& root) {
    auto* popup = root.AddComponent<BFPopup_BuyStarTicket>();
    if (engine::GameObject* rewards = ObjectAt(root, "Window/Rewards").Get())
      popup->m_ChestTicketRewardUI = BFUIStarChestTicketRewardUI::Build(*rewards);
    popup->m_PriceLabel = At<engine::Label>(root, "Window/Buy/Label");
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });

  RegisterUiTemplateFile(BuyStarTicketResultFile, path(BFPopupType::BuyStarTicketResult), [](engine::GameObject& root) {
    root.AddComponent<BFPopup_BuyStarTicketResult>();
    AddSound(root);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

void BFPurchasePopups::Install() {
  // Works on a copy of the current hooks, so those not assigned below keep the value they had.
  BFPurchaseHelper::Hooks hooks = BFPurchaseHelper::GetHooks();
  hooks.ShowErrorPopup = [](int32_t titleTextId, const std::string& body) {
    BFPopupHelper::ShowErrorPopup(BFUtil::Text(static_cast<uint32_t>(titleTextId)), body);
  };
  hooks.ShowErrorCodePopup = [](const std::string& name, const std::string& reason) {
    BFPopupHelper::ShowErrorCodePopup(name, reason);
  };
  hooks.ShowCashShopResult = [](const BFCashItemResult& result, std::function<void()> done) {
    auto request = std::make_shared<CashShopGetResultPopupRequest>();
    request->IsFirstOncePurchase = result.IsFirstPurchase;
    request->ProductUID = result.ShopUID;
    request->ShopItemUID = result.ShopItemUID;
    // Either answer finishes the purchase once.
    auto pending = std::make_shared<std::function<void()>>(std::move(done));
    auto finish = [pending](BFPopupRequest&) {
      if (!*pending) return;
      // Taken out and cleared before it runs, so that a done which leads back into finish finds
      // nothing pending. The explicit null is needed because a moved-from std::function is not
      // guaranteed to be empty.
      std::function<void()> run = std::move(*pending);
      *pending = nullptr;
      run();
    };
    request->SetCallbacks(finish, finish);
    // A refused request will not be answered by a popup, so the purchase is finished here. The
    // throwaway record just satisfies the handler's parameter, and if an answer had already run,
    // finish would do nothing.
    if (!BFPopupHelper::RequestPopup(request)) {
      BFPopupRequest none(BFPopupType::CashShopGetResult);
      finish(none);
    }
  };
  // The goods bar is not set to the wallet here: the result popup's coin flight raises it.
  hooks.PurchaseDone = [](const BFCashItemResult& result) {
    auto message = std::make_shared<PurchaseDoneMessage>();
    message->Reward = result.Reward;
    message->IsOnlyOneOffer = result.IsFirstPurchase;
    BFMessageHelper::Post(std::move(message));
    // A gold shop that is not showing can be skipped, because its OnShow refreshes the list
    // anyway.
    if (auto* shop = BFPopupHelper::GetPopup<BFPopup_GoldShop>(BFPopupType::GoldShop); shop && shop->IsShow())
      shop->UpdateUIState(result.IsFirstPurchase);
  };
  hooks.ShowToast = [](int32_t textId) { BFPopupHelper::ShowToast(BFUtil::Text(static_cast<uint32_t>(textId))); };
  hooks.GetText = [](int32_t textId) { return BFUtil::Text(static_cast<uint32_t>(textId)); };
  hooks.RewardDisplayName = [](uint32_t rewardDropId) -> std::string {
    const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
    const std::shared_ptr<BFRewardDropBase>* found = drops ? drops->Datas.Find(rewardDropId) : nullptr;
    // The table may lack the drop or hold an empty pointer for it; both give an empty name.
    return found && *found ? (*found)->DisplayName : std::string();
  };
  hooks.IsOnlyonePurchaseDone = [] { return BFProgressQuery::IsOnlyonePurchaseDone(); };
  // The published shop table, the one the game server sells from.
  hooks.Catalog = [] {
    // The table is looked up at each call, not at Install, so one that becomes available later is
    // picked up; until then FromTables fills in.
    const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
    return shops ? BFShopCatalog::FromCategory(*shops) : BFShopCatalog::FromTables();
  };
  // The new hooks take effect together here; until this call the purchase flow still uses the old
  // set.
  BFPurchaseHelper::SetHooks(std::move(hooks));
}
