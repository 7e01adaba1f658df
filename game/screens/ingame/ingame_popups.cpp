/*
 * Runs the pause, failed and clear popups of a stage, and the quest bar that the clear popup
 * animates. Each popup finds its parts by path in OnInitialize, accepts just its own request type
 * in CanShow, and holds that request in m_Request from OnShow until OnHide. The player's choice
 * goes out through the request's callbacks or through Confirm. Pausing stops game time, which has
 * to run again however the popup ends. The clear popup counts up stars, then gold, and holds back
 * a press on Continue or Close until the gold is counted.
 */
#include "game/screens/ingame/ingame_popups.h"

#include <algorithm>

#include "engine/motion/animator.h"
#include "engine/renderers/skinned_rig.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/widget.h"
#include "game/core/input_locker.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/data/content_records.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/player/progress_query.h"

#include <fmt/format.h>
#include "game/player/option_store.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/presentation/sound/sound_options.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/purchase_popups.h"

namespace {

// The clear popup's character draws over the window's frame (1) and under its labels (3+).
constexpr int kCharacterOrder = 2;

// Returns null without logging when the path is absent. The popups test the labels, sprites and
// groups they read before using them, so a tree that lacks an optional part still shows the rest.
engine::GameObject* At(const engine::Component* c, std::string_view path) {
  const engine::Transform* t = c->GetTransform()->Find(path);
  return t ? t->GetGameObject() : nullptr;
}

template <typename T>
T* ComponentAt(const engine::Component* c, std::string_view path) {
  engine::GameObject* o = At(c, path);
  return o ? o->GetComponent<T>() : nullptr;
}

// Connects the button at the path to a method of the popup; the popup may be gone by then.
template <typename Popup>
void Bind(Popup* popup, std::string_view path, void (Popup::*method)()) {
  // A path with no button is skipped silently: the popup works on, but nothing calls that method
  // from a click.
  auto* button = ComponentAt<engine::Button>(popup, path);
  if (!button) return;
  engine::Ref<Popup> self(popup);
  button->onClick.Add([self, method] {
    if (Popup* p = self.Get()) (p->*method)();
  });
}

// Null while there is no player state or wallet module; callers treat that as no infinite hearts
// and no gold.
const BFHeartWalletModule* Wallet() {
  const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  return player ? player->GetModule<BFHeartWalletModule>() : nullptr;
}

}  // namespace

// ---- pause ----------------------------------------------------------------------------------

bool BFPopup_IngamePause::OnInitialize() {
  // The game's time stands still while this popup shows, so its close must not wait on it.
  m_CloseInRealTime = true;
  // The "On" child of each sound button doubles as the button's state: active means the sound is
  // on. The click handlers read it back to decide which way to toggle.
  m_SfxOnOffButton = At(this, "Window/Sfx/On");
  m_BgmOnOffButton = At(this, "Window/Bgm/On");
  m_GiveUpQuestionGroup = At(this, "Question");
  m_GiveUpQuestionLabel = ComponentAt<engine::Label>(this, "Question/Text");
  m_GiveUpHeartGroup = At(this, "Window/GiveUpHeart");
  m_GiveUpNoHeartGroup = At(this, "Window/GiveUpNoHeart");
  m_GiveUpQuestionGroupForQuest = At(this, "QuestQuestion");
  m_MissionIconGroup = ComponentAt<BFUIMissionIconGroup>(this, "Window/Missions");
  Bind(this, "Window/Close", &BFPopup_IngamePause::OnClickClose);
  Bind(this, "Window/Bgm", &BFPopup_IngamePause::OnClickBgmOnOff);
  Bind(this, "Window/Sfx", &BFPopup_IngamePause::OnClickSfxOnOff);
  Bind(this, "Window/GiveUpHeart", &BFPopup_IngamePause::OnClickGiveUp);
  Bind(this, "Window/GiveUpNoHeart", &BFPopup_IngamePause::OnClickGiveUpNoHeart);
  Bind(this, "Question/Ok", &BFPopup_IngamePause::OnClickGiveupOk);
  Bind(this, "Question/Cancel", &BFPopup_IngamePause::OnClickGiveupCancel);
  HideQuestions();
  return true;
}

