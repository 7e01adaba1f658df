#pragma once
// The stage's result and pause through the real popups: the clear popup leads back to the
// lobby, the failed popup offers revival, retry and give-up, the pause popup gives up. A clear
// and a failure are counted by the game server (the stage's mode decides the request), so the
// player's progress is saved before the popup shows. A revival and the spend of a held item
// used in the stage are the server's to grant: the play goes on only when its answer says so.
#include "game/stage/ingame_flow.h"

class BFIngameLogicManager;
class BFStagePlayState;

class BFIngamePopupFlowServices final : public IBFIngameFlowServices {
 public:
  // The play state the popups show the missions of; may be null, not owned.
  void SetPlayState(const BFStagePlayState* playState) { m_PlayState = playState; }
  // The stage the requests report on (its launch record, players, play state, play time); may be
  // null (then a clear is not counted and answers refused), not owned.
  void SetLogic(const BFIngameLogicManager* logic) { m_Logic = logic; }
  // Opens the pause popup; its give-up reports the failure and leaves the stage.
  void ShowPausePopup();
  // The consumable shop for an item the player holds none of in the stage: on the player's
  // confirm the server sells the consumable shop's row of the item for gold, the bought items
  // show as a reward result, and when that closes `bought` gets the number of the item granted.
  // Cancelled, short of gold or refused, `bought` never runs. False (logged) when the
  // consumable shop sells no row of the item.
  static bool OpenConsumeItemShop(uint32_t itemId, std::function<void(int32_t count)> bought);

  void RequestUseConsumeItem(uint32_t itemId, std::function<void(bool spent)> done) override;
  // The revival request of the stage's mode; a refusal for want of gold or a continue ticket is
  // NotEnoughGold, every other refusal (no account, no stage) Failed.
  void RequestRevival(bool isAds, std::function<void(BFRequestOutcome)> done) override;
  void ShowRequestFailedPopup(std::function<void()> onClose) override;
  void ShowWeaponInfo(uint32_t /*weaponItemId*/) override {}
  void ClearPlaySnapshot() override {}
  void ShowClearPopup(bool hasNextStage) override;
  void ShowFailedPopup(BFFailedPopupActions actions) override;
  void ShowNotEnoughGoldPopup(std::function<void()> onClose) override;
  void RequestClearStage(std::function<void(bool ok)> done) override;
  void ReportStageFailure() override;

 private:
  // What the server's clear answer granted; the clear popup counts it up.
  int32_t m_ClearGold = 0;
  int32_t m_ClearStars = 0;
  const BFStagePlayState* m_PlayState = nullptr;
  const BFIngameLogicManager* m_Logic = nullptr;
};
