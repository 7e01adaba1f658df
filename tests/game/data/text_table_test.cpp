/*
 * Checks the text form of tag records: categories are read into objects, written back and
 * compared, and malformed input is matched to the position where it fails. Most tests build a
 * category as text or with RichCategory, pass it through BFTagTextReader or BFTagTextWriter, and
 * then look at the objects, the text, the reader's Problems or the thrown error. Two kinds of
 * failure are kept apart: a thrown error ends the read, while a Problem is recorded and the read
 * returns either a category or null. The fixture registers the sample records first and gives each
 * test its own folder for those that write files. The last test covers number formatting alone and
 * needs no fixture.
 */
#include "game/data/text_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/log.h"
#include "tests/game/data/sample_records.h"

namespace {

// The sample classes are registered in SetUp because the reader picks the class to create from the
// name in a tag. An unregistered name gives a null category, as the unknown class case further
// down shows.
class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterSampleRecords();
    // The process id separates test runs going on at the same time, and the test name separates
    // tests within one process. Tests that check the folder's exact contents depend on nobody else
    // writing there.
    m_Folder =
        std::filesystem::path(::testing::TempDir()) / ("velmira_text_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(m_Folder);
  }
  // Runs after a failed assertion too, so no files stay behind for a later run that happens to get
  // the same process id.
  void TearDown() override { std::filesystem::remove_all(m_Folder); }

  // Holds a single English text, id 513. A record whose NameUID is 513 is therefore expected to be
  // named "Longsword", while an id such as 999 has no text here.
  static std::shared_ptr<BFTagStringTable> Strings() {
    auto table = std::make_shared<BFTagStringTable>();
    table->Init(BFLanguageType::ENG, false, 0);
    table->GetOrCreateEntry(513).SetText("Longsword");
    return table;
  }
  // Binary mode keeps line ends as they are on disk, so comparisons with writer output are byte
  // for byte. A file that cannot be opened gives an empty string, not an error.
  static std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::path m_Folder;
};

// A category file as an editor would leave it: members out of order, one written twice, one
// missing, a retired member, a key that differs only by a trailing blank, mixed letter case.
constexpr const char* kHandWritten = R"(<CategoryOptionData:SampleCategory$2.1$SampleCategory>
{
	<IsUseConvertPropString:False>
	<IsUseConvertValueString:false>
}
<SampleCategory$SampleCategory$$>
{
	<Datas$System.Collections.Generic.Dictionary`2[System.UInt32,SampleItem]$System.UInt32$SampleItem>
	{
		[
		7,
		<Weapon$SampleWeapon$$>
		{
			<Grade$SampleGrade$$>
			{Epic}

			<Power$System.Single$$>
			{ 2.5 }

			<SkillRefUIDList$System.Collections.Generic.List`1[System.UInt32]$System.UInt32$>
			{
				{11}
				{12}
			}

			<Tradable$System.Boolean$$>
			{TRUE}

			<UID$System.UInt32$$>
			{4611}

			<NameUID$System.UInt32$$>
			{513}

			<IconSprite$System.String$$>
			{"sword"}
		}
		]
		[
		8,
		<Weapon$SampleWeapon$$>
		{
			<Grade$SampleGrade$$>
			{epic}
			<StackCount$System.Int32$$>
			{1}
			<StackCount$System.Int32$$>
			{-4}
			<NameUID$System.UInt32$$>
			{999}
		}
		]
		[ 9, <Item$SampleItem$$> { } ]
	}

	<Featured$System.Collections.Generic.List`1[SampleItem]$SampleItem$>
	{
		<Weapon$SampleWeapon$$>
		{
			<Grade$SampleGrade$$>
			{3}
		}
	}

	<Retired$System.Int32$$>
	{ {nested} }

	<GenInfo$BFSampleGenInfo$$>
	{
		<Seed$System.Int64$$>
		{-9000000000}
		<Tags$System.Collections.Generic.List`1[System.String]$System.String$>
		{
			{"한"}
			{"quoted"}
			{plain}
			{"}
			{""}
			{"a{b"}
		}
		<Weights$System.Collections.Generic.List`1[System.Single]$System.Single$>
		{
			{1.5}
			{-2E-06}
		}
		<ExcludeSupplyQueue $System.Boolean$$>
		{True}
		<ExcludeSupplyQueue$System.Boolean$$>
		{False}
		<Rate$System.Double$$>
		{0.125}
		<Mask$System.UInt64$$>
		{18446744073709551615}
	}

	<Notes$System.Collections.Generic.Dictionary`2[System.Int32,System.String]$System.Int32$System.String>
	{
		[
		-3,
		{"minus three"}
		]
		[ 2, {"two"} ]
	}
}
)";

