/*
 * Puts a running stage on screen and keeps that view in step with the stage's model. ShowStage
 * builds or refreshes the screen, board, layout and views from the logic manager's board, and
 * SetupPresentation connects the director's records to the handlers, effects and sounds that play
 * them. Each tick runs the base controller, then moves the views, and compares them with the model
 * when the flow comes to rest. Messages and item taps go the other way, into the logic manager,
 * its input state or its flow. ReleaseView takes it all down in dependency order, because the
 * parts hold raw pointers to one another.
 */
#include "game/screens/scenes/ingame_stage_scene.h"

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_setup.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/data/item_records.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/data/tag_categories.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/presentation/effects/ui_effect.h"
#include "game/presentation/handlers/board_handler_factory.h"
#include "game/presentation/handlers/gimmick_board_effects.h"
#include "game/presentation/sound/ingame_sound_system.h"
#include "game/presentation/view/block_touch_input_state.h"
#include "game/presentation/view/ui_block.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/view/ui_cell_object.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/tutorial/ingame_tutorial.h"
#include "game/screens/tutorial/tutorial_manager.h"
#include "game/screens/tutorial/tutorial_step_player.h"
#include "game/stage/ingame_player.h"
#include "game/stage/stage_messages.h"

namespace {
// The board's panels sit above the screen's background and below its top bar.
constexpr int32_t kBoardBlockDepthBase = 10;
// The order is fixed: entry i names the parent stored in m_EffectParents[i], and SetupEffectSystem
// receives those four by position. Swapping two names would give effects the wrong parent.
constexpr const char* kEffectParentNames[4] = {"EffectLow", "EffectMedium", "EffectHigh", "EffectFloor"};

// Ending phases count as settled too, so the board is also checked when a stage moves from play
// straight into its end.
bool IsSettled(BFIngamePhaseType type) { return type == BFIngamePhaseType::InputIdle || IsEndingPhase(type); }
}  // namespace

BFIngameStageScene::BFIngameStageScene() {
  SetPhaseFactory(&m_Factory);
  SetFlowServices(&m_Services);
}

BFIngameStageScene::~BFIngameStageScene() { ReleaseView(); }

// The base consumes the moved param first; the logic manager is looked up after that, and without
// one the tables are not set.
void BFIngameStageScene::TakeSceneData(std::shared_ptr<SceneChangeParam> param) {
  BFIngameSceneController::TakeSceneData(std::move(param));
  // The stage's rules read the published tables (the finish-time gold, the warning count).
  if (BFIngameLogicManager* logic = Logic())
    logic->SetTables(BFSingleton<BFIngameCommonCategory>::Instance(),
                     BFSingleton<BFContentsCommonCategory>::Instance());
}

engine::Routine BFIngameStageScene::BeginLoad() {
  // The stage's own music: the first track of the process, later a new one each stage.
  BFBGMPlayerSet::PlayStageMusic();
  // Runs before the base's load routine is made. With no logic manager or an empty board it
  // returns early and builds nothing.
  ShowStage();
  // The stage's own top bar shows moves and gold: the lobby's bar hides, its gold kept current.
  if (BFUIGoodsInfo* bar = BFUIGoodsInfo::Get()) {
    bar->InitGoodsInfoType(GoodsInfoType::AllHide);
    const BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
    const BFHeartWalletModule* wallet = player ? player->GetModule<BFHeartWalletModule>() : nullptr;
    BFUIGoodsInfo::InitGoldUI(wallet ? wallet->Gold : 0);
  }
  return BFIngameSceneController::BeginLoad();
}

