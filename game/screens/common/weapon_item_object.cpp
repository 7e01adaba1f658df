/*
 * Drives the picture of one weapon through references that RegisterTemplate binds to the children
 * of a template. Create copies that template and gives the copy its weapon; callers then place,
 * tint and animate it. The setters check their reference first, so a template without an optional
 * part still works. Besides the tweens, the running state is the skill-behaviour hold, which
 * PlaySkillBehaviourAlpha starts and Update counts down.
 */
#include "game/screens/common/weapon_item_object.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/tweens.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "engine/ui/widget.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/tag_categories.h"
#include "game/toolkit/transform_util.h"
#include "game/toolkit/ui_template_file.h"

namespace {
constexpr const char* kTemplateFile = "ui/common/weapon_item.json";
constexpr float kBobHeight = 8.0f;
constexpr float kBobSeconds = 0.8f;

// Restarts a once-played tween from the value it shows now towards `to`.
void PlayOnceTo(engine::TweenAlpha* tween, float to) {
  // The shown value is taken before the rewind, so a fade reversed midway goes on without a jump:
  // an alpha of 0.4 sent to 0 runs from 0.4, not from 1.
  tween->SetFromCurrent();
  tween->SetTo(to);
  tween->SetStyle(engine::TweenStyle::Once);
  tween->ResetToBeginning();
  tween->Play(true);
}

template <class T>
T* Find(engine::GameObject& root, std::string_view path) {
  return BFComponentUtil::GetComponentInChildNamed<T>(&root, path);
}
}  // namespace

BFWeaponItemObject* BFWeaponItemObject::Create(uint32_t weaponUid) {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  // A template without this component also gives null, so callers test the result, not just the
  // template.
  auto* item = copy ? copy->GetComponent<BFWeaponItemObject>() : nullptr;
  if (item) item->SetWeapon(weaponUid);
  return item;
}

void BFWeaponItemObject::Awake() {
  GetTransform()->SetLocalScale({1, 1, 1});
  // The new mark starts hidden, whatever the template shows, until a caller turns it on.
  SetActiveIsNewIcon(false);
}

void BFWeaponItemObject::Update() {
  // Zero means no hold is running. With a hold of 3.0 and frames of 0.5 seconds, the sixth update
  // reaches 0 and starts the fade-out; later updates return here, so the fade starts once.
  if (m_SkillBehaviourHold <= 0.0f) return;
  m_SkillBehaviourHold -= BFTimeUtil::DeltaTime();
  if (m_SkillBehaviourHold > 0.0f) return;
  m_SkillBehaviourHold = 0.0f;
  PlaySkillBehaviourAlpha(false);
}

void BFWeaponItemObject::SetWeapon(uint32_t weaponUid) {
  // Stored before the lookups: WeaponUID() gives the requested weapon even when its row or icon is
  // missing and the old picture stays.
  m_WeaponUID = weaponUid;
  engine::Sprite* icon = m_IconSprite.Get();
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData> row = items != nullptr ? items->GetItemByUID(weaponUid) : nullptr;
  if (icon == nullptr || row == nullptr || row->IconSprite.empty()) return;
  // A row that names no atlas keeps the sprite's current one and changes only the sprite name.
  if (!row->IconAtlas.empty()) icon->SetAtlas(std::string_view(row->IconAtlas));
  icon->SetSpriteName(row->IconSprite);
}

void BFWeaponItemObject::SetParent(engine::Transform* parent) { BFTransformUtil::AttachChild(parent, GetTransform()); }

void BFWeaponItemObject::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFWeaponItemObject::SetDepth(int32_t depth) {
  if (engine::Sprite* icon = m_IconSprite.Get()) icon->SetDepth(depth);
}

void BFWeaponItemObject::SetGrayScale(bool grey) {
  if (engine::Sprite* icon = m_IconSprite.Get()) icon->SetGrey(grey);
}

void BFWeaponItemObject::SetColor(engine::Color colour) {
  if (engine::Sprite* icon = m_IconSprite.Get()) icon->SetColor(colour);
}

void BFWeaponItemObject::SetActiveGlow(bool active) {
  if (engine::Widget* glow = m_GlowWidget.Get()) BFObjectUtil::SetActive(glow->GetGameObject(), active);
}

void BFWeaponItemObject::SetGlowAlpha(float alpha) {
  if (engine::Widget* glow = m_GlowWidget.Get()) glow->SetAlpha(alpha);
}

void BFWeaponItemObject::SetGlowColor(engine::Color colour) {
  engine::Sprite* sprite = m_GlowSprite.Get();
  if (sprite == nullptr) return;
  // The alpha of `colour` is dropped. A glow dimmed to 0.5 by SetGlowAlpha stays at 0.5 when
  // recoloured, because both work on the same sprite.
  sprite->SetColor(engine::Color(colour.r, colour.g, colour.b, sprite->GetColor().a));
}

