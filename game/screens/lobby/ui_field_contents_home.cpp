/*
 * Runs the lobby's Home screen: it picks the Play button and level text, switches between the
 * normal view and kitchen editing, and plays the reward flight after a cleared stage.
 * RegisterTemplate makes the screen's template known, HomeBehaviour fills the component's
 * references from it, and Create makes the single instance. A visit goes through Initialize, Show
 * and Release. The kitchen's edit mode decides which buttons are visible, while m_DirectPlaying
 * marks a running flight, during which the star count belongs to the flight and chest refreshes
 * are skipped.
 */
#include "game/screens/lobby/ui_field_contents_home.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/input/box_collider.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/input_locker.h"
#include "game/core/message_bus.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/other_categories.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/data/tutorial_records.h"
#include "game/player/account_logic.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/presentation/effects/effect_system.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/lobby/kitchen_ui.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/lobby/lobby_widgets.h"
#include "game/screens/lobby/star_chest_info.h"
#include "game/screens/lobby/ui_field_left_bar.h"
#include "game/screens/lobby/ui_field_main.h"
#include "game/screens/lobby/ui_field_star_chest.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/ui_template_file.h"

// The local values are reset after the new parent is set, because they are relative to that
// parent.
void BFUIFieldContents::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

// ---- kitchen button and character balloon ---------------------------------------------------

namespace {

// The rewind between the two plays makes a balloon shown again during or after its fade begin from
// the start.
void RestartFade(engine::TweenAlpha* tween) {
  if (tween == nullptr) return;
  tween->PlayForward();
  tween->ResetToBeginning();
  tween->PlayForward();
}

}  // namespace

void BFUIFieldKitchenShowButton::Initialize() {
  BFObjectUtil::SetActive(m_Balloon.Get(), false);
  m_BalloonShown = false;
}

void BFUIFieldKitchenShowButton::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

// Refreshes the icon alone. CloseKitchen uses this, so that leaving the kitchen does not use up
// the visit's one hint balloon.
void BFUIFieldKitchenShowButton::UpdateGuideIcon() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  BFObjectUtil::SetActive(m_GuideGroup.Get(), player != nullptr && BFProgressQuery::CanBuyKitchenDeco(*player));
}

void BFUIFieldKitchenShowButton::UpdateUIState() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  const bool canBuy = player != nullptr && BFProgressQuery::CanBuyKitchenDeco(*player);
  BFObjectUtil::SetActive(m_GuideGroup.Get(), canBuy);
  // `!canBuy` must stay first: it covers a missing player, so *player is read only when there is
  // one. The balloon shows once after each Initialize, and only while the open decorations number
  // at most MaxOpenDecosForHint.
  if (!canBuy || m_BalloonShown || BFProgressQuery::OpenDecorationCount(*player) > MaxOpenDecosForHint) return;
  m_BalloonShown = true;
  BFObjectUtil::SetActive(m_Balloon.Get(), true);
  RestartFade(m_twBalloonAlpha.Get());
}

void BFUIFieldKitchenChatacterBalloon::Initialize() { BFObjectUtil::SetActive(m_BalloonObject.Get(), false); }

void BFUIFieldKitchenChatacterBalloon::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFUIFieldKitchenChatacterBalloon::ShowBalloon(const std::string& text) {
  if (engine::Label* label = m_BalloonLabel.Get()) label->SetText(text);
  BFObjectUtil::SetActive(m_BalloonObject.Get(), true);
  RestartFade(m_twBalloonAlpha.Get());
}

// ---- Home screen ----------------------------------------------------------------------------

BFUIFieldContents_Home* BFUIFieldContents_Home::Get() { return BFSingleton<BFUIFieldContents_Home>::Instance(); }

// Returns the existing screen if there is one. If no copy can be made, or the copy lacks the
// component, the result is null and no instance is set here.
BFUIFieldContents_Home* BFUIFieldContents_Home::Create() {
  if (BFUIFieldContents_Home* home = Get()) return home;
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  auto* home = copy ? copy->GetComponent<BFUIFieldContents_Home>() : nullptr;
  if (home) BFSingleton<BFUIFieldContents_Home>::SetInstance(home);
  return home;
}

