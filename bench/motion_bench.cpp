// One frame of motion: 2,000 live tweens (position, scale, rotation and free values in every
// style), 50 looping clips with events and 20 particle systems of up to 200 particles each. MotionStep times the motion
// code alone; MotionFrame times whole engine frames with the same objects, frame loop included. allocs_per_frame counts
// heap allocations once warm (0 expected from the motion code).
#include "engine/core/engine.h"
#include "engine/motion/animation.h"
#include "engine/motion/particle_system.h"
#include "engine/motion/tweens.h"

#include "bench/allocation_counter.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace {

constexpr int kTweens = 2000;
constexpr int kClips = 50;
constexpr int kParticleSystems = 20;
// Used both as the manual clock's step and as the step passed by hand, so MotionStep and
// MotionFrame advance motion by the same time.
constexpr float kFrame = 1.0f / 60.0f;

// Sits on the same object as the animation to receive the clip's events. Passing the time to
// DoNotOptimize keeps the handler from being compiled down to nothing.
class Sink : public engine::Cloneable<Sink>, public engine::AnimationEventReceiver {
 public:
  bool OnAnimationEvent(const engine::AnimationEvent& e) override {
    benchmark::DoNotOptimize(e.time);
    return true;
  }
};

// Five curves drive the animated object itself and the sixth a child found by the path "Child", so
// the object needs a child of that name. The clip lasts 1 second, or 60 steps, and passes both
// events in each loop.
constexpr const char* kClip = R"({
  "wrap": "loop", "length": 1,
  "curves": [
    {"property": "localPosition.x", "keys": [[0, 0], [0.5, 40], [1, 0]]},
    {"property": "localPosition.y", "keys": [[0, 0, 0, 0], [0.5, 20, 0, 0], [1, 0, 0, 0]]},
    {"property": "localScale.x", "keys": [[0, 1], [0.25, 1.2], [0.5, 1], [1, 1]]},
    {"property": "localScale.y", "keys": [[0, 1], [0.25, 1.2], [0.5, 1], [1, 1]]},
    {"property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]]},
    {"path": "Child", "property": "localPosition.y", "keys": [[0, 0], [1, 5]]}
  ],
  "events": [{"time": 0.25, "function": "OnMiddleEndAnimationEvent"}, {"time": 0.9, "function": "OnEndAnimationEvent"}]
})";

// The vectors hold plain pointers to components of the engine's objects and own nothing. They let
// Step reach the components without going through the frame loop.
struct MotionScene {
  engine::Engine engine;
  std::vector<engine::Tweener*> tweens;
  std::vector<engine::Animation*> clips;
  std::vector<engine::ParticleSystem*> particles;

  // Static, so that it can be called while the engine member is being initialised, and by
  // IdleFrame, which has no scene.
  static engine::EngineSettings Settings() {
    engine::EngineSettings s;
    s.clock = std::make_unique<engine::ManualClock>(kFrame);
    return s;
  }

