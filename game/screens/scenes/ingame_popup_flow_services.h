#pragma once
// The stage's result and pause through the real popups: the clear popup leads back to the
// lobby, the failed popup offers revival, retry and give-up, the pause popup gives up. A clear
// and a failure are counted by the game server (the stage's mode decides the request), so the
// player's progress is saved before the popup shows. A revival and the spend of a held item
// used in the stage are the server's to grant: the play goes on only when its answer says so.
#include <vector>

#include "engine/core/ref.h"
#include "game/player/packets.h"
#include "game/screens/ingame/ingame_popups.h"
#include "game/stage/ingame_flow.h"

class BFIngameLogicManager;
class BFStagePlayState;
class BFUIIngameMain;

class BFIngamePopupFlowServices final : public IBFIngameFlowServices {
 public:
  // The play state the popups show the missions of; may be null, not owned.
  void SetPlayState(const BFStagePlayState* playState) { m_PlayState = playState; }
  // The stage the requests report on (its launch record, players, play state, play time); may be
  // null (then a clear is not counted and answers refused), not owned.
  void SetLogic(const BFIngameLogicManager* logic) { m_Logic = logic; }
  // The stage's screen: the clear's fade, the skip button and the item buttons; may be null.
  void SetScreen(BFUIIngameMain* screen);
  // Opens the pause popup; its give-up (after an advert break) reports the failure and leaves
  // the stage.
  void ShowPausePopup() override;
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
  // The weapon's info without its buy offer, over the stage.
  void ShowWeaponInfo(uint32_t weaponItemId) override;
  void ClearPlaySnapshot() override {}
  void ShowClearPopup(bool hasNextStage) override;
  void ShowFailedPopup(BFFailedPopupActions actions) override;
  void ShowNotEnoughGoldPopup(std::function<void()> onClose) override;
  void RequestClearStage(std::function<void(bool ok)> done) override;
  // Counted on the server; the device's lose streak of the level grows by one (a first failure
  // of another level starts it at 1).
  void ReportStageFailure() override;
  void RunClearRoutine(std::function<void()> then) override;
  void ShowRetryPopup(bool isGiveUp) override;
  void ShowAdBreak(BFAdBreakKind kind, std::function<void()> then) override;
  void ShowFinishTimeSkipButton(std::function<void()> skip) override;
  void HideFinishTimeSkipButton() override;
  void PlayFadeBackground(bool show, float seconds) override;
  void SyncItemCounts() override;
  IIngameScreen* Screen() const override;

  // The clear popup's extra panel: the star chest the clear reached, else the daily reward when
  // it is due, else the quest the clear completed, else none.
  static ClearRewardKind ChooseRewardKind(bool starChestReady, bool dailyRewardDue,
                                          const std::vector<PacketQuestState>& quests);
  // The clear popup's next step: the stage-enter popup of the next level when there is one
  // (its Play starts that stage in place), else back to the lobby.
  void GoToNextStage(bool hasNextStage);

 private:
  // What the server's clear answer granted; the clear popup counts it up.
  int32_t m_ClearGold = 0;
  int32_t m_ClearStars = 0;
  bool m_StarChestReady = false;
  int32_t m_StarChestIndex = -1;
  std::vector<PacketQuestState> m_ClearQuests;
  engine::Ref<BFUIIngameMain> m_Screen;
  const BFStagePlayState* m_PlayState = nullptr;
  const BFIngameLogicManager* m_Logic = nullptr;
};
