/*
 * Builds the board's selection overlays from UI template files and switches them on and off. The
 * select overlay and the focus marker share one path: Create registers the template on first use,
 * copies it, and discards the copy if the template lacked its required parts. The select-mode
 * group works on existing objects instead, moving its members under a raised panel and later
 * returning them to the parent and depth they remembered. The swap effect wraps a focus marker and
 * restarts its pulse on each show. Create can return null for the overlay and the marker, so
 * callers have to check.
 */
#include "game/presentation/view/ui_block_select.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/toolkit/ui_template_file.h"

namespace {

// Gives the new object its parent's layer, so both are drawn by the same cameras.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
  engine::GameObject* o = parent->CreateChild(name);
  o->SetLayer(parent->Layer());
  return o;
}

}  // namespace

// --- select overlay ---

BFUIBlockSelectInfo* BFUIBlockSelectInfo::Bind(engine::GameObject& root) {
  engine::Transform* panel = root.GetTransform()->Find("BlockSelectPanel");
  // The label is looked up through the panel, so a missing panel also leaves the text null, and
  // the check below covers both.
  engine::Transform* label = panel ? panel->Find("SelectBlockModeLabel") : nullptr;
  engine::Transform* skill = root.GetTransform()->Find("SkillCancelBtn");
  engine::Transform* item = root.GetTransform()->Find("ItemCancelBtn");
  auto* text = label ? label->GetGameObject()->GetComponent<engine::Label>() : nullptr;
  if (!text || !skill || !item) {
    engine::LogError(
        "{}: the block select overlay needs \"BlockSelectPanel/SelectBlockModeLabel\", "
        "\"SkillCancelBtn\" and \"ItemCancelBtn\"",
        TemplateFile);
    return nullptr;
  }
  // The component is added only once every part is found. A tree that fails the check has none,
  // and Create recognises it by that.
  auto* info = root.AddComponent<BFUIBlockSelectInfo>();
  info->m_SelectBlockModeLabel = text;
  info->m_BlockSelectPanel = panel->GetGameObject();
  info->m_SkillCancelBtn = skill->GetGameObject();
  info->m_ItemCancelBtn = item->GetGameObject();
  // The tree starts switched off, so a copy stays hidden until SetActive(true).
  root.SetActive(false);
  return info;
}

void BFUIBlockSelectInfo::RegisterTemplate() {
  bf_widgets::RegisterUiTemplateFile(TemplateFile, TemplatePath, [](engine::GameObject& root) {
    engine::SetLayerRecursive(&root, engine::kUiLayer);
    Bind(root);
  });
}

BFUIBlockSelectInfo* BFUIBlockSelectInfo::Create(engine::Transform* parent) {
  // Registering only when the template is absent means the file is not read again for each copy.
  if (!engine::Engine::Current().GetResources().HasTemplate(TemplatePath)) RegisterTemplate();
  engine::GameObject* copy = engine::Object::Instantiate(engine::Resources::Load(TemplatePath));
  auto* info = copy != nullptr ? copy->GetComponent<BFUIBlockSelectInfo>() : nullptr;
  if (info == nullptr) {
    // A copy without the component is of no use to the caller and would otherwise be left behind
    // in the scene.
    if (copy != nullptr) engine::Object::Destroy(copy);
    return nullptr;
  }
  copy->SetName("UIBlockSelectInfo");
  // Passing false keeps the local placement from the file, now relative to the new parent.
  if (parent != nullptr) copy->GetTransform()->SetParent(parent, false);
  return info;
}

void BFUIBlockSelectInfo::Awake() {
  // Guards against adding the listeners twice, which would send the cancel command twice for one
  // click.
  if (m_Listening) return;
  m_Listening = true;
  // The listeners hold a ref and resolve it at click time, so a button that outlives the overlay
  // finds null and does nothing.
  engine::Ref<BFUIBlockSelectInfo> self(this);
  for (engine::GameObject* cancel : {m_SkillCancelBtn.Get(), m_ItemCancelBtn.Get()})
    if (auto* button = cancel != nullptr ? cancel->GetComponent<engine::Button>() : nullptr)
      button->onClick.Add([self] {
        if (BFUIBlockSelectInfo* s = self.Get()) s->OnClickCancelSelectBlockMode();
      });
}

