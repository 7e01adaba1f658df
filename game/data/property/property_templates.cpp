/*
 * Registers one template for each of the three property assets, pairing its template path with its
 * tuning file. The registered callback adds the asset component and then applies the file's text
 * to it through ApplyOverrides.
 */
#include "game/data/property/property_templates.h"

#include <string_view>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/data/property/property_overrides.h"
#include "game/data/property/skill_property_data.h"

namespace {

template <typename Asset>
void RegisterAssetTemplate(std::string_view tuningFile) {
  // The callback keeps only a view of the file name, so it must refer to storage that outlives the
  // registration, as the constants passed below do.
  engine::Resources::RegisterTemplate(Asset::kTemplatePath, [tuningFile](engine::GameObject& root) {
    Asset* asset = root.AddComponent<Asset>();
    std::optional<std::string> text = engine::Resources::LoadText(tuningFile);
    if (!text) {
      engine::LogWarning("{}: tuning file \"{}\" could not be read; the defaults stay", Asset::kTemplatePath,
                         tuningFile);
      return;
    }
    ApplyOverrides(*text, *asset);
  });
}

}  // namespace

void BFRegisterPropertyTemplates() {
  RegisterAssetTemplate<BFGamePropertyData>(kGamePropertyOverrideFile);
  RegisterAssetTemplate<BFBlockPropertyData>(kBlockPropertyOverrideFile);
  RegisterAssetTemplate<BFSkillPropertyData>(kSkillPropertyOverrideFile);
}
