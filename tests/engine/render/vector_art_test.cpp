// Vector art: SVG templates, their rasterising and cache, atlas recipes made of drawings, and
// the whole content's art checked and laid out on one contact sheet to look at.
#include "engine/render/vector_art.h"
#include "engine/render/atlas.h"
#include "engine/render/atlas_recipe.h"
#include "engine/render/golden.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A drawing whose top half is filled with `top` and whose bottom half stays clear, so one pixel
// from each half tells whether it was drawn at the right size. The recipes below give only `top`;
// the width and height come from the sprite's size.
constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">)"
    R"(<rect x="0" y="0" width="${w}" height="${h/2}" fill="${top}"/></svg>)";

// Stands in for the art folder. The map is moved into the returned function, which therefore owns
// its files and can outlive this call. An unknown path gives nullopt, which a recipe reports as a
// source that does not exist.
ArtSourceLoader FromMap(std::map<std::string, std::string> files) {
  return [files = std::move(files)](std::string_view path) -> std::optional<std::string> {
    auto it = files.find(std::string(path));
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

TEST(SvgTemplate, ParametersArithmeticAndFallbacksExpandOrSayWhatIsWrong) {
  const SvgParams params{{"w", "64"}, {"h", "48"}, {"fill", "#ff0000"}};
  // With w = 64 and h = 48, (w+h)*0.5 is 56, and w/3 is written with three decimals as 21.333
  // while whole results carry none. A fallback after the bar stands for the entire expression:
  // w*k|7 gives 7 because k is unknown. `why` is read only for refused templates.
  struct Case {
    const char* text;
    const char* expanded;  // nullptr: refused, with `why` in the error
    const char* why;
  } cases[] = {
      {"a ${fill} b", "a #ff0000 b", nullptr},
      {"${w/2} ${h-6} ${(w+h)*0.5} ${-w/4}", "32 42 56 -16", nullptr},
      {"${w/3}", "21.333", nullptr},
      {"${edge|#000000} ${w*k|7}", "#000000 7", nullptr},
      {"${edge}", nullptr, "no parameter 'edge'"},
      {"${fill*2}", nullptr, "not a number"},
      {"${w/0}", nullptr, "divides by zero"},
      {"${(w+1}", nullptr, "')'"},
      {"open ${w", nullptr, "never closed"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto out = ExpandSvgTemplate(c.text, params, &error);
    if (c.expanded) {
      // ASSERT rather than EXPECT, because the next check reads through the optional and must not
      // run when it is empty.
      ASSERT_TRUE(out) << c.text << ": " << error;
      EXPECT_EQ(*out, c.expanded) << c.text;
    } else {
      EXPECT_FALSE(out) << c.text;
      EXPECT_THAT(error, ::testing::HasSubstr(c.why)) << c.text;
    }
  }
}

TEST(SvgRaster, DrawsAtTheSizeAskedAndDrawsEachSourceAndSizeOnce) {
  auto svg = ExpandSvgTemplate(kSquare, {{"w", "20"}, {"h", "10"}, {"top", "#00ff00"}}, nullptr);
  ASSERT_TRUE(svg);
  std::string error;
  auto small = RasterizeSvg(*svg, 20, 10, &error);
  ASSERT_TRUE(small) << error;
  // Pixels are stored row by row, so the index is y * width + x. Here that is row 2, column 10,
  // inside the filled rows 0 to 4; the next check reads row 8, below them.
  EXPECT_EQ(small->argb[2 * 20 + 10], 0xFF00FF00u) << "the top half is filled";
  EXPECT_EQ(small->argb[8 * 20 + 10] >> 24, 0u) << "the bottom half is clear";
  EXPECT_EQ(RasterizeSvg(*svg, 20, 10, nullptr), small) << "the same source and size come from the cache";
  // Four times the first size. The checks below therefore read row 8 and row 32 at column 40, the
  // same points of the drawing as row 2 and row 8 at column 10 before.
  auto big = RasterizeSvg(*svg, 80, 40, nullptr);
  ASSERT_TRUE(big);
  EXPECT_NE(big, small) << "another size is drawn anew";
  EXPECT_EQ(big->argb[8 * 80 + 40], 0xFF00FF00u) << "scaled up, the drawing keeps its layout";
  EXPECT_EQ(big->argb[32 * 80 + 40] >> 24, 0u);
  // Markup that does not parse and a side of zero both give no picture.
  EXPECT_FALSE(RasterizeSvg("<svg", 8, 8, &error));
  EXPECT_FALSE(RasterizeSvg(*svg, 0, 8, &error));
}

TEST(AtlasRecipe, FamiliesMergeParametersAndLayersDrawOverEachOther) {
  // Fills the left half over the full height. Laid over the square it leaves three areas to tell
  // apart: blue on the left, the square's colour at the top right, and a clear bottom right.
  const std::string over =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">)"
      R"(<rect x="0" y="0" width="${w/2}" height="${h}" fill="#0000ff"/></svg>)";
  auto load = FromMap({{"Vector/square.svg", kSquare}, {"Vector/left.svg", over}});
  std::string error;
  // The family makes a sprite for each pairing of its two lists, with the keys put into the name:
  // two colours times two marks is four, and an empty key adds nothing, as in "block_red". The
  // "_marked" entry replaces the base's single source with a list, drawn in order from the bottom
  // up.
  auto atlas = BuildAtlasFromRecipe("T", R"({
    "sprites": [{"name": "frame", "size": [30, 20], "border": [5, 6, 7, 8], "svg": "Vector/square.svg",
                 "params": {"top": "#ffffff"}}],
    "families": [{"name": "block_{c}{k}", "base": {"size": [16, 16], "svg": "Vector/square.svg", "params": {"top": "#000000"}},
                  "vary": {"c": [{"key": "red", "params": {"top": "#ff0000"}}, {"key": "blue"}],
                           "k": [{"key": ""}, {"key": "_marked", "svg": ["Vector/square.svg", "Vector/left.svg"]}]}}]})",
                                    &error, load);
  ASSERT_TRUE(atlas) << error;
  EXPECT_THAT(atlas->SpriteNames(), ::testing::UnorderedElementsAre("frame", "block_red", "block_blue",
                                                                    "block_red_marked", "block_blue_marked"));
  const AtlasSprite* f = atlas->GetSprite("frame");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->width, 30);
  // The border list starts with the left side and ends with the top one: of [5, 6, 7, 8], left is
  // 5 and top is 8.
  EXPECT_EQ(f->borderLeft, 5);
  EXPECT_EQ(f->borderTop, 8);
  SDL_Surface* sheet = atlas->GetTexture()->Surface();
  // Reads a pixel by its place within the sprite, since where the sprite lies on the sheet is up
  // to the packing. A name that is not there reads as 0, so a check for an opaque colour fails
  // instead of following a null pointer.
  auto at = [&](const char* name, int x, int y) {
    const AtlasSprite* s = atlas->GetSprite(name);
    return s ? testing::PixelAt(sheet, s->x + x, s->y + y) : 0u;
  };
  EXPECT_EQ(at("block_red", 8, 3), 0xFFFF0000u) << "the entry's parameter wins over the base's";
  EXPECT_EQ(at("block_blue", 8, 3), 0xFF000000u) << "an entry without it keeps the base's";
  EXPECT_EQ(at("block_red_marked", 12, 3), 0xFFFF0000u);
  EXPECT_EQ(at("block_red_marked", 3, 3), 0xFF0000FFu) << "the second layer lies over the first";
  EXPECT_EQ(at("block_red_marked", 3, 12), 0xFF0000FFu);
  EXPECT_EQ(at("block_red_marked", 12, 12) >> 24, 0u);
  // Grey scale keeps alpha and levels the channels.
  const AtlasSprite* r = atlas->GetSprite("block_red");
  // The grey copy has the same layout as the colour sheet, so the sprite's own x and y find the
  // pixel in it.
  std::uint32_t g = testing::PixelAt(atlas->GreyTexture()->Surface(), r->x + 8, r->y + 3);
  EXPECT_EQ(g >> 24, 0xFFu);
  EXPECT_EQ((g >> 16) & 0xFF, g & 0xFF);
  // At an amount of 0 the colour texture itself comes back, not a copy that looks the same.
  EXPECT_EQ(atlas->GreyTexture(0.0f), atlas->GetTexture());
}

