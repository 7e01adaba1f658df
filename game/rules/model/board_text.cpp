/*
 * Turns text codes into board cells and cells back into codes. Parse splits the text into rows,
 * checks that they are equally long, sizes the board, and has a CodeReader fill one CellSpec per
 * code before copying it into the block and cell. Multi-cell blocks are linked once every cell is
 * filled, and the covered marks are checked against that result. Print goes the other way through
 * CellCode. Both directions share the letter tables, and the defaults the reader fills in are the
 * values the printer leaves out, so a change on one side needs its match on the other.
 */
#include "game/rules/model/board_text.h"

#include "game/rules/model/board_block.h"
#include "game/rules/model/board_builder.h"
#include "game/rules/model/board_model.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

namespace {

// One letter of the notation and the number of the enum value it stands for.
struct Letter {
  char code;
  int32_t value;
};

// The values are cast straight to BlockColor, so they must stay equal to the enum's numbers. A
// colour missing here is still printable by name through ColourCode.
constexpr Letter kColours[] = {
    {'R', 5}, {'G', 6},  {'P', 7},  {'Y', 8},  {'B', 9},  {'O', 10},
    {'H', 4}, {'S', 13}, {'K', 11}, {'W', 12}, {'J', 14}, {'D', 22},
};
// Letters need to be unique only within one table: f and c occur here and among the overlays, but
// an overlay is read only after '+', so the two never compete.
constexpr Letter kSpecials[] = {{'f', 2}, {'x', 3}, {'y', 4}, {'d', 5}, {'c', 6}, {'e', 7}, {'r', 8}};
constexpr Letter kProps[] = {{'w', 1}, {'j', 2}, {'f', 3}, {'b', 4}, {'c', 5}, {'i', 6}};
constexpr Letter kLayers[] = {{'i', 1}, {'p', 2}, {'j', 3}, {'o', 4}, {'c', 5}, {'g', 6}};

// Case matters: 'R' is a colour while 'r' is a kind.
template <size_t N>
std::optional<int32_t> ValueOf(const Letter (&table)[N], char c) {
  for (const auto& l : table)
    if (l.code == c) return l.value;
  return std::nullopt;
}

// Returns 0 when the value has no letter, which lets callers use the result directly as the
// condition for printing.
template <size_t N>
char CodeOf(const Letter (&table)[N], int32_t v) {
  for (const auto& l : table)
    if (l.value == v) return l.code;
  return 0;
}

// The bracketed name is the form ReadBlock accepts for any colour name that ParseEnum knows.
std::string ColourCode(BlockColor c) {
  if (char l = CodeOf(kColours, static_cast<int32_t>(c))) return std::string(1, l);
  return fmt::format("[{}]", EnumName(c));
}

// Drops the prefix that ReadGimmick puts back before it looks the name up.
std::string_view KindName(BlockKind k) {
  std::string_view name = EnumName(k);
  if (name.substr(0, 2) == "G_") name.remove_prefix(2);
  return name;
}

// What one code says about its cell. The defaults are what a code means when it leaves a part out:
// no overlay, layer or walls, and 0 hit points.
struct CellSpec {
  BlockColor colour = BlockColor::Empty;
  BlockKind kind = BlockKind::Normal;
  BlockPropKind prop = BlockPropKind::None;
  BlockPropExtKind propExt = BlockPropExtKind::None;
  int32_t gimmickHp = 0;
  int32_t propHp = 0;
  int32_t propExtHp = 0;
  int32_t value01 = 0;
  CellLayerKind layer = CellLayerKind::None;
  int32_t layerHp = 0;
  CellWallKind walls = CellWallKind::None;
  bool supply = false;
  bool hole = false;
  bool part = false;
};

// A cursor over a single code. It holds only a view, so the text must outlive the reader.
class CodeReader {
 public:
  explicit CodeReader(std::string_view code) : m_Code(code) {}

