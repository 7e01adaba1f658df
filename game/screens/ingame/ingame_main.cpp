/*
 * Drives a running stage's screen by passing calls from the stage's logic on to the top bar,
 * mission icons, gold display, actor panels, tweens and overlays. BindTemplate wires the
 * template's nodes once, Create makes the copy that is kept as the singleton, and Settings then
 * readies it for a stage, with SetStageInput lending it the input state and the board layout. The
 * play state, input state and layout are borrowed raw pointers, which Clear and OnDestroy drop. A
 * part that was not found stays null, so methods test their refs and do nothing or return zero.
 * Many also return early while m_IgnoreDirect is set, so a replay without presentation leaves the
 * display and the gold and grade totals alone.
 */
#include "game/screens/ingame/ingame_main.h"

#include <algorithm>

#include <optional>
#include <utility>
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "engine/ui/widget.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/pipeline/board_layout.h"
#include "game/presentation/view/ui_block_select.h"
#include "game/presentation/view/ui_board.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/board_cell.h"
#include "game/rules/model/board_model.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/ingame/actor_object_manager.h"
#include "game/screens/ingame/actor_panel.h"
#include "game/screens/ingame/character_model_object.h"
#include "game/screens/ingame/ingame_top_info.h"
#include "game/screens/ingame/ingame_ui_components.h"
#include "game/stage/ingame_input.h"
#include "game/stage/ingame_player.h"
#include "game/toolkit/ingame_layout_adjusters.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/ui_text_ids.h"

BFUIIngameMain* BFUIIngameMain::Get() { return BFSingleton<BFUIIngameMain>::Instance(); }

// Calling this again returns the screen already registered, so at most one is made through here.
// The result is null when the template gives no object or its copy has no BFUIIngameMain, and then
// nothing is registered from here.
BFUIIngameMain* BFUIIngameMain::Create() {
  if (BFUIIngameMain* screen = Get()) return screen;
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  auto* screen = copy ? copy->GetComponent<BFUIIngameMain>() : nullptr;
  if (screen) BFSingleton<BFUIIngameMain>::SetInstance(screen);
  return screen;
}

void BFUIIngameMain::Awake() {
  // A copy that did not come from Create registers itself here, but it does not displace a screen
  // that is already registered.
  if (!Get()) BFSingleton<BFUIIngameMain>::SetInstance(this);
  BFObjectUtil::SetActive(m_StartGameLockerGroup.Get(), false);
  BFObjectUtil::SetActive(m_FadeBGGroup.Get(), false);
  BFObjectUtil::SetActive(m_FinishTimePanel.Get(), false);
  ResetGoldInfo();
  // The pause handler is added to the button's click event, so a second pass would make one click
  // call OnClickPause twice. The flag keeps the binding to one pass per screen.
  if (!m_Bound) {
    m_Bound = true;
    // The handler holds a Ref instead of a bare this and tests it on each click, so it does
    // nothing once the Ref no longer yields the screen.
    engine::Ref<BFUIIngameMain> self(this);
    if (engine::Button* pause = m_PauseBtn.Get())
      pause->onClick.Add([self] {
        if (BFUIIngameMain* s = self.Get()) s->OnClickPause();
      });
    if (BFUIIngameSkipBtn* skip = m_FinishTimeSkipBtn.Get()) {
      skip->Bind();
      skip->SetActive(false);
    }
  }
}

void BFUIIngameMain::OnDestroy() {
  m_PlayState = nullptr;
  m_InputState = nullptr;
  m_Layout = nullptr;
  // Only the registered screen clears the singleton. Destroying a spare copy must not unregister
  // the one in use.
  if (Get() == this) BFSingleton<BFUIIngameMain>::SetInstance(nullptr);
}

void BFUIIngameMain::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

void BFUIIngameMain::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

// Turns presentation back on, which Clear does not do, and takes over both callbacks. Clear
// empties them, so a screen that was cleared needs this call again before its pause and setting
// buttons do anything. The result is always true.
bool BFUIIngameMain::Initialize(std::function<void()> onChangeSetting, std::function<void()> onPause) {
  m_IgnoreDirect = false;
  m_OnChangeSetting = std::move(onChangeSetting);
  m_OnPause = std::move(onPause);
  return true;
}

// Ends the screen's use for a stage but keeps it registered; Release does the same and also gives
// up the singleton. Passing null to SetStageInput drops both borrowed pointers and also takes the
// cancel command off the select overlay.
void BFUIIngameMain::Clear() {
  StopAllRoutines();
  m_OnChangeSetting = {};
  m_OnPause = {};
  m_FinishTimeSkipFunc = {};
  m_PlayState = nullptr;
  SetStageInput(nullptr, nullptr);
}

void BFUIIngameMain::Release() {
  Clear();
  if (Get() == this) BFSingleton<BFUIIngameMain>::SetInstance(nullptr);
}

