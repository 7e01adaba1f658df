#pragma once
// Engine: the one context that owns the scenes and their objects, the clock, the renderer,
// the resources and the routines. The app and every test create one; Engine::Current() is what
// the static helpers (Time, SceneManager, Resources, Object::Destroy) use. Only one exists at a
// time, and nothing of it outlives it: its tear-down also empties the SingletonRegistry.
//
// One frame (Tick), in this order:
//   loads requested asynchronously on an earlier frame complete
//   input hook
//   the screen's size applied (ApplyScreenSize) when it changed
//   Start of components not yet started, then Update
//   routines waiting for the next frame, seconds, or a predicate
//   LateUpdate
//   render
//   routines waiting for the end of the frame
//   delayed destroys fall due; everything marked destroyed is freed
// Start, Update and LateUpdate go to the components in the order they woke. Whatever the
// outside code a frame calls throws (input hook, renderer, a load, a hook) is logged and the
// frame goes on; should anything still escape a frame, the next Tick runs normally.
#include "engine/core/game_object.h"
#include "engine/core/renderer.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Prefs;

enum class FramePhase { Idle, Input, Update, AfterUpdate, LateUpdate, Render, EndOfFrame, Destroy };

struct EngineSettings {
  std::unique_ptr<Clock> clock;        // default: RealClock
  std::unique_ptr<Renderer> renderer;  // default: NullRenderer
  std::filesystem::path contentRoot = VELMIRA_DEFAULT_CONTENT_DIR;
  float maximumDeltaTime = 1.0f / 3.0f;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Throws std::logic_error when there is no engine.
  static Engine& Current();
  static Engine* TryCurrent();

  void Tick();
  void RunFrames(int frames);

  void RequestQuit() { m_QuitRequested = true; }
  bool IsQuitRequested() const { return m_QuitRequested; }
  // OnApplicationPause(paused) to every awake component on an active object; repeats ignored.
  void SetApplicationPause(bool paused);
  bool IsApplicationPaused() const { return m_Paused; }
  // OnApplicationQuit to every awake component, once.
  void ApplicationQuit();

  void SetInputHook(std::function<void()> hook) { m_InputHook = std::move(hook); }

  // The one place a new screen size takes effect. Whatever changed it (the window was resized,
  // an input script's resize, a resolution change) went through Device::SetResolution; once a
  // frame, after the input hook, this compares Device's size with the one last applied and, when
  // it differs, runs the screen-size hooks in the order they were added (layouts re-run from
  // there). Also callable directly, to apply a size at once.
  using ScreenSizeHook = std::function<void(int width, int height)>;
  int AddScreenSizeHook(ScreenSizeHook hook);
  void RemoveScreenSizeHook(int id);
  void ApplyScreenSize();
  // The size the hooks last saw; 0 x 0 before the first frame.
  int AppliedScreenWidth() const { return m_AppliedWidth; }
  int AppliedScreenHeight() const { return m_AppliedHeight; }

  // Frames per second the play loop paces itself to; 0 or less: as fast as it can.
  int TargetFrameRate() const { return m_TargetFrameRate; }
  void SetTargetFrameRate(int fps) { m_TargetFrameRate = fps; }

  Clock& GetClock() { return *m_Clock; }
  Renderer& GetRenderer() { return *m_Renderer; }
  ResourceStore& GetResources() { return m_Resources; }
  // The preference store of this engine's run (see Prefs::Current()); made on first use.
  std::unique_ptr<Prefs>& PrefsSlot() { return m_Prefs; }
  RoutineScheduler& GetRoutines() { return m_Routines; }
  FramePhase Phase() const { return m_Phase; }

  // Time values (also through Time::).
  float DeltaTime() const { return m_DeltaTime; }
  float UnscaledDeltaTime() const { return m_UnscaledDeltaTime; }
  float SmoothDeltaTime() const { return m_SmoothDeltaTime; }
  float TimeScale() const { return m_TimeScale; }
  void SetTimeScale(float scale);
  float MaximumDeltaTime() const { return m_MaximumDeltaTime; }
  void SetMaximumDeltaTime(float seconds);
  double ScaledTime() const { return m_Time; }
  double UnscaledTime() const { return m_UnscaledTime; }
  double RealtimeSinceStartup() const { return m_Clock->Now(); }
  std::int64_t FrameCount() const { return m_FrameCount; }

