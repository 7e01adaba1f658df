/*
 * Makes the gold shop's widgets from registered templates and keeps them in step with the list's
 * layout. Register ties the template files to the resource paths that the Create functions
 * instantiate from. Initialize must come before the first UpdateUIState: it builds the layout from
 * the catalog and makes a widget for its cells, in layout order. UpdateUIState then feeds the
 * store's offers to the layout and copies visibility and contents back to the widgets, pairing
 * them by position. A tap leaves a cell through its listener, to BFPurchaseHelper for an offer and
 * to the installed opener for free gold.
 */
#include "game/screens/popups/gold_shop_items.h"

#include <memory>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/core/time.h"
#include "engine/input/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/notch_fitting.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/ui_text_translation.h"
#include "game/toolkit/widget_builders.h"

using namespace bf_widgets;

namespace {

// One opener serves every list. As a function-local static it is constructed on first use, so
// installing it does not depend on the initialization order of other globals. It is empty until
// SetFreeGoldOpener runs, and OpenFreeGold tests for that.
BFUIGoldShopItemList::FreeGoldOpener& StoredFreeGoldOpener() {
  static BFUIGoldShopItemList::FreeGoldOpener opener;
  return opener;
}

// Null when the table is absent or has no such row. The pointer is borrowed from the table's
// shared_ptr, so use it at once and do not store it.
const BFRewardDropBase* FindDrop(uint32_t uid) {
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const std::shared_ptr<BFRewardDropBase>* found = drops ? drops->Datas.Find(uid) : nullptr;
  return found ? found->get() : nullptr;
}

std::shared_ptr<BFItemData> FindItem(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return items ? items->GetItemByUID(uid) : nullptr;
}

// The false argument drops the old world placement, and position and scale are then reset so that
// nothing is left over from the template or a former parent. Rotation is not touched.
void Attach(engine::Component* c, engine::Transform* parent) {
  engine::Transform* t = c->GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
}

void SetShown(const engine::Ref<engine::GameObject>& o, bool shown) { BFObjectUtil::SetActive(o.Get(), shown); }

// The action is appended to the button's listeners, so binding twice would run it twice per click;
// the Awake methods guard against that with m_Bound. Without an object or a button the action is
// dropped and null is returned.
engine::Button* BindClick(engine::GameObject* object, std::function<void()> action) {
  auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
  if (button) button->onClick.Add(std::move(action));
  return button;
}

using bf_ref::At;
using bf_ref::ObjectAt;

// The reward lines under `group`, in the order the file makes them ("Line0", "Line1", ...).
std::vector<engine::Ref<BFUIGoldShopRewardItemObject>> Lines(engine::GameObject& root, std::string_view group) {
  std::vector<engine::Ref<BFUIGoldShopRewardItemObject>> lines;
  engine::Transform* parent = root.GetTransform()->Find(group);
  // Stops at the first missing number or the first line without its component: "Line0", "Line1",
  // "Line3" gives two lines. A missing group leaves parent null and the result empty.
  for (size_t i = 0; parent; ++i) {
    engine::Transform* t = parent->Find("Line" + std::to_string(i));
    auto* line = t ? t->GetGameObject()->GetComponent<BFUIGoldShopRewardItemObject>() : nullptr;
    if (!line) break;
    lines.emplace_back(line);
  }
  return lines;
}

// A sprite on the object itself (a cell's back, which its collider and the list's grid measure);
// the format's sprite kind makes a child.
constexpr const char* SimpleFile = "ui/popups/gold_shop_simple.json";
constexpr const char* BundleFile = "ui/popups/gold_shop_bundle.json";
constexpr const char* FreeGoldFile = "ui/popups/gold_shop_free_gold.json";
constexpr const char* ListFile = "ui/popups/gold_shop_list.json";

}  // namespace

// ---- reward line ----------------------------------------------------------------------------

void BFUIGoldShopRewardItemObject::Set(const std::string& atlas, const std::string& sprite,
                                       const std::string& countText, uint32_t itemUid, int32_t count) {
  if (engine::Sprite* s = m_IconSprite.Get()) {
    // An empty atlas name keeps the sprite's present atlas, while the sprite name is replaced in
    // either case.
    if (!atlas.empty()) s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
  }
  if (engine::Label* l = m_CountLabel.Get()) l->SetText(countText);
  if (engine::Label* l = m_CountLabel2.Get()) l->SetText(countText);
  m_ItemUID = itemUid;
  m_ItemCount = count;
}

