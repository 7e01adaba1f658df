/*
 * Plays the end of a stage in two phases. The finish-time phase moves through small steps,
 * dropping and matching blocks until no special fires and the remaining moves have been converted,
 * then requests the result phase. The result phase waits for pending actions and sends a clear, a
 * failure or a no-move draw to its popups and requests. In a replay it takes the purchase or
 * revival from the command log instead. Answers arrive later through callbacks, which check a weak
 * liveness token before touching the phase.
 */
#include "game/stage/ending_phases.h"

#include "engine/core/log.h"
#include "game/core/game_constants.h"
#include "game/core/message_bus.h"
#include "game/pipeline/board_director.h"
#include "game/rules/model/board_model.h"
#include "game/stage/ingame_command_log.h"
#include "game/stage/ingame_flow.h"
#include "game/stage/ingame_input.h"
#include "game/stage/ingame_logic_manager.h"
#include "game/stage/ingame_player.h"
#include "game/stage/ingame_rules.h"
#include "game/stage/stage_board_builder.h"
#include "game/stage/stage_messages.h"

#include "game/core/app_environment.h"
#include "game/core/local_flags.h"
#include "game/core/prefs.h"
#include "game/services/analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <random>

namespace {
// Stages above this level are test stages; their failures are not reported.
constexpr int32_t kHighestReportedLevel = 100000;

std::string_view DailyFieldTypeName(::DailyFieldType type) {
  switch (type) {
    case ::DailyFieldType::Normal:
      return "Normal";
    case ::DailyFieldType::Random:
      return "Random";
    case ::DailyFieldType::MaxCount:
      return "MaxCount";
  }
  // Reached for a value outside the enumerators; it is then reported as Normal.
  return "Normal";
}
}  // namespace

// --- FinishTimeDirect ---

bool BFFinishTimePhase::OnEnter(const PhaseEnterMessage*) {
  BFStagePlayState& play = *m_Context.PlayState;
  // The bonus differs from play to play and is not part of a replay; tools that need repeatable
  // games keep the stage's generator.
  if (m_Context.LogicManager == nullptr || m_Context.LogicManager->ReseedFinishTime) {
    std::random_device device;
    // The mask clears the top bit, so the seed is never negative: 0xffffffff becomes 2147483647.
    m_Context.Stage->Random.SetSeed(static_cast<int32_t>(device() & 0x7fffffffu));
  }
  play.IsFinishTime = true;
  m_Skipped = false;
  m_SkipTimerArmed = true;
  m_SkipShown = false;
  m_SkipTimerStart = 0.0f;
  m_MovesConverted = false;
  SetDelay(Properties().m_DelayFinishTimeDirectTime);
  m_Step = FinishTimeStep::DestroyOtherBlocks;
  return true;
}

void BFFinishTimePhase::OnFrame() {
  // The timer fires once per arming. The step logic arms it again in Setting, which starts a fresh
  // wait.
  if (!m_SkipTimerArmed) return;
  if (Elapsed() - m_SkipTimerStart >= Properties().m_DelayFinishTimeShowSkipTime) {
    m_SkipTimerArmed = false;
    m_SkipShown = true;
    if (m_Context.Services != nullptr && !IsInstant()) {
      // The button may be pressed after the phase is gone, so the callback holds a weak token and
      // tests it before using this.
      std::weak_ptr<const char> alive = m_Alive;
      m_Context.Services->ShowFinishTimeSkipButton([this, alive] {
        if (!alive.expired()) Skip();
      });
    }
  }
}

void BFFinishTimePhase::Skip() {
  // A second press does nothing, so the director is stopped only once.
  if (m_Skipped) return;
  m_Skipped = true;
  BFBoardDirector& director = *m_Context.Director;
  // Skipping leaves m_Step alone: the running effects stop, and the remaining steps still work out
  // the bonus on the board.
  director.StopAll();
  director.SetFinishSkipped(true);
  m_Context.PlayState->IsFinishTimeSkipped = true;
  m_SkipShown = false;
  if (m_Context.Services != nullptr) m_Context.Services->HideFinishTimeSkipButton();
}

void BFFinishTimePhase::OnExit() {
  // After a skip the button is already hidden, and what remains is the director's skipped flag,
  // which would otherwise carry over beyond this phase. Without a skip it is the button that has
  // to go.
  if (m_Skipped)
    m_Context.Director->SetFinishSkipped(false);
  else if (m_Context.Services != nullptr)
    m_Context.Services->HideFinishTimeSkipButton();
  m_SkipShown = false;
}

