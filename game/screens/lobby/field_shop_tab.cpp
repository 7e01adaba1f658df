/*
 * Runs the lobby's shop tab, which sells pieces for wallet gold in rows at the top and shows the
 * gold shop offers in a short or a full list below. The load step creates the view and initializes
 * it once: the piece rows are built first, because their height decides how much room the lists
 * get. A piece purchase goes from the row's button through a confirming popup to a server request,
 * whose answer refreshes the rows. Showing the tab starts with the short list, and the More button
 * swaps in the full one. A purchase message refreshes whichever list is switched on.
 */
#include "game/screens/lobby/field_shop_tab.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/player/local_server.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/reward_grant.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/lobby/field_piece_item.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/gold_shop_items.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/shop_popups.h"
#include "game/toolkit/gray_scale_converter.h"
#include "game/toolkit/notch_fitting.h"
#include "game/toolkit/ui_template_file.h"

namespace {

// Returns null for an unknown uid and also for an item that is not a piece, so callers use it as
// the type test as well.
const BFItemData_Piece* PieceRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return items ? dynamic_cast<const BFItemData_Piece*>(items->GetItemByUID(uid).get()) : nullptr;
}

const BFPlayerState* Player() { return BFSingleton<BFPlayerState>::Instance(); }

// Any missing link, from the player to the item line, counts as holding none.
int32_t HeldPieces(uint32_t uid) {
  const BFPlayerState* player = Player();
  const BFItemModule* items = player ? player->GetModule<BFItemModule>() : nullptr;
  const ItemCount* line = items ? items->GetItem(uid) : nullptr;
  return line ? line->Count : 0;
}

// Without a player or wallet the gold is 0, which grays every offer with a price above 0 and stops
// its purchase.
int32_t WalletGold() {
  const BFPlayerState* player = Player();
  const BFHeartWalletModule* wallet = player ? player->GetModule<BFHeartWalletModule>() : nullptr;
  return wallet ? wallet->Gold : 0;
}

constexpr const char* TabFile = "ui/lobby/shop_tab.json";
constexpr const char* PieceBuyFile = "ui/lobby/shop_piece_buy.json";

// A piece row's buy button, built from its file into the row.
engine::Button* AddPieceBuyButton(engine::GameObject& row) {
  // Shared by all rows, so the file is read once. A failed load leaves it empty, and the next row
  // tries again.
  static std::shared_ptr<const bf_widgets::UiTemplateFile> file;
  if (!file) {
    std::string error;
    file = bf_widgets::UiTemplateFile::Load(PieceBuyFile, error);
    if (!file) {
      engine::LogError("lobby: {}", error);
      return nullptr;
    }
  }
  std::string error;
  // A build error is only logged; whether the row gets a button depends on the lookup of "Buy"
  // below.
  if (!file->Build(row, &error)) engine::LogError("lobby: {}", error);
  const engine::Transform* buy = row.GetTransform()->Find("Buy");
  if (buy == nullptr) return nullptr;
  // The button is added after the row was made, so it has to be put on the UI layer here.
  engine::SetLayerRecursive(buy->GetGameObject(), engine::kUiLayer);
  return buy->GetGameObject()->GetComponent<engine::Button>();
}

using bf_ref::ObjectAt;

}  // namespace

// ---- view -----------------------------------------------------------------------------------

std::vector<BFUIFieldContents_Shop::PieceOffer> BFUIFieldContents_Shop::FindPieceOffers() {
  std::vector<PieceOffer> offers;
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  // No shop data means no offers, and the tab then consists of the two lists alone.
  if (shops == nullptr) return offers;
  for (const auto& [shopUid, shop] : shops->Datas) {
    // The in-app shop is paid in money; its offers belong to the gold shop lists.
    if (shop == nullptr || shop->ShopType == BFShopType::InApp) continue;
    for (const auto& row : shop->ShopItemDatas) {
      // A price of 0 passes as a free offer; only negative amounts are dropped.
      if (row == nullptr || !row->IsUseable || row->BuyPriceAmount < 0) continue;
      // A shop row names a reward, not an item. The first item of that reward decides: if it is a
      // piece the row becomes an offer, otherwise it is left out.
      const uint32_t piece = BFItemHelper::GetAssignDropFirstItemUid(row->RewardID);
      if (PieceRow(piece) != nullptr) offers.push_back({shopUid, row->UID, piece, row->BuyPriceAmount});
    }
  }
  return offers;
}

