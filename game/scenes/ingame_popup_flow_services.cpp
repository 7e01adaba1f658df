/*
 * Turns each of the stage flow's requests into a popup whose callbacks either hand control back to
 * the flow or post the message that leaves the stage. The clear popup's ways out share one guarded
 * action, so it does not matter which of them answers first. Where the flow waits for an answer, a
 * popup that could not be shown is answered on the spot; a pause popup that does not open simply
 * lets play go on.
 */
#include "game/scenes/ingame_popup_flow_services.h"

#include <memory>

#include "game/board/model/stage_play_state.h"
#include "game/core/message_bus.h"
#include "game/core/util.h"
#include "game/ingame/stage_messages.h"
#include "game/ingame/ui/ingame_popups.h"
#include "game/popups/popup_helper.h"

namespace {
constexpr uint32_t kNotEnoughGoldTitleId = 510722;
constexpr uint32_t kNotEnoughGoldTextId = 502530;

// A popup's buttons and its back key may both answer; the stage is left once.
std::function<void()> Once(std::function<void()> action) {
  // Copies of a std::function copy what it captured, so the flag is held by shared pointer: every
  // copy sees the same one. Two buttons given copies of one Once run the action once between them.
  auto done = std::make_shared<bool>(false);
  return [done, action = std::move(action)] {
    if (*done) return;
    *done = true;
    // The flag is already set here, so an action that closes its popup and is thereby called again
    // stops at the check above.
    if (action) action();
  };
}

void LeaveStage() { BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false)); }
}  // namespace

void BFIngamePopupFlowServices::RequestUseConsumeItem(uint32_t /*itemId*/, std::function<void(bool bought)> done) {
  // Answers no purchase before the call returns, so the caller must be ready for its callback to
  // run inside its own request.
  if (done) done(false);
}

void BFIngamePopupFlowServices::ShowRequestFailedPopup(std::function<void()> onClose) {
  if (!BFPopupHelper::ShowRequestFailedPopup(onClose) && onClose) onClose();
}

void BFIngamePopupFlowServices::ShowNotEnoughGoldPopup(std::function<void()> onClose) {
  const bool shown =
      BFPopupHelper::ShowCommonPopup(BFUtil::Text(kNotEnoughGoldTitleId), BFUtil::Text(kNotEnoughGoldTextId),
                                     BFPopupButtonType::Confirm, [onClose](BFPopupRequest&) {
                                       // Captured by copy, because the popup can be closed long
                                       // after this function has returned.
                                       if (onClose) onClose();
                                     });
  if (!shown && onClose) onClose();
}

void BFIngamePopupFlowServices::ShowClearPopup(bool /*hasNextStage*/) {
  auto request = std::make_shared<IngameClearPopupRequest>();
  std::function<void()> leave = Once([] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameClearNew);
    LeaveStage();
  });
  request->OnContinue = leave;
  request->SetCallbacks([leave](BFPopupRequest&) { leave(); }, [leave](BFPopupRequest&) { leave(); });
  // Without a shown popup nothing could ever leave the stage.
  if (!BFPopupHelper::RequestPopup(request)) leave();
}

void BFIngamePopupFlowServices::ShowFailedPopup(BFFailedPopupActions actions) {
  auto request = std::make_shared<IngameFailedPopupRequest>();
  if (m_PlayState != nullptr) {
    request->MissionTargets = m_PlayState->Missions;
    request->StageLevel = m_PlayState->FieldLevel;
  }
  std::function<void()> giveUp = Once([leave = actions.Leave] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameFailed);
    if (leave) leave();
  });
  request->OnGiveUp = giveUp;
  request->OnRetry = Once([retry = actions.Retry] {
    BFPopupHelper::ClosePopup(BFPopupType::IngameFailed);
    if (retry) retry();
  });
  request->SetCallbacks(
      [revive = actions.Revive](BFPopupRequest&) {
        // Revival is not wrapped in Once, and unlike retry and give-up it does not close the popup
        // itself.
        if (revive) revive(false);
      },
      [giveUp](BFPopupRequest&) { giveUp(); });
  if (!BFPopupHelper::RequestPopup(request)) giveUp();
}

void BFIngamePopupFlowServices::ShowPausePopup() {
  auto request = std::make_shared<IngamePausePopupRequest>();
  if (m_PlayState != nullptr) {
    request->MissionTargets = m_PlayState->Missions;
  }
  request->OnGiveUp = Once([this] {
    BFPopupHelper::ClosePopup(BFPopupType::IngamePause);
    // The failure is reported before the leave message is posted, so the result is known by the
    // time the stage is left.
    ReportStageFailure();
    LeaveStage();
  });
  BFPopupHelper::RequestPopup(request);
}
