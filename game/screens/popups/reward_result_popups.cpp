/*
 * Shows received items, either one with name and description or a list of icons, and sends gold
 * flying from its icon when the popup closes. Both popups look up each entry's item and fill
 * `BFUIRewardItemIcon` objects through `FillIcon`. The icon remembers the uid, count and mail flag
 * it was given, and `OnHide` reads them back to choose the flight, so an icon must be filled
 * before the close for anything to fly. The single popup creates its icon from the registered
 * template, while the list popup uses the icons already in its tree.
 */
#include "game/screens/popups/reward_result_popups.h"

#include "engine/core/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/ui_template_file.h"

namespace {

// Null for a missing item table too, so callers handle both cases with one check.
std::shared_ptr<BFItemData> FindItem(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return items ? items->GetItemByUID(uid) : nullptr;
}

// A timed event item lasts its count times its duration; 0 for other items.
int64_t TimedSeconds(const BFItemData& item, int32_t count) {
  // Anything but an `Infinite_Heart` event item gives 0, which `FillIcon` takes as "not timed" and
  // leaves the plain count.
  const auto* event = dynamic_cast<const BFItemData_Event*>(&item);
  if (!event || event->EventItemType != BFEventItemType::Infinite_Heart) return 0;
  // The count is widened before multiplying, so the product is computed in 64 bits.
  return static_cast<int64_t>(count) * event->Value01;
}

// Fills one icon for an entry; false when the entry's item is unknown.
bool FillIcon(BFUIRewardItemIcon& icon, const RewardEntry& entry, engine::Label* descLabel) {
  std::shared_ptr<BFItemData> item = FindItem(entry.ItemUID);
  if (!item) return false;
  // Atlas and sprite fall back to the item's own separately, so an entry may override just one of
  // them.
  icon.Set(entry.IconAtlas.empty() ? item->IconAtlas : entry.IconAtlas,
           entry.IconSprite.empty() ? item->IconSprite : entry.IconSprite, entry.ItemUID, entry.Count, entry.IsMail);
  icon.FitIcon(item->GetItemType() == BFItemType::Weapon);
  // Runs after `Set`, because the time replaces the count in the same label. With a count of 2 and
  // a `Value01` of 1800 the total is 3600 seconds, and the description gets "60" as its minutes.
  // Part minutes are cut off.
  if (const int64_t seconds = TimedSeconds(*item, entry.Count); seconds > 0) {
    icon.SetTimeText(seconds);
    if (descLabel) {
      descLabel->SetText(BFPopupHelper::Format(item->Description, {std::to_string(seconds / 60)}));
      BFObjectUtil::SetActive(descLabel->GetGameObject(), true);
    }
  }
  return true;
}

engine::Label* LabelAt(const engine::Component* c, std::string_view path) {
  return BFComponentUtil::GetComponentInChildNamed<engine::Label>(c->GetGameObject(), path);
}

}  // namespace

// ---- icon -----------------------------------------------------------------------------------

BFUIRewardItemIcon* BFUIRewardItemIcon::Create() {
  // Needs `RegisterTemplate` to have run, since the copy is made from the object loaded under
  // `TemplatePath`. Returns null if no copy was made.
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIRewardItemIcon>() : nullptr;
}

void BFUIRewardItemIcon::Set(const std::string& atlas, const std::string& sprite, uint32_t itemUid, int32_t count,
                             bool isMail) {
  if (engine::Sprite* s = m_IconSprite.Get()) {
    // An empty atlas name keeps the current atlas.
    if (!atlas.empty()) s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    // The size is taken from the new sprite, so this follows the name change and is skipped when
    // the atlas has no such sprite.
    if (s->GetAtlasSprite()) s->MakePixelPerfect();
  }
  // A count of 1 or less shows no number. The label is hidden, not cleared, and the two text
  // setters switch it on again when the icon is reused.
  if (count < 2) {
    if (engine::Label* l = m_CountLabel.Get()) BFObjectUtil::SetActive(l->GetGameObject(), false);
  } else {
    SetCountText(count);
  }
  // Kept for the closing popup; the uid also marks the icon as filled, with 0 meaning empty.
  m_ItemUID = itemUid;
  m_IsMail = isMail;
  m_ItemCount = count;
}

void BFUIRewardItemIcon::SetCountText(int32_t count) {
  if (engine::Label* l = m_CountLabel.Get()) {
    BFObjectUtil::SetActive(l->GetGameObject(), true);
    l->SetText(std::to_string(count));
  }
}