void BFUIBlockSelectInfo::SetActiveBlockSelectPanelGroup(bool active) { m_BlockSelectPanel->SetActive(active); }
void BFUIBlockSelectInfo::SetActiveSkillCancelBtn(bool active) { m_SkillCancelBtn->SetActive(active); }
void BFUIBlockSelectInfo::SetActiveItemCancelBtn(bool active) { m_ItemCancelBtn->SetActive(active); }

// Both buttons go to the same spot, so the position holds whichever of the two is shown.
void BFUIBlockSelectInfo::SetSelectCancelBtnPosition(engine::Vector3 world) {
  m_SkillCancelBtn->GetTransform()->SetPosition(world);
  m_ItemCancelBtn->GetTransform()->SetPosition(world);
}

void BFUIBlockSelectInfo::OnClickCancelSelectBlockMode() {
  // The receiver is read at the moment of the click, so SetInputController may be called before or
  // after the buttons are wired, and a later call replaces the receiver.
  if (m_Cancel) m_Cancel();
}

// --- select-mode members ---

void BFUIBlockSelectModeObject::ReadHome() {
  // The home is recorded once, before the first move. Reading it again after a lift would take the
  // raised panel for the home, and the member could never return.
  if (m_HomeRead) return;
  m_HomeRead = true;
  if (engine::GameObject* parent = GetGameObject()->Parent()) m_HomeParent = parent;
  // Without a panel the depth stays -1, which ReturnToParent takes as nothing to restore.
  if (auto* panel = GetGameObject()->GetComponent<engine::Panel>()) m_HomePanelDepth = panel->Depth();
}

void BFUIBlockSelectModeObject::SetParent(engine::Transform* parent) {
  // Covers a member that is lifted before its Awake has run.
  ReadHome();
  // Passing true keeps the world placement, so the member does not jump on screen when it changes
  // parent.
  if (parent != nullptr && GetTransform()->Parent() != parent) GetTransform()->SetParent(parent, true);
}

void BFUIBlockSelectModeObject::ReturnToParent() {
  ReadHome();
  // A member that had no parent when its home was read stays where it is; only its panel depth can
  // be restored.
  if (m_HomeParent && GetTransform()->Parent() != m_HomeParent->GetTransform())
    GetTransform()->SetParent(m_HomeParent->GetTransform(), true);
  if (m_HomePanelDepth >= 0) SetPanelDepth(m_HomePanelDepth);
}

void BFUIBlockSelectModeObject::SetPanelDepth(int32_t depth) {
  if (auto* panel = GetGameObject()->GetComponent<engine::Panel>()) panel->SetDepth(depth);
}

void BFUIBlockSelectModeObject::MarkParentAsChanged() { engine::Widget::NotifyParentChanged(GetGameObject()); }

void BFUIBlockSelectModeGroup::SetParentTransform(engine::Transform* parent) {
  m_ParentTransform = parent != nullptr ? parent->GetGameObject() : nullptr;
  auto* panel = m_ParentTransform ? m_ParentTransform->GetComponent<engine::Panel>() : nullptr;
  // The depth is read once, in this call, so a later change of the raised panel's depth needs
  // another call. A parent without a panel counts as depth 0.
  m_ParentPanelDepth = panel != nullptr ? panel->Depth() : 0;
}

void BFUIBlockSelectModeGroup::SetActive(bool on) {
  // The group is switched on before the members move and, at the end of the method, off only after
  // they are back, so both moves happen while it is on.
  if (on) GetGameObject()->SetActive(true);
  for (auto& ref : m_SelectBlockModeObjectList) {
    BFUIBlockSelectModeObject* member = ref.Get();
    // Members are held by ref and may have been destroyed since AddMember.
    if (member == nullptr) continue;
    // With the group on, a member whose flag is off, or any member when no raised parent is set,
    // takes the other branch and goes home.
    if (on && member->UseSelectModeFlag() && m_ParentTransform) {
      member->SetParent(m_ParentTransform->GetTransform());
      // One above the raised panel: if that has depth 50, the member's panel gets 51 and draws
      // over it.
      member->SetPanelDepth(m_ParentPanelDepth + 1);
    } else {
      member->ReturnToParent();
    }
    // Sent after the move in both directions, so the widgets below are told of a hierarchy that is
    // already final.
    member->MarkParentAsChanged();
  }
  if (!on) GetGameObject()->SetActive(false);
}

