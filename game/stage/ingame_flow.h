#pragma once
// The phase machine of one stage: owns the eleven phases, performs every change (exit of the
// old phase, entry of the new one), steps the current phase as often as its timing allows in a
// frame, and is the one entry point for the player's actions that must respect the phase.
#include "game/core/message_bus.h"
#include "game/stage/ingame_phase.h"
#include "game/stage/stage_messages.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BFIngameLogicManager;
class BFIngameRules;
class BFStageBoardBuilder;
class IIngameScreen;
class IngameIdleClock;
class IngameInputQueue;
class IngameInputState;
class IngamePlayerList;
struct PlaySnapshot;

// The advert breaks between a stage's end and what follows it.
enum class BFAdBreakKind : int32_t { Continue = 0, Retry = 1, Giveup = 2 };

// How a request of the result ended.
enum class BFRequestOutcome : int32_t { Succeeded = 0, NotEnoughGold = 1, Failed = 2 };

// What the failed popup offers; the popup calls one of them.
struct BFFailedPopupActions {
  std::function<void(bool isAds)> Revive;
  // Cancel and give up: the failure is reported and the stage left.
  std::function<void()> Leave;
  std::function<void()> Retry;
};

// What the machine asks of the popups, the requests and the stored records. Each request answers
// once, on the main thread.
class IBFIngameFlowServices {
 public:
  virtual ~IBFIngameFlowServices() = default;
  // Takes one held item off the account as it is used in the stage; done(true) when taken.
  virtual void RequestUseConsumeItem(uint32_t itemId, std::function<void(bool spent)> done) = 0;
  virtual void ShowRequestFailedPopup(std::function<void()> onClose) = 0;
  virtual void ShowWeaponInfo(uint32_t weaponItemId) = 0;
  // Clears the stored resume snapshot.
  virtual void ClearPlaySnapshot() = 0;
  virtual void StorePlaySnapshot(const PlaySnapshot& /*snapshot*/) {}

  // --- the result; without a popup host a stage simply ends there ---
  // The clear request of the stage's mode; done(true) once the server has counted it.
  virtual void RequestClearStage(std::function<void(bool ok)> done) { done(true); }
  virtual void ShowClearPopup(bool /*hasNextStage*/) {}
  virtual void ShowFailedPopup(BFFailedPopupActions /*actions*/) {}
  // The revival request of the stage's mode.
  virtual void RequestRevival(bool /*isAds*/, std::function<void(BFRequestOutcome)> done) {
    done(BFRequestOutcome::Failed);
  }
  // Title 510722, body 502530, one Confirm button.
  virtual void ShowNotEnoughGoldPopup(std::function<void()> onClose) { onClose(); }
  virtual void ShowDrawGamePopup() {}
  // The failure report (a loss counted on the server).
  virtual void ReportStageFailure() {}

  // --- what the screen shows around the result ---
  // The clear's fade of the screen, then `then` once the screen hides all but its background.
  virtual void RunClearRoutine(std::function<void()> then) { then(); }
  // The stage-enter popup for the same stage again; its Play enters it anew in place, its close
  // leaves the stage.
  virtual void ShowRetryPopup(bool /*isGiveUp*/) { BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false)); }
  virtual void ShowAdBreak(BFAdBreakKind /*kind*/, std::function<void()> then) { then(); }
  virtual void ShowPausePopup() {}
  // The finish-time bonus's skip button; `skip` is its action.
  virtual void ShowFinishTimeSkipButton(std::function<void()> /*skip*/) {}
  virtual void HideFinishTimeSkipButton() {}

  // --- what the scene asks of the screen ---
  virtual void PlayFadeBackground(bool /*show*/, float /*seconds*/) {}
  // The tutorial's focus over the cells (only they take touches), after the delay; hidden again
  // with show false.
  virtual void ShowTutorialFocus(bool /*show*/, bool /*raiseDepth*/, const std::vector<BoardCoord>& /*cells*/,
                                 float /*delay*/) {}
  // The item slots' counts changed outside a move; the item buttons read them again.
  virtual void SyncItemCounts() {}
  // The stage's screen the input phase marks and dims; null when none is shown.
  virtual IIngameScreen* Screen() const { return nullptr; }
};

struct BFIngameFlowSetup {
  IBFIngamePhaseFactory* Factory = nullptr;
  IngamePlayerList* Players = nullptr;
  BFStagePlayState* PlayState = nullptr;
  IngameCommandLog* CommandLog = nullptr;
  BFBoardDirector* Director = nullptr;
  IngameIdleClock* IdleClock = nullptr;
  IBFIngameFlowServices* Services = nullptr;
  BFIngameLogicManager* LogicManager = nullptr;
  BFStageBoardBuilder* Stage = nullptr;
  BFIngameRules* Rules = nullptr;
  IngameInputState* Input = nullptr;
  IngameInputQueue* InputQueue = nullptr;
};

class BFIngameFlow {
 public:
  // At most this many phase steps in one frame.
  static constexpr int32_t kMaxStepsPerFrame = 10;

  virtual ~BFIngameFlow() = default;

