#pragma once
// Text form of the table set: a root file, the string file and one file per category, in a
// brace-and-tag layout an editor can diff. Records are written member by member after their
// class's member list:
//
//   <CategoryOptionData:SampleCategory$1.0$SampleCategory>
//   {
//   	<IsUseConvertPropString:False>
//   	<IsUseConvertValueString:False>
//   }
//   <SampleCategory$SampleCategory$$>
//   {
//   	<DefaultStack$System.Int32$$>
//   	{99}
//
//   }
//
// Texts are written {"..."} with no escapes. Errors that end a load are BFTagTextError with the
// file, line and column; what a lenient reader passes over is noted in Problems.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/binary_stream.h"
#include "game/data/binary_table.h"
#include "game/data/record_reflection.h"
#include "game/data/string_table.h"
#include "game/data/tag_category.h"
#include "game/data/tag_root.h"

// Category option bits as the text form reads and writes them.
namespace bftag_text {
constexpr uint32_t ApplyWriterFlags = 4;
constexpr uint32_t ConvertPropString = 8;
constexpr uint32_t ConvertValueString = 16;
}  // namespace bftag_text

// A text table that cannot be read, with the place (1-based line and column).
class BFTagTextError : public BFTagReadError {
 public:
  BFTagTextError(std::string source, size_t offset, int line, int column, const std::string& what);
  int Line() const { return m_Line; }
  int Column() const { return m_Column; }
  const std::string& Reason() const { return m_Reason; }
  const char* what() const noexcept override { return m_Message.c_str(); }

 private:
  int m_Line;
  int m_Column;
  std::string m_Reason;
  std::string m_Message;
};

// Something a reader passed over instead of failing the load.
struct BFTagTextProblem {
  std::string Source;
  int Line = 0;
  int Column = 0;
  std::string Message;
  std::string ToString() const;
};

// One file's text and a read position.
class BFTagTextCursor {
 public:
  explicit BFTagTextCursor(std::string text, std::string source = "text");

  std::string Text;
  int32_t Position = 0;
  std::string Source;

  int32_t Length() const { return static_cast<int32_t>(Text.size()); }
  char At(int32_t position) const;
  // -1 when there is none.
  int32_t Find(char c, int32_t from = 0) const;
  int32_t Find(std::string_view text, int32_t from = 0) const;
  std::string Slice(int32_t from, int32_t count) const;
  // Just past the next occurrence of the text (clamped to the length), or -1.
  int32_t FindAfter(std::string_view text, int32_t from) const;
  // First non-blank position at or after `from`, or -1 at the end.
  int32_t SkipBlanks(int32_t from) const;
  // Clamped to the last character.
  void SetPosition(int32_t position);
  // The character at the position, which then advances; a double quote at the end.
  char NextChar();
  // Digits up to the next ",", with a minus before the first digit kept; the position moves past
  // the ",". Empty when no digit was met.
  std::string ReadKeyDigits();

  // 1-based line and column of a position.
  std::pair<int, int> LineColumn(int32_t position) const;
  [[noreturn]] void Fail(int32_t position, const std::string& what) const;
  BFTagTextProblem Problem(int32_t position, std::string what) const;
};

// A value text that does not convert.
class BFTagValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class BFTagValueConverter {
 public:
  static bool IsRecordType(const BFTagType* type);
  static bool IsTextType(const BFTagType* type);
  static bool IsPlainValueType(const BFTagType* type);
  static BFTagFieldType KindOfType(const BFTagType* type);
  // None for kinds that hold no plain value; throws BFTagValueError for a malformed number or
  // boolean. An enumeration text that is neither a name nor a number gives 0.
  static BFTagValue ParseMemberValue(const BFTagFieldAttribute& member, std::string_view text);
  static BFTagValue ParseValue(const BFTagType* type, std::string_view text);
  static void WritePlainBinary(const BFTagValue& value, const BFTagType* type, BFTagByteWriter& writer);

  // Number texts as the writer puts them: integers in decimal, floating-point values in the
  // general format (seven significant digits for Float).
  static std::string FormatFloat(float value);
  static std::string FormatDouble(double value);
};

class BFTagTextReader : public BFTagReaderBase {
 public:
  // Deeper nesting is refused: no table nests near it, and a crafted file must not exhaust the
  // stack.
  static constexpr int MaxNesting = 64;

  std::shared_ptr<BFTagStringTable> StringTable;
  bool EditorMode = false;
  std::map<uint8_t, uint32_t> GroupCounters;
  std::vector<const BFTagMemberInfo*> TranslationMembers;
  // What was passed over while reading (also logged as warnings).
  std::vector<BFTagTextProblem> Problems;