TEST(AtlasRecipe, SpritesAreDrawnAtTheTexelScaleAndAgainInPlaceKeepingTheirDesignSize) {
  auto load = FromMap({{"Vector/square.svg", kSquare}});
  // The second sprite has odd sides on purpose: 5 by 3 does not halve to whole texels, which the
  // rounding checks further down rely on.
  const char* recipe = R"({"sprites": [
      {"name": "frame", "size": [30, 20], "border": [5, 6, 7, 8], "svg": "Vector/square.svg", "params": {"top": "#ffffff"}},
      {"name": "odd", "size": [5, 3], "svg": "Vector/square.svg", "params": {"top": "#ff0000"}}]})";
  std::string error;
  // The last argument is the texel scale: pixels drawn per design unit.
  auto atlas = BuildAtlasFromRecipe("T", recipe, &error, load, 2.0f);
  ASSERT_TRUE(atlas) << error;
  EXPECT_EQ(atlas->TexelScale(), 2.0f);
  const AtlasSprite* f = atlas->GetSprite("frame");
  ASSERT_TRUE(f);
  // Twice the texels, the same size and borders in design units.
  EXPECT_EQ(f->width, 60);
  EXPECT_EQ(f->height, 40);
  EXPECT_EQ(f->texelScale, 2.0f);
  EXPECT_EQ(f->DesignWidth(), 30);
  EXPECT_EQ(f->DesignHeight(), 20);
  EXPECT_EQ(f->borderLeft, 5);
  EXPECT_EQ(f->borderTop, 8);
  // The drawing fills its top half at the scale's texels, not a corner of them.
  SDL_Surface* sheet = atlas->GetTexture()->Surface();
  // Scaled to 60 by 40, the filled half is rows 0 to 19. Column 55 lies past the design width of
  // 30, so a drawing left at its design size would not reach it. Row 22, checked next, is just
  // under the fill.
  EXPECT_EQ(testing::PixelAt(sheet, f->x + 55, f->y + 18), 0xFFFFFFFFu);
  EXPECT_EQ(testing::PixelAt(sheet, f->x + 55, f->y + 22) >> 24, 0u);

  // Drawn again at scale 1: the same records, texture and grey copy, with new pixels.
  const Texture* texture = atlas->GetTexture();
  // Asked for before the redraw, so that a grey copy already exists and the redraw has to refresh
  // it in place.
  const Texture* grey = atlas->GreyTexture();
  // Kept by value, because the texture object stays the same and its version changes underneath.
  const std::uint32_t version = texture->Version();
  ASSERT_TRUE(atlas->Rasterise(1.0f, &error)) << error;
  // Callers hold on to sprite pointers across a change of scale. `f` must stay the same record, so
  // the reads through it below already show the new numbers.
  EXPECT_EQ(atlas->GetSprite("frame"), f);
  EXPECT_EQ(atlas->GetTexture(), texture);
  EXPECT_EQ(atlas->GreyTexture(), grey);
  EXPECT_NE(texture->Version(), version) << "a backend uploads the new pixels";
  EXPECT_EQ(f->width, 30);
  EXPECT_EQ(f->DesignWidth(), 30);
  // The packed sheet may change size with the scale, and the grey copy has to follow it for the
  // shared sprite positions to hold.
  EXPECT_EQ(grey->Width(), texture->Width());
  // Back at 30 by 20, the fill is rows 0 to 9: row 8 is inked and row 12 is clear.
  EXPECT_EQ(testing::PixelAt(texture->Surface(), f->x + 25, f->y + 8), 0xFFFFFFFFu);
  EXPECT_EQ(testing::PixelAt(texture->Surface(), f->x + 25, f->y + 12) >> 24, 0u);
  EXPECT_EQ(testing::PixelAt(grey->Surface(), f->x + 25, f->y + 8) >> 24, 0xFFu);

  // Scales that do not give whole texels round, and the design size stays exact.
  ASSERT_TRUE(atlas->Rasterise(0.5f, &error)) << error;
  // At 0.5 the sides come to 2.5 and 1.5 texels and round to 3 and 2. Dividing back would give 6
  // by 4, so the design size cannot be worked out from the texels and must be kept from the
  // recipe.
  const AtlasSprite* odd = atlas->GetSprite("odd");
  EXPECT_EQ(odd->width, 3);
  EXPECT_EQ(odd->height, 2);
  EXPECT_EQ(odd->DesignWidth(), 5);
  EXPECT_EQ(odd->DesignHeight(), 3);

  // A scale out of range is refused and the pixels stay.
  EXPECT_FALSE(atlas->Rasterise(0.0f, &error));
  EXPECT_FALSE(atlas->Rasterise(9.0f, &error));
  // Still the scale of the last redraw that worked; a refused one changes neither the scale nor
  // the records.
  EXPECT_EQ(atlas->TexelScale(), 0.5f);
  EXPECT_EQ(odd->width, 3);
  // Building refuses a bad scale as well, with an error that names it.
  EXPECT_FALSE(BuildAtlasFromRecipe("T", recipe, &error, load, -1.0f));
  EXPECT_THAT(error, ::testing::HasSubstr("texel scale"));
  // A picture that would pass the rasteriser's largest side keeps the largest scale that fits.
  auto wide = BuildAtlasFromRecipe(
      "W",
      R"({"sprites": [{"name": "wide", "size": [2048, 16], "svg": "Vector/square.svg", "params": {"top": "#fff"}}]})",
      &error, load, 3.0f);
  ASSERT_TRUE(wide) << error;
  // At scale 3 the side would be 2048 * 3 = 6144. It is held to 4096, which makes this sprite's
  // own scale 4096 / 2048 = 2, so a sprite's scale can be lower than the one asked for.
  EXPECT_EQ(wide->GetSprite("wide")->width, 4096);
  EXPECT_EQ(wide->GetSprite("wide")->texelScale, 2.0f);
  EXPECT_EQ(wide->GetSprite("wide")->DesignWidth(), 2048);
  // An atlas made in code has no recipe to draw again from.
  Atlas plain("P", Texture::Create(8, 8, "P"), {});
  EXPECT_FALSE(plain.Rasterise(2.0f, &error));
}

