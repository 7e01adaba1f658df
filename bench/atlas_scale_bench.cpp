// Rasterising every content atlas at the texel scales the screen sizes ask for: the first drawing
// of each (what a start-up or a scale step costs), then a step back to a scale already drawn
// (the picture cache's case).
#include "engine/render/atlas.h"
#include "engine/render/atlas_recipe.h"
#include "engine/render/texture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Recipes {
  std::vector<std::pair<std::string, std::string>> byName;
  engine::ArtSourceLoader load;
  Recipes() {
    const fs::path art = fs::path(VELMIRA_DEFAULT_CONTENT_DIR) / "art";
    for (const auto& entry : fs::recursive_directory_iterator(art / "Atlas"))
      if (entry.path().extension() == ".json")
        if (auto text = ReadFile(entry.path())) byName.emplace_back(entry.path().stem().string(), *text);
    load = [art](std::string_view source) { return ReadFile(art / std::string(source)); };
  }
};

const Recipes& Content() {
  static const Recipes recipes;
  return recipes;
}

// Arg: the texel scale in halves (1: 0.5, 2: 1, 4: 2, 6: 3).
void BM_DrawEveryAtlasAtAScale(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0)) / 2.0f;
  std::size_t texels = 0;
  for (auto _ : state) {
    texels = 0;
    for (const auto& [name, recipe] : Content().byName) {
      std::string error;
      auto atlas = engine::BuildAtlasFromRecipe(name, recipe, &error, Content().load, scale);
      if (!atlas) {
        state.SkipWithError(("atlas " + name + ": " + error).c_str());
        return;
      }
      texels += static_cast<std::size_t>(atlas->GetTexture()->Width()) * atlas->GetTexture()->Height();
    }
  }
  state.counters["atlases"] = static_cast<double>(Content().byName.size());
  state.counters["MB"] = static_cast<double>(texels * 4) / (1024.0 * 1024.0);
}
// One iteration each: later ones would come from the picture cache.
BENCHMARK(BM_DrawEveryAtlasAtAScale)->Arg(1)->Arg(2)->Arg(4)->Arg(6)->Iterations(1)->Unit(benchmark::kMillisecond);

// The window going back to a step drawn before: pictures from the cache, only packing is paid.
void BM_RedrawEveryAtlasAtAScaleDrawnBefore(benchmark::State& state) {
  std::vector<std::shared_ptr<engine::Atlas>> atlases;
  for (const auto& [name, recipe] : Content().byName)
    if (auto atlas = engine::BuildAtlasFromRecipe(name, recipe, nullptr, Content().load, 1.0f))
      atlases.push_back(atlas);
  for (auto& atlas : atlases) atlas->Rasterise(2.0f);
  float scale = 2.0f;
  for (auto _ : state) {
    scale = scale == 1.0f ? 2.0f : 1.0f;
    for (auto& atlas : atlases) atlas->Rasterise(scale);
  }
}
BENCHMARK(BM_RedrawEveryAtlasAtAScaleDrawnBefore)->Unit(benchmark::kMillisecond);

}  // namespace