// Covers the lenient side of the reader. Oddities such as a wrong-case enumeration name or a
// repeated member still give a category, and only two of them are reported as Problems.
TEST_F(TextTableTest, HandWrittenCategoryReadsAsTheReaderDefinesIt) {
  BFTagTextReader reader;
  reader.StringTable = Strings();
  reader.EditorMode = true;
  BFTagTextCursor cursor(kHandWritten, "TagRoot_SampleCategory.txt");
  engine::ScopedLogCapture capture;
  auto category = std::dynamic_pointer_cast<SampleCategory>(reader.ReadCategory(cursor));
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->GetName(), "SampleCategory");
  EXPECT_EQ(category->GetVersion(), "2.1");
  // The options are written "False" and "false"; both must leave their flag bit unset.
  EXPECT_EQ(category->GetFlags(), 0u);
  EXPECT_EQ(category->DefaultStack, 99) << "a member missing from the file keeps its constructor value";

  // Fatal assertion, since the lookups below dereference the result of Find, which is null for a
  // key that is not there.
  ASSERT_EQ(category->Datas.Size(), 3u);
  std::vector<uint32_t> keys;
  for (const auto& [key, value] : category->Datas) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<uint32_t>{7, 8, 9})) << "file order";
  auto first = std::dynamic_pointer_cast<SampleWeapon>(*category->Datas.Find(7));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Grade, SampleGrade::Epic);
  EXPECT_EQ(first->Power, 2.5f);
  // Each number of a list stands in its own braces, so {11} and {12} inside the outer block become
  // two elements.
  EXPECT_EQ(first->SkillRefUIDList, (std::vector<uint32_t>{11, 12}));
  EXPECT_TRUE(first->Tradable) << "booleans in any letter case";
  EXPECT_EQ(first->UID, 4611u);
  EXPECT_EQ(first->Name, "Longsword") << "translated text filled from the string table";
  EXPECT_EQ(first->IconSprite, "sword");
  auto second = std::dynamic_pointer_cast<SampleWeapon>(*category->Datas.Find(8));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Grade, SampleGrade::Common) << "an enumeration name in other letters reads 0";
  EXPECT_EQ(second->StackCount, -4) << "a member written twice keeps the second value";
  // Id 999 is not in the table, and a failed lookup gives this marker text. Compare record 9,
  // which has no NameUID member at all and is expected to be "unnamed".
  EXPECT_EQ(second->Name, "[EmptyString]");
  auto plain = *category->Datas.Find(9);
  ASSERT_NE(plain, nullptr);
  // A cast to SampleItem would also succeed for a SampleWeapon, so the exact dynamic type is
  // compared to show that the class came from the Item tag.
  EXPECT_EQ(typeid(*plain), typeid(SampleItem));
  EXPECT_EQ(plain->Name, "unnamed");

  // A list of records has no keys: each element is a class tag followed by its body.
  ASSERT_EQ(category->Featured.size(), 1u);
  auto featured = std::dynamic_pointer_cast<SampleWeapon>(category->Featured[0]);
  ASSERT_NE(featured, nullptr);
  EXPECT_EQ(static_cast<int32_t>(featured->Grade), 3) << "a number reads as the value";

  ASSERT_NE(category->GenInfo, nullptr);
  EXPECT_EQ(category->GenInfo->Seed, -9000000000);
  // One enclosing pair of quotes is dropped, so {"quoted"} gives quoted and {""} gives an empty
  // text. Unquoted elements are taken as they stand, and a lone quote in {"} is too short to be a
  // pair and stays a quote.
  EXPECT_EQ(category->GenInfo->Tags, (std::vector<std::string>{"한", "quoted", "plain", "\"", "", "a{b"}));
  EXPECT_EQ(category->GenInfo->Weights, (std::vector<float>{1.5f, -2e-6f}));
  // The file has the key with the trailing blank set to True and the one without it set to False.
  // True here means the second did not overwrite the first.
  EXPECT_TRUE(category->GenInfo->ExcludeSupplyQueue) << "only the key with its trailing blank matches";
  EXPECT_EQ(category->GenInfo->Rate, 0.125);
  // The largest 64-bit value would not survive a detour through a signed integer or a double.
  EXPECT_EQ(category->GenInfo->Mask, std::numeric_limits<uint64_t>::max());

  ASSERT_EQ(category->Notes.Size(), 2u);
  ASSERT_NE(category->Notes.Find(-3), nullptr) << "a negative key keeps its sign";
  EXPECT_EQ(*category->Notes.Find(-3), "minus three");
  EXPECT_EQ(*category->Notes.Find(2), "two");
  EXPECT_EQ(category->Notes.Find(3), nullptr);

  ASSERT_EQ(reader.Problems.size(), 2u);
  EXPECT_EQ(reader.Problems[0].Line, 65);
  EXPECT_NE(reader.Problems[0].Message.find("Retired"), std::string::npos);
  EXPECT_NE(reader.Problems[1].Message.find("\"ExcludeSupplyQueue\""), std::string::npos);
  // The group is the low byte and the counter the bits above it: 4611 = 18 * 256 + 3.
  EXPECT_EQ(reader.GroupCounters, (std::map<uint8_t, uint32_t>{{3, 18}})) << "unique id 4611 is group 3, counter 18";
}