// The top bar is made once and kept for later stages. When the template has no node for it, it
// hangs on the screen's own object, and when its creation fails the next Settings tries again.
void BFUIIngameMain::CreateTopInfo() {
  if (m_TopInfo) return;
  BFUIIngameTopInfo* top = BFUIIngameTopInfo::CreateSingleMission();
  if (!top) return;
  engine::GameObject* parent = m_TopInfoUIParent.Get();
  top->SetParent((parent ? parent : GetGameObject())->GetTransform());
  m_TopInfo = top;
}

void BFUIIngameMain::Settings(const IngamePlayerList* players, BFStagePlayState* playState) {
  // The top bar must exist and be initialized before the reset, because ResetForStage reaches the
  // mission icons through it.
  CreateTopInfo();
  if (BFUIIngameTopInfo* top = m_TopInfo.Get()) top->Initialize(players, playState);
  ResetForStage(playState);
}

// Brings a reused screen back to its starting look, whatever state the last stage ended in. It
// sets values directly and does not look at m_IgnoreDirect, so it works in the middle of a replay
// too.
void BFUIIngameMain::ResetForStage(BFStagePlayState* playState) {
  // A pending HideFadeBGAfter from the last stage would otherwise still fire in the new one. The
  // fade group it was to hide is hidden directly further down.
  StopAllRoutines();
  m_PlayState = playState;
  m_TotalGradePoint = 0;
  m_TotalRewardGold = 0;
  SetActiveStartGameLocker(true);
  if (BFUIIngameTopInfo* top = m_TopInfo.Get())
    if (BFUIMissionIconGroup* icons = top->MissionIcons()) icons->SetActiveMissionIconAll(false);
  SetNotBGGroupHide(false);
  BFObjectUtil::SetActive(m_FinishTimePanel.Get(), false);
  BFObjectUtil::SetActive(m_FadeBGGroup.Get(), false);
  if (BFUIIngameSkipBtn* skip = m_FinishTimeSkipBtn.Get()) {
    skip->SetActive(false);
    engine::Ref<BFUIIngameMain> self(this);
    skip->SetEventHandler([self] {
      if (BFUIIngameMain* s = self.Get()) s->OnFinishTimeSkip();
    });
  }
  // A skip action left from the last stage must not run in this one, so SetFinishTimeSkipFunc has
  // to be called after the reset.
  m_FinishTimeSkipFunc = {};
  // The flag is cleared directly because CancelBlockSelectMode would fade the colour over time and
  // returns early under m_IgnoreDirect. The background colour is set at once at the end of the
  // reset.
  m_IsBlockSelectMode = false;
  BFObjectUtil::SetActive(m_BlockSelectInfo ? m_BlockSelectInfo->GetGameObject() : nullptr, false);
  StopSelectedBlockDirect();
  ResetGoldInfo();
  SetBGColorImmediate(m_NormalBGColor);
}

// Finds the smallest box round the usable cells and sizes the frame to it. With columns 0 to 9
// (end exclusive), column 0 unusable and cells of 60, x0 is 1 and x1 is 9: the width is 8 * 60 + 2
// * 20 = 520, and the centre moves right by (10 - 9) / 2 * 60 = 30. A zero cell size or an empty
// window leaves the frame as it was.
void BFUIIngameMain::FitBoardFrame(const BFBoardModel& model, float cellSize) {
  engine::Sprite* frame = m_BoardFrame.Get();
  if (!frame || cellSize <= 0 || model.MaxX() <= model.MinX() || model.MaxY() <= model.MinY()) return;
  // The window's shown cells, as columns and rows of the grid, end exclusive.
  int32_t x0 = model.MaxX(), x1 = model.MinX(), y0 = model.MaxY(), y1 = model.MinY();
  // The bounds start inverted, so the first usable cell sets both ends. All rows of the grid count
  // towards the columns, which keeps the frame wide enough for rows outside the window, while only
  // rows inside the window count towards its height.
  for (int32_t y = 0; y < model.Height(); ++y)
    for (int32_t x = model.MinX(); x < model.MaxX(); ++x) {
      const BFBoardCell* cell = model.GetCell(x, y);
      if (!cell || cell->Usable == CellUsableKind::Unusable) continue;
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + 1);
      if (y < model.MinY() || y >= model.MaxY()) continue;
      y0 = std::min(y0, y);
      y1 = std::max(y1, y + 1);
    }
  // Bounds that are still inverted mean no usable cell was found, and the window's full extent is
  // taken instead.
  if (x0 >= x1) x0 = model.MinX(), x1 = model.MaxX();
  if (y0 >= y1 || model.IsMultiRound()) y0 = model.MinY(), y1 = model.MaxY();
  // The window is centred on the board's origin, its rows running down.
  const float cx = (static_cast<float>(x0 + x1) - static_cast<float>(model.MinX() + model.MaxX())) * 0.5f;
  const float cy = (static_cast<float>(y0 + y1) - static_cast<float>(model.MinY() + model.MaxY())) * 0.5f;
  // Rows count downwards while y grows upwards, hence the minus. With rows 0 to 10 and row 0
  // unusable, cy is (11 - 10) / 2 = 0.5, so the frame moves half a cell down.
  frame->GetTransform()->SetLocalPosition({cx * cellSize, -cy * cellSize, 0});
  frame->SetDimensions(engine::Mathf::RoundToInt(static_cast<float>(x1 - x0) * cellSize) + 2 * BoardFrameRim,
                       engine::Mathf::RoundToInt(static_cast<float>(y1 - y0) * cellSize) + 2 * BoardFrameRim);
}