void BFFinishTimePhase::Step() {
  BFIngameRules& rules = *m_Context.Rules;
  BFStagePlayState& play = *m_Context.PlayState;
  // Every step of the bonus may change the board; only its falls and matches are the base's.
  MarkBoardChanged();
  // One call handles one step and returns. Only Match, once the board is at rest, and None break
  // out to the closing checks below.
  switch (m_Step) {
    case FinishTimeStep::DestroyOtherBlocks:
      rules.Finish.TriggerLineDecreasers();
      m_Step = FinishTimeStep::ProcessOtherBlocks;
      return;
    case FinishTimeStep::ProcessOtherBlocks:
      rules.Processor.RemoveLineDecreasers();
      m_Step = FinishTimeStep::Setting;
      return;
    case FinishTimeStep::Setting:
      m_SkipTimerArmed = !m_Skipped;
      // Measures the wait from here instead of from the phase's start. With a show delay of 2 and
      // Elapsed at 5, OnFrame shows the button at 7. A skip made earlier keeps the timer off.
      m_SkipTimerStart = Elapsed();
      m_MovesConverted = false;
      play.AddTrackedCounter(play.GetClearRewardGold());
      m_Step = FinishTimeStep::FullStepDown;
      return;
    case FinishTimeStep::FullStepDown:
      FullStepDown();
      m_Step = FinishTimeStep::Match;
      return;
    case FinishTimeStep::Match:
      // Specials go first, and whatever they destroy leaves gaps, so the board falls before
      // anything is matched.
      if (rules.Finish.ExecuteFinishSpecials()) {
        m_Step = FinishTimeStep::FullStepDown;
        return;
      }
      // Matches wait for pending actions; the step stays Match and is tried again on the next
      // call.
      if (!NoPendingActions()) return;
      if (ResolveMatches()) {
        m_Step = FinishTimeStep::FullStepDown;
        return;
      }
      break;
    case FinishTimeStep::None:
      break;
  }
  // Asked once more now that no match is left; a special that fires sends the phase back to
  // falling.
  if (rules.Finish.ExecuteFinishSpecials()) {
    m_Step = FinishTimeStep::FullStepDown;
    return;
  }
  // The first arrival here converts the remaining moves and returns to Match so that their effects
  // play out. The second arrival finds the flag set and ends the phase, which keeps the conversion
  // from being repeated.
  if (!m_MovesConverted) {
    m_MovesConverted = true;
    rules.Finish.ConvertRemainingMoves();
    m_Step = FinishTimeStep::Match;
    return;
  }
  if (m_Skipped && !play.IsFinishTimeSkipped) return;
  rules.Processor.ResetTurnState();
  RequestChange(BFIngamePhaseType::ResultGame);
}

// --- ResultGame ---

bool BFResultGamePhase::HasNextStage(const BFStagePlayState& play, const StageStartInfo* start) {
  // A null start counts as a normal stage. The level test below is strict, so the last level
  // itself has no next stage.
  const bool normalVariant = start == nullptr || start->Variant == StageVariant::Normal;
  return play.FieldLevel < GameConstants::MaxStageLevel && normalVariant && play.PlayMode == StagePlayMode::Normal;
}

bool BFResultGamePhase::OnEnter(const PhaseEnterMessage*) {
  // A new token for each entry: replacing the old one expires callbacks left over from an earlier
  // result, such as those from before a revival.
  m_Alive = std::make_shared<const char>('\0');
  m_Step = ResultGameStep::ProcessSingle;
  if (IsInstant()) return true;
  EndReplayIfDone();
  return true;
}

