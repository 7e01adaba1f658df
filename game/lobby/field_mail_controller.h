#pragma once
// The Mail tab's controller: the mailbox is fetched when the tab opens, and expired mails are
// swept every half second while it stays open.
#include "game/lobby/field_contents_switcher.h"
#include "game/lobby/mail_tab.h"

class BFFieldMailController : public BFFieldContentsController {
 public:
  static constexpr float SweepIntervalSec = 0.5f;

  explicit BFFieldMailController(BFPlayerState& player)
      : BFFieldContentsController(FieldContentsType::Mail), m_Tab(player) {}

  void OnEnter(FieldContentsType previous) override;
  void OnLeave(FieldContentsType next) override;
  void OnUpdate() override;
  // The sweep's clock; the frame update feeds it the scaled frame time.
  void Advance(float seconds);

  BFMailTab& Tab() { return m_Tab; }
  bool IsSweeping() const { return m_Sweeping; }

 private:
  BFMailTab m_Tab;
  bool m_Sweeping = false;
  float m_SinceSweep = 0.0f;
};
