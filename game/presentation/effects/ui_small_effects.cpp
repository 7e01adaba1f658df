/*
 * Plays show and hide clips for part of a template, switches its targets on and off, and builds
 * the radial glow that uses this player. The hide runs on a timer set from the clip's length, not
 * on the animation's own state. PlayShow and PlayHide both cancel a pending hide first, then arm a
 * new one only when m_HideEvent names the end of their clip. BFRegisterRadialEffectTemplate
 * supplies the template under the path that BFUIRadialEffect::Create loads.
 */
#include "game/presentation/effects/ui_small_effects.h"

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/motion/animation.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/particle_system.h"
#include "engine/render/blend_mode.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_auto_deactive.h"

#include <string>

// --- show / hide ---

void BFUIShowEffect::Awake() {
  Prepare();
  if (m_Animation) m_Animation->Stop();
}

// Can be called repeatedly: the animation is looked up or added once, and a clip is added only if
// its name is not yet known. The show and hide clips therefore need different names, or the second
// is never added.
void BFUIShowEffect::Prepare() {
  if (!m_Animation) {
    m_Animation = GetGameObject()->GetComponent<engine::Animation>();
    if (!m_Animation) {
      m_Animation = GetGameObject()->AddComponent<engine::Animation>();
      m_Animation->SetPlayAutomatically(false);
    }
  }
  // Clips set after the component woke (a template filled in after adding it) join here.
  for (const auto& clip : {m_ShowClip, m_HideClip})
    if (clip && m_Animation->GetState(clip->Name()) == nullptr) m_Animation->AddClip(clip, clip->Name());
}

void BFUIShowEffect::ArmHide(float after) {
  m_IsHidePending = true;
  m_HideElapsed = 0.0f;
  m_HideAfter = after;
}

void BFUIShowEffect::PlayShow() {
  Prepare();
  // Comes before the clip check, so without a show clip the targets still appear, and stay until
  // PlayHide.
  SetActiveImmediata(true);
  m_IsHidePending = false;
  m_HideElapsed = 0.0f;
  m_HideAfter = 0.0f;
  if (!m_Animation || !m_ShowClip) return;
  m_Animation->Play(m_ShowClip->Name(), true);
  if (m_HideEvent == ShowEffectHideEvent::ShowEnd) ArmHide(m_ShowClip->Length());
}

void BFUIShowEffect::PlayHide() {
  Prepare();
  m_IsHidePending = false;
  m_HideElapsed = 0.0f;
  m_HideAfter = 0.0f;
  // With no hide clip there is nothing to wait for, so the targets go off at once.
  if (!m_Animation || !m_HideClip) {
    SetActiveImmediata(false);
    return;
  }
  m_Animation->Play(m_HideClip->Name(), true);
  // Under ShowEnd no timer is armed here, so the hide clip plays without switching the targets
  // off.
  if (m_HideEvent == ShowEffectHideEvent::HideEnd) ArmHide(m_HideClip->Length());
}

// Empty references are skipped, and objects already in the wanted state are not switched again.
void BFUIShowEffect::SetActiveImmediata(bool active) {
  auto set = [active](engine::GameObject* o) {
    if (o != nullptr && o->ActiveSelf() != active) o->SetActive(active);
  };
  set(m_HideTarget.Get());
  for (const auto& o : m_SubHideTargetList) set(o.Get());
}

// Looks at the main target only; sub-targets do not count.
bool BFUIShowEffect::IsActive() const {
  const engine::GameObject* o = m_HideTarget.Get();
  return o != nullptr && o->ActiveSelf();
}

bool BFUIShowEffect::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "PlayShow") {
    PlayShow();
    return true;
  }
  if (event.functionName == "PlayHide") {
    PlayHide();
    return true;
  }
  return false;
}

void BFUIShowEffect::Update() {
  if (!m_IsHidePending) return;
  // Against the time gathered before this frame, so a clip of n frames hides on frame n + 1.
  if (m_HideElapsed >= m_HideAfter) {
    m_IsHidePending = false;
    SetActiveImmediata(false);
  }
  // Added after the check. For a 1.2-second clip at 0.5 seconds a frame, the checks see 0, 0.5,
  // 1.0 and 1.5, so the fourth update hides the targets.
  m_HideElapsed += engine::Time::DeltaTime();
}

