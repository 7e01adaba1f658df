/*
 * Checks the helpers that find, add, relayer, copy and destroy engine objects, using one small
 * tree that the fixture builds afresh for each test. Components carry short ids, so a search
 * result can be compared as text, with "null" for nothing found. The tree has an inactive branch,
 * an object with two components and objects with none, which is what sets the searches apart.
 * Timing is checked with a message log and with references that turn false once their object is
 * destroyed.
 */
#include "game/core/object_util.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Cloneable lets the engine copy the component together with its object, id included, as the
// instantiate test expects.
class Mark : public engine::Cloneable<Mark> {
 public:
  explicit Mark(std::string id = "") : m_Id(std::move(id)) {}
  std::string m_Id;
};

// Has no content of its own; it only gives the tracker factory a type to create.
class Tracker : public engine::Cloneable<Tracker> {};

// Turns a missing component into text, so tables and lists can expect "null" without a special
// case.
std::string IdOf(const Mark* m) { return m ? m->m_Id : "null"; }

std::vector<std::string> Ids(const std::vector<Mark*>& marks) {
  std::vector<std::string> out;
  for (const Mark* m : marks) out.push_back(IdOf(m));
  return out;
}

// root
// ├─ a     [a]       (inactive)
// │  └─ a1 [a1]
// └─ b
//    └─ b1 [b1, b1x]
//       └─ deep
class ObjectUtilTest : public engine::testing::EngineTest {
 protected:
  ObjectUtilTest() {
    root = GameObject::Create("root");
    a = root->CreateChild("a");
    a->AddComponent<Mark>("a");
    a1 = a->CreateChild("a1");
    a1->AddComponent<Mark>("a1");
    b = root->CreateChild("b");
    b1 = b->CreateChild("b1");
    b1->AddComponent<Mark>("b1");
    b1->AddComponent<Mark>("b1x");
    deep = b1->CreateChild("deep");
    // Done last, once the branch is built. Lookups that respect activity now pass over a1 as well,
    // since it hangs below a.
    a->SetActive(false);
  }
  GameObject *root, *a, *a1, *b, *b1, *deep;
};

}  // namespace

TEST_F(ObjectUtilTest, NamePathLookupsFollowTheTreeFromTheObject) {
  // Each path step names a direct child, so "a1" alone finds nothing from the root. "b" exists but
  // has no Mark, and "a/a1" is found although that branch is inactive.
  const std::pair<const char*, const char*> cases[] = {
      {"a/a1", "a1"},      {"b/b1", "b1"},        {"b", "null"},  {"b/b1/deep", "null"},
      {"missing", "null"}, {"a/missing", "null"}, {"a1", "null"},
  };
  for (const auto& [path, expected] : cases)
    EXPECT_EQ(IdOf(BFComponentUtil::GetComponentInChildNamed<Mark>(root, path)), expected) << path;
  EXPECT_EQ(IdOf(BFComponentUtil::GetComponentInChildNamed<Mark>(b, "b1")), "b1") << "relative to the object";
}

TEST_F(ObjectUtilTest, SearchesDifferInOrderAndInWhetherInactiveObjectsCount) {
  EXPECT_EQ(IdOf(BFComponentUtil::FindComponentDepthFirst<Mark>(root)), "a") << "a's subtree before b";
  EXPECT_EQ(IdOf(BFComponentUtil::GetComponentInChildren<Mark>(root)), "b1") << "the engine's lookup skips inactive a";
  // deep has no Mark, so the search climbs one step and takes the first of b1's two.
  EXPECT_EQ(IdOf(BFComponentUtil::FindComponentInSelfOrParents<Mark>(deep)), "b1");
  EXPECT_EQ(IdOf(BFComponentUtil::FindComponentInSelfOrParents<Mark>(b)), "null") << "nothing up to the root";
  EXPECT_EQ(IdOf(BFComponentUtil::FindComponentInSelfOrParents<Mark>(a1)), "a1");

  EXPECT_EQ(IdOf(BFComponentUtil::GetComponentInChildAt<Mark>(root, 0)), "a");
  // Child 1 is b, which has no Mark; its descendants are not searched. The indexes 2 and -1 below
  // are out of range and give null as well.
  EXPECT_EQ(IdOf(BFComponentUtil::GetComponentInChildAt<Mark>(root, 1)), "null");
  EXPECT_EQ(IdOf(BFComponentUtil::GetComponentInChildAt<Mark>(root, 2)), "null");
  EXPECT_EQ(IdOf(BFComponentUtil::GetComponentInChildAt<Mark>(root, -1)), "null");

  // b has none itself, so its first child's components are returned, both of them.
  EXPECT_THAT(Ids(BFComponentUtil::GetComponentsInSelfOrFirstChild<Mark>(b)), ElementsAre("b1", "b1x"));
  // The step down goes one level only: a1 is not included.
  EXPECT_THAT(Ids(BFComponentUtil::GetComponentsInSelfOrFirstChild<Mark>(root)), ElementsAre("a"));
  EXPECT_THAT(BFComponentUtil::GetComponentsInSelfOrFirstChild<Mark>(deep), IsEmpty());
}

