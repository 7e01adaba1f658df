/*
 * Reads and writes a table set as a root file listing category names, one file per category, and a
 * string file. Records are stored member by member in the order of the class's member list,
 * without field names or sizes, so reader and writer must see the same lists and treat each kind
 * alike. Both sides recurse through maps, lists and class members, with a two-text class header in
 * front of each nested record. The reader takes its string table from the root, so ReadRoot comes
 * before ReadCategory if translated texts are to be filled in. The writer saves the string file
 * last, because writing records can add texts to the table.
 */
#include "game/data/binary_table.h"

#include "game/data/tag_set_loader.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/log.h"

namespace {

// Gives T{} when the value holds no T, which the writer relies on to store 0 or an empty text for
// an unset member.
template <class T>
T As(const BFTagValue& value) {
  const T* p = value.Get<T>();
  return p ? *p : T{};
}

// Smallest number of bytes one stored value of the kind takes; used to refuse counts that the
// rest of the file cannot hold before anything is allocated for them.
size_t MinBytes(BFTagFieldType kind) {
  switch (kind) {
    case BFTagFieldType::Int:
    case BFTagFieldType::Enum:
    case BFTagFieldType::UInt:
    case BFTagFieldType::UniqueID:
    case BFTagFieldType::Translation:
    case BFTagFieldType::Float:
      return 4;
    case BFTagFieldType::Int64:
    case BFTagFieldType::UInt64:
    case BFTagFieldType::Double:
      return 8;
    case BFTagFieldType::Class:
      return 2;  // the two texts of a class header
    // A Bool is one byte, and an empty text is just its one-byte length.
    default:
      return 1;
  }
}

// A record costs at least the two empty texts of its header. A map from UInt to a record class
// therefore needs 4 + 2 = 6 bytes per entry, so 60 bytes cannot hold more than 10.
size_t MinBytesOf(const BFTagType& type) { return type.IsRecordType() ? 2 : MinBytes(type.ValueKind); }

// Gives a key as text, for spotting duplicates and for error messages. Quotes set the text "1"
// apart from the number 1. Keys that are neither text nor numbers share "?", so a second one in
// the same map counts as a duplicate.
std::string KeyText(const BFTagValue& key) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) {
          return "\"" + v + "\"";
        } else if constexpr (std::is_arithmetic_v<V>) {
          return fmt::format("{}", v);
        } else {
          return "?";
        }
      },
      key.Raw());
}

// With no folder the file name is used alone; a "/" in front would point at the root of the file
// system.
std::string JoinFile(const std::string& folder, const std::string& file) {
  return folder.empty() ? file : folder + "/" + file;
}

}  // namespace

// "data/items.bytes" gives folder "data", name "items" and extension ".bytes", dot included. The
// dot is looked for only after the last slash, so dots in folder names do not matter, and
// "a.b.bytes" keeps "a.b" as its name.
BFTagSetPath BFTagSetPath::Split(const std::string& path) {
  BFTagSetPath out;
  size_t slash = path.find_last_of("/\\");
  std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
  if (slash != std::string::npos) out.Folder = path.substr(0, slash);
  size_t dot = file.find_last_of('.');
  if (dot == std::string::npos) {
    out.Name = file;
  } else {
    out.Name = file.substr(0, dot);
    out.Extension = file.substr(dot);
  }
  return out;
}

// Refuses empty names, both slashes, a NUL character and ".." at any place, so "a..b" is turned
// down too.
bool BFTagIsSafeFileName(const std::string& name) {
  if (name.empty()) return false;
  // The explicit length 3 is needed: without it the view would end before the NUL character and
  // not search for it.
  if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos) return false;
  return name.find("..") == std::string::npos;
}

// ---------------------------------------------------------------------------------------------
// Reader

