/*
 * Keeps the in-game screen and board view in step with the stage controller's model. Loading and a
 * restart message both go through ShowStage, which makes the screen, touch input and board where
 * they are missing and binds them to the current stage. After that each tick compares the phase
 * with the last one seen and redraws the board when the stage comes to rest. ReleaseView takes
 * everything down and leaves the object ready for another ShowStage.
 */
#include "game/scenes/ingame_stage_scene.h"

#include "engine/ui/ui_setup.h"
#include "game/board/view/block_touch_input_state.h"
#include "game/board/view/ui_block.h"
#include "game/board/view/ui_board.h"
#include "game/board/view/ui_cell_object.h"
#include "game/core/ui_root.h"
#include "game/ingame/stage_messages.h"
#include "game/ingame/ui/ingame_main.h"
#include "game/tutorial/ingame_tutorial.h"

namespace {
// The board's panels sit above the screen's background and below its top bar.
constexpr int32_t kBoardBlockDepthBase = 10;

bool IsSettled(BFIngamePhaseType type) { return type == BFIngamePhaseType::InputIdle || IsEndingPhase(type); }
}  // namespace

BFIngameStageScene::BFIngameStageScene() {
  SetPhaseFactory(&m_Factory);
  SetFlowServices(&m_Services);
}

// After OnRelease this finds the references already empty and only puts in a fresh block list, so
// releasing twice does no harm.
BFIngameStageScene::~BFIngameStageScene() { ReleaseView(); }

engine::Routine BFIngameStageScene::BeginLoad() {
  ShowStage();
  return BFIngameSceneController::BeginLoad();
}

void BFIngameStageScene::OnMessageProc(const BFUIMessagePtr& message) {
  // The controller handles the message first, so the view below is drawn from the state it leaves
  // behind.
  BFIngameSceneController::OnMessageProc(message);
  // A restart prepared a new board in place.
  if (message != nullptr && message->MessageId() == StageRestartMessage::kId) ShowStage();
}

void BFIngameStageScene::OnTick() {
  BFIngameSceneController::OnTick();
  BFIngameLogicManager* logic = Logic();
  if (logic == nullptr || logic->Flow == nullptr || !m_Board) return;
  const bool settled = IsSettled(logic->Flow->CurrentPhaseType());
  // Only the change from moving to settled redraws. Ticks seen as settled, moving, moving, settled
  // give one redraw, on the last; staying in InputIdle gives none.
  if (settled && !m_Settled) RefreshBoard();
  m_Settled = settled;
}

void BFIngameStageScene::OnRelease() {
  ReleaseView();
  BFIngameSceneController::OnRelease();
}

void BFIngameStageScene::ShowStage() {
  BFIngameLogicManager* logic = Logic();
  // A board without a size has no stage to show, so nothing is created and a later call can still
  // do it.
  if (logic == nullptr || logic->Stage.Board.Width <= 0 || logic->Stage.Board.Height <= 0) return;
  BFStagePlayState* playState = &logic->Stage.PlayState;
  m_Services.SetPlayState(playState);
  if (!m_Screen) {
    BFUIIngameMain* screen = BFUIIngameMain::Create();
    if (screen == nullptr) return;
    m_Screen = screen;
    BFUIRoot* root = BFUIRoot::Get();
    screen->SetParent(root != nullptr ? root->IngameParent() : nullptr);
    screen->Initialize({}, [this] { m_Services.ShowPausePopup(); });
  }
  if (!m_Touch) m_Touch = std::make_unique<BFBlockTouchInput>(BFBlockTouchToInputState(logic->InputState));
  BFUIIngameMain* screen = m_Screen.Get();
  screen->Settings(&logic->Players, playState);
  screen->SetActiveStartGameLocker(false);
  screen->SetActiveMissionIconAll(true);
  if (!m_Board) {
    engine::GameObject* area = screen->m_BoardParent.Get();
    m_Board = BFUIBoard::Create(area != nullptr ? area->GetTransform() : screen->GetTransform());
  }
  BFIngameTutorial::Attach(*screen->GetGameObject(), *this, m_Layout);
  BFUIBoard* board = m_Board.Get();
  const BFBoardModel& model = logic->Stage.Board;
  // Order matters: the block widgets go before the board they sit on is cleared, and the layout
  // has its node and grid size before the board is initialized with it.
  m_Blocks->Release();
  board->Clear();
  m_Layout.Initialize(board->BoardNode());
  m_Layout.SetGrid(model.Width, model.Height, kBoardCellSize, kBoardCellSize);
  board->Initialize(&m_Layout, &model);
  board->SetBlockPenelDepth(kBoardBlockDepthBase);
  board->SetBoardInfo(playState, model);
  // The board is drawn at once below, and the cleared flag makes the first settled tick draw it
  // again.
  m_Settled = false;
  RefreshBoard();
}

void BFIngameStageScene::RefreshBoard() {
  BFIngameLogicManager* logic = Logic();
  if (logic == nullptr || !m_Board || !m_Touch) return;
  m_Blocks->Show(*m_Board.Get(), m_Layout, logic->Stage.Board, m_Touch.get());
  // Set after Show, so that widgets just created get the UI layer too.
  engine::SetLayerRecursive(m_Board->GetGameObject(), engine::kUiLayer);
  if (BFUIIngameMain* screen = m_Screen.Get()) screen->UpdateRemainMoveTurnLabel();
}

void BFIngameStageScene::ReleaseView() {
  if (BFUIBoard* board = m_Board.Get()) {
    m_Blocks->Release();
    board->Release();
  } else {
    // A new list rather than null, since Blocks() and ShowStage use m_Blocks without checking it.
    m_Blocks = std::make_unique<BFUIBoardBlocks>();
  }
  m_Board = nullptr;
  if (BFUIIngameMain* screen = m_Screen.Get()) {
    screen->Release();
    engine::Object::Destroy(screen->GetGameObject());
  }
  m_Screen = nullptr;
  m_Touch.reset();
  m_Services.SetPlayState(nullptr);
}
