/*
 * Checks the binary form of tag tables in both directions: bytes laid out by hand are read and
 * compared field by field, and categories built in memory are written, read back and written
 * again. The hand-made bytes act as the reference, so a mistake that reader and writer share still
 * shows. A category test wraps bytes in a BFTagByteReader, passes it to a BFTagBinaryReader and
 * inspects the record returned. The fixture registers the sample classes first, because class
 * names in the bytes are resolved while reading. Translated names also depend on the string table
 * set on the reader before the read. Later tests cut or corrupt the same category, then write
 * whole sets to a temporary folder.
 */
#include "game/data/binary_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "tests/game/data/bytes.h"
#include "tests/game/data/sample_records.h"

namespace {

// Tests that read or write records use this fixture; the plain TEST cases handle only primitives
// or paths and need no registered class.
class BinaryTableTest : public ::testing::Test {
 protected:
  // Runs before each test, so RegisterSampleRecords has to cope with being called again in the
  // same process.
  void SetUp() override { RegisterSampleRecords(); }

  // Holds a single text, under id 513, the NameUID that WeaponBody stores. CategoryFile also uses
  // ids 0 and 999, which have no entry here, so one table covers a found text, an unset id and a
  // missing one.
  static std::shared_ptr<BFTagStringTable> EnglishStrings() {
    auto table = std::make_shared<BFTagStringTable>();
    table->Init(BFLanguageType::ENG, false, 0);
    table->GetOrCreateEntry(513).SetText("Longsword");
    return table;
  }
};

// The derived class's own fields come first and the base item fields, from UID on, follow. A plain
// SampleItem body is therefore just the last four values. Changing the field order of either class
// means changing these bytes too.
Bytes WeaponBody() {
  return Cat({I32(2),                    // Grade Epic
              F32(2.5f),                 // Power
              I32(2), U32(11), U32(12),  // SkillRefUIDList
              Hex("02"),                 // Tradable: any byte but 0 is true
              U32(7),                    // UID
              U32(513),                  // NameUID
              T("sword"),                // IconSprite
              I32(1)});                  // StackCount
}

// A category file written by hand: a map holding a derived record before a base one (key order
// 7, 3), a list, a sub-record, a map with a negative key.
Bytes CategoryFile() {
  // A record in a map is stored as key, class header, body; a list element has the same form
  // without the key. The class header is two texts, the serial name and the full class name, and
  // the second decides which class is built. The GenInfo sub-record carries such a header as well,
  // even though its field has a fixed type. Maps and lists start with a 32-bit count.
  return Cat({T("SampleCategory"),
              T("1.0"),
              T("SampleCategory"),  // name, version text, class
              T("SampleCategory"),
              T("SampleCategory"),  // class header
              I32(2),               // Datas: 2 entries
              U32(7),
              T("Weapon"),
              T("SampleWeapon"),
              WeaponBody(),
              U32(3),
              T("Item"),
              T("SampleItem"),
              U32(3),
              U32(0),
              T(""),
              I32(-5),
              I32(1),  // Featured: 1 element, its text id missing from the table
              T("Item"),
              T("SampleItem"),
              U32(9),
              U32(999),
              T(""),
              I32(0),
              T("GenInfo"),
              T("BFSampleGenInfo"),  // GenInfo sub-record
              I64(-1),
              F64(0.5),
              U64(0x8000000000000001ull),
              I32(1),
              T("\xED\x95\x9C"),
              I32(1),
              F32(1.0f),
              I32(0),
              Hex("01"),
              I32(1),
              I32(-3),
              T("neg"),  // Notes
              I32(5)});  // DefaultStack
}

// The name given to the stream is what a BFTagReadError later reports as its source, and the
// cut-file test compares against it.
std::shared_ptr<SampleCategory> ReadSampleCategory(BFTagBinaryReader& reader, const Bytes& bytes) {
  BFTagByteReader stream(bytes, "TagRoot_SampleCategory");
  // The cast gives null both when no category was read and when it has another class, so callers
  // check for null before using the result.
  return std::dynamic_pointer_cast<SampleCategory>(reader.ReadCategory(stream, "SampleCategory"));
}

// Each block reads literal bytes in order; the writer must then produce the same encoding. Text
// has a length prefix of 7-bit groups, low group first, with the high bit set on each byte that
// has a successor.
TEST(BinaryPrimitives, HandWrittenEncodingsReadAndWriteAlike) {
  {
    // The second text is a lone zero length byte, so an empty text still takes one byte.
    Bytes b = Hex("03 55 49 44 00");
    BFTagByteReader r(b, "t");
    EXPECT_EQ(r.ReadText(), "UID");
    EXPECT_EQ(r.ReadText(), "");
    EXPECT_EQ(r.Remaining(), 0u);
  }
  {
    // A length of 200 needs two prefix bytes: 200 = 72 + 1 * 128, so the first is 72 with the high
    // bit set (C8) and the second is 01.
    Bytes b = Cat({Hex("C8 01"), Bytes(200, 'a')});
    BFTagByteReader r(b, "t");
    EXPECT_EQ(r.ReadText(), std::string(200, 'a'));
    BFTagByteWriter w;
    w.WriteText(std::string(200, 'a'));
    EXPECT_EQ(w.Bytes(), b);
  }
  {
    // The fields are two booleans, then -2, 1.0f and a 64-bit value with its top and bottom bits
    // set, all little-endian. The first boolean is 02, since reading accepts any non-zero byte as
    // true, while writing gives 01.
    Bytes b = Hex("02 00 FE FF FF FF 00 00 80 3F 01 00 00 00 00 00 00 80");
    BFTagByteReader r(b, "t");
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadInt32(), -2);
    EXPECT_EQ(r.ReadSingle(), 1.0f);
    EXPECT_EQ(r.ReadUInt64(), 0x8000000000000001ull);
  }
  BFTagByteWriter w;
  w.WriteText("UID");
  w.WriteBoolean(true);
  w.WriteInt32(-2);
  w.WriteDouble(0.5);
  EXPECT_EQ(w.Bytes(), Cat({Hex("03 55 49 44 01 FE FF FF FF"), F64(0.5)}));
}

