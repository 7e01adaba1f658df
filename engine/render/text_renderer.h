#pragma once
// Text to textures through SDL2_ttf, shaped by its HarfBuzz. A face missing a glyph hands the
// glyph's cluster to the next face of the fallback chain (DejaVu Sans, Noto Sans CJK, then the
// Noto faces of Thai and Devanagari), so every language the game ships shows; Thai and
// Devanagari runs are shaped under their script, which places their marks. Lines break at
// spaces, between ideographs and kana (never before a closing or after an opening character),
// and never inside a grapheme cluster. Rendered texts are cached by (font, size, text, style)
// while a caller holds them.
#include "engine/core/math.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

enum class TextEffect { None, Shadow, Outline, Outline8 };
enum class TextAlignment { Left, Center, Right };

struct TextStyle {
  std::string font;  // a face name ("DejaVu Sans", "Arial.ttf") or a font file; "" = DejaVu Sans
  int size = 20;
  Color top = Color::White();  // gradient top and bottom; equal for a flat colour
  Color bottom = Color::White();
  TextEffect effect = TextEffect::None;
  Color effectColor = Color::Black();
  Vector2 effectDistance{1, 1};
  int spacingY = 0;  // extra pixels between lines
  int maxWidth = 0;  // wrap to this many pixels; 0: no wrapping
  int maxLines = 0;  // 0: no limit
  TextAlignment alignment = TextAlignment::Left;
  bool operator==(const TextStyle&) const = default;
};

struct TextLayout {
  std::vector<std::string> lines;
  int width = 0;       // widest line, with the effect's margin
  int height = 0;      // every line with spacing, with the effect's margin
  int lineHeight = 0;  // one line, without spacing (a line of Thai or Hindi is taller)
};

class TextRenderer {
 public:
  static TextRenderer& Get();
  ~TextRenderer();

  // Lets a line break after any character above U+2FFF, Hangul included. On by default; off,
  // ideographs and kana still break between each other and every other script at spaces.
  static void SetBreakAfterAnyCjk(bool on);
  static bool BreakAfterAnyCjk();

  // Where font files are looked for by name, besides the system's font folders.
  void AddFontFolder(const std::filesystem::path& folder);

  // Breaks the text into lines ('\n' breaks, wrapping at maxWidth) and measures it.
  TextLayout Layout(std::string_view text, const TextStyle& style);
  // The text drawn in its style; an empty text gives an empty texture. Never nullptr.
  std::shared_ptr<Texture> Render(std::string_view text, const TextStyle& style);
  // Height of one line of the face at the size.
  int LineHeight(const TextStyle& style);
  // Textures rendered since start (a cache hit renders nothing).
  std::size_t RenderCount() const { return m_RenderCount; }

  struct Impl;

 private:
  TextRenderer();
  std::unique_ptr<Impl> m_Impl;
  std::size_t m_RenderCount = 0;
};

}  // namespace engine