TEST_F(ObjectUtilTest, CollectingTakesOnePerObjectOrEveryOneInTheTree) {
  std::vector<Mark*> single, first, tree, recursive;
  // Without descending only the root itself is looked at, and it has no Mark.
  BFComponentUtil::CollectComponents(root, false, single);
  BFComponentUtil::CollectComponents(root, true, first);
  BFComponentUtil::CollectComponentsInTree(root, tree);
  BFComponentUtil::CollectComponentsRecursive(root, recursive);
  EXPECT_THAT(single, IsEmpty());
  // One component per object, so b1x is left out here but present in the tree-wide list below.
  // Inactive objects count in both.
  EXPECT_THAT(Ids(first), ElementsAre("a", "a1", "b1"));
  EXPECT_THAT(Ids(tree), ElementsAre("a", "a1", "b1", "b1x"));
  EXPECT_EQ(tree, recursive);

  // The null entry stands for earlier results that the call has to keep.
  std::vector<Mark*> appended{nullptr};
  BFComponentUtil::CollectComponents(b1, false, appended);
  EXPECT_THAT(Ids(appended), ElementsAre("null", "b1")) << "the list is appended to, not replaced";
}

TEST_F(ObjectUtilTest, GetOrAddAddsOnlyWhenMissingOrForced) {
  Mark* existing = b1->GetComponent<Mark>();
  EXPECT_EQ(BFComponentUtil::GetOrAddComponent<Mark>(b1), existing);
  // Forcing adds another Mark even though two exist, which makes the three counted below.
  Mark* forced = BFComponentUtil::GetOrAddComponent<Mark>(b1, true);
  EXPECT_NE(forced, existing);
  EXPECT_EQ(b1->GetComponents<Mark>().size(), 3u);
  Mark* added = BFComponentUtil::GetOrAddComponent<Mark>(deep);
  EXPECT_EQ(deep->GetComponent<Mark>(), added);
}

TEST_F(ObjectUtilTest, LayersChangeThroughTheTreeAndReplaceOnlyMatchingOnes) {
  BFComponentUtil::SetLayer(b, 5, false);
  EXPECT_EQ(b->Layer(), 5);
  EXPECT_EQ(b1->Layer(), 0);
  // Puts the whole tree on one known layer before the replacement is tried.
  BFComponentUtil::SetLayer(root, 3, true);
  for (GameObject* o : {root, a, a1, b, b1, deep}) EXPECT_EQ(o->Layer(), 3) << o->Name();

  b->SetLayer(7);  // a non-matching parent between matching objects
  // Sets layer 9 on objects that are on layer 3, through the whole tree; b is on 7 and has to keep
  // it.
  BFComponentUtil::ReplaceLayer(root, 9, true, 3);
  EXPECT_EQ(root->Layer(), 9);
  EXPECT_EQ(b->Layer(), 7);
  EXPECT_EQ(b1->Layer(), 9) << "the recursion goes on below a parent that did not match";
  EXPECT_EQ(deep->Layer(), 9);
  BFComponentUtil::ReplaceLayer(a, 1, false, 9);
  EXPECT_EQ(a->Layer(), 1);
  EXPECT_EQ(a1->Layer(), 9) << "not recursive";
}

TEST_F(ObjectUtilTest, MissingOrDestroyedObjectsReadAsNull) {
  GameObject* gone = GameObject::Create("gone");
  gone->AddComponent<Mark>("gone");
  gone->CreateChild("child")->AddComponent<Mark>("child");
  // No frame runs between this and the loop, so the helpers meet an object that is destroyed while
  // the raw pointer to it is still held.
  engine::Object::Destroy(gone);
  // The cast gives both list entries the same type; a bare nullptr would keep the list's type from
  // being deduced.
  for (GameObject* o : {static_cast<GameObject*>(nullptr), gone}) {
    EXPECT_EQ(BFComponentUtil::GetComponent<Mark>(o), nullptr);
    // Even a forced add must not attach anything to a missing object.
    EXPECT_EQ(BFComponentUtil::GetOrAddComponent<Mark>(o, true), nullptr);
    EXPECT_EQ(BFComponentUtil::GetComponentInChildren<Mark>(o), nullptr);
    EXPECT_EQ(BFComponentUtil::FindComponentInSelfOrParents<Mark>(o), nullptr);
    EXPECT_EQ(BFComponentUtil::FindComponentDepthFirst<Mark>(o), nullptr);
    EXPECT_EQ(BFComponentUtil::GetComponentInChildAt<Mark>(o, 0), nullptr);
    EXPECT_EQ(BFComponentUtil::GetComponentInChildNamed<Mark>(o, "child"), nullptr);
    EXPECT_THAT(BFComponentUtil::GetComponentsInSelfOrFirstChild<Mark>(o), IsEmpty());
    std::vector<Mark*> list;
    BFComponentUtil::CollectComponentsInTree(o, list);
    // The list is shared by both collectors, so one check at the end covers them.
    BFComponentUtil::CollectComponents(o, true, list);
    EXPECT_THAT(list, IsEmpty());
    BFComponentUtil::SetLayer(o, 4, true);
    BFComponentUtil::ReplaceLayer(o, 4, true, 0);
    BFObjectUtil::SetActive(o, false);
    BFObjectUtil::DeactivateAndDestroy(o);
    BFObjectUtil::Destroy(o);
    BFObjectUtil::DestroyDelayed(o, 1.0f);
    BFObjectUtil::DestroyImmediate(o);
    EXPECT_EQ(BFObjectUtil::Instantiate(o), nullptr);
    EXPECT_EQ(BFObjectUtil::InstantiateAt(o, {}, {}), nullptr);
  }
  BFComponentUtil::DestroyComponent(nullptr);
  BFObjectUtil::SetActiveAll({}, true);
  // Runs a frame after all those calls, so anything they had wrongly scheduled would be carried
  // out inside this test.
  engine().Tick();
}