TEST(BinaryPrimitives, InvalidUtf8ReadsAsReplacementCharacter) {
  // The UTF-8 form of U+FFFD.
  const std::string fffd = "\xEF\xBF\xBD";
  // The number of replacements matters as well as their presence. A sequence cut short but valid
  // so far, such as E2 82, gives one, while bytes that can't continue the lead before them each
  // give their own: ED A0 80 gives three, because A0 may not follow ED. In the stray continuation
  // case the literal is split because \x80b would be read as one longer hex escape.
  struct Case {
    const char* name;
    std::string bytes;
    std::string expected;
  } cases[] = {
      {"valid Hangul", "\xED\x95\x9C", "\xED\x95\x9C"},
      {"stray continuation",
       "a\x80"
       "b",
       "a" + fffd + "b"},
      {"lead without continuation", "\xC3(", fffd + "("},
      {"overlong slash", "\xC0\xAF", fffd + fffd},
      {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"truncated at the end", "x\xE2\x82", "x" + fffd},
      {"invalid lead byte", "\xFF", fffd},
  };
  for (const Case& c : cases) {
    // One length byte is enough because each case is shorter than 128 bytes.
    Bytes b{static_cast<uint8_t>(c.bytes.size())};
    b.insert(b.end(), c.bytes.begin(), c.bytes.end());
    BFTagByteReader r(b, "t");
    EXPECT_EQ(r.ReadText(), c.expected) << c.name;
  }
  BFTagByteWriter w;
  // Writing is stricter than reading: malformed text is refused instead of being replaced, so no
  // such text gets into a file.
  EXPECT_THROW(w.WriteText("\xC3("), BFTagWriteError);
}

TEST_F(BinaryTableTest, RootFileOfNineZeroBytesIsAnEmptySet) {
  // The nine bytes are one for the empty name, four for the version and four for the category
  // count.
  Bytes b = Hex("00 00 00 00 00 00 00 00 00");
  BFTagByteReader stream(b, "TagRoot");
  BFTagBinaryReader reader;
  auto root = reader.ReadRoot(stream, BFLanguageType::ENG, 0);
  EXPECT_EQ(root->Name(), "");
  EXPECT_EQ(root->Version(), 0u);
  EXPECT_TRUE(root->CategoryNames().empty());
  // ReadRoot leaves the reader holding the new root's string table, so categories read next
  // through the same reader take their texts from that set.
  EXPECT_EQ(reader.StringTable, root->StringTable());

  // The same reader is used for a second root. The version goes through U32 and is thus stored low
  // byte first, as 03 02 01 00.
  Bytes listed = Cat({T("Tag"), U32(0x00010203), I32(2), T("ItemCategory"), T("StageCategory")});
  BFTagByteReader listedStream(listed, "TagRoot");
  root = reader.ReadRoot(listedStream, BFLanguageType::ENG, 0);
  EXPECT_EQ(root->Name(), "Tag");
  EXPECT_EQ(root->Version(), 0x00010203u);
  EXPECT_EQ(root->CategoryNames(), (std::vector<std::string>{"ItemCategory", "StageCategory"}));
}