// Only forgets the registered pointer; the screen's object is not destroyed by this.
void BFUIFieldContents_Home::FreeInstance() { BFSingleton<BFUIFieldContents_Home>::SetInstance(nullptr); }

std::string BFUIFieldContents_Home::LevelText(int32_t nextLevel, bool allCleared) {
  if (allCleared) return BFUtil::Text(AllClearedTextId);
  return BFPopupHelper::Format("{0} {1}", {BFUtil::Text(LevelTextId), std::to_string(nextLevel)});
}

// The cleared state wins over any stage type. Otherwise a null type, meaning the stage could not
// be found, and type 0 both give Normal, while every other value gives Hard.
BFUIFieldContents_Home::StartButton BFUIFieldContents_Home::ChooseStartButton(bool allCleared,
                                                                              const int32_t* nextStageType) {
  if (allCleared) return StartButton::Infinite;
  return nextStageType != nullptr && *nextStageType != 0 ? StartButton::Hard : StartButton::Normal;
}

void BFUIFieldContents_Home::Awake() {
  if (!Get()) BFSingleton<BFUIFieldContents_Home>::SetInstance(this);
  // The handlers are added once; a second pass would make a single tap run them twice.
  if (m_Bound) return;
  m_Bound = true;
  // The handlers keep this Ref and look the screen up when the tap comes, instead of holding a raw
  // pointer to it.
  engine::Ref<BFUIFieldContents_Home> self(this);
  for (engine::GameObject* o :
       {m_NormalStageStartButton.Get(), m_HardStageStartButton.Get(), m_InfiniteStageStartButton.Get()}) {
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) continue;
    button->onClick.Add([self] {
      if (BFUIFieldContents_Home* home = self.Get()) home->OnClickLevelStart();
    });
  }
  auto bind = [&](engine::GameObject* o, void (BFUIFieldContents_Home::*handler)()) {
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    button->onClick.Add([self, handler] {
      if (BFUIFieldContents_Home* home = self.Get()) (home->*handler)();
    });
  };
  bind(m_KitchenShowButton.Get() ? m_KitchenShowButton->GetGameObject() : nullptr,
       &BFUIFieldContents_Home::OnClickKitchenShow);
  bind(m_KitchenCloseButton.Get(), &BFUIFieldContents_Home::OnClickKitchenClose);
}

void BFUIFieldContents_Home::OnDestroy() {
  // Another copy of the screen may be the registered one, and destroying this copy must not
  // unregister it.
  if (Get() == this) FreeInstance();
}

bool BFUIFieldContents_Home::Initialize(PlayCallback onPlay, std::function<void()> onStarChest) {
  SetActive(true);
  m_OnPlay = std::move(onPlay);
  m_OnStarChest = std::move(onStarChest);
  if (BFUIFieldStarChest* chest = m_StarChest.Get()) chest->Initialize(m_OnStarChest);
  if (BFUIFieldMainUI_LeftBar* bar = m_LeftBar.Get()) bar->Initialize();
  BFObjectUtil::SetActive(m_ClearRewdrdParticleSystem.Get(), false);
  // This and the particle switch above also undo what a flight cut short by Release left behind:
  // Release stops the routine before it can lower the Play panel and hide the particles.
  if (engine::Panel* panel = m_LevelStartButtonPalen.Get()) panel->SetUseSortingOrder(false);
  // Beside the kitchen button once there is a kitchen, else in the middle.
  if (engine::GameObject* group = m_StageStartTransform.Get())
    group->GetTransform()->SetLocalPosition(
        {BFKitchenUI::IsCanMakeKitchen() ? m_StatgeStartButtonLeftPosOffsetX : m_StageStartMiddleX, 0, 0});
  m_DirectPlaying = false;
  m_KitchenTalk.clear();
  if (BFKitchenUI* kitchen = m_KitchenUI.Get()) {
    engine::Ref<BFUIFieldContents_Home> self(this);
    kitchen->Initialize(
        [self] {
          if (BFUIFieldContents_Home* home = self.Get()) home->StartLevelFromKitchen();
        },
        [self](const std::string& text) {
          if (BFUIFieldContents_Home* home = self.Get()) home->ShowKitchenBalloon(text);
        });
  }
  if (BFUIFieldKitchenShowButton* show = m_KitchenShowButton.Get()) show->Initialize();
  if (BFUIFieldKitchenChatacterBalloon* balloon = m_KitchenBalloon.Get()) balloon->Initialize();
  // Comes after the kitchen's own Initialize, since the choice of buttons depends on whether the
  // kitchen is in edit mode.
  ShowKitchenButtons();
  return true;
}

