#pragma once
// Plays one step of the running tutorial: waits its show delay, puts it on the overlay, asks the
// board to focus the step's cells, keeps the back key while it is up and takes it all down at
// its end.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/input_helper.h"
#include "game/core/message_bus.h"
#include "game/data/board_types.h"

class BFTutorialData;
class BFTutorialSequenceData;
class IBFTutorialOverlay;
enum class TutorialCompleteType : int32_t;

// The board focus of a step, for the in-game screen: shown on the cells after the delay, or
// removed after it.
class TutorialFocusBlocksMessage final : public BFUIMessage {
 public:
  static constexpr int32_t Id = 18;
  TutorialFocusBlocksMessage() : BFUIMessage(Id) {}
  bool IsShow = false;
  bool IsIndicatorShown = false;
  bool IsRaiseDepth = false;
  std::vector<BoardCoord> Cells;
  float Delay = 0.0f;
};

class BFTutorialStepPlayer final : public IInputHandler {
 public:
  ~BFTutorialStepPlayer() override;

  // False without a row.
  bool Init(const BFTutorialData& tutorial, std::shared_ptr<BFTutorialSequenceData> row, IBFTutorialOverlay* overlay,
            bool isFirst, bool isLast);
  // Shown from now on, also while the show delay runs.
  bool Show();
  void End();
  void Release();
  // Game time of the frame, in seconds: runs the show delay.
  void Tick(float scaledDelta);

  bool CheckComplete(TutorialCompleteType type, uint32_t value1, uint32_t value2) const;
  bool IsCompleteType(TutorialCompleteType type) const;
  bool IsShown() const { return m_Shown; }
  // Still waiting out the show delay.
  bool IsDelaying() const { return m_DelayLeft.has_value(); }
  const BFTutorialSequenceData* Data() const { return m_Row.get(); }

  bool OnInputEvent(BFInputEvent inputEvent) override;

 private:
  void ShowNow();
  void ApplyLocker();
  void PostFocus(bool show);

  std::shared_ptr<BFTutorialSequenceData> m_Row;
  IBFTutorialOverlay* m_Overlay = nullptr;
  bool m_IsFirst = false;
  bool m_IsLast = false;
  bool m_Shown = false;
  std::optional<float> m_DelayLeft;
};