// OnShow uses the cast request without a null check, so a request of another type has to be turned
// away here.
bool BFPopup_IngamePause::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<IngamePausePopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_IngamePause::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::dynamic_pointer_cast<IngamePausePopupRequest>(request);
  // The popup object can be shown again after a hide, so a question left open the last time is
  // closed before the new state is drawn.
  HideQuestions();
  UpdateUIState();
  // A scale of 0 stops game time. OnHide and GiveUp both set it back to 1; any new way out of this
  // popup has to pass through one of them.
  BFTimeUtil::SetTimeScale(0.0f);
  return true;
}

void BFPopup_IngamePause::UpdateUIState() {
  if (BFUIMissionIconGroup* group = m_MissionIconGroup.Get()) group->Initialize(&m_Request->MissionTargets);
  RefreshSoundButtons();
  // Exactly one of the two give-up buttons shows. The heart button needs a stage that is not daily
  // and a move already made; a daily stage, or a stage with no move yet, gets the button that
  // gives up at once.
  const bool daily = m_Request->PlayMode == StageMode::Daily;
  BFObjectUtil::SetActive(m_GiveUpHeartGroup.Get(), !daily && m_Request->HasMoved);
  BFObjectUtil::SetActive(m_GiveUpNoHeartGroup.Get(), daily || !m_Request->HasMoved);
}

void BFPopup_IngamePause::RefreshSoundButtons() {
  bool musicMuted = false, effectsMuted = false;
  // The running sound manager is asked first, and the stored option only when there is no manager.
  // With neither, both sounds count as on.
  if (BFSoundManager* sound = BFSoundManager::Instance()) {
    musicMuted = sound->BGMMute();
    effectsMuted = sound->UIMute();
  } else if (BFOptionManager* options = BFSingleton<BFOptionManager>::Instance()) {
    musicMuted = options->GetSoundOption().MasterBGMMute;
    effectsMuted = options->GetSoundOption().SFXMute;
  }
  BFObjectUtil::SetActive(m_BgmOnOffButton.Get(), !musicMuted);
  BFObjectUtil::SetActive(m_SfxOnOffButton.Get(), !effectsMuted);
}

void BFPopup_IngamePause::OnClickBgmOnOff() {
  // The current state is read from the icon, so RefreshSoundButtons must follow each toggle. With
  // the icon active, muted is false and the music is switched off; with it inactive, muted is true
  // and the music is switched on.
  const bool muted = m_BgmOnOffButton && !m_BgmOnOffButton->ActiveSelf();
  if (BFOptionManager* options = BFSingleton<BFOptionManager>::Instance())
    BFSoundOptions::SetMusicMuted(*options, !muted);
  else if (BFSoundManager* sound = BFSoundManager::Instance())
    sound->SetBGMMute(!muted);
  RefreshSoundButtons();
}

void BFPopup_IngamePause::OnClickSfxOnOff() {
  // Works like the music toggle, with the effects icon as the state.
  const bool muted = m_SfxOnOffButton && !m_SfxOnOffButton->ActiveSelf();
  if (BFOptionManager* options = BFSingleton<BFOptionManager>::Instance())
    BFSoundOptions::SetEffectsMuted(*options, !muted);
  else if (BFSoundManager* sound = BFSoundManager::Instance())
    sound->SetUIMute(!muted);
  RefreshSoundButtons();
}

void BFPopup_IngamePause::OnClickGiveUp() {
  const BFHeartWalletModule* wallet = Wallet();
  // With infinite hearts there is no cost to confirm, so the question is skipped. Otherwise the
  // question opens and OnClickGiveupOk does the giving up.
  if (wallet && wallet->IsInfiniteHeart()) {
    GiveUp();
    return;
  }
  if (engine::Label* l = m_GiveUpQuestionLabel.Get())
    l->SetText(BFPopupHelper::Format(BFUtil::Text(GiveUpQuestionTextId), {"1"}));
  BFObjectUtil::SetActive(m_GiveUpQuestionGroup.Get(), true);
}

void BFPopup_IngamePause::OnClickGiveupOk() {
  HideQuestions();
  GiveUp();
}

void BFPopup_IngamePause::OnClickGiveupCancel() { HideQuestions(); }

void BFPopup_IngamePause::OnClickGiveUpNoHeart() { GiveUp(); }

void BFPopup_IngamePause::GiveUp() {
  // Time runs again before the callback, so whatever the callback starts does not begin at scale
  // 0.
  BFTimeUtil::SetTimeScale(1.0f);
  if (m_Request && m_Request->OnGiveUp) {
    // The callback may hide this popup, and OnHide drops m_Request together with the function
    // stored in it. The local copy stays alive until the call returns.
    std::function<void()> giveUp = m_Request->OnGiveUp;
    giveUp();
  }
}

