#include "game/presentation/view/ui_block_object.h"

#include "engine/core/time.h"
#include "engine/motion/animation.h"
#include "engine/motion/particle_system.h"
#include "engine/motion/tweens.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/presentation/view/block_object_clips.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block_object_parts.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/presentation/view/ui_creature_group.h"
#include "game/presentation/view/ui_wing_group.h"
#include "game/toolkit/gray_scale_converter.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 17> kClipNames = {
    "",      "PossibleSwap", "MakeSpecialBlock", "Emotion",   "Damage",    "Execute", "MoveShort", "MoveLong", "Hit01",
    "Hit02", "Hit03",        "HitIdle01",        "HitIdle02", "HitIdle03", "Show",    "Hide",      "ShowIdle"};

bool Is(int32_t type, BlockType t) { return type == static_cast<int32_t>(t); }

// The parts a multi-part gimmick shows, with the part sprite's name.
struct PartLayout {
  int32_t count = 0;
  const char* name = "";
};

PartLayout PartsOf(int32_t type) {
  if (Is(type, BlockType::IceBrickBox2x2)) return {4, "G_IceBrickPart"};
  if (Is(type, BlockType::CookieBox2x2)) return {4, "G_CookieMarker"};
  if (Is(type, BlockType::RabbitCandyBox)) return {4, "G_RabbitSlot"};
  return {};
}

}  // namespace

std::string_view BlockAnimStateClipName(BlockAnimState state) {
  const int32_t i = static_cast<int32_t>(state);
  return i >= 1 && i <= 16 ? kClipNames[static_cast<size_t>(i)] : std::string_view{};
}

// --- base ---

engine::Sprite* BFUIBlockObject::MakeSprite(std::string_view name, int w, int h, int depth,
                                            engine::GameObject* parent) {
  engine::GameObject* host = (parent != nullptr ? parent : GetGameObject())->CreateChild("Sprite");
  host->SetLayer(GetGameObject()->Layer());
  auto* s = host->AddComponent<engine::Sprite>();
  s->SetAtlas(kBlockAtlas);
  s->SetSpriteName(std::string(name));
  s->SetDimensions(w, h);
  s->SetDepth(depth);
  return s;
}

engine::ParticleSystem* BFUIBlockObject::AddIdleParticle(std::string_view sprite, float radius, int depth) {
  engine::GameObject* host = GetGameObject()->CreateChild("IdleParticle");
  host->SetLayer(GetGameObject()->Layer());
  auto* p = host->AddComponent<engine::ParticleSystem>();
  p->SetMaxParticles(8);
  p->SetLoop(true);
  p->SetPrewarm(true);
  p->SetDuration(1.6f);
  p->SetRateOverTime(4.0f);
  p->SetShape(engine::ParticleShape::Circle, radius);
  p->SetStartSpeed({4.0f, 10.0f});
  p->SetStartLifetime({1.2f, 1.6f});
  p->SetStartSize({10.0f, 16.0f});
  p->SetColorOverLifetime(engine::Gradient({}, {{0.0f, 0.0f}, {1.0f, 0.3f}, {0.0f, 1.0f}}));
  auto* r = host->AddComponent<engine::ParticleRenderer>();
  r->SetAtlas(kGimmickPartsAtlas);
  r->SetSpriteName(std::string(sprite));
  r->SetDepth(depth);
  m_IdleParticles.emplace_back(p);
  return p;
}

void BFUIBlockObject::SetActiveIdleParticle(bool on) {
  for (auto& p : m_IdleParticles)
    if (p) p->GetGameObject()->SetActive(on);
}

bool BFUIBlockObject::Initialzie() {
  const bool ok = OnInitialize();
  CalcWidgetDepthList();
  ResetInfo();
  return ok;
}

void BFUIBlockObject::ResetInfo() {
  m_IsAutoDeactive = false;
  StopAnim();
  StopHighlight();
  SetActiveIdleParticle(true);
  OnDeactiveGrayMode();
  OnResetInfo();
}

void BFUIBlockObject::StopAnim() {
  if (auto* anim = GetGameObject()->GetComponent<engine::Animation>()) anim->Stop();
  GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  GetTransform()->SetLocalScale({1, 1, 1});
}