std::unique_ptr<BFTagRoot> BFTagBinaryReader::ReadRoot(BFTagByteReader& stream, BFLanguageType language,
                                                       uint8_t group) {
  // The layout is name, version, category count, then the category names, the order WriteRoot
  // uses. The categories themselves are in files of their own and are not read here.
  std::string name = stream.ReadText();
  uint32_t version = stream.ReadUInt32();
  // Remembered so that a count error names the place where the count starts.
  size_t at = stream.Offset();
  int32_t count = stream.ReadInt32();
  // One byte is the least a name can take, the length of an empty text. A negative count passes
  // and reads as no categories.
  stream.CheckCount(count, 1, at, "category name");
  auto root = std::make_unique<BFTagRoot>(std::move(name));
  root->Init(language, false, group);
  root->SetVersion(version);
  for (int32_t i = 0; i < count; ++i) root->CategoryNames().push_back(stream.ReadText());
  // Kept for the ReadCategory calls that follow, which look up their translated texts in it.
  StringTable = root->StringTable();
  return root;
}

bool BFTagBinaryReader::ReadStrings(BFTagStringTable& table, BFTagByteReader& stream) {
  return table.ReadBinary(stream);
}

// The name argument is ignored; the one stored in the stream is used. A class that is unknown or
// not a category gives a warning and nullptr, while an unknown class deeper in the records throws.
std::shared_ptr<BFTagCategory> BFTagBinaryReader::ReadCategory(BFTagByteReader& stream, const std::string& /*name*/) {
  std::string name = stream.ReadText();
  std::string version = stream.ReadText();
  std::string className = stream.ReadText();
  auto category = std::dynamic_pointer_cast<BFTagCategory>(CreateRecord(className));
  if (!category) {
    engine::LogWarning("{}: category class \"{}\" is unknown or no category; file skipped", stream.Source(), className);
    return nullptr;
  }
  category->SetName(std::move(name));
  category->SetVersion(std::move(version));
  // The category was already created from the class name above, so the header's content is not
  // needed, but its two texts must be consumed to reach the first member.
  ReadClassHeader(stream);
  ReadRecord(stream, *category);
  return category;
}

// The two texts must be read in the order WriteClassHeader stores them; records are created from
// the second, FullName.
BFTagClassHeader BFTagBinaryReader::ReadClassHeader(BFTagByteReader& stream) {
  BFTagClassHeader header;
  header.SerialName = stream.ReadText();
  header.FullName = stream.ReadText();
  return header;
}

void BFTagBinaryReader::ReadRecord(BFTagByteReader& stream, BFTagRecord& record) { ReadBody(stream, record, 0); }

// Returns nullptr for an unknown name, for a type that is no record and for one without a Create
// function. Callers decide whether that is an error.
BFTagRecordPtr BFTagBinaryReader::CreateRecord(const std::string& fullName) const {
  const BFTagType* type = BFTagTypeResolver::Resolve(fullName);
  if (type == nullptr || !type->IsRecordType() || type->Create == nullptr) return nullptr;
  return type->Create();
}

// Reads the members in list order, each picking up where the previous one ended. One member read
// with the wrong size would shift everything after it.
void BFTagBinaryReader::ReadBody(BFTagByteReader& stream, BFTagRecord& record, int depth) {
  // The data decides how deep records nest, so the limit keeps a file from using up the call
  // stack.
  if (depth > MaxNesting) stream.Fail(fmt::format("records nested deeper than {}", MaxNesting));
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType());
  if (info == nullptr) stream.Fail(fmt::format("class \"{}\" has no member list", record.GetTagType().FullName));
  for (const auto& member : info->Members()) {
    const BFTagFieldAttribute* attribute = member->Attribute();
    // Members without an attribute are not stored; WriteMembersOf skips the same ones.
    if (attribute == nullptr) continue;
    BFTagValue value = ReadMember(stream, *attribute, depth);
    // A kind that yields no value leaves the member as the record's constructor set it.
    if (!value.IsNone()) member->SetValue(record, std::move(value));
  }
  // Runs after the loop because it needs the text ids just read, and so that looked-up texts
  // replace whatever the file held for the text members.
  FillTranslations(*info, record);
}

