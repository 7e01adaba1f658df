#pragma once
// Binary form of the table set: the root file, one file per category and the single-record
// files of stages and tutorials. Records have no tags or lengths: their layout is the member
// list of their class, and sub-records, list elements and map values carry a class header
// (serialised class name, full class name) so they may be of derived classes.
//
// Read errors are thrown as BFTagReadError naming the file and byte offset; write errors as
// BFTagWriteError.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/data/binary_stream.h"
#include "game/data/record_reflection.h"
#include "game/data/string_table.h"
#include "game/data/tag_category.h"
#include "game/data/tag_root.h"

struct BFTagClassHeader {
  std::string SerialName;
  std::string FullName;
};

class BFTagReaderBase {
 public:
  virtual ~BFTagReaderBase() = default;
  virtual std::unique_ptr<BFTagRoot> LoadSet(const std::string& /*path*/, BFLanguageType /*language*/,
                                             bool /*editorMode*/, uint8_t /*group*/) {
    return nullptr;
  }
  virtual BFTagRoot* RefreshTexts(BFTagRoot& /*root*/, BFLanguageType /*language*/, bool /*editorMode*/,
                                  uint8_t /*group*/) {
    return nullptr;
  }
};

// Sets the text member of every translated member of a record from its text id; shared by the
// binary and text readers. `scratch` keeps its capacity between records.
void BFTagFillTranslations(const BFTagClassInfo& info, BFTagRecord& record, const BFTagStringTable* table,
                           std::vector<const BFTagMemberInfo*>& scratch);

class BFTagBinaryReader : public BFTagReaderBase {
 public:
  // Sub-records nested deeper than this are refused: no table nests anywhere near it, and a
  // crafted file must not exhaust the stack.
  static constexpr int MaxNesting = 64;

  std::shared_ptr<BFTagStringTable> StringTable;
  std::vector<const BFTagMemberInfo*> TranslationMembers;

  std::unique_ptr<BFTagRoot> ReadRoot(BFTagByteReader& stream, BFLanguageType language, uint8_t group);
  bool ReadStrings(BFTagStringTable& table, BFTagByteReader& stream);
  // None when the file names a class the resolver does not know or that is no category.
  std::shared_ptr<BFTagCategory> ReadCategory(BFTagByteReader& stream, const std::string& name = {});
  BFTagClassHeader ReadClassHeader(BFTagByteReader& stream);
  // Reads a record body into an existing record, then fills its translated texts.
  void ReadRecord(BFTagByteReader& stream, BFTagRecord& record);
  // None for an unknown name or a class that is no record (or cannot be constructed).
  BFTagRecordPtr CreateRecord(const std::string& fullName) const;

  // File-system variants. The string file is <folder>/<set>_S<ext>, category files
  // <folder>/<set>_<category><ext>.
  bool LoadStringFile(BFTagStringTable& table, const std::string& folder, const std::string& setName,
                      const std::string& extension);
  std::unique_ptr<BFTagRoot> LoadSet(const std::string& path, BFLanguageType language, bool editorMode,
                                     uint8_t group) override;
  // Fills every translated text of every loaded category again from the root's string table.
  BFTagRoot* RefreshTexts(BFTagRoot& root, BFLanguageType language, bool editorMode, uint8_t group) override;
  void ResolveTexts(BFTagRecord* record);

 private:
  BFTagValue ReadMember(BFTagByteReader& stream, const BFTagFieldAttribute& attribute, int depth);
  BFTagValue ReadValue(BFTagByteReader& stream, BFTagFieldType kind);
  BFTagRecordPtr ReadWholeRecord(BFTagByteReader& stream, const BFTagType& expected, int depth);
  void ReadBody(BFTagByteReader& stream, BFTagRecord& record, int depth);
  void FillTranslations(const BFTagClassInfo& info, BFTagRecord& record);
};

class BFTagWriterBase {
 public:
  virtual ~BFTagWriterBase() = default;
  virtual bool WriteSet(const BFTagRoot* root, const std::string& path, uint32_t flags) = 0;
  virtual std::string RootText(const BFTagRoot* root) = 0;
};

class BFTagBinaryWriter : public BFTagWriterBase {
 public:
  std::shared_ptr<BFTagStringTable> StringTable;

  // Root file, category files and string file next to it. False when there is no root, the path
  // is empty or the string file could not be written (a table not in editor mode).
  bool WriteSet(const BFTagRoot* root, const std::string& path, uint32_t flags) override;
  std::string RootText(const BFTagRoot* /*root*/) override { return {}; }
  bool WriteRoot(const BFTagRoot& root, BFTagByteWriter& stream);
  bool WriteCategory(const BFTagRoot& root, const BFTagCategory& category, BFTagByteWriter& stream, uint32_t flags);
  void WriteClassHeader(const BFTagClassInfo& info, BFTagByteWriter& stream);
  void WriteRecord(BFTagByteWriter& stream, const BFTagRecord& record);
  bool WriteStringFile(const BFTagStringTable* table, const std::string& folder, const std::string& setName,
                       const std::string& extension);

 private:
  void WriteScalar(BFTagByteWriter& stream, BFTagFieldType kind, const BFTagValue& value, bool nested);
  void WriteMemberValue(BFTagByteWriter& stream, const BFTagFieldAttribute& attribute, const BFTagValue& value);
  void WriteWholeRecord(BFTagByteWriter& stream, const BFTagRecord& record);
  void WriteMembersOf(BFTagByteWriter& stream, const BFTagClassInfo& info, const BFTagRecord& record, bool nested);
};

// Splits "folder/Name.ext" into folder, file name without extension and extension (with its
// dot, empty when none); "\" counts as a separator too.
struct BFTagSetPath {
  std::string Folder;
  std::string Name;
  std::string Extension;
  static BFTagSetPath Split(const std::string& path);
};

// A set or category name that is safe to join into a file name (no separators, "..", NUL).
bool BFTagIsSafeFileName(const std::string& name);