TEST_F(BinaryTableTest, HandWrittenCategoryReadsEveryKindAndPolymorphicRecords) {
  BFTagBinaryReader reader;
  reader.StringTable = EnglishStrings();
  auto category = ReadSampleCategory(reader, CategoryFile());
  ASSERT_NE(category, nullptr);
  EXPECT_EQ(category->GetName(), "SampleCategory");
  EXPECT_EQ(category->GetVersion(), "1.0");

  ASSERT_EQ(category->Datas.Size(), 2u);
  // Key 7 stands before key 3 in the file. Iteration has to keep that order, or writing the
  // category again would give different bytes.
  EXPECT_EQ(category->Datas.begin()->first, 7u);  // file order, not key order
  auto weapon = std::dynamic_pointer_cast<SampleWeapon>(*category->Datas.Find(7));
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->Grade, SampleGrade::Epic);
  EXPECT_EQ(weapon->Power, 2.5f);
  EXPECT_EQ(weapon->SkillRefUIDList, (std::vector<uint32_t>{11, 12}));
  EXPECT_TRUE(weapon->Tradable);
  EXPECT_EQ(weapon->UID, 7u);
  EXPECT_EQ(weapon->IconSprite, "sword");
  EXPECT_EQ(weapon->StackCount, 1);
  EXPECT_EQ(weapon->Name, "Longsword");  // text id 513 from the string table

  const auto& plain = *category->Datas.Find(3);
  // The map's declared value type is SampleItem, yet each entry's header picks its own class:
  // entry 7 became a weapon and this one stays a plain item.
  EXPECT_EQ(std::dynamic_pointer_cast<SampleWeapon>(plain), nullptr);
  EXPECT_EQ(plain->StackCount, -5);
  EXPECT_EQ(plain->Name, "unnamed");  // text id 0 leaves the constructed text

  ASSERT_EQ(category->Featured.size(), 1u);
  EXPECT_EQ(category->Featured[0]->Name, "[EmptyString]");  // id missing from the table

  ASSERT_NE(category->GenInfo, nullptr);
  EXPECT_EQ(category->GenInfo->Seed, -1);
  EXPECT_EQ(category->GenInfo->Rate, 0.5);
  EXPECT_EQ(category->GenInfo->Mask, 0x8000000000000001ull);
  EXPECT_EQ(category->GenInfo->Tags, (std::vector<std::string>{"\xED\x95\x9C"}));
  EXPECT_EQ(category->GenInfo->Weights, (std::vector<float>{1.0f}));
  EXPECT_TRUE(category->GenInfo->ExcludeSupplyQueue);
  ASSERT_NE(category->Notes.Find(-3), nullptr);
  EXPECT_EQ(*category->Notes.Find(-3), "neg");
  EXPECT_EQ(category->DefaultStack, 5);
}

TEST_F(BinaryTableTest, TranslatedTextsWithoutStringTableBecomeEmpty) {
  BFTagBinaryReader reader;  // no string table
  // The missing table raises no error. Entry 7 has a text id but nothing to look it up in, so its
  // name is emptied; entry 3 has id 0, so no lookup happens and its constructed name remains.
  auto category = ReadSampleCategory(reader, CategoryFile());
  ASSERT_NE(category, nullptr);
  EXPECT_EQ((*category->Datas.Find(7))->Name, "");
  EXPECT_EQ((*category->Datas.Find(3))->Name, "unnamed");
}

