/*
 * Builds the pictures that lie on board cells and changes them during play. Registration ties each
 * template path in two tables to a builder that adds the matching component and lets its Bind
 * collect the named parts. Creation then looks the kind up in its table, copies the cached
 * template under a parent and returns the component found on the copy, so Bind must leave
 * everything a copy needs on the template. The main states shared by the visuals are the lifted
 * part, which moves between its home object and a higher or lower parent, and the main sprite.
 * Timed effects run on animations, tweens or a per-frame update, and a reset brings a used visual
 * back to a neutral state.
 */
#include "game/presentation/view/ui_cell_type_object.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/motion/animation.h"
#include "engine/motion/tweens.h"
#include "engine/ui/sprite.h"
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/presentation/view/board_atlas.h"
#include "game/presentation/view/view_templates.h"
#include "game/toolkit/gray_scale_converter.h"

#include <algorithm>

namespace {

using BFViewTemplates::Part;
using BFViewTemplates::SpritePart;

// The component a template part carries; a bare one (logged) when the file left it out.
template <class T>
T* PartComponent(engine::GameObject& root, const char* path) {
  engine::GameObject* part = Part(root, path);
  if (T* found = part->GetComponent<T>()) return found;
  engine::LogError("cell template \"{}\": part \"{}\" lacks a component; a bare one stands in", root.GetName(), path);
  T* added = part->AddComponent<T>();
  added->SetEnabled(false);
  return added;
}

void SetRotationZ(engine::GameObject* o, float degrees) {
  // Replaces all three local angles, so any tilt on x or y is lost. A null object is ignored.
  if (o != nullptr) o->GetTransform()->SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace

// --- lifted parts ---

void BFLiftedPart::Lift(engine::Transform* parent) {
  // Lifting to the current parent is a no-op, so repeated calls are harmless. The parent changes
  // with the world position kept, then the part takes the new parent's layer, and the widget is
  // told last, when both are settled.
  if (!Part || parent == nullptr || Part->GetTransform()->Parent() == parent) return;
  Part->GetTransform()->SetParent(parent, true);
  Part->SetLayer(parent->GetGameObject()->Layer());
  engine::Widget::NotifyParentChanged(Part.Get());
}

void BFLiftedPart::Return() {
  // Does nothing without a home or when the part is already there, so it can be called on a visual
  // that was never lifted.
  if (!Part || !Home || Part->GetTransform()->Parent() == Home->GetTransform()) return;
  Part->GetTransform()->SetParent(Home->GetTransform(), true);
  engine::Widget::NotifyParentChanged(Part.Get());
}

void BFLiftedPart::SetActive(bool active) {
  if (Part) Part->SetActive(active);
}

// Compares the direct parent with Home, so a lifted part has to be a direct child of its home
// object. A part bound deeper down would count as lifted from the start.
bool BFLiftedPart::IsLifted() const { return Part && Home && Part->GetTransform()->Parent() != Home->GetTransform(); }

// --- cell-type visuals ---

engine::GameObject& BFUICellTypeObject::Root() const { return *GetGameObject(); }

// With hideWithRow false, SetActiveHighDepth leaves the part alone, and so does the switch-on at
// the start of ResetInfo. Visuals that never call this have an empty m_Lifted, which turns lifting
// and returning into no-ops.
engine::GameObject* BFUICellTypeObject::BindLiftedPart(const char* path, bool hideWithRow) {
  engine::GameObject* part = Part(Root(), path);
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
// PlayFloorClip uses the FrogFloorClip value as an index here, and AddFrogFloorClips pairs the
// names with its key lists by position. The three must keep the same order.
constexpr std::string_view kFrogFloorClipNames[] = {"Show", "Hide", "ShowAndHide"};

// The floor's clips scale it in and out on its own object, so the cell's other parts stay.
void AddFrogFloorClips(engine::GameObject& floor) {
  auto* anim = floor.AddComponent<engine::Animation>();
  // Without this the floor could start a clip before PlayFloorClip asks for one.
  anim->SetPlayAutomatically(false);
  const float t = kFrogFloorClipSeconds;
  // Each key starts with its time and its scale. Show goes from 0 to 1 in 0.2 s, Hide from 1 to 0
  // in 0.2 s, and ShowAndHide reaches 1 at 0.2 s and is back at 0 at 0.4 s.
  const std::vector<std::vector<engine::Keyframe>> keys = {
      {{0, 0, 0, 0}, {t, 1, 0, 0}}, {{0, 1, 0, 0}, {t, 0, 0, 0}}, {{0, 0, 0, 0}, {t, 1, 0, 0}, {2 * t, 0, 0, 0}}};
  for (size_t i = 0; i < keys.size(); ++i) {
    std::vector<engine::ClipCurve> curves;
    // Both axes get the same keys, so the floor keeps its proportions while it grows or shrinks.
    for (engine::ClipProperty p : {engine::ClipProperty::ScaleX, engine::ClipProperty::ScaleY})
      curves.push_back({"", p, engine::AnimationCurve(keys[i])});
    const std::string name(kFrogFloorClipNames[i]);
    // The last key's time is the clip length, which PlayFloorClip hands to its caller: 0.2 s for
    // the first two clips and 0.4 s for the third.
    anim->AddClip(std::make_shared<engine::AnimationClip>(name, keys[i].back().time, engine::WrapMode::Once,
                                                          std::move(curves), std::vector<engine::AnimationEvent>{}),
                  name);
  }
}

}  // namespace

// The floor sprite hangs on the root and stays with the cell, while both rail sprites sit under
// "High" and move together when that part is lifted.
void BFUICellTypeObject_FrogRoad::Bind() {
  m_FloorSprite = SpritePart(Root(), "Sprite");
  AddFrogFloorClips(*m_FloorSprite->GetGameObject());
  BindLiftedPart("High", true);
  m_Sprite = SpritePart(Root(), "High/Sprite");
  // The lit piece lies over the unlit rail.
  m_RailOnSprite = SpritePart(Root(), "High/RailOn");
  m_RailOnSprite->SetEnabled(false);
}

void BFUICellTypeObject_FrogRoad::OnResetInfo() {
  // The clip stops before the scale is restored, otherwise a running clip could write its own
  // scale over it. A finished Hide leaves the scale at 0, and SetActiveFloorSprite does not touch
  // scale, so without the reset the floor would come back invisible.
  if (auto* anim = m_FloorSprite->GetGameObject()->GetComponent<engine::Animation>()) anim->Stop();
  m_FloorSprite->GetTransform()->SetLocalScale({1, 1, 1});
  m_FloorSprite->SetEnabled(false);
  m_RailOnSprite->SetEnabled(false);
  PrevCoord = BoardCoord::None();
  NextCoord = BoardCoord::None();
}

void BFUICellTypeObject_FrogRoad::SetRailOffSpriteName(std::string_view name) { SetSpriteName(name); }
void BFUICellTypeObject_FrogRoad::SetActiveFloorSprite(bool enabled) { m_FloorSprite->SetEnabled(enabled); }
// Returns 0 when the clip can't play, so a caller that waits for the returned time goes on at
// once. The floor stays enabled in that case.
float BFUICellTypeObject_FrogRoad::PlayFloorClip(FrogFloorClip clip) {
  m_FloorSprite->SetEnabled(true);
  auto* anim = m_FloorSprite->GetGameObject()->GetComponent<engine::Animation>();
  const std::string_view name = kFrogFloorClipNames[static_cast<size_t>(clip)];
  if (anim == nullptr || !anim->Play(name, true)) return 0.0f;
  // Applies the clip's first pose now. Show starts at scale 0, and without this the floor could be
  // drawn at its old size until the animation next updates.
  anim->Sample();
  return anim->GetClipLength(name);
}
bool BFUICellTypeObject_FrogRoad::IsFloorClipPlaying() const {
  const auto* anim = m_FloorSprite->GetGameObject()->GetComponent<engine::Animation>();
  return anim != nullptr && anim->IsPlaying();
}
// A name alone does not light the rail. Set the name first and then call SetActiveRailOn, which
// refuses to light a piece without one.
void BFUICellTypeObject_FrogRoad::SetRailOnSpriteName(std::string_view name) {
  m_RailOnSprite->SetSpriteName(std::string(name));
  if (name.empty()) m_RailOnSprite->SetEnabled(false);
}
void BFUICellTypeObject_FrogRoad::SetActiveRailOn(bool on) {
  m_RailOnSprite->SetEnabled(on && !m_RailOnSprite->SpriteName().empty());
}
bool BFUICellTypeObject_FrogRoad::IsRailOn() const { return m_RailOnSprite->Enabled(); }

void BFUICellTypeObject_Pipe::Bind() {
  BindLiftedPart("High", true);
  m_Sprite = SpritePart(Root(), "High/Sprite");
}

// A pipe looks the same from both ends, so only the axis counts: Left and Right give 270 degrees,
// other directions 0. The whole "High" part turns, and its sprite with it.
void BFUICellTypeObject_Pipe::UpdateRotation(BoardDirection direction) {
  const bool sideways = direction == BoardDirection::Left || direction == BoardDirection::Right;
  SetRotationZ(m_Lifted.Part.Get(), sideways ? 270.0f : 0.0f);
}

// No part is bound for lifting, so the river stays on its cell whatever the high-depth calls ask.
void BFUICellTypeObject_River::Bind() {
  const char* paths[3] = {"River01", "River02", "River03"};
  for (int i = 0; i < 3; ++i) m_Sprites[i] = SpritePart(Root(), paths[i]);
}

void BFUICellTypeObject_River::OnResetInfo() {
  for (auto& s : m_Sprites) s->GetGameObject()->SetActive(false);
}

void BFUICellTypeObject_River::SetActiveRiverSprite(int index, bool active) {
  // An index outside 0 to 2 is ignored here, and IsActiveRiverSprite answers false for it.
  if (index >= 0 && index < 3) m_Sprites[index]->GetGameObject()->SetActive(active);
}

bool BFUICellTypeObject_River::IsActiveRiverSprite(int index) const {
  return index >= 0 && index < 3 && m_Sprites[index]->GetGameObject()->ActiveSelf();
}

void BFUICellTypeObject_Animal::Bind() {
  // The animal and its ice picture are both children of this node, so one move shifts them
  // together.
  m_Offset = Part(Root(), "Offset");
  m_Sprite = SpritePart(Root(), "Offset/Sprite");
  m_IceSprite = SpritePart(Root(), "Offset/Ice");
  m_IceSprite->SetEnabled(false);
}

// Pixel-perfect sizing takes its size from the named picture, so it is skipped for an empty name.
// Naming the ice picture does not show it; its enabled state stays as it was.
void BFUICellTypeObject_Animal::SetAnimalSprite(std::string_view name, std::string_view iceName) {
  SetSpriteName(name);
  if (!name.empty()) m_Sprite->MakePixelPerfect();
  m_IceSprite->SetSpriteName(std::string(iceName));
  if (!iceName.empty()) m_IceSprite->MakePixelPerfect();
}

void BFUICellTypeObject_Animal::UpdateAnimalSpriteOffset(AnimalType type) {
  const engine::Vector2 o = BFBoardSpriteNames::AnimalOffset(type);
  m_Offset->GetTransform()->SetLocalPosition({o.x, o.y, 0});
  // The offset goes on the shared node and the scale on each sprite, so SpriteOffset can read the
  // plain offset back from the node.
  const float s = BFBoardSpriteNames::AnimalSpriteScale(type);
  for (engine::Sprite* sprite : {m_Sprite.Get(), m_IceSprite.Get()})
    if (sprite) sprite->GetTransform()->SetLocalScale({s, s, 1});
}

engine::Vector3 BFUICellTypeObject_Animal::SpriteOffset() const { return m_Offset->GetTransform()->LocalPosition(); }

void BFUICellTypeObject_Wall::Bind() {
  // Both edges hang under the one lifted part, so they rise, return and hide with the row
  // together.
  BindLiftedPart("High", true);
  // A wall on the right edge of the cell, and one on its bottom edge.
  m_LeftRight = Part(Root(), "High/LeftRight");
  m_TopBottom = Part(Root(), "High/TopBottom");
}

void BFUICellTypeObject_Wall::UpdateWallType(CellWallKind walls) {
  // The two bits are tested separately, so a cell can show both walls, one or none. Every call
  // sets both edges, and nothing from the previous wall kind remains.
  m_LeftRight->SetActive(HasWallBits(walls, CellWallKind::LeftRight));
  m_TopBottom->SetActive(HasWallBits(walls, CellWallKind::TopBottom));
}

bool BFUICellTypeObject_Wall::IsLeftRightShown() const { return m_LeftRight->ActiveSelf(); }
bool BFUICellTypeObject_Wall::IsTopBottomShown() const { return m_TopBottom->ActiveSelf(); }

void BFUICellTypeObject_GenSprite::Bind() {
  // The lifted part is also the object that carries the main sprite, so turning the part turns the
  // picture itself.
  BindLiftedPart("High", false);
  m_Sprite = SpritePart(Root(), "High");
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
    // Top needs no turn and ends here with angle 0, as would an unlisted value.
    default:
      break;
  }
  SetRotationZ(m_Lifted.Part.Get(), angle);
}

void BFUICellTypeObject_GenSprite::SetGenGroupAlpha(float alpha) {
  if (m_Sprite) m_Sprite->SetAlpha(alpha);
}

void BFUICellTypeObject_Portal::Bind(CellTypeObjectType type) {
  // Source and destination share this class, so the kind is stored for GetObjectType to report.
  m_Type = type;
  BindLiftedPart("High", false);
  // The source portal sits on the cell's bottom edge, the destination on its top edge.
  m_Sprite = SpritePart(Root(), "High/Edge");
  m_PortalParticle = Part(Root(), "High/Edge/PortalParticle");
  m_twParticleAlpha = PartComponent<engine::TweenAlpha>(Root(), "High/Edge/PortalParticle");
  m_twParticleScale = PartComponent<engine::TweenScale>(Root(), "High/Edge/PortalParticle");
  // The glow stays hidden until PlayPortalEffect switches its object on.
  m_PortalParticle->SetActive(false);
}

void BFUICellTypeObject_Portal::PlayPortalEffect() {
  if (!m_PortalParticle) return;
  // The object is switched on before its tweens start. Both tweens go back to their beginning
  // first, so a second block passing during the glow restarts it instead of continuing from the
  // middle.
  m_PortalParticle->SetActive(true);
  m_twParticleAlpha->ResetToBeginning();
  m_twParticleAlpha->PlayForward();
  m_twParticleScale->ResetToBeginning();
  m_twParticleScale->PlayForward();
}

bool BFUICellTypeObject_Portal::IsPlayingPortalEffect() const {
  // PlayPortalEffect leaves the glow's object active, so the active flag alone can't tell when the
  // effect ends. The alpha tween's enabled state decides; the scale tween is not consulted.
  return m_PortalParticle && m_PortalParticle->ActiveSelf() && m_twParticleAlpha->Enabled();
}

// The flip combined with the turn makes mirror images instead of plain rotations: Bottom is Top
// mirrored up and down, and Left is Right mirrored left to right. Flip and angle therefore have to
// change together.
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

// The fill sprite stays on the cell and the other one is lifted. OnResetInfo does nothing for this
// kind, so the two active switches keep their last values until they are set again.
void BFUICellTypeObject_MovingwalkFill::Bind() {
  m_Sprite = SpritePart(Root(), "Sprite");
  BindLiftedPart("High", false);
  m_NotFill = SpritePart(Root(), "High/Sprite");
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

void BFUICellTypeObject_Indicator::Bind() {
  BindLiftedPart("High", true);
  m_Sprite = SpritePart(Root(), "High/Sprite");
}

// Clears the path index and duration factor too, so set them after a reset and before
// PlayAnimation. The sprite name, flip and rotation are kept.
void BFUICellTypeObject_Indicator::OnResetInfo() {
  m_StartAtHalf = false;
  m_DurationFactor = 0;
  m_PathIndex = 0;
  m_AlphaDelay = m_AlphaElapsed = m_AlphaDuration = m_Remaining = 0;
  m_Playing = false;
  m_Sprite->GetGameObject()->SetActive(false);
}

// The look is applied even for an unknown dirType; the return value tells the caller whether the
// type was known.
bool BFUICellTypeObject_Indicator::UpdateUIType(int32_t dirType) {
  const BFIndicatorLook look = BFBoardSpriteNames::IndicatorLook(dirType);
  m_Prefix = look.Curve ? "farrowturn" : "farrowforward";
  m_Sprite->SetSpriteName(m_Prefix);
  m_Sprite->SetFlip(look.Mirrored ? engine::SpriteFlip::Horizontally : engine::SpriteFlip::Nothing);
  SetRotationZ(m_Lifted.Part.Get(), look.Rotation);
  return look.Known;
}

// This is the local angle, measured against whichever parent the part has at the moment.
float BFUICellTypeObject_Indicator::Rotation() const { return m_Lifted.Part->GetTransform()->LocalEulerAngles().z; }

void BFUICellTypeObject_Indicator::PlayAnimation() {
  const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
  const float interval = p != nullptr ? p->m_FullstepdownArrowAlphaInterval : 0.1f;
  m_AlphaDuration = p != nullptr ? p->m_FullstepdownArrowAlphaDuration : 2.0f;
  m_AlphaDelay = interval * static_cast<float>(m_PathIndex);
  // The total depends on the duration factor and not on the path index, so arrows started together
  // with the same factor vanish together. With the default 0.1 and 2.0, index 3 and factor 10, the
  // arrow waits 0.3 s, is fully faded in at 2.3 s and disappears at 3.0 s. An index above the
  // factor cuts the fade short: index 12 would need 3.2 s.
  m_Remaining = interval * static_cast<float>(m_DurationFactor) + m_AlphaDuration;
  m_AlphaElapsed = 0;
  m_Sprite->GetGameObject()->SetActive(true);
  m_Sprite->SetAlpha(0);
  // While the delay runs the sprite component stays disabled. Update reads that same flag to know
  // whether the fade has begun, so enabling the sprite from elsewhere would start the fade early.
  m_Sprite->SetEnabled(m_AlphaDelay <= 0);
  m_Playing = true;
}

void BFUICellTypeObject_Indicator::Update() {
  if (!m_Playing) return;
  const float dt = engine::Time::DeltaTime();
  // The total runs from the start of the animation, so the time spent waiting counts as well.
  m_Remaining -= dt;
  if (m_AlphaDelay > 0) {
    m_AlphaDelay -= dt;
    // The frame that ends the delay goes straight on to the fade below and adds its whole delta
    // time there, not just the part left over after the delay.
    if (m_AlphaDelay <= 0) m_Sprite->SetEnabled(true);
  }
  if (m_Sprite->Enabled()) {
    m_AlphaElapsed += dt;
    // A zero alpha duration shows the arrow at its end value at once.
    const float t = m_AlphaDuration > 0 ? std::min(1.0f, m_AlphaElapsed / m_AlphaDuration) : 1.0f;
    const BFGamePropertyData* p = BFSingleton<BFGamePropertyData>::Instance();
    // The curve from the property data shapes the fade over 0 to 1; without that data the alpha
    // rises in a straight line.
    m_Sprite->SetAlpha(p != nullptr ? p->m_FullstepdownArrowAlphaAnim.Evaluate(t) : t);
  }
  if (m_Remaining <= 0) {
    m_Playing = false;
    m_Sprite->GetGameObject()->SetActive(false);
  }
}

void BFUICellTypeObject_Carpet::Bind() {
  m_Sprite = SpritePart(Root(), "Sprite");
  m_RollRoot = Part(Root(), "RollRoot");
  m_Roll = Part(Root(), "RollRoot/Roll");
  m_RollSprite = SpritePart(Root(), "RollRoot/Roll");
  auto* anim = m_Roll->AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  // The roll crosses the carpet sprite from edge to edge.
  const float half = static_cast<float>(m_Sprite->Width()) / 2.0f;
  // The travel distance is fixed here from the template sprite's width. A width of 80 makes the
  // roll run from -40 to 40, and naming another sprite later does not change that.
  const float t = kRollSeconds;
  auto clip = [&](std::string_view name, std::vector<engine::ClipCurve> curves) {
    anim->AddClip(std::make_shared<engine::AnimationClip>(std::string(name), t, engine::WrapMode::Once,
                                                          std::move(curves), std::vector<engine::AnimationEvent>{}),
                  std::string(name));
  };
  clip("RollContinueAnim",
       {{"", engine::ClipProperty::PositionX, engine::AnimationCurve({{0, -half, 0, 0}, {t, half, 0, 0}})}});
  // Same crossing as the other clip, but the roll also narrows from full width to nothing, as if
  // the carpet were used up at the edge.
  clip("RollEndAnim",
       {{"", engine::ClipProperty::PositionX, engine::AnimationCurve({{0, -half, 0, 0}, {t, half, 0, 0}})},
        {"", engine::ClipProperty::ScaleX, engine::AnimationCurve({{0, 1, 0, 0}, {t, 0, 0, 0}})}});
  m_Roll->SetActive(false);
}

void BFUICellTypeObject_Carpet::OnResetInfo() {
  SetSpriteName("");
  // Stopped before position and scale are restored, so the clip can't overwrite them. The end clip
  // leaves the roll at scale 0 on x, which would make it invisible in a following
  // RollContinueAnim, since that clip does not animate scale.
  if (auto* anim = m_Roll->GetComponent<engine::Animation>()) anim->Stop();
  m_Roll->GetTransform()->SetLocalPosition({0, 0, 0});
  m_Roll->GetTransform()->SetLocalScale({1, 1, 1});
  m_Roll->SetActive(false);
}

void BFUICellTypeObject_Carpet::UpdateDepth(int32_t row) {
  // Rows are 30 depths apart, and the roll lies one above its own carpet. Row 2 gives -10 + 60 =
  // 50 for the carpet and 51 for the roll.
  m_Sprite->SetDepth(kInitCarpetSpriteDepth + row * kAddDepthInterval);
  m_RollSprite->SetDepth(kInitCarpetSpriteDepth + row * kAddDepthInterval + 1);
}

float BFUICellTypeObject_Carpet::PlayRoll(CarpetConnectType connect, bool flip) {
  // The mirroring sits on the parent because RollEndAnim writes the roll's own x scale. A scale of
  // -1 here turns the clip's left-to-right path into a right-to-left one, so both directions share
  // the same clips.
  m_RollRoot->GetTransform()->SetLocalScale({flip ? -1.0f : 1.0f, 1, 1});
  m_Roll->SetActive(true);
  auto* anim = m_Roll->GetComponent<engine::Animation>();
  const std::string_view name = RollClipName(connect, flip);
  if (anim == nullptr || !anim->Play(name, true)) return 0.0f;
  // Puts the roll at its starting edge at once; after a reset it stands in the middle of the cell.
  anim->Sample();
  return anim->GetClipLength(name);
}

bool BFUICellTypeObject_Carpet::IsRollPlaying() const {
  const auto* anim = m_Roll->GetComponent<engine::Animation>();
  return anim != nullptr && anim->IsPlaying();
}

// LR continues in both directions. L continues when flipped and ends when not, R the other way
// round, and any other value ends in both.
std::string_view BFUICellTypeObject_Carpet::RollClipName(CarpetConnectType connect, bool flip) {
  const bool left = connect == CarpetConnectType::L || connect == CarpetConnectType::LR;
  const bool right = connect == CarpetConnectType::R || connect == CarpetConnectType::LR;
  // The roll continues toward the side it moves to when a carpet cell waits there.
  return (flip ? left : right) ? "RollContinueAnim" : "RollEndAnim";
}

namespace {

// The type number is compared with the enum value cast to int, so it must match the enum. The path
// is the key for both registering and loading. The cache is mutable because the tables are const
// while their copies are made.
struct VisualTemplate {
  int32_t type;
  const char* file;
  const char* path;
  // The built template, kept at hand: a board copies it once per cell or corner.
  mutable BFViewTemplates::CachedTemplate cached;
};

// clang-format off
const VisualTemplate kCellTypeTemplates[] = {
    {1,  "ui/board/cell_type_frog_road.json",       "Prefab/UI/Ingame/Cell/UICellType_FrogRoad"},
    {2,  "ui/board/cell_type_pipe.json",            "Prefab/UI/Ingame/Cell/UICellType_Pipe"},
    {3,  "ui/board/cell_type_river.json",           "Prefab/UI/Ingame/Cell/UICellType_River"},
    {4,  "ui/board/cell_type_animal.json",          "Prefab/UI/Ingame/Cell/UICellType_Animal"},
    {5,  "ui/board/cell_type_wall.json",            "Prefab/UI/Ingame/Cell/UICellType_Wall"},
    {6,  "ui/board/cell_type_gen_sprite.json",      "Prefab/UI/Ingame/Cell/UICellType_GenSprite"},
    {7,  "ui/board/cell_type_portal_src.json",      "Prefab/UI/Ingame/Cell/UICellType_PortalSrc"},
    {8,  "ui/board/cell_type_portal_dest.json",     "Prefab/UI/Ingame/Cell/UICellType_PortalDest"},
    {9,  "ui/board/cell_type_movingwalk_fill.json", "Prefab/UI/Ingame/Cell/UICellType_MovingwalkFill"},
    {10, "ui/board/cell_type_indicator.json",       "Prefab/UI/Ingame/Cell/UICellType_Indicator"},
    {11, "ui/board/cell_type_carpet.json",          "Prefab/UI/Ingame/Cell/UICellType_Carpet"},
};
// Every overlay is one corner sprite; the kinds differ in behaviour only.
constexpr const char* kOverlayFile = "ui/board/cell_type_ex.json";
// All rows name the same file, so the path is what tells the kinds apart and leads to the right
// builder.
const VisualTemplate kOverlayTemplates[] = {
    {1,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Ice"},
    {2,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Ice2"},
    {3,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Jam"},
    {4,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Jelly"},
    {5,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Brick"},
    {6,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_LinkBrick"},
    {7,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Chocolate"},
    {8,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_TutorialLocker"},
    {9,  kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Oil"},
    {10, kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Cement"},
    {11, kOverlayFile, "Prefab/UI/Ingame/CellEx/UICellTypeEx_Grass"},
};
// clang-format on

template <size_t N>
const VisualTemplate* TemplateOf(const VisualTemplate (&table)[N], int32_t type) {
  // The returned row lives in a static table, so the pointer stays valid for the loader that
  // captures it.
  for (const VisualTemplate& row : table)
    if (row.type == type) return &row;
  return nullptr;
}

template <class T, class... Args>
void AddVisual(engine::GameObject& root, Args... args) {
  // The component has to be on the object before Bind runs, because Bind finds its parts through
  // the component's own game object.
  root.AddComponent<T>()->Bind(args...);
}

void AddCellTypeVisual(CellTypeObjectType type, engine::GameObject& root) {
  switch (type) {
    case CellTypeObjectType::FrogRoad:
      return AddVisual<BFUICellTypeObject_FrogRoad>(root);
    case CellTypeObjectType::Pipe:
      return AddVisual<BFUICellTypeObject_Pipe>(root);
    case CellTypeObjectType::River:
      return AddVisual<BFUICellTypeObject_River>(root);
    case CellTypeObjectType::Animal:
      return AddVisual<BFUICellTypeObject_Animal>(root);
    case CellTypeObjectType::Wall:
      return AddVisual<BFUICellTypeObject_Wall>(root);
    case CellTypeObjectType::GenSprite:
      return AddVisual<BFUICellTypeObject_GenSprite>(root);
    case CellTypeObjectType::PortalSrc:
    case CellTypeObjectType::PortalDest:
      return AddVisual<BFUICellTypeObject_Portal>(root, type);
    case CellTypeObjectType::MovingWalkFill:
      return AddVisual<BFUICellTypeObject_MovingwalkFill>(root);
    case CellTypeObjectType::Indicator:
      return AddVisual<BFUICellTypeObject_Indicator>(root);
    case CellTypeObjectType::Carpet:
      return AddVisual<BFUICellTypeObject_Carpet>(root);
    // A kind without a case gets no component. If it had a table row, CopyVisual would find no
    // visual on the copy, log an error and return null.
    default:
      return;
  }
}

void AddOverlayVisual(CellTypeObjectExType type, engine::GameObject& root) {
  switch (type) {
    case CellTypeObjectExType::Ice:
    case CellTypeObjectExType::Ice2:
      return AddVisual<BFUICellTypeObjectEx_Ice>(root, type);
    case CellTypeObjectExType::Cement:
      return AddVisual<BFUICellTypeObjectEx_Cement>(root);
    // Every kind not named above becomes a corner overlay, so a new kind with its own class needs
    // a case here.
    default:
      return AddVisual<BFUICellTypeObjectEx_Corner>(root, type);
  }
}

// A copy of the kind's template; null for a kind without one.
template <class T, size_t N>
T* CopyVisual(const VisualTemplate (&table)[N], int32_t type, engine::Transform* parent, const char* name) {
  const VisualTemplate* row = TemplateOf(table, type);
  // Null parents and kinds without a row, such as None, leave before the atlas is prepared or
  // anything is loaded.
  if (parent == nullptr || row == nullptr) return nullptr;
  BFBoardAtlas::Ensure();
  engine::GameObject* o = row->cached.Copy(parent, name, [row] {
    // Registration comes before the load, since the path leads to a builder only once it has been
    // registered.
    BFUICellObject::EnsureTemplates();
    return engine::Resources::Load(row->path);
  });
  if (o == nullptr) return nullptr;
  // T is the base class here, so the lookup finds whichever concrete visual the builder added.
  if (T* visual = o->GetComponent<T>()) return visual;
  engine::LogError("template \"{}\" made no visual", row->path);
  // The copy already hangs under the parent, so it is destroyed rather than left there as an
  // object nobody holds.
  engine::Object::Destroy(o);
  return nullptr;
}

}  // namespace

void BFUICellTypeObject::RegisterTemplates() {
  for (const VisualTemplate& row : kCellTypeTemplates) {
    const auto type = static_cast<CellTypeObjectType>(row.type);
    // The builder is kept and run later, so it captures the kind by value instead of referring to
    // the loop's variables.
    BFViewTemplates::Register(row.file, row.path, [type](engine::GameObject& root) { AddCellTypeVisual(type, root); });
  }
}

BFUICellTypeObject* BFUICellTypeObject::CreateForType(CellTypeObjectType type, engine::Transform* parent) {
  return CopyVisual<BFUICellTypeObject>(kCellTypeTemplates, static_cast<int32_t>(type), parent, "UICellType");
}

// --- overlays ---

void BFUICellTypeObjectEx::Bind(bool liftable, bool objectSwitch) {
  // An overlay that is not liftable still gets its part and home bound, but lifting, returning and
  // the high-depth switch check this flag first and do nothing.
  m_Liftable = liftable;
  m_ObjectSwitch = objectSwitch;
  m_Lifted.Part = Part(*GetGameObject(), "Sprite");
  m_Lifted.Home = GetGameObject();
  m_Sprite = SpritePart(*GetGameObject(), "Sprite");
}

void BFUICellTypeObjectEx::OnSetActiveHighDepth(bool active) {
  // ResetInfo calls this with true, so a reset shows a liftable overlay's sprite again, while one
  // that is not liftable keeps its state.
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
  // Unlike the high-depth switch this does not ask whether the overlay is liftable, so it works
  // for every kind.
  if (!m_Sprite) return;
  if (m_ObjectSwitch)
    m_Sprite->GetGameObject()->SetActive(active);
  else
    m_Sprite->SetEnabled(active);
}

void BFUICellTypeObjectEx_Ice::Bind(CellTypeObjectExType iceType) {
  m_IceType = iceType;
  BFUICellTypeObjectEx::Bind(true, true);
}

void BFUICellTypeObjectEx_Ice::SetIceSpriteName(std::string_view atlas, std::string_view name) {
  // The atlas changes before the name, so the name is applied to the atlas it belongs to.
  m_Sprite->SetAtlas(atlas);
  m_Sprite->SetSpriteName(std::string(name));
}

void BFUICellTypeObjectEx_Ice::SetAlpha(float alpha) { m_Sprite->SetAlpha(alpha); }

void BFUICellTypeObjectEx_Corner::Bind(CellTypeObjectExType type) {
  m_Type = type;
  const bool director = type == CellTypeObjectExType::Jelly || type == CellTypeObjectExType::Brick ||
                        type == CellTypeObjectExType::LinkBrick || type == CellTypeObjectExType::Chocolate;
  // Jelly, brick, link brick and chocolate stay on their cell and are shown through the sprite
  // component. The others, such as jam, can be lifted and are shown by switching the sprite's
  // object.
  BFUICellTypeObjectEx::Bind(!director, !director);
}

// Cement can be lifted, yet it hides by disabling the sprite component, so the sprite's object
// stays active.
void BFUICellTypeObjectEx_Cement::Bind() { BFUICellTypeObjectEx::Bind(true, false); }

void BFUICellTypeObjectEx_Cement::OnSetGrayScale(bool grey) {
  // Clearing goes through the same call with 0, so a reset, which passes false, also takes off a
  // grey left from earlier use.
  UIGrayScaleConverter::Attach(*m_Sprite, grey ? 1.0f : 0.0f);
}

void BFUICellTypeObjectEx::RegisterTemplates() {
  for (const VisualTemplate& row : kOverlayTemplates) {
    const auto type = static_cast<CellTypeObjectExType>(row.type);
    BFViewTemplates::Register(row.file, row.path, [type](engine::GameObject& root) { AddOverlayVisual(type, root); });
  }
}

BFUICellTypeObjectEx* BFUICellTypeObjectEx::CreateForType(CellTypeObjectExType type, engine::Transform* parent) {
  return CopyVisual<BFUICellTypeObjectEx>(kOverlayTemplates, static_cast<int32_t>(type), parent, "UICellTypeEx");
}
