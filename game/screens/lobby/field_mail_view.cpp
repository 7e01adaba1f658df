/*
 * Fills a scrolled list from the mail tab's rows and sends taps back to it as claims. A rebuild
 * first returns the row views to an inactive pool, then takes one for each listed mail, fills it
 * from the mailbox entry, places it under the grid and names it. A tap goes from the row through
 * its click callback to the view, then to the tab; the answer decides between a rebuild with a
 * result popup and a notice. Whether a row is active is the only sign that it is in use, so
 * filling, counting and lookup depend on it.
 */
#include "game/screens/lobby/field_mail_view.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/player_state.h"
#include "game/player/reward_grant.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/lobby/mail_tab.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/widget_builders.h"

namespace {

constexpr const char* kRowFile = "ui/lobby/mail_item.json";
constexpr const char* kViewFile = "ui/lobby/mail.json";

// Searches the mailbox from its first entry by id. Gives null without a player or a mailbox
// module, and for an id that is no longer there.
const MailEntry* FindMail(int32_t id) {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  BFMailboxModule* mailbox = player ? player->GetModule<BFMailboxModule>() : nullptr;
  for (int32_t p = 0; mailbox != nullptr && p < mailbox->GetMailCount(); ++p)
    if (const MailEntry* mail = mailbox->GetMailAt(p); mail && mail->Id == id) return mail;
  return nullptr;
}

void ShowIcon(engine::Sprite* sprite, const std::string& atlas, const std::string& name) {
  // A row without art keeps the template's.
  if (sprite == nullptr || atlas.empty() || name.empty()) return;
  sprite->SetAtlas(atlas);
  sprite->SetSpriteName(name);
}

}  // namespace

// ---- row ------------------------------------------------------------------------------------

BFUIFieldContents_MailItem* BFUIFieldContents_MailItem::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_MailItem>() : nullptr;
}

// m_Bound lets the click handler be added only once; a second one would send two claims for one
// tap. The handler holds a Ref and checks it, so a click that comes after the row is gone does
// nothing.
void BFUIFieldContents_MailItem::Awake() {
  if (m_Bound) return;
  m_Bound = true;
  if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
    engine::Ref<BFUIFieldContents_MailItem> self(this);
    button->onClick.Add([self] {
      if (BFUIFieldContents_MailItem* row = self.Get()) row->OnClickItem();
    });
  }
}

// The row keeps its own copy of the mail, so the time left can be refreshed without searching the
// mailbox again.
void BFUIFieldContents_MailItem::Initialize(const MailEntry& mail, Click onClick) {
  m_Mail = mail;
  m_HasMail = true;
  m_MailId = mail.Id;
  m_OnClick = std::move(onClick);
  engine::Label* amount = LB_Amount.Get();
  if (amount != nullptr) amount->SetText(std::to_string(mail.Count));
  // Rows are reused, so an amount label hidden earlier by a reward-drop mail has to be switched on
  // again here.
  BFObjectUtil::SetActive(amount ? amount->GetGameObject() : nullptr, true);
  std::string title;
  std::string description;
  if (mail.MailType == static_cast<int32_t>(MailType::RewardDropItem)) {
    title = BFPopupHelper::Text(DropTitleTextId);
    description = BFPopupHelper::Text(DropDescTextId);
    BFObjectUtil::SetActive(amount ? amount->GetGameObject() : nullptr, false);
    ShowIcon(BT_Icon.Get(), bf_widgets::CommonAtlas, "icon_star_ticket");
  } else {
    // These general texts are the fallback. A known item replaces the title with its own name and
    // brings its icon, while the description stays the general one.
    title = BFPopupHelper::Text(ItemTitleTextId);
    description = BFPopupHelper::Text(ItemDescTextId);
    const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
    if (std::shared_ptr<BFItemData> item = items ? items->GetItemByUID(mail.TextId()) : nullptr) {
      title = item->Name;
      ShowIcon(BT_Icon.Get(), item->IconAtlas, item->IconSprite);
    }
  }
  if (engine::Label* label = LB_Username.Get()) label->SetText(title);
  if (engine::Label* label = LB_Desc.Get()) label->SetText(description);
  UpdateTimeLeft();
}

// Puts the row back in the pool: being inactive is what GetFreeItemView looks for. The click
// callback stays set, but with m_HasMail false OnClickItem ignores it until the next Initialize
// replaces it.
void BFUIFieldContents_MailItem::ClearData() {
  m_HasMail = false;
  m_Mail = MailEntry{};
  m_MailId = -1;
  GetGameObject()->SetName("0");
  BFObjectUtil::SetActive(GetGameObject(), false);
}

void BFUIFieldContents_MailItem::OnClickItem() {
  if (m_HasMail && m_OnClick) m_OnClick(m_MailId);
}

