/*
 * Runs the lobby's column of shortcut buttons, from finding their objects to showing, laying out
 * and opening them. Bind attaches the components and fills the bar's references, and Initialize
 * must follow before the bar's show and update passes do anything. The bar calls the base class's
 * public methods, which check the initialised flag where needed and hand over to each kind's own
 * hooks. Taps take another path: BindButton leads them to OnEnter, which opens a popup or a stage.
 * Player state is read afresh on each call, while per-frame checks and repeating calls keep the
 * roulette and quest buttons current.
 */
#include "game/screens/lobby/ui_field_left_bar.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/repeating_call.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/quest_progress.h"
#include "game/player/reward_grant.h"
#include "game/screens/common/stage_entry.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/lobby/lobby_widgets.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/purchase_popups.h"
#include "game/screens/popups/quest_popup.h"
#include "game/screens/popups/roulette_popup.h"
#include "game/services/network_util.h"
#include "game/toolkit/transform_util.h"

namespace {

// Looked up on each use and not cached; the callers here handle a null result.
BFPlayerState* Player() { return BFSingleton<BFPlayerState>::Instance(); }

// Each popup takes only its own kind of request.
template <class Request>
void OpenPopup() {
  // Both callbacks are empty, so nothing here reacts to how the popup ends. A refused request
  // leaves only a log line.
  auto request = std::make_shared<Request>();
  const BFPopupType type = request->PopupType();
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  if (!BFPopupHelper::RequestPopup(request))
    engine::LogInfo("lobby: popup {} is not available", static_cast<int>(type));
}

}  // namespace

// ---- base -----------------------------------------------------------------------------------

void BFFieldMainUI_LeftBarObject::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

bool BFFieldMainUI_LeftBarObject::IsActive() const { return GetGameObject()->ActiveSelf(); }

// The flag goes up before the hook runs and stays up even if the hook returns false. The bar
// ignores the result.
bool BFFieldMainUI_LeftBarObject::Initialize() {
  m_Initialized = true;
  return OnInitialize();
}

// Unlike Show, Hide and UpdateUI, this calls its hook without checking the flag, so OnRelease must
// cope with an object that was never initialised or is released twice.
void BFFieldMainUI_LeftBarObject::Release() {
  m_Initialized = false;
  OnRelease();
}

void BFFieldMainUI_LeftBarObject::Show() {
  if (m_Initialized) OnShow();
}

void BFFieldMainUI_LeftBarObject::Hide() {
  if (!m_Initialized) return;
  // The hook runs while the object is still in its earlier active state; the roulette uses it to
  // stop its countdown before the object goes inactive.
  OnHide();
  SetActive(false);
}

void BFFieldMainUI_LeftBarObject::UpdateUI() {
  if (m_Initialized) OnUpdateUI();
}

void BFFieldMainUI_LeftBarObject::BindButton() {
  // A second Awake or a repeated call must not add a second handler, or one tap would open the
  // target twice. The flag is set before the lookup, so the search happens once even when no
  // button is found.
  if (m_Bound) return;
  m_Bound = true;
  auto* button = GetGameObject()->GetComponentInChildren<engine::Button>(true);
  if (button == nullptr) return;
  // The handler holds a Ref and checks it at each click instead of keeping a raw this pointer.
  engine::Ref<BFFieldMainUI_LeftBarObject> self(this);
  button->onClick.Add([self] {
    if (BFFieldMainUI_LeftBarObject* o = self.Get()) o->OnClickEnter();
  });
}

// ---- daily puzzle ---------------------------------------------------------------------------

void BFFieldMainUI_LeftBarObjectDailyPuzzle::OnShow() {
  // Also serves as the update hook, so each refresh of the bar evaluates the open state again.
  BFObjectUtil::SetActive(m_RootObject.Get(), BFAccountLogic::IsDailyPuzzleOpen());
}

