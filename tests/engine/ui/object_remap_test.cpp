// A copy of a template moves the references its components list into the copy.
#include "tests/support/engine_fixture.h"

#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"

#include <gmock/gmock.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// Its Object part is not at the start, so a Ref to it is not a Ref to its Object.
struct Weight {
  virtual ~Weight() = default;
  double m_Kilos = 1.0;
};
// Weight comes first and holds data, so turning a Ballast pointer into a Component pointer shifts
// the address. A remap that copied raw addresses between the two kinds of Ref would point at the
// wrong place.
class Ballast : public Weight, public Cloneable<Ballast> {};

struct Slot {
  Ref<GameObject> m_Item;
  int m_Count = 0;
  // Naming the members that hold references lets a Slot stand in a component's own list, alone or
  // inside a vector. m_Count is not a reference, so it is left out and is simply copied.
  VELMIRA_STRUCT_REFS(m_Item);
};

// Lists its references below a base that lists its own.
class Anchored : public Component {
 public:
  Ref<GameObject> m_Anchor;

 protected:
  // Holder's own list does not name m_Anchor, so the anchor moves into a copy only if this list
  // runs as well as the derived one.
  VELMIRA_REFS_AFTER(Component, m_Anchor);
};

// Has one member for each shape of reference the list has to handle: plain, to a component, in
// containers, in a raw array, optional, in a pair and inside a struct.
class Holder : public Cloneable<Holder, Anchored> {
 public:
  Ref<GameObject> m_Single;
  Ref<GameObject> m_Outside;
  Ref<Plain> m_Sibling;  // a component of the holder's own object
  Ref<Ballast> m_Ballast;
  Ref<Component> m_BallastComponent;
  std::vector<Ref<GameObject>> m_List;
  std::array<Ref<GameObject>, 2> m_Fixed;
  Ref<GameObject> m_Raw[1];
  std::optional<Ref<GameObject>> m_Maybe;
  // Never set by the tests: an empty optional must pass through the remap and stay empty.
  std::optional<Ref<GameObject>> m_Nothing;
  std::vector<std::pair<Ref<GameObject>, int>> m_Depths;
  Slot m_Slot;
  std::vector<Slot> m_Slots;

 private:
  VELMIRA_REFS(m_Single, m_Outside, m_Sibling, m_Ballast, m_BallastComponent, m_List, m_Fixed, m_Raw, m_Maybe,
               m_Nothing, m_Depths, m_Slot, m_Slots);
};

// Holds a reference it does not list.
class Forgetful : public Cloneable<Forgetful> {
 public:
  Ref<GameObject> m_Listed;
  // Left out of the list below on purpose, so that a copy keeps the template's pointer and the
  // debug check has something to report.
  Ref<GameObject> m_Unlisted;

 protected:
  VELMIRA_REFS(m_Listed);
};

class ObjectRemapTest : public EngineTest {
 protected:
  // The object at `path` under `root`, or nullptr.
  static GameObject* At(GameObject* root, const char* path) {
    // The path names children separated by slashes, as in "b/deep". Find gives null when a step is
    // missing, and that is passed on instead of being dereferenced.
    Transform* t = root->GetTransform()->Find(path);
    return t ? t->GetGameObject() : nullptr;
  }
};