// Call it after FitBoardFrame, since the bands take their width and x from the frame, and after
// the board has its final scale, since the cell height is measured with it.
void BFUIIngameMain::InitMultiLineBGActive(BFUIBoard& board, const BFBoardModel& model) {
  BFUIIngameMultiBGPosAdjust* top = m_MultiLineBGTop.Get();
  BFUIIngameMultiBGPosAdjust* bottom = m_MultiLineBGBottom.Get();
  // The board gets the two nodes before any early return, as the calls below that show and hide
  // them go through the board. A missing one is passed as null.
  board.SetMultiLineBGs(top ? top->GetGameObject() : nullptr, bottom ? bottom->GetGameObject() : nullptr);
  if (!model.IsMultiRound() || !top || !bottom) {
    board.SetActiveMultiLineBGTop(false);
    board.SetActiveMultiLineBGBottom(false);
    return;
  }
  // The clips are laid out for a window of kReferenceRows rows (or of a longer round's rows); a
  // round of fewer rows pulls both in by half the rows it lacks. Cells are measured as drawn: the
  // board may be scaled to fit.
  constexpr int32_t kReferenceRows = 10;
  const float cell = static_cast<float>(board.UICellSizeY()) * board.GetTransform()->LocalScale().y;
  const int32_t rows = model.RowsPerRound();
  // With 8 rows and drawn cells of 60, pull is 2 * 60 / 2 = 60 and edge is 10 * 60 / 2 = 300, so
  // edge - pull is 240, half the height of 8 rows. With 12 rows pull is 0 and edge is 360, again
  // half the height of the round.
  const float pull = rows < kReferenceRows ? static_cast<float>(kReferenceRows - rows) * cell * 0.5f : 0.0f;
  const float edge = static_cast<float>(std::max(kReferenceRows, rows)) * cell * 0.5f;
  const engine::Sprite* frame = m_BoardFrame.Get();
  const engine::GameObject* boardNode = m_BoardParent.Get();
  const float boardY = boardNode ? boardNode->GetTransform()->LocalPosition().y : 0.0f;
  for (BFUIIngameMultiBGPosAdjust* adjust : {top, bottom}) {
    const float side = adjust == top ? 1.0f : -1.0f;
    engine::Transform* t = adjust->GetTransform();
    engine::Transform* edgeNode = t->Find("Content/Edge");
    auto* band = edgeNode ? edgeNode->Find("Band") : nullptr;
    auto* bandSprite = band ? band->GetGameObject()->GetComponent<engine::Sprite>() : nullptr;
    engine::Panel* panel = adjust->m_Panel.Get();
    // A band that lacks one of these parts is left as the template laid it out; the other one is
    // still fitted.
    if (!edgeNode || !bandSprite || !panel) continue;
    // The band spans the frame; its inner edge lies on the window's edge.
    const float frameX = frame ? frame->GetTransform()->LocalPosition().x : 0.0f;
    // The width has to be set before the clip region is worked out, because clip.z reads it back
    // from the band.
    if (frame) bandSprite->SetDimensions(frame->Width(), bandSprite->Height());
    edgeNode->SetLocalPosition({frameX, boardY + side * (edge - pull), 0});
    engine::Panel::Region clip = panel->ClipRegion();
    clip.x = frameX;
    // The clip's centre lies half a band's height beyond the edge, so its inner side falls on the
    // edge: with edge 300 and a band 200 high it is centred at 400 and starts at 300. The pull is
    // not included here, as it goes to the adjuster.
    clip.y = side * (edge + static_cast<float>(bandSprite->Height()) * 0.5f);
    clip.z = static_cast<float>(bandSprite->Width());
    clip.w = static_cast<float>(bandSprite->Height());
    panel->SetClipRegion(clip);
    // The sign moves both bands towards the middle: a pull of 60 gives -60 for the top and +60 for
    // the bottom.
    adjust->SetAdjustY(-side * pull);
    adjust->UpdatePosition();
  }
  // Rows left above the window show the top band, rows left below it the bottom one. For 20 rows
  // with the window on 0 to 10, only the bottom band shows.
  board.SetActiveMultiLineBGTop(model.MinY() > 0);
  board.SetActiveMultiLineBGBottom(model.MaxY() != model.Height());
}

void BFUIIngameMain::UpdateUI() {
  if (BFUIIngameTopInfo* top = m_TopInfo.Get()) top->UpdateStageTimeLabel();
}

// ---- moves and missions ---------------------------------------------------------------------

