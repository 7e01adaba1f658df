/*
 * Plays one skill over and over on a private board, driven by Tick. Configure stores the ids and
 * Rebuild turns the demonstration stage into a board with fresh triggers. StartDemo and
 * RestartLater merely note a pending action, which Tick carries out once its pause has run down.
 * Setup has to precede Configure, because the stage lookup it installs is used by the first build.
 */
#include "game/stage/skill_explain_logic.h"

#include <exception>

#include "engine/core/log.h"
#include "game/rules/model/board_builder.h"
#include "game/rules/model/initial_placement.h"
#include "game/data/stage_records.h"
#include "game/stage/stage_launcher.h"

namespace {
// Faults 1 to 5 are logged, then numbers 600, 1200 and so on, so a fault that recurs every frame
// does not flood the log.
constexpr int32_t kFaultsLoggedInFull = 5;
constexpr int32_t kFaultLogInterval = 600;
}  // namespace

BFSkillExplainLogicManager::BFSkillExplainLogicManager(BFGamePropertyData* properties) : Stage(properties) {}

bool BFSkillExplainLogicManager::Setup(IBFSkillExplainView* view, StageLookup stages) {
  m_View = view;
  // An empty function tests false, which selects the launcher's table.
  m_Stages = stages ? std::move(stages) : StageLookup([](uint32_t uid) { return BFStageLauncher::FindStage(uid); });
  Director.Setup(&Stage.Board, &Stage.Properties());
  return true;
}

// The ids are stored before Rebuild reads them, and a pause left from the previous skill is
// dropped so that it cannot act on the new one. The build's result is not returned; HasBoard tells
// it.
void BFSkillExplainLogicManager::Configure(uint32_t skillUid, uint32_t itemUid, uint32_t stageUid) {
  m_SkillUid = skillUid;
  m_ItemUid = itemUid;
  m_StageUid = stageUid;
  m_DemoCount = 0;
  m_Fired = 0;
  m_LastTarget = {-1, -1};
  m_Pending = Pending::None;
  Rebuild();
}

// Each build replaces the trigger table, so no state of the last cycle carries over. On failure
// m_HasBoard is false, which keeps Tick from running the triggers and a pending start from
// beginning a game.
bool BFSkillExplainLogicManager::Rebuild() {
  const std::shared_ptr<const BFStageData> stage = m_Stages ? m_Stages(m_StageUid) : nullptr;
  if (stage == nullptr) {
    engine::LogWarning("BFSkillExplainLogicManager: skill {} has no demonstration stage {}", m_SkillUid, m_StageUid);
    Triggers.Release();
    m_HasBoard = false;
    return false;
  }
  // A fresh trigger table over this manager's parts.
  Triggers.Release();
  Director.SetSuspended(false);
  Director.SetFinishSkipped(false);
  BFPhaseTriggerRunner runner;
  runner.Setup({this, &Triggers, &Stage, &Rules, &Director});
  Triggers.Setup(runner);
  runner.Release();
  Director.Reset();
  Triggers.ExitCurrent();
  m_HasBoard = BuildBoard(*stage);
  // The view is told last, when HasBoard already answers true and the board can be read.
  if (m_HasBoard && m_View != nullptr) m_View->ShowBoard(*this);
  return m_HasBoard;
}