void BFPopup_IngamePause::OnClickClose() { Close(false); }

bool BFPopup_IngamePause::IsQuestionShown() const {
  return (m_GiveUpQuestionGroup && m_GiveUpQuestionGroup->ActiveSelf()) ||
         (m_GiveUpQuestionGroupForQuest && m_GiveUpQuestionGroupForQuest->ActiveSelf());
}

void BFPopup_IngamePause::HideQuestions() {
  BFObjectUtil::SetActive(m_GiveUpQuestionGroup.Get(), false);
  BFObjectUtil::SetActive(m_GiveUpQuestionGroupForQuest.Get(), false);
}

// Back first closes an open question and keeps the popup; only a press with no question open goes
// on to the base class.
bool BFPopup_IngamePause::OnBackKey() {
  if (IsShow() && IsQuestionShown()) {
    HideQuestions();
    return true;
  }
  return BFPopupObject::OnBackKey();
}

void BFPopup_IngamePause::OnHide() {
  // Covers the ways of closing that do not touch the time scale themselves, such as OnClickClose.
  // After GiveUp it merely sets 1 again.
  BFTimeUtil::SetTimeScale(1.0f);
  m_Request.reset();
}

// ---- failed ---------------------------------------------------------------------------------

bool BFPopup_IngameFailed::OnInitialize() {
  m_HeartCountLabel = ComponentAt<engine::Label>(this, "Window/Continue/Moves");
  m_RevivalCostLabel = ComponentAt<engine::Label>(this, "Window/Continue/Gold/Cost");
  m_RevivalCostLabel2 = ComponentAt<engine::Label>(this, "Window/Continue/Gold/Cost2");
  m_LevelLabels = {ComponentAt<engine::Label>(this, "Window/Normal/Level"),
                   ComponentAt<engine::Label>(this, "Window/Hard/Level"),
                   ComponentAt<engine::Label>(this, "Window/Daily/Level")};
  // The order matters: UpdateUIState uses StageDifficulty as an index into this list, so 0 shows
  // "Window/Normal", 1 "Window/Hard" and 2 "Window/Daily".
  m_DifficultyContainers = {At(this, "Window/Normal"), At(this, "Window/Hard"), At(this, "Window/Daily")};
  m_AdsRevivalGoods_Gold = At(this, "Window/Continue/Gold");
  m_AdsRevivalGoods_ContinueTicket = At(this, "Window/Continue/Ticket");
  m_AdsRevivalGoodsContinueTicketCountLabel = ComponentAt<engine::Label>(this, "Window/Continue/Ticket/Count");
  m_MissionIconGroup = ComponentAt<BFUIMissionIconGroup>(this, "Window/Missions");
  Bind(this, "Window/Continue", &BFPopup_IngameFailed::OnClickContinue);
  Bind(this, "Window/Retry", &BFPopup_IngameFailed::OnClickShowRetry);
  Bind(this, "Window/GiveUp", &BFPopup_IngameFailed::OnClickGiveUp);
  return true;
}

bool BFPopup_IngameFailed::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<IngameFailedPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_IngameFailed::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::dynamic_pointer_cast<IngameFailedPopupRequest>(request);
  m_RetryAllowed = false;
  UpdateUIState();
  // Both offers are switched off first, then one is switched on. Holding at least one continue
  // ticket shows the ticket and its count; otherwise the gold price shows.
  BFObjectUtil::SetActive(m_AdsRevivalGoods_Gold.Get(), false);
  BFObjectUtil::SetActive(m_AdsRevivalGoods_ContinueTicket.Get(), false);
  if (m_Request->ContinueTicketCount > 0) {
    BFObjectUtil::SetActive(m_AdsRevivalGoods_ContinueTicket.Get(), true);
    if (engine::Label* l = m_AdsRevivalGoodsContinueTicketCountLabel.Get())
      l->SetText(std::to_string(m_Request->ContinueTicketCount));
  } else {
    BFObjectUtil::SetActive(m_AdsRevivalGoods_Gold.Get(), true);
  }
  // The current goods display is pushed before it is changed to gold only, and OnHide pops it.
  // Each show therefore needs its matching hide, or the display's history falls out of step.
  BFUIGoodsInfo::PushCurrGoodsInfoType();
  BFUIGoodsInfo::SetGoodsInfoType(GoodsInfoType::ShowOnlyGold);
  BFUIGoodsInfo::SyncCurrGold();
  return true;
}

