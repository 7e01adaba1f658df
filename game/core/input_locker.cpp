/*
 * Blocks user input while named locks are held, in two kinds: net locks, which can offer a delayed
 * cancel button, and direct locks, which cannot. Each kind keeps a map of keys and a count of held
 * keys; the touch gate installed in Awake asks IsLocking. The first lock of either kind also puts
 * the locker on the BFInputHelper stack, and releasing the last one takes it off. One net lock at
 * a time owns the cancel action, its key and its timer.
 */
#include "game/core/input_locker.h"

#include <utility>

#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "game/core/singleton.h"

namespace {
// Tolerates a missing object and skips the call when the state already matches.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}
}  // namespace

engine::GameObject* BFInputLocker::Create() {
  // The layers are plain objects; the UI layer dresses them (pictures, the cancel button).
  engine::GameObject* root = engine::GameObject::Create(ObjectName);
  auto* locker = root->AddComponent<BFInputLocker>();
  engine::GameObject* ui = engine::GameObject::Create("UIRoot", root->GetTransform());
  locker->m_UIRoot = ui;
  locker->m_BGGroup = engine::GameObject::Create("BG", ui->GetTransform());
  locker->m_NetLockerUIRoot = engine::GameObject::Create("NetLocker", ui->GetTransform());
  locker->m_DirectLockerUIRoot = engine::GameObject::Create("DirectLocker", ui->GetTransform());
  locker->m_AdsBGGroup = engine::GameObject::Create("AdsBG", ui->GetTransform());
  locker->m_CancelInputGroup = engine::GameObject::Create("CancelInput", locker->m_NetLockerUIRoot->GetTransform());
  SetActive(locker->m_NetLockerUIRoot, false);
  SetActive(locker->m_DirectLockerUIRoot, false);
  SetActive(locker->m_AdsBGGroup, false);
  SetActive(locker->m_CancelInputGroup, false);
  SetActive(locker->m_BGGroup, true);
  locker->SetCameraDepth(locker->m_CameraMinDepth);
  root->SetActive(true);
  return root;
}

BFInputLocker* BFInputLocker::Instance() { return BFSingleton<BFInputLocker>::Instance(); }

void BFInputLocker::Awake() {
  // The single gate of touches: while any lock is held, a touch that goes down reaches nothing.
  engine::Ref<BFInputLocker> self(this);
  // The callback captures a Ref instead of `this`, so once the Ref yields null it reports no lock.
  engine::InputSystem::Get().SetInputLock([self] {
    BFInputLocker* locker = self.Get();
    return locker && locker->IsLocking();
  });
}

void BFInputLocker::OnDestroy() {
  // The stack holds raw pointers, so the locker must leave it before it goes away.
  BFInputHelper::RemoveIfAny(this);
  m_CancelAction = {};
}

// A key is held at most once: taking "a" twice returns false the second time and leaves the count
// at 1, so a single Release frees it.
bool BFInputLocker::Take(std::unordered_map<std::string, int>& locks, int& count, const std::string& key) {
  int& value = locks[key];
  if (value > 0) return false;
  ++value;
  ++count;
  return true;
}

bool BFInputLocker::Release(std::unordered_map<std::string, int>& locks, int& count, const std::string& key) {
  // A released key stays in the map with 0, so both a missing entry and a zero mean "not held".
  auto it = locks.find(key);
  if (it == locks.end() || it->second <= 0) return false;
  --it->second;
  --count;
  return true;
}

bool BFInputLocker::NetLock(const std::string& key, std::function<void()> cancelAction, float cancelDelay) {
  // Read before Take changes the counts, so only the step from unlocked to locked pushes the
  // handler.
  const bool wasLocking = IsLocking();
  if (!Take(m_NetLocks, m_NetLockCount, key)) return false;
  ShowNetLocker();
  if (!wasLocking) BFInputHelper::AddLastIfAny(this);
  // A lock without an action leaves the current cancel owner and its timer alone.
  if (!cancelAction && !m_CancelKey.empty()) return true;
  // Drops a hide left over from an owner released earlier in the frame; HideCancel below does that
  // work now.
  m_HideCancelPending = false;
  m_CancelAction = std::move(cancelAction);
  m_CancelKey = key;
  // Must come before the new timer: it stops the old one, which could otherwise show the button
  // too early. A delay of 0 selects the default.
  HideCancel();
  m_CancelTimer = StartRoutine(ShowCancelAfter(cancelDelay == 0.0f ? m_CancelButtonDelayTime : cancelDelay));
  return true;
}