  // Scenes (also through SceneManager::).
  void RegisterScene(std::string name, SceneBuilder builder);
  bool IsSceneRegistered(std::string_view name) const;
  bool LoadScene(std::string_view name, LoadSceneMode mode);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  bool UnloadScene(std::string_view name);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  Scene* GetActiveScene() const { return m_ActiveScene; }
  bool SetActiveScene(Scene* scene);
  Scene* GetSceneByName(std::string_view name) const;
  std::vector<Scene*> LoadedScenes() const;
  // The kept scene, then every loaded scene, without allocating (for walks made every frame).
  template <typename F>
  void ForEachScene(F&& f) const {
    f(*m_KeptScene);
    for (auto& s : m_Scenes)
      if (s->IsLoaded()) f(*s);
  }
  // Where objects kept across scene loads live.
  Scene& KeptScene() { return *m_KeptScene; }
  // Where GameObject::Create puts a new root: the scene being built, else the active one.
  Scene& CreationScene();

  // Objects (also through Object::).
  void Destroy(Object* target, float delaySeconds);
  void DestroyImmediate(Object* target);
  void DontDestroyOnLoad(Object* target);
  // Live objects (not marked destroyed) in every scene, kept ones included.
  std::size_t CountObjects() const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Object;

  // A component, or an object with its tree, kept with its life state so that it is never
  // touched once freed.
  template <typename T>
  struct Tracked {
    T* target;
    std::shared_ptr<const LifeState> life;
  };

  void RunStartAndUpdate();
  void RunLateUpdate();
  void RunDestruction();
  void ProcessDelayedDestroys();
  void DetachMarked(std::vector<std::unique_ptr<GameObject>>& objects,
                    std::vector<std::unique_ptr<Component>>& components);
  void RunDestroyHooks(GameObject& object);
  void RunDestroyHooks(Component& component);
  void FreeEverything();
  std::vector<Ref<Component>> CollectComponents(bool activeOnly) const;
  std::vector<Scene*> AllScenes() const;  // kept scene first, then loaded scenes
  void SendActivationHooks(const std::vector<Ref<GameObject>>& changed);
  // Marks the tree (or the component) destroyed and notes it for the end of the frame.
  void MarkForDestruction(GameObject& object);
  void MarkForDestruction(Component& component);
  void MarkTree(GameObject& object);
  void MarkComponent(Component& component);
  // A component that has just woken joins the per-frame lists.
  void NoteAwoken(Component& component);
  std::int64_t NextInstanceId() { return m_NextInstanceId++; }
  Scene* AddScene(std::string name);
  GameObject* InstantiateImpl(const GameObject* original, Transform* parent, bool worldPositionStays,
                              const Vector3* position, const Quaternion* rotation);
  void CompletePendingScenes();
  bool DoLoadScene(const std::string& name, LoadSceneMode mode);
  bool DoUnloadScene(Scene* scene);

  std::unique_ptr<Clock> m_Clock;
  std::unique_ptr<Renderer> m_Renderer;
  ResourceStore m_Resources;
  RoutineScheduler m_Routines;
  std::function<void()> m_InputHook;
  std::vector<std::pair<int, ScreenSizeHook>> m_ScreenSizeHooks;
  int m_NextScreenSizeHook = 1;
  int m_AppliedWidth = 0;
  int m_AppliedHeight = 0;

  FramePhase m_Phase = FramePhase::Idle;
  bool m_QuitRequested = false;
  bool m_Paused = false;
  bool m_QuitSent = false;
  bool m_InTick = false;
  std::int64_t m_NextInstanceId = 1;
  std::unique_ptr<Prefs> m_Prefs;
  int m_TargetFrameRate = 60;

  float m_DeltaTime = 0.0f;
  float m_UnscaledDeltaTime = 0.0f;
  float m_SmoothDeltaTime = 0.0f;
  float m_TimeScale = 1.0f;
  float m_MaximumDeltaTime;
  double m_Time = 0.0;
  double m_UnscaledTime = 0.0;
  double m_LastNow = 0.0;
  std::int64_t m_FrameCount = 0;

  std::map<std::string, SceneBuilder, std::less<>> m_SceneBuilders;
  std::unique_ptr<Scene> m_KeptScene;
  std::vector<std::unique_ptr<Scene>> m_Scenes;  // loaded, and unloaded ones until freed
  Scene* m_ActiveScene = nullptr;
  Scene* m_BuildingScene = nullptr;
  int m_NextSceneHandle = 1;
  std::vector<std::function<void()>> m_PendingSceneOps;

  struct DelayedDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<DelayedDestroy> m_DelayedDestroys;
  // Marked since the last destruction pass: trees by their top object, and components of
  // objects that stay.
  std::vector<Tracked<GameObject>> m_MarkedObjects;
  std::vector<Tracked<Component>> m_MarkedComponents;
  // Awake components that may still need Start, Update or LateUpdate. A component leaves a
  // list when it is freed, once started, or when its hook turns out not to be overridden.
  std::vector<Tracked<Component>> m_Starting;
  std::vector<Tracked<Component>> m_Updating;
  std::vector<Tracked<Component>> m_LateUpdating;
};

}  // namespace engine
