#pragma once
// The tutorial as the popups see it: the stage-enter popup raises the tutorials' start triggers
// and asks which of them would start. The tutorial manager implements it and hands itself down
// while it is the current manager.
#include <cstdint>

enum class TutorialStartConditionType : int32_t;

class IBFTutorialTriggers {
 public:
  virtual ~IBFTutorialTriggers() = default;

  // The manager declares the same defaults.
  virtual void RaiseTrigger(TutorialStartConditionType type, uint32_t value1 = 0, uint32_t value2 = 0,
                            uint32_t value3 = 0, uint32_t value4 = 0) = 0;
  virtual bool WouldTrigger(TutorialStartConditionType type, uint32_t value1 = 0, uint32_t value2 = 0,
                            uint32_t value3 = 0, uint32_t value4 = 0) const = 0;

  // Null while no tutorial manager is current.
  static IBFTutorialTriggers* Current();
  static void SetCurrent(IBFTutorialTriggers* triggers);
};
