/*
 * Grows and shrinks the rows that can't be swapped when line decreasers are added or deleted. Both
 * handlers borrow the record's list of decreasers, start the height change with the row count the
 * board model gives at that moment, and step through phases on the timer and m_Wait. Adding plays
 * its lines one step at a time; deleting starts its effects together, waits, and then removes the
 * views.
 */
#include "game/presentation/handlers/line_handlers.h"

#include "game/data/property/game_property_data.h"
#include "game/pipeline/block_view.h"
#include "game/presentation/handlers/gimmick_effects.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/rules/records/gimmick_events.h"

#include <algorithm>

namespace {

int32_t LockedRows(const BFDirectHandlerContext& context) {
  return context.Board != nullptr ? context.Board->LineDecreaserRows() : 0;
}

}  // namespace

// --- add ---

bool GimmickAddLineDecreaserHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr || record->Type != BFRenderEventType::GimmickAddLineDecreaser) return false;
  auto* r = static_cast<GimmickAddLineDecreaserEvent*>(record);
  m_Decreasers = &r->Decreasers;
  // The steps follow the rise in line count, not the length of the list: going from 3 to 5 lines
  // gives two steps, however many decreasers there are.
  m_LinesToAdd = r->NewCount - r->PrevCount;
  m_LinesDone = 0;
  m_Phase = Phase::State1;
  m_Wait = Props().m_GimmickLineDecreaserDelayTimeStartTurn;
  m_AddDuration = Props().m_GimmickLineDecreaserAddDuration;
  if (IBFGimmickEffects* fx = Gimmicks(); fx != nullptr && fx->HasBoardView())
    fx->IncAndPlayCantSwapbleHeight(LockedRows(Context()), m_AddDuration * static_cast<float>(m_Decreasers->size()),
                                    m_Wait);
  return true;
}

void GimmickAddLineDecreaserHandler::LineStep(int32_t k) {
  IBFGimmickEffects* fx = Gimmicks();
  if (fx == nullptr || !fx->HasBoardView()) return;
  const auto count = static_cast<int32_t>(m_Decreasers->size());
  // Steps beyond the list only make the sound: with 2 decreasers and 3 lines, k = 2 skips the
  // focus and the moving line.
  if (k < count) {
    const float e = Props().m_GimmickLineDecreaserAddEffectDuration * static_cast<float>(count);
    const BFBlockEvent* d = (*m_Decreasers)[static_cast<size_t>(k)];
    BFBlockView* view = d != nullptr ? FindView(d->Uid) : nullptr;
    const engine::Vector2 p =
        view != nullptr ? view->WorldPosition() : CellWorld(d != nullptr ? d->Position : BoardCoord{});
    fx->LineDecreaserFocus(p, e, true);
    fx->LineDecreaserMoveLine(p, true, e);
  }
  PlaySound(IngameSoundKind::Gimmick_AddLineDecreaser);
}

void GimmickAddLineDecreaserHandler::OnUpdate() {
  switch (m_Phase) {
    case Phase::State4:
      if (!(GetTimer() > m_Wait)) return;
      // The wait has just been passed and m_Wait is unchanged, so falling through plays the next
      // line in this same update.
      m_Phase = Phase::State1;
      [[fallthrough]];
    case Phase::State1: {
      if (!(GetTimer() > m_Wait)) return;
      // From here on m_Wait is the interval, and the light below needs that value: 0.3 seconds for
      // two lines gives 0.6.
      m_Wait = Props().m_GimmickLineDecreaserAddIntervalTime;
      ResetTimer();
      const int32_t k = m_LinesDone++;
      if (k == 0) {
        if (IBFGimmickEffects* fx = Gimmicks(); fx != nullptr && fx->HasBoardView())
          fx->LineDecreaserLineLight(true, true, m_Wait * static_cast<float>(m_LinesToAdd));
      }
      LineStep(k);
      m_Phase = Phase::State2;
      return;
    }
    case Phase::State2:
      // Tested after the step, so the first line plays whatever the count. For two lines and a
      // positive interval the states run 1, 2, 4, 1, 2, 3.
      if (m_LinesDone >= m_LinesToAdd) {
        m_Phase = Phase::State3;
      } else if (m_Wait <= 0.0f) {
        m_Phase = Phase::State1;
      } else {
        ResetTimer();
        m_Phase = Phase::State4;
      }
      return;
    case Phase::State3:
      Finish();
      return;
  }
}

// --- delete ---

bool GimmickDelLineDecreaserHandler::OnStart(BFRenderEvent* record) {
  if (record == nullptr || record->Type != BFRenderEventType::GimmickDelLineDecreaser) return false;
  auto* r = static_cast<GimmickDelLineDecreaserEvent*>(record);
  m_Decreasers = &r->Decreasers;
  m_AddHidden = r->AllRemoved;
  m_Phase = Phase::State1;
  m_Wait = Props().m_GimmickLineDecreaserDelayTime;
  return true;
}

void GimmickDelLineDecreaserHandler::OnUpdate() {
  switch (m_Phase) {
    case Phase::State1: {
      if (!(GetTimer() > m_Wait)) return;
      const float e = Props().m_GimmickLineDecreaserDelEffectDuration;
      m_Wait = e;
      ResetTimer();
      PlaySound(IngameSoundKind::Gimmick_DelLineDecreaser);
      IBFGimmickEffects* fx = Gimmicks();
      if (fx != nullptr && fx->HasBoardView()) {
        for (const BFBlockEvent* d : *m_Decreasers) {
          if (d == nullptr) continue;
          BFBlockView* view = FindView(d->Uid);
          const engine::Vector2 p = view != nullptr ? view->WorldPosition() : CellWorld(d->Position);
          fx->LineDecreaserFocus(p, e, false);
          fx->LineDecreaserMoveLine(p, false, e);
        }
        fx->LineDecreaserLineLight(true, false, e);
        int32_t n = static_cast<int32_t>(m_Decreasers->size());
        // Hidden lines lengthen the shrink only when the record says all are removed: 2 decreasers
        // and 3 hidden lines make 5 times the duration, up to the maximum.
        if (m_AddHidden) n += fx->HiddenLineCount();
        float d = std::min(Props().m_GimmickLineDecreaserDelDurationMax,
                           Props().m_GimmickLineDecreaserDelDuration * static_cast<float>(n));
        // Halving comes after the cap, so at finish time the longest shrink is half the maximum.
        if (Context().PlayState != nullptr && Context().PlayState->IsFinishTime) d *= 0.5f;
        fx->DecAndPlayCantSwapbleHeight(LockedRows(Context()), d, 0.0f, m_AddHidden);
      }
      m_Phase = Phase::State2;
      return;
    }
    case Phase::State2:
      // m_Wait now holds the effect's length, so the views stay until that time has passed.
      if (!(GetTimer() > m_Wait)) return;
      for (const BFBlockEvent* d : *m_Decreasers) {
        if (d == nullptr) continue;
        if (BFBlockView* view = FindView(d->Uid))
          view->SetCellPosition(static_cast<float>(d->Position.X), static_cast<float>(d->Position.Y));
        // Removal goes by the snapshot, so it is asked for even when no view was found.
        DestroyBlockView(*d);
      }
      Finish();
      return;
  }
}
