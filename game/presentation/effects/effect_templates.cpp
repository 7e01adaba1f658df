// The effects' object templates are files: content/ui/effects/<kind name>.json, kinds that look
// alike sharing one under shared/ through "use". Each root carries its effect class; the code
// here only puts the root on the UI layer.
#include "engine/ui/ui_setup.h"
#include "game/presentation/effects/effect_components.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/effects/ui_small_effects.h"
#include "game/presentation/view/ui_creature_group.h"
#include "game/toolkit/ui_template_file.h"

#include <string>

void BFRegisterEffectTemplates() {
  // The creature flights make their models from these.
  BFUICreatureGroup::EnsureTemplates();
  // The clear banner makes its glow from this one.
  BFRegisterRadialEffectTemplate();
  BFRegisterEffectComponents();
  for (int k = 0; k < kEffectKindCount; ++k) {
    const auto kind = static_cast<EffectKind>(k);
    const std::string file = "ui/effects/" + std::string(EffectKindName(kind)) + ".json";
    bf_widgets::RegisterUiTemplateFile(file, EffectTemplatePath(kind),
                                       [](engine::GameObject& root) { root.SetLayer(engine::kUiLayer); });
  }
}