// Resets only the recorded item. The icon and count text stay as they were, so the caller also
// hides the line.
void BFUIGoldShopRewardItemObject::Clear() {
  m_ItemUID = 0;
  m_ItemCount = 0;
}

void BFUIGoldShopRewardItemObject::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

// ---- offer cell -----------------------------------------------------------------------------

BFUIGoldShopItemObject* BFUIGoldShopItemObject::CreateFrom(const char* path) {
  // Null when no copy was made or the copy carries no cell component. The new cell has no place in
  // a list yet; the caller parents it.
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(path));
  return copy ? copy->GetComponent<BFUIGoldShopItemObject>() : nullptr;
}
BFUIGoldShopItemObject* BFUIGoldShopItemObject::CreateSimple() { return CreateFrom(SimpleTemplatePath); }
BFUIGoldShopItemObject* BFUIGoldShopItemObject::CreateBundle() { return CreateFrom(BundleTemplatePath); }
BFUIGoldShopItemObject* BFUIGoldShopItemObject::CreateOnce() { return CreateFrom(OnceTemplatePath); }

void BFUIGoldShopItemObject::ShowPrice(engine::Label* label, const std::string& storePrice) {
  if (label == nullptr) return;
  auto* translation = label->GetGameObject()->GetComponent<BFUITextTranslation>();
  // A translation already destroyed by an earlier price can still be found on the object, so it
  // counts as absent. If the price is then withdrawn, a fresh one is added instead of reviving the
  // old.
  if (translation != nullptr && translation->IsDestroyed()) translation = nullptr;
  // The store text "Buy" is treated like an empty price, so the word shown comes from the
  // translated text.
  if (storePrice.empty() || storePrice == PlaceholderPrice) {
    if (translation == nullptr) {
      Translated(label, BuyTextId);
      translation = label->GetGameObject()->GetComponent<BFUITextTranslation>();
    }
    // Made at run time, the translation learns its id after its first look-up; without a string
    // table the text hook's word stays.
    if (translation != nullptr) translation->SetTranslationUID(BuyTextId);
    if (translation == nullptr || !translation->TranslationValue()) label->SetText(BFUtil::Text(BuyTextId));
    return;
  }
  // The translation has to go before a real price is written, or the next language change would
  // put the word for "Buy" over the price.
  if (translation != nullptr) BFObjectUtil::Destroy(translation);
  label->SetText(storePrice);
}

void BFUIGoldShopItemObject::Awake() {
  if (m_Bound) return;
  m_Bound = true;
  // The click handler holds a Ref, not a raw this pointer, so a click that arrives after the cell
  // is gone finds null and does nothing.
  engine::Ref<BFUIGoldShopItemObject> self(this);
  const engine::Transform* buy = GetTransform()->Find("Buy");
  BindClick(buy ? buy->GetGameObject() : nullptr, [self] {
    if (BFUIGoldShopItemObject* cell = self.Get()) cell->OnClickEnter();
  });
}

// Empty references are left out, so an index into this result need not match an index into either
// list. Set uses it only to reset lines and fills them through the lists themselves.
std::vector<BFUIGoldShopRewardItemObject*> BFUIGoldShopItemObject::RewardLines() const {
  std::vector<BFUIGoldShopRewardItemObject*> lines;
  for (const auto* list : {&m_GoldShopReawrdItemList, &m_GoldShopReawrdItemListSmall})
    for (const auto& line : *list)
      if (line.Get()) lines.push_back(line.Get());
  return lines;
}