TEST(AtlasScale, TheScreensPixelsPerDesignUnitRoundUpToAFewSteps) {
  // The steps are 0.5, 1, 1.5, 2 and 3. Anything under the lowest goes up to 0.5 and anything over
  // the highest stays at 3. A hair over a step does not move on: 1.04 remains 1, while 1.2 goes to
  // 1.5. The steps are exact in binary, so plain equality is enough.
  const std::pair<float, float> cases[] = {{0.3f, 0.5f}, {0.5f, 0.5f}, {0.6f, 1.0f}, {1.0f, 1.0f}, {1.04f, 1.0f},
                                           {1.2f, 1.5f}, {1.5f, 1.5f}, {2.0f, 2.0f}, {2.4f, 3.0f}, {6.0f, 3.0f}};
  for (auto [pixels, step] : cases) EXPECT_EQ(Atlases::ScaleStep(pixels), step) << pixels;
}

TEST(AtlasScale, AScaleStepRedrawsTheAtlasesDrawnFromRecipesAndLeavesTheOthers) {
  auto load = FromMap({{"Vector/square.svg", kSquare}});
  const char* recipe =
      R"({"sprites": [{"name": "s", "size": [10, 10], "svg": "Vector/square.svg", "params": {"top": "#fff"}}]})";
  std::string error;
  auto drawn = BuildAtlasFromRecipe("A", recipe, &error, load);
  ASSERT_TRUE(drawn) << error;
  // Built directly from a texture and a sprite list, with no recipe behind it, so there is nothing
  // to redraw it from.
  auto plain = std::make_shared<Atlas>("P", Texture::Create(8, 8, "P"), std::vector<AtlasSprite>{{"p", 0, 0, 8, 8}});
  Atlases::Register("Atlas/Test/Drawn", drawn);
  // The same atlas under a second name: meeting it twice in one pass must still leave it at the
  // scale asked for, with the sprite 20 wide.
  Atlases::Register("Atlas/Test/Again", drawn);
  Atlases::Register("Atlas/Test/Plain", plain);
  // The scale is shared by all registered atlases, so the test notes it here and puts it back at
  // the end.
  const float before = Atlases::CurrentScale();
  Atlases::RasteriseForScale(2.0f);
  EXPECT_EQ(Atlases::CurrentScale(), 2.0f);
  EXPECT_EQ(drawn->TexelScale(), 2.0f);
  EXPECT_EQ(drawn->GetSprite("s")->width, 20);
  EXPECT_EQ(plain->GetSprite("p")->width, 8) << "an atlas made in code keeps its pixels";
  Atlases::RasteriseForScale(before);
  // Going back is a redraw as well: at a scale of 1 the sprite is 10 wide again, and at 1.5 it
  // would be 15.
  EXPECT_EQ(drawn->GetSprite("s")->width, static_cast<int>(10 * before));
}