void BFPopup_IngameFailed::OnHide() {
  BFUIGoodsInfo::PopLastGoodsInfoType();
  m_Request.reset();
}

void BFPopup_IngameFailed::UpdateUIState() {
  // A RevivalMoveTurn of 5 reads "+5".
  if (engine::Label* l = m_HeartCountLabel.Get()) l->SetText("+" + std::to_string(m_Request->RevivalMoveTurn));
  const std::string cost = std::to_string(m_Request->RevivalCost);
  if (engine::Label* l = m_RevivalCostLabel.Get()) l->SetText(cost);
  if (engine::Label* l = m_RevivalCostLabel2.Get()) l->SetText(cost);
  std::string level;
  // Only a normal stage shows its number; the infinite and daily modes show a fixed word instead.
  switch (m_Request->PlayMode) {
    case StageMode::Normal:
      level = BFPopupHelper::Format("{0} {1}", {BFUtil::Text(LevelTextId), std::to_string(m_Request->StageLevel)});
      break;
    case StageMode::Infinite:
      level = BFUtil::Text(InfiniteTextId);
      break;
    case StageMode::Daily:
      level = BFUtil::Text(DailyTextId);
      break;
  }
  // The same text goes to the label in each difficulty container, so it is right whichever
  // container the loop below leaves visible.
  for (auto& label : m_LevelLabels)
    if (label) label->SetText(level);
  if (BFUIMissionIconGroup* group = m_MissionIconGroup.Get()) group->Initialize(&m_Request->MissionTargets);
  const auto shown = static_cast<std::size_t>(m_Request->StageDifficulty);
  for (std::size_t i = 0; i < m_DifficultyContainers.size(); ++i)
    BFObjectUtil::SetActive(m_DifficultyContainers[i].Get(), i == shown);
}

void BFPopup_IngameFailed::OnClickContinue() {
  if (!m_Request) return;
  const BFHeartWalletModule* wallet = Wallet();
  // A ticket is used ahead of gold, in line with what OnShow displays, so the gold check is not
  // reached while tickets remain. Gold equal to the cost is enough: 900 gold against a cost of 900
  // confirms. A missing wallet counts as short of gold.
  if (m_Request->ContinueTicketCount > 0) {
    Confirm();
    return;
  }
  if (wallet != nullptr && wallet->Gold >= m_Request->RevivalCost) {
    Confirm();
    return;
  }
  // Short of gold: the gold shop opens over this popup, which stays for the player's return.
  BFPopup_GoldShop::Open();
}

void BFPopup_IngameFailed::OnClickRetry() {
  if (m_Request && m_Request->OnRetry) {
    // Copied for the same reason as in the pause popup: the callback may hide this popup, which
    // resets m_Request while the function is still running.
    std::function<void()> retry = m_Request->OnRetry;
    retry();
  }
}

void BFPopup_IngameFailed::OnClickShowRetry() {
  // The press is ignored while the show clip is playing, unless retry has been allowed already.
  if (m_RetryAllowed || !m_ShowClipPlaying) OnClickRetry();
}

void BFPopup_IngameFailed::OnClickGiveUp() {
  if (m_Request && m_Request->OnGiveUp) {
    std::function<void()> giveUp = m_Request->OnGiveUp;
    giveUp();
  }
}

bool BFPopup_IngameFailed::OnBackKey() {
  OnClickRetry();
  return true;
}

void BFPopup_IngameFailed::OnEndRevivalAnim() {
  // The input lock is released before Confirm, so that what Confirm leads to does not start with
  // input still held by this key.
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(RevivalLockKey);
  Confirm();
}

// ---- slider animation and quest panel -------------------------------------------------------

void BFSliderValueAnimation::Display(int32_t value, int32_t maximum) {
  // Values above the maximum are cut to it: 12 of 10 draws "10 / 10" with a full bar, and 3 of 10
  // draws a fill of 0.3. A maximum of 0 or less draws an empty bar instead of dividing by it.
  const int32_t shown = std::min(value, maximum);
  if (engine::Sprite* s = m_Slider.Get())
    s->SetFillAmount(maximum > 0 ? static_cast<float>(shown) / static_cast<float>(maximum) : 0.0f);
  if (engine::Label* l = m_Label.Get()) l->SetText(fmt::format("{} / {}", shown, maximum));
}

