/*
 * Plays a skill demonstration on a stage's board as a cycle of small triggers: start, turn start,
 * skill, cascade, turn end. The runner creates a trigger for each point and hands it the shared
 * context of stage, rules, director and demo; the table owns the triggers and keeps one of them
 * current. A trigger's step does its work on the board and names the next point, and the table's
 * tick then changes over to it. The table must be set up before a point can be entered, and the
 * cycle stops when a trigger names no next point.
 */
#include "game/stage/phase_trigger.h"

#include <vector>

#include "game/pipeline/board_director.h"
#include "game/rules/model/board_block.h"
#include "game/rules/resolve/skill_slot.h"
#include "game/stage/ingame_rules.h"
#include "game/stage/skill_explain_logic.h"
#include "game/stage/stage_board_builder.h"

namespace {

class StartTrigger final : public BFPhaseTrigger {
 public:
  StartTrigger() : BFPhaseTrigger(BFPhaseTriggerPoint::StartGame) {}
  void OnStep() override { GoTo(BFPhaseTriggerPoint::StartTurn); }
};

class TurnTrigger final : public BFPhaseTrigger {
 public:
  TurnTrigger() : BFPhaseTrigger(BFPhaseTriggerPoint::StartTurn) {}
  void OnStep() override {
    m_Context.Stage->Board.ResetTurnFlags();
    GoTo(BFPhaseTriggerPoint::ExecuteSkill);
  }
};

// Alternates between letting blocks fall and resolving matches, one half per step, so the director
// can finish showing each half before the next begins. The loop ends only when a resolve right
// after a fall finds nothing more.
class ResolveTrigger final : public BFPhaseTrigger {
 public:
  ResolveTrigger() : BFPhaseTrigger(BFPhaseTriggerPoint::ProcessBlockLoop) {}
  bool OnEnter() override {
    m_Match = false;
    return true;
  }
  void OnStep() override {
    if (!m_Match) {
      RunFullStepDown();
      m_Match = true;
      return;
    }
    if (ResolveMatches()) {
      m_Match = false;
      return;
    }
    // Reached only once the cascade has settled; until then the targets stay marked on the board
    // through every fall and resolve.
    m_Context.Stage->Board.ClearSkillTargets();
    GoTo(BFPhaseTriggerPoint::EndTurn);
  }

 private:
  bool m_Match = false;
};

class EndTrigger final : public BFPhaseTrigger {
 public:
  EndTrigger() : BFPhaseTrigger(BFPhaseTriggerPoint::EndTurn) {}
  void OnStep() override {
    if (m_Context.Demo != nullptr) m_Context.Demo->RestartLater();
    GoTo(BFPhaseTriggerPoint::None);
  }
};

}  // namespace

// The skill fires at the board's centre; a power-up alternates between the board's first two
// plain specials from one cycle to the next, so both kinds of its effect are seen.
class BFSkillDemoTrigger final : public BFPhaseTrigger {
 public:
  BFSkillDemoTrigger() : BFPhaseTrigger(BFPhaseTriggerPoint::ExecuteSkill) {}
  void OnStep() override {
    BFSkillExplainLogicManager* demo = m_Context.Demo;
    const BFBoardModel& board = m_Context.Stage->Board;
    m_Slot = BFSkillSlot();
    if (demo != nullptr && m_Slot.Setup(demo->SkillUid(), demo->ItemUid())) {
      // Integer division: a board 9 wide gives column 4, and one 8 wide also gives column 4, right
      // of the middle.
      BoardCoord target{board.Width() / 2, board.Height() / 2};
      if (m_Slot.BehaviourType() == BFSkillEffectType::BlockDestroyPowerUp) {
        std::vector<BoardCoord> specials;
        for (int32_t y = 0; y < board.Height(); ++y)
          for (int32_t x = 0; x < board.Width(); ++x)
            if (const BFBoardBlock* b = board.GetBlock(x, y); b != nullptr && b->Uid != 0 && b->IsPlainSpecial())
              specials.push_back({x, y});
        // With fewer than two specials the centre stays the target and the demo count does not
        // advance. Otherwise counts 0, 1, 2 pick the first, second and first special in row order.
        if (specials.size() >= 2) target = specials[static_cast<size_t>(demo->NextDemoCount() % 2)];
      }
      const BFBoardBlock* first = board.GetBlock(target.X, target.Y);
      const BFBoardBlock* second = board.GetBlock(0, 0);
      // An immediate skill gets 0 for both uids; the others get the target's block and the one at
      // cell (0, 0), with 0 for an empty cell.
      const bool targeted = m_Slot.ActivateType() != BFSkillActivateType::Immediate;
      const uint32_t uid1 = targeted && first != nullptr ? first->Uid : 0;
      const uint32_t uid2 = targeted && second != nullptr ? second->Uid : 0;
      const BFSkillUseSource source =
          m_Slot.ItemType() == BFItemType::Consume ? BFSkillUseSource::UseItem : BFSkillUseSource::UseSkill;
      if (m_Context.Rules->Skills.Execute(&m_Slot, uid1, uid2, source)) demo->OnSkillFired(target);
    }
    // Taken even when no skill fired, so the cycle still runs through to its end.
    GoTo(BFPhaseTriggerPoint::ProcessBlockLoop);
  }

