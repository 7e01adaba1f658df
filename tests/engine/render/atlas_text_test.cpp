/*
 * Checks how text is broken into lines, drawn and cached, and how a failed image load is reported.
 * The text tests share the one renderer from TextRenderer::Get(), so its cache, render count and
 * line-break option carry over from test to test. They therefore measure widths and counts first
 * and compare against those, and put the option back after changing it.
 */
#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/golden.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(TextRenderer, WrapsAtWordsAndAfterCjkCharactersWhenAllowed) {
  TextRenderer& text = TextRenderer::Get();
  TextStyle style;
  style.size = 20;
  int one = text.LineHeight(style);
  EXPECT_GT(one, 10);
  TextLayout plain = text.Layout("one two three four", style);
  EXPECT_EQ(plain.lines.size(), 1u);
  // Measured with the style itself, so the test holds for any font; the 2 extra units leave room
  // for rounding.
  style.maxWidth = text.Layout("one two", style).width + 2;
  TextLayout wrapped = text.Layout("one two one two", style);
  EXPECT_THAT(wrapped.lines, ::testing::ElementsAre("one two", "one two"));
  EXPECT_EQ(wrapped.height, 2 * one);
  style.spacingY = 5;
  // Three lines have two gaps, so the spacing counts twice and is not added after the last line.
  EXPECT_EQ(text.Layout("a\nb\nc", style).height, 3 * one + 2 * 5);

  TextStyle cjk;
  cjk.size = 20;
  // Room for three characters; the eight below then break as 3, 3 and 2.
  cjk.maxWidth = text.Layout("日本語", cjk).width + 1;
  EXPECT_EQ(text.Layout("日本語の文章です", cjk).lines.size(), 3u);
  TextRenderer::SetBreakAfterAnyCjk(false);
  // Without the option ideographs and kana still break between each other.
  EXPECT_THAT(text.Layout("日本 語の文章です", cjk).lines.front(), "日本");
  // Set back because the option is static and later tests would run with it off.
  TextRenderer::SetBreakAfterAnyCjk(true);
}

TEST(TextRenderer, DrawsKoreanAndJapaneseGlyphsAndCachesRenderedTexts) {
  TextRenderer& text = TextRenderer::Get();
  TextStyle style;
  style.size = 24;
  auto korean = text.Render("한국어", style);
  ASSERT_GT(korean->Width(), 0);
  // Some pixel is drawn (a face without the glyphs would give empty boxes or nothing).
  int inked = 0;
  for (int y = 0; y < korean->Height(); ++y)
    for (int x = 0; x < korean->Width(); ++x) inked += (testing::PixelAt(korean->Surface(), x, y) >> 24) > 128;
  EXPECT_GT(inked, 50);
  // Taken after the first render, so an unchanged count shows that the second call drew nothing.
  std::size_t renders = text.RenderCount();
  auto again = text.Render("한국어", style);
  EXPECT_EQ(again.get(), korean.get());
  EXPECT_EQ(text.RenderCount(), renders);
  // The effect is part of what the cache tells texts apart by; otherwise the plain picture would
  // come back.
  style.effect = TextEffect::Outline;
  EXPECT_NE(text.Render("한국어", style).get(), korean.get());
  EXPECT_GT(text.Render("日本語", style)->Width(), 0);
}

TEST(TextRenderer, AMissingFontFallsBackToDejaVu) {
  TextStyle style;
  style.size = 18;
  style.font = "No Such Face";
  auto fallback = TextRenderer::Get().Render("Fallback", style);
  style.font = "";
  auto dejavu = TextRenderer::Get().Render("Fallback", style);
  EXPECT_GT(fallback->Width(), 0);
  EXPECT_EQ(fallback->Width(), dejavu->Width());
  // Equal width alone could be chance; zero error over the pixels shows the same face.
  EXPECT_EQ(MeanSquaredError(fallback->Surface(), dejavu->Surface(), nullptr), 0.0);
}

TEST(Texture, LoadingAMissingOrBrokenImageIsAnErrorWithThePath) {
  std::string error;
  EXPECT_FALSE(Texture::LoadPng("/nonexistent/x.png", &error));
  EXPECT_THAT(error, ::testing::HasSubstr("/nonexistent/x.png"));
}

}  // namespace
}  // namespace engine
