#pragma once
// Blocks every touch while something is in progress. A net lock (a request, a purchase, an
// advert) shows a waiting layer and, after a delay, a cancel button; a direct lock (a scripted
// sequence, a scene change) shows a plain blocking layer. Locks are counted per text key so that
// independent callers never need to know each other. While any lock is held the locker sits on
// the input stack and consumes the back key, and the engine's input drops new touches (they are
// not queued for later).
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/input_helper.h"

namespace engine {
class Camera;
}

class BFInputLocker : public engine::Cloneable<BFInputLocker>, public IInputHandler {
 public:
  static constexpr const char* ObjectName = "InputLocker";
  static constexpr const char* TemplatePath = "Prefab/UI/InputLocker";
  static constexpr float DefaultCancelDelay = 5.0f;

  // The locker's object with its layers, active, in the current scene.
  static engine::GameObject* Create();
  static BFInputLocker* Instance();

  bool NetLock(const std::string& key, std::function<void()> cancelAction = {}, float cancelDelay = 0.0f);
  bool NetUnLock(const std::string& key);
  bool DirectLock(const std::string& key);
  bool DirectUnLock(const std::string& key);
  bool UnLockAll();

  bool IsLocking() const { return m_NetLockCount > 0 || m_DirectLockCount > 0; }
  bool IsNetLocking() const { return m_NetLockCount > 0; }
  bool IsDirectLocking() const { return m_DirectLockCount > 0; }
  bool HasSeveralDirectLocks() const { return m_DirectLockCount > 1; }
  void SetActiveAdsBG(bool active);

  // The cancel button's handler: releases every lock, then runs the owner's action.
  void OnClickCancelNet();
  bool OnInputEvent(BFInputEvent inputEvent) override;

  const std::string& CancelKey() const { return m_CancelKey; }
  bool IsCancelShown() const;

  // Refreshes the waiting layer's labels; the UI layer sets it to re-translate them.
  std::function<void()> m_RefreshWaitingTexts;

  int m_CameraMaxDepth = 100;
  int m_CameraMinDepth = 90;
  engine::Ref<engine::Camera> m_Camera;
  float m_CancelButtonDelayTime = DefaultCancelDelay;
  engine::Ref<engine::GameObject> m_UIRoot;
  engine::Ref<engine::GameObject> m_NetLockerUIRoot;
  engine::Ref<engine::GameObject> m_DirectLockerUIRoot;
  engine::Ref<engine::GameObject> m_BGGroup;
  engine::Ref<engine::GameObject> m_CancelInputGroup;
  engine::Ref<engine::GameObject> m_AdsBGGroup;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  static bool Take(std::unordered_map<std::string, int>& locks, int& count, const std::string& key);
  static bool Release(std::unordered_map<std::string, int>& locks, int& count, const std::string& key);
  void ShowNetLocker();
  void HideCancel();
  void SetCameraDepth(int depth);
  engine::Routine ShowCancelAfter(float delay);

  bool m_HideCancelPending = false;
  engine::RoutineHandle m_CancelTimer;
  std::function<void()> m_CancelAction;
  std::string m_CancelKey;
  int m_NetLockCount = 0;
  std::unordered_map<std::string, int> m_NetLocks = std::unordered_map<std::string, int>(16);
  int m_DirectLockCount = 0;
  std::unordered_map<std::string, int> m_DirectLocks = std::unordered_map<std::string, int>(16);
};
