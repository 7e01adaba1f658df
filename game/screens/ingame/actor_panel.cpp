/*
 * Runs one player's panel in the in-game screen: skill and booster buttons, the character model
 * with its weapon, and two speech balloons. Initialize binds the panel to an actor and can be
 * called again for another stage, reusing the buttons, model and weapon already made. Afterwards
 * SyncCounts pulls the actor's current numbers into the buttons, while clicks go out through
 * callbacks. Update advances the balloons, each timed by an elapsed value that is negative while
 * its animation is off. RegisterTemplates has to run before panels are made, as it supplies the
 * templates and binds the panel's parts.
 */
#include "game/screens/ingame/actor_panel.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/input/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/property/game_property_data.h"
#include "game/player/progress_query.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/resolve/skill_slot.h"
#include "game/screens/common/weapon_item_object.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/ingame_ui_components.h"
#include "game/screens/ingame/skill_buttons.h"
#include "game/screens/popups/popup_helper.h"
#include "game/stage/ingame_player.h"
#include "game/toolkit/ingame_layout_adjusters.h"
#include "game/toolkit/text_helper.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/ui_attach_helpers.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/ui_text_ids.h"

namespace {

constexpr float kTalkBalloonPopScale = 0.6f;

// Lays a grid's shown buttons out again, in their order.
void Relayout(engine::Transform* grid) {
  // A grid object without a layout component is left as it is.
  if (auto* layout = grid->GetGameObject()->GetComponent<engine::Grid>()) layout->Reposition();
}

}  // namespace

