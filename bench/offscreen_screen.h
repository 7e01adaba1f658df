#pragma once
// An engine drawing its UI into an offscreen frame on a 60 Hz manual clock, with one scene of
// the given name loaded: what the drawing benchmarks build their screens in.
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/sdl_renderer.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_setup.h"

namespace bench_screen {

inline std::unique_ptr<engine::Engine> OffscreenEngine(const char* scene, engine::SdlRenderer** renderer) {
  engine::EngineSettings settings;
  settings.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
  std::string message;
  auto r = engine::SdlRenderer::Create({engine::SdlTarget::Offscreen}, &message);
  r->SetFrameSource(engine::CollectUiDrawList);
  *renderer = r.get();
  settings.renderer = std::move(r);
  auto made = std::make_unique<engine::Engine>(std::move(settings));
  made->RegisterScene(scene, [](engine::Scene&) {});
  made->LoadScene(scene, engine::LoadSceneMode::Single);
  return made;
}

// Puts what the screen built on the UI layer.
inline void ToUiLayer(engine::Engine& e) { engine::SetLayerRecursive(e.GetActiveScene()->RootAt(0), engine::kUiLayer); }

}  // namespace bench_screen
