#include "engine/render/text_renderer.h"

#include "engine/core/log.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

namespace engine {
namespace {

bool g_BreakAfterAnyCjk = true;

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// Scripts neither face covers. Each is shaped under its own script (marks placed, vowels
// reordered); a bold primary face takes the bold cut, so a word keeps the weight of its line.
struct ScriptFace {
  const char* regular;
  const char* bold;
  const char* script;
  const char* package;
};
constexpr ScriptFace kScriptFaces[] = {
    {"/usr/share/fonts/truetype/noto/NotoSansThai-Regular.ttf", "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
     "Thai", "fonts-noto-core"},
    {"/usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf",
     "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf", "Devanagari", "fonts-noto-core"},
};
constexpr int kMaxChain = 3 + static_cast<int>(std::size(kScriptFaces));

// Decodes one UTF-8 sequence at `i`; a broken byte reads as U+FFFD and moves one byte on.
char32_t Decode(std::string_view s, std::size_t& i) {
  auto b = static_cast<unsigned char>(s[i]);
  int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
  if (n == 0 || i + n > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
  for (int k = 1; k < n; ++k) {
    auto cb = static_cast<unsigned char>(s[i + k]);
    if ((cb & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (cb & 0x3F);
  }
  i += n;
  return c;
}

struct Range {
  char32_t from, to;
};

template <std::size_t N>
bool InRanges(char32_t c, const Range (&ranges)[N]) {
  for (const Range& r : ranges)
    if (c >= r.from && c <= r.to) return true;
  return false;
}

// Code points drawn onto the character before them: combining marks, the dependent vowels and
// signs of Thai and Devanagari, joiners and variation selectors.
constexpr Range kMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05C7}, {0x0610, 0x061A},   {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x0900, 0x0903}, {0x093A, 0x093C}, {0x093E, 0x094F}, {0x0951, 0x0957},   {0x0962, 0x0963},   {0x0E31, 0x0E31},
    {0x0E33, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB3, 0x0EBC},   {0x0EC8, 0x0ECE},   {0x1AB0, 0x1AFF},
    {0x1DC0, 0x1DFF}, {0x200C, 0x200D}, {0x20D0, 0x20FF}, {0x302A, 0x302F},   {0x3099, 0x309A},   {0xA8E0, 0xA8F1},
    {0xA8FF, 0xA8FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F}, {0xE0100, 0xE01EF},
};
bool IsMark(char32_t c) { return c >= 0x0300 && InRanges(c, kMarks); }

bool IsDevanagariConsonant(char32_t c) {
  return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F) || (c >= 0x0978 && c <= 0x097F);
}

// Whether `c` belongs to the same grapheme cluster as the code point `prev` before it. Beyond
// the marks: an emoji sequence joined by ZWJ, a Devanagari conjunct (consonant, virama,
// consonant), and a Thai vowel written before its consonant, which is never left alone at a
// line's end.
bool Extends(char32_t prev, char32_t c) {
  if (IsMark(c)) return true;
  if (prev == 0x200D) return true;
  if (prev == 0x094D && IsDevanagariConsonant(c)) return true;
  return prev >= 0x0E40 && prev <= 0x0E44 && c >= 0x0E01 && c <= 0x0E2E;
}

struct Cluster {
  std::size_t begin, end;  // bytes
  char32_t first, last;    // code points
};

void Clusters(std::string_view s, std::vector<Cluster>& out) {
  out.clear();
  std::size_t i = 0;
  while (i < s.size()) {
    std::size_t at = i;
    char32_t c = Decode(s, i);
    if (!out.empty() && Extends(out.back().last, c)) {
      out.back().end = i;
      out.back().last = c;
    } else {
      out.push_back({at, i, c, c});
    }
  }
}

enum class Script { Common, Thai, Devanagari, Other };

Script ScriptOf(char32_t c) {
  if (c >= 0x0E00 && c <= 0x0E7F) return Script::Thai;
  if ((c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF)) return Script::Devanagari;
  bool common = c < 0x41 || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0xBF) || (c >= 0x2000 && c <= 0x206F) ||
                c == 0x3000 || IsMark(c);
  return common ? Script::Common : Script::Other;
}

// The shaper's script (ISO 15924) of a run; "Zzzz" leaves the choice to the face's defaults.
const char* ShapingTag(Script s) { return s == Script::Thai ? "Thai" : s == Script::Devanagari ? "Deva" : "Zzzz"; }

// How a character takes part in line breaking.
enum class Breaking { Space, Open, Close, Ideograph, Hangul, Other };

// Never at the start of a line: closing brackets and quotes, the stops and commas, small kana,
// the prolonged sound and iteration marks.
constexpr Range kCloses[] = {
    {0x0021, 0x0021}, {0x0025, 0x0025}, {0x0029, 0x0029}, {0x002C, 0x002C}, {0x002E, 0x002E}, {0x003A, 0x003B},
    {0x003F, 0x003F}, {0x005D, 0x005D}, {0x007D, 0x007D}, {0x00A2, 0x00A2}, {0x00B0, 0x00B0}, {0x00BB, 0x00BB},
    {0x2010, 0x2010}, {0x2013, 0x2013}, {0x2019, 0x2019}, {0x201D, 0x201D}, {0x2025, 0x2026}, {0x2030, 0x2033},
    {0x203A, 0x203A}, {0x203C, 0x203C}, {0x2047, 0x2049}, {0x2103, 0x2103}, {0x3001, 0x3002}, {0x3005, 0x3005},
    {0x3009, 0x3009}, {0x300B, 0x300B}, {0x300D, 0x300D}, {0x300F, 0x300F}, {0x3011, 0x3011}, {0x3015, 0x3015},
    {0x3017, 0x3017}, {0x3019, 0x3019}, {0x301B, 0x301C}, {0x301E, 0x301F}, {0x303B, 0x303B}, {0x3041, 0x3041},
    {0x3043, 0x3043}, {0x3045, 0x3045}, {0x3047, 0x3047}, {0x3049, 0x3049}, {0x3063, 0x3063}, {0x3083, 0x3083},
    {0x3085, 0x3085}, {0x3087, 0x3087}, {0x308E, 0x308E}, {0x3095, 0x3096}, {0x309B, 0x309E}, {0x30A0, 0x30A1},
    {0x30A3, 0x30A3}, {0x30A5, 0x30A5}, {0x30A7, 0x30A7}, {0x30A9, 0x30A9}, {0x30C3, 0x30C3}, {0x30E3, 0x30E3},
    {0x30E5, 0x30E5}, {0x30E7, 0x30E7}, {0x30EE, 0x30EE}, {0x30F5, 0x30F6}, {0x30FB, 0x30FE}, {0x31F0, 0x31FF},
    {0xFE50, 0xFE50}, {0xFE52, 0xFE52}, {0xFF01, 0xFF01}, {0xFF05, 0xFF05}, {0xFF09, 0xFF09}, {0xFF0C, 0xFF0C},
    {0xFF0E, 0xFF0E}, {0xFF1A, 0xFF1B}, {0xFF1F, 0xFF1F}, {0xFF3D, 0xFF3D}, {0xFF5D, 0xFF5D}, {0xFF60, 0xFF61},
    {0xFF63, 0xFF65}, {0xFF67, 0xFF70}, {0xFF9E, 0xFF9F}, {0xFFE0, 0xFFE0},
};
// Never at the end of a line: opening brackets and quotes, the currency signs set before a number.
constexpr Range kOpens[] = {
    {0x0028, 0x0028}, {0x005B, 0x005B}, {0x007B, 0x007B}, {0x00A1, 0x00A1}, {0x00AB, 0x00AB}, {0x00BF, 0x00BF},
    {0x2018, 0x2018}, {0x201C, 0x201C}, {0x2039, 0x2039}, {0x3008, 0x3008}, {0x300A, 0x300A}, {0x300C, 0x300C},
    {0x300E, 0x300E}, {0x3010, 0x3010}, {0x3014, 0x3014}, {0x3016, 0x3016}, {0x3018, 0x3018}, {0x301A, 0x301A},
    {0x301D, 0x301D}, {0xFF04, 0xFF04}, {0xFF08, 0xFF08}, {0xFF3B, 0xFF3B}, {0xFF5B, 0xFF5B}, {0xFF5F, 0xFF5F},
    {0xFF62, 0xFF62}, {0xFFE1, 0xFFE1}, {0xFFE5, 0xFFE5},
};
// Written without spaces, a line may break between any two of them.
constexpr Range kIdeographs[] = {
    {0x2E80, 0x2FFF}, {0x3003, 0x303F}, {0x3040, 0x30FF},   {0x3100, 0x312F},   {0x3190, 0x31EF}, {0x3200, 0x33FF},
    {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xA000, 0xA4CF},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F}, {0xFF01, 0xFF60},
    {0xFF66, 0xFF9F}, {0xFFE0, 0xFFE6}, {0x1F000, 0x1FAFF}, {0x20000, 0x3FFFD},
};
constexpr Range kHangul[] = {{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}};

