// Line breaking in every script the game ships, and the shaping of Thai and Devanagari.
#include "engine/render/golden.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The option to break after any character above U+2FFF, set for one test and put back.
class BreakOption {
 public:
  explicit BreakOption(bool on) : m_Was(TextRenderer::BreakAfterAnyCjk()) { TextRenderer::SetBreakAfterAnyCjk(on); }
  ~BreakOption() { TextRenderer::SetBreakAfterAnyCjk(m_Was); }

 private:
  bool m_Was;
};

TextStyle Style(int size, const char* font = "") {
  TextStyle s;
  s.size = size;
  s.font = font;
  return s;
}

// Lines of `text` wrapped at the width of `fits` (plus a pixel) in the style.
std::vector<std::string> Lines(const std::string& text, const std::string& fits, TextStyle style) {
  style.maxWidth = TextRenderer::Get().Layout(fits, style).width + 1;
  return TextRenderer::Get().Layout(text, style).lines;
}

// Rows from the top of the texture to its first inked row.
int FirstInkedRow(const Texture& t) {
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x)
      if ((testing::PixelAt(t.Surface(), x, y) >> 24) > 96) return y;
  return t.Height();
}

constexpr const char* kThaiBold = "/usr/share/fonts/truetype/noto/NotoSerifThai-Bold.ttf";
constexpr const char* kNotoBold = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

