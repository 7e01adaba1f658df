/*
 * Checks text ids and the string table that maps them to texts, in its binary and its text form. A
 * table is set up by Init with a language, an editor switch and a group for new ids, and the tests
 * call it before any other use. At run time the table keeps one text per id and refuses to write;
 * in editor mode it holds the languages side by side, hands out ids and can save. Input is built
 * in memory as bytes or brace text, read in, looked up through GetText and, in editor mode,
 * written out and read again.
 */
#include "game/data/string_table.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/game/data/bytes.h"

namespace {

TEST(TagStringIdTest, GroupInLowByteCounterAbove) {
  // 502530 is 1963 * 256 + 2: the low byte is the group and the upper 24 bits are the counter.
  TagStringId id(502530);
  EXPECT_EQ(id.Group(), 2);
  EXPECT_EQ(id.Counter(), 1963u);
  EXPECT_EQ(TagStringId::Make(2, 1963), 502530u);
  EXPECT_EQ(TagStringId::Make(255, 0xFFFFFF), 0xFFFFFFFFu);
  // A counter past 24 bits would come back as a smaller counter's id.
  EXPECT_THROW(TagStringId::Make(2, 0x1000000), std::overflow_error);
  TagStringId settable;
  // The setter enforces the same limit as Make: 268435454 is above the largest 24-bit counter,
  // 0xFFFFFF.
  EXPECT_THROW(settable.SetCounter(268435454), std::overflow_error);
  try {
    TagStringId::Make(0, 0x1000001);
  } catch (const std::overflow_error& e) {
    EXPECT_STREQ(e.what(), "Overflow");
  }
}

TEST(StringTableTest, LookupsOfMissingAndUnsetTexts) {
  BFTagStringTable table;
  table.Init(BFLanguageType::JPN, false, 0);
  // An unknown id and an entry without text are different results: the first gives the placeholder
  // text, the second gives no value at all.
  EXPECT_EQ(table.GetText(5), std::optional<std::string>("[EmptyString]"));
  table.GetOrCreateEntry(5);
  EXPECT_EQ(table.GetText(5), std::nullopt);  // no fallback to another language
  table.GetOrCreateEntry(5).SetText("テキスト");
  // Changing the language does not replace texts that are already held. The Japanese text is still
  // returned, so showing another language takes a new load.
  table.SetLanguage(BFLanguageType::ENG);
  EXPECT_EQ(table.GetText(5), std::optional<std::string>("テキスト"));
  EXPECT_EQ(table.Language(), BFLanguageType::ENG);

  // Editor-only operations do nothing outside editor mode.
  EXPECT_EQ(table.GetOrAddTextId("x"), BFTagStringTable::NoId);
  EXPECT_EQ(table.SetTextByKey(BFLanguageType::KOR, "k", "x"), BFTagStringTable::NoId);
  EXPECT_EQ(table.FindOrAddByKey("k"), nullptr);
  table.SetText(6, "ignored");
  EXPECT_FALSE(table.ContainsId(6));
  try {
    // Unlike the calls above, which report failure through their result or do nothing, this one
    // throws. ADD_FAILURE catches the case where it returns normally.
    table.NewTextId();
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "Is Not EditorMode");
  }
}

TEST(StringTableTest, NewTextIdNeverHandsOutAnIdInUse) {
  BFTagStringTable table;
  table.Init(BFLanguageType::ENG, true, 2);
  // As after a binary load: ids present, no counters.
  table.SetText(TagStringId::Make(2, 1), "live");
  table.SetText(TagStringId::Make(2, 2), "live too");
  // No counter is known for group 2, yet 1 and 2 are taken. The new id must therefore skip to
  // counter 3, which is 3 * 256 + 2 = 770, and the counter is recorded for the next call.
  uint32_t id = table.NewTextId();
  EXPECT_EQ(id, TagStringId::Make(2, 3));
  EXPECT_EQ(table.GroupCounters().at(2), 3u);
  EXPECT_EQ(table.GetText(TagStringId::Make(2, 1)), std::optional<std::string>("live"));

  // With the counter at its maximum the next id would not fit in 24 bits. The call has to fail
  // instead of wrapping round to ids in use.
  table.SetGroupCounter(2, TagStringId::MaxCounter);
  EXPECT_THROW(table.NewTextId(), std::overflow_error);
}

