/*
 * Runs the frame loop and owns the scenes and their object trees, through activation, cloning and
 * destruction. Tick takes each frame through its phases in a fixed order: pending loads and input,
 * Start and Update, routines, LateUpdate, rendering, destruction. Destroying is split in two:
 * marking flips a flag in a life record at once, while hooks and freeing wait for the frame's last
 * phase, except in DestroyImmediate. Hooks run game code that may change the trees in mid-walk, so
 * loops that call them work on copies, refs or fixed lengths and test each entry again before use.
 */
#include "engine/core/engine.h"

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "engine/core/scratch_stack.h"
#include "engine/core/singleton_registry.h"
#include "engine/core/unlisted_refs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace engine {
namespace {
Engine* g_Current = nullptr;
constexpr int kMaxDestroyPasses = 8;  // hooks that destroy more are handled in later passes

// Moves the marked entries of an owner's list to `out` in one pass, keeping the others' order.
template <typename T>
void TakeMarked(std::vector<std::unique_ptr<T>>& list, std::vector<std::unique_ptr<T>>& out) {
  // `keep` is the next slot to fill. With A, B, C, D where B and D are marked, B and D move to
  // `out`, C moves into slot 1, and the erase drops the two emptied slots at the end.
  auto keep = list.begin();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if ((*it)->IsDestroyed()) {
      out.push_back(std::move(*it));
    } else {
      if (keep != it) *keep = std::move(*it);
      ++keep;
    }
  }
  list.erase(keep, list.end());
}

// Drops the entries of components freed, marked destroyed, or matching `drop`.
template <typename Entry, typename Drop>
void Prune(std::vector<Entry>& list, Drop drop) {
  // The life record is tested first because the target may already be freed; the short circuit
  // then keeps `drop` from touching it.
  std::erase_if(list, [&](const Entry& e) { return e.life->destroyed || drop(*e.target); });
}
}  // namespace

Engine::Engine(EngineSettings settings)
    : m_Clock(settings.clock ? std::move(settings.clock) : std::make_unique<RealClock>()),
      m_Renderer(settings.renderer ? std::move(settings.renderer) : std::make_unique<NullRenderer>()),
      m_Resources(std::move(settings.contentRoot)),
      m_MaximumDeltaTime(settings.maximumDeltaTime) {
  // A throw here leaves g_Current on the first engine, as the destructor does not run for an
  // object whose constructor failed.
  if (g_Current) throw std::logic_error("an engine already exists");
  g_Current = this;
  // Starting from the present time makes the first frame's delta count from construction, not from
  // the clock's zero.
  m_LastNow = m_Clock->Now();
  // The kept scene lives outside m_Scenes, so LoadedScenes and GetSceneByName do not find it and a
  // Single load does not unload it.
  m_KeptScene = std::make_unique<Scene>("DontDestroyOnLoad", 0);
  m_ActiveScene = AddScene("Untitled");
}

Engine::~Engine() {
  // Program-wide instances go first, while everything they may point into is still alive.
  SingletonRegistry::Get().Clear();
  m_Routines.Clear();
  FreeEverything();
  // Cleared a second time because hooks run by FreeEverything may have started new routines.
  m_Routines.Clear();
  m_Resources.UnloadAll();
  m_Scenes.clear();
  m_KeptScene.reset();
  m_Prefs.reset();  // unsaved values go with the run, as when the process ends
  // Reset last, so hooks that run during the teardown can still reach the engine through
  // Current().
  g_Current = nullptr;
}

Engine& Engine::Current() {
  if (!g_Current) throw std::logic_error("no engine: create an engine::Engine first");
  return *g_Current;
}

Engine* Engine::TryCurrent() { return g_Current; }

// ---- frame loop ------------------------------------------------------------------------

int Engine::AddScreenSizeHook(ScreenSizeHook hook) {
  // Ids count up and are not reused, so removing with an old id cannot hit a newer hook.
  const int id = m_NextScreenSizeHook++;
  m_ScreenSizeHooks.emplace_back(id, std::move(hook));
  return id;
}

void Engine::RemoveScreenSizeHook(int id) {
  std::erase_if(m_ScreenSizeHooks, [id](const auto& h) { return h.first == id; });
}

