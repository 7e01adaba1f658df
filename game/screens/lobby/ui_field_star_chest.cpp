/*
 * Shows the star chest on the lobby: a star gauge, the reward of the current chest, and effects
 * for stars landing. Initialize clears the old state, UpdateUI fetches the player's chest module
 * and draws the current count, and SetStarChestStarCount can then redraw with any other count.
 * Both end in SetChestStarCountInfo, which computes one m_Info and feeds the gauge, the icons and
 * the reward button from it. Taps grant nothing; they post a message that opens the Star tab. Bind
 * connects the widget to the objects of its layout.
 */
#include "game/screens/lobby/ui_field_star_chest.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/log.h"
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
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/lobby/lobby_widgets.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/ui_template_file.h"

namespace {

// Judges a drop by its first item alone. With no item table or no row the cast gets null and
// yields null, so the answer is false.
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
  // The icon is hidden as well as reported missing, so a picture from an earlier chest can't stay
  // behind.
  BFObjectUtil::SetActive(icon->GetGameObject(), !picture.Sprite.empty());
  if (picture.Sprite.empty()) return false;
  // An empty atlas name means the sprite is looked up in the atlas the icon already has.
  if (!picture.Atlas.empty()) icon->SetAtlas(picture.Atlas);
  icon->SetSpriteName(picture.Sprite);
  // Brings the icon back to the picture's own size, which FitToHeight needs: it takes the
  // proportions from the current width and height.
  icon->MakePixelPerfect();
  return true;
}

void SetUniformScale(engine::GameObject* o, float scale) {
  if (o != nullptr) o->GetTransform()->SetLocalScale({scale, scale, 1});
}

void FitToHeight(engine::Sprite* icon, int height) {
  // A height of zero or less on either side leaves the icon's size as it is.
  if (icon == nullptr || icon->Height() <= 0 || height <= 0) return;
  icon->SetDimensions(BFUIFieldStarChest::FittedIconWidth(icon->Width(), icon->Height(), height), height);
}

void EnableSprite(engine::Sprite* s, bool enabled) {
  if (s != nullptr) s->SetEnabled(enabled);
}

}  // namespace

int BFUIFieldStarChest::FittedIconWidth(int width, int height, int fitHeight) {
  if (height <= 0) return width;
  // Keeps the proportions: 120 by 80 fitted to height 50 gives 75. The cast to double comes before
  // the division, which would otherwise drop the fraction and give 50. Halves go to the even
  // number in the default rounding mode, so 4.5 becomes 4.
  return static_cast<int>(std::nearbyint(static_cast<double>(width) / height * fitHeight));
}

void BFUIFieldStarChest::Awake() {
  // Listeners are appended, so a second pass would post the message twice for each tap.
  if (m_Bound) return;
  m_Bound = true;
  // The buttons keep the listeners, so these hold a Ref and check it on each tap.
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
  // Forces the next UpdateUI to fetch the module afresh, so one from an earlier player state isn't
  // kept.
  m_Module = nullptr;
  BFObjectUtil::SetActive(m_EffectGroup.Get(), false);
  BFObjectUtil::SetActive(m_StarCountAnimRootObj.Get(), false);
  if (engine::Animator* animator = m_StarCountAnimor.Get()) BFObjectUtil::SetActive(animator->GetGameObject(), false);
  return true;
}

void BFUIFieldStarChest::Release() {
  m_Callback = {};
  // Also turns off taps and count changes, since OnClickReward and SetStarChestStarCount do
  // nothing without a module. The widget itself stays visible until SetActive is called.
  m_Module = nullptr;
}

void BFUIFieldStarChest::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFUIFieldStarChest::UpdateUI() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // Fetched once and kept until Initialize or Release clears it.
  if (m_Module == nullptr && player != nullptr) m_Module = player->GetModule<BFStarChestModule>();
  SetActive(true);
  SetChestStarCountInfo(player != nullptr ? BFStarChestView::ShownStars(*player) : 0);
}

void BFUIFieldStarChest::SetStarChestStarCount(int32_t stars) {
  // Counts that arrive before UpdateUI has found a module are dropped, not stored.
  if (m_Module != nullptr) SetChestStarCountInfo(stars);
}

