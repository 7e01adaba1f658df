#pragma once
// The two small scenes a run opens before the main scene: the bootstrap scene fixes the frame rate
// and the one-time screen and region set-up, then hands over a few frames later, its frames showing
// the splash's picture already; the splash hands over to the main scene at once and shows the logo
// over the start for a moment.
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Engine;
class Tweener;
}  // namespace engine

class BFEmptyScene : public engine::Cloneable<BFEmptyScene> {
 public:
  std::string m_NextSceneName;
  int32_t m_NextSceneDelayFrameCount = 5;

  void Start() override;
  void Update() override;

 private:
  engine::Routine DelayStartNextScene();
  bool m_FirstFrame = true;
};

// The splash opens the next scene at once and stays drawn over it for its pause, the logo's
// fade-in and its pause after; then it goes with its picture, once the start's loading picture is on screen. Its
// picture is on a layer of its own, which only its camera sees, and that camera draws after every other one: nothing
// of the start covers it.
class BFSplashScreen : public engine::Cloneable<BFSplashScreen> {
 public:
  static constexpr const char* TemplateFile = "ui/boot/splash.json";
  static constexpr int Layer = 6;
  static constexpr float CameraDepth = 1000.0f;
  // However slow the start, the splash goes after this many frames more.
  static constexpr int MaxLoadingWaitFrames = 600;

  engine::Ref<engine::Tweener> m_Tweener;
  // The picture it shows and takes away when it goes.
  engine::Ref<engine::GameObject> m_Picture;
  std::string m_NextSceneName;
  float m_StartTweenDelayTime = 0.2f;
  float m_LoadNextSceneDelayTime = 0.2f;

  void Start() override;

 private:
  engine::Routine StartNextScene();
  engine::Routine ShowThenLeave();
};

// The splash's picture (a UI root with the logo, hidden, and its fade-in tween) on the splash's
// own layer and camera: the one kept from the bootstrap when there is one, else a new one in the
// scene being loaded.
engine::GameObject* BFShowSplashPicture();
// The splash in the scene being loaded, over that picture; it holds the logo's tween.
BFSplashScreen* BFBuildSplashScreen();

// Registers the bootstrap scene (handing over to the splash, or to the main scene in a run that
// draws nothing) and the splash (handing over to the main scene).
void BFRegisterStartupScenes(engine::Engine& engine);
