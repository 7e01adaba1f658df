/*
 * Exercises the life of objects and components: waking, enabling, destruction, parenting, lookups,
 * references and transforms. Destroy marks a target and empties its references at once, while
 * hooks and freeing wait for the end of the frame that Tick runs; DestroyImmediate does it all in
 * the call. Recorder components write each hook into the fixture's log, and the tests clear it
 * after setup so that only the step in question is compared. Raw pointers to marked objects are
 * used only up to the Tick that frees them. Small components that destroy, switch or reorder
 * others from inside their hooks check that the engine copes with changes to what it is walking
 * through.
 */
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace engine::testing;
using ::testing::ElementsAre;

namespace {

class Tagged : public Cloneable<Tagged> {
 public:
  explicit Tagged(std::string id = "") : m_Id(std::move(id)) {}
  std::string m_Id;
};

class Other : public Cloneable<Other> {};

// Turns another object on with its own activation and off with its deactivation.
class Switch : public Cloneable<Switch> {
 public:
  // A reference, not a plain pointer, so a target that has been destroyed reads as null and both
  // hooks skip it.
  Ref<GameObject> m_Target;

 protected:
  void OnEnable() override {
    if (GameObject* target = m_Target.Get()) target->SetActive(true);
  }
  void OnDisable() override {
    if (GameObject* target = m_Target.Get()) target->SetActive(false);
  }
};

}  // namespace

class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, DestroyMarksAtOnceAndFreesAtTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = parent->CreateChild("child");
  auto* rec = child->AddComponent<Recorder>(&m_Log, "child");
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Recorder> recRef(rec);
  // Drops the lines from waking, so anything found before the Tick would come from Destroy itself.
  m_Log.clear();

  Object::Destroy(parent);
  // Gone for every reference at once, the subtree with it; memory and hooks wait.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(recRef.Get(), nullptr);
  EXPECT_TRUE(m_Log.empty());
  // The raw pointer may still be used here because the memory is kept until the Tick. Passing true
  // includes inactive objects, so the recorder is missing because it is marked, not because it is
  // inactive.
  EXPECT_EQ(parent->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(parent->GetTransform()->ChildCount(), 1) << "still listed until freed";
  // The count leaves out marked objects although they still exist.
  EXPECT_EQ(engine().CountObjects(), 0u);

  engine().Tick();
  EXPECT_THAT(m_Log, ElementsAre("child.OnDisable", "child.OnDestroy"));
  EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("go");
  auto* rec = go->AddComponent<Recorder>(&m_Log, "r");
  go->AddComponent<Other>();
  Ref<Recorder> ref(rec);
  m_Log.clear();
  Object::Destroy(rec);
  EXPECT_FALSE(ref);
  // The lookup passes over the marked component at once, before it has left the object.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  engine().Tick();
  EXPECT_THAT(m_Log, ElementsAre("r.OnDisable", "r.OnDestroy"));
  EXPECT_EQ(go->ComponentCount(), 1u);
  EXPECT_NE(go->GetComponent<Other>(), nullptr);
}

TEST_F(DestroyTest, DelayedDestroyWaitsForScaledTime) {
  clock().SetFrameDelta(0.1);
  GameObject* go = GameObject::Create("go");
  Ref<GameObject> ref(go);
  // The delay is used up in steps of 0.1: it is at 0.1 and 0.2 after two frames, stands still for
  // five frames at scale zero, and passes 0.25 in the next frame at 0.3.
  Object::Destroy(go, 0.25f);
  engine().RunFrames(2);
  EXPECT_TRUE(ref) << "0.2 s passed of 0.25";
  Time::SetTimeScale(0.0f);
  engine().RunFrames(5);
  EXPECT_TRUE(ref) << "a frozen clock holds the delay";
  Time::SetTimeScale(1.0f);
  engine().Tick();
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine().CountObjects(), 0u);
}

TEST_F(DestroyTest, DestroyImmediateFreesAtOnce) {
  GameObject* go = GameObject::Create("go");
  go->CreateChild("child")->AddComponent<Recorder>(&m_Log, "child");
  Ref<GameObject> ref(go);
  m_Log.clear();
  // The hooks run inside this call, the child's included, so no Tick is needed before the log is
  // compared.
  Object::DestroyImmediate(go);
  EXPECT_FALSE(ref);
  EXPECT_THAT(m_Log, ElementsAre("child.OnDisable", "child.OnDestroy"));
  EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
  engine().Tick();
  EXPECT_EQ(m_Log.size(), 2u) << "no second round of hooks";
}

