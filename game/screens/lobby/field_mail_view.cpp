#include "game/screens/lobby/field_mail_view.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/ui/button.h"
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
#include "game/screens/lobby/lobby_art.h"
#include "game/screens/lobby/mail_tab.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/popup_common.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/widget_builders.h"

namespace {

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

void BFUIFieldContents_MailItem::Initialize(const MailEntry& mail, Click onClick) {
  m_Mail = mail;
  m_HasMail = true;
  m_MailId = mail.Id;
  m_OnClick = std::move(onClick);
  engine::Label* amount = LB_Amount.Get();
  if (amount != nullptr) amount->SetText(std::to_string(mail.Count));
  BFObjectUtil::SetActive(amount ? amount->GetGameObject() : nullptr, true);
  std::string title;
  std::string description;
  if (mail.MailType == static_cast<int32_t>(MailType::RewardDropItem)) {
    title = BFPopupHelper::Text(DropTitleTextId);
    description = BFPopupHelper::Text(DropDescTextId);
    BFObjectUtil::SetActive(amount ? amount->GetGameObject() : nullptr, false);
    ShowIcon(BT_Icon.Get(), bf_widgets::CommonAtlas, "icon_star_ticket");
  } else {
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

void BFUIFieldContents_MailItem::UpdateData(UIReuseCellData* data) {
  auto* mail = dynamic_cast<BFMailCellData*>(data);
  if (mail == nullptr) {
    ClearData();
    return;
  }
  Initialize(mail->Mail, mail->OnClick);
  GetGameObject()->SetName(mail->Name);
}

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

void BFUIFieldContents_MailItem::UpdateTimeLeft() {
  if (!m_HasMail) return;
  if (engine::Label* label = LB_TimeLeft.Get())
    label->SetText(BFMailTab::FormatTimeLeft(m_Mail.ExpireTimeSec() - BFTimeUtil::UnixTimeSeconds(),
                                             BFPopupHelper::Text(DayUnitTextId)));
}

void BFUIFieldContents_MailItem::Update() {
  m_SinceRefresh += BFTimeUtil::DeltaTime();
  if (m_SinceRefresh < RefreshSeconds) return;
  m_SinceRefresh = 0.0f;
  UpdateTimeLeft();
}

void BFUIFieldContents_MailItem::RegisterTemplate() {
  engine::Resources::RegisterTemplate(TemplatePath, [](engine::GameObject& root) {
    using namespace bf_widgets;
    auto* row = root.AddComponent<BFUIFieldContents_MailItem>();
    AddSprite(root, "panel_plain", 640, 140, 2, true);
    root.AddComponent<engine::BoxCollider>()->FitToWidget();
    root.AddComponent<engine::Button>()->SetDuration(0);
    root.AddComponent<engine::DragScrollView>();
    const engine::Color ink(0.35f, 0.2f, 0.05f, 1);
    row->SP_Thumbnail = SpriteChild(root, "Thumbnail", "panel_frame", 110, 110, 3, {-250, 0, 0}, true);
    row->BT_Icon = SpriteChild(root, "Icon", "icon_gold", 80, 80, 4, {-250, 0, 0});
    row->LB_Amount = LabelChild(root, "Amount", "", 24, 6, {-250, -40, 0}, engine::Color::White());
    row->LB_Username = LabelChild(root, "Title", "", 32, 4, {-40, 32, 0}, ink);
    row->LB_Desc = LabelChild(root, "Description", "", 24, 4, {-40, -8, 0}, ink);
    row->LB_TimeLeft = LabelChild(root, "TimeLeft", "", 24, 4, {-40, -44, 0}, engine::Color(0.6f, 0.25f, 0.1f, 1));
    engine::Sprite* get = SpriteChild(root, "Get", "button_green", 130, 64, 4, {235, 0, 0}, true);
    Translated(LabelChild(*get->GetGameObject(), "Label", "", 28, 5), BFUIFieldContents_MailItem::GetTextId);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// ---- view -----------------------------------------------------------------------------------

BFUIFieldContents_Mail* BFUIFieldContents_Mail::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_Mail>() : nullptr;
}

bool BFUIFieldContents_Mail::Initialize(BFMailTab& tab) {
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
  m_Tab = nullptr;
  Hide();
  BFObjectUtil::Destroy(GetGameObject());
}

void BFUIFieldContents_Mail::InitGrid() {
  UIReuseGrid* grid = m_ItemListGrid.Get();
  if (grid == nullptr || grid->IsInit()) return;
  engine::Ref<engine::ScrollView> scroll = m_ItemListScrollView;
  grid->InitData([scroll]() -> engine::GameObject* {
    BFUIFieldContents_MailItem* row = BFUIFieldContents_MailItem::Create();
    if (row == nullptr) {
      engine::LogError("lobby: a Mail tab row could not be made");
      return nullptr;
    }
    // The row's background drags the list.
    if (auto* drag = row->GetGameObject()->GetComponent<engine::DragScrollView>()) drag->SetScrollView(scroll.Get());
    return row->GetGameObject();
  });
  m_ItemViews.clear();
  for (int i = 0; i < grid->GetCellCount(); ++i)
    if (engine::GameObject* cell = grid->GetCell(i))
      m_ItemViews.emplace_back(cell->GetComponent<BFUIFieldContents_MailItem>());
}

BFUIFieldContents_MailItem* BFUIFieldContents_Mail::ItemView(int32_t mailId) const {
  for (const auto& row : m_ItemViews)
    if (BFUIFieldContents_MailItem* r = row.Get(); r && r->ID() == mailId && r->GetGameObject()->ActiveSelf()) return r;
  return nullptr;
}

void BFUIFieldContents_Mail::BuildMailList() {
  InitGrid();
  UIReuseGrid* grid = m_ItemListGrid.Get();
  if (grid != nullptr) grid->ClearItem(false, false);
  for (auto& row : m_ItemViews)
    if (BFUIFieldContents_MailItem* r = row.Get()) r->ClearData();
  m_Cells.clear();
  if (m_Tab != nullptr && grid != nullptr) {
    engine::Ref<BFUIFieldContents_Mail> self(this);
    for (const BFMailTab::Row& r : m_Tab->Rows()) {
      const MailEntry* mail = FindMail(r.MailID);
      if (mail == nullptr) continue;
      auto cell = std::make_shared<BFMailCellData>();
      cell->Mail = *mail;
      cell->Name = r.Name;
      cell->OnClick = [self](int32_t id) {
        if (BFUIFieldContents_Mail* view = self.Get()) view->OnClickMail(id);
      };
      grid->AddItem(cell.get(), false);
      m_Cells.push_back(std::move(cell));
    }
  }
  if (engine::ScrollView* scroll = m_ItemListScrollView.Get()) scroll->ResetPosition();
  if (grid != nullptr) grid->UpdateAllCellData();
  UpdateNoMail();
}

void BFUIFieldContents_Mail::UpdateNoMail() { BFObjectUtil::SetActive(m_noMail.Get(), m_Cells.empty()); }

void BFUIFieldContents_Mail::OnClickMail(int32_t mailId) {
  if (m_Tab == nullptr) return;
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
        view->BuildMailList();
        if (claim.Reward == nullptr) return;
        std::vector<RewardEntry> entries = BFGameUtil::ToRewardEntries(*claim.Reward);
        std::string title;
        if (const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
            claim.RewardDropID != 0 && drops)
          if (const auto* drop = drops->Datas.Find(claim.RewardDropID); drop && *drop) title = (*drop)->DisplayName;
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
      default:
        return;
    }
  });
}

void BFUIFieldContents_Mail::RegisterTemplates() {
  BFUIFieldContents_MailItem::RegisterTemplate();
  engine::Resources::RegisterTemplate(TemplatePath, [](engine::GameObject& root) {
    using namespace bf_widgets;
    auto* tab = root.AddComponent<BFUIFieldContents_Mail>();
    UIReuseScrollView* scroll = AddTabScrollList(root, engine::Color(0.93f, 0.95f, 0.98f, 1));
    scroll->SetDisableDragIfFits(true);
    // A hard edge: the grid keeps the rows inside the clip less its softness.
    scroll->GetPanel()->SetClipSoftness({0, 0});
    tab->m_ItemListScrollView = scroll;
    // The first row at the top of the clip.
    engine::GameObject* gridObject =
        Child(*scroll->GetGameObject(), "Grid", {0, 430 - BFUIFieldContents_MailItem::Height * 0.5f, 0});
    auto* grid = gridObject->AddComponent<UIReuseGrid>();
    grid->m_ReuseScrollView = scroll;
    grid->m_cellWidth = 640;
    grid->m_cellHeight = static_cast<int32_t>(BFUIFieldContents_MailItem::Height);
    tab->m_ItemListGrid = grid;
    engine::Label* none =
        Translated(LabelChild(root, "NoMail", "", 34, 3, {0, 0, 0}, engine::Color(0.4f, 0.4f, 0.45f, 1)), NoMailTextId);
    tab->m_noMail = none->GetGameObject();
    tab->m_LoadingGroup = Child(root, "Loading");
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