// Builds a category from values that are hard to write as text: integer limits, negative zero,
// floats with more digits than are written, empty texts, and quotes and braces inside texts. All
// of it must stay writable, because the refusal test spoils one member at a time and expects that
// member to be named in the error.
std::shared_ptr<SampleCategory> RichCategory() {
  auto category = std::make_shared<SampleCategory>();
  category->SetVersion("3.0");
  auto weapon = std::make_shared<SampleWeapon>();
  weapon->UID = 1;
  weapon->Grade = SampleGrade::Rare;
  weapon->Power = 0.1f;
  weapon->Tradable = true;
  weapon->NameUID = 513;
  // Line breaks, quotes and single braces are allowed in a text value. Only a quote directly
  // followed by a closing brace is not, since that pair ends the value.
  weapon->IconSprite = "line one\nline \"two\", {braces} and } alone";
  weapon->SkillRefUIDList = {4294967295u, 0};
  category->Datas.Add(1, weapon);
  auto item = std::make_shared<SampleItem>();
  item->UID = 2;
  item->StackCount = std::numeric_limits<int32_t>::min();
  category->Datas.Add(2, item);
  category->Featured.push_back(std::make_shared<SampleItem>());
  auto gen = std::make_shared<BFSampleGenInfo>();
  gen->Seed = std::numeric_limits<int64_t>::min();
  gen->Rate = 1.0 / 3.0;
  gen->Mask = std::numeric_limits<uint64_t>::max();
  // List elements are stricter than text values: an opening brace is fine, but a closing one would
  // end the element.
  gen->Tags = {"", "\"", "a{b", "한국어", "\"quoted\""};
  gen->Weights = {1e-7f, 123456789.0f, -0.0f, 3.4028235e38f, 0.1f, 100.5f};
  gen->SupplyGenQueueList = {-1, 0, 2147483647};
  gen->ExcludeSupplyQueue = true;
  category->GenInfo = gen;
  category->Notes.Add(std::numeric_limits<int32_t>::min(), "min");
  category->Notes.Add(0, "");
  category->Notes.Add(-2, "minus two");
  category->DefaultStack = -1;
  return category;
}