TEST_F(BinaryTableTest, CountZeroReplacesListsAndMapsWithEmptyOnes) {
  auto item = std::make_shared<SampleWeapon>();
  // Filled beforehand, so the test can tell a list that was replaced from one the reader merely
  // left alone on a zero count.
  item->SkillRefUIDList = {1, 2, 3};
  Bytes body = Cat({I32(0), F32(0), I32(0), Hex("00"), U32(1), U32(0), T(""), I32(0)});
  BFTagByteReader stream(body, "Tutorial_1");
  BFTagBinaryReader reader;
  reader.ReadRecord(stream, *item);
  EXPECT_TRUE(item->SkillRefUIDList.empty());

  SampleCategory category;
  category.Notes.Add(1, "old");
  // In order: Datas and Featured counts, the GenInfo header with Seed, Rate and Mask, three list
  // counts, the boolean, then the Notes count and DefaultStack. The check that nothing remains
  // proves this list matches the fields the reader consumes.
  Bytes catBody = Cat({I32(0), I32(0), T("GenInfo"), T("BFSampleGenInfo"), I64(0), F64(0), U64(0), I32(0), I32(0),
                       I32(0), Hex("00"), I32(0), I32(0)});
  BFTagByteReader catStream(catBody, "c");
  // ReadRecord takes the body alone; the class header has to be consumed earlier or, as here, be
  // absent from the bytes.
  reader.ReadRecord(catStream, category);
  EXPECT_TRUE(category.Notes.Empty());
  EXPECT_EQ(catStream.Remaining(), 0u);
}

TEST_F(BinaryTableTest, SingleRecordFileIgnoresBytesAfterTheBody) {
  Bytes file = Cat({T("Weapon"), T("SampleWeapon"), WeaponBody()});
  Bytes padded = Cat({file, Hex("DE AD BE EF")});
  // The header must be read before the body, because ReadRecord starts at the first field. The
  // checks inside are EXPECT rather than ASSERT, which can't be used in a lambda that returns a
  // value.
  auto read = [](const Bytes& bytes) {
    BFTagByteReader stream(bytes, "Stage_1");
    BFTagBinaryReader reader;
    BFTagClassHeader header = reader.ReadClassHeader(stream);
    EXPECT_EQ(header.SerialName, "Weapon");
    EXPECT_EQ(header.FullName, "SampleWeapon");
    SampleWeapon weapon;
    reader.ReadRecord(stream, weapon);
    return weapon;
  };
  SampleWeapon a = read(file), b = read(padded);
  EXPECT_EQ(a.SkillRefUIDList, b.SkillRefUIDList);
  EXPECT_EQ(a.StackCount, b.StackCount);
  EXPECT_EQ(a.IconSprite, b.IconSprite);
}

TEST_F(BinaryTableTest, CategoryFileOfUnknownOrNonCategoryClassGivesNoCategory) {
  BFTagBinaryReader reader;
  // The names cover a class that isn't registered, a registered record that isn't a category and a
  // name that is no record class at all.
  for (const char* className : {"BFActorCategory", "SampleItem", "System.Int32"}) {
    // The file ends right after the class header, so returning null without an exception also
    // shows that no body is read for a rejected class.
    Bytes file = Cat({T("ActorCategory"), T("1.0"), T(className), T("ActorCategory"), T(className)});
    BFTagByteReader stream(file, "TagRoot_ActorCategory");
    // Created anew on each pass, so a message logged for an earlier name can't satisfy the check.
    engine::ScopedLogCapture log;
    EXPECT_EQ(reader.ReadCategory(stream), nullptr) << className;
    EXPECT_TRUE(log.Contains(className));
  }
}

// Every value kind, polymorphic lists and maps, a sub-record and translated texts.
std::shared_ptr<SampleCategory> FullCategory() {
  // The values sit at edges where a wrong width or sign would show: 4294967295 needs all 32
  // unsigned bits, INT64_MIN and UINT64_MAX fill 64, and 1e-300 would become zero if it passed
  // through a float.
  auto category = std::make_shared<SampleCategory>();
  category->SetVersion("2.5");
  auto weapon = std::make_shared<SampleWeapon>();
  weapon->UID = 40;
  weapon->NameUID = 513;
  weapon->Grade = SampleGrade::Rare;
  weapon->Power = -0.125f;
  weapon->SkillRefUIDList = {4294967295u, 0};
  weapon->Tradable = true;
  weapon->IconSprite = "icon_\xEA\xB2\x80";
  auto item = std::make_shared<SampleItem>();
  item->UID = 2;
  item->StackCount = -7;
  // Added with the larger key first, so a map that sorted its keys would change the written order.
  category->Datas.Add(40, weapon);
  category->Datas.Add(2, item);
  // The same two records also stand in the Datas map, here in the opposite order, so Featured[1]
  // is the weapon.
  category->Featured = {item, weapon};
  category->GenInfo = std::make_shared<BFSampleGenInfo>();
  category->GenInfo->Seed = INT64_MIN;
  category->GenInfo->Rate = 1e-300;
  category->GenInfo->Mask = UINT64_MAX;
  // The lengths 0, 3 and 300 cover an empty text, a one-byte prefix and a two-byte prefix (300 =
  // 44 + 2 * 128, stored as AC 02).
  category->GenInfo->Tags = {"", "a b", std::string(300, 'x')};
  category->GenInfo->Weights = {0.5f, -3.0f};
  category->GenInfo->SupplyGenQueueList = {-1, 1};
  category->Notes.Add(-9, "minus nine");
  category->DefaultStack = 12;
  return category;
}