// May be called again on the same cell with new data; a null info leaves everything as it is. The
// click listener is separate and survives each call.
void BFUIGoldShopItemObject::Set(const GoldShopItemInfo* info) {
  if (info == nullptr) return;
  m_ShopUID = info->ShopUID;
  m_ShopItemUID = info->ShopItemUID;
  m_IsOnce = info->IsOnce;
  m_IsRecommand = info->IsRecommand;
  m_Kind = info->Kind;
  ShowPrice(m_PriceLabel.Get(), info->PriceText);
  const BFRewardDropBase* drop = FindDrop(info->RewardDropID);
  // With an unknown drop the name and main icon keep their former contents, while the marks below
  // are still updated and the reward lines emptied.
  if (drop != nullptr) {
    if (engine::Label* l = m_DisplayLabel.Get()) l->SetText(drop->DisplayName);
    if (engine::Sprite* s = m_MainIconSprite.Get()) {
      const bf_widgets::BFDropIcon picture = bf_widgets::RewardDropIcon(info->RewardDropID);
      if (!picture.Atlas.empty()) s->SetAtlas(picture.Atlas);
      s->SetSpriteName(picture.Sprite);
    }
  }
  SetShown(m_OnceBuyGroup, info->IsOnce);
  SetShown(m_RecommandGroup, info->IsRecommand);
  // The two groups exclude each other: 20 shows the bonus group with "+ 20%", while 0 or less
  // shows the other one.
  const bool bonus = info->BonusPercent > 0;
  SetShown(m_BonusGroup, bonus);
  SetShown(m_NotBonusGroup, !bonus);
  if (bonus)
    if (engine::Label* l = m_BonusLabel.Get()) l->SetText("+ " + std::to_string(info->BonusPercent) + "%");
  SetShown(m_AdsGroup, false);
  // Every line of both lists is emptied and hidden first. Otherwise a refill with fewer rewards,
  // or one that switches between the large and small lists, would leave old lines visible.
  for (BFUIGoldShopRewardItemObject* line : RewardLines()) {
    line->Clear();
    line->SetActive(false);
  }

  // The cast gives null both for a missing drop and for a drop of another kind. Either way the
  // cell ends here with all its reward lines hidden.
  const auto* assign = dynamic_cast<const BFRewardDropAssign*>(drop);
  if (assign == nullptr) return;
  const std::size_t groups = assign->Datas.size();
  // The small lines are used only for a bundle, and only if they can hold all groups. With 5
  // groups and 6 small lines the small list is taken; with 4 small lines the large list is, and
  // groups beyond its end are not drawn.
  const bool small = info->Kind == GoldShopItemKind::Bundle && m_GoldShopReawrdItemListSmall.size() >= groups;
  const auto& lines = small ? m_GoldShopReawrdItemListSmall : m_GoldShopReawrdItemList;
  for (std::size_t i = 0; i < groups && i < lines.size(); ++i) {
    const auto& group = assign->Datas[i];
    // Only the first entry of a group is shown. A group that is skipped here or below leaves its
    // own line hidden, and the later groups do not move up.
    if (group == nullptr || group->Datas.empty() || group->Datas[0] == nullptr) continue;
    const BFRewardDropAssignItem& first = *group->Datas[0];
    std::shared_ptr<BFItemData> item = FindItem(first.ItemRefUID);
    BFUIGoldShopRewardItemObject* line = lines[i].Get();
    if (item == nullptr || line == nullptr) continue;
    // The shown amount is the entry's maximum, so a MaxCount of 500 reads as 1000 on a double
    // reward. The doubled number is also the one stored on the line.
    const int32_t count = info->IsDoubleReward ? first.MaxCount * 2 : first.MaxCount;
    const std::string text =
        item->GetItemType() == BFItemType::Money ? BFUtil::FormatThousands(count) : std::to_string(count);
    line->Set(item->IconAtlas, item->IconSprite, text, item->UID, count);
    line->SetActive(true);
  }
}

void BFUIGoldShopItemObject::SetParent(engine::Transform* parent) { Attach(this, parent); }
void BFUIGoldShopItemObject::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }
bool BFUIGoldShopItemObject::GetActive() const { return GetGameObject()->ActiveSelf(); }

// Sends the ids from the latest Set, so a refreshed cell buys its new offer without the listener
// being bound again.
void BFUIGoldShopItemObject::OnClickEnter() {
  if (m_fnClick) m_fnClick(m_ShopUID, m_ShopItemUID);
}

