#include "game/core/scene_load_process.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/app_environment.h"
#include "game/core/resource_cache.h"
#include "game/core/scene_controller.h"

namespace {

// The load functions' share of a frame: a frame at 60 a second has 16.7 ms, and the frame's
// own update and render need the rest.
constexpr std::chrono::milliseconds kLoadSliceBudget{6};
constexpr int kMaxDrawWaitFrames = 600;

}  // namespace

float BFSceneBaseLoadProcess::LoadingRate() const {
  int total = LoadObjectTotalCount();
  if (total <= 0) return 0.0f;
  return static_cast<float>(m_LoadedCount) / static_cast<float>(total);
}

void BFSceneBaseLoadProcess::AddSceneList(const std::string& mainName, const std::vector<std::string>* extraNames) {
  if (m_LoadState != BFSceneLoadState::None) return;
  m_SceneList.clear();
  m_SceneList.push_back(mainName);
  if (!extraNames) return;
  for (const std::string& name : *extraNames)
    if (!name.empty()) m_SceneList.push_back(name);
}

void BFSceneBaseLoadProcess::Clear() {
  if (m_LoadState == BFSceneLoadState::Loading) return;
  m_LoadList.Clear();
  m_SceneList.clear();
  m_LoadState = BFSceneLoadState::None;
  m_LoadedCount = 0;
  m_ClaimedFunctions = 0;
  m_ClaimedScenes = 0;
  m_LoadStartEvent.clear();
  m_LoadDoneEvent.clear();
  m_ScenesLoadedEvent.clear();
}

void BFSceneBaseLoadProcess::StartLoad(std::shared_ptr<BFSceneControllerBase> controller, int subFunctionCount,
                                       bool hideAtOnce, LoadingShowType showType) {
  m_LoadedCount = 0;
  if (m_LoadState == BFSceneLoadState::Loading) {
    // The running load waits on the ready flag of a controller that has been handed over and
    // released; it could never end and would keep that controller alive. Its work that has not
    // run yet goes with it: it belongs to controllers that are gone.
    StopRunningLoad();
    DropClaimedWork();
    ClaimWork();
    m_DeferredRoutine =
        StartRoutine(DeferredStartRoutine(std::move(controller), subFunctionCount, hideAtOnce, showType));
    return;
  }
  ClaimWork();
  m_LoadState = BFSceneLoadState::Loading;
  m_LoadRoutine = StartRoutine(LoadRoutine(std::move(controller), subFunctionCount, hideAtOnce, showType));
}

void BFSceneBaseLoadProcess::StopRunningLoad() {
  StopRoutine(m_DeferredRoutine);
  StopRoutine(m_LoadRoutine);
  m_DeferredRoutine = {};
  m_LoadRoutine = {};
}

void BFSceneBaseLoadProcess::ClaimWork() {
  m_ClaimedFunctions = m_LoadList.Count();
  m_ClaimedScenes = m_SceneList.size();
}

void BFSceneBaseLoadProcess::DropClaimedWork() {
  for (int i = 0; i < m_ClaimedFunctions; ++i) m_LoadList.RemoveAt(0);
  m_SceneList.erase(m_SceneList.begin(),
                    m_SceneList.begin() + static_cast<long>(std::min(m_ClaimedScenes, m_SceneList.size())));
  m_ClaimedFunctions = 0;
  m_ClaimedScenes = 0;
}

engine::Routine BFSceneBaseLoadProcess::DeferredStartRoutine(std::shared_ptr<BFSceneControllerBase> controller,
                                                             int subFunctionCount, bool hideAtOnce,
                                                             LoadingShowType showType) {
  co_await engine::EndOfFrame{};
  co_await engine::EndOfFrame{};
  m_LoadState = BFSceneLoadState::Loading;
  m_LoadRoutine = StartRoutine(LoadRoutine(std::move(controller), subFunctionCount, hideAtOnce, showType));
  co_await engine::WaitForRoutine(m_LoadRoutine);
}