// Cases that return without calling the base keep their message to this scene. The id picks the
// case, and the dynamic_cast then confirms the type, so a message with a matching id but another
// type is dropped quietly.
void BFIngameStageScene::OnMessageProc(const BFUIMessagePtr& message) {
  if (message == nullptr) return;
  BFIngameLogicManager* logic = Logic();
  switch (message->MessageId()) {
    case StageRestartMessage::kId:
      BFIngameSceneController::OnMessageProc(message);
      // A restart prepared a new board in place.
      ShowStage();
      return;
    case TutorialFocusBlocksMessage::Id:
      if (const auto* focus = dynamic_cast<const TutorialFocusBlocksMessage*>(message.get()); focus && logic)
        logic->SetTutorialFocus(focus->IsShow, focus->IsRaiseDepth, focus->Cells, focus->Delay);
      return;
    case PurchaseDoneMessage::Id:
      if (const auto* done = dynamic_cast<const PurchaseDoneMessage*>(message.get())) ApplyItemGrant(done->Reward);
      return;
    case FreePresentRewardMessage::Id:
      if (const auto* present = dynamic_cast<const FreePresentRewardMessage*>(message.get()))
        ApplyItemGrant(present->Reward);
      return;
    case TutorialSkippedMessage::Id:
      if (const auto* skipped = dynamic_cast<const TutorialSkippedMessage*>(message.get()); skipped && logic)
        logic->OnTutorialSkipped(skipped->TutorialUID);
      return;
    default:
      // The leave may end this scene: nothing of it is touched afterwards.
      BFIngameSceneController::OnMessageProc(message);
      return;
  }
}

// Passes on how many of each consumable the player's item module now holds, not how many the
// reward gave. A line granting 2 of an item of which the module holds 5 is sent as 5; an item the
// module does not list is sent as 0. Items unknown to the table or of another type are skipped,
// and the logic manager is not called when nothing is left.
void BFIngameStageScene::ApplyItemGrant(const RewardSummary& reward) {
  BFIngameLogicManager* logic = Logic();
  if (logic == nullptr || !reward.ItemList.has_value()) return;
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  const BFItemModule* owned = player != nullptr ? player->GetModule<BFItemModule>() : nullptr;
  std::vector<std::pair<uint32_t, int32_t>> consumables;
  for (const PacketItemCount& line : *reward.ItemList) {
    const auto item = items != nullptr ? items->GetItemByUID(line.ItemUID) : nullptr;
    if (item == nullptr || item->GetItemType() != BFItemType::Consume) continue;
    const ItemCount* count = owned != nullptr ? owned->GetItem(line.ItemUID) : nullptr;
    consumables.emplace_back(line.ItemUID, count != nullptr ? count->Count : 0);
  }
  if (!consumables.empty()) logic->OnItemsChanged(consumables);
}

// Depends on the tutorial component that ShowStage attaches to the screen's object; before that,
// or after ReleaseView, the answer is false.
bool BFIngameStageScene::IsTutorialPlaying() const {
  const BFUIIngameMain* screen = m_Screen.Get();
  const BFIngameTutorial* tutorial =
      screen != nullptr ? screen->GetGameObject()->GetComponent<BFIngameTutorial>() : nullptr;
  return tutorial != nullptr && tutorial->Manager() != nullptr && tutorial->Manager()->IsPlaying();
}

bool BFIngameStageScene::IsPauseShowing() const { return BFPopupHelper::IsPopupShowing(BFPopupType::IngamePause); }

// Compares the moves left with the value seen on the previous tick and reacts to a drop only.
// Going from 20 to 19 updates the label and plays the alarm; going from 19 to 24 just stores 24.
// Finish time and replays lower the count without the alarm.
void BFIngameStageScene::WatchMoves() {
  BFIngameLogicManager* logic = Logic();
  BFUIIngameMain* screen = m_Screen.Get();
  if (logic == nullptr || screen == nullptr) return;
  const BFStagePlayState& play = logic->Stage.PlayState;
  const int32_t moves = play.MovesLeft;
  // A negative stored value means no tick has seen this stage yet. ShowStage sets -1, so the first
  // tick after a restart cannot mistake the difference between two stages for a spent move.
  if (m_ShownMovesLeft >= 0 && moves < m_ShownMovesLeft && !play.IsFinishTime && !logic->IsReplaying()) {
    screen->UpdateRemainMoveTurnLabel();
    screen->PlayDecMoveTurnAlarm();
  }
  m_ShownMovesLeft = moves;
}