TEST_F(DestroyTest, HooksOnlyForWhatRan) {
  // Never active: no Awake, so neither OnDisable nor OnDestroy.
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  off->AddComponent<Recorder>(&m_Log, "off");
  // Active but disabled: OnDestroy without OnDisable.
  GameObject* on = GameObject::Create("on");
  // AddComponent has already woken the component when it is disabled. Its Awake ran, so OnDestroy
  // is due; its OnDisable ran here and is not repeated.
  on->AddComponent<Recorder>(&m_Log, "disabled")->SetEnabled(false);
  m_Log.clear();
  Object::Destroy(off);
  Object::Destroy(on);
  engine().Tick();
  EXPECT_THAT(m_Log, ElementsAre("disabled.OnDestroy"));
}

TEST_F(DestroyTest, DestroyDuringUpdateOfAnotherObjectIsSafe) {
  struct Killer : Cloneable<Killer> {
    std::vector<Ref<GameObject>> m_Targets;
    void Update() override {
      // Frees objects while the engine is still going through this frame's Update calls, and then
      // creates one, so that list both loses and gains entries under way.
      for (auto& t : m_Targets) Object::DestroyImmediate(t.Get());
      GameObject::Create("spawned");
    }
  };
  // Created before the victims, so its Update runs first and theirs are still to come.
  auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
  for (int i = 0; i < 3; ++i) {
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>(&m_Log, "v" + std::to_string(i));
    killer->m_Targets.emplace_back(victim);
  }
  m_Log.clear();
  engine().Tick();
  // The victims were listed for this frame's Update but are gone before their turn.
  for (const auto& line : m_Log) EXPECT_EQ(line.find(".Update"), std::string::npos) << line;
  // The two are the killer and the object it spawned.
  EXPECT_EQ(engine().CountObjects(), 2u);
}

TEST_F(DestroyTest, RefsCompareByTargetAndCastSafely) {
  GameObject* go = GameObject::Create("go");
  auto* tagged = go->AddComponent<Tagged>("t");
  Ref<Component> asComponent(tagged);
  Ref<Tagged> back = asComponent.As<Tagged>();
  EXPECT_EQ(back.Get(), tagged);
  // A cast to a type the target does not have gives an empty reference.
  EXPECT_FALSE(asComponent.As<Other>());
  EXPECT_TRUE(asComponent == Ref<Tagged>(tagged));
  Ref<Tagged> copy = back;
  // Destroying the object also empties references to its components, copies included. Empty
  // references equal null and each other, whatever their types.
  Object::Destroy(go);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(copy == nullptr);
  EXPECT_TRUE(copy == Ref<Other>());
}

class HierarchyTest : public EngineTest {};

TEST_F(HierarchyTest, ActiveFlagsFollowTheHierarchyWithHooks) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = root->CreateChild("mid");
  GameObject* leaf = mid->CreateChild("leaf");
  mid->AddComponent<Recorder>(&m_Log, "mid");
  leaf->AddComponent<Recorder>(&m_Log, "leaf");
  m_Log.clear();

  // Switched off ahead of its ancestors, so the root's change below must pass it over.
  leaf->SetActive(false);
  EXPECT_THAT(m_Log, ElementsAre("leaf.OnDisable"));
  m_Log.clear();

  root->SetActive(false);
  EXPECT_FALSE(mid->ActiveInHierarchy());
  // Turning off the root leaves the child's own flag alone, which is how the child comes back once
  // the root is on again.
  EXPECT_TRUE(mid->ActiveSelf());
  EXPECT_THAT(m_Log, ElementsAre("mid.OnDisable")) << "leaf was already inactive";
  m_Log.clear();

  leaf->SetActive(true);  // its own flag on, but the root is still off
  EXPECT_FALSE(leaf->ActiveInHierarchy());
  EXPECT_TRUE(m_Log.empty());

  root->SetActive(true);
  EXPECT_TRUE(leaf->ActiveInHierarchy());
  EXPECT_THAT(m_Log, ElementsAre("mid.OnEnable", "leaf.OnEnable"));
  m_Log.clear();

  root->SetActive(true);  // no change, no hooks
  EXPECT_TRUE(m_Log.empty());
}