BFTagValue BFTagBinaryReader::ReadValue(BFTagByteReader& stream, BFTagFieldType kind) {
  switch (kind) {
    case BFTagFieldType::Int:
    case BFTagFieldType::Enum:
      return stream.ReadInt32();
    case BFTagFieldType::Int64:
      return stream.ReadInt64();
    case BFTagFieldType::UInt:
    case BFTagFieldType::UniqueID:
    case BFTagFieldType::Translation:
      return stream.ReadUInt32();
    case BFTagFieldType::UInt64:
      return stream.ReadUInt64();
    case BFTagFieldType::Float:
      return stream.ReadSingle();
    case BFTagFieldType::Double:
      return stream.ReadDouble();
    case BFTagFieldType::Bool:
      return stream.ReadBoolean();
    case BFTagFieldType::Category:
    case BFTagFieldType::Map:
    case BFTagFieldType::List:
    case BFTagFieldType::Class:
      return {};
    default:
      // Kinds outside 1 to 22 consume nothing. The remaining ones are stored as texts; the writer
      // decides this with BFTagIsTextKind, and the two must agree or later fields are read from
      // the wrong place.
      if (static_cast<int32_t>(kind) < 1 || static_cast<int32_t>(kind) > 22) return {};
      return stream.ReadText();
  }
}

// Used for map values and list elements. The class comes from the header, so an element may be of
// a class derived from the expected one.
BFTagRecordPtr BFTagBinaryReader::ReadWholeRecord(BFTagByteReader& stream, const BFTagType& expected, int depth) {
  // Both errors below point at the start of the header, not at the body behind it.
  size_t at = stream.Offset();
  BFTagClassHeader header = ReadClassHeader(stream);
  BFTagRecordPtr record = CreateRecord(header.FullName);
  if (!record) stream.FailAt(at, fmt::format("unknown record class \"{}\"", header.FullName));
  if (!expected.IsInstance(*record)) {
    stream.FailAt(at, fmt::format("record class \"{}\" where \"{}\" is expected", header.FullName, expected.FullName));
  }
  ReadBody(stream, *record, depth + 1);
  return record;
}

BFTagValue BFTagBinaryReader::ReadMember(BFTagByteReader& stream, const BFTagFieldAttribute& attribute, int depth) {
  switch (attribute.Kind) {
    case BFTagFieldType::Map: {
      const auto& map = static_cast<const BFTagMapAttribute&>(attribute);
      size_t at = stream.Offset();
      int32_t count = stream.ReadInt32();
      // Refuses a count the rest of the file cannot hold before reserve allocates memory for it.
      stream.CheckCount(count, MinBytesOf(*map.KeyType) + MinBytesOf(*map.ValueType), at,
                        fmt::format("map \"{}\" entry", attribute.Name));
      BFTagValue::Map entries;
      // A negative count reserves nothing and the loop below does not run, so it reads as an empty
      // map.
      entries.reserve(count > 0 ? static_cast<size_t>(count) : 0);
      std::set<std::string> seen;
      for (int32_t i = 0; i < count; ++i) {
        size_t keyAt = stream.Offset();
        BFTagValue key = ReadValue(stream, map.KeyType->ValueKind);
        // A repeated key is an error instead of a silent overwrite. The key's own offset is
        // reported, since the stream has already moved past it.
        if (!seen.insert(KeyText(key)).second) {
          stream.FailAt(keyAt, fmt::format("map \"{}\" holds the key {} twice", attribute.Name, KeyText(key)));
        }
        BFTagValue value = map.ValueType->IsRecordType() ? BFTagValue(ReadWholeRecord(stream, *map.ValueType, depth))
                                                         : ReadValue(stream, map.ValueType->ValueKind);
        entries.emplace_back(std::move(key), std::move(value));
      }
      // The entries keep the order they have in the file.
      return entries;
    }
    case BFTagFieldType::List: {
      const auto& list = static_cast<const BFTagListAttribute&>(attribute);
      size_t at = stream.Offset();
      int32_t count = stream.ReadInt32();
      stream.CheckCount(count, MinBytesOf(*list.ElementType), at, fmt::format("list \"{}\" element", attribute.Name));
      BFTagValue::List elements;
      elements.reserve(count > 0 ? static_cast<size_t>(count) : 0);
      for (int32_t i = 0; i < count; ++i) {
        if (list.ElementType->IsRecordType()) {
          elements.emplace_back(ReadWholeRecord(stream, *list.ElementType, depth));
        } else {
          BFTagValue element = ReadValue(stream, list.ElementType->ValueKind);
          // An element kind that stores nothing yields no value and is left out, so the list can
          // be shorter than its count.
          if (!element.IsNone()) elements.push_back(std::move(element));
        }
      }
      return elements;
    }
    case BFTagFieldType::Class: {
      size_t at = stream.Offset();
      BFTagClassHeader header = ReadClassHeader(stream);
      BFTagRecordPtr record = CreateRecord(header.FullName);
      if (!record) stream.FailAt(at, fmt::format("unknown record class \"{}\"", header.FullName));
      ReadBody(stream, *record, depth + 1);
      return record;
    }
    default:
      return ReadValue(stream, attribute.Kind);
  }
}