void BFUIIngameMain::UpdateRemainMoveTurnLabel() {
  // Steps skipped under m_IgnoreDirect are dropped here, not stored for later. The same holds for
  // the other move calls below.
  if (!m_IgnoreDirect && m_TopInfo) m_TopInfo->UpdateRemainMoveTurnLabel();
}
void BFUIIngameMain::DecMoveTurnCount() {
  if (!m_IgnoreDirect && m_TopInfo) m_TopInfo->DecMoveTurnCount();
}
void BFUIIngameMain::IncMoveTurnCount(int32_t n) {
  if (!m_IgnoreDirect && m_TopInfo) m_TopInfo->IncMoveTurnCount(n);
}
void BFUIIngameMain::RemoveMoveTurnCount(int32_t n) {
  if (!m_IgnoreDirect && m_TopInfo) m_TopInfo->RemoveMoveTurnCount(n);
}
void BFUIIngameMain::PlayDecMoveTurnAlarm() {
  if (!m_IgnoreDirect && m_TopInfo) m_TopInfo->PlayDecMoveTurnAlarm();
}
void BFUIIngameMain::PlayIncMoveTurnAnim() {
  if (!m_IgnoreDirect && m_TopInfo) m_TopInfo->PlayIncMoveTurnAnim();
}

// There is no m_IgnoreDirect test here, so mission counts keep moving while a replay runs without
// presentation.
void BFUIIngameMain::IncMissionIconObjectCount(int32_t index) {
  if (BFUIIngameTopInfo* top = m_TopInfo.Get())
    if (BFUIMissionIconGroup* icons = top->MissionIcons()) icons->IncMissionIconObjectCount(index);
}

void BFUIIngameMain::IncMissionIconObjectMaxCount(int32_t index) {
  if (BFUIIngameTopInfo* top = m_TopInfo.Get())
    if (BFUIMissionIconGroup* icons = top->MissionIcons()) icons->IncMissionIconObjectMaxCount(index);
}

void BFUIIngameMain::SyncMissionIconCounts() {
  BFUIIngameTopInfo* top = m_TopInfo.Get();
  BFUIMissionIconGroup* icons = top ? top->MissionIcons() : nullptr;
  // The play state comes from the last reset and is null after Clear, in which case the icons keep
  // their counts.
  if (icons && m_PlayState) icons->SyncMissionCounts(m_PlayState->Missions);
}

void BFUIIngameMain::SetActiveMissionIconAll(bool active) {
  if (BFUIIngameTopInfo* top = m_TopInfo.Get())
    if (BFUIMissionIconGroup* icons = top->MissionIcons()) icons->SetActiveMissionIconAll(active);
}

// Without a top bar or icons the result is the zero vector, which a caller cannot tell from an
// icon placed at the origin. The other position getters behave the same way.
engine::Vector3 BFUIIngameMain::GetMissionIconObjectWorldPos(int32_t index) const {
  BFUIIngameTopInfo* top = m_TopInfo.Get();
  BFUIMissionIconGroup* icons = top ? top->MissionIcons() : nullptr;
  return icons ? icons->GetMissionIconObjectWorldPos(index) : engine::Vector3{};
}

engine::Vector3 BFUIIngameMain::GetMissionIconSize(int32_t index) const {
  BFUIIngameTopInfo* top = m_TopInfo.Get();
  BFUIMissionIconGroup* icons = top ? top->MissionIcons() : nullptr;
  return icons ? icons->GetMissionIconSize(index) : engine::Vector3{};
}

engine::Vector3 BFUIIngameMain::GetMoveTurnIconWorldPos() const {
  BFUIIngameTopInfo* top = m_TopInfo.Get();
  return top ? top->GetMoveTurnIconWorldPosition() : engine::Vector3{};
}

engine::Vector3 BFUIIngameMain::GetMoveTurnLabelWorldPos() const {
  BFUIIngameTopInfo* top = m_TopInfo.Get();
  return top ? top->GetMoveTurnLabelWorldPos() : engine::Vector3{};
}

// ---- gold and grade points ------------------------------------------------------------------

void BFUIIngameMain::ResetGoldInfo() {
  if (BFUIIngameGoldInfo* gold = m_GoldRewardInfo.Get()) gold->ResetInfo();
}

// The gold display takes the place of the mission icons. ResetForStage resets it again through
// ResetGoldInfo.
void BFUIIngameMain::SettingForGoldUI() {
  if (m_IgnoreDirect) return;
  SetActiveMissionIconAll(false);
  if (BFUIIngameGoldInfo* gold = m_GoldRewardInfo.Get()) gold->SetActive(true);
}

// Replaces the total and shows it through SetGold; SetGoldNoDirect differs only in the display
// call it uses. When presentation is ignored the stored total stays unchanged too.
void BFUIIngameMain::SetRewardGold(int32_t n) {
  if (m_IgnoreDirect) return;
  m_TotalRewardGold = n;
  if (BFUIIngameGoldInfo* gold = m_GoldRewardInfo.Get()) gold->SetGold(n);
}

void BFUIIngameMain::AddRewardGold(int32_t n) {
  if (m_IgnoreDirect) return;
  m_TotalRewardGold += n;
  // The display takes the new total, not the amount added: with 50 held and 30 added it is given
  // 80.
  if (BFUIIngameGoldInfo* gold = m_GoldRewardInfo.Get()) gold->SetGoldNoDirect(m_TotalRewardGold);
}

