/*
 * Drives the table tool through its command entry point and judges it by exit code, printed text
 * and the files it leaves. The fixture writes a small text set into a folder made for the running
 * test; the tests compile it to binary, dump it back, or damage a file and look for the error that
 * names it. Run empties both output streams before it calls the tool, so a listing needed later
 * has to be copied out first. The broken-set cases search for exact strings in the fixture's
 * files, so the two have to change together.
 */
#include "game/data/table_tool.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/data/stage_records.h"
#include "game/data/tag_categories.h"
#include "game/data/text_table.h"
#include "tests/game/data/sample_records.h"

namespace {

// Keeps its records in plain lists, while SampleCategory also has maps with keys.
// DeclareTagMembers ties a member to the name it has in the files.
class ToolNoteCategory : public BFTagCategory {
  BF_TAG_CATEGORY(ToolNoteCategory, BFTagCategory, "ToolNoteCategory")

 public:
  ToolNoteCategory() : BFTagCategory("ToolNoteCategory") {}
  std::vector<std::shared_ptr<SampleItem>> Items;
  std::vector<std::string> Lines;
  static void DeclareTagMembers(BFTagMembers<ToolNoteCategory>& m) {
    m.Field("Items", &ToolNoteCategory::Items);
    m.Field("Lines", &ToolNoteCategory::Lines);
  }
};

namespace fs = std::filesystem;

// Binary mode leaves line ends as they are, so comparing two results compares the files byte for
// byte. A file that cannot be opened gives an empty string.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed at the end of
// the statement, before the tool runs again.
void Spit(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class TableToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The tool runs in this same process, so what is registered here is in place both for writing
    // the set and for the tool's reading.
    RegisterSampleRecords();
    BFTagTypeResolver::Register<ToolNoteCategory>();
    // The process id keeps two test programs running at once apart, and the test name keeps the
    // tests of one program apart.
    m_Base = fs::path(::testing::TempDir()) / ("velmira_tool_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Folders such as bin and out are left to the tool; tests take the absence of out as proof
    // that a failed run wrote nothing.
    fs::create_directories(m_Base / "text");
    WriteTextSet();
  }
  void TearDown() override { fs::remove_all(m_Base); }

  // A small set in the text form, as the editor saves it.
  void WriteTextSet() {
    BFTagRoot root("TagRoot");
    root.Init(BFLanguageType::ENG, true, 0);
    // 0x00020001 is 2 * 65536 + 1 = 131073, the decimal number expected in the check listing.
    root.SetVersion(0x00020001);
    root.StringTable()->SetText(BFLanguageType::ENG, 513, "Longsword");
    // Text 513 has two languages and 769 has one, so the round trip covers entries filled to
    // different degrees.
    root.StringTable()->SetText(BFLanguageType::KOR, 513, "장검");
    root.StringTable()->SetText(BFLanguageType::ENG, 769, "Shield");

    auto samples = std::make_shared<SampleCategory>();
    auto sword = std::make_shared<SampleWeapon>();
    sword->UID = 10;
    sword->NameUID = 513;
    sword->Grade = SampleGrade::Epic;
    // 12.75, like the weights 0.25 and 0.75 below, is a sum of powers of two. A float holds it
    // exactly, so rounding plays no part in the comparisons.
    sword->Power = 12.75f;
    sword->IconSprite = "Icon_Sword";
    sword->SkillRefUIDList = {3, 4};
    samples->Datas.Add(10, sword);
    auto shield = std::make_shared<SampleItem>();
    shield->UID = 11;
    shield->NameUID = 769;
    shield->StackCount = 5;
    samples->Datas.Add(11, shield);
    // The same object already sits in Datas under key 10, so the writer meets it in two places.
    samples->Featured.push_back(sword);
    samples->GenInfo = std::make_shared<BFSampleGenInfo>();
    samples->GenInfo->Weights = {0.25f, 0.75f};
    // A negative key has to keep its sign through both forms.
    samples->Notes.Add(-1, "before the first");
    // Stands in the text as {40}, which the malformed-number case searches for.
    samples->DefaultStack = 40;
    root.AddCategory(samples, false);

    auto notes = std::make_shared<ToolNoteCategory>();
    notes->Items = {std::make_shared<SampleItem>(), std::make_shared<SampleItem>()};
    notes->Lines = {"first line", "second \"line\""};
    root.AddCategory(notes, false);

    BFTagTextWriter writer;
    // ASSERT_TRUE returns from the function it stands in, which is why WriteTextSet has to return
    // void.
    ASSERT_TRUE(writer.WriteSet(&root, TextRoot(), 0));
  }

  std::string TextRoot() const { return (m_Base / "text" / "TagRoot.txt").string(); }
  fs::path Dir(const char* name) const { return m_Base / name; }

  // Gives back the tool's exit code: in these tests 0 is success, 1 a set that cannot be used and
  // 2 a wrong command line. The log capture lasts for this one call.
  int Run(const std::vector<std::string>& args) {
    m_Out.str({});
    m_Err.str({});
    engine::ScopedLogCapture quiet(engine::LogLevel::Error);
    return BFTableTool::Run(args, m_Out, m_Err);
  }

  fs::path m_Base;
  std::ostringstream m_Out;
  std::ostringstream m_Err;
};

TEST_F(TableToolTest, CompileCheckDumpGivesTheTextSetBack) {
  ASSERT_EQ(Run({"compile", TextRoot(), Dir("bin").string()}), 0) << m_Err.str();
  // One file for the root, one with the suffix _S for the strings and one per category, without an
  // extension in the binary form.
  for (const char* file : {"TagRoot", "TagRoot_S", "TagRoot_SampleCategory", "TagRoot_ToolNoteCategory"}) {
    EXPECT_TRUE(fs::is_regular_file(Dir("bin") / file)) << file;
  }

  ASSERT_EQ(Run({"check", (Dir("bin") / "TagRoot").string()}), 0) << m_Err.str();
  const std::string binaryListing = m_Out.str();
  EXPECT_NE(binaryListing.find("TagRoot: version 131073, 2 categories"), std::string::npos) << binaryListing;
  EXPECT_NE(binaryListing.find("  SampleCategory (SampleCategory): 3 records\n"), std::string::npos) << binaryListing;
  EXPECT_NE(binaryListing.find("  ToolNoteCategory (ToolNoteCategory): 2 records\n"), std::string::npos);
  ASSERT_EQ(Run({"check", TextRoot()}), 0) << m_Err.str();
  // The comparison starts at the first line break, so the root line may differ between the forms
  // while the category lines may not.
  EXPECT_EQ(m_Out.str().substr(m_Out.str().find('\n')), binaryListing.substr(binaryListing.find('\n')))
      << "both forms hold the same categories";

  ASSERT_EQ(Run({"dump", (Dir("bin") / "TagRoot").string(), Dir("dumped").string()}), 0) << m_Err.str();
  // The string file is not in this list; it is compared entry by entry below.
  for (const char* file : {"TagRoot.txt", "TagRoot_SampleCategory.txt", "TagRoot_ToolNoteCategory.txt"}) {
    EXPECT_EQ(Slurp(Dir("dumped") / file), Slurp(Dir("text") / file)) << file;
  }
  // Every language of every text comes back.
  BFTagStringTable original, dumped;
  // Both tables are set up alike, so that their entries are of the class with all languages, which
  // the casts below require.
  original.Init(BFLanguageType::ENG, true, 0);
  dumped.Init(BFLanguageType::ENG, true, 0);
  ASSERT_TRUE(original.LoadTextFile((Dir("text") / "TagRoot_S.txt").string()));
  ASSERT_TRUE(dumped.LoadTextFile((Dir("dumped") / "TagRoot_S.txt").string()));
  for (const auto& [id, entry] : original.Entries()) {
    ASSERT_TRUE(dumped.ContainsId(id)) << id;
    auto* before = dynamic_cast<BFTagStringAllLanguages*>(entry.get());
    // The result of Find is dereferenced at once, so the ContainsId assertion has to come first.
    auto* after = dynamic_cast<BFTagStringAllLanguages*>(dumped.Entries().Find(id)->get());
    ASSERT_TRUE(before && after);
    EXPECT_EQ(after->Texts(), before->Texts()) << id;
  }

  // Compiling the dump gives the same bytes again.
  ASSERT_EQ(Run({"compile", (Dir("dumped") / "TagRoot.txt").string(), Dir("bin2").string()}), 0) << m_Err.str();
  for (const char* file : {"TagRoot", "TagRoot_S", "TagRoot_SampleCategory", "TagRoot_ToolNoteCategory"}) {
    EXPECT_EQ(Slurp(Dir("bin2") / file), Slurp(Dir("bin") / file)) << file;
  }
}

// Each text case damages one file, after which check and compile must both exit with 1 and give
// the expected words. The binary part at the end expects byte offsets instead of line and column.
TEST_F(TableToolTest, BrokenSetsExitOneNamingTheFileAndThePlace) {
  const fs::path category = Dir("text") / "TagRoot_SampleCategory.txt";
  const std::string good = Slurp(category);
  ASSERT_EQ(Run({"compile", TextRoot(), Dir("bin").string()}), 0) << m_Err.str();
  const std::string goodBinary = Slurp(Dir("bin") / "TagRoot_SampleCategory");

  auto placeOf = [&](const std::string& text, size_t at) {
    auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n');
    auto column = at - (text.rfind('\n', at - 1) + 1) + 1;
    return category.string() + ":" + std::to_string(line) + ":" + std::to_string(column) + ":";
  };
  struct Case {
    const char* what;
    std::function<std::string()> spoil;  // returns what the error must hold
  };
  const Case cases[] = {
      {"a malformed number",
       [&] {
         std::string text = good;
         size_t at = text.find("{40}");
         text.replace(at, 4, "{4O}");
         Spit(category, text);
         // The place is that of the number's first character, just after the brace, not of the
         // letter O that spoils it.
         return placeOf(text, at + 1);
       }},
      {"a member the class does not have",
       [&] {
         std::string text = good;
         size_t at = text.find("<DefaultStack$");
         // 14 is the length of the search string: the bracket, the 12 letters of DefaultStack and
         // the dollar sign.
         text.replace(at, 14, "<DefaultStacks$");
         Spit(category, text);
         return placeOf(text, at) + " \"SampleCategory\" has no member \"DefaultStacks\"";
       }},
      {"a map value with a class tag and no body",
       [&] {
         std::string text = good;
         size_t at = text.find("<Weapon$SampleWeapon$$>");
         size_t body = text.find('{', at);
         size_t close = text.find("\t\t]", body);
         // Cuts from the opening brace up to the bracket that closes the map, so the class tag is
         // directly followed by the end of the map.
         text.erase(body, close - body);
         Spit(category, text);
         return placeOf(text, at) + " map value \"SampleWeapon\" has no body";
       }},
      {"text before the category",
       [&] {
         Spit(category, "left over\n" + good);
         return category.string() + ":1:1: text before the category header";
       }},
      {"braces after the category",
       [&] {
         Spit(category, good + "\n" + std::string(200000, '}'));
         // The first added brace is at good.size() + 1, right after the added line break, so
         // column 1 of that line is expected however many braces follow.
         return placeOf(good + "\n", good.size() + 1) + " text after the end of category \"SampleCategory\"";
       }},
      {"a category file that is missing",
       [&] {
         fs::remove(category);
         return category.string();
       }},
      {"a category file of another category",
       [&] {
         // The file is well formed, so the mismatch is found by its category and reported at
         // offset 0, even in the text form.
         Spit(category, Slurp(Dir("text") / "TagRoot_ToolNoteCategory.txt"));
         return category.string() + ": offset 0: the file does not hold category \"SampleCategory\"";
       }},
      {"a root naming a file outside its folder",
       [&] {
         std::string root = Slurp(TextRoot());
         root.replace(root.find("\"SampleCategory\""), 16, "\"../SampleCategory\"");
         Spit(TextRoot(), root);
         return std::string("cannot name a file");
       }},
  };
  for (const Case& c : cases) {
    // Writes the whole set anew, so damage from the case before, a removed file or a changed root
    // included, does not carry over.
    WriteTextSet();
    const std::string expected = c.spoil();
    EXPECT_EQ(Run({"check", TextRoot()}), 1) << c.what;
    EXPECT_NE(m_Err.str().find(expected), std::string::npos) << c.what << ": " << m_Err.str() << " lacks " << expected;
    EXPECT_TRUE(m_Out.str().empty()) << c.what;
    // Without this a folder left by an earlier run could not be told from one written by this
    // compile.
    fs::remove_all(Dir("out"));
    EXPECT_EQ(Run({"compile", TextRoot(), Dir("out").string()}), 1) << c.what;
    EXPECT_FALSE(fs::exists(Dir("out"))) << c.what << ": nothing is written from a broken set";
  }

  // Binary files: a cut file and trailing bytes name the file and the byte offset.
  Spit(Dir("bin") / "TagRoot_SampleCategory", goodBinary.substr(0, goodBinary.size() - 3));
  EXPECT_EQ(Run({"check", (Dir("bin") / "TagRoot").string()}), 1);
  // The offset is where the read that ran short began, not the end of the file: a good file of 100
  // bytes is cut to 97 and reported at 96.
  EXPECT_NE(m_Err.str().find("TagRoot_SampleCategory: offset " + std::to_string(goodBinary.size() - 4)),
            std::string::npos)
      << m_Err.str();
  Spit(Dir("bin") / "TagRoot_SampleCategory", goodBinary + "x");
  EXPECT_EQ(Run({"dump", (Dir("bin") / "TagRoot").string(), Dir("dumped").string()}), 1);
  EXPECT_NE(m_Err.str().find("offset " + std::to_string(goodBinary.size()) + ": bytes left"), std::string::npos)
      << m_Err.str();
}

// Puts something other than a usable file in the place of a category file, in text and in binary
// form, and expects the same words from each command, also when that path is given as the root.
TEST_F(TableToolTest, WhatIsNoTableFileIsRefusedAtOnceInEitherForm) {
  ASSERT_EQ(Run({"compile", TextRoot(), Dir("bin").string()}), 0) << m_Err.str();
  // Each stands in for a category file (or is given as the root); a FIFO must not be waited on.
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    std::string says;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, ": offset 0: is a folder, not a file"},
      {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
       ": offset 0: is not a regular file"},
      // Far larger than any set: refused by its size, before it is read.
      {"a file over the cap",
       [](const fs::path& file) {
         { std::ofstream(file, std::ios::binary) << '<'; }
         // Growing the file fills it with zero bytes without writing them one by one. One byte
         // over the cap is the smallest size that must be refused, as the message allows the cap
         // itself.
         fs::resize_file(file, engine::kMaxReadFileBytes + 1);
       },
       fmt::format(": offset 0: holds {} bytes, more than any file the game reads ({} at most)",
                   engine::kMaxReadFileBytes + 1, engine::kMaxReadFileBytes)},
  };
  for (const Case& c : cases) {
    for (const fs::path& category :
         {Dir("text") / "TagRoot_SampleCategory.txt", Dir("bin") / "TagRoot_SampleCategory"}) {
      SCOPED_TRACE(std::string(c.what) + " as " + category.string());
      const std::string kept = Slurp(category);
      // The name has to be free first: mkfifo fails on an existing path.
      fs::remove(category);
      c.make(category);
      // The binary files have no extension, so this tells the forms apart and picks the root and
      // the command that fit.
      const bool text = category.extension() == ".txt";
      const std::string root = text ? TextRoot() : (Dir("bin") / "TagRoot").string();
      EXPECT_EQ(Run({"check", root}), 1);
      EXPECT_NE(m_Err.str().find(category.string() + c.says), std::string::npos) << m_Err.str();
      EXPECT_EQ(Run({text ? "compile" : "dump", root, Dir("out").string()}), 1);
      EXPECT_NE(m_Err.str().find(category.string() + c.says), std::string::npos) << m_Err.str();
      EXPECT_FALSE(fs::exists(Dir("out")));
      // The same given as the root itself.
      EXPECT_EQ(Run({"check", category.string()}), 1);
      EXPECT_NE(m_Err.str().find(category.string() + c.says), std::string::npos) << m_Err.str();
      // Puts the good file back, since the next case starts from the same two sets.
      fs::remove_all(category);
      Spit(category, kept);
    }
  }
}

