/*
 * Shows a season's star chests as rows built from the item template, and collects their rewards.
 * Initialize makes the row objects once; UpdateStarChestRewardInfo then reads the player's stars
 * and chest indices, turns them into plain row states with ComputeRows and pushes those into the
 * row widgets. A get button calls back into the tab, which sends a request, shows the reward popup
 * and refreshes from player state again, so the widgets hold no progress of their own. The
 * controller creates the view during scene loading, shows it on entry and refreshes it when a
 * purchase brings a star ticket.
 */
#include "game/screens/lobby/field_star_tab.h"

#include <algorithm>
#include <memory>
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
#include "game/core/util.h"
#include "game/data/tag_categories.h"
#include "game/player/local_server.h"
#include "game/player/packets.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/popups/chest_reward_popup.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/purchase_popups.h"
#include "game/screens/popups/star_chest_popups.h"
#include "game/toolkit/ui_template_file.h"

// ---- rows -----------------------------------------------------------------------------------

std::vector<BFStarRowState> BFUIFieldContents_Star::ComputeRows(const BFChestCategory& chests,
                                                                const BFStarChestInput& in) {
  std::vector<BFStarRowState> rows;
  const int32_t s = in.Season;
  const int32_t last = chests.GetLastStarChestIndex();
  // Stars of earlier seasons, taken off the account totals to get progress within this one. In
  // season 2, with a last chest needing 100 stars, base is 200, so 230 total stars give a = 30.
  // The ticket's used stars in c are compared without this offset.
  const int32_t base = s * chests.GetLastStarChestMaxStarCount(s);
  const int32_t a = in.TotalStars - base;
  const int32_t b = in.NormalAccumUseStar - base;
  const int32_t c = in.TicketAccumUseStar;
  const int32_t n = in.NormalChestIndex;
  const int32_t t = in.TicketChestIndex;
  for (int32_t d = 0; d <= last; ++d) {
    BFStarRowState row;
    const std::shared_ptr<BFChestData> chest = chests.GetNewStarChestByIndex(d);
    const int32_t m = chests.GetStarChestMaxCount(d, s);
    const int32_t prev = d > 0 ? chests.GetStarChestMaxCount(d - 1, s) : 0;
    row.Index = d;
    row.NeededStars = m;
    row.Road = d == 0 ? StarRoadKind::Start : (d == last ? StarRoadKind::End : StarRoadKind::Road);
    // Each row's road covers just the stretch from the previous chest's need to its own. With
    // needs of 10 and 25 and 16 stars, row 0 is full and row 1 is (16 - 10) / (25 - 10) = 0.4. The
    // m > prev test avoids a division by zero; the fill then stays 0.
    if (a >= m)
      row.Fill = 1.0f;
    else if (m > prev)
      row.Fill = std::clamp(static_cast<float>(a - prev) / static_cast<float>(m - prev), 0.0f, 1.0f);
    row.NormalCollected = b >= m;
    // With a ticket held, the ticket road has to catch up first. At n = 3 and t = 2 the normal
    // reward of row 3 waits while the ticket reward of row 2 can be offered; at n = t = 3 row 3
    // can offer both, given enough stars.
    row.NormalGet = !row.NormalCollected && d == n && a >= m && (t >= n || !in.HasTicket);
    row.TicketLocked = !in.HasTicket;
    // Without a ticket both ticket flags keep their false defaults, so a locked slot never shows
    // as collected, whatever c holds.
    if (in.HasTicket) {
      row.TicketCollected = c >= m;
      row.TicketGet = !row.TicketCollected && n >= d && a >= m && t == d;
    }
    // A missing chest leaves the reward ids at 0, but its row is still added, so a row's position
    // in the result stays equal to its chest index.
    if (chest) {
      row.NormalRewardID = chest->NormalRewardID;
      row.TicketRewardID = chest->TicketRewardID;
    }
    rows.push_back(row);
  }
  return rows;
}

