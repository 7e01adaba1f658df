#include "game/screens/lobby/ui_field_star_chest.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/input/box_collider.h"
#include "engine/motion/animator.h"
#include "engine/motion/particle_system.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "game/core/message_bus.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"
#include "game/presentation/sound/ui_sound.h"
#include "game/presentation/sound/ui_sound_ids.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/lobby/lobby_art.h"
#include "game/screens/lobby/lobby_widgets.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/ui_text_ids.h"
#include "game/toolkit/widget_builders.h"

namespace {

bool IsWeaponDrop(uint32_t dropId) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  std::shared_ptr<BFItemData> row =
      items != nullptr ? items->GetItemByUID(BFItemHelper::GetAssignDropFirstItemUid(dropId)) : nullptr;
  return dynamic_cast<const BFItemData_Weapon*>(row.get()) != nullptr;
}

// The drop's picture on `icon`; false (and the icon hidden) when it has none.
bool ShowDropIcon(engine::Sprite* icon, uint32_t dropId) {
  if (icon == nullptr) return false;
  const bf_widgets::BFDropIcon picture = bf_widgets::RewardDropIcon(dropId);
  BFObjectUtil::SetActive(icon->GetGameObject(), !picture.Sprite.empty());
  if (picture.Sprite.empty()) return false;
  if (!picture.Atlas.empty()) icon->SetAtlas(picture.Atlas);
  icon->SetSpriteName(picture.Sprite);
  icon->MakePixelPerfect();
  return true;
}

void SetUniformScale(engine::GameObject* o, float scale) {
  if (o != nullptr) o->GetTransform()->SetLocalScale({scale, scale, 1});
}

void FitToHeight(engine::Sprite* icon) {
  if (icon == nullptr || icon->Height() <= 0) return;
  icon->SetDimensions(BFUIFieldStarChest::FittedIconWidth(icon->Width(), icon->Height()),
                      BFUIFieldStarChest::IconHeight);
}

void EnableSprite(engine::Sprite* s, bool enabled) {
  if (s != nullptr) s->SetEnabled(enabled);
}

}  // namespace

int BFUIFieldStarChest::FittedIconWidth(int width, int height) {
  if (height <= 0) return width;
  return static_cast<int>(std::nearbyint(static_cast<double>(width) / height * IconHeight));
}

void BFUIFieldStarChest::Awake() {
  if (m_Bound) return;
  m_Bound = true;
  engine::Ref<BFUIFieldStarChest> self(this);
  auto bind = [&](engine::GameObject* o, void (BFUIFieldStarChest::*handler)()) {
    auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    button->onClick.Add([self, handler] {
      if (BFUIFieldStarChest* chest = self.Get()) (chest->*handler)();
    });
  };
  bind(m_GetRewardButtonGroup.Get(), &BFUIFieldStarChest::OnClickReward);
  bind(m_InfoButton.Get(), &BFUIFieldStarChest::OnClickInfo);
}

bool BFUIFieldStarChest::Initialize(std::function<void()> callback) {
  m_Callback = std::move(callback);
  m_Module = nullptr;
  BFObjectUtil::SetActive(m_EffectGroup.Get(), false);
  BFObjectUtil::SetActive(m_StarCountAnimRootObj.Get(), false);
  if (engine::Animator* animator = m_StarCountAnimor.Get()) BFObjectUtil::SetActive(animator->GetGameObject(), false);
  return true;
}

void BFUIFieldStarChest::Release() {
  m_Callback = {};
  m_Module = nullptr;
}

void BFUIFieldStarChest::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFUIFieldStarChest::UpdateUI() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  if (m_Module == nullptr && player != nullptr) m_Module = player->GetModule<BFStarChestModule>();
  SetActive(true);
  SetChestStarCountInfo(player != nullptr ? BFStarChestView::ShownStars(*player) : 0);
}

void BFUIFieldStarChest::SetStarChestStarCount(int32_t stars) {
  if (m_Module != nullptr) SetChestStarCountInfo(stars);
}