// The names are paths below the cell's root and must match the UI file. Set checks each label and
// sprite before use, so a file may leave some of them out.
void BFUIGoldShopItemObject::Bind() {
  engine::GameObject& root = *GetGameObject();
  m_MainIconSprite = At<engine::Sprite>(root, "Icon");
  m_DisplayLabel = At<engine::Label>(root, "Name");
  m_PriceLabel = At<engine::Label>(root, "Buy/Label");
  m_OnceBuyGroup = ObjectAt(root, "Once");
  m_RecommandGroup = ObjectAt(root, "Recommand");
  m_BonusGroup = ObjectAt(root, "Bonus");
  m_BonusLabel = At<engine::Label>(root, "Bonus/Label");
  m_NotBonusGroup = ObjectAt(root, "NotBonus");
  m_AdsGroup = ObjectAt(root, "Ads");
  // The line components must already be on the child objects when this runs, because Lines ends at
  // the first child without one.
  m_GoldShopReawrdItemList = Lines(root, "Rewards");
  m_GoldShopReawrdItemListSmall = Lines(root, "RewardsSmall");
}

// ---- free gold ------------------------------------------------------------------------------

BFUIGoldShopItemFreeGold* BFUIGoldShopItemFreeGold::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIGoldShopItemFreeGold>() : nullptr;
}

// m_OpenButton has to be assigned before this runs. m_Bound is set even if no button is found, so
// the binding is not tried again.
void BFUIGoldShopItemFreeGold::Awake() {
  if (m_Bound) return;
  m_Bound = true;
  engine::Ref<BFUIGoldShopItemFreeGold> self(this);
  BindClick(m_OpenButton.Get(), [self] {
    if (BFUIGoldShopItemFreeGold* cell = self.Get()) cell->OnClickFreeGold();
  });
}

// Refreshes at once, so a cell that is shown again does not display an old countdown until the
// next interval has passed.
void BFUIGoldShopItemFreeGold::OnEnable() {
  m_SinceRefresh = 0.0f;
  UpdateUIState();
}

void BFUIGoldShopItemFreeGold::Update() {
  // Unscaled time keeps the countdown moving while game time is slowed or stopped. The timer only
  // sets how often the label is redrawn; the remaining wait is read anew each time, so dropping
  // the excess over RefreshSeconds adds no drift.
  m_SinceRefresh += engine::Time::UnscaledDeltaTime();
  if (m_SinceRefresh < RefreshSeconds) return;
  m_SinceRefresh = 0.0f;
  UpdateUIState();
}

void BFUIGoldShopItemFreeGold::OnClickFreeGold() {
  if (m_Click) m_Click();
}

// The wait alone picks the state: with 90 seconds left the time label shows and the button is
// hidden, and at 0 or below it is the other way round. The label's text is left alone once it is
// hidden.
void BFUIGoldShopItemFreeGold::UpdateUIState() {
  const int64_t left = BFGameUtil::FreeGoldAdsWaitSec();
  const bool ready = left <= 0;
  if (engine::Label* l = m_TimeLabel.Get()) {
    BFObjectUtil::SetActive(l->GetGameObject(), !ready);
    if (!ready) l->SetText(BFGoldShopListLayout::FreeGoldCountdown(left));
  }
  SetShown(m_ReceiveLabelLabel, ready);
  SetShown(m_OpenButton, ready);
  SetActiveGuideIcon(ready);
}

void BFUIGoldShopItemFreeGold::SetActiveGuideIcon(bool active) { SetShown(m_GuideIcon, active); }
void BFUIGoldShopItemFreeGold::SetParent(engine::Transform* parent) { Attach(this, parent); }
void BFUIGoldShopItemFreeGold::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }
bool BFUIGoldShopItemFreeGold::GetActive() const { return GetGameObject()->ActiveSelf(); }

// ---- list -----------------------------------------------------------------------------------

void BFUIGoldShopItemList::SetFreeGoldOpener(FreeGoldOpener opener) { StoredFreeGoldOpener() = std::move(opener); }

// The copy is still without cells; the host must call Initialize to fill it.
BFUIGoldShopItemList* BFUIGoldShopItemList::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIGoldShopItemList>() : nullptr;
}

void BFUIGoldShopItemList::Awake() {
  if (m_Bound) return;
  m_Bound = true;
  engine::Ref<BFUIGoldShopItemList> self(this);
  BindClick(m_MoreOffsetGroup.Get(), [self] {
    if (BFUIGoldShopItemList* list = self.Get()) list->OnClickMoreOffsers();
  });
}