// The marker stands one row past the normal chest index. With lastIndex 9, a normalIndex of 3
// gives 4, 8 gives 9, and 9 gives -1.
int32_t BFUIFieldContents_Star::MarkerRow(int32_t lastIndex, int32_t normalIndex) {
  if (lastIndex < normalIndex + 1) return -1;
  return std::min(normalIndex + 1, lastIndex);
}

// ---- reward slot ----------------------------------------------------------------------------

void BFUIFieldContents_StarItemReward::Awake() {
  // Adding the handlers twice would run a click twice. The button groups must be assigned before
  // the first call: a null group is skipped, and the flag keeps later calls from binding it.
  if (m_Bound) return;
  m_Bound = true;
  engine::Ref<BFUIFieldContents_StarItemReward> self(this);
  auto bind = [&](engine::GameObject* o, void (BFUIFieldContents_StarItemReward::*handler)()) {
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    button->onClick.Add([self, handler] {
      if (BFUIFieldContents_StarItemReward* slot = self.Get()) (slot->*handler)();
    });
  };
  bind(m_GetButtonGroup.Get(), &BFUIFieldContents_StarItemReward::OnClickReward);
  bind(m_InfoButtonGroup.Get(), &BFUIFieldContents_StarItemReward::OnClickInfo);
}

// Get and Info are exact opposites, so a slot offers one of the two buttons at a time. The values
// are kept because the click handlers decide from them later, without asking the tab.
void BFUIFieldContents_StarItemReward::Set(int32_t index, int32_t neededStars, bool normal, bool get, bool collected,
                                           bool locked) {
  m_Index = index;
  m_NeededStars = neededStars;
  m_Normal = normal;
  m_Locked = locked;
  m_Collected = collected;
  BFObjectUtil::SetActive(m_AlreadyGetGroup.Get(), collected);
  BFObjectUtil::SetActive(m_LockGroup.Get(), locked);
  BFObjectUtil::SetActive(m_GetButtonGroup.Get(), get);
  BFObjectUtil::SetActive(m_InfoButtonGroup.Get(), !get);
}

void BFUIFieldContents_StarItemReward::OnClickReward() {
  if (m_OnGet) m_OnGet(m_Index, m_Normal);
}

void BFUIFieldContents_StarItemReward::OnClickInfo() {
  // The order matters: collected wins over the rest, then a normal or unlocked slot tells the
  // stars needed, which leaves the locked ticket slot to offer the ticket itself.
  if (m_Collected) {
    BFPopupHelper::ShowToast(BFUtil::Text(CollectedTextId));
  } else if (m_Normal || !m_Locked) {
    BFPopupHelper::ShowToast(BFPopupHelper::Format(BFUtil::Text(NeedStarsTextId), {std::to_string(m_NeededStars)}));
  } else {
    // This callback refreshes just the frame's title. The rows follow through the controller's
    // OnMessageProc, when the purchase message reports a star ticket.
    bool opened = BFPopup_BuyStarTicket::Open([] {
      if (BFUIFieldMain* frame = BFUIFieldMain::Get()) frame->UpdateStarRewardTitle();
    });
    if (!opened) engine::LogInfo("lobby: the star ticket popup is not available");
  }
}

// ---- row ------------------------------------------------------------------------------------

void BFUIFieldContents_StarItem::Set(const BFStarRowState& row, const std::function<void(int32_t, bool)>& onGet) {
  if (engine::Sprite* road = m_RoadOnSPrite.Get()) road->SetFillAmount(row.Fill);
  BFObjectUtil::SetActive(m_RoadStartSprite.Get(), row.Road == StarRoadKind::Start);
  BFObjectUtil::SetActive(m_RoadEndSprite.Get(), row.Road == StarRoadKind::End);
  if (engine::Label* label = m_NeedStarCountLabel.Get()) label->SetText(std::to_string(row.NeededStars));
  if (BFUIFieldContents_StarItemReward* normal = m_NormalItemUI.Get()) {
    // The callback is handed over on every refresh, so a slot has its collect call before its get
    // button is switched on. The normal slot is never locked.
    normal->m_OnGet = onGet;
    normal->Set(row.Index, row.NeededStars, true, row.NormalGet, row.NormalCollected, false);
  }
  if (BFUIFieldContents_StarItemReward* ticket = m_TicketItemUI.Get()) {
    ticket->m_OnGet = onGet;
    ticket->Set(row.Index, row.NeededStars, false, row.TicketGet, row.TicketCollected, row.TicketLocked);
  }
}