void BFFieldMainUI_LeftBarObjectDailyPuzzle::EnterDailyPuzzle() {
  engine::GameObject* root = m_RootObject.Get();
  if (root == nullptr || !root->ActiveSelf()) return;
  // Filled in by GetDailyPuzzleField; it decides below whether the stage is launched as a random
  // or a normal daily field.
  bool isRandom = false;
  std::shared_ptr<BFFieldData> field = BFAccountLogic::GetDailyPuzzleField(isRandom);
  IBFStageEntry* entry = IBFStageEntry::Get();
  // Both the field and the stage entry are needed; lacking either, the tap ends with a log line
  // and no launch.
  if (field == nullptr || entry == nullptr) {
    engine::LogInfo("lobby: no daily stage to enter");
    return;
  }
  BFStageLaunchRequest request;
  request.StageKind = StageKind::Daily;
  request.DailyFieldType = isRandom ? DailyFieldType::Random : DailyFieldType::Normal;
  request.StageMapUID = field->StageMapUID;
  // The daily stage is entered with weapon slot 0: the chosen weapon is not passed on.
  request.WeaponUID = 0;
  entry->EnterStage(request, false, [](bool) {});
}

// ---- daily reward ---------------------------------------------------------------------------

int32_t BFFieldMainUI_LeftBarObjectDailyReward::ViewDay(int32_t index, bool accepted, int32_t rows) {
  // With 7 rows, index 6 already accepted gives 7, which wraps to 0, while index 2 accepted gives
  // 3. The remainder keeps the sign of a negative day, so index -3 not accepted gives -3 and is
  // raised to 0.
  const int32_t day = index + (accepted ? 1 : 0);
  if (rows <= 0) return day;
  const int32_t wrapped = day % rows;
  return wrapped < 0 ? 0 : wrapped;
}

void BFFieldMainUI_LeftBarObjectDailyReward::OnUpdateUI() {
  const BFContentsCommonCategory* common = BFSingleton<BFContentsCommonCategory>::Instance();
  // Without the common table the threshold is 0. With a threshold of 10, a best cleared level of 9
  // hides the button and 10 shows it.
  const int32_t start = common ? common->DailyRewardStartStageLevel : 0;
  SetActive(BFProgressQuery::BestClearStageLevel() >= start);
}

void BFFieldMainUI_LeftBarObjectDailyReward::OnEnter() {
  BFPlayerState* player = Player();
  const BFSessionModule* session = player ? player->GetModule<BFSessionModule>() : nullptr;
  // No player or no session module means no popup. A missing reward table does not stop it: rows
  // becomes 0 and ViewDay returns the day unwrapped.
  if (session == nullptr) return;
  const BFDailyRewardCategory* table = BFSingleton<BFDailyRewardCategory>::Instance();
  const int32_t rows = table ? static_cast<int32_t>(table->RewardList.size()) : 0;
  BFPopupHelper::ShowDailyRewardPopup(ViewDay(session->TodayDailyRewardIdx, session->DailyRewardAccepted, rows), false,
                                      {});
}

// ---- more games ----------------------------------------------------------------------------

void BFFieldMainUI_LeftBarObjectMoreGame::OnEnter() {
  if (!BFNetworkUtil::IsInternetReachable()) BFPopupHelper::ShowToast567298();
}

// ---- quest ----------------------------------------------------------------------------------

void BFFieldMainUI_LeftBarObjectQuest::OnEnable() {
  // Enabling can happen more than once, so the earlier repeat is stopped first; otherwise each
  // enable would leave one more running.
  StopInvoke();
  engine::Ref<BFFieldMainUI_LeftBarObjectQuest> self(this);
  m_Repeat = engine::StartRepeating(*this, GuideRepeatSeconds, [self] {
    if (BFFieldMainUI_LeftBarObjectQuest* q = self.Get()) q->UpdateGuideIcon();
  });
}