bool BFUIActorObject::Initialize(const IngameActor* actor, int32_t bestClearedLevel, int32_t unlockLevel,
                                 std::function<void(uint32_t itemId)> onSelectItem, const BFStagePlayState* playState) {
  // A null actor is refused before anything changes. The actor and the play state are kept by
  // pointer and read again by later calls, so both must outlive the panel's use of them.
  if (!actor) return false;
  m_PlayState = playState;
  engine::Transform* skillGrid = (m_SkillGrid ? m_SkillGrid.Get() : GetGameObject())->GetTransform();
  engine::Transform* itemGrid = (m_ItemGrid ? m_ItemGrid.Get() : GetGameObject())->GetTransform();
  // Skill buttons: one per slot, shown for the slots the player taps.
  m_Actor = actor;
  // Buttons are added but never removed. A panel that has two and gets an actor with three skills
  // makes one more; with fewer skills, the loop below hides those without a slot.
  while (static_cast<int32_t>(m_SkillButtons.size()) < actor->SkillCount()) {
    const int32_t index = static_cast<int32_t>(m_SkillButtons.size());
    BFUISkillObject* skill = BFUISkillObject::CreateForCollect(skillGrid, index);
    if (!skill) break;
    engine::GameObject* made = skill->GetGameObject();
    // The listener holds a reference that can turn null, not a bare pointer, so a click after the
    // panel is gone does nothing. It is added only when the button is made, so setting the panel
    // up again does not double the clicks.
    engine::Ref<BFUIActorObject> self(this);
    made->GetComponent<engine::Button>()->onClick.Add([self, index] {
      if (BFUIActorObject* panel = self.Get()) panel->OnClickSkillIcon(index);
    });
    m_SkillButtons.emplace_back(made);
  }
  for (std::size_t i = 0; i < m_SkillButtons.size(); ++i) {
    engine::GameObject* button = m_SkillButtons[i].Get();
    const BFSkillSlot* slot = actor->SkillAt(static_cast<int32_t>(i));
    // Passive skills keep a hidden button, so that a button's index stays equal to its slot's
    // index.
    const bool shown = slot && slot->ActivateType() != BFSkillActivateType::Passive;
    BFObjectUtil::SetActive(button, shown);
    if (auto* skill = button->GetComponent<BFUISkillObject>()) {
      if (shown)
        skill->Set(slot, playState);
      else
        skill->Clear();
    }
  }
  // Laid out after the loop has settled which buttons show, so that the hidden ones leave no gap.
  Relayout(skillGrid);
  // Booster buttons: at most three, numbered in creation order.
  const int32_t items = std::min(MaxItemButtons, actor->ItemCount());
  while (static_cast<int32_t>(m_ItemButtons.size()) < items) {
    engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(ItemTemplatePath));
    auto* item = copy ? copy->GetComponent<BFUIItemObject>() : nullptr;
    if (!item) break;
    copy->SetName("UIItemObject_" + std::to_string(m_ItemButtons.size()));
    copy->GetTransform()->SetParent(itemGrid, false);
    m_ItemButtons.emplace_back(item);
  }
  // Only the player's own boosters can lock. With an unlock level of 10, a best cleared level of 9
  // locks them and 10 opens them.
  const bool locked = actor->Kind == IngamePlayerKind::Me && bestClearedLevel < unlockLevel;
  for (std::size_t i = 0; i < m_ItemButtons.size(); ++i) {
    BFUIItemObject* button = m_ItemButtons[i].Get();
    // Buttons left from a stage with more boosters get no slot and are hidden: with three made and
    // one item now, the last two disappear.
    const IngameItemSlot* slot = static_cast<int32_t>(i) < items ? actor->ItemAt(static_cast<int32_t>(i)) : nullptr;
    BFObjectUtil::SetActive(button->GetGameObject(), slot != nullptr);
    if (!slot) continue;
    button->Set(actor->PlayerId, slot->ItemUid(), slot->SkillUid(), slot->TotalCount(), slot->FreeCount(),
                slot->Activated);
    button->SetLock(locked);
    button->m_OnSelectItem = onSelectItem;
  }
  Relayout(itemGrid);
  // Needs m_Actor and both button lists in their final state, as it reads all of them.
  SyncCounts();
  // Must be stored before the next line, because WeaponExplainAllowed compares this level.
  m_BestClearedLevel = bestClearedLevel;
  BFObjectUtil::SetActive(m_WeaponExplainIconGroup.Get(), WeaponExplainAllowed());
  // Connected on the panel itself: a template's listener would call the template.
  if (!m_WeaponExplainBound && m_WeaponExplainIconGroup) {
    if (auto* button = m_WeaponExplainIconGroup->GetComponentInChildren<engine::Button>(true)) {
      engine::Ref<BFUIActorObject> self(this);
      button->onClick.Add([self] {
        if (BFUIActorObject* p = self.Get()) p->OnClickSelectSkill();
      });
      // Keeps the button at one listener however many stages the panel is set up for. The flag
      // stays false when no button was found, so the next set-up tries again.
      m_WeaponExplainBound = true;
    }
  }
  // Switching the balloons off also stops an animation left running by the previous stage.
  SetActiveTalkBalloon(false);
  SetActiveRemainTurnWarningBalloonGroup(false);
  // The model comes before the weapon, since SetWeapon asks it for the hand to follow.
  LoadCharacterModel();
  const BFSkillSlot* first = actor->SkillAt(0);
  // The weapon shown is that of the first skill slot; an actor without one gets 0, which hides the
  // picture.
  SetWeapon(first != nullptr ? first->ItemUid() : 0);
  // Forgets the last frame that set a state. Otherwise the idle state below would be refused when
  // the panel had already changed state in this frame.
  m_StateFrame = -1;
  if (BFCharacterModelObjectNew* model = m_Model.Get()) model->SetAlpha(1.0f);
  SetCharcaterState(static_cast<int32_t>(::CharacterState::Idle_Ingame));
  return true;
}

void BFUIActorObject::SetBoardLineCount(int32_t lines) {
  if (BFUIScaleAdjustInResolution* scale = m_CharacterScale.Get()) {
    scale->SetBoardLineCount(lines);
    scale->UpdateScale();
  }
}