Breaking BreakingOf(char32_t c) {
  if (c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B || (c >= 0x2002 && c <= 0x200A && c != 0x2007))
    return Breaking::Space;
  if (c < 0x21) return Breaking::Other;
  if (InRanges(c, kCloses)) return Breaking::Close;
  if (InRanges(c, kOpens)) return Breaking::Open;
  if (c < 0x1100) return Breaking::Other;
  if (InRanges(c, kIdeographs)) return Breaking::Ideograph;
  if (InRanges(c, kHangul)) return Breaking::Hangul;
  return Breaking::Other;
}

bool IsSpace(const Cluster& c) { return BreakingOf(c.first) == Breaking::Space; }

// Whether a line may end between two clusters. Spaces hang at the end of the line before them;
// ideographs and kana break anywhere except before a closing or after an opening character;
// every other script (Hangul included) breaks at spaces, unless the option to break after any
// character above U+2FFF is on. Thai, written without spaces, breaks at its spaces too.
bool BreaksBetween(const Cluster& a, const Cluster& b) {
  Breaking before = BreakingOf(a.last), after = BreakingOf(b.first);
  if (after == Breaking::Space) return false;
  if (before == Breaking::Space) return true;
  if (after == Breaking::Close || before == Breaking::Open) return false;
  if (g_BreakAfterAnyCjk && a.last > 0x2FFF) return true;
  if (before == Breaking::Ideograph || after == Breaking::Ideograph) return true;
  return (before == Breaking::Close && a.last >= 0x3000) || (after == Breaking::Open && b.first >= 0x3000);
}