void BFUIIngameMain::SetGoldNoDirect(int32_t n) {
  if (m_IgnoreDirect) return;
  m_TotalRewardGold = n;
  if (BFUIIngameGoldInfo* gold = m_GoldRewardInfo.Get()) gold->SetGoldNoDirect(n);
}

void BFUIIngameMain::SetGradePoint(int32_t n) {
  if (!m_IgnoreDirect) m_TotalGradePoint = n;
}

void BFUIIngameMain::AddGradePoint(int32_t n) {
  if (!m_IgnoreDirect) m_TotalGradePoint += n;
}

engine::Vector3 BFUIIngameMain::GetRewardGoldIconWorldPos() const {
  BFUIIngameGoldInfo* gold = m_GoldRewardInfo.Get();
  return gold ? gold->GetIconWorldPos() : engine::Vector3{};
}

// ---- lockers, backgrounds, select mode ------------------------------------------------------

void BFUIIngameMain::SetActiveStartGameLocker(bool active) {
  BFObjectUtil::SetActive(m_StartGameLockerGroup.Get(), active);
}

void BFUIIngameMain::TweenBGColor(bool deactive, float duration) {
  engine::TweenColor* tween = m_BGColorTween.Get();
  if (!tween) return;
  // Starting from the colour shown now lets a cancel in the middle of a fade turn back without a
  // jump.
  tween->SetFromCurrent();
  tween->SetTo(deactive ? m_DeactiveBGColor : m_NormalBGColor);
  tween->SetDuration(duration);
  tween->Play(true);
  tween->ResetToBeginning();
}

void BFUIIngameMain::SetBGColorImmediate(engine::Color colour) {
  if (engine::TweenColor* tween = m_BGColorTween.Get()) {
    // The tween is switched off first so that a fade still running cannot write over the colour.
    // With both ends equal, the sample gives exactly that colour.
    tween->SetEnabled(false);
    tween->SetFrom(colour);
    tween->SetTo(colour);
    tween->Sample(1.0f, true);
  }
}

// The pointers are stored before the overlay is looked up, so the tap mark gets its layout even on
// a screen without an overlay. The caller must pass null, or call Clear, before either object goes
// away.
void BFUIIngameMain::SetStageInput(IngameInputState* input, const BFBoardLayout* layout) {
  m_InputState = input;
  m_Layout = layout;
  BFUIBlockSelectInfo* info = m_BlockSelectInfo.Get();
  if (info == nullptr) return;
  if (input == nullptr) {
    info->SetInputController({});
    return;
  }
  // The command is queued for the stage's player; the input phase leaves the mode from it.
  engine::Ref<BFUIIngameMain> self(this);
  // The handler reads m_InputState at the time of the click instead of capturing the pointer, so
  // it follows a later change and does nothing after Clear.
  info->SetInputController([self] {
    if (BFUIIngameMain* s = self.Get(); s != nullptr && s->m_InputState != nullptr)
      s->m_InputState->OnCancelSelectMode();
  });
}

// A second start while the mode is on is ignored and does not restart the fade. The mode and the
// tint work without the overlay too, as only the panel steps depend on it.
void BFUIIngameMain::StartBlockSelectMode(bool instant) {
  if (m_IgnoreDirect || m_IsBlockSelectMode) return;
  m_IsBlockSelectMode = true;
  if (BFUIBlockSelectInfo* info = m_BlockSelectInfo.Get()) {
    info->SetActive(true);
    info->SetActiveBlockSelectPanelGroup(true);
    if (engine::Label* label = info->SelectBlockModeLabel()) label->SetText(BFUtil::Text(bf_text::ChooseABlock));
  }
  TweenBGColor(true, instant ? 0.0f : m_BlockSelectModeAlphaTweenDuration);
}

void BFUIIngameMain::CancelBlockSelectMode() {
  if (m_IgnoreDirect || !m_IsBlockSelectMode) return;
  m_IsBlockSelectMode = false;
  if (BFUIBlockSelectInfo* info = m_BlockSelectInfo.Get()) {
    info->SetActiveBlockSelectPanelGroup(false);
    // Both cancel buttons are switched off, since the screen does not record whether a skill or an
    // item started the mode.
    info->SetActiveSkillCancelBtn(false);
    info->SetActiveItemCancelBtn(false);
    info->SetActive(false);
  }
  TweenBGColor(false, m_BlockSelectModeAlphaTweenDuration);
}

void BFUIIngameMain::SetActiveItemCancelBtn(bool active) {
  if (BFUIBlockSelectInfo* info = m_BlockSelectInfo.Get(); info != nullptr && !m_IgnoreDirect)
    info->SetActiveItemCancelBtn(active);
}

void BFUIIngameMain::SetActiveSkillCancelBtn(bool active) {
  if (BFUIBlockSelectInfo* info = m_BlockSelectInfo.Get(); info != nullptr && !m_IgnoreDirect)
    info->SetActiveSkillCancelBtn(active);
}

