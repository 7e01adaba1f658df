/*
 * Drives the item buttons and the skill buttons beside the board. An item button is filled through
 * Set, which binds its parts on first use, and passes a click on to its select handler unless it
 * is locked. A skill button is built by its template behaviour, borrows a skill slot and the play
 * state, and copies nothing from them: each refresh reads a new charge snapshot.
 * SyncCurrCollectCount is the refresh to call after the charge changes; it updates the gauge, the
 * effect strength and the charged or uncharged look together.
 */
#include "game/screens/ingame/skill_buttons.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/animation.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/property/game_property_data.h"
#include "game/data/tag_categories.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/resolve/skill_slot.h"
#include "game/screens/ingame/icon_module.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/gray_scale_converter.h"
#include "game/toolkit/widget_builders.h"

namespace {

// The picture an item's row names; hidden for an unknown item or a row without one.
void SetIconOf(BFIconModule& icon, uint32_t itemUid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  // Uid 0 means no item and skips the lookup. It ends like an unknown item, with the icon hidden.
  const std::shared_ptr<BFItemData> row = items != nullptr && itemUid != 0 ? items->GetItemByUID(itemUid) : nullptr;
  const bool shown = row != nullptr && !row->IconSprite.empty();
  // A row may leave its atlas empty, and its sprite is then taken from the common atlas.
  if (shown) icon.SetIconSprite(row->IconAtlas.empty() ? bf_widgets::CommonAtlas : row->IconAtlas, row->IconSprite);
  icon.SetActive(shown);
}

// The icon module over a picture sprite, made on the sprite's object.
template <typename Module>
Module* IconModuleOf(engine::Sprite* sprite) {
  if (sprite == nullptr) return nullptr;
  // Reuses a module already on the object, so binding again does not stack a second one.
  auto* module = BFComponentUtil::GetOrAddComponent<Module>(sprite->GetGameObject());
  module->m_IconSprite = engine::Ref<engine::Sprite>(sprite);
  return module;
}

}  // namespace

void BFUIItemObject::Bind() {
  // Runs once per button. A second pass would add another click listener, and one press would then
  // select the item twice.
  if (m_Bound) return;
  m_Bound = true;
  auto at = [this](std::string_view path) {
    const engine::Transform* t = GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
  };
  m_LockSprite = BFComponentUtil::GetComponent<engine::Sprite>(at("Lock"));
  m_CountShowGroup = at("CountShow");
  m_CountGroup = at("CountShow/Count");
  m_ItemCountLabel = BFComponentUtil::GetComponent<engine::Label>(at("CountShow/Count/Label"));
  m_FreeGroup = at("CountShow/Free");
  m_ActivateGroup = at("Activate");
  m_ItemSprite = GetGameObject()->GetComponent<engine::Sprite>();
  m_IconSprite = BFComponentUtil::GetComponent<engine::Sprite>(at("Icon"));
  m_IconModule = IconModuleOf<BFIconModule_Item>(m_IconSprite.Get());
  if (auto* button = GetGameObject()->GetComponent<engine::Button>()) {
    engine::Ref<BFUIItemObject> self(this);
    button->onClick.Add([self] {
      if (BFUIItemObject* item = self.Get()) item->OnClickItemIcon();
    });
  }
}

bool BFUIItemObject::Set(const std::string& ownerId, uint32_t itemId, uint32_t skillRefId, int32_t count,
                         int32_t freeCount, bool activated) {
  Bind();
  // Each Set unlocks the button, so a lock has to be applied after it.
  SetLock(false);
  m_OwnerId = ownerId;
  m_ItemID = itemId;
  m_SkillRefID = skillRefId;
  if (BFIconModule_Item* icon = m_IconModule.Get()) SetIconOf(*icon, itemId);
  SetCount(count, freeCount);
  // SetActivated returns early when nothing changes. Storing the opposite first forces it to apply
  // the state: for activated = false the field becomes true, the values differ and the mark is
  // hidden.
  m_Activated = !activated;
  SetActivated(activated);
  return true;
}

