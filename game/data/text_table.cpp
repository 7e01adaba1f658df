/*
 * Reads and writes the text form of a table set. On the way in, a BFTagTextCursor holds the text,
 * ParseRoot takes the category names, ReadHeader a category's options, and ReadBody walks the
 * member tags, calling itself through lists, maps and sub-records. On the way out, WriteCategory,
 * WriteMembers and WriteValue produce the same layout, so a change to one side needs the matching
 * change on the other. Reader and writer each keep a StringTable shared with the root; it has to
 * be in place before categories are handled. What can be passed over goes to Problems, and the
 * rest throws.
 */
#include "game/data/text_table.h"

#include "game/data/tag_set_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

#include "engine/core/log.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Keeps empty fields, so n separators give n + 1 fields: "Id$System.UInt32$$" gives "Id",
// "System.UInt32", "" and "", the four fields a member tag must have. An empty text gives one
// empty field, not an empty vector.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

// Gives the type's default (0, false) when the value is none or holds another type, so callers
// need no check of their own.
template <class T>
T As(const BFTagValue& value) {
  const T* p = value.Get<T>();
  return p ? *p : T{};
}

// The whole trimmed text has to be the number: "12x" fails because from_chars stops before the x,
// and a value too large for T fails through ec. A leading '+' is removed by hand since from_chars
// does not accept one. For unsigned types "-1" fails as well.
template <class T>
T ParseInteger(std::string_view text, const char* what) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
    throw BFTagValueError(fmt::format("\"{}\" is no {}", text, what));
  }
  return value;
}

// Same rules as ParseInteger. from_chars ignores the locale, so the decimal point is a '.' on any
// machine, and it takes "Infinity" and "NaN" in any letter case, which lets the special values
// written by GeneralFormat be read back.
template <class T>
T ParseFloating(std::string_view text, const char* what) {
  std::string_view t = Trim(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  T value{};
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
    throw BFTagValueError(fmt::format("\"{}\" is no {}", text, what));
  }
  return value;
}

bool ParseBool(std::string_view text) {
  std::string t(Trim(text));
  // The lambda takes an unsigned char because tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (t == "true") return true;
  if (t == "false") return false;
  throw BFTagValueError(fmt::format("\"{}\" is neither True nor False", text));
}