// Comparing two writes catches any value lost or altered on reading, even in fields without their
// own check. It can't catch a mistake made alike both ways, so the start of the output is also
// compared with bytes built by hand.
TEST_F(BinaryTableTest, WriteReadWriteGivesTheSameBytes) {
  auto root = std::make_unique<BFTagRoot>("Tag");
  root->Init(BFLanguageType::ENG, false, 0);
  root->StringTable()->GetOrCreateEntry(513).SetText("Longsword");
  auto original = FullCategory();
  root->AddCategory(original, true);

  BFTagBinaryWriter writer;
  BFTagByteWriter first;
  writer.WriteCategory(*root, *original, first, 0);

  BFTagBinaryReader reader;
  // The reader takes the root's table so that text id 513 resolves to the name checked below.
  reader.StringTable = root->StringTable();
  auto copy = ReadSampleCategory(reader, first.Bytes());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetVersion(), "2.5");
  auto weapon = std::dynamic_pointer_cast<SampleWeapon>(copy->Featured[1]);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->Name, "Longsword");
  EXPECT_EQ(weapon->SkillRefUIDList, (std::vector<uint32_t>{4294967295u, 0}));
  EXPECT_EQ(copy->GenInfo->Seed, INT64_MIN);
  EXPECT_EQ(copy->GenInfo->Tags[2].size(), 300u);
  EXPECT_EQ(copy->Datas.begin()->first, 40u);

  BFTagByteWriter second;
  writer.WriteCategory(*root, *copy, second, 0);
  EXPECT_EQ(first.Bytes(), second.Bytes());

  // The category header is the one a hand-written file has.
  Bytes expectedStart = Cat({T("SampleCategory"), T("2.5"), T("SampleCategory"), T("SampleCategory"),
                             T("SampleCategory"), I32(2), U32(40), T("Weapon"), T("SampleWeapon")});
  // The size is asserted first because std::equal, given only three iterators, reads as many bytes
  // from the second range as the first one holds.
  ASSERT_GE(first.Bytes().size(), expectedStart.size());
  EXPECT_TRUE(std::equal(expectedStart.begin(), expectedStart.end(), first.Bytes().begin()));
}

TEST_F(BinaryTableTest, EmptySubRecordIsWrittenAsAConstructedRecord) {
  // GenInfo is null here, but the format has no mark for an absent sub-record: the reader expects
  // a header and body at that place. The writer fills it with a default one, so null doesn't
  // survive a round trip.
  SampleCategory category;  // GenInfo empty
  BFTagBinaryWriter writer;
  BFTagByteWriter out;
  writer.WriteRecord(out, category);
  BFTagByteReader stream(out.Bytes(), "c");
  SampleCategory copy;
  BFTagBinaryReader reader;
  reader.ReadRecord(stream, copy);
  ASSERT_NE(copy.GenInfo, nullptr);
  EXPECT_EQ(copy.GenInfo->Seed, 0);
  // 99 is the value a new SampleCategory starts with. The read copy having it too, with no bytes
  // left over, shows that the filled-in sub-record had the right length and later fields stayed
  // aligned.
  EXPECT_EQ(copy.DefaultStack, 99);
  EXPECT_EQ(stream.Remaining(), 0u);
}

TEST_F(BinaryTableTest, EditorWriterGivesNestedTextsIdsButNotTopLevelOnes) {
  auto strings = std::make_shared<BFTagStringTable>();
  // With true here the table keeps the map from text to id that TextIds returns, which the checks
  // below rely on.
  strings->Init(BFLanguageType::ENG, true, 2);
  BFTagBinaryWriter writer;
  writer.StringTable = strings;
  SampleCategory category;
  category.Notes.Add(1, "nested note");
  category.GenInfo = std::make_shared<BFSampleGenInfo>();
  category.GenInfo->Tags = {"tag"};
  BFTagByteWriter out;
  writer.WriteRecord(out, category);
  ASSERT_TRUE(strings->TextIds().has_value());
  // Both texts sit below the record passed to WriteRecord, one in a map and one in a sub-record's
  // list, and each received an id.
  EXPECT_EQ(strings->TextIds()->count("nested note"), 1u);
  EXPECT_EQ(strings->TextIds()->count("tag"), 1u);

  SampleItem item;
  item.IconSprite = "top level";
  // IconSprite is a direct field of the record being written, so the same writer and table give it
  // no id.
  writer.WriteRecord(out, item);
  EXPECT_EQ(strings->TextIds()->count("top level"), 0u);
}