// showMore is taken from every call, but useResizer counts only in the first, because everything
// after the m_Built check runs once.
bool BFUIGoldShopItemList::Initialize(bool useResizer, bool showMore) {
  m_ShowMore = showMore;
  if (m_Built) return true;
  m_Built = true;
  // The list's clip grows with a taller window only where its host asks (the Shop tab's full list).
  if (engine::ScrollView* scroll = m_ItemListScrollView.Get())
    if (auto* resizer = scroll->GetGameObject()->GetComponent<BFScrollViewResizer>()) resizer->SetEnabled(useResizer);
  // The counts are copied once, so a host that wants other values must set both members before its
  // first Initialize.
  m_Layout.m_SimpleShowCount = m_SimpleShowCount;
  m_Layout.m_BundleShowCount = m_BundleShowCount;
  // An installed Catalog hook supplies the offers in place of the shop tables.
  m_Layout.Build(
      BFPurchaseHelper::GetHooks().Catalog ? BFPurchaseHelper::GetHooks().Catalog() : BFShopCatalog::FromTables(),
      BFProgressQuery::IsOnlyonePurchaseDone());
  engine::Grid* grid = m_ItemListGrid.Get();
  // Without a grid the cells hang directly under the list, so they still exist but nothing
  // arranges them.
  engine::Transform* parent = grid ? grid->GetTransform() : GetTransform();
  engine::Ref<BFUIGoldShopItemList> self(this);
  using Kind = BFGoldShopListLayout::CellTemplate;
  // Creation follows the layout's order, and UpdateUIState later walks the same order to pair
  // widgets with layout cells.
  for (const auto& cell : m_Layout.Cells()) {
    if (cell.Template == Kind::FreeGold) {
      BFUIGoldShopItemFreeGold* free = BFUIGoldShopItemFreeGold::Create();
      if (free == nullptr) continue;
      free->GetGameObject()->SetName(cell.Name);
      free->SetParent(parent);
      free->SetEventListener([self] {
        if (BFUIGoldShopItemList* list = self.Get()) list->OpenFreeGold();
      });
      // Kept apart from m_Cells because it shows a countdown and not an offer; UpdateUIState skips
      // its layout entry for the same reason.
      m_FreeGold = free;
      continue;
    }
    BFUIGoldShopItemObject* object = cell.Template == Kind::Once     ? BFUIGoldShopItemObject::CreateOnce()
                                     : cell.Template == Kind::Bundle ? BFUIGoldShopItemObject::CreateBundle()
                                                                     : BFUIGoldShopItemObject::CreateSimple();
    if (object == nullptr) continue;
    // The listener captures nothing: the cell passes in its own ids at the moment of the click.
    object->SetEventListener(
        [](uint32_t shopUid, uint32_t shopItemUid) { BFPurchaseHelper::BuyInAppItem(shopUid, shopItemUid); });
    object->SetActive(true);
    object->SetParent(parent);
    // The name is also the sort key, since Register sets the grid to alphabetic order.
    object->GetGameObject()->SetName(cell.Name);
    object->Set(&cell.Info);
    m_Cells.emplace_back(object);
  }
  // The scroll view belongs to this list and not to the cell templates, so each cell's drag
  // component is pointed at it here. That lets a drag that begins on a cell scroll the list.
  if (engine::ScrollView* scroll = m_ItemListScrollView.Get()) {
    for (const auto& c : m_Cells)
      if (auto* drag = c.Get() ? c->GetGameObject()->GetComponent<engine::DragScrollView>() : nullptr)
        drag->SetScrollView(scroll);
    if (auto* drag = m_FreeGold ? m_FreeGold->GetGameObject()->GetComponent<engine::DragScrollView>() : nullptr)
      drag->SetScrollView(scroll);
  }
  // Comes last because the grid sorts by name and needs all cells parented and named.
  Reposition();
  return true;
}

