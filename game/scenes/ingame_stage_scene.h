#pragma once
// The InGame scene with its screen: the stage controller given the stage's phases and the
// popups of its result, the in-game screen under the UI root's in-game layer, and the board
// view in the screen's board area, one block widget per model block, whose touches reach the
// input phase. The view is drawn again from the model whenever the stage settles (waits for
// input or ends); the steps between play on the presentation's timed handlers.
#include <memory>

#include "engine/core/ref.h"
#include "game/board/present/board_layout.h"
#include "game/board/view/block_touch.h"
#include "game/board/view/ui_board_blocks.h"
#include "game/ingame/ingame_phase_factory.h"
#include "game/ingame/ingame_scene_controller.h"
#include "game/scenes/ingame_popup_flow_services.h"

class BFUIBoard;
class BFUIIngameMain;

class BFIngameStageScene : public BFIngameSceneController {
 public:
  BFIngameStageScene();
  ~BFIngameStageScene() override;

  BFUIIngameMain* Screen() const { return m_Screen.Get(); }
  BFUIBoard* Board() const { return m_Board.Get(); }
  const BFUIBoardBlocks& Blocks() const { return *m_Blocks; }
  const BFBoardLayout& Layout() const { return m_Layout; }

  void OnMessageProc(const BFUIMessagePtr& message) override;

 protected:
  engine::Routine BeginLoad() override;
  void OnTick() override;
  void OnRelease() override;

 private:
  // Makes the screen and the board view on first use and shows the current stage in them.
  void ShowStage();
  void RefreshBoard();
  void ReleaseView();

  BFIngamePhaseFactory m_Factory;
  BFIngamePopupFlowServices m_Services;
  engine::Ref<BFUIIngameMain> m_Screen;
  engine::Ref<BFUIBoard> m_Board;
  BFBoardLayout m_Layout;
  // Its widgets are gone with the board, so it is dropped, not released, once the board is.
  std::unique_ptr<BFUIBoardBlocks> m_Blocks = std::make_unique<BFUIBoardBlocks>();
  std::unique_ptr<BFBlockTouchInput> m_Touch;
  // The view shows the model as it was when the stage last settled.
  bool m_Settled = false;
};
