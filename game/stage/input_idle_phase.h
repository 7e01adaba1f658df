#pragma once
// The input phase: waits for the player's action and turns it into a move (a swap, the tap on an
// active gimmick bomb, the weapon skill, a consumable item with or without target blocks), ends a
// stage without moves as a draw, replays recorded commands and lets the time run out. An accepted
// action writes the turn record of the input state and hands over to the resolution.
#include "game/stage/ingame_phase.h"

#include <cstdint>
#include <functional>
#include <vector>

class BFBoardBlock;
class IIngameScreen;
class BFSkillSlot;
class IngameItemSlot;
class IngamePlayer;

class BFInputIdlePhase final : public BFIngameInputPhase {
 public:
  void EndInput(const std::string& playerId) override;
  void ApplySwap(BoardCoord cell1, BoardCoord cell2) override;
  void UseItemAt(uint32_t itemId, BoardCoord cell1, BoardCoord cell2) override;
  void RequestSwap(uint32_t uid1, uint32_t uid2) override;
  void OnDragStart(uint32_t uid) override;
  bool OnBlockTap(uint32_t uid) override;
  void OnBlockTapUnhandled(uint32_t) override {}
  void OnSkillButton(bool fromButton) override;
  void OnItemButton(uint32_t itemId) override;
  void UseSkillForAI(uint32_t value1, uint32_t value2, uint32_t value3) override;
  void CancelSelectMode() override;
  void BuyItemFromShop(uint32_t itemId, int32_t count) override;
  void AddPurchasedItem(uint32_t itemId, int32_t count, uint32_t commandType) override;
  bool ReplayCommand(const IngameCommand& command) override;
  void Revive(const std::string& playerId, bool isAds) override;

  // The pair check of a swap between two cells (neighbours, on the board, no wall between).
  bool CheckPair(BoardCoord cell1, BoardCoord cell2);
  uint32_t TappedBlockUid() const { return m_TappedUid; }
  uint32_t SelectModeSkillUid() const { return m_SelectSkillUid; }
  uint32_t SelectModeItemId() const { return m_SelectItemId; }
  uint32_t FirstTargetUid() const { return m_FirstTargetUid; }
  bool IsDrawReported() const { return m_DrawReported; }

 protected:
  bool OnEnter(const PhaseEnterMessage* message) override;
  void OnExit() override;
  void Step() override;

 private:
  // The local player's computer player, when the stage build attached none yet.
  void AttachComputerPlayer();
  // While the local player's computer player is active it plays instead of the person: asked
  // once a frame while nothing is pending, and the turn ends when it does nothing. False when
  // the person plays.
  bool StepComputer(IngamePlayer& local);
  bool IsInputOpen() const;
  bool IsSwapAllowedNow() const;
  void StartChecks();
  void CommitMove();
  void FinishKeepTurn();
  bool SelectActiveBlock(BoardCoord cell);
  bool TapToSwap(uint32_t uid);
  void TryCascadeSwap(uint32_t uid1, uint32_t uid2);
  // The weapon skill and the items in the block-select mode.
  bool SkillTargetTap(uint32_t uid);
  bool ItemTargetTap(uint32_t uid);
  // A tap on a block while the skill is in hand: a target it does not take warns; `use` gets the
  // chosen targets' uids (the second 0 for a skill of one target).
  bool TargetTap(BFSkillSlot& skill, uint32_t uid, const std::function<void(uint32_t, uint32_t)>& use);
  // The block marked by a first tap, shown on the screen.
  void MarkTappedBlock(const BFBoardBlock& block);
  void ClearTappedBlock();
  // Null while no screen shows the stage.
  IIngameScreen* Screen() const;
  bool IsReplaying() const;
  // The block-select mode; the blocks the skill cannot take are shown grey.
  void EnterSelectMode(BFSkillSlot* skill, uint32_t skillUid, uint32_t itemId);
  void LeaveSelectMode();
  // The possible-move hint's and the fall arrows' clocks: re-armed by every action of the player
  // (with refresh the hint on show ends too), stopped when the input is left.
  void RearmIdleTimers(bool refresh);
  void StopIdleTimers();
  void UpdateHint();
  // A board with fall directions points them out once the player has idled long enough, at
  // most once until the timers are re-armed and never sooner than the stage-wide interval.
  void UpdateFallArrows();
  // Runs the weapon skill on its targets, records it and keeps the turn.
  bool RunWeaponSkill(uint32_t uid1, uint32_t uid2);
  BFSkillSlot* WeaponSkill() const;
  BFSkillSlot* ItemSkill(uint32_t itemId) const;
  uint32_t UidAt(BoardCoord cell) const;
  BoardCoord CellOf(uint32_t uid) const;

  uint32_t m_FirstTargetUid = 0;
  uint32_t m_SelectItemId = 0;
  uint32_t m_SelectSkillUid = 0;
  uint32_t m_TappedUid = 0;
  bool m_DrawReported = false;
  bool m_ReadyShown = false;
  // Play time of the last warning at a drag start.
  bool m_DragWarned = false;
  float m_LastDragWarning = 0.0f;
  // The computer player issued a command that has not yet turned into a move.
  bool m_ComputerAsked = false;
  bool m_HintArmed = true;
  // Phase time when the hint wait began, and the wait until the next hint.
  float m_HintClock = 0.0f;
  float m_HintWait = 0.0f;
  bool m_ArrowArmed = true;
  // Stage play time when the arrow wait began (the stage's last showing is kept in the same clock).
  float m_ArrowClock = 0.0f;
  std::vector<BFBoardBlock*> m_MaskedTargets;
  std::vector<BFBoardBlock*> m_ValidTargets;
};