TEST_F(HierarchyTest, ActivationHooksThatTurnOtherObjectsAreToldInPlaceEveryTime) {
  // a switches b's tree (b and its child c); c switches d: three changes nested in one another.
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = b->CreateChild("c");
  GameObject* d = GameObject::Create("d");
  // All off before any component is added, so nothing wakes during setup. The object c needs no
  // call of its own, since it is inactive through b.
  for (GameObject* o : {a, b, d}) o->SetActive(false);
  // On both switching objects the switch is added before the recorder. Its OnEnable therefore
  // finishes the nested change before the recorder of the same object writes its first line.
  a->AddComponent<Switch>()->m_Target = b;
  a->AddComponent<Recorder>(&m_Log, "a");
  b->AddComponent<Recorder>(&m_Log, "b");
  c->AddComponent<Switch>()->m_Target = d;
  c->AddComponent<Recorder>(&m_Log, "c");
  d->AddComponent<Recorder>(&m_Log, "d");

  a->SetActive(true);
  // Read from the inside out: a's switch turns on b, whose recorder wakes first; then b's child c
  // turns on d before its own recorder wakes; a's recorder comes last. Each component gets Awake
  // and OnEnable together before the next one has its turn.
  EXPECT_THAT(m_Log, ElementsAre("b.Awake", "b.OnEnable", "d.Awake", "d.OnEnable", "c.Awake", "c.OnEnable", "a.Awake",
                                 "a.OnEnable"));
  // Repeated so that anything left over from one nested change would disturb the next. Awake no
  // longer appears, as it runs once.
  for (int round = 0; round < 3; ++round) {
    m_Log.clear();
    a->SetActive(false);
    EXPECT_THAT(m_Log, ElementsAre("b.OnDisable", "d.OnDisable", "c.OnDisable", "a.OnDisable")) << round;
    EXPECT_FALSE(c->ActiveInHierarchy());
    EXPECT_FALSE(d->ActiveInHierarchy());
    m_Log.clear();
    a->SetActive(true);
    EXPECT_THAT(m_Log, ElementsAre("b.OnEnable", "d.OnEnable", "c.OnEnable", "a.OnEnable")) << round;
    // A frame in between adds Start and Update lines, which the clear at the top of the loop
    // removes.
    engine().Tick();
  }
}

TEST_F(HierarchyTest, AwakeWaitsForTheFirstActivationAndRunsOnce) {
  GameObject* go = GameObject::Create("go");
  go->SetActive(false);
  auto* rec = go->AddComponent<Recorder>(&m_Log, "r");
  EXPECT_TRUE(m_Log.empty());
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  // Two activations give two OnEnable calls but one Awake.
  EXPECT_THAT(m_Log, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"));
  m_Log.clear();
  rec->SetEnabled(false);
  // No change, so no second OnDisable.
  rec->SetEnabled(false);
  rec->SetEnabled(true);
  EXPECT_THAT(m_Log, ElementsAre("r.OnDisable", "r.OnEnable"));
}

TEST_F(HierarchyTest, DisabledAndInactiveComponentsDoNotUpdate) {
  GameObject* go = GameObject::Create("go");
  auto* rec = go->AddComponent<Recorder>(&m_Log, "r");
  engine().Tick();
  rec->SetEnabled(false);
  m_Log.clear();
  engine().Tick();
  EXPECT_TRUE(m_Log.empty());
  // Enabled again but on an inactive object: both conditions must hold for a component to update.
  rec->SetEnabled(true);
  go->SetActive(false);
  m_Log.clear();
  engine().Tick();
  EXPECT_TRUE(m_Log.empty());
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  GameObject* go = GameObject::Create("go");
  go->AddComponent<Recorder>(&m_Log, "r");
  m_Log.clear();
  EXPECT_TRUE(go->SetParent(off));
  EXPECT_THAT(m_Log, ElementsAre("r.OnDisable"));
  EXPECT_EQ(go->Parent(), off);
  // The moved object has left the scene's list of roots, and only its new parent remains there.
  EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().size() == 1);

  ScopedLogCapture capture;
  // Accepting this would close a loop in the tree. The call returns false and logs an error, as
  // does parenting an object to itself.
  EXPECT_FALSE(off->SetParent(go)) << "an object cannot go under its own child";
  EXPECT_FALSE(off->SetParent(off));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(HierarchyTest, TransformsComposeAndReparentingKeepsTheWorldPlace) {
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform()->SetLocalPosition({10, 0, 0});
  parent->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  GameObject* child = parent->CreateChild("child");
  child->GetTransform()->SetLocalPosition({1, 0, 0});
  // Scale applies first, then rotation, then the offset: (1,0,0) becomes (2,0,0), turns to (0,2,0)
  // and ends at (10,2,0).
  Vector3 world = child->GetTransform()->Position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  EXPECT_NEAR(child->GetTransform()->LossyScale().x, 2, 1e-5);

  // With the world place kept, the detached child's local position becomes its former world
  // position, so y is 2.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->GetTransform()->LocalPosition().y, 2, 1e-4);
  // Without it the local values stay as they are, and the child moves in the world instead.
  child->SetParent(parent, false);
  EXPECT_NEAR(child->GetTransform()->LocalPosition().y, 2, 1e-4) << "local kept when world does not stay";

  Vector3 back = parent->GetTransform()->InverseTransformPoint(parent->GetTransform()->TransformPoint({3, 4, 5}));
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 4, 1e-4);
  EXPECT_NEAR(back.z, 5, 1e-4);
}

