/*
 * Checks the holder that keeps one instance per class, both for plain classes and for engine
 * components. Each BFSingleton type has its own slot, which the Create calls fill, SetInstance
 * overwrites and DestroyInstance empties together with the object behind it. The slots are shared
 * by the whole program, so the tests rely on the engine's teardown to empty them before the next
 * test begins. Components can also vanish with their scene, after which their slot reads as null.
 */
#include "game/core/singleton.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Object;
using engine::Quaternion;
using engine::Ref;
using engine::SceneManager;
using engine::Vector3;

namespace singleton_test {

// A plain manager that counts how often it is made and released.
struct Counters {
  int made = 0;
  int released = 0;
};
// Shared by all PlainManager objects and set back to zero by the fixture's constructor, so the
// counts belong to one test.
Counters g_Plain;

class PlainManager {
 public:
  PlainManager() { ++g_Plain.made; }
  ~PlainManager() { ++g_Plain.released; }
};

// A plain class whose text form is empty: Create must still see it as present.
class BlankPlain {
 public:
  std::string ToString() const { return ""; }
};

// The namespace is part of what is tested: the default object name leaves it out, while
// FullClassName keeps it.
class BFSoundManager : public engine::Cloneable<BFSoundManager> {
 public:
  int m_Id = 0;
};

// A component whose text form the test can blank out.
class Described : public engine::Cloneable<Described> {
 public:
  std::string ToString() const { return m_Text; }
  std::string m_Text = "described";
};

}  // namespace singleton_test

using singleton_test::BFSoundManager;
using singleton_test::BlankPlain;
using singleton_test::Described;
using singleton_test::PlainManager;
using Sound = BFSingleton<BFSoundManager>;

namespace {

class SingletonTest : public engine::testing::EngineTest {
 protected:
  SingletonTest() { singleton_test::g_Plain = {}; }

  // Registers an empty scene and switches to it, which takes every object that is not kept.
  // ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
  static void LoadFreshScene(const std::string& name) {
    SceneManager::RegisterScene(name, [](engine::Scene&) {});
    ASSERT_TRUE(SceneManager::LoadScene(name));
  }
};

}  // namespace

TEST_F(SingletonTest, PlainCreateMakesOneInstanceAndDestroyLetsANewOneBeMade) {
  using Holder = BFSingleton<PlainManager>;
  Holder::DestroyInstance();  // nothing stored: nothing happens
  EXPECT_EQ(Holder::Instance(), nullptr);

  Holder::Create();
  PlainManager* first = Holder::Instance();
  ASSERT_NE(first, nullptr);
  // A second Create finds the slot filled and does nothing, so the constructor count stays at 1.
  Holder::Create();
  EXPECT_EQ(Holder::Instance(), first);
  EXPECT_EQ(singleton_test::g_Plain.made, 1);

  Holder::DestroyInstance();
  EXPECT_EQ(Holder::Instance(), nullptr);
  EXPECT_EQ(singleton_test::g_Plain.released, 1);
  Holder::Create();
  EXPECT_NE(Holder::Instance(), nullptr);
  // The count proves that a new object was made. Comparing addresses would not, since the
  // allocator may hand out the released address again.
  EXPECT_EQ(singleton_test::g_Plain.made, 2);
}

TEST_F(SingletonTest, PlainCreateTestsOnlyTheReferenceNotTheTextForm) {
  using Holder = BFSingleton<BlankPlain>;
  Holder::Create();
  BlankPlain* first = Holder::Instance();
  // IsValid looks at the text form and rejects this instance, while the Create below looks only at
  // the pointer and keeps it. The two answers differ on purpose in this test.
  EXPECT_FALSE(Holder::IsValid(first));
  Holder::Create();
  EXPECT_EQ(Holder::Instance(), first);
}

