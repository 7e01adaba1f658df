#include "engine/render/atlas.h"
#include "engine/render/atlas_recipe.h"
#include "engine/render/camera.h"
#include "engine/render/golden.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace engine {
namespace {

TEST(AtlasRecipe, FamiliesMakeEveryCombinationWithKeysInTheirTexts) {
  std::string error;
  auto atlas = BuildAtlasFromRecipe("T", R"({
    "sprites": [{"name": "frame", "size": [30, 20], "border": [5, 6, 7, 8]}],
    "families": [{"name": "block_{c}_{k}", "base": {"size": [16, 16]},
                  "vary": {"c": [{"key": "red", "fill": "#ff0000"}, {"key": "blue", "fill": "#0000ff"}],
                           "k": [{"key": "a", "text": "{c}"}, {"key": "b", "shape": "circle"}]}}]})",
                                    &error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_THAT(atlas->SpriteNames(),
              ::testing::UnorderedElementsAre("frame", "block_red_a", "block_blue_a", "block_red_b", "block_blue_b"));
  const AtlasSprite* f = atlas->GetSprite("frame");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->width, 30);
  EXPECT_EQ(f->borderLeft, 5);
  EXPECT_EQ(f->borderTop, 8);
  // The red rectangle's middle is red, in the sheet where the packing put it.
  const AtlasSprite* r = atlas->GetSprite("block_red_b");
  std::uint32_t p = testing::PixelAt(atlas->GetTexture()->Surface(), r->x + 8, r->y + 8);
  EXPECT_EQ(p, 0xFFFF0000u);
  EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
  // Grey scale keeps alpha and levels the channels.
  std::uint32_t g = testing::PixelAt(atlas->GreyTexture()->Surface(), r->x + 8, r->y + 8);
  EXPECT_EQ(g >> 24, 0xFFu);
  EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
  // Half strength lies halfway between the red and its grey; none is the colour sheet itself.
  const std::uint32_t grey = g & 0xFF;
  std::uint32_t h = testing::PixelAt(atlas->GreyTexture(0.5f)->Surface(), r->x + 8, r->y + 8);
  EXPECT_NEAR(static_cast<int>((h >> 16) & 0xFF), static_cast<int>((0xFF + grey) / 2), 1);
  EXPECT_NEAR(static_cast<int>(h & 0xFF), static_cast<int>(grey / 2), 1);
  EXPECT_EQ(atlas->GreyTexture(0.0f), atlas->GetTexture());
  EXPECT_EQ(atlas->GreyTexture(0.51f), atlas->GreyTexture(0.5f)) << "strengths share their step's sheet";
}

TEST(AtlasRecipe, BrokenRecipesAreErrorsThatSayWhy) {
  struct Case {
    const char* json;
    const char* why;
  } cases[] = {
      {"[1]", "JSON object"},
      {"{nope", "JSON object"},
      {R"({"sprites": [{"size": [4, 4]}]})", "no name"},
      {R"({"sprites": [{"name": "a", "size": [0, 4]}]})", "size"},
      {R"({"sprites": [{"name": "a", "fill": "red"}]})", "fill"},
      {R"({"sprites": [{"name": "a", "shape": "hexagon"}]})", "shape"},
      {R"({"sprites": [{"name": "a", "size": [10, 10], "border": [6, 0, 6, 0]}]})", "border"},
      {R"({"sprites": [{"name": "a"}, {"name": "a"}]})", "twice"},
      {R"({"families": [{"name": "x_{k}", "vary": {"k": []}}]})", "empty"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(BuildAtlasFromRecipe("T", c.json, &error)) << c.json;
    EXPECT_THAT(error, ::testing::HasSubstr(c.why)) << c.json;
  }
}

TEST(TextRenderer, WrapsAtWordsAndAfterCjkCharactersWhenAllowed) {
  TextRenderer& text = TextRenderer::Get();
  TextStyle style;
  style.size = 20;
  int one = text.LineHeight(style);
  EXPECT_GT(one, 10);
  TextLayout plain = text.Layout("one two three four", style);
  EXPECT_EQ(plain.lines.size(), 1u);
  style.maxWidth = text.Layout("one two", style).width + 2;
  TextLayout wrapped = text.Layout("one two one two", style);
  EXPECT_THAT(wrapped.lines, ::testing::ElementsAre("one two", "one two"));
  EXPECT_EQ(wrapped.height, 2 * one);
  style.spacingY = 5;
  EXPECT_EQ(text.Layout("a\nb\nc", style).height, 3 * one + 2 * 5);

  TextStyle cjk;
  cjk.size = 20;
  cjk.maxWidth = text.Layout("日本語", cjk).width + 1;
  EXPECT_EQ(text.Layout("日本語の文章です", cjk).lines.size(), 3u);
  TextRenderer::SetBreakAfterAnyCjk(false);
  // Without the option a line breaks only at spaces: a word wider than the line is still cut.
  EXPECT_THAT(text.Layout("日本 語の文章です", cjk).lines.front(), "日本");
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
  std::size_t renders = text.RenderCount();
  auto again = text.Render("한국어", style);
  EXPECT_EQ(again.get(), korean.get());
  EXPECT_EQ(text.RenderCount(), renders);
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
  EXPECT_EQ(MeanSquaredError(fallback->Surface(), dejavu->Surface(), nullptr), 0.0);
}

TEST(Texture, LoadingAMissingOrBrokenImageIsAnErrorWithThePath) {
  std::string error;
  EXPECT_FALSE(Texture::LoadPng("/nonexistent/x.png", &error));
  EXPECT_THAT(error, ::testing::HasSubstr("/nonexistent/x.png"));
}

}  // namespace
}  // namespace engine