void BFSliderValueAnimation::ResetState() {
  m_Playing = false;
  m_Rising = true;
  m_Elapsed = 0.0f;
  m_Current = 0.0f;
  m_Speed = 0.0f;
  m_ShownValue = 0;
  m_Target = 0;
}

void BFSliderValueAnimation::PlayAnimation(int32_t start, int32_t target, int32_t maximum) {
  if (!m_Used) {
    m_Used = true;
    Display(0, 1);
  }
  m_Current = static_cast<float>(start);
  m_ShownValue = start;
  m_Target = target;
  m_Maximum = maximum;
  m_Elapsed = 0.0f;
  m_Playing = true;
  // Speed is in units per second and takes its sign from the direction: 2 to 6 in 2 seconds gives
  // 2, and 6 to 2 gives -2. A duration of 0 gives speed 0, and the next Update jumps straight to
  // the target.
  m_Speed = m_DurationTime > 0.0f ? static_cast<float>(target - start) / m_DurationTime : 0.0f;
  m_Rising = m_Speed >= 0.0f;
}

// Stops a running animation and draws "0 / 1" with an empty bar. m_Maximum and m_DurationTime keep
// their values.
void BFSliderValueAnimation::Clear() {
  ResetState();
  Display(0, 1);
}

void BFSliderValueAnimation::Update() {
  if (!m_Playing) return;
  const float dt = BFTimeUtil::DeltaTime();
  m_Elapsed += dt;
  if (m_Elapsed >= m_DurationTime) {
    if (m_OnEnd) m_OnEnd();
    // The last frame draws m_Target itself, so rounding in the summed steps cannot leave the bar
    // short of it.
    Display(m_Target, m_Maximum);
    ResetState();
    return;
  }
  m_Current += dt * m_Speed;
  // The fraction is cut off and the bar is redrawn only when the whole number changes. From 2 at
  // speed 2, 0.4 seconds gives 2.8 and still 2, while 0.5 seconds gives 3 and a redraw. The min or
  // max keeps a long frame from passing the target.
  const auto whole = static_cast<int32_t>(m_Current);
  const int32_t candidate = m_Rising ? std::min(whole, m_Target) : std::max(whole, m_Target);
  if (candidate != m_ShownValue) {
    m_ShownValue = candidate;
    Display(candidate, m_Maximum);
  }
}

// Prepares the panel and stores the range that StartAnimation plays later. With before 3, after 12
// and target 10 the bar is drawn at "3 / 10", m_After becomes 10 and the complete marks show at
// once, without waiting for the bar to move.
void BFPopup_IngameClearQuestItem::UpdateUIState(uint32_t questUid, int32_t before, int32_t after, int32_t target) {
  // An animation left from an earlier show is stopped first; otherwise its next Update could draw
  // over the new values.
  if (BFSliderValueAnimation* anim = m_SliderAnimation.Get()) anim->Clear();
  m_Before = before;
  m_Target = target;
  m_After = std::min(after, target);
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  const std::shared_ptr<BFQuestData> row = quests != nullptr ? quests->GetQuestDataByUID(questUid) : nullptr;
  // Only a quest about the daily weapon looks up that weapon's item. An id of 0 stands for no
  // weapon, and then, as when the item is not found, the quest's own icon is used.
  const uint32_t dailyWeapon = row != nullptr && row->ComplementType == BFQuestComplementType::UseDailyWeapon
                                   ? BFProgressQuery::DailyFreeWeaponUid()
                                   : 0;
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData> weapon =
      dailyWeapon != 0 && items != nullptr ? items->GetItemByUID(dailyWeapon) : nullptr;
  auto setIcon = [](engine::Sprite* sprite, const std::string& atlas, const std::string& name) {
    if (sprite == nullptr) return;
    // An empty atlas name leaves the sprite on the atlas it already has.
    if (!atlas.empty()) sprite->SetAtlas(atlas);
    sprite->SetSpriteName(name);
    sprite->MakePixelPerfect();
  };
  engine::Sprite* shadow = m_QuestIconShadowSprite.Get();
  if (weapon != nullptr) {
    if (engine::GameObject* scale = m_QuestIconScaleTrransform.Get())
      scale->GetTransform()->SetLocalScale({DailyWeaponIconScale, DailyWeaponIconScale, 1});
    setIcon(m_QuestIconSprite.Get(), weapon->IconAtlas, weapon->IconSprite);
    setIcon(shadow, weapon->IconAtlas, weapon->IconSprite);
    if (shadow != nullptr) BFObjectUtil::SetActive(shadow->GetGameObject(), true);
  } else {
    // The scale is put back to 1 and the shadow hidden, because the same panel may have shown a
    // weapon at DailyWeaponIconScale earlier.
    if (engine::GameObject* scale = m_QuestIconScaleTrransform.Get()) scale->GetTransform()->SetLocalScale({1, 1, 1});
    if (row != nullptr) setIcon(m_QuestIconSprite.Get(), row->IconAtlas, row->IconSprite);
    if (shadow != nullptr) BFObjectUtil::SetActive(shadow->GetGameObject(), false);
  }
  if (BFSliderValueAnimation* anim = m_SliderAnimation.Get()) anim->Display(before, target);
  const bool complete = after >= target;
  BFObjectUtil::SetActive(m_CompleteGroup.Get(), complete);
  BFObjectUtil::SetActive(m_CompleteGroup2.Get(), complete);
}

