/*
 * Builds and drives the single visual of one BlockType code, from template file to sprite names,
 * depths, clips and grey mode. Create looks up a template slot for the code, registers the
 * template on demand with its component bound by AddVisual, and copies it under the parent.
 * Initialzie must then run on the copy, because it attaches creatures, records widget depths and
 * puts the visual in its rest state. After that, setters such as SetBlockInfo and SetHP choose
 * pictures and parts, and they have to follow ResetInfo, which undoes part of what they set. The
 * base class holds the shared behaviour and calls the On... hooks, which the coloured and gimmick
 * classes fill in by their m_Type.
 */
#include "game/presentation/view/ui_block_object.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/motion/animation.h"
#include "engine/motion/particle_system.h"
#include "engine/motion/tweens.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/presentation/view/block_object_clips.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block_object_parts.h"
#include "game/presentation/view/ui_creature_group.h"
#include "game/presentation/view/ui_wing_group.h"
#include "game/presentation/view/view_templates.h"
#include "game/toolkit/gray_scale_converter.h"
#include "game/toolkit/ui_template_file.h"

#include <array>

namespace {

// Indexed by the numeric value of BlockAnimState, so the order here must stay in step with that
// enum: state 8 gives Hit01. Entry 0 is empty and stands for no clip.
constexpr std::array<std::string_view, 17> kClipNames = {
    "",      "PossibleSwap", "MakeSpecialBlock", "Emotion",   "Damage",    "Execute", "MoveShort", "MoveLong", "Hit01",
    "Hit02", "Hit03",        "HitIdle01",        "HitIdle02", "HitIdle03", "Show",    "Hide",      "ShowIdle"};

bool Is(int32_t type, BlockType t) { return type == static_cast<int32_t>(t); }

// A picture of the board at rest, so that the rainbow reads as special without a move: a few
// sparkles drifting out of its middle.
constexpr int kIdleParticles = 8;
constexpr float kIdleParticleSeconds = 1.6f;
// At 4 a second and at most 1.6 seconds of life, about 6.4 sparkles are alive at once, which stays
// under the cap of 8. A higher rate or a longer life would run into that cap.
constexpr float kIdleParticleRate = 4.0f;
constexpr engine::ParticleRange kIdleParticleSpeed{4.0f, 10.0f};
constexpr engine::ParticleRange kIdleParticleLifetime{1.2f, 1.6f};
constexpr engine::ParticleRange kIdleParticleSize{10.0f, 16.0f};
constexpr float kRainbowSparkleRadius = 26.0f;
constexpr int kRainbowSparkleDepth = 4;

// Visuals are grouped by the file that draws them; codes not named here take their range's.
const char* TemplateFileOf(int32_t type) {
  // Codes that need a file of their own are matched first. Several of them may also lie inside the
  // ranges tested below, so moving the range tests ahead of the switch would send them to the
  // shared gimmick file.
  switch (static_cast<BlockType>(type)) {
    case BlockType::Fish:
      return "ui/board/block_fish.json";
    case BlockType::Normal:
    case BlockType::Stripe:
    case BlockType::CandyBomb:
    case BlockType::Diagonal:
    case BlockType::Rainbow:
      return "ui/board/block_coloured.json";
    case BlockType::Duck2x2:
      return "ui/board/block_gimmick_2x2.json";
    case BlockType::CookieBox2x2:
      return "ui/board/block_cookie_box.json";
    case BlockType::IceBrickBox2x2:
      return "ui/board/block_ice_brick_box.json";
    case BlockType::BigCandy2x2:
      return "ui/board/block_big_candy.json";
    case BlockType::Light3x3:
      return "ui/board/block_light.json";
    case BlockType::RabbitCandyBox:
      return "ui/board/block_rabbit_candy_box.json";
    case BlockType::Mushroom:
      return "ui/board/block_mushroom.json";
    case BlockType::Frog:
      return "ui/board/block_frog.json";
    case BlockType::FrogGoal:
      return "ui/board/block_frog_goal.json";
    case BlockType::Sweater:
      return "ui/board/block_sweater.json";
    case BlockType::Ruler:
      return "ui/board/block_ruler.json";
    case BlockType::RainbowBomb:
    case BlockType::RainbowBombMatch:
    case BlockType::Clock:
      return "ui/board/block_counter.json";
    default:
      break;
  }
  if (type >= static_cast<int32_t>(BlockType::Brick) && type <= static_cast<int32_t>(BlockType::BlockEnd))
    return "ui/board/block_gimmick.json";
  // The overlay range excludes PropEnd, while the gimmick range above includes BlockEnd. Cement is
  // tested by itself, as TemplateSlot does too.
  if ((type >= static_cast<int32_t>(BlockType::PropStart) && type < static_cast<int32_t>(BlockType::PropEnd)) ||
      type == static_cast<int32_t>(BlockType::Cement))
    return "ui/board/block_overlay.json";
  // No file means no visual: EnsureTemplate returns false for such a code and Create returns null.
  return nullptr;
}

// Codes with a visual, packed: the blocks and gimmicks, the overlays, the cement.
constexpr int kPropSlots = static_cast<int>(BlockType::PropEnd) - static_cast<int>(BlockType::PropStart);
// The extra slot at the end belongs to the cement. Were BlockEnd 60 with 10 overlay codes, the
// blocks would take slots 0 to 59, the overlays 60 to 69 and the cement 70, 71 in total.
constexpr int kTemplateSlots = static_cast<int>(BlockType::BlockEnd) + kPropSlots + 1;
// Maps a code to its index in the template array of Create, or -1 when it has none. A new range of
// codes needs room in kTemplateSlots as well as a branch here, or its index would collide or run
// past the array.
int TemplateSlot(int32_t type) {
  if (type >= 1 && type <= static_cast<int32_t>(BlockType::BlockEnd)) return type - 1;
  if (type >= static_cast<int32_t>(BlockType::PropStart) && type < static_cast<int32_t>(BlockType::PropEnd))
    return static_cast<int>(BlockType::BlockEnd) + type - static_cast<int32_t>(BlockType::PropStart);
  if (type == static_cast<int32_t>(BlockType::Cement)) return kTemplateSlots - 1;
  return -1;
}

// The code is part of the path, so codes that share a file still get separate templates. They need
// that because AddVisual binds a component to one particular type.
std::string TemplatePathOf(int32_t type) {
  return std::string(BFUIBlockObject::kTemplatePathPrefix) + std::to_string(type);
}

constexpr const char* kHighlightFile = "ui/board/block_highlight.json";
constexpr const char* kHighlightPath = "Prefab/UI/Ingame/BlockHighlight";

template <class T>
engine::Ref<T> At(engine::GameObject& root, const std::string& path) {
  return bf_ref::At<T>(root, path);
}

// The visual's component on a template root, bound to the tree the file built.
void AddVisual(engine::GameObject& root, int32_t type) {
  // Coloured blocks return early and so get no clips from BFBlockObjectClips. The numeric range
  // has to agree with the codes that TemplateFileOf sends to the coloured and fish files.
  if (type >= 1 && type <= 6) {
    root.AddComponent<BFUIBlockObject_BlockBase>()->Bind(type);
    return;
  }
  if (Is(type, BlockType::Light3x3)) {
    // The types with parts of their own need a second bind step after Bind, which has by then set
    // the type and the common sprites.
    auto* light = root.AddComponent<BFUIBlockObject_Light3x3>();
    light->Bind(type);
    light->BindItems();
  } else if (Is(type, BlockType::BigCandy2x2)) {
    auto* candy = root.AddComponent<BFUIBlockObject_BigCandy2x2>();
    candy->Bind(type);
    candy->BindTargets();
  } else if (Is(type, BlockType::Ruler)) {
    auto* ruler = root.AddComponent<BFUIBlockObject_Ruler>();
    ruler->Bind(type);
    ruler->BindParts();
  } else {
    root.AddComponent<BFUIBlockObject_Gimmick>()->Bind(type);
  }
  BFBlockObjectClips::AddTo(root, type);
}

}  // namespace

