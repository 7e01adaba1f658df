/*
 * Shows the stage's limits, reward gold and skip button from values the stage code pushes in. The
 * top bar keeps its own copy of the move count, so the number can step along with the animations
 * and be set back to the play state by UpdateRemainMoveTurnLabel. The gold counter holds the true
 * total and lets a value animation draw it. The skip button gives up its handler on a click, so it
 * has to be armed again. The template behaviour binds the bar's parts by path, and the methods
 * skip a part that is not bound.
 */
#include "game/screens/ingame/ingame_top_info.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/rules/model/stage_play_state.h"
#include "game/screens/ingame/ingame_ui_components.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/value_animation.h"

// ---- top bar --------------------------------------------------------------------------------

BFUIIngameTopInfo* BFUIIngameTopInfo::CreateSingleMission() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIIngameTopInfo>() : nullptr;
}

std::string BFUIIngameTopInfo::FormatStageTime(float seconds) {
  // Rounding up keeps the clock above zero until the time is really used up: 0.2 shows 00:01 and
  // 61.2 becomes 62, shown as 01:02. Negative time counts as 0, and a full hour wraps round to
  // 00:00.
  const auto whole = static_cast<int64_t>(std::ceil(std::max(0.0f, seconds)));
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>((whole / 60) % 60),
                static_cast<long long>(whole % 60));
  return text;
}

bool BFUIIngameTopInfo::Initialize(const IngamePlayerList* /*players*/, BFStagePlayState* playState) {
  if (!playState) return false;
  // The pointer is kept, not owned, and later label updates read through it, so the play state has
  // to outlive its use by the bar.
  m_PlayState = playState;
  // Any limit other than Time counts as a move limit, so exactly one of the two groups is switched
  // on.
  const bool byMoves = playState->LimitType != StageLimitType::Time;
  BFObjectUtil::SetActive(m_RemainMoveTurnGroup.Get(), byMoves);
  BFObjectUtil::SetActive(m_RemainTimeGroup.Get(), !byMoves);
  ShownStageTime = 1.0f;
  UpdateStageTimeLabel();
  UpdateRemainMoveTurnLabel();
  // A bar that is initialized again may have been stopped in mid-pulse, so the tween is halted and
  // the scale put back to 1.
  if (engine::TweenScale* t = m_RemainMoveTurnTween.Get()) {
    t->SetEnabled(false);
    t->GetTransform()->SetLocalScale({1, 1, 1});
  }
  AlarmClipIndex = 0;
  LastClip.clear();
  // The level belongs to normal play only; in other modes the group is hidden and its text left
  // alone.
  const bool normal = playState->PlayMode == StagePlayMode::Normal;
  BFObjectUtil::SetActive(m_CurrStageLevelGroup.Get(), normal);
  if (engine::Label* l = m_CurrStageLevelLabel.Get(); l && normal) l->SetText(std::to_string(playState->FieldLevel));
  if (BFUIMissionIconGroup* group = m_MissionIconGroup.Get()) group->Initialize(&playState->Missions);
  return true;
}

void BFUIIngameTopInfo::RefreshMoves() {
  if (engine::Label* l = m_RemainMoveTurnLabel.Get()) l->SetText(std::to_string(RemainMoveTurn));
}

void BFUIIngameTopInfo::UpdateRemainMoveTurnLabel() {
  // Overwrites the shown copy with the real count, dropping any steps made by the Dec, Inc and
  // Remove methods. Without a play state the copy is simply redrawn.
  if (m_PlayState) RemainMoveTurn = m_PlayState->MovesLeft;
  RefreshMoves();
}

void BFUIIngameTopInfo::DecMoveTurnCount() {
  // Steps the shown copy only; MovesLeft in the play state is not touched.
  --RemainMoveTurn;
  RefreshMoves();
}

void BFUIIngameTopInfo::IncMoveTurnCount(int32_t n) {
  RemainMoveTurn += n;
  RefreshMoves();
}

