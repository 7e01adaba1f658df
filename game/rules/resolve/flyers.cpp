/*
 * Carries flyers from the step that queues them to the later step in which they land. Queued
 * snapshots wait in one list until LaunchFlyers picks their targets against a dry run of the
 * coming fall and moves them to the in-flight list. ProcessFlyerArrivals then turns each stored
 * landing time into a remaining delay, applies the hit, blast or carried effect, and releases the
 * snapshots. A fish reached by a landing goes back into the queue, so it flies with a later
 * launch. The launch time links the two halves, and the lists own their snapshots throughout.
 */
#include "game/rules/resolve/flyers.h"

#include "engine/core/engine.h"
#include "game/core/random.h"
#include "game/data/property/game_property_data.h"
#include "game/rules/model/board_block.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/board_util.h"
#include "game/rules/model/full_step_down.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/model/step_down_system.h"
#include "game/rules/records/gimmick_events.h"
#include "game/rules/records/special_events.h"
#include "game/rules/resolve/match_processor.h"
#include "game/rules/resolve/mission_target_evaluator.h"
#include "game/rules/resolve/resolve_context.h"

#include <algorithm>

namespace {
// Without an engine the clock stays at 0, so launch and arrival read the same time and no flight
// time is subtracted.
float GameNow() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e != nullptr ? static_cast<float>(e->ScaledTime()) : 0.0f;
}
}  // namespace

BFFlyers::BFFlyers(BFResolveContext& context, BFMatchProcessor& processor)
    : m_Context(context), m_Processor(processor) {
  m_FlyerQueue.reserve(kQueueCapacity);
  m_FlyersInFlight.reserve(kQueueCapacity);
  m_FlyerTargets.reserve(kTargetCapacity);
}

void BFFlyers::Clear() {
  BFResolveContext::ReleaseAll(m_FlyerQueue);
  BFResolveContext::ReleaseAll(m_FlyersInFlight);
  m_FlyerTargets.clear();
}

BFFlyers::~BFFlyers() = default;

// A snapshot that is itself a fish carries nothing, so its made kind becomes Normal and it lands
// as a simple hit. Other kinds keep the made kind of the clone.
void BFFlyers::QueueFish(const BFBlockEvent* s) {
  BFBlockEvent* copy = BFBlockEvent::Clone(s);
  if (copy == nullptr) return;
  copy->SetDelay(s->Delay);
  if (copy->Kind == BlockKind::Fish) copy->SetMadeKind(BlockKind::Normal);
  // Jam is read at queue time and travels with the snapshot. The flag is only ever raised here, so
  // one already cloned from s survives.
  if (m_Processor.CellLayers().IsJamAt(s->Position)) copy->SetJamSource(true);
  m_FlyerQueue.push_back(copy);
}

// Turns a snapshot of whatever kind into a fish, since LaunchFlyer sends only that kind down the
// fish path; madeKind is the effect it carries to its target.
void BFFlyers::QueueFishAs(const BFBlockEvent* s, BlockColor colour, BlockKind madeKind, float delay) {
  BFBlockEvent* copy = BFBlockEvent::Clone(s);
  if (copy == nullptr) return;
  copy->SetKind(BlockKind::Fish);
  copy->SetColor(colour);
  copy->SetMadeKind(madeKind);
  copy->SetDelay(delay);
  m_FlyerQueue.push_back(copy);
}

void BFFlyers::QueueFlyerBlock(const BFBoardBlock* block, float delay) {
  if (BFBlockEvent* s = BFResolveContext::Snap(block, delay)) m_FlyerQueue.push_back(s);
}