void BFUIIngameMain::SetBlockModeCancelBtnPosition(uint32_t skillUid, uint32_t itemId) {
  BFUIBlockSelectInfo* info = m_BlockSelectInfo.Get();
  BFUIActorObject* panel = ActorPanel();
  if (m_IgnoreDirect || info == nullptr || panel == nullptr) return;
  engine::Vector3 at{};
  // An id of 0 means none. When both are given, the skill's icon wins.
  if (skillUid != 0)
    at = panel->GetActiveSkillIconObjectWorldPos(skillUid);
  else if (itemId != 0)
    at = panel->GetItemIconObjectWorldPosByItemID(itemId);
  info->SetSelectCancelBtnPosition(at);
}

// The mark is created on the first tap and then reused, so later taps only play it at another
// cell. It needs the layout from SetStageInput; if the board or its cover panel is not there yet,
// the call does nothing and the next tap tries again.
void BFUIIngameMain::PlaySelectedBlockDirect(BoardCoord cell) {
  if (m_IgnoreDirect || m_Layout == nullptr) return;
  if (!m_FocusBlock) {
    // Over the blocks, on the board's cover panel, which scrolls with the board.
    BFUIBoard* board = m_BoardParent ? m_BoardParent->GetComponentInChildren<BFUIBoard>() : nullptr;
    engine::Panel* cover = board != nullptr ? board->CoverPanel() : nullptr;
    if (cover == nullptr) return;
    m_FocusBlock = BFUIIngameFocusBlock::Create(cover->GetTransform());
    if (!m_FocusBlock) return;
    // BindTemplate sets the layer on the template's own tree only, so a mark created later needs
    // it set here.
    engine::SetLayerRecursive(m_FocusBlock->GetGameObject(), engine::kUiLayer);
  }
  const engine::Vector2 at = m_Layout->CellToWorld(static_cast<float>(cell.X), static_cast<float>(cell.Y));
  m_FocusBlock->PlayDirect({at.x, at.y, 0});
}

void BFUIIngameMain::StopSelectedBlockDirect() {
  // This works under m_IgnoreDirect as well, so a mark started earlier can still be stopped.
  if (BFUIIngameFocusBlock* focus = m_FocusBlock.Get()) focus->StopDirect();
}

void BFUIIngameMain::UpdateActiveSkillUI() {
  if (BFUIActorObject* panel = ActorPanel(); panel != nullptr && !m_IgnoreDirect) panel->UpdateActiveSkillUI();
}

void BFUIIngameMain::UpdateItemButtonActiveAll() {
  if (BFUIActorObject* panel = ActorPanel(); panel != nullptr && !m_IgnoreDirect) panel->UpdateItemButtonActiveAll();
}

void BFUIIngameMain::SetNotBGGroupHide(bool hide) {
  if (hide == m_IsNotBGGroupHidden) return;
  // The fade is a sibling of the hidden group, not its child, so it would stay on screen if it
  // were not switched off here. Showing the group again does not bring it back.
  if (hide) BFObjectUtil::SetActive(m_FadeBGGroup.Get(), false);
  BFObjectUtil::SetActive(m_NotBGGroup.Get(), !hide);
  m_IsNotBGGroupHidden = hide;
}

// Showing activates the group before its tween plays. Hiding plays the tween backwards and leaves
// the group active until the routine ends. The backward play keeps the duration set by the last
// show, so the wait fits it only when both calls get the same duration.
void BFUIIngameMain::PlayFadeBGDirect(bool show, float duration) {
  engine::TweenAlpha* tween = m_FadeBGTween.Get();
  if (show) {
    BFObjectUtil::SetActive(m_FadeBGGroup.Get(), true);
    if (tween) {
      tween->SetDuration(duration);
      tween->SetDelay(0.0f);
      tween->Play(true);
      tween->ResetToBeginning();
    }
    return;
  }
  if (tween) tween->Play(false);
  // The extra tenth of a second lets the tween finish before its object goes: a duration of 0.5
  // hides the group after 0.6 seconds.
  StartRoutine(HideFadeBGAfter(duration + 0.1f));
}

engine::Routine BFUIIngameMain::HideFadeBGAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  BFObjectUtil::SetActive(m_FadeBGGroup.Get(), false);
}

// ---- finish time ----------------------------------------------------------------------------

void BFUIIngameMain::SetActiveFinishTimeDirectGroup(bool active) {
  if (!m_IgnoreDirect) BFObjectUtil::SetActive(m_FinishTimePanel.Get(), active);
}

void BFUIIngameMain::SetActiveFinishTimeSkipBtn(bool active) {
  if (m_IgnoreDirect) return;
  if (BFUIIngameSkipBtn* skip = m_FinishTimeSkipBtn.Get()) skip->SetActive(active);
}

void BFUIIngameMain::PlayFinishTimeSkipButtonDirect() {
  if (m_IgnoreDirect) return;
  if (BFUIIngameSkipBtn* skip = m_FinishTimeSkipBtn.Get()) skip->PlayDirect(true);
}

