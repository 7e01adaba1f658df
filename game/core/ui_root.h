#pragma once
// The one root of all screens: the widget root and camera, and the layer parents under which the
// screens, popups, tutorial and object pools attach. It also answers how much taller the screen
// is than the design height, which layouts use to stretch.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class UIRoot;
class UICamera;
class Label;
}  // namespace engine

class BFUIRoot : public engine::Cloneable<BFUIRoot> {
 public:
  static constexpr const char* ObjectName = "UI Root";
  static constexpr const char* TemplatePath = "Prefab/UI/UI Root";

  // A new root with its camera and layer parents, stored as the instance.
  static BFUIRoot* Create();
  static BFUIRoot* Get();
  // Forgets the instance; the object stays.
  static void FreeInstance();

  // Virtual pixels by which the screen is taller than the design (0 without a root).
  static float GetResolutionHeightGap();
  // Active over design height, at least 1 (1 without a root).
  static float GetResolutionHeightMulFactor();

  engine::UIRoot* UIRoot() const { return m_UIRoot.Get(); }
  engine::UICamera* UICamera() const { return m_UICamera.Get(); }
  engine::Transform* UIParent() const { return Parent(m_UIParent); }
  engine::Transform* FieldUIParent() const { return Parent(m_FieldParent); }
  engine::Transform* IngameParent() const { return Parent(m_IngameParent); }
  engine::Transform* PopupParent() const { return Parent(m_PopupParent); }
  engine::Transform* TutorialParent() const { return Parent(m_TutorialParent); }
  engine::Transform* CacheParent() const { return Parent(m_CacheParent); }

  engine::Vector3 m_LocalPosition{0, 1000, 0};
  engine::Ref<engine::UIRoot> m_UIRoot;
  engine::Ref<engine::UICamera> m_UICamera;
  engine::Ref<engine::GameObject> m_UIParent;
  engine::Ref<engine::GameObject> m_FieldParent;
  engine::Ref<engine::GameObject> m_IngameParent;
  engine::Ref<engine::GameObject> m_PopupParent;
  engine::Ref<engine::GameObject> m_TutorialParent;
  engine::Ref<engine::GameObject> m_CacheParent;
  engine::Ref<engine::GameObject> m_ViewPortTopLeft;
  engine::Ref<engine::GameObject> m_ViewPortBottomRight;

  void Start() override;

 private:
  static engine::Transform* Parent(const engine::Ref<engine::GameObject>& o) {
    return o.Get() ? o.Get()->GetTransform() : nullptr;
  }
};