void BFUIIngameTopInfo::RemoveMoveTurnCount(int32_t n) {
  // Held at zero: removing 5 from 3 shows 0, not -2.
  RemainMoveTurn = std::max(0, RemainMoveTurn - n);
  RefreshMoves();
}

void BFUIIngameTopInfo::Pulse() {
  if (engine::TweenScale* t = m_RemainMoveTurnTween.Get()) {
    // The rewind makes a pulse asked for during a running one start over from its first frame.
    t->Play(true);
    t->ResetToBeginning();
  }
}

void BFUIIngameTopInfo::PlayDecMoveTurnAlarm() {
  // The comparison is strict: with the default of 5, four moves left pick the warning clip and
  // five still pick the normal one. The index also selects the name below, so it must stay 0 or 1.
  AlarmClipIndex = RemainMoveTurn < m_MoveTurnClockWarningAlarmCount ? 1 : 0;
  Pulse();
  LastClip = m_MoveTurnAlarmClipNameContainer[static_cast<std::size_t>(AlarmClipIndex)];
}

void BFUIIngameTopInfo::PlayIncMoveTurnAnim() {
  Pulse();
  LastClip = m_MoveTurnIncTurnAnimationName;
}

void BFUIIngameTopInfo::UpdateStageTimeLabel() {
  if (!m_PlayState) return;
  const float t = m_PlayState->TimeLeft;
  // An exact comparison is enough here, as it only saves formatting and setting the text when the
  // time has not moved since the last call.
  if (t == ShownStageTime) return;
  ShownStageTime = t;
  if (engine::Label* l = m_RemainTimeLabel.Get()) l->SetText(FormatStageTime(t));
}

BFUIMissionIconGroup* BFUIIngameTopInfo::MissionIcons() const { return m_MissionIconGroup.Get(); }

engine::Vector3 BFUIIngameTopInfo::GetMoveTurnLabelWorldPos() const {
  engine::Label* l = m_RemainMoveTurnLabel.Get();
  return l ? l->GetTransform()->Position() : engine::Vector3{};
}

engine::Vector3 BFUIIngameTopInfo::GetMoveTurnIconWorldPosition() const {
  engine::Sprite* s = m_RemainMoveTurnIcon.Get();
  return s ? s->GetTransform()->Position() : engine::Vector3{};
}

void BFUIIngameTopInfo::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  // The local position, rotation and scale are reset after the parent is set, so the bar sits
  // exactly on its new parent whatever its template held.
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

