#pragma once
// The tutorials of a stage: raises the stage-start trigger once the stage has begun, asks the
// manager for each step when the stage waits for input, reports the player's swaps as step
// completions, and keeps the focus object "TutorialFocusCells" over the cells a step names so
// that the overlay's hole opens on them.
#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class BFBoardLayout;
class BFIngameSceneController;
class BFTutorialManager;

class BFIngameTutorial final : public engine::Cloneable<BFIngameTutorial> {
 public:
  static constexpr const char* FocusCellsName = "TutorialFocusCells";

  // On `host` (made once per host; the stage and the layout must outlive it).
  static BFIngameTutorial* Attach(engine::GameObject& host, BFIngameSceneController& stage,
                                  const BFBoardLayout& layout);

  BFIngameTutorial();
  BFIngameTutorial(const BFIngameTutorial& other);
  ~BFIngameTutorial() override;

  BFTutorialManager* Manager() const { return m_Manager.get(); }
  engine::GameObject* FocusCells() const { return m_FocusCells.Get(); }

  void Update() override;
  void OnDestroy() override;

 private:
  void PlaceFocusCells();

  BFIngameSceneController* m_Stage = nullptr;
  const BFBoardLayout* m_Layout = nullptr;
  std::unique_ptr<BFTutorialManager> m_Manager;
  engine::Ref<engine::GameObject> m_FocusCells;
  bool m_Triggered = false;
  int32_t m_MovesUsed = 0;
};
