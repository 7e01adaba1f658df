#include "game/presentation/view/board_atlas.h"

#include "engine/core/log.h"
#include "engine/render/atlas.h"
#include "engine/render/texture.h"
#include "game/presentation/view/board_sprite_names.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/presentation/view/ui_cell_object.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

namespace BFBoardAtlas {
namespace {

constexpr int kTile = kBoardCellSize;
constexpr int kHalf = kTile / 2;

enum class Pattern { Solid, Hatch, Dots, HStripes, VStripes, Checker, Bricks };

struct Feature {
  const char* prefix;
  std::uint32_t fill;  // 0xRRGGBBAA
  std::uint32_t edge;
  Pattern pattern;
};

const Feature kFeatures[] = {
    {"Ice", 0x90d0f0c0, 0x2080c0ff, Pattern::Solid},        {"Ice2", 0xa8e0ffb0, 0x4090d0ff, Pattern::Hatch},
    {"Jam", 0xe0508090, 0xa02050ff, Pattern::Dots},         {"Oil", 0x303040b0, 0x101018ff, Pattern::HStripes},
    {"Grass", 0x60c04090, 0x307020ff, Pattern::VStripes},   {"White", 0xffffffb0, 0xffffffff, Pattern::Solid},
    {"Jelly", 0xff80c090, 0xc04080ff, Pattern::Checker},    {"Brick", 0xc0604090, 0x703020ff, Pattern::Bricks},
    {"LinkBrick", 0xa0503090, 0x502010ff, Pattern::Bricks}, {"Chocolate", 0x70402090, 0x402010ff, Pattern::Checker},
    {"Cement", 0xa0a0a0b0, 0x505050ff, Pattern::Hatch},
};

struct Painter {
  SDL_Surface* s;
  void Put(int x, int y, std::uint32_t rgba) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
    row[x] = SDL_MapRGBA(s->format, (rgba >> 24) & 0xff, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
  }
  void Rect(int x0, int y0, int w, int h, std::uint32_t rgba) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Put(x, y, rgba);
  }
};

bool PatternOn(Pattern p, int x, int y) {
  switch (p) {
    case Pattern::Solid:
      return true;
    case Pattern::Hatch:
      return ((x + y) / 4) % 3 != 0;
    case Pattern::Dots:
      return !((x % 10) < 4 && (y % 10) < 4);
    case Pattern::HStripes:
      return (y / 5) % 2 == 0;
    case Pattern::VStripes:
      return (x / 5) % 2 == 0;
    case Pattern::Checker:
      return ((x / 8) + (y / 8)) % 2 == 0;
    case Pattern::Bricks:
      return !((y % 13) < 2 || ((x + ((y / 13) % 2) * 9) % 18) < 2);
  }
  return true;
}

// Quarter q of a tile (LT, RT, LB, RB in bit order): its top-left pixel.
void QuarterOrigin(int q, int& x, int& y) {
  x = (q & 1) != 0 ? kHalf : 0;
  y = (q & 2) != 0 ? kHalf : 0;
}

// The quarters with the feature (bit clear), with an edge where a neighbour quarter lacks it.
void PaintOverlay(Painter& p, int ox, int oy, const Feature& f, int mask) {
  const int present = mask == 15 ? 15 : (~mask & 15);
  constexpr int kEdge = 4;
  for (int q = 0; q < 4; ++q) {
    if ((present & (1 << q)) == 0) continue;
    int qx = 0, qy = 0;
    QuarterOrigin(q, qx, qy);
    for (int y = 0; y < kHalf; ++y)
      for (int x = 0; x < kHalf; ++x)
        if (PatternOn(f.pattern, qx + x, qy + y)) p.Put(ox + qx + x, oy + qy + y, f.fill);
    // The horizontal neighbour quarter is q ^ 1, the vertical one q ^ 2.
    const bool left = (q & 1) != 0, top = (q & 2) == 0;
    if ((present & (1 << (q ^ 1))) == 0) p.Rect(ox + (left ? kHalf : kHalf - kEdge), oy + qy, kEdge, kHalf, f.edge);
    if ((present & (1 << (q ^ 2))) == 0) p.Rect(ox + qx, oy + (top ? kHalf - kEdge : kHalf), kHalf, kEdge, f.edge);
  }
}

// The board's rim, across its width from the cells outwards: a shadow line at the cells, a lit
// bevel, the wood, a dark edge that fades out.
constexpr std::uint32_t kRimProfile[] = {0x5a3418ff, 0x8a5a30ff, 0xf2d6a8ff, 0xe6c28cff, 0xd4a870ff,
                                         0xc49660ff, 0xb48452ff, 0x9a6c40ff, 0x7a4e28ff, 0x5a3418a0};
constexpr int kRimWidth = static_cast<int>(std::size(kRimProfile));

// The rim: drawn inside the missing quarters along the edges they share with board cells, each
// pixel by its distance from the cells; a quarter that touches the cells only at a corner gets a
// rounded corner.
void PaintDeco(Painter& p, int ox, int oy, int missing) {
  for (int q = 0; q < 4; ++q) {
    if ((missing & (1 << q)) == 0) continue;
    int qx = 0, qy = 0;
    QuarterOrigin(q, qx, qy);
    const bool right = (q & 1) != 0, bottom = (q & 2) != 0;
    const bool side = (missing & (1 << (q ^ 1))) == 0, level = (missing & (1 << (q ^ 2))) == 0;
    const bool corner = !side && !level && (missing & (1 << (q ^ 3))) == 0;
    if (!side && !level && !corner) continue;
    for (int y = 0; y < kHalf; ++y)
      for (int x = 0; x < kHalf; ++x) {
        // Distances (pixel centres) from the tile's centre lines, where the cells begin.
        const float dx = right ? static_cast<float>(x) + 0.5f : static_cast<float>(kHalf - x) - 0.5f;
        const float dy = bottom ? static_cast<float>(y) + 0.5f : static_cast<float>(kHalf - y) - 0.5f;
        float d = static_cast<float>(kHalf);
        if (side) d = std::min(d, dx);
        if (level) d = std::min(d, dy);
        if (corner) d = std::sqrt(dx * dx + dy * dy);
        const int i = static_cast<int>(d);
        if (i < kRimWidth) p.Put(ox + qx + x, oy + qy + y, kRimProfile[i]);
      }
  }
}

}  // namespace