// Reads progress anew each time, so a level cleared since the last visit changes both the text and
// the Play button. Initialize must come first, as it sets the callbacks and resets the hint
// balloon that this may show.
void BFUIFieldContents_Home::Show() {
  SetActive(true);
  RefreshStageLevel();
  SelectStartButton();
  UpdateStarChestUI();
  if (BFUIFieldStarChest* chest = m_StarChest.Get()) chest->ShowParticle();
  if (BFUIFieldMainUI_LeftBar* bar = m_LeftBar.Get())
    if (bar->IsPossibleMenuOpenAlarm()) bar->ShowMenuOpenAlarm();
  // This decides whether the kitchen button is visible, so it comes before the test below. A
  // hidden button skips its update and keeps the hint for a later Show.
  ShowKitchenButtons();
  if (BFUIFieldKitchenShowButton* show = m_KitchenShowButton.Get())
    if (show->GetGameObject()->ActiveSelf()) show->UpdateUIState();
}

void BFUIFieldContents_Home::ShowKitchenBalloon(const std::string& text) {
  m_KitchenTalk = text;
  if (BFUIFieldKitchenChatacterBalloon* balloon = m_KitchenBalloon.Get()) balloon->ShowBalloon(text);
}

bool BFUIFieldContents_Home::IsKitchenEditMode() const {
  const BFKitchenUI* kitchen = m_KitchenUI.Get();
  return kitchen != nullptr && kitchen->IsKitchenEditMode();
}

void BFUIFieldContents_Home::UpdateKitchenUITouchScale() {
  if (BFKitchenUI* kitchen = m_KitchenUI.Get()) kitchen->UpdateScale();
}

// Makes the buttons match the edit mode: while editing, only the close button remains, and the
// kitchen button, Play panel and left bar are hidden. Call it after each change of that mode.
// Outside it, the kitchen button also needs a kitchen that can be made.
void BFUIFieldContents_Home::ShowKitchenButtons() {
  const bool edit = IsKitchenEditMode();
  if (BFUIFieldKitchenShowButton* show = m_KitchenShowButton.Get())
    show->SetActive(!edit && BFKitchenUI::IsCanMakeKitchen());
  BFObjectUtil::SetActive(m_KitchenCloseButton.Get(), edit);
  if (engine::Panel* panel = m_LevelStartButtonPalen.Get()) BFObjectUtil::SetActive(panel->GetGameObject(), !edit);
  if (BFUIFieldMainUI_LeftBar* bar = m_LeftBar.Get()) BFObjectUtil::SetActive(bar->GetGameObject(), !edit);
}

void BFUIFieldContents_Home::OnClickKitchenShow() {
  BFKitchenUI* kitchen = m_KitchenUI.Get();
  // Edit mode would hide the Play panel that a running flight has raised, so the tap is ignored
  // until the flight is over.
  if (kitchen == nullptr || !BFKitchenUI::IsCanMakeKitchen() || m_DirectPlaying) return;
  HideStarChestParticle();
  kitchen->ShowEditMode();
  ShowKitchenButtons();
}

void BFUIFieldContents_Home::OnClickKitchenClose() {
  // Read before closing, because CloseKitchen ends the edit mode. The tutorial trigger goes out
  // only when this button really closed the kitchen; StartLevelFromKitchen calls CloseKitchen
  // directly and posts none.
  const bool wasOpen = IsKitchenEditMode();
  CloseKitchen();
  if (!wasOpen) return;
  auto trigger = std::make_shared<TutorialTriggerMessage>();
  trigger->TriggerKind = TutorialStartConditionType::KitchenExitTutorial;
  BFMessageHelper::PostNow(trigger);
}

void BFUIFieldContents_Home::StartLevelFromKitchen() {
  CloseKitchen();
  StartRoutine(DelayedLevelEnter());
}

