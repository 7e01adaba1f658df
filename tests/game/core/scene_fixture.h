#pragma once
// Scene switches on a fresh engine: controllers and a load process that write every hook they
// get into one trace, a manager without registered types, and a clean app environment.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/singleton_registry.h"
#include "engine/core/time.h"
#include "game/core/app_environment.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_controller.h"
#include "game/core/scene_framework_manager.h"
#include "game/core/scene_load_process.h"
#include "tests/game/core/recording_loading_screen.h"
#include "tests/support/engine_fixture.h"

using Trace = std::vector<std::string>;

// Writes "<name>.<hook>" for every hook; its load functions write "<name>.fn<i>" when they run.
class TraceController : public BFSceneControllerBase {
 public:
  TraceController(Trace* trace, std::string name) : m_Trace(trace), m_Name(std::move(name)) {}

  std::string m_Scene;               // named in TakeSceneData
  std::vector<std::string> m_Extra;  // extra scenes
  int m_Functions = 0;               // load functions it adds
  // Wall time each load function spends, by index (none past the end), and the frame each ran in.
  std::vector<double> m_FunctionSeconds;
  std::vector<std::int64_t> m_FunctionFrames;
  bool m_ReadyOnBegin = true;  // BeginLoad sets ready
  bool m_DrawnWhole = true;    // what IsDrawnWhole answers
  bool m_TraceTicks = true;    // PreTick, Tick and LateTick go into the trace
  std::shared_ptr<SceneChangeParam> m_Param;
  int m_Ticks = 0;
  int m_LateTicks = 0;
  std::vector<std::pair<int, int>> m_Progress;
  double m_LoadFinishedAt = -1.0;

  void PrepareLoad() override { Note("PrepareLoad"); }
  bool IsDrawnWhole() const override { return m_DrawnWhole; }
  void OnLoadProgress(int total, int done) override { m_Progress.emplace_back(total, done); }
  void OnLoadFinished() override {
    m_LoadFinishedAt = engine::Time::RealtimeSinceStartup();
    Note("OnLoadFinished");
  }
  engine::Routine OnScenesLoaded() override {
    Note("OnScenesLoaded");
    return BFSceneControllerBase::OnScenesLoaded();
  }
  void OnPreTick() override {
    if (m_TraceTicks) Note("PreTick");
  }
  void OnPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnQuit() override { Note("Quit"); }

 protected:
  void Reset() override { Note("Reset"); }
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override {
    Note("TakeSceneData");
    m_Param = std::move(param);
    SetSceneNames(m_Scene, m_Extra);
  }
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override {
    for (int i = 0; i < m_Functions; ++i)
      functions.Add(SceneLoadHandler(m_Name + ".fn" + std::to_string(i),
                                     [this, i](SceneLoadArgs) -> engine::Routine { return LoadFunction(i); }));
  }
  engine::Routine BeginLoad() override {
    Note("BeginLoad");
    if (m_ReadyOnBegin) SetReady(true);
    co_return;
  }
  void OnTick() override {
    ++m_Ticks;
    if (m_TraceTicks) Note("Tick");
  }
  void OnLateTick() override {
    ++m_LateTicks;
    if (m_TraceTicks) Note("LateTick");
  }
  void OnRelease() override { Note("Release"); }

 private:
  engine::Routine LoadFunction(int i) {
    Note("fn" + std::to_string(i));
    m_FunctionFrames.push_back(engine::Time::FrameCount());
    if (static_cast<std::size_t>(i) < m_FunctionSeconds.size()) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_FunctionSeconds[i]);
      while (std::chrono::steady_clock::now() < until) {
      }
    }
    co_return;
  }
  void Note(const std::string& hook) { m_Trace->push_back(m_Name + "." + hook); }

  Trace* m_Trace;
  std::string m_Name;
};

// The load process with its loading screen, also tracing its own hooks.
class TraceLoadProcess : public engine::Cloneable<TraceLoadProcess, BFSceneLoadProcess> {
 public:
  Trace* m_Trace = nullptr;
  std::vector<std::pair<int, int>> m_OwnProgress;

 protected:
  void OnLoadStart(BFSceneControllerBase& /*controller*/) override {
    if (m_Trace) m_Trace->push_back("process.OnLoadStart");
  }
  void OnLoadProgress(int total, int done) override {
    m_OwnProgress.emplace_back(total, done);
    BFSceneLoadProcess::OnLoadProgress(total, done);
  }
};

// A manager that registers nothing by itself.
class TestManager : public engine::Cloneable<TestManager, BFSceneFrameworkBaseManager> {};

class SceneTest : public engine::testing::EngineTest {
 protected:
  SceneTest() {
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
    BFLoadingScreen::SetMaker(&RecordingLoadingScreen::Make);
    for (const char* name : {"S1", "S2", "S3", "Intro", "Field", "Game"})
      engine().RegisterScene(name, [](engine::Scene&) {});
    engine().LoadScene("S1", engine::LoadSceneMode::Single);
  }
  ~SceneTest() override {
    m_Engine.reset();
    BFLoadingScreen::SetMaker({});
    BFAppEnvironment::ResetForTests();
    BFResourceCache::ResetForTests();
  }

  // A manager on a kept object, set up with a tracing load process (no switch requested yet:
  // the start scene None is not registered).
  TestManager& MakeManager() {
    engine::GameObject* object = engine::GameObject::Create("SceneFrameworkManager");
    m_Manager = object->AddComponent<TestManager>();
    m_Manager->Initialize(BFSceneType::None, nullptr, [this](engine::GameObject& o) -> engine::Component* {
      auto* p = o.AddComponent<TraceLoadProcess>();
      p->m_Trace = &m_Trace;
      return p;
    });
    return *m_Manager;
  }
  TraceLoadProcess& Process() { return *dynamic_cast<TraceLoadProcess*>(m_Manager->LoadProcess()); }
  RecordingLoadingScreen& Screen() { return *dynamic_cast<RecordingLoadingScreen*>(Process().LoadingScreen()); }

  // Registers a type whose controllers are made as described; Made(type) gives the last one
  // made while it lives (the fixture holds no share of it).
  void Register(BFSceneType type, std::string name, std::string scene, int functions = 0, bool readyOnBegin = true) {
    auto& slot = m_Made[static_cast<int>(type)];
    m_Manager->RegisterSceneType(type, [this, &slot, name, scene, functions, readyOnBegin] {
      auto c = std::make_shared<TraceController>(&m_Trace, name);
      c->m_Scene = scene;
      c->m_Functions = functions;
      c->m_ReadyOnBegin = readyOnBegin;
      slot = c;
      return std::static_pointer_cast<BFSceneControllerBase>(c);
    });
  }
  std::shared_ptr<TraceController> Made(BFSceneType type) { return m_Made[static_cast<int>(type)].lock(); }

  void Frames(int n) { engine().RunFrames(n); }
  // Runs frames until the predicate holds; fails the test after `limit` frames.
  template <class P>
  int FramesUntil(P predicate, int limit = 200) {
    for (int i = 0; i < limit; ++i) {
      if (predicate()) return i;
      engine().Tick();
    }
    ADD_FAILURE() << "condition not reached in " << limit << " frames";
    return limit;
  }
  // Entries of the trace that start with the prefix, in order.
  Trace Only(const std::string& prefix) const {
    Trace out;
    for (const std::string& s : m_Trace)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }

  Trace m_Trace;
  TestManager* m_Manager = nullptr;
  std::map<int, std::weak_ptr<TraceController>> m_Made;
};