// The time left is the mail's expiry minus the current Unix time, both in seconds, worked out anew
// at each call, so skipped frames cause no drift.
void BFUIFieldContents_MailItem::UpdateTimeLeft() {
  if (!m_HasMail) return;
  if (engine::Label* label = LB_TimeLeft.Get())
    label->SetText(BFMailTab::FormatTimeLeft(m_Mail.ExpireTimeSec() - BFTimeUtil::UnixTimeSeconds(),
                                             BFPopupHelper::Text(DayUnitTextId)));
}

void BFUIFieldContents_MailItem::Update() {
  m_SinceRefresh += BFTimeUtil::DeltaTime();
  if (m_SinceRefresh < RefreshSeconds) return;
  // The clock restarts from zero and drops the excess, because one refresh already shows the
  // current time. With frames of 0.04 s the third one reaches 0.12 s and refreshes, and the count
  // begins again at 0.
  m_SinceRefresh = 0.0f;
  UpdateTimeLeft();
}

void BFUIFieldContents_MailItem::RegisterTemplate() {
  bf_widgets::RegisterUiTemplateFile(kRowFile, TemplatePath, [](engine::GameObject& root) {
    // Create finds the row through GetComponent on the copied object, so the component has to be
    // put on the template root here, together with the references to its parts.
    auto* row = root.AddComponent<BFUIFieldContents_MailItem>();
    row->SP_Thumbnail = BFLobbyTemplates::PartComponent<engine::Sprite>(root, "Thumbnail", kRowFile);
    row->BT_Icon = BFLobbyTemplates::PartComponent<engine::Sprite>(root, "Icon", kRowFile);
    row->LB_Amount = BFLobbyTemplates::PartComponent<engine::Label>(root, "Amount", kRowFile);
    row->LB_Username = BFLobbyTemplates::PartComponent<engine::Label>(root, "Title", kRowFile);
    row->LB_Desc = BFLobbyTemplates::PartComponent<engine::Label>(root, "Description", kRowFile);
    row->LB_TimeLeft = BFLobbyTemplates::PartComponent<engine::Label>(root, "TimeLeft", kRowFile);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// ---- view -----------------------------------------------------------------------------------

BFUIFieldContents_Mail* BFUIFieldContents_Mail::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_Mail>() : nullptr;
}

bool BFUIFieldContents_Mail::Initialize(BFMailTab& tab) {
  // Only the address is kept: the tab must outlive the view or Destroy must run first.
  m_Tab = &tab;
  BFObjectUtil::SetActive(m_LoadingGroup.Get(), false);
  return true;
}

void BFUIFieldContents_Mail::Show() {
  BFObjectUtil::SetActive(GetGameObject(), true);
  BuildMailList();
}

void BFUIFieldContents_Mail::Hide() { BFObjectUtil::SetActive(GetGameObject(), false); }

void BFUIFieldContents_Mail::Destroy() {
  // With the tab pointer cleared first, a later tap or rebuild finds no tab: OnClickMail returns
  // at once and BuildMailList lists nothing.
  m_Tab = nullptr;
  Hide();
  BFObjectUtil::Destroy(GetGameObject());
}

// The caller has to activate the row before asking for another, or the same one is handed out
// twice. A new row joins m_ItemViews for good, so the pool grows to the largest number of mails
// shown at once.
BFUIFieldContents_MailItem* BFUIFieldContents_Mail::GetFreeItemView() {
  for (const auto& view : m_ItemViews)
    if (BFUIFieldContents_MailItem* row = view.Get(); row && !row->GetGameObject()->ActiveSelf()) return row;
  BFUIFieldContents_MailItem* row = BFUIFieldContents_MailItem::Create();
  if (row == nullptr) {
    engine::LogError("lobby: a Mail tab row could not be made");
    return nullptr;
  }
  // The row's background drags the list.
  if (auto* drag = row->GetGameObject()->GetComponent<engine::DragScrollView>())
    drag->SetScrollView(m_ItemListScrollView.Get());
  m_ItemViews.emplace_back(row);
  return row;
}

BFUIFieldContents_MailItem* BFUIFieldContents_Mail::ItemView(int32_t mailId) const {
  for (const auto& row : m_ItemViews)
    if (BFUIFieldContents_MailItem* r = row.Get(); r && r->ID() == mailId && r->GetGameObject()->ActiveSelf()) return r;
  return nullptr;
}

int32_t BFUIFieldContents_Mail::MailCount() const {
  int32_t shown = 0;
  for (const auto& row : m_ItemViews)
    if (BFUIFieldContents_MailItem* r = row.Get(); r && r->GetGameObject()->ActiveSelf()) ++shown;
  return shown;
}

void BFUIFieldContents_Mail::RepositionList() {
  if (engine::Grid* grid = m_ItemListGrid.Get()) grid->Reposition();
  if (engine::ScrollView* scroll = m_ItemListScrollView.Get()) scroll->ResetPosition();
}

// All rows are cleared before any is filled, which makes the whole pool free again. With five row
// views and three listed mails, the first three are reused and two stay inactive; with six mails a
// sixth view is made.
void BFUIFieldContents_Mail::BuildMailList() {
  for (auto& row : m_ItemViews)
    if (BFUIFieldContents_MailItem* r = row.Get()) r->ClearData();
  engine::Grid* grid = m_ItemListGrid.Get();
  if (m_Tab != nullptr && grid != nullptr) {
    engine::Ref<BFUIFieldContents_Mail> self(this);
    for (const BFMailTab::Row& r : m_Tab->Rows()) {
      const MailEntry* mail = FindMail(r.MailID);
      // The tab's rows carry only an id and a name, so a row whose mail has left the mailbox is
      // passed over.
      if (mail == nullptr) continue;
      BFUIFieldContents_MailItem* row = GetFreeItemView();
      // When no row can be made the filling stops, and the rows filled so far are still laid out
      // below.
      if (row == nullptr) break;
      row->Initialize(*mail, [self](int32_t id) {
        if (BFUIFieldContents_Mail* view = self.Get()) view->OnClickMail(id);
      });
      engine::Transform* t = row->GetTransform();
      // Activation marks the row as taken for the next GetFreeItemView call and lets MailCount
      // count it.
      BFObjectUtil::SetActive(row->GetGameObject(), true);
      t->SetParent(grid->GetTransform(), false);
      t->SetLocalPosition({0, 0, 0});
      t->SetLocalRotation(engine::Quaternion::Identity());
      t->SetLocalScale({1, 1, 1});
      // The name has to be set before RepositionList, since the grid sorts by it; until now the
      // row may still be called "0".
      row->GetGameObject()->SetName(r.Name);
    }
  }
  RepositionList();
  UpdateNoMail();
}

// Counts active rows, so it must run after the list is filled. Mails that got no row do not count,
// and the label then shows even if the tab lists some.
void BFUIFieldContents_Mail::UpdateNoMail() { BFObjectUtil::SetActive(m_noMail.Get(), MailCount() == 0); }

void BFUIFieldContents_Mail::OnClickMail(int32_t mailId) {
  if (m_Tab == nullptr) return;
  // The answer may arrive after the tab was closed and its screen destroyed, so the callback holds
  // a Ref and gives up when it is empty.
  engine::Ref<BFUIFieldContents_Mail> self(this);
  m_Tab->ClaimMail(mailId, [self](const BFMailTab::Claim& claim) {
    BFUIFieldContents_Mail* view = self.Get();
    if (view == nullptr) return;
    auto refuse = [](uint32_t textId) {
      BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(NoticeTitleTextId), BFPopupHelper::Text(textId),
                                     BFPopupButtonType::Close);
    };
    switch (claim.Result) {
      case MailClaimResult::Claimed: {
        // The rebuild comes before the reward check, so the list follows the tab even when a claim
        // brings no reward to show.
        view->BuildMailList();
        if (claim.Reward == nullptr) return;
        std::vector<RewardEntry> entries = BFGameUtil::ToRewardEntries(*claim.Reward);
        std::string title;
        if (const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
            claim.RewardDropID != 0 && drops)
          if (const auto* drop = drops->Datas.Find(claim.RewardDropID); drop && *drop) title = (*drop)->DisplayName;
        // Only a reward-drop claim, with a nonzero id, opens the result popup; for other claims
        // the refreshed list is the whole answer. The title stays empty when the drop's record is
        // not found.
        if (claim.RewardDropID != 0) BFPopupHelper::ShowItemsGetResult(title, entries);
        return;
      }
      case MailClaimResult::InfiniteHearts:
        return refuse(InfiniteHeartsTextId);
      case MailClaimResult::OverHeartMax:
        return refuse(OverHeartMaxTextId);
      case MailClaimResult::UnknownItem:
        BFPopupHelper::ShowRequestFailedPopup();
        return;
      // Any other result changes nothing on screen and shows no popup.
      default:
        return;
    }
  });
}

void BFUIFieldContents_Mail::RegisterTemplates() {
  // The row template is registered along with the view's, because BuildMailList makes its rows
  // from it.
  BFUIFieldContents_MailItem::RegisterTemplate();
  bf_widgets::RegisterUiTemplateFile(kViewFile, TemplatePath, [](engine::GameObject& root) {
    auto* tab = root.AddComponent<BFUIFieldContents_Mail>();
    tab->m_ItemListScrollView = BFLobbyTemplates::PartComponent<engine::ScrollView>(root, "ScrollView", kViewFile);
    tab->m_ItemListGrid = BFLobbyTemplates::PartComponent<engine::Grid>(root, "ScrollView/Grid", kViewFile);
    // Rows are named by their mailbox position ("MailItem_001"), so the name order is the list's.
    if (engine::Grid* grid = tab->m_ItemListGrid.Get()) grid->SetSorting(engine::GridSorting::Alphabetic);
    tab->m_noMail = BFLobbyTemplates::Part(root, "NoMail", kViewFile);
    tab->m_LoadingGroup = BFLobbyTemplates::Part(root, "Loading", kViewFile);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