// Fills each kind of member with targets inside the template, and some with one outside it. After
// the copy, an inside target must have become the object at the same path of the copy, and an
// outside one must be unchanged.
TEST_F(ObjectRemapTest, ListedReferencesOfEveryKindFollowTheCopyAndOthersAreKept) {
  GameObject* outside = GameObject::Create("outside");
  GameObject tmpl("Tmpl");
  GameObject* a = tmpl.CreateChild("a");
  GameObject* b = tmpl.CreateChild("b");
  GameObject* deep = b->CreateChild("deep");
  // The holder refers to a component added after it and to objects further down the tree, so its
  // references can be resolved only with a view of the whole copied tree.
  auto* h = tmpl.AddComponent<Holder>();
  auto* plain = tmpl.AddComponent<Plain>();
  auto* ballast = a->AddComponent<Ballast>();
  ballast->m_Kilos = 2.5;
  h->m_Anchor = &tmpl;
  h->m_Single = a;
  h->m_Outside = outside;
  h->m_Sibling = plain;
  h->m_Ballast = ballast;
  h->m_BallastComponent = ballast;
  // Mixes inside, outside and null entries: the null must stay null, and the order and length must
  // not change.
  h->m_List = {b, outside, nullptr, deep};
  h->m_Fixed = {deep, a};
  h->m_Raw[0] = b;
  h->m_Maybe = Ref<GameObject>(deep);
  h->m_Depths = {{a, 3}, {outside, 4}};
  h->m_Slot = {deep, 5};
  h->m_Slots = {{a, 1}, {outside, 2}};

  GameObject* copy = Object::Instantiate(&tmpl);
  ASSERT_NE(copy, nullptr);
  auto* c = copy->GetComponent<Holder>();
  GameObject* ca = At(copy, "a");
  GameObject* cb = At(copy, "b");
  GameObject* cdeep = At(copy, "b/deep");

  EXPECT_EQ(c->m_Anchor.Get(), copy) << "the base's list runs too";
  EXPECT_EQ(c->m_Single.Get(), ca);
  EXPECT_EQ(c->m_Outside.Get(), outside);
  EXPECT_EQ(c->m_Sibling.Get(), copy->GetComponent<Plain>());
  auto* cballast = ca->GetComponent<Ballast>();
  EXPECT_EQ(c->m_Ballast.Get(), cballast);
  EXPECT_EQ(c->m_Ballast->m_Kilos, 2.5);
  // The cast applies the same address shift as the conversion to Ref<Component>, so this compares
  // the Component part of the copied ballast and not its start.
  EXPECT_EQ(c->m_BallastComponent.Get(), static_cast<Component*>(cballast));
  EXPECT_TRUE(c->m_Ballast == c->m_BallastComponent) << "both name the copy's ballast, through either base";
  EXPECT_THAT(c->m_List,
              ::testing::ElementsAre(Ref<GameObject>(cb), Ref<GameObject>(outside), nullptr, Ref<GameObject>(cdeep)));
  EXPECT_EQ(c->m_Fixed[0].Get(), cdeep);
  EXPECT_EQ(c->m_Fixed[1].Get(), ca);
  EXPECT_EQ(c->m_Raw[0].Get(), cb);
  ASSERT_TRUE(c->m_Maybe.has_value());
  EXPECT_EQ(c->m_Maybe->Get(), cdeep);
  EXPECT_FALSE(c->m_Nothing.has_value());
  ASSERT_EQ(c->m_Depths.size(), 2u);
  EXPECT_EQ(c->m_Depths[0].first.Get(), ca);
  EXPECT_EQ(c->m_Depths[0].second, 3);
  EXPECT_EQ(c->m_Depths[1].first.Get(), outside);
  EXPECT_EQ(c->m_Slot.m_Item.Get(), cdeep);
  EXPECT_EQ(c->m_Slot.m_Count, 5);
  ASSERT_EQ(c->m_Slots.size(), 2u);
  EXPECT_EQ(c->m_Slots[0].m_Item.Get(), ca);
  EXPECT_EQ(c->m_Slots[1].m_Item.Get(), outside);

  // The remap must write to the copy's members alone; a mix-up of source and target would show
  // here.
  EXPECT_EQ(h->m_Single.Get(), a) << "the template keeps its own";
  EXPECT_EQ(h->m_Slot.m_Item.Get(), deep);
}