TEST_F(SingletonTest, SetInstanceReplacesAndForgetsWithoutReleasing) {
  using Holder = BFSingleton<PlainManager>;
  // Two owners share this object, the test and the slot, so emptying the slot must not run the
  // destructor.
  auto published = std::make_shared<PlainManager>();
  Holder::SetInstance(published);
  EXPECT_EQ(Holder::Instance(), published.get());
  EXPECT_EQ(Holder::Shared(), published);

  Holder::SetInstance(nullptr);
  EXPECT_EQ(Holder::Instance(), nullptr);
  EXPECT_EQ(singleton_test::g_Plain.released, 0) << "the publisher still holds it";

  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  auto* first = a->AddComponent<BFSoundManager>();
  Sound::SetInstance(first);
  Sound::SetInstance(b->AddComponent<BFSoundManager>());
  Sound::SetInstance(nullptr);
  // A frame is run so that a destruction queued by the replacements would take effect before the
  // checks.
  engine().Tick();
  EXPECT_EQ(Sound::Instance(), nullptr);
  EXPECT_EQ(a->GetComponent<BFSoundManager>(), first) << "replaced and forgotten instances stay alive";
  EXPECT_NE(b->GetComponent<BFSoundManager>(), nullptr);
}

TEST_F(SingletonTest, CreateDefaultNamesTheObjectAfterTheClass) {
  Sound::CreateDefault(true);
  ASSERT_NE(Sound::Instance(), nullptr);
  // The spaces around the marker belong to the name, and the class name comes without its
  // namespace.
  EXPECT_EQ(Sound::Instance()->GetGameObject()->Name(), " < Singleton > BFSoundManager");
}

TEST_F(SingletonTest, CreatesOnAnExistingInstanceChangeNothing) {
  Sound::CreateNamed("SoundManager", true);
  BFSoundManager* first = Sound::Instance();
  ASSERT_NE(first, nullptr);
  // Counted after the first creation, so any object made by the calls below shows up as a
  // difference.
  const std::size_t objects = engine().CountObjects();

  Sound::CreateNamed("Another", true);
  Sound::CreateDefault(false);
  GameObject* offered = GameObject::Create("offered");
  // Neither the component nor the new name may reach the offered object, because the slot is
  // already taken.
  Sound::CreateOnObject(offered, "Renamed");
  engine().Tick();

  EXPECT_EQ(Sound::Instance(), first);
  EXPECT_EQ(engine().CountObjects(), objects + 1) << "only the offered object was added";
  Ref<GameObject> offeredRef(offered);
  ASSERT_TRUE(offeredRef) << "the offered object is not destroyed";
  EXPECT_EQ(offered->Name(), "offered");
  EXPECT_EQ(offered->GetComponent<BFSoundManager>(), nullptr);
  EXPECT_EQ(offered->GetScene(), SceneManager::GetActiveScene()) << "nor kept across loads";
}

TEST_F(SingletonTest, AnInstanceWithAnEmptyTextFormCountsAsMissing) {
  using Holder = BFSingleton<Described>;
  Holder::CreateNamed("first", true);
  Described* first = Holder::Instance();
  ASSERT_NE(first, nullptr);
  // From here on the component is alive but counts as missing, so the next CreateNamed makes a
  // second one instead of returning early.
  first->m_Text.clear();

  Holder::CreateNamed("second", true);
  ASSERT_NE(Holder::Instance(), first);
  EXPECT_EQ(Holder::Instance()->GetGameObject()->Name(), "second");
  // The first instance has not been destroyed by the test; only its empty text makes the lookup
  // reject it.
  EXPECT_FALSE(Holder::FindExisting(first));
  EXPECT_TRUE(Holder::FindExisting(Holder::Instance()));
}

TEST_F(SingletonTest, CreateOnObjectKeepsRenamesAndReusesTheComponentThere) {
  GameObject* object = GameObject::Create("SceneObject");
  auto* existing = object->AddComponent<BFSoundManager>();
  Sound::CreateOnObject(object, "SoundManager");
  EXPECT_EQ(Sound::Instance(), existing);
  EXPECT_EQ(object->Name(), "SoundManager");
  // Being in the kept scene is what lets the object survive later scene loads.
  EXPECT_EQ(object->GetScene(), &engine().KeptScene());
  // A size of 1 shows that the component already there was used and no second one was added.
  EXPECT_EQ(object->GetComponents<BFSoundManager>().size(), 1u);
}

