// The small components effect templates carry: the show/hide player, the radial glow made from
// its own template, the bursts that switch themselves off, and a reused effect whose particles
// play on activation playing again.
#include "effect_scene.h"
#include "engine/motion/animation.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/particle_system.h"
#include "engine/ui/widget.h"
#include "game/presentation/effects/effect_auto_deactive.h"
#include "game/presentation/effects/ui_small_effects.h"

namespace effects_test {
namespace {

// Fixture for the small template components. It builds a show/hide player by hand, with clips of
// chosen lengths, so the timing can be checked in frames.
class SmallEffects : public EffectScene {
 protected:
  // Each call builds a new object and points m_Target and m_Sub at its children, so after a second
  // call in one test they refer to the newer one. The event says which clip's end hides the
  // target.
  BFUIShowEffect* ShowEffect(float showLength, float hideLength, BFUIShowEffect::ShowEffectHideEvent event) {
    engine::GameObject* o = Child("Show");
    m_Target = Child("Target", o);
    m_Sub = Child("Sub", o);
    auto* show = o->AddComponent<BFUIShowEffect>();
    // The clips have no curves and no events; their length is all that the player needs from them
    // here.
    auto clip = [](const char* name, float length) {
      return std::make_shared<engine::AnimationClip>(name, length, engine::WrapMode::Once,
                                                     std::vector<engine::ClipCurve>{},
                                                     std::vector<engine::AnimationEvent>{});
    };
    // A length of 0 leaves the clip unset, which is how tests ask for a player without that clip.
    if (showLength > 0) show->m_ShowClip = clip("Show", showLength);
    if (hideLength > 0) show->m_HideClip = clip("Hide", hideLength);
    show->m_HideTarget = m_Target;
    show->m_SubHideTargetList = {engine::Ref<engine::GameObject>(m_Sub)};
    show->m_HideEvent = event;
    return show;
  }
  engine::GameObject* m_Target = nullptr;
  engine::GameObject* m_Sub = nullptr;
};

using HideEvent = BFUIShowEffect::ShowEffectHideEvent;

TEST_F(SmallEffects, AShowWithShowEndHidesOnTheFirstFrameWhoseTimeBeforeItReachesTheClip) {
  BFUIShowEffect* show = ShowEffect(0.5f, 0.3f, HideEvent::ShowEnd);
  // Starts from hidden, so that PlayShow has to switch the target and the sub-target on itself.
  show->SetActiveImmediata(false);
  ASSERT_FALSE(show->IsActive());
  show->PlayShow();
  EXPECT_TRUE(show->IsActive());
  EXPECT_TRUE(m_Sub->ActiveSelf());
  // With ShowEnd the hide is already pending when the show begins, and the flag drops once it has
  // been carried out.
  EXPECT_TRUE(show->IsStartHide());
  EXPECT_TRUE(show->GetGameObject()->GetComponent<engine::Animation>()->IsPlaying("Show"));
  // 30 frames of 1/60 s gather 0.5 s; the 31st frame compares it and hides.
  int frames = 0;
  while (show->IsActive() && frames < 100) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 31);
  EXPECT_FALSE(m_Sub->ActiveSelf()) << "the sub-targets go with it";
  EXPECT_FALSE(show->IsStartHide());
}

TEST_F(SmallEffects, AHideHidesAtItsClipsEndOrAtOnceAndOnlyWhenItsEventSaysSo) {
  {
    BFUIShowEffect* show = ShowEffect(0.5f, 0.2f, HideEvent::HideEnd);
    show->PlayHide();
    EXPECT_TRUE(show->IsActive());
    // 0.2 s are 12 frames and the hide comes on the frame after, so 14 leaves one to spare.
    Frame(14);
    EXPECT_FALSE(show->IsActive());
  }
  {
    BFUIShowEffect* show = ShowEffect(0.5f, 0.2f, HideEvent::ShowEnd);
    show->PlayHide();
    // A full second is far longer than the 0.2 s clip, so a late hide would be seen.
    Frame(60);
    EXPECT_TRUE(show->IsActive()) << "the hide clip plays but does not hide";
  }
  {
    // Without clips: shown for good, hidden at once.
    BFUIShowEffect* show = ShowEffect(0.0f, 0.0f, HideEvent::ShowEnd);
    show->SetActiveImmediata(false);
    show->PlayShow();
    Frame(60);
    EXPECT_TRUE(show->IsActive());
    // With no hide clip there is no end to wait for, so the hide happens inside the call, even
    // though the event is ShowEnd.
    show->PlayHide();
    EXPECT_FALSE(show->IsActive());
  }
}

// A pending hide belongs to the run that started it. If it outlived a switch off and on, the
// object would vanish shortly after being shown again.
TEST_F(SmallEffects, ReenablingCancelsAPendingHide) {
  BFUIShowEffect* show = ShowEffect(0.2f, 0.0f, HideEvent::ShowEnd);
  show->PlayShow();
  show->GetGameObject()->SetActive(false);
  show->GetGameObject()->SetActive(true);
  EXPECT_FALSE(show->IsStartHide());
  // 30 frames are 0.5 s, well past the 0.2 s after which the cancelled hide would have come.
  Frame(30);
  EXPECT_TRUE(show->IsActive());
}

TEST_F(SmallEffects, TheRadialGlowComesFromItsTemplateShowsItsRaysAndBurstThenPutsThemAway) {
  // Create builds the glow from its registered template, so the registration has to come first.
  BFRegisterRadialEffectTemplate();
  // The parent is moved away from the origin, and the local position of zero checked below shows
  // that the glow is centred on it.
  engine::GameObject* parent = Child("Parent", nullptr, {40, 30, 0});
  BFUIRadialEffect* radial = BFUIRadialEffect::Create();
  ASSERT_NE(radial, nullptr);
  radial->SetParent(parent);
  EXPECT_EQ(radial->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(radial->GetTransform()->LocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_NE(radial->GetGameObject()->GetComponent<BFUIEffectScaleAdjust>(), nullptr);
  auto* show = radial->GetGameObject()->GetComponent<BFUIShowEffect>();
  ASSERT_NE(show, nullptr);
  engine::GameObject* burst = radial->GetGameObject()->GetTransform()->Find("Burst")->GetGameObject();
  auto* particles = burst->GetComponent<engine::ParticleSystem>();
  // The second round shows that rays and burst come back after they were put away, not just on
  // first use.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    show->PlayShow();
    EXPECT_TRUE(show->IsActive());
    Frame(2);
    EXPECT_TRUE(particles->IsPlaying()) << "the burst plays each time it is shown";
    Frame(120);
    EXPECT_FALSE(show->IsActive()) << "the rays go when the show clip ends";
    EXPECT_FALSE(burst->ActiveSelf());
  }
  // A null parent is ignored, so the glow stays where it was attached.
  radial->SetParent(nullptr);
  EXPECT_EQ(radial->GetTransform()->Parent(), parent->GetTransform());
}

// Particles that start on activation would stay silent on reuse if their object were left on, so
// the burst switches itself off and is switched on again with its effect.
TEST_F(SmallEffects, APooledBurstPlaysAgainEachTimeItsEffectIsShownAndSwitchesItselfOffBetween) {
  BFUIEffect* first = nullptr;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(m_Effects.PlayIceBrickDecreaseHP(World(0, 0)));
    BFUIEffect* e = BFUIEffect::OldestActive(EffectKind::IceBrickDecreaseHP);
    ASSERT_NE(e, nullptr);
    if (round == 0) first = e;
    EXPECT_EQ(e, first) << "the pool hands the same instance back";
    // The argument includes inactive objects, so the burst is found even if it is switched off at
    // that moment.
    auto* particles = e->GetGameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_NE(particles, nullptr);
    auto* off = particles->GetGameObject()->GetComponent<BFEffectAutoDeactive>();
    ASSERT_NE(off, nullptr) << "the template's burst carries the auto-deactivation";
    Frame(2);
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_GT(particles->ParticleCount(), 0);
    // The burst is over long before the effect's two seconds.
    Frame(60);
    EXPECT_FALSE(particles->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(e->IsEffectActive());
    // Together with the 62 frames before, this makes 162 frames or 2.7 s, past the effect's two
    // seconds, so the instance is back in the pool for the next round.
    Frame(100);
    EXPECT_FALSE(e->IsEffectActive());
  }
}

TEST_F(SmallEffects, TheClearBannerShowsItsGlowOfRaysAsItComesAndPutsItAway) {
  ASSERT_TRUE(m_Effects.PlayGameWinAnim());
  BFUIEffect* banner = BFUIEffect::OldestActive(EffectKind::GameWinAnim);
  ASSERT_NE(banner, nullptr);
  // Inactive objects are searched too, so a glow that failed to switch on is still found and fails
  // the activity check instead of the null check.
  auto* glow = banner->GetGameObject()->GetComponentInChildren<BFUIShowEffect>(true);
  ASSERT_NE(glow, nullptr);
  EXPECT_TRUE(glow->IsActive());
  for (auto* w : glow->GetGameObject()->GetComponentsInChildren<engine::Widget>(true))
    EXPECT_EQ(w->Blend(), engine::BlendMode::Additive);
  // 90 frames are 1.5 s, by which time the glow has put itself away without any call from the
  // test.
  Frame(90);
  EXPECT_FALSE(glow->IsActive());
}
}  // namespace
}  // namespace effects_test