 private:
  // The records of the skill's presentation refer to it until the next cycle.
  BFSkillSlot m_Slot;
};

bool BFPhaseTrigger::Setup(const BFPhaseTriggerContext& context) {
  m_Context = context;
  return true;
}

void BFPhaseTrigger::Release() { m_Context = {}; }

bool BFPhaseTrigger::Enter(const BFPhaseTriggerPoint* message) {
  if (message != nullptr && *message != m_Point) return false;
  // The table reuses the same trigger objects each cycle, so the finished state of the last run
  // must be wiped before the trigger steps again.
  m_Done = false;
  m_Next = BFPhaseTriggerPoint::None;
  m_Elapsed = 0.0f;
  m_Wait = 0.0f;
  return OnEnter();
}

void BFPhaseTrigger::Step() {
  // A wait holds for one step only; OnStep has to ask again if it needs another.
  m_Wait = 0.0f;
  OnStep();
}

bool BFPhaseTrigger::IsReady() const {
  return m_Elapsed >= m_Wait && (m_Context.Director == nullptr || !m_Context.Director->IsBusy());
}

bool BFPhaseTrigger::RunFullStepDown() {
  BFStageBoardBuilder& stage = *m_Context.Stage;
  if (!stage.RunStepDown()) return false;
  // The director gets the count less one, so a count of 1 is passed as 0.
  if (m_Context.Director != nullptr) m_Context.Director->EmitFullStepDown(stage.PlayState.CascadeStepDownCount - 1);
  return true;
}

bool BFPhaseTrigger::ResolveMatches() { return m_Context.Rules->Resolution.Step(); }

std::unique_ptr<BFPhaseTrigger> BFPhaseTriggerRunner::Create(BFPhaseTriggerPoint point) const {
  std::unique_ptr<BFPhaseTrigger> trigger;
  switch (point) {
    case BFPhaseTriggerPoint::StartGame:
      trigger = std::make_unique<StartTrigger>();
      break;
    case BFPhaseTriggerPoint::StartTurn:
      trigger = std::make_unique<TurnTrigger>();
      break;
    case BFPhaseTriggerPoint::ProcessBlockLoop:
      trigger = std::make_unique<ResolveTrigger>();
      break;
    case BFPhaseTriggerPoint::ExecuteSkill:
      trigger = std::make_unique<BFSkillDemoTrigger>();
      break;
    case BFPhaseTriggerPoint::EndTurn:
      trigger = std::make_unique<EndTrigger>();
      break;
    default:
      return nullptr;
  }
  trigger->Setup(m_Context);
  return trigger;
}

bool BFPhaseTriggerTable::Setup(const BFPhaseTriggerRunner& runner) {
  Release();
  for (int32_t p = static_cast<int32_t>(BFPhaseTriggerPoint::StartGame);
       p < static_cast<int32_t>(BFPhaseTriggerPoint::MaxCount); ++p) {
    const auto point = static_cast<BFPhaseTriggerPoint>(p);
    if (auto trigger = runner.Create(point)) m_Triggers[point] = std::move(trigger);
  }
  return true;
}

void BFPhaseTriggerTable::Release() {
  for (auto& [point, trigger] : m_Triggers) trigger->Release();
  m_Triggers.clear();
  m_Current = nullptr;
}

bool BFPhaseTriggerTable::ChangePoint(BFPhaseTriggerPoint point, const BFPhaseTriggerPoint* message) {
  auto it = m_Triggers.find(point);
  // Entering the point that is already current is refused, so it is neither left nor restarted.
  if (it == m_Triggers.end() || it->second.get() == m_Current) return false;
  if (m_Current != nullptr) m_Current->Exit();
  m_Current = it->second.get();
  m_Current->Enter(message);
  return true;
}

void BFPhaseTriggerTable::ExitCurrent() {
  if (m_Current != nullptr) m_Current->Exit();
  m_Current = nullptr;
}

void BFPhaseTriggerTable::Tick(float deltaTime) {
  if (m_Current == nullptr) return;
  m_Current->Frame();
  // Only the trigger current at the start of the frame receives its time; one that takes over
  // during the loop begins at zero.
  m_Current->AddTime(deltaTime);
  // A finished trigger hands over within the frame, so a cycle with nothing to show is over in
  // one frame; the step cap keeps a long cascade from holding one frame.
  for (int32_t steps = 0; steps < kMaxStepsPerFrame && m_Current != nullptr;) {
    // Checked before readiness, so a finished trigger hands over even while the director is busy;
    // the next trigger then does the waiting. A hand-over does not count as a step.
    if (m_Current->IsDone()) {
      const BFPhaseTriggerPoint next = m_Current->NextPoint();
      if (next == BFPhaseTriggerPoint::None) {
        ExitCurrent();
        return;
      }
      if (!ChangePoint(next)) return;
      continue;
    }
    if (!m_Current->IsReady()) return;
    m_Current->Step();
    ++steps;
  }
}
