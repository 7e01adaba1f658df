/*
 * Checks small helper components on bare objects, without drawing anything. Some are called
 * directly, such as the animation event handlers, whose return value tells whether the event name
 * was known. Others do their work when the engine runs a frame, so a test sets their fields first,
 * runs a frame and then reads the result. Most tests also include the incomplete setup, such as a
 * missing target, widget, callback or renderer, which must change nothing.
 */
#include "engine/core/ref.h"
#include "engine/motion/particle_system.h"
#include "engine/renderers/line_renderer.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/sprite.h"
#include "game/toolkit/render_sorting.h"
#include "game/toolkit/ui_animation_event.h"
#include "game/toolkit/ui_attach_helpers.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;

class UIHelpersTest : public engine::testing::EngineTest {};

// Both followers copy a position, but BFUIFollowObject sets z to 0 while BFUIAssignTransform keeps
// it: from z = 7 one ends at 0 and the other at 7.
TEST_F(UIHelpersTest, FollowersCopyTheirTargetAndOnlyTheScreenFollowerFlattensZ) {
  GameObject* weapon = GameObject::Create("Weapon");
  weapon->GetTransform()->SetPosition({3, 4, 5});
  weapon->GetTransform()->SetRotation(engine::Quaternion::Euler({0, 0, 30}));

  auto* follow = GameObject::Create("Panel")->AddComponent<BFUIFollowObject>();
  follow->AssignTransform();  // no target: stays
  EXPECT_EQ(follow->GetTransform()->Position(), (Vector3{0, 0, 0}));
  follow->m_TargetObject = weapon;
  // Called directly, so the copy is made at once. The rotation is taken over along with x and y.
  follow->AssignTransform();
  EXPECT_EQ(follow->GetTransform()->Position(), (Vector3{3, 4, 0}));
  EXPECT_NEAR(follow->GetTransform()->Rotation().EulerAngles().z, 30.0f, 1e-3f);

  auto* assign = GameObject::Create("Copy")->AddComponent<BFUIAssignTransform>();
  assign->m_AssignTarget = weapon;
  // Moved after both followers have their target: one frame must bring both to the new place
  // without a call from here.
  weapon->GetTransform()->SetPosition({-1, 2, 7});
  engine().RunFrames(1);
  EXPECT_EQ(assign->GetTransform()->Position(), (Vector3{-1, 2, 7}));
  EXPECT_EQ(follow->GetTransform()->Position(), (Vector3{-1, 2, 0}));  // late update each frame
}

TEST_F(UIHelpersTest, ASourceWidgetTakesTheTargetWidgetsPlaceAndHeight) {
  auto* target = GameObject::Create("Target")->AddComponent<engine::Sprite>();
  target->GetTransform()->SetPosition({10, 20, 0});
  target->SetHeight(240);
  auto* source = GameObject::Create("Source")->AddComponent<engine::Sprite>();
  source->SetHeight(50);
  auto* assigner = GameObject::Create("Assigner")->AddComponent<BFTargetWidgetAssigner>();
  assigner->m_SrcWidget = source;
  // The assigner has a source but no target yet, so the height has to stay at 50.
  engine().RunFrames(1);  // one widget missing: nothing moves
  EXPECT_EQ(source->Height(), 50);
  assigner->m_TargetWidget = target;
  engine().RunFrames(1);
  EXPECT_EQ(source->Height(), 240);
  EXPECT_EQ(source->GetTransform()->Position(), (Vector3{10, 20, 0}));
}

TEST_F(UIHelpersTest, AnimationEventsReachTheirCallbacksAndParticles) {
  GameObject* object = GameObject::Create("Goods");
  auto* events = object->AddComponent<BFUIAnimationEvent>();
  auto* particles = GameObject::Create("Sparkle")->AddComponent<engine::ParticleSystem>();
  // Stopped first, so that IsPlaying() at the end can be true only because of the event.
  particles->Stop();
  // The list starts with an empty reference. It must be skipped, and the particle system after it
  // still has to play.
  events->m_ParticleSystemList = {engine::Ref<engine::ParticleSystem>(), particles};

  EXPECT_TRUE(events->OnAnimationEvent({0.0f, "OnEndAnimationEvent"}));  // no callbacks: nothing
  int ends = 0, middles = 0;
  // The end callback comes first and the middle one second. The counters would show a swap only
  // through the return to each name, so each event is sent once and both must read 1.
  events->SetEventHandler([&] { ++ends; }, [&] { ++middles; });
  EXPECT_TRUE(events->OnAnimationEvent({0.0f, "OnMiddleEndAnimationEvent"}));
  EXPECT_TRUE(events->OnAnimationEvent({0.0f, "OnEndAnimationEvent"}));
  // False means the name is not one this component handles. A known name without a callback still
  // gives true, as above.
  EXPECT_FALSE(events->OnAnimationEvent({0.0f, "OnSomethingElse"}));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(middles, 1);
  EXPECT_TRUE(events->OnAnimationEvent({0.0f, "OnPlayParticle"}));
  EXPECT_TRUE(particles->IsPlaying());
}

TEST_F(UIHelpersTest, AutoHideDeactivatesAtTheClipsEndAndAutoDestroyGoesInItsFirstFrame) {
  GameObject* hidden = GameObject::Create("Effect");
  auto* hide = hidden->AddComponent<BFUIAnimationAutoHide>();
  // The event that plays particles elsewhere is unknown to this component, and an unknown event
  // must not hide the object.
  EXPECT_FALSE(hide->OnAnimationEvent({0.0f, "OnPlayParticle"}));
  EXPECT_TRUE(hidden->ActiveSelf());
  EXPECT_TRUE(hide->OnAnimationEvent({0.0f, "OnEndAnimationEvent"}));
  EXPECT_FALSE(hidden->ActiveSelf());

  // Held by a Ref because the object is destroyed during the test: the Ref then reads as null,
  // where a plain pointer would be left dangling.
  engine::Ref<GameObject> doomed = GameObject::Create("Once");
  doomed->AddComponent<BFAutoDestroy>();
  engine().RunFrames(2);
  EXPECT_EQ(doomed.Get(), nullptr);
}

// At start a line takes its sorting order and a particle system's renderer draws at it; an
// object without the renderer or without the particle system is left alone.
TEST_F(UIHelpersTest, SortingComponentsSetTheOrderOfWhatDrawsOutsideTheBatches) {
  GameObject* line = GameObject::Create("Line");
  auto* lineRenderer = line->AddComponent<engine::LineRenderer>();
  line->AddComponent<MeshSorting>();
  GameObject* burst = GameObject::Create("Burst");
  burst->AddComponent<engine::ParticleSystem>();
  auto* particles = burst->AddComponent<engine::ParticleRenderer>();
  // Set before the first frame, because the order is handed to the renderer at start.
  burst->AddComponent<ParticleSorting>()->sortingOrder = 15;
  GameObject* lone = GameObject::Create("Lone");
  auto* loneRenderer = lone->AddComponent<engine::ParticleRenderer>();
  // A renderer without a particle system: its depth must keep the initial 0.
  lone->AddComponent<ParticleSorting>();
  // Has no renderer at all. There is nothing to compare; the frame below just has to get through
  // its start.
  GameObject::Create("Empty")->AddComponent<MeshSorting>();
  engine().RunFrames(1);
  // The line's component was given no order of its own, so 3 is the default it applies.
  EXPECT_EQ(lineRenderer->SortingOrder(), 3);
  EXPECT_EQ(particles->Depth(), 15);
  EXPECT_EQ(loneRenderer->Depth(), 0) << "no particle system: no order";
}

}  // namespace
