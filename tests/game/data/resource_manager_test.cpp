/*
 * Tests how the resource manager passes a load to its providers, and how paths are turned into
 * resource names. Each manager test runs the engine on a temporary content folder, writes the
 * files it needs and calls Init, which brings in the engine's own provider. Synchronous loads
 * answer at once, while the engine's asynchronous loads answer during a later Tick, so those tests
 * tick before checking. The manager's state is static and is therefore reset around each test. The
 * last two tests need no engine and check only path functions.
 */
#include "game/data/resource_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "engine/core/log.h"
#include "game/data/asset_path.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::ScopedLogCapture;

// A provider that answers from its own table and notes every question.
template <int N>
class FakeProvider final : public BFResourceProvider {
 public:
  // The template number exists only to make separate classes: the manager keeps one provider per
  // class, so FakeProvider<1> and FakeProvider<2> can both be added, but not two of the same
  // number.
  explicit FakeProvider(int32_t kind) : BFResourceProvider(kind) {}
  std::map<std::string, BFResourcePtr> Answers;
  std::vector<std::string> Asked;
  std::vector<std::string> AsyncAsked;

  void UnloadIdleAssets() override {}
  BFResourcePtr Load(const std::string& path) override { return Load(path, BFAssetKind::Any); }
  BFResourcePtr Load(const std::string& path, BFAssetKind /*kind*/) override {
    // Noted before the lookup, so questions without an answer are recorded too.
    Asked.push_back(path);
    auto it = Answers.find(path);
    return it == Answers.end() ? nullptr : it->second;
  }
  void LoadAsync(const std::string& path, BFAssetKind /*kind*/, BFResourceCallback callback) override {
    AsyncAsked.push_back(path);
    // Answers within the call, unlike the engine's provider. It goes through Load, so the path
    // ends up in Asked as well as in AsyncAsked, and an unknown path calls back with null.
    if (callback) callback(Load(path));
  }
};

class ResourceManagerTest : public engine::testing::EngineTest {
 protected:
  ResourceManagerTest() {
    // Drops providers left behind by an earlier test before the engine is pointed at the new
    // folder.
    BFResourceManager::Reset();
    m_Base =
        std::filesystem::path(::testing::TempDir()) / ("velmira_resman_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The content root lies one level below the base, so a test can put files outside the root
    // that are still removed with the base.
    m_Root = m_Base / "content";
    std::filesystem::create_directories(m_Root);
    engine().GetResources().SetContentRoot(m_Root);
  }
  ~ResourceManagerTest() override {
    // The manager lets go of its providers before the files are deleted.
    BFResourceManager::Reset();
    std::filesystem::remove_all(m_Base);
  }
  void Write(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    // Binary mode and the string's own length keep every byte, including NUL and line ends.
    std::ofstream(file, std::ios::binary) << content;
  }
  std::filesystem::path m_Base;
  std::filesystem::path m_Root;
};

TEST_F(ResourceManagerTest, ProvidersAreAskedInOrderOncePerClassAndKindFourNever) {
  Write(m_Root / "Data/shared.txt", "from the engine");
  BFResourceManager::Init();
  ASSERT_EQ(BFResourceManager::ProviderCount(), 1);
  ASSERT_NE(BFResourceManager::GetProvider<BFResourcesProvider>(), nullptr);
  // The provider added by Init comes first in the list, so it is asked before the fakes.
  EXPECT_EQ(BFResourceManager::GetProviderAt(0)->Kind(), 5);

  auto second = std::make_shared<FakeProvider<1>>(3);
  second->Answers["Data/shared"] = std::make_shared<BFTextAsset>("Data/shared", "from the fake");
  second->Answers["Only/Fake"] = std::make_shared<BFTextAsset>("Only/Fake", "fake only");
  // A template the engine has freed is no answer: the next provider is asked.
  second->Answers["Dead/Template"] = std::make_shared<BFTemplateAsset>("Dead/Template", nullptr);
  auto duplicate = std::make_shared<FakeProvider<1>>(3);
  // Kind 4 is accepted into the list and counted, but is passed over when loading. Its entries say
  // never, so a wrong question would show in the loaded text.
  auto disabled = std::make_shared<FakeProvider<2>>(4);
  disabled->Answers["Only/Fake"] = std::make_shared<BFTextAsset>("Only/Fake", "never");
  disabled->Answers["Dead/Template"] = std::make_shared<BFTextAsset>("Dead/Template", "never");
  auto third = std::make_shared<FakeProvider<3>>(6);
  third->Answers["Dead/Template"] = std::make_shared<BFTextAsset>("Dead/Template", "third");
  BFResourceManager::AddProvider(second);
  BFResourceManager::AddProvider(duplicate);
  BFResourceManager::AddProvider(disabled);
  BFResourceManager::AddProvider(third);
  // The four are the engine's provider, second, disabled and third, so valid positions run from 0
  // to 3.
  ASSERT_EQ(BFResourceManager::ProviderCount(), 4) << "a second provider of one class is not added";
  EXPECT_EQ(BFResourceManager::GetProvider<FakeProvider<1>>(), second);
  EXPECT_EQ(second->AsyncHost(), BFResourceManager::AsyncHost());
  EXPECT_EQ(duplicate->AsyncHost(), nullptr) << "a refused provider is not handed the host";
  EXPECT_EQ(BFResourceManager::GetProviderAt(4), nullptr);
  EXPECT_EQ(BFResourceManager::GetProviderAt(-1), nullptr);

  auto shared = BFResourceManager::LoadAs<BFTextAsset>("Data/shared");
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Text(), "from the engine");
  EXPECT_TRUE(second->Asked.empty()) << "later providers are not asked once one answered";