bool BFInputLocker::NetUnLock(const std::string& key) {
  if (!Release(m_NetLocks, m_NetLockCount, key)) return false;
  if (key == m_CancelKey) {
    // `key` may refer to m_CancelKey itself, as in OnClickCancelNet, so it must not be read after
    // this clear.
    m_CancelKey.clear();
    m_CancelAction = {};
    // Hiding waits for LateUpdate, so a net lock taken in the same frame can take over the cancel
    // first.
    m_HideCancelPending = true;
  }
  if (m_NetLockCount > 0)
    ShowNetLocker();
  else
    SetActive(m_NetLockerUIRoot, false);
  if (!IsLocking()) BFInputHelper::RemoveIfAny(this);
  return true;
}

bool BFInputLocker::DirectLock(const std::string& key) {
  const bool wasLocking = IsLocking();
  if (!Take(m_DirectLocks, m_DirectLockCount, key)) return false;
  SetActive(m_DirectLockerUIRoot, true);
  if (!wasLocking) BFInputHelper::AddLastIfAny(this);
  return true;
}

bool BFInputLocker::DirectUnLock(const std::string& key) {
  if (!Release(m_DirectLocks, m_DirectLockCount, key)) return false;
  SetActive(m_DirectLockerUIRoot, m_DirectLockCount > 0);
  if (!IsLocking()) BFInputHelper::RemoveIfAny(this);
  return true;
}

// Drops every key whoever holds it; a holder's later unlock then just returns false.
bool BFInputLocker::UnLockAll() {
  const bool wasLocking = IsLocking();
  m_NetLockCount = 0;
  m_DirectLockCount = 0;
  m_NetLocks.clear();
  m_DirectLocks.clear();
  m_CancelKey.clear();
  m_CancelAction = {};
  m_HideCancelPending = false;
  HideCancel();
  SetActive(m_NetLockerUIRoot, false);
  SetActive(m_DirectLockerUIRoot, false);
  SetActive(m_AdsBGGroup, false);
  if (wasLocking) BFInputHelper::RemoveIfAny(this);
  return true;
}

void BFInputLocker::SetActiveAdsBG(bool active) { SetActive(m_AdsBGGroup, active); }

void BFInputLocker::OnClickCancelNet() {
  // Moved out first, because both NetUnLock and UnLockAll clear the stored action.
  std::function<void()> action = std::exchange(m_CancelAction, {});
  if (!m_CancelKey.empty()) NetUnLock(m_CancelKey);
  UnLockAll();
  // Last, so that the action may lock again.
  if (action) action();
}

// Consumes Escape and Pause alike, so handlers below the locker do not see them.
bool BFInputLocker::OnInputEvent(BFInputEvent) { return true; }

bool BFInputLocker::IsCancelShown() const {
  const engine::GameObject* group = m_CancelInputGroup.Get();
  return group && group->ActiveSelf();
}

void BFInputLocker::LateUpdate() {
  if (!m_HideCancelPending) return;
  m_HideCancelPending = false;
  HideCancel();
}

void BFInputLocker::ShowNetLocker() {
  SetActive(m_NetLockerUIRoot, true);
  if (m_RefreshWaitingTexts) m_RefreshWaitingTexts();
}

// Stopping the timer keeps a pending ShowCancelAfter from showing the button after its lock is
// gone.
void BFInputLocker::HideCancel() {
  SetActive(m_CancelInputGroup, false);
  SetCameraDepth(m_CameraMinDepth);
  if (m_CancelTimer.IsRunning()) StopRoutine(m_CancelTimer);
  m_CancelTimer = {};
}

void BFInputLocker::SetCameraDepth(int depth) {
  if (engine::Camera* camera = m_Camera.Get()) camera->SetDepth(static_cast<float>(depth));
}

// Runs as a coroutine; the camera is raised together with the button and lowered again by
// HideCancel.
engine::Routine BFInputLocker::ShowCancelAfter(float delay) {
  co_await engine::WaitForSeconds{delay};
  SetActive(m_CancelInputGroup, true);
  SetCameraDepth(m_CameraMaxDepth);
}