// The logic manager is fetched after the base tick, since that tick may change the state read
// here. The phase is also sampled after it, so a board that settles in this frame is checked in
// this frame, once its views have moved.
void BFIngameStageScene::OnTick() {
  BFIngameSceneController::OnTick();
  if (IsReady()) BFBGMPlayerSet::ContinueStageMusic();
  WatchMoves();
  BFIngameLogicManager* logic = Logic();
  if (logic == nullptr || logic->Flow == nullptr || !m_Board) return;
  const bool settled = IsSettled(logic->Flow->CurrentPhaseType());
  // Views move after the frame's records were played, so a handler's start shows this frame.
  m_Views.UpdateFrame(BFTimeUtil::DeltaTime(), BFTimeUtil::SmoothDeltaTime());
  if (m_BoardScreen) m_BoardScreen->Update(BFTimeUtil::DeltaTime());
  // Checks on the change from unsettled to settled, not on every idle frame. ShowStage clears
  // m_Settled, so a restarted stage gets its check again.
  if (settled && !m_Settled) CheckBoard();
  m_Settled = settled;
}

void BFIngameStageScene::OnRelease() {
  ReleaseView();
  BFIngameSceneController::OnRelease();
}

// Serves both the first show and a restart. The screen, touch input, board and render parts are
// created when absent and reused afterwards, while the grid, views and per-stage flags are redone
// each time. An empty board leaves the current view untouched.
void BFIngameStageScene::ShowStage() {
  BFIngameLogicManager* logic = Logic();
  if (logic == nullptr || logic->Stage.Board.Width() <= 0 || logic->Stage.Board.Height() <= 0) return;
  BFStagePlayState* playState = &logic->Stage.PlayState;
  m_Services.SetPlayState(playState);
  m_Services.SetLogic(logic);
  if (!m_Screen) {
    BFUIIngameMain* screen = BFUIIngameMain::Create();
    if (screen == nullptr) return;
    m_Screen = screen;
    BFUIRoot* root = BFUIRoot::Get();
    screen->SetParent(root != nullptr ? root->IngameParent() : nullptr);
    // The callback captures this scene, so the screen must not outlive it; ReleaseView destroys
    // the screen's object.
    screen->Initialize({}, [this] { OpenPauseMenu(); });
  }
  m_Services.SetScreen(m_Screen.Get());
  if (!m_Touch) m_Touch = std::make_unique<BFBlockTouchInput>(BFBlockTouchToInputState(logic->InputState));
  BFUIIngameMain* screen = m_Screen.Get();
  screen->Settings(&logic->Players, playState);
  screen->SetStageInput(&logic->InputState, &m_Layout);
  ShowActorPanel();
  screen->SetActiveStartGameLocker(false);
  screen->SetActiveMissionIconAll(true);
  if (!m_Board) {
    engine::GameObject* area = screen->m_BoardParent.Get();
    m_Board = BFUIBoard::Create(area != nullptr ? area->GetTransform() : screen->GetTransform());
  }
  BFIngameTutorial::Attach(*screen->GetGameObject(), *this, m_Layout);
  BFUIBoard* board = m_Board.Get();
  const BFBoardModel& model = logic->Stage.Board;
  // Playback stops before the views are released, because a running handler may still hold one. On
  // the first show m_Render is null and nothing has been played.
  if (m_Render) logic->Director.StopAll();
  if (m_BoardScreen) m_BoardScreen->StopAll();
  m_Views.ReleaseAllViews();
  board->Clear();
  // The layout needs its node and grid before the board is initialized with it, and the views
  // created further down are placed through the same layout.
  m_Layout.Initialize(board->BoardNode());
  m_Layout.SetGrid(model.Width(), model.Height(), kBoardCellSize, kBoardCellSize);
  board->Initialize(&m_Layout, &model);
  board->SetBlockPenelDepth(kBoardBlockDepthBase);
  board->SetBoardInfo(playState, model);
  {
    // The frame holds the cells the board shows, at the size the board is drawn.
    const float fit = board->GetTransform()->LocalScale().x;
    // Scaling the cell size keeps frame and board aligned: with a board scale of 0.5, the frame is
    // fitted to cells of half kBoardCellSize.
    screen->FitBoardFrame(model, kBoardCellSize * fit);
  }
  screen->InitMultiLineBGActive(*board, model);
  engine::SetLayerRecursive(board->GetGameObject(), engine::kUiLayer);
  SetupPresentation();
  m_Views.CreateViewsForBoard(model);
  // Comes after SetupPresentation, which gives the director its overlay grid, and after the views
  // exist.
  logic->Director.RefreshAllCellOverlays();
  m_Settled = false;
  m_RemainTurnWarned = false;
  m_ShownMovesLeft = -1;
  // Checks the new board at once, which also fills the move label, mission counts and item counts
  // before the first tick.
  CheckBoard();
}

