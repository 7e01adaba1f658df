#pragma once
// The game's screens over a fresh engine without a window: a 360 x 640 screen drawn offscreen
// (the UI at the 720 x 1280 design size), a manual clock of 60 frames a second, the game
// registered, the boot's screens (UI root, popups, message bus), the input stack and locker, and
// the scene framework with nothing loaded. What the frame writer of velmira-stage and the tests
// that play a scene by touches stand on. The scene controllers it enters are registered by the
// function handed over, which runs before the framework starts (the framework takes the catalog
// then).
#include <filesystem>
#include <functional>
#include <memory>

namespace engine {
class Engine;
class SdlRenderer;
}  // namespace engine
class BFSceneFrameworkManager;

class BFOffscreenScreens {
 public:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  // An empty content root is the engine's own.
  explicit BFOffscreenScreens(const std::filesystem::path& contentRoot,
                              const std::function<void()>& registerScenes = {});
  ~BFOffscreenScreens();
  BFOffscreenScreens(const BFOffscreenScreens&) = delete;
  BFOffscreenScreens& operator=(const BFOffscreenScreens&) = delete;

  // False when no offscreen renderer could be made (nothing else is then set up).
  bool IsReady() const { return m_Engine != nullptr; }
  engine::Engine& Engine() { return *m_Engine; }
  BFSceneFrameworkManager* Manager() const { return m_Manager; }
  engine::SdlRenderer* Renderer() const { return m_Renderer; }

 private:
  std::unique_ptr<engine::Engine> m_Engine;
  engine::SdlRenderer* m_Renderer = nullptr;
  BFSceneFrameworkManager* m_Manager = nullptr;
};