void BFWeaponItemObject::SetActiveIsNewIcon(bool active) {
  if (engine::Sprite* mark = m_IsNewSprite.Get()) BFObjectUtil::SetActive(mark->GetGameObject(), active);
}

void BFWeaponItemObject::PlayHideNewTween() {
  engine::Sprite* mark = m_IsNewSprite.Get();
  engine::TweenAlpha* tween = m_twNewSprite.Get();
  // A mark that is already hidden has nothing to fade. The tween only takes the alpha to 0; the
  // object itself stays active.
  if (mark == nullptr || tween == nullptr || !mark->GetGameObject()->ActiveSelf()) return;
  PlayOnceTo(tween, 0.0f);
}

void BFWeaponItemObject::SetActiveSkillBehaviourGroup(bool active) {
  BFObjectUtil::SetActive(m_SkillBehaviourGroup.Get(), active);
}

void BFWeaponItemObject::PlaySkillBehaviourAlpha(bool on) {
  if (engine::TweenAlpha* tween = m_twSkillAlpha.Get()) PlayOnceTo(tween, on ? 1.0f : 0.0f);
  // Turning the group on again during a hold restarts the full 3 seconds. Turning it off clears
  // the hold, so Update does not start a second fade-out.
  m_SkillBehaviourHold = on ? SkillBehaviourHoldSeconds : 0.0f;
}

void BFWeaponItemObject::PlayLoopPositionTween() {
  engine::TweenPosition* tween = m_twPosition.Get();
  if (tween == nullptr) return;
  tween->SetFrom({0, 0, 0});
  tween->SetTo({0, kBobHeight, 0});
  tween->SetDuration(kBobSeconds);
  // Set on each start, because PauseLoopPositionTween leaves the style at Once. The path runs
  // between 0 and 8 units up, with 0.8 seconds as the tween's duration.
  tween->SetStyle(engine::TweenStyle::PingPong);
  tween->SetEnabled(true);
}

void BFWeaponItemObject::PauseLoopPositionTween() {
  engine::TweenPosition* tween = m_twPosition.Get();
  if (tween == nullptr || !tween->Enabled()) return;
  // With the style at Once the backward run ends at the start position instead of turning round
  // again. A tween that is not enabled is left alone.
  tween->SetStyle(engine::TweenStyle::Once);
  tween->Play(false);
}

void BFWeaponItemObject::StopPositionTween() {
  engine::TweenPosition* tween = m_twPosition.Get();
  if (tween == nullptr) return;
  tween->SetEnabled(false);
  engine::Transform* t = tween->GetTransform();
  // Disabling the tween freezes the picture wherever the bob had taken it, so the pose is put back
  // to neutral by hand.
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

engine::Vector3 BFWeaponItemObject::SkillStartWorldPos() const {
  const engine::GameObject* start = m_SkillStartPosTransform.Get();
  // Without a marked start point, skill effects start from the picture's own position.
  return (start ? start->GetTransform() : GetTransform())->Position();
}

void BFWeaponItemObject::RegisterTemplate() {
  // The file's tweens start still and short: a popup plays every tween under it as its opening,
  // so the picture neither moves nor holds the popup's close then.
  bf_widgets::RegisterUiTemplateFile(kTemplateFile, TemplatePath, [](engine::GameObject& root) {
    auto* item = root.AddComponent<BFWeaponItemObject>();
    item->m_twPosition = Find<engine::TweenPosition>(root, "Body");
    item->m_GlowSprite = Find<engine::Sprite>(root, "Body/Glow");
    // The widget reference is the glow sprite seen through its base type, so alpha and colour
    // calls reach one object.
    item->m_GlowWidget = engine::Ref<engine::Widget>(item->m_GlowSprite.Get());
    item->m_IconSprite = Find<engine::Sprite>(root, "Body/Icon");
    item->m_IsNewSprite = Find<engine::Sprite>(root, "Body/New");
    item->m_twNewSprite = Find<engine::TweenAlpha>(root, "Body/New");
    item->m_twSkillAlpha = Find<engine::TweenAlpha>(root, "Body/SkillBehaviour");
    if (engine::Transform* skill = root.GetTransform()->Find("Body/SkillBehaviour"))
      item->m_SkillBehaviourGroup = skill->GetGameObject();
    if (engine::Transform* start = root.GetTransform()->Find("Body/SkillStart"))
      item->m_SkillStartPosTransform = start->GetGameObject();
    // Only the icon and the bobbing tween are reported when absent; the glow, the new mark and the
    // skill parts may be left out of the file.
    if (!item->m_IconSprite || !item->m_twPosition)
      engine::LogError("{}: the weapon picture needs \"Body\" with its tween and \"Body/Icon\"", kTemplateFile);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