// Launches the whole queue with one shared fall estimate and one launch time. It returns true even
// when no flyer found a target, because the snapshots still have to pass through the arrival step.
bool BFFlyers::LaunchFlyers() {
  if (m_FlyerQueue.empty()) return false;
  const float waitBase = m_Context.Director != nullptr ? m_Context.Director->GetRenderTime() : 0.0f;
  const float extra = m_Context.TrainMoveEnd;
  // Targets are chosen on the board as it will be after the fall.
  BFFullStepDown* preview = nullptr;
  if (m_Context.StepDown != nullptr && m_Context.StepDown->Board != nullptr) {
    // The preview is bound to the step down system it was built from, so a different system needs
    // a new one.
    if (m_Preview == nullptr || m_PreviewSystem != m_Context.StepDown) {
      m_Preview = std::make_unique<BFFullStepDown>(*m_Context.StepDown);
      m_PreviewSystem = m_Context.StepDown;
    }
    preview = m_Preview.get();
    // The dry run has to stay open until the last flyer is launched: both the fall estimate and
    // the target choice read the board inside it.
    preview->BeginDryRun();
    preview->DryRunFullStepDown();
  }
  const float fall = EstimateFallTime();
  m_FlyerLaunchTime = GameNow();
  for (size_t i = 0; i < m_FlyerQueue.size(); ++i) {
    BFBlockEvent* s = m_FlyerQueue[i];
    // Subtracting the delay here cancels the one added to the hold time later. With render time
    // 2.0, train end 0.5 and delay 0.3 the wait is 2.2, so the landing comes no earlier than 0.3 +
    // 2.2 = 2.5 plus the fall.
    LaunchFlyer(s, waitBase + extra - s->Delay, fall);
    // A flyer without a target is moved as well; FlyerArrive skips it and the arrival step
    // releases it.
    m_FlyersInFlight.push_back(s);
  }
  // Ownership has passed to the in-flight list, so the queue is emptied without releasing.
  m_FlyerQueue.clear();
  if (preview != nullptr) preview->EndDryRun();
  // The train wait is used up by this launch and must not lengthen the next one.
  m_Context.TrainMoveEnd = 0.0f;
  return true;
}

// Takes the longest presentation time among blocks that reach the latest fall step seen so far.
// With last steps 3, 5 and 4 in board order, the third block is skipped without being timed. The
// result is 0 without a board or director, or when nothing falls.
float BFFlyers::EstimateFallTime() {
  if (m_Context.Board == nullptr || m_Context.Director == nullptr) return 0.0f;
  const float freeze =
      m_Context.IsFinishTime() ? 0.0f : m_Context.Tuning(&BFGamePropertyData::m_BlockFulldownstepFreezeTime);
  const int32_t count = m_Context.PlayState != nullptr ? m_Context.PlayState->CascadeStepDownCount : 0;
  const float scale =
      1.0f + (m_Context.Properties != nullptr ? m_Context.Properties->GetBlockFulldownstepAddTimeScalePerFulldown(count)
                                              : 0.0f);
  int32_t highest = -1;
  float best = 0.0f;
  for (BFBoardBlock* b : m_Context.Board->Blocks()) {
    if (b == nullptr || b->FallStepCount() == 0) continue;
    const int32_t last = b->LastFallStepIndex();
    if (last < highest) continue;
    // This check comes before highest is raised, so a block landing far from the window cannot
    // hide the visible ones.
    if (!BFBoardUtil::IsRowNearWindow(*m_Context.Board, b->FallSteps.back().To.Y)) continue;
    highest = last;
    best = std::max(best, m_Context.Director->GetFallPresentationTime(b, freeze, scale));
  }
  return best;
}

// The snapshot stays owned by the caller in each branch. A fish is rewarded before its target is
// looked for, so the reward does not depend on finding one.
void BFFlyers::LaunchFlyer(BFBlockEvent* s, float wait, float fall) {
  switch (s->Kind) {
    case BlockKind::Fish:
      m_Processor.Specials().RewardSpecial(s);
      LaunchFish(s, wait, fall);
      return;
    case BlockKind::G_Bee:
    case BlockKind::G_Firecracker:
      LaunchGimmickFlyer(s, wait, fall);
      return;
    default:
      return;
  }
}

// The mission evaluator picks the target, and the jam flag takes part in the choice. Without an
// evaluator or a target the snapshot keeps no flight target and will do nothing on arrival.
void BFFlyers::LaunchFish(BFBlockEvent* s, float wait, float fall) {
  if (m_Context.MissionEvaluator == nullptr) return;
  BFBoardBlock* target = m_Context.MissionEvaluator->ChooseTarget(m_Context.IsFinishTime(), s->JamSource);
  if (target == nullptr) return;
  target->IsFlyerTarget = true;
  s->SetFlightTarget(target->Uid, target->Position, target->Color, target->Kind);
  auto* e = m_Context.NewEvent<ProcessFishEvent>(s->Delay);
  m_Context.Submit(e);
  // The record shows the target block but with the fish's colour, made kind and launch point. It
  // takes d over; without a record d is released here.
  BFBlockEvent* d = BFResolveContext::Snap(target, 0.0f);
  d->SetColor(s->Color);
  d->SetMadeKind(s->MadeKind);
  d->SetLaunchPoint(s->Color, s->Position);
  d->SetJamSource(s->JamSource);
  float flight =
      m_Context.Director != nullptr ? m_Context.Director->GetFishFlightTime(s->Position, target->Position) : 0.0f;
  // The flight is stretched so that the fish does not land before the fall is over. An own flight
  // of 0.8 with wait 0.5 and fall 0.6 becomes 1.1, and a delay of 0.3 then gives a hold time of
  // 1.4.
  flight = std::max(flight, wait + fall);
  s->SetHoldTime(s->Delay + flight);
  if (e != nullptr) {
    e->Set(d, flight);
  } else {
    BFBlockEvent::Release(d);
  }
}

