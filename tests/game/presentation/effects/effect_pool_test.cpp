// The effect base's life cycle, the bounded pool per kind, and the manager's placement,
// cameras and template table.
#include "effect_scene.h"
#include "engine/core/log.h"
#include "engine/ui/panel.h"
#include "game/presentation/effects/burst_effects.h"
#include "game/presentation/effects/simple_effects.h"

namespace effects_test {
namespace {

// Checks the pool through one kind, MakeCellJam, and the manager through its lookups. Take() goes
// through the manager, SetActive(false) sends the instance back to the pool's queue, and the tests
// read the queued, live and active counts in between. The pool and the active list are static
// state shared by the whole process, so each test relies on the scene's constructor to set the
// pool up and on its destructor to release both.
class EffectPool : public EffectScene {
 protected:
  BFUIEffect_SimpleDestroy* Take() { return m_Effects.GetEffect<BFUIEffect_SimpleDestroy>(EffectKind::MakeCellJam); }
};

TEST_F(EffectPool, ATakenInstanceComesBackQueuedAndIsReusedInReturnOrder) {
  auto* a = Take();
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Kind(), EffectKind::MakeCellJam);
  EXPECT_EQ(a->CurrentParent(), m_Low);
  EXPECT_EQ(BFUIEffect::GetActiveListCount(), 1);
  a->SetActive(false);
  EXPECT_EQ(a->CurrentParent(), m_PoolRoot);
  EXPECT_EQ(BFEffectPool::QueuedCount(EffectKind::MakeCellJam), 1);
  // A second deactivation must not queue it twice.
  a->SetActive(false);
  EXPECT_EQ(BFEffectPool::QueuedCount(EffectKind::MakeCellJam), 1);

