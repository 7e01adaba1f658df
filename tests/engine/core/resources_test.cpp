/*
 * Tests how content is loaded and how object trees are copied: templates made by registered
 * builder functions, copies from Object::Instantiate, path checks, file reads, and requests that
 * finish on a later frame. The fixture gives the engine a content root in a temporary folder.
 * Tests write files there or register builders, load through the static Resources calls, and step
 * frames with Tick or RunFrames to see hooks run and requests complete. Refused loads give null or
 * an empty result, with the reason checked in the captured log. Templates stay inactive outside
 * the scene, and their copies are what runs.
 */
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/atomic_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Holds one member of each sort a copy has to handle: a plain value, a container, a reference into
// the copied tree and one out of it. m_Updates shows whether the owner takes part in frames.
class Counter : public Cloneable<Counter> {
 public:
  int m_Count = 0;
  std::vector<int> m_Values;
  Ref<GameObject> m_Inside;   // points into its own tree: follows the copy
  Ref<GameObject> m_Outside;  // points elsewhere: kept
  int m_Updates = 0;

 protected:
  void Update() override { ++m_Updates; }
  // Names the reference that must be redirected to the matching object of the copy. m_Outside is
  // not listed and keeps its target.
  VELMIRA_REFS(m_Inside);
};

class ResourcesTest : public EngineTest {
 protected:
  ResourcesTest() {
    // The process id and the test name keep test processes that run at the same time out of each
    // other's files.
    m_Root =
        std::filesystem::path(::testing::TempDir()) / ("velmira_resources_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_Root / "Data");
    engine().GetResources().SetContentRoot(m_Root);
  }
  // Runs before the base class is torn down, so the folder goes while the engine still exists.
  ~ResourcesTest() override { std::filesystem::remove_all(m_Root); }
  void Write(const std::string& relative, const std::string& content) {
    // The folder must already exist, since a stream does not create it; the constructor makes
    // Data. Binary mode keeps the bytes as given, and the temporary stream closes at the end of
    // the statement, so a load on the next line sees the full content.
    std::ofstream(m_Root / relative, std::ios::binary) << content;
  }
  std::filesystem::path m_Root;
};

}  // namespace

TEST_F(ResourcesTest, InstantiatedCopiesAreIndependentOfTheTemplate) {
  GameObject* outside = GameObject::Create("outside");
  // The builder runs at the first Load, not here, so whatever it captures must still be alive
  // then.
  Resources::RegisterTemplate("Prefab/UI/Thing", [outside](GameObject& root) {
    auto* c = root.AddComponent<Counter>();
    c->m_Count = 7;
    c->m_Values = {1, 2};
    c->m_Inside = Ref<GameObject>(root.CreateChild("part"));
    c->m_Outside = Ref<GameObject>(outside);
    root.GetTransform()->SetLocalPosition({1, 2, 3});
  });
  // Backslashes find the template registered with forward slashes, and the last part of the path
  // becomes its name.
  GameObject* tmpl = Resources::Load("Prefab\\UI\\Thing");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(tmpl->Name(), "Thing");
  EXPECT_TRUE(tmpl->IsTemplate());
  EXPECT_FALSE(tmpl->ActiveInHierarchy());
  EXPECT_EQ(Resources::Load("Prefab/UI/Thing"), tmpl) << "built once";

  GameObject* a = Object::Instantiate(tmpl);
  GameObject* b = Object::Instantiate(tmpl);
  auto* ca = a->GetComponent<Counter>();
  // Changes a value, a container and a child of one copy. The template and the other copy must
  // show none of it, which a shared container or child would.
  ca->m_Count = 99;
  ca->m_Values.push_back(3);
  a->GetTransform()->Find("part")->GetGameObject()->SetName("renamed");

  auto* ct = tmpl->GetComponent<Counter>();
  auto* cb = b->GetComponent<Counter>();
  EXPECT_EQ(a->Name(), "Thing(Clone)");
  EXPECT_EQ(ct->m_Count, 7);
  EXPECT_EQ(cb->m_Count, 7);
  EXPECT_THAT(ct->m_Values, ::testing::ElementsAre(1, 2));
  EXPECT_EQ(tmpl->GetTransform()->Find("part")->GetGameObject()->Name(), "part");
  EXPECT_EQ(cb->m_Inside.Get(), b->GetTransform()->Find("part")->GetGameObject()) << "remapped into the copy";
  EXPECT_EQ(cb->m_Outside.Get(), outside) << "references out of the tree are kept";
  EXPECT_NEAR(b->GetTransform()->Position().z, 3, 1e-5);

  engine().RunFrames(2);
  EXPECT_EQ(ca->m_Updates, 2);
  EXPECT_EQ(ct->m_Updates, 0) << "templates never update";

  Resources::Unload("Prefab/UI/Thing");
  // Two frames ran before the unload and this is the third, so a copy that still runs stands at 3.
  engine().Tick();
  EXPECT_EQ(ca->m_Updates, 3) << "copies outlive the template";
}