bool IsBoldFace(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name.find("bold") != std::string::npos;
}

struct FaceKey {
  std::string path;
  int size;
  bool operator<(const FaceKey& o) const { return std::tie(path, size) < std::tie(o.path, o.size); }
};

}  // namespace

struct TextRenderer::Impl {
  bool ttfReady = false;
  std::vector<std::filesystem::path> folders;
  std::map<FaceKey, TTF_Font*> faces;
  std::set<std::string> warned;
  std::unordered_map<std::string, std::weak_ptr<Texture>> cache;
  std::size_t purgeAt = 256;
  std::shared_ptr<Texture> empty;
  std::map<std::string, bool, std::less<>> present;  // script face files, looked for once

  // The faces tried for each glyph, best first. The first `metricFaces` set every line's
  // spacing; the script faces after them add theirs to the lines that use them.
  struct Chain {
    TTF_Font* faces[kMaxChain];
    int count = 0;
    int metricFaces = 0;
  };

  struct Run {
    int face;  // in the chain
    Script script;
    std::string text;
  };

  ~Impl() {
    for (auto& [k, f] : faces)
      if (f) TTF_CloseFont(f);
    if (ttfReady) TTF_Quit();
  }

  std::string ResolvePath(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.empty() || lower.starts_with("arial") || lower.starts_with("dejavu")) return kDejaVu;
    if (lower.starts_with("noto")) return kNotoCjk;
    std::error_code ec;
    if (std::filesystem::is_regular_file(name, ec)) return name;
    for (const auto& folder : folders)
      for (const char* ext : {"", ".ttf", ".otf", ".ttc"}) {
        auto p = folder / (name + ext);
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
      }
    if (warned.insert(name).second) LogWarning("font '{}' not found; DejaVu Sans is used in its place", name);
    return kDejaVu;
  }

  TTF_Font* Open(const std::string& path, int size) {
    FaceKey key{path, size};
    if (auto it = faces.find(key); it != faces.end()) return it->second;
    if (!ttfReady) ttfReady = TTF_Init() == 0;
    TTF_Font* font = ttfReady ? TTF_OpenFont(path.c_str(), size) : nullptr;
    if (!font) {
      if (warned.insert(path).second) LogWarning("cannot open the font {}: {}", path, TTF_GetError());
      if (path != kDejaVu) font = Open(kDejaVu, size);
    } else {
      // Fixed hinting keeps rendered text identical on every machine with the same fonts.
      TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
      TTF_SetFontKerning(font, 1);
    }
    faces[key] = font;
    return font;
  }

  bool Present(const char* path) {
    auto it = present.find(std::string_view(path));
    if (it == present.end()) {
      std::error_code ec;
      it = present.emplace(path, std::filesystem::is_regular_file(path, ec)).first;
    }
    return it->second;
  }

  Chain MakeChain(const TextStyle& style) {
    Chain chain;
    int size = std::max(1, style.size);
    std::string primary = ResolvePath(style.font);
    auto add = [&](TTF_Font* f) {
      if (!f) return;
      for (int i = 0; i < chain.count; ++i)
        if (chain.faces[i] == f) return;
      chain.faces[chain.count++] = f;
    };
    add(Open(primary, size));
    add(Open(kDejaVu, size));
    add(Open(kNotoCjk, size));
    chain.metricFaces = chain.count;
    bool bold = IsBoldFace(primary);
    for (const ScriptFace& face : kScriptFaces) {
      const char* path = bold && Present(face.bold) ? face.bold : face.regular;
      if (Present(path))
        add(Open(path, size));
      else if (warned.insert(path).second)
        LogWarning("no {} face at {} (package {}): {} text shows as boxes", face.script, path, face.package,
                   face.script);
    }
    return chain;
  }

  // The first face that has every glyph of the cluster, else the first with its base character.
  static int FaceFor(std::string_view cluster, const Chain& chain) {
    int withBase = -1;
    for (int k = 0; k < chain.count; ++k) {
      std::size_t i = 0;
      bool all = true;
      bool first = true;
      while (i < cluster.size()) {
        char32_t c = Decode(cluster, i);
        // Joiners and selectors need no glyph: the shaper drops them.
        if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) continue;
        bool has = TTF_GlyphIsProvided32(chain.faces[k], static_cast<Uint32>(c));
        if (first && has && withBase < 0) withBase = k;
        first = false;
        if (!has) {
          all = false;
          break;
        }
      }
      if (all) return k;
    }
    return withBase < 0 ? 0 : withBase;
  }

  // The text in pieces of one face and one script, each shaped as a whole; a cluster is never
  // split between faces, so its marks are placed on its base by the face that drew the base.
  static void Runs(std::string_view text, const Chain& chain, std::vector<Run>& runs) {
    runs.clear();
    std::vector<Cluster> clusters;
    Clusters(text, clusters);
    for (const Cluster& c : clusters) {
      std::string_view piece = text.substr(c.begin, c.end - c.begin);
      int face = FaceFor(piece, chain);
      Script script = ScriptOf(c.first);
      if (!runs.empty() && runs.back().face == face &&
          (script == Script::Common || runs.back().script == script || runs.back().script == Script::Common)) {
        if (runs.back().script == Script::Common) runs.back().script = script;
        runs.back().text.append(piece);
      } else {
        runs.push_back({face, script, std::string(piece)});
      }
    }
  }

  static TTF_Font* Prepare(const Run& run, const Chain& chain) {
    TTF_Font* font = chain.faces[run.face];
    TTF_SetFontScriptName(font, ShapingTag(run.script));
    return font;
  }

  // Width of a line; `used` collects the faces its runs are drawn with (a bit per face).
  static int Width(std::string_view text, const Chain& chain, unsigned* used = nullptr) {
    std::vector<Run> runs;
    Runs(text, chain, runs);
    int total = 0;
    for (auto& r : runs) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(Prepare(r, chain), r.text.c_str(), &w, &h) == 0) total += w;
      if (used) *used |= 1u << r.face;
    }
    return total;
  }

  // Spacing of the lines: that of the metric faces, and of the script faces in `used`.
  static int LineHeight(const Chain& chain, unsigned used) {
    int h = 0;
    for (int i = 0; i < chain.count; ++i)
      if (i < chain.metricFaces || (used >> i & 1u)) h = std::max(h, TTF_FontHeight(chain.faces[i]));
    return h;
  }
  static int Ascent(const Chain& chain, unsigned used) {
    int a = 0;
    for (int i = 0; i < chain.count; ++i)
      if (i < chain.metricFaces || (used >> i & 1u)) a = std::max(a, TTF_FontAscent(chain.faces[i]));
    return a;
  }

  // SDL_ttf grows a run's surface above the face's ascent for marks stacked higher, and below
  // its descent for lower ones. How far below is read from the glyphs; the rest is above.
  static int Below(const Run& run, TTF_Font* font) {
    int box = TTF_FontHeight(font) - TTF_FontAscent(font);
    int below = 0;
    std::size_t i = 0;
    while (i < run.text.size()) {
      char32_t c = Decode(run.text, i);
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
        below = std::max(below, -miny - box);
    }
    return below;
  }
  static int Above(int surfaceHeight, TTF_Font* font, int below) {
    return std::max(0, surfaceHeight - TTF_FontHeight(font) - below);
  }

  // How far the glyphs of a line reach above its top and below its bottom.
  static void Overhang(std::string_view line, const Chain& chain, int ascent, int lineHeight, int& above, int& below) {
    std::vector<Run> runs;
    Runs(line, chain, runs);
    for (const Run& r : runs) {
      TTF_Font* font = Prepare(r, chain);
      int w = 0, h = 0;
      if (TTF_SizeUTF8(font, r.text.c_str(), &w, &h) != 0 || h <= TTF_FontHeight(font)) continue;
      int down = Below(r, font);
      int top = ascent - TTF_FontAscent(font) - Above(h, font, down);
      above = std::max(above, -top);
      below = std::max(below, top + h - lineHeight);
    }
  }

  // Greedy filling: each line ends at the last break opportunity that fits. A word wider than
  // the line is cut between grapheme clusters (keeping a closing character off the next line's
  // start where it can), and always takes at least one cluster.
  static void Wrap(std::string_view para, int maxWidth, const Chain& chain, std::vector<std::string>& out) {
    if (maxWidth <= 0 || Width(para, chain) <= maxWidth) {
      out.emplace_back(para);
      return;
    }
    std::vector<Cluster> cl;
    Clusters(para, cl);
    const std::size_t n = cl.size();
    auto trim = [&](std::size_t from, std::size_t to) {
      while (to > from && IsSpace(cl[to - 1])) --to;
      return to;
    };
    auto fits = [&](std::size_t from, std::size_t to) {
      return Width(para.substr(cl[from].begin, cl[to - 1].end - cl[from].begin), chain) <= maxWidth;
    };
    std::size_t start = 0;
    while (start < n) {
      std::size_t end = 0;
      for (std::size_t e = start + 1; e <= n; ++e) {
        if (e < n && !BreaksBetween(cl[e - 1], cl[e])) continue;
        std::size_t last = trim(start, e);
        if (last == start) continue;
        if (!fits(start, last)) break;
        end = e;
      }
      if (end == 0) {
        end = start + 1;
        while (end < n && fits(start, end + 1)) ++end;
        if (end < n && end - start > 1 && BreakingOf(cl[end].first) == Breaking::Close) --end;
      }
      std::size_t last = trim(start, end);
      out.emplace_back(last > start ? para.substr(cl[start].begin, cl[last - 1].end - cl[start].begin)
                                    : std::string_view());
      start = end;
      while (start < n && IsSpace(cl[start])) ++start;
    }
  }
};