void BFSceneBaseLoadProcess::ReportProgress(BFSceneControllerBase& controller) {
  controller.OnLoadProgress(LoadObjectTotalCount(), m_LoadedCount);
}

engine::Routine BFSceneBaseLoadProcess::RunScenesLoadedEvent() {
  if (m_ScenesLoadedEvent.empty()) co_return;
  engine::Routine last;
  for (const SceneLoadHandler& handler : std::vector<SceneLoadHandler>(m_ScenesLoadedEvent)) last = handler({});
  co_await std::move(last);
}

engine::Routine BFSceneBaseLoadProcess::LoadRoutine(std::shared_ptr<BFSceneControllerBase> controller,
                                                    int /*subFunctionCount*/, bool hideAtOnce,
                                                    LoadingShowType showType) {
  // The sub-controllers' functions come first in the list and run exactly like the
  // controller's own, so their count changes nothing here.
  OnLoadStart(*controller);
  co_await engine::EndOfFrame{};

  if (!m_LoadStartEvent.empty()) {
    engine::Routine last;
    for (const SceneLoadStartHandler& handler : std::vector<SceneLoadStartHandler>(m_LoadStartEvent))
      last = handler(LoadObjectTotalCount());
    co_await std::move(last);
  }
  ReportProgress(*controller);

  if (!m_SceneList.empty()) {
    const std::string first = m_SceneList.front();
    if (engine::SceneManager::ActiveSceneName() != first)
      co_await engine::Await(engine::SceneManager::LoadSceneAsync(first, engine::LoadSceneMode::Single));
    ++m_LoadedCount;
  }
  ReportProgress(*controller);
  OnLoadProgress(LoadObjectTotalCount(), m_LoadedCount);

  for (std::size_t i = 1; i < m_SceneList.size(); ++i) {
    const std::string name = m_SceneList[i];
    co_await engine::Await(engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive));
    ++m_LoadedCount;
    ReportProgress(*controller);
    OnLoadProgress(LoadObjectTotalCount(), m_LoadedCount);
  }

  co_await RunScenesLoadedEvent();
  co_await engine::EndOfFrame{};

  const double loadStart = engine::Time::RealtimeSinceStartup();
  // Quick functions run back to back: the next one waits for the frame's end only once the
  // frame's share of work is spent (or a function waited and so ends in another frame).
  using WorkClock = std::chrono::steady_clock;
  WorkClock::time_point sliceStart{};
  std::int64_t sliceFrame = -1;
  for (int i = 0; i < m_LoadList.Count(); ++i) {
    if (sliceFrame != engine::Time::FrameCount() || WorkClock::now() - sliceStart >= kLoadSliceBudget) {
      co_await engine::EndOfFrame{};
      sliceStart = WorkClock::now();
      sliceFrame = engine::Time::FrameCount();
    }
    if (const SceneLoadFunction* entry = m_LoadList.Get(i)) {
      SceneLoadFunction call = *entry;  // the list may change while the function runs
      co_await call.Function(call.Args);
    }
    ++m_LoadedCount;
    ReportProgress(*controller);
    OnLoadProgress(LoadObjectTotalCount(), m_LoadedCount);
  }
  co_await engine::EndOfFrame{};

  m_LoadedCount = m_LoadList.Count() + static_cast<int>(m_SceneList.size());
  m_LoadList.Clear();
  m_SceneList.clear();
  m_ClaimedFunctions = 0;
  m_ClaimedScenes = 0;
  BFResourceCache::PurgeExpired();

  if (showType == LoadingShowType::All) {
    double elapsedMs = (engine::Time::RealtimeSinceStartup() - loadStart) * 1000.0;
    double minimumMs = BFAppEnvironment::MinimumLoadingTimeMs;
    if (minimumMs > elapsedMs)
      co_await engine::WaitForSecondsRealtime{static_cast<float>((minimumMs - elapsedMs) * 0.001)};
  }

  controller->OnLoadFinished();
  co_await engine::EndOfFrame{};

  if (!m_LoadDoneEvent.empty()) {
    engine::Routine last;
    for (const SceneLoadHandler& handler : std::vector<SceneLoadHandler>(m_LoadDoneEvent)) last = handler({});
    co_await std::move(last);
  }

  while (!controller->IsReady()) co_await engine::EndOfFrame{};
  // However long a scene takes to draw itself whole, the screen is not held past this.
  for (int frames = 0; frames < kMaxDrawWaitFrames && !controller->IsDrawnWhole(); ++frames)
    co_await engine::EndOfFrame{};

  if (showType == LoadingShowType::OnlyShow) {
    m_LoadState = BFSceneLoadState::LoadingDone;
    co_return;
  }
  if (!hideAtOnce && PlayHideAnimation()) co_await engine::WaitForSeconds{GetHideAnimationDuration()};
  HideLoading();
  co_await engine::EndOfFrame{};
  m_LoadState = BFSceneLoadState::LoadingDone;
}