  // Builds the phases 1 to 11 from the factory. False when the factory is missing or cannot make
  // one of them (the phases made are released).
  bool Setup(const BFIngameFlowSetup& setup);
  void Release();
  bool StartGame() { return ChangePhase(BFIngamePhaseType::StartGame, nullptr); }
  // Once per frame.
  void Tick(float deltaTime);
  // Leaves no phase current (an in-place restart).
  void Reset() { ExitCurrentPhase(); }

  // False, and the current phase stays, when the type has no phase, is already current, or the
  // message names another phase.
  bool ChangePhase(BFIngamePhaseType type, const PhaseEnterMessage* message);
  BFIngamePhaseType CurrentPhaseType() const;
  BFIngamePhase* CurrentPhase() const { return m_Current; }
  BFIngamePhase* PhaseOf(BFIngamePhaseType type) const;
  bool CanOpenMenu() const;
  bool IsGameEnding() const { return m_Current != nullptr && IsEndingPhase(m_Current->GetPhaseType()); }
  // EndTurn's way on: EndGame when the stage is decided (clearing the snapshot unless
  // replaying), else PreStartTurn.
  void CheckEndOrNextTurn();
  void GoToPreStartTurn() { ChangePhase(BFIngamePhaseType::PreStartTurn, nullptr); }
  bool GoToInputIdle();
  bool OnStartGameDone() { return ChangePhase(BFIngamePhaseType::PreStartTurn, nullptr), true; }
  void OnEndTurnDone() { CheckEndOrNextTurn(); }

  // --- player actions ---
  // False when the player or the item is missing, or none is left. In a live stage with
  // services a held item is taken off the account first and used once that succeeds (a refusal
  // shows the request-failed popup, whose close leaves the stage); a free use, a replay and a
  // stage without services use it at once.
  bool UseItem(const std::string& playerId, uint32_t itemId, BoardCoord cell1, BoardCoord cell2);
  bool UseItemAfterCheck(const std::string& playerId, uint32_t itemId, BoardCoord cell1, BoardCoord cell2);
  bool EndPlayerInput(const std::string& playerId);
  bool OnSwapRequestedDirect(BoardCoord cell1, BoardCoord cell2);
  // The resolution of a move is in its match step, where a swap may join the cascade.
  bool IsSwapMatchPending() const;
  void ApplyPurchasedItems(const std::vector<std::pair<uint32_t, int32_t>>& items);
  void RequestSwap(uint32_t uid1, uint32_t uid2);
  void OnDragStart(uint32_t uid);
  void SelectBlock(uint32_t uid);
  void SelectSkill();
  void SelectItem(uint32_t itemId);
  void ExecuteSkillForAI(uint32_t value1, uint32_t value2, uint32_t value3);
  void CancelSelectMode();
  void ShowWeaponInfo(uint32_t weaponItemId);
  bool ReplayCommand(const IngameCommand& command);
  void GrantRevival(const std::string& playerId, bool isAds);
  // An advert break of kind Retry, then the retry popup.
  void RetryAfterAd(bool isGiveUp);

  // Set by a resolution that found nothing left to do; any change of the board clears it. A
  // match step on a quiet board would find nothing again, so it is skipped.
  bool BoardQuiet = false;
  // Whether the quiet board offers a move, once asked; cleared with BoardQuiet.
  std::optional<bool> QuietBoardHasMove;
  // Set by a step down; a change of the board, or a step that may have left holes, clears it.
  // Another step down on such a board would move nothing.
  bool FallSettled = false;
  // The step down that settled it moved blocks: their fall marks are on them still.
  bool FallMarksLeft = false;

  virtual bool IsInstant() const { return false; }
  virtual float GetPlayTime() const { return 0.0f; }
  virtual void SetPlayTime(int32_t /*seconds*/) {}

 protected:
  virtual bool OnSetup() = 0;
  virtual void OnRelease() = 0;
  virtual void TickTime(float /*deltaTime*/) {}

 private:
  void StepCurrentPhase(float deltaTime);
  void ExitCurrentPhase();
  bool IsInputCurrent() const { return m_Current != nullptr && m_Current == m_InputPhase; }
  void ReleasePhases();

  BFIngameFlowSetup m_Setup;
  std::array<std::unique_ptr<BFIngamePhase>, static_cast<size_t>(BFIngamePhaseType::MaxCount)> m_Phases;
  BFIngamePhase* m_Current = nullptr;
  BFIngameInputPhase* m_InputPhase = nullptr;
  // Expires with the flow, so a request answered after the stage ended finds nothing to call.
  std::shared_ptr<const char> m_Alive = std::make_shared<const char>('\0');
};

// The flow the stage uses: it keeps the play time.
class BFIngameFlowTimed final : public BFIngameFlow {
 public:
  // An instant flow (headless play, tools, benchmarks) sets no delays and skips what only a
  // person sees: analytics, the hint, the screen.
  bool IsInstant() const override { return m_Instant; }
  void SetInstant(bool instant) { m_Instant = instant; }
  float GetPlayTime() const override { return m_PlayTime; }
  void SetPlayTime(int32_t seconds) override { m_PlayTime = static_cast<float>(seconds); }

 protected:
  bool OnSetup() override {
    m_PlayTime = 0.0f;
    return true;
  }
  void OnRelease() override {}
  void TickTime(float deltaTime) override { m_PlayTime += deltaTime; }

 private:
  float m_PlayTime = 0.0f;
  bool m_Instant = false;
};