void BFUIItemObject::SetCount(int32_t count, int32_t freeCount) {
  // Free uses take the place of the number: with a count of 1200 and one free use only the free
  // mark shows. The label is written all the same, so it is right once the free uses run out.
  BFObjectUtil::SetActive(m_FreeGroup.Get(), freeCount > 0);
  BFObjectUtil::SetActive(m_CountGroup.Get(), freeCount <= 0);
  if (engine::Label* l = m_ItemCountLabel.Get()) l->SetText(BFUtil::FormatThousands(count));
}

void BFUIItemObject::SetLock(bool locked) {
  m_Locked = locked;
  if (engine::Sprite* s = m_LockSprite.Get()) BFObjectUtil::SetActive(s->GetGameObject(), locked);
  // Hides the parent of the free mark and the count. Their own states stay as SetCount left them,
  // so unlocking brings back the right one.
  BFObjectUtil::SetActive(m_CountShowGroup.Get(), !locked);
  if (engine::Sprite* s = m_ItemSprite.Get()) UIGrayScaleConverter::Attach(*s, locked ? 1.0f : 0.0f);
  if (engine::Sprite* s = m_IconSprite.Get()) UIGrayScaleConverter::Attach(*s, locked ? 1.0f : 0.0f);
}

void BFUIItemObject::SetActivated(bool activated) {
  if (activated == m_Activated) return;
  m_Activated = activated;
  BFObjectUtil::SetActive(m_ActivateGroup.Get(), activated);
}

void BFUIItemObject::OnClickItemIcon() {
  // Without a select handler a click does nothing, not even the locked message.
  if (!m_OnSelectItem) return;
  if (m_Locked) {
    const BFContentsCommonCategory* contents = BFSingleton<BFContentsCommonCategory>::Instance();
    // The message names the level after the stored one: 9 gives 10. Without the data it says 1.
    const int32_t level = (contents ? contents->UseConsumeStartLevel : 0) + 1;
    BFPopupHelper::ShowToast(BFPopupHelper::Format(BFUtil::Text(LockedToastTextId), {std::to_string(level)}));
    return;
  }
  // The handler gets only the item id; this class neither uses up the item nor changes its count.
  m_OnSelectItem(m_ItemID);
}

std::string BFUISkillObjectCollectInfo::CountText(int32_t current, int32_t max) {
  // A surplus is cut to the target, so 12 of 10 reads "10 / 10".
  return std::to_string(std::min(max, current)) + " / " + std::to_string(max);
}

float BFUISkillObjectCollectInfo::FillOf(int32_t current, int32_t max) {
  // A gauge with nothing to collect is full, never a division by zero.
  if (max <= 0) return 1.0f;
  // The casts come before the division, as whole numbers would give 0 until the gauge is full: 3
  // of 12 is 0.25. The clamp also turns a negative count into 0.
  return std::clamp(static_cast<float>(std::min(max, current)) / static_cast<float>(max), 0.0f, 1.0f);
}

void BFUISkillObjectCollectInfo::SetCountInfo(int32_t current, int32_t max) {
  if (engine::Label* l = m_CountLabel.Get()) l->SetText(CountText(current, max));
  if (engine::ProgressBar* bar = m_Slider.Get()) bar->SetValue(FillOf(current, max));
}

// ---------------------------------------------------------------------------------------------
// Skill button

namespace {

// The select sprite breathing: a loop over one second, its brightness and size.
std::shared_ptr<const engine::AnimationClip> ActiveEffectClip() {
  // Built once and shared by all skill buttons. That works because the playing speed is set on
  // each button's own animation state, not on the clip.
  static const std::shared_ptr<const engine::AnimationClip> clip = [] {
    std::vector<engine::ClipCurve> curves;
    // "Select" is looked up under the Active object that holds the animation. Each curve ends on
    // its starting value, so the loop has no jump.
    curves.push_back(
        {"Select", engine::ClipProperty::Alpha, engine::AnimationCurve{{0.0f, 0.55f}, {0.5f, 1.0f}, {1.0f, 0.55f}}});
    for (auto axis : {engine::ClipProperty::ScaleX, engine::ClipProperty::ScaleY})
      curves.push_back({"Select", axis, engine::AnimationCurve{{0.0f, 1.0f}, {0.5f, 1.08f}, {1.0f, 1.0f}}});
    return std::make_shared<engine::AnimationClip>(BFUISkillObject::ActiveEffectState, 1.0f, engine::WrapMode::Loop,
                                                   std::move(curves), std::vector<engine::AnimationEvent>{});
  }();
  return clip;
}

}  // namespace

