#pragma once
// The stage's result and pause through the real popups: the clear popup leads back to the
// lobby, the failed popup offers revival, retry and give-up, the pause popup gives up. The
// requests that need the game server answer as if refused until that server is wired in.
#include "game/ingame/ingame_flow.h"

class BFStagePlayState;

class BFIngamePopupFlowServices final : public IBFIngameFlowServices {
 public:
  // The play state the popups show the missions of; may be null, not owned.
  void SetPlayState(const BFStagePlayState* playState) { m_PlayState = playState; }
  // Opens the pause popup; its give-up reports the failure and leaves the stage.
  void ShowPausePopup();

  void RequestUseConsumeItem(uint32_t itemId, std::function<void(bool bought)> done) override;
  void ShowRequestFailedPopup(std::function<void()> onClose) override;
  void ShowWeaponInfo(uint32_t /*weaponItemId*/) override {}
  void ClearPlaySnapshot() override {}
  void ShowClearPopup(bool hasNextStage) override;
  void ShowFailedPopup(BFFailedPopupActions actions) override;
  void ShowNotEnoughGoldPopup(std::function<void()> onClose) override;

 private:
  const BFStagePlayState* m_PlayState = nullptr;
};