void Engine::ApplyScreenSize() {
  const int w = Device::ScreenWidth(), h = Device::ScreenHeight();
  if (w == m_AppliedWidth && h == m_AppliedHeight) return;
  // An applied width of 0 means no size was applied yet: the hooks are told, but nothing is
  // logged. A hook added after that hears nothing until the size next changes.
  const bool first = m_AppliedWidth == 0;
  m_AppliedWidth = w;
  m_AppliedHeight = h;
  if (!first) LogInfo("screen size now {}x{}", w, h);
  // A copy: a hook may add or remove hooks.
  auto hooks = m_ScreenSizeHooks;
  for (auto& entry : hooks) {
    auto& hook = entry.second;
    if (hook) detail::GuardCall("a screen-size hook", [&] { hook(w, h); });
  }
}

void Engine::Tick() {
  if (m_InTick) {
    LogError("Tick called from inside a frame; ignored");
    return;
  }
  m_InTick = true;
  // Restores the idle state however the frame ends, so one failure cannot stop every later frame.
  struct FrameGuard {
    Engine& engine;
    ~FrameGuard() {
      engine.m_Phase = FramePhase::Idle;
      engine.m_InTick = false;
    }
  } guard{*this};
  m_Clock->BeginFrame();
  double now = m_Clock->Now();
  // A clock that steps back gives a delta of 0, not a negative one.
  double raw = std::max(0.0, now - m_LastNow);
  m_LastNow = now;
  ++m_FrameCount;
  m_UnscaledDeltaTime = static_cast<float>(raw);
  // The cap comes before the scale: a frame of 0.5 s with a cap of 0.1 and a scale of 2 gives 0.2,
  // while the unscaled delta stays 0.5. Scaled time therefore falls behind real time after a long
  // frame.
  m_DeltaTime = std::min(m_UnscaledDeltaTime, m_MaximumDeltaTime) * m_TimeScale;
  m_Time += m_DeltaTime;
  m_UnscaledTime += raw;
  // Moves a fifth of the way towards the new delta: from 0.020, a frame of 0.030 gives 0.022. The
  // first frame sets the value outright, as there is nothing to smooth from.
  m_SmoothDeltaTime = m_FrameCount == 1 ? m_DeltaTime : m_SmoothDeltaTime + 0.2f * (m_DeltaTime - m_SmoothDeltaTime);

  m_Phase = FramePhase::Input;
  // Finished before Update, so what a scene builder wakes here can run Start and Update in this
  // same frame.
  m_Resources.CompletePending();
  CompletePendingScenes();
  if (m_InputHook) detail::GuardCall("the input hook", [&] { m_InputHook(); });
  ApplyScreenSize();

  m_Phase = FramePhase::Update;
  RunStartAndUpdate();

  m_Phase = FramePhase::AfterUpdate;
  m_Routines.ResumeAfterUpdate();

  m_Phase = FramePhase::LateUpdate;
  RunLateUpdate();

  m_Phase = FramePhase::Render;
  detail::GuardCall("the renderer", [&] { m_Renderer->Render(*this); });

  m_Phase = FramePhase::EndOfFrame;
  m_Routines.ResumeEndOfFrame();

  m_Phase = FramePhase::Destroy;
  RunDestruction();
  m_Routines.Collect();
}

void Engine::RunFrames(int frames) {
  // The quit request is read between frames, so a frame that asks to quit still runs to its end.
  for (int i = 0; i < frames && !m_QuitRequested; ++i) Tick();
}

std::vector<Scene*> Engine::AllScenes() const {
  // Kept scene first, then the others in the order they were added. Unloaded scenes still waiting
  // for RunDestruction are included.
  std::vector<Scene*> out{m_KeptScene.get()};
  for (auto& s : m_Scenes) out.push_back(s.get());
  return out;
}

std::vector<Ref<Component>> Engine::CollectComponents(bool activeOnly) const {
  std::vector<Ref<Component>> out;
  std::vector<GameObject*> stack;
  for (Scene* scene : AllScenes()) {
    // Depth first, parents before children. Pushing in reverse makes the stack give entries back
    // in list order: for A with children B and C, C then B are pushed, so B and its subtree come
    // before C.
    for (auto it = scene->m_Roots.rbegin(); it != scene->m_Roots.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Skipping an object skips its whole subtree, since its children are never pushed.
      if (o->IsDestroyed() || (activeOnly && !o->m_ActiveInHierarchy)) continue;
      for (auto& c : o->m_Components)
        if (!c->IsDestroyed()) out.emplace_back(c.get());
      for (auto it = o->m_Children.rbegin(); it != o->m_Children.rend(); ++it) stack.push_back(it->get());
    }
  }
  return out;
}