// Must accept a handle that was never started, since the first OnEnable calls it before any repeat
// exists.
void BFFieldMainUI_LeftBarObjectQuest::StopInvoke() { StopRoutine(m_Repeat); }

void BFFieldMainUI_LeftBarObjectQuest::UpdateUIState() {
  BFPlayerState* player = Player();
  // A missing player counts as not idle and hides the button. The reward marker is left as it is
  // then and is refreshed when the button shows again.
  if (player == nullptr || !BFProgressQuery::IsQuestIdle(*player)) {
    BFObjectUtil::SetActive(m_RootObject.Get(), false);
    return;
  }
  BFObjectUtil::SetActive(m_RootObject.Get(), true);
  UpdateGuideIcon();
}

// Called by the repeat ten times a second, so the marker follows a newly earned or collected
// reward without a refresh of the bar.
void BFFieldMainUI_LeftBarObjectQuest::UpdateGuideIcon() {
  BFPlayerState* player = Player();
  BFObjectUtil::SetActive(m_GetRewardButtonGroup.Get(), player != nullptr && BFProgressQuery::HasQuestReward(*player));
}

bool BFFieldMainUI_LeftBarObjectQuest::SetActiveRootObject(bool active) {
  engine::GameObject* root = m_RootObject.Get();
  // A missing root reports no change, as does a root already in the wanted state. The bar relies
  // on this to lay out the grid on a transition and not on every frame.
  if (root == nullptr || root->ActiveSelf() == active) return false;
  root->SetActive(active);
  return true;
}

bool BFFieldMainUI_LeftBarObjectQuest::GetActiveRootObject() const {
  const engine::GameObject* root = m_RootObject.Get();
  return root != nullptr && root->ActiveSelf();
}

void BFFieldMainUI_LeftBarObjectQuest::OnEnter() {
  BFPlayerState* player = Player();
  if (player != nullptr && player->GetModule<BFQuestModule>() != nullptr) OpenPopup<QuestInfoPopupRequest>();
}

// ---- roulette -------------------------------------------------------------------------------

void BFFieldMainUI_LeftBarRoulette::OnShow() {
  if (BFGameUtil::IsRouletteAvailable()) {
    BFObjectUtil::SetActive(m_RootObject.Get(), true);
    // The time is written at once so that the label does not show old text until the first repeat.
    UpdateTime();
    UpdateInvoke();
  } else {
    StopInvoke();
    BFObjectUtil::SetActive(m_RootObject.Get(), false);
  }
}

void BFFieldMainUI_LeftBarRoulette::UpdateTime() {
  const int64_t wait = BFGameUtil::RouletteWaitSec();
  // Waiting means no ad spins left or time still to run. With a count of 2 and a wait of 90 the
  // countdown shows and the sprites are grey; with 2 and 0 the label is off, the sprites are
  // coloured, and the free marker depends on the full check.
  const bool waiting = BFAccountLogic::RewardAdsRouletteCount() <= 0 || wait > 0;
  if (engine::Label* label = m_Label.Get()) {
    label->SetEnabled(waiting);
    if (waiting) label->SetText(BFUtil::FormatCountdown(wait));
  }
  for (auto& s : m_RouletteSpriteList)
    if (engine::Sprite* sprite = s.Get()) sprite->SetGrey(waiting);
  BFObjectUtil::SetActive(m_FreeGroup.Get(), !waiting && BFGameUtil::IsRewardAdsRouletteFull());
}

void BFFieldMainUI_LeftBarRoulette::UpdateInvoke() {
  // Show and the bar's Update can both reach this, so the old repeat is stopped to keep a single
  // one per button.
  StopInvoke();
  engine::Ref<BFFieldMainUI_LeftBarRoulette> self(this);
  m_Repeat = engine::StartRepeating(*this, CountdownRepeatSeconds, [self] {
    if (BFFieldMainUI_LeftBarRoulette* r = self.Get()) r->UpdateTime();
  });
}