TEST(StringTableTest, TextIdsAreReusedAndDroppedWithTheirEntry) {
  BFTagStringTable table;
  table.Init(BFLanguageType::ENG, true, 2);
  uint32_t a = table.GetOrAddTextId("Play");
  // Asking again for a known text gives its existing id, so equal texts share one entry.
  EXPECT_EQ(table.GetOrAddTextId("Play"), a);
  uint32_t b = table.GetOrAddTextId("");
  EXPECT_NE(a, b);

  uint32_t keyed = table.SetTextByKey(BFLanguageType::KOR, "Close", "닫기");
  // The key decides the entry, not the language: the second call adds Japanese to the entry the
  // Korean call made and returns the same id.
  EXPECT_EQ(table.SetTextByKey(BFLanguageType::JPN, "Close", "閉じる"), keyed);
  auto* entry = table.FindOrAddByKey("Close");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->GetTextOf(BFLanguageType::JPN), "閉じる");
  EXPECT_EQ(entry->KeyText(), "Close");

  // Every text naming a removed id goes with it, so no dead id is handed out again.
  ASSERT_TRUE(table.ParseText("{ {" + std::to_string(a) + ":{\"KOR\":`플레이`\n}} }"));
  // The entry now has an English and a Korean text that both lead to its id. If removal forgot the
  // Korean one, the lookup below would return an id with no entry.
  table.RemoveText(a);
  EXPECT_FALSE(table.ContainsId(a));
  uint32_t again = table.GetOrAddTextId("플레이");
  EXPECT_NE(again, a);
  EXPECT_TRUE(table.ContainsId(again));
}

// Layout: a header value and the number of entries, then for each entry its language count, its id
// and that many pairs of language number and text. Language 0 is Korean and 1 is English. The text
// of 514 contains a backslash followed by n, two characters and not a line feed.
Bytes StringFile() {
  return Cat({U32(77), I32(2),                                                                      // header, entries
              I32(2), U32(514), I32(0), T("\xEC\x95\x88\xEB\x85\x95"), I32(1), T("Hello\\nthere"),  // 514
              I32(1), U32(770), I32(1), T("Only English")});                                        // 770: no KOR
}

TEST(StringTableTest, BinaryFileKeepsTheCurrentLanguageAtRunTime) {
  Bytes file = StringFile();
  BFTagStringTable table;
  table.Init(BFLanguageType::KOR, false, 0);
  BFTagByteReader reader(file, "TagRoot_S");
  ASSERT_TRUE(table.ReadBinary(reader));
  EXPECT_EQ(table.HeaderValue, 77u);
  EXPECT_EQ(table.GetText(514), std::optional<std::string>("\xEC\x95\x88\xEB\x85\x95"));
  EXPECT_EQ(table.GetText(770), std::optional<std::string>("Only English")) << "no Korean text: the English one";
  // The English text is shown because the entry has no Korean one. Only an explicit marker in the
  // file counts as a marked fallback.
  EXPECT_FALSE(table.IsMarkedFallback(770));
  // Counters serve only to create ids, so a run-time load does not build them.
  EXPECT_TRUE(table.GroupCounters().empty());

  BFTagByteWriter out;
  // Only one language per entry was kept, so a file written from this table would be incomplete.
  // The refusal comes before any byte is written.
  EXPECT_FALSE(table.WriteBinary(out));
  EXPECT_TRUE(out.Bytes().empty());
}