  ScopedLogCapture capture;
  auto fake = BFResourceManager::LoadAs<BFTextAsset>("Only/Fake");
  ASSERT_NE(fake, nullptr);
  EXPECT_EQ(fake->Text(), "fake only");
  // The engine's provider has nothing, second answers with the dead template, disabled is skipped,
  // and third supplies the text.
  auto fallback = BFResourceManager::LoadAs<BFTextAsset>("Dead/Template");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->Text(), "third");
  EXPECT_EQ(BFResourceManager::Load("Nowhere/At/All"), nullptr);
  EXPECT_TRUE(disabled->Asked.empty());

  // Asynchronous loads start in every provider that may be asked, in list order.
  std::vector<std::string> answers;
  BFResourceManager::LoadAsync("Data/shared", BFAssetKind::Text, [&](BFResourcePtr asset) {
    auto text = std::dynamic_pointer_cast<BFTextAsset>(asset);
    answers.push_back(text ? text->Text() : "none");
  });
  // The callback runs once per provider asked, not once per load: second gives its text, third has
  // no such entry and gives none, disabled is left out, and the engine's answer is still to come.
  // A caller has to expect several calls, some with null.
  EXPECT_EQ(answers, (std::vector<std::string>{"from the fake", "none"}))
      << "the fakes answer at once, the engine later";
  engine().Tick();
  EXPECT_EQ(answers, (std::vector<std::string>{"from the fake", "none", "from the engine"}));
  EXPECT_TRUE(disabled->AsyncAsked.empty());
  EXPECT_EQ(third->AsyncAsked, std::vector<std::string>{"Data/shared"});
}

TEST_F(ResourceManagerTest, TypedLoadsGiveNoneForAssetsOfAnotherKind) {
  int builds = 0;
  // The builder counts its runs, which is how the end of the test tells a reused template from a
  // rebuilt one. The counter is captured by reference, so it must outlive the loads.
  engine::Resources::RegisterTemplate("Prefab/Common/GamePropertyData", [&builds](GameObject& root) {
    ++builds;
    root.CreateChild("part");
  });
  // The length is given because the text ends in a NUL; without it the string would stop there and
  // hold 8 bytes, not 9.
  Write(m_Root / "Exteral Resources/Tag/Binary/TagRoot", std::string("\x07TagRoot\x00", 9));
  BFResourceManager::Init();

  auto asTemplate = BFResourceManager::LoadAs<BFTemplateAsset>("Prefab/Common/GamePropertyData");
  ASSERT_NE(asTemplate, nullptr);
  EXPECT_EQ(asTemplate->Get()->Name(), "GamePropertyData");
  // Compares the pointers, so the second load must find the asset that asTemplate still holds.
  EXPECT_EQ(BFResourceManager::Load("Prefab/Common/GamePropertyData"), asTemplate)
      << "the untyped load finds the template too, as the same asset while it is held";

  auto bytes = BFResourceManager::LoadAs<BFTextAsset>("Exteral Resources/Tag/Binary/TagRoot");
  ASSERT_NE(bytes, nullptr);
  ASSERT_EQ(bytes->Bytes().size(), 9u);
  EXPECT_EQ(bytes->Bytes()[0], 7);
  EXPECT_EQ(bytes->Bytes()[8], 0) << "binary files keep every byte";
  EXPECT_EQ(std::dynamic_pointer_cast<BFTextAsset>(BFResourceManager::Load("Exteral Resources/Tag/Binary/TagRoot"))
                ->Text()
                .size(),
            9u);

  ScopedLogCapture capture;
  // Both paths exist and load under their own type. Asking for the other type gives null, not an
  // asset of the wrong class.
  EXPECT_EQ(BFResourceManager::LoadAs<BFTextAsset>("Prefab/Common/GamePropertyData"), nullptr);
  EXPECT_EQ(BFResourceManager::LoadAs<BFTemplateAsset>("Exteral Resources/Tag/Binary/TagRoot"), nullptr);

  // Idle templates are freed, held ones stay.
  BFResourceManager::UnloadIdleAssets();
  EXPECT_NE(asTemplate->Get(), nullptr);
  // The template counts as held as long as this pointer exists, so it must be let go before the
  // second unload can free it.
  asTemplate.reset();
  BFResourceManager::UnloadIdleAssets();
  ASSERT_NE(BFResourceManager::LoadAs<BFTemplateAsset>("Prefab/Common/GamePropertyData"), nullptr);
  // One build comes from the first load and one from the load after the unload; the untyped load
  // and the mismatched text load in between caused none.
  EXPECT_EQ(builds, 2) << "the freed template is built again on the next load";
}