void BFUIBlockObject::PlayAnimation(std::string_view clip, float speed, bool stopFirst) {
  if (stopFirst) StopAnim();
  if (clip.empty()) return;
  if (stopFirst) OnResetAnimInfo();
  if (auto* anim = GetGameObject()->GetComponent<engine::Animation>();
      anim != nullptr && anim->Play(clip, speed, stopFirst))
    anim->Sample();
}

float BFUIBlockObject::GetAnimationLength(std::string_view clip) const {
  const auto* anim = GetGameObject()->GetComponent<engine::Animation>();
  return anim != nullptr ? anim->GetClipLength(clip) : 0.0f;
}

bool BFUIBlockObject::IsPlayingAnimation() const {
  const auto* anim = GetGameObject()->GetComponent<engine::Animation>();
  return anim != nullptr && anim->IsPlaying();
}

void BFUIBlockObject::PlayHighlight() {
  if (!m_HighlightSprite) m_HighlightSprite = MakeSprite("block_highlight", 72, 72, 20);
  m_HighlightSprite->GetGameObject()->SetActive(true);
}

void BFUIBlockObject::StopHighlight() {
  if (m_HighlightSprite) m_HighlightSprite->GetGameObject()->SetActive(false);
}

bool BFUIBlockObject::IsHighlighted() const {
  return m_HighlightSprite && m_HighlightSprite->GetGameObject()->ActiveSelf();
}

void BFUIBlockObject::CalcWidgetDepthList() {
  m_Widgets.clear();
  m_BaseDepths.clear();
  for (engine::Widget* w : GetGameObject()->GetComponentsInChildren<engine::Widget>(true)) {
    m_Widgets.emplace_back(w);
    m_BaseDepths.push_back(w->Depth() - m_ModDepth - m_AddDepth);
  }
}

void BFUIBlockObject::ModSpriteDepth(int32_t depth) {
  m_ModDepth = depth;
  for (size_t i = 0; i < m_Widgets.size(); ++i)
    if (m_Widgets[i]) m_Widgets[i]->SetDepth(m_BaseDepths[i] + m_ModDepth + m_AddDepth);
}

void BFUIBlockObject::SetAddDepth(int32_t depth) {
  m_AddDepth = depth;
  ModSpriteDepth(m_ModDepth);
}

void BFUIBlockObject::ResetSpriteDepth() {
  m_AddDepth = 0;
  ModSpriteDepth(0);
}

void BFUIBlockObject::StartAutoDeactive(float seconds) {
  m_AutoDeactiveElapsed = 0;
  m_AutoDeactiveTime = seconds;
  m_IsAutoDeactive = true;
}

void BFUIBlockObject::Update() {
  if (!m_IsAutoDeactive) return;
  m_AutoDeactiveElapsed += engine::Time::DeltaTime();
  if (m_AutoDeactiveElapsed >= m_AutoDeactiveTime) {
    m_IsAutoDeactive = false;
    SetActive(false);
  }
}

// --- coloured blocks ---

void BFUIBlockObject_BlockBase::Build(int32_t type) {
  m_Type = type;
  m_ShadowSprite = MakeSprite("", 64, 64, 0);
  m_ShadowSprite->GetTransform()->SetLocalPosition({3, -4, 0});
  if (Is(type, BlockType::Fish)) m_FishParent = GetGameObject()->CreateChild("FishParent");
  m_BlockSprite = MakeSprite("", 64, 64, 2);
  m_JamSprite = MakeSprite("G_JamOnBlock", 30, 30, 3);
  m_JamSprite->GetTransform()->SetLocalPosition({20, -20, 0});
  if (Is(type, BlockType::Rainbow)) AddIdleParticle("P_RainbowSparkle", 26.0f, 4);
}

bool BFUIBlockObject_BlockBase::OnInitialize() {
  if (m_FishParent && !m_WingGroup) {
    m_FishParent->SetLayer(GetGameObject()->Layer());
    m_WingGroup = BFUIWingGroup::CreateInstance(m_FishParent->GetTransform());
  }
  return true;
}

void BFUIBlockObject_BlockBase::OnResetInfo() {
  SetActiveJam(false);
  if (Is(m_Type, BlockType::Normal)) SetSpriteAlpha(1.0f);
}

void BFUIBlockObject_BlockBase::OnActiveGrayMode() {
  if (Is(m_Type, BlockType::Normal)) UIGrayScaleConverter::Attach(*m_BlockSprite, 1.0f);
}