void BFUIFieldStarChest::SetChestStarCountInfo(int32_t stars) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // The lobby's load reports an unusable table; the widget then shows no chest.
  if (player == nullptr || !BFStarChestView::CheckTable(chests).empty()) {
    BFObjectUtil::SetActive(m_NormalRewardGroup.Get(), false);
    BFObjectUtil::SetActive(m_TicketRewardGroup.Get(), false);
    BFObjectUtil::SetActive(m_GetRewardButtonGroup.Get(), false);
    return;
  }
  const BFStarChestInput in = BFStarChestView::ReadInput(*player, stars);
  m_Info = BFStarChestView::Compute(*chests, in);
  if (BFUIStageChartSlider* chart = m_StarChart.Get()) {
    chart->SetRate(m_Info.Gauge);
    chart->SetTopLabelText(m_Info.CountText());
  }
  UpdateNormalRewardIcon(m_Info, in.Season);
  UpdateTicketRewardIcon(m_Info);
  const bool ticketShown = m_Info.Group == StarChestRewardGroup::Ticket;
  BFObjectUtil::SetActive(m_NormalRewardGroup.Get(), !ticketShown);
  BFObjectUtil::SetActive(m_TicketRewardGroup.Get(), ticketShown);
  BFObjectUtil::SetActive(m_GetRewardButtonGroup.Get(), m_Info.ShowsRewardButton());
}

void BFUIFieldStarChest::UpdateNormalRewardIcon(const BFStarChestInfo& info, int32_t season) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  std::shared_ptr<BFChestData> row = chests != nullptr ? chests->GetNewStarChestByIndex(info.ChestIndex) : nullptr;
  // A collected chest of the first season keeps showing what it gave.
  m_RewardId = row == nullptr                    ? 0
               : info.NormalTaken && season <= 0 ? row->NormalRewardID
                                                 : BFGameUtil::GetChestRewardId(static_cast<uint32_t>(info.ChestIndex));
  EnableSprite(m_RewardCheckSprite.Get(), info.NormalTaken);
  engine::Sprite* icon = m_RewardIconSprite.Get();
  engine::Sprite* shadow = m_RewardIconShadowSprite.Get();
  if (!ShowDropIcon(icon, m_RewardId)) {
    if (shadow != nullptr) BFObjectUtil::SetActive(shadow->GetGameObject(), false);
    return;
  }
  if (IsWeaponDrop(m_RewardId)) {
    SetUniformScale(m_RewardIconScale.Get(), WeaponIconScale);
    if (ShowDropIcon(shadow, m_RewardId)) BFObjectUtil::SetActive(shadow->GetGameObject(), true);
    return;
  }
  SetUniformScale(m_RewardIconScale.Get(), IconScale);
  if (shadow != nullptr) BFObjectUtil::SetActive(shadow->GetGameObject(), false);
  FitToHeight(icon);
}

void BFUIFieldStarChest::UpdateTicketRewardIcon(const BFStarChestInfo& info) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  std::shared_ptr<BFChestData> row = chests != nullptr ? chests->GetNewStarChestByIndex(info.ChestIndex) : nullptr;
  engine::Sprite* icon = m_TicketRewardIconSprite.Get();
  if (ShowDropIcon(icon, row != nullptr ? row->TicketRewardID : 0)) FitToHeight(icon);
  EnableSprite(m_TicketRewardCheckSprite.Get(), info.TicketTaken);
  BFObjectUtil::SetActive(m_TicketRewardLockerGroup.Get(), !BFProgressQuery::HasStarChestTicket());
  SetUniformScale(m_TicketIconScale.Get(), IconScale);
}

void BFUIFieldStarChest::PlayStarCountLabelAnim() {
  engine::Animator* animator = m_StarCountAnimor.Get();
  if (animator == nullptr) return;
  const engine::GameObject* root = m_StarCountAnimRootObj.Get();
  m_LastCountAnimState = root != nullptr && root->ActiveSelf() ? m_StarCountAnimName02 : m_StarCountAnimName01;
  BFObjectUtil::SetActive(animator->GetGameObject(), false);
  BFObjectUtil::SetActive(animator->GetGameObject(), true);
  // The states come with the art's controller; without one there is nothing to play.
  if (animator->Controller() == nullptr) return;
  animator->Play(m_LastCountAnimState);
  animator->Update(0);
}