TextRenderer& TextRenderer::Get() {
  static TextRenderer renderer;
  return renderer;
}

TextRenderer::TextRenderer() : m_Impl(std::make_unique<Impl>()) {}
TextRenderer::~TextRenderer() = default;

void TextRenderer::SetBreakAfterAnyCjk(bool on) { g_BreakAfterAnyCjk = on; }
bool TextRenderer::BreakAfterAnyCjk() { return g_BreakAfterAnyCjk; }

void TextRenderer::AddFontFolder(const std::filesystem::path& folder) {
  if (std::find(m_Impl->folders.begin(), m_Impl->folders.end(), folder) == m_Impl->folders.end())
    m_Impl->folders.push_back(folder);
}

namespace {
void Margins(const TextStyle& s, int& left, int& top, int& right, int& bottom) {
  int dx = static_cast<int>(std::ceil(std::fabs(s.effectDistance.x)));
  int dy = static_cast<int>(std::ceil(std::fabs(s.effectDistance.y)));
  left = top = right = bottom = 0;
  if (s.effect == TextEffect::Shadow) {
    right = dx;
    bottom = dy;
  } else if (s.effect != TextEffect::None) {
    left = right = dx;
    top = bottom = dy;
  }
}
}  // namespace

namespace {
// The lines of the text and their measure; `used` collects the faces drawn with, `top` is how far
// the first line's marks reach above the line (the lines start that far down).
TextLayout LayOut(std::string_view text, const TextStyle& style, const TextRenderer::Impl::Chain& chain, unsigned& used,
                  int& top) {
  using Impl = TextRenderer::Impl;
  TextLayout layout;
  used = 0;
  top = 0;
  if (chain.count == 0) return layout;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    Impl::Wrap(para, style.maxWidth, chain, layout.lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  if (style.maxLines > 0 && static_cast<int>(layout.lines.size()) > style.maxLines)
    layout.lines.resize(static_cast<std::size_t>(style.maxLines));
  int widest = 0;
  for (auto& line : layout.lines) widest = std::max(widest, Impl::Width(line, chain, &used));
  int lines = static_cast<int>(layout.lines.size());
  int l, t, r, b;
  Margins(style, l, t, r, b);
  layout.lineHeight = Impl::LineHeight(chain, used);
  int bottom = 0, ignored = 0, ascent = Impl::Ascent(chain, used);
  if (lines > 0) {
    Impl::Overhang(layout.lines.front(), chain, ascent, layout.lineHeight, top, lines == 1 ? bottom : ignored);
    if (lines > 1) Impl::Overhang(layout.lines.back(), chain, ascent, layout.lineHeight, ignored, bottom);
  }
  layout.width = widest + l + r;
  layout.height = top + lines * layout.lineHeight + std::max(0, lines - 1) * style.spacingY + bottom + t + b;
  return layout;
}
}  // namespace

TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style) {
  unsigned used = 0;
  int top = 0;
  return LayOut(text, style, m_Impl->MakeChain(style), used, top);
}