// Same timing and ownership as LaunchFish, but the target comes from the tiered random pick
// instead of the mission evaluator, and no reward is given.
void BFFlyers::LaunchGimmickFlyer(BFBlockEvent* s, float wait, float fall) {
  BFBoardBlock* target = PickFlyerTarget();
  if (target == nullptr) return;
  target->IsFlyerTarget = true;
  s->SetFlightTarget(target->Uid, target->Position, target->Color, target->Kind);
  const bool bee = s->Kind == BlockKind::G_Bee;
  BFRenderEvent* record = nullptr;
  GimmickBeeEvent* beeEvent = nullptr;
  GimmickFirecrackerEvent* fireEvent = nullptr;
  if (bee) {
    record = beeEvent = m_Context.NewEvent<GimmickBeeEvent>(s->Delay);
  } else {
    record = fireEvent = m_Context.NewEvent<GimmickFirecrackerEvent>(s->Delay);
  }
  m_Context.Submit(record);
  BFBlockEvent* d = BFResolveContext::Snap(target, 0.0f);
  d->SetLaunchPoint(BlockColor::None, s->Position);
  float flight = 0.0f;
  if (m_Context.Director != nullptr)
    flight = bee ? m_Context.Director->GetBeeFlightTime(s->Position, target->Position)
                 : m_Context.Director->GetFirecrackerFlightTime(s->Position, target->Position);
  flight = std::max(flight, wait + fall);
  s->SetHoldTime(s->Delay + flight);
  if (beeEvent != nullptr) {
    beeEvent->Set(d, flight);
  } else if (fireEvent != nullptr) {
    fireEvent->Set(d, flight);
  } else {
    BFBlockEvent::Release(d);
  }
}

// Gathers candidates tier by tier and stops at the first tier that yields one: three gimmick
// kinds, then bubble or jelly props, then whatever is eligible. With no such gimmick and two
// jellies, the pick is between those two. Null when nothing is eligible.
BFBoardBlock* BFFlyers::PickFlyerTarget() {
  if (m_Context.Board == nullptr) return nullptr;
  auto eligible = [&](const BFBoardBlock* b) {
    return b != nullptr && m_Context.Board->IsPlayableCell(b->Position.X, b->Position.Y) && b->IsSelectableTarget() &&
           !b->IsImmune();
  };
  for (int32_t tier = 0; tier < 3 && m_FlyerTargets.empty(); ++tier) {
    for (BFBoardBlock* b : m_Context.Board->Blocks()) {
      if (!eligible(b)) continue;
      bool fits = true;
      if (tier == 0)
        fits =
            b->Kind == BlockKind::G_LadyBug || b->Kind == BlockKind::G_Gingerbread || b->Kind == BlockKind::G_FireFly;
      else if (tier == 1)
        fits = b->Prop == BlockPropKind::Bubble || b->Prop == BlockPropKind::Jelly;
      if (fits) m_FlyerTargets.push_back(b);
    }
  }
  BFBoardBlock* picked = nullptr;
  if (!m_FlyerTargets.empty()) {
    const int32_t count = static_cast<int32_t>(m_FlyerTargets.size());
    // One number is drawn per pick, and none when there are no candidates. Without a generator the
    // first candidate in board order is taken.
    const int32_t i = m_Context.Random != nullptr ? m_Context.Random->Range(0, count) : 0;
    picked = m_FlyerTargets[static_cast<size_t>(std::clamp(i, 0, count - 1))];
  }
  // The tier loop only runs on an empty list, so leftovers would make the next pick choose among
  // old block pointers.
  m_FlyerTargets.clear();
  return picked;
}

// Pending matches are resolved before the landings, so flyers hit the board as those matches leave
// it. The queues are flushed and the turn state reset only after the last landing.
bool BFFlyers::ProcessFlyerArrivals() {
  if (m_FlyersInFlight.empty()) return false;
  m_Processor.ProcessPendingMatches();
  const float elapsed = GameNow() - m_FlyerLaunchTime;
  for (size_t i = 0; i < m_FlyersInFlight.size(); ++i) {
    BFBlockEvent* s = m_FlyersInFlight[i];
    // The hold time becomes what is left of the flight. A hold of 1.4 with 1.0 elapsed leaves 0.4,
    // which the landing uses as the delay of its effects.
    s->SetHoldTime(s->HoldTime - elapsed);
    FlyerArrive(s);
  }
  BFResolveContext::ReleaseAll(m_FlyersInFlight);
  m_Processor.FlushQueues();
  m_Processor.ResetTurnState();
  return true;
}