// ---- tab ------------------------------------------------------------------------------------

BFUIFieldContents_Star* BFUIFieldContents_Star::Get() { return BFSingleton<BFUIFieldContents_Star>::Instance(); }

// Repeated calls give back the registered tab rather than a second copy. The result is null when
// the template or its tab component is missing, and callers have to check it.
BFUIFieldContents_Star* BFUIFieldContents_Star::Create() {
  if (BFUIFieldContents_Star* tab = Get()) return tab;
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  auto* tab = copy ? copy->GetComponent<BFUIFieldContents_Star>() : nullptr;
  if (tab) BFSingleton<BFUIFieldContents_Star>::SetInstance(tab);
  return tab;
}

// Clears the registration alone; the tab object itself is not destroyed here.
void BFUIFieldContents_Star::FreeInstance() { BFSingleton<BFUIFieldContents_Star>::SetInstance(nullptr); }

void BFUIFieldContents_Star::Awake() {
  // The first tab to wake registers itself, so one that was not made through Create is found by
  // Get too. A later copy does not replace it.
  if (!Get()) BFSingleton<BFUIFieldContents_Star>::SetInstance(this);
}

void BFUIFieldContents_Star::OnDestroy() {
  // A copy that is not the registered tab must not clear the registration of the one in use.
  if (Get() == this) FreeInstance();
}

// Rows have to exist before the update, which fills and places them. The result is true even when
// no row could be made.
bool BFUIFieldContents_Star::Initialize() {
  CreateItems();
  UpdateUIState();
  return true;
}

void BFUIFieldContents_Star::Show() {
  BFObjectUtil::SetActive(GetGameObject(), true);
  UpdateUIState();
}

void BFUIFieldContents_Star::Hide() { BFObjectUtil::SetActive(GetGameObject(), false); }

void BFUIFieldContents_Star::CreateItems() {
  // Rows are made once and reused by every refresh. After a table problem the list stays empty, so
  // another Initialize tries again.
  if (!m_Rows.empty()) return;
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  const std::string problem = BFStarChestView::CheckTable(chests);
  if (!problem.empty()) {
    engine::LogError("lobby: {}", problem);
    return;
  }
  engine::GameObject* parent = m_StarChestInfoItemParent.Get();
  engine::ScrollView* scroll = m_ScrollView.Get();
  for (size_t i = 0; i < chests->NewStarChestList.size(); ++i) {
    engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(ItemTemplatePath));
    auto* row = copy ? copy->GetComponent<BFUIFieldContents_StarItem>() : nullptr;
    if (row == nullptr) continue;
    // Without the parent part the rows hang directly under the tab.
    copy->GetTransform()->SetParent((parent ? parent : GetGameObject())->GetTransform(), false);
    engine::SetLayerRecursive(copy, engine::kUiLayer);
    // The row's background drags the list.
    if (auto* drag = copy->GetComponent<engine::DragScrollView>()) drag->SetScrollView(scroll);
    m_Rows.push_back(row);
  }
}