void BFUIActorObject::LoadCharacterModel() {
  // One model serves the panel across stages; a failed creation leaves m_Model empty, so the next
  // set-up tries again.
  if (m_Model) return;
  BFCharacterModelObjectNew* model = BFCharacterModelObjectNew::Create();
  // Without a model the panel keeps what it had.
  if (model == nullptr) return;
  // The model stands on its own stand if there is one, else on the character icon, else on the
  // panel itself.
  engine::GameObject* stand = m_ModelStand ? m_ModelStand.Get() : m_ChIconSprite.Get();
  model->SetParentWithLayer((stand ? stand : GetGameObject())->GetTransform());
  model->SetActive(true);
  model->UpdateSortingOrder();
  m_Model = model;
}

void BFUIActorObject::SetWeapon(uint32_t weaponUid) {
  m_WeaponUID = weaponUid;
  // Zero means no weapon: an existing picture is hidden and kept for the next weapon.
  if (weaponUid == 0) {
    if (BFWeaponItemObject* weapon = m_Weapon.Get()) weapon->SetActive(false);
    return;
  }
  if (!m_Weapon) {
    BFWeaponItemObject* weapon = BFWeaponItemObject::Create(weaponUid);
    if (weapon == nullptr) return;
    m_Weapon = weapon;
  }
  BFWeaponItemObject* weapon = m_Weapon.Get();
  weapon->SetWeapon(weaponUid);
  BFCharacterModelObjectNew* model = m_Model.Get();
  // Null without a model; the weapon then has no hand to follow.
  engine::Transform* hand = model ? model->WeaponParent() : nullptr;
  // The weapon stays a widget of the panel (drawn among its widgets, at z 0) while the follower
  // keeps it on the hand.
  BFUIFollowObject* follower = m_FollowObject.Get();
  if (follower != nullptr) {
    follower->m_TargetObject = hand ? hand->GetGameObject() : nullptr;
    // Called after each change of target, including a change to none, so that the follower does
    // not keep working from the former hand.
    follower->AssignTransform();
  }
  // Parents are tried in order: the follower, the hand, then the panel. Only with the follower
  // does the picture stay among the panel's widgets.
  weapon->SetParent(follower ? follower->GetTransform() : hand ? hand : GetTransform());
  weapon->SetActive(true);
  weapon->SetActiveSkillBehaviourGroup(true);
  if (const BFGamePropertyData* tuning = BFSingleton<BFGamePropertyData>::Instance())
    weapon->SetGlowAlpha(tuning->m_CharacterGlowAlpha_Ingame);
  if (model) model->SetIngameHandREffectRenderQueueTarget(weapon->m_IconSprite.Get());
}

bool BFUIActorObject::SetCharcaterState(int32_t state) {
  const int32_t frame = BFTimeUtil::FrameCount();
  // The first state set in a frame wins. If UseSkill is set in frame 100, an idle request in the
  // same frame returns false and changes nothing, while one in frame 101 is taken.
  if (frame == m_StateFrame) return false;
  m_StateFrame = frame;
  m_State = state;
  if (BFCharacterModelObjectNew* model = m_Model.Get()) model->SetState(static_cast<::CharacterState>(state));
  // Using a skill also lights the weapon's skill effect, which fades out by itself after its hold.
  if (state == static_cast<int32_t>(::CharacterState::UseSkill))
    if (BFWeaponItemObject* weapon = m_Weapon.Get()) weapon->PlaySkillBehaviourAlpha(true);
  return true;
}

void BFUIActorObject::SetActiveTalkBalloon(bool on) {
  // Negative stops the animation. Switching the balloon on does not start it, so without
  // PlayTalkBalloonTween the balloon stays until it is switched off.
  if (!on) m_TalkElapsed = -1.0f;
  BFObjectUtil::SetActive(m_TalkBalloon.Get(), on);
}

void BFUIActorObject::SetTalkBalloonText(const std::string& text) {
  if (engine::Label* label = m_TalkBalloonLabel.Get()) label->SetText(text);
}

void BFUIActorObject::PlayTalkBalloonTween() {
  if (!m_TalkBalloon) return;
  m_TalkElapsed = 0.0f;
  // Applies the first step at once, so the balloon is already at its small starting size before
  // the next Update. This does not activate the balloon; SetActiveTalkBalloon does.
  ApplyTalkBalloonTween();
}