// A language's value "[ENG]..." is the English text standing in for a missing translation: shown
// without its marker and known as such; an empty value shows the English text unmarked.
TEST(StringTableTest, MarkedAndEmptyTranslationsShowTheEnglishText) {
  // The text starts with a UTF-8 byte order mark, which the parser has to skip. Entry 539138 lists
  // Thai before English, so a text that is present must not be overwritten by the English one that
  // follows.
  const std::string text =
      "\xEF\xBB\xBF{\n\t{\n"
      "\t\t625666:{\n\t\t\t\"KOR\":`\xED\x99\x88`\n\t\t\t\"ENG\":`Home`\n\t\t\t\"TH\":`[ENG]Home`\n\t\t}\n"
      "\t\t626690:{\n\t\t\t\"KOR\":`\xEB\xB3\x84`\n\t\t\t\"ENG\":`Stars`\n\t\t\t\"TH\":``\n\t\t}\n"
      "\t\t539138:{\n\t\t\t\"TH\":`\xE0\xB8\xA3`\n\t\t\t\"ENG\":`Shop`\n\t\t}\n"
      "\t\t539139:{\n\t\t\t\"KOR\":`\xEC\x83\x81`\n\t\t\t\"TH\":``\n\t\t}\n"
      "\t}\n}\n";
  // Of the Thai results, only 625666 is marked. 539139 has neither a Thai nor an English text, and
  // its Korean text is not used as a substitute. 777 is not in the file and gives the placeholder.
  const struct {
    uint32_t id;
    std::optional<std::string> shown;
    bool marked;
  } cases[] = {{625666, "Home", true},
               {626690, "Stars", false},
               {539138, "\xE0\xB8\xA3", false},
               {539139, "", false},
               {777, "[EmptyString]", false}};
  for (bool editor : {false, true}) {
    BFTagStringTable table;
    table.Init(BFLanguageType::TH, editor, 0);
    ASSERT_TRUE(table.ParseText(text));
    // The binary form of the same texts, as the build compiles them, reads the same way.
    BFTagStringTable compiled;
    // Only an editor table can write the binary form, so the compiled copy exists in that pass
    // alone. The continue in the loop below keeps the other pass from reading the table that was
    // never set up.
    if (editor) {
      BFTagByteWriter out;
      ASSERT_TRUE(table.WriteBinary(out));
      compiled.Init(BFLanguageType::TH, false, 0);
      BFTagByteReader reader(out.Bytes(), "compiled");
      ASSERT_TRUE(compiled.ReadBinary(reader));
    }
    for (const auto& c : cases) {
      EXPECT_EQ(table.GetText(c.id), c.shown) << c.id << (editor ? " editor" : " run time");
      EXPECT_EQ(table.IsMarkedFallback(c.id), c.marked) << c.id << (editor ? " editor" : " run time");
      if (!editor) continue;
      EXPECT_EQ(compiled.GetText(c.id), c.shown) << c.id << " compiled";
      EXPECT_EQ(compiled.IsMarkedFallback(c.id), c.marked) << c.id << " compiled";
    }
    if (editor) {
      // The editing form keeps the marker: what it writes back is what it read.
      EXPECT_THAT(table.BuildText(), ::testing::HasSubstr("\"TH\":`[ENG]Home`"));
      // Once translated the entry is no fallback any more.
      table.SetText(625666, "\xE0\xB8\x9A");
      EXPECT_FALSE(table.IsMarkedFallback(625666));
    }
  }
  // Other languages of the same file are not touched by the marker.
  BFTagStringTable korean;
  // The same file read for Korean: the marker belongs to the Thai value, so this entry shows its
  // own text and is not marked.
  korean.Init(BFLanguageType::KOR, false, 0);
  ASSERT_TRUE(korean.ParseText(text));
  EXPECT_EQ(korean.GetText(625666), std::optional<std::string>("\xED\x99\x88"));
  EXPECT_FALSE(korean.IsMarkedFallback(625666));
}

