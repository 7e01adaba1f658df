// Frame time of the renderers drawn beside the toolkit's widgets, offscreen at 720 x 1280:
// 200 lines of 16 points, 100 textured and vertex-coloured meshes of 24 triangles and 20 rigs of
// 3 parts on their animators, and the allocations one warm frame makes (it should make none).
#include "engine/core/device.h"
#include "engine/core/engine.h"
#include "engine/motion/animator.h"
#include "engine/render/atlas.h"
#include "engine/render/sdl_renderer.h"
#include "engine/renderers/line_renderer.h"
#include "engine/renderers/mesh_renderer.h"
#include "engine/renderers/skinned_rig.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_setup.h"

#include "bench/allocation_counter.h"
#include "bench/offscreen_screen.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

namespace {
using namespace engine;

// Builds one screen of lines, meshes and rigs, then times Engine::Tick over it, one tick per
// iteration. The constructor's order matters: the engine loads its scene first, Build hangs
// everything under one UI root, and ToUiLayer then walks that finished tree from the scene's first
// root. The benchmark reads the quads through the renderer pointer and takes allocations as the
// difference of two counts around the timed loop.
struct RendererScreen {
  std::unique_ptr<Engine> engine;
  // Borrowed: the engine owns the renderer, so this is valid only while engine lives.
  SdlRenderer* renderer = nullptr;

  RendererScreen() {
    engine = bench_screen::OffscreenEngine("renderers", &renderer);
    Build();
    bench_screen::ToUiLayer(*engine);
  }

  void Build() {
    GameObject* root = CreateUiRoot();
    auto atlas = Atlases::Load("Atlas/UI/Common");
    for (int i = 0; i < 200; ++i) {
      GameObject* o = root->CreateChild("line");
      o->GetTransform()->SetLocalPosition({0, -600.0f + i * 6.0f, 0});
      auto* line = o->AddComponent<LineRenderer>();
      std::vector<Vector3> points;
      // x runs from -340 to 335 in steps of 45; the i * 0.3 phase gives neighbouring lines
      // different curves.
      for (int k = 0; k < 16; ++k) points.push_back({-340.0f + k * 45.0f, 20.0f * std::sin(k + i * 0.3f), 0});
      line->SetPositions(points);
      line->SetWidth(2, 8);
      line->SetColors(Color(1, 1, 0, 1), Color(1, 0, 0, 0.5f));
    }
    Mesh fan;
    fan.vertices.push_back({0, 0, 0});
    fan.uvs.push_back({0.5f, 0.5f});
    fan.colors.push_back(Color::White());
    for (int k = 0; k < 24; ++k) {
      float a = 2.0f * Mathf::PI * static_cast<float>(k) / 24.0f;
      fan.vertices.push_back({30 * std::cos(a), 30 * std::sin(a), 0});
      // Fits the circle into the unit UV square: k = 0 maps to (1, 0.5) and k = 6 to (0.5, 1).
      fan.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
      fan.colors.push_back(Color(0.5f, 0.8f, 1, 1));
      // Vertex 0 is the centre and rim point k is vertex 1 + k. The modulo closes the fan: k = 23
      // gives 0, 24, 1, where a plain k + 2 would index past the 25 vertices.
      fan.triangles.insert(fan.triangles.end(), {0, 1 + k, 1 + (k + 1) % 24});
    }
    for (int i = 0; i < 100; ++i) {
      GameObject* o = root->CreateChild("mesh");
      // Ten by ten at 70 apart, from -315 to 315; fans 60 across leave gaps of 10.
      o->GetTransform()->SetLocalPosition({-315.0f + (i % 10) * 70.0f, -315.0f + (i / 10) * 70.0f, 0});
      auto* mesh = o->AddComponent<MeshRenderer>();
      mesh->SetMesh(fan);
      mesh->SetAtlas(atlas);
      mesh->SetSpriteName("icon_star");
    }
    auto controller = LoadAnimatorController("Animation/Rig/rig");
    for (int i = 0; i < 20; ++i) {
      GameObject* o = root->CreateChild("rig");
      o->GetTransform()->SetLocalPosition({-300.0f + (i % 5) * 150.0f, 400.0f + (i / 5) * 120.0f, 0});
      auto* rig = o->AddComponent<SkinnedRig>();
      rig->SetAtlas(atlas);
      GameObject* body = rig->AddBone("Body", nullptr, {0, 0, 0});
      rig->AddPart(body, "button_green", 50, 64, 1);
      rig->AddPart(rig->AddBone("Head", body, {0, 44, 0}), "icon_heart", 44, 44, 2);
      rig->AddPart(rig->AddBone("Arm", body, {24, 16, 0}), "bar_fill", 12, 40, 0);
      auto* animator = o->AddComponent<Animator>();
      animator->SetController(controller);
      animator->SetInteger("mode", i % 2);
    }
  }
};

void BM_DrawRenderers(benchmark::State& state) {
  Device::ResetForTests();
  RendererScreen screen;
  for (int i = 0; i < 5; ++i) screen.engine->Tick();  // warm: atlases, pools and buffers
  if (const char* shot = std::getenv("VELMIRA_BENCH_SCREENSHOT")) screen.renderer->SaveFrame(shot, nullptr);
  std::int64_t before = bench_alloc::Count();
  std::int64_t frames = 0;
  for (auto _ : state) {
    screen.engine->Tick();
    ++frames;
  }
  // Read before the counters are filled, because inserting into their map allocates too.
  std::int64_t allocations = bench_alloc::Count() - before;
  state.counters["quads"] = static_cast<double>(screen.renderer->LastDrawList().Quads().size());
  // -1 marks a run without counting, so it can't be mistaken for a true 0; 30 allocations over 10
  // frames read as 3.
  state.counters["allocs_per_frame"] = !bench_alloc::Counting() ? -1.0
                                       : frames                 ? static_cast<double>(allocations) / frames
                                                                : 0;
}
BENCHMARK(BM_DrawRenderers)->Unit(benchmark::kMillisecond);

}  // namespace
