/*
 * Drives the tutorial overlay: the dark mask with its hole, the operator's typed balloon or a
 * plain text box, the step's extra objects and the skip button. Create instantiates the template
 * and Build binds its parts by path; then StartSequence sets up a step from a copied row, Update
 * runs the timers and follows the raised widget, and EndSequence takes the step down. Operator
 * clicks first complete the text, then close the dialog and call the handler. Waits run as
 * routines, which the next StartSequence stops. The overlay class at the end forwards the
 * manager's calls while the UI exists.
 */
#include "game/screens/tutorial/tutorial_main_ui.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/input_locker.h"
#include "game/core/object_util.h"
#include "game/core/time_util.h"
#include "game/core/ui_root.h"
#include "game/data/tutorial_records.h"
#include "game/screens/ingame/ingame_main.h"
#include "game/screens/ingame/ingame_ui_components.h"
#include "game/screens/tutorial/tutorial_dialog_string_animation.h"
#include "game/screens/tutorial/tutorial_focus_object.h"
#include "game/screens/tutorial/tutorial_seq_prefab_object.h"
#include "game/toolkit/screen_layout.h"
#include "game/toolkit/sprite_delay_animation.h"
#include "game/toolkit/ui_template_file.h"

namespace {

constexpr const char* kTutorialFile = "ui/tutorial/tutorial_main.json";
constexpr const char* kTalkBalloonFile = "ui/tutorial/talk_balloon.json";

// Panels of the overlay, in draw order (the template gives the same); a lifted focus object sits
// between mask and operator.
constexpr int kMaskOrder = BFTutorialMainUI::PanelDepth + 1;
constexpr int kRaisedOrder = kMaskOrder + 1;

// A missing part is logged and comes back null, and Build carries on with the others, so one run
// lists every path the template lacks.
engine::GameObject* Part(engine::GameObject& root, const char* path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  if (!t) engine::LogError("{}: the tutorial overlay needs \"{}\"", kTutorialFile, path);
  return t ? t->GetGameObject() : nullptr;
}

template <class T>
T* PartOf(engine::GameObject& root, const char* path) {
  engine::GameObject* o = Part(root, path);
  return o ? o->GetComponent<T>() : nullptr;
}

// An object that is missing or has no click relay is passed over silently: the part then simply
// takes no clicks.
void OnClick(engine::GameObject* object, std::function<void()> action) {
  if (auto* relay = object ? object->GetComponent<BFUIClickRelay>() : nullptr) relay->OnClicked = std::move(action);
}

// Compares the object's own flag, not whether its parents are active, and skips the call when
// nothing changes. Callers can therefore repeat it freely without switching the object again.
void ShowObject(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get(); o != nullptr && o->ActiveSelf() != active) o->SetActive(active);
}

void SetColliderEnabled(const engine::Ref<engine::GameObject>& object, bool enabled) {
  if (engine::GameObject* o = object.Get())
    if (auto* collider = o->GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
}

// Used as the y offset of both the indicator's parent and the step objects' parent, so the two
// stay aligned: a banner 100 high moves both by 50.
float HalfBanner() { return static_cast<float>(BFScreenLayout::BannerHeight()) * 0.5f; }

// Does nothing when there is no locker. Callers keep m_HoldsOperatorLock in step with it, so that
// a wait that is cut short can still be unlocked from outside its routine.
void LockOperator(bool on) {
  BFInputLocker* locker = BFInputLocker::Instance();
  if (locker == nullptr) return;
  if (on)
    locker->DirectLock(BFTutorialMainUI::OperatorLockKey);
  else
    locker->DirectUnLock(BFTutorialMainUI::OperatorLockKey);
}

}  // namespace