// Shares the count label, so whichever of the two setters runs last decides the text.
void BFUIRewardItemIcon::SetTimeText(int64_t seconds) {
  if (engine::Label* l = m_CountLabel.Get()) {
    BFObjectUtil::SetActive(l->GetGameObject(), true);
    l->SetText("+" + BFUtil::FormatShortDuration(seconds));
  }
}

// Scales the sprite's transform, not the icon's root, which `SetParent` keeps at 1.
void BFUIRewardItemIcon::FitIcon(bool weapon) {
  const float factor = weapon ? m_WeaponScale : m_ItemScale;
  if (engine::Sprite* s = m_IconSprite.Get()) s->GetTransform()->SetLocalScale({factor, factor, factor});
}

// Resets the local transform, so the icon sits at its parent's origin whatever placement the
// template had.
void BFUIRewardItemIcon::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

// Forgets the entry but leaves the picture and label as they are. With a uid of 0, `OnHide` starts
// no flight for the icon.
void BFUIRewardItemIcon::Clear() {
  m_ItemUID = 0;
  m_ItemCount = 0;
  m_IsMail = false;
}

void BFUIRewardItemIcon::RegisterTemplate() {
  bf_widgets::RegisterUiComponent("RewardItemIcon", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    auto* icon = object.AddComponent<BFUIRewardItemIcon>();
    icon->m_IconSprite = BFComponentUtil::GetComponentInChildNamed<engine::Sprite>(&object, "Icon");
    icon->m_CountLabel = BFComponentUtil::GetComponentInChildNamed<engine::Label>(&object, "Count");
    // The scales are read into the new component; if either read fails, the component is rejected,
    // as it is when one of the two children is missing.
    if (!r.Number("itemScale", icon->m_ItemScale, true) || !r.Number("weaponScale", icon->m_WeaponScale, true))
      return false;
    return (icon->m_IconSprite && icon->m_CountLabel) || r.Fail("a reward icon needs \"Icon\" and \"Count\"");
  });
  bf_widgets::RegisterUiTemplateFile(
      TemplateFile, TemplatePath, [](engine::GameObject& root) { engine::SetLayerRecursive(&root, engine::kUiLayer); });
}

// ---- one item -------------------------------------------------------------------------------

bool BFPopup_ItemGetResult::OnInitialize() {
  m_ItemNameLabel = LabelAt(this, "Window/Name");
  m_ItemDescLabel = LabelAt(this, "Window/Desc");
  if (BFUIRewardItemIcon* icon = BFUIRewardItemIcon::Create()) {
    // A window without "IconParent" gets the icon directly under the popup's root.
    const engine::Transform* parent = GetTransform()->Find("Window/IconParent");
    icon->SetParent(const_cast<engine::Transform*>(parent ? parent : GetTransform()));
    icon->GetGameObject()->SetActive(true);
    // Captured before any entry is shown, so `OnShow` can go back to the original look after an
    // entry brought its own style.
    if (engine::Label* l = icon->m_CountLabel.Get()) m_InitialCountStyle = BFUtil::CaptureLabelStyle(*l);
    m_Icon = icon;
  }
  return true;
}

bool BFPopup_ItemGetResult::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<ItemGetResultPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_ItemGetResult::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  // `CanShow` has already checked the request's type, so the cast gives a non-null request here.
  m_Request = std::dynamic_pointer_cast<ItemGetResultPopupRequest>(request);
  const RewardEntry& entry = m_Request->Entry;
  std::shared_ptr<BFItemData> item = FindItem(entry.ItemUID);
  BFUIRewardItemIcon* icon = m_Icon.Get();
  if (!item || !icon) return true;  // an unknown item leaves the popup as it was
  if (engine::Label* l = m_ItemNameLabel.Get()) l->SetText(item->Name);
  // An empty description hides the label. `FillIcon` comes afterwards because, for a timed item,
  // it rewrites this text with the minutes and shows the label again.
  if (engine::Label* l = m_ItemDescLabel.Get()) {
    l->SetText(item->Description);
    BFObjectUtil::SetActive(l->GetGameObject(), !item->Description.empty());
  }
  FillIcon(*icon, entry, m_ItemDescLabel.Get());
  // Applied on each show, even without an entry style; otherwise the previous entry's style would
  // stay on the reused label.
  if (engine::Label* l = icon->m_CountLabel.Get())
    BFUtil::ApplyLabelStyle(*l, entry.LabelStyle ? *entry.LabelStyle : m_InitialCountStyle);
  return true;
}