// Refreshes the rows and also scrolls to the current chest. Use UpdateStarChestRewardInfo where
// the player's scroll position should stay.
void BFUIFieldContents_Star::UpdateUIState() {
  UpdateStarChestRewardInfo();
  engine::ScrollView* scroll = m_ScrollView.Get();
  if (scroll == nullptr) return;
  // MoveRelative below adds to the present position, so without this reset repeated calls would
  // add up.
  scroll->ResetPosition();
  // The current chest stands a little above the bottom of the clip.
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  const BFStarChestInput in =
      player ? BFStarChestView::ReadInput(*player, BFProgressQuery::TotalStarCount()) : BFStarChestInput{};
  // With a ticket the road that is behind counts, since its chest is the next to collect: normal 5
  // and ticket 3 scroll to 3.
  const int32_t current = in.HasTicket ? std::min(in.NormalChestIndex, in.TicketChestIndex) : in.NormalChestIndex;
  const float offset = m_HeightPerChestReward * static_cast<float>(current);
  engine::Panel* panel = scroll->GetPanel();
  const float clip = panel ? panel->ClipRegion().w : 0.0f;
  // With rows 100 apart, current chest 3, an adjustment of 50 and a clip of 600, the move is -(300
  // + 50 - 300) = -50. Near the ends of the road the bounds check then corrects the position.
  scroll->MoveRelative({0, -(offset + m_ScrollViewPositionAdjustPos - 0.5f * clip), 0});
  scroll->RestrictWithinBounds(true);
}

// Recomputes every row from player state and leaves the scroll alone. It does nothing until the
// chest table, the player and the rows are all there.
void BFUIFieldContents_Star::UpdateStarChestRewardInfo() {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  if (chests == nullptr || player == nullptr || m_Rows.empty()) return;
  const BFStarChestInput in = BFStarChestView::ReadInput(*player, BFProgressQuery::TotalStarCount());
  const std::vector<BFStarRowState> rows = ComputeRows(*chests, in);
  engine::Ref<BFUIFieldContents_Star> self(this);
  auto onGet = [self](int32_t index, bool normal) {
    if (BFUIFieldContents_Star* tab = self.Get()) tab->RequestChestReward(index, normal);
  };
  // States and widgets are paired by position, and the shorter list ends the loop. Row d sits at d
  // times the spacing, so row 0 is at the origin.
  for (size_t d = 0; d < rows.size() && d < m_Rows.size(); ++d) {
    BFUIFieldContents_StarItem* row = m_Rows[d].Get();
    if (row == nullptr) continue;
    row->GetTransform()->SetLocalPosition({0, m_HeightPerChestReward * static_cast<float>(d), 0});
    row->Set(rows[d], onGet);
  }
  if (engine::GameObject* marker = m_CurrStarCountTransform.Get()) {
    const int32_t at = MarkerRow(chests->GetLastStarChestIndex(), in.NormalChestIndex);
    BFObjectUtil::SetActive(marker, at >= 0);
    // Beside the road where the file places it, at the height of the chest reached.
    engine::Transform* t = marker->GetTransform();
    if (at >= 0) t->SetLocalPosition({t->LocalPosition().x, m_HeightPerChestReward * static_cast<float>(at), 0});
  }
}

// The request names just the kind of chest. The row index is not needed, as ComputeRows offers at
// most one normal and one ticket reward at a time.
void BFUIFieldContents_Star::RequestChestReward(int32_t /*index*/, bool normal) {
  engine::Ref<BFUIFieldContents_Star> self(this);
  BFRequestApi::GetStarChestReward(normal ? StarChestKind::Normal : StarChestKind::Ticket, [self](BFPacket& response) {
    if (BFUIFieldContents_Star* tab = self.Get()) tab->OnChestRewardResponse(response);
  });
}