// The general numeric format: plain unless the exponent is below -5 or not below `precision`.
std::string GeneralFormat(std::string scientific, int precision) {
  // Infinity and NaN come from to_chars without an exponent. They must leave here, because the
  // split below needs an 'e' and stoi would throw on their letters.
  if (scientific == "inf") return "Infinity";
  if (scientific == "-inf") return "-Infinity";
  if (scientific.find("nan") != std::string::npos) return "NaN";
  bool negative = !scientific.empty() && scientific.front() == '-';
  if (negative) scientific.erase(0, 1);
  // Takes the number apart so it can be laid out again: "1.234500e+03" becomes the digits "12345",
  // once the point and the trailing zeros are gone, and the exponent 3.
  size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  int exponent = std::stoi(scientific.substr(e + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  // Zero is settled before the layout is chosen. The sign is already in out, so minus zero is
  // written "-0" and keeps its sign.
  if (digits == "0") return out + "0";
  // With precision 7, 1.234568e+07 is written "1.234568E+07" because its exponent reaches the
  // precision, and 1.5e-06 is written "1.5E-06". An exponent of -5 is still plain: 1.5e-05 gives
  // "0.000015", with four zeros put in after the point.
  if (exponent < -5 || exponent >= precision) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
  } else if (exponent < 0) {
    out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  } else {
    // The number of digits before the point. Digits "15" with exponent 3 need four, so two zeros
    // are added: "1500". Digits "12345" with exponent 2 are cut after three: "123.45".
    auto whole = static_cast<size_t>(exponent + 1);
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  }
  return out;
}

// The clamp matters: a negative indent cast to size_t would ask for a huge string.
std::string Tabs(int32_t indent) { return std::string(static_cast<size_t>(std::max(indent, 0)), '\t'); }

// An empty folder must not leave a leading "/", which would turn a relative file name into one at
// the root of the file system.
std::string JoinFile(const std::string& folder, const std::string& file) {
  return folder.empty() ? file : folder + "/" + file;
}

std::string ReadWholeText(const std::string& path) {
  std::vector<uint8_t> bytes = BFTagReadFileBytes(path);
  std::string text(bytes.begin(), bytes.end());
  // The byte order mark is no blank, so if it stayed, ReadHeader would note it as text before the
  // category header, and columns on the first line would be off by three.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  return text;
}

void WriteWholeText(const std::string& path, const std::string& text) {
  BFTagWriteFileBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// Kinds whose value is written {"..."}.
bool IsQuotedKind(BFTagFieldType kind) { return BFTagIsTextKind(kind); }

}  // namespace

// ---------------------------------------------------------------------------------------------

BFTagTextError::BFTagTextError(std::string source, size_t offset, int line, int column, const std::string& what)
    : BFTagReadError(source, offset, what),
      m_Line(line),
      m_Column(column),
      m_Reason(what),
      m_Message(fmt::format("{}:{}:{}: {}", source, line, column, what)) {}

std::string BFTagTextProblem::ToString() const { return fmt::format("{}:{}:{}: {}", Source, Line, Column, Message); }

// ---------------------------------------------------------------------------------------------
// Cursor

BFTagTextCursor::BFTagTextCursor(std::string text, std::string source)
    : Text(std::move(text)), Source(std::move(source)) {}

// A position outside the text gives '\0' instead of failing, so callers can look at the character
// after a match without checking for the end first.
char BFTagTextCursor::At(int32_t position) const {
  return position >= 0 && position < Length() ? Text[static_cast<size_t>(position)] : '\0';
}

// Gives -1 when nothing is found or when the start lies outside the text. Callers test for a
// negative result before they use it as a position.
int32_t BFTagTextCursor::Find(char c, int32_t from) const {
  if (from < 0 || from >= Length()) return -1;
  size_t at = Text.find(c, static_cast<size_t>(from));
  return at == std::string::npos ? -1 : static_cast<int32_t>(at);
}

int32_t BFTagTextCursor::Find(std::string_view text, int32_t from) const {
  if (from < 0 || from > Length()) return -1;
  size_t at = Text.find(text, static_cast<size_t>(from));
  return at == std::string::npos ? -1 : static_cast<int32_t>(at);
}

// The tests come before the casts because a negative start or count would become a huge size_t. A
// count that runs past the end is cut to what is there.
std::string BFTagTextCursor::Slice(int32_t from, int32_t count) const {
  if (from < 0 || from >= Length() || count <= 0) return {};
  return Text.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

// Gives the position just behind the match, or -1. The ten characters of "Version": with its
// quotes and colon, found at 20, give 30, where the digits are expected.
int32_t BFTagTextCursor::FindAfter(std::string_view text, int32_t from) const {
  int32_t at = Find(text, from);
  if (at < 0) return -1;
  return std::min(at + static_cast<int32_t>(text.size()), Length());
}

// Gives -1 when only blanks are left. ReadCategoryBody relies on that to tell a category that ends
// its file from one with more text behind it.
int32_t BFTagTextCursor::SkipBlanks(int32_t from) const {
  for (int32_t i = std::max(from, 0); i < Length(); ++i) {
    if (!IsBlank(Text[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

// The upper limit is the last character, not the end of the text, so on a text that is not empty
// NextChar can still read something afterwards. An empty text gives 0.
void BFTagTextCursor::SetPosition(int32_t position) { Position = std::clamp(position, 0, std::max(Length() - 1, 0)); }

// At the end it gives a quote and does not advance, so a loop that reads up to a closing quote
// still stops.
char BFTagTextCursor::NextChar() {
  if (Position >= Length()) return '"';
  return Text[static_cast<size_t>(Position++)];
}

// Reads from Position through the next comma and leaves Position behind it. Blanks, line breaks
// and other characters are skipped, and a minus counts only before the first digit: "-12," gives
// "-12". Without any digit the result is empty, which ReadMap takes as the end of the map.
std::string BFTagTextCursor::ReadKeyDigits() {
  std::string digits;
  bool negative = false;
  while (Position < Length()) {
    char c = Text[static_cast<size_t>(Position++)];
    if (c == ',') break;
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
    } else if (c == '-' && digits.empty()) {
      negative = true;
    }
  }
  if (digits.empty()) return {};
  return negative ? "-" + digits : digits;
}

std::pair<int, int> BFTagTextCursor::LineColumn(int32_t position) const {
  int line = 1, column = 1;
  int32_t end = std::clamp(position, 0, Length());
  for (int32_t i = 0; i < end; ++i) {
    if (Text[static_cast<size_t>(i)] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// Does not return. ReadRecordList, ReadPlainList and ReadMap end with this call and have no return
// statement after it, so it has to keep throwing.
void BFTagTextCursor::Fail(int32_t position, const std::string& what) const {
  auto [line, column] = LineColumn(position);
  throw BFTagTextError(Source, static_cast<size_t>(std::max(position, 0)), line, column, what);
}

BFTagTextProblem BFTagTextCursor::Problem(int32_t position, std::string what) const {
  auto [line, column] = LineColumn(position);
  return BFTagTextProblem{Source, line, column, std::move(what)};
}

// ---------------------------------------------------------------------------------------------
// Conversions

bool BFTagValueConverter::IsRecordType(const BFTagType* type) { return type != nullptr && type->IsRecordType(); }

bool BFTagValueConverter::IsTextType(const BFTagType* type) {
  return type != nullptr && type->TypeShape == BFTagType::Shape::Value && type->FullName == "System.String";
}

bool BFTagValueConverter::IsPlainValueType(const BFTagType* type) { return type != nullptr && type->IsPlainValue; }

// Lists, maps, records and enums get their kind from the shape; ValueKind is consulted for plain
// values only. A null type counts as String.
BFTagFieldType BFTagValueConverter::KindOfType(const BFTagType* type) {
  if (type == nullptr) return BFTagFieldType::String;
  switch (type->TypeShape) {
    case BFTagType::Shape::Enum:
      return BFTagFieldType::Enum;
    case BFTagType::Shape::Record:
      return BFTagFieldType::Class;
    case BFTagType::Shape::List:
      return BFTagFieldType::List;
    case BFTagType::Shape::Map:
      return BFTagFieldType::Map;
    case BFTagType::Shape::Value:
      break;
  }
  return type->ValueKind;
}

// Converts by the member's kind. Malformed numbers and booleans throw BFTagValueError, to which
// ReadBody adds the position. Kinds that have a body of their own give none, and ReadBody then
// leaves the member as it is.
BFTagValue BFTagValueConverter::ParseMemberValue(const BFTagFieldAttribute& member, std::string_view text) {
  switch (member.Kind) {
    case BFTagFieldType::Int:
      return ParseInteger<int32_t>(text, "Int32");
    case BFTagFieldType::Int64:
      return ParseInteger<int64_t>(text, "Int64");
    case BFTagFieldType::UInt:
    case BFTagFieldType::UniqueID:
    case BFTagFieldType::Translation:
      return ParseInteger<uint32_t>(text, "UInt32");
    case BFTagFieldType::UInt64:
      return ParseInteger<uint64_t>(text, "UInt64");
    case BFTagFieldType::Float:
      return ParseFloating<float>(text, "Single");
    case BFTagFieldType::Double:
      return ParseFloating<double>(text, "Double");
    case BFTagFieldType::Bool:
      return ParseBool(text);
    case BFTagFieldType::Enum: {
      std::string_view name = Trim(text);
      if (member.MemberType != nullptr) {
        for (const auto& [value, enumName] : member.MemberType->EnumNames) {
          if (enumName == name) return value;
        }
      }
      // WriteValue puts the bare number when an enum value has no name, so digits are accepted
      // here: "7" gives 7. Names are tried first, and a text that is neither a known name nor a
      // number gives 0 instead of throwing.
      int32_t number = 0;
      auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
      if (!name.empty() && ec == std::errc() && end == name.data() + name.size()) return number;
      return int32_t{0};
    }
    case BFTagFieldType::Map:
    case BFTagFieldType::List:
    case BFTagFieldType::Class:
    case BFTagFieldType::Category:
      return {};
    default:
      // Not trimmed, unlike the numbers above: blanks at either end are part of a text.
      return std::string(text);
  }
}

// Converts list elements, map keys and map values, for which there is a type but no member
// attribute, so the choice goes by the type's full name. A type without a case gives none, and the
// list readers drop such elements instead of storing empty ones.
BFTagValue BFTagValueConverter::ParseValue(const BFTagType* type, std::string_view text) {
  if (type == nullptr) return {};
  if (IsTextType(type)) return std::string(text);
  if (type->TypeShape != BFTagType::Shape::Value) return {};
  const std::string& name = type->FullName;
  if (name == "System.UInt16" || name == "System.UInt32") return ParseInteger<uint32_t>(text, "UInt32");
  if (name == "System.UInt64") return ParseInteger<uint64_t>(text, "UInt64");
  if (name == "System.Int16" || name == "System.Int32") return ParseInteger<int32_t>(text, "Int32");
  if (name == "System.Int64") return ParseInteger<int64_t>(text, "Int64");
  if (name == "System.Double") return ParseFloating<double>(text, "Double");
  if (name == "System.Single") return ParseFloating<float>(text, "Single");
  if (name == "System.Boolean") return ParseBool(text);
  return {};
}

// The type alone decides how many bytes are written. A value that is none or holds something else
// goes through As and is written as zero, so the fields behind it keep their places.
void BFTagValueConverter::WritePlainBinary(const BFTagValue& value, const BFTagType* type, BFTagByteWriter& writer) {
  if (type == nullptr) return;
  const std::string& name = type->FullName;
  if (name == "System.UInt32") {
    writer.WriteUInt32(As<uint32_t>(value));
  } else if (name == "System.Int32") {
    writer.WriteInt32(As<int32_t>(value));
  } else if (name == "System.UInt64") {
    writer.WriteUInt64(As<uint64_t>(value));
  } else if (name == "System.Int64") {
    writer.WriteInt64(As<int64_t>(value));
  } else if (name == "System.Double") {
    writer.WriteDouble(As<double>(value));
  } else if (name == "System.Single") {
    writer.WriteSingle(As<float>(value));
  } else if (name == "System.Boolean") {
    writer.WriteBoolean(As<bool>(value));
  }
}

// Six places after the point in scientific form make seven significant digits, which matches the
// precision handed on. 0.1f comes as "1.000000e-01" and leaves as "0.1"; 1234567 has exponent 6
// and stays plain, while 12345678 becomes "1.234568E+07".
std::string BFTagValueConverter::FormatFloat(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
  return GeneralFormat(std::string(buffer, result.ptr), 7);
}

std::string BFTagValueConverter::FormatDouble(double value) {
  char buffer[64];
  // The shortest text that reads back as the same double.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  // Here 15 only sets where the exponent form begins and rounds nothing: 1e15 is written "1E+15",
  // while 0.30000000000000004 keeps all its digits.
  return GeneralFormat(std::string(buffer, result.ptr), 15);
}

// ---------------------------------------------------------------------------------------------
// Reader

namespace {

// One tag split at '$'. Fields is empty only when the closing '>' is missing, since even a tag
// with nothing in it splits into one empty field. Callers therefore test the field count before
// they use End.
struct Tag {
  std::vector<std::string> Fields;
  int32_t End = -1;  // position of the closing '>'
};

// The tag whose '<' is at `at`; no fields when it has no closing '>'.
Tag ReadTagAt(const BFTagTextCursor& cursor, int32_t at) {
  Tag tag;
  int32_t close = cursor.Find('>', at + 1);
  if (close < 0) return tag;
  tag.Fields = Split(
      std::string_view(cursor.Text).substr(static_cast<size_t>(at + 1), static_cast<size_t>(close - at - 1)), '$');
  tag.End = close;
  return tag;
}

// A name that resolves to a type of another shape is treated like an unknown name, so a caller
// never gets, say, a record where it needs a map.
const BFTagType* ResolveShape(const std::string& name, BFTagType::Shape shape) {
  const BFTagType* type = BFTagTypeResolver::Resolve(name);
  return type != nullptr && type->TypeShape == shape ? type : nullptr;
}

// A record's body follows its tag at once. Without one the record would take whatever follows
// as its members, and its text would not come back the same once written.
void RequireBody(const BFTagTextCursor& cursor, int32_t tagAt, int32_t after, const std::string& what) {
  // Line breaks and tabs may stand between the tag and its brace. A result of -1 means the text
  // ended after the tag.
  int32_t open = cursor.SkipBlanks(after);
  if (open < 0 || cursor.At(open) != '{')
    cursor.Fail(tagAt, fmt::format("{} has no body: '{{' must follow its tag", what));
}

// Removes the quotes a text element or a plain text value is written with.
std::string Unquote(std::string text) {
  if (text.size() >= 2 && (text.front() == '"' || text.back() == '"')) return text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

// For what the reader can step over. It logs and records, and reading goes on; whether that is an
// error is up to the caller, as in BFTagTextForm, which throws the first entry when it is strict.
// Entries are appended, so those of earlier files stay in Problems.
void BFTagTextReader::Note(BFTagTextCursor& cursor, int32_t position, std::string what) {
  BFTagTextProblem problem = cursor.Problem(position, std::move(what));
  engine::LogWarning("{}", problem.ToString());
  Problems.push_back(std::move(problem));
}

// The low byte of an id is its group and the upper 24 bits its counter: 0x00000503 is group 3,
// counter 5. The highest counter seen is kept for each group, so the order in which ids are read
// does not matter.
void BFTagTextReader::CountUniqueId(uint32_t id) {
  auto group = static_cast<uint8_t>(id & 0xFF);
  uint32_t counter = id >> 8;
  auto it = GroupCounters.find(group);
  if (it == GroupCounters.end() || it->second < counter) GroupCounters[group] = counter;
}

// Each key is searched for behind the previous one, so they have to stand in the order Name,
// Version, CategoryCount, CategoryList; Name is looked for only with nameFromText, and otherwise
// the name passed in is used. A missing key throws, but a list with too few names is noted and
// gives null, so callers must handle both.
std::unique_ptr<BFTagRoot> BFTagTextReader::ParseRoot(BFTagTextCursor& cursor, std::string name,
                                                      BFLanguageType language, bool editorMode, uint8_t group,
                                                      bool nameFromText) {
  auto require = [&](std::string_view key, int32_t from) {
    int32_t at = cursor.FindAfter(key, from);
    if (at < 0) cursor.Fail(from, fmt::format("{} is missing", key));
    return at;
  };
  // Gives the number and the position behind it. The digits are cut out before parsing because
  // ParseInteger would also accept blanks and a '+'. A number above 4294967295 still fails there
  // and is reported at its first digit.
  auto digitsAt = [&](int32_t at, std::string_view key) {
    int32_t end = at;
    while (end < cursor.Length() && cursor.At(end) >= '0' && cursor.At(end) <= '9') ++end;
    if (end == at) cursor.Fail(at, fmt::format("{} needs digits right after its colon", key));
    try {
      return std::pair(ParseInteger<uint32_t>(cursor.Slice(at, end - at), "UInt32"), end);
    } catch (const BFTagValueError& e) {
      cursor.Fail(at, e.what());
    }
  };
  int32_t open = cursor.Find('{', 0);
  if (open < 0) cursor.Fail(0, "the root text has no '{'");
  int32_t at = open;
  if (nameFromText) {
    at = require("\"Name\":", open);
    int32_t q1 = cursor.Find('"', at);
    int32_t q2 = q1 < 0 ? -1 : cursor.Find('"', q1 + 1);
    if (q2 < 0) cursor.Fail(at, "the root name is not quoted");
    name = cursor.Slice(q1 + 1, q2 - q1 - 1);
    at = q2 + 1;
  }
  at = require("\"Version\":", at);
  auto [version, afterVersion] = digitsAt(at, "\"Version\":");
  at = require("\"CategoryCount\":", afterVersion);
  auto [count, afterCount] = digitsAt(at, "\"CategoryCount\":");
  at = require("\"CategoryList\"", afterCount);
  at = cursor.Find('{', at);
  std::vector<std::string> names;
  // The count drives the loop, not the closing brace: with a count of 3 and two quoted names, the
  // search for the third sets at to -1 and the root is refused. Names beyond the count are not
  // read. A list without its opening brace enters with at already at -1 and is refused too.
  for (uint32_t i = 0; i < count && at >= 0; ++i) {
    int32_t q1 = cursor.Find('"', at);
    int32_t q2 = q1 < 0 ? -1 : cursor.Find('"', q1 + 1);
    if (q2 < 0) {
      at = -1;
      break;
    }
    names.push_back(cursor.Slice(q1 + 1, q2 - q1 - 1));
    at = q2 + 1;
  }
  if (at < 0) {
    Note(cursor, cursor.Length(), fmt::format("the root text ends after {} of {} category names", names.size(), count));
    return nullptr;
  }
  auto root = std::make_unique<BFTagRoot>(std::move(name));
  root->Init(language, editorMode, group);
  root->SetVersion(version);
  root->CategoryNames() = std::move(names);
  // Shared with the root, not copied: strings loaded into the root's table after this point are
  // the ones FillTranslations sees when the categories are read.
  StringTable = root->StringTable();
  return root;
}

std::unique_ptr<BFTagRoot> BFTagTextReader::LoadSetFromText(const std::string& text, BFLanguageType language,
                                                            bool editorMode, uint8_t group, const std::string& source) {
  // Kept for the categories read later: ReadBody counts unique ids only in editor mode.
  EditorMode = editorMode;
  BFTagTextCursor cursor(text, source);
  return ParseRoot(cursor, {}, language, editorMode, group, true);
}

std::unique_ptr<BFTagRoot> BFTagTextReader::LoadRootText(const std::string& text, std::string name,
                                                         BFLanguageType language, bool editorMode, uint8_t group,
                                                         const std::string& source) {
  EditorMode = editorMode;
  BFTagTextCursor cursor(text, source);
  return ParseRoot(cursor, std::move(name), language, editorMode, group, false);
}

// Lenient covers only what goes to Problems. A missing file, a root with too few names or a
// malformed value still throws. A category whose class cannot be created is left out of the set,
// while its name stays in CategoryNames.
std::unique_ptr<BFTagRoot> BFTagTextReader::LoadSet(const std::string& path, BFLanguageType language, bool editorMode,
                                                    uint8_t group) {
  // Lenient: what the reader passes over is noted in Problems, and the load goes on.
  BFTagTextForm form{*this};
  form.Strict = false;
  form.NameFromFile = true;
  BFTagDiskSetFiles files;
  return BFTagLoadSet(form, files, path, language, editorMode, group);
}

// No root is read here, so translations are filled from whatever StringTable the reader already
// holds; set it first when texts are wanted.
std::shared_ptr<BFTagCategory> BFTagTextReader::ReadCategoryFile(const std::string& path) {
  BFTagTextCursor cursor(ReadWholeText(path), path);
  return ReadCategory(cursor);
}

bool BFTagTextReader::LoadStringText(BFTagStringTable& table, std::string_view text) {
  // The text may come straight from a file's bytes, so the byte order mark is removed here before
  // the table parses it.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return table.ParseText(text);
}

// Reads the header tag and the option block, then leaves Position at the block's closing brace and
// classTagAt at the '<' of the class tag. False means the problem was noted and the category can
// be skipped; an option block that is empty or not closed throws instead.
bool BFTagTextReader::ReadHeader(BFTagTextCursor& cursor, Header& header, int32_t& classTagAt) {
  int32_t open = cursor.Find('<', cursor.Position);
  int32_t close = open < 0 ? -1 : cursor.Find('>', open + 1);
  if (close < 0) {
    Note(cursor, cursor.Position, "no category header");
    return false;
  }
  // The file holds one category and nothing else, as the binary file does.
  if (int32_t first = cursor.SkipBlanks(cursor.Position); first != open) {
    Note(cursor, first, "text before the category header");
  }
  std::string text = cursor.Slice(open + 1, close - open - 1);
  constexpr std::string_view key = "CategoryOptionData:";
  // Without the key the header is three fields: "CategoryOptionData:Items$1$SomeClass" becomes
  // "Items$1$SomeClass". The third field counts towards the check but is not used: the class comes
  // from the class tag or from the caller.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key)) text.erase(at, key.size());
  std::vector<std::string> fields = Split(text, '$');
  if (fields.size() != 3) {
    Note(cursor, open, fmt::format("the category header has {} fields, not 3", fields.size()));
    return false;
  }
  header.Name = fields[0];
  header.Version = fields[1];
  int32_t blockOpen = cursor.Find('{', close + 1);
  int32_t first = blockOpen < 0 ? -1 : cursor.SkipBlanks(blockOpen + 1);
  int32_t blockClose = first < 0 ? -1 : cursor.Find('}', first);
  if (blockClose < 0) cursor.Fail(close + 1, "the category option block is not closed");
  if (blockClose == first) cursor.Fail(first, "the category option block is empty");
  header.Flags = 0;
  for (int32_t at = cursor.Find('<', first); at >= 0 && at < blockClose; at = cursor.Find('<', at + 1)) {
    int32_t end = cursor.Find('>', at + 1);
    // An option without its own '>' ends at the block's brace. Otherwise the search would find the
    // end of the class tag, and the option would swallow everything up to it.
    if (end < 0 || end > blockClose) end = blockClose;
    std::string option = cursor.Slice(at + 1, end - at - 1);
    // Looks for the option by name inside one tag: "IsUseConvertPropString:True" leaves "True"
    // once name and colon are gone, and sets the bit. "False" or an option that is not there
    // leaves the bit clear. Tags with other names are ignored.
    auto flag = [&](std::string_view name, uint32_t bit) {
      size_t hit = option.find(name);
      if (hit == std::string::npos) return;
      std::string_view rest = std::string_view(option).substr(hit + name.size());
      if (!rest.empty() && rest.front() == ':') rest.remove_prefix(1);
      try {
        if (ParseBool(rest)) header.Flags |= bit;
      } catch (const BFTagValueError& e) {
        cursor.Fail(at, e.what());
      }
    };
    flag("IsUseConvertPropString", bftag_text::ConvertPropString);
    flag("IsUseConvertValueString", bftag_text::ConvertValueString);
  }
  classTagAt = cursor.Find('<', blockClose);
  cursor.Position = blockClose;
  if (classTagAt < 0) {
    Note(cursor, blockClose, "no class tag after the category options");
    return false;
  }
  return true;
}

// The class comes from the second field of the class tag. A class that is unknown, cannot be
// created or is no category is noted and gives null, so one such file does not stop a lenient
// load.
std::shared_ptr<BFTagCategory> BFTagTextReader::ReadCategory(BFTagTextCursor& cursor) {
  Header header;
  int32_t classTagAt = -1;
  if (!ReadHeader(cursor, header, classTagAt)) return nullptr;
  Tag tag = ReadTagAt(cursor, classTagAt);
  if (tag.Fields.size() != 4) {
    Note(cursor, classTagAt, "the class tag does not have four fields");
    return nullptr;
  }
  const BFTagType* type = BFTagTypeResolver::Resolve(tag.Fields[1]);
  BFTagRecordPtr record = type != nullptr && type->IsRecordType() && type->Create ? type->Create() : nullptr;
  auto category = std::dynamic_pointer_cast<BFTagCategory>(record);
  if (!category) {
    Note(cursor, classTagAt, fmt::format("class \"{}\" is unknown or no category; file skipped", tag.Fields[1]));
    return nullptr;
  }
  return ReadCategoryBody(cursor, std::move(category), header, classTagAt);
}

// For a caller that knows the class already. The class named in the text is not compared with it;
// members that the given class lacks are passed over and noted by ReadBody.
std::shared_ptr<BFTagCategory> BFTagTextReader::ReadCategoryAs(const BFTagType& categoryClass,
                                                               BFTagTextCursor& cursor) {
  Header header;
  int32_t classTagAt = -1;
  if (!ReadHeader(cursor, header, classTagAt)) return nullptr;
  BFTagRecordPtr record = categoryClass.Create ? categoryClass.Create() : nullptr;
  auto category = std::dynamic_pointer_cast<BFTagCategory>(record);
  if (!category) {
    Note(cursor, classTagAt, fmt::format("class \"{}\" is no category", categoryClass.FullName));
    return nullptr;
  }
  return ReadCategoryBody(cursor, std::move(category), header, classTagAt);
}

std::shared_ptr<BFTagCategory> BFTagTextReader::ReadCategoryAsFromText(const BFTagType& categoryClass,
                                                                       const std::string& text,
                                                                       const std::string& source) {
  BFTagTextCursor cursor(text, source);
  return ReadCategoryAs(categoryClass, cursor);
}

std::shared_ptr<BFTagCategory> BFTagTextReader::ReadCategoryAsFromFile(const BFTagType& categoryClass,
                                                                       const std::string& path) {
  return ReadCategoryAsFromText(categoryClass, ReadWholeText(path), path);
}

std::shared_ptr<BFTagCategory> BFTagTextReader::ReadCategoryBody(BFTagTextCursor& cursor,
                                                                 std::shared_ptr<BFTagCategory> category,
                                                                 const Header& header, int32_t classTagAt) {
  category->SetName(header.Name);
  category->SetVersion(header.Version);
  category->SetFlags(header.Flags);
  // The tag is read again because ReadCategoryAs comes here without having looked at it, so this
  // is where its missing '>' is caught.
  Tag tag = ReadTagAt(cursor, classTagAt);
  if (tag.End < 0) cursor.Fail(classTagAt, "the class tag is not closed");
  RequireBody(cursor, classTagAt, tag.End + 1, fmt::format("category \"{}\"", header.Name));
  int32_t end = ReadBody(cursor, *category, tag.End + 1, 0);
  // ReadBody gives the position of the closing brace, so reading resumes one behind it. Only
  // blanks should follow; anything else is noted, since a file holds one category.
  cursor.Position = std::min(end + 1, cursor.Length());
  if (int32_t rest = cursor.SkipBlanks(cursor.Position); rest >= 0) {
    Note(cursor, rest, fmt::format("text after the end of category \"{}\"", header.Name));
  }
  return category;
}

// Reads members from just behind the record's tag and returns the position of the '}' or ']' that
// ends the body, not the one after it. Members are found by name, so their order in the text is
// free, and one that is absent keeps the value its constructor gave it. The opening brace is
// skipped like any other character between tags, which is why callers run RequireBody first.
int32_t BFTagTextReader::ReadBody(BFTagTextCursor& cursor, BFTagRecord& record, int32_t position, int depth) {
  // Nested records make this function call itself, so without a limit a deeply nested text could
  // use up the stack.
  if (depth > MaxNesting) cursor.Fail(position, fmt::format("records nested deeper than {}", MaxNesting));
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType());
  if (info == nullptr)
    cursor.Fail(position, fmt::format("class \"{}\" has no member list", record.GetTagType().FullName));
  const int32_t start = position;
  int32_t at = position;
  bool closed = false;
  while (at < cursor.Length()) {
    char c = cursor.At(at);
    if (c == '}' || c == ']') {
      closed = true;
      break;
    }
    if (c != '<') {
      ++at;
      continue;
    }
    Tag tag = ReadTagAt(cursor, at);
    // A '<' that does not start a tag of four fields is treated as an ordinary character, and the
    // scan goes on one further.
    if (tag.Fields.size() != 4) {
      ++at;
      continue;
    }
    const int32_t tagAt = at;
    const int32_t after = tag.End + 1;
    const BFTagMemberInfo* member = info->GetMember(tag.Fields[0]);
    if (member == nullptr) {
      // A member this class does not have: its value block is passed over whole.
      Note(cursor, tagAt,
           fmt::format("\"{}\" has no member \"{}\"; passed over", info->Type().FullName, tag.Fields[0]));
      int32_t open = cursor.Find('{', after);
      if (open < 0) cursor.Fail(tagAt, fmt::format("member \"{}\" has no value", tag.Fields[0]));
      // Counting braces skips a list or record as one piece: in "{ {1} {2} }" the level runs 1, 2,
      // 1, 2, 1, 0, and the scan stops at the last brace. Stopping at the first '}' would leave
      // the rest to be read as members of this record.
      int level = 0;
      int32_t i = open;
      for (; i < cursor.Length(); ++i) {
        if (cursor.At(i) == '{') ++level;
        if (cursor.At(i) == '}' && --level == 0) break;
      }
      if (i >= cursor.Length()) cursor.Fail(open, "a value block is not closed");
      at = i + 1;
      continue;
    }
    const BFTagFieldAttribute* attribute = member->Attribute();
    if (attribute == nullptr) {
      int32_t close = cursor.Find('}', after);
      at = close < 0 ? cursor.Length() : close + 1;
      continue;
    }
    switch (attribute->Kind) {
      case BFTagFieldType::Map: {
        const BFTagType* mapType = ResolveShape(tag.Fields[1], BFTagType::Shape::Map);
        const BFTagType* keyType = BFTagTypeResolver::Resolve(tag.Fields[2]);
        const BFTagType* valueType = BFTagTypeResolver::Resolve(tag.Fields[3]);
        if (mapType == nullptr || keyType == nullptr || valueType == nullptr) {
          Note(cursor, tagAt,
               fmt::format("map \"{}\": type \"{}\" is unknown; its entries are read as the record's", tag.Fields[0],
                           tag.Fields[1]));
          at = after;
          continue;
        }
        BFTagValue::Map entries;
        int32_t end = ReadMap(cursor, *keyType, *valueType, entries, after, depth);
        member->SetValue(record, std::move(entries));
        // ReadMap returns the position of the map's own closing brace. Without the + 1 the loop
        // would see that brace and end this record too early. Lists and sub-records below follow
        // the same rule.
        at = end + 1;
        continue;
      }
      case BFTagFieldType::List: {
        const BFTagType* listType = ResolveShape(tag.Fields[1], BFTagType::Shape::List);
        const BFTagType* elementType = BFTagTypeResolver::Resolve(tag.Fields[2]);
        if (listType == nullptr || elementType == nullptr) {
          Note(cursor, tagAt,
               fmt::format("list \"{}\": type \"{}\" is unknown; its elements are read as the record's", tag.Fields[0],
                           tag.Fields[1]));
          at = after;
          continue;
        }
        BFTagValue::List elements;
        // The declared element type picks the layout: record elements each carry a class tag and a
        // body, plain ones are just a value in braces.
        int32_t end = elementType->IsRecordType() ? ReadRecordList(cursor, *elementType, elements, after, depth)
                                                  : ReadPlainList(cursor, *elementType, elements, after);
        member->SetValue(record, std::move(elements));
        at = end + 1;
        continue;
      }
      case BFTagFieldType::Class: {
        const BFTagType* type = ResolveShape(tag.Fields[1], BFTagType::Shape::Record);
        BFTagRecordPtr sub = type != nullptr && type->Create ? type->Create() : nullptr;
        if (!sub) {
          Note(cursor, tagAt,
               fmt::format("sub-record \"{}\": class \"{}\" is unknown; its members are read as the record's",
                           tag.Fields[0], tag.Fields[1]));
          at = after;
          continue;
        }
        RequireBody(cursor, tagAt, after, fmt::format("sub-record \"{}\"", tag.Fields[0]));
        // The sub-record is read completely, its translations included, before it is attached to
        // its owner.
        int32_t end = ReadBody(cursor, *sub, after, depth + 1);
        member->SetValue(record, std::move(sub));
        at = end + 1;
        continue;
      }
      case BFTagFieldType::Category:
        // WriteValue writes no block for a Category member, so only the tag is stepped over.
        at = after;
        continue;
      default: {
        std::string text;
        int32_t end = ReadValueText(cursor, attribute->Kind, after, text);
        BFTagValue value;
        try {
          value = BFTagValueConverter::ParseMemberValue(*attribute, text);
        } catch (const BFTagValueError& e) {
          // The error points at the first character behind the opening brace, where the value
          // starts, and not at the tag.
          cursor.Fail(cursor.Find('{', after) + 1, fmt::format("member \"{}\": {}", tag.Fields[0], e.what()));
        }
        if (attribute->Kind == BFTagFieldType::UniqueID && EditorMode) CountUniqueId(As<uint32_t>(value));
        // None means the kind has no plain text form, so the member keeps its constructor's value.
        if (!value.IsNone()) member->SetValue(record, std::move(value));
        // No + 1 here, unlike the cases above: ReadValueText already returns the position behind
        // the closing brace.
        at = end;
        continue;
      }
    }
  }
  // A body that runs to the end of the text was cut short: what is missing would be read as
  // constructor defaults without a word.
  if (!closed) cursor.Fail(start, fmt::format("the body of \"{}\" is not closed", info->Type().FullName));
  // Comes last so that all members read from the text are in place. Nested records have been
  // through it by then, as each finishes its own ReadBody first.
  FillTranslations(*info, record);
  return at;
}

// Returns the position behind the value's closing brace. A quoted value ends at the first quote
// followed directly by a brace, so {"a}b"} gives a}b. Any other value ends at the first '}', so
// {42} gives 42.
int32_t BFTagTextReader::ReadValueText(BFTagTextCursor& cursor, BFTagFieldType kind, int32_t position,
                                       std::string& out) {
  int32_t open = cursor.Find('{', position);
  if (open < 0) cursor.Fail(position, "a value is missing");
  // Material is written quoted like every text kind, so it is read like one.
  if (IsQuotedKind(kind)) {
    if (cursor.At(open + 1) != '"') cursor.Fail(open, "a text value is written {\"...\"}");
    int32_t close = cursor.Find("\"}", open + 2);
    if (close < 0) cursor.Fail(open, "a text value is not closed with \"}");
    out = cursor.Slice(open + 2, close - open - 2);
    return close + 2;
  }
  int32_t close = cursor.Find('}', open + 1);
  if (close < 0) cursor.Fail(open, "a value is not closed");
  out = cursor.Slice(open + 1, close - open - 1);
  return close + 1;
}

// Each element names its own class, which may derive from the declared one. Returns the position
// of the list's closing brace, or that of the element's tag when its class is unknown.
int32_t BFTagTextReader::ReadRecordList(BFTagTextCursor& cursor, const BFTagType& element, BFTagValue::List& out,
                                        int32_t position, int depth) {
  int32_t open = cursor.Find('{', position);
  if (open < 0) cursor.Fail(position, "a list has no '{'");
  for (int32_t at = open + 1; at < cursor.Length(); ++at) {
    char c = cursor.At(at);
    if (c == '}') return at;
    if (c != '<') continue;
    Tag tag = ReadTagAt(cursor, at);
    if (tag.Fields.size() < 2) cursor.Fail(at, "a list element's class tag is not closed");
    const BFTagType* type = BFTagTypeResolver::Resolve(tag.Fields[1]);
    if (type == nullptr) {
      Note(cursor, at, fmt::format("list element class \"{}\" is unknown; the list ends here", tag.Fields[1]));
      return at;
    }
    if (type->IsRecordType()) {
      BFTagRecordPtr record = type->Create ? type->Create() : nullptr;
      // Order matters: a null record rules out a null type or one without Create before the class
      // check. The check keeps records of unrelated classes out of a list whose users expect the
      // declared one.
      if (!record || !element.IsBaseOf(*type)) {
        cursor.Fail(
            at, fmt::format("class \"{}\" cannot be an element of a list of \"{}\"", tag.Fields[1], element.FullName));
      }
      RequireBody(cursor, at, tag.End + 1, fmt::format("list element \"{}\"", tag.Fields[1]));
      // This is the element's closing brace. The loop's ++at steps over it, so the next '}' the
      // loop sees is the list's own.
      at = ReadBody(cursor, *record, tag.End + 1, depth + 1);
      out.emplace_back(std::move(record));
    } else {
      std::string text;
      // Passing Int selects the unquoted form, whatever the element's type. The - 1 goes back to
      // the closing brace, because the loop moves on by one itself.
      at = ReadValueText(cursor, BFTagFieldType::Int, tag.End + 1, text) - 1;
      try {
        BFTagValue value = BFTagValueConverter::ParseValue(type, text);
        if (!value.IsNone()) out.push_back(std::move(value));
      } catch (const BFTagValueError& e) {
        cursor.Fail(tag.End + 1, e.what());
      }
    }
  }
  cursor.Fail(open, "a list is not closed");
}

// Elements are values in braces of their own: "{ {1} {2} }" gives 1 and 2. Each ends at the first
// '}', which is why TextValue refuses a text element that contains one. Returns the position of
// the list's closing brace.
int32_t BFTagTextReader::ReadPlainList(BFTagTextCursor& cursor, const BFTagType& element, BFTagValue::List& out,
                                       int32_t position) {
  int32_t open = cursor.Find('{', position);
  if (open < 0) cursor.Fail(position, "a list has no '{'");
  const bool text = BFTagValueConverter::IsTextType(&element);
  for (int32_t at = open + 1; at < cursor.Length(); ++at) {
    char c = cursor.At(at);
    if (c == '}') return at;
    if (c != '{') continue;
    int32_t close = cursor.Find('}', at + 1);
    if (close < 0) cursor.Fail(at, "a list element is not closed");
    std::string raw = cursor.Slice(at + 1, close - at - 1);
    if (text) raw = Unquote(std::move(raw));
    try {
      BFTagValue value = BFTagValueConverter::ParseValue(&element, raw);
      if (!value.IsNone()) out.push_back(std::move(value));
    } catch (const BFTagValueError& e) {
      cursor.Fail(at + 1, e.what());
    }
    // Continues from the element's closing brace, which ++at then passes; otherwise that brace
    // would be taken for the end of the list.
    at = close;
  }
  cursor.Fail(open, "a list is not closed");
}

// An entry is '[', the key, a comma, the value and ']': "[ 7, {5} ]" gives the key 7 with the
// value 5. Entries go into out in the order of the text. A key that appears twice throws, as one
// of the two values would otherwise be lost. Returns the position of the map's closing brace.
int32_t BFTagTextReader::ReadMap(BFTagTextCursor& cursor, const BFTagType& key, const BFTagType& value,
                                 BFTagValue::Map& out, int32_t position, int depth) {
  int32_t open = cursor.Find('{', position);
  if (open < 0) cursor.Fail(position, "a map has no '{'");
  std::vector<std::string> seen;
  for (int32_t at = open + 1; at < cursor.Length(); ++at) {
    char c = cursor.At(at);
    if (c == '}') return at;
    if (c != '[') continue;
    int32_t keyAt = cursor.SkipBlanks(at + 1);
    if (keyAt < 0) break;
    // ReadKeyDigits works on the cursor's Position, not on the local at, so it has to be set
    // first. Afterwards Position stands behind the comma, where the value begins.
    cursor.Position = keyAt;
    std::string digits = cursor.ReadKeyDigits();
    if (digits.empty()) {
      // No key: the map ends here, at its closing brace when there is one.
      int32_t close = cursor.Find('}', keyAt);
      return close < 0 ? cursor.Length() - 1 : close;
    }
    BFTagValue keyValue;
    try {
      keyValue = BFTagValueConverter::ParseValue(&key, digits);
    } catch (const BFTagValueError& e) {
      cursor.Fail(keyAt, fmt::format("map key: {}", e.what()));
    }
    // Compared as numbers: "007" and "7", "-0" and "0" are one key.
    std::string keyText = std::visit(
        [](const auto& v) -> std::string {
          if constexpr (std::is_arithmetic_v<std::decay_t<decltype(v)>>) {
            return fmt::format("{}", v);
          } else {
            return "?";
          }
        },
        keyValue.Raw());
    if (std::find(seen.begin(), seen.end(), keyText) != seen.end()) {
      cursor.Fail(keyAt, fmt::format("the map holds the key {} twice", keyText));
    }
    seen.push_back(keyText);
    int32_t after = cursor.Position;
    if (value.IsRecordType()) {
      int32_t tagAt = cursor.Find('<', after);
      if (tagAt < 0) cursor.Fail(after, "a map value has no class tag");
      Tag tag = ReadTagAt(cursor, tagAt);
      if (tag.Fields.size() < 2) cursor.Fail(tagAt, "a map value's class tag is not closed");
      const BFTagType* type = BFTagTypeResolver::Resolve(tag.Fields[1]);
      BFTagRecordPtr record = type != nullptr && type->IsRecordType() && type->Create ? type->Create() : nullptr;
      // Same guard as for list elements: the null test on the record comes first, so type is known
      // to be valid when IsBaseOf uses it.
      if (!record || !value.IsBaseOf(*type)) {
        cursor.Fail(tagAt,
                    fmt::format("class \"{}\" cannot be a value of a map of \"{}\"", tag.Fields[1], value.FullName));
      }
      RequireBody(cursor, tagAt, tag.End + 1, fmt::format("map value \"{}\"", tag.Fields[1]));
      // As in the lists, at is left on the value's closing brace. The ']' that follows is then
      // skipped by the loop like any other character.
      at = ReadBody(cursor, *record, tag.End + 1, depth + 1);
      out.emplace_back(std::move(keyValue), std::move(record));
    } else {
      std::string text;
      at = ReadValueText(cursor, BFTagFieldType::Int, after, text) - 1;
      if (BFTagValueConverter::IsTextType(&value)) text = Unquote(std::move(text));
      try {
        out.emplace_back(std::move(keyValue), BFTagValueConverter::ParseValue(&value, text));
      } catch (const BFTagValueError& e) {
        cursor.Fail(after, fmt::format("map value: {}", e.what()));
      }
    }
  }
  cursor.Fail(open, "a map is not closed");
}

void BFTagTextReader::FillTranslations(const BFTagClassInfo& info, BFTagRecord& record) {
  BFTagFillTranslations(info, record, StringTable.get(), TranslationMembers);
}

// Also makes the root's table this reader's own, so categories read afterwards take their texts
// from it. Returns the root passed in and never null.
BFTagRoot* BFTagTextReader::RefreshTexts(BFTagRoot& root, BFLanguageType language, bool editorMode, uint8_t group) {
  StringTable = root.StringTable();
  // The walk over the record tree is the binary reader's: both forms fill texts alike.
  BFTagBinaryReader walker;
  walker.RefreshTexts(root, language, editorMode, group);
  return &root;
}

// ---------------------------------------------------------------------------------------------
// Writer

namespace {

// A record that can be reached from itself would be written without end. The limit turns that into
// a BFTagWriteError before the stack runs out.
constexpr int kMaxWriteNesting = 64;

// Gives four fields in each case, since ReadBody ignores tags with any other count. A list leaves
// the last field empty, a map uses all four, and other members leave the last two empty.
std::string MemberTag(const BFTagMemberInfo& member, const BFTagFieldAttribute& attribute) {
  if (const auto* list = dynamic_cast<const BFTagListAttribute*>(&attribute)) {
    return fmt::format("<{}${}${}$>", member.SerialName(), list->TypeName(), list->ElementTypeName());
  }
  if (const auto* map = dynamic_cast<const BFTagMapAttribute*>(&attribute)) {
    return fmt::format("<{}${}${}${}>", member.SerialName(), map->TypeName(), map->KeyTypeName(), map->ValueTypeName());
  }
  return fmt::format("<{}${}$$>", member.SerialName(), attribute.TypeName());
}

const BFTagClassInfo& InfoOf(const BFTagRecord& record) {
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType());
  if (info == nullptr) {
    throw BFTagWriteError(fmt::format("class \"{}\" has no member list", record.GetTagType().FullName));
  }
  return *info;
}

// Padded with "$$" to four fields, the count ReadCategory insists on. The second field is the one
// the reader resolves to a class.
std::string ClassTag(const BFTagClassInfo& info) {
  return fmt::format("<{}${}$$>", info.ClassAttribute()->Name, info.ClassAttribute()->TypeName());
}

// Header fields and names are joined with '$' and closed with '>' or '"'.
void CheckHeaderText(const std::string& text, const char* what) {
  if (text.find_first_of("$<>\"") != std::string::npos) {
    throw BFTagWriteError(
        fmt::format("{} \"{}\" cannot be written in the text form ($ < > \" are not allowed)", what, text));
  }
}

std::string NumberText(const BFTagValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        // bool has to be tested before the integers because it is an integral type itself, and fmt
        // would print it in lower case, unlike the other booleans of this form.
        if constexpr (std::is_same_v<V, bool>) {
          return v ? "True" : "False";
        } else if constexpr (std::is_same_v<V, float>) {
          return BFTagValueConverter::FormatFloat(v);
        } else if constexpr (std::is_same_v<V, double>) {
          return BFTagValueConverter::FormatDouble(v);
        } else if constexpr (std::is_integral_v<V>) {
          return fmt::format("{}", v);
        } else {
          return "0";
        }
      },
      value.Raw());
}

}  // namespace

// Without the ApplyWriterFlags bit the two convert bits are ignored, and each category is written
// with the flags it already has.
void BFTagTextWriter::ApplyFlags(uint32_t flags) {
  OverrideGiven = (flags & bftag_text::ApplyWriterFlags) != 0;
  ConvertNames = OverrideGiven && (flags & bftag_text::ConvertPropString) != 0;
  ConvertValues = OverrideGiven && (flags & bftag_text::ConvertValueString) != 0;
}

// With conversion on, the table's id for the text is written in its place, still in quotes; NoId
// leaves the text itself. The checks look at what will be written, so a text that could not stand
// in the file passes once an id such as 12 replaces it. Elements have the stricter rule because
// their reader stops at the first '}', quoted or not.
std::string BFTagTextWriter::TextValue(const std::string& text, bool convertValues, const std::string& where,
                                       bool element) {
  std::string written = text;
  if (convertValues && StringTable) {
    uint32_t id = StringTable->GetOrAddTextId(text);
    if (id != BFTagStringTable::NoId) written = std::to_string(id);
  }
  // No escape exists in this form: such a text would come back cut short.
  if (!element && written.find("\"}") != std::string::npos) {
    throw BFTagWriteError(
        fmt::format("{}: the text \"{}\" holds '\"}}' and cannot be written in the text form", where, text));
  }
  if (element && written.find('}') != std::string::npos) {
    throw BFTagWriteError(
        fmt::format("{}: the text \"{}\" holds '}}' and cannot be written as an element", where, text));
  }
  return "\"" + written + "\"";
}

// Text is recognised by what the value holds, not by the type, and is written as an element.
// Anything else must be of a plain type, or the write fails rather than leave out a value.
std::string BFTagTextWriter::PlainText(const BFTagType& type, const BFTagValue& value, bool convertValues,
                                       const std::string& where) {
  if (const auto* text = value.Get<std::string>()) return TextValue(*text, convertValues, where, true);
  if (!type.IsPlainValue)
    throw BFTagWriteError(fmt::format("{}: a value of \"{}\" cannot be written", where, type.FullName));
  return NumberText(value);
}

// Used for list elements and map values. The tag names the record's own class, not the declared
// one, so a record of a derived class keeps its class and all its members when read back.
void BFTagTextWriter::WriteRecordBlock(std::string& out, const BFTagRecord& record, int32_t indent, bool convertValues,
                                       int depth) {
  const BFTagClassInfo& info = InfoOf(record);
  out += Tabs(indent) + ClassTag(info) + "\n";
  out += Tabs(indent) + "{\n";
  WriteMembers(out, info, record, indent + 1, convertValues, depth + 1);
  out += Tabs(indent) + "}\n";
}

void BFTagTextWriter::WriteValue(std::string& out, const BFTagMemberInfo& member, const BFTagFieldAttribute& attribute,
                                 const BFTagValue& value, int32_t indent, bool convertValues, int depth) {
  const std::string pad = Tabs(indent);
  const std::string where = "member \"" + member.SerialName() + "\"";
  switch (attribute.Kind) {
    case BFTagFieldType::Category:
      return;
    case BFTagFieldType::Class: {
      // The braces are written even when there is no record, because the reader demands a body
      // behind a sub-record's tag.
      out += pad + "{\n";
      if (const auto* record = value.Get<BFTagRecordPtr>(); record != nullptr && *record) {
        // The tag of a Class member takes its type name from the attribute, so the members of the
        // attribute's type are written to match. Members that only the record's own class has do
        // not appear.
        const BFTagClassInfo* declared = BFTagMemberCache::Instance().GetClassInfo(attribute.MemberType);
        if (declared == nullptr) throw BFTagWriteError(where + ": its class has no member list");
        WriteMembers(out, *declared, **record, indent + 1, convertValues, depth + 1);
      }
      out += pad + "}\n";
      return;
    }
    case BFTagFieldType::List: {
      const auto& list = static_cast<const BFTagListAttribute&>(attribute);
      out += pad + "{\n";
      if (const auto* elements = value.Get<BFTagValue::List>()) {
        for (const BFTagValue& element : *elements) {
          if (list.ElementType->IsRecordType()) {
            const auto* record = element.Get<BFTagRecordPtr>();
            // An empty entry has no class to name in its tag, and leaving it out would shift the
            // elements behind it, so the write fails.
            if (record == nullptr || !*record) throw BFTagWriteError(where + " holds an empty record");
            WriteRecordBlock(out, **record, indent + 1, convertValues, depth);
          } else {
            out += Tabs(indent + 1) + "{" + PlainText(*list.ElementType, element, convertValues, where) + "}\n";
          }
        }
      }
      out += pad + "}\n";
      return;
    }
    case BFTagFieldType::Map: {
      const auto& map = static_cast<const BFTagMapAttribute&>(attribute);
      // Keys are read back as digits and a sign: other keys would be lost.
      if (!map.KeyType->IsPlainValue || map.KeyType->ValueKind == BFTagFieldType::Float ||
          map.KeyType->ValueKind == BFTagFieldType::Double || map.KeyType->ValueKind == BFTagFieldType::Bool) {
        throw BFTagWriteError(
            fmt::format("{}: keys of \"{}\" cannot be written in the text form", where, map.KeyType->FullName));
      }
      out += pad + "{\n";
      if (const auto* entries = value.Get<BFTagValue::Map>()) {
        for (const auto& [key, element] : *entries) {
          out += Tabs(indent + 1) + "[\n";
          // The comma is required: ReadKeyDigits reads up to it and would otherwise take digits of
          // the value into the key.
          out += Tabs(indent + 1) + NumberText(key) + ",\n";
          if (map.ValueType->IsRecordType()) {
            const auto* record = element.Get<BFTagRecordPtr>();
            if (record == nullptr || !*record) throw BFTagWriteError(where + " holds an empty record");
            WriteRecordBlock(out, **record, indent + 1, convertValues, depth);
          } else {
            out += Tabs(indent + 1) + "{" + PlainText(*map.ValueType, element, convertValues, where) + "}\n";
          }
          out += Tabs(indent + 1) + "]\n";
        }
      }
      out += pad + "}\n";
      return;
    }
    case BFTagFieldType::Enum: {
      int32_t number = As<int32_t>(value);
      std::string text = std::to_string(number);
      // The first name with this value wins when several share it; reading any of them gives the
      // same number back. A value without a name is written as its number, which ParseMemberValue
      // accepts.
      for (const auto& [enumValue, name] : attribute.MemberType->EnumNames) {
        if (enumValue == number) {
          text = name;
          break;
        }
      }
      out += pad + "{" + text + "}\n";
      return;
    }
    default:
      if (BFTagIsTextKind(attribute.Kind)) {
        const auto* text = value.Get<std::string>();
        // A member that holds no text is written as an empty one, {""}, because the reader fails
        // on a text value without quotes.
        out += pad + "{" + TextValue(text ? *text : std::string(), convertValues, where, false) + "}\n";
      } else {
        out += pad + "{" + NumberText(value) + "}\n";
      }
      return;
  }
}

// Writes the members in the order of the class's list, those with default values included. Members
// without an attribute are left out. The depth grows by one for each record entered, not for lists
// or maps.
void BFTagTextWriter::WriteMembers(std::string& out, const BFTagClassInfo& info, const BFTagRecord& record,
                                   int32_t indent, bool convertValues, int depth) {
  if (depth > kMaxWriteNesting) {
    throw BFTagWriteError(fmt::format("records of \"{}\" nest deeper than {} (a record holds itself?)",
                                      info.Type().FullName, kMaxWriteNesting));
  }
  for (const auto& member : info.Members()) {
    const BFTagFieldAttribute* attribute = member->Attribute();
    if (attribute == nullptr) continue;
    out += Tabs(indent) + MemberTag(*member, *attribute) + "\n";
    WriteValue(out, *member, *attribute, member->GetValue(record), indent, convertValues, depth);
    out += "\n";
  }
}

// The keys have to keep this order, and the numbers have to follow their colons directly, because
// ParseRoot searches forward and accepts no blank there. Gives an empty string for a null root,
// which WriteRootOnly and WriteSet treat as failure.
std::string BFTagTextWriter::RootText(const BFTagRoot* root) {
  if (root == nullptr) return {};
  CheckHeaderText(root->Name(), "set name");
  std::string out = "{\n";
  out += fmt::format("\t\"Name\":\"{}\"\n", root->Name());
  out += fmt::format("\t\"Version\":{}\n", root->Version());
  // Counts the categories held, the same list that is written below, and not CategoryNames. The
  // two must agree, since the reader takes exactly this many names.
  out += fmt::format("\t\"CategoryCount\":{}\n", root->CategoryCount());
  out += "\t\"CategoryList\":\n\t{\n";
  for (const auto& category : root->Categories()) {
    CheckHeaderText(category->GetName(), "category name");
    out += fmt::format("\t\t\"{}\"\n", category->GetName());
  }
  out += "\t}\n}\n";
  return out;
}

// Changes the category when writer flags were given: the convert bits are added to its own flags
// and remain set afterwards. Bits are only added, so a category that already converts goes on
// doing so. A null root leaves the writer's current StringTable in use.
bool BFTagTextWriter::WriteCategory(const BFTagRoot* root, BFTagCategory& category, std::string& buffer,
                                    int32_t indent) {
  if (root != nullptr) StringTable = root->StringTable();
  if (OverrideGiven) {
    uint32_t flags = category.GetFlags();
    if (ConvertNames) flags |= bftag_text::ConvertPropString;
    if (ConvertValues) flags |= bftag_text::ConvertValueString;
    category.SetFlags(flags);
  }
  const BFTagClassInfo& info = InfoOf(category);
  CheckHeaderText(category.GetName(), "category name");
  CheckHeaderText(category.GetVersion(), "category version");
  const std::string pad = Tabs(indent);
  const uint32_t flags = category.GetFlags();
  // The text is collected here and appended to buffer only when complete, so a value that cannot
  // be written throws without leaving half a category in the caller's buffer.
  std::string out;
  out += pad + fmt::format("<CategoryOptionData:{}${}${}>\n", category.GetName(), category.GetVersion(),
                           category.GetTagType().FullName);
  out += pad + "{\n";
  out +=
      pad + fmt::format("\t<IsUseConvertPropString:{}>\n", (flags & bftag_text::ConvertPropString) ? "True" : "False");
  out += pad +
         fmt::format("\t<IsUseConvertValueString:{}>\n", (flags & bftag_text::ConvertValueString) ? "True" : "False");
  out += pad + "}\n";
  // Member tags keep their names and type names even with ConvertPropString: the numbered form
  // could not be read back.
  out += pad + ClassTag(info) + "\n";
  out += pad + "{\n";
  WriteMembers(out, info, category, indent + 1, (flags & bftag_text::ConvertValueString) != 0, 0);
  out += pad + "}\n";
  buffer += out;
  return true;
}

std::string BFTagTextWriter::CategoryText(const BFTagRoot* root, BFTagCategory& category) {
  std::string out;
  WriteCategory(root, category, out, 0);
  return out;
}

// The name must match BFTagDiskSetFiles::StringFile, which looks beside the root file for the
// set's name followed by "_S" and the extension. False when there is no table.
bool BFTagTextWriter::WriteStringFile(BFTagStringTable* table, const std::string& folder, const std::string& setName,
                                      const std::string& extension) {
  if (table == nullptr) return false;
  return table->SaveTextFile(JoinFile(folder, setName + "_S" + extension));
}

bool BFTagTextWriter::WriteStringFileFor(const BFTagRoot* root, const std::string& path) {
  if (root == nullptr) return false;
  BFTagSetPath parts = BFTagSetPath::Split(path);
  return WriteStringFile(root->StringTable().get(), parts.Folder, parts.Name, parts.Extension);
}

std::string BFTagTextWriter::StringTableText(BFTagStringTable& table) { return table.BuildText(); }

// Leaves the category and string files alone. The flags do not affect the root text, but they stay
// with the writer and apply to later WriteCategory calls.
bool BFTagTextWriter::WriteRootOnly(const BFTagRoot* root, const std::string& path, uint32_t flags) {
  if (root == nullptr || path.empty()) return false;
  StringTable = root->StringTable();
  ApplyFlags(flags);
  std::string text = RootText(root);
  if (text.empty()) return false;
  WriteWholeText(path, text);
  return true;
}

// Writes the root file, one file per category and the string file, all named after path. The
// string file has to come last: building the category texts asks the table for ids through
// TextValue, so its final content is known only after that.
bool BFTagTextWriter::WriteSet(const BFTagRoot* root, const std::string& path, uint32_t flags) {
  if (root == nullptr || path.empty()) return false;
  StringTable = root->StringTable();
  ApplyFlags(flags);
  BFTagSetPath parts = BFTagSetPath::Split(path);
  for (const auto& category : root->Categories()) {
    // The same test BFTagLoadSet makes on each name, so a set it would refuse to load is not
    // written. It runs over all categories before any text is built.
    if (!BFTagIsSafeFileName(category->GetName())) {
      throw BFTagWriteError(fmt::format("category name \"{}\" cannot name a file", category->GetName()));
    }
  }
  // Every text is made before any file is touched: a value the form cannot hold leaves the
  // set on disk as it was.
  std::string rootText = RootText(root);
  if (rootText.empty()) return false;
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& category : root->Categories()) {
    files.emplace_back(JoinFile(parts.Folder, parts.Name + "_" + category->GetName() + parts.Extension),
                       CategoryText(root, *category));
  }
  WriteWholeText(path, rootText);
  for (const auto& [file, text] : files) WriteWholeText(file, text);
  // The string file is part of the set: a table that cannot be saved fails the write.
  return WriteStringFile(StringTable.get(), parts.Folder, parts.Name, parts.Extension);
}