void BFPopup_IngameClearQuestItem::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

bool BFPopup_IngameClearQuestItem::GetActive() const { return GetGameObject()->ActiveSelf(); }

void BFPopup_IngameClearQuestItem::StartAnimation(float duration) {
  BFSliderValueAnimation* anim = m_SliderAnimation.Get();
  // Plays the range stored by UpdateUIState, so that has to run first. Without a bar animation the
  // panel stays as it was drawn.
  if (anim == nullptr) return;
  anim->m_DurationTime = duration;
  anim->PlayAnimation(m_Before, m_After, m_Target);
}

// ---- clear ----------------------------------------------------------------------------------

bool BFPopup_IngameClearNew::OnInitialize() {
  m_GoldRewardCountLabel = ComponentAt<engine::Label>(this, "Window/Gold/Count");
  m_StarRewardCountLabel = ComponentAt<engine::Label>(this, "Window/Stars/Count");
  m_StarIconSprite2 = ComponentAt<engine::Sprite>(this, "Window/Stars/Icon2");
  m_ContinueButtonWidgets = {ComponentAt<engine::Sprite>(this, "Window/Continue"),
                             ComponentAt<engine::Label>(this, "Window/Continue/Label")};
  m_ContinueBtnLabel = ComponentAt<engine::Label>(this, "Window/Continue/Label");
  m_CloseButtonGroup = At(this, "Window/CloseGroup");
  m_AdsRewardGroup = At(this, "Window/Ads");
  m_NoneAdsRewardGroup = At(this, "Window/NoAds");
  m_GoldAdsEffectGroup = At(this, "Window/GoldAdsEffect");
  // The order follows RewardKind, counted from 1: kind 2 shows the second entry,
  // "Window/Rewards/Daily", and kind 0 shows none.
  m_RewardGroups = {At(this, "Window/Rewards/StarChest"), At(this, "Window/Rewards/Daily"),
                    At(this, "Window/Rewards/Quest")};
  // This component is attached by BindClearQuestItem when the popup's template gets its behaviour,
  // not by the tree lookup here.
  m_QuestItemUI = ComponentAt<BFPopup_IngameClearQuestItem>(this, "Window/QuestItem");
  m_CharacterStand = At(this, "Window/Character");
  Bind(this, "Window/Continue", &BFPopup_IngameClearNew::OnClickContinue);
  Bind(this, "Window/CloseGroup/Close", &BFPopup_IngameClearNew::OnClick_Close);
  Bind(this, "Window/Ads/Button", &BFPopup_IngameClearNew::OnClickAdsReward);
  return true;
}

bool BFPopup_IngameClearNew::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<IngameClearPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_IngameClearNew::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::dynamic_pointer_cast<IngameClearPopupRequest>(request);
  m_Finished = m_ContinueRequested = m_CloseRequested = m_AdsPending = false;
  m_ShownGold = m_ShownStars = 0;
  // Counting is on from the start of the show, not from the first gold step, so a press during the
  // stars is remembered too.
  m_Counting = true;
  // Each show gets a new token, and hiding drops it. An advert's answer holds it weakly and can
  // tell whether the show that asked is still up.
  m_ShowToken = std::make_shared<int>(0);
  // Undoes the fading that an early press on Continue left during a previous show.
  SetContinueAlpha(1.0f);
  UpdateUIState();
  ShowCharacter();
  // Counts still running from an earlier show would add to the totals just set to 0, so they end
  // before the new sequence starts.
  StopAllRoutines();
  if (m_StandInShow) m_ShowRoutine = StartRoutine(StandInShow());
  return true;
}