void BFUIFieldStarChest::PlayScaleTween() {
  if (engine::TweenScale* tween = m_ScaleTween.Get()) {
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void BFUIFieldStarChest::PlayStarIncSound() {
  if (BFUISound* sound = m_StarIncSound.Get()) sound->Play();
}

engine::Vector3 BFUIFieldStarChest::GetStarIconWorldPos() const {
  const engine::Sprite* icon = m_StaIcon.Get();
  return icon != nullptr ? icon->GetTransform()->Position() : GetTransform()->Position();
}

void BFUIFieldStarChest::ShowParticle() {
  m_LastParticleAlpha = 0;
  if (engine::Widget* w = m_ParticleAlphaWidget.Get()) w->SetAlpha(0);
  if (engine::TweenAlpha* tween = m_twParticleAlpha.Get()) {
    tween->PlayForward();
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  BFObjectUtil::SetActive(m_EffectGroup.Get(), true);
}

void BFUIFieldStarChest::HideParticle() { BFObjectUtil::SetActive(m_EffectGroup.Get(), false); }

void BFUIFieldStarChest::Update() { SyncParticleAlpha(); }

void BFUIFieldStarChest::SyncParticleAlpha() {
  const engine::GameObject* effect = m_EffectGroup.Get();
  const engine::Widget* w = m_ParticleAlphaWidget.Get();
  if (effect == nullptr || w == nullptr || !effect->ActiveSelf()) return;
  const float alpha = w->Alpha();
  if (alpha == m_LastParticleAlpha) return;
  m_LastParticleAlpha = alpha;
  SetParticleAlpha(alpha);
}

void BFUIFieldStarChest::SetParticleAlpha(float alpha) {
  engine::ParticleSystem* particles = m_EdgeParticleSystem.Get();
  if (particles == nullptr) return;
  engine::ParticleColor& start = particles->MutableStartColor();
  start.min.a = alpha;
  start.max.a = alpha;
}

void BFUIFieldStarChest::OnClickReward() {
  if (m_Module == nullptr) return;
  auto message = std::make_shared<OpenFieldContentsMessage>();
  message->Contents = FieldContentsType::Star;
  BFMessageHelper::PostNow(std::move(message));
}

void BFUIFieldStarChest::OnClickInfo() { OnClickReward(); }

// ---- template -------------------------------------------------------------------------------

BFUIFieldStarChest* BFUIFieldStarChest::Build(engine::GameObject& root) {
  using namespace bf_widgets;
  auto* chest = root.AddComponent<BFUIFieldStarChest>();
  const engine::Color ink(0.35f, 0.2f, 0.05f);
  // The glow behind the chest, its alpha swinging while the Home tab shows.
  engine::GameObject* effect = Child(root, "Effect");
  engine::Sprite* glow = AddSprite(*effect, "glow", 260, 220, 2);
  glow->SetColor(engine::Color(1, 0.95f, 0.5f, 0.8f));
  auto* swing = effect->AddComponent<engine::TweenAlpha>();
  swing->SetFrom(0.3f);
  swing->SetTo(1.0f);
  swing->SetDuration(1.2f);
  swing->SetStyle(engine::TweenStyle::PingPong);
  swing->SetEnabled(false);
  chest->m_EffectGroup = effect;
  effect->AddComponent<BFUIFieldParticleObject>();
  chest->m_ParticleAlphaWidget = glow;
  chest->m_twParticleAlpha = swing;

  // The chest itself bounces as stars land; a tap on it opens the Star tab.
  engine::GameObject* body = Child(root, "Chest", {20, 10, 0});
  AddLobbySprite(*body, "star_chest", 170, 142, 3);
  body->AddComponent<engine::BoxCollider>()->FitToWidget();
  body->AddComponent<engine::Button>()->SetDuration(0);
  auto* bounce = body->AddComponent<engine::TweenScale>();
  bounce->SetFrom({1.15f, 1.15f, 1});
  bounce->SetTo({1, 1, 1});
  bounce->SetDuration(0.2f);
  bounce->SetEnabled(false);
  chest->m_ScaleTween = bounce;
  chest->m_InfoButton = body;
  chest->m_StarIncSound = body->AddComponent<BFUISound>();
  chest->m_StarIncSound->trigger = BFUISoundTrigger::Custom;
  chest->m_StarIncSound->SaveSoundID = std::to_string(BFUISoundIds::StarInc);

  // The reward it holds, small at the chest's upper right.
  auto rewardSlot = [&](const char* name, engine::Ref<engine::GameObject>& scaleOut) {
    engine::GameObject* group = Child(*body, name, {70, 55, 0});
    engine::GameObject* holder = Child(*group, "Holder");
    holder->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
    SpriteChild(*holder, "Back", "panel_plain", 150, 150, 4, {}, true);
    engine::GameObject* scale = Child(*holder, "Scale");
    scaleOut = scale;
    return std::make_pair(group, scale);
  };
  auto [normal, normalScale] = rewardSlot("Normal", chest->m_RewardIconScale);
  chest->m_NormalRewardGroup = normal;
  engine::Sprite* shadow = SpriteChild(*normalScale, "Shadow", "white", 135, 135, 5, {6, -6, 0});
  shadow->SetColor(engine::Color(0, 0, 0, 0.35f));
  chest->m_RewardIconShadowSprite = shadow;
  chest->m_RewardIconSprite = SpriteChild(*normalScale, "Icon", "white", 135, 135, 6);
  chest->m_RewardCheckSprite = SpriteChild(*normalScale, "Check", "check", 80, 80, 7, {40, -40, 0});
  chest->m_RewardCheckSprite->SetAtlas(std::string_view("Atlas/UI/IngameEnter"));
  auto [ticket, ticketScale] = rewardSlot("Ticket", chest->m_TicketIconScale);
  chest->m_TicketRewardGroup = ticket;
  chest->m_TicketRewardIconSprite = SpriteChild(*ticketScale, "Icon", "white", 135, 135, 6);
  chest->m_TicketRewardCheckSprite = SpriteChild(*ticketScale, "Check", "check", 80, 80, 7, {40, -40, 0});
  chest->m_TicketRewardCheckSprite->SetAtlas(std::string_view("Atlas/UI/IngameEnter"));
  engine::GameObject* locker = Child(*ticketScale, "Lock");
  SpriteChild(*locker, "Lock", "lock", 70, 77, 8)->SetAtlas(std::string_view("Atlas/UI/IngameEnter"));
  chest->m_TicketRewardLockerGroup = locker;

  // The gauge stands at the chest's left, filling upward.
  engine::GameObject* gaugeObject = Child(root, "Gauge", {-100, -70, 0});
  SpriteChild(*gaugeObject, "Back", "bar_back", 30, 150, 3, {0, 75, 0}, true);
  // A filled sprite keeps its full height, which the count's place is measured by.
  // The pivot moves the object, not its rectangle: the fill is placed over the bar first.
  // The bar's own fill art lies sideways; a plain tinted strip fills upward.
  engine::Sprite* fill = SpriteChild(*gaugeObject, "Fill", "white", 20, 140, 4, {0, 75, 0});
  fill->SetColor(engine::Color(1.0f, 0.7f, 0.15f, 1));
  fill->SetPivot(engine::Pivot::Bottom);
  fill->SetType(engine::SpriteType::Filled);
  auto* gauge = gaugeObject->AddComponent<engine::ProgressBar>();
  gauge->SetForeground(fill);
  gauge->SetFillDirection(engine::ProgressFill::BottomToTop);
  gauge->SetValue(0);
  chest->m_ChestStarCountSlider = gauge;
  // The count rides beside the fill's top, leaving the gauge itself in view: its column stands
  // left of the bar, and the count's object, its backing inside, climbs it.
  engine::GameObject* column = Child(*gaugeObject, "CountColumn", {-66, 0, 0});
  chest->m_ChestStarCountLabel = LabelChild(*column, "CountPos", "", 24, 6, {}, ink);
  engine::GameObject* marker = chest->m_ChestStarCountLabel->GetGameObject();
  chest->m_StarCountLabelPosTransform = marker;
  SpriteChild(*marker, "Back", "panel_plain", 96, 40, 5, {}, true);
  auto* chart = gaugeObject->AddComponent<BFUIStageChartSlider>();
  chart->m_Slider = gauge;
  chart->m_TopLabel = chest->m_ChestStarCountLabel;
  chest->m_StarChart = chart;
  chest->m_StaIcon = SpriteChild(*gaugeObject, "StarIcon", "icon_star", 52, 52, 6, {0, 172, 0});
  engine::GameObject* countAnim = Child(*marker, "CountAnim");
  chest->m_StarCountAnimor = countAnim->AddComponent<engine::Animator>();
  engine::GameObject* countAnimRoot = Child(*marker, "CountAnimEx");
  chest->m_StarCountAnimRootObj = countAnimRoot;

  // Shown while a reward waits on the Star tab.
  engine::Button* get =
      TranslatedCaption(ButtonChild(root, "GetReward", "button_green", 150, 54, 8, {20, -85, 0}), bf_text::Get);
  chest->m_GetRewardButtonGroup = get->GetGameObject();
  // Until the first count, nothing is collected, locked or waiting.
  for (engine::Sprite* check : {chest->m_RewardCheckSprite.Get(), chest->m_TicketRewardCheckSprite.Get()})
    check->SetEnabled(false);
  for (engine::GameObject* o :
       {locker, ticket, chest->m_GetRewardButtonGroup.Get(), shadow->GetGameObject(),
        chest->m_RewardIconSprite->GetGameObject(), chest->m_TicketRewardIconSprite->GetGameObject()})
    o->SetActive(false);
  return chest;
}
