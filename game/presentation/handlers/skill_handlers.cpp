/*
 * Plays a skill's presentation as two nested state machines driven by one timer. The base handler
 * runs the opening, then calls OnStep at each update; the target handler uses those calls to walk
 * its copy of the direction steps and finally wait out the end delay. Each wait is consumed from
 * the timer, not cleared, so a late frame shortens the next wait, except before the end delay.
 * Derived handlers add their closing work in OnRelease and must still call the base version.
 */
#include "game/presentation/handlers/skill_handlers.h"

#include "engine/core/shared_random.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/rules/model/stage_play_state.h"
#include "game/pipeline/block_view.h"
#include "game/pipeline/board_layout.h"
#include "game/rules/records/skill_events.h"
#include "game/rules/resolve/skill_slot.h"
#include "game/core/singleton.h"
#include "game/data/property/game_property_data.h"
#include "game/data/property/skill_property_data.h"
#include "game/presentation/effects/effect_sound.h"
#include "game/stage/ingame_board_util.h"

#include <algorithm>

namespace {
// Falls back to the class's own default when no property singleton exists, so the opening has a
// length in either case.
float SkillDirectDelayTime() {
  if (const BFSkillPropertyData* p = BFSingleton<BFSkillPropertyData>::Instance()) return p->m_SkillDirectDelayTime;
  static const BFSkillPropertyData kDefaults;
  return kDefaults.m_SkillDirectDelayTime;
}
}  // namespace

// --- the opening ---

bool BFDirectHandlerSkill::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<BFRenderEventSkill*>(record);
  m_Wait = 0.0f;
  m_Slot = r->Slot;
  m_UseKind = r->UseKind;
  m_UseSoundPlayed = false;
  m_CharacterDirect = false;
  m_Phase = SkillDirectPhase::NextDirect;
  // Only a skill or a boost gets the pose and the opening wait. For other sources the sound plays
  // at once and the steps begin at the first update.
  if (m_UseKind == BFSkillUseSource::UseSkill || m_UseKind == BFSkillUseSource::UseBoost) {
    if (IBFDirectionScreen* screen = Screen()) m_CharacterDirect = screen->SetCharacterUseSkill();
    m_Phase = SkillDirectPhase::WaitNextDirect;
    m_Wait = SkillDirectDelayTime();
  } else {
    PlayUseSound();
  }
  return true;
}

void BFDirectHandlerSkill::OnUpdate() {
  if (m_Phase == SkillDirectPhase::NextDirect) {
    OnStep();
    return;
  }
  // Reached only while the opening waits. The sound and the actor effect come together at its end,
  // and the effect is skipped if the screen reported no character pose.
  if (GetTimer() < m_Wait) return;
  PlayUseSound();
  if (m_CharacterDirect) {
    IBFDirectionScreen* screen = Screen();
    if (IBFDirectionEffects* fx = Fx(); fx != nullptr && screen != nullptr)
      fx->SkillActorDirect(screen->ActorSkillStartWorldPos());
  }
  m_Phase = SkillDirectPhase::NextDirect;
  // Consume before clearing m_Wait, or nothing is taken off. With a wait of 0.5 s and the timer at
  // 0.52, 0.02 s passes on to the first step.
  ConsumeTime(m_Wait);
  m_Wait = 0.0f;
}

void BFDirectHandlerSkill::OnRelease() { m_Slot = nullptr; }

uint32_t BFDirectHandlerSkill::SkillUid() const { return m_Slot != nullptr ? m_Slot->SkillUid() : 0; }

void BFDirectHandlerSkill::PlayUseSound() {
  // Without a slot nothing plays and the flag stays unset; with one, the sound plays at most once
  // per run.
  if (m_UseSoundPlayed || m_Slot == nullptr) return;
  m_UseSoundPlayed = true;
  PlaySound(IngameSoundKind::Common_UseSkill);
}

// --- the direction's steps ---