engine::Routine BFUIFieldContents_Home::DelayedLevelEnter() {
  // The kitchen closes in sight before the stage-enter popup opens over it.
  BFInputLocker* locker = BFInputLocker::Instance();
  // Taps are held back during the wait, so no other button can act between the closing kitchen and
  // the level start.
  if (locker) locker->DirectLock(KitchenLevelEnterLockKey);
  co_await engine::WaitForSeconds{std::max(0.0f, m_LevelEnterKitchenDelayTime)};
  co_await engine::NextFrame{};
  // Unlocked before the start is called, so that whatever m_OnPlay opens can take input at once.
  if (locker) locker->DirectUnLock(KitchenLevelEnterLockKey);
  OnClickLevelStart();
}

void BFUIFieldContents_Home::CloseKitchen() {
  const bool wasOpen = IsKitchenEditMode();
  if (BFKitchenUI* kitchen = m_KitchenUI.Get()) kitchen->HideEditMode();
  // The buttons follow the edit mode, so they are refreshed after HideEditMode. The steps below
  // undo OnClickKitchenShow and are left out if the kitchen was not open, as when
  // StartLevelFromKitchen runs outside edit mode.
  ShowKitchenButtons();
  if (!wasOpen) return;
  if (BFUIFieldStarChest* chest = m_StarChest.Get()) chest->ShowParticle();
  if (BFUIFieldKitchenShowButton* show = m_KitchenShowButton.Get()) show->UpdateGuideIcon();
}

void BFUIFieldContents_Home::Hide() { SetActive(false); }

void BFUIFieldContents_Home::Release() {
  // Comes first, so that neither the delayed level start nor the reward flight resumes on a
  // released screen. A stopped routine never reaches its own unlock, which is why both keys are
  // handled here; a stopped flight does not call its `end` either.
  StopAllRoutines();
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(KitchenLevelEnterLockKey);
  // Nothing of the lobby sparkles on over the loading screen.
  BFUIFieldParticleObject::SetActiveAll(false);
  if (m_DirectPlaying) {
    // A visit that ends during the flight must not leave the input locked.
    if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(DirectLockKey);
    m_DirectPlaying = false;
  }
  if (BFUIFieldStarChest* chest = m_StarChest.Get()) chest->Release();
  if (BFUIFieldMainUI_LeftBar* bar = m_LeftBar.Get()) bar->Release();
  if (BFKitchenUI* kitchen = m_KitchenUI.Get()) kitchen->Release();
  // Drops the callbacks together with whatever they captured. A start tap after this finds
  // m_OnPlay empty and does nothing until the next Initialize.
  m_OnPlay = {};
  m_OnStarChest = {};
  SetActive(false);
}

void BFUIFieldContents_Home::UpdateUI() {
  if (BFUIFieldMainUI_LeftBar* bar = m_LeftBar.Get()) bar->ShowUI();
  UpdateStarChestUI();
}

void BFUIFieldContents_Home::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

bool BFUIFieldContents_Home::GetActive() const { return GetGameObject()->ActiveSelf(); }

// The first label can stand for all three, because RefreshStageLevel gives each the same text. The
// static empty string lets a reference be returned when that label is missing.
const std::string& BFUIFieldContents_Home::LevelLabelText() const {
  static const std::string none;
  engine::Label* label = m_StageLevelLabelList[0].Get();
  return label ? label->Text() : none;
}

void BFUIFieldContents_Home::RefreshStageLevel() {
  int32_t level = BFProgressQuery::NextStageLevel();
  // A next level of 0 is shown as level 1.
  if (level == 0) level = 1;
  const bool allCleared = BFProgressQuery::BestClearStageLevel() >= GameConstants::MaxStageLevel;
  const std::string text = LevelText(level, allCleared);
  for (auto& l : m_StageLevelLabelList)
    if (engine::Label* label = l.Get()) {
      label->SetText("");
      label->SetText(text);
    }
}