TEST_F(ResourcesTest, CopyOfALiveObjectRunsItsOwnHooks) {
  GameObject* original = GameObject::Create("orig");
  original->AddComponent<Recorder>(&m_Log, "r");
  original->CreateChild("off")->SetActive(false);
  // Drops the hooks of the original, so the entries that follow come from the copy.
  m_Log.clear();
  GameObject* copy = Object::Instantiate(original, original->GetTransform());
  // Awake and OnEnable run inside Instantiate, before any frame. The inactive child is copied as
  // inactive.
  EXPECT_THAT(m_Log, ::testing::ElementsAre("r.Awake", "r.OnEnable"));
  EXPECT_EQ(copy->Parent(), original);
  EXPECT_FALSE(copy->GetTransform()->Find("off")->GetGameObject()->ActiveSelf());
  // The copy took over the name "r" and the log, so it needs a name of its own to be told apart
  // below.
  copy->GetComponent<Recorder>()->m_Name = "copy";
  Object::Destroy(copy);
  m_Log.clear();
  engine().Tick();
  // The log was cleared after Destroy, so the copy's last hooks run during the frame, after the
  // original's LateUpdate. The copy gets no Start or Update.
  EXPECT_THAT(m_Log, ::testing::ElementsAre("r.Start", "r.Update", "r.LateUpdate", "copy.OnDisable", "copy.OnDestroy"))
      << "the original is untouched by the copy's destruction";
}