// --- markers ---

void BFUIIngameFocusBlock::RegisterTemplate() {
  bf_widgets::RegisterUiTemplateFile(TemplateFile, TemplatePath, [](engine::GameObject& root) {
    engine::Transform* marker = root.GetTransform()->Find("Position");
    auto* pulse = marker ? marker->GetGameObject()->GetComponent<engine::TweenAlpha>() : nullptr;
    if (!pulse) {
      engine::LogError("{}: the marker needs a \"Position\" with a TweenAlpha", TemplateFile);
      // Leaves the template without the component, which makes Create destroy its copy and return
      // null.
      return;
    }
    auto* focus = root.AddComponent<BFUIIngameFocusBlock>();
    focus->m_PositionTransform = marker->GetGameObject();
    focus->m_twSelectedBlockAlpha = pulse;
    root.SetActive(false);
  });
}

BFUIIngameFocusBlock* BFUIIngameFocusBlock::Create(engine::Transform* parent) {
  if (!engine::Engine::Current().GetResources().HasTemplate(TemplatePath)) RegisterTemplate();
  engine::GameObject* copy = engine::Object::Instantiate(engine::Resources::Load(TemplatePath));
  auto* focus = copy != nullptr ? copy->GetComponent<BFUIIngameFocusBlock>() : nullptr;
  if (focus == nullptr) {
    if (copy != nullptr) engine::Object::Destroy(copy);
    return nullptr;
  }
  copy->SetName("UIIngameFocusBlock");
  if (parent != nullptr) {
    copy->GetTransform()->SetParent(parent, false);
    // The copy carries the layer of its template, so the whole tree is put on the parent's layer.
    engine::SetLayerRecursive(copy, parent->GetGameObject()->Layer());
  }
  return focus;
}

// Moves the "Position" child and not the root, so the marker's root keeps its place under its
// parent. Calling it while the marker is shown moves it and starts the pulse again from factor 0.
void BFUIIngameFocusBlock::PlayDirect(engine::Vector3 world) {
  SetActive(true);
  m_PositionTransform->GetTransform()->SetPosition(world);
  m_twSelectedBlockAlpha->ResetToBeginning();
  m_twSelectedBlockAlpha->PlayForward();
}

void BFUIIngameFocusBlock::StopDirect() {
  SetActive(false);
  // Hiding does not clear the tween's enabled flag, which IsPulsing reads, so it is cleared here.
  m_twSelectedBlockAlpha->SetEnabled(false);
}

float BFUIIngameFocusBlock::PulseFactor() const { return m_twSelectedBlockAlpha->Factor(); }
bool BFUIIngameFocusBlock::IsPulsing() const { return m_twSelectedBlockAlpha->Enabled(); }

BFUIPossibleSwapEffect* BFUIPossibleSwapEffect::Create(engine::Transform* parent) {
  engine::GameObject* o = parent != nullptr ? Child(parent->GetGameObject(), "UIPossibleSwapEffect")
                                            : engine::GameObject::Create("UIPossibleSwapEffect");
  auto* effect = o->AddComponent<BFUIPossibleSwapEffect>();
  // May be null when the marker's template cannot be used; the effect is returned all the same and
  // then shows nothing.
  effect->m_Marker = BFUIIngameFocusBlock::Create(o->GetTransform());
  o->SetActive(false);
  return effect;
}

// Resets the local position, rotation and scale, so a world position set earlier is lost; call
// SetWorldPosition after this. A null parent changes nothing.
void BFUIPossibleSwapEffect::SetParent(engine::Transform* parent) {
  if (parent == nullptr) return;
  GetTransform()->SetParent(parent, false);
  GetTransform()->SetLocalPosition({0, 0, 0});
  GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  GetTransform()->SetLocalScale({1, 1, 1});
}

void BFUIPossibleSwapEffect::SetActive(bool active) {
  GetGameObject()->SetActive(active);
  // The marker has its own switch, off in the template, so turning on the effect alone would not
  // show it; PlayDirect does that. Hiding leaves the marker as it is, since its hidden parent
  // hides it and the next show restarts it.
  if (BFUIIngameFocusBlock* marker = active ? m_Marker.Get() : nullptr) marker->PlayDirect(GetTransform()->Position());
}