TEST_F(ResourceManagerTest, BackslashTablePathsResolveLikeSlashes) {
  Write(m_Root / "Exteral Resources/Tag/Binary/TagRoot_S", "strings");
  Write(m_Root / "Assets/Exteral Resources/Tag/TagRoot_StageCategory.txt", "stages");
  BFResourceManager::Init();
  // The path mixes both separators, as happens when a folder with slashes is joined to a file name
  // by a backslash.
  auto strings = BFResourceManager::LoadAs<BFTextAsset>("Exteral Resources/Tag/Binary\\TagRoot_S");
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(strings->Text(), "strings");
  // This path keeps its Assets folder and its extension, and is looked up below the content root
  // exactly like that.
  auto stages = BFResourceManager::LoadAs<BFTextAsset>("Assets\\Exteral Resources\\Tag\\TagRoot_StageCategory.txt");
  ASSERT_NE(stages, nullptr);
  EXPECT_EQ(stages->Text(), "stages");

  std::string async;
  // The asynchronous load has to convert the separators in the same way. The string stays empty if
  // the asset is missing or is not text, and the check then fails.
  BFResourceManager::LoadAsync("Exteral Resources/Tag/Binary\\TagRoot_S", BFAssetKind::Text, [&](BFResourcePtr a) {
    if (auto text = std::dynamic_pointer_cast<BFTextAsset>(a)) async = text->Text();
  });
  engine().Tick();
  EXPECT_EQ(async, "strings");
}