TEST(AtlasRecipe, BrokenRecipesAndSourcesThatAreNoPicturesAreErrorsThatSayWhy) {
  // The sources that must be refused: one with nothing but text, one with text beside a real
  // shape, so that having something to draw does not excuse the text, and one with an empty group
  // and no shape at all.
  auto load = FromMap({
      {"Vector/square.svg", kSquare},
      {"Vector/label.svg",
       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><text x="0" y="8">R</text></svg>)"},
      {"Vector/label_on_disc.svg",
       R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><circle cx="4" cy="4" r="4"/><text>R</text></svg>)"},
      {"Vector/empty.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8"><g/></svg>)"},
  });
  // Some recipes are wrong in two ways, and `why` then fixes which check comes first. The border
  // case uses the empty drawing, yet must fail on its borders, 6 + 6 across a width of 10. The
  // repeated name uses a source that does not exist, yet must be reported as a repeat.
  struct Case {
    const char* json;
    const char* why;
  } cases[] = {
      {"[1]", "JSON object"},
      {"{nope", "JSON object"},
      {R"({"sprites": [{"size": [4, 4]}]})", "no name"},
      {R"({"sprites": [{"name": "a", "size": [0, 4], "svg": "Vector/square.svg"}]})", "size"},
      {R"({"sprites": [{"name": "a"}]})", "no \"svg\""},
      {R"({"sprites": [{"name": "a", "svg": []}]})", "path or a list"},
      {R"({"sprites": [{"name": "a", "svg": "Vector/none.svg"}]})", "no art source 'Vector/none.svg'"},
      {R"({"sprites": [{"name": "a", "svg": "Vector/square.svg"}]})", "no parameter 'top'"},
      {R"({"sprites": [{"name": "a", "svg": "Vector/square.svg", "params": {"top": [1]}}]})", "neither text"},
      {R"({"sprites": [{"name": "a", "svg": "Vector/label.svg"}]})", "writes text"},
      {R"({"sprites": [{"name": "a", "svg": "Vector/label_on_disc.svg"}]})", "writes text"},
      {R"({"sprites": [{"name": "a", "svg": "Vector/empty.svg"}]})", "no shape"},
      {R"({"sprites": [{"name": "a", "size": [10, 10], "border": [6, 0, 6, 0], "svg": "Vector/empty.svg"}]})",
       "border"},
      {R"({"sprites": [{"name": "a", "svg": "x"}, {"name": "a", "svg": "x"}]})", "twice"},
      {R"({"families": [{"name": "x_{k}", "vary": {"k": []}}]})", "empty"},
  };
  for (const Case& c : cases) {
    // A fresh string for each case, so a message left by an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(BuildAtlasFromRecipe("T", c.json, &error, load)) << c.json;
    EXPECT_THAT(error, ::testing::HasSubstr(c.why)) << c.json;
  }
}