bool BFDirectHandlerSkillTarget::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<BFRenderEventSkillDirect*>(record);
  BFDirectHandlerSkill::OnStart(record);
  m_Sequence.clear();
  m_Next = 0;
  m_EndDelay = 0.0f;
  // Without direction data the list is empty and the end delay 0, so the handler passes straight
  // to WaitEndDirect and finishes at the following step.
  if (r->DirectData != nullptr) {
    m_Sequence = r->DirectData->m_SequenceDataList;
    m_EndDelay = r->DirectData->m_EndDelayTime;
  }
  // This order is what Block01, Block02 and Block03 refer to in the data: target, source, extra.
  m_Blocks[0] = r->TargetBlock;
  m_Blocks[1] = r->SourceBlock;
  m_Blocks[2] = r->ExtraBlock;
  m_State = SkillTargetState::StartSkillState;
  m_EffectCount = 0;
  return true;
}

void BFDirectHandlerSkillTarget::OnRelease() {
  m_Blocks[0] = m_Blocks[1] = m_Blocks[2] = nullptr;
  m_Sequence.clear();
  BFDirectHandlerSkill::OnRelease();
}

// Makes at most one state change per update. For a step with a start delay of 0.2 s and a length
// of 0.5 s, a timer at 0.23 plays it and keeps 0.03; once the timer reaches 0.5 the step ends, and
// what is left counts towards the next start delay.
void BFDirectHandlerSkillTarget::OnStep() {
  switch (m_State) {
    case SkillTargetState::StartSkillState: {
      if (m_Next >= m_Sequence.size()) {
        m_State = SkillTargetState::WaitEndDirect;
        SetWait(m_EndDelay);
        // The end delay is measured from zero, so time left over from the last step is dropped
        // here.
        ResetTimer();
        return;
      }
      const BFSkillDirectSequenceData& step = m_Sequence[m_Next];
      if (GetTimer() < step.m_StartDelayTime) return;
      // The main info alone sets the length, and the sub infos are played with the same one, so
      // all effects of a step share its timing.
      const float duration = StepDuration(step);
      PlayInfo(step.m_SequenceInfoData, duration);
      for (const BFSkillDirectSequenceInfoData& sub : step.m_SubSequenceInfoDataList) PlayInfo(sub, duration);
      ++m_Next;
      ConsumeTime(step.m_StartDelayTime);
      m_State = SkillTargetState::UpdateCurrSkillState;
      SetWait(duration);
      return;
    }
    case SkillTargetState::UpdateCurrSkillState:
      if (GetTimer() < Wait()) return;
      m_State = SkillTargetState::StartSkillState;
      ConsumeTime(Wait());
      SetWait(0.0f);
      return;
    case SkillTargetState::WaitEndDirect:
      if (GetTimer() < Wait()) return;
      Finish();
      return;
  }
}

// A moving step may take its length from the distance between its anchors, so it can differ from
// use to use with the same data.
float BFDirectHandlerSkillTarget::StepDuration(const BFSkillDirectSequenceData& step) const {
  const BFSkillDirectSequenceInfoData& info = step.m_SequenceInfoData;
  if (!info.IsMoving()) return step.m_Duration;
  const engine::Vector3 from = Anchor(info.m_SrcTargetType);
  const engine::Vector3 to = Anchor(info.m_DestTargetType);
  return info.GetFlightTime(engine::Vector3::Distance(from, to), step.m_Duration);
}

// A block anchor whose snapshot is missing falls back to the zero point, so the step still plays
// and keeps its timing. Kinds that aren't blocks are resolved by the board utility.
engine::Vector3 BFDirectHandlerSkillTarget::Anchor(DirectPositionKind kind) const {
  auto blockAt = [&](int32_t i) {
    const BFBlockEvent* e = m_Blocks[static_cast<size_t>(i)];
    return e != nullptr ? CellPoint(e->Position) : engine::Vector3::Zero();
  };
  switch (kind) {
    case DirectPositionKind::Block01:
      return blockAt(0);
    case DirectPositionKind::Block02:
      return blockAt(1);
    case DirectPositionKind::Block03:
      return blockAt(2);
    default: {
      IBFDirectionScreen* screen = Screen();
      return BFBoardUtil::GetDirectPosition(SkillUid(), kind, screen != nullptr ? screen->AnchorScreen() : nullptr,
                                            Context().Layout, Context().PlayState, m_Blocks[0], m_Blocks[1],
                                            m_Blocks[2]);
    }
  }
}