void BFPopup_IngameClearNew::OnHide() {
  StopAllRoutines();
  m_ShowToken.reset();
  m_Request.reset();
}

void BFPopup_IngameClearNew::ShowCharacter() {
  engine::GameObject* stand = m_CharacterStand.Get();
  if (stand == nullptr) return;
  // The model is created on the first show and reused later, while its sorting order and victory
  // state are set again each time.
  if (!m_Character) {
    // Without the rig the popup shows the rest of itself.
    BFCharacterModelObjectNew* model = BFCharacterModelObjectNew::Create();
    if (model == nullptr) return;
    model->SetParentWithLayer(stand->GetTransform());
    m_Character = model;
  }
  BFCharacterModelObjectNew* model = m_Character.Get();
  model->SetActive(true);
  // Over the window's frame, under its buttons.
  if (auto* rig = model->GetGameObject()->GetComponent<engine::SkinnedRig>()) rig->SetSortingOrder(kCharacterOrder);
  model->SetState(CharacterState::Victory);
  // Cheering from the first frame, whichever state the new rig started in.
  if (engine::Animator* animator = model->GetAnimator()) animator->Play("Victory");
}

void BFPopup_IngameClearNew::UpdateUIState() {
  BFObjectUtil::SetActive(m_CloseButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_GoldAdsEffectGroup.Get(), false);
  if (engine::Label* l = m_ContinueBtnLabel.Get()) l->SetText(BFUtil::Text(ContinueTextId));
  RefreshLabels();
  if (engine::Sprite* s = m_StarIconSprite2.Get())
    BFObjectUtil::SetActive(s->GetGameObject(), m_Request->RewardStar > 1);
  BFObjectUtil::SetActive(m_AdsRewardGroup.Get(), m_Request->IsHard);
  BFObjectUtil::SetActive(m_NoneAdsRewardGroup.Get(), !m_Request->IsHard);
  const auto kind = static_cast<int32_t>(m_Request->RewardKind);
  for (std::size_t i = 0; i < m_RewardGroups.size(); ++i)
    BFObjectUtil::SetActive(m_RewardGroups[i].Get(), static_cast<int32_t>(i) + 1 == kind);
  if (BFPopup_IngameClearQuestItem* quest = m_QuestItemUI.Get()) {
    const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
    // Only the first quest in the list is shown; an empty list hides the panel.
    const PacketQuestState* first = m_Request->QuestStateList.empty() ? nullptr : &m_Request->QuestStateList.front();
    const std::shared_ptr<BFQuestData> row =
        first != nullptr && quests != nullptr ? quests->GetQuestDataByUID(first->QuestID) : nullptr;
    quest->SetActive(first != nullptr);
    if (first != nullptr) {
      // The goal comes from the quest's data row. With no row the quest's own value stands in, so
      // a value of 4 shows as "4 / 4" when the bar ends.
      const int32_t target = row != nullptr ? row->CompleteValue01 : first->QuestValue;
      quest->UpdateUIState(first->QuestID, first->PrevQuestValue, std::min(first->QuestValue, target), target);
    }
  }
}

void BFPopup_IngameClearNew::StartQuestSliderAnim() {
  BFPopup_IngameClearQuestItem* quest = m_QuestItemUI.Get();
  // A hidden panel means this clear advanced no quest, so there is nothing to animate.
  if (quest != nullptr && quest->GetActive()) quest->StartAnimation(m_QuestSliderAnimDuration);
}

void BFPopup_IngameClearNew::RefreshLabels() {
  if (engine::Label* l = m_GoldRewardCountLabel.Get()) l->SetText(BFUtil::FormatThousands(m_ShownGold));
  if (engine::Label* l = m_StarRewardCountLabel.Get()) l->SetText(std::to_string(m_ShownStars));
}

void BFPopup_IngameClearNew::SetContinueAlpha(float alpha) {
  for (auto& w : m_ContinueButtonWidgets)
    if (w) w->SetAlpha(alpha);
}