// For each translation member, looks up the text of its id and puts it into the text member named
// by its attribute. An id the table does not know, or no table at all, gives an empty text. The
// scratch list belongs to the caller so that its memory can be reused from record to record.
void BFTagFillTranslations(const BFTagClassInfo& info, BFTagRecord& record, const BFTagStringTable* table,
                           std::vector<const BFTagMemberInfo*>& scratch) {
  scratch.clear();
  info.CollectTranslationMembers(scratch);
  for (const BFTagMemberInfo* member : scratch) {
    // The cast relies on CollectTranslationMembers delivering only members that carry a
    // translation attribute.
    const auto* attribute = static_cast<const BFTagTranslationAttribute*>(member->Attribute());
    uint32_t id = As<uint32_t>(member->GetValue(record));
    // Id 0 stands for no translation and leaves the text member as it is.
    if (id == 0) continue;
    const BFTagMemberInfo* textMember = info.GetMember(attribute->TextMemberName);
    if (textMember == nullptr) continue;
    std::string text = table ? table->GetText(id).value_or(std::string()) : std::string();
    textMember->SetValue(record, std::move(text));
  }
}

// One scratch list serves nested records too: a record is filled only after its nested ones are
// finished, so no two uses overlap.
void BFTagBinaryReader::FillTranslations(const BFTagClassInfo& info, BFTagRecord& record) {
  BFTagFillTranslations(info, record, StringTable.get(), TranslationMembers);
}

// The string file sits beside the root file: set "items" with extension ".bytes" gives
// "items_S.bytes".
bool BFTagBinaryReader::LoadStringFile(BFTagStringTable& table, const std::string& folder, const std::string& setName,
                                       const std::string& extension) {
  return table.LoadBinaryFile(JoinFile(folder, setName + "_S" + extension));
}

// The editorMode argument has no effect; the set is loaded with false in its place.
std::unique_ptr<BFTagRoot> BFTagBinaryReader::LoadSet(const std::string& path, BFLanguageType language,
                                                      bool /*editorMode*/, uint8_t group) {
  // Trailing bytes are let through here, as the readers of single files do.
  BFTagBinaryForm form{*this};
  form.Strict = false;
  BFTagDiskSetFiles files;
  return BFTagLoadSet(form, files, path, language, false, group);
}

// Fills in the texts again from the root's current string table without reading any file. The
// language argument is not used, so the table must already hold the wanted language. The same root
// is returned.
BFTagRoot* BFTagBinaryReader::RefreshTexts(BFTagRoot& root, BFLanguageType /*language*/, bool /*editorMode*/,
                                           uint8_t /*group*/) {
  StringTable = root.StringTable();
  for (const auto& category : root.Categories()) ResolveTexts(category.get());
  return &root;
}