void Engine::NoteAwoken(Component& component) {
  // The entry shares the life record, so the lists can tell that a component is gone without
  // touching it. One call per component, made as it wakes, sets its place in all three lists.
  Tracked<Component> entry{&component, component.m_Life};
  m_Starting.push_back(entry);
  m_Updating.push_back(entry);
  m_LateUpdating.push_back(std::move(entry));
}

// Each list is walked up to its length at the start: what wakes meanwhile waits for the next frame.
void Engine::RunStartAndUpdate() {
  // A woken component that is disabled or inactive stays listed until it can start; started ones
  // are dropped here in the next frame.
  Prune(m_Starting, [](const Component& c) { return c.m_Started; });
  // Walked by index because Start may wake components, which appends to this list and can move its
  // storage.
  for (std::size_t i = 0, n = m_Starting.size(); i < n; ++i) {
    if (m_Starting[i].life->destroyed) continue;
    Component* c = m_Starting[i].target;
    if (c->m_Started || !c->m_Awoken || !c->m_Enabled || !c->m_GameObject->m_ActiveInHierarchy) continue;
    // Set before the call, so a Start that fails is not run again next frame.
    c->m_Started = true;
    detail::GuardHook(*c, "Start", [&] { c->Start(); });
  }
  Prune(m_Updating, [](const Component& c) { return c.m_NoUpdate; });
  for (std::size_t i = 0, n = m_Updating.size(); i < n; ++i) {
    if (m_Updating[i].life->destroyed) continue;
    Component* c = m_Updating[i].target;
    // Components woken by a Start above are already in this list but not yet started, so this test
    // holds them back until next frame.
    if (!c->m_Started || !c->m_Enabled || !c->m_GameObject->m_ActiveInHierarchy) continue;
    detail::GuardHook(*c, "Update", [&] { c->Update(); });
  }
}

void Engine::RunLateUpdate() {
  Prune(m_LateUpdating, [](const Component& c) { return c.m_NoLateUpdate; });
  for (std::size_t i = 0, n = m_LateUpdating.size(); i < n; ++i) {
    if (m_LateUpdating[i].life->destroyed) continue;
    Component* c = m_LateUpdating[i].target;
    // Enabled and active are read afresh, so a component switched off during this frame's Update
    // gets no LateUpdate.
    if (!c->m_Started || !c->m_Enabled || !c->m_GameObject->m_ActiveInHierarchy) continue;
    detail::GuardHook(*c, "LateUpdate", [&] { c->LateUpdate(); });
  }
}