TEST_F(HierarchyTest, ChildrenByIndexNamePathAndSiblingOrder) {
  GameObject* root = GameObject::Create("root");
  GameObject* a = root->CreateChild("a");
  root->CreateChild("b");
  GameObject* c = root->CreateChild("c");
  a->CreateChild("deep")->CreateChild("leaf");
  Transform* t = root->GetTransform();
  EXPECT_EQ(t->Find("a/deep/leaf")->GetGameObject()->Name(), "leaf");
  // A path that breaks off gives null, and so does an index past either end.
  EXPECT_EQ(t->Find("a/missing"), nullptr);
  EXPECT_EQ(t->GetChild(3), nullptr);
  EXPECT_EQ(t->GetChild(-1), nullptr);
  // The order is now c, a, b, which puts a at index 1.
  c->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(t->GetChild(0)->GetGameObject(), c);
  EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);
  // An index beyond the end is cut down to the last place: c, b, a.
  a->GetTransform()->SetSiblingIndex(99);
  EXPECT_EQ(t->GetChild(2)->GetGameObject(), a);
}

TEST_F(HierarchyTest, ComponentLookupsSearchInTheirOrderAndSkipInactive) {
  GameObject* root = GameObject::Create("root");
  GameObject* first = root->CreateChild("first");
  GameObject* deep = first->CreateChild("deep");
  GameObject* second = root->CreateChild("second");
  deep->AddComponent<Tagged>("deep");
  second->AddComponent<Tagged>("second");
  root->AddComponent<Other>();

  EXPECT_EQ(root->GetComponentInChildren<Tagged>()->m_Id, "deep") << "depth first, in child order";
  // Takes the whole branch out of the default search, although the deep object's own flag is still
  // on.
  first->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Tagged>()->m_Id, "second");
  EXPECT_EQ(root->GetComponentInChildren<Tagged>(true)->m_Id, "deep");
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(true).size(), 2u);

  // The upward search starts with the object itself, not with its parent.
  EXPECT_EQ(deep->GetComponentInParent<Tagged>(true)->m_Id, "deep");
  EXPECT_EQ(deep->GetComponentInParent<Tagged>(), nullptr) << "inactive objects are passed over";
  EXPECT_NE(deep->GetComponentInParent<Other>(), nullptr) << "the active root is still searched";
  EXPECT_NE(second->GetComponentInParent<Other>(), nullptr);
  EXPECT_EQ(second->GetComponent<Other>(), nullptr);
  EXPECT_EQ(second->GetComponents<Tagged>().size(), 1u);
}