// Goes through nested records first and fills this record's own texts last, the order ReadBody
// works in. A null record, as an empty class member or list element gives, ends the descent.
void BFTagBinaryReader::ResolveTexts(BFTagRecord* record) {
  if (record == nullptr) return;
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record->GetTagType());
  if (info == nullptr) return;
  for (const auto& member : info->Members()) {
    const BFTagFieldAttribute* attribute = member->Attribute();
    if (attribute == nullptr) continue;
    if (const auto* map = dynamic_cast<const BFTagMapAttribute*>(attribute)) {
      // Plain values carry no translation members, so the map need not be fetched at all.
      if (!map->ValueType->IsRecordType()) continue;
      // The named local keeps the map alive while `entries` points into it.
      BFTagValue value = member->GetValue(*record);
      if (const auto* entries = value.Get<BFTagValue::Map>()) {
        for (const auto& [key, element] : *entries) ResolveTexts(As<BFTagRecordPtr>(element).get());
      }
    } else if (const auto* list = dynamic_cast<const BFTagListAttribute*>(attribute)) {
      if (!list->ElementType->IsRecordType()) continue;
      BFTagValue value = member->GetValue(*record);
      if (const auto* elements = value.Get<BFTagValue::List>()) {
        for (const auto& element : *elements) ResolveTexts(As<BFTagRecordPtr>(element).get());
      }
    } else if (attribute->Kind == BFTagFieldType::Class) {
      // The temporary pointer lasts until the call returns, so the record stays alive during the
      // descent.
      ResolveTexts(As<BFTagRecordPtr>(member->GetValue(*record)).get());
    }
  }
  FillTranslations(*info, *record);
}

// ---------------------------------------------------------------------------------------------
// Writer

bool BFTagBinaryWriter::WriteSet(const BFTagRoot* root, const std::string& path, uint32_t /*flags*/) {
  // Returns false without touching the disk when there is no root or no path.
  if (root == nullptr || path.empty()) return false;
  StringTable = root->StringTable();
  BFTagSetPath parts = BFTagSetPath::Split(path);
  // Checks the category names before the first file is written, so a bad one leaves an existing
  // set as it was.
  for (const auto& category : root->Categories()) {
    if (!BFTagIsSafeFileName(category->GetName())) {
      throw BFTagWriteError(fmt::format("category name \"{}\" cannot name a file", category->GetName()));
    }
  }
  BFTagByteWriter rootStream;
  WriteRoot(*root, rootStream);
  BFTagWriteFileBytes(path, rootStream.Bytes());
  for (const auto& category : root->Categories()) {
    BFTagByteWriter stream;
    WriteCategory(*root, *category, stream, 0);
    // Set "items" with category "Weapon" and extension ".bytes" goes to "items_Weapon.bytes". A
    // write error throws here, and the files written before it remain.
    BFTagWriteFileBytes(JoinFile(parts.Folder, parts.Name + "_" + category->GetName() + parts.Extension),
                        stream.Bytes());
  }
  // Must come after the categories, since writing them in editor mode can add texts to the table.
  // Without a table the result is false although the root and category files have been written.
  return WriteStringFile(StringTable.get(), parts.Folder, parts.Name, parts.Extension);
}

bool BFTagBinaryWriter::WriteRoot(const BFTagRoot& root, BFTagByteWriter& stream) {
  stream.WriteText(root.Name());
  stream.WriteUInt32(root.Version());
  // ReadRoot reads exactly as many names as this count says, so it must equal the number of names
  // written by the loop.
  stream.WriteInt32(root.CategoryCount());
  for (const auto& category : root.Categories()) stream.WriteText(category->GetName());
  return true;
}

