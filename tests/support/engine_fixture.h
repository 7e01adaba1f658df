#pragma once
// A fresh engine per test, stepped by a manual clock.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    EngineSettings settings;
    auto clock = std::make_unique<ManualClock>(0.1);
    m_Clock = clock.get();
    settings.clock = std::move(clock);
    m_Engine = std::make_unique<Engine>(std::move(settings));
  }
  ~EngineTest() override { m_Engine.reset(); }

  Engine& engine() { return *m_Engine; }
  ManualClock& clock() { return *m_Clock; }

  std::vector<std::string> m_Log;  // for Recorders; outlives the engine's tear-down hooks
  std::unique_ptr<Engine> m_Engine;
  ManualClock* m_Clock = nullptr;
};

// Appends "<name>.<hook>" to a shared log for every hook the engine calls.
class Recorder : public Cloneable<Recorder> {
 public:
  Recorder(std::vector<std::string>* log, std::string name) : m_Log(log), m_Name(std::move(name)) {}

  std::vector<std::string>* m_Log;
  std::string m_Name;

 protected:
  void Note(const char* hook) {
    if (m_Log) m_Log->push_back(m_Name + "." + hook);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

// A component that does nothing; a host for routines and lookups.
class Plain : public Cloneable<Plain> {
 public:
  int m_Value = 0;
};

}  // namespace engine::testing