void BFUIBlockObject_BlockBase::OnDeactiveGrayMode() {
  if (Is(m_Type, BlockType::Normal)) UIGrayScaleConverter::Attach(*m_BlockSprite, 0.0f);
}

void BFUIBlockObject_BlockBase::SetActiveJam(bool on) {
  if (m_JamSprite) m_JamSprite->GetGameObject()->SetActive(on);
}

bool BFUIBlockObject_BlockBase::GetActiveJam() const {
  return m_JamSprite && m_JamSprite->GetGameObject()->ActiveSelf();
}

void BFUIBlockObject_BlockBase::SetBlockInfo(BlockColor colour, BlockKind kind) {
  if (Is(m_Type, BlockType::Rainbow)) {
    SetBlockSpriteName(BFBoardSpriteNames::KindSpriteName(kind));
    SetShadowSpriteName(BFBoardSpriteNames::BlockShadowSpriteName(BlockColor::None, kind, BlockPropKind::None));
    return;
  }
  if (Is(m_Type, BlockType::Normal) || Is(m_Type, BlockType::Fish))
    SetBlockSpriteName(BFBoardSpriteNames::NormalBlockSpriteName(colour));
  else
    SetBlockSpriteName(BFBoardSpriteNames::BlockSpriteName(colour, kind));
  if (!Is(m_Type, BlockType::Diagonal))
    SetShadowSpriteName(BFBoardSpriteNames::BlockShadowSpriteName(colour, BlockKind::None, BlockPropKind::None));
  if (m_WingGroup) m_WingGroup->UpdateWingGroupBlockType(colour, kind);
}

void BFUIBlockObject_BlockBase::SetBlockSpriteName(std::string_view name) {
  m_BlockSprite->SetSpriteName(std::string(name));
  if (m_HighlightSprite) m_HighlightSprite->SetSpriteName(std::string(name));
}

void BFUIBlockObject_BlockBase::SetShadowSpriteName(std::string_view name) {
  if (m_ShadowSprite) m_ShadowSprite->SetSpriteName(std::string(name));
}

void BFUIBlockObject_BlockBase::SetActiveShadowSprite(bool on) {
  if (m_ShadowSprite) m_ShadowSprite->SetEnabled(on);
}

void BFUIBlockObject_BlockBase::SetSpriteAlpha(float alpha) { m_BlockSprite->SetAlpha(alpha); }

// --- gimmicks and overlays ---

void BFUIBlockObject_Gimmick::Build(int32_t type, int32_t footprint) {
  m_Type = type;
  const int size = footprint * kBoardCellSize - 10;
  // A multi-cell block is anchored at its top-left cell; its picture reaches right and down.
  const float offset = static_cast<float>((footprint - 1) * kBoardCellSize) / 2.0f;
  engine::GameObject* picture = GetGameObject()->CreateChild("Picture");
  picture->SetLayer(GetGameObject()->Layer());
  picture->GetTransform()->SetLocalPosition({offset, -offset, 0});
  const bool overlay = type >= static_cast<int32_t>(BlockType::PropStart);
  m_Sprite = MakeSprite("", size, size, overlay ? 6 : 1, picture);
  const PartLayout parts = PartsOf(type);
  if (parts.count > 0) BuildParts(parts.count, parts.name, footprint);
  if (Is(type, BlockType::Mushroom)) {
    // A full cell under the mushroom, so joined neighbours meet across the cell border.
    m_BGSprite = MakeSprite("", kBoardCellSize, kBoardCellSize, 0, picture);
    m_BGSprite->SetAtlas(kGimmickPartsAtlas);
    m_BGSprite->SetEnabled(false);
  }
  if (Is(type, BlockType::Frog)) {
    auto dust = [&](const char* name, int w) {
      engine::GameObject* o = GetGameObject()->CreateChild(name);
      o->SetLayer(GetGameObject()->Layer());
      o->GetTransform()->SetLocalPosition({0, -26, 0});
      // The fade reaches the sprite on its own object.
      auto* s = o->AddComponent<engine::Sprite>();
      s->SetAtlas(kGimmickPartsAtlas);
      s->SetSpriteName(name);
      s->SetDimensions(w, 26);
      s->SetDepth(0);
      auto* fade = o->AddComponent<engine::TweenAlpha>();
      fade->SetFrom(1.0f);
      fade->SetTo(0.0f);
      fade->SetDuration(0.35f);
      fade->SetStyle(engine::TweenStyle::Once);
      fade->SetEnabled(false);
      o->SetActive(false);
      return o;
    };
    m_Dust = dust("G_FrogJumpDust", 60);
    m_DustEx = dust("G_FrogJumpDustEx", 90);
  }
  if (Is(type, BlockType::FrogGoal)) {
    // A ring of light over the goal's picture, so the lit goal reads at a glance.
    m_GoalSprite = MakeSprite("G_FrogGoalLight", kBoardCellSize - 2, kBoardCellSize - 2, 3, picture);
    m_GoalSprite->SetAtlas(kGimmickPartsAtlas);
  }
  if (Is(type, BlockType::Sweater)) {
    m_Mouse = GetGameObject()->CreateChild("Mouse");
    m_Mouse->SetLayer(GetGameObject()->Layer());
    // It peeks out of the sweater's lower right corner.
    engine::Sprite* mouse = MakeSprite("G_SweaterMouse", 30, 30, 5, m_Mouse.Get());
    mouse->SetAtlas(kGimmickPartsAtlas);
    mouse->GetTransform()->SetLocalPosition({20, -20, 0});
  }
}