TEST_F(ObjectUtilTest, SetActiveSendsNothingForANoOp) {
  GameObject* o = GameObject::Create("o");
  o->AddComponent<engine::testing::Recorder>(&m_Log, "o");
  // Drops whatever adding the recorder logged, so only the effects of SetActive are compared.
  m_Log.clear();
  // The object is active already, so there is no change to report.
  BFObjectUtil::SetActive(o, true);
  EXPECT_THAT(m_Log, IsEmpty());
  // A null entry is skipped without ending the walk: a stands behind it and is still switched on
  // below.
  GameObject* const many[] = {o, nullptr, a};
  BFObjectUtil::SetActiveAll(many, false);
  EXPECT_THAT(m_Log, ElementsAre("o.OnDisable"));
  EXPECT_FALSE(a->ActiveSelf());
  BFObjectUtil::SetActiveAll(many, true);
  EXPECT_THAT(m_Log, ElementsAre("o.OnDisable", "o.OnEnable"));
  EXPECT_TRUE(a->ActiveSelf());
}

TEST_F(ObjectUtilTest, DestroyHelpersKeepTheirTiming) {
  GameObject* shown = GameObject::Create("shown");
  shown->AddComponent<engine::testing::Recorder>(&m_Log, "shown");
  m_Log.clear();
  Ref<GameObject> shownRef(shown);
  // The order matters: OnDisable is logged during this call, and the reference is false without a
  // frame in between.
  BFObjectUtil::DeactivateAndDestroy(shown);
  EXPECT_THAT(m_Log, ElementsAre("shown.OnDisable")) << "deactivated first, at once";
  EXPECT_FALSE(shownRef);

  Ref<GameObject> later(GameObject::Create("later"));
  BFObjectUtil::DestroyDelayed(later.Get(), 0.25f);
  engine().Tick();
  EXPECT_TRUE(later);
  // The delay has not run out after the first frame and has after the third; the test does not fix
  // the exact frame.
  engine().Tick();
  engine().Tick();
  EXPECT_FALSE(later);

  Mark* mark = b1->GetComponent<Mark>();
  Ref<Mark> markRef(mark);
  BFComponentUtil::DestroyComponent(mark);
  EXPECT_FALSE(markRef);
  EXPECT_TRUE(Ref<GameObject>(b1)) << "only the component goes";
}

TEST_F(ObjectUtilTest, InstantiateCopiesAndPlaces) {
  GameObject* copy = BFObjectUtil::InstantiateAt(b, {1, 2, 3}, engine::Quaternion{});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform()->Position(), (engine::Vector3{1, 2, 3}));
  // The copy brings its children and their components along, so the same path works on it.
  EXPECT_EQ(IdOf(BFComponentUtil::GetComponentInChildNamed<Mark>(copy, "b1")), "b1");
  EXPECT_NE(BFObjectUtil::Instantiate(a), nullptr);
}

TEST_F(ObjectUtilTest, TheTrackerFactoryMakesOnlyTheAttributionTracker) {
  const std::size_t before = engine().CountObjects();
  EXPECT_EQ(BFTrackerFactory::CreateTracker<Tracker>(TrackerKind::MaxCount), nullptr);
  // Counting all engine objects catches a holder object created before the kind was checked.
  EXPECT_EQ(engine().CountObjects(), before) << "no object for another kind";

  Tracker* tracker = BFTrackerFactory::CreateTracker<Tracker>(TrackerKind::Attribution);
  ASSERT_NE(tracker, nullptr);
  // The tracker's object belongs to the engine's kept scene, and the tracker is its only counted
  // component.
  EXPECT_EQ(tracker->GetGameObject()->GetScene(), &engine().KeptScene());
  EXPECT_EQ(tracker->GetGameObject()->ComponentCount(), 1u);
}