// ---- the game's load process ------------------------------------------------------------

bool BFSceneLoadProcess::Initialize() {
  CreateLoadingScreen();
  return true;
}

void BFSceneLoadProcess::CreateLoadingScreen() {
  if (m_Loading) return;
  BFLoadingScreen* loading = BFLoadingScreen::Make();
  if (!loading) return;
  m_Loading = loading;
  engine::Object::DontDestroyOnLoad(loading->GetGameObject());
  loading->Initialize();
  loading->SetLoadingType(BFLoadingType::Logo);
  loading->SetActive(false);
  loading->SetPreLoadingActive(false);
}

void BFSceneLoadProcess::ShowLoading() {
  if (!m_Loading) return;
  m_Loading->SetActive(true);
  m_Loading->ResetWidgetAlpha();
  m_Loading->SetRuntimeLoadingActive(true);
}

void BFSceneLoadProcess::HideLoading() {
  if (!m_Loading) return;
  m_Loading->SetActive(false);
  m_Loading->SetRuntimeLoadingActive(false);
  m_Loading->SetPreLoadingActive(false);
  m_Loading->DestroyIntroLoadingObject();
}

bool BFSceneLoadProcess::PlayHideAnimation() { return m_Loading && m_Loading->PlayHideAnimation(); }
float BFSceneLoadProcess::GetHideAnimationDuration() {
  return m_Loading ? m_Loading->GetHideAnimationDuration() : 0.0f;
}
bool BFSceneLoadProcess::PlayShowAnimation() { return m_Loading && m_Loading->PlayShowAnimation(); }
float BFSceneLoadProcess::GetShowAnimationDuration() {
  return m_Loading ? m_Loading->GetShowAnimationDuration() : 0.0f;
}

void BFSceneLoadProcess::ShowPreLoading() {
  if (!m_Loading) return;
  // A cover without a show clip has nothing to play: a picture already up stays over it, where
  // switching it off would leave a bare cover for the frame before the next picture.
  const bool keepPicture = m_Loading->IsShown() && m_Loading->GetPreLoadingShowDuration() <= 0.0f;
  m_Loading->SetActive(true);
  m_Loading->ShowPreLoading();
  if (!keepPicture) m_Loading->SetRuntimeLoadingActive(false);
}

void BFSceneLoadProcess::HidePreLoading() {
  if (m_Loading) m_Loading->HidePreLoading();
}

void BFSceneLoadProcess::ShowRuntimeLoading() {
  if (m_Loading) m_Loading->SetRuntimeLoadingActive(true);
}

float BFSceneLoadProcess::GetPreLoadingShowDuration() {
  return m_Loading ? m_Loading->GetPreLoadingShowDuration() : 0.0f;
}

float BFSceneLoadProcess::GetPreLoadingHideDuration() {
  return m_Loading ? m_Loading->GetPreLoadingHideDuration() : 0.0f;
}

void BFSceneLoadProcess::OnLoadProgress(int /*total*/, int /*done*/) {
  if (m_Loading) m_Loading->SetLoadingProgress(LoadingRate());
}