// Does nothing without a local player. The callbacks given to the panel look up the logic manager
// at each tap instead of keeping a pointer to it.
void BFIngameStageScene::ShowActorPanel() {
  BFIngameLogicManager* logic = Logic();
  const IngamePlayer* local = logic != nullptr ? logic->Players.GetLocal() : nullptr;
  BFUIIngameMain* screen = m_Screen.Get();
  if (local == nullptr || screen == nullptr) return;
  const auto* contents = BFSingleton<BFContentsCommonCategory>::Instance();
  BFUIActorObject* panel = screen->InitActorPanels(&logic->Players, BFProgressQuery::BestClearStageLevel(),
                                                   contents != nullptr ? contents->UseConsumeStartLevel : 0,
                                                   [this](uint32_t itemId) { OnBoosterTap(itemId); });
  if (panel == nullptr) return;
  panel->SetBoardLineCount(logic->Stage.Board.WindowHeight());
  engine::SetLayerRecursive(panel->GetGameObject(), engine::kUiLayer);
  panel->SetOnSelectSkill([this] {
    if (BFIngameLogicManager* l = Logic()) l->InputState.OnSkillClick();
  });
  panel->SetOnShowWeaponInfo([this](uint32_t weaponUid) {
    if (BFIngameLogicManager* l = Logic()) l->InputState.OnWeaponInfoClick(weaponUid);
  });
}

// An item the player holds goes to the input state as a normal item click. With a total count of 0
// the tap opens the shop instead, and an item without a slot is ignored.
void BFIngameStageScene::OnBoosterTap(uint32_t itemId) {
  BFIngameLogicManager* logic = Logic();
  if (logic == nullptr || logic->Flow == nullptr) return;
  const IngamePlayer* local = logic->Players.GetLocal();
  const IngameItemSlot* slot = local != nullptr ? local->Items.FindItem(itemId) : nullptr;
  if (slot == nullptr) return;
  if (slot->TotalCount() > 0) {
    logic->InputState.OnItemClick(itemId);
    return;
  }
  // A purchase is offered only while the stage waits for the player's move.
  if (logic->Flow->CurrentPhaseType() != BFIngamePhaseType::InputIdle || logic->Stage.PlayState.IsSelectMode ||
      logic->Stage.PlayState.IsFinishTime)
    return;
  // The shop can answer after this scene is gone. The weak pointer is tested before Logic() is
  // called, because that call already needs a living scene.
  std::weak_ptr<const char> alive = m_Alive;
  BFIngamePopupFlowServices::OpenConsumeItemShop(itemId, [this, alive, itemId](int32_t count) {
    BFIngameLogicManager* l = alive.expired() ? nullptr : Logic();
    if (l == nullptr || l->Flow == nullptr || count <= 0) return;
    // The flow takes the bought items first; the panel then syncs, so its counts include them.
    l->Flow->ApplyPurchasedItems({{itemId, count}});
    if (BFUIIngameMain* screen = m_Screen.Get())
      if (BFUIActorObject* panel = screen->ActorPanel()) panel->SyncCounts();
  });
}