  // The block comes first because '=' depends on its kind. The suffixes may then follow in any
  // order; a repeated number, overlay or layer replaces the earlier one, while wall marks add up.
  // On failure the spec may be partly filled.
  bool Read(CellSpec& out, std::string& error) {
    if (!ReadBlock(out, error)) return false;
    while (m_Pos < m_Code.size()) {
      char c = m_Code[m_Pos++];
      switch (c) {
        case ':':
          if (!ReadNumber(out.gimmickHp, error, false)) return false;
          break;
        case '=': {
          // The letter is only peeked at here; the cursor moves on once both the letter and the
          // gimmick kind are accepted.
          auto colour = m_Pos < m_Code.size() ? ValueOf(kColours, m_Code[m_Pos]) : std::nullopt;
          if (!colour || !BFBoardBlock::IsColorGimmickKind(out.kind))
            return Fail(error, "'=' needs a colour letter after a colour-bearing gimmick");
          ++m_Pos;
          out.value01 = *colour;
          break;
        }
        case '+': {
          // At the end of the code p becomes 0, which is in no table, so a lone '+' ends in the
          // error below.
          char p = m_Pos < m_Code.size() ? m_Code[m_Pos++] : 0;
          // Cement has fields of its own, so G+j2+m keeps both the jelly with 2 hit points and the
          // cement with 1.
          if (p == 'm') {
            out.propExt = BlockPropExtKind::Cement;
            if (!ReadNumber(out.propExtHp, error, true)) return false;
          } else if (auto prop = ValueOf(kProps, p)) {
            out.prop = static_cast<BlockPropKind>(*prop);
            if (!ReadNumber(out.propHp, error, true)) return false;
          } else {
            return Fail(error, "unknown overlay after '+'");
          }
          break;
        }
        case '@': {
          auto layer = m_Pos < m_Code.size() ? ValueOf(kLayers, m_Code[m_Pos]) : std::nullopt;
          if (!layer) return Fail(error, "unknown layer after '@'");
          ++m_Pos;
          out.layer = static_cast<CellLayerKind>(*layer);
          if (!ReadNumber(out.layerHp, error, true)) return false;
          break;
        }
        case '|':
          // The bits are combined, so a cell can carry both '|' and '_'.
          out.walls = out.walls | CellWallKind::LeftRight;
          break;
        case '_':
          out.walls = out.walls | CellWallKind::TopBottom;
          break;
        case '^':
          out.supply = true;
          break;
        default:
          return Fail(error, fmt::format("unexpected '{}'", c));
      }
    }
    return true;
  }

 private:
  bool Fail(std::string& error, std::string_view what) {
    error = std::string(what);
    return false;
  }

  // Digits at the cursor; with optional set, none means 1.
  bool ReadNumber(int32_t& out, std::string& error, bool optional) {
    size_t start = m_Pos;
    int64_t v = 0;
    while (m_Pos < m_Code.size() && std::isdigit(static_cast<unsigned char>(m_Code[m_Pos]))) {
      v = v * 10 + (m_Code[m_Pos++] - '0');
      // Checked after each digit, so a long run of digits stops before it can overflow and the
      // cast below fits. 1000000 passes, 1000001 does not.
      if (v > 1'000'000) return Fail(error, "hit points too large");
    }
    // No digit was read: @i means 1 hit point, while a bare ':' is an error.
    if (m_Pos == start) {
      if (!optional) return Fail(error, "':' needs hit points");
      v = 1;
    }
    out = static_cast<int32_t>(v);
    return true;
  }

  // The name runs over letters and digits, so any suffix sign ends it. $Chocolate:2 looks up
  // G_Chocolate and leaves ':2' for Read.
  bool ReadGimmick(CellSpec& out, std::string& error) {
    size_t start = m_Pos;
    while (m_Pos < m_Code.size() && std::isalnum(static_cast<unsigned char>(m_Code[m_Pos]))) ++m_Pos;
    std::string name = "G_" + std::string(m_Code.substr(start, m_Pos - start));
    BlockKind kind{};
    // G_End is refused by name even if the gimmick range check lets it through.
    if (!ParseEnum(name, kind) || !BFBoardBlock::IsGimmickKind(kind) || kind == BlockKind::G_End)
      return Fail(error, fmt::format("unknown gimmick '{}'", name.substr(2)));
    out.kind = kind;
    // Set before the suffixes are read, so a later ':' replaces it.
    out.gimmickHp = 1;
    return true;
  }