// Shows one star per interval, then starts the gold and the quest bar. With RewardStar 3 the label
// runs 1, 2, 3. PlayGoodsDirect starts a routine of its own and does not wait, so the bar moves
// while the gold is still counting.
engine::Routine BFPopup_IngameClearNew::StandInShow() {
  co_await engine::WaitForSeconds{0.3f};
  PlayWinSound();
  for (int32_t i = 0; m_Request && i < m_Request->RewardStar; ++i) {
    IncStarCount();
    co_await engine::WaitForSeconds{m_StandInStarInterval};
  }
  PlayGoodsDirect();
  StartQuestSliderAnim();
}

void BFPopup_IngameClearNew::IncStarCount() {
  if (!m_Request) return;
  // The cap keeps the label at the reward however often this is called.
  m_ShownStars = std::min(m_ShownStars + 1, m_Request->RewardStar);
  RefreshLabels();
}

void BFPopup_IngameClearNew::PlayGoodsDirect() {
  if (m_Request) StartGoldCount(m_Request->RewardGold);
}

void BFPopup_IngameClearNew::StartGoldCount(int32_t amount) {
  // Tells the show's own gold from the advert bonus, which can only be asked for once m_Counting
  // is false. It is read here, before the routine starts, and passed along.
  const bool fromShow = m_Counting;
  StartRoutine(GoldCount(BFUtil::SplitIntoParts(amount, m_DivideGoldCount), fromShow));
}

engine::Routine BFPopup_IngameClearNew::GoldCount(std::vector<int> steps, bool fromShow) {
  for (int step : steps) {
    // Steps add to the gold already shown, so a bonus of 50 after a reward of 100 climbs from 100
    // to 150.
    m_ShownGold += step;
    RefreshLabels();
    co_await engine::WaitForSeconds{m_GoldDirectInterval};
    co_await engine::EndOfFrame{};
  }
  // Only the show's own count ends the waiting and carries out a remembered press. A bonus count
  // stops here and finishes nothing.
  if (!fromShow) co_return;
  m_Counting = false;
  if (m_ContinueRequested || m_CloseRequested) Finish();
}

void BFPopup_IngameClearNew::Finish() {
  if (m_Finished || !m_Request || !m_Request->OnContinue) return;
  // Set before the callback, so a press that arrives while it runs cannot call it twice. A request
  // without OnContinue leaves the popup unfinished.
  m_Finished = true;
  std::function<void()> onContinue = m_Request->OnContinue;
  onContinue();
}

void BFPopup_IngameClearNew::OnClickContinue() {
  if (m_Finished) return;
  // An early press is kept, not lost: the button fades to show it was taken, and GoldCount calls
  // Finish after the last step.
  if (m_Counting) {
    m_ContinueRequested = true;
    SetContinueAlpha(m_ContinueButtonWillContinueAlpha);
    return;
  }
  m_ContinueRequested = false;
  Finish();
}

void BFPopup_IngameClearNew::OnClick_Close() {
  if (m_Finished) return;
  if (m_Counting) {
    m_CloseRequested = true;
    return;
  }
  m_CloseRequested = false;
  Finish();
}

bool BFPopup_IngameClearNew::OnBackKey() {
  // UpdateUIState hides the close group, so Back acts as Continue unless that group has been
  // switched on since.
  if (m_CloseButtonGroup && m_CloseButtonGroup->ActiveSelf())
    OnClick_Close();
  else
    OnClickContinue();
  return true;
}

void BFPopup_IngameClearNew::OnClickAdsReward() {
  // One advert per press until its answer is in: a second press while it shows asks nothing.
  if (m_Finished || m_Counting || m_AdsPending || !m_Request || !m_Request->RequestAdsBonus) return;
  m_AdsPending = true;
  std::weak_ptr<int> token = m_ShowToken;
  engine::Ref<BFPopup_IngameClearNew> self(this);
  m_Request->RequestAdsBonus([self, token](bool granted, int32_t bonusGold) {
    BFPopup_IngameClearNew* popup = self.Get();
    // The reference covers a destroyed popup; the token covers one that was hidden, or hidden and
    // shown again for another clear, where the gold would land on the wrong total.
    if (!popup || token.expired()) return;
    popup->m_AdsPending = false;
    // A refusal leaves the advert button in place for another try, while a granted bonus swaps it
    // for the group without adverts.
    if (!granted) return;
    BFObjectUtil::SetActive(popup->m_GoldAdsEffectGroup.Get(), true);
    popup->StartGoldCount(bonusGold);
    BFObjectUtil::SetActive(popup->m_AdsRewardGroup.Get(), false);
    BFObjectUtil::SetActive(popup->m_NoneAdsRewardGroup.Get(), true);
  });
}