bool BFUIActorObject::IsTalkBalloonShown() const {
  const engine::GameObject* balloon = m_TalkBalloon.Get();
  return balloon != nullptr && balloon->ActiveSelf();
}

void BFUIActorObject::Update() {
  const float dt = BFTimeUtil::DeltaTime();
  // Zero counts as running, since an animation starts there; only negative values are idle.
  if (m_TalkElapsed >= 0.0f) {
    m_TalkElapsed += dt;
    ApplyTalkBalloonTween();
  }
  if (m_RemainTurnElapsed >= 0.0f) {
    m_RemainTurnElapsed += dt;
    ApplyRemainTurnBalloonTween();
  }
}

namespace {

// Pops a balloon in, then fades it near its end; false once its time is up.
bool StepBalloonTween(engine::GameObject* balloon, float elapsed) {
  // At the end nothing is drawn any more; the false result tells the caller to hide the balloon.
  if (elapsed >= BFUIActorObject::TalkBalloonShowTime) return false;
  // Growth is linear and stops at full size: halfway through the pop time `pop` is 0.5 and the
  // scale 0.6 + 0.4 * 0.5 = 0.8.
  const float pop = std::min(1.0f, elapsed / BFUIActorObject::TalkBalloonPopTime);
  const float scale = kTalkBalloonPopScale + (1.0f - kTalkBalloonPopScale) * pop;
  balloon->GetTransform()->SetLocalScale({scale, scale, 1.0f});
  // Above 1 until the last fade period begins, and clamped to full alpha until then. With half the
  // fade time left the alpha is 0.5.
  const float fadeLeft = (BFUIActorObject::TalkBalloonShowTime - elapsed) / BFUIActorObject::TalkBalloonFadeTime;
  if (auto* sprite = balloon->GetComponent<engine::Sprite>()) sprite->SetAlpha(std::clamp(fadeLeft, 0.0f, 1.0f));
  return true;
}

}  // namespace

void BFUIActorObject::ApplyTalkBalloonTween() {
  engine::GameObject* balloon = m_TalkBalloon.Get();
  // Hiding the balloon also sets the elapsed time back to -1, which ends the stepping in Update.
  if (balloon != nullptr && !StepBalloonTween(balloon, m_TalkElapsed)) SetActiveTalkBalloon(false);
}

void BFUIActorObject::ShowRemainTurnBalloon(int32_t remaining) {
  if (!m_RemainTurnWarningBalloonGroup) return;
  SetActiveRemainTurnWarningBalloonGroup(true);
  // The count is filled into the translated text; a missing text counts as an empty one.
  if (engine::Label* label = m_RemainTurnWarningBalloonLabel.Get())
    label->SetText(BFPopupHelper::Format(BFTextHelper::GetText(RemainTurnWarningTextId).value_or(std::string{}),
                                         {std::to_string(remaining)}));
  // Starting from zero on each call gives a new warning its full time even while the last one
  // still shows.
  m_RemainTurnElapsed = 0.0f;
  ApplyRemainTurnBalloonTween();
}

void BFUIActorObject::SetActiveRemainTurnWarningBalloonGroup(bool on) {
  if (!on) m_RemainTurnElapsed = -1.0f;
  BFObjectUtil::SetActive(m_RemainTurnWarningBalloonGroup.Get(), on);
}

bool BFUIActorObject::IsRemainTurnBalloonShown() const {
  const engine::GameObject* balloon = m_RemainTurnWarningBalloonGroup.Get();
  return balloon != nullptr && balloon->ActiveSelf();
}

void BFUIActorObject::ApplyRemainTurnBalloonTween() {
  engine::GameObject* balloon = m_RemainTurnWarningBalloonGroup.Get();
  if (balloon != nullptr && !StepBalloonTween(balloon, m_RemainTurnElapsed))
    SetActiveRemainTurnWarningBalloonGroup(false);
}