TEST_F(SingletonTest, AdoptingTwiceDestroysTheNewcomerAndKeepsTheFirst) {
  GameObject* first = GameObject::Create("SceneFrameworkManager");
  Sound::AdoptObject(first);
  BFSoundManager* instance = Sound::Instance();
  ASSERT_NE(instance, nullptr);
  // Adoption renames the object to the full class name, namespace included, unlike CreateDefault.
  EXPECT_EQ(first->Name(), Sound::FullClassName());
  EXPECT_EQ(first->GetScene(), &engine().KeptScene());

  // Held through a Ref because the object is about to be destroyed; the Ref then reads false where
  // a plain pointer would dangle.
  Ref<GameObject> second(GameObject::Create("SceneFrameworkManager"));
  Sound::AdoptObject(second.Get());
  // Checked without running a frame, so the newcomer has to be gone as soon as AdoptObject
  // returns.
  EXPECT_FALSE(second) << "the newcomer goes";
  // Without this exception a repeated adoption would destroy the very object that carries the
  // instance.
  Sound::AdoptObject(first);  // the instance's own object is never the newcomer
  engine().Tick();
  EXPECT_EQ(Sound::Instance(), instance);
  EXPECT_TRUE(Ref<GameObject>(first));
}

TEST_F(SingletonTest, KeptInstancesSurviveASceneLoadOthersGoWithTheirScene) {
  using Loose = BFSingleton<Described>;
  Sound::CreateNamed("SoundManager", true);
  // The false flag leaves the object in the active scene, so it goes when that scene is replaced.
  Loose::CreateNamed("Loose", false);
  BFSoundManager* kept = Sound::Instance();
  ASSERT_NE(Loose::Instance(), nullptr);

  LoadFreshScene("Next");
  engine().Tick();
  EXPECT_EQ(Sound::Instance(), kept);
  EXPECT_EQ(Loose::Instance(), nullptr) << "a destroyed instance reads as missing";

  // Works because the slot of a destroyed component counts as empty, so no DestroyInstance is
  // needed first.
  Loose::CreateNamed("Loose", false);
  EXPECT_NE(Loose::Instance(), nullptr) << "and can be made anew";
}

TEST_F(SingletonTest, CreateFromTemplateMakesACopyEveryTimeAndKeepsTheNewest) {
  engine::Resources::RegisterTemplate("Prefab/Common/Sound", [](GameObject& root) {
    // The id 7 marks the template's own component; one added afterwards would have the default 0.
    root.AddComponent<BFSoundManager>()->m_Id = 7;
    root.CreateChild("Speaker");
  });
  Sound::CreateFromTemplate("Prefab/Common/Sound", "SoundManager");
  BFSoundManager* first = Sound::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_Id, 7) << "the template's component is reused, not a new one";
  EXPECT_EQ(first->GetGameObject()->Name(), "SoundManager");
  EXPECT_EQ(first->GetGameObject()->GetComponents<BFSoundManager>().size(), 1u);

  // Unlike the other creating calls, this one does not stop at an existing instance: it makes
  // another copy and points the slot at it.
  Sound::CreateFromTemplateAt("Prefab/Common/Sound", "SoundManager", {1, 2, 3}, Quaternion::Euler({0, 0, 90}));
  BFSoundManager* second = Sound::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->GetTransform()->LocalPosition(), (Vector3{1, 2, 3}));

  LoadFreshScene("Next");
  engine().Tick();
  // The first copy has lost its slot but not its place among the kept objects, so it stays alive
  // until something destroys it.
  EXPECT_TRUE(Ref<BFSoundManager>(first)) << "both copies are kept across loads";
  EXPECT_EQ(Sound::Instance(), second);
}

TEST_F(SingletonTest, AMissingTemplateIsReportedAndKeepsTheInstance) {
  Sound::CreateNamed("SoundManager", true);
  BFSoundManager* before = Sound::Instance();
  // Captures the log from here on, so the match must come from the call below.
  engine::ScopedLogCapture log;
  Sound::CreateFromTemplate("Prefab/Common/Missing", "SoundManager");
  EXPECT_TRUE(log.Contains("Prefab/Common/Missing"));
  // The failed lookup must leave the slot as it was, not empty it.
  EXPECT_EQ(Sound::Instance(), before);
}