TEST(StringTableTest, EditorBinaryRoundTripTurnsEscapesIntoLineFeeds) {
  Bytes file = StringFile();
  BFTagStringTable table;
  table.Init(BFLanguageType::KOR, true, 0);
  BFTagByteReader reader(file, "TagRoot_S");
  ASSERT_TRUE(table.ReadBinary(reader));
  BFTagByteWriter out;
  ASSERT_TRUE(table.WriteBinary(out));

  BFTagStringTable copy;
  copy.Init(BFLanguageType::ENG, true, 0);
  BFTagByteReader again(out.Bytes(), "copy");
  ASSERT_TRUE(copy.ReadBinary(again));
  EXPECT_EQ(copy.HeaderValue, 77u);
  // The table was read as Korean and the copy as English, so this text is found only if the editor
  // kept both languages. The two characters backslash and n have become one line feed on the way.
  EXPECT_EQ(copy.GetText(514), std::optional<std::string>("Hello\nthere"));
  EXPECT_EQ(copy.GetText(770), std::optional<std::string>("Only English"));
  // Find returns a pointer to the owning pointer, and the table keeps ownership. The cast checks
  // that editor entries are of the class that holds all languages.
  auto* all = dynamic_cast<const BFTagStringAllLanguages*>(copy.Entries().Find(514)->get());
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(all->Count(), 17);  // every language written, empty ones included
}

TEST(StringTableTest, BrokenBinaryFilesAreErrors) {
  Bytes full = StringFile();
  // Tries each proper prefix of the file, so the end of data falls inside each kind of field once.
  // A new table per cut keeps one failed read from affecting the next.
  for (size_t cut = 1; cut < full.size(); ++cut) {
    Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    BFTagStringTable table;
    table.Init(BFLanguageType::KOR, false, 0);
    BFTagByteReader reader(part, "TagRoot_S");
    EXPECT_THROW(table.ReadBinary(reader), BFTagReadError) << cut;
  }
  // Announces 2147483647 entries with only four bytes left. The reader must report the missing
  // data and not trust the count.
  Bytes huge = Cat({U32(0), I32(0x7FFFFFFF), I32(1)});
  BFTagStringTable table;
  table.Init(BFLanguageType::KOR, false, 0);
  BFTagByteReader reader(huge, "TagRoot_S");
  EXPECT_THROW(table.ReadBinary(reader), BFTagReadError);
}

TEST(StringTableTest, TextFormKeepsTheTableOrderAndListsEveryLanguage) {
  BFTagStringTable table;
  table.Init(BFLanguageType::ENG, true, 2);
  // 514 is group 2 with counter 2, 769 is group 1 with counter 3, and 770 is group 2 with counter
  // 3. The groups thus run 2, 1, 2.
  table.SetText(BFLanguageType::ENG, 514, "A\\nB");
  table.SetText(BFLanguageType::ENG, 769, "other group");
  table.SetText(BFLanguageType::KOR, 770, "가");
  std::string text = table.BuildText();
  std::string expected = "{\n\t{\n\t\t514:{\n";
  // All 17 languages are listed even if only one has a text. Index 1 is English, and its escaped
  // line break comes out as a real one.
  for (int i = 0; i < 17; ++i) {
    std::string lang(BFLanguageName(static_cast<BFLanguageType>(i)));
    expected += "\t\t\t\"" + lang + "\":`" + (i == 1 ? "A\nB" : "") + "`\n";
  }
  expected += "\t\t}\n";
  ASSERT_EQ(text.substr(0, expected.size()), expected);
  // The order the table holds, which is the binary file's; each run of one group is a block.
  EXPECT_LT(text.find("514:{"), text.find("769:{"));
  EXPECT_LT(text.find("769:{"), text.find("770:{"));
  // 770 opens a block of its own although 514 has the same group, because 769 stands between them.
  EXPECT_NE(text.find("\t}\n\t{\n\t\t769:{"), std::string::npos);
  EXPECT_NE(text.find("\t}\n\t{\n\t\t770:{"), std::string::npos);
  EXPECT_TRUE(text.ends_with("\t\t}\n\t}\n}\n"));

  BFTagStringTable copy;
  copy.Init(BFLanguageType::KOR, true, 2);
  ASSERT_TRUE(copy.ParseText(text));
  EXPECT_EQ(copy.Count(), 3);
  // Parsing in editor mode rebuilds the counters from the ids. Group 2 holds the counters 2 and 3,
  // and the highest one counts.
  EXPECT_EQ(copy.GroupCounters().at(2), 3u);  // 770 = group 2, counter 3
  EXPECT_EQ(copy.GroupCounters().at(1), 3u);  // 769 = group 1, counter 3
  EXPECT_EQ(copy.GetText(770), std::optional<std::string>("가"));
  // The index from text to id covers English although this copy was set up for Korean.
  EXPECT_EQ(copy.TextIds()->at("other group"), 769u);
  // Read back, the text gives the same binary file.
  BFTagByteWriter before, after;
  ASSERT_TRUE(table.WriteBinary(before));
  ASSERT_TRUE(copy.WriteBinary(after));
  EXPECT_EQ(after.Bytes(), before.Bytes());
}