BFUIFieldContents_Shop* BFUIFieldContents_Shop::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_Shop>() : nullptr;
}

void BFUIFieldContents_Shop::Awake() {
  // Keeps a second Awake from adding the More handler again.
  if (m_Bound) return;
  m_Bound = true;
  const engine::Transform* more = GetTransform()->Find("More");
  auto* button = more ? more->GetGameObject()->GetComponent<engine::Button>() : nullptr;
  if (button == nullptr) return;
  engine::Ref<BFUIFieldContents_Shop> self(this);
  button->onClick.Add([self] {
    if (BFUIFieldContents_Shop* tab = self.Get()) tab->OnClickMoreOffers();
  });
}

bool BFUIFieldContents_Shop::Initialize() {
  // One list already set is enough to show the work was done; running on would add a second set of
  // piece rows and lists.
  if (fullList.Get() || simpleList.Get()) return true;
  // Must come before the height sum below, which counts the rows that were really made and not the
  // offers found.
  BuildPieceRows();
  BFUIGoldShopItemList* full = BFUIGoldShopItemList::Create();
  BFUIGoldShopItemList* simple = BFUIGoldShopItemList::Create();
  // The tab takes both lists or neither: if one could not be made the other is destroyed, and both
  // Refs stay empty, which UpdateUIState allows for.
  if (full == nullptr || simple == nullptr) {
    engine::LogError("lobby: the Shop tab's lists could not be made");
    if (full) BFObjectUtil::Destroy(full->GetGameObject());
    if (simple) BFObjectUtil::Destroy(simple->GetGameObject());
    return true;
  }
  // The piece rows take the top of the lists' region, which keeps room for one cell.
  const float strip = m_PieceRowHeight * static_cast<float>(m_PieceRows.size());
  // Despite its name m_ScrollPanelW holds a height, read from listHeight. With 600, two rows of
  // 100 and a cell of 150, the strip is 200 and the region max(150, 400) = 400. With five rows it
  // would be max(150, 100) = 150, so one cell always fits.
  const float region = std::max(full->CellHeight(), m_ScrollPanelW - strip);
  for (engine::GameObject* parent : {m_ShopParent.Get(), m_ShopSimpleParent.Get()}) {
    if (parent == nullptr) continue;
    engine::Transform* t = parent->GetTransform();
    const engine::Vector3 p = t->LocalPosition();
    // Moving down by half the lost height keeps the lower edge of a centred region in place. With
    // 600 cut to 400 the centre drops by 100: the bottom stays at -300 from the old centre and the
    // top falls from 300 to 100, clear of the rows.
    t->SetLocalPosition({p.x, p.y - (m_ScrollPanelW - region) * 0.5f, p.z});
  }
  engine::Panel* panel = m_Panel.Get();
  auto place = [&](BFUIGoldShopItemList* list, engine::GameObject* parent) {
    // A list whose own parent is missing hangs directly on the tab.
    list->SetParent(parent ? parent->GetTransform() : GetTransform());
    // One above the tab's own panel depth, with the same sorting order, so the list is drawn over
    // the tab's background.
    if (panel != nullptr) list->SetPanelDepth(panel->SortingOrder(), panel->UseSortingOrder(), panel->Depth() + 1);
    list->SetActiveLabelField(false);
    list->SetActiveLabelPopup(false);
  };
  full->Initialize(true, false);
  full->SetScrollViewRegionW(region);
  place(full, m_ShopParent.Get());
  full->InitShowType(GoldShopShowType::All);
  fullList = full;
  // The count is set before the list is initialized and told to show its simple form, so it is in
  // place for both calls.
  simple->m_SimpleShowCount = SimpleShowCount;
  simple->Initialize(false, false);
  simple->SetScrollViewRegionW(region);
  place(simple, m_ShopSimpleParent.Get());
  simple->InitShowType(GoldShopShowType::Simple);
  simpleList = simple;
  return true;
}