// A negative target column marks a flyer that was launched without a target.
void BFFlyers::FlyerArrive(BFBlockEvent* s) {
  if (m_Context.Board == nullptr || s->FlightTargetPosition.X < 0) return;
  // The lookup goes by cell, not by the stored uid, so the block now standing there takes the
  // landing.
  BFBoardBlock* target = m_Context.Board->GetBlock(s->FlightTargetPosition.X, s->FlightTargetPosition.Y);
  if (target == nullptr) return;
  // Without an evaluator no target counts as valid, which sends a fish to the fallback below. Bees
  // and firecrackers blast either way.
  const bool valid = m_Context.MissionEvaluator != nullptr &&
                     m_Context.MissionEvaluator->IsTargetValid(m_Context.IsFinishTime(), target);
  if (valid) target->IsFlyerTarget = true;
  if (s->Kind == BlockKind::G_Bee || s->Kind == BlockKind::G_Firecracker) {
    FlyerBlast(s, target);
    return;
  }
  if (s->Kind != BlockKind::Fish) return;
  if (valid) {
    switch (s->MadeKind) {
      case BlockKind::StripeX:
      case BlockKind::StripeY:
      case BlockKind::Diagonal:
      case BlockKind::CandyBomb:
        FishCarryHit(s, target);
        return;
      default:
        FishHit(s, target);
        return;
    }
  }
  // The target went away: the carried effect still goes off where the fish lands.
  BFBlockEvent* d = BFResolveContext::Snap(target, s->HoldTime);
  // The snapshot describes the block found at the landing cell, recast as the carried special so
  // that the normal execution can run it. A fish that carries nothing has no effect here.
  d->SetJamSource(s->JamSource);
  d->SetColor(s->Color);
  d->SetKind(s->MadeKind);
  switch (s->MadeKind) {
    case BlockKind::StripeX:
    case BlockKind::StripeY:
      m_Processor.Specials().ExecuteStripe(d);
      return;
    case BlockKind::Diagonal:
      m_Processor.Specials().ExecuteDiagonal(d);
      return;
    case BlockKind::CandyBomb:
      m_Processor.Specials().CandyBombBlast(d, true);
      return;
    default:
      BFBlockEvent::Release(d);
      return;
  }
}

// Takes d over on each path: released when not special, otherwise run or queued.
void BFFlyers::GoOff(BFBlockEvent* d, bool special) {
  if (!special) {
    BFBlockEvent::Release(d);
    return;
  }
  if (d->Kind == BlockKind::Fish) {
    // QueueFish works on its own clone, so d still has to be released.
    QueueFish(d);
    BFBlockEvent::Release(d);
    return;
  }
  m_Processor.Specials().ExecuteSpecial(d);
}

void BFFlyers::FishHit(BFBlockEvent* s, BFBoardBlock* target) {
  const float t = s->HoldTime;
  if (m_Processor.CellLayers().IsJamAt(s->Position)) m_Processor.CellLayers().SpreadJam(target->Position, t);
  if (!m_Processor.Hits().HitOrDestroy(s->Uid, target, t, false)) target->IsHeld = true;
  m_Processor.Hits().DestroyBlock(target, t, true, false);
  // The snapshot and the special test are taken before the destroy event, while the block still
  // has its kind.
  BFBlockEvent* d = BFResolveContext::Snap(target, t);
  const bool special = target->IsPlainSpecial();
  m_Processor.Hits().EmitDestroyEvent(target, t, false, false);
  GoOff(d, special);
}