void BFUIFieldStarChest::SetChestStarCountInfo(int32_t stars) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // The lobby's load reports an unusable table; the widget then shows no chest.
  if (player == nullptr || !BFStarChestView::CheckTable(chests).empty()) {
    // Both reward groups and the button go off, while the gauge and m_Info keep their last values.
    BFObjectUtil::SetActive(m_NormalRewardGroup.Get(), false);
    BFObjectUtil::SetActive(m_TicketRewardGroup.Get(), false);
    BFObjectUtil::SetActive(m_GetRewardButtonGroup.Get(), false);
    return;
  }
  // The star count comes from the caller, not from the player, so a count that is still climbing
  // can be drawn step by step.
  const BFStarChestInput in = BFStarChestView::ReadInput(*player, stars);
  m_Info = BFStarChestView::Compute(*chests, in);
  if (BFUIStageChartSlider* chart = m_StarChart.Get()) {
    chart->SetRate(m_Info.Gauge);
    chart->SetTopLabelText(m_Info.CountText());
  }
  UpdateNormalRewardIcon(m_Info, in.Season);
  UpdateTicketRewardIcon(m_Info);
  // One of the two reward groups shows at a time. Both icons were already updated above, so the
  // one switched on is current.
  const bool ticketShown = m_Info.Group == StarChestRewardGroup::Ticket;
  BFObjectUtil::SetActive(m_NormalRewardGroup.Get(), !ticketShown);
  BFObjectUtil::SetActive(m_TicketRewardGroup.Get(), ticketShown);
  BFObjectUtil::SetActive(m_GetRewardButtonGroup.Get(), m_Info.ShowsRewardButton());
}

void BFUIFieldStarChest::UpdateNormalRewardIcon(const BFStarChestInfo& info, int32_t season) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  // A chest index without a row gives reward id 0. Otherwise the row's own NormalRewardID is used
  // if the normal reward is taken and the season is 0 or less, and GetChestRewardId decides in the
  // other cases.
  std::shared_ptr<BFChestData> row = chests != nullptr ? chests->GetNewStarChestByIndex(info.ChestIndex) : nullptr;
  // A collected chest of the first season keeps showing what it gave.
  m_RewardId = row == nullptr                    ? 0
               : info.NormalTaken && season <= 0 ? row->NormalRewardID
                                                 : BFGameUtil::GetChestRewardId(static_cast<uint32_t>(info.ChestIndex));
  EnableSprite(m_RewardCheckSprite.Get(), info.NormalTaken);
  engine::Sprite* icon = m_RewardIconSprite.Get();
  engine::Sprite* shadow = m_RewardIconShadowSprite.Get();
  // The shadow is hidden with the icon, or it would stand alone with an older picture.
  if (!ShowDropIcon(icon, m_RewardId)) {
    if (shadow != nullptr) BFObjectUtil::SetActive(shadow->GetGameObject(), false);
    return;
  }
  // Weapons keep their own picture size, use the weapon scale and get a shadow made from the same
  // picture. Other rewards use the plain scale, have no shadow and are fitted to m_IconHeight.
  if (IsWeaponDrop(m_RewardId)) {
    SetUniformScale(m_RewardIconScale.Get(), m_WeaponIconScale);
    if (ShowDropIcon(shadow, m_RewardId)) BFObjectUtil::SetActive(shadow->GetGameObject(), true);
    return;
  }
  SetUniformScale(m_RewardIconScale.Get(), m_IconScale);
  if (shadow != nullptr) BFObjectUtil::SetActive(shadow->GetGameObject(), false);
  FitToHeight(icon, m_IconHeight);
}

void BFUIFieldStarChest::UpdateTicketRewardIcon(const BFStarChestInfo& info) {
  const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance();
  std::shared_ptr<BFChestData> row = chests != nullptr ? chests->GetNewStarChestByIndex(info.ChestIndex) : nullptr;
  engine::Sprite* icon = m_TicketRewardIconSprite.Get();
  // A missing row asks for drop 0, and the fit is skipped when no picture comes back.
  if (ShowDropIcon(icon, row != nullptr ? row->TicketRewardID : 0)) FitToHeight(icon, m_IconHeight);
  EnableSprite(m_TicketRewardCheckSprite.Get(), info.TicketTaken);
  // The lock follows the player's ticket, not the chest: it can be gone while the reward is still
  // uncollected.
  BFObjectUtil::SetActive(m_TicketRewardLockerGroup.Get(), !BFProgressQuery::HasStarChestTicket());
  SetUniformScale(m_TicketIconScale.Get(), m_IconScale);
}