  // One queued: the first take gets it, the second makes a new one.
  auto* first = Take();
  auto* second = Take();
  EXPECT_EQ(first, a);
  ASSERT_TRUE(second);
  EXPECT_NE(second, a);
  second->SetActive(false);
  first->SetActive(false);
  // The queue is first in, first out: `second` went back before `first`, so it comes out first.
  // Unlike GetEffect, TakeFromPool makes nothing, so the third call on the drained queue gives
  // null.
  EXPECT_EQ(BFEffectPool::TakeFromPool(EffectKind::MakeCellJam), second);
  EXPECT_EQ(BFEffectPool::TakeFromPool(EffectKind::MakeCellJam), first);
  EXPECT_EQ(BFEffectPool::TakeFromPool(EffectKind::MakeCellJam), nullptr);
}

TEST_F(EffectPool, AnInstanceFromThePoolKeepsItsKindAndIsResetUnderItsDepthParent) {
  auto* a = Take();
  // Leaves the instance moved and doubled in size, so the checks after the next take show that
  // both were reset and not merely unchanged.
  a->SetWorldPosition(World(100, 50));
  a->SetScale({2, 2, 2});
  a->SetActive(false);
  auto* b = Take();
  ASSERT_EQ(b, a);
  EXPECT_EQ(b->Kind(), EffectKind::MakeCellJam);
  EXPECT_EQ(b->GetTransform()->LocalPosition(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(b->GetTransform()->LocalScale(), (engine::Vector3{1, 1, 1}));
}

TEST_F(EffectPool, ReturningAnUninitialisedInstanceParksItUnqueued) {
  engine::GameObject* o = Child("Stray");
  auto* e = o->AddComponent<BFUIEffect_SimpleDestroy>();
  // MaxCount names no queue, so the call returns false, yet the object is still moved under the
  // pool root. A null instance is refused as well, and taking with MaxCount gives null.
  EXPECT_FALSE(BFEffectPool::ReturnToPool(EffectKind::MaxCount, e));
  EXPECT_EQ(o->Parent(), m_PoolRoot);
  EXPECT_FALSE(BFEffectPool::ReturnToPool(EffectKind::MakeCellJam, nullptr));
  EXPECT_EQ(BFEffectPool::TakeFromPool(EffectKind::MaxCount), nullptr);
}

TEST_F(EffectPool, ASecondInitKeepsTheFirstRootAndWhatIsQueued) {
  auto* a = Take();
  a->SetActive(false);
  // Had the second call replaced the root or rebuilt the queues, PoolRoot() would be "Other" and
  // the count 0.
  BFEffectPool::InitEffectPool(Child("Other"));
  EXPECT_EQ(BFEffectPool::PoolRoot(), m_PoolRoot);
  EXPECT_EQ(BFEffectPool::QueuedCount(EffectKind::MakeCellJam), 1);
}

TEST_F(EffectPool, WithoutAPoolInstancesAreMadeAndLeftHiddenWhereTheyAre) {
  // With no pool there is no root to move to, so a deactivated instance stays under its depth
  // parent. The scene's destructor releases the pool again, so a repeated release has to work.
  BFEffectPool::ReleaseEffectPool();
  auto* a = Take();
  ASSERT_TRUE(a);
  a->SetActive(false);
  EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
  EXPECT_EQ(a->CurrentParent(), m_Low);
}

TEST_F(EffectPool, FinishHidesAtOnceOrAfterTheHideDelay) {
  struct Case {
    float hideDelay;
    int framesVisibleAfterFinish;
  };
  for (Case c : {Case{0.0f, 0}, Case{0.5f, 30}}) {
    auto* e = Take();
    e->m_HideDelayTime = c.hideDelay;
    // 100 s is 6000 frames, far past the loop's cap of 100, so a hide seen here comes from
    // Finish() and not from the effect running out.
    e->m_DurationTime = 100.0f;
    e->Finish();
    int frames = 0;
    while (e->IsEffectActive() && frames < 100) {
      EXPECT_TRUE(e->IsHiding());
      Frame();
      ++frames;
    }
    // Elapsed time counts this frame: 0.5 s is reached on the 30th frame of 1/60 s.
    EXPECT_NEAR(frames, c.framesVisibleAfterFinish, 1) << "hide delay " << c.hideDelay;
    EXPECT_FALSE(e->GetGameObject()->ActiveSelf());
    // The instance is in the pool by now, so its delay is cleared rather than left for a later
    // take.
    e->m_HideDelayTime = 0.0f;
  }
}

TEST_F(EffectPool, AFullKindEndsItsOldestInstanceOnceAndLogsOnce) {
  // Three places for five takes: the last two find the kind full.
  BFEffectPool::SetCapacity(EffectKind::MakeCellJam, 3);
  std::vector<int> done(5, 0);
  std::vector<BFUIEffect_SimpleDestroy*> taken;
  std::vector<std::string> warnings;
  for (int i = 0; i < 5; ++i) {
    auto* e = Take();
    ASSERT_TRUE(e);
    // Set after the take, because a take from a full kind first ends the previous use. At i = 3,
    // Take() returns taken[0] and has already run callback 0; only then is callback 3 stored on
    // the same object.
    e->SetCompletion([&done, i] { ++done[static_cast<std::size_t>(i)]; });
    taken.push_back(e);
  }
  EXPECT_EQ(BFEffectPool::LiveCount(EffectKind::MakeCellJam), 3);
  // The fourth and fifth reused the first and second: their waits ended, once each.
  EXPECT_EQ(done, (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(taken[3], taken[0]);
  EXPECT_EQ(taken[4], taken[1]);
  EXPECT_EQ(BFUIEffect::GetActiveListCount(), 3);
  EXPECT_FALSE(BFEffectPool::FirstFullNotice(EffectKind::MakeCellJam)) << "the first full take already noted it";
  // Lets the three live instances end by themselves. The counts for 0 and 1 must stay at 1, so a
  // reused instance no longer holds its earlier callback.
  RunUntilQuiet(3.0f);
  EXPECT_EQ(done, (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST_F(EffectPool, DeactivatingAllEndsHidingEffectsTooAndKeepsTheListEmpty) {
  auto* a = Take();
  auto* b = Take();
  b->m_HideDelayTime = 1.0f;
  b->Finish();
  ASSERT_TRUE(b->IsHiding());
  auto* c = Take();
  // Destroys `c` without returning it to the pool. The list must still empty, and the queue ends
  // at 2, for `a` and `b` alone.
  c->GetGameObject()->GetTransform()->SetParent(nullptr);
  engine::Object::Destroy(c->GetGameObject());
  BFUIEffect::DeactiveActiveListAll();
  EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0);
  EXPECT_FALSE(a->IsEffectActive());
  EXPECT_FALSE(b->IsEffectActive());
  EXPECT_EQ(BFEffectPool::QueuedCount(EffectKind::MakeCellJam), 2);
}

TEST_F(EffectPool, TheBaseSortingOrderPlusTheTemplateFactorReachesTheEffectsPanels) {
  m_Effects.SetBaseSortingOrder(7);
  auto* a = Take();
  auto* panel = a->GetGameObject()->AddComponent<engine::Panel>();
  // The panel and the factor arrive after the take, so Initialize and UpdateSortingOrder are run
  // again by hand. The base 7 plus the factor 3 gives 10.
  a->m_ModifySortingOrderFactor = 3;
  a->Initialize(a->Kind());
  a->UpdateSortingOrder(7);
  EXPECT_TRUE(panel->UseSortingOrder());
  EXPECT_EQ(panel->SortingOrder(), 10);
  EXPECT_EQ(a->GetSortingOrder(), 10);
}

TEST_F(EffectPool, TheManagerKnowsEveryKindsTemplateAndItsDepthParents) {
  // The number is pinned, so registering one path more or fewer fails here until it is updated. A
  // kind that already has a path is refused a second one.
  EXPECT_EQ(m_Effects.EffectPathCount(), 101u);
  EXPECT_FALSE(m_Effects.AddEffectPath(EffectKind::BlockBoom, "again"));
  EXPECT_EQ(EffectTemplatePath(EffectKind::BlockDestroyed), "Prefab/UI/Ingame/Effect/BlockDestroy");
  EXPECT_EQ(EffectTemplatePath(EffectKind::KitchenStarUseDirect), "Prefab/UI/Common/Effect/KitchenStarUseDirect");
  EXPECT_EQ(EffectTemplatePath(EffectKind::MaxCount), "");
  EXPECT_EQ(m_Effects.GetDepthParent(EffectDepthType::Floor), m_Floor);
  EXPECT_EQ(m_Effects.GetDepthParent(static_cast<EffectDepthType>(4)), nullptr);
  // A template of another class, or a path to no template, gives nothing.
  EXPECT_EQ(m_Effects.GetEffect<BFUIEffect_BlockBoom>(EffectKind::MakeCellJam), nullptr);
  // After this only Smoke has a path, and it leads nowhere, so the two calls below cover a bad
  // path and a kind with no path at all. Neither may leave an entry in the active list.
  m_Effects.ClearEffectPaths();
  m_Effects.AddEffectPath(EffectKind::Smoke, "Prefab/UI/Ingame/Effect/NoSuchEffect");
  EXPECT_EQ(m_Effects.GetEffect<BFUIEffect>(EffectKind::Smoke), nullptr);
  EXPECT_EQ(m_Effects.GetEffect<BFUIEffect>(EffectKind::BlockBoom), nullptr);
  EXPECT_EQ(BFUIEffect::GetActiveListCount(), 0);
  // Every kind has a template that carries an effect.
  m_Effects.RegisterEffectPrefabs();
  for (int k = 0; k < kEffectKindCount; ++k)
    EXPECT_NE(m_Effects.GetEffect<BFUIEffect>(static_cast<EffectKind>(k)), nullptr)
        << EffectKindName(static_cast<EffectKind>(k));
}

TEST_F(EffectPool, FlightsPickTheirPerspectiveCameraByTheTargetsSide) {
  struct Case {
    float x;
    int camera;  // 0 right, 1 left, 2 centre
  };
  // The centre band includes its edges: 0.1 and -0.1 still give the centre camera, while 0.1001
  // gives the right one and -0.1001 the left.
  for (Case c : {Case{0.0f, 2}, Case{0.1f, 2}, Case{-0.1f, 2}, Case{0.1001f, 0}, Case{-0.1001f, 1}, Case{3.0f, 0},
                 Case{-3.0f, 1}})
    EXPECT_EQ(m_Effects.SelectFlightCamera(c.x), m_Pers[c.camera]) << c.x;
}

TEST_F(EffectPool, AReleasedManagerDropsItsReferencesAndPlaysNothingIntoTheVoid) {
  m_Effects.ReleaseEffectSystem();
  EXPECT_EQ(m_Effects.EffectPathCount(), 0u);
  EXPECT_EQ(m_Effects.SelectFlightCamera(0), nullptr);
  EXPECT_EQ(m_Effects.GetEffect<BFUIEffect_SimpleDestroy>(EffectKind::MakeCellJam), nullptr);
  m_Effects.PlayEffectSound(IngameSoundKind::Common_Shuffle);
  EXPECT_TRUE(m_Sound.played.empty());
}

}  // namespace
}  // namespace effects_test