// The back key is handled just while a request is held, which is from `OnShow` until `OnHide`.
bool BFPopup_ItemGetResult::OnBackKey() { return m_Request ? BFPopupObject::OnBackKey() : false; }

namespace {
// One query shared by all callers and empty until `SetMailButtonQuery` is called.
BFRewardFlights::MailButtonQuery& MailButton() {
  static BFRewardFlights::MailButtonQuery query;
  return query;
}
}  // namespace

void BFRewardFlights::SetMailButtonQuery(MailButtonQuery query) { MailButton() = std::move(query); }

bool BFRewardFlights::FlyToMailButton(uint32_t itemUid, engine::Vector3 from) {
  // The first call fetches the stored query, the second runs it. No query, or a query without a
  // position, means no flight and a false result.
  const std::optional<engine::Vector3> mail = MailButton() ? MailButton()() : std::nullopt;
  if (!mail) return false;
  BFUIGoodsInfo::PlayCommonIconDirect(itemUid, from, *mail, 1);
  return true;
}

void BFPopup_ItemGetResult::OnHide() {
  // Gold is tested first, so gold that came by mail still flies as gold, with its full count.
  // Other mail items fly to the mail button as a single icon, and the rest just disappear with the
  // popup.
  if (BFUIRewardItemIcon* icon = m_Icon.Get(); icon && icon->ItemUID() != 0) {
    if (icon->ItemUID() == GameConstants::GoldItemUID)
      BFUIGoodsInfo::PlayGoldDirect(icon->GetTransform()->Position(), icon->ItemCount(), GoldFlightSeconds);
    else if (icon->IsMailItem())
      BFRewardFlights::FlyToMailButton(icon->ItemUID(), icon->GetTransform()->Position());
  }
  // Reads the flag from the request, so it must come before the reset.
  if (m_Request && m_Request->PostRefreshHome) BFMessageHelper::Post(std::make_shared<RefreshHomeMessage>());
  m_Request.reset();
}

// ---- a list ---------------------------------------------------------------------------------

bool BFPopup_ItemListGetResult::OnInitialize() {
  m_ItemNameLabel = LabelAt(this, "Window/Name");
  m_ItemDescLabel = LabelAt(this, "Window/Desc");
  // Entries are later matched to icons by index, so the order in which the tree yields the icons
  // is the order in which they fill.
  std::vector<BFUIRewardItemIcon*> icons;
  BFComponentUtil::CollectComponentsInTree(GetGameObject(), icons);
  for (BFUIRewardItemIcon* icon : icons) m_RewardItemIconList.emplace_back(icon);
  return true;
}

bool BFPopup_ItemListGetResult::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<ItemListGetResultPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_ItemListGetResult::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::dynamic_pointer_cast<ItemListGetResultPopupRequest>(request);
  // Hidden first because `FillIcon` shows it again only for a timed item. With several timed
  // entries, the last one filled sets the text.
  if (engine::Label* l = m_ItemDescLabel.Get()) BFObjectUtil::SetActive(l->GetGameObject(), false);
  if (engine::Label* l = m_ItemNameLabel.Get()) l->SetText(m_Request->Title);
  // Ends with the shorter of the two lists: with 6 entries and 4 icons, the first 4 entries show.
  for (std::size_t i = 0; i < m_Request->Entries.size() && i < m_RewardItemIconList.size(); ++i) {
    BFUIRewardItemIcon* icon = m_RewardItemIconList[i].Get();
    if (!icon || !FillIcon(*icon, m_Request->Entries[i], m_ItemDescLabel.Get())) break;
  }
  return true;
}

bool BFPopup_ItemListGetResult::OnBackKey() { return m_Request ? BFPopupObject::OnBackKey() : false; }

void BFPopup_ItemListGetResult::OnHide() {
  for (auto& ref : m_RewardItemIconList) {
    BFUIRewardItemIcon* icon = ref.Get();
    if (!icon || icon->ItemUID() == 0) continue;
    if (icon->ItemUID() == GameConstants::GoldItemUID)
      BFUIGoodsInfo::PlayGoldDirect(icon->GetTransform()->Position(), icon->ItemCount(),
                                    BFPopup_ItemGetResult::GoldFlightSeconds);
    // Without this, an icon left unfilled by a later, shorter list would keep its old uid and send
    // the same gold flying again.
    icon->Clear();
  }
  m_Request.reset();
}