void BFUIFieldStarChest::PlayStarCountLabelAnim() {
  engine::Animator* animator = m_StarCountAnimor.Get();
  if (animator == nullptr) return;
  const engine::GameObject* root = m_StarCountAnimRootObj.Get();
  // The state depends on whether the extra count object is active at this moment, so switch that
  // object before calling this. The choice is remembered even when there is no controller to play
  // it.
  m_LastCountAnimState = root != nullptr && root->ActiveSelf() ? m_StarCountAnimName02 : m_StarCountAnimName01;
  // Switching the object off and on restarts it when stars land faster than the animation ends.
  BFObjectUtil::SetActive(animator->GetGameObject(), false);
  BFObjectUtil::SetActive(animator->GetGameObject(), true);
  // The states come with the art's controller; without one there is nothing to play.
  if (animator->Controller() == nullptr) return;
  animator->Play(m_LastCountAnimState);
  // A step of zero time applies the first pose at once, so the old pose isn't seen for a frame.
  animator->Update(0);
}

void BFUIFieldStarChest::PlayScaleTween() {
  if (engine::TweenScale* tween = m_ScaleTween.Get()) {
    // Rewound first, so each star that lands gives a full bounce even if the last one is still
    // running.
    tween->ResetToBeginning();
    tween->PlayForward();
  }
}

void BFUIFieldStarChest::PlayStarIncSound() {
  if (BFUISound* sound = m_StarIncSound.Get()) sound->Play();
}

engine::Vector3 BFUIFieldStarChest::GetStarIconWorldPos() const {
  const engine::Sprite* icon = m_StaIcon.Get();
  // Falls back to the widget's own position, so a caller always has a point to aim at.
  return icon != nullptr ? icon->GetTransform()->Position() : GetTransform()->Position();
}

void BFUIFieldStarChest::ShowParticle() {
  // Set to the same 0 as the widget, so SyncParticleAlpha starts writing when the tween first
  // moves the alpha.
  m_LastParticleAlpha = 0;
  if (engine::Widget* w = m_ParticleAlphaWidget.Get()) w->SetAlpha(0);
  if (engine::TweenAlpha* tween = m_twParticleAlpha.Get()) {
    tween->PlayForward();
    tween->ResetToBeginning();
    tween->PlayForward();
  }
  // Switched on last, once the alpha has been reset and the tween started.
  BFObjectUtil::SetActive(m_EffectGroup.Get(), true);
}

void BFUIFieldStarChest::HideParticle() { BFObjectUtil::SetActive(m_EffectGroup.Get(), false); }

void BFUIFieldStarChest::Update() { SyncParticleAlpha(); }

// The tween changes a widget's alpha, which particles don't follow, so it is copied over each
// frame. Nothing is written while the effect is off or the value is the same as last time.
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
  // Both ends of the colour range get the same alpha, so a colour picked between them can't vary
  // in opacity; red, green and blue are left alone.
  start.min.a = alpha;
  start.max.a = alpha;
}

void BFUIFieldStarChest::OnClickReward() {
  // Taps count only after UpdateUI has found the module.
  if (m_Module == nullptr) return;
  auto message = std::make_shared<OpenFieldContentsMessage>();
  message->Contents = FieldContentsType::Star;
  BFMessageHelper::PostNow(std::move(message));
}

// A tap on the chest does the same as one on the reward button.
void BFUIFieldStarChest::OnClickInfo() { OnClickReward(); }

// ---- template -------------------------------------------------------------------------------

void BFUIFieldStarChest::RegisterComponent() {
  bf_widgets::RegisterUiComponent("StarChest", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    auto* chest = object.AddComponent<BFUIFieldStarChest>();
    // The reads are chained with &&, so the first one that fails skips the rest and makes the
    // whole component fail.
    return r.Number("iconHeight", chest->m_IconHeight, true) &&
           r.Number("weaponIconScale", chest->m_WeaponIconScale, true) &&
           r.Number("iconScale", chest->m_IconScale, true);
  });
}