void BFFieldMainUI_LeftBarRoulette::StopInvoke() { StopRoutine(m_Repeat); }

bool BFFieldMainUI_LeftBarRoulette::SetActiveRootObject(bool active) {
  engine::GameObject* root = m_RootObject.Get();
  if (root == nullptr || root->ActiveSelf() == active) return false;
  root->SetActive(active);
  return true;
}

bool BFFieldMainUI_LeftBarRoulette::GetActiveRootObject() const {
  const engine::GameObject* root = m_RootObject.Get();
  return root != nullptr && root->ActiveSelf();
}

void BFFieldMainUI_LeftBarRoulette::OnEnter() { BFPopup_Roulette::Open(); }

void BFFieldMainUI_LeftBarObject::ShowMenuAlarm() {
  if (m_Initialized) OnShowMenuAlarm();
}

// Default for the kinds, none of which overrides it here. The button component itself decides
// whether its alarm may play.
void BFFieldMainUI_LeftBarObject::OnShowMenuAlarm() {
  BFUIMenuOpenButton* button = GetGameObject()->GetComponentInChildren<BFUIMenuOpenButton>(true);
  if (button != nullptr && button->IsPossiblePlayMenuOpenAlarm()) button->PlayMenuOpenAlarm();
}

// ---- one-time offer -------------------------------------------------------------------------

void BFFieldMainUI_LeftBarStartBundleBuy::UpdatePosition(bool top) {
  engine::GameObject* item = m_BundleItemObj.Get();
  engine::GameObject* slot = top ? m_TopParent.Get() : m_BottomParent.Get();
  // Moves the one item between two fixed slots; if either object is missing it stays where it is.
  if (item != nullptr && slot != nullptr) BFTransformUtil::AttachChild(slot->GetTransform(), item->GetTransform());
}

// The offer disappears at the next show pass after the purchase is done; its update hook does
// nothing.
void BFFieldMainUI_LeftBarStartBundleBuy::OnShow() { SetActive(!BFProgressQuery::IsOnlyonePurchaseDone()); }

void BFFieldMainUI_LeftBarStartBundleBuy::OnEnter() { OpenPopup<AdsBuyInducePopupRequest>(); }

// ---- bar ------------------------------------------------------------------------------------

void BFUIFieldMainUI_LeftBar::Initialize() {
  // Must be set before Refresh, because ShowUI and UpdateAllUI return at once while it is false.
  m_Initialized = true;
  for (auto& o : m_LeftBarObjectContainer)
    if (BFFieldMainUI_LeftBarObject* object = o.Get()) object->Initialize();
  Refresh();
}

void BFUIFieldMainUI_LeftBar::Refresh() {
  // ShowUI already lays out the grid, but UpdateAllUI can then show or hide the daily reward
  // button, so the last layout is the one that counts.
  ShowUI();
  UpdateAllUI();
  RepositionGrid();
}

void BFUIFieldMainUI_LeftBar::ShowUI() {
  if (!m_Initialized) return;
  for (auto& o : m_LeftBarObjectContainer)
    if (BFFieldMainUI_LeftBarObject* object = o.Get()) object->Show();
  RepositionGrid();
}

void BFUIFieldMainUI_LeftBar::UpdateAllUI() {
  if (!m_Initialized) return;
  for (auto& o : m_LeftBarObjectContainer)
    if (BFFieldMainUI_LeftBarObject* object = o.Get()) object->UpdateUI();
}

void BFUIFieldMainUI_LeftBar::RepositionGrid() {
  ++m_RepositionCount;
  if (engine::Grid* grid = m_Grid.Get()) grid->Reposition();
  // Follows every layout because the offer's place depends on which buttons are active.
  UpdateBundlePosition();
}

