#pragma once
// One phase of the stage's phase machine: its timing (elapsed, delay, the change request and the
// phase asked for) and the entry and stepping protocol the machine relies on. The phases of the
// turn derive from it; the input phase also takes the player's actions (BFIngameInputPhase).
#include "game/data/board_types.h"
#include "game/stage/ingame_phase_type.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BFBoardDirector;
class BFBoardModel;
class BFGamePropertyData;
class BFIngameFlow;
class BFIngameLogicManager;
class BFIngameRules;
class BFSkillSlot;
class BFStageBoardBuilder;
class BFStagePlayState;
class IBFIngameFlowServices;
class IngameCommandLog;
class IngameInputQueue;
class IngameInputState;
class IngamePlayerList;
class PhaseEnterMessage;
struct IngameCommand;
enum class IngameCommandType : int32_t;

// The stage's parts every phase reaches; none owned by the phase. Only the flow, the play state,
// the director, the command log and the logic manager are needed by the base; the turn phases
// need the rest.
struct BFIngamePhaseContext {
  BFIngameFlow* Flow = nullptr;
  BFStagePlayState* PlayState = nullptr;
  BFBoardDirector* Director = nullptr;
  IngameCommandLog* CommandLog = nullptr;
  BFIngameLogicManager* LogicManager = nullptr;
  // The board, its refill, scanner, shuffle and the stage's generator.
  BFStageBoardBuilder* Stage = nullptr;
  BFIngameRules* Rules = nullptr;
  IngameInputState* Input = nullptr;
  IngameInputQueue* InputQueue = nullptr;
  IngamePlayerList* Players = nullptr;
  IBFIngameFlowServices* Services = nullptr;
};

class BFIngamePhase {
 public:
  virtual ~BFIngamePhase() = default;

  bool Setup(BFIngamePhaseType type, const BFIngamePhaseContext& context);
  void Release();
  // False, and nothing else happens, when a message names another phase. Otherwise the change
  // request, the next phase, the elapsed time and the delay start afresh before OnEnter.
  bool Enter(const PhaseEnterMessage* message);
  void Exit() { OnExit(); }
  // While the time scale is 0 or less the elapsed time stays 0.
  void FrameHook();
  void AddFrameTime(float seconds) { m_Elapsed += seconds; }
  // The delay has passed and the presentation is idle (or skipped).
  bool IsReady() const;
  void RunStep() {
    // Clearing a delay that is 0 already changes nothing, whatever mode the stage is in.
    if (m_Delay != 0.0f) SetDelay(0.0f);
    Step();
  }

  BFIngamePhaseType GetPhaseType() const { return m_Type; }
  bool IsChangeRequested() const { return m_ChangeRequested; }
  BFIngamePhaseType NextPhase() const { return m_NextPhase; }
  float Elapsed() const { return m_Elapsed; }
  float Delay() const { return m_Delay; }

 protected:
  virtual bool OnSetup() { return true; }
  virtual void OnRelease() {}
  virtual bool OnEnter(const PhaseEnterMessage* message) = 0;
  virtual void OnExit() = 0;
  virtual void Step() = 0;
  virtual void OnFrame() {}

  // Ignored while a resumed stage replays its commands, so a replay runs without waits.
  void SetDelay(float seconds);
  void RequestChange(BFIngamePhaseType next) {
    m_NextPhase = next;
    m_ChangeRequested = true;
  }
  void ResetElapsed() { m_Elapsed = 0.0f; }
  // When a replay has used up its commands: play resumes (the logic manager's end of replay)
  // and this phase waits the end-of-replay delay. False otherwise.
  bool EndReplayIfDone();

  // --- routines several phases share (they need the whole context) ---
  bool IsInstant() const;
  bool IsReplaying() const;
  BFBoardModel& Board() const;
  const BFGamePropertyData& Properties() const;
  bool NoPendingActions() const;
  bool HasPossibleMove() const;
  // After a change that can leave holes: true when something fell.
  bool FullStepDown();
  // True when something was resolved and the caller must fall and match again. False at once on
  // a board that settled and has not changed since.
  bool ResolveMatches();
  // Anything that may change the board outside the fall and the resolution.
  void MarkBoardChanged();
  bool ResolveSwap();
  bool ResolveCascade();
  void ResetTurnCounters();
  // A swap that needs no input check (a replayed or a cascade swap); spends a move and records
  // the fall counter it happened at. False when the board refuses it.
  bool SwapDirect(BoardCoord cell1, BoardCoord cell2);
  void SpendMove();
  // A tap or an action that spends a move without a swap: the turn counts and goes to the
  // resolution.
  void SpendMoveWithoutSwap();
  void RecordCommand(IngameCommandType type, uint32_t value1, uint32_t value2, uint32_t value3);
  // Once per stage, the boost skills of the local player.
  bool UseBoosts();
  bool TryAutoSkill();
  bool UseSkill(BFSkillSlot* slot, uint32_t uid1, uint32_t uid2);
  // A recorded command cannot be replayed: no phase stays current, the stored snapshot goes and
  // the request-failed popup is shown; its close leaves the stage.
  void ReportFailedReplay(const IngameCommand& command);
  // A settled cascade that earned enough grade points is praised (and its points start again).
  void GradePointDirect();
  // The first move of stage 1, once per installation.
  void ReportFirstMove();

  BFIngamePhaseContext m_Context;

 private:
  bool m_ChangeRequested = false;
  float m_Elapsed = 0.0f;
  float m_Delay = 0.0f;
  BFIngamePhaseType m_Type = BFIngamePhaseType::None;
  BFIngamePhaseType m_NextPhase = BFIngamePhaseType::None;
};

// The input phase as the machine sees it (the InputIdle phase derives from it): every player
// action that must respect the phase goes through these.
class BFIngameInputPhase : public BFIngamePhase {
 public:
  virtual void EndInput(const std::string& playerId) = 0;
  virtual void ApplySwap(BoardCoord cell1, BoardCoord cell2) = 0;
  virtual void UseItemAt(uint32_t itemId, BoardCoord cell1, BoardCoord cell2) = 0;
  virtual void RequestSwap(uint32_t uid1, uint32_t uid2) = 0;
  virtual void OnDragStart(uint32_t uid) = 0;
  // Whether the tap was taken.
  virtual bool OnBlockTap(uint32_t uid) = 0;
  virtual void OnBlockTapUnhandled(uint32_t uid) = 0;
  virtual void OnSkillButton(bool fromButton) = 0;
  virtual void OnItemButton(uint32_t itemId) = 0;
  virtual void UseSkillForAI(uint32_t value1, uint32_t value2, uint32_t value3) = 0;
  virtual void CancelSelectMode() = 0;
  // Adds the bought items and ends the turn without spending a move.
  virtual void BuyItemFromShop(uint32_t itemId, int32_t count) = 0;
  virtual void AddPurchasedItem(uint32_t itemId, int32_t count, uint32_t commandType) = 0;
  virtual bool ReplayCommand(const IngameCommand& command) = 0;
  virtual void Revive(const std::string& playerId, bool isAds) = 0;
};

// Makes the phase object of each type; null for a type it cannot make.
class IBFIngamePhaseFactory {
 public:
  virtual ~IBFIngamePhaseFactory() = default;
  virtual std::unique_ptr<BFIngamePhase> CreatePhase(BFIngamePhaseType type) = 0;
};