void BFUIGoldShopItemList::UpdateUIState(bool reposition) {
  // The button shows only if the host asked for it and the list is still short; switching to All
  // hides it.
  SetShown(m_MoreOffsetGroup, m_ShowMore && ShowType() != GoldShopShowType::All);
  if (BFUIGoldShopItemFreeGold* free = m_FreeGold.Get()) free->UpdateUIState();
  SetShown(m_DummyFundObject, ShowType() == GoldShopShowType::All);
  bool hidden = false;
  // The callback writes the local variable hidden by reference, and it is read right after this
  // call. The method therefore relies on the callback having run before GetGoldShopItemInfos
  // returns.
  BFPurchaseHelper::GetGoldShopItemInfos([&](bool ready, const std::vector<GoldShopItemInfo>& infos) {
    // Without store data the layout is refreshed with no offers list, and it still decides which
    // cells are visible.
    hidden = ready ? m_Layout.Refresh(infos) : m_Layout.Refresh(std::nullopt);
    const auto& cells = m_Layout.Cells();
    // Counts offer widgets only. For a layout of free gold, A, B, the first entry is passed over,
    // A takes m_Cells[0] and B takes m_Cells[1].
    std::size_t next = 0;
    for (const auto& cell : cells) {
      if (cell.Template == BFGoldShopListLayout::CellTemplate::FreeGold) continue;
      if (next >= m_Cells.size()) break;
      BFUIGoldShopItemObject* object = m_Cells[next++].Get();
      if (object == nullptr) continue;
      object->SetActive(cell.Visible);
      // Until the store data is ready a cell keeps the contents it got in Initialize; hidden cells
      // are not refilled either.
      if (cell.Visible && ready) object->Set(&cell.Info);
    }
  });
  // Repositioning also sends the scroll view back to its start, so it is done only when the layout
  // reports a change or the caller asks, not on every refresh.
  if (hidden || reposition) Reposition();
}

void BFUIGoldShopItemList::OnClickMoreOffsers() {
  if (ShowType() == GoldShopShowType::All) return;
  InitShowType(GoldShopShowType::All);
  // Asks for a reposition because cells hidden in the short list may now need a place in the grid.
  UpdateUIState(true);
}

void BFUIGoldShopItemList::Reposition() {
  // The grid goes first, so that the scroll view resets against the cells' new places.
  if (engine::Grid* grid = m_ItemListGrid.Get()) grid->Reposition();
  if (engine::ScrollView* scroll = m_ItemListScrollView.Get()) scroll->ResetPosition();
}

void BFUIGoldShopItemList::OpenFreeGold() {
  // The result is a position in GoldAdsShopItemUIDList, not a shop item id, and the opener
  // receives it as such. No value means there is no row to present, so nothing opens.
  const std::optional<int32_t> index = BFGoldShopListLayout::PickFreeGoldIndex(
      static_cast<int32_t>(GameConstants::GoldAdsShopItemUIDList.size()),
      [](int32_t min, int32_t max) { return engine::SharedRandom::Range(min, max); });
  if (!index) {
    engine::LogWarning("gold shop: no advert gold row to present");
    return;
  }
  if (StoredFreeGoldOpener())
    StoredFreeGoldOpener()(*index);
  else
    engine::LogInfo("gold shop: no free present opener is installed");
}

void BFUIGoldShopItemList::SetScrollViewRegionW(float height) {
  engine::Panel* panel = m_ScrollViewPanel.Get();
  if (panel == nullptr) return;
  engine::Panel::Region r = panel->ClipRegion();
  // Only the height changes. The region's centre stays, so the clip grows or shrinks equally at
  // its top and bottom.
  r.w = height;
  panel->SetClipRegion(r);
  // The first cell stands at the top of the clip.
  if (engine::Grid* grid = m_ItemListGrid.Get()) {
    engine::Transform* t = grid->GetTransform();
    // The region's y is its centre, so y plus half the height is the top edge, and half a cell
    // below that is the first cell's centre. With y 0, height 600 and cells of 150 the grid goes
    // to 225, and the first cell spans 300 to 150. The x position is kept.
    t->SetLocalPosition({t->LocalPosition().x, r.y + height * 0.5f - CellHeight() * 0.5f, 0});
  }
  Reposition();
}

void BFUIGoldShopItemList::SetPanelDepth(int sortingOrder, bool useSortingOrder, int depth) {
  if (engine::Panel* panel = m_ScrollViewPanel.Get()) {
    panel->SetSortingOrder(sortingOrder);
    panel->SetUseSortingOrder(useSortingOrder);
    panel->SetDepth(depth);
  }
}