void BFResultGamePhase::Step() {
  BFStagePlayState& play = *m_Context.PlayState;
  // An instant game rests here without popups or requests; otherwise the result waits until the
  // last actions have played.
  if (IsInstant() || play.HasPendingActions()) return;
  // Checked ahead of the steps, so a draw is reported neither as a clear nor as a failure.
  if (play.IsNoMoveDraw) {
    BFAnalytics::LogEvent("dev_DrawGame", {{"FieldUID", std::to_string(play.FieldUid)},
                                           {"FieldLevel", fmt::format("{:04}", play.FieldLevel)},
                                           {"AppVersion", BFAppEnvironment::AppVersion},
                                           {"StageUID", std::to_string(play.StageUid)}});
    if (m_Context.Services != nullptr) m_Context.Services->ShowDrawGamePopup();
    RequestChange(BFIngamePhaseType::None);
    return;
  }
  switch (m_Step) {
    case ResultGameStep::ProcessSingle:
      // Cleared before the handler runs, so the clear request goes out once, however many frames
      // its answer takes. A failure is handed to the next call.
      m_Step = ResultGameStep::None;
      if (play.IsCleared)
        RequestClear();
      else
        m_Step = ResultGameStep::SingleDeadProcess;
      break;
    case ResultGameStep::SingleDeadProcess:
      // Has to precede ProcessFailure, because replaying a purchase sets the step back to
      // SingleDeadProcess and a later reset would lose that.
      m_Step = ResultGameStep::None;
      ProcessFailure();
      break;
    case ResultGameStep::None:
      break;
  }
}

void BFResultGamePhase::RequestClear() {
  IBFIngameFlowServices* services = m_Context.Services;
  if (services == nullptr) return;
  // Worked out now and captured by value, so the late callbacks need no stage state for it.
  const bool next =
      HasNextStage(*m_Context.PlayState, m_Context.LogicManager ? m_Context.LogicManager->StartInfo.get() : nullptr);
  std::weak_ptr<const char> alive = m_Alive;
  services->RequestClearStage([this, alive, services, next](bool ok) {
    if (alive.expired()) return;
    if (ok) {
      services->RunClearRoutine([alive, services, next] {
        if (!alive.expired()) services->ShowClearPopup(next);
      });
      return;
    }
    // A clear that could not be recorded leaves the stage with false once the popup is closed.
    services->ShowRequestFailedPopup([] { BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false)); });
  });
}

void BFResultGamePhase::ProcessFailure() {
  ResetElapsed();
  IngameCommandLog& log = *m_Context.CommandLog;
  // StartMode None is a game played live: the person is asked what to do. In the other modes the
  // log has to supply the decision.
  if (log.StartMode == StageStartMode::None) {
    ReportFailureAnalytics();
    ShowFailedPopup();
    return;
  }
  const IngameCommand* next = log.PeekNext();
  // Copied before ReplayResultCommand consumes it, so the report can still name the command. With
  // the log at its end, a default command is reported.
  const IngameCommand command = next != nullptr ? *next : IngameCommand{};
  if (!ReplayResultCommand() && log.StartMode == StageStartMode::LoadLastStage) ReportFailedReplay(command);
}

bool BFResultGamePhase::ReplayResultCommand() {
  IngameCommandLog& log = *m_Context.CommandLog;
  const IngameCommand* next = log.PeekNext();
  if (next == nullptr) return false;
  // A copy, because the pointer belongs to the log and ConsumeCurrent moves the log on. The
  // command is consumed even if its type turns out not to fit here.
  const IngameCommand command = *next;
  log.ConsumeCurrent();
  if (command.Type == IngameCommandType::BuyItemCashShop) {
    if (!m_Context.Flow->ReplayCommand(command)) return false;
    // Returns to the failure step so the next command is read on the following call. A log with a
    // purchase and then a revival buys first and revives one step later.
    m_Step = ResultGameStep::SingleDeadProcess;
    return true;
  }
  if (command.Type == IngameCommandType::Revival) {
    IngamePlayerList* players = m_Context.Players;
    if (players == nullptr || players->Count() == 0) return false;
    // A replayed revival goes to the last player of the list, and Value1 equal to 1 marks one
    // gained through an ad.
    m_Context.Flow->GrantRevival(players->GetAt(players->Count() - 1)->PlayerId(), command.Value1 == 1);
    return true;
  }
  return false;
}