TEST_F(BinaryTableTest, RefreshTextsReachesRecordsInListsMapsAndSubRecords) {
  auto root = std::make_unique<BFTagRoot>("Tag");
  root->Init(BFLanguageType::KOR, false, 0);
  root->StringTable()->GetOrCreateEntry(513).SetText("장검");
  BFTagBinaryReader reader;
  reader.StringTable = root->StringTable();
  auto category = ReadSampleCategory(reader, CategoryFile());
  ASSERT_NE(category, nullptr);
  root->AddCategory(category, false);
  // Proves the Korean text was in place first, so the later check shows a real change.
  EXPECT_EQ((*category->Datas.Find(7))->Name, "장검");

  // Language switch: the table is read again in the other language, the records stay.
  root->StringTable()->Init(BFLanguageType::ENG, false, 0);
  root->StringTable()->GetOrCreateEntry(513).SetText("Longsword");
  // Makes one weapon reachable through both the map and the list, so the refresh meets the same
  // object twice.
  category->Featured.push_back(*category->Datas.Find(7));
  // Returns the root it was given, having updated the existing records in place; the category
  // pointer taken before the switch sees the new names.
  EXPECT_EQ(reader.RefreshTexts(*root, BFLanguageType::ENG, false, 0), root.get());
  EXPECT_EQ((*category->Datas.Find(7))->Name, "Longsword");
  EXPECT_EQ((*category->Datas.Find(3))->Name, "unnamed");
  // Text id 999 is still missing after the switch, so the placeholder returns, while id 0 above
  // again leaves the constructed name alone.
  EXPECT_EQ(category->Featured[0]->Name, "[EmptyString]");
}

// ---------------------------------------------------------------------------------------------
// Broken files: each gives an error naming the file and an offset, never a crash.

TEST_F(BinaryTableTest, FileCutAnywhereIsAnErrorWithFileAndOffset) {
  Bytes full = CategoryFile();
  // Tries each proper prefix, from the empty file to the one lacking only the last byte. Every one
  // must fail: DefaultStack, the final field, is required, so no shorter file counts as complete.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
    BFTagBinaryReader reader;
    // The exception is caught by hand because its source, offset and message are inspected, which
    // EXPECT_THROW doesn't allow.
    try {
      ReadSampleCategory(reader, part);
      ADD_FAILURE() << "no error when cut at " << cut;
    } catch (const BFTagReadError& e) {
      EXPECT_EQ(e.Source(), "TagRoot_SampleCategory");
      // An error can't lie beyond the bytes that were available.
      EXPECT_LE(e.Offset(), cut);
      EXPECT_NE(std::string(e.what()).find("TagRoot_SampleCategory: offset"), std::string::npos);
    }
  }
}