bool BFTagBinaryWriter::WriteCategory(const BFTagRoot& root, const BFTagCategory& category, BFTagByteWriter& stream,
                                      uint32_t /*flags*/) {
  // Set here too, so that a category can be written without going through WriteSet.
  StringTable = root.StringTable();
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&category.GetTagType());
  // Tested before anything is written, so the stream is still unchanged when this throws.
  if (info == nullptr) {
    throw BFTagWriteError(fmt::format("category class \"{}\" has no member list", category.GetTagType().FullName));
  }
  stream.WriteText(category.GetName());
  stream.WriteText(category.GetVersion());
  // ReadCategory creates the category from this text; the header that follows names the class
  // again.
  stream.WriteText(category.GetTagType().FullName);
  WriteClassHeader(*info, stream);
  WriteRecord(stream, category);
  return true;
}

void BFTagBinaryWriter::WriteClassHeader(const BFTagClassInfo& info, BFTagByteWriter& stream) {
  stream.WriteText(info.ClassAttribute()->Name);
  // The reader creates records from this second text, so it must be a name BFTagTypeResolver can
  // resolve.
  stream.WriteText(info.ClassAttribute()->TypeName());
}

// Writes the members without a header. They count as not nested, so texts directly on a category
// are not added to the string table.
void BFTagBinaryWriter::WriteRecord(BFTagByteWriter& stream, const BFTagRecord& record) {
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType());
  if (info == nullptr) {
    throw BFTagWriteError(fmt::format("class \"{}\" has no member list", record.GetTagType().FullName));
  }
  WriteMembersOf(stream, *info, record, false);
}

bool BFTagBinaryWriter::WriteStringFile(const BFTagStringTable* table, const std::string& folder,
                                        const std::string& setName, const std::string& extension) {
  if (table == nullptr) return false;
  return table->SaveBinaryFile(JoinFile(folder, setName + "_S" + extension));
}

// Counterpart of ReadBody: same member list, same order, same skipping of members without an
// attribute. `nested` is true for records inside another record and matters only for texts.
void BFTagBinaryWriter::WriteMembersOf(BFTagByteWriter& stream, const BFTagClassInfo& info, const BFTagRecord& record,
                                       bool nested) {
  for (const auto& member : info.Members()) {
    const BFTagFieldAttribute* attribute = member->Attribute();
    if (attribute == nullptr) continue;
    BFTagValue value = member->GetValue(record);
    switch (attribute->Kind) {
      case BFTagFieldType::Map:
      case BFTagFieldType::List:
      case BFTagFieldType::Class:
        WriteMemberValue(stream, *attribute, value);
        break;
      default:
        WriteScalar(stream, attribute->Kind, value, nested);
        break;
    }
  }
}

// Writes the full width of the kind even when the value is missing, so the fields after it stay
// where the reader expects them.
void BFTagBinaryWriter::WriteScalar(BFTagByteWriter& stream, BFTagFieldType kind, const BFTagValue& value,
                                    bool nested) {
  switch (kind) {
    case BFTagFieldType::Int:
    case BFTagFieldType::Enum:
      stream.WriteInt32(As<int32_t>(value));
      return;
    case BFTagFieldType::Int64:
      stream.WriteInt64(As<int64_t>(value));
      return;
    case BFTagFieldType::UInt:
    case BFTagFieldType::UniqueID:
    case BFTagFieldType::Translation:
      stream.WriteUInt32(As<uint32_t>(value));
      return;
    case BFTagFieldType::UInt64:
      stream.WriteUInt64(As<uint64_t>(value));
      return;
    case BFTagFieldType::Float:
      stream.WriteSingle(As<float>(value));
      return;
    case BFTagFieldType::Double:
      stream.WriteDouble(As<double>(value));
      return;
    case BFTagFieldType::Bool:
      stream.WriteBoolean(As<bool>(value));
      return;
    default:
      // Kinds that are not text write nothing here, just as ReadValue consumes nothing for them.
      if (!BFTagIsTextKind(kind)) return;
      const std::string text = As<std::string>(value);
      // The editor collects every text held inside records so each gets a string id.
      if (nested && StringTable && StringTable->EditorMode()) StringTable->GetOrAddTextId(text);
      stream.WriteText(text);
      return;
  }
}