// Values outside 1 to 16 give an empty name, which PlayAnimation takes as nothing to play.
std::string_view BlockAnimStateClipName(BlockAnimState state) {
  const int32_t i = static_cast<int32_t>(state);
  return i >= 1 && i <= 16 ? kClipNames[static_cast<size_t>(i)] : std::string_view{};
}

// --- base ---

engine::ParticleSystem* BFUIBlockObject::AddIdleParticle(std::string_view sprite, float radius, int depth) {
  // The emitter sits on a child object of its own, so SetActiveIdleParticle can switch it without
  // touching the block's picture. It takes the layer of its parent so that it is drawn with the
  // rest of the visual.
  engine::GameObject* host = GetGameObject()->CreateChild("IdleParticle");
  host->SetLayer(GetGameObject()->Layer());
  auto* p = host->AddComponent<engine::ParticleSystem>();
  p->SetMaxParticles(kIdleParticles);
  p->SetLoop(true);
  // Prewarming a looping system makes the sparkles look already under way when the visual appears,
  // rather than starting from an empty picture.
  p->SetPrewarm(true);
  p->SetDuration(kIdleParticleSeconds);
  p->SetRateOverTime(kIdleParticleRate);
  p->SetShape(engine::ParticleShape::Circle, radius);
  p->SetStartSpeed(kIdleParticleSpeed);
  p->SetStartLifetime(kIdleParticleLifetime);
  p->SetStartSize(kIdleParticleSize);
  // The keys are alpha first, then time: transparent at birth, opaque at 30% of the life,
  // transparent again at its end. A sparkle living 1.2 seconds is brightest after 0.36 seconds, so
  // none pops in or out.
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

// The order matters: OnInitialize may attach a creature, whose widgets must be there when the
// depths are collected, and the reset then acts on the complete visual. The last two steps run
// even if OnInitialize reports failure; the result is just passed on.
bool BFUIBlockObject::Initialzie() {
  const bool ok = OnInitialize();
  CalcWidgetDepthList();
  ResetInfo();
  return ok;
}

// Returns the visual to its rest state and cancels a pending auto-deactivation, which could
// otherwise hide a visual that has been put to new use. The type's own hook comes last, so it has
// the final say. The depth offsets are kept; ResetSpriteDepth clears those.
void BFUIBlockObject::ResetInfo() {
  m_IsAutoDeactive = false;
  StopAnim();
  StopHighlight();
  SetActiveIdleParticle(true);
  OnDeactiveGrayMode();
  OnResetInfo();
}

// Stopping a clip leaves the transform wherever the clip had brought it, so rotation and scale are
// put back by hand. The local position is not touched.
void BFUIBlockObject::StopAnim() {
  if (auto* anim = GetGameObject()->GetComponent<engine::Animation>()) anim->Stop();
  GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  GetTransform()->SetLocalScale({1, 1, 1});
}

// With stopFirst an empty clip still stops the running one and restores the rest pose, but skips
// OnResetAnimInfo. Without stopFirst an empty clip changes nothing. Sample is called just when
// Play accepted the clip.
void BFUIBlockObject::PlayAnimation(std::string_view clip, float speed, bool stopFirst) {
  if (stopFirst) StopAnim();
  if (clip.empty()) return;
  if (stopFirst) OnResetAnimInfo();
  if (auto* anim = GetGameObject()->GetComponent<engine::Animation>();
      anim != nullptr && anim->Play(clip, speed, stopFirst))
    anim->Sample();
}

// A visual without an Animation component reports 0, so callers that take the longest of several
// lengths can include it.
float BFUIBlockObject::GetAnimationLength(std::string_view clip) const {
  const auto* anim = GetGameObject()->GetComponent<engine::Animation>();
  return anim != nullptr ? anim->GetClipLength(clip) : 0.0f;
}

bool BFUIBlockObject::IsPlayingAnimation() const {
  const auto* anim = GetGameObject()->GetComponent<engine::Animation>();
  return anim != nullptr && anim->IsPlaying();
}

// The first call copies the highlight under this visual and keeps its sprite; later calls switch
// the same object on again. If the template or its sprite cannot be had, nothing is shown and the
// next call tries again.
void BFUIBlockObject::PlayHighlight() {
  if (!m_HighlightSprite) {
    // Made on the first highlight: few visuals are ever highlighted.
    static BFViewTemplates::CachedTemplate highlight;
    // The template holder is static, so every visual copies from the same one. The loader
    // registers the file first if the running engine does not know the path yet.
    engine::GameObject* o = highlight.Copy(GetTransform(), "Highlight", [] {
      if (!engine::Engine::Current().GetResources().HasTemplate(kHighlightPath))
        bf_widgets::RegisterUiTemplateFile(kHighlightFile, kHighlightPath);
      return engine::Resources::Load(kHighlightPath);
    });
    if (o == nullptr) return;
    m_HighlightSprite = o->GetComponent<engine::Sprite>();
    if (!m_HighlightSprite) return;
  }
  m_HighlightSprite->GetGameObject()->SetActive(true);
}

void BFUIBlockObject::StopHighlight() {
  if (m_HighlightSprite) m_HighlightSprite->GetGameObject()->SetActive(false);
}

bool BFUIBlockObject::IsHighlighted() const {
  return m_HighlightSprite && m_HighlightSprite->GetGameObject()->ActiveSelf();
}

// Stores each widget's depth without the two offsets, so running it again while offsets are
// applied does not count them twice. A widget at depth 25 with offsets 10 and 5 is stored as 10.
// Widgets added later are not moved by the depth setters until this runs again.
void BFUIBlockObject::CalcWidgetDepthList() {
  m_Widgets.clear();
  m_BaseDepths.clear();
  // The flag takes in inactive children too, so parts that are hidden at this moment still move
  // with the others.
  for (engine::Widget* w : GetGameObject()->GetComponentsInChildren<engine::Widget>(true)) {
    m_Widgets.emplace_back(w);
    m_BaseDepths.push_back(w->Depth() - m_ModDepth - m_AddDepth);
  }
}

// Sets the offset rather than adding to it: depths are computed afresh from the stored bases, so
// repeated calls do not pile up. With a base of 10 and an added depth of 5, an offset of 20 gives
// 35, however often it is set.
void BFUIBlockObject::ModSpriteDepth(int32_t depth) {
  m_ModDepth = depth;
  for (size_t i = 0; i < m_Widgets.size(); ++i)
    if (m_Widgets[i]) m_Widgets[i]->SetDepth(m_BaseDepths[i] + m_ModDepth + m_AddDepth);
}

// The second offset is kept apart from the first, so either can change without the caller knowing
// the other. Passing the current m_ModDepth back in just reapplies the sum.
void BFUIBlockObject::SetAddDepth(int32_t depth) {
  m_AddDepth = depth;
  ModSpriteDepth(m_ModDepth);
}

void BFUIBlockObject::ResetSpriteDepth() {
  // Cleared before the call, because ModSpriteDepth reads it while writing the depths.
  m_AddDepth = 0;
  ModSpriteDepth(0);
}

// Starting again during a countdown restarts it from zero. A time of zero or less hides the visual
// on the next Update.
void BFUIBlockObject::StartAutoDeactive(float seconds) {
  m_AutoDeactiveElapsed = 0;
  m_AutoDeactiveTime = seconds;
  m_IsAutoDeactive = true;
}

void BFUIBlockObject::Update() {
  if (!m_IsAutoDeactive) return;
  m_AutoDeactiveElapsed += engine::Time::DeltaTime();
  if (m_AutoDeactiveElapsed >= m_AutoDeactiveTime) {
    // Cleared before hiding, so a visual that is activated again later is not switched off at once
    // by the old countdown.
    m_IsAutoDeactive = false;
    SetActive(false);
  }
}

// --- coloured blocks ---

void BFUIBlockObject_BlockBase::Bind(int32_t type) {
  // Block must exist in every coloured template, as it is used without a check. Shadow, Jam and
  // the wings are optional, and the methods that use them test for them first.
  engine::GameObject& root = *GetGameObject();
  m_Type = type;
  m_ShadowSprite = At<engine::Sprite>(root, "Shadow");
  m_BlockSprite = At<engine::Sprite>(root, "Block");
  m_JamSprite = At<engine::Sprite>(root, "Jam");
  m_FishParent = bf_ref::ObjectAt(root, "FishParent");
  // The fish's wings are part of its own copy rather than a copy of their own.
  if (engine::Ref<engine::GameObject> wings = bf_ref::ObjectAt(root, "FishParent/UIBlockWingGroup"))
    m_WingGroup = BFUIWingGroup::AddTo(*wings);
  if (Is(type, BlockType::Rainbow)) AddIdleParticle("P_RainbowSparkle", kRainbowSparkleRadius, kRainbowSparkleDepth);
}

void BFUIBlockObject_BlockBase::OnResetInfo() {
  SetActiveJam(false);
  // Undoes a fade left on a normal block, the one coloured type whose alpha is reset here.
  if (Is(m_Type, BlockType::Normal)) SetSpriteAlpha(1.0f);
}

void BFUIBlockObject_BlockBase::OnActiveGrayMode() {
  if (Is(m_Type, BlockType::Normal)) UIGrayScaleConverter::Attach(*m_BlockSprite, 1.0f);
}

void BFUIBlockObject_BlockBase::OnDeactiveGrayMode() {
  // Grey mode is left by attaching the converter with strength 0, so this also runs on blocks that
  // were never grey, as ResetInfo calls it each time.
  if (Is(m_Type, BlockType::Normal)) UIGrayScaleConverter::Attach(*m_BlockSprite, 0.0f);
}

void BFUIBlockObject_BlockBase::SetActiveJam(bool on) {
  if (m_JamSprite) m_JamSprite->GetGameObject()->SetActive(on);
}

bool BFUIBlockObject_BlockBase::GetActiveJam() const {
  return m_JamSprite && m_JamSprite->GetGameObject()->ActiveSelf();
}

// Picks the pictures by type. A rainbow has no colour, so its kind names both block and shadow;
// normal blocks and fish go by colour alone; the others need colour and kind. A stripe, for
// instance, gets its own picture for the pair but the shadow of its colour.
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
  // The diagonal's shadow picture is left as it is, not replaced by the one that goes with its
  // colour.
  if (!Is(m_Type, BlockType::Diagonal))
    SetShadowSpriteName(BFBoardSpriteNames::BlockShadowSpriteName(colour, BlockKind::None, BlockPropKind::None));
  if (m_WingGroup) m_WingGroup->UpdateWingGroupBlockType(colour, kind);
}