void BFUIFieldContents_Star::OnChestRewardResponse(BFPacket& response) {
  // A failed response and one of another type end the same way: the failure popup, with no refresh
  // of the rows.
  const auto* chest = dynamic_cast<const GetStarChestRewardResponse*>(&response);
  if (!response.IsSuccess || chest == nullptr) {
    BFPopupHelper::ShowRequestFailedPopup();
    return;
  }
  std::vector<RewardEntry> entries = BFGameUtil::ToRewardEntries(chest->GrantResult);
  // Copied out so that the callback, which may run once the popup closes, does not reach back into
  // the response.
  const bool seasonEnded = chest->IsSeasonEnd;
  engine::Ref<BFUIFieldContents_Star> self(this);
  auto after = [self, seasonEnded] {
    if (BFUIFieldContents_Star* tab = self.Get()) tab->AfterRewardPopup(seasonEnded);
  };
  // The chest opens in its own popup; lines it cannot show fall back to the plain results.
  if (BFPopup_ItemChestReward::Open(ChestRewardKind::StarChest, entries, chest->RewardBundle, after)) return;
  // No entry or one goes to the single-item popup, two or more to the list.
  const bool shown = entries.size() < 2 ? BFPopupHelper::ShowFirstItemGetResult(entries, after)
                                        : BFPopupHelper::ShowItemListGetResult("", entries, after);
  // When no popup took the callback it runs here, so the refresh happens even with nothing to
  // show.
  if (!shown) after();
}

void BFUIFieldContents_Star::AfterRewardPopup(bool seasonEnded) {
  // Within a season the rows are redrawn in place. After a season's end the indices start over a
  // new road, so the title and the scroll position are refreshed as well.
  if (!seasonEnded) {
    UpdateStarChestRewardInfo();
    return;
  }
  engine::Ref<BFUIFieldContents_Star> self(this);
  auto refresh = [self] {
    if (BFUIFieldMain* frame = BFUIFieldMain::Get()) frame->UpdateStarRewardTitle();
    if (BFUIFieldContents_Star* tab = self.Get()) tab->UpdateUIState();
  };
  // Without the season popup the new season's road shows at once.
  if (!BFPopup_StarChestSeasonComplete::Open(refresh)) refresh();
}

// ---- templates ------------------------------------------------------------------------------

namespace {

constexpr const char* kStarFile = "ui/lobby/star.json";
constexpr const char* kStarItemFile = "ui/lobby/star_item.json";

// Builds one reward slot from the parts below the given name, such as "Normal/Get". A missing slot
// gives null, which the row's Set skips.
BFUIFieldContents_StarItemReward* BindSlot(engine::GameObject& root, const std::string& name) {
  engine::GameObject* o = BFLobbyTemplates::Part(root, name, kStarItemFile);
  if (o == nullptr) return nullptr;
  auto* reward = o->AddComponent<BFUIFieldContents_StarItemReward>();
  reward->m_GetButtonGroup = BFLobbyTemplates::Part(root, name + "/Get", kStarItemFile);
  reward->m_InfoButtonGroup = BFLobbyTemplates::Part(root, name + "/Info", kStarItemFile);
  reward->m_AlreadyGetGroup = BFLobbyTemplates::Part(root, name + "/Collected", kStarItemFile);
  reward->m_LockGroup = BFLobbyTemplates::Part(root, name + "/Lock", kStarItemFile);
  return reward;
}

}  // namespace