TEST_F(ResourceManagerTest, NamesFromTableDataThatLeaveTheContentRootAreRefusedWithOneLogLine) {
  // These files lie beside the content folder. They exist on disk, so for a path that leads to
  // them a null result means refused and not merely missing.
  Write(m_Base / "secret.txt", "secret");
  Write(m_Base / "secret", "secret");
  Write(m_Root / "Exteral Resources/Tag/Binary/TagRoot_/secret", "inside: not a way out");
  BFResourceManager::Init();
  // Category and stage file paths are the folder, a backslash and the set name joined to a name
  // read from the root file.
  auto categoryFile = [](const std::string& name) { return "Exteral Resources/Tag/Binary\\TagRoot_" + name; };
  struct Case {
    std::string path;
    const char* why;
  };
  // In the row with x, TagRoot_x is the fourth folder below the content root; five steps up end in
  // the base folder, where secret.txt lies. The absolute rows strip the root and put one separator
  // back in front. The NUL row gives its length of 2 so that the NUL stays in the string.
  const Case refused[] = {
      {categoryFile("/../../../../secret"), "climbs out with .."},
      {categoryFile("\\..\\..\\..\\..\\secret"), "climbs out with backslashes"},
      {categoryFile("x/../../../../../secret.txt"), "a .. after a folder"},
      {"/" + (m_Base / "secret.txt").relative_path().string(), "absolute"},
      {"\\" + (m_Base / "secret.txt").relative_path().string(), "absolute with a backslash"},
      {"C:\\secret.txt", "drive letter"},
      {categoryFile(std::string("a\0", 2) + "/secret"), "NUL"},
      {"Exteral Resources/Tag/Binary/Stage/Stage_../../../../../secret", "stage name"},
  };
  for (const Case& c : refused) {
    // A new capture for each row starts its counts at zero.
    ScopedLogCapture capture;
    EXPECT_EQ(BFResourceManager::Load(c.path), nullptr) << c.why;
    EXPECT_EQ(BFResourceManager::LoadAs<BFTextAsset>(c.path), nullptr) << c.why;
    EXPECT_EQ(capture.Lines().size(), 2u) << c.why << ": one line per load, and no second 'not found' line";
    // Equal to the total number of lines, so both lines are errors and nothing was logged at
    // another level.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u) << c.why;
    EXPECT_TRUE(capture.Contains("refused")) << c.why;
  }
  // A name that only looks like a way out stays inside the content root.
  auto inside = BFResourceManager::LoadAs<BFTextAsset>(categoryFile("/secret"));
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->Text(), "inside: not a way out");

  // The asynchronous form ends as a failed load, after one log line.
  ScopedLogCapture capture;
  int calls = 0;
  // Starts out non-null, so the null found at the end must have come from the callback.
  BFResourcePtr answer = std::make_shared<BFTextAsset>("placeholder", "");
  BFResourceManager::LoadAsync(categoryFile("/../../../../secret"), BFAssetKind::Text, [&](BFResourcePtr a) {
    ++calls;
    answer = a;
  });
  engine().Tick();
  // The second tick would reveal a callback that is repeated on a later frame.
  engine().Tick();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST_F(ResourceManagerTest, AsyncLoadsAreWatchedFrameByFrameOnAKeptHostObject) {
  Write(m_Root / "Tutorial/Tutorial_1.bytes", "tutorial");
  // The builder does nothing, since the test needs only the name of the template's root object.
  engine::Resources::RegisterTemplate("Prefab/Common/ResourceCacheInitializer", [](GameObject&) {});
  BFResourceManager::Init();
  auto host = std::dynamic_pointer_cast<BFResourceAsyncHost>(BFResourceManager::AsyncHost());
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->HostObject(), nullptr);
  EXPECT_EQ(host->HostObject()->Name(), "Resources Process");
  EXPECT_EQ(host->HostObject()->GetScene(), &engine().KeptScene()) << "survives scene loads";
  EXPECT_NE(host->Loader(), nullptr);
  // Counted after the first Init, so the second one must not create another host object.
  std::size_t objects = engine().CountObjects();
  BFResourceManager::Init();
  EXPECT_EQ(BFResourceManager::AsyncHost(), host) << "one host per process";
  EXPECT_EQ(engine().CountObjects(), objects);
  // A host whose object was destroyed gets a new one at the next Init.
  engine::Object::DestroyImmediate(host->HostObject());
  ASSERT_EQ(host->Loader(), nullptr);
  BFResourceManager::Init();
  ASSERT_NE(host->Loader(), nullptr);
  EXPECT_EQ(BFResourceManager::AsyncHost(), host);

  std::vector<std::string> calls;
  // Builds a callback that records its label together with what arrived. The label is captured by
  // value because the callback runs after note has returned, while calls is captured by reference
  // and must outlive the ticks.
  auto note = [&calls](const char* what) {
    return [&calls, what](BFResourcePtr asset) {
      std::string got = "none";
      if (auto text = std::dynamic_pointer_cast<BFTextAsset>(asset)) got = text->Text();
      if (auto tmpl = std::dynamic_pointer_cast<BFTemplateAsset>(asset)) got = tmpl->Get()->Name();
      calls.push_back(std::string(what) + ":" + got);
    };
  };
  BFResourceManager::LoadAsync("Tutorial/Tutorial_1", BFAssetKind::Text, note("text"));
  BFResourceManager::LoadAsync("Prefab/Common/ResourceCacheInitializer", BFAssetKind::Any, note("any"));
  BFResourceManager::LoadAsync("Tutorial/Tutorial_9", BFAssetKind::Text, note("missing"));
  EXPECT_TRUE(calls.empty()) << "nothing is called back within the call";
  ScopedLogCapture capture;
  engine().Tick();
  // One tick finishes all three, in the order they were requested. The missing file is reported in
  // its turn, with null.
  EXPECT_EQ(calls, (std::vector<std::string>{"text:tutorial", "any:ResourceCacheInitializer", "missing:none"}));
  engine().Tick();
  engine().Tick();
  EXPECT_EQ(calls.size(), 3u) << "each callback runs once";

  // An operation that is no resource request ends without a call.
  auto other = std::make_shared<engine::AsyncOperation>();
  int otherCalls = 0;
  host->Track(other, [&](BFResourcePtr) { ++otherCalls; });
  // Ticked once while unfinished and twice after completion, so the host has seen both states
  // before the count is checked.
  engine().Tick();
  other->Complete(true);
  engine().Tick();
  engine().Tick();
  EXPECT_EQ(otherCalls, 0);
}