// What counts as inside is the subtree handed to Instantiate, not the tree it lives in. The scene
// has no counterpart in the copy, so the anchor stays, while the inner child is remapped.
TEST_F(ObjectRemapTest, ACopyOfPartOfALiveTreeKeepsReferencesAboveThePart) {
  GameObject* scene = GameObject::Create("scene");
  GameObject* part = scene->CreateChild("part");
  GameObject* inner = part->CreateChild("inner");
  auto* h = part->AddComponent<Holder>();
  h->m_Anchor = scene;  // the same tree, but above what is copied
  h->m_Single = inner;

  GameObject* copy = Object::Instantiate(part, scene->GetTransform());
  auto* c = copy->GetComponent<Holder>();
  EXPECT_EQ(c->m_Anchor.Get(), scene);
  EXPECT_EQ(c->m_Single.Get(), At(copy, "inner"));
  EXPECT_EQ(h->m_Single.Get(), inner);
}

// The same rule on real widgets: a ScrollBar's parts are private to it and set through setters, so
// the copy is checked through its getters.
TEST_F(ObjectRemapTest, AControlsListedPartsAllPointIntoItsCopy) {
  // A scroll bar lists its view; the progress bar beneath it its foreground, background and thumb.
  GameObject tmpl("Bar");
  auto* bar = tmpl.AddComponent<ScrollBar>();
  auto* fg = tmpl.CreateChild("fg")->AddComponent<Sprite>();
  auto* bg = tmpl.CreateChild("bg")->AddComponent<Sprite>();
  GameObject* thumb = tmpl.CreateChild("thumb");
  auto* view = tmpl.CreateChild("view")->AddComponent<ScrollView>();
  bar->SetForeground(fg);
  bar->SetBackground(bg);
  bar->SetThumb(thumb->GetTransform());
  bar->SetScrollView(view);

  // Opened before the copy is made, because the check for left-over references logs during
  // Instantiate.
  ScopedLogCapture log(LogLevel::Error);
  GameObject* copy = Object::Instantiate(&tmpl);
  auto* c = copy->GetComponent<ScrollBar>();
  EXPECT_EQ(c->Foreground(), At(copy, "fg")->GetComponent<Sprite>());
  EXPECT_EQ(c->Background(), At(copy, "bg")->GetComponent<Sprite>());
  EXPECT_EQ(c->GetScrollView(), At(copy, "view")->GetComponent<ScrollView>());
#ifndef NDEBUG
  // The thumb has no getter: the check below would name any reference left in the template.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Lines());
#endif
}

TEST_F(ObjectRemapTest, DebugBuildsNameAReferenceMissingFromTheList) {
#ifdef NDEBUG
  // The skip returns from the test, so nothing below runs in a build where the check would stay
  // silent.
  GTEST_SKIP() << "the check runs in debug builds";
#endif
  GameObject* outside = GameObject::Create("outside");
  GameObject tmpl("Tmpl");
  auto* f = tmpl.AddComponent<Forgetful>();
  f->m_Listed = tmpl.CreateChild("listed");
  f->m_Unlisted = outside;  // outside the tree: no fault

  ScopedLogCapture log(LogLevel::Error);
  Object::Instantiate(&tmpl);
  // The same capture goes on counting below, so a zero here proves that the single error found
  // later comes from the second copy.
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Lines());

  // The unlisted reference now points into the template's tree, which is what the check reports.
  f->m_Unlisted = tmpl.CreateChild("unlisted");
  GameObject* copy = Object::Instantiate(&tmpl);
  // An ASSERT, since the next statement indexes the first line of the log.
  ASSERT_EQ(log.Count(LogLevel::Error), 1u) << ::testing::PrintToString(log.Lines());
  EXPECT_THAT(log.Lines()[0].second,
              ::testing::AllOf(::testing::HasSubstr("Forgetful"), ::testing::HasSubstr("'unlisted'"),
                               ::testing::HasSubstr("VELMIRA_REFS")));
  EXPECT_EQ(copy->GetComponent<Forgetful>()->m_Unlisted.Get(), At(&tmpl, "unlisted")) << "reported, not changed";
}

}  // namespace