void BFUIFieldContents_Home::SelectStartButton() {
  const bool allCleared = BFProgressQuery::BestClearStageLevel() >= GameConstants::MaxStageLevel;
  int32_t type = 0;
  // Stays null when the field, the stage table or the stage is missing, and ChooseStartButton then
  // falls back to Normal. `type` is declared outside the block so the pointer is still valid at
  // that call.
  const int32_t* stageType = nullptr;
  if (!allCleared) {
    std::shared_ptr<BFFieldData> field = BFAccountLogic::GetLevelField(BFProgressQuery::NextStageLevel());
    BFStageCategory* stages = BFSingleton<BFStageCategory>::Instance();
    std::shared_ptr<BFStageData> stage = field && stages ? stages->GetStageByUID(field->StageMapUID) : nullptr;
    if (stage) {
      type = static_cast<int32_t>(stage->StageType);
      stageType = &type;
    }
  }
  m_Shown = ChooseStartButton(allCleared, stageType);
  BFObjectUtil::SetActive(m_NormalStageStartButton.Get(), m_Shown == StartButton::Normal);
  BFObjectUtil::SetActive(m_HardStageStartButton.Get(), m_Shown == StartButton::Hard);
  BFObjectUtil::SetActive(m_InfiniteStageStartButton.Get(), m_Shown == StartButton::Infinite);
}

// Shared by the three Play buttons and the kitchen's delayed start. Without a player or weapon
// module the callback gets weapon id 0.
void BFUIFieldContents_Home::OnClickLevelStart() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  const BFEquipWeaponModule* weapon = player ? player->GetModule<BFEquipWeaponModule>() : nullptr;
  if (m_OnPlay) m_OnPlay(weapon ? weapon->GetEquipWeaponUID() : 0);
}

// Keeps the screen's own count and the chest's label together. The flight steps from m_ShownStars,
// so changing only the label would make the next landing star jump back.
void BFUIFieldContents_Home::SetStarCount(int32_t stars) {
  m_ShownStars = stars;
  if (BFUIFieldStarChest* chest = m_StarChest.Get()) chest->SetStarChestStarCount(stars);
}

void BFUIFieldContents_Home::UpdateStarChestUI() {
  // A refresh in mid-flight would replace the count that the landing stars are still raising.
  if (m_DirectPlaying) return;
  BFUIFieldStarChest* chest = m_StarChest.Get();
  if (chest != nullptr) chest->UpdateUI();
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // Stars of a flight still to come are left out: a total of 120 with 5 pending gives 115.
  m_ShownStars = player != nullptr ? BFStarChestView::ShownStars(*player) : 0;
}

void BFUIFieldContents_Home::HideStarChestParticle() {
  if (BFUIFieldStarChest* chest = m_StarChest.Get()) chest->HideParticle();
}

void BFUIFieldContents_Home::EnterDailyPuzzle() {
  if (BFUIFieldMainUI_LeftBar* bar = m_LeftBar.Get())
    if (BFFieldMainUI_LeftBarObjectDailyPuzzle* daily = bar->m_DailyPuzzle.Get()) daily->EnterDailyPuzzle();
}

void BFUIFieldContents_Home::PlayStageClearRewardDirect(int32_t gold, int32_t stars, std::function<void()> end) {
  StartRoutine(RewardDirectRoutine(gold, stars, std::move(end)));
}