// The game's art as shipped: every sprite the game names is drawn from a picture, and all of
// them go on one contact sheet, each with its name under it.
TEST(ContentArt, EverySpriteTheGameNamesIsADrawingOnTheContactSheet) {
  const fs::path content = VELMIRA_TEST_CONTENT_DIR;
  const fs::path art = content / "art";
  // Paths are taken relative to the art folder, as recipes write them. It captures `art` by
  // reference and so must not outlive this test. Files are read in binary, which keeps their bytes
  // as they are on every platform.
  ArtSourceLoader load = [&](std::string_view path) -> std::optional<std::string> {
    std::ifstream in(art / path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // Keyed by path without extension. The map also keeps the atlases alive, which the sprite
  // pointers gathered below depend on.
  std::map<std::string, std::shared_ptr<Atlas>> atlases;
  for (const auto& entry : fs::recursive_directory_iterator(art / "Atlas")) {
    if (entry.path().extension() != ".json") continue;
    // The file art/Atlas/Effect/Effect.json becomes "Atlas/Effect/Effect". generic_string writes
    // forward slashes on every platform, so the key matches the names list.
    std::string path = fs::relative(entry.path(), art).replace_extension().generic_string();
    auto text = load(path + ".json");
    ASSERT_TRUE(text);
    std::string error;
    auto atlas = BuildAtlasFromRecipe(entry.path().stem().string(), *text, &error, load);
    ASSERT_TRUE(atlas) << path << ": " << error;
    atlases[path] = atlas;
  }
  // Sprites the game asks for by name, from every part of it that draws.
  std::ifstream names(testing::GoldenDir(__FILE__).parent_path() / "art_sprite_names.txt");
  ASSERT_TRUE(names);
  struct Entry {
    std::string atlas, name;
    // Borrowed from the atlas, which owns it.
    const AtlasSprite* sprite;
  };
  std::vector<Entry> wanted;
  // Each line holds an atlas path and a sprite name parted by white space, so neither can contain
  // a space. Blank lines and lines starting with # are skipped.
  for (std::string line; std::getline(names, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    Entry e;
    in >> e.atlas >> e.name;
    auto it = atlases.find(e.atlas);
    // An unknown atlas ends the test, since the iterator is read next. An unknown sprite only
    // fails its check and is passed over, so one run lists all that are missing.
    ASSERT_NE(it, atlases.end()) << "no atlas " << e.atlas;
    e.sprite = it->second->GetSprite(e.name);
    EXPECT_TRUE(e.sprite) << e.atlas << " draws no '" << e.name << "'";
    if (!e.sprite) continue;
    // Something is drawn: a sprite left clear is missing art. "NoneBlockType" is the board's
    // empty slot, clear on purpose.
    SDL_Surface* sheet = it->second->GetTexture()->Surface();
    int inked = 0;
    for (int y = 0; y < e.sprite->height; ++y)
      for (int x = 0; x < e.sprite->width; ++x)
        inked += (testing::PixelAt(sheet, e.sprite->x + x, e.sprite->y + y) >> 24) > 16;
    if (e.name != "NoneBlockType") {
      // More than a fortieth of the area must have alpha above 16: for a 40 by 40 sprite, at least
      // 41 pixels.
      EXPECT_GT(inked, e.sprite->width * e.sprite->height / 40) << e.atlas << " '" << e.name << "' is nearly blank";
    }
    wanted.push_back(e);
  }

  // A cell is a 112 pixel square with a 26 pixel band for the name under it, so rows are 138
  // apart. Pictures are fitted into 88 pixels, which leaves a margin all round.
  constexpr int kCell = 112, kPicture = 88, kLabel = 26, kColumns = 14;
  // Rounds up, so a last row that is only partly filled still gets its space: 14 sprites take one
  // row and 15 take two.
  const int rows = static_cast<int>((wanted.size() + kColumns - 1) / kColumns);
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, kColumns * kCell, rows * (kCell + kLabel), 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(out);
  // A chequered ground shows white and clear parts apart.
  for (int y = 0; y < out->h; y += 8)
    for (int x = 0; x < out->w; x += 8) {
      SDL_Rect r{x, y, 8, 8};
      const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
      SDL_FillRect(out, &r, dark ? 0xFF9A9AA6u : 0xFFB4B4C0u);
    }
  TextStyle label;
  label.size = 10;
  label.top = label.bottom = Color(0.05f, 0.05f, 0.1f, 1.0f);
  // Slightly narrower than the cell, so a long name wraps instead of running into its neighbour.
  label.maxWidth = kCell - 4;
  label.alignment = TextAlignment::Center;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const Entry& e = wanted[i];
    // Fills row by row: the sprite at index 15 lands in column 1 of row 1, at x = 112, y = 138.
    const int cx = static_cast<int>(i % kColumns) * kCell, cy = static_cast<int>(i / kColumns) * (kCell + kLabel);
    SDL_Surface* sheet = atlases[e.atlas]->GetTexture()->Surface();
    // Blended, so the chequered ground shows through the clear parts instead of being overwritten.
    SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_BLEND);
    SDL_Rect src{e.sprite->x, e.sprite->y, e.sprite->width, e.sprite->height};
    // Large sprites shrink to fit and keep their proportions; small ones are never enlarged. A 176
    // by 44 sprite gets k = 0.5 and is drawn 88 by 22. The lower bound of 1 below keeps a very
    // thin sprite from shrinking to nothing.
    const float k = std::min(1.0f, static_cast<float>(kPicture) / std::max(e.sprite->width, e.sprite->height));
    const int w = std::max(1, static_cast<int>(e.sprite->width * k)),
              h = std::max(1, static_cast<int>(e.sprite->height * k));
    // Centred in the square both ways. Down the cell, a picture of the full 88 pixels starts at 4
    // + 0 + 8 = 12 and leaves 12 below it.
    SDL_Rect dst{cx + (kCell - w) / 2, cy + 4 + (kPicture - h) / 2 + (kCell - kPicture - 8) / 2, w, h};
    SDL_BlitScaled(sheet, &src, out, &dst);
    // The plain band is laid before the name, which would be hard to read on the chequers.
    SDL_Rect band{cx, cy + kCell, kCell, kLabel};
    SDL_FillRect(out, &band, 0xFFF4F0E6u);
    auto text = TextRenderer::Get().Render(e.name, label);
    if (text->Surface() && text->Width() > 0) {
      SDL_Rect at{cx + (kCell - text->Width()) / 2, cy + kCell + (kLabel - text->Height()) / 2, text->Width(),
                  text->Height()};
      SDL_BlitSurface(text->Surface(), nullptr, out, &at);
    }
  }
  // Saved before the comparison, so the sheet is there to look at even when it does not match.
  SavePng(out, "art_contact_sheet.png", nullptr);
  EXPECT_TRUE(testing::MatchesGolden(out, testing::GoldenDir(__FILE__), "art_contact_sheet", 6.0));
  SDL_FreeSurface(out);
}

}  // namespace
}  // namespace engine
