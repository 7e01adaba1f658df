/*
 * Shows the mail tab, and while it is open sweeps expired mails once on entry and then on a clock
 * fed by the frame update.
 */
#include "game/lobby/field_mail_controller.h"

#include "game/core/time_util.h"

void BFFieldMailController::OnEnter(FieldContentsType /*previous*/) {
  m_Tab.Show();
  m_Sweeping = true;
  m_SinceSweep = 0.0f;
  m_Tab.RemoveExpiredMails();
}

void BFFieldMailController::OnLeave(FieldContentsType /*next*/) {
  m_Tab.Hide();
  m_Sweeping = false;
}

void BFFieldMailController::OnUpdate() { Advance(BFTimeUtil::DeltaTime()); }

void BFFieldMailController::Advance(float seconds) {
  if (!m_Sweeping) return;
  m_SinceSweep += seconds;
  // Catches up after a long frame: 1.2 seconds gathered give two sweeps and leave 0.2.
  while (m_SinceSweep >= SweepIntervalSec) {
    m_SinceSweep -= SweepIntervalSec;
    m_Tab.RemoveExpiredMails();
  }
}
