#include "game/presentation/view/ui_cell_type_object.h"

#include "engine/core/time.h"
#include "engine/motion/animation.h"
#include "engine/motion/tweens.h"
#include "engine/render/atlas.h"
#include "engine/ui/sprite.h"
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/presentation/view/board_atlas.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/toolkit/gray_scale_converter.h"

#include <algorithm>

namespace {

engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  engine::GameObject* o = parent->CreateChild(name);
  o->SetLayer(parent->Layer());
  return o;
}

engine::Sprite* MakeSprite(engine::GameObject* host, std::string_view name, int w, int h, int depth) {
  BFBoardAtlas::Ensure();
  auto* s = host->AddComponent<engine::Sprite>();
  s->SetAtlas(kBoardCellAtlas);
  s->SetSpriteName(std::string(name));
  s->SetDimensions(w, h);
  s->SetDepth(depth);
  return s;
}

void SetRotationZ(engine::GameObject* o, float degrees) {
  if (o != nullptr) o->GetTransform()->SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

// --- lifted parts ---

void BFLiftedPart::Lift(engine::Transform* parent) {
  if (!Part || parent == nullptr || Part->GetTransform()->Parent() == parent) return;
  Part->GetTransform()->SetParent(parent, true);
  Part->SetLayer(parent->GetGameObject()->Layer());
  engine::Widget::NotifyParentChanged(Part.Get());
}

void BFLiftedPart::Return() {
  if (!Part || !Home || Part->GetTransform()->Parent() == Home->GetTransform()) return;
  Part->GetTransform()->SetParent(Home->GetTransform(), true);
  engine::Widget::NotifyParentChanged(Part.Get());
}

void BFLiftedPart::SetActive(bool active) {
  if (Part) Part->SetActive(active);
}

bool BFLiftedPart::IsLifted() const { return Part && Home && Part->GetTransform()->Parent() != Home->GetTransform(); }

// --- cell-type visuals ---

engine::Sprite* BFUICellTypeObject::AddSprite(engine::GameObject* parent, std::string_view name, int size, int depth) {
  return MakeSprite(Child(parent, "Sprite"), name, size, size, depth);
}

engine::GameObject* BFUICellTypeObject::MakeLiftedPart(bool hideWithRow) {
  engine::GameObject* part = Child(GetGameObject(), "High");
  m_Lifted.Part = part;
  m_Lifted.Home = GetGameObject();
  m_HideWithRow = hideWithRow;
  return part;
}

void BFUICellTypeObject_Simple::SetSpriteName(std::string_view name) {
  if (m_Sprite) m_Sprite->SetSpriteName(std::string(name));
}

namespace {

constexpr float kFrogFloorClipSeconds = 0.2f;
constexpr std::string_view kFrogFloorClipNames[] = {"Show", "Hide", "ShowAndHide"};

// The floor's clips scale it in and out on its own object, so the cell's other parts stay.
void AddFrogFloorClips(engine::GameObject& floor) {
  auto* anim = floor.AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  const float t = kFrogFloorClipSeconds;
  const std::vector<std::vector<engine::Keyframe>> keys = {
      {{0, 0, 0, 0}, {t, 1, 0, 0}}, {{0, 1, 0, 0}, {t, 0, 0, 0}}, {{0, 0, 0, 0}, {t, 1, 0, 0}, {2 * t, 0, 0, 0}}};
  for (size_t i = 0; i < keys.size(); ++i) {
    std::vector<engine::ClipCurve> curves;
    for (engine::ClipProperty p : {engine::ClipProperty::ScaleX, engine::ClipProperty::ScaleY})
      curves.push_back({"", p, engine::AnimationCurve(keys[i])});
    const std::string name(kFrogFloorClipNames[i]);
    anim->AddClip(std::make_shared<engine::AnimationClip>(name, keys[i].back().time, engine::WrapMode::Once,
                                                          std::move(curves), std::vector<engine::AnimationEvent>{}),
                  name);
  }
}

}  // namespace

void BFUICellTypeObject_FrogRoad::Build() {
  m_FloorSprite = AddSprite(GetGameObject(), "C_FrogFloor", kBoardCellSize, 1);
  AddFrogFloorClips(*m_FloorSprite->GetGameObject());
  engine::GameObject* high = MakeLiftedPart(true);
  m_Sprite = AddSprite(high, "", kBoardCellSize, 0);
  // The lit piece lies over the unlit rail.
  m_RailOnSprite = AddSprite(high, "", kBoardCellSize, 1);
  m_RailOnSprite->SetEnabled(false);
}

void BFUICellTypeObject_FrogRoad::OnResetInfo() {
  if (auto* anim = m_FloorSprite->GetGameObject()->GetComponent<engine::Animation>()) anim->Stop();
  m_FloorSprite->GetTransform()->SetLocalScale({1, 1, 1});
  m_FloorSprite->SetEnabled(false);
  m_RailOnSprite->SetEnabled(false);
  PrevCoord = BoardCoord::None();
  NextCoord = BoardCoord::None();
}

void BFUICellTypeObject_FrogRoad::SetRailOffSpriteName(std::string_view name) { SetSpriteName(name); }
void BFUICellTypeObject_FrogRoad::SetActiveFloorSprite(bool enabled) { m_FloorSprite->SetEnabled(enabled); }
float BFUICellTypeObject_FrogRoad::PlayFloorClip(FrogFloorClip clip) {
  m_FloorSprite->SetEnabled(true);
  auto* anim = m_FloorSprite->GetGameObject()->GetComponent<engine::Animation>();
  const std::string_view name = kFrogFloorClipNames[static_cast<size_t>(clip)];
  if (anim == nullptr || !anim->Play(name, true)) return 0.0f;
  anim->Sample();
  return anim->GetClipLength(name);
}
bool BFUICellTypeObject_FrogRoad::IsFloorClipPlaying() const {
  const auto* anim = m_FloorSprite->GetGameObject()->GetComponent<engine::Animation>();
  return anim != nullptr && anim->IsPlaying();
}
void BFUICellTypeObject_FrogRoad::SetRailOnSpriteName(std::string_view name) {
  m_RailOnSprite->SetSpriteName(std::string(name));
  if (name.empty()) m_RailOnSprite->SetEnabled(false);
}
void BFUICellTypeObject_FrogRoad::SetActiveRailOn(bool on) {
  m_RailOnSprite->SetEnabled(on && !m_RailOnSprite->SpriteName().empty());
}
bool BFUICellTypeObject_FrogRoad::IsRailOn() const { return m_RailOnSprite->Enabled(); }

void BFUICellTypeObject_Pipe::Build() { m_Sprite = AddSprite(MakeLiftedPart(true), "Pipe", kBoardCellSize, 0); }

void BFUICellTypeObject_Pipe::UpdateRotation(BoardDirection direction) {
  const bool sideways = direction == BoardDirection::Left || direction == BoardDirection::Right;
  SetRotationZ(m_Lifted.Part.Get(), sideways ? 270.0f : 0.0f);
}

void BFUICellTypeObject_River::Build() {
  const char* names[3] = {"F_River01", "F_River02", "F_River03"};
  for (int i = 0; i < 3; ++i) m_Sprites[i] = AddSprite(GetGameObject(), names[i], kBoardCellSize, 1 + i);
}

void BFUICellTypeObject_River::OnResetInfo() {
  for (auto& s : m_Sprites) s->GetGameObject()->SetActive(false);
}

void BFUICellTypeObject_River::SetActiveRiverSprite(int index, bool active) {
  if (index >= 0 && index < 3) m_Sprites[index]->GetGameObject()->SetActive(active);
}

bool BFUICellTypeObject_River::IsActiveRiverSprite(int index) const {
  return index >= 0 && index < 3 && m_Sprites[index]->GetGameObject()->ActiveSelf();
}

void BFUICellTypeObject_Animal::Build() {
  m_Offset = Child(GetGameObject(), "Offset");
  m_Sprite = AddSprite(m_Offset.Get(), "", kBoardCellSize, 2);
  m_IceSprite = AddSprite(m_Offset.Get(), "", kBoardCellSize, 3);
  m_IceSprite->SetEnabled(false);
}

void BFUICellTypeObject_Animal::SetAnimalSprite(std::string_view name, std::string_view iceName) {
  SetSpriteName(name);
  if (!name.empty()) m_Sprite->MakePixelPerfect();
  m_IceSprite->SetSpriteName(std::string(iceName));
  if (!iceName.empty()) m_IceSprite->MakePixelPerfect();
}

void BFUICellTypeObject_Animal::UpdateAnimalSpriteOffset(AnimalType type) {
  const engine::Vector2 o = BFBoardSpriteNames::AnimalOffset(type);
  m_Offset->GetTransform()->SetLocalPosition({o.x, o.y, 0});
  const float s = BFBoardSpriteNames::AnimalScale(type);
  for (engine::Sprite* sprite : {m_Sprite.Get(), m_IceSprite.Get()})
    if (sprite) sprite->GetTransform()->SetLocalScale({s, s, 1});
}

engine::Vector3 BFUICellTypeObject_Animal::SpriteOffset() const { return m_Offset->GetTransform()->LocalPosition(); }

void BFUICellTypeObject_Wall::Build() {
  engine::GameObject* group = MakeLiftedPart(true);
  // A wall on the right edge of the cell, and one on its bottom edge.
  m_LeftRight = Child(group, "LeftRight");
  m_LeftRight->GetTransform()->SetLocalPosition({kBoardCellSize / 2.0f, 0, 0});
  MakeSprite(m_LeftRight.Get(), "C_WallV", 12, kBoardCellSize + 6, 0);
  m_TopBottom = Child(group, "TopBottom");
  m_TopBottom->GetTransform()->SetLocalPosition({0, -kBoardCellSize / 2.0f, 0});
  MakeSprite(m_TopBottom.Get(), "C_WallH", kBoardCellSize + 6, 12, 0);
}

void BFUICellTypeObject_Wall::UpdateWallType(CellWallKind walls) {
  m_LeftRight->SetActive(HasWallBits(walls, CellWallKind::LeftRight));
  m_TopBottom->SetActive(HasWallBits(walls, CellWallKind::TopBottom));
}

bool BFUICellTypeObject_Wall::IsLeftRightShown() const { return m_LeftRight->ActiveSelf(); }
bool BFUICellTypeObject_Wall::IsTopBottomShown() const { return m_TopBottom->ActiveSelf(); }

void BFUICellTypeObject_GenSprite::Build() {
  engine::GameObject* group = MakeLiftedPart(false);
  group->GetTransform()->SetLocalPosition({0, kBoardCellSize * 0.5f, 0});
  m_Sprite = MakeSprite(group, "", 40, 28, 0);
}

void BFUICellTypeObject_GenSprite::UpdateGenSpriteRotation(BoardDirection direction) {
  float angle = 0;
  switch (direction) {
    case BoardDirection::Bottom:
      angle = 180;
      break;
    case BoardDirection::Left:
      angle = 90;
      break;
    case BoardDirection::Right:
      angle = 270;
      break;
    default:
      break;
  }
  SetRotationZ(m_Lifted.Part.Get(), angle);
}

void BFUICellTypeObject_GenSprite::SetGenGroupAlpha(float alpha) {
  if (m_Sprite) m_Sprite->SetAlpha(alpha);
}

void BFUICellTypeObject_Portal::Build(CellTypeObjectType type) {
  m_Type = type;
  engine::GameObject* group = MakeLiftedPart(false);
  group->GetTransform()->SetLocalPosition({0, 0, 0});
  engine::GameObject* edge = Child(group, "Edge");
  // The source portal sits on the cell's bottom edge, the destination on its top edge.
  const bool src = type == CellTypeObjectType::PortalSrc;
  edge->GetTransform()->SetLocalPosition({0, (src ? -1.0f : 1.0f) * (kBoardCellSize / 2.0f - 5), 0});
  m_Sprite = MakeSprite(edge, src ? "C_PortalSrc" : "C_PortalDest", kBoardCellSize, 14, 0);
  engine::GameObject* particle = Child(edge, "PortalParticle");
  MakeSprite(particle, src ? "C_PortalSrc" : "C_PortalDest", kBoardCellSize, 28, 1);
  auto* alpha = particle->AddComponent<engine::TweenAlpha>();
  alpha->SetFrom(1.0f);
  alpha->SetTo(0.0f);
  alpha->SetDuration(0.4f);
  alpha->SetStyle(engine::TweenStyle::Once);
  alpha->SetEnabled(false);
  auto* scale = particle->AddComponent<engine::TweenScale>();
  scale->SetFrom({1.0f, 1.0f, 1.0f});
  scale->SetTo({1.4f, 1.8f, 1.0f});
  scale->SetDuration(0.4f);
  scale->SetStyle(engine::TweenStyle::Once);
  scale->SetEnabled(false);
  m_PortalParticle = particle;
  m_twParticleAlpha = alpha;
  m_twParticleScale = scale;
  particle->SetActive(false);
}

void BFUICellTypeObject_Portal::PlayPortalEffect() {
  if (!m_PortalParticle) return;
  m_PortalParticle->SetActive(true);
  m_twParticleAlpha->ResetToBeginning();
  m_twParticleAlpha->PlayForward();
  m_twParticleScale->ResetToBeginning();
  m_twParticleScale->PlayForward();
}

bool BFUICellTypeObject_Portal::IsPlayingPortalEffect() const {
  return m_PortalParticle && m_PortalParticle->ActiveSelf() && m_twParticleAlpha->Enabled();
}

void BFUICellTypeObject_Portal::UpdateRotation(BoardDirection direction) {
  switch (direction) {
    case BoardDirection::Top:
      m_Sprite->SetFlip(engine::SpriteFlip::Nothing);
      SetRotationZ(m_Lifted.Part.Get(), 0);
      break;
    case BoardDirection::Bottom:
      m_Sprite->SetFlip(engine::SpriteFlip::Horizontally);
      SetRotationZ(m_Lifted.Part.Get(), 180);
      break;
    case BoardDirection::Left:
      m_Sprite->SetFlip(engine::SpriteFlip::Horizontally);
      SetRotationZ(m_Lifted.Part.Get(), 90);
      break;
    case BoardDirection::Right:
      m_Sprite->SetFlip(engine::SpriteFlip::Nothing);
      SetRotationZ(m_Lifted.Part.Get(), 270);
      break;
  }
}

void BFUICellTypeObject_MovingwalkFill::Build() {
  m_Sprite = AddSprite(GetGameObject(), "", kBoardCellSize, 1);
  m_NotFill = AddSprite(MakeLiftedPart(false), "", kBoardCellSize, 0);
}

void BFUICellTypeObject_MovingwalkFill::SetActiveFillSprite(bool active) {
  m_Sprite->GetGameObject()->SetActive(active);
}
void BFUICellTypeObject_MovingwalkFill::SetActiveNotFillSprite(bool active) {
  m_NotFill->GetGameObject()->SetActive(active);
}
void BFUICellTypeObject_MovingwalkFill::SetMovingWalkSprite(std::string_view name) { SetSpriteName(name); }
void BFUICellTypeObject_MovingwalkFill::SetMovingWalkNorFillSprite(std::string_view name) {
  m_NotFill->SetSpriteName(std::string(name));
}

void BFUICellTypeObject_Indicator::Build() { m_Sprite = AddSprite(MakeLiftedPart(true), "", 40, 0); }

void BFUICellTypeObject_Indicator::OnResetInfo() {
  m_StartAtHalf = false;
  m_DurationFactor = 0;
  m_PathIndex = 0;
  m_AlphaDelay = m_AlphaElapsed = m_AlphaDuration = m_Remaining = 0;
  m_Playing = false;
  m_Sprite->GetGameObject()->SetActive(false);
}

bool BFUICellTypeObject_Indicator::UpdateUIType(int32_t dirType) {
  const BFIndicatorLook look = BFBoardSpriteNames::IndicatorLook(dirType);
  m_Prefix = look.Curve ? "farrowturn" : "farrowforward";
  m_Sprite->SetSpriteName(m_Prefix);
  m_Sprite->SetFlip(look.Mirrored ? engine::SpriteFlip::Horizontally : engine::SpriteFlip::Nothing);
  SetRotationZ(m_Lifted.Part.Get(), look.Rotation);
  return look.Known;
}

float BFUICellTypeObject_Indicator::Rotation() const { return m_Lifted.Part->GetTransform()->LocalEulerAngles().z; }

void BFUICellTypeObject_Indicator::PlayAnimation() {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  const float interval = p != nullptr ? p->m_FullstepdownArrowAlphaInterval : 0.1f;
  m_AlphaDuration = p != nullptr ? p->m_FullstepdownArrowAlphaDuration : 2.0f;
  m_AlphaDelay = interval * static_cast<float>(m_PathIndex);
  m_Remaining = interval * static_cast<float>(m_DurationFactor) + m_AlphaDuration;
  m_AlphaElapsed = 0;
  m_Sprite->GetGameObject()->SetActive(true);
  m_Sprite->SetAlpha(0);
  m_Sprite->SetEnabled(m_AlphaDelay <= 0);
  m_Playing = true;
}

void BFUICellTypeObject_Indicator::Update() {
  if (!m_Playing) return;
  const float dt = engine::Time::DeltaTime();
  m_Remaining -= dt;
  if (m_AlphaDelay > 0) {
    m_AlphaDelay -= dt;
    if (m_AlphaDelay <= 0) m_Sprite->SetEnabled(true);
  }
  if (m_Sprite->Enabled()) {
    m_AlphaElapsed += dt;
    // A zero alpha duration shows the arrow at its end value at once.
    const float t = m_AlphaDuration > 0 ? std::min(1.0f, m_AlphaElapsed / m_AlphaDuration) : 1.0f;
    const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
    m_Sprite->SetAlpha(p != nullptr ? p->m_FullstepdownArrowAlphaAnim.Evaluate(t) : t);
  }
  if (m_Remaining <= 0) {
    m_Playing = false;
    m_Sprite->GetGameObject()->SetActive(false);
  }
}

void BFUICellTypeObject_Carpet::Build() {
  m_Sprite = AddSprite(GetGameObject(), "", kBoardCellSize, 0);
  m_RollRoot = Child(GetGameObject(), "RollRoot");
  m_Roll = Child(m_RollRoot.Get(), "Roll");
  m_RollSprite = MakeSprite(m_Roll.Get(), "G_CarpetRoll", 26, kBoardCellSize, 1);
  m_RollSprite->SetAtlas(kGimmickPartsAtlas);
  auto* anim = m_Roll->AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  const float half = static_cast<float>(kBoardCellSize) / 2.0f;
  const float t = kRollSeconds;
  auto clip = [&](std::string_view name, std::vector<engine::ClipCurve> curves) {
    anim->AddClip(std::make_shared<engine::AnimationClip>(std::string(name), t, engine::WrapMode::Once,
                                                          std::move(curves), std::vector<engine::AnimationEvent>{}),
                  std::string(name));
  };
  clip("RollContinueAnim",
       {{"", engine::ClipProperty::PositionX, engine::AnimationCurve({{0, -half, 0, 0}, {t, half, 0, 0}})}});
  clip("RollEndAnim",
       {{"", engine::ClipProperty::PositionX, engine::AnimationCurve({{0, -half, 0, 0}, {t, half, 0, 0}})},
        {"", engine::ClipProperty::ScaleX, engine::AnimationCurve({{0, 1, 0, 0}, {t, 0, 0, 0}})}});
  m_Roll->SetActive(false);
}

void BFUICellTypeObject_Carpet::OnResetInfo() {
  SetSpriteName("");
  if (auto* anim = m_Roll->GetComponent<engine::Animation>()) anim->Stop();
  m_Roll->GetTransform()->SetLocalPosition({0, 0, 0});
  m_Roll->GetTransform()->SetLocalScale({1, 1, 1});
  m_Roll->SetActive(false);
}

void BFUICellTypeObject_Carpet::UpdateDepth(int32_t row) {
  m_Sprite->SetDepth(kInitCarpetSpriteDepth + row * kAddDepthInterval);
  m_RollSprite->SetDepth(kInitCarpetSpriteDepth + row * kAddDepthInterval + 1);
}

float BFUICellTypeObject_Carpet::PlayRoll(CarpetConnectType connect, bool flip) {
  m_RollRoot->GetTransform()->SetLocalScale({flip ? -1.0f : 1.0f, 1, 1});
  m_Roll->SetActive(true);
  auto* anim = m_Roll->GetComponent<engine::Animation>();
  const std::string_view name = RollClipName(connect, flip);
  if (anim == nullptr || !anim->Play(name, true)) return 0.0f;
  anim->Sample();
  return anim->GetClipLength(name);
}

bool BFUICellTypeObject_Carpet::IsRollPlaying() const {
  const auto* anim = m_Roll->GetComponent<engine::Animation>();
  return anim != nullptr && anim->IsPlaying();
}

std::string_view BFUICellTypeObject_Carpet::RollClipName(CarpetConnectType connect, bool flip) {
  const bool left = connect == CarpetConnectType::L || connect == CarpetConnectType::LR;
  const bool right = connect == CarpetConnectType::R || connect == CarpetConnectType::LR;
  // The roll continues toward the side it moves to when a carpet cell waits there.
  return (flip ? left : right) ? "RollContinueAnim" : "RollEndAnim";
}

BFUICellTypeObject* BFUICellTypeObject::CreateForType(CellTypeObjectType type, engine::Transform* parent) {
  if (parent == nullptr) return nullptr;
  engine::GameObject* host = Child(parent->GetGameObject(), "UICellType");
  switch (type) {
    case CellTypeObjectType::FrogRoad: {
      auto* v = host->AddComponent<BFUICellTypeObject_FrogRoad>();
      v->Build();
      return v;
    }
    case CellTypeObjectType::Pipe: {
      auto* v = host->AddComponent<BFUICellTypeObject_Pipe>();
      v->Build();
      return v;
    }
    case CellTypeObjectType::River: {
      auto* v = host->AddComponent<BFUICellTypeObject_River>();
      v->Build();
      return v;
    }
    case CellTypeObjectType::Animal: {
      auto* v = host->AddComponent<BFUICellTypeObject_Animal>();
      v->Build();
      return v;
    }
    case CellTypeObjectType::Wall: {
      auto* v = host->AddComponent<BFUICellTypeObject_Wall>();
      v->Build();
      return v;
    }
    case CellTypeObjectType::GenSprite: {
      auto* v = host->AddComponent<BFUICellTypeObject_GenSprite>();
      v->Build();
      return v;
    }
    case CellTypeObjectType::PortalSrc:
    case CellTypeObjectType::PortalDest: {
      auto* v = host->AddComponent<BFUICellTypeObject_Portal>();
      v->Build(type);
      return v;
    }
    case CellTypeObjectType::MovingWalkFill: {
      auto* v = host->AddComponent<BFUICellTypeObject_MovingwalkFill>();
      v->Build();
      return v;
    }
    case CellTypeObjectType::Indicator: {
      auto* v = host->AddComponent<BFUICellTypeObject_Indicator>();
      v->Build();
      return v;
    }
    case CellTypeObjectType::Carpet: {
      auto* v = host->AddComponent<BFUICellTypeObject_Carpet>();
      v->Build();
      return v;
    }
    default:
      engine::Object::Destroy(host);
      return nullptr;
  }
}

// --- overlays ---

void BFUICellTypeObjectEx::Build(bool liftable, bool objectSwitch) {
  m_Liftable = liftable;
  m_ObjectSwitch = objectSwitch;
  engine::GameObject* part = Child(GetGameObject(), "Sprite");
  m_Lifted.Part = part;
  m_Lifted.Home = GetGameObject();
  m_Sprite = MakeSprite(part, "", kBoardCellSize, kBoardCellSize, 0);
}

void BFUICellTypeObjectEx::OnSetActiveHighDepth(bool active) {
  if (!m_Liftable || !m_Sprite) return;
  if (m_ObjectSwitch)
    m_Sprite->GetGameObject()->SetActive(active);
  else
    m_Sprite->SetEnabled(active);
}

void BFUICellTypeObjectEx::SetSpriteName(std::string_view name) {
  if (m_Sprite) m_Sprite->SetSpriteName(std::string(name));
}

void BFUICellTypeObjectEx::SetActiveSprite(bool active) {
  if (!m_Sprite) return;
  if (m_ObjectSwitch)
    m_Sprite->GetGameObject()->SetActive(active);
  else
    m_Sprite->SetEnabled(active);
}

void BFUICellTypeObjectEx_Ice::Build(CellTypeObjectExType iceType) {
  m_IceType = iceType;
  BFUICellTypeObjectEx::Build(true, true);
}

void BFUICellTypeObjectEx_Ice::SetIceSpriteName(std::string_view atlas, std::string_view name) {
  m_Sprite->SetAtlas(atlas);
  m_Sprite->SetSpriteName(std::string(name));
}

void BFUICellTypeObjectEx_Ice::SetAlpha(float alpha) { m_Sprite->SetAlpha(alpha); }

void BFUICellTypeObjectEx_Corner::Build(CellTypeObjectExType type) {
  m_Type = type;
  const bool director = type == CellTypeObjectExType::Jelly || type == CellTypeObjectExType::Brick ||
                        type == CellTypeObjectExType::LinkBrick || type == CellTypeObjectExType::Chocolate;
  BFUICellTypeObjectEx::Build(!director, !director);
}

void BFUICellTypeObjectEx_Cement::Build() { BFUICellTypeObjectEx::Build(true, false); }

void BFUICellTypeObjectEx_Cement::OnSetGrayScale(bool grey) {
  UIGrayScaleConverter::Attach(*m_Sprite, grey ? 1.0f : 0.0f);
}

BFUICellTypeObjectEx* BFUICellTypeObjectEx::CreateForType(CellTypeObjectExType type, engine::Transform* parent) {
  if (parent == nullptr) return nullptr;
  const int32_t value = static_cast<int32_t>(type);
  if (value < 1 || value > 11) return nullptr;
  engine::GameObject* host = Child(parent->GetGameObject(), "UICellTypeEx");
  switch (type) {
    case CellTypeObjectExType::Ice:
    case CellTypeObjectExType::Ice2: {
      auto* v = host->AddComponent<BFUICellTypeObjectEx_Ice>();
      v->Build(type);
      return v;
    }
    case CellTypeObjectExType::Cement: {
      auto* v = host->AddComponent<BFUICellTypeObjectEx_Cement>();
      v->Build();
      return v;
    }
    default: {
      auto* v = host->AddComponent<BFUICellTypeObjectEx_Corner>();
      v->Build(type);
      return v;
    }
  }
}