BFUIFieldStarChest* BFUIFieldStarChest::Bind(engine::GameObject& root, std::string_view file) {
  auto part = [&root, file](const char* path) { return BFLobbyTemplates::Part(root, path, file); };
  auto sprite = [&root, file](const char* path) {
    return BFLobbyTemplates::PartComponent<engine::Sprite>(root, path, file);
  };
  auto* chest = root.GetComponent<BFUIFieldStarChest>();
  // A root without the component is logged and still gets one, so Bind goes on with the class's
  // default sizes instead of those in the file.
  if (chest == nullptr) {
    engine::LogError("{}: the star chest's root needs the \"StarChest\" component", file);
    chest = root.AddComponent<BFUIFieldStarChest>();
  }
  // The glow behind the chest, its alpha swinging while the Home tab shows.
  if (engine::GameObject* effect = part("Effect")) {
    chest->m_EffectGroup = effect;
    // The same object supplies the particle marker, the widget whose alpha is read and the tween
    // that swings it.
    effect->AddComponent<BFUIFieldParticleObject>();
    chest->m_ParticleAlphaWidget = effect->GetComponent<engine::Sprite>();
    chest->m_twParticleAlpha = effect->GetComponent<engine::TweenAlpha>();
  }
  // The chest itself bounces as stars land; a tap on it opens the Star tab.
  if (engine::GameObject* body = part("Chest")) {
    chest->m_ScaleTween = body->GetComponent<engine::TweenScale>();
    // One object serves as bounce target, tap area and holder of the sound.
    chest->m_InfoButton = body;
    chest->m_StarIncSound = body->AddComponent<BFUISound>();
    // The sound is started from PlayStarIncSound, not by a tap on the chest.
    chest->m_StarIncSound->trigger = BFUISoundTrigger::Custom;
    chest->m_StarIncSound->SaveSoundID = std::to_string(BFUISoundIds::StarInc);
  }
  // The reward it holds, small at the chest's upper right.
  chest->m_NormalRewardGroup = part("Chest/Normal");
  // Scaling goes to this holder, so icon, shadow and check grow together while FitToHeight sizes
  // the icon alone.
  chest->m_RewardIconScale = part("Chest/Normal/Holder/Scale");
  chest->m_RewardIconShadowSprite = sprite("Chest/Normal/Holder/Scale/Shadow");
  chest->m_RewardIconSprite = sprite("Chest/Normal/Holder/Scale/Icon");
  chest->m_RewardCheckSprite = sprite("Chest/Normal/Holder/Scale/Check");
  chest->m_TicketRewardGroup = part("Chest/Ticket");
  chest->m_TicketIconScale = part("Chest/Ticket/Holder/Scale");
  chest->m_TicketRewardIconSprite = sprite("Chest/Ticket/Holder/Scale/Icon");
  chest->m_TicketRewardCheckSprite = sprite("Chest/Ticket/Holder/Scale/Check");
  chest->m_TicketRewardLockerGroup = part("Chest/Ticket/Holder/Scale/Lock");
  // The gauge stands at the chest's left, filling upward; the count rides beside the fill's top.
  if (engine::GameObject* gaugeObject = part("Gauge")) {
    auto* gauge = gaugeObject->GetComponent<engine::ProgressBar>();
    // Named here, not in the file: a path in a shared file would depend on where it is used.
    if (gauge != nullptr)
      gauge->SetForeground(BFLobbyTemplates::PartComponent<engine::Sprite>(root, "Gauge/Fill", file));
    chest->m_ChestStarCountSlider = gauge;
    // CountPos is used twice: as the label that shows the count and as the place where it stands.
    chest->m_ChestStarCountLabel =
        BFLobbyTemplates::PartComponent<engine::Label>(root, "Gauge/CountColumn/CountPos", file);
    chest->m_StarCountLabelPosTransform = part("Gauge/CountColumn/CountPos");
    auto* chart = gaugeObject->AddComponent<BFUIStageChartSlider>();
    // The chart gets the same gauge and label, so SetRate and SetTopLabelText reach both through
    // m_StarChart.
    chart->m_Slider = gauge;
    chart->m_TopLabel = chest->m_ChestStarCountLabel;
    chest->m_StarChart = chart;
  }
  chest->m_StaIcon = sprite("Gauge/StarIcon");
  if (engine::GameObject* countAnim = part("Gauge/CountColumn/CountPos/CountAnim"))
    chest->m_StarCountAnimor = countAnim->AddComponent<engine::Animator>();
  chest->m_StarCountAnimRootObj = part("Gauge/CountColumn/CountPos/CountAnimEx");
  // Shown while a reward waits on the Star tab.
  chest->m_GetRewardButtonGroup = part("GetReward");
  // Until the first count, nothing is collected.
  for (engine::Sprite* check : {chest->m_RewardCheckSprite.Get(), chest->m_TicketRewardCheckSprite.Get()})
    if (check != nullptr) check->SetEnabled(false);
  return chest;
}