  // The root file and every file it names; throws BFTagReadError / BFTagTextError.
  std::unique_ptr<BFTagRoot> LoadSet(const std::string& path, BFLanguageType language, bool editorMode,
                                     uint8_t group) override;
  // The root alone; none when the text ends before every category name is read.
  std::unique_ptr<BFTagRoot> LoadSetFromText(const std::string& text, BFLanguageType language, bool editorMode,
                                             uint8_t group, const std::string& source = "root");
  // The same, with the root named by the caller (its file name) and the "Name" entry not read.
  std::unique_ptr<BFTagRoot> LoadRootText(const std::string& text, std::string name, BFLanguageType language,
                                          bool editorMode, uint8_t group, const std::string& source = "root");
  // None for a header or class tag that cannot be used (noted in Problems).
  std::shared_ptr<BFTagCategory> ReadCategory(BFTagTextCursor& cursor);
  std::shared_ptr<BFTagCategory> ReadCategoryAs(const BFTagType& categoryClass, BFTagTextCursor& cursor);
  std::shared_ptr<BFTagCategory> ReadCategoryAsFromText(const BFTagType& categoryClass, const std::string& text,
                                                        const std::string& source = "text");
  std::shared_ptr<BFTagCategory> ReadCategoryAsFromFile(const BFTagType& categoryClass, const std::string& path);
  std::shared_ptr<BFTagCategory> ReadCategoryFile(const std::string& path);
  bool LoadStringText(BFTagStringTable& table, std::string_view text);
  BFTagRoot* RefreshTexts(BFTagRoot& root, BFLanguageType language, bool editorMode, uint8_t group) override;

 private:
  struct Header {
    std::string Name;
    std::string Version;
    uint32_t Flags = 0;
  };
  std::unique_ptr<BFTagRoot> ParseRoot(BFTagTextCursor& cursor, std::string name, BFLanguageType language,
                                       bool editorMode, uint8_t group, bool nameFromText);
  bool ReadHeader(BFTagTextCursor& cursor, Header& header, int32_t& classTagAt);
  std::shared_ptr<BFTagCategory> ReadCategoryBody(BFTagTextCursor& cursor, std::shared_ptr<BFTagCategory> category,
                                                  const Header& header, int32_t classTagAt);
  int32_t ReadBody(BFTagTextCursor& cursor, BFTagRecord& record, int32_t position, int depth);
  int32_t ReadRecordList(BFTagTextCursor& cursor, const BFTagType& element, BFTagValue::List& out, int32_t position,
                         int depth);
  int32_t ReadPlainList(BFTagTextCursor& cursor, const BFTagType& element, BFTagValue::List& out, int32_t position);
  int32_t ReadMap(BFTagTextCursor& cursor, const BFTagType& key, const BFTagType& value, BFTagValue::Map& out,
                  int32_t position, int depth);
  // The value text of a member (or of a plain value when member is none); returns the position
  // just past the value's closing brace.
  int32_t ReadValueText(BFTagTextCursor& cursor, BFTagFieldType kind, int32_t position, std::string& out);
  void Note(BFTagTextCursor& cursor, int32_t position, std::string what);
  void CountUniqueId(uint32_t id);
  void FillTranslations(const BFTagClassInfo& info, BFTagRecord& record);
};

class BFTagTextWriter : public BFTagWriterBase {
 public:
  std::shared_ptr<BFTagStringTable> StringTable;
  bool OverrideGiven = false;
  bool ConvertNames = false;
  bool ConvertValues = false;

  // Root file, one file per category and the string file next to it; "/" joins the paths.
  // Throws BFTagWriteError for a value the text form cannot hold and for a file that cannot be
  // written.
  bool WriteSet(const BFTagRoot* root, const std::string& path, uint32_t flags) override;
  std::string RootText(const BFTagRoot* root) override;
  bool WriteRootOnly(const BFTagRoot* root, const std::string& path, uint32_t flags);
  bool WriteCategory(const BFTagRoot* root, BFTagCategory& category, std::string& buffer, int32_t indent);
  std::string CategoryText(const BFTagRoot* root, BFTagCategory& category);
  bool WriteStringFile(BFTagStringTable* table, const std::string& folder, const std::string& setName,
                       const std::string& extension);
  bool WriteStringFileFor(const BFTagRoot* root, const std::string& path);
  std::string StringTableText(BFTagStringTable& table);

 private:
  void ApplyFlags(uint32_t flags);
  void WriteMembers(std::string& out, const BFTagClassInfo& info, const BFTagRecord& record, int32_t indent,
                    bool convertValues, int depth);
  void WriteValue(std::string& out, const BFTagMemberInfo& member, const BFTagFieldAttribute& attribute,
                  const BFTagValue& value, int32_t indent, bool convertValues, int depth);
  void WriteRecordBlock(std::string& out, const BFTagRecord& record, int32_t indent, bool convertValues, int depth);
  std::string PlainText(const BFTagType& type, const BFTagValue& value, bool convertValues, const std::string& where);
  std::string TextValue(const std::string& text, bool convertValues, const std::string& where, bool element);
};