void Engine::SetApplicationPause(bool paused) {
  if (paused == m_Paused) return;
  // Stored before the hooks run, so a hook that asks for the same state again returns at once.
  m_Paused = paused;
  for (auto& ref : CollectComponents(true)) {
    // Looked up again for each entry, as an earlier hook may have destroyed this component.
    Component* c = ref.Get();
    if (!c || !c->m_Awoken || !c->m_Enabled) continue;
    detail::GuardHook(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void Engine::ApplicationQuit() {
  if (m_QuitSent) return;
  // Set first, so the hooks go out once per engine even if one of them calls back here. This only
  // sends them; m_QuitRequested is what stops RunFrames.
  m_QuitSent = true;
  for (auto& ref : CollectComponents(true)) {
    Component* c = ref.Get();
    if (!c || !c->m_Awoken || !c->m_Enabled) continue;
    detail::GuardHook(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

void Engine::SetTimeScale(float scale) {
  // A scale of 0 is accepted: Update still runs, with a delta of 0, while unscaled time goes on. A
  // refused value leaves the former scale in force.
  if (!std::isfinite(scale) || scale < 0.0f) {
    LogError("time scale {} refused: it must be a finite value of 0 or more", scale);
    return;
  }
  m_TimeScale = scale;
}

void Engine::SetMaximumDeltaTime(float seconds) {
  // The finite test also catches NaN, which would pass the comparison because comparing with NaN
  // is false.
  if (!std::isfinite(seconds) || seconds <= 0.0f) {
    LogError("maximum delta time {} refused: it must be above 0", seconds);
    return;
  }
  m_MaximumDeltaTime = seconds;
}

// ---- activation ------------------------------------------------------------------------

namespace {
detail::ScratchStack<Ref<Component>>& HookedComponentsScratch() {
  // Allocated on first use and never deleted, so it stays valid while other statics are destroyed
  // at exit.
  static auto* components = new detail::ScratchStack<Ref<Component>>();
  return *components;
}
}  // namespace

detail::ScratchStack<Ref<GameObject>>& detail::ChangedObjectsScratch() {
  static auto* changed = new ScratchStack<Ref<GameObject>>();
  return *changed;
}

void Engine::SendActivationHooks(const std::vector<Ref<GameObject>>& changed) {
  // The hooks may add or remove components, or turn other objects (which tells them at once).
  detail::ScratchStack<Ref<Component>>::Lease lease(HookedComponentsScratch());
  std::vector<Ref<Component>>& components = *lease;
  // Expects m_ActiveInHierarchy to hold the new state already and sends the hooks that follow from
  // it. State is read at each call, not when the list was made, because an earlier hook may have
  // turned the object again.
  for (const Ref<GameObject>& ref : changed) {
    GameObject* o = ref.Get();
    if (!o) continue;
    components.clear();
    for (auto& c : o->m_Components) components.emplace_back(c.get());
    if (o->m_ActiveInHierarchy) {
      for (auto& cref : components) {
        Component* c = cref.Get();
        if (!c || !o->m_ActiveInHierarchy) continue;
        // Awake runs once, on first activation, even for a disabled component; only OnEnable asks
        // for m_Enabled. The flag goes up before the call, so a nested activation cannot wake it
        // twice.
        if (!c->m_Awoken) {
          c->m_Awoken = true;
          NoteAwoken(*c);
          detail::GuardHook(*c, "Awake", [&] { c->Awake(); });
        }
        // `cref` is tested again before `c` is used, since Awake may have destroyed the component.
        // m_EnableCalled pairs the hooks: no second OnEnable without an OnDisable between.
        if (cref && c->m_Enabled && o->m_ActiveInHierarchy && !c->m_EnableCalled) {
          c->m_EnableCalled = true;
          detail::GuardHook(*c, "OnEnable", [&] { c->OnEnable(); });
        }
      }
    } else {
      for (auto& cref : components) {
        Component* c = cref.Get();
        if (!c) continue;
        m_Routines.StopAll(c);
        // If an earlier hook switched the object back on, OnDisable is skipped and m_EnableCalled
        // stays set, so OnEnable is not repeated either.
        if (c->m_EnableCalled && !o->m_ActiveInHierarchy) {
          c->m_EnableCalled = false;
          detail::GuardHook(*c, "OnDisable", [&] { c->OnDisable(); });
        }
      }
    }
  }
}

// ---- destruction -----------------------------------------------------------------------

void Engine::MarkComponent(Component& component) {
  if (component.IsDestroyed()) return;
  component.m_Life->destroyed = true;
  // Routines stop at the moment of marking, not at the end of the frame when the component is
  // freed.
  m_Routines.StopAll(&component);
}

void Engine::MarkTree(GameObject& object) {
  // The walk goes on below an object already marked, so children attached to it since then are
  // marked too.
  if (!object.IsDestroyed()) object.m_Life->destroyed = true;
  for (auto& c : object.m_Components) MarkComponent(*c);
  for (auto& child : object.m_Children) MarkTree(*child);
}

void Engine::MarkForDestruction(GameObject& object) {
  if (object.IsDestroyed()) return;
  MarkTree(object);
  // Only the top object is queued; its descendants are marked and leave with it.
  m_MarkedObjects.push_back({&object, object.m_Life});
}

void Engine::MarkForDestruction(Component& component) {
  if (component.IsDestroyed()) return;
  MarkComponent(component);
  m_MarkedComponents.push_back({&component, component.m_Life});
}

void Engine::Destroy(Object* target, float delaySeconds) {
  if (!target || target->IsDestroyed()) return;
  auto* object = dynamic_cast<GameObject*>(target);
  auto* component = dynamic_cast<Component*>(target);
  if ((object && object->IsTemplate()) ||
      (component && component->m_GameObject && component->m_GameObject->IsTemplate())) {
    LogError("Destroy: '{}' is part of a template; unload the template instead", target->GetName());
    return;
  }
  // The delay counts in scaled time, so it stands still at a time scale of 0. A delay of 0 or less
  // marks the target at once.
  if (delaySeconds > 0.0f) {
    m_DelayedDestroys.push_back({Ref<Object>(target), m_Time + delaySeconds});
    return;
  }
  if (object) MarkForDestruction(*object);
  if (component) MarkForDestruction(*component);
}

void Engine::RunDestroyHooks(Component& c) {
  // OnDisable comes before OnDestroy, and a component that never woke gets neither. Clearing each
  // flag before its hook keeps a second call from repeating it.
  if (c.m_EnableCalled) {
    c.m_EnableCalled = false;
    detail::GuardHook(c, "OnDisable", [&] { c.OnDisable(); });
  }
  if (c.m_Awoken) {
    c.m_Awoken = false;
    detail::GuardHook(c, "OnDestroy", [&] { c.OnDestroy(); });
  }
}

// Over snapshots: a hook may reorder or edit the lists it is called from.
void Engine::RunDestroyHooks(GameObject& object) {
  // Cleared before the hooks, so they see the object as inactive. Its own components are told
  // before its children.
  object.m_ActiveInHierarchy = false;
  std::vector<Tracked<Component>> components;
  components.reserve(object.m_Components.size());
  for (auto& c : object.m_Components) components.push_back({c.get(), c->m_Life});
  std::vector<Tracked<GameObject>> children;
  children.reserve(object.m_Children.size());
  for (auto& child : object.m_Children) children.push_back({child.get(), child->m_Life});
  for (auto& c : components)
    if (!c.life->freed) RunDestroyHooks(*c.target);
  for (auto& child : children)
    if (!child.life->freed) RunDestroyHooks(*child.target);
}

void Engine::DestroyImmediate(Object* target) {
  if (!target || target->IsDestroyed()) return;
  auto* object = dynamic_cast<GameObject*>(target);
  auto* component = dynamic_cast<Component*>(target);
  if (object) {
    if (object->IsTemplate()) {
      LogError("DestroyImmediate: '{}' is part of a template; unload the template instead", object->m_Name);
      return;
    }
    // Everything happens before returning: mark, detach, hooks, free. Marking first makes a hook's
    // second destroy of the same object a no-op, and detaching first takes it off its owner's list
    // before game code runs.
    MarkTree(*object);
    std::unique_ptr<GameObject> owned = object->DetachFromOwner();
    RunDestroyHooks(*object);
    owned.reset();
  } else if (component) {
    GameObject* owner = component->m_GameObject;
    if (owner && owner->IsTemplate()) {
      LogError("DestroyImmediate: '{}' is part of a template", owner->m_Name);
      return;
    }
    MarkComponent(*component);
    // Declared outside the owner block so the component outlives its hooks; it is freed when this
    // scope ends.
    std::unique_ptr<Component> owned;
    if (owner) {
      auto& list = owner->m_Components;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == component; });
      if (it != list.end()) {
        owned = std::move(*it);
        list.erase(it);
      }
    }
    RunDestroyHooks(*component);
  }
}

void Engine::ProcessDelayedDestroys() {
  if (m_DelayedDestroys.empty()) return;
  std::vector<DelayedDestroy> due;
  std::erase_if(m_DelayedDestroys, [&](const DelayedDestroy& d) {
    if (!d.target) return true;
    // The small slack covers rounding in the summed frame times, which could otherwise put a
    // destroy off by a frame.
    if (m_Time + 1e-9 < d.due) return false;
    due.push_back(d);
    return true;
  });
  for (auto& d : due)
    if (Object* o = d.target.Get()) Destroy(o, 0.0f);
}

// Takes what was marked out of the trees without running any hook, so the hooks that run
// afterwards can change the trees freely. Each owner's list is filtered once, however many of
// its entries go.
void Engine::DetachMarked(std::vector<std::unique_ptr<GameObject>>& objects,
                          std::vector<std::unique_ptr<Component>>& components) {
  std::vector<Tracked<GameObject>> markedObjects;
  // Swapping leaves the member lists empty, so what later hooks mark is gathered for the next
  // pass.
  markedObjects.swap(m_MarkedObjects);
  std::vector<Tracked<Component>> markedComponents;
  markedComponents.swap(m_MarkedComponents);

  std::vector<std::vector<std::unique_ptr<GameObject>>*> objectLists;
  std::unordered_set<const void*> seen;
  for (auto& m : markedObjects) {
    if (m.life->freed) continue;
    GameObject* o = m.target;
    if (o->m_Parent && o->m_Parent->IsDestroyed()) continue;  // it goes with its parent
    auto* list = o->OwnerList();
    if (list && seen.insert(list).second) objectLists.push_back(list);
  }
  std::vector<GameObject*> componentOwners;
  for (auto& m : markedComponents) {
    if (m.life->freed) continue;
    GameObject* owner = m.target->m_GameObject;
    if (!owner || owner->IsDestroyed()) continue;  // it goes with its object
    if (seen.insert(owner).second) componentOwners.push_back(owner);
  }
  // Filtering starts only after the lists are gathered, so parents and owner lists were read from
  // trees still whole. The taken entries stay alive in the caller's vectors.
  for (auto* list : objectLists) TakeMarked(*list, objects);
  for (GameObject* owner : componentOwners) TakeMarked(owner->m_Components, components);
}

void Engine::RunDestruction() {
  // Comes first, so delayed targets now due go in this same frame.
  ProcessDelayedDestroys();
  // Each pass handles what the hooks of the pass before it marked. Whatever is left after the last
  // pass stays queued for the next frame.
  for (int pass = 0; pass < kMaxDestroyPasses && !(m_MarkedObjects.empty() && m_MarkedComponents.empty()); ++pass) {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Component>> components;
    DetachMarked(objects, components);
    // All hooks of a pass run before anything in it is freed, so a hook can still reach other
    // objects that leave with it.
    for (auto& c : components) RunDestroyHooks(*c);
    for (auto& o : objects) RunDestroyHooks(*o);
    components.clear();
    objects.clear();
  }
  // An unloaded scene goes once its roots are gone. The active one is kept even if unloaded,
  // because m_ActiveScene still points at it.
  std::erase_if(m_Scenes, [this](const std::unique_ptr<Scene>& s) {
    return !s->m_Loaded && s->m_Roots.empty() && s.get() != m_ActiveScene;
  });
}

void Engine::FreeEverything() {
  for (int pass = 0; pass < kMaxDestroyPasses; ++pass) {
    bool any = false;
    for (Scene* scene : AllScenes())
      for (auto& root : scene->m_Roots) {
        MarkTree(*root);
        // Queued directly because MarkForDestruction ignores roots already marked. A root queued
        // twice does no harm, as DetachMarked filters each owner's list once.
        m_MarkedObjects.push_back({root.get(), root->m_Life});
        any = true;
      }
    m_DelayedDestroys.clear();
    // No roots left means the last pass created nothing new.
    if (!any) break;
    RunDestruction();
  }
  // Whatever the hooks kept creating goes without hooks.
  for (Scene* scene : AllScenes()) scene->m_Roots.clear();
  m_MarkedObjects.clear();
  m_MarkedComponents.clear();
}

std::size_t Engine::CountObjects() const {
  std::size_t n = 0;
  std::vector<const GameObject*> stack;
  for (Scene* scene : AllScenes())
    for (auto& r : scene->m_Roots) stack.push_back(r.get());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    // Marked objects are left out with their subtrees; inactive ones count.
    if (o->IsDestroyed()) continue;
    ++n;
    for (auto& c : o->m_Children) stack.push_back(c.get());
  }
  return n;
}

void Engine::DontDestroyOnLoad(Object* target) {
  GameObject* object = dynamic_cast<GameObject*>(target);
  if (auto* component = dynamic_cast<Component*>(target)) object = component->m_GameObject;
  if (!object || object->IsDestroyed()) return;
  if (object->IsTemplate()) {
    LogError("DontDestroyOnLoad: '{}' is part of a template", object->m_Name);
    return;
  }
  // The whole tree goes with its root.
  GameObject* root = object->Root();
  // Already kept: moving it again would only change its place among the roots.
  if (root->m_Scene == m_KeptScene.get()) return;
  std::unique_ptr<GameObject> owned = root->DetachFromOwner();
  if (!owned) return;
  m_KeptScene->m_Roots.push_back(std::move(owned));
  // Every object in the tree must name its new scene, or objects created beside them would take
  // the old one from their parent.
  root->SetSceneRecursive(m_KeptScene.get());
}

// ---- instantiation ---------------------------------------------------------------------

GameObject* Engine::InstantiateImpl(const GameObject* original, Transform* parent, bool worldPositionStays,
                                    const Vector3* position, const Quaternion* rotation) {
  if (!original) return nullptr;
  if (original->IsDestroyed()) {
    LogError("Instantiate: the original '{}' is destroyed", original->m_Name);
    return nullptr;
  }
  GameObject* parentObject = parent ? parent->GetGameObject() : nullptr;
  if (parentObject && parentObject->IsDestroyed()) {
    LogError("Instantiate: the parent of the copy of '{}' is destroyed", original->m_Name);
    return nullptr;
  }
#ifndef NDEBUG
  detail::UnlistedRefCheck unlisted(*original);
#endif
  ObjectRemap remap;
  std::unique_ptr<GameObject> copy = original->CloneTree(remap);
  // `copy` is about to be moved into its owner's list, so this pointer is what the rest works
  // with.
  GameObject* raw = copy.get();
  raw->m_Name += "(Clone)";
  Vector3 worldPosition = original->m_Transform.Position();
  Quaternion worldRotation = original->m_Transform.Rotation();
  if (parentObject) {
    raw->m_Parent = parentObject;
    parentObject->m_Children.push_back(std::move(copy));
    raw->SetSceneRecursive(parentObject->m_Scene);
  } else {
    Scene& scene = CreationScene();
    scene.m_Roots.push_back(std::move(copy));
    raw->SetSceneRecursive(&scene);
  }
  // Position and rotation are passed together or not at all, so testing one covers both.
  if (position) {
    raw->m_Transform.SetPosition(*position);
    raw->m_Transform.SetRotation(*rotation);
  } else if (!parentObject || worldPositionStays) {
    // Restores the original's world pose, whatever the new parent's own placement. With a parent
    // and worldPositionStays false, neither branch runs and the copy keeps the transform it was
    // cloned with.
    raw->m_Transform.SetPosition(worldPosition);
    raw->m_Transform.SetRotation(worldRotation);
  }
  std::vector<Ref<Component>> copies;
  for (auto& [life, entry] : remap.m_Map)
    if (auto* c = dynamic_cast<Component*>(entry.copy)) copies.emplace_back(c);
  // Done once the whole tree is copied, so a reference to any original in it can find its
  // counterpart, and before activation, so Awake already sees the copies.
  for (auto& c : copies) c->RemapReferences(remap);
#ifndef NDEBUG
  unlisted.Report(*original, remap);
#endif
  // A copy that counts as a template gets no activation hooks.
  if (!raw->IsTemplate()) {
    detail::ScratchStack<Ref<GameObject>>::Lease changed(detail::ChangedObjectsScratch());
    raw->RefreshActive(*changed);
    SendActivationHooks(*changed);
  }
  return raw;
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  return Engine::Current().InstantiateImpl(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
  return Engine::Current().InstantiateImpl(original, parent, true, &position, &rotation);
}

// ---- scenes ----------------------------------------------------------------------------

Scene& Engine::CreationScene() {
  // While a builder runs, new root objects go into its scene, even when that scene was loaded
  // additively and is not the active one.
  if (m_BuildingScene) return *m_BuildingScene;
  return *m_ActiveScene;
}

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its builder.
  m_SceneBuilders[std::move(name)] = std::move(builder);
}

bool Engine::IsSceneRegistered(std::string_view name) const {
  return m_SceneBuilders.find(name) != m_SceneBuilders.end();
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : m_Scenes)
    if (s->m_Loaded) out.push_back(s.get());
  return out;
}

Scene* Engine::GetSceneByName(std::string_view name) const {
  // The same name can be loaded more than once additively; the scene added first is found.
  for (auto& s : m_Scenes)
    if (s->m_Loaded && s->m_Name == name) return s.get();
  return nullptr;
}

bool Engine::SetActiveScene(Scene* scene) {
  if (!scene || !scene->m_Loaded || scene == m_KeptScene.get()) return false;
  m_ActiveScene = scene;
  return true;
}

bool Engine::DoUnloadScene(Scene* scene) {
  // The scene leaves LoadedScenes at once, but its objects are only marked and live until the
  // Destroy phase.
  scene->m_Loaded = false;
  for (auto& root : scene->m_Roots) MarkForDestruction(*root);
  if (m_ActiveScene == scene) {
    auto loaded = LoadedScenes();
    // With no other scene loaded, m_ActiveScene stays on this one; DoLoadScene then puts a new
    // scene in its place.
    if (!loaded.empty()) m_ActiveScene = loaded.front();
  }
  return true;
}

bool Engine::DoLoadScene(const std::string& name, LoadSceneMode mode) {
  auto it = m_SceneBuilders.find(name);
  // Checked before anything is unloaded, so an unknown name leaves the present scenes as they are.
  if (it == m_SceneBuilders.end()) {
    LogError("scene '{}' is not registered", name);
    return false;
  }
  SceneBuilder builder = it->second;  // the builder may register scenes
  if (mode == LoadSceneMode::Single)
    for (Scene* s : LoadedScenes()) DoUnloadScene(s);
  Scene* scene = AddScene(name);
  if (mode == LoadSceneMode::Single) m_ActiveScene = scene;
  // Saved because a builder may itself load a scene; the outer build then goes on in its own
  // scene.
  Scene* previous = m_BuildingScene;
  m_BuildingScene = scene;
  bool built = true;
  try {
    if (builder) builder(*scene);
  } catch (const std::exception& e) {
    LogError("building scene '{}' failed: {}; the scene is unloaded", name, e.what());
    built = false;
  } catch (...) {
    LogError("building scene '{}' failed; the scene is unloaded", name);
    built = false;
  }
  m_BuildingScene = previous;
  if (built) return true;
  // Half a scene is no scene: what the builder made goes, and an empty scene stands in when
  // nothing else is loaded.
  DoUnloadScene(scene);
  // Still active after being unloaded means there was no other loaded scene to take over.
  if (m_ActiveScene == scene) m_ActiveScene = AddScene("Untitled");
  return false;
}

Scene* Engine::AddScene(std::string name) {
  // Scenes are held by pointer, so a Scene* stays valid when this vector grows.
  m_Scenes.push_back(std::make_unique<Scene>(std::move(name), m_NextSceneHandle++));
  return m_Scenes.back().get();
}

bool Engine::LoadScene(std::string_view name, LoadSceneMode mode) { return DoLoadScene(std::string(name), mode); }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsSceneRegistered(name)) {
    LogError("scene '{}' is not registered", name);
    // The caller gets a finished, failed operation rather than null.
    op->Complete(false);
    return op;
  }
  // Runs in the Input phase of a coming frame. The name is copied because the view may not last
  // until then, and `op` is shared so it survives a caller that drops it.
  m_PendingSceneOps.push_back([this, n = std::string(name), mode, op] { op->Complete(DoLoadScene(n, mode)); });
  return op;
}

bool Engine::UnloadScene(std::string_view name) {
  Scene* scene = GetSceneByName(name);
  if (!scene) {
    LogError("scene '{}' is not loaded", name);
    return false;
  }
  // One scene must stay loaded so that new objects have a place to go.
  if (LoadedScenes().size() <= 1) {
    LogError("scene '{}' is the last loaded scene and cannot be unloaded", name);
    return false;
  }
  return DoUnloadScene(scene);
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  // The name is checked when the operation runs, so it may refer to a scene that an earlier queued
  // load brings in.
  m_PendingSceneOps.push_back([this, n = std::string(name), op] { op->Complete(UnloadScene(n)); });
  return op;
}

void Engine::CompletePendingScenes() {
  std::vector<std::function<void()>> ops;
  // Operations run in the order they were asked for; those queued meanwhile wait for the next
  // frame.
  ops.swap(m_PendingSceneOps);
  for (auto& op : ops) detail::GuardCall("a scene load or unload", op);
}

}  // namespace engine