int TextRenderer::LineHeight(const TextStyle& style) { return Impl::LineHeight(m_Impl->MakeChain(style), 0); }

std::shared_ptr<Texture> TextRenderer::Render(std::string_view text, const TextStyle& s) {
  auto hex = [](Color c) { return Color32::From(c); };
  auto key = [&] {
    Color32 a = hex(s.top), b = hex(s.bottom), e = hex(s.effectColor);
    return fmt::format(
        "{}|{}|{:02x}{:02x}{:02x}{:02x}|{:02x}{:02x}{:02x}{:02x}|{}|{:02x}{:02x}{:02x}{:02x}|{},{}|{}|{}|{}|{}|{}|{}",
        s.font, s.size, a.r, a.g, a.b, a.a, b.r, b.g, b.b, b.a, static_cast<int>(s.effect), e.r, e.g, e.b, e.a,
        s.effectDistance.x, s.effectDistance.y, s.spacingY, s.maxWidth, s.maxLines, static_cast<int>(s.alignment),
        g_BreakAfterAnyCjk, text);
  }();
  if (auto it = m_Impl->cache.find(key); it != m_Impl->cache.end())
    if (auto hit = it->second.lock()) return hit;
  if (m_Impl->cache.size() >= m_Impl->purgeAt) {
    std::erase_if(m_Impl->cache, [](const auto& e) { return e.second.expired(); });
    m_Impl->purgeAt = std::max<std::size_t>(256, m_Impl->cache.size() * 2);
  }

  Impl::Chain chain = m_Impl->MakeChain(s);
  unsigned used = 0;
  int overTop = 0;
  TextLayout layout = LayOut(text, s, chain, used, overTop);
  if (chain.count == 0 || layout.width <= 0 || layout.height <= 0) {
    if (!m_Impl->empty) m_Impl->empty = Texture::Create(0, 0, "text:empty");
    return m_Impl->empty;
  }
  int ml, mt, mr, mb;
  Margins(s, ml, mt, mr, mb);
  int w = layout.width, h = layout.height;
  int textW = w - ml - mr, lineH = layout.lineHeight, ascent = Impl::Ascent(chain, used);
  // Coverage of the glyphs alone, then painted in the effect and the text colours.
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(textW) * (h - mt - mb), 0);
  int maskH = h - mt - mb;
  std::vector<Impl::Run> runs;
  SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const std::string& line = layout.lines[li];
    int lineW = Impl::Width(line, chain);
    int x = s.alignment == TextAlignment::Left     ? 0
            : s.alignment == TextAlignment::Center ? (textW - lineW) / 2
                                                   : textW - lineW;
    int y0 = overTop + static_cast<int>(li) * (lineH + s.spacingY);
    Impl::Runs(line, chain, runs);
    for (auto& run : runs) {
      TTF_Font* font = Impl::Prepare(run, chain);
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
      if (!glyphs) continue;
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (!argb) continue;
      int dy = y0 + ascent - TTF_FontAscent(font) - Impl::Above(argb->h, font, Impl::Below(run, font));
      SDL_LockSurface(argb);
      for (int gy = 0; gy < argb->h; ++gy) {
        int my = dy + gy;
        if (my < 0 || my >= maskH) continue;
        auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + gy * argb->pitch);
        for (int gx = 0; gx < argb->w; ++gx) {
          int mx = x + gx;
          if (mx < 0 || mx >= textW) continue;
          auto a = static_cast<std::uint8_t>(row[gx] >> 24);
          auto& m = mask[static_cast<std::size_t>(my) * textW + mx];
          m = std::max(m, a);
        }
      }
      SDL_UnlockSurface(argb);
      x += argb->w;
      SDL_FreeSurface(argb);
    }
  }

  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return Texture::Create(0, 0, "text:empty");
  SDL_FillRect(out, nullptr, 0);
  SDL_LockSurface(out);
  // Straight-alpha "over" of the coverage at (ox, oy) in colours that run from top to bottom.
  auto stamp = [&](int ox, int oy, Color top, Color bottom) {
    for (int my = 0; my < maskH; ++my) {
      int y = my + oy;
      if (y < 0 || y >= h) continue;
      float t = maskH > 1 ? static_cast<float>(my) / static_cast<float>(maskH - 1) : 0.0f;
      Color c = Color::Lerp(top, bottom, t);
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
      for (int mx = 0; mx < textW; ++mx) {
        int x = mx + ox;
        if (x < 0 || x >= w) continue;
        float sa = mask[static_cast<std::size_t>(my) * textW + mx] / 255.0f * c.a;
        if (sa <= 0) continue;
        std::uint32_t d = row[x];
        float da = (d >> 24) / 255.0f;
        float oa = sa + da * (1 - sa);
        auto ch = [&](float sc, int shift) {
          float dc = ((d >> shift) & 0xFF) / 255.0f;
          float v = (sc * sa + dc * da * (1 - sa)) / oa;
          return static_cast<std::uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f)) << shift;
        };
        row[x] = (static_cast<std::uint32_t>(std::lround(oa * 255.0f)) << 24) | ch(c.r, 16) | ch(c.g, 8) | ch(c.b, 0);
      }
    }
  };
  int dx = static_cast<int>(std::lround(std::fabs(s.effectDistance.x)));
  int dy = static_cast<int>(std::lround(std::fabs(s.effectDistance.y)));
  if (s.effect == TextEffect::Shadow) {
    stamp(ml + dx, mt + dy, s.effectColor, s.effectColor);
  } else if (s.effect == TextEffect::Outline || s.effect == TextEffect::Outline8) {
    static const int four[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    static const int eight[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    const int(*offsets)[2] = s.effect == TextEffect::Outline ? four : eight;
    int count = s.effect == TextEffect::Outline ? 4 : 8;
    for (int k = 0; k < count; ++k)
      stamp(ml + offsets[k][0] * dx, mt + offsets[k][1] * dy, s.effectColor, s.effectColor);
  }
  stamp(ml, mt, s.top, s.bottom);
  SDL_UnlockSurface(out);
  ++m_RenderCount;
  auto texture = Texture::FromSurface(out, "text");
  m_Impl->cache[key] = texture;
  return texture;
}

}  // namespace engine