// Repeats the wiring of BFStageBoardBuilder::BuildBoard with its own launch record, and leaves out
// the search for a possible move and the shuffle: the skill fires without a player's move. The
// edits below touch the local record, not the shared stage data.
bool BFSkillExplainLogicManager::BuildBoard(const BFStageData& stage) {
  if (!stage.LayerData) {
    engine::LogWarning("BFSkillExplainLogicManager: demonstration stage {} has no board layout", stage.UID);
    return false;
  }
  // A stage of its own: no field, level, daily kind or seeds, whatever stage it is shown on.
  StageStartInfo start;
  BFStageLauncher::FillFromStage(start, stage, false, stage.MaxMoveTurnCountNormal);
  start.FieldUID = 0;
  start.Level = 0;
  start.StageKind = StageKind::Normal;
  start.DailyFieldType = DailyFieldType::MaxCount;
  start.IsInfinite = false;
  start.IsNewStart = 0;
  start.RandomSeed = 0;
  start.SubRandomSeedList.clear();
  // The board shows the skill alone: no animals, rulers, random changes or rainbow re-rolls, and
  // the blocks fall straight down.
  BFStageMapData& map = start.StageMap;
  map.RandomChangeBlockList.clear();
  map.AnimalList.clear();
  map.RandomAnimalList.clear();
  map.RulerInfoList.clear();
  map.DontCheckCandyRainbow = true;
  map.ForceCheckCandyRainbow = false;

  Stage.StartInfo = start;
  BFStagePlayState& play = Stage.PlayState;
  play.Reset();
  play.SetupStage(Stage.StartInfo, 0, StageDifficulty::Normal, 0);
  play.SetStageMapParams(map.StageUid, map.PlayerReFulldownRate, map.PlayerReFulldownRateFactor,
                         map.PlayerDropMatchingCheckRate, map.PlayerDropMatchingCheckRateFactor,
                         map.FinishTimeDropMatchingCheckRate, map.FinishTimeDropMatchingCheckRateFactor);
  // Must precede the build, which draws from this generator. An unset FixedSeed passes 0, so
  // setting it to 0 gives the same as leaving it unset.
  Stage.Random.SetSeed(FixedSeed.value_or(0));
  Stage.System.Init(&Stage.Board, &Stage.Random, &play, &Stage.Properties());
  Stage.Fulldown.PlayState = &play;
  Stage.Fulldown.Properties = &Stage.Properties();
  Stage.Placement.PlayState = &play;
  Stage.Scanner.Init(&Stage.Board);
  BFBoardBuildHooks hooks = MakeStageBuildHooks(Stage.System, Stage.Fulldown, Stage.Placement, Stage.StartInfo.StageMap,
                                                false, Stage.Scanner);
  // Replaces the fall-path hook that MakeStageBuildHooks supplied, so it has to be set before
  // Build receives the hooks.
  hooks.SetFallPaths = [this] { Stage.System.SetDefaultFallPaths(); };
  if (!BFBoardBuilder::Build(Stage.Board, Stage.StartInfo.StageMap, Stage.Random, hooks)) {
    engine::LogWarning("BFSkillExplainLogicManager: demonstration stage {} has an unusable board", stage.UID);
    return false;
  }
  Input.Setup(nullptr, nullptr);
  Rules.Wire(nullptr, &Input);
  Rules.Processor.ResetForTurn();
  return true;
}

// There is a single pending action, so a later request overwrites the earlier one and starts the
// full pause again.
void BFSkillExplainLogicManager::Wait(Pending action) {
  m_Pending = action;
  m_WaitLeft = kPauseSeconds;
  m_FrameLeft = true;
}

void BFSkillExplainLogicManager::StartDemo() { Wait(Pending::Start); }

void BFSkillExplainLogicManager::RestartLater() { Wait(Pending::Restart); }

// An exception ends the current frame at the point where it was thrown, so later steps, such as
// the director's update, are skipped until the next Tick. Both handlers share one count, which
// Configure does not reset.
void BFSkillExplainLogicManager::Tick(float deltaTime) {
  try {
    TickUnguarded(deltaTime);
  } catch (const std::exception& e) {
    ++m_FaultCount;
    if (m_FaultCount <= kFaultsLoggedInFull || m_FaultCount % kFaultLogInterval == 0)
      engine::LogError("BFSkillExplainLogicManager: fault {} in a frame of skill {}: {}", m_FaultCount, m_SkillUid,
                       e.what());
  } catch (...) {
    ++m_FaultCount;
    if (m_FaultCount <= kFaultsLoggedInFull || m_FaultCount % kFaultLogInterval == 0)
      engine::LogError("BFSkillExplainLogicManager: fault {} in a frame of skill {} (unknown exception)", m_FaultCount,
                       m_SkillUid);
  }
}

// With frames of 0.25 s, a pause of 1 s is used up by ticks 1 to 4, tick 5 spends the extra frame
// and tick 6 acts. If that action is a restart, the new board is built in tick 6 and its game
// starts in tick 12.
void BFSkillExplainLogicManager::TickUnguarded(float deltaTime) {
  if (m_Pending != Pending::None) {
    if (m_WaitLeft > 0.0f) {
      // Frame times rarely add up to the pause exactly; a remainder below a millisecond is none.
      m_WaitLeft -= deltaTime;
      if (m_WaitLeft < 1e-3f) m_WaitLeft = 0.0f;
    } else if (m_FrameLeft) {
      m_FrameLeft = false;
    } else {
      const Pending action = m_Pending;
      // Cleared before acting, because StartDemo sets a new pending action that must not be wiped
      // afterwards.
      m_Pending = Pending::None;
      if (action == Pending::Restart) {
        // The next start is due before the build, so a build that faults does not end the
        // demonstration.
        StartDemo();
        Rebuild();
      } else if (m_HasBoard) {
        Triggers.StartGame();
      }
    }
  }
  // Runs during a pause as well, and in the same frame as a start or a rebuild.
  if (m_HasBoard) Triggers.Tick(deltaTime);
  Director.UpdateFrame();
}

// The destructor calls this too, so it has to bear a second call. The lookup and the ids are kept
// but the view is dropped, so Setup is needed before a board is shown again.
void BFSkillExplainLogicManager::Release() {
  m_Pending = Pending::None;
  Triggers.Release();
  Rules.Release();
  Director.Release();
  Input.Release();
  Stage.Board.ClearGimmickLists();
  m_HasBoard = false;
  m_View = nullptr;
}