void BFDirectHandlerSkillTarget::PlayInfo(const BFSkillDirectSequenceInfoData& info, float duration) {
  const engine::Vector3 from = Anchor(info.m_SrcTargetType);
  const engine::Vector3 to = Anchor(info.m_DestTargetType);
  // The count never rises for these handlers, so the scale stays 1.
  const float scale = std::max(1.0f, info.m_fValue2 * static_cast<float>(m_EffectCount) + 1.0f);
  IBFDirectionEffects* fx = Fx();
  const bool byType = info.m_EffectType != BFSkillDirectEffectType::None;
  switch (info.m_ActionType) {
    case BFSkillDirectActionType::Normal: {
      if (info.m_VirtualPosEffectType != ShockWaveShape::None) {
        // Only the three block anchors give a cell for the shock wave; with another source it is
        // left out, while the effect below still plays.
        const BFBlockEvent* at = nullptr;
        if (info.m_SrcTargetType == DirectPositionKind::Block01) at = m_Blocks[0];
        if (info.m_SrcTargetType == DirectPositionKind::Block02) at = m_Blocks[1];
        if (info.m_SrcTargetType == DirectPositionKind::Block03) at = m_Blocks[2];
        if (at != nullptr) PlayShockWave(at->Position, info.m_VirtualPosEffectType, false);
      }
      if (byType) {
        PlayEffectByType(info, from);
      } else if (fx != nullptr) {
        fx->SkillNormal(info, from, scale, duration);
      }
      break;
    }
    case BFSkillDirectActionType::MoveTarget:
      // An effect type replaces the flight: it plays at the source and nothing travels to the
      // target. The curve and thunder actions don't look at the type.
      if (byType) {
        PlayEffectByType(info, from);
      } else if (fx != nullptr) {
        fx->SkillMoveTarget(info, from, to, scale, duration);
      }
      break;
    case BFSkillDirectActionType::MoveTargetCurve: {
      // The side is presentation only, so it comes from the engine's source, never the stage's.
      const bool left =
          info.m_CurveDirectionType == CurveDirectionType::Left ||
          (info.m_CurveDirectionType == CurveDirectionType::Random && engine::SharedRandom::Value() < 0.5f);
      if (fx != nullptr) fx->SkillMoveTargetCurve(info, from, to, left, duration);
      break;
    }
    case BFSkillDirectActionType::Thunder:
      if (fx != nullptr) fx->SkillThunder(info, from, to, duration);
      break;
    case BFSkillDirectActionType::MoveTargetPingPong:
      if (byType) {
        PlayEffectByType(info, from);
      } else if (fx != nullptr) {
        fx->SkillMoveTargetPingPong(info, from, to, scale, duration);
      }
      break;
  }
}