TEST_F(SingletonTest, CreateOnObjectAtPlacesTheStoredInstanceEvenWhenItWasKept) {
  GameObject* parent = GameObject::Create("parent");
  // The offset of 100 makes local and world positions differ under this parent, so a mix-up of the
  // two cannot pass unnoticed.
  parent->GetTransform()->SetLocalPosition({100, 0, 0});
  GameObject* child = parent->CreateChild("child");
  const Quaternion turned = Quaternion::Euler({0, 0, 45});
  Sound::CreateOnObjectAt(child, "SoundManager", {1, 2, 0}, turned);
  ASSERT_EQ(Sound::Instance(), child->GetComponent<BFSoundManager>());
  EXPECT_EQ(child->GetTransform()->LocalPosition(), (Vector3{1, 2, 0})) << "local, not world";
  EXPECT_NEAR(child->GetTransform()->Rotation().EulerAngles().z, 45.0f, 1e-3f);

  GameObject* other = GameObject::Create("other");
  // The slot is already filled, so the new object and name are ignored, but the position is still
  // applied to the stored instance.
  Sound::CreateOnObjectAt(other, "Ignored", {5, 6, 7}, Quaternion{});
  EXPECT_EQ(Sound::Instance()->GetTransform()->LocalPosition(), (Vector3{5, 6, 7}));
  EXPECT_EQ(other->GetComponent<BFSoundManager>(), nullptr);
}

TEST_F(SingletonTest, DestroyInstanceTakesTheWholeObjectAtOnce) {
  Sound::CreateNamed("SoundManager", true);
  GameObject* object = Sound::Instance()->GetGameObject();
  // The recorder sits on a child, so its entries show that the whole object tree goes and not just
  // the component.
  object->CreateChild("Speaker")->AddComponent<engine::testing::Recorder>(&m_Log, "speaker");
  m_Log.clear();

  Sound::DestroyInstance();
  EXPECT_EQ(Sound::Instance(), nullptr);
  EXPECT_THAT(m_Log, ::testing::ElementsAre("speaker.OnDisable", "speaker.OnDestroy")) << "no frame needed";
  // Both the object and its child are gone in the same call, with no tick in between.
  EXPECT_EQ(engine().CountObjects(), 0u);

  Sound::CreateNamed("SoundManager", true);
  // Destroys the object behind the holder's back, so that DestroyInstance meets an instance that
  // is already on its way out.
  Object::Destroy(Sound::Instance()->GetGameObject());
  Sound::DestroyInstance();  // already gone: only the slot is emptied
  engine().Tick();
  EXPECT_EQ(Sound::Instance(), nullptr);
}

TEST_F(SingletonTest, TheEnginesTearDownEmptiesEverySlot) {
  BFSingleton<PlainManager>::Create();
  Sound::CreateNamed("SoundManager", true);
  // Tears the engine down inside the test, so the slots can be checked afterwards. Both kinds must
  // be emptied, and the plain instance must also be released.
  m_Engine.reset();
  EXPECT_EQ(singleton_test::g_Plain.released, 1);
  EXPECT_EQ(BFSingleton<PlainManager>::Instance(), nullptr);
  EXPECT_EQ(Sound::Instance(), nullptr);
}

TEST(BFSingletonNames, ClassNamesDropNamespacesButNotTemplateArguments) {
  struct Case {
    const char* full;
    const char* shortName;
  };
  // A cut at the very last "::" would turn "a::b::Holder<x::Y>" into "Y>". The cut must fall at
  // the last one outside the angle brackets, which leaves "Holder<x::Y>".
  const Case cases[] = {
      {"BFSoundManager", "BFSoundManager"},
      {"singleton_test::BFSoundManager", "BFSoundManager"},
      {"a::b::Holder<x::Y>", "Holder<x::Y>"},
      {"(anonymous namespace)::Local", "Local"},
  };
  for (const Case& c : cases) EXPECT_EQ(bf_singleton_detail::ShortTypeName(c.full), c.shortName) << c.full;
  EXPECT_EQ(BFSingleton<BFSoundManager>::FullClassName(), "singleton_test::BFSoundManager");
}