// Registers the component names before the template files that may use them.
void BFTutorialMainUI::RegisterTemplate() {
  BFIngameUiComponents::Register();
  BFTutorialSeqTalkBalloonStringAnimation::RegisterComponent();
  bf_widgets::RegisterUiComponent("TutorialTextBox", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    auto* fit = object.AddComponent<BFTutorialTextBoxFit>();
    return r.Number("minHeight", fit->m_MinHeight) && r.Number("topAnchor", fit->m_DefaultTopAnchor);
  });
  bf_widgets::RegisterUiTemplateFile(kTutorialFile, TemplatePath, [](engine::GameObject& root) {
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
  bf_widgets::RegisterUiTemplateFile(kTalkBalloonFile, TalkBalloonTemplatePath, [](engine::GameObject& root) {
    // SpawnStepObjects shows only templates that carry this component, so without it a talk
    // balloon would be skipped.
    root.AddComponent<BFTutorialSeqPrefabObject>();
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// Gives null when the template cannot be instantiated. Build has to run before the two calls that
// hide the locker and the root, because they work on refs that Build binds. The UI comes back
// hidden, and the caller shows it with SetActive.
BFTutorialMainUI* BFTutorialMainUI::Create(engine::Transform* parent) {
  if (!engine::Engine::Current().GetResources().HasTemplate(TemplatePath)) RegisterTemplate();
  engine::GameObject* object = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  if (object == nullptr) return nullptr;
  object->SetName("UITutorialMain");
  if (parent != nullptr) {
    object->SetParent(parent->GetGameObject(), false);
    object->GetTransform()->SetLocalPosition({});
    object->GetTransform()->SetLocalScale({1, 1, 1});
  }
  auto* ui = object->AddComponent<BFTutorialMainUI>();
  ui->Build();
  ui->SetActiveLocker(false);
  ui->SetActive(false);
  return ui;
}

std::string_view BFTutorialMainUI::MaskTexturePath(TutorialIndicatorShape shape) {
  switch (shape) {
    case TutorialIndicatorShape::Round:
      return "Texture/Tutorial/RoundMask";
    case TutorialIndicatorShape::Rectangle:
      return "Texture/Tutorial/RectangleMask";
    default:
      return {};
  }
}

// The overlay's tree comes from its template; this binds the parts its code drives.
void BFTutorialMainUI::Build() {
  engine::GameObject& self = *GetGameObject();
  m_RootObject = Part(self, "Root");
  m_LockObject = Part(self, "Root/TutorialLocker");
  // The mask: four dark sides around the hole, each also a collider that keeps touches off
  // what lies beneath; the hole alone lets a touch through. Each side's quad sits on a child,
  // offset so that its inner edge is the side's position.
  m_IndicatorObject = Part(self, "Root/Indicator");
  m_IndicatorPanel = PartOf<engine::Panel>(self, "Root/Indicator");
  m_IndicatorParent = Part(self, "Root/Indicator/IndicatorParent");
  m_IndicatorTransform = Part(self, "Root/Indicator/IndicatorParent/IndicatorTransform");
  m_IndicatorFrame = PartOf<engine::Sprite>(self, "Root/Indicator/IndicatorParent/IndicatorTransform/IndicatorFrame");
  const char* sides[4] = {
      "Root/Indicator/IndicatorParent/TutorialLockerLeft", "Root/Indicator/IndicatorParent/TutorialLockerTop",
      "Root/Indicator/IndicatorParent/TutorialLockerRight", "Root/Indicator/IndicatorParent/TutorialLockerBottom"};
  // The order left, top, right, bottom is the index used by Collider() and by the position table
  // in PlaceIndicatorColliders; change them together.
  for (int side = 0; side < 4; ++side) m_Colliders[side] = Part(self, sides[side]);
  m_FocusPanelObject = Part(self, "Root/FocusPanel");
  m_PrefabParent = Part(self, "Root/PrefabParent");
  m_PrefabListParent = Part(self, "Root/PrefabParent/PrefabList");

  auto click = [this] { OnClickEnter(); };
  m_OperatorColliderBG = Part(self, "Root/Talk/OperatorColliderBG");
  OnClick(m_OperatorColliderBG.Get(), click);
  m_OperatorParent = Part(self, "Root/Talk/OperatorParent");
  m_OperatorObject = Part(self, "Root/Talk/OperatorParent/Operator");
  m_OperatorCollider = Part(self, "Root/Talk/OperatorParent/Operator/OperatorCollider");
  OnClick(m_OperatorCollider.Get(), click);
  m_OperoatorDialogGroup = Part(self, "Root/Talk/OperatorParent/Operator/DialogGroup");
  auto* dialog = PartOf<engine::Label>(self, "Root/Talk/OperatorParent/Operator/DialogGroup/DialogLabel");
  auto* balloonBG = PartOf<engine::Sprite>(self, "Root/Talk/OperatorParent/Operator/DialogGroup/BalloonBG");
  // Needs both the label and the balloon. Without a typer StartDialog types nothing, and a click
  // on the operator goes straight on to closing the dialog.
  if (dialog && balloonBG) {
    auto* typer = dialog->GetGameObject()->AddComponent<BFTutorialOperatorDialogStringAnimation>();
    typer->Bind(dialog, balloonBG);
    typer->SetEventHandler([this] { SetActiveDialogEndAlarmObject(true); }, nullptr);
    m_DialogStringAnimation = typer;
  }
  m_DialogEndAlarmObject = Part(self, "Root/Talk/OperatorParent/Operator/DialogGroup/DialogEndAlarm");

  m_TextOperatorColliderBG = Part(self, "Root/Talk/TextOperatorColliderBG");
  OnClick(m_TextOperatorColliderBG.Get(), click);
  // None, Top, Bottom, Middle: the top and bottom ones keep to their screen edges.
  const char* anchors[4] = {"Root/Talk/TextBoxAnchorNone", "Root/Talk/TopEdge/TextBoxAnchorTop",
                            "Root/Talk/BottomEdge/TextBoxAnchorBottom", "Root/Talk/TextBoxAnchorMiddle"};
  // The index is the numeric value of the step's TextboxAnchorType, so this order has to match
  // that enum.
  for (int i = 0; i < 4; ++i) m_TextBoxGroupParent[i] = Part(self, anchors[i]);
  m_TextBoxGroup = Part(self, "Root/Talk/TextBox");
  m_TextBoxBG = PartOf<engine::Sprite>(self, "Root/Talk/TextBox/TextBoxBG");
  // The template's own numbers replace the members' initial values; UpdateOperatorUI sizes the
  // text box from them.
  if (const auto* fit = PartOf<BFTutorialTextBoxFit>(self, "Root/Talk/TextBox/TextBoxBG")) {
    m_TextBoxMinHeight = fit->m_MinHeight;
    m_TextBoxDefaultTopAnchor = fit->m_DefaultTopAnchor;
  }
  m_TextBoxLabel = PartOf<engine::Label>(self, "Root/Talk/TextBox/TextBoxLabel");
  m_TextOperatorCollider = Part(self, "Root/Talk/TextBox/TextOperatorCollider");
  OnClick(m_TextOperatorCollider.Get(), click);

  m_TutorialSkipBtn = Part(self, "Root/Talk/TopEdge/SkipBtn");
  OnClick(m_TutorialSkipBtn.Get(), [this] { OnClickSkipTutorial(); });

  // These two objects stay switched on for good. Whether they can be clicked depends on their
  // parents being shown and on their colliders, which each step sets from IsActiveCollider.
  ShowObject(m_OperatorCollider, true);
  ShowObject(m_TextOperatorCollider, true);
  DeactiveObjectAll();
  SetActiveTutorialSkipBtn(false);
  SetActiveDialogEndAlarmObject(false);
}

// The input lock lives outside this object. A wait cut off by the destruction does not reach its
// own unlock, so it is released here, and only if this overlay holds it.
void BFTutorialMainUI::OnDestroy() {
  m_OnOperator = nullptr;
  if (m_HoldsOperatorLock) LockOperator(false);
  m_HoldsOperatorLock = false;
}

void BFTutorialMainUI::SetEventHandler(std::function<void()> onOperator, std::function<void()> onSkip) {
  m_OnOperator = std::move(onOperator);
  m_OnSkip = std::move(onSkip);
}

void BFTutorialMainUI::ClearEventHandler() {
  m_OnOperator = nullptr;
  m_OnSkip = nullptr;
}

// Switches the "Root" child, not the object this component sits on, so hiding the overlay does not
// disable the component itself.
void BFTutorialMainUI::SetActive(bool active) { ShowObject(m_RootObject, active); }
bool BFTutorialMainUI::GetActive() const { return m_RootObject && m_RootObject->ActiveSelf(); }
void BFTutorialMainUI::SetActiveLocker(bool active) { ShowObject(m_LockObject, active); }
void BFTutorialMainUI::SetActiveTutorialSkipBtn(bool active) { ShowObject(m_TutorialSkipBtn, active); }
void BFTutorialMainUI::SetActiveDialogEndAlarmObject(bool active) { ShowObject(m_DialogEndAlarmObject, active); }
void BFTutorialMainUI::SetActiveDialogStringGroup(bool active) { ShowObject(m_OperoatorDialogGroup, active); }

engine::Transform* BFTutorialMainUI::IndicatorTransform() const {
  return m_IndicatorTransform ? m_IndicatorTransform->GetTransform() : nullptr;
}
engine::Transform* BFTutorialMainUI::Collider(int side) const {
  return side >= 0 && side < 4 && m_Colliders[side] ? m_Colliders[side]->GetTransform() : nullptr;
}
engine::Transform* BFTutorialMainUI::PrefabListParent() const {
  return m_PrefabListParent ? m_PrefabListParent->GetTransform() : nullptr;
}
BFTutorialFocusObject* BFTutorialMainUI::RaisedFocusObject() const { return m_RaisedFocus.Get(); }

// The names are those of the four click areas bound in Build; renaming one in the template means
// changing it here too.
bool BFTutorialMainUI::IsOperatorColliderName(std::string_view name) const {
  return name == "OperatorCollider" || name == "OperatorColliderBG" || name == "TextOperatorCollider" ||
         name == "TextOperatorColliderBG";
}

void BFTutorialMainUI::OnClickSkipTutorial() {
  if (m_OnSkip) m_OnSkip();
}

// Between EndSequence and the next StartSequence there is no row, and clicks are dropped.
void BFTutorialMainUI::OnClickEnter() {
  if (m_Row != nullptr) HandleOperatorClick();
}

// Stopping the routines comes first: a delayed hide or deactivation left from the step before
// would otherwise strike the new one. A stopped routine cannot release its input lock, so that is
// done by hand right after. The operator and the indicator are then set up from m_Row, which must
// be assigned before SpawnStepObjects and StartDialog read it.
bool BFTutorialMainUI::StartSequence(const BFTutorialSequenceData& row, bool /*isFirst*/, bool /*isLast*/) {
  StopAllRoutines();
  if (m_HoldsOperatorLock) LockOperator(false);
  m_HoldsOperatorLock = false;
  // A copy, so the row handed in need not outlive this call.
  m_Row = std::make_shared<BFTutorialSequenceData>(row);
  m_ForceShowLeft = row.ForceShowingTimeSec;
  SpawnStepObjects();
  UpdateOperatorUI(m_Row->OperatorData.get());
  UpdateIndicatorUI(m_Row->IndicatorData.get());
  // Fades the mask in over DelayShowTime; a step with 0 has it fully visible at once.
  PlayIndicatorLocker(0.0f, 1.0f, row.DelayShowTime);
  // The button is hidden at the start of every step and comes up in Update after SkipButtonDelay,
  // unless the step hides it altogether.
  m_SkipPending = !row.IsSkipButtonHide;
  m_SkipLeft = SkipButtonDelay;
  SetActiveTutorialSkipBtn(false);
  if (BFUIIngameMain* screen = BFUIIngameMain::Get()) screen->SetActiveStartGameLocker(false);
  return true;
}

void BFTutorialMainUI::Update() {
  const float delta = BFTimeUtil::DeltaTime();
  if (m_SkipPending) {
    m_SkipLeft -= delta;
    if (m_SkipLeft <= 0.0f) {
      m_SkipPending = false;
      SetActiveTutorialSkipBtn(true);
    }
  }
  // Counts down until it has dropped below zero, then rests: 0.5 with frames of 0.2 goes 0.3, 0.1,
  // -0.1 and stays there. HandleOperatorClick ignores clicks while it is above zero.
  if (m_ForceShowLeft >= 0.0f) m_ForceShowLeft -= delta;
  // The clamp makes the last write land exactly on m_FadeTo, after which the condition is false
  // and the alpha is left alone. A fade from 0 to 1 over 0.5 seconds stands at 0.4 after 0.2
  // seconds.
  if (m_FadeSeconds > 0.0f && m_FadeElapsed < m_FadeSeconds && m_IndicatorPanel) {
    m_FadeElapsed = std::min(m_FadeSeconds, m_FadeElapsed + delta);
    m_IndicatorPanel->SetAlpha(m_FadeFrom + (m_FadeTo - m_FadeFrom) * (m_FadeElapsed / m_FadeSeconds));
  }
  BFTutorialFocusObject* raised = m_RaisedFocus.Get();
  // The step's objects follow the raised widget every frame, as it may move or scroll; with none
  // raised the list rests at its parent's origin.
  if (m_Row != nullptr && m_PrefabListParent) {
    if (raised != nullptr)
      m_PrefabListParent->GetTransform()->SetPosition(raised->GetTransform()->Position());
    else
      m_PrefabListParent->GetTransform()->SetLocalPosition({});
  }
  // The hole follows the widget as well. The indicator moves first because the four sides are
  // computed from its local position.
  if (m_Row != nullptr && m_Row->IndicatorData != nullptr && raised != nullptr) {
    PlaceIndicatorAt(raised->GetTransform()->Position(), *m_Row->IndicatorData);
    PlaceIndicatorColliders(*m_Row->IndicatorData);
  }
}

// A duration of zero or less sets the final alpha at once. Update then skips the fade, which also
// keeps it from dividing by zero.
void BFTutorialMainUI::PlayIndicatorLocker(float from, float to, float seconds) {
  m_FadeFrom = from;
  m_FadeTo = to;
  m_FadeSeconds = std::max(0.0f, seconds);
  m_FadeElapsed = 0.0f;
  if (m_IndicatorPanel) m_IndicatorPanel->SetAlpha(m_FadeSeconds > 0.0f ? from : to);
}

void BFTutorialMainUI::UpdateIndicatorUI(const BFTutorialSequenceIndicatorData* data) {
  // A step without indicator data leaves the indicator as it stands, while data with IsShow off
  // hides it.
  if (data == nullptr) return;
  ShowObject(m_IndicatorObject, data->IsShow);
  if (!data->IsShow) return;
  m_IndicatorParent->GetTransform()->SetLocalPosition({0.0f, HalfBanner(), 0.0f});
  // This is the final place for the round and rectangular shapes. A Target step overrides it once
  // its widget is found, and keeps it when the name is empty or matches no enabled widget.
  m_IndicatorTransform->GetTransform()->SetLocalPosition({data->CenterPositionX, data->CenterPositionY, 0.0f});
  if (m_IndicatorFrame) {
    ShowObject(engine::Ref<engine::GameObject>(m_IndicatorFrame->GetGameObject()), !data->IsHideTexture);
    m_IndicatorFrame->SetSpriteName(data->ShapeType == TutorialIndicatorShape::Round ? "focus_round" : "focus_frame");
    m_IndicatorFrame->SetDimensions(static_cast<int>(data->ColliderSizeX), static_cast<int>(data->ColliderSizeY));
  }
  if (data->ShapeType == TutorialIndicatorShape::Target) {
    if (!data->TargetName.empty())
      if (BFTutorialFocusObject* focus = BFTutorialFocusObject::FindTutorialFocusObjectByName(data->TargetName)) {
        PlaceIndicatorAt(focus->GetTransform()->Position(), *data);
        // One widget is raised at a time, and it stays up until ReturnIndicatorFocusPanelObject
        // puts it back, so its saved panel values are not overwritten by raised ones.
        if (m_RaisedFocus.Get() == nullptr) RaiseFocusObject(*focus);
      }
    m_IndicatorPanel->SetClipping(engine::Clipping::None);
  } else {
    m_IndicatorPanel->SetClipping(engine::Clipping::None);
    engine::Panel::Region region = m_IndicatorPanel->ClipRegion();
    region.z = data->SizeX;
    region.w = data->SizeY;
    m_IndicatorPanel->SetClipRegion(region);
  }
  PlaceIndicatorColliders(*data);
}

// Setting the world position and reading the local one back converts the point into the indicator
// parent's space, where the offsets are meant to apply. Each call starts again from the world
// point, so running it every frame does not pile the offsets up.
void BFTutorialMainUI::PlaceIndicatorAt(engine::Vector3 world, const BFTutorialSequenceIndicatorData& data) {
  engine::Transform* t = m_IndicatorTransform->GetTransform();
  t->SetPosition(world);
  const engine::Vector3 local = t->LocalPosition();
  t->SetLocalPosition({local.x + data.TargetOffsetPositionX, local.y + data.TargetOffsetPositionY, local.z});
}

// Puts each side on its edge of the hole. With the indicator at (100, 50) and a collider size of
// 80 by 40, the left side sits at x 60, the right at x 140, the top at y 70 and the bottom at y
// 30.
void BFTutorialMainUI::PlaceIndicatorColliders(const BFTutorialSequenceIndicatorData& data) {
  const engine::Vector3 p = m_IndicatorTransform->GetTransform()->LocalPosition();
  const float hx = data.ColliderSizeX * 0.5f;
  const float hy = data.ColliderSizeY * 0.5f;
  const engine::Vector3 at[4] = {
      {p.x - hx, p.y, p.z}, {p.x, p.y + hy, p.z}, {p.x + hx, p.y, p.z}, {p.x, p.y - hy, p.z}};
  for (int side = 0; side < 4; ++side) {
    engine::GameObject* o = m_Colliders[side].Get();
    if (o == nullptr) continue;
    o->GetTransform()->SetLocalPosition(at[side]);
    // The top and bottom sides span only the hole's width, so no corner is darkened twice.
    if ((side != 1 && side != 3) || o->GetTransform()->ChildCount() == 0) continue;
    engine::GameObject* quad = o->GetTransform()->GetChild(0)->GetGameObject();
    if (auto* sprite = quad->GetComponent<engine::Sprite>()) {
      // The quad keeps its template's length: it reaches past any screen edge from wherever
      // the hole sits.
      sprite->SetDimensions(std::max(1, static_cast<int>(data.ColliderSizeX)), sprite->Height());
      // The collider is refitted after the quad has its new width, or touches would still be
      // blocked over the old one.
      if (auto* collider = quad->GetComponent<engine::BoxCollider>()) collider->FitToWidget();
    }
  }
}

// Lifts every panel under the widget, inactive ones included, above the mask. The old values are
// recorded before anything is changed. All panels get the same sorting order and the same depth
// step, so their depth order among themselves is kept.
void BFTutorialMainUI::RaiseFocusObject(BFTutorialFocusObject& focus) {
  for (engine::Panel* panel : focus.GetGameObject()->GetComponentsInChildren<engine::Panel>(true)) {
    m_PanelRecords.push_back({panel, panel->UseSortingOrder(), panel->SortingOrder(), panel->Depth()});
    panel->SetUseSortingOrder(true);
    panel->SetSortingOrder(kRaisedOrder);
    panel->SetDepth(panel->Depth() + RaisedDepthStep);
  }
  engine::Widget::NotifyParentChanged(focus.GetGameObject());
  m_RaisedFocus = &focus;
  m_RaisedStack.emplace_back(&focus);
}

void BFTutorialMainUI::ReturnIndicatorFocusPanelObject() {
  if (m_RaisedFocus.Get() == nullptr || m_RaisedStack.empty()) {
    m_RaisedFocus = nullptr;
    return;
  }
  // Puts the recorded values back instead of subtracting the step, so it does not matter what was
  // changed on the panel while it was raised. A panel destroyed meanwhile is skipped.
  for (const PanelDepthRecord& record : m_PanelRecords)
    if (engine::Panel* panel = record.Panel.Get()) {
      panel->SetUseSortingOrder(record.UseSortingOrder);
      panel->SetSortingOrder(record.SortingOrder);
      panel->SetDepth(record.Depth);
    }
  m_PanelRecords.clear();
  BFTutorialFocusObject* popped = m_RaisedStack.back().Get();
  m_RaisedStack.pop_back();
  m_RaisedFocus = nullptr;
  if (popped != nullptr) engine::Widget::NotifyParentChanged(popped->GetGameObject());
}

// Shows one of two forms: the operator with a typed balloon, or a text box that appears at once.
// Null data changes nothing, while IsShow off hides both forms with their background click areas.
void BFTutorialMainUI::UpdateOperatorUI(const BFTutorialSequenceOperatorData* data) {
  if (data == nullptr) return;
  SetActiveDialogEndAlarmObject(false);
  ShowObject(m_OperatorObject, data->IsShow);
  if (!data->IsShow) {
    ShowObject(m_TextBoxGroup, false);
    ShowObject(m_TextOperatorColliderBG, false);
    ShowObject(m_OperatorColliderBG, false);
    return;
  }
  // Both forms get their collider flags here, before the code decides which one is shown.
  SetColliderEnabled(m_OperatorCollider, data->IsActiveCollider);
  SetColliderEnabled(m_TextOperatorCollider, data->IsActiveCollider);
  SetColliderEnabled(m_OperatorColliderBG, data->IsActiveColliderBG);
  SetColliderEnabled(m_TextOperatorColliderBG, data->IsActiveColliderBG);
  if (!data->IsTextBox) {
    ShowObject(m_TextBoxGroup, false);
    ShowObject(m_TextOperatorColliderBG, false);
    ShowObject(m_OperatorColliderBG, true);
    m_OperatorParent->GetTransform()->SetLocalPosition({0.0f, data->LocalPositionY, 0.0f});
    // Kept for the click that closes the dialog, which picks its wait by this value.
    m_DisappearType = data->DisappearType;
    // Hidden until StartDialog, so the text of the step before does not show during the appear
    // wait.
    SetActiveDialogStringGroup(false);
    if (data->AppearType == TutorialOperatorAppearType::Appear ||
        data->AppearType == TutorialOperatorAppearType::Focus) {
      StartRoutine(OperatorAppear(data->AppearType == TutorialOperatorAppearType::Focus ? FocusWait : AppearWait));
      return;
    }
    StartDialog();
    return;
  }
  ShowObject(m_OperatorColliderBG, false);
  ShowObject(m_TextOperatorColliderBG, true);
  // The text must be set before the height is computed, since PrintedHeight measures it. With a
  // minimum of 120, a top space of 20 and an anchor of 30, a text 90 high gives a box of 140, and
  // one 40 high stays at 120.
  m_TextBoxLabel->SetText(data->Dialog);
  m_TextBoxBG->SetHeight(
      std::max(m_TextBoxMinHeight, m_TextBoxLabel->PrintedHeight() + data->BGTopSpace + m_TextBoxDefaultTopAnchor));
  ShowObject(m_TextBoxGroup, true);
  const auto anchor = static_cast<size_t>(data->TextboxAnchorType);
  // A value outside the four anchors leaves the box under its current parent; a negative one turns
  // into a huge size_t and fails the same test. The local position is set after the reparenting,
  // as it counts from the new anchor.
  if (anchor < 4 && m_TextBoxGroupParent[anchor]) {
    m_TextBoxGroup->SetParent(m_TextBoxGroupParent[anchor].Get(), false);
    m_TextBoxGroup->GetTransform()->SetLocalScale({1, 1, 1});
  }
  m_TextBoxGroup->GetTransform()->SetLocalPosition({data->LocalPositionX, data->LocalPositionY, 0.0f});
  ShowObject(m_OperatorObject, false);
}

// EndSequence clears the row without stopping the routines, so the appear wait can end here with
// no row; both uses check for it.
void BFTutorialMainUI::StartDialog() {
  SetActiveDialogStringGroup(true);
  if (m_Row != nullptr && m_DialogStringAnimation)
    m_DialogStringAnimation->PlayAnimationText(m_Row->OperatorData->BalloonEmptyHeight, m_Row->OperatorData->Dialog);
  if (m_Row != nullptr && m_Row->IsBalloonPrefabList) SpawnStepObjects();
}

engine::Routine BFTutorialMainUI::OperatorAppear(float wait) {
  LockOperator(true);
  // The flag mirrors the lock for as long as this routine waits. If the routine is stopped midway,
  // StartSequence or OnDestroy sees the flag and unlocks in its place.
  m_HoldsOperatorLock = true;
  co_await engine::WaitForSeconds{wait};
  co_await engine::NextFrame{};
  LockOperator(false);
  m_HoldsOperatorLock = false;
  StartDialog();
}

// While the text is typing, the first click completes it and the next one closes the dialog. A
// step with ForceShowingTimeSec of 2 ignores both kinds for its first two seconds, and steps that
// complete in another way ignore operator clicks entirely.
void BFTutorialMainUI::HandleOperatorClick() {
  if (m_Row == nullptr || m_Row->CompleteType != TutorialCompleteType::ClickOperator || m_ForceShowLeft > 0.0f) return;
  if (m_DialogStringAnimation && m_DialogStringAnimation->IsPlayingAnimation()) {
    ForceAssignOperatorText();
    return;
  }
  // CloseOperatorDialog resets m_DisappearType, so it runs as the end action, after the wait has
  // been chosen from that value.
  if (PlayOperatorDisappearAnim())
    DelayOperatorDisAppear([this] { CloseOperatorDialog(); });
  else
    CloseOperatorDialog();
}

// Completing the text this way does not call the typer's end handler, so the end mark is switched
// on here.
void BFTutorialMainUI::ForceAssignOperatorText() {
  if (m_DialogStringAnimation) m_DialogStringAnimation->ForceAssignSetText();
  SetActiveDialogEndAlarmObject(true);
}

// Only answers whether the step has a closing wait; it starts nothing. DelayOperatorDisAppear does
// the waiting.
bool BFTutorialMainUI::PlayOperatorDisappearAnim() {
  return m_DisappearType == TutorialOperatorDisappearType::Disappear ||
         m_DisappearType == TutorialOperatorDisappearType::UnFocus;
}

// All clearing is done before the handler runs. Done afterwards, it would wipe the balloon
// objects, the dialog and the disappear type that the next step may just have set.
void BFTutorialMainUI::CloseOperatorDialog() {
  if (m_Row != nullptr && m_Row->IsBalloonPrefabList) DestroyPrefabObjects();
  SetActiveDialogEndAlarmObject(false);
  SetActiveDialogStringGroup(false);
  m_DisappearType = TutorialOperatorDisappearType::None;
  if (m_OnOperator) {
    // The handler may end the step and start the next one on this overlay.
    std::function<void()> handler = m_OnOperator;
    // Calls the local copy, which stays alive even if the handler replaces or clears m_OnOperator
    // while it is running.
    handler();
  }
}

void BFTutorialMainUI::DelayOperatorDisAppear(std::function<void()> endAction) {
  const float wait = m_DisappearType == TutorialOperatorDisappearType::UnFocus     ? UnFocusWait
                     : m_DisappearType == TutorialOperatorDisappearType::Disappear ? DisappearWait
                                                                                   : 0.0f;
  StartRoutine(OperatorDisappear(wait, std::move(endAction)));
}

// The dialog and its balloons go at once, the operator only after the wait. The end action is
// taken by value, so the routine owns it across the waits. It comes last, with the lock already
// released, because it may start the next step, and that stops all routines, this one included.
engine::Routine BFTutorialMainUI::OperatorDisappear(float wait, std::function<void()> endAction) {
  if (m_Row != nullptr && m_Row->IsBalloonPrefabList) DestroyPrefabObjects();
  SetActiveDialogStringGroup(false);
  LockOperator(true);
  m_HoldsOperatorLock = true;
  co_await engine::WaitForSeconds{wait};
  co_await engine::NextFrame{};
  LockOperator(false);
  m_HoldsOperatorLock = false;
  ShowObject(m_OperatorObject, false);
  if (endAction) endAction();
}

void BFTutorialMainUI::SpawnStepObjects() {
  if (m_Row == nullptr) return;
  // A balloon list comes again with the operator's dialog: the new set replaces the one shown
  // at the step's start, so its balloons type with the dialog and never stand twice.
  if (m_Row->IsBalloonPrefabList) DestroyPrefabObjects();
  // The parents are placed before the copies are made, since each copy's position counts from the
  // list. An entry that is null, does not load or is no step object is skipped, and the rest still
  // appear.
  m_PrefabParent->GetTransform()->SetLocalPosition({0.0f, HalfBanner(), 0.0f});
  UpdatePrefabListPosition();
  for (const auto& prefab : m_Row->PrefabDataList) {
    if (prefab == nullptr) continue;
    const engine::GameObject* original = engine::Resources::Load(prefab->PrefabPath);
    // Only a step object's template is shown.
    if (original == nullptr || original->GetComponent<BFTutorialSeqPrefabObject>() == nullptr) continue;
    engine::GameObject* copy = engine::Object::Instantiate(original);
    auto* object = copy ? copy->GetComponent<BFTutorialSeqPrefabObject>() : nullptr;
    if (object == nullptr) continue;
    object->SetParent(m_PrefabListParent->GetTransform());
    object->SetLocalPosition(prefab->LocalPositionX, prefab->LocalPositionY);
    object->SetLocalRotationZ(prefab->LocalRotationZ);
    object->SetActive(true);
  }
}

void BFTutorialMainUI::UpdatePrefabListPosition() {
  // Going back to the origin first means that a step without a target, or with one that is not
  // found, does not inherit the last step's place.
  m_PrefabListParent->GetTransform()->SetLocalPosition({});
  if (m_Row == nullptr || m_Row->IndicatorData == nullptr || m_Row->IndicatorData->TargetName.empty()) return;
  if (BFTutorialFocusObject* focus =
          BFTutorialFocusObject::FindTutorialFocusObjectByName(m_Row->IndicatorData->TargetName))
    m_PrefabListParent->GetTransform()->SetPosition(focus->GetTransform()->Position());
}

void BFTutorialMainUI::DestroyPrefabObjects() {
  engine::Transform* parent = PrefabListParent();
  if (parent == nullptr) return;
  // Runs from the last child down, so the indices still to come stay valid even if a destroyed
  // child leaves the parent at once.
  for (int i = parent->ChildCount(); i-- > 0;)
    if (engine::Transform* child = parent->GetChild(i)) engine::Object::Destroy(child->GetGameObject());
}

// Only the objects of a balloon list go here; those of other steps stay until EndSequence.
void BFTutorialMainUI::DeactiveIndiatorAndStoryObject() {
  if (m_Row != nullptr && m_Row->IsBalloonPrefabList) DestroyPrefabObjects();
  ShowObject(m_IndicatorObject, false);
}

void BFTutorialMainUI::DelayHideIndicator(float seconds) {
  if (m_Row != nullptr && m_Row->IsBalloonPrefabList) DestroyPrefabObjects();
  if (!m_IndicatorObject || !m_IndicatorObject->ActiveSelf()) return;
  if (seconds <= 0.0f) {
    ShowObject(m_IndicatorObject, false);
    return;
  }
  // The fade changes only the alpha; the mask's colliders keep blocking touches until the routine
  // switches the object off. A step started in the meantime stops that routine, so its own
  // indicator is not hidden.
  PlayIndicatorLocker(1.0f, 0.0f, seconds);
  StartRoutine(HideIndicatorAfter(seconds));
}

engine::Routine BFTutorialMainUI::HideIndicatorAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  co_await engine::NextFrame{};
  ShowObject(m_IndicatorObject, false);
}

void BFTutorialMainUI::DelayDeActive(float seconds) { StartRoutine(DeActiveAfter(seconds)); }

engine::Routine BFTutorialMainUI::DeActiveAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  co_await engine::NextFrame{};
  SetActive(false);
}

void BFTutorialMainUI::ClearOperatorDisappearType() { m_DisappearType = TutorialOperatorDisappearType::None; }

// Hides the visuals only: the row, running routines, the input lock and a raised widget are left
// as they are.
void BFTutorialMainUI::DeactiveObjectAll() {
  ShowObject(m_IndicatorObject, false);
  ShowObject(m_OperatorObject, false);
  ShowObject(m_OperatorColliderBG, false);
  ShowObject(m_TextBoxGroup, false);
  ShowObject(m_TextOperatorColliderBG, false);
}

// Clearing the row makes Update stop following the widget and makes clicks do nothing. Here the
// step's objects are destroyed whether or not they are a balloon list. The indicator and the
// operator stay as they are, for HideIndicator, DeactiveObjectAll or the next step to change.
void BFTutorialMainUI::EndSequence() {
  ShowObject(m_TextBoxGroup, false);
  ShowObject(m_TextOperatorColliderBG, false);
  m_SkipPending = false;
  SetActiveTutorialSkipBtn(false);
  ReturnIndicatorFocusPanelObject();
  m_Row = nullptr;
  DestroyPrefabObjects();
}

// --- the manager's view ---

BFTutorialMainUIOverlay::~BFTutorialMainUIOverlay() {
  // The overlay owns the UI's object and takes it along. The ref is checked because the object may
  // already have been destroyed with its parent.
  if (BFTutorialMainUI* ui = m_UI.Get()) engine::Object::Destroy(ui->GetGameObject());
}

void BFTutorialMainUIOverlay::SetActive(bool active) {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->SetActive(active);
}
bool BFTutorialMainUIOverlay::IsActive() const { return m_UI && m_UI->GetActive(); }
void BFTutorialMainUIOverlay::SetLocker(bool on) {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->SetActiveLocker(on);
}
void BFTutorialMainUIOverlay::DeactiveObjectAll() {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->DeactiveObjectAll();
}
void BFTutorialMainUIOverlay::StartSequence(const BFTutorialSequenceData& step, bool isFirst, bool isLast) {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->StartSequence(step, isFirst, isLast);
}
void BFTutorialMainUIOverlay::EndSequence() {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->EndSequence();
}
void BFTutorialMainUIOverlay::HideIndicator(float seconds) {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->DelayHideIndicator(seconds);
}
void BFTutorialMainUIOverlay::ClearStepVisuals() {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->DeactiveIndiatorAndStoryObject();
}
void BFTutorialMainUIOverlay::ProcessBackButton() {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->ProcessBackButton();
}
// False means that there is nothing to wait for and `done` will not be called, so the caller has
// to go on by itself. True means that `done` runs after the wait, unless a new step stops the
// routine first.
bool BFTutorialMainUIOverlay::PlayOperatorDisappear(std::function<void()> done) {
  BFTutorialMainUI* ui = m_UI.Get();
  if (ui == nullptr || !ui->PlayOperatorDisappearAnim()) return false;
  ui->DelayOperatorDisAppear(std::move(done));
  return true;
}
void BFTutorialMainUIOverlay::ClearOperatorDisappear() {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->ClearOperatorDisappearType();
}
void BFTutorialMainUIOverlay::DelayDeActive(float seconds) {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->DelayDeActive(seconds);
}
bool BFTutorialMainUIOverlay::IsOperatorCollider(std::string_view objectName) const {
  return m_UI && m_UI->IsOperatorColliderName(objectName);
}
void BFTutorialMainUIOverlay::SetHandlers(std::function<void()> onOperatorClick, std::function<void()> onSkip) {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->SetEventHandler(std::move(onOperatorClick), std::move(onSkip));
}
void BFTutorialMainUIOverlay::ClearHandlers() {
  if (BFTutorialMainUI* ui = m_UI.Get()) ui->ClearEventHandler();
}

// Each call of the returned function makes a new UI. Without a UI root it is created with no
// parent, and a template that cannot be instantiated gives a null overlay.
BFTutorialOverlayFactory BFTutorialMainUIOverlay::Factory() {
  return []() -> std::unique_ptr<IBFTutorialOverlay> {
    BFUIRoot* root = BFUIRoot::Get();
    BFTutorialMainUI* ui = BFTutorialMainUI::Create(root != nullptr ? root->TutorialParent() : nullptr);
    if (ui == nullptr) return nullptr;
    return std::make_unique<BFTutorialMainUIOverlay>(ui);
  };
}