  MotionScene() : engine(Settings()) {
    // The Once entry is swapped for PingPong where the style is set, so i = 0, 1, 2 give PingPong,
    // Loop, PingPong and no tween runs out.
    const engine::TweenStyle styles[] = {engine::TweenStyle::Once, engine::TweenStyle::Loop,
                                         engine::TweenStyle::PingPong};
    const engine::TweenMethod methods[] = {engine::TweenMethod::Linear, engine::TweenMethod::EaseInOut,
                                           engine::TweenMethod::BounceOut};
    for (int i = 0; i < kTweens; ++i) {
      auto* o = engine::GameObject::Create("tweened");
      engine::Tweener* t = nullptr;
      // Four kinds of 500 tweens each. As styles go round in threes and kinds in fours, each kind
      // meets each style within 12 tweens.
      switch (i % 4) {
        case 0: {
          auto* p = o->AddComponent<engine::TweenPosition>();
          p->SetTo({100, 50, 0});
          t = p;
          break;
        }
        case 1: {
          auto* s = o->AddComponent<engine::TweenScale>();
          s->SetTo({2, 2, 1});
          t = s;
          break;
        }
        case 2: {
          auto* r = o->AddComponent<engine::TweenRotation>();
          r->SetTo({0, 0, 180});
          t = r;
          break;
        }
        default: {
          auto* f = o->AddComponent<engine::TweenFloat>();
          f->SetTo(1);
          t = f;
          break;
        }
      }
      // Once tweens restart from their end callback, so every tween stays live.
      t->SetStyle(styles[i % 3] == engine::TweenStyle::Once ? engine::TweenStyle::PingPong : styles[i % 3]);
      // Shares its index with the style, so Loop tweens, for one, are all EaseInOut.
      t->SetMethod(methods[i % 3]);
      // From 0.5 to 0.999 seconds, which spreads the turning points over many frames instead of
      // having them all fall in one.
      t->SetDuration(0.5f + 0.001f * static_cast<float>(i % 500));
      // One tween in three, 667 in all, also evaluates a curve; it overshoots to 1.1 at 0.7 before
      // settling at 1.
      if (i % 3 == 0) t->SetCurve(engine::AnimationCurve{{0, 0, 0, 0}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
      tweens.push_back(t);
    }
    // Parsed once and shared by all 50 animations.
    auto clip = engine::AnimationClip::Parse(kClip, "bench");
    for (int i = 0; i < kClips; ++i) {
      auto* o = engine::GameObject::Create("animated");
      o->CreateChild("Child");
      o->AddComponent<Sink>();
      auto* a = o->AddComponent<engine::Animation>();
      a->AddClip(clip, "loop");
      a->Play("loop");
      // Start times run from 0 to 0.637 seconds, so the clips don't wrap or raise their events in
      // the same frame.
      a->GetState("loop")->SetTime(0.013f * static_cast<float>(i));
      clips.push_back(a);
    }
    for (int i = 0; i < kParticleSystems; ++i) {
      auto* p = engine::GameObject::Create("particles")->AddComponent<engine::ParticleSystem>();
      p->SetMaxParticles(200);
      p->SetRateOverTime(150);
      // At 150 new particles a second, lifetimes of 1 to 1.5 seconds would keep 150 to 225 alive,
      // which is around the cap of 200.
      p->SetStartLifetime({1.0f, 1.5f});
      p->SetShape(engine::ParticleShape::Sphere, 2);
      p->SetStartColor(engine::ParticleColor::Between(engine::Color::Red(), engine::Color::Yellow()));
      p->SetColorOverLifetime(engine::Gradient({}, {{1, 0}, {0, 1}}));
      p->SetTextureSheet(4, 4, 2);
      p->SetPrewarm(true);
      p->Play();
      particles.push_back(p);
    }
  }

  // Steps the components directly; the engine's clock does not move.
  void Step() {
    for (auto* t : tweens) t->Step(kFrame);
    for (auto* a : clips) a->Step(kFrame);
    for (auto* p : particles) p->Step(kFrame);
  }
};

void MotionStep(benchmark::State& state) {
  MotionScene scene;
  for (int i = 0; i < 120; ++i) scene.Step();  // warm: every clip bound, every event passed once
  std::int64_t before = bench_alloc::Count();
  std::int64_t frames = 0;
  for (auto _ : state) {
    scene.Step();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(std::max<std::int64_t>(frames, 1));
  // An item is one stepped component, 2,070 a frame.
  state.SetItemsProcessed(frames * (kTweens + kClips + kParticleSystems));
}
BENCHMARK(MotionStep)->Unit(benchmark::kMicrosecond);

void MotionFrame(benchmark::State& state) {
  MotionScene scene;
  // Two seconds of clock time: two whole loops of the clip, and at least two durations of even the
  // longest tween.
  scene.engine.RunFrames(120);
  std::int64_t before = bench_alloc::Count();
  std::int64_t frames = 0;
  for (auto _ : state) {
    // Tick alone drives the motion here. Calling Step as well would advance everything twice a
    // frame.
    scene.engine.Tick();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(MotionFrame)->Unit(benchmark::kMicrosecond);

// The same number of objects and components doing nothing: what the frame loop itself costs,
// to set MotionFrame against.
class Idle : public engine::Cloneable<Idle> {
 protected:
  // Overridden although empty, so that the frame loop has an update to call on each idle
  // component.
  void Update() override {}
};

void IdleFrame(benchmark::State& state) {
  engine::Engine engine(MotionScene::Settings());
  for (int i = 0; i < kTweens + kClips + kParticleSystems; ++i)
    engine::GameObject::Create("idle")->AddComponent<Idle>();
  // Brings the total to 2,120 objects with one component each. The motion scene has as many of
  // both: its 50 "Child" objects carry no added component, while its 50 animated objects carry
  // two.
  for (int i = 0; i < kClips; ++i) engine::GameObject::Create("idle")->AddComponent<Idle>();  // the clips' receivers
  engine.RunFrames(120);
  std::int64_t before = bench_alloc::Count();
  std::int64_t frames = 0;
  for (auto _ : state) {
    engine.Tick();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench_alloc::Count() - before) / static_cast<double>(std::max<std::int64_t>(frames, 1));
}
BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