// Uses the record's own class, not the declared element class, so members of derived classes are
// kept. The reader checks that this class fits the expected one.
void BFTagBinaryWriter::WriteWholeRecord(BFTagByteWriter& stream, const BFTagRecord& record) {
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType());
  if (info == nullptr) {
    throw BFTagWriteError(fmt::format("class \"{}\" has no member list", record.GetTagType().FullName));
  }
  WriteClassHeader(*info, stream);
  WriteMembersOf(stream, *info, record, true);
}

void BFTagBinaryWriter::WriteMemberValue(BFTagByteWriter& stream, const BFTagFieldAttribute& attribute,
                                         const BFTagValue& value) {
  auto writeElement = [&](const BFTagType& type, const BFTagValue& element, const char* what) {
    if (type.IsRecordType()) {
      const BFTagRecordPtr* record = element.Get<BFTagRecordPtr>();
      // The format has no mark for an empty record inside a map or list, so it cannot be written.
      if (record == nullptr || !*record) {
        throw BFTagWriteError(fmt::format("{} \"{}\" holds an empty record", what, attribute.Name));
      }
      WriteWholeRecord(stream, **record);
    } else {
      // An element type that is neither a record nor a plain value goes out as text. ReadMember
      // chooses by ValueKind, which must then be a text kind for the element to be read back.
      WriteScalar(stream, type.IsPlainValue ? type.ValueKind : BFTagFieldType::String, element, true);
    }
  };
  switch (attribute.Kind) {
    case BFTagFieldType::Map: {
      const auto& map = static_cast<const BFTagMapAttribute&>(attribute);
      const auto* entries = value.Get<BFTagValue::Map>();
      // A missing map is stored as count 0 and reads back as an empty one.
      stream.WriteInt32(entries ? static_cast<int32_t>(entries->size()) : 0);
      if (entries == nullptr) return;
      for (const auto& [key, element] : *entries) {
        // Key and value alternate, the order ReadMember takes them in; a whole record follows its
        // key directly.
        WriteScalar(stream, map.KeyType->ValueKind, key, true);
        writeElement(*map.ValueType, element, "map");
      }
      return;
    }
    case BFTagFieldType::List: {
      const auto& list = static_cast<const BFTagListAttribute&>(attribute);
      const auto* elements = value.Get<BFTagValue::List>();
      // An Int list of 7 and 9 takes 12 bytes: the count 2, then the two values at four bytes
      // each. A missing list is stored as count 0.
      stream.WriteInt32(elements ? static_cast<int32_t>(elements->size()) : 0);
      if (elements == nullptr) return;
      for (const auto& element : *elements) writeElement(*list.ElementType, element, "list");
      return;
    }
    case BFTagFieldType::Class: {
      // Class members are written with the declared class's member list, not that of the object
      // held, so that the body matches the class named in the header below.
      const BFTagClassInfo* declared = BFTagMemberCache::Instance().GetClassInfo(attribute.MemberType);
      if (declared == nullptr) {
        throw BFTagWriteError(
            fmt::format("member \"{}\": class \"{}\" has no member list", attribute.Name, attribute.TypeName()));
      }
      BFTagRecordPtr record = As<BFTagRecordPtr>(value);
      // The reader always expects a header and a body here: an empty member is written as a
      // record of the declared class as constructed.
      if (!record && attribute.MemberType->Create != nullptr) record = attribute.MemberType->Create();
      if (!record) throw BFTagWriteError(fmt::format("member \"{}\" holds no record", attribute.Name));
      // The header's first text is the member's name here, where WriteClassHeader puts the class
      // attribute's name. The reader creates the record from the second text alone.
      stream.WriteText(attribute.Name);
      stream.WriteText(attribute.TypeName());
      WriteMembersOf(stream, *declared, *record, true);
      return;
    }
    default:
      return;
  }
}
