// libFuzzer entry for atlas recipes (built with -DVELMIRA_FUZZ=ON). Any text must draw an atlas
// or be refused with a reason; an atlas drawn has every sprite, once, inside its sheet, with
// borders that fit the sprite.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/render/atlas.h"
#include "engine/render/atlas_recipe.h"
#include "engine/render/texture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::SetLogToStderr(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view recipe(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto atlas = engine::BuildAtlasFromRecipe("Fuzz", recipe, &error);
  if (!atlas) {
    if (error.empty()) std::abort();
    return 0;
  }
  const engine::Texture* sheet = atlas->GetTexture();
  if (sheet == nullptr || sheet->Surface() == nullptr) std::abort();
  std::set<std::string> names;
  for (const auto& s : atlas->Sprites()) {
    if (!names.insert(s.name).second || s.width < 1 || s.height < 1 || s.x < 0 || s.y < 0 ||
        s.x + s.width > sheet->Width() || s.y + s.height > sheet->Height())
      std::abort();
    if (s.borderLeft < 0 || s.borderRight < 0 || s.borderBottom < 0 || s.borderTop < 0 ||
        s.borderLeft + s.borderRight > s.width || s.borderBottom + s.borderTop > s.height)
      std::abort();
  }
  return 0;
}