void BFUIActorObject::SyncCounts() {
  if (m_Actor == nullptr) return;
  for (std::size_t i = 0; i < m_SkillButtons.size(); ++i) {
    engine::GameObject* button = m_SkillButtons[i].Get();
    const BFSkillSlot* slot = m_Actor->SkillAt(static_cast<int32_t>(i));
    // Reused panels can have more buttons than the actor has skills; the surplus is passed over.
    if (button == nullptr || slot == nullptr) continue;
    // A skill that collects no colour has no gauge, nor has any skill where skills are off; a
    // full one shows its charged look.
    if (auto* skill = button->GetComponent<BFUISkillObject>()) skill->SyncCurrCollectCount();
  }
  UpdateItemButtonActiveAll();
}

void BFUIActorObject::UpdateItemButtonActiveAll() {
  if (m_Actor == nullptr) return;
  for (const auto& b : m_ItemButtons) {
    BFUIItemObject* button = b.Get();
    // Hidden buttons may still carry an earlier stage's booster, so they are not refreshed.
    if (button == nullptr || !button->GetGameObject()->ActiveSelf()) continue;
    for (int32_t i = 0; i < m_Actor->ItemCount(); ++i) {
      const IngameItemSlot* slot = m_Actor->ItemAt(i);
      // Matched by item id and not by position, so the counts stay right if the actor's items
      // change order. The first slot with the id is used.
      if (slot == nullptr || slot->ItemUid() != button->ItemID()) continue;
      button->SetCount(slot->TotalCount(), slot->FreeCount());
      button->SetActivated(slot->Activated);
      break;
    }
  }
}

void BFUIActorObject::OnClickSkillIcon(int32_t index) {
  const BFSkillSlot* slot = m_Actor != nullptr ? m_Actor->SkillAt(index) : nullptr;
  // A click is dropped without a slot, without a listener, or while the stage has skills switched
  // off.
  if (slot == nullptr || !m_OnSelectSkill || !SkillsAllowed()) return;
  // Only skills the player triggers by choice react, and only with a full charge. The callback
  // carries no index, so the receiver is not told which button was tapped.
  if (slot->ActivateType() != BFSkillActivateType::Select || !slot->IsCharged()) return;
  m_OnSelectSkill();
}

IngamePlayerKind BFUIActorObject::PlayerKind() const {
  // A panel without an actor reports itself as the player's own.
  return m_Actor != nullptr ? m_Actor->Kind : IngamePlayerKind::Me;
}

std::string BFUIActorObject::ActorUID() const { return m_Actor != nullptr ? m_Actor->PlayerId : std::string(); }

bool BFUIActorObject::WeaponExplainAllowed() const {
  // The start level of a feature no account unlocks is near the top of its range.
  return static_cast<int64_t>(m_BestClearedLevel) >= static_cast<int64_t>(BFProgressQuery::SkillStartLevel()) - 1;
}

bool BFUIActorObject::IsWeaponExplainShown() const {
  const engine::GameObject* group = m_WeaponExplainIconGroup.Get();
  return group != nullptr && group->ActiveSelf();
}

void BFUIActorObject::OnClickSelectSkill() {
  // The level is tested again at the click and does not rely on the icon being hidden.
  if (!m_OnShowWeaponInfo || !WeaponExplainAllowed()) return;
  const BFSkillSlot* first = m_Actor != nullptr ? m_Actor->SkillAt(0) : nullptr;
  if (first == nullptr) return;
  m_OnShowWeaponInfo(first->ItemUid());
}

// Without a play state skills count as allowed.
bool BFUIActorObject::SkillsAllowed() const { return m_PlayState == nullptr || m_PlayState->IsSkillEnabled; }

engine::GameObject* BFUIActorObject::GetSkillButton(int32_t index) const {
  // Any index outside the made buttons gives null. A valid index can still name a hidden button.
  if (index < 0 || index >= static_cast<int32_t>(m_SkillButtons.size())) return nullptr;
  return m_SkillButtons[static_cast<std::size_t>(index)].Get();
}

BFUISkillObject* BFUIActorObject::GetSkillObject(int32_t index) const {
  engine::GameObject* button = GetSkillButton(index);
  return button != nullptr ? button->GetComponent<BFUISkillObject>() : nullptr;
}

