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
// Scripts neither face covers, each with the package that brings its face.
struct ScriptFace {
  const char* path;
  const char* script;
  const char* package;
};
constexpr ScriptFace kScriptFaces[] = {
    {"/usr/share/fonts/truetype/tlwg/Garuda.ttf", "Thai", "fonts-tlwg-garuda-ttf"},
    {"/usr/share/fonts/truetype/lohit-devanagari/Lohit-Devanagari.ttf", "Devanagari", "fonts-lohit-deva"},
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

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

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
  int metricFaces = 0;  // of the last chain: the faces whose metrics set the line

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

  // The faces tried for each glyph, best first.
  int Chain(const TextStyle& style, TTF_Font* out[kMaxChain]) {
    int size = std::max(1, style.size);
    int n = 0;
    std::string primary = ResolvePath(style.font);
    auto add = [&](TTF_Font* f) {
      if (!f) return;
      for (int i = 0; i < n; ++i)
        if (out[i] == f) return;
      out[n++] = f;
    };
    add(Open(primary, size));
    add(Open(kDejaVu, size));
    add(Open(kNotoCjk, size));
    // The script faces lend glyphs only: lines keep the spacing of the faces above.
    metricFaces = n;
    for (const ScriptFace& face : kScriptFaces) {
      std::error_code ec;
      if (std::filesystem::is_regular_file(face.path, ec))
        add(Open(face.path, size));
      else if (warned.insert(face.path).second)
        LogWarning("no {} face at {} (package {}): {} text shows as boxes", face.script, face.path, face.package,
                   face.script);
    }
    return n;
  }

  struct Run {
    TTF_Font* font;
    std::string text;
  };

  void Runs(std::string_view text, TTF_Font* const* chain, int n, std::vector<Run>& runs) {
    runs.clear();
    std::size_t i = 0;
    while (i < text.size()) {
      std::size_t start = i;
      char32_t c = Decode(text, i);
      TTF_Font* font = chain[0];
      for (int k = 0; k < n; ++k)
        if (TTF_GlyphIsProvided32(chain[k], static_cast<Uint32>(c))) {
          font = chain[k];
          break;
        }
      if (!runs.empty() && runs.back().font == font)
        runs.back().text.append(text.substr(start, i - start));
      else
        runs.push_back({font, std::string(text.substr(start, i - start))});
    }
  }

  int Width(std::string_view text, TTF_Font* const* chain, int n) {
    std::vector<Run> runs;
    Runs(text, chain, n, runs);
    int total = 0;
    for (auto& r : runs) {
      int w = 0, h = 0;
      if (TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
  }

  static int LineHeight(TTF_Font* const* chain, int n) {
    int h = 0;
    for (int i = 0; i < n; ++i) h = std::max(h, TTF_FontHeight(chain[i]));
    return h;
  }
  static int Ascent(TTF_Font* const* chain, int n) {
    int a = 0;
    for (int i = 0; i < n; ++i) a = std::max(a, TTF_FontAscent(chain[i]));
    return a;
  }

  void Wrap(std::string_view para, int maxWidth, TTF_Font* const* chain, int n, std::vector<std::string>& out) {
    if (maxWidth <= 0 || Width(para, chain, n) <= maxWidth) {
      out.emplace_back(para);
      return;
    }
    std::size_t start = 0;
    while (start < para.size()) {
      std::size_t i = start, lastBreak = std::string_view::npos, fits = start;
      while (i < para.size()) {
        std::size_t before = i;
        char32_t c = Decode(para, i);
        if (Width(para.substr(start, i - start), chain, n) > maxWidth && !IsSpace(c)) {
          i = before;
          break;
        }
        fits = i;
        if (IsSpace(c) || (g_BreakAfterAnyCjk && c > 0x2FFF)) lastBreak = i;
      }
      std::size_t end;
      if (i >= para.size()) {
        end = para.size();
      } else if (lastBreak != std::string_view::npos && lastBreak > start) {
        end = lastBreak;
      } else {
        end = fits > start ? fits : i;
        if (end == start) Decode(para, end);  // a glyph wider than the line still takes one
      }
      std::string line(para.substr(start, end - start));
      while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
      out.push_back(std::move(line));
      start = end;
      while (start < para.size() && (para[start] == ' ' || para[start] == '\t')) ++start;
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

TextLayout TextRenderer::Layout(std::string_view text, const TextStyle& style) {
  TextLayout layout;
  TTF_Font* chain[kMaxChain];
  int n = m_Impl->Chain(style, chain);
  if (n == 0) return layout;
  std::size_t start = 0;
  while (true) {
    std::size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    m_Impl->Wrap(para, style.maxWidth, chain, n, layout.lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  if (style.maxLines > 0 && static_cast<int>(layout.lines.size()) > style.maxLines)
    layout.lines.resize(static_cast<std::size_t>(style.maxLines));
  int widest = 0;
  for (auto& line : layout.lines) widest = std::max(widest, m_Impl->Width(line, chain, n));
  int lines = static_cast<int>(layout.lines.size());
  int l, t, r, b;
  Margins(style, l, t, r, b);
  layout.width = widest + l + r;
  layout.height =
      lines * Impl::LineHeight(chain, m_Impl->metricFaces) + std::max(0, lines - 1) * style.spacingY + t + b;
  return layout;
}

int TextRenderer::LineHeight(const TextStyle& style) {
  TTF_Font* chain[kMaxChain];
  int n = m_Impl->Chain(style, chain);
  return n ? Impl::LineHeight(chain, m_Impl->metricFaces) : 0;
}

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

  TextLayout layout = Layout(text, s);
  TTF_Font* chain[kMaxChain];
  int n = m_Impl->Chain(s, chain);
  if (n == 0 || layout.width <= 0 || layout.height <= 0) {
    if (!m_Impl->empty) m_Impl->empty = Texture::Create(0, 0, "text:empty");
    return m_Impl->empty;
  }
  int ml, mt, mr, mb;
  Margins(s, ml, mt, mr, mb);
  int w = layout.width, h = layout.height;
  int textW = w - ml - mr, lineH = Impl::LineHeight(chain, m_Impl->metricFaces),
      ascent = Impl::Ascent(chain, m_Impl->metricFaces);
  // Coverage of the glyphs alone, then painted in the effect and the text colours.
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(textW) * (h - mt - mb), 0);
  int maskH = h - mt - mb;
  std::vector<Impl::Run> runs;
  SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < layout.lines.size(); ++li) {
    const std::string& line = layout.lines[li];
    int lineW = m_Impl->Width(line, chain, n);
    int x = s.alignment == TextAlignment::Left     ? 0
            : s.alignment == TextAlignment::Center ? (textW - lineW) / 2
                                                   : textW - lineW;
    int y0 = static_cast<int>(li) * (lineH + s.spacingY);
    m_Impl->Runs(line, chain, n, runs);
    for (auto& run : runs) {
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.text.c_str(), white);
      if (!glyphs) continue;
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(glyphs);
      if (!argb) continue;
      int dy = y0 + ascent - TTF_FontAscent(run.font);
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