  // Leaves the cursor on the first suffix, or at the end of the code.
  bool ReadBlock(CellSpec& out, std::string& error) {
    if (m_Code.empty()) return Fail(error, "empty code");
    char c = m_Code[m_Pos];
    // These blocks take no kind letter: in '.f' the 'f' is left to Read, which rejects it.
    if (c == '.' || c == '#' || c == '&') {
      ++m_Pos;
      out.hole = c == '#';
      out.part = c == '&';
      out.colour = c == '#' ? BlockColor::Unusable : BlockColor::Empty;
      return true;
    }
    if (c == '$') {
      ++m_Pos;
      out.colour = BlockColor::Gimmick;
      return ReadGimmick(out, error);
    }
    if (c == '[') {
      size_t close = m_Code.find(']', m_Pos);
      if (close == std::string_view::npos) return Fail(error, "'[' without ']'");
      BlockColor colour{};
      if (!ParseEnum(m_Code.substr(m_Pos + 1, close - m_Pos - 1), colour)) return Fail(error, "unknown colour name");
      out.colour = colour;
      m_Pos = close + 1;
    } else if (auto colour = ValueOf(kColours, c)) {
      out.colour = static_cast<BlockColor>(*colour);
      ++m_Pos;
    } else {
      return Fail(error, fmt::format("unknown code '{}'", c));
    }
    // A letter that is no kind is not consumed here, so Read reports it as unexpected.
    if (m_Pos < m_Code.size()) {
      if (m_Code[m_Pos] == '$') {
        ++m_Pos;
        return ReadGimmick(out, error);
      }
      if (auto kind = ValueOf(kSpecials, m_Code[m_Pos])) {
        out.kind = static_cast<BlockKind>(*kind);
        ++m_Pos;
      }
    }
    return true;
  }

  std::string_view m_Code;
  size_t m_Pos = 0;
};

// The words are views into the line, not copies. A carriage return counts as blank, so lines
// ending in one split the same way.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t start = i;
    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Returns false so that a caller can report and leave in one statement; the message is dropped
// when no string was passed.
bool SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
  return false;
}

}  // namespace

bool BFBoardText::Parse(std::string_view text, BFBoardModel& board, std::string* error) {
  std::vector<std::vector<std::string_view>> rows;
  std::vector<int32_t> lineNumbers;
  int32_t lineNo = 0;
  size_t pos = 0;
  // The bound includes text.size() so that a last line without a newline is read too; pos then
  // becomes size + 1 and the loop ends.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    // Blank lines are counted although they give no row, so messages name the line as it stands in
    // the text.
    ++lineNo;
    auto words = SplitWords(text.substr(pos, end - pos));
    if (!words.empty()) {
      rows.push_back(std::move(words));
      lineNumbers.push_back(lineNo);
    }
    pos = end + 1;
  }
  if (rows.empty()) return SetError(error, "board text has no rows");
  const int32_t width = static_cast<int32_t>(rows[0].size());
  const int32_t height = static_cast<int32_t>(rows.size());
  // Done before InitBoard, so text with uneven rows leaves the board as it was.
  for (int32_t y = 0; y < height; ++y) {
    if (static_cast<int32_t>(rows[static_cast<size_t>(y)].size()) != width)
      return SetError(error, fmt::format("line {}: {} codes, the first row has {}", lineNumbers[static_cast<size_t>(y)],
                                         rows[static_cast<size_t>(y)].size(), width));
  }
  if (!board.InitBoard(width, height, 0, 0, 0, 0, 0, 0, false, false, false, height, false, false))
    return SetError(error, fmt::format("board of {} x {} cells is too large", width, height));

  // Remembers where '&' was written, since coverage is known only after the anchors have been
  // linked.
  std::vector<char> isPart(static_cast<size_t>(width * height), 0);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      std::string_view code = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
      CellSpec spec;
      std::string what;
      if (!CodeReader(code).Read(spec, what))
        return SetError(
            error, fmt::format("line {}, column {}: '{}': {}", lineNumbers[static_cast<size_t>(y)], x + 1, code, what));
      BFBoardBlock* block = board.GetBlock(x, y);
      BFBoardCell* cell = board.GetCell(x, y);
      block->Setup(spec.colour, spec.kind, spec.prop, spec.propExt, spec.gimmickHp, spec.propHp, spec.propExtHp,
                   spec.value01, 0, 0);
      cell->Layer = spec.layer;
      cell->InitLayerHp(spec.layerHp);
      cell->Walls = spec.walls;
      if (spec.supply) cell->SupplyType = CellSupplyType::Normal;
      isPart[static_cast<size_t>(x + y * width)] = spec.part;
    }
  }
  BFBoardBuilder::ApplyUsability(board);
  // Must follow the filling of all cells and precede the check below, which reads ParentUid.
  BFBoardBuilder::LinkMultiCellBlocks(board);
  for (int32_t i = 0; i < width * height; ++i) {
    const BFBoardBlock* block = board.GetBlockAt(i);
    const bool covered = block->ParentUid != 0;
    // Both mismatches fail: a covered cell written as something else, and an '&' that nothing
    // covers. On a board 4 wide, index 6 is reported as column 3 of the second row.
    if (covered != (isPart[static_cast<size_t>(i)] != 0)) {
      return SetError(error,
                      fmt::format("line {}, column {}: {}", lineNumbers[static_cast<size_t>(i / width)], i % width + 1,
                                  covered ? "covered by a multi-cell block, write '&' here"
                                          : "'&' is not covered by a multi-cell block"));
    }
  }
  board.RebuildGimmickLists();
  return true;
}