void BFUIFieldContents_Star::RegisterTemplates() {
  // The tab with the road's spacing: one chest row every `heightPerChestReward`, the current one
  // `scrollViewPositionAdjustPos` above the middle of the list once scrolled to.
  bf_widgets::RegisterUiComponent("LobbyStarTab", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    auto* tab = object.AddComponent<BFUIFieldContents_Star>();
    return r.Number("heightPerChestReward", tab->m_HeightPerChestReward, true) &&
           r.Number("scrollViewPositionAdjustPos", tab->m_ScrollViewPositionAdjustPos, true);
  });
  bf_widgets::RegisterUiTemplateFile(kStarItemFile, ItemTemplatePath, [](engine::GameObject& root) {
    auto* row = root.AddComponent<BFUIFieldContents_StarItem>();
    row->m_RoadOnSPrite = BFLobbyTemplates::PartComponent<engine::Sprite>(root, "RoadOn", kStarItemFile);
    row->m_RoadStartSprite = BFLobbyTemplates::Part(root, "RoadStart", kStarItemFile);
    row->m_RoadEndSprite = BFLobbyTemplates::Part(root, "RoadEnd", kStarItemFile);
    row->m_NeedStarCountLabel = BFLobbyTemplates::PartComponent<engine::Label>(root, "Need", kStarItemFile);
    row->m_NormalItemUI = BindSlot(root, "Normal");
    row->m_TicketItemUI = BindSlot(root, "Ticket");
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
  bf_widgets::RegisterUiTemplateFile(kStarFile, TemplatePath, [](engine::GameObject& root) {
    // The file's "LobbyStarTab" component may have put the tab here already, with its spacing
    // read. A second tab would keep a spacing of 0 and stack all rows on one spot.
    auto* tab = root.GetComponent<BFUIFieldContents_Star>();
    if (tab == nullptr) tab = root.AddComponent<BFUIFieldContents_Star>();
    tab->m_ScrollView = BFLobbyTemplates::PartComponent<engine::ScrollView>(root, "ScrollView", kStarFile);
    tab->m_StarChestInfoItemParent = BFLobbyTemplates::Part(root, "ScrollView/Rows", kStarFile);
    tab->m_CurrStarCountTransform = BFLobbyTemplates::Part(root, "ScrollView/Rows/Current", kStarFile);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// ---- controller -----------------------------------------------------------------------------

bool BFFieldStarController::OnInit() {
  // Paired with the unregistering in OnRelease; both must name the same message.
  RegistReceiver(PurchaseDoneMessage::Id);
  return true;
}

void BFFieldStarController::OnRelease() {
  UnregistReceiver(PurchaseDoneMessage::Id);
  if (BFUIFieldContents_Star* view = m_View.Get()) view->Release();
  m_View = nullptr;
}

void BFFieldStarController::OnEnter(FieldContentsType /*previous*/) {
  // Show runs the full update, so each entry reads the player's progress anew and scrolls to the
  // current chest.
  if (BFUIFieldContents_Star* view = m_View.Get()) view->Show();
}

void BFFieldStarController::OnLeave(FieldContentsType /*next*/) {
  if (BFUIFieldContents_Star* view = m_View.Get()) view->DeactiveEffectAll();
}

void BFFieldStarController::AddLoadFunctions(BFSceneLoadFunctionList& functions) {
  // The handler holds a plain pointer to this controller, which must therefore live until the load
  // list has run.
  functions.Add(SceneLoadHandler("BFFieldStarController.LoadView",
                                 [this](SceneLoadArgs args) { return LoadView(std::move(args)); }));
}

engine::Routine BFFieldStarController::LoadView(SceneLoadArgs /*args*/) {
  BFUIFieldContents_Star* view = BFUIFieldContents_Star::Create();
  if (view != nullptr) {
    BFUIFieldMain* frame = GetFieldMain();
    if (engine::Transform* parent = frame ? frame->GetFieldContentsParent(FieldContentsType::Star) : nullptr)
      view->SetParent(parent);
    // The view is placed under its parent before its rows are built, and stored last. Until m_View
    // is set, entering the tab and purchase messages do nothing.
    view->Initialize();
    m_View = view;
  } else {
    // Loading still goes on after this; the other handlers test m_View and skip their work.
    engine::LogError("lobby: the Star tab's screen could not be made");
  }
  co_return;
}

void BFFieldStarController::OnMessageProc(const BFUIMessagePtr& message) {
  if (message == nullptr || message->MessageId() != PurchaseDoneMessage::Id) return;
  const auto* done = dynamic_cast<const PurchaseDoneMessage*>(message.get());
  BFUIFieldContents_Star* view = m_View.Get();
  // Other purchases leave the rows as they are. A ticket unlocks the ticket slots and can change
  // which chest is current, hence the full update with its scroll.
  if (view != nullptr && done != nullptr && done->Reward.StarTicket > 0) view->UpdateUIState();
}