// The board's effects and the direction's effects may be missing independently, so each call
// checks the one it uses. Types not listed draw nothing.
void BFDirectHandlerSkillTarget::PlayEffectByType(const BFSkillDirectSequenceInfoData& info, engine::Vector3 at) {
  IBFBoardEffects* board = Effects();
  IBFDirectionEffects* fx = Fx();
  const auto colour = static_cast<BlockColor>(info.m_Value01);
  const engine::Vector2 at2{at.x, at.y};
  switch (info.m_EffectType) {
    case BFSkillDirectEffectType::BlockDestroy:
      if (board != nullptr) board->BlockDestroyed(colour, at2, info.m_fValue1);
      break;
    case BFSkillDirectEffectType::Boom:
    case BFSkillDirectEffectType::BoomExtend:
      if (board != nullptr) board->Boom(colour, at2, info.m_EffectType == BFSkillDirectEffectType::BoomExtend);
      break;
    case BFSkillDirectEffectType::StripeX:
    case BFSkillDirectEffectType::StripeY:
      if (board != nullptr) board->Stripe(colour, at2, info.m_EffectType == BFSkillDirectEffectType::StripeY);
      break;
    case BFSkillDirectEffectType::ChangeComplete:
      if (board != nullptr)
        board->BlockDestroyed(m_Blocks[0] != nullptr ? m_Blocks[0]->Color : colour, at2, info.m_fValue1);
      if (fx != nullptr) fx->SkillBlockChangeComplete(at);
      break;
    case BFSkillDirectEffectType::Smoke:
      if (fx != nullptr) fx->Smoke(at);
      break;
    case BFSkillDirectEffectType::CandyLightningHit:
      if (board != nullptr) board->LightningHit(at2);
      break;
    case BFSkillDirectEffectType::CandyLightningSphere:
      if (board != nullptr) board->LightningSphere(at2, info.m_fValue1);
      break;
    default:
      break;
  }
}

// --- the closing steps ---

bool SkillBlockTypeChangeHandler::OnStart(BFRenderEvent* record) {
  auto* r = static_cast<BFRenderEventSkillDirect*>(record);
  const BFBlockEvent* blocks[3] = {r->TargetBlock, r->SourceBlock, r->ExtraBlock};
  for (size_t i = 0; i < 3; ++i) {
    // Cleared first, so a slot without a block in this record can't apply a change kept from an
    // earlier run.
    m_Changed[i].reset();
    if (blocks[i] != nullptr) m_Changed[i] = *blocks[i];
  }
  return BFDirectHandlerSkillTarget::OnStart(record);
}

void SkillBlockTypeChangeHandler::OnRelease() {
  for (auto& changed : m_Changed) {
    // Each copy is applied once and then dropped, so a second release would change nothing.
    if (changed.has_value()) ApplyBlockEvent(*changed);
    changed.reset();
  }
  BFDirectHandlerSkillTarget::OnRelease();
}

// The booster effect is tied to the release, not to a step, so it follows the whole sequence and
// also plays if the handler is released early.
void SkillFishUpgradeHandler::OnRelease() {
  if (IBFDirectionEffects* fx = Fx()) {
    IBFDirectionScreen* screen = Screen();
    fx->FishUpgradeBooster(screen != nullptr ? screen->SkillStartWorldPos() : engine::Vector3::Zero());
  }
  BFDirectHandlerSkillTarget::OnRelease();
}

bool ReadyForActiveSkillHandler::OnStart(BFRenderEvent* /*record*/) {
  // The token has to exist before the completion is built, since the weak reference is taken from
  // it. OnRelease drops it, which marks the run as over.
  m_Alive = std::make_shared<bool>(true);
  IBFDirectionEffects* fx = Fx();
  IBFDirectionScreen* screen = Screen();
  if (fx == nullptr) {
    // Nothing to fly: the button is refreshed now.
    if (screen != nullptr) screen->UpdateActiveSkillUI();
    return false;
  }
  const engine::Vector3 target = screen != nullptr ? screen->ActiveSkillIconWorldPos() : engine::Vector3::Zero();
  const int32_t weapon = screen != nullptr ? screen->WeaponUid() : 0;
  std::weak_ptr<bool> run = m_Alive;
  fx->ReadyForActiveSkill(weapon, engine::Vector3::Zero(), target, [this, run] {
    // This test must come before any use of the handler, which may be gone by now; the weak
    // reference is held by the completion itself and stays valid.
    if (run.expired()) return;
    if (IBFDirectionScreen* s = Screen()) s->UpdateActiveSkillUI();
    // OnUpdate does nothing in this handler, so the run ends here, when the flight completes.
    Finish();
  });
  return true;
}