// Emits the parts in one fixed order, so equal cells give equal codes.
std::string BFBoardText::CellCode(const BFBoardModel& board, int32_t x, int32_t y) {
  const BFBoardBlock* block = board.GetBlock(x, y);
  const BFBoardCell* cell = board.GetCell(x, y);
  if (block == nullptr || cell == nullptr) return "?";
  std::string out;
  const bool gimmick = block->IsGimmick();
  // Tested before the colour, because Parse accepts nothing but '&' on a covered cell.
  if (block->ParentUid != 0) {
    out = "&";
  } else if (block->Color == BlockColor::Empty) {
    out = ".";
  } else if (block->Color == BlockColor::Unusable) {
    out = "#";
  } else {
    // The colour Gimmick is implied by '$', so only a gimmick of another colour gets a colour code
    // in front.
    if (!(gimmick && block->Color == BlockColor::Gimmick)) out += ColourCode(block->Color);
    if (gimmick) {
      out += "$";
      out += KindName(block->Kind);
    } else if (char k = CodeOf(kSpecials, static_cast<int32_t>(block->Kind))) {
      out += k;
    }
    // Left out when it equals what the reader assumes: a gimmick with 1 prints no number, one with
    // 2 prints ':2'.
    if (block->GimmickHP != (gimmick ? 1 : 0)) out += fmt::format(":{}", block->GimmickHP);
    if (block->IsColorGimmick() && block->Value01 != 0) {
      if (char c = CodeOf(kColours, block->Value01)) out += fmt::format("={}", c);
    }
    // Only 1 is left out, as the reader assumes 1. A 0 must be written, as in +j0, or it would
    // come back as 1.
    auto hp = [](int32_t v) { return v == 1 ? std::string() : std::to_string(v); };
    if (char p = CodeOf(kProps, static_cast<int32_t>(block->Prop))) out += fmt::format("+{}{}", p, hp(block->PropHP));
    if (block->HasCement()) out += fmt::format("+m{}", hp(block->PropExtHP));
  }
  // Layer, walls and supply belong to the cell, so they are printed for empty, hole and covered
  // cells as well.
  if (char l = CodeOf(kLayers, static_cast<int32_t>(cell->Layer)))
    out += fmt::format("@{}{}", l, cell->LayerHP == 1 ? std::string() : std::to_string(cell->LayerHP));
  if (HasWallBits(cell->Walls, CellWallKind::LeftRight)) out += '|';
  if (HasWallBits(cell->Walls, CellWallKind::TopBottom)) out += '_';
  if (cell->SupplyType == CellSupplyType::Normal) out += '^';
  return out;
}

// Needs two passes, because a column's width is known only after all its codes have been made.
std::string BFBoardText::Print(const BFBoardModel& board) {
  std::vector<std::string> codes;
  // A negative width is raised to 0 first, as the cast would turn it into a huge size.
  std::vector<size_t> widths(static_cast<size_t>(std::max(board.Width(), 0)), 1);
  for (int32_t y = 0; y < board.Height(); ++y)
    for (int32_t x = 0; x < board.Width(); ++x) {
      codes.push_back(CellCode(board, x, y));
      widths[static_cast<size_t>(x)] = std::max(widths[static_cast<size_t>(x)], codes.back().size());
    }
  std::string out;
  for (int32_t y = 0; y < board.Height(); ++y) {
    for (int32_t x = 0; x < board.Width(); ++x) {
      const std::string& code = codes[static_cast<size_t>(x + y * board.Width())];
      out += code;
      // One blank more than the padding separates the columns: in a column 12 wide, 'R' is
      // followed by 12 blanks. The last column gets none, so lines have no trailing blanks.
      if (x + 1 < board.Width()) out.append(widths[static_cast<size_t>(x)] - code.size() + 1, ' ');
    }
    out += '\n';
  }
  return out;
}
