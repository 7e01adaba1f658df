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

}  // namespace

class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, DestroyMarksAtOnceAndFreesAtTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = parent->CreateChild("child");
  auto* rec = child->AddComponent<Recorder>(&m_Log, "child");
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Recorder> recRef(rec);
  m_Log.clear();

  Object::Destroy(parent);
  // Gone for every reference at once, the subtree with it; memory and hooks wait.
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(recRef.Get(), nullptr);
  EXPECT_TRUE(m_Log.empty());
  EXPECT_EQ(parent->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_EQ(parent->GetTransform()->ChildCount(), 1) << "still listed until freed";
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
      for (auto& t : m_Targets) Object::DestroyImmediate(t.Get());
      GameObject::Create("spawned");
    }
  };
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
  EXPECT_EQ(engine().CountObjects(), 2u);
}

TEST_F(DestroyTest, RefsCompareByTargetAndCastSafely) {
  GameObject* go = GameObject::Create("go");
  auto* tagged = go->AddComponent<Tagged>("t");
  Ref<Component> asComponent(tagged);
  Ref<Tagged> back = asComponent.As<Tagged>();
  EXPECT_EQ(back.Get(), tagged);
  EXPECT_FALSE(asComponent.As<Other>());
  EXPECT_TRUE(asComponent == Ref<Tagged>(tagged));
  Ref<Tagged> copy = back;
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

  leaf->SetActive(false);
  EXPECT_THAT(m_Log, ElementsAre("leaf.OnDisable"));
  m_Log.clear();

  root->SetActive(false);
  EXPECT_FALSE(mid->ActiveInHierarchy());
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

TEST_F(HierarchyTest, AwakeWaitsForTheFirstActivationAndRunsOnce) {
  GameObject* go = GameObject::Create("go");
  go->SetActive(false);
  auto* rec = go->AddComponent<Recorder>(&m_Log, "r");
  EXPECT_TRUE(m_Log.empty());
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_THAT(m_Log, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable"));
  m_Log.clear();
  rec->SetEnabled(false);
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
  EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().size() == 1);

  ScopedLogCapture capture;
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
  Vector3 world = child->GetTransform()->Position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  EXPECT_NEAR(child->GetTransform()->LossyScale().x, 2, 1e-5);

  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->GetTransform()->LocalPosition().y, 2, 1e-4);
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
  EXPECT_EQ(t->Find("a/missing"), nullptr);
  EXPECT_EQ(t->GetChild(3), nullptr);
  EXPECT_EQ(t->GetChild(-1), nullptr);
  c->GetTransform()->SetAsFirstSibling();
  EXPECT_EQ(t->GetChild(0)->GetGameObject(), c);
  EXPECT_EQ(a->GetTransform()->GetSiblingIndex(), 1);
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
  first->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Tagged>()->m_Id, "second");
  EXPECT_EQ(root->GetComponentInChildren<Tagged>(true)->m_Id, "deep");
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Tagged>(true).size(), 2u);

  EXPECT_EQ(deep->GetComponentInParent<Tagged>(true)->m_Id, "deep");
  EXPECT_EQ(deep->GetComponentInParent<Tagged>(), nullptr) << "inactive objects are passed over";
  EXPECT_NE(deep->GetComponentInParent<Other>(), nullptr) << "the active root is still searched";
  EXPECT_NE(second->GetComponentInParent<Other>(), nullptr);
  EXPECT_EQ(second->GetComponent<Other>(), nullptr);
  EXPECT_EQ(second->GetComponents<Tagged>().size(), 1u);
}