// --- radial glow ---

BFUIRadialEffect* BFUIRadialEffect::Create() {
  engine::GameObject* original = engine::Resources::Load(kTemplatePath);
  if (original == nullptr) return nullptr;
  engine::GameObject* copy = engine::Object::Instantiate(original);
  if (copy == nullptr) return nullptr;
  auto* radial = copy->GetComponent<BFUIRadialEffect>();
  // A copy without the component is of no use to the caller, so it is destroyed rather than left
  // in the scene.
  if (radial == nullptr) engine::Object::Destroy(copy);
  return radial;
}

void BFUIRadialEffect::SetParent(engine::GameObject* parent) {
  if (parent == nullptr) return;
  engine::Transform* t = GetTransform();
  t->SetParent(parent->GetTransform(), false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

void BFRegisterRadialEffectTemplate() {
  engine::Resources::RegisterTemplate(BFUIRadialEffect::kTemplatePath, [](engine::GameObject& root) {
    root.SetLayer(engine::kUiLayer);
    root.AddComponent<BFUIRadialEffect>();
    root.AddComponent<BFUIEffectScaleAdjust>();
    engine::GameObject* rays = root.CreateChild("Rays");
    rays->SetLayer(engine::kUiLayer);
    constexpr int kRays = 8;
    for (int i = 0; i < kRays; ++i) {
      engine::GameObject* ray = rays->CreateChild("Ray" + std::to_string(i));
      ray->SetLayer(engine::kUiLayer);
      // Eight rays over half a turn, 22.5 degrees apart, from 0 to 157.5. Spread over a full turn,
      // ray 4 would lie on the same line as ray 0.
      ray->GetTransform()->SetLocalEulerAngles({0, 0, 180.0f / kRays * static_cast<float>(i)});
      auto* s = ray->AddComponent<engine::Sprite>();
      s->SetAtlas(kEffectAtlasPath);
      s->SetSpriteName("flash");
      s->SetDimensions(560, 70);
      s->SetDepth(-1);
      s->SetColor(engine::Color(1, 0.9f, 0.55f, 0.55f));
      s->SetBlend(engine::BlendMode::Additive);
    }
    // A one-shot burst that switches itself off once played out and plays again when shown.
    engine::GameObject* burst = root.CreateChild("Burst");
    burst->SetLayer(engine::kUiLayer);
    auto* p = burst->AddComponent<engine::ParticleSystem>();
    // Equal to the burst count below. With looping off and a zero rate, that one burst is the sole
    // source of particles, so change the two numbers together.
    p->SetMaxParticles(24);
    p->SetLoop(false);
    p->SetDuration(0.8f);
    p->SetRateOverTime(0);
    p->SetBursts({{0.0f, 24}});
    p->SetShape(engine::ParticleShape::Circle, 20.0f);
    p->SetStartSpeed({180, 360});
    p->SetStartLifetime({0.5f, 0.8f});
    p->SetStartSize({10, 18});
    p->SetColorOverLifetime(engine::Gradient({}, {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}}));
    auto* r = burst->AddComponent<engine::ParticleRenderer>();
    r->SetAtlas(kEffectAtlasPath);
    r->SetSpriteName("spark");
    r->SetDepth(0);
    r->SetBlend(engine::BlendMode::Additive);
    burst->AddComponent<BFEffectAutoDeactive>();
    auto* show = root.AddComponent<BFUIShowEffect>();
    // The clip has no curves or events and moves nothing; its length serves as the timer. With
    // ShowEnd, PlayShow hides the rays and the burst after 1.2 seconds, past the longest particle
    // life of 0.8.
    show->m_ShowClip = std::make_shared<engine::AnimationClip>("RadialShow", 1.2f, engine::WrapMode::Once,
                                                               std::vector<engine::ClipCurve>{},
                                                               std::vector<engine::AnimationEvent>{});
    // The targets are children of the object that carries the player, so switching them off does
    // not stop the player itself.
    show->m_HideTarget = rays;
    show->m_SubHideTargetList = {engine::Ref<engine::GameObject>(burst)};
    show->m_HideEvent = BFUIShowEffect::ShowEffectHideEvent::ShowEnd;
  });
}