void BFUIIngameMain::OnFinishTimeSkip() {
  // The action is taken out before it runs, so a second click finds nothing to call, and an action
  // that sets a new one during the call does not have it wiped afterwards.
  if (std::function<void()> skip = std::exchange(m_FinishTimeSkipFunc, {})) skip();
}

// ---- buttons and the board's view of the screen ---------------------------------------------

void BFUIIngameMain::OnClickPause() {
  if (m_OnPause) m_OnPause();
}

void BFUIIngameMain::OnClickChangeIngameSetting() {
  if (m_OnChangeSetting) m_OnChangeSetting();
}

// Settings must come first, because the play state it stored is handed on to the manager here. The
// result is null when there is no manager or its set-up fails.
BFUIActorObject* BFUIIngameMain::InitActorPanels(const IngamePlayerList* players, int32_t bestClearedLevel,
                                                 int32_t unlockLevel,
                                                 std::function<void(uint32_t itemId)> onSelectItem) {
  BFUIActorObjectManager* actors = m_ActorManager.Get();
  if (actors == nullptr ||
      !actors->Initialize(players, m_PlayState, bestClearedLevel, unlockLevel, std::move(onSelectItem)))
    return nullptr;
  return actors->GetUIActorObject();
}

BFUIActorObject* BFUIIngameMain::InitActorPanel(const IngameActor* actor, int32_t bestClearedLevel, int32_t unlockLevel,
                                                std::function<void(uint32_t itemId)> onSelectItem) {
  BFUIActorObjectManager* actors = m_ActorManager.Get();
  if (actors == nullptr || !actors->Initialize(std::vector<const IngameActor*>{actor}, m_PlayState, bestClearedLevel,
                                               unlockLevel, std::move(onSelectItem)))
    return nullptr;
  return actors->GetUIActorObject();
}

// The local player's panel is looked up anew on each call instead of being kept, so it follows
// whatever the manager holds now. It can be null, and callers have to test for that.
BFUIActorObject* BFUIIngameMain::ActorPanel() const {
  const BFUIActorObjectManager* actors = m_ActorManager.Get();
  return actors != nullptr ? actors->GetUIActorObjectByType(IngamePlayerKind::Me) : nullptr;
}

void BFUIIngameMain::ShowRemainTurnBalloon(int32_t remaining) {
  if (m_IgnoreDirect) return;
  if (BFUIActorObject* panel = ActorPanel()) panel->ShowRemainTurnBalloon(remaining);
}

bool BFUIIngameMain::SetCharacterState(int32_t state) {
  BFUIActorObject* panel = ActorPanel();
  return panel && panel->SetCharcaterState(state);
}

bool BFUIIngameMain::SetCharacterUseSkill() {
  return SetCharacterState(static_cast<int32_t>(CharacterState::UseSkill));
}

void BFUIIngameMain::ShowTalkBalloon(const std::string& text) {
  BFUIActorObject* panel = ActorPanel();
  if (panel == nullptr) return;
  panel->SetActiveTalkBalloon(true);
  panel->SetTalkBalloonText(text);
  panel->PlayTalkBalloonTween();
}

// Only index 0 is served, with the local player's panel. Any other index gives null, even if the
// manager holds more panels.
IIngameActorPanel* BFUIIngameMain::GetUIActorObject(int32_t index) const { return index == 0 ? ActorPanel() : nullptr; }

engine::Vector3 BFUIIngameMain::GetCenterTargetWorldPosition() const {
  BFUIActorObject* panel = ActorPanel();
  return panel ? panel->GetCenterSkillIconObjectWorldPos() : engine::Vector3{};
}

engine::Vector3 BFUIIngameMain::GetCenterItemIconObjectWorldPosBySKillRefUID(uint32_t skillRefUid) const {
  BFUIActorObject* panel = ActorPanel();
  return panel ? panel->GetCenterItemIconObjectWorldPosBySKillRefUID(skillRefUid) : engine::Vector3{};
}

// This is the same anchor as GetCenterTargetWorldPosition, the centre skill icon of the local
// player's panel.
engine::Vector3 BFUIIngameMain::GetSkillStartWorldPos() const {
  BFUIActorObject* panel = ActorPanel();
  return panel ? panel->GetCenterSkillIconObjectWorldPos() : engine::Vector3{};
}

// ---- template -------------------------------------------------------------------------------

namespace {

constexpr const char* kScreenFile = "ui/ingame/ingame_main.json";

// Looks up a component by a path relative to the given object. A missing node and a node without
// the component log the same message and return null; binding then goes on, and the screen runs
// without that part.
template <class T>
T* Bound(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  T* found = t ? t->GetGameObject()->GetComponent<T>() : nullptr;
  if (!found) engine::LogError("{}: no \"{}\" with the part the screen needs", kScreenFile, path);
  return found;
}

engine::GameObject* BoundObject(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  if (!t) engine::LogError("{}: no \"{}\"", kScreenFile, path);
  return t ? t->GetGameObject() : nullptr;
}

}  // namespace