TEST(StringTableTest, TextFormParseCases) {
  // The mode is passed to Init, ok is the expected result of ParseText, and the name appears when
  // a case fails. Between a closing backtick and the brace, tabs and line breaks are allowed but
  // spaces are not. Truncated input must return false without reading past the end, and the id
  // 4294967296, which is 2 to the 32nd, must not wrap to 0.
  struct Case {
    const char* name;
    std::string text;
    bool editor;
    bool ok;
  } cases[] = {
      {"tabs and line breaks before the closing brace", "{{1:{\"ENG\":`a`\t\r\n}}}", true, true},
      {"spaces before the closing brace", "{{1:{\"ENG\":`a`  }}}", true, false},
      {"unknown language", "{{1:{\"XX\":`a`\n}}}", true, false},
      {"empty language name", "{{1:{\"\":`a`\n}}}", true, false},
      {"no opening backtick", "{{1:{\"ENG\":a}}}", true, false},
      {"nothing after the closing backtick", "{{1:{\"ENG\":`a`", true, false},
      {"id running to the end", "{{123", true, false},
      {"no brace at all", "1:", true, false},
      {"id above 32 bits", "{{4294967296:{\"ENG\":`a`\n}}}", true, false},
      {"brace before the entry's opening brace", "{ 1: } {\"ENG\":`a`\n}}", true, false},
      {"empty set", "{ }", false, true},
  };
  for (const Case& c : cases) {
    BFTagStringTable table;
    table.Init(BFLanguageType::ENG, c.editor, 0);
    EXPECT_EQ(table.ParseText(c.text), c.ok) << c.name;
  }
}

TEST(StringTableTest, TextFormIdsAndRepeatedBlocks) {
  BFTagStringTable table;
  table.Init(BFLanguageType::ENG, true, 0);
  // Leading zeros do not matter, so 000514 and 514 name one entry. The second block is merged into
  // the first: it replaces the English text and leaves the Korean one alone.
  ASSERT_TRUE(table.ParseText("{{000514:{\"ENG\":`first`\n\"KOR\":`하나`\n}\n514:{\"ENG\":`second`\n}}}"));
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(table.GetText(514), std::optional<std::string>("second"));
  auto* all = dynamic_cast<BFTagStringAllLanguages*>(table.Entries().Find(514)->get());
  EXPECT_EQ(all->GetTextOf(BFLanguageType::KOR), "하나");
  // The replaced text still leads to the id in the index, so asking for it later gives 514 again.
  EXPECT_EQ(table.TextIds()->at("first"), 514u);
}

