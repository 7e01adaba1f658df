/*
 * Keeps global lists of the widgets and buttons a tutorial works with, filled and emptied by the
 * components' own lifecycle calls. Enabled focus widgets are found by name; passive ones and the
 * ignorable buttons are listed so that their colliders can be switched together. The lists hold
 * refs, and entries whose object is gone are skipped or dropped along the way.
 */
#include "game/screens/tutorial/tutorial_focus_object.h"

#include <algorithm>

#include "engine/input/box_collider.h"
#include "engine/input/touch_handler.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"

namespace {

std::vector<engine::Ref<BFTutorialFocusObject>>& EnabledFocusObjects() {
  static std::vector<engine::Ref<BFTutorialFocusObject>> list;
  return list;
}

std::vector<engine::Ref<BFTutorialFocusObject>>& PassiveFocusObjects() {
  static std::vector<engine::Ref<BFTutorialFocusObject>> list;
  return list;
}

std::vector<engine::Ref<engine::BoxCollider>>& IgnoreButtons() {
  static std::vector<engine::Ref<engine::BoxCollider>> list;
  return list;
}

// Drops dead refs along with the item. Calling it before an add keeps each object in the list once
// and moves it to the end.
template <class T>
void Remove(std::vector<engine::Ref<T>>& list, const T* item) {
  std::erase_if(list, [item](const engine::Ref<T>& ref) { return ref.Get() == nullptr || ref.Get() == item; });
}

}  // namespace

BFTutorialFocusObject* BFTutorialFocusObject::FindTutorialFocusObjectByName(const std::string& name) {
  auto& list = EnabledFocusObjects();
  // Walks from the end so that the latest enabled widget wins: with A, B, A enabled in that order,
  // a search for A gives the third. Erasing at i shifts only entries already visited, so the walk
  // stays valid.
  for (size_t i = list.size(); i-- > 0;) {
    BFTutorialFocusObject* focus = list[i].Get();
    if (focus == nullptr) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (focus->m_FocusObjectName == name) return focus;
  }
  return nullptr;
}

void BFTutorialFocusObject::SetEnableLockerAll(bool enable) {
  for (const auto& ref : PassiveFocusObjects())
    if (BFTutorialFocusObject* focus = ref.Get())
      if (engine::BoxCollider* collider = focus->m_Collider.Get()) collider->SetEnabled(enable);
}

void BFTutorialFocusObject::ResetRegistriesForTests() {
  EnabledFocusObjects().clear();
  PassiveFocusObjects().clear();
  IgnoreButtons().clear();
}

engine::Panel* BFTutorialFocusObject::WidgetPanel() const {
  engine::Sprite* sprite = m_Sprite.Get();
  return sprite != nullptr ? sprite->GetPanel() : nullptr;
}

void BFTutorialFocusObject::OnEnable() {
  // Taken once: a later rename of the object does not change a name already set.
  if (m_FocusObjectName.empty()) m_FocusObjectName = GetGameObject()->Name();
  Remove(EnabledFocusObjects(), this);
  EnabledFocusObjects().emplace_back(this);
}

void BFTutorialFocusObject::Start() {
  m_Collider = GetComponent<engine::BoxCollider>();
  auto sprites = GetGameObject()->GetComponentsInChildren<engine::Sprite>(true);
  if (!sprites.empty()) m_Sprite = sprites.front();
  if (engine::BoxCollider* collider = m_Collider.Get()) collider->SetTrigger(true);
  // Only a touch handler on this same object counts. The passive list is left in OnDestroy, not in
  // OnDisable, so SetEnableLockerAll also reaches widgets that are disabled at the moment.
  m_Passive = GetComponent<engine::TouchHandler>() == nullptr;
  if (m_Passive) {
    Remove(PassiveFocusObjects(), this);
    PassiveFocusObjects().emplace_back(this);
    if (engine::BoxCollider* collider = m_Collider.Get()) collider->SetEnabled(false);
  }
}

void BFTutorialFocusObject::OnDisable() { Remove(EnabledFocusObjects(), this); }

void BFTutorialFocusObject::OnDestroy() {
  Remove(EnabledFocusObjects(), this);
  Remove(PassiveFocusObjects(), this);
}

void BFTutorialIgnoreClickButton::SetEnableLockerAll(bool enable) {
  auto& list = IgnoreButtons();
  for (size_t i = list.size(); i-- > 0;) {
    engine::BoxCollider* collider = list[i].Get();
    if (collider == nullptr) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    collider->SetEnabled(enable);
  }
}

void BFTutorialIgnoreClickButton::Start() {
  m_Collider = GetComponent<engine::BoxCollider>();
  if (m_Collider) IgnoreButtons().push_back(m_Collider);
}

// If the collider is already gone, Get() is null and the call just clears out the dead refs, its
// own among them.
void BFTutorialIgnoreClickButton::OnDestroy() { Remove(IgnoreButtons(), m_Collider.Get()); }