bool BFUIActorObject::IsNeedActiveSkillDirect() const {
  // Only shown buttons count here, whereas UpdateActiveSkillUI also refreshes hidden ones.
  for (const auto& b : m_SkillButtons)
    if (const auto* skill = b && b->ActiveSelf() ? b->GetComponent<BFUISkillObject>() : nullptr)
      if (skill->IsNeedActiveSkillDirect()) return true;
  return false;
}

void BFUIActorObject::UpdateActiveSkillUI() {
  for (const auto& b : m_SkillButtons)
    if (auto* skill = b ? b->GetComponent<BFUISkillObject>() : nullptr) skill->UpdateActiveSkillUI();
}

BFUIItemObject* BFUIActorObject::GetItemButton(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(m_ItemButtons.size())) return nullptr;
  return m_ItemButtons[static_cast<std::size_t>(index)].Get();
}

int32_t BFUIActorObject::ShownItemButtonCount() const {
  int32_t n = 0;
  for (const auto& b : m_ItemButtons)
    if (b && b->GetGameObject()->ActiveSelf()) ++n;
  return n;
}

int32_t BFUIActorObject::ShownSkillButtonCount() const {
  int32_t n = 0;
  for (const auto& b : m_SkillButtons)
    if (b && b->ActiveSelf()) ++n;
  return n;
}

BFUIItemObject* BFUIActorObject::FindItemBySkillRef(uint32_t skillRefUid) const {
  // Hidden buttons are excluded, because they can keep the skill id of an earlier stage.
  for (const auto& b : m_ItemButtons)
    if (b && b->GetGameObject()->ActiveSelf() && b->SkilLRefID() == skillRefUid) return b.Get();
  return nullptr;
}

engine::Vector3 BFUIActorObject::GetCenterSkillIconObjectWorldPos() const {
  // Takes the first shown button in slot order; with none shown, the position of the grid, or of
  // the panel without a grid.
  for (const auto& b : m_SkillButtons)
    if (b && b->ActiveSelf()) return b->GetTransform()->Position();
  return (m_SkillGrid ? m_SkillGrid.Get() : GetGameObject())->GetTransform()->Position();
}

engine::Vector3 BFUIActorObject::GetActiveSkillIconObjectWorldPos(uint32_t skillUid) const {
  for (std::size_t i = 0; m_Actor != nullptr && i < m_SkillButtons.size(); ++i) {
    const BFSkillSlot* slot = m_Actor->SkillAt(static_cast<int32_t>(i));
    engine::GameObject* button = m_SkillButtons[i].Get();
    // Looks the skill up in the actor's slots, so a passive skill's hidden button can match too.
    // Without a match the result is the zero vector.
    if (slot != nullptr && button != nullptr && slot->SkillUid() == skillUid) return button->GetTransform()->Position();
  }
  return {};
}

engine::Vector3 BFUIActorObject::GetItemIconObjectWorldPosByItemID(uint32_t itemId) const {
  for (const auto& b : m_ItemButtons)
    if (const BFUIItemObject* item = b.Get(); item != nullptr && item->ItemID() == itemId)
      return item->GetTransform()->Position();
  return {};
}

engine::Vector3 BFUIActorObject::GetCenterItemIconObjectWorldPosBySKillRefUID(uint32_t skillRefUid) const {
  BFUIItemObject* item = FindItemBySkillRef(skillRefUid);
  return item ? item->GetTransform()->Position() : engine::Vector3{};
}