void BFUIFieldMainUI_LeftBar::UpdateBundlePosition() {
  BFFieldMainUI_LeftBarStartBundleBuy* bundle = m_BundleBuy.Get();
  if (bundle == nullptr) return;
  auto active = [](const auto& ref) { return ref.Get() != nullptr && ref.Get()->IsActive(); };
  // The More-games button sits in the same column, so the top slot is free only without it.
  const bool top =
      !active(m_LeftBarDailyReward) && !active(m_LeftBarQuest) && !active(m_LeftBarRoulette) && !active(m_MoreGame);
  // The bottom slot is the cell right under the column's last button, which keeps the offer
  // clear of the Play button below the column.
  engine::Grid* grid = m_Grid.Get();
  engine::GameObject* slot = bundle->m_BottomParent.Get();
  if (!top && grid != nullptr && slot != nullptr) {
    engine::Transform* column = grid->GetTransform();
    // Counts active children of the column, whatever their kind, so the daily puzzle button takes
    // up a cell here although it plays no part in the test for top.
    int shown = 0;
    for (int i = 0; i < column->ChildCount(); ++i)
      if (column->GetChild(i)->GetGameObject()->ActiveSelf()) ++shown;
    const engine::Vector3 origin = column->LocalPosition();
    // With the column at y 100, a cell height of 80 and three buttons shown, the slot lands at 100
    // - 240 = -140. The column's local position is reused as the slot's, so both parents need the
    // same origin and scale.
    slot->GetTransform()->SetLocalPosition({origin.x, origin.y - grid->CellHeight() * static_cast<float>(shown), 0});
  }
  bundle->UpdatePosition(top);
}

void BFUIFieldMainUI_LeftBar::ShowMenuOpenAlarm() {
  for (auto& o : m_LeftBarObjectContainer)
    if (BFFieldMainUI_LeftBarObject* object = o.Get()) object->ShowMenuAlarm();
}

bool BFUIFieldMainUI_LeftBar::IsPossibleMenuOpenAlarm() const {
  for (const auto& o : m_LeftBarObjectContainer)
    if (const BFFieldMainUI_LeftBarObject* object = o.Get(); object && object->IsPossibleShowMenUOpenAlarm())
      return true;
  return false;
}

void BFUIFieldMainUI_LeftBar::Release() {
  // Stops later show and update passes from the bar; Initialize turns them on again. Each button
  // is released too, which ends the roulette's countdown.
  m_Initialized = false;
  for (auto& o : m_LeftBarObjectContainer)
    if (BFFieldMainUI_LeftBarObject* object = o.Get()) object->Release();
}

void BFUIFieldMainUI_LeftBar::Update() {
  // Availability can change while the lobby is open, so it is polled here. The block runs only on
  // a change, and a button that has just appeared gets its time and a new repeat before the grid
  // closes up or makes room.
  if (BFFieldMainUI_LeftBarRoulette* roulette = m_LeftBarRoulette.Get())
    if (roulette->SetActiveRootObject(BFGameUtil::IsRouletteAvailable())) {
      if (roulette->GetActiveRootObject()) {
        roulette->UpdateTime();
        roulette->UpdateInvoke();
      }
      RepositionGrid();
    }
  BFPlayerState* player = Player();
  if (BFFieldMainUI_LeftBarObjectQuest* quest = m_LeftBarQuest.Get())
    if (quest->SetActiveRootObject(player != nullptr && BFProgressQuery::IsQuestIdle(*player))) {
      if (quest->GetActiveRootObject()) quest->UpdateUIState();
      RepositionGrid();
    }
}

// ---- template -------------------------------------------------------------------------------

namespace {

// The visible root of a button is the kind's own object, so a hidden button leaves no gap in the
// grid; its menu-open alarm sits over its corner, hidden until a menu asks for it.
template <class T>
T* LeftButton(engine::GameObject& root, const std::string& path, std::string_view file) {
  engine::GameObject* o = BFLobbyTemplates::Part(root, path, file);
  // A missing part yields null instead of a half-built button, and Bind then skips that kind.
  if (o == nullptr) return nullptr;
  T* kind = o->AddComponent<T>();
  auto* menu = o->AddComponent<BFUIMenuOpenButton>();
  menu->m_MenuOpenAlarmGroup = BFLobbyTemplates::Part(root, path + "/MenuOpenAlarm", file);
  if (engine::GameObject* alarm = menu->m_MenuOpenAlarmGroup.Get())
    menu->m_MenuOpenAlarmTween = alarm->GetComponent<engine::TweenScale>();
  return kind;
}

}  // namespace