// Locks input, raises the Play panel, sends gold and stars off from the start point, waits, then
// puts everything back and calls `end`. Release can stop it at any of its waits and then does the
// unlocking itself.
engine::Routine BFUIFieldContents_Home::RewardDirectRoutine(int32_t gold, int32_t stars, std::function<void()> end) {
  // Set before the first wait, so that a chest refresh in the next frame already leaves the count
  // alone.
  m_DirectPlaying = true;
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectLock(DirectLockKey);
  if (engine::Panel* panel = m_LevelStartButtonPalen.Get()) {
    panel->SetUseSortingOrder(true);
    panel->SetSortingOrder(panel->Depth() + DirectSortingOrder);
  }
  BFObjectUtil::SetActive(m_ClearRewdrdParticleSystem.Get(), true);
  co_await engine::NextFrame{};

  engine::GameObject* start = m_ClearRewardStartTransform.Get();
  const engine::Vector3 from = start ? start->GetTransform()->Position() : GetTransform()->Position();
  if (gold > 0) BFUIGoodsInfo::PlayGoldDirect(from, gold, 1.0f, {});
  // The total already includes the stars just won, so the count starts lower and climbs back. With
  // a total of 120 and 5 stars it starts at 115 and each landing adds one.
  const int32_t total = BFProgressQuery::TotalStarCount();
  SetStarCount(total - stars);
  // The stars fly to the chest on the goods bar's effects, each counted (with the chest's bounce
  // and sound) as it lands.
  BFIngameEffectSystem* effects = stars > 0 ? BFUIGoodsInfo::GetEffectFactory() : nullptr;
  BFUIFieldStarChest* chest = m_StarChest.Get();
  if (effects != nullptr && chest != nullptr) {
    engine::Ref<BFUIFieldContents_Home> self(this);
    effects->PlayStarIncDirect(from, chest->GetStarIconWorldPos(), stars, [self, total](int landed) {
      BFUIFieldContents_Home* home = self.Get();
      // Several stars can land in one call, and each gets its own step. The test against the total
      // keeps the count from passing it, even if more landings are reported than stars were won.
      for (int i = 0; i < landed && home != nullptr && home->m_ShownStars < total; ++i) home->OnStarArrived();
    });
  } else {
    // With no stars, no effects or no chest there is nothing to count up, so the final number is
    // set at once.
    SetStarCount(total);
  }
  // The wait follows the particle time, not the last landing. A star that lands later can still be
  // counted, because its callback does not depend on this routine. A negative time counts as zero.
  co_await engine::WaitForSeconds{std::max(0.0f, m_ClearRewardParticleHideTime)};
  co_await engine::NextFrame{};

  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(DirectLockKey);
  BFObjectUtil::SetActive(m_ClearRewdrdParticleSystem.Get(), false);
  if (engine::Panel* panel = m_LevelStartButtonPalen.Get()) {
    panel->SetUseSortingOrder(false);
    panel->SetSortingOrder(0);
  }
  // The flag falls and the input is unlocked before `end` runs, so the caller can refresh the
  // chest or go on to the next step from there.
  m_DirectPlaying = false;
  if (end) end();
}

void BFUIFieldContents_Home::OnStarArrived() {
  BFUIFieldStarChest* chest = m_StarChest.Get();
  // On a hidden screen, or without a chest, a landing star changes nothing and makes no sound.
  if (!GetActive() || chest == nullptr) return;
  SetStarCount(m_ShownStars + 1);
  chest->PlayStarCountLabelAnim();
  chest->PlayScaleTween();
  chest->PlayStarIncSound();
}

// ---- template -------------------------------------------------------------------------------