void BFUIBlockObject_BlockBase::SetBlockSpriteName(std::string_view name) {
  m_BlockSprite->SetSpriteName(std::string(name));
  // The highlight exists only after a first PlayHighlight. From then on it follows the block's
  // picture, so that its outline fits after a change of colour or kind.
  if (m_HighlightSprite) m_HighlightSprite->SetSpriteName(std::string(name));
}

void BFUIBlockObject_BlockBase::SetShadowSpriteName(std::string_view name) {
  if (m_ShadowSprite) m_ShadowSprite->SetSpriteName(std::string(name));
}

void BFUIBlockObject_BlockBase::SetActiveShadowSprite(bool on) {
  // Switches the sprite itself, not its object, so this leaves the object's active state alone.
  if (m_ShadowSprite) m_ShadowSprite->SetEnabled(on);
}

void BFUIBlockObject_BlockBase::SetSpriteAlpha(float alpha) { m_BlockSprite->SetAlpha(alpha); }

// --- gimmicks and overlays ---

void BFUIBlockObject_Gimmick::Bind(int32_t type) {
  engine::GameObject& root = *GetGameObject();
  m_Type = type;
  m_Sprite = At<engine::Sprite>(root, "Picture/Sprite");
  // Parts must be numbered from 0 without gaps, since the search ends at the first missing one:
  // with Part0, Part1 and Part3 in the file, two are found. The index in m_Parts is the number in
  // the name, which SetHP relies on.
  for (int32_t i = 0;; ++i) {
    engine::Ref<engine::GameObject> part = bf_ref::ObjectAt(root, "Part" + std::to_string(i));
    if (!part) break;
    m_Parts.push_back(part);
  }
  // A full cell under the mushroom, so joined neighbours meet across the cell border; shown
  // once a join names its picture.
  m_BGSprite = At<engine::Sprite>(root, "Picture/JoinBG");
  if (m_BGSprite) m_BGSprite->SetEnabled(false);
  m_Dust = bf_ref::ObjectAt(root, "G_FrogJumpDust");
  m_DustEx = bf_ref::ObjectAt(root, "G_FrogJumpDustEx");
  m_GoalSprite = At<engine::Sprite>(root, "Picture/GoalLight");
  m_Mouse = bf_ref::ObjectAt(root, "Mouse");
  m_ValueLabel = At<engine::Label>(root, "ValueLabel");
}

