#pragma once
// The UI root: scales its tree so the design height (ManualHeight, 1280 by default) fills the
// screen's height, whatever the window's size. Its UI camera is orthographic with size 1, so
// the root's scale is 2 / ActiveHeight.
#include "engine/core/game_object.h"

namespace engine {

enum class UIRootScaling { Flexible, Constrained, ConstrainedOnMobiles };

class UIRoot : public Cloneable<UIRoot> {
 public:
  UIRootScaling Scaling() const { return m_Scaling; }
  void SetScaling(UIRootScaling s) { m_Scaling = s; }
  int ManualWidth() const { return m_ManualWidth; }
  int ManualHeight() const { return m_ManualHeight; }
  void SetManualSize(int width, int height) {
    m_ManualWidth = width;
    m_ManualHeight = height;
  }
  bool FitWidth() const { return m_FitWidth; }
  bool FitHeight() const { return m_FitHeight; }
  void SetFit(bool width, bool height) {
    m_FitWidth = width;
    m_FitHeight = height;
  }
  int MinimumHeight() const { return m_MinimumHeight; }
  int MaximumHeight() const { return m_MaximumHeight; }

  // The design height the screen shows now.
  int ActiveHeight() const;
  // Design pixels per screen pixel.
  float PixelSizeAdjustment() const;
  // Sets the root's scale for the current screen; the frame's drawing calls it too, so a
  // resized window is right in the same frame.
  void UpdateScale();

 protected:
  void Start() override { UpdateScale(); }
  void Update() override { UpdateScale(); }

 private:
  UIRootScaling m_Scaling = UIRootScaling::Constrained;
  int m_ManualWidth = 720;
  int m_ManualHeight = 1280;
  bool m_FitWidth = true;
  bool m_FitHeight = true;
  int m_MinimumHeight = 320;
  int m_MaximumHeight = 1536;
};

}  // namespace engine