// Hits the target first, then lets its own special go off, then runs the carried effect from the
// target's cell. The position is copied up front because the effect needs it after the block is
// destroyed.
void BFFlyers::FishCarryHit(BFBlockEvent* s, BFBoardBlock* target) {
  if (m_Context.ListPool == nullptr) return;
  const float t = s->HoldTime;
  const BlockKind made = s->MadeKind;
  const BoardCoord p = target->Position;
  ProcessFishStripeEvent* stripeEvent = nullptr;
  ProcessFishDiagonalEvent* diagonalEvent = nullptr;
  ProcessFishCandyBombEvent* bombEvent = nullptr;
  if (made == BlockKind::Diagonal) {
    // The record is submitted before the hits and filled later, so it stands ahead of the records
    // they produce.
    diagonalEvent = m_Context.NewEvent<ProcessFishDiagonalEvent>(t);
    m_Context.Submit(diagonalEvent);
  } else if (made == BlockKind::CandyBomb) {
    bombEvent = m_Context.NewEvent<ProcessFishCandyBombEvent>(t);
    m_Context.Submit(bombEvent);
  } else {
    stripeEvent = m_Context.NewEvent<ProcessFishStripeEvent>(t);
    m_Context.Submit(stripeEvent);
  }
  if (s->JamSource) m_Processor.CellLayers().SpreadJam(p, t);
  if (!m_Processor.Hits().HitOrDestroy(s->Uid, target, t, false)) target->IsHeld = true;
  m_Processor.Hits().DestroyBlock(target, t, false, false);
  BFBlockEvent* d = BFResolveContext::Snap(target, t);
  const bool special = target->IsPlainSpecial();
  if (made == BlockKind::CandyBomb) d->SetLaunchPoint(s->Color, s->Position);
  // The record keeps d; the chain gets its own copy.
  BFBlockEvent* chain = special ? BFResolveContext::CopyOf(d) : nullptr;
  // From here the record owns d. The bomb record is filled only after the destruction below, and d
  // is released if no record was made.
  if (stripeEvent != nullptr) {
    stripeEvent->Set(s->Position, d, s->Color, made);
  } else if (diagonalEvent != nullptr) {
    diagonalEvent->Set(s->Position, d, s->Color);
  }
  m_Processor.Hits().OnBlockDestroyed(target, t, false, -1, -1);
  if (bombEvent != nullptr) {
    bombEvent->Set(s->Position, d, s->Color);
  } else if (stripeEvent == nullptr && diagonalEvent == nullptr) {
    BFBlockEvent::Release(d);
  }
  if (chain != nullptr) GoOff(chain, true);

  const bool jam = s->JamSource;
  const float interval = m_Context.Tuning(&BFGamePropertyData::m_StripeDestroyIntervalPerBlock);
  switch (made) {
    case BlockKind::StripeX:
      // Ranges exclude their upper end, so p.Y to p.Y + 1 is the single row of the target.
      m_Processor.Specials().StripeSweep(s->Uid, p, m_Context.Board->MinX(), m_Context.Board->MaxX(), p.Y, p.Y + 1,
                                         BlockKind::StripeX, t, interval, jam);
      break;
    case BlockKind::StripeY:
      m_Processor.Specials().StripeSweep(s->Uid, p, p.X, p.X + 1, m_Context.Board->MinY(), m_Context.Board->MaxY(),
                                         BlockKind::StripeY, t, interval, jam);
      break;
    case BlockKind::Diagonal: {
      m_Processor.Specials().DiagonalRays(s->Uid, p, t, interval, jam);
      BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
      bool j = jam;
      // The rays leave the centre to this separate sweep, and the specials found there run after
      // it.
      m_Processor.Specials().SweepCell(s->Uid, p, t, j, specials);
      m_Processor.ExecuteSpecialList(specials);
      break;
    }
    default: {
      BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
      BFBoardBlockList& blocks = m_Context.ListPool->TakeBlockList();
      // A 3x3 area: a target at (4, 3) covers columns 3 to 5 and rows 2 to 4. Blocks are destroyed
      // before the specials among them run.
      m_Processor.Specials().AreaBlast(s->Uid, p.X - 1, p.X + 2, p.Y - 1, p.Y + 2, t, jam, specials, blocks);
      m_Processor.Hits().DestroyList(&blocks, t, true, false);
      m_Processor.ExecuteSpecialList(specials);
      break;
    }
  }
}

// Bees and firecrackers share this 3x3 blast. Unlike the carried fish effects, jam comes from the
// landing cell and the blast runs under the target's uid.
void BFFlyers::FlyerBlast(BFBlockEvent* s, BFBoardBlock* target) {
  if (m_Context.ListPool == nullptr) return;
  const float t = s->HoldTime;
  const BoardCoord p = target->Position;
  const bool jam = m_Processor.CellLayers().IsJamAt(p);
  BFBlockEventList& specials = m_Context.ListPool->TakeEventList();
  BFBoardBlockList& blocks = m_Context.ListPool->TakeBlockList();
  m_Processor.Specials().AreaBlast(target->Uid, p.X - 1, p.X + 2, p.Y - 1, p.Y + 2, t, jam, specials, blocks);
  m_Processor.Hits().DestroyList(&blocks, t, true, false);
  m_Processor.ExecuteSpecialList(specials);
}