std::shared_ptr<engine::Atlas> Ensure() {
  // The engine's atlas cache holds the built atlas; it goes with the engine.
  static std::weak_ptr<engine::Atlas> built;
  if (auto existing = built.lock()) return existing;
  std::shared_ptr<engine::Atlas> cells = engine::Atlases::Load("Atlas/Ingame/Cells");
  if (!cells || cells->GetTexture() == nullptr || cells->GetTexture()->Surface() == nullptr) {
    engine::LogError("board atlas: the recipe Atlas/Ingame/Cells did not load; cells draw as placeholders");
    return nullptr;
  }
  SDL_Surface* src = cells->GetTexture()->Surface();
  const int rows = static_cast<int>(std::size(kFeatures)) + 1;
  const int width = std::max(src->w, 16 * kTile);
  const int height = src->h + rows * kTile;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(src, nullptr, out, nullptr);
  std::vector<engine::AtlasSprite> sprites = cells->Sprites();
  Painter painter{out};
  SDL_LockSurface(out);
  auto add = [&](std::string name, int x, int y) {
    engine::AtlasSprite s;
    s.name = std::move(name);
    s.x = x;
    s.y = y;
    s.width = kTile;
    s.height = kTile;
    sprites.push_back(std::move(s));
  };
  int row = 0;
  for (const Feature& f : kFeatures) {
    const int y = src->h + row * kTile;
    // Mask 15 is never shown; its slot holds the whole-corner tile "_All".
    for (int mask = 1; mask < 15; ++mask) {
      PaintOverlay(painter, mask * kTile, y, f, mask);
      add(BFBoardSpriteNames::OverlayName(f.prefix, mask), mask * kTile, y);
    }
    PaintOverlay(painter, 0, y, f, 0);
    add(BFBoardSpriteNames::OverlayName(f.prefix, 0), 0, y);
    ++row;
  }
  const int decoY = src->h + row * kTile;
  for (int mask = 1; mask < 15; ++mask) {
    PaintDeco(painter, mask * kTile, decoY, mask);
    add(BFBoardSpriteNames::DecoName(mask), mask * kTile, decoY);
    // The part below the blocks is the main tile's shadow side; the rim draws nothing there.
    if (!BFBoardSpriteNames::DecoLowName(mask).empty()) add(BFBoardSpriteNames::DecoLowName(mask), 0, decoY);
  }
  SDL_UnlockSurface(out);
  auto atlas = std::make_shared<engine::Atlas>(std::string(kBoardCellAtlas),
                                               engine::Texture::FromSurface(out, std::string(kBoardCellAtlas)),
                                               std::move(sprites));
  engine::Atlases::Register(kBoardCellAtlas, atlas);
  built = atlas;
  return atlas;
}

void EnsureBlockAtlases() {
  static std::weak_ptr<engine::Atlas> registered;
  std::shared_ptr<engine::Atlas> blocks = engine::Atlases::Load(kBlockAtlas);
  if (blocks == nullptr || registered.lock() == blocks) return;
  for (std::string_view path : {BFBoardSpriteNames::kBlockAtlas1Path, BFBoardSpriteNames::kBlockAtlas2Path,
                                BFBoardSpriteNames::kIngameAtlasPath})
    engine::Atlases::Register(path, blocks);
  registered = blocks;
}

}  // namespace BFBoardAtlas