void BFUIBlockObject_Gimmick::SetBGSpriteName(std::string_view name) {
  if (!m_BGSprite) return;
  m_BGSprite->SetSpriteName(std::string(name));
  m_BGSprite->SetEnabled(!name.empty());
}

void BFUIBlockObject_Gimmick::PlayJumpDust(bool extended) {
  engine::GameObject* dust = JumpDust(extended);
  if (dust == nullptr) return;
  dust->SetActive(true);
  if (auto* fade = dust->GetComponent<engine::TweenAlpha>()) {
    fade->ResetToBeginning();
    fade->PlayForward();
  }
}

bool BFUIBlockObject_Gimmick::SetMouseLocalPosition(engine::Vector2 local) {
  if (!m_Mouse) return false;
  m_Mouse->GetTransform()->SetLocalPosition({local.x, local.y, 0});
  return true;
}

void BFUIBlockObject_Gimmick::BuildParts(int32_t count, std::string_view name, int32_t footprint) {
  const float offset = static_cast<float>((footprint - 1) * kBoardCellSize) / 2.0f;
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* part = GetGameObject()->CreateChild("Part");
    part->SetLayer(GetGameObject()->Layer());
    const float x = offset - 30.0f * static_cast<float>(count - 1) / 2.0f + 30.0f * static_cast<float>(i);
    part->GetTransform()->SetLocalPosition(
        {x, -offset - static_cast<float>(footprint * kBoardCellSize) / 2.0f + 22, 0});
    MakeSprite(name, 22, 22, 4, part);
    m_Parts.emplace_back(part);
  }
}

bool BFUIBlockObject_Gimmick::OnInitialize() {
  if (m_Creature) return true;
  BFUICreatureGroup* creature = nullptr;
  if (Is(m_Type, BlockType::LadyBug) || Is(m_Type, BlockType::Bee) || Is(m_Type, BlockType::FireFly))
    BFUICreatureGroup::EnsureTemplates();
  if (Is(m_Type, BlockType::LadyBug))
    creature = BFUILadyBugGroup::CreateInstance();
  else if (Is(m_Type, BlockType::Bee))
    creature = BFUIBeeGroup::CreateInstance();
  else if (Is(m_Type, BlockType::FireFly))
    creature = BFUIFireFlyGroup::CreateInstance();
  if (creature == nullptr) return true;
  creature->SetParent(GetTransform());
  m_Creature = creature;
  // The model is the creature's picture; the plain sprite stays for a board without models.
  m_Sprite->SetEnabled(false);
  return true;
}

bool BFUIBlockObject_Gimmick::IsPartShown(int32_t i) const {
  return i >= 0 && i < PartCount() && m_Parts[static_cast<size_t>(i)]->ActiveSelf();
}

bool BFUIBlockObject_Gimmick::PartWorldPosition(int32_t i, engine::Vector2* out) const {
  if (i < 0 || i >= PartCount() || out == nullptr) return false;
  const engine::Vector3 p = m_Parts[static_cast<size_t>(i)]->GetTransform()->Position();
  *out = {p.x, p.y};
  return true;
}