BFUIFieldMainUI_LeftBar* BFUIFieldMainUI_LeftBar::Bind(engine::GameObject& root, std::string_view file) {
  auto* bar = root.AddComponent<BFUIFieldMainUI_LeftBar>();
  bar->m_Grid = BFLobbyTemplates::PartComponent<engine::Grid>(root, "Grid", file);
  auto* roulette = LeftButton<BFFieldMainUI_LeftBarRoulette>(root, "Grid/0_Roulette", file);
  if (roulette != nullptr) {
    // The root is the component's own object, so switching the root and calling SetActive on the
    // component change the same state, the one the grid count reads.
    roulette->m_RootObject = roulette->GetGameObject();
    roulette->m_RouletteSpriteList.push_back(roulette->GetGameObject()->GetComponent<engine::Sprite>());
    roulette->m_Label = BFLobbyTemplates::PartComponent<engine::Label>(root, "Grid/0_Roulette/Time", file);
    roulette->m_FreeGroup = BFLobbyTemplates::Part(root, "Grid/0_Roulette/Free", file);
  }
  auto* quest = LeftButton<BFFieldMainUI_LeftBarObjectQuest>(root, "Grid/1_Quest", file);
  if (quest != nullptr) {
    quest->m_RootObject = quest->GetGameObject();
    quest->m_GetRewardButtonGroup = BFLobbyTemplates::Part(root, "Grid/1_Quest/GetReward", file);
  }
  auto* daily = LeftButton<BFFieldMainUI_LeftBarObjectDailyReward>(root, "Grid/2_DailyReward", file);
  auto* puzzle = LeftButton<BFFieldMainUI_LeftBarObjectDailyPuzzle>(root, "Grid/3_DailyPuzzle", file);
  if (puzzle != nullptr) puzzle->m_RootObject = puzzle->GetGameObject();
  auto* moreGame = LeftButton<BFFieldMainUI_LeftBarObjectMoreGame>(root, "Grid/4_MoreGame", file);
  // The offer's two slots: above the grid while the grid is empty, else below it.
  BFFieldMainUI_LeftBarStartBundleBuy* bundle = nullptr;
  if (engine::GameObject* bundleObject = BFLobbyTemplates::Part(root, "Bundle", file)) {
    bundle = bundleObject->AddComponent<BFFieldMainUI_LeftBarStartBundleBuy>();
    bundle->m_BundleItemObj = BFLobbyTemplates::Part(root, "Bundle/Item", file);
    bundle->m_TopParent = BFLobbyTemplates::Part(root, "Bundle/Top", file);
    bundle->m_BottomParent = BFLobbyTemplates::Part(root, "Bundle/Bottom", file);
  }
  // These typed references may be null, so their users check them first.
  bar->m_LeftBarRoulette = roulette;
  bar->m_LeftBarQuest = quest;
  bar->m_LeftBarDailyReward = daily;
  bar->m_DailyPuzzle = puzzle;
  bar->m_BundleBuy = bundle;
  bar->m_MoreGame = moreGame;
  // Collects the kinds as base pointers and drops the missing ones. This order is also the order
  // in which the bar initialises, shows, updates and releases them.
  for (BFFieldMainUI_LeftBarObject* o :
       std::initializer_list<BFFieldMainUI_LeftBarObject*>{roulette, quest, daily, puzzle, moreGame, bundle})
    if (o != nullptr) bar->m_LeftBarObjectContainer.emplace_back(o);
  return bar;
}