namespace {

// A component that is not the first base of its type: its Component part sits at another address.
struct Extra {
  // The virtual destructor gives this base its own table pointer, so as the first base it pushes
  // the Component part of the derived type away from the start of the object.
  virtual ~Extra() = default;
  int m_Padding = 0;
};
class Mixed : public Extra, public Cloneable<Mixed> {};

// During its own destruction, reorders its siblings and tries to move them away.
class Shuffler : public Cloneable<Shuffler, Recorder> {
 public:
  using Cloneable::Cloneable;
  // Set on one of the shufflers only; the others leave it null and skip the last step of
  // OnDisable.
  GameObject* m_Live = nullptr;
  GameObject* m_LiveParent = nullptr;

 protected:
  void OnDisable() override {
    Recorder::OnDisable();
    GameObject* self = GetGameObject();
    GameObject* parent = self->Parent();
    if (!parent) return;
    // Goes by index and asks for the count each time, because the body reorders the very list it
    // walks. The refused SetParent keeps the list at its length.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
      GameObject* sibling = parent->ChildAt(i);
      sibling->GetTransform()->SetAsFirstSibling();
      sibling->SetParent(nullptr);  // refused: it is destroyed
    }
    if (m_Live) m_Live->SetParent(m_LiveParent);  // a live object may move meanwhile
  }
};

}  // namespace

TEST_F(DestroyTest, RefsOfDifferentBasesOfOneTargetAreEqual) {
  auto* mixed = GameObject::Create("m")->AddComponent<Mixed>();
  Ref<Mixed> asMixed(mixed);
  Ref<Component> asComponent(mixed);
  // Makes sure the two addresses really differ; otherwise the comparisons below would hold for a
  // plain pointer compare as well.
  ASSERT_NE(static_cast<const void*>(asMixed.Get()), static_cast<const void*>(asComponent.Get()));
  EXPECT_TRUE(asMixed == asComponent);
  EXPECT_TRUE(asComponent == asMixed);
  EXPECT_TRUE(asComponent == static_cast<const Component*>(mixed));
  // Another object's component of the same type must not be equal, so the comparison goes by
  // target and not by type.
  EXPECT_FALSE(asComponent == Ref<Component>(GameObject::Create("n")->AddComponent<Mixed>()));
}

TEST_F(DestroyTest, UsingAnEmptyRefIsACheckedError) {
  Ref<Tagged> never;
  // Both operators throw on an empty reference instead of handing out a null pointer. This one
  // never had a target; the one below lost its target.
  EXPECT_THROW(never->m_Id.size(), std::logic_error);
  auto* tagged = GameObject::Create("t")->AddComponent<Tagged>("x");
  Ref<Tagged> ref(tagged);
  EXPECT_EQ(ref->m_Id, "x");
  EXPECT_EQ((*ref).m_Id, "x");
  Object::Destroy(tagged);
  EXPECT_THROW((void)*ref, std::logic_error);

  // Inside a hook the error is logged like any other and the frame goes on.
  struct UsesGone : Cloneable<UsesGone> {
    Ref<Tagged> m_Target;
    int m_Updates = 0;
    void Update() override {
      // Counted before the throw, so the total shows that Update was entered in both frames and
      // the component was not dropped after its first error.
      ++m_Updates;
      m_Target->m_Id.clear();
    }
  };
  auto* user = GameObject::Create("u")->AddComponent<UsesGone>();
  // The reference is already empty at this point, so every Update that uses it throws.
  user->m_Target = ref;
  ScopedLogCapture capture;
  engine().Tick();
  engine().Tick();
  EXPECT_EQ(user->m_Updates, 2);
  EXPECT_TRUE(capture.Contains("Ref used after its target was destroyed"));
}