// The screen's tree is a data file; this binds what its code drives.
void BFUIIngameMain::BindTemplate(engine::GameObject& root) {
  auto* screen = root.GetComponent<BFUIIngameMain>();
  // The component comes from the data file through the reader set up in RegisterTemplates. Without
  // it there is nowhere to keep the refs, so binding stops.
  if (!screen) {
    engine::LogError("{}: the root needs the \"IngameMain\" component", kScreenFile);
    return;
  }
  screen->m_TopInfoUIParent = BoundObject(root, "NotBGGroup/TopAnchor/TopInfo");
  if (engine::GameObject* goldInfo = BoundObject(root, "NotBGGroup/TopAnchor/GoldRewardInfo")) {
    // The gold display and the skip button get their components here, not from the data file, and
    // their own parts are found by paths relative to their node.
    auto* gold = goldInfo->AddComponent<BFUIIngameGoldInfo>();
    gold->m_Icon = Bound<engine::Sprite>(*goldInfo, "Icon");
    gold->m_Label = Bound<engine::Label>(*goldInfo, "Count");
    screen->m_GoldRewardInfo = gold;
  }
  screen->m_PauseBtn = Bound<engine::Button>(root, "NotBGGroup/TopAnchor/PauseBtn");
  if (engine::GameObject* skipObject = BoundObject(root, "SkipAnchor/SkipBtn")) {
    auto* skip = skipObject->AddComponent<BFUIIngameSkipBtn>();
    skip->m_Button = Bound<engine::Button>(*skipObject, "Button");
    skip->m_Label = Bound<engine::Label>(*skipObject, "Button/Label");
    screen->m_FinishTimeSkipBtn = skip;
  }
  screen->m_StartGameLockerGroup = BoundObject(root, "StartGameLocker");
  screen->m_FadeBGGroup = BoundObject(root, "FadeBG");
  screen->m_FadeBGTween = Bound<engine::TweenAlpha>(root, "FadeBG");
  screen->m_FinishTimePanel = BoundObject(root, "FinishTimePanel");
  screen->m_NotBGGroup = BoundObject(root, "NotBGGroup");
  screen->m_BGColorTween = Bound<engine::TweenColor>(root, "ThemeBG");
  screen->m_BoardParent = BoundObject(root, "NotBGGroup/Board");
  screen->m_BoardFrame = Bound<engine::Sprite>(root, "NotBGGroup/Board/Frame");
  // Each path is paired with the address of the field it fills. If either adjuster is missing its
  // field stays null, and InitMultiLineBGActive then hides both bands.
  for (auto [path, adjust] : {std::pair{"NotBGGroup/BottomAnchor/MultiLineBGTop", &screen->m_MultiLineBGTop},
                              std::pair{"NotBGGroup/BottomAnchor/MultiLineBGBottom", &screen->m_MultiLineBGBottom}}) {
    BFUIIngameMultiBGPosAdjust* found = Bound<BFUIIngameMultiBGPosAdjust>(root, path);
    if (!found) continue;
    found->m_Panel = found->GetGameObject()->GetComponent<engine::Panel>();
    found->m_BoardOffsetTransform = screen->m_BoardParent.Get();
    *adjust = found;
  }
  if (engine::GameObject* info = BoundObject(root, "UIBlockSelectInfo"))
    screen->m_BlockSelectInfo = BFUIBlockSelectInfo::Bind(*info);
  screen->m_ActorParent = BoundObject(root, "NotBGGroup/BottomAnchor/ActorPanel");
  if (engine::GameObject* actors = screen->m_ActorParent.Get())
    screen->m_ActorManager = actors->AddComponent<BFUIActorObjectManager>();
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

// Has to run before Create, which loads the template by TemplatePath. The component names are
// registered ahead of the screen's file, whose nodes carry them.
void BFUIIngameMain::RegisterTemplates() {
  BFIngameUiComponents::Register();
  bf_widgets::RegisterUiComponent("IngameMain", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    // Both colours are read before the component is added, so a failed read adds nothing. A colour
    // that comes back empty keeps the default from the class.
    std::optional<engine::Color> normal, dim;
    if (!r.Colour("normalBackground", normal) || !r.Colour("dimBackground", dim)) return false;
    auto* screen = object.AddComponent<BFUIIngameMain>();
    if (normal) screen->m_NormalBGColor = *normal;
    if (dim) screen->m_DeactiveBGColor = *dim;
    return true;
  });
  BFUIIngameTopInfo::RegisterTemplate();
  BFMissionIconFactory::RegisterTemplate();
  BFUIActorObject::RegisterTemplates();
  BFUIBoard::RegisterTemplates();
  bf_widgets::RegisterUiComponent("IngameMultiBGPosAdjust",
                                  [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
                                    float offset = 0;
                                    if (!r.Number("offsetY", offset)) return false;
                                    object.AddComponent<BFUIIngameMultiBGPosAdjust>()->m_OffsetY = offset;
                                    return true;
                                  });
  bf_widgets::RegisterUiTemplateFile(kScreenFile, TemplatePath, BindTemplate);
}