// ---------------------------------------------------------------------------------------------

TEST(AssetPathTest, ToResourcePathRows) {
  // An empty project string means that no project folder is cut from the front of the path.
  struct Case {
    const char* path;
    const char* project;
    const char* expected;
  };
  // A segment named exactly Resources drops itself, all before it and the extension:
  // Resources/UI/Icon.png becomes UI/Icon. Without such a segment the extension stays, and
  // Tag/Data.txt gets Assets/ in front. A path without an extension gets no prefix, nor does one
  // that lies inside the project folder but outside Assets, which only loses its leading slash.
  const Case cases[] = {
      {"", "", ""},
      // The shipped roots pass unchanged: "Exteral Resources" is one segment, not "Resources".
      {"Exteral Resources/Tag/Binary/TagRoot", "", "Exteral Resources/Tag/Binary/TagRoot"},
      {"Assets/Exteral Resources/Tag/TagRoot.txt", "", "Assets/Exteral Resources/Tag/TagRoot.txt"},
      {"Assets\\Exteral Resources\\Tag\\TagRoot.txt", "", "Assets/Exteral Resources/Tag/TagRoot.txt"},
      {"Resources/UI/Icon.png", "", "UI/Icon"},
      {"Assets/Resources/Prefab/Common/GamePropertyData.prefab", "", "Prefab/Common/GamePropertyData"},
      {"Tag/Data.txt", "", "Assets/Tag/Data.txt"},
      {"/Tag/Data.txt", "", "Assets/Tag/Data.txt"},
      {"Assets/Resources/Prefab/A", "", "Prefab/A"},
      {"Resources/Prefab/A", "", "Prefab/A"},
      {"Assets/Tag/Root", "", "Assets/Tag/Root"},
      {"Tag/Root.", "", "Tag/Root."},
      {"/proj/Assets/Resources/UI/a.png", "/proj/", "UI/a"},
      {"/proj/Assets/Tag/x.txt", "/proj/", "Assets/Tag/x.txt"},
      {"/proj/Other/x.txt", "/proj/", "proj/Other/x.txt"},
      {"/proj/Assets/Resources/Prefab/A", "/proj/", "Prefab/A"},
      {"/proj/Assets/Tag/Root", "/proj/", "Assets/Tag/Root"},
      {"Resources/UI/Icon.png", "/proj/", "UI/Icon"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BFAssetPath::ToResourcePath(c.path, c.project), c.expected) << c.path << " with " << c.project;
  }
  // Only one slash is removed, and only at the front.
  EXPECT_EQ(BFAssetPath::TrimLeadingSlash("//a"), "/a");
  EXPECT_EQ(BFAssetPath::TrimLeadingSlash("a/"), "a/");
  EXPECT_TRUE(BFAssetPath::Contains({"a", "Resources"}, "Resources"));
  // Whole segments are compared, so the trailing blank makes this a different name.
  EXPECT_FALSE(BFAssetPath::Contains({"a", "Resources "}, "Resources"));
}

TEST(AssetPathTest, ReplaceFileNameKeepsFolderAndExtension) {
  // Backslashes come back as slashes, and the extension of the old name is carried over to the new
  // one.
  EXPECT_EQ(BFFileUtil::ReplaceFileName("Assets\\Exteral Resources\\Tag\\TagRoot.txt", "TagRoot_S"),
            "Assets/Exteral Resources/Tag/TagRoot_S.txt");
  EXPECT_EQ(BFFileUtil::ReplaceFileName("TagRoot.txt", "Other"), "Other.txt");
  // The dot belongs to the folder, so the file counts as having no extension and none is added.
  EXPECT_EQ(BFFileUtil::ReplaceFileName("a.b/TagRoot", "Other"), "a.b/Other");
  // The double slash is part of the expected result; the flag decides whether the Assets part is
  // put in front.
  EXPECT_EQ(BFAppPath::ResourcePathOf("UI/a", true), "/Assets//Resources/UI/a");
  EXPECT_EQ(BFAppPath::ResourcePathOf("UI/a", false), "/Resources/UI/a");
}

}  // namespace