// Compares the text of two writes rather than all values, because floats lose digits on the first
// write. Once rounded they must not change any more, so the second text has to equal the first.
TEST_F(TextTableTest, WriteReadWriteGivesTheSameTextAndValues) {
  BFTagTextWriter writer;
  auto original = RichCategory();
  const std::string first = writer.CategoryText(nullptr, *original);

  BFTagTextReader reader;
  reader.StringTable = Strings();
  BFTagTextCursor cursor(first, "first");
  auto read = std::dynamic_pointer_cast<SampleCategory>(reader.ReadCategory(cursor));
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(reader.Problems.empty());
  EXPECT_EQ(writer.CategoryText(nullptr, *read), first);

  EXPECT_EQ(read->GetVersion(), "3.0");
  auto weapon = std::dynamic_pointer_cast<SampleWeapon>(*read->Datas.Find(1));
  ASSERT_NE(weapon, nullptr);
  // The text is compared with the source object, so its line break and inner quotes must come back
  // unchanged.
  EXPECT_EQ(weapon->IconSprite, original->Datas.Find(1)->get()->IconSprite);
  EXPECT_EQ(weapon->Power, 0.1f);
  EXPECT_EQ(weapon->SkillRefUIDList, (std::vector<uint32_t>{4294967295u, 0}));
  EXPECT_EQ(weapon->Name, "Longsword");
  EXPECT_EQ((*read->Datas.Find(2))->StackCount, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(read->GenInfo->Seed, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(read->GenInfo->Rate, 1.0 / 3.0) << "doubles are written so they read back exactly";
  EXPECT_EQ(read->GenInfo->Mask, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(read->GenInfo->Tags, original->GenInfo->Tags);
  EXPECT_EQ(read->GenInfo->Weights[0], 1e-7f);
  // -0.0f == 0.0f is true, so only the sign bit shows that the minus was kept.
  EXPECT_TRUE(std::signbit(read->GenInfo->Weights[2]));
  // The source value 3.4028235e38 is the largest float. It is written as 3.402823E+38, which
  // rounds down and so still fits when read.
  EXPECT_EQ(read->GenInfo->Weights[3], 3.402823e38f) << "seven significant digits";
  EXPECT_EQ(read->GenInfo->Weights[5], 100.5f);
  EXPECT_EQ(read->GenInfo->SupplyGenQueueList, original->GenInfo->SupplyGenQueueList);
  EXPECT_TRUE(read->GenInfo->ExcludeSupplyQueue);
  EXPECT_EQ(read->Notes, original->Notes) << "negative keys, an empty text";
  EXPECT_EQ(read->DefaultStack, -1);

  // An absent sub-record is written as an empty block and reads back as a new default record.
  read->GenInfo.reset();
  read->Featured.clear();
  BFTagTextCursor empty(writer.CategoryText(nullptr, *read), "empty");
  auto again = std::dynamic_pointer_cast<SampleCategory>(reader.ReadCategory(empty));
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again->GenInfo, nullptr);
  EXPECT_EQ(again->GenInfo->Rate, 0.0);
  EXPECT_TRUE(again->Featured.empty());
}

// Some texts would be cut off at the wrong place when read back, so the writer has to throw
// instead of writing them. The error must name the member, and the folder must still be empty,
// which means that every part of the set is checked before the first file is opened.
TEST_F(TextTableTest, TextsTheFormCannotHoldAreRefusedBeforeAnyFileIsWritten) {
  struct Case {
    const char* what;
    // Applied to a new RichCategory in each round, so one case cannot affect the next.
    std::function<void(SampleCategory&)> spoil;
    const char* member;
  };
  const Case cases[] = {
      {"a text value holding \"}", [](SampleCategory& c) { (*c.Datas.Find(1))->IconSprite = "ends in \"}"; },
       "IconSprite"},
      {"a text list element holding }", [](SampleCategory& c) { c.GenInfo->Tags.push_back("a}b"); }, "Tags"},
      {"a text map value holding }", [](SampleCategory& c) { c.Notes.Add(9, "{x}"); }, "Notes"},
  };
  for (const Case& c : cases) {
    auto root = std::make_unique<BFTagRoot>("TagRoot");
    root->Init(BFLanguageType::ENG, true, 0);
    auto category = RichCategory();
    c.spoil(*category);
    root->AddCategory(category, false);
    BFTagTextWriter writer;
    try {
      writer.WriteSet(root.get(), (m_Folder / "TagRoot.txt").string(), 0);
      // Reached only if nothing was thrown. The failure is not fatal, so the remaining cases still
      // run.
      ADD_FAILURE() << c.what << " was written";
    } catch (const BFTagWriteError& e) {
      EXPECT_NE(std::string(e.what()).find(c.member), std::string::npos) << c.what << ": " << e.what();
    }
    // The folder is shared by all cases, so a file written by one case would make the later ones
    // fail here as well.
    EXPECT_TRUE(std::filesystem::is_empty(m_Folder)) << c.what;
  }
  // The same texts without the closing brace are fine.
  auto category = RichCategory();
  (*category->Datas.Find(1))->IconSprite = "\"} \" }";
  BFTagTextWriter writer;
  // This text has a quote directly before a brace at its very start, so it is refused even though
  // it does not end that way. The next one has a blank between them and passes.
  EXPECT_THROW(writer.CategoryText(nullptr, *category), BFTagWriteError);
  (*category->Datas.Find(1))->IconSprite = "\" } \"";
  EXPECT_NO_THROW(writer.CategoryText(nullptr, *category));
}

// Wraps a body in the smallest complete category text. With a single option line the wrapper takes
// six lines, so line n of the body is line n + 6 of the text; the line numbers expected by the
// callers rest on that.
std::string Minimal(const std::string& body, const std::string& options = "\t<IsUseConvertPropString:False>\n") {
  return "<CategoryOptionData:SampleCategory$1.0$SampleCategory>\n{\n" + options +
         "}\n<SampleCategory$SampleCategory$$>\n{\n" + body + "}\n";
}

// Unlike the Problems of the lenient cases, these errors throw and end the read. Lines and columns
// count from 1, and a tab counts as one column.
TEST_F(TextTableTest, MalformedTextsFailWithLineAndColumn) {
  struct Case {
    const char* what;
    std::string text;
    int line;
    int column;
    const char* reason;
  };
  const std::string item =
      "\t<Datas$System.Collections.Generic.Dictionary`2[System.UInt32,SampleItem]$System.UInt32$SampleItem>\n"
      "\t{\n\t\t[\n\t\t1,\n\t\t<Item$SampleItem$$>\n\t\t{\n";
  // For a number the column is that of the first character after the brace: in a tab, a brace and
  // 12x, the 1 is at column 3. For a quoted text it is the brace itself. A repeated key is judged
  // by value, so 01 clashes with 1. The record cut short lacks its last brace and is reported at
  // column 34, just behind its 33-character class tag.
  const Case cases[] = {
      {"letters in a number", Minimal("\t<DefaultStack$System.Int32$$>\n\t{12x}\n"), 8, 3, "12x"},
      {"a number out of range", Minimal("\t<DefaultStack$System.Int32$$>\n\t{2147483648}\n"), 8, 3, "Int32"},
      {"an empty number", Minimal("\t<DefaultStack$System.Int32$$>\n\t{ }\n"), 8, 3, "Int32"},
      {"a boolean that is neither",
       Minimal("\t<GenInfo$BFSampleGenInfo$$>\n\t{\n\t\t<ExcludeSupplyQueue $System.Boolean$$>\n\t\t{maybe}\n\t}\n"),
       10, 4, "maybe"},
      {"a key met twice",
       Minimal(
           "\t<Notes$System.Collections.Generic.Dictionary`2[System.Int32,System.String]$System.Int32$System.String>\n"
           "\t{\n\t\t[\n\t\t1,\n\t\t{\"a\"}\n\t\t]\n\t\t[\n\t\t01,\n\t\t{\"b\"}\n\t\t]\n\t}\n"),
       14, 3, "twice"},
      {"a negative key of an unsigned map",
       Minimal(item.substr(0, item.find("1,")) + "-2,\n\t\t<Item$SampleItem$$>\n\t\t{\n\t\t}\n\t\t]\n\t}\n"), 10, 3,
       "map key"},
      {"a text without its closing quote",
       Minimal(item + "\t\t\t<IconSprite$System.String$$>\n\t\t\t{\"sword}\n\t\t}\n\t\t]\n\t}\n"), 14, 4, "not closed"},
      {"a text without quotes",
       Minimal(item + "\t\t\t<IconSprite$System.String$$>\n\t\t\t{sword}\n\t\t}\n\t\t]\n\t}\n"), 14, 4, "{\"...\"}"},
      {"a record cut short",
       Minimal("\t<DefaultStack$System.Int32$$>\n\t{1}\n")
           .substr(0, Minimal("\t<DefaultStack$System.Int32$$>\n\t{1}\n").size() - 2),
       5, 34, "not closed"},
      // A class tag with no body would make a record of whatever follows, which the writer could
      // not give back as it was read.
      {"a map value with no body", Minimal(item.substr(0, item.rfind("\t\t{")) + "\t\t]\n\t}\n"), 11, 3, "no body"},
      {"a list element with no body",
       Minimal(
           "\t<Featured$System.Collections.Generic.List`1[SampleItem]$SampleItem$>\n\t{\n\t\t<Weapon$SampleWeapon$$>\n"
           "\t}\n"),
       9, 3, "no body"},
      {"a sub-record with no body", Minimal("\t<GenInfo$BFSampleGenInfo$$>\n\t<DefaultStack$System.Int32$$>\n\t{1}\n"),
       7, 2, "no body"},
      {"an empty option block", Minimal("", " \t\n"), 4, 1, "empty"},
      {"an option that is neither true nor false", Minimal("", "\t<IsUseConvertValueString:Yes>\n"), 3, 2, "Yes"},
  };
  for (const Case& c : cases) {
    // A new reader for every case, so nothing recorded by an earlier failure carries over.
    BFTagTextReader reader;
    BFTagTextCursor cursor(c.text, "TagRoot_SampleCategory.txt");
    engine::ScopedLogCapture capture;
    try {
      reader.ReadCategory(cursor);
      ADD_FAILURE() << c.what << " was read";
    } catch (const BFTagTextError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.what << ": " << e.what();
      EXPECT_EQ(e.Column(), c.column) << c.what << ": " << e.what();
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << c.what << ": " << e.what();
      // rfind with start position 0 can match only at the beginning, so this checks that the
      // message starts with the source name and a colon.
      EXPECT_EQ(std::string(e.what()).rfind("TagRoot_SampleCategory.txt:", 0), 0u) << e.what();
    }
  }
}

// Here the text can be followed but no usable category or set comes out of it. The reader returns
// null, records one Problem and logs it, where malformed text would throw.
TEST_F(TextTableTest, UnusableHeadersAndRootsGiveNothingAndSayWhere) {
  struct Case {
    const char* what;
    std::string text;
    // An empty string marks the case that must be read successfully.
    const char* problem;
  };
  const Case cases[] = {
      {"a header of two fields",
       "<CategoryOptionData:SampleCategory$1.0>\n{\n\t<IsUseConvertPropString:False>\n}\n<A$SampleCategory$$>\n{\n}\n",
       "2 fields"},
      {"an unknown class",
       Minimal("").replace(Minimal("").find("<SampleCategory$SampleCategory"), 31, "<Actor$BFActorCategory$$>"),
       "BFActorCategory"},
      {"a record class that is no category",
       Minimal("").replace(Minimal("").find("<SampleCategory$SampleCategory"), 31, "<Item$SampleItem$$>"),
       "no category"},
      {"an unrelated option only", Minimal("", "\t<Something:True>\n"), ""},
  };
  for (const Case& c : cases) {
    BFTagTextReader reader;
    BFTagTextCursor cursor(c.text, "file");
    engine::ScopedLogCapture capture;
    auto category = reader.ReadCategory(cursor);
    if (*c.problem == '\0') {
      ASSERT_NE(category, nullptr) << c.what;
      // An option name the reader does not know is passed over and sets no flag.
      EXPECT_EQ(category->GetFlags(), 0u) << c.what;
      continue;
    }
    EXPECT_EQ(category, nullptr) << c.what;
    ASSERT_EQ(reader.Problems.size(), 1u) << c.what;
    EXPECT_NE(reader.Problems[0].Message.find(c.problem), std::string::npos) << reader.Problems[0].ToString();
    EXPECT_TRUE(capture.Contains(c.problem)) << c.what;
  }

  BFTagTextReader reader;
  engine::ScopedLogCapture capture;
  // CategoryCount promises two names but the list has one. The two must agree, and the log gives
  // both numbers.
  const std::string shortRoot =
      "{\n\t\"Name\":\"TagRoot\"\n\t\"Version\":3\n\t\"CategoryCount\":2\n\t\"CategoryList\":\n\t{\n\t\t\"A\"\n\t}\n}"
      "\n";
  EXPECT_EQ(reader.LoadSetFromText(shortRoot, BFLanguageType::ENG, false, 0), nullptr);
  EXPECT_TRUE(capture.Contains("1 of 2"));
  try {
    reader.LoadSetFromText("{\"Name\":\"R\" \"Version\": 3 \"CategoryCount\":0 \"CategoryList\":{}}",
                           BFLanguageType::ENG, false, 0, "TagRoot.txt");
    ADD_FAILURE() << "a version with a blank before its digits was read";
  } catch (const BFTagTextError& e) {
    // The version's digits must follow the colon directly. The colon is character 22 of this
    // one-line root, so the error points at the blank in column 23.
    EXPECT_EQ(e.Column(), 23) << e.what();
  }
}

// Text outside the category does not stop the read, but it leaves exactly one Problem at its first
// character that is not blank.
TEST_F(TextTableTest, AnythingButBlanksAroundTheCategoryIsNotedWhereItStands) {
  const std::string category = Minimal("\t<DefaultStack$System.Int32$$>\n\t{7}\n");
  // The text ends with a line break, so whatever is appended starts on line lines + 1, or on lines
  // + 2 after one more break.
  const int lines = static_cast<int>(std::count(category.begin(), category.end(), '\n'));
  struct Case {
    const char* what;
    std::string text;
    int line;  // 0: nothing to note
    int column;
    const char* problem;
  };
  // The 200000 braces must count as one stretch of leftover text and give a single Problem, not
  // one for each brace.
  const Case cases[] = {
      {"blank lines around it", "\n \t\r\n" + category + "\n\n", 0, 0, ""},
      {"a word before it", "stray\n" + category, 1, 1, "text before the category header"},
      {"a word before it on its line", "  x " + category, 1, 3, "text before the category header"},
      {"braces after it", category + "\n" + std::string(200000, '}'), lines + 2, 1,
       "text after the end of category \"SampleCategory\""},
      {"a second category after it", category + category, lines + 1, 1, "text after the end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BFTagTextReader reader;
    BFTagTextCursor cursor(c.text, "file");
    engine::ScopedLogCapture capture;
    auto read = std::dynamic_pointer_cast<SampleCategory>(reader.ReadCategory(cursor));
    // The lenient reader still reads it; the strict forms refuse it for the problem.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DefaultStack, 7);
    if (c.line == 0) {
      EXPECT_TRUE(reader.Problems.empty());
      continue;
    }
    ASSERT_EQ(reader.Problems.size(), 1u);
    EXPECT_EQ(reader.Problems[0].Line, c.line);
    EXPECT_EQ(reader.Problems[0].Column, c.column);
    EXPECT_NE(reader.Problems[0].Message.find(c.problem), std::string::npos) << reader.Problems[0].ToString();
  }
}

// Writes a whole set, loads it in another language and as an editor would, and compares the
// rewritten text with the files. Later parts reuse the files written at the start, so their order
// matters.
TEST_F(TextTableTest, SetFilesRoundTripWithOneSeparatorAndEveryLanguage) {
  auto root = std::make_unique<BFTagRoot>("TagRoot");
  root->Init(BFLanguageType::ENG, true, 0);
  root->SetVersion(0x00010203);
  root->StringTable()->SetText(BFLanguageType::ENG, 513, "Longsword");
  root->StringTable()->SetText(BFLanguageType::KOR, 513, "장검");
  root->AddCategory(RichCategory(), false);
  BFTagTextWriter writer;
  const std::string path = (m_Folder / "TagRoot.txt").string();
  ASSERT_TRUE(writer.WriteSet(root.get(), path, 0));
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(m_Folder)) files.push_back(entry.path().filename());
  // A directory iterator gives no fixed order. In the sorted list "TagRoot.txt" comes first
  // because a dot sorts before an underscore.
  std::sort(files.begin(), files.end());
  // There is one string file, with the suffix _S, for both languages, and one file for each
  // category.
  EXPECT_EQ(files, (std::vector<std::string>{"TagRoot.txt", "TagRoot_S.txt", "TagRoot_SampleCategory.txt"}));

  BFTagTextReader reader;
  auto loaded = reader.LoadSet(path, BFLanguageType::KOR, false, 0);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Name(), "TagRoot");
  EXPECT_EQ(loaded->Version(), 0x00010203u);
  EXPECT_EQ(loaded->CategoryNames(), std::vector<std::string>{"SampleCategory"});
  auto category = std::dynamic_pointer_cast<SampleCategory>(loaded->GetCategory("SampleCategory"));
  ASSERT_NE(category, nullptr);
  EXPECT_EQ((*category->Datas.Find(1))->Name, "장검") << "the string file is read before the categories";
  EXPECT_EQ(writer.CategoryText(loaded.get(), *category), Slurp(m_Folder / "TagRoot_SampleCategory.txt"));
  EXPECT_EQ(writer.RootText(loaded.get()), Slurp(path));

  // An editor load keeps every language; a language switch refills the translated texts.
  auto editor = reader.LoadSet(path, BFLanguageType::ENG, true, 0);
  auto editorCategory = std::dynamic_pointer_cast<SampleCategory>(editor->GetCategory("SampleCategory"));
  EXPECT_EQ((*editorCategory->Datas.Find(1))->Name, "Longsword");
  // The switch takes two steps: the table changes language, then RefreshTexts fills the records.
  // The category fetched before the switch shows the new name, so loaded records are updated in
  // place.
  editor->StringTable()->SetLanguage(BFLanguageType::KOR);
  reader.RefreshTexts(*editor, BFLanguageType::KOR, true, 0);
  EXPECT_EQ((*editorCategory->Datas.Find(1))->Name, "장검");
  // A file read as a given class takes the class from the caller, not from its class tag.
  std::string renamed = Slurp(m_Folder / "TagRoot_SampleCategory.txt");
  // 33 is the full length of the class tag, so only the tag is replaced and the body stays as it
  // was.
  renamed.replace(renamed.find("<SampleCategory$SampleCategory$$>"), 33, "<Gone$NoSuchClass$$>");
  auto asClass = reader.ReadCategoryAsFromText(BFTagTypeOf<SampleCategory>(), renamed);
  ASSERT_NE(std::dynamic_pointer_cast<SampleCategory>(asClass), nullptr);
  // The written tag comes from the object and not from the text it was read from, so the result
  // equals the file although the input said Gone.
  EXPECT_EQ(writer.CategoryText(nullptr, *asClass), Slurp(m_Folder / "TagRoot_SampleCategory.txt"));
  engine::ScopedLogCapture capture;
  BFTagTextCursor byTag(renamed, "renamed");
  // The same text read by its own tag gives null, because NoSuchClass is not registered.
  EXPECT_EQ(reader.ReadCategory(byTag), nullptr);

  // Loaded from disk, the set is named after its root file; the name line is not needed.
  std::ofstream(m_Folder / "Other.txt") << "{\"Version\":7\"CategoryCount\":0\"CategoryList\":{}}";
  // Each temporary stream is closed at the end of its statement, so both files are complete on
  // disk before LoadSet opens them.
  std::ofstream(m_Folder / "Other_S.txt") << "{\n}\n";
  auto other = reader.LoadSet((m_Folder / "Other.txt").string(), BFLanguageType::ENG, false, 0);
  EXPECT_EQ(other->Name(), "Other");
  EXPECT_EQ(other->Version(), 7u);

  // A root naming a category outside the folder is refused before any file is opened.
  std::ofstream(m_Folder / "Evil.txt")
      << "{\"Name\":\"Evil\"\"Version\":1\"CategoryCount\":1\"CategoryList\":{\"../TagRoot\"}}";
  // The string file is there so that the expected error cannot come from its absence.
  std::ofstream(m_Folder / "Evil_S.txt") << "{\n}\n";
  EXPECT_THROW(reader.LoadSet((m_Folder / "Evil.txt").string(), BFLanguageType::ENG, false, 0), BFTagReadError);
}

// The flags given to WriteSet are combined with those already on the category. With value
// conversion on, texts are written as ids of the root's string table while member tags keep their
// names.
TEST_F(TextTableTest, WriterFlagsAddToCategoryFlagsAndTurnTextsIntoIds) {
  auto root = std::make_unique<BFTagRoot>("TagRoot");
  root->Init(BFLanguageType::ENG, true, 0);
  auto category = RichCategory();
  category->SetFlags(bftag_text::ConvertPropString);
  root->AddCategory(category, false);
  BFTagTextWriter writer;
  ASSERT_TRUE(writer.WriteSet(root.get(), (m_Folder / "TagRoot.txt").string(),
                              bftag_text::ApplyWriterFlags | bftag_text::ConvertValueString));
  // WriteSet changes the category object itself, not just the text it writes.
  EXPECT_EQ(category->GetFlags(), bftag_text::ConvertPropString | bftag_text::ConvertValueString)
      << "flags are only added";
  std::string text = Slurp(m_Folder / "TagRoot_SampleCategory.txt");
  EXPECT_NE(text.find("<IsUseConvertPropString:True>"), std::string::npos);
  EXPECT_NE(text.find("<IsUseConvertValueString:True>"), std::string::npos);
  // If the writer has already entered this text, the call returns the same id. If it had not, a
  // new id would be added here and the next check would not find it in the file.
  uint32_t id = root->StringTable()->GetOrAddTextId("한국어");
  EXPECT_NE(text.find("{\"" + std::to_string(id) + "\"}"), std::string::npos);
  EXPECT_EQ(text.find("한국어"), std::string::npos);
  EXPECT_NE(text.find("<IconSprite$System.String$$>"), std::string::npos) << "member tags stay readable";

  BFTagTextReader reader;
  BFTagTextCursor cursor(text, "converted");
  // This reader has no string table, so only the flags are checked and not the converted texts.
  auto read = reader.ReadCategory(cursor);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GetFlags(), bftag_text::ConvertPropString | bftag_text::ConvertValueString);
}