void BFUIBlockObject_Gimmick::OnResetInfo() {
  if (Is(m_Type, BlockType::Cement)) {
    // The reset switches the cement off; a name set afterwards switches it on again.
    m_Sprite->SetFillAmount(1.0f);
    m_Sprite->SetEnabled(false);
  }
  if (Is(m_Type, BlockType::SpiderWeb)) m_Sprite->SetFillAmount(1.0f);
  if (auto* firefly = dynamic_cast<BFUIFireFlyGroup*>(m_Creature.Get())) firefly->PlayFlyEffect();
  for (auto& part : m_Parts) part->SetActive(true);
  if (m_Mouse) m_Mouse->GetTransform()->SetLocalPosition({0, 0, 0});
  if (m_Dust) m_Dust->SetActive(false);
  if (m_DustEx) m_DustEx->SetActive(false);
  if (m_GoalSprite) m_GoalSprite->SetEnabled(true);
}

void BFUIBlockObject_Gimmick::SetActiveGoal(bool on) {
  if (m_GoalSprite) m_GoalSprite->SetEnabled(on);
}

void BFUIBlockObject_Gimmick::OnActiveGrayMode() {
  UIGrayScaleConverter::Attach(*m_Sprite, 1.0f);
  if (m_GoalSprite) UIGrayScaleConverter::Attach(*m_GoalSprite, 1.0f);
}
void BFUIBlockObject_Gimmick::OnDeactiveGrayMode() {
  UIGrayScaleConverter::Attach(*m_Sprite, 0.0f);
  if (m_GoalSprite) UIGrayScaleConverter::Attach(*m_GoalSprite, 0.0f);
}

bool BFUIBlockObject_Gimmick::IsUseAddSpriteDepth() const {
  return Is(m_Type, BlockType::Cuckoo) || Is(m_Type, BlockType::Sweater) || Is(m_Type, BlockType::CarpetBundle) ||
         Is(m_Type, BlockType::SpiderWeb) || Is(m_Type, BlockType::Cement);
}

void BFUIBlockObject_Gimmick::SetSpriteName(std::string_view name) {
  if (!m_Sprite) return;
  m_Sprite->SetSpriteName(std::string(name));
  if (Is(m_Type, BlockType::Cement) && !name.empty()) m_Sprite->SetEnabled(true);
}

void BFUIBlockObject_Gimmick::SetHP(int32_t hp) {
  namespace N = BFBoardSpriteNames;
  auto showWhileBelow = [&](int32_t n) {
    for (int32_t i = 0; i < PartCount(); ++i) m_Parts[static_cast<size_t>(i)]->SetActive(i < n);
  };
  switch (static_cast<BlockType>(m_Type)) {
    case BlockType::Brick:
      return SetSpriteName(N::BrickSpriteName(hp));
    case BlockType::Pig:
      return SetSpriteName(N::PigSpriteName(hp));
    case BlockType::Gargoyle:
      return SetSpriteName(N::GargoyleSpriteName(hp));
    case BlockType::Flowerpot:
      return SetSpriteName(N::FlowerpotSpriteName(hp));
    case BlockType::Sweater:
      return SetSpriteName(N::SweaterSpriteName(hp));
    case BlockType::HeartRingBox:
      return SetSpriteName(N::HeartRingBoxSpriteName(hp));
    case BlockType::SpiderWeb:
      return SetSpriteName(N::SpiderWebSpriteName(hp));
    case BlockType::Jelly:
      return SetSpriteName(N::JellySpriteName(hp));
    case BlockType::Freeze:
      return SetSpriteName(N::FreezeSpriteName(hp));
    case BlockType::Bubble:
      return SetSpriteName(N::BubbleSpriteName(hp));
    case BlockType::IceBrick:
      return SetSpriteName(N::IceBrickSpriteName(hp));
    case BlockType::Cement:
      return SetSpriteName(N::CementSpriteName(hp));
    case BlockType::Oven:
      return SetSpriteName(hp <= 0 ? "G_OvenOn" : "G_OvenOff");
    case BlockType::RainbowBomb:
    case BlockType::RainbowBombMatch:
      return SetValueLabel(hp);
    case BlockType::CookieBox2x2:
    case BlockType::IceBrickBox2x2:
    case BlockType::Light3x3:
      return showWhileBelow(hp);
    case BlockType::RabbitCandyBox:
      // Out-of-range values are ignored; slot i shows while i >= hp.
      if (hp < 0 || hp >= PartCount()) return;
      for (int32_t i = 0; i < PartCount(); ++i) m_Parts[static_cast<size_t>(i)]->SetActive(i >= hp);
      return;
    default:
      return;
  }
}

