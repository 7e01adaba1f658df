#pragma once
// The InGame scene with its screen: the stage controller given the stage's phases and the
// popups of its result, the in-game screen under the UI root's in-game layer, and the board
// view in the screen's board area. The board's presentation plays there: one block view per
// model block, each driving its block widget (whose touches reach the input phase), the
// render manager playing the stage's records through the board handlers, and the effects.
// Each time the stage settles (waits for input or ends) the views are checked against the
// model; a view that does not match is logged and set right.
#include <memory>

#include "engine/core/ref.h"
#include "game/pipeline/block_view_registry.h"
#include "game/pipeline/board_layout.h"
#include "game/pipeline/render_manager.h"
#include "game/player/packets.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/board_handler.h"
#include "game/presentation/handlers/direction_board_effects.h"
#include "game/presentation/handlers/gimmick_board_effects.h"
#include "game/presentation/handlers/ingame_board_screen.h"
#include "game/presentation/handlers/ui_block_widget.h"
#include "game/presentation/view/block_touch.h"
#include "game/presentation/view/ui_board_overlays.h"
#include "game/screens/scenes/ingame_popup_flow_services.h"
#include "game/stage/ingame_phase_factory.h"
#include "game/stage/ingame_scene_controller.h"

class BFUIBoard;
class BFUIIngameMain;

class BFIngameStageScene : public BFIngameSceneController {
 public:
  BFIngameStageScene();
  ~BFIngameStageScene() override;

  BFUIIngameMain* Screen() const { return m_Screen.Get(); }
  BFUIBoard* Board() const { return m_Board.Get(); }
  const BFUIBlockWidgetSource& Blocks() const { return m_Widgets; }
  BFBlockViewRegistry& Views() { return m_Views; }
  const BFBoardLayout& Layout() const { return m_Layout; }
  // Mismatches the last settle found and set right; 0 while the presentation keeps up.
  const BFViewCheckResult& LastCheck() const { return m_LastCheck; }

  void OnMessageProc(const BFUIMessagePtr& message) override;

 protected:
  void TakeSceneData(std::shared_ptr<SceneChangeParam> param) override;
  engine::Routine BeginLoad() override;
  void OnTick() override;
  void OnRelease() override;
  bool IsTutorialPlaying() const override;
  bool IsPauseShowing() const override;

 private:
  // Items granted while playing (a purchase, a free present): the consumables join the stage.
  void ApplyItemGrant(const RewardSummary& reward);
  // The moves left fell: the top bar counts down and plays its alarm.
  void WatchMoves();
  // Makes the screen and the board view on first use and shows the current stage in them.
  void ShowStage();
  // The own player's character panel for the stage, its buttons asking the input phase.
  void ShowActorPanel();
  // A booster tap: one the player holds goes to the input phase; with none left the consumable
  // shop opens, and what is bought there joins the stage.
  void OnBoosterTap(uint32_t itemId);
  // Wires the director to the render manager, the views and the handlers.
  void SetupPresentation();
  // At a settle: hidden views go back, then every view is held against the model.
  void CheckBoard();
  void ReleaseView();

  BFIngamePhaseFactory m_Factory;
  BFIngamePopupFlowServices m_Services;
  engine::Ref<BFUIIngameMain> m_Screen;
  engine::Ref<BFUIBoard> m_Board;
  BFBoardLayout m_Layout;
  BFUIBlockWidgetSource m_Widgets;
  BFBlockViewRegistry m_Views;
  BFUIBoardOverlays m_Overlays;
  BFIngameEffectSystem m_Effects;
  std::unique_ptr<BFIngameEffectSound> m_Sound;
  std::unique_ptr<BFBoardEffects> m_BoardEffects;
  // What the flights reach on the screen, the skill and direction services and the gimmicks'
  // effects, all attached to the board effects.
  std::unique_ptr<BFIngameBoardScreen> m_BoardScreen;
  std::unique_ptr<BFDirectionBoardEffects> m_Directions;
  std::unique_ptr<BFGimmickBoardEffects> m_Gimmicks;
  BFBoardHandlerEnv m_HandlerEnv;
  std::unique_ptr<RenderManager> m_Render;
  engine::Ref<engine::GameObject> m_EffectParents[4];
  std::unique_ptr<BFBlockTouchInput> m_Touch;
  BFViewCheckResult m_LastCheck;
  bool m_Settled = false;
  // The stage's remaining-moves warning was seen (shown, or passed during a replay).
  bool m_RemainTurnWarned = false;
  int32_t m_ShownMovesLeft = -1;
  // A purchase answered after the scene went reaches nothing.
  std::shared_ptr<const char> m_Alive = std::make_shared<const char>(0);
};