// Pins the number format the files rely on. Floats get at most seven significant digits and
// doubles as many as they need to read back exactly.
TEST(TextNumberFormat, GeneralFormatTable) {
  struct Case {
    float value;
    const char* text;
  };
  // Plain notation holds for up to seven digits before the point and down to 0.00001; beyond that
  // an exponent of at least two digits is used. 12345678 has eight digits, so it is rounded to
  // 1.234568E+07.
  const Case floats[] = {
      {1.0f, "1"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {0.0001f, "0.0001"},
      {1e-5f, "0.00001"},
      {1e-6f, "1E-06"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {3.4028235e38f, "3.402823E+38"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      {100.5f, "100.5"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
  };
  for (const Case& c : floats) {
    EXPECT_EQ(BFTagValueConverter::FormatFloat(c.value), c.text) << c.text;
    BFTagFieldAttribute attribute(BFTagFieldType::Float, &BFTagTypeOf<float>(), "F");
    BFTagValue back = BFTagValueConverter::ParseMemberValue(attribute, c.text);
    ASSERT_NE(back.Get<float>(), nullptr);
    // Texts are compared and not values: 12345678 comes back as 12345680, which is a different
    // number but is written the same way again.
    EXPECT_EQ(BFTagValueConverter::FormatFloat(*back.Get<float>()), c.text) << "stable after one write";
  }
  EXPECT_EQ(BFTagValueConverter::FormatDouble(0.1), "0.1");
  EXPECT_EQ(BFTagValueConverter::FormatDouble(1.0 / 3.0), "0.3333333333333333");
  // For doubles the limit is fifteen digits before the point: 1e15 has sixteen and takes an
  // exponent, while 123456789012345 has fifteen and stays plain.
  EXPECT_EQ(BFTagValueConverter::FormatDouble(1e15), "1E+15");
  EXPECT_EQ(BFTagValueConverter::FormatDouble(123456789012345.0), "123456789012345");
  EXPECT_EQ(BFTagValueConverter::FormatDouble(-1.5e-7), "-1.5E-07");
}

}  // namespace