// An empty name switches the background off, which is how a mushroom without a join is shown.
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
    // Rewinding first lets a jump that comes during an earlier fade start its dust from the
    // beginning.
    fade->ResetToBeginning();
    fade->PlayForward();
  }
}

// Returns false when the template has no Mouse object, so the caller can tell that nothing moved.
bool BFUIBlockObject_Gimmick::SetMouseLocalPosition(engine::Vector2 local) {
  if (!m_Mouse) return false;
  m_Mouse->GetTransform()->SetLocalPosition({local.x, local.y, 0});
  return true;
}

// Gives the three creature types their model. A second call finds m_Creature set and adds no
// other. Failing to create one is not an error: the result is true on every path and the plain
// sprite stays visible.
bool BFUIBlockObject_Gimmick::OnInitialize() {
  if (m_Creature) return true;
  BFUICreatureGroup* creature = nullptr;
  // The creature templates must be registered before CreateInstance is called. Other gimmicks skip
  // this and leave with no creature.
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

// An index out of range counts as not shown.
bool BFUIBlockObject_Gimmick::IsPartShown(int32_t i) const {
  return i >= 0 && i < PartCount() && m_Parts[static_cast<size_t>(i)]->ActiveSelf();
}

// On failure out is left unwritten, so the result must be checked before it is used.
bool BFUIBlockObject_Gimmick::PartWorldPosition(int32_t i, engine::Vector2* out) const {
  if (i < 0 || i >= PartCount() || out == nullptr) return false;
  const engine::Vector3 p = m_Parts[static_cast<size_t>(i)]->GetTransform()->Position();
  *out = {p.x, p.y};
  return true;
}

// Shows every part again and refills the sprites that can be partly wiped away, so a reused visual
// starts whole. SetHP has to come after this, or the parts it hid would reappear.
void BFUIBlockObject_Gimmick::OnResetInfo() {
  if (Is(m_Type, BlockType::Cement)) {
    // The reset switches the cement off; a name set afterwards switches it on again.
    m_Sprite->SetFillAmount(1.0f);
    m_Sprite->SetEnabled(false);
  }
  if (Is(m_Type, BlockType::SpiderWeb)) m_Sprite->SetFillAmount(1.0f);
  // Only a firefly passes this cast; with another creature or none the result is null and the step
  // is skipped.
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
  // The counterpart of the reset, which switches the cement off. An empty name does not switch it
  // on, so cement without a picture stays hidden after a reset.
  if (Is(m_Type, BlockType::Cement) && !name.empty()) m_Sprite->SetEnabled(true);
}

// Turns hit points into what the type shows: a picture, a number on the label, or a count of
// visible parts. Types not listed ignore the call.
void BFUIBlockObject_Gimmick::SetHP(int32_t hp) {
  namespace N = BFBoardSpriteNames;
  // Shows the first n parts and hides the rest: with 4 parts and n = 2, parts 0 and 1 stay. Zero
  // or less hides them all, and n above the count shows them all.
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
      // The oven has two pictures and turns on when its hit points run out.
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
      // Runs the other way from showWhileBelow: with 4 parts, hp 1 hides slot 0 and shows 1 to 3.
      // As hp equal to the count is refused above, the last slot stays shown for every accepted
      // value.
      for (int32_t i = 0; i < PartCount(); ++i) m_Parts[static_cast<size_t>(i)]->SetActive(i >= hp);
      return;
    default:
      return;
  }
}