TEST_F(BinaryTableTest, MalformedValuesAreErrorsAtTheirOffset) {
  const Bytes header =
      Cat({T("SampleCategory"), T("1.0"), T("SampleCategory"), T("SampleCategory"), T("SampleCategory")});
  // Case offsets count from the start of the body, so the length of this shared valid header is
  // added before comparing.
  const size_t bodyAt = header.size();
  // Each level is a child count of 1 and a class header, and the closing zero count ends the
  // innermost node. nodes(1) is thus count 1, header, count 0. The outermost header isn't
  // included.
  auto nodes = [](int depth) {
    Bytes b;
    for (int i = 0; i < depth; ++i) b = Cat({b, I32(1), T("Node"), T("SampleNode")});
    return Cat({b, I32(0)});
  };
  // Offsets point at the start of the faulty value, not at where reading stopped. A bad text after
  // count, key and the five-byte "Item" is at 4 + 4 + 5 = 13; a bad class is at 8, the start of
  // its header. The repeated key is at 4 + 4 + 16 + 13 = 37: count, first key, first header, first
  // body. The padding zeros leave bytes to read, so running out of data can't be the cause.
  struct Case {
    const char* name;
    Bytes body;
    size_t offset;  // within the body
    const char* message;
  } cases[] = {
      {"text length past the end", Cat({I32(1), U32(1), T("Item"), Hex("7F 41")}), 13, "runs past the end"},
      {"length prefix of six bytes", Cat({I32(1), U32(1), T("Item"), Hex("80 80 80 80 80 01")}), 13, "longer than 5"},
      {"length prefix past 32 bits", Cat({I32(1), U32(1), T("Item"), Hex("80 80 80 80 10")}), 13, "32 bits"},
      {"negative text length", Cat({I32(1), U32(1), T("Item"), Hex("FF FF FF FF 0F")}), 13, "negative"},
      {"unknown class in a map", Cat({I32(1), U32(1), T("X"), T("BFNoSuchData"), Bytes(40, 0)}), 8, "BFNoSuchData"},
      {"class of the wrong family", Cat({I32(1), U32(1), T("Gen"), T("BFSampleGenInfo"), Bytes(40, 0)}), 8,
       "where \"SampleItem\" is expected"},
      {"huge map count", Cat({I32(0x7FFFFFFF), Bytes(16, 0)}), 0, "too large"},
      {"huge list count", Cat({I32(0), I32(0x40000000), Bytes(16, 0)}), 4, "too large"},
      {"same key twice",
       Cat({I32(2), U32(5), T("Item"), T("SampleItem"), U32(5), U32(0), T(""), I32(0), U32(5), T("Item"),
            T("SampleItem"), U32(5), U32(0), T(""), I32(0)}),
       4 + 4 + 16 + 13, "key 5 twice"},
  };
  for (const Case& c : cases) {
    Bytes file = Cat({header, c.body});
    BFTagBinaryReader reader;
    try {
      ReadSampleCategory(reader, file);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const BFTagReadError& e) {
      // Both parts are needed: the offset shows where the error was raised, and the message
      // fragment shows that the intended check raised it.
      EXPECT_EQ(e.Offset(), bodyAt + c.offset) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
  }

  // Records nested past the limit (only a crafted file does that) are refused, not recursed.
  Bytes deep = Cat({T("Node"), T("SampleNode"), nodes(BFTagBinaryReader::MaxNesting + 5)});
  BFTagByteReader stream(deep, "Tutorial_9");
  BFTagBinaryReader reader;
  // Moves the stream past the outer header, so ReadRecord begins at the child count.
  reader.ReadClassHeader(stream);
  SampleNode root;
  EXPECT_THROW(reader.ReadRecord(stream, root), BFTagReadError);
  // Ten levels are accepted. These bytes start at the child count with no header, so
  // ReadClassHeader isn't called, and using the same reader also covers its state after a failed
  // read.
  Bytes shallow = Cat({nodes(10)});
  BFTagByteReader okStream(shallow, "Tutorial_9");
  SampleNode ok;
  reader.ReadRecord(okStream, ok);
  EXPECT_EQ(ok.Children.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// Whole sets on disk.

class TempFolder {
 public:
  // Must be created while a test is running, since current_test_info() is null otherwise. The test
  // name keeps tests apart, and the folder is removed first so files left by an aborted run can't
  // influence the result.
  TempFolder() {
    m_Path = std::filesystem::temp_directory_path() /
             ("velmira_tag_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_Path);
    std::filesystem::create_directories(m_Path);
  }
  // The files last as long as this object, so it has to outlive whatever reads or writes them.
  ~TempFolder() { std::filesystem::remove_all(m_Path); }
  std::string File(const std::string& name) const { return (m_Path / name).string(); }

 private:
  std::filesystem::path m_Path;
};

TEST_F(BinaryTableTest, SetWrittenToFilesLoadsBackWithTexts) {
  TempFolder folder;
  auto root = std::make_unique<BFTagRoot>("Tag");
  root->Init(BFLanguageType::ENG, true, 2);
  // The text is stored in two languages, so one written string file can serve a later load in
  // either.
  root->StringTable()->SetText(BFLanguageType::ENG, 513, "Longsword");
  root->StringTable()->SetText(BFLanguageType::KOR, 513, "장검");
  root->AddCategory(FullCategory(), true);
  EXPECT_EQ(root->Version(), 0x100u);

  BFTagBinaryWriter writer;
  // A null root or an empty path gives false, unlike an unusable category name, which throws in
  // the next test.
  EXPECT_FALSE(writer.WriteSet(nullptr, folder.File("TagRoot.bytes"), 1));
  EXPECT_FALSE(writer.WriteSet(root.get(), "", 1));
  ASSERT_TRUE(writer.WriteSet(root.get(), folder.File("TagRoot.bytes"), 1));
  // The other files get their names from the root file's: the base name with "_" and the category
  // name, or "_S" for the strings.
  EXPECT_TRUE(std::filesystem::exists(folder.File("TagRoot_SampleCategory.bytes")));
  EXPECT_TRUE(std::filesystem::exists(folder.File("TagRoot_S.bytes")));

  BFTagBinaryReader reader;
  // Loaded in Korean although the root was written with English as its language, which shows the
  // string file carries both.
  auto loaded = reader.LoadSet(folder.File("TagRoot.bytes"), BFLanguageType::KOR, false, 0);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Name(), "Tag");
  EXPECT_EQ(loaded->Version(), 0x100u);
  auto category = std::dynamic_pointer_cast<SampleCategory>(loaded->GetCategory("SampleCategory"));
  ASSERT_NE(category, nullptr);
  EXPECT_EQ((*category->Datas.Find(40))->Name, "장검");
}

TEST_F(BinaryTableTest, SetFilesNamedOutsideTheFolderAreRefused) {
  TempFolder folder;
  // The category name comes from the file and becomes part of a path, so a name with separators
  // could lead outside the set's folder.
  Bytes rootFile = Cat({T("Tag"), U32(0), I32(1), T("../../etc/passwd")});
  std::ofstream(folder.File("TagRoot.bytes"), std::ios::binary)
      .write(reinterpret_cast<const char*>(rootFile.data()), static_cast<std::streamsize>(rootFile.size()));
  BFTagStringTable strings;
  strings.Init(BFLanguageType::ENG, true, 0);
  // A readable string file is present, so the expected exception can't be put down to a missing
  // one.
  ASSERT_TRUE(strings.SaveBinaryFile(folder.File("TagRoot_S.bytes")));
  BFTagBinaryReader reader;
  EXPECT_THROW(reader.LoadSet(folder.File("TagRoot.bytes"), BFLanguageType::ENG, false, 0), BFTagReadError);

  auto root = std::make_unique<BFTagRoot>("Tag");
  root->Init(BFLanguageType::ENG, true, 0);
  // Writing applies the same rule to names held in memory: a single separator is enough to be
  // refused.
  root->AddCategory(std::make_shared<BFTagCategory>("a/b"), false);
  BFTagBinaryWriter writer;
  EXPECT_THROW(writer.WriteSet(root.get(), folder.File("TagRoot.bytes"), 1), BFTagWriteError);

  EXPECT_THROW(reader.LoadSet(folder.File("Missing.bytes"), BFLanguageType::ENG, false, 0), BFTagReadError);
}

TEST_F(BinaryTableTest, SetWithRunTimeStringTableKeepsTheStringFile) {
  TempFolder folder;
  std::ofstream(folder.File("TagRoot_S.bytes"), std::ios::binary) << "keep";
  auto root = std::make_unique<BFTagRoot>("Tag");
  // With false here the table is the run-time kind, which WriteSet declines to save. The four
  // bytes of "keep" must still be there afterwards, showing that the string file wasn't truncated
  // before the refusal.
  root->Init(BFLanguageType::ENG, false, 0);
  BFTagBinaryWriter writer;
  EXPECT_FALSE(writer.WriteSet(root.get(), folder.File("TagRoot.bytes"), 1));
  EXPECT_EQ(std::filesystem::file_size(folder.File("TagRoot_S.bytes")), 4u);
}

// Both slash styles split at the last separator. The folder keeps its own style and has no
// trailing separator, and the extension includes its dot or is empty when there is none.
TEST(BinaryTablePaths, SetPathSplitsIntoFolderNameAndExtension) {
  auto p = BFTagSetPath::Split("Exteral Resources/Tag/Binary/TagRoot");
  EXPECT_EQ(p.Folder, "Exteral Resources/Tag/Binary");
  EXPECT_EQ(p.Name, "TagRoot");
  EXPECT_EQ(p.Extension, "");
  p = BFTagSetPath::Split("Assets\\Exteral Resources\\Tag\\TagRoot.txt");
  EXPECT_EQ(p.Folder, "Assets\\Exteral Resources\\Tag");
  EXPECT_EQ(p.Name, "TagRoot");
  EXPECT_EQ(p.Extension, ".txt");
}

}  // namespace
