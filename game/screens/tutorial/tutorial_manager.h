#pragma once
// Runs one tutorial at a time: starts the first ready one when nothing holds input, reports its
// start and completion to the game server by its send type, and walks its steps as completion
// events arrive from the overlay, from clicks and from the stage.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "game/screens/popups/tutorial_triggers.h"
#include "game/screens/tutorial/tutorial_overlay.h"

class BFTutorialData;
class BFTutorialProgressModule;
class BFTutorialStepPlayer;
enum class TutorialCompleteType : int32_t;
enum class TutorialStartConditionType : int32_t;

class BFTutorialManager final : public IBFTutorialTriggers {
 public:
  static constexpr std::string_view StartLockKey = "TutorialStart";
  static constexpr std::string_view ClearLockKey = "TutorialClear";

  BFTutorialManager();
  ~BFTutorialManager() override;
  BFTutorialManager(const BFTutorialManager&) = delete;
  BFTutorialManager& operator=(const BFTutorialManager&) = delete;

  // Becomes the current instance, and the popups' tutorial triggers. The factory makes the
  // overlay under the tutorial layer.
  bool Initialize(BFTutorialOverlayFactory overlayFactory);
  void Release();
  static BFTutorialManager* Instance() { return s_Instance; }

  void Tick();

  bool IsPlaying() const;
  bool IsOnHold() const { return false; }
  bool IsReadyTutorialOfType(TutorialStartConditionType type) const;
  const BFTutorialData* CurrentTutorial() const { return m_Tutorial.get(); }
  BFTutorialStepPlayer* CurrentStep() const { return m_Step; }
  int32_t StepIndex() const { return m_StepIndex; }
  IBFTutorialOverlay* Overlay() const { return m_Overlay.get(); }

  void RaiseTrigger(TutorialStartConditionType type, uint32_t value1 = 0, uint32_t value2 = 0, uint32_t value3 = 0,
                    uint32_t value4 = 0) override;
  bool WouldTrigger(TutorialStartConditionType type, uint32_t value1 = 0, uint32_t value2 = 0, uint32_t value3 = 0,
                    uint32_t value4 = 0) const override;

  bool ShowCurrentStep();
  bool CheckComplete(TutorialCompleteType type, uint32_t value1, uint32_t value2) const;
  bool NextStep();
  void Skip();

  // Completion events of the overlay and the UI.
  void OnOperatorClick();
  // A click on a UI object; counts for a ClickButton step unless it hit a tutorial control.
  void OnUIClick(std::string_view objectName);

 private:
  bool StartNextTutorial();
  bool EnsureOverlay();
  void AdvanceStep();
  void StopCurrentStep();
  bool EndTutorial();
  void FinishTutorial();
  void HandleCompleteEvent(TutorialCompleteType type);
  void OnStartReply();
  void OnImmediateClearReply();
  bool IsStageStartTutorial() const;
  void ShowUnlessStageStart();
  void SetClickListening(bool on);

  static BFTutorialManager* s_Instance;

  BFTutorialOverlayFactory m_OverlayFactory;
  std::unique_ptr<IBFTutorialOverlay> m_Overlay;
  std::shared_ptr<BFTutorialData> m_Tutorial;
  std::vector<std::unique_ptr<BFTutorialStepPlayer>> m_Steps;
  BFTutorialStepPlayer* m_Step = nullptr;
  int32_t m_StepIndex = -1;
  float m_HideDelay = 0.0f;
  float m_TimeScaleRestoreLeft = 0.0f;
  bool m_ClickListening = false;
  // The engine's global click listener while a button step is up (0: none).
  int m_ClickListenerId = 0;
  // Replies of requests sent before a release must not reach a later tutorial.
  std::shared_ptr<const char> m_Alive = std::make_shared<const char>('\0');
};

// The static entry points the rest of the game reports through.
class BFTutorialResourceNames {
 public:
  // "TutorialLocker" anywhere in the name, or exactly "Locker" or "SkipBtn".
  static bool IsTutorialControlName(std::string_view name);
  // Advances the current manager's step when it accepts the event; does not show the next one.
  static bool TryCompleteCurrentStep(TutorialCompleteType type, uint32_t value1 = 0, uint32_t value2 = 0);
};