// The block under the m_Render test runs once per view, and the rest runs again at each restart.
// The first block hands over the addresses of the stage's board and director, so those must stay
// the same objects until ReleaseView.
void BFIngameStageScene::SetupPresentation() {
  BFIngameLogicManager* logic = Logic();
  BFUIBoard* board = m_Board.Get();
  if (logic == nullptr || board == nullptr) return;
  m_Widgets.Setup(board, m_Touch.get());
  if (!m_Render) {
    m_Views.Setup(&m_Layout, 0.0f);
    m_Views.SetWidgetSource(&m_Widgets);
    for (int32_t i = 0; i < 4; ++i) {
      engine::GameObject* parent = engine::GameObject::Create(kEffectParentNames[i], board->BoardNode());
      parent->SetLayer(engine::kUiLayer);
      m_EffectParents[i] = parent;
    }
    // The board's sounds play on the screen, so they go with it.
    auto* sounds = m_Screen->GetGameObject()->AddComponent<BFIngameSoundSystem>();
    sounds->Initialize();
    m_Sound = std::make_unique<BFIngameEffectSound>(sounds);
    // m_HandlerEnv is filled in two steps, here and with Effects below. The handler factory passes
    // its address on, so both must be set before the handlers are made.
    m_HandlerEnv.Sound = m_Sound.get();
    BFUIRoot* root = BFUIRoot::Get();
    engine::Camera* camera =
        root != nullptr ? root->GetGameObject()->GetComponentInChildren<engine::Camera>(true) : nullptr;
    m_Effects.SetupEffectSystem(m_Sound.get(), camera, nullptr, nullptr, nullptr, m_EffectParents[0].Get(),
                                m_EffectParents[1].Get(), m_EffectParents[2].Get(), m_EffectParents[3].Get(),
                                m_Screen.Get());
    m_BoardEffects = std::make_unique<BFBoardEffects>(&m_Effects, board);
    m_BoardScreen = std::make_unique<BFIngameBoardScreen>(&m_Effects, board, m_Screen.Get());
    m_Directions = std::make_unique<BFDirectionBoardEffects>(&m_Effects, board, m_Screen.Get(), &logic->Stage.Board);
    m_Gimmicks = std::make_unique<BFGimmickBoardEffects>(&m_Effects, board, m_Screen.Get());
    // Attached after all three exist: handlers reach the screen, direction and gimmick effects
    // through m_BoardEffects.
    m_BoardEffects->Attach(m_BoardScreen.get(), m_Directions.get(), m_Gimmicks.get());
    m_HandlerEnv.Effects = m_BoardEffects.get();
    m_Render = std::make_unique<RenderManager>(logic->Director);
  }
  m_Views.ResetCellGrid();
  BFDirectHandlerContext context;
  context.Director = &logic->Director;
  context.Board = &logic->Stage.Board;
  context.Layout = &m_Layout;
  context.PlayState = &logic->Stage.PlayState;
  context.Registry = &m_Views;
  context.Properties = &logic->Stage.Properties();
  context.BlockProperties = BFSingleton<BFBlockPropertyData>::Instance();
  // A pool that is already set up keeps its first context, whose pointers lead to members of the
  // same logic manager and scene.
  if (!m_Render->HandlerPool().IsSetup()) {
    m_Render->Setup(context, [this](BFRenderEventType type) { return BFMakeBoardHandler(type, &m_HandlerEnv); });
  }
  // The director keeps its mode; a second set-up only rewires it.
  const bool suspended = logic->Director.IsSuspended();
  // The suspended state is read before this call and put back at the end, so rewiring cannot
  // change whether the director is suspended.
  logic->Director.Setup(&logic->Stage.Board, &logic->Stage.Properties(), m_Render.get(), &m_Views);
  m_Overlays.Attach(board);
  logic->Director.SetOverlayGrid(&m_Overlays);
  // A weapon charged in the last turn flies its ready look to the skill button once.
  logic->Director.SetActiveSkillDirectQuery([this] {
    const BFUIActorObject* panel = m_Screen ? m_Screen->ActorPanel() : nullptr;
    return panel != nullptr && panel->IsNeedActiveSkillDirect();
  });
  logic->Director.SetSuspended(suspended);
}