TEST(StringTableTest, RunTimeTextFormSkipsOtherLanguagesEvenWithBracesInThem) {
  // Format placeholders and digits in the other languages must not be taken for ids or entries.
  std::string text =
      "{\n\t{\n\t\t1:{\n\t\t\t\"KOR\":`{0}개 획득`\n\t\t\t\"ENG\":`Get {0} coins`\n\t\t\t\"JPN\":`5:{x}`\n\t\t}\n"
      "\t\t2:{\n\t\t\t\"KOR\":`둘`\n\t\t\t\"ENG\":`Two`\n\t\t}\n\t}\n}\n";
  BFTagStringTable table;
  table.Init(BFLanguageType::KOR, false, 0);
  ASSERT_TRUE(table.ParseText(text));
  EXPECT_EQ(table.Count(), 2);
  EXPECT_EQ(table.GetText(1), std::optional<std::string>("{0}개 획득"));
  EXPECT_EQ(table.GetText(2), std::optional<std::string>("둘"));
  // The Japanese text of entry 1 contains "5:{x}". An entry 5 would mean that the parser looked
  // for ids inside a skipped text.
  EXPECT_FALSE(table.ContainsId(5));

  BFTagStringTable english;
  english.Init(BFLanguageType::ENG, false, 0);
  ASSERT_TRUE(english.ParseText(text));
  EXPECT_EQ(english.GetText(1), std::optional<std::string>("Get {0} coins"));
  EXPECT_TRUE(english.GroupCounters().empty());
}

TEST(StringTableTest, FilesOnDisk) {
  auto folder = std::filesystem::temp_directory_path() /
                ("velmira_strings_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(folder);
  std::string binary = (folder / "TagRoot_S.bytes").string();
  std::string textPath = (folder / "TagRoot_S.txt").string();

  BFTagStringTable runTime;
  runTime.Init(BFLanguageType::ENG, false, 0);
  // The temporary stream is closed at the end of this statement, so the three bytes are on disk
  // before the save is tried.
  std::ofstream(binary) << "old";
  EXPECT_FALSE(runTime.SaveBinaryFile(binary));  // would drop every other language
  // The refused save must leave the old file as it was, so the mode has to be checked before the
  // file is opened for writing.
  EXPECT_EQ(std::filesystem::file_size(binary), 3u);
  EXPECT_FALSE(runTime.SaveTextFile(textPath));

  BFTagStringTable editor;
  editor.Init(BFLanguageType::ENG, true, 0);
  editor.SetText(BFLanguageType::KOR, 9, "아홉");
  ASSERT_TRUE(editor.SaveBinaryFile(binary));
  ASSERT_TRUE(editor.SaveTextFile(textPath));
  EXPECT_FALSE(editor.SaveTextFile(""));

  // Binary mode keeps the bytes unchanged. The array has no terminating zero, so the length 3 is
  // given when the string is built below.
  std::ifstream bom(textPath, std::ios::binary);
  char head[3];
  bom.read(head, 3);
  EXPECT_EQ(std::string(head, 3), "\xEF\xBB\xBF");

  BFTagStringTable fromBinary, fromText;
  fromBinary.Init(BFLanguageType::KOR, false, 0);
  fromText.Init(BFLanguageType::KOR, false, 0);
  // Both forms are loaded by run-time tables, the way a file saved by the editor is used, and must
  // give the same text.
  EXPECT_TRUE(fromBinary.LoadBinaryFile(binary));
  EXPECT_TRUE(fromText.LoadTextFile(textPath));
  EXPECT_EQ(fromBinary.GetText(9), std::optional<std::string>("아홉"));
  EXPECT_EQ(fromText.GetText(9), std::optional<std::string>("아홉"));
  EXPECT_FALSE(fromText.LoadTextFile(""));
  // A missing binary file is reported by an exception, not by a false result, so callers of
  // LoadBinaryFile have to handle both.
  EXPECT_THROW(fromBinary.LoadBinaryFile((folder / "missing").string()), BFTagReadError);
  std::filesystem::remove_all(folder);
}

}  // namespace