void BFUIGoldShopItemList::SetActiveLabelField(bool active) { SetShown(m_LabelForField, active); }
void BFUIGoldShopItemList::SetActiveLabelPopup(bool active) { SetShown(m_LabelForPopup, active); }
void BFUIGoldShopItemList::SetParent(engine::Transform* parent) { Attach(this, parent); }
void BFUIGoldShopItemList::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

// ---- templates ------------------------------------------------------------------------------

float BFUIGoldShopItemList::CellHeight() const {
  const engine::Grid* grid = m_ItemListGrid.Get();
  return grid ? grid->CellHeight() : 0.0f;
}

// ---- templates ------------------------------------------------------------------------------

void BFGoldShopTemplates::Register() {
  // Registering these two kinds by name lets any UI file place a reward line or a whole offer
  // cell, whether it is one of the shop's own files or a popup's.
  bf_widgets::RegisterUiComponent("GoldShopRewardLine", [](engine::GameObject& object, bf_widgets::UiFieldReader&) {
    auto* line = object.AddComponent<BFUIGoldShopRewardItemObject>();
    line->m_IconSprite = At<engine::Sprite>(object, "Icon");
    line->m_CountLabel = At<engine::Label>(object, "Count");
    return true;
  });
  bf_widgets::RegisterUiComponent("GoldShopCell", [](engine::GameObject& object, bf_widgets::UiFieldReader&) {
    object.AddComponent<BFUIGoldShopItemObject>()->Bind();
    return true;
  });
  auto onUiLayer = [](engine::GameObject& root) { engine::SetLayerRecursive(&root, engine::kUiLayer); };
  RegisterUiTemplateFile(SimpleFile, BFUIGoldShopItemObject::SimpleTemplatePath, onUiLayer);
  // The one-time offer is drawn as a bundle.
  RegisterUiTemplateFile(BundleFile, BFUIGoldShopItemObject::BundleTemplatePath, onUiLayer);
  // One file is registered under two paths, so both cells have the same widgets. What marks an
  // offer as one-time is the info given to Set, not the template.
  RegisterUiTemplateFile(BundleFile, BFUIGoldShopItemObject::OnceTemplatePath, onUiLayer);

  // The component is added to the root here and its references are filled by path, so the file
  // itself needs only the named objects.
  RegisterUiTemplateFile(FreeGoldFile, BFUIGoldShopItemFreeGold::TemplatePath, [](engine::GameObject& root) {
    auto* free = root.AddComponent<BFUIGoldShopItemFreeGold>();
    free->m_TimeLabel = At<engine::Label>(root, "Time");
    free->m_OpenButton = ObjectAt(root, "Open");
    free->m_ReceiveLabelLabel = ObjectAt(root, "Open/Label");
    free->m_GuideIcon = ObjectAt(root, "Guide");
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });

  RegisterUiTemplateFile(ListFile, BFUIGoldShopItemList::TemplatePath, [](engine::GameObject& root) {
    auto* list = root.AddComponent<BFUIGoldShopItemList>();
    list->m_LabelForPopup = ObjectAt(root, "Labels/ForPopup");
    list->m_LabelForField = ObjectAt(root, "Labels/ForField");
    list->m_ScrollViewPanel = At<engine::Panel>(root, "ScrollView");
    list->m_ItemListScrollView = At<engine::ScrollView>(root, "ScrollView");
    list->m_ItemListGrid = At<engine::Grid>(root, "ScrollView/Grid");
    // The cells' names are their places: "000", "001", ...
    if (engine::Grid* grid = list->m_ItemListGrid.Get()) grid->SetSorting(engine::GridSorting::Alphabetic);
    list->m_MoreOffsetGroup = ObjectAt(root, "More");
    list->m_DummyFundObject = ObjectAt(root, "DummyFund");
    // A missing part is logged but the template is still registered. The list's methods check
    // these references before use, so such a list opens without scrolling, clipping or
    // arrangement, depending on what is absent.
    if (!list->m_ScrollViewPanel || !list->m_ItemListScrollView || !list->m_ItemListGrid)
      engine::LogError("{}: the gold shop list needs \"ScrollView\" with a panel and a scroll view, and its \"Grid\"",
                       ListFile);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