TEST_F(ResourcesTest, UnknownTemplateOrFailingBuilderGiveNothing) {
  ScopedLogCapture capture;
  EXPECT_EQ(Resources::Load("Prefab/Missing"), nullptr);
  Resources::RegisterTemplate("Prefab/Broken", [](GameObject&) { throw std::runtime_error("bad template"); });
  EXPECT_EQ(Resources::Load("Prefab/Broken"), nullptr);
  EXPECT_TRUE(capture.Contains("bad template"));
  EXPECT_EQ(Object::Instantiate(nullptr), nullptr);

  // A Clone that returns null means that the component cannot be copied. Instantiate leaves it
  // out, logs that, and still copies the rest of the object.
  struct Uncopyable : Component {
    std::unique_ptr<int> m_Owned = std::make_unique<int>(1);
    std::unique_ptr<Component> Clone() const override { return nullptr; }
  };
  GameObject* original = GameObject::Create("owner");
  original->AddComponent<Uncopyable>();
  original->AddComponent<Plain>();
  GameObject* copy = Object::Instantiate(original);
  EXPECT_EQ(copy->GetComponent<Uncopyable>(), nullptr);
  EXPECT_NE(copy->GetComponent<Plain>(), nullptr);
  EXPECT_TRUE(capture.Contains("has no copy"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheContentRootAreRefused) {
  struct Case {
    const char* path;
    std::optional<std::string> normalized;
  };
  // Refused are paths that climb out, absolute paths, drive letters with or without a slash,
  // network shares and the empty path. For example, "a/../../x" goes one level down and two up, so
  // it ends above the root. "..name" is an ordinary name: two dots count when they are the whole
  // segment.
  const Case cases[] = {
      {"..", std::nullopt},
      {"/etc/passwd", std::nullopt},
      {"a/../../x", std::nullopt},
      {"C:\\x", std::nullopt},
      {"c:x", std::nullopt},
      {"\\\\server\\share", std::nullopt},
      {"Data\\..\\..\\secret", std::nullopt},
      {"", std::nullopt},
      {"Prefab\\UI\\X", "Prefab/UI/X"},
      {"Data/..name/ok", "Data/..name/ok"},
      {"Data/a.b", "Data/a.b"},
  };
  for (const Case& c : cases) {
    ScopedLogCapture capture;
    EXPECT_EQ(NormalizeResourcePath(c.path), c.normalized) << c.path;
    // A refusal logs exactly one error and an accepted path logs none.
    EXPECT_EQ(capture.Count(LogLevel::Error), c.normalized ? 0u : 1u) << c.path;
  }
  // A refused path never reaches the file system, even when the file exists.
  std::filesystem::create_directories(m_Root / "inside");
  Write("outside.txt", "secret");
  // The root moves one level down, which puts outside.txt just above it. Both loads below would
  // find that file if the path check let them through.
  engine().GetResources().SetContentRoot(m_Root / "inside");
  ScopedLogCapture capture;
  EXPECT_EQ(Resources::LoadText("../outside"), std::nullopt);
  EXPECT_EQ(Resources::LoadText((m_Root / "outside.txt").string()), std::nullopt);
  EXPECT_TRUE(capture.Contains("refused"));
}

TEST_F(ResourcesTest, AssetsAreFoundAsGivenThenWithKnownExtensions) {
  // The exact name wins over one with an extension added, and .json is tried before .bytes. The
  // losing files hold other text, so a wrong order shows in the result.
  Write("Data/plain", "as given");
  Write("Data/plain.txt", "shadowed");
  Write("Data/table.json", "{}");
  Write("Data/table.bytes", "shadowed by .json");
  // The length is given because the data starts with a zero byte, at which a plain C string would
  // end.
  Write("Data/blob.bytes", std::string("\x00\x01\xff", 3));
  EXPECT_EQ(Resources::LoadText("Data/plain"), "as given");
  EXPECT_EQ(Resources::LoadText("Data\\table"), "{}");
  auto bytes = Resources::LoadBytes("Data/blob");
  ASSERT_TRUE(bytes);
  EXPECT_THAT(*bytes, ::testing::ElementsAre(0x00, 0x01, 0xff));
  ScopedLogCapture capture;
  EXPECT_EQ(Resources::LoadText("Data/none"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("Data"), std::nullopt) << "a folder is not an asset";
  EXPECT_TRUE(capture.Contains("not found"));
}

TEST_F(ResourcesTest, OnlyRegularFilesWithinTheCapAreRead) {
  Write("Data/plain.txt", "as written");
  Write("Data/empty.txt", "");
  std::filesystem::create_directory(m_Root / "Data/folder");
  // Nothing ever writes to this FIFO, so a reader that opened it in the usual blocking way would
  // hang the test.
  ASSERT_EQ(::mkfifo((m_Root / "Data/fifo").c_str(), 0600), 0);
  Write("Data/huge.bytes", "x");
  // One byte over the cap here and exactly the cap below, to check both sides of the limit.
  // Resizing sets the length without the test having to write that much data.
  std::filesystem::resize_file(m_Root / "Data/huge.bytes", kMaxReadFileBytes + 1);
  Write("Data/full.bytes", "x");
  std::filesystem::resize_file(m_Root / "Data/full.bytes", kMaxReadFileBytes);
  const std::string tooLarge = fmt::format("holds {} bytes, more than any file the game reads ({} at most)",
                                           kMaxReadFileBytes + 1, kMaxReadFileBytes);
  struct Case {
    const char* file;
    FileRead::Fault fault;
    std::string error;
  };
  // An empty file is a success without bytes, so a failure has to be told by the fault and not by
  // the size. A path that continues below a plain file counts as missing, like a name that is not
  // there.
  const Case cases[] = {
      {"Data/plain.txt", FileRead::Fault::None, ""},
      {"Data/empty.txt", FileRead::Fault::None, ""},
      {"Data/full.bytes", FileRead::Fault::None, ""},
      {"Data/none", FileRead::Fault::Missing, "does not exist"},
      {"Data/plain.txt/below", FileRead::Fault::Missing, "does not exist"},
      {"Data/folder", FileRead::Fault::NotAFile, "is a folder, not a file"},
      // Opened without waiting for a writer, then refused.
      {"Data/fifo", FileRead::Fault::NotAFile, "is not a regular file (a pipe, a device or a socket)"},
      {"Data/huge.bytes", FileRead::Fault::TooLarge, tooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    FileRead read = ReadRegularFile(m_Root / c.file);
    EXPECT_EQ(read.fault, c.fault);
    EXPECT_EQ(read.error, c.error);
    // The conversion to bool must agree with the fault, since callers may test either.
    EXPECT_EQ(static_cast<bool>(read), c.fault == FileRead::Fault::None);
    if (!read) {
      EXPECT_TRUE(read.bytes.empty());
    }
    // The saves' reader refuses the same files, without waiting on the FIFO either.
    std::vector<char> bytes;
    EXPECT_EQ(AtomicFile::Read(m_Root / c.file, bytes).Ok(), c.fault == FileRead::Fault::None);
  }
  EXPECT_EQ(ReadRegularFile(m_Root / "Data/plain.txt").bytes, "as written");
  EXPECT_EQ(ReadRegularFile(m_Root / "Data/full.bytes").bytes.size(), kMaxReadFileBytes);
  EXPECT_EQ(ReadRegularFile("/dev/null").fault, FileRead::Fault::NotAFile) << "a device";

  // The content's loads: a FIFO is no asset, a file over the cap is refused with the same words.
  ScopedLogCapture capture;
  EXPECT_EQ(Resources::LoadBytes("Data/fifo"), std::nullopt);
  EXPECT_TRUE(capture.Contains("not found"));
  // The name without its extension leads to huge.bytes, and the message gives the full path of the
  // file that was found.
  EXPECT_EQ(Resources::LoadBytes("Data/huge"), std::nullopt);
  EXPECT_EQ(Resources::LoadText("Data/huge.bytes"), std::nullopt);
  EXPECT_TRUE(capture.Contains((m_Root / "Data/huge.bytes").string() + "' " + tooLarge));
  // Three loads fail above, but two errors are expected in all.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
}

TEST_F(ResourcesTest, AsyncLoadsCompleteOnTheNextFrame) {
  Write("Data/note.txt", "hello");
  Resources::RegisterTemplate("Prefab/T", [](GameObject& root) { root.AddComponent<Plain>(); });
  auto text = Resources::LoadTextAsync("Data/note");
  auto bytes = Resources::LoadBytesAsync("Data/note");
  auto tmpl = Resources::LoadAsync("Prefab/T");
  ScopedLogCapture capture;
  auto missing = Resources::LoadTextAsync("Data/missing");
  // The file exists, yet the request must stay unfinished with no progress until a frame runs, so
  // callers see the same order whatever the load finds.
  EXPECT_FALSE(text->IsDone());
  EXPECT_EQ(text->Progress(), 0.0f);
  engine().Tick();
  EXPECT_TRUE(text->IsDone());
  EXPECT_EQ(text->Text(), "hello");
  // The same file loaded as bytes: "hello" has five, with no terminator added.
  EXPECT_EQ(bytes->Bytes().size(), 5u);
  ASSERT_NE(tmpl->Template(), nullptr);
  EXPECT_NE(tmpl->Template()->GetComponent<Plain>(), nullptr);
  // A failed request is also done, so code that waits for IsDone does not wait forever and has to
  // ask Failed as well.
  EXPECT_TRUE(missing->IsDone());
  EXPECT_TRUE(missing->Failed());
  Resources::Unload("Prefab/T");
  EXPECT_EQ(tmpl->Template(), nullptr) << "the request does not keep a freed template";
}

TEST_F(ResourcesTest, TemplatesCannotBeDestroyedOrJoinedToScenes) {
  Resources::RegisterTemplate("Prefab/T", [](GameObject& root) { root.CreateChild("c"); });
  GameObject* tmpl = Resources::Load("Prefab/T");
  GameObject* live = GameObject::Create("live");
  ScopedLogCapture capture;
  Object::Destroy(tmpl);
  Object::DestroyImmediate(tmpl);
  EXPECT_FALSE(live->SetParent(tmpl));
  EXPECT_FALSE(tmpl->GetTransform()->Find("c")->GetGameObject()->SetParent(live));
  // One error for each of the four refused calls: two ways to destroy the template, a live object
  // moved under it, and a child of it moved under a live object.
  EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
  // The same pointer comes back, so the template was still registered after the refusals.
  EXPECT_EQ(Resources::Load("Prefab/T"), tmpl);
}

TEST_F(ResourcesTest, ABuilderThrowingAnythingFailsItsLoadAndNothingElse) {
  Write("Data/after.txt", "still here");
  Resources::RegisterTemplate("Prefab/Odd", [](GameObject& root) {
    // Adds a child before the throw, so the failed build leaves a half-made tree to get rid of.
    root.CreateChild("part");
    // An int does not derive from std::exception, so a handler for that type alone would let it
    // through.
    throw 42;
  });
  ScopedLogCapture capture;
  EXPECT_EQ(Resources::Load("Prefab/Odd"), nullptr);
  EXPECT_TRUE(capture.Contains("non-standard"));

  // The failing request is queued ahead of the text load, so an exception that broke off the queue
  // would leave the second one unfinished.
  auto odd = Resources::LoadAsync("Prefab/Odd");
  auto after = Resources::LoadTextAsync("Data/after");
  auto* counter = GameObject::Create("c")->AddComponent<Recorder>(&m_Log, "c");
  engine().Tick();
  EXPECT_TRUE(odd->IsDone());
  EXPECT_TRUE(odd->Failed());
  EXPECT_EQ(odd->Template(), nullptr);
  EXPECT_EQ(after->Text(), "still here") << "the loads after a failed one still complete";
  EXPECT_TRUE(counter->IsActiveAndEnabled());
  // The frame that handled the failure must still go on to the components' updates.
  EXPECT_THAT(m_Log, ::testing::Contains("c.Update"));
}