void BFUIFieldContents_Shop::BuildPieceRows() {
  engine::GameObject* parent = m_PieceParent.Get();
  // A layout without PieceParent simply has no piece rows, and the lists then keep the full
  // height.
  if (parent == nullptr) return;
  m_PieceOffers = FindPieceOffers();
  engine::Ref<BFUIFieldContents_Shop> self(this);
  for (size_t i = 0; i < m_PieceOffers.size(); ++i) {
    BFUIFieldContents_PieceItem* row = BFUIFieldContents_PieceItem::Create();
    if (row == nullptr) {
      engine::LogError("lobby: the Shop tab's piece row could not be made");
      // The rows made so far stay and the offers from this one on are cut: if the third row fails,
      // offers 0 and 1 remain.
      m_PieceOffers.resize(i);
      break;
    }
    row->SetParent(parent->GetTransform());
    row->GetGameObject()->SetName("Piece_" + std::to_string(m_PieceOffers[i].ShopItemUID));
    // Rows are placed by their centre, downwards from the parent: with a height of 100 they sit at
    // -50, -150, -250.
    row->GetTransform()->SetLocalPosition({0, -m_PieceRowHeight * (static_cast<float>(i) + 0.5f), 0});
    engine::Button* buy = AddPieceBuyButton(*row->GetGameObject());
    if (buy == nullptr) continue;
    if (auto* price = BFComponentUtil::GetComponentInChildNamed<engine::Label>(buy->GetGameObject(), "Price"))
      price->SetText(std::to_string(m_PieceOffers[i].Price));
    // The handler keeps the uid by value and looks the offer up on each tap, so it does not depend
    // on a position or pointer in m_PieceOffers.
    const uint32_t shopItemUid = m_PieceOffers[i].ShopItemUID;
    buy->onClick.Add([self, shopItemUid] {
      if (BFUIFieldContents_Shop* tab = self.Get()) tab->OnClickBuyPiece(shopItemUid);
    });
    m_PieceRows.emplace_back(row);
  }
  UpdatePieceRows();
}

void BFUIFieldContents_Shop::UpdatePieceRows() {
  // Read once, so that all rows are judged against the same amount.
  const int32_t gold = WalletGold();
  for (size_t i = 0; i < m_PieceRows.size() && i < m_PieceOffers.size(); ++i) {
    BFUIFieldContents_PieceItem* row = m_PieceRows[i].Get();
    const BFItemData_Piece* piece = PieceRow(m_PieceOffers[i].PieceUID);
    if (row == nullptr || piece == nullptr) continue;
    const int32_t held = HeldPieces(piece->UID);
    // A StackCount of 0 or less means no limit, so such a piece is never complete. With a limit of
    // 10, holding 9 keeps the buy button and holding 10 hides it.
    const bool complete = piece->StackCount > 0 && held >= piece->StackCount;
    row->Set(piece->IconAtlas, piece->IconSprite, piece->Description.empty() ? piece->Name : piece->Description, held,
             piece->StackCount, complete);
    const engine::Transform* buy = row->GetTransform()->Find("Buy");
    if (buy == nullptr) continue;
    BFObjectUtil::SetActive(buy->GetGameObject(), !complete);
    // Gray is only a look: at a price of 100, 99 gold gives 1 and 100 gold gives 0. The button can
    // still be tapped and opens the popup; BuyPiece is where the gold is checked.
    if (auto* sprite = buy->GetGameObject()->GetComponent<engine::Sprite>())
      UIGrayScaleConverter::Attach(*sprite, gold < m_PieceOffers[i].Price ? 1.0f : 0.0f);
  }
}

