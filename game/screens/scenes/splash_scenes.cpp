#include "game/screens/scenes/splash_scenes.h"

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/motion/tweens.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_setup.h"
#include "game/core/app_environment.h"
#include "game/core/loading_screen.h"
#include "game/core/resolution_changer.h"
#include "game/screens/common/scene_names.h"
#include "game/screens/scenes/game_start.h"
#include "game/toolkit/boot_components.h"
#include "game/toolkit/screen_layout.h"
#include "game/toolkit/ui_template_file.h"

using namespace engine;

void BFEmptyScene::Start() {
  Engine::Current().SetTargetFrameRate(60);
  BFScreenLayout::Initialize();
  BFAppEnvironment::InitRegion();
}

void BFEmptyScene::Update() {
  if (!m_FirstFrame) return;
  BFResolutionChanger::Create();
  m_FirstFrame = false;
  StartRoutine(DelayStartNextScene());
}

Routine BFEmptyScene::DelayStartNextScene() {
  for (int32_t i = 0; i < m_NextSceneDelayFrameCount; ++i) co_await EndOfFrame{};
  SceneManager::LoadScene(m_NextSceneName, LoadSceneMode::Single);
}

void BFSplashScreen::Start() {
  if (BFScreenLayout::HasNotch()) BFAndroidWindowHelper::ApplyNotchMode();
  // The start's work (the boot, the tables, the Intro's load) runs beneath the picture: the
  // next scene opens at once, and the picture stays on top of it for its own time.
  Object::DontDestroyOnLoad(GetGameObject());
  if (GameObject* picture = m_Picture.Get()) Object::DontDestroyOnLoad(picture);
  StartRoutine(StartNextScene());
  StartRoutine(ShowThenLeave());
}

Routine BFSplashScreen::StartNextScene() {
  // The picture is drawn once before the next scene's first frame.
  co_await EndOfFrame{};
  SceneManager::LoadScene(m_NextSceneName, LoadSceneMode::Single);
}

Routine BFSplashScreen::ShowThenLeave() {
  co_await WaitForSeconds{m_StartTweenDelayTime};
  // Without a tween the splash still goes, only sooner.
  if (Tweener* tween = m_Tweener.Get()) {
    tween->PlayForward();
    co_await WaitForSeconds{tween->Duration()};
  }
  co_await WaitForSeconds{m_LoadNextSceneDelayTime};
  // A slow start may not have drawn its loading picture yet: going now would leave frames with
  // nothing in them, so the splash stays until that picture is on screen beneath it.
  for (int frames = 0; frames < MaxLoadingWaitFrames; ++frames) {
    const BFLoadingScreen* loading = BFLoadingScreen::Latest();
    if (loading == nullptr || loading->HasBeenOnScreen()) break;
    co_await NextFrame{};
  }
  co_await EndOfFrame{};
  if (GameObject* picture = m_Picture.Get()) Object::Destroy(picture);
  Object::Destroy(GetGameObject());
}

namespace {
constexpr const char* kPictureName = "Splash UI Root";

// The picture the bootstrap put up, kept across its hand-over for the splash to take.
GameObject* KeptPicture() {
  for (GameObject* root : Engine::Current().KeptScene().GetRootGameObjects())
    if (root->GetName() == kPictureName && !root->IsDestroyed()) return root;
  return nullptr;
}
}  // namespace

GameObject* BFShowSplashPicture() {
  if (GameObject* kept = KeptPicture()) return kept;
  GameObject* root = CreateUiRoot(kPictureName, BFSplashScreen::Layer);
  // Laid out for the design size; the root scales it to the screen.
  root->GetComponent<UIRoot>()->SetManualSize(BFAppEnvironment::DesignWidth(), BFAppEnvironment::DesignHeight());
  BFRegisterBootComponents();
  std::string error;
  std::shared_ptr<const bf_widgets::UiTemplateFile> file =
      bf_widgets::UiTemplateFile::Load(BFSplashScreen::TemplateFile, error);
  if (!file || !file->Build(*root, &error)) LogError("splash: {}", error);
  if (Camera* camera = root->GetComponentInChildren<Camera>(true)) camera->SetDepth(BFSplashScreen::CameraDepth);
  SetLayerRecursive(root, BFSplashScreen::Layer);
  return root;
}

BFSplashScreen* BFBuildSplashScreen() {
  GameObject* picture = BFShowSplashPicture();
  auto* splash = GameObject::Create("Splash")->AddComponent<BFSplashScreen>();
  splash->m_Picture = picture;
  // The logo's fade in is the tween the splash plays.
  if (Transform* logo = picture->GetTransform()->Find("Splash Logo"))
    splash->m_Tweener = logo->GetGameObject()->GetComponent<TweenAlpha>();
  return splash;
}

void BFRegisterStartupScenes(Engine& engine) {
  engine.RegisterScene(kBootstrapSceneName, [](Scene&) {
    auto* bootstrap = GameObject::Create("Bootstrap")->AddComponent<BFEmptyScene>();
    // A run that draws nothing has no one to show the splash to, and the splash's pauses in real
    // time would hold a fast headless run for many frames: it goes straight to the main scene.
    const bool draws = !dynamic_cast<NullRenderer*>(&Engine::Current().GetRenderer());
    bootstrap->m_NextSceneName = draws ? kSplashSceneName : kMainSceneName;
    // The bootstrap's own frames show the splash's first picture (the logo is still hidden), so
    // the window is never blank before it; the splash takes the picture over.
    if (draws) Object::DontDestroyOnLoad(BFShowSplashPicture());
  });
  engine.RegisterScene(kSplashSceneName, [](Scene&) { BFBuildSplashScreen()->m_NextSceneName = kMainSceneName; });
}