TEST_F(DestroyTest, HooksThatReorderOrReparentDuringDestructionStillFreeEverything) {
  auto& log = m_Log;
  GameObject* live = GameObject::Create("live");
  GameObject* liveParent = GameObject::Create("liveParent");
  GameObject* parent = GameObject::Create("parent");
  for (int i = 0; i < 5; ++i) {
    auto* s = parent->CreateChild("c" + std::to_string(i))->AddComponent<Shuffler>(&log, "c" + std::to_string(i));
    // One shuffler is enough to move the live object; its new parent is live too, so this move
    // must succeed while the others are refused.
    if (i == 0) {
      s->m_Live = live;
      s->m_LiveParent = liveParent;
    }
  }
  // Marks the parent and its five children; their OnDisable hooks reorder one another during the
  // Tick below.
  Object::Destroy(parent);
  log.clear();
  ScopedLogCapture capture;
  engine().Tick();
  for (int i = 0; i < 5; ++i) {
    // Exactly one of each hook per child: reordering must neither skip a child nor visit one
    // twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "c" + std::to_string(i) + ".OnDisable"), 1) << i;
    EXPECT_EQ(std::count(log.begin(), log.end(), "c" + std::to_string(i) + ".OnDestroy"), 1) << i;
  }
  // What is left is the live object and its new parent.
  EXPECT_EQ(engine().CountObjects(), 2u);
  EXPECT_EQ(live->Parent(), liveParent);
}

TEST_F(DestroyTest, ManyMarksInOneListAndAcrossTheTreeAreFreedInOnePass) {
  // Marks at every level: siblings, a child under a marked parent, a component of a live
  // object, and something marked by a hook while the pass runs.
  struct DestroysOnDestroy : Cloneable<DestroysOnDestroy, Recorder> {
    using Cloneable::Cloneable;
    GameObject* m_Next = nullptr;
    void OnDestroy() override {
      Recorder::OnDestroy();
      // Marks another object while marked objects are being freed, so the engine has to look again
      // before it ends the frame.
      Object::Destroy(m_Next);
    }
  };
  auto& log = m_Log;
  GameObject* root = GameObject::Create("root");
  std::vector<GameObject*> kids;
  for (int i = 0; i < 6; ++i) kids.push_back(root->CreateChild("k" + std::to_string(i)));
  GameObject* grandchild = kids[1]->CreateChild("g");
  auto* staying = kids[2]->AddComponent<Recorder>(&log, "stays");
  auto* going = kids[2]->AddComponent<Recorder>(&log, "goes");
  GameObject* later = GameObject::Create("later");
  kids[0]->AddComponent<DestroysOnDestroy>(&log, "k0")->m_Next = later;

  // Marked before its parent, so it is reached twice: by its own mark and as part of the parent's
  // subtree.
  Object::Destroy(grandchild);
  Object::Destroy(kids[1]);
  Object::Destroy(kids[0]);
  Object::Destroy(kids[4]);
  Object::Destroy(going);
  log.clear();
  engine().Tick();
  // Looks only for the lines that matter here, since the log also holds OnDisable and the staying
  // component's frame hooks.
  EXPECT_THAT(log, ::testing::IsSupersetOf({"goes.OnDestroy", "k0.OnDestroy"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "stays.OnDestroy"), 0);
  std::vector<std::string> left;
  for (std::size_t i = 0; i < root->ChildCount(); ++i) left.push_back(root->ChildAt(i)->Name());
  // Children 0, 1 and 4 of six are gone: two neighbours at the front and a single one between
  // survivors.
  EXPECT_THAT(left, ElementsAre("k2", "k3", "k5")) << "the rest keep their order";
  EXPECT_EQ(kids[2]->ComponentCount(), 1u);
  EXPECT_EQ(kids[2]->ComponentAt(0), staying);
  EXPECT_EQ(engine().CountObjects(), 4u) << "root and three children; 'later' went in a second pass";
}

TEST(InstanceIds, EveryEngineCountsFromTheStart) {
  std::int64_t first = 0;
  for (int run = 0; run < 2; ++run) {
    // Lives for one pass of the loop, so it is gone before the next one is built; two engines at a
    // time are not allowed.
    Engine engine;
    GameObject* a = GameObject::Create("a");
    auto* c = a->AddComponent<Plain>();
    if (run == 0) first = a->InstanceId();
    // The second engine must give its first object the same id as the first engine did.
    EXPECT_EQ(a->InstanceId(), first) << "run " << run;
    EXPECT_NE(c->InstanceId(), a->InstanceId());
  }
  // Built directly, with no engine alive to give out an id, so it gets a negative one.
  GameObject detached("no engine");
  EXPECT_LT(detached.InstanceId(), 0) << "never the id of an engine's object";
}

namespace {

// Notes the transform hooks with the world position it can read at that moment.
class TransformWatcher : public Cloneable<TransformWatcher> {
 public:
  std::vector<std::string> m_Seen;

 protected:
  // Reads the position inside the hook, so a call made before the world values were brought up to
  // date would record the old place.
  void OnTransformChanged() override {
    Vector3 p = GetTransform()->Position();
    m_Seen.push_back(fmt::format("changed {:.0f},{:.0f}", p.x, p.y));
  }
  void OnTransformParentChanged() override { m_Seen.push_back("parent"); }
};

}  // namespace

TEST_F(HierarchyTest, WorldValuesFollowEveryChangeAboveThem) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = a->CreateChild("b");
  GameObject* c = b->CreateChild("c");
  c->GetTransform()->SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(c->GetTransform()->Position().x, 1, 1e-5);  // read: now kept

  a->GetTransform()->SetLocalPosition({5, 0, 0});
  // The grandparent adds 5 to the local 1.
  EXPECT_NEAR(c->GetTransform()->Position().x, 6, 1e-5) << "a grandparent's move reaches the kept value";
  b->GetTransform()->SetLocalScale({3, 3, 3});
  // Scaling b stretches c's offset from 1 to 3, so x is 5 + 3 = 8.
  EXPECT_NEAR(c->GetTransform()->Position().x, 8, 1e-5);
  EXPECT_NEAR(c->GetTransform()->LossyScale().y, 3, 1e-5);
  a->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  // The quarter turn swings the offset (3,0,0) to (0,3,0), leaving c at (5,3,0).
  EXPECT_NEAR(c->GetTransform()->Position().y, 3, 1e-4);
  EXPECT_NEAR(c->GetTransform()->TransformPoint({0, 0, 0}).y, 3, 1e-4);

  GameObject* other = GameObject::Create("other");
  other->GetTransform()->SetLocalPosition({0, 100, 0});
  // Also reads b's world value just before the move, so there is an old one that the new parent
  // has to replace.
  EXPECT_NEAR(b->GetTransform()->Position().x, 5, 1e-5);
  b->SetParent(other, false);
  // The local values of b stay, scale 3 included, so c sits 3 to the right of the new parent at
  // (3,100,0).
  EXPECT_NEAR(c->GetTransform()->Position().x, 3, 1e-4) << "a new parent reaches the kept values below";
  EXPECT_NEAR(c->GetTransform()->Position().y, 100, 1e-4);
  c->GetTransform()->SetPosition({0, 0, 0});
  EXPECT_NEAR(c->GetTransform()->Position().y, 0, 1e-4);
  // The world position is turned back into a local one: (0 - 100) / 3, since b stands at y 100
  // with scale 3.
  EXPECT_NEAR(c->GetTransform()->LocalPosition().y, -100.0f / 3, 1e-3);
}