void BFUIBlockObject_Gimmick::SetBlockType(BlockColor colour) {
  namespace N = BFBoardSpriteNames;
  std::string name;
  if (Is(m_Type, BlockType::RainbowBomb) || Is(m_Type, BlockType::RainbowBombMatch))
    name = N::RainbowBombSpriteName(colour);
  else if (Is(m_Type, BlockType::LineDecreaserMatch))
    name = N::LineDecreaserSpriteName(colour);
  else if (Is(m_Type, BlockType::Balloon))
    name = N::BalloonSpriteName(colour);
  // A colourless one (a rainbow bomb that matches any colour) keeps the kind's own picture.
  if (!name.empty()) SetSpriteName(name);
}

void BFUIBlockObject_Gimmick::SetSprite(BlockColor colour, int32_t hp) {
  SetSpriteName(BFBoardSpriteNames::ColorBoxSpriteName(colour, hp));
}

void BFUIBlockObject_Gimmick::SetValueLabel(int32_t value) {
  if (!m_ValueLabel) {
    engine::GameObject* host = GetGameObject()->CreateChild("ValueLabel");
    host->SetLayer(GetGameObject()->Layer());
    host->GetTransform()->SetLocalPosition({18, -20, 0});
    auto* label = host->AddComponent<engine::Label>();
    label->SetFontSize(22);
    label->SetOverflow(engine::LabelOverflow::ResizeFreely);
    label->SetDepth(8);
    m_ValueLabel = label;
  }
  m_ValueLabel->SetText(std::to_string(value));
}

std::string BFUIBlockObject_Gimmick::ValueLabelText() const {
  return m_ValueLabel ? m_ValueLabel->Text() : std::string();
}

void BFUIBlockObject_Gimmick::SetLinkBrickHP(int32_t variant, int32_t hp) {
  SetSpriteName(BFBoardSpriteNames::LinkBrickSpriteName(variant, hp));
}

// --- the visual table ---

BFUIBlockObject* BFUIBlockObject::Create(int32_t type, engine::Transform* parent) {
  if (parent == nullptr || type <= 0) return nullptr;
  const bool coloured = type >= 1 && type <= 6;
  const bool gimmick = type >= 7 && type <= static_cast<int32_t>(BlockType::BlockEnd);
  const bool prop =
      type >= static_cast<int32_t>(BlockType::PropStart) && type < static_cast<int32_t>(BlockType::PropEnd);
  const bool propExt = type == static_cast<int32_t>(BlockType::Cement);
  if (!coloured && !gimmick && !prop && !propExt) return nullptr;
  engine::GameObject* host = parent->GetGameObject()->CreateChild("UIBlock");
  host->SetLayer(parent->GetGameObject()->Layer());
  if (coloured) {
    auto* v = host->AddComponent<BFUIBlockObject_BlockBase>();
    v->Build(type);
    return v;
  }
  int32_t footprint = 1;
  if (Is(type, BlockType::Light3x3)) footprint = 3;
  if (Is(type, BlockType::Duck2x2) || Is(type, BlockType::CookieBox2x2) || Is(type, BlockType::IceBrickBox2x2) ||
      Is(type, BlockType::BigCandy2x2))
    footprint = 2;
  BFUIBlockObject_Gimmick* v = nullptr;
  if (Is(type, BlockType::Light3x3)) {
    auto* light = host->AddComponent<BFUIBlockObject_Light3x3>();
    light->Build(type, footprint);
    light->BuildItems();
    v = light;
  } else if (Is(type, BlockType::BigCandy2x2)) {
    auto* candy = host->AddComponent<BFUIBlockObject_BigCandy2x2>();
    candy->Build(type, footprint);
    candy->BuildTargets();
    v = candy;
  } else if (Is(type, BlockType::Ruler)) {
    auto* ruler = host->AddComponent<BFUIBlockObject_Ruler>();
    ruler->Build(type, footprint);
    ruler->BuildParts();
    v = ruler;
  } else {
    v = host->AddComponent<BFUIBlockObject_Gimmick>();
    v->Build(type, footprint);
  }
  BFBlockObjectClips::AddTo(*host, type);
  return v;
}