engine::Vector3 BFUIActorObject::GetRandomItemIconObjectWorldPosBySKillRefUID(uint32_t skillRefUid) const {
  BFUIItemObject* item = FindItemBySkillRef(skillRefUid);
  if (!item) return {};
  const engine::Sprite* picture = item->m_ItemSprite.Get();
  // Without a picture the size is 0 and the random point falls on the button's own position.
  const float w = picture ? static_cast<float>(picture->Width()) : 0.0f;
  const float h = picture ? static_cast<float>(picture->Height()) : 0.0f;
  const engine::Transform* t = item->GetTransform();
  const engine::Vector3 local = t->LocalPosition();
  // Spreads the point evenly over the picture, centred on the button. With a width of 80, a roll
  // of 20 gives 20 - 40 = -20, and the offset stays within 40 either way.
  const engine::Vector3 point{local.x + engine::SharedRandom::Range(0.0f, w) - w * 0.5f,
                              local.y + engine::SharedRandom::Range(0.0f, h) - h * 0.5f, local.z};
  const engine::Transform* parent = t->Parent();
  // The point was built from a local position, so it is the parent that turns it into world space;
  // without a parent local and world are the same.
  return parent ? parent->TransformPoint(point) : point;
}

namespace {

constexpr const char* kPanelFile = "ui/ingame/actor_panel.json";
constexpr const char* kItemFile = "ui/ingame/item_object.json";
constexpr const char* kSkillFile = "ui/ingame/skill_object.json";

engine::GameObject* PanelPart(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  // A missing part is logged and left null; the optional parts are tested for null before use, so
  // the panel works without them.
  if (!t) engine::LogError("{}: no \"{}\"", kPanelFile, path);
  return t ? t->GetGameObject() : nullptr;
}

// A missing object is logged by PanelPart, but an object that lacks the component gives null
// without a message.
template <class T>
T* PanelPartOf(engine::GameObject& root, const char* path) {
  engine::GameObject* o = PanelPart(root, path);
  return o ? o->GetComponent<T>() : nullptr;
}

// The panel's tree is a data file; this binds what its code drives.
void PanelBehaviour(engine::GameObject& root) {
  auto* panel = root.AddComponent<BFUIActorObject>();
  // The paths must match the names in the panel's data file: a part renamed there is no longer
  // found here.
  panel->m_SkillGrid = PanelPart(root, "SkillGrid");
  panel->m_ItemGrid = PanelPart(root, "ItemGrid");
  panel->m_ChIconSprite = PanelPart(root, "ChIcon");
  panel->m_CharacterScale = PanelPartOf<BFUIScaleAdjustInResolution>(root, "ChIcon/CharacterGroup");
  panel->m_ModelStand = PanelPart(root, "ChIcon/CharacterGroup/Stand");
  panel->m_FollowObject = PanelPartOf<BFUIFollowObject>(root, "ChIcon/CharacterGroup/Stand/WeaponGroup");
  panel->m_TalkBalloon = PanelPart(root, "TalkBalloon");
  panel->m_TalkBalloonLabel = PanelPartOf<engine::Label>(root, "TalkBalloon/Label");
  panel->m_RemainTurnWarningBalloonGroup = PanelPart(root, "RemainTurnWarningBalloon");
  panel->m_RemainTurnWarningBalloonLabel = PanelPartOf<engine::Label>(root, "RemainTurnWarningBalloon/Label");
  panel->m_WeaponExplainIconGroup = PanelPart(root, "WeaponExplain");
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

void ItemBehaviour(engine::GameObject& root) {
  // The component is added bare; a button gets its item, counts and lock when
  // BFUIActorObject::Initialize sets it.
  root.AddComponent<BFUIItemObject>();
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

void BFUIActorObject::RegisterTemplates() {
  BFIngameUiComponents::Register();
  BFCharacterModelObjectNew::RegisterTemplate();
  BFWeaponItemObject::RegisterTemplate();
  // The panel binding looks for this component without adding it, so the data file must be able to
  // create it by this name; the type is therefore registered before the panel's file.
  bf_widgets::RegisterUiComponentType<BFUIFollowObject>("FollowObject");
  bf_widgets::RegisterUiTemplateFile(kItemFile, ItemTemplatePath, ItemBehaviour);
  bf_widgets::RegisterUiTemplateFile(kSkillFile, BFUISkillObject::TemplatePath, BFUISkillObject::Behaviour);
  bf_widgets::RegisterUiTemplateFile(kPanelFile, TemplatePath, PanelBehaviour);
}