namespace {

constexpr const char* kTopInfoFile = "ui/ingame/top_info.json";

template <class T>
T* PartAt(engine::GameObject& root, const char* path) {
  // A missing node and a node without the wanted component end the same way: one logged error and
  // a null result, which leaves that field empty instead of stopping the build.
  engine::Transform* t = root.GetTransform()->Find(path);
  T* found = t ? t->GetGameObject()->GetComponent<T>() : nullptr;
  if (!found) engine::LogError("{}: no \"{}\" with the part the top bar needs", kTopInfoFile, path);
  return found;
}

// The bar's tree is a data file; this binds what its code drives.
void TopInfoBehaviour(engine::GameObject& root) {
  auto* top = root.AddComponent<BFUIIngameTopInfo>();
  if (auto* moves = PartAt<engine::Sprite>(root, "RemainMoveTurn")) {
    top->m_RemainMoveTurnGroup = moves->GetGameObject();
    top->m_RemainMoveTurnIcon = moves;
  }
  top->m_RemainMoveTurnLabel = PartAt<engine::Label>(root, "RemainMoveTurn/Count");
  top->m_RemainMoveTurnTween = PartAt<engine::TweenScale>(root, "RemainMoveTurn");
  if (auto* time = PartAt<engine::Sprite>(root, "RemainTime")) top->m_RemainTimeGroup = time->GetGameObject();
  top->m_RemainTimeLabel = PartAt<engine::Label>(root, "RemainTime/Time");
  if (auto* level = PartAt<engine::Label>(root, "StageLevel/Level")) {
    // The path guarantees that the label has a parent, and that parent is the group hidden outside
    // normal play.
    top->m_CurrStageLevelGroup = level->GetTransform()->Parent()->GetGameObject();
    top->m_CurrStageLevelLabel = level;
  }
  top->m_MissionIconGroup = PartAt<BFUIMissionIconGroup>(root, "Missions");
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

void BFUIIngameTopInfo::RegisterTemplate() {
  // The component kinds come first, because the template file can name them, as with the mission
  // icon group bound above.
  BFIngameUiComponents::Register();
  bf_widgets::RegisterUiTemplateFile(kTopInfoFile, TemplatePath, TopInfoBehaviour);
}

// ---- reward gold ----------------------------------------------------------------------------

BFValueAnimation& BFUIIngameGoldInfo::Counter() {
  // Label and duration are handed over only when the counter is made, so m_Label and
  // m_CountDuration must be set before the first call that reaches it.
  if (!m_Counter) {
    auto* counter = BFComponentUtil::GetOrAddComponent<BFValueAnimation>(GetGameObject());
    counter->m_Label = m_Label;
    counter->m_DurationTime = m_CountDuration;
    m_Counter = engine::Ref<BFValueAnimation>(counter);
  }
  return *m_Counter;
}

int32_t BFUIIngameGoldInfo::ShownValue() const {
  const engine::Label* l = m_Label.Get();
  if (!l) return 0;
  int32_t n = 0;
  // Characters other than digits are skipped, so grouped text such as "1,234" reads as 1234. While
  // a count is running this can differ from Value().
  for (char c : l->Text())
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

void BFUIIngameGoldInfo::SetActive(bool active) {
  BFObjectUtil::SetActive(GetGameObject(), active);
  // Both showing and hiding start again from zero, so an amount has to be set after this call, not
  // before.
  m_Value = 0;
  Counter().Clear();
}

void BFUIIngameGoldInfo::SetGold(int32_t n) {
  m_Value = n;
  Counter().PlayAnimation(n);
}

void BFUIIngameGoldInfo::AddGold(int32_t n) {
  // Adds to the stored total, not to the number on the label, so an addition during a running
  // count loses nothing.
  m_Value += n;
  Counter().Set(m_Value);
}

void BFUIIngameGoldInfo::SetGoldNoDirect(int32_t n) {
  m_Value = n;
  Counter().Set(n);
}

void BFUIIngameGoldInfo::ResetInfo() {
  m_Value = 0;
  Counter().Clear();
  BFObjectUtil::SetActive(GetGameObject(), false);
}

engine::Vector3 BFUIIngameGoldInfo::GetIconWorldPos() const {
  engine::Sprite* s = m_Icon.Get();
  return s ? s->GetTransform()->Position() : GetTransform()->Position();
}

// ---- skip button ----------------------------------------------------------------------------

void BFUIIngameSkipBtn::Bind() {
  // m_Bound is set only once there is a button, so a call made too early can be repeated, while
  // later calls cannot add a second listener.
  if (m_Bound || !m_Button) return;
  m_Bound = true;
  engine::Ref<BFUIIngameSkipBtn> self(this);
  m_Button->onClick.Add([self] {
    if (BFUIIngameSkipBtn* b = self.Get()) b->OnClickEnter();
  });
}

void BFUIIngameSkipBtn::SetActive(bool active) {
  BFObjectUtil::SetActive(GetGameObject(), active);
  // Enables the button again after a click disabled it. The handler is not restored here; it needs
  // SetEventHandler.
  if (active)
    if (engine::Button* b = m_Button.Get()) b->SetIsEnabled(true);
}

void BFUIIngameSkipBtn::PlayDirect(bool play) {
  if (!play) return;
  if (engine::Label* l = m_Label.Get()) l->SetAlpha(1.0f);
}

void BFUIIngameSkipBtn::OnClickEnter() {
  if (!m_Handler) return;
  // The handler is moved out and the button disabled before the call. A second click then finds
  // nothing to run, and a handler that arms the button again is not undone afterwards.
  std::function<void()> handler = std::exchange(m_Handler, {});
  if (engine::Button* b = m_Button.Get()) b->SetIsEnabled(false);
  handler();
}