BFUISkillObject* BFUISkillObject::CreateForCollect(engine::Transform* parent, int32_t index) {
  engine::GameObject* o = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  auto* button = o ? o->GetComponent<BFUISkillObject>() : nullptr;
  if (!button) {
    // A copy without the button component is of no use to the caller, so it is destroyed here and
    // not left in the scene.
    if (o) engine::Object::Destroy(o);
    return nullptr;
  }
  o->SetName("UISkillObject_" + std::to_string(index));
  o->GetTransform()->SetParent(parent, false);
  return button;
}

void BFUISkillObject::Behaviour(engine::GameObject& root) {
  auto* button = root.AddComponent<BFUISkillObject>();
  auto at = [&root](const char* path) {
    engine::Transform* t = root.GetTransform()->Find(path);
    // A missing part is logged and its field stays empty; the button still works with the parts it
    // has.
    if (!t) engine::LogError("{}: a skill button needs \"{}\"", TemplatePath, path);
    return t ? t->GetGameObject() : nullptr;
  };
  button->m_NotActiveSkillGroup = at("NotActive");
  engine::GameObject* active = at("Active");
  button->m_ActiveSkillGroup = active;
  button->m_SelectSprite = BFComponentUtil::GetComponent<engine::Sprite>(at("Active/Select"));
  if (active) {
    auto* anim = active->AddComponent<engine::Animation>();
    // Set starts the clip, so it must not begin by itself when the template is instantiated.
    anim->SetPlayAutomatically(false);
    anim->AddClip(ActiveEffectClip(), ActiveEffectState);
    button->m_SkillEffectAnimation = anim;
  }
  // The weapon's picture over both looks; set from the slot.
  button->m_IconSprite = BFComponentUtil::GetComponent<engine::Sprite>(at("Icon"));
  if (button->m_IconSprite) button->m_IconModule = IconModuleOf<BFIconModule_Skill>(button->m_IconSprite.Get());
  button->m_SkillEffectParticleSystem = BFComponentUtil::GetComponent<engine::ParticleSystem>(at("Effect"));
  if (engine::GameObject* gauge = at("Gauge")) {
    auto* info = gauge->AddComponent<BFUISkillObjectCollectInfo>();
    info->m_CountLabel = BFComponentUtil::GetComponent<engine::Label>(at("Gauge/Count"));
    button->m_CollectInfo = info;
  }
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

bool BFUISkillObject::Set(const BFSkillSlot* slot, const BFStagePlayState* playState) {
  // Both pointers are borrowed and read on every refresh. Call Clear, or Set with a new slot,
  // before either object goes away.
  m_Slot = slot;
  m_PlayState = playState;
  SetIcon();
  if (engine::Animation* anim = m_SkillEffectAnimation.Get()) {
    // Stopping first restarts the effect from its beginning when a button is given another slot.
    // The sync below then sets its speed from the new charge.
    anim->Stop();
    anim->Play(ActiveEffectState, true);
  }
  SyncCurrCollectCount();
  return true;
}

void BFUISkillObject::Clear() {
  m_Slot = nullptr;
  m_PlayState = nullptr;
  // With the slot gone the uid passed on is 0, which hides the picture.
  SetIcon();
}

void BFUISkillObject::SetIcon() {
  if (BFIconModule_Skill* icon = m_IconModule.Get()) SetIconOf(*icon, m_Slot != nullptr ? m_Slot->ItemUid() : 0);
}

BFSkillButtonCharge BFUISkillObject::Charge() const {
  BFSkillButtonCharge c;
  // No slot gives the default snapshot, so callers need no null check of their own.
  if (m_Slot == nullptr) return c;
  c.IsSelectSkill = m_Slot->ActivateType() == BFSkillActivateType::Select;
  c.CollectColor = static_cast<int32_t>(m_Slot->CollectColor());
  c.Current = m_Slot->Collected();
  c.Max = m_Slot->CollectTarget();
  // Without a play state skills count as allowed; only a play state that has them switched off
  // blocks them.
  c.SkillsAllowed = m_PlayState == nullptr || m_PlayState->IsSkillEnabled;
  return c;
}

bool BFUISkillObject::IsCharged() const { return Charge().IsCharged(); }

bool BFUISkillObject::IsActiveLookShown() const {
  const engine::GameObject* active = m_ActiveSkillGroup.Get();
  // Looks at the object's own flag, so the answer stays the same while a parent is hidden.
  return active != nullptr && active->ActiveSelf();
}

// A button without a charged look has nothing to show it on.
bool BFUISkillObject::IsNeedActiveSkillDirect() const {
  // True only between the charge filling up and the next sync, which turns the charged look on.
  // Code that wants to play the charging moment has to ask before it calls SyncCurrCollectCount.
  return m_ActiveSkillGroup && IsCharged() && !IsActiveLookShown();
}

float BFUISkillObject::ChargeShare() const {
  const BFSkillButtonCharge c = Charge();
  return BFUISkillObjectCollectInfo::FillOf(c.Current, c.Max);
}

void BFUISkillObject::SyncCurrCollectCount() {
  const BFSkillButtonCharge c = Charge();
  // The gauge is hidden without a slot, for a skill that has no charge, and while skills are
  // switched off; its numbers are then left as they were.
  const bool gauge = m_Slot != nullptr && m_Slot->HasCharge() && c.SkillsAllowed;
  if (BFUISkillObjectCollectInfo* info = m_CollectInfo.Get()) {
    BFObjectUtil::SetActive(info->GetGameObject(), gauge);
    if (gauge) info->SetCountInfo(c.Current, c.Max);
  }
  UpdateChargeEffect();
  UpdateActiveSkillUI();
}

void BFUISkillObject::UpdateActiveSkillUI() {
  const bool charged = IsCharged();
  // The two looks are always switched as a pair, so they never show together. IsActiveLookShown
  // reads the flag set here.
  BFObjectUtil::SetActive(m_ActiveSkillGroup.Get(), charged);
  BFObjectUtil::SetActive(m_NotActiveSkillGroup.Get(), !charged);
  // Greyed until the charge is full.
  if (engine::Sprite* icon = m_IconSprite.Get()) UIGrayScaleConverter::Attach(*icon, charged ? 0.0f : 0.85f);
}

void BFUISkillObject::UpdateChargeEffect() {
  // Without the tuning the effect keeps its template's look.
  const BFGamePropertyData* tuning = BFSingleton<BFGamePropertyData>::Instance();
  if (tuning == nullptr) return;
  // A share from 0 to 1, and 1 when the target is zero or less. Half a charge asks the tuning for
  // the speed and alpha at 0.5.
  const float share = ChargeShare();
  if (engine::Animation* anim = m_SkillEffectAnimation.Get())
    if (engine::AnimationState* state = anim->GetState(ActiveEffectState))
      state->SetSpeed(tuning->GetSkillEffectAnimSpeed(share));
  if (engine::ParticleSystem* particles = m_SkillEffectParticleSystem.Get()) {
    // Edited in place so that only the alpha changes and the template's colours stay. Both ends
    // get the same value, which keeps the particles equally strong whichever colour between them
    // they take.
    engine::ParticleColor& colour = particles->MutableStartColor();
    const float alpha = tuning->GetSkillEffectAlpha(share);
    colour.min.a = alpha;
    colour.max.a = alpha;
  }
}