void BFUIFieldContents_Shop::OnClickBuyPiece(uint32_t shopItemUid) {
  auto offer = std::find_if(m_PieceOffers.begin(), m_PieceOffers.end(),
                            [shopItemUid](const PieceOffer& o) { return o.ShopItemUID == shopItemUid; });
  // While a purchase is waiting for its answer, taps on every row are ignored, not just on the one
  // being bought.
  if (m_PieceBuying || offer == m_PieceOffers.end()) return;
  const BFItemData_Piece* piece = PieceRow(offer->PieceUID);
  // The row may have been drawn before the last piece arrived, so the limit is tested again on the
  // tap.
  if (piece == nullptr || (piece->StackCount > 0 && HeldPieces(piece->UID) >= piece->StackCount)) return;
  auto request = std::make_shared<ConsumeItemShopPopupRequest>();
  request->ItemUID = offer->PieceUID;
  request->ShopID = offer->ShopUID;
  request->ShopItemID = shopItemUid;
  engine::Ref<BFUIFieldContents_Shop> self(this);
  request->SetCallbacks(
      [self, shopItemUid](BFPopupRequest&) {
        // Only the first callback buys. It passes the uid on, so BuyPiece finds the offer afresh
        // when the player answers.
        if (BFUIFieldContents_Shop* tab = self.Get()) tab->BuyPiece(shopItemUid);
      },
      [](BFPopupRequest&) {});
  if (!BFPopupHelper::RequestPopup(std::move(request))) engine::LogInfo("lobby: the piece offer cannot be shown");
}

void BFUIFieldContents_Shop::BuyPiece(uint32_t shopItemUid) {
  auto offer = std::find_if(m_PieceOffers.begin(), m_PieceOffers.end(),
                            [shopItemUid](const PieceOffer& o) { return o.ShopItemUID == shopItemUid; });
  // One purchase at a time; a short wallet asks nothing of the server.
  if (m_PieceBuying || offer == m_PieceOffers.end() || WalletGold() < offer->Price) return;
  const BFItemData_Piece* piece = PieceRow(offer->PieceUID);
  // The limit is checked a second time because the count can change while the popup is open.
  if (piece == nullptr || (piece->StackCount > 0 && HeldPieces(piece->UID) >= piece->StackCount)) return;
  // Set before the request goes out, so that an answer arriving during the call itself clears the
  // flag and is not overwritten afterwards.
  m_PieceBuying = true;
  engine::Ref<BFUIFieldContents_Shop> self(this);
  BFRequestApi::BuyShopItem(GoldSpendKind::Consume, shopItemUid, [self](BFPacket& response) {
    BFUIFieldContents_Shop* tab = self.Get();
    if (tab == nullptr) return;
    // Cleared on refusal as well, otherwise one failed purchase would block all later ones.
    tab->m_PieceBuying = false;
    if (!response.IsSuccess) engine::LogWarning("lobby: a piece purchase was refused");
    // Refreshed whatever the answer: the held count, the limit and the gold left for the other
    // rows may all have changed.
    tab->UpdatePieceRows();
  });
}

void BFUIFieldContents_Shop::Show() {
  BFObjectUtil::SetActive(GetGameObject(), true);
  UpdatePieceRows();
  // Each visit starts again with the short list and the More button, even if the full list was
  // open before.
  BFObjectUtil::SetActive(m_ShopSimpleParent.Get(), true);
  BFObjectUtil::SetActive(m_ShopParent.Get(), false);
  BFObjectUtil::SetActive(GetTransform()->Find("More") ? GetTransform()->Find("More")->GetGameObject() : nullptr, true);
  // Has to follow the switching above, because UpdateUIState refreshes only the list whose parent
  // is active.
  UpdateUIState(true);
}

void BFUIFieldContents_Shop::Hide() { BFObjectUtil::SetActive(GetGameObject(), false); }

void BFUIFieldContents_Shop::Destroy() {
  Hide();
  BFObjectUtil::Destroy(GetGameObject());
}

void BFUIFieldContents_Shop::OnClickMoreOffers() {
  // There is no way back to the short list from here; it returns with the next Show.
  BFObjectUtil::SetActive(m_ShopSimpleParent.Get(), false);
  BFObjectUtil::SetActive(m_ShopParent.Get(), true);
  BFObjectUtil::SetActive(GetTransform()->Find("More") ? GetTransform()->Find("More")->GetGameObject() : nullptr,
                          false);
  UpdateUIState(true);
}

