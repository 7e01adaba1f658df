#pragma once
// Scroll bars: a progress bar whose foreground is a thumb of a size (a share of the background)
// that slides along the background with the value. Left to right or top to bottom, as the fill
// direction says. A scroll view sets them; touching one scrolls its view.
#include "engine/ui/progress_bar.h"

namespace engine {

class ScrollView;

class ScrollBar : public Cloneable<ScrollBar, ProgressBar> {
 public:
  ScrollBar() { SetFillDirection(ProgressFill::TopToBottom); }
  // The thumb's share of the background, 0..1.
  float BarSize() const { return m_BarSize; }
  void SetBarSize(float size);
  void SetScrollView(ScrollView* view) { m_View = view; }
  ScrollView* GetScrollView() const { return m_View.Get(); }

  void ForceUpdate() override;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

 protected:
  VELMIRA_REFS(m_View);

 private:
  void SetFromTouch();
  float m_BarSize = 1.0f;
  Ref<ScrollView> m_View;
};

}  // namespace engine
