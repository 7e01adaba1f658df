#pragma once
// Beside the toolkit's centre-on-child: while the player drags, the child under the middle of
// the view is reported as centred at once (page dots follow the finger), not only when the
// spring stops.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class CenterOnChild;
class Grid;
class ScrollView;
}  // namespace engine

class UICenterOnChildEx : public engine::Cloneable<UICenterOnChildEx> {
 public:
  bool IsDragging() const { return m_Dragging; }
  engine::GameObject* CenteredObject() const { return m_Centered.Get(); }

 protected:
  void Awake() override;
  void Update() override;
  VELMIRA_REFS(m_Center, m_Grid, m_ScrollView, m_Centered);

 private:
  engine::Ref<engine::CenterOnChild> m_Center;
  engine::Ref<engine::Grid> m_Grid;
  engine::Ref<engine::ScrollView> m_ScrollView;
  engine::Ref<engine::GameObject> m_Centered;
  bool m_Dragging = false;
};

// A scroll-view tween without effect.
class BFUIScrollViewTween : public engine::Cloneable<BFUIScrollViewTween> {
 public:
  void OnScrollOffset(engine::Vector2 /*offset*/) {}
};