void BFResultGamePhase::ReportFailureAnalytics() {
  const BFStagePlayState& play = *m_Context.PlayState;
  // Counts only failures before the first revival. The level limit is inclusive: 100000 is
  // reported, 100001 is not.
  if (IsInstant() || play.RevivalCount > 0 || play.FieldLevel > kHighestReportedLevel ||
      play.PlayMode == StagePlayMode::Infinite)
    return;
  const bool daily = play.PlayMode == StagePlayMode::Daily;
  // The event has three fixed slots. Missing missions stay 0, further ones are left out and
  // overshoot is clamped: two missions with 5 and -1 remaining give 5, 0, 0.
  std::array<int32_t, 3> remain{};
  for (size_t i = 0; i < remain.size() && i < play.Missions.size(); ++i)
    remain[i] = std::max(0, play.Missions[i].Remaining());
  const uint32_t weapon = m_Context.Players != nullptr ? m_Context.Players->LocalWeaponUid() : 0;
  const auto playTime = static_cast<int32_t>(m_Context.Flow->GetPlayTime());
  // Padded to four digits, so level 37 is sent as "0037".
  const std::string level = fmt::format("{:04}", play.FieldLevel);
  BFAnalytics::LogEvent(daily ? "lvld_FailedDailyStageExcludeRevival" : "lvlg_FailedGeneralStageExcludeRevival",
                        {{"FieldLevel", level},
                         {"WeaponID", std::to_string(weapon)},
                         {"RemainMissionCount01", std::to_string(remain[0])},
                         {"RemainMissionCount02", std::to_string(remain[1])},
                         {"RemainMissionCount03", std::to_string(remain[2])},
                         {"UseSkillCount", std::to_string(play.QuestCounter.UseSkillCount)},
                         {"PlayTimeSec", fmt::format("{:06}", playTime)},
                         {"DailyFieldType", std::string(DailyFieldTypeName(play.DailyFieldType))}});
  // The flag is set along with the event, so it is sent for the first failure of a normal stage
  // and not for later ones.
  if (play.PlayMode == StagePlayMode::Normal && BFLocalFlags::IsFirstFailedGeneralStage()) {
    BFLocalFlags::MarkFirstFailedGeneralStage();
    BFAnalytics::LogEvent(std::string(BFLocalFlags::FirstFailedGeneralStageEvent), {{"FieldLevel", level}});
  }
}

void BFResultGamePhase::LeaveAfterFailure() {
  if (m_Context.Services != nullptr) m_Context.Services->ReportStageFailure();
  BFMessageHelper::Post(std::make_shared<StageLeaveMessage>(false));
}

void BFResultGamePhase::ShowFailedPopup() {
  IBFIngameFlowServices* services = m_Context.Services;
  if (services == nullptr) return;
  // The three actions share one token, so a popup that outlives this result does nothing when
  // pressed.
  std::weak_ptr<const char> alive = m_Alive;
  BFFailedPopupActions actions;
  actions.Revive = [this, alive](bool isAds) {
    if (!alive.expired()) Revive(isAds);
  };
  actions.Leave = [this, alive] {
    if (!alive.expired()) LeaveAfterFailure();
  };
  actions.Retry = [this, alive] {
    if (alive.expired()) return;
    if (m_Context.Services != nullptr) m_Context.Services->ReportStageFailure();
    // A retry is a new entry: the stage-enter popup again (a heart, a new booster choice).
    m_Context.Flow->RetryAfterAd(false);
  };
  services->ShowFailedPopup(std::move(actions));
}

void BFResultGamePhase::Revive(bool isAds) {
  IBFIngameFlowServices* services = m_Context.Services;
  if (services == nullptr) return;
  std::weak_ptr<const char> alive = m_Alive;
  // Nothing is granted until the answer arrives. Success revives, a lack of gold ends in leaving
  // the stage, and a failed request opens the failure popup again.
  services->RequestRevival(isAds, [this, alive, services, isAds](BFRequestOutcome outcome) {
    if (alive.expired()) return;
    switch (outcome) {
      case BFRequestOutcome::Succeeded: {
        IngamePlayer* local = m_Context.Players != nullptr ? m_Context.Players->GetLocal() : nullptr;
        // Without a local player the revival is still granted, with an empty player id.
        m_Context.Flow->GrantRevival(local != nullptr ? local->PlayerId() : std::string(), isAds);
        return;
      }
      case BFRequestOutcome::NotEnoughGold:
        services->ShowNotEnoughGoldPopup([this, alive] {
          if (!alive.expired()) LeaveAfterFailure();
        });
        return;
      case BFRequestOutcome::Failed:
        // Only a counted revival gives moves; the player chooses again.
        services->ShowRequestFailedPopup([this, alive] {
          if (!alive.expired()) ShowFailedPopup();
        });
        return;
    }
  });
}