TEST_F(HierarchyTest, ComponentsHearOfTransformAndParentChanges) {
  GameObject* root = GameObject::Create("root");
  GameObject* child = root->CreateChild("child");
  auto* watcher = child->AddComponent<TransformWatcher>();
  GameObject* elsewhere = GameObject::Create("elsewhere");
  elsewhere->GetTransform()->SetLocalPosition({0, 7, 0});

  root->GetTransform()->SetLocalPosition({2, 0, 0});
  child->GetTransform()->SetLocalPosition({1, 0, 0});
  child->SetParent(elsewhere, false);
  // The root's move gives 2, the child's own offset adds 1, and under the new parent it stands at
  // (1,7). The parent hook comes before the position hook.
  EXPECT_THAT(watcher->m_Seen, ElementsAre("changed 2,0", "changed 3,0", "parent", "changed 1,7"));

  watcher->m_Seen.clear();
  watcher->SetEnabled(false);
  elsewhere->GetTransform()->SetLocalPosition({0, 0, 0});
  // Enabling does not make up for changes missed while disabled.
  watcher->SetEnabled(true);
  root->GetTransform()->SetLocalPosition({9, 9, 9});  // no longer above it
  EXPECT_TRUE(watcher->m_Seen.empty()) << "disabled, or not below the change: not told";
  EXPECT_NEAR(child->GetTransform()->Position().y, 0, 1e-5) << "the value is current all the same";
}
