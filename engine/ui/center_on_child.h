#pragma once
// Centre-on-child: on the object whose children are a scroll view's items. When a drag of the
// view ends, the content springs so that the child nearest the middle of the clip sits there,
// and the listeners hear which child that is.
#include "engine/input/input_system.h"

#include <algorithm>

namespace engine {

class ScrollView;

class CenterOnChild : public Cloneable<CenterOnChild> {
 public:
  // How fast the spring closes the distance (per second, exponential).
  float SpringStrength() const { return m_Strength; }
  void SetSpringStrength(float s) { m_Strength = std::max(0.1f, s); }

  // The scroll view above this object; found on first use.
  ScrollView* GetScrollView();
  GameObject* CenteredObject() const { return m_Centered.Get(); }
  bool IsSpringing() const { return m_Springing; }

  // Springs to the active child nearest the clip's centre; none: nothing happens.
  void Recenter();
  // Springs so that `target` sits in the clip's centre, and makes it the centred object.
  void CenterOn(Transform* target);
  // Makes `target` the centred object and tells the listeners (when it changed), moving nothing.
  void SetCenteredObject(GameObject* target);

  // A new object is centred.
  InputEvent<GameObject*> onCenter;
  // The spring arrived.
  InputEvent<> onFinished;

 protected:
  void Update() override;
  VELMIRA_REFS(m_View, m_Centered);

 private:
  // The clip's centre in the space of the view's parent.
  bool ClipCentre(Vector3& centre);
  Ref<ScrollView> m_View;
  Ref<GameObject> m_Centered;
  float m_Strength = 8.0f;
  Vector3 m_Remaining{0, 0, 0};
  bool m_Springing = false;
  bool m_WasDragging = false;
};

}  // namespace engine
