#pragma once
// What the tutorial manager and its step players need of the overlay that shows a step: the
// screen-wide locker, the step's operator, text box and indicator, and the skip button.
#include <functional>
#include <memory>
#include <string_view>

class BFTutorialSequenceData;

class IBFTutorialOverlay {
 public:
  virtual ~IBFTutorialOverlay() = default;

  virtual void SetActive(bool active) = 0;
  virtual bool IsActive() const = 0;
  // The full-screen input locker.
  virtual void SetLocker(bool on) = 0;
  // Hides the indicator, the operator and the text box.
  virtual void DeactiveObjectAll() = 0;
  virtual void StartSequence(const BFTutorialSequenceData& step, bool isFirst, bool isLast) = 0;
  // Hides the text box and the skip button, returns a raised focus object, removes the extra
  // objects and forgets the step.
  virtual void EndSequence() = 0;
  // Hides the indicator, fading its mask out over `seconds` (0: at once).
  virtual void HideIndicator(float seconds) = 0;
  // Removes the step's extra objects and hides the indicator at once.
  virtual void ClearStepVisuals() = 0;
  // The back key: a click on the operator.
  virtual void ProcessBackButton() = 0;
  // Starts the operator's leave animation and calls `done` after it; false (and `done` never
  // called) when the step has none.
  virtual bool PlayOperatorDisappear(std::function<void()> done) = 0;
  virtual void ClearOperatorDisappear() = 0;
  // Hides the overlay after `seconds` and one frame more.
  virtual void DelayDeActive(float seconds) = 0;
  // A click on the operator's own collider, which never counts as a button click.
  virtual bool IsOperatorCollider(std::string_view objectName) const = 0;
  virtual void SetHandlers(std::function<void()> onOperatorClick, std::function<void()> onSkip) = 0;
  virtual void ClearHandlers() = 0;
};

// Makes the overlay under the tutorial layer; null when it cannot be made.
using BFTutorialOverlayFactory = std::function<std::unique_ptr<IBFTutorialOverlay>()>;
