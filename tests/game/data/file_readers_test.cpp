// Every reader of a file the game or its tools read whole reads a regular file only, and none
// larger than the shared cap: a folder, a FIFO (never waited on) or an oversized file is refused
// and named.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/app/input_script.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/resources.h"
#include "game/data/binary_stream.h"
#include "game/data/property/property_overrides.h"
#include "game/data/record_reflection.h"
#include "game/data/resource_manager.h"
#include "game/data/string_table.h"
#include "game/data/text_table.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives an empty string when the file cannot be opened.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a temporary folder that doubles as the content root, so that the readers taking
// plain paths and those looking names up under the root see the same files.
class FileReadersTest : public engine::testing::EngineTest {
 protected:
  // The resource manager is reset before Init, so nothing an earlier test loaded is carried over.
  // Process id and test name make the folder unique among runs and tests.
  FileReadersTest() {
    BFTagTypeRegistry::Init();
    BFResourceManager::Reset();
    BFResourceManager::Init();
    m_Root = fs::path(::testing::TempDir()) / ("velmira_readers_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_Root);
    engine().GetResources().SetContentRoot(m_Root);
  }
  // Resets the shared manager again, so the next test does not start with resources from a folder
  // that is about to go.
  ~FileReadersTest() override {
    BFResourceManager::Reset();
    fs::remove_all(m_Root);
  }
  fs::path m_Root;
};

// What the reader said when it refused the file; empty when it read it.
using Read = std::function<std::string(const fs::path&)>;

// Turns a throwing reader into one that returns its message; a normal return gives an empty
// string, which the test takes as "it read the file".
std::string Thrown(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

// What was logged at warning level and above while the body ran.
std::string Logged(const std::function<void()>& body) {
  std::vector<std::string> lines;
  // The line is a view, so the sink copies it into a string. The sink refers to the local list and
  // has to be removed before this function returns.
  const int sink = engine::AddLogSink([&](engine::LogLevel level, std::string_view line) {
    if (level >= engine::LogLevel::Warning) lines.emplace_back(line);
  });
  body();
  engine::RemoveLogSink(sink);
  std::string all;
  for (const std::string& line : lines) all += line + "\n";
  return all;
}

// Crosses 7 readers with 4 kinds of file, 28 combinations. The readers report failure in different
// ways, by exception, return value, problem list or log, so each lambda reduces its own to one
// string that is empty on success.
TEST_F(FileReadersTest, EachReaderReadsRegularFilesOnlyAndNoneOverTheCap) {
  const std::string content = VELMIRA_TEST_CONTENT_DIR;
  struct Reader {
    const char* name;
    // Must be valid input for its reader, because the regular-file case expects no message at all.
    std::string good;  // what it reads
    Read read;
    // Looks for a regular file by name: what is none is not found, rather than refused.
    bool findsRegularFilesOnly = false;
  };
  const Reader readers[] = {
      {"a binary table file", "any bytes",
       [](const fs::path& file) { return Thrown([&] { BFTagReadFileBytes(file.string()); }); }},
      {"a text table", Slurp(content + "/Assets/Exteral Resources/Tag/TagRoot_RouletteCategory.txt"),
       [](const fs::path& file) {
         // This reader can fail in three ways: by throwing, by returning no category, or by
         // listing problems. The first problem is used when nothing was thrown.
         BFTagTextReader reader;
         std::string said = Thrown([&] {
           if (!reader.ReadCategoryFile(file.string())) throw std::runtime_error("no category");
         });
         return said.empty() && !reader.Problems.empty() ? reader.Problems.front().ToString() : said;
       }},
      {"a string file", "{\n\t{\n\t\t513:{\n\t\t\t\"ENG\":`Sword`\n\t\t}\n\t}\n}\n",
       [](const fs::path& file) {
         BFTagStringTable table;
         table.Init(BFLanguageType::ENG, true, 0);
         return Thrown([&] {
           // A plain false becomes a message too. It differs from the refusals expected below, so
           // a file that was opened and merely failed to parse does not count as refused.
           if (!table.LoadTextFile(file.string())) throw std::runtime_error("does not parse");
         });
       }},
      {"a tuning file", "{}",
       [](const fs::path& file) {
         BFGamePropertyData data;
         std::vector<std::string> problems;
         LoadOverrides(file, data, &problems);
         return problems.empty() ? std::string() : problems.front();
       }},
      {"an input script", "quit\n",
       [](const fs::path& file) {
         engine::InputScriptParse parse = engine::LoadInputScript(file);
         return parse.ok ? std::string() : parse.error;
       }},
      {"the preferences", "{\"Seen\":{\"int\":1}}",
       [](const fs::path& file) {
         // Problems with the preferences show up in the log, so the log is captured. Reading the
         // value back adds a warning of its own if the file was skipped without a word.
         return Logged([&] {
           engine::Prefs prefs(file);
           if (prefs.GetInt("Seen") != 1) engine::LogWarning("the value was not read");
         });
       }},
      // The content's loads: tables through the manager, tutorials, tuning, atlas recipes, clips,
      // sounds.
      {"a content resource", "any bytes",
       [this](const fs::path& file) {
         // Resources are named relative to the content root, which the fixture set to m_Root.
         return Logged([&] { BFResourceManager::LoadAs<BFTextAsset>(fs::relative(file, m_Root).string()); });
       },
       true},
  };
  struct Kind {
    const char* name;
    std::function<void(const fs::path&, const std::string& good)> make;
    std::string says;  // empty: it reads
  };
  const Kind kinds[] = {
      {"a regular file", [](const fs::path& file, const std::string& good) { std::ofstream(file) << good; }, ""},
      {"a folder", [](const fs::path& file, const std::string&) { fs::create_directory(file); },
       "is a folder, not a file"},
      {"a FIFO", [](const fs::path& file, const std::string&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       "is not a regular file (a pipe, a device or a socket)"},
      {"a file over the cap",
       [](const fs::path& file, const std::string& good) {
         // Writes valid content first and then grows the file to one byte over the cap, so its
         // size is the reason to refuse it and the limit is tested at its edge.
         std::ofstream(file) << good;
         fs::resize_file(file, engine::kMaxReadFileBytes + 1);
       },
       fmt::format("holds {} bytes, more than any file the game reads ({} at most)", engine::kMaxReadFileBytes + 1,
                   engine::kMaxReadFileBytes)},
  };
  // Gives each combination a path of its own, file0 to file27, so a folder or FIFO made earlier is
  // not in the way.
  int n = 0;
  for (const Reader& reader : readers) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(fmt::format("{} as {}", reader.name, kind.name));
      const fs::path file = m_Root / fmt::format("file{}", n++);
      kind.make(file, reader.good);
      // Nothing opens the writing end of the FIFO, so a reader that opened it in the ordinary
      // blocking way would hang here instead of returning a message.
      const std::string said = reader.read(file);
      if (kind.says.empty()) {
        EXPECT_EQ(said, "");
        continue;
      }
      // Tests whether the expected message begins with "is ", which holds for the folder and the
      // FIFO. The oversized file's message begins with "holds": it is a regular file, so even a
      // lookup by name finds it and has to refuse it for its size.
      const bool notFound = reader.findsRegularFilesOnly && kind.says.rfind("is ", 0) == 0;
      EXPECT_NE(said.find(notFound ? std::string("not found") : kind.says), std::string::npos) << said;
      // A failed lookup names the relative path it was asked for, a refusal the full path.
      const std::string named = notFound ? fs::relative(file, m_Root).string() : file.string();
      EXPECT_NE(said.find(named), std::string::npos) << said << ": the file is named";
    }
  }
}

}  // namespace