void BFUIFieldContents_Shop::UpdateUIState(bool reposition) {
  const engine::GameObject* full = m_ShopParent.Get();
  const engine::GameObject* simple = m_ShopSimpleParent.Get();
  // The test looks at the parent's own active flag, not at whether the tab is on screen, so a
  // message can refresh the chosen list while another tab is open.
  if (BFUIGoldShopItemList* list = fullList.Get(); list && full && full->ActiveSelf()) list->UpdateUIState(reposition);
  if (BFUIGoldShopItemList* list = simpleList.Get(); list && simple && simple->ActiveSelf())
    list->UpdateUIState(reposition);
}

void BFUIFieldContents_Shop::RegisterTemplate() {
  // The tab's own fields: the height of the lists' region between the title bar and the tab
  // buttons, and the piece rows' spacing.
  bf_widgets::RegisterUiComponent("FieldShopTab", [](engine::GameObject& root, bf_widgets::UiFieldReader& r) {
    auto* tab = root.AddComponent<BFUIFieldContents_Shop>();
    // Both heights must be read, or the component is refused: the region and the row positions are
    // computed from them.
    if (!r.Number("listHeight", tab->m_ScrollPanelW, true) || !r.Number("pieceRowHeight", tab->m_PieceRowHeight, true))
      return false;
    tab->m_Panel = BFComponentUtil::GetComponentInChildNamed<engine::Panel>(&root, "Panel");
    tab->m_ShopSimpleParent = ObjectAt(root, "ShopSimpleParent");
    tab->m_ShopParent = ObjectAt(root, "ShopParent");
    tab->m_PieceParent = ObjectAt(root, "PieceParent");
    return true;
  });
  // This callback adds no component, so the FieldShopTab entry has to put the view on the root for
  // Create to find it.
  bf_widgets::RegisterUiTemplateFile(
      TabFile, TemplatePath, [](engine::GameObject& root) { engine::SetLayerRecursive(&root, engine::kUiLayer); });
}

// ---- controller -----------------------------------------------------------------------------

bool BFFieldShopController::OnInit() {
  // Paired with the call in OnRelease; both must name the same message id.
  RegistReceiver(PurchaseDoneMessage::Id);
  return true;
}

void BFFieldShopController::OnRelease() {
  // The receiver goes first, so no purchase message reaches the controller while its view is being
  // destroyed.
  UnregistReceiver(PurchaseDoneMessage::Id);
  if (BFUIFieldContents_Shop* view = m_View.Get()) view->Destroy();
  m_View = nullptr;
}

void BFFieldShopController::OnEnter(FieldContentsType /*previous*/) {
  if (BFUIFieldContents_Shop* view = m_View.Get()) view->Show();
}

void BFFieldShopController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  functions.Add(SceneLoadHandler("BFFieldShopController.LoadView",
                                 [this](SceneLoadArgs args) { return LoadView(std::move(args)); }));
}

engine::Routine BFFieldShopController::LoadView(SceneLoadArgs /*args*/) {
  BFUIFieldContents_Shop* view = BFUIFieldContents_Shop::Create();
  if (view != nullptr) {
    BFUIFieldMain* frame = GetFieldMain();
    if (engine::Transform* parent = frame ? frame->GetFieldContentsParent(FieldContentsType::Shop) : nullptr)
      view->SetParent(parent);
    // The result is not looked at: a view without its lists is kept and can still show its piece
    // rows.
    view->Initialize();
    m_View = view;
  } else {
    engine::LogError("lobby: the Shop tab's screen could not be made");
  }
  co_return;
}

void BFFieldShopController::OnMessageProc(const BFUIMessagePtr& message) {
  if (message == nullptr || message->MessageId() != PurchaseDoneMessage::Id) return;
  const auto* done = dynamic_cast<const PurchaseDoneMessage*>(message.get());
  // The message's flag is handed on as the reposition argument. Only the gold shop lists are
  // refreshed here, not the piece rows.
  if (BFUIFieldContents_Shop* view = m_View.Get(); view && done) view->UpdateUIState(done->IsOnlyOneOffer);
}