// Only the coloured gimmicks named here have a picture per colour; for other types the name stays
// empty and nothing changes.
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

// This picture depends on colour and hit points together, so both are passed at once instead of
// through SetBlockType and SetHP.
void BFUIBlockObject_Gimmick::SetSprite(BlockColor colour, int32_t hp) {
  SetSpriteName(BFBoardSpriteNames::ColorBoxSpriteName(colour, hp));
}

void BFUIBlockObject_Gimmick::SetValueLabel(int32_t value) {
  if (m_ValueLabel) m_ValueLabel->SetText(std::to_string(value));
}

std::string BFUIBlockObject_Gimmick::ValueLabelText() const {
  return m_ValueLabel ? m_ValueLabel->Text() : std::string();
}

// The variant and the hit points together name the picture, so SetHP, which gets no variant,
// cannot choose it.
void BFUIBlockObject_Gimmick::SetLinkBrickHP(int32_t variant, int32_t hp) {
  SetSpriteName(BFBoardSpriteNames::LinkBrickSpriteName(variant, hp));
}

// --- the visual table ---

bool BFUIBlockObject::EnsureTemplate(int32_t type) {
  // False means that the code has no file or that registering failed. A path the engine already
  // knows returns early, so the component is not added to the template twice.
  const char* file = TemplateFileOf(type);
  if (file == nullptr) return false;
  const std::string path = TemplatePathOf(type);
  if (engine::Engine::Current().GetResources().HasTemplate(path)) return true;
  // The callback prepares the template's root, not a copy, so the layer and the bound component
  // are in place before anything is copied from it. The type is captured by value because the
  // callback must not depend on this call's locals.
  return bf_widgets::RegisterUiTemplateFile(file, path, [type](engine::GameObject& root) {
    engine::SetLayerRecursive(&root, engine::kUiLayer);
    AddVisual(root, type);
  });
}

// Returns null for a missing parent, a code without a slot, a template that cannot be loaded or
// one without a visual component. The new visual is bound but not initialised: creatures and depth
// lists come with Initialzie.
BFUIBlockObject* BFUIBlockObject::Create(int32_t type, engine::Transform* parent) {
  const int slot = TemplateSlot(type);
  if (parent == nullptr || slot < 0) return nullptr;
  // One holder per slot, shared by all calls. The slot test above must come first, as -1 would
  // index outside the array.
  static std::array<BFViewTemplates::CachedTemplate, kTemplateSlots> templates;
  engine::GameObject* host =
      templates[static_cast<size_t>(slot)].Copy(parent, "UIBlock", [type]() -> engine::GameObject* {
        return EnsureTemplate(type) ? engine::Resources::Load(TemplatePathOf(type)) : nullptr;
      });
  if (host == nullptr) return nullptr;
  auto* v = host->GetComponent<BFUIBlockObject>();
  // The copy already hangs under the parent, so without this a failed call would leave a stray
  // object there.
  if (v == nullptr) engine::Object::Destroy(host);
  return v;
}
