#pragma once
// The Mail tab's controller: the mailbox is fetched when the tab opens, and expired mails are
// swept every half second while it stays open; its screen shows the rows and claims by touch.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/core/scene_load_function.h"
#include "game/screens/lobby/field_contents_switcher.h"
#include "game/screens/lobby/mail_tab.h"

class BFUIFieldContents_Mail;

class BFFieldMailController : public BFFieldContentsController {
 public:
  static constexpr float SweepIntervalSec = 0.5f;

  explicit BFFieldMailController(BFPlayerState& player)
      : BFFieldContentsController(FieldContentsType::Mail), m_Tab(player) {}

  void OnRelease() override;
  void AddLoadFunctions(BFSceneLoadFunctionList& functions) override;
  void OnEnter(FieldContentsType previous) override;
  void OnLeave(FieldContentsType next) override;
  void OnUpdate() override;
  // The sweep's clock; the frame update feeds it the scaled frame time.
  void Advance(float seconds);

  BFMailTab& Tab() { return m_Tab; }
  bool IsSweeping() const { return m_Sweeping; }
  // Null when the controller runs without a screen.
  BFUIFieldContents_Mail* View() const { return m_View.Get(); }

 private:
  engine::Routine LoadView(SceneLoadArgs args);

  engine::Ref<BFUIFieldContents_Mail> m_View;
  BFMailTab m_Tab;
  bool m_Sweeping = false;
  float m_SinceSweep = 0.0f;
};