namespace {

constexpr const char* kHomeFile = "ui/lobby/home.json";
// Built into the Home screen's "StarChest" by its file.
constexpr const char* kStarChestFile = "ui/lobby/star_chest.json";
constexpr const char* kLeftBarFile = "ui/lobby/left_bar.json";
constexpr const char* kKitchenFile = "ui/lobby/kitchen.json";

// Connects a freshly built template to its component by looking parts up by path. Kitchen, star
// chest and left bar are bound from files of their own; the balloon and the kitchen button get
// their components here.
void HomeBehaviour(engine::GameObject& root) {
  auto part = [&root](const char* path) { return BFLobbyTemplates::Part(root, path, kHomeFile); };
  auto* home = root.GetComponent<BFUIFieldContents_Home>();
  if (home == nullptr) {
    // The missing component is logged and then added, so the binding below has something to fill;
    // the button offset then keeps its default.
    engine::LogError("{}: the root needs the \"Home\" component", kHomeFile);
    home = root.AddComponent<BFUIFieldContents_Home>();
  }
  // The kitchen is the scenery, drawn below the frame's panel.
  if (engine::GameObject* o = part("Kitchen")) {
    BFKitchenUI* kitchen = BFKitchenUI::Bind(*o, kKitchenFile);
    home->m_KitchenUI = kitchen;
    home->m_SampleModelSprite = kitchen->m_CharacterModel;
  }
  // The star chest, the reward flights' target.
  if (engine::GameObject* o = part("StarChest")) home->m_StarChest = BFUIFieldStarChest::Bind(*o, kStarChestFile);
  // The character's speech balloon, over its head.
  if (engine::GameObject* talk = part("KitchenBalloon")) {
    auto* balloon = talk->AddComponent<BFUIFieldKitchenChatacterBalloon>();
    balloon->m_BalloonObject = part("KitchenBalloon/Balloon");
    balloon->m_BalloonLabel =
        BFLobbyTemplates::PartComponent<engine::Label>(root, "KitchenBalloon/Balloon/Text", kHomeFile);
    balloon->m_twBalloonAlpha =
        BFLobbyTemplates::PartComponent<engine::TweenAlpha>(root, "KitchenBalloon/Balloon", kHomeFile);
    home->m_KitchenBalloon = balloon;
  }
  if (engine::GameObject* o = part("LeftBar")) home->m_LeftBar = BFUIFieldMainUI_LeftBar::Bind(*o, kLeftBarFile);
  // The Play buttons, on a panel of their own above the reward flight.
  home->m_LevelStartButtonPalen = BFLobbyTemplates::PartComponent<engine::Panel>(root, "LevelStart", kHomeFile);
  home->m_StageStartTransform = part("LevelStart/StageStart");
  // The authored x is saved here, before Initialize moves the group. It is the position used while
  // no kitchen can be made.
  if (engine::GameObject* group = home->m_StageStartTransform.Get())
    home->m_StageStartMiddleX = group->GetTransform()->LocalPosition().x;
  const char* starts[3] = {"LevelStart/StageStart/NormalStart", "LevelStart/StageStart/HardStart",
                           "LevelStart/StageStart/InfiniteStart"};
  // Paths, slots and labels share one order: normal, hard, infinite. Changing one list alone would
  // connect a button to the wrong slot.
  engine::Ref<engine::GameObject>* slots[3] = {&home->m_NormalStageStartButton, &home->m_HardStageStartButton,
                                               &home->m_InfiniteStageStartButton};
  for (size_t i = 0; i < 3; ++i) {
    *slots[i] = part(starts[i]);
    home->m_StageLevelLabelList[i] =
        BFLobbyTemplates::PartComponent<engine::Label>(root, std::string(starts[i]) + "/Level", kHomeFile);
  }
  if (engine::GameObject* show = part("KitchenShow")) {
    auto* showButton = show->AddComponent<BFUIFieldKitchenShowButton>();
    showButton->m_GuideGroup = part("KitchenShow/Guide");
    // The hint: a star pointing at the button, once a visit while a decoration can be bought;
    // seen for a few seconds, then it fades.
    showButton->m_Balloon = part("KitchenShow/Balloon");
    showButton->m_twBalloonAlpha =
        BFLobbyTemplates::PartComponent<engine::TweenAlpha>(root, "KitchenShow/Balloon", kHomeFile);
    // The delay keeps the balloon fully visible for HintBalloonSeconds before the fade sets in.
    if (engine::TweenAlpha* fade = showButton->m_twBalloonAlpha.Get())
      fade->SetDelay(BFUIFieldKitchenShowButton::HintBalloonSeconds);
    home->m_KitchenShowButton = showButton;
  }
  home->m_KitchenCloseButton = part("KitchenClose");
  home->m_ClearRewardStartTransform = part("ClearRewardStart");
  if (engine::GameObject* particle = part("ClearRewardParticle")) {
    home->m_ClearRewdrdParticleSystem = particle;
    // Puts the reward particles on the shared list, so that SetActiveAll in Release switches them
    // off with the others.
    particle->AddComponent<BFUIFieldParticleObject>();
  }
  // Runs after the parts are bound, so that what was added under the root gets the UI layer as
  // well.
  engine::SetLayerRecursive(&root, engine::kUiLayer);
  // Panels came after some of the widgets below them: those look for theirs again.
  engine::Widget::NotifyParentChanged(&root);
}

}  // namespace

// Registers the component names the screen's file relies on, and then the file itself under
// TemplatePath, the path Create loads. The "Home" reader takes the x that the Play buttons use
// beside the kitchen button.
void BFUIFieldContents_Home::RegisterTemplate() {
  BFUIFieldStarChest::RegisterComponent();
  bf_widgets::RegisterUiComponent("Home", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    auto* home = object.AddComponent<BFUIFieldContents_Home>();
    return r.Number("playBesideKitchenX", home->m_StatgeStartButtonLeftPosOffsetX, true);
  });
  bf_widgets::RegisterUiTemplateFile(kHomeFile, TemplatePath, HomeBehaviour);
}