TEST(LineBreaking, FollowsTheRulesOfEachScript) {
  struct Case {
    const char* what;
    bool anyCjk;  // the option to break after any character above U+2FFF
    const char* text;
    const char* fits;  // the line is this wide
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"words break at spaces", false, "one two three", "one two", {"one two", "three"}},
      {"ideographs and kana break anywhere", false, "日本語の文章", "日本語", {"日本語", "の文章"}},
      {"a stop stays on the line before", false, "日本語。", "日本語", {"日本", "語。"}},
      {"a comma and a closing bracket too", false, "「日本」、文章", "「日本", {"「日", "本」、", "文章"}},
      {"an opening bracket goes down with what it opens", false, "日本「語」", "日本「", {"日本", "「語」"}},
      {"small kana and the long vowel mark never start a line", false, "テキストーッ", "テキス", {"テキス", "トーッ"}},
      {"Hangul breaks at spaces without the option",
       false,
       "한국어 문장입니다",
       "한국어 문장",
       {"한국어", "문장입니다"}},
      {"and after any syllable with it", true, "한국어문장", "한국어", {"한국어", "문장"}},
      {"the option keeps stops off a line's start", true, "日本語。", "日本語", {"日本", "語。"}},
      {"without the option a Hangul word wider than the line is cut",
       false,
       "한국어문장",
       "한국어",
       {"한국어", "문장"}},
      {"Thai breaks at its spaces", false, "ภาษาไทย ง่ายมาก", "ภาษาไทย ง่", {"ภาษาไทย", "ง่ายมาก"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BreakOption option(c.anyCjk);
    EXPECT_EQ(Lines(c.text, c.fits, Style(20)), c.lines);
  }
}

TEST(LineBreaking, AWordWiderThanTheLineIsCutOnlyBetweenGraphemeClusters) {
  // Each piece starts with a base letter: no mark, vowel sign or conjunct half is torn off, and
  // a Thai vowel written before its consonant never ends a line.
  struct Case {
    const char* text;
    const char* font;
  };
  const Case cases[] = {{"ที่นี่เป็นภาษาไทยที่ยาวมาก", kThaiBold}, {"हिन्दीभाषाबहुतसुंदरहै", kNotoBold}};
  auto isMark = [](char32_t c) {
    return (c >= 0x0E31 && c <= 0x0E3A && c != 0x0E32) || (c >= 0x0E47 && c <= 0x0E4E) ||
           (c >= 0x093A && c <= 0x094F && c != 0x093D) || (c >= 0x0900 && c <= 0x0903);
  };
  auto decode = [](const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
      auto b = static_cast<unsigned char>(s[i]);
      int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t c = n == 1 ? b : n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
      for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
      out += c;
      i += n;
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextStyle style = Style(24, c.font);
    style.maxWidth = TextRenderer::Get().Layout(c.text, style).width / 4;
    TextLayout layout = TextRenderer::Get().Layout(c.text, style);
    ASSERT_GE(layout.lines.size(), 4u);
    std::string joined;
    for (const std::string& line : layout.lines) {
      std::u32string cps = decode(line);
      ASSERT_FALSE(cps.empty());
      EXPECT_FALSE(isMark(cps.front())) << line;
      EXPECT_NE(cps.back(), U'\u094D') << "a virama ends " << line;
      EXPECT_FALSE(cps.back() >= 0x0E40 && cps.back() <= 0x0E44) << "a leading vowel ends " << line;
      EXPECT_LE(TextRenderer::Get().Layout(line, Style(24, c.font)).width, style.maxWidth) << line;
      joined += line;
    }
    EXPECT_EQ(joined, c.text) << "nothing is lost or doubled";
  }
}

// Inked pixels in each column of the texture's first `columns` columns.
std::vector<int> InkColumns(const Texture& t, int columns) {
  std::vector<int> ink(static_cast<std::size_t>(columns), 0);
  for (int x = 0; x < columns && x < t.Width(); ++x)
    for (int y = 0; y < t.Height(); ++y)
      ink[static_cast<std::size_t>(x)] += (testing::PixelAt(t.Surface(), x, y) >> 24) > 96;
  return ink;
}

TEST(TextShaping, ThaiSaraAmLiftsTheToneMarkAboveItsRingAndLinesMakeRoom) {
  TextRenderer& text = TextRenderer::Get();
  TextStyle style = Style(32, kThaiBold);
  // Shaped, the ring of SARA AM goes under the tone mark, which rises above it; drawn as they
  // come, the mark would sit at its usual height, on the ring.
  auto tone = text.Render("น้", style), toneAndAm = text.Render("น้ำ", style);
  int toneTop = FirstInkedRow(*tone) - (tone->Height() - toneAndAm->Height());
  EXPECT_LT(FirstInkedRow(*toneAndAm), toneTop - 2);
  // A line of Thai in a Latin face is as tall as the Thai face needs, and stays one line.
  TextStyle latin = Style(32);
  TextLayout thai = text.Layout("ที่นี่", latin), plain = text.Layout("Hello", latin);
  EXPECT_EQ(thai.lines.size(), 1u);
  EXPECT_GT(thai.lineHeight, plain.lineHeight);
  EXPECT_GE(text.Render("ที่นี่", latin)->Height(), thai.lineHeight);
}

TEST(TextShaping, DevanagariDrawsTheShortIBeforeItsConsonant) {
  TextRenderer& text = TextRenderer::Get();
  TextStyle style = Style(32, kNotoBold);
  // The short i is written after its consonant but drawn before it: the pair's first columns
  // are the vowel's stem, not the consonant alone.
  auto ka = text.Render("क", style), ki = text.Render("कि", style);
  ASSERT_GT(ki->Width(), ka->Width());
  std::vector<int> alone = InkColumns(*ka, ka->Width()), pair = InkColumns(*ki, ka->Width());
  int differing = 0;
  for (std::size_t x = 0; x < alone.size(); ++x) differing += std::abs(alone[x] - pair[x]) > 2;
  EXPECT_GT(differing, ka->Width() / 3);
}

// A picture of shaped Thai and Hindi, and of a Japanese paragraph wrapped to a narrow column.
TEST(TextShaping, GoldenOfShapedThaiHindiAndAWrappedJapaneseParagraph) {
  const int kW = 360, kH = 270;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_NE(out, nullptr);
  SDL_FillRect(out, nullptr, 0xFF20283Au);
  TextRenderer& text = TextRenderer::Get();
  int y = 8;
  auto draw = [&](const std::string& s, TextStyle style) {
    style.top = style.bottom = Color::White();
    auto t = text.Render(s, style);
    ASSERT_GT(t->Width(), 0) << s;
    SDL_Rect at{8, y, t->Width(), t->Height()};
    SDL_SetSurfaceBlendMode(t->Surface(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(t->Surface(), nullptr, out, &at);
    y += t->Height() + 6;
  };
  draw("ภาษาไทย ที่นี่ น้ำ ปู่", Style(32, kThaiBold));
  draw("हिन्दी भाषा कि क्षत्रिय", Style(32, kNotoBold));
  BreakOption option(false);
  TextStyle paragraph = Style(22, "Arial.ttf");
  paragraph.maxWidth = 250;
  paragraph.spacingY = 4;
  draw("新しい言語でゲームを再起動します。「設定」から、いつでも言語を変えられます。", paragraph);
  EXPECT_TRUE(testing::MatchesGolden(out, testing::GoldenDir(__FILE__), "shaped_text", 6.0));
  SDL_FreeSurface(out);
}

}  // namespace
}  // namespace engine