// Called at each settle and at the end of ShowStage. It compares the views with the model, logs
// the differences by kind and then refreshes the labels and counts.
void BFIngameStageScene::CheckBoard() {
  BFIngameLogicManager* logic = Logic();
  if (logic == nullptr || !m_Board) return;
  // Nothing plays at a settle, so no handler still holds a hidden view.
  m_Views.RecycleHiddenViews();
  m_LastCheck = m_Views.CheckAgainstModel(logic->Stage.Board, true);
  if (m_LastCheck.Total() > 0)
    engine::LogWarning("The board view did not match the board: {} missing, {} stray, {} misplaced, {} drawn wrong",
                       m_LastCheck.Missing, m_LastCheck.Stray, m_LastCheck.Misplaced, m_LastCheck.WrongLook);
  if (BFUIIngameMain* screen = m_Screen.Get()) {
    screen->UpdateRemainMoveTurnLabel();
    screen->SyncMissionIconCounts();
    if (BFUIActorObject* panel = screen->ActorPanel()) panel->SyncCounts();
    // The input phase marks the warning once a stage; a replay marks it without showing it.
    const BFStagePlayState& play = logic->Stage.PlayState;
    // The play state's flag stays set after the warning, so m_RemainTurnWarned keeps later settles
    // from showing the balloon again; ShowStage clears it for the next stage.
    if (play.IsRemainTurnWarned && !m_RemainTurnWarned) {
      m_RemainTurnWarned = true;
      if (!logic->IsReplaying()) screen->ShowRemainTurnBalloon(play.MovesLeft);
    }
  }
}

// Called by OnRelease and again by the destructor, so it has to cope with a view that is already
// gone or was never built. The null tests and resets below make the second run skip what the first
// released.
void BFIngameStageScene::ReleaseView() {
  if (BFIngameLogicManager* logic = Logic(); logic != nullptr && m_Render) {
    // The director forgets the queue and the views that go now.
    logic->Director.StopAll();
    if (m_BoardScreen) m_BoardScreen->StopAll();
    // Sets the director up without the render manager and view registry. This has to come before
    // both are released below, or the director would still refer to them.
    logic->Director.Setup(&logic->Stage.Board, &logic->Stage.Properties());
  }
  if (m_Render) m_Render->Release();
  m_Render.reset();
  m_Views.Release();
  m_Overlays.Attach(nullptr);
  m_Widgets.ReleaseAll();
  // Playing effects hang under the board's effect parents; they go back to the pool first.
  BFUIEffect::DeactiveActiveListAll();
  // Clears the handlers' pointers before the sound and effects they point to are destroyed.
  m_HandlerEnv = {};
  m_BoardEffects.reset();
  m_BoardScreen.reset();
  m_Directions.reset();
  m_Gimmicks.reset();
  // The effect helpers above were built on m_Effects and go before it; m_Sound goes after it,
  // since the effect system was given that pointer.
  m_Effects.ReleaseEffectSystem();
  m_Sound.reset();
  if (BFUIBoard* board = m_Board.Get()) board->Release();
  for (auto& parent : m_EffectParents) parent = nullptr;
  m_Board = nullptr;
  if (BFUIIngameMain* screen = m_Screen.Get()) {
    screen->Release();
    // Destroying the object also removes the components added to it, among them the sound system,
    // so m_Sound, which wraps it, is reset earlier.
    engine::Object::Destroy(screen->GetGameObject());
  }
  m_Screen = nullptr;
  m_Touch.reset();
  // The services do not own these pointers, so they are cleared here and cannot be followed once
  // the stage and screen are gone.
  m_Services.SetPlayState(nullptr);
  m_Services.SetLogic(nullptr);
  m_Services.SetScreen(nullptr);
}
