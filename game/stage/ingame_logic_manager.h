#pragma once
// Owns and wires the parts of one played stage and steps them once per frame in a fixed order:
// the idle clock, the phase machine, then (unless a resumed stage is replaying) the
// presentation. A resumed stage replays its command log at up to 100 logic frames per rendered
// frame with the presentation suspended, then becomes playable. Runs headless: nothing here
// needs a window or a scene object, so the computer player, replays and benchmarks keep their
// speed.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/pipeline/board_director.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_input.h"
#include "game/stage/ingame_player.h"
#include "game/stage/ingame_rules.h"
#include "game/stage/stage_board_builder.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Component;
}

class BFContentsCommonCategory;
class BFIngameCommonCategory;
class BFStageData;

class BFIngameLogicManager {
 public:
  static constexpr int32_t kReplayStepsPerFrame = 100;
  static constexpr float kReplayFinishDelay = 0.2f;

  explicit BFIngameLogicManager(BFGamePropertyData* properties = nullptr);
  BFIngameLogicManager(const BFIngameLogicManager&) = delete;
  BFIngameLogicManager& operator=(const BFIngameLogicManager&) = delete;

  // The phase factory and the flow's services are not owned; the factory must outlive each
  // PrepareStage. False without a factory.
  bool Setup(IBFIngamePhaseFactory* factory, IBFIngameFlowServices* services = nullptr);
  // The score points, frog damage and warnings (common table) and the finish-time and revival
  // values (contents table); not owned, taken at the next PrepareStage.
  void SetTables(const BFIngameCommonCategory* common, const BFContentsCommonCategory* contents);
  // Headless play: no phase waits, nothing is shown (the director stays suspended).
  void SetInstant(bool instant) { m_Instant = instant; }
  bool IsInstant() const { return m_Instant; }
  // Prepares the stage at once: a new phase machine, the parts reset, the play state and seed,
  // the command log (loaded for a resumed stage), the players and the board. False with a
  // message when the board cannot be built.
  bool PrepareStage(std::shared_ptr<const StageStartInfo> info, const BFStageData& stage,
                    std::optional<int32_t> seed = std::nullopt, std::string* error = nullptr);
  // Starts play: a resumed stage starts its replay, then the machine enters StartGame. A shown
  // fresh stage first makes its block views, five a frame, then draws the overlays one family a
  // frame, and enters StartGame a frame after that; without a routine host it makes them at once.
  void Start();
  // Where the spread view creation runs; none: the scene framework's manager, when there is one.
  void SetRoutineHost(engine::Component* host);
  // The stage start still makes its views; the phase machine has not started.
  bool IsCreatingViews() const { return m_StartPending; }
  // Stored, then Start. Run once the stage is playable: after the replay of a resumed stage.
  void SetReadyCallback(std::function<void()> callback);

  // One rendered frame: up to 100 logic frames while replaying, else one.
  void FrameStep(float deltaTime);
  // One logic frame. A fault inside it is caught and logged (the first few, then one in many),
  // and the next frame steps again.
  void Step(float deltaTime);
  // The replayed commands are used up: play resumes after the delay and one frame.
  void FinishReplay(float delay);
  // A recorded command could not be replayed: the fast-forward stops and the ready callback
  // runs; the stage stays in replay mode until it is left.
  void AbortReplay();
  int32_t RemainTurnWarningTurn() const;
  bool IsReplaying() const { return CommandLog.StartMode == StageStartMode::LoadLastStage; }

  bool CanPause() const;

  // --- what the scene hands on from the message bus ---
  void PlayFadeBackground(bool show, float seconds);
  // Idempotent: asking for the state already shown changes nothing.
  void SetTutorialFocus(bool show, bool raiseDepth, const std::vector<BoardCoord>& cells, float delay);
  bool IsTutorialFocusShown() const { return m_TutorialFocusShown; }
  // A tutorial skipped at level 13 that was waiting in this stage's block-select mode ends it.
  void OnTutorialSkipped(uint32_t tutorialUid);
  // Items granted outside the stage (a purchase, a free present): the local player's slots take
  // the counts the player now owns.
  void OnItemsChanged(const std::vector<std::pair<uint32_t, int32_t>>& items);
  // A retry is offered when moves are left and this is not the first attempt.
  bool IsRetryAllowed() const;
  void CountRetry() { ++m_RetryCount; }
  void ResetRetryCount() { m_RetryCount = 0; }
  int32_t RetryCount() const { return m_RetryCount; }
  int32_t FaultCount() const { return m_FaultCount; }
  // The stage plays from fixed seeds (its own seed or alternative seeds).
  static bool HasFixedSeed(const BFStageData* stage);

  void Release();

  // The board, its refill, the generator and the play state.
  BFStageBoardBuilder Stage;
  BFBoardDirector Director;
  IngameCommandLog CommandLog;
  IngamePlayerList Players;
  IngameIdleClock IdleClock;
  BFIngameRules Rules{Stage, Director};
  IngameInputQueue InputQueue;
  IngameInputState InputState;
  std::unique_ptr<BFIngameFlowTimed> Flow;
  std::shared_ptr<const StageStartInfo> StartInfo;
  // The finish-time bonus draws from a fresh time-seeded generator; tools that need a game to
  // repeat exactly turn this off.
  bool ReseedFinishTime = true;

 private:
  void StepUnguarded(float deltaTime);
  void StartReplay();
  void TickReadyCountdown(float deltaTime);
  engine::Component* RoutineHost() const;
  engine::Routine CreateViewsThenWait();
  void StopViewCreation();

  BFGamePropertyData* m_Properties;
  IBFIngamePhaseFactory* m_Factory = nullptr;
  IBFIngameFlowServices* m_Services = nullptr;
  std::function<void()> m_ReadyCallback;
  const BFIngameCommonCategory* m_Common = nullptr;
  const BFContentsCommonCategory* m_Contents = nullptr;
  bool m_Instant = false;
  bool m_Replaying = false;
  // After FinishReplay: seconds left, then one more frame before the ready callback.
  std::optional<float> m_ReadyDelay;
  bool m_ReadyNextFrame = false;
  int32_t m_RetryCount = 0;
  int32_t m_FaultCount = 0;
  engine::Ref<engine::Component> m_RoutineHost;
  // The host and handle of a running spread view creation; StartGame waits for its end.
  engine::Ref<engine::Component> m_ViewHost;
  engine::RoutineHandle m_ViewCreation;
  bool m_StartPending = false;
  bool m_TutorialFocusShown = false;
};