TEST_F(TableToolTest, CheckWarnsOfFallPathsThatFormACycle) {
  BFTagRoot root("TagRoot");
  root.Init(BFLanguageType::ENG, true, 0);
  auto stages = std::make_shared<BFStageCategory>("StageCategory");
  // Describes a cell that is filled from its neighbour on the side given by from. Y grows
  // downwards: (1,1) with Right leads to (2,1), and (2,1) with Bottom leads to (2,2).
  auto fall = [](int32_t x, int32_t y, BoardDirection from) {
    auto record = std::make_shared<BFLayerFulldownDirInfo>();
    record->X = x;
    record->Y = y;
    record->FullstepDownDirType = from;
    return record;
  };
  auto stage = std::make_shared<BFStageData>();
  stage->UID = 7;
  stage->LayerData = std::make_shared<BFLayerData>();
  // (1,1) <- (2,1) <- (2,2) <- (1,2) <- (1,1): a ring of four; (0,0) <- (0,1) ends off the records.
  stage->LayerData->FulldownDirInfoList = {fall(0, 0, BoardDirection::Bottom), fall(1, 1, BoardDirection::Right),
                                           fall(2, 1, BoardDirection::Bottom), fall(2, 2, BoardDirection::Left),
                                           fall(1, 2, BoardDirection::Top)};
  stages->Datas.Add(7, stage);
  auto plain = std::make_shared<BFStageData>();
  plain->LayerData = std::make_shared<BFLayerData>();
  // A chain without a ring: (3,3) leads to (3,2), which leads to (3,1), where there is no record.
  // Stage 8 must give no warning.
  plain->LayerData->FulldownDirInfoList = {fall(3, 3, BoardDirection::Top), fall(3, 2, BoardDirection::Top)};
  stages->Datas.Add(8, plain);
  root.AddCategory(stages, false);
  BFTagTextWriter writer;
  // Overwrites the root written by SetUp, so the check reads the stage table alone.
  ASSERT_TRUE(writer.WriteSet(&root, TextRoot(), 0));

  // A cycle is a warning, so the exit code stays 0. Comparing the whole error text below also
  // shows that stage 8 is not mentioned.
  EXPECT_EQ(Run({"check", TextRoot()}), 0) << m_Err.str();
  EXPECT_EQ(m_Err.str(), "warning: stage 7: the fall paths form a cycle through (1,1) (2,1) (2,2) (1,2)\n");
}

TEST_F(TableToolTest, BadUsageExitsTwo) {
  // No command, too few paths, too many paths and an unknown command. These stop at the command
  // line, so it does not matter whether the paths exist.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"compile"},
      {"compile", TextRoot()},
      {"compile", TextRoot(), "out", "extra"},
      {"dump", "TagRoot"},
      {"check"},
      {"check", TextRoot(), TextRoot()},
      {"frobnicate", TextRoot()},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), 2) << ::testing::PrintToString(args);
    EXPECT_NE(m_Err.str().find("usage:"), std::string::npos) << ::testing::PrintToString(args);
  }
  // Help that was asked for is a success and goes to the normal output, while the usage text after
  // a mistake goes to the error output.
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_NE(m_Out.str().find("usage:"), std::string::npos);
}

}  // namespace
