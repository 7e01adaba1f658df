#pragma once
// In-game screen pieces that adapt to the screen's height and the board's size.
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Panel;
class Widget;
}  // namespace engine

// Scales its object between two scales as the safe screen height grows from 1280 to 1380, with a
// smaller range for boards of fewer than 10 lines.
class BFUIScaleAdjustInResolution : public engine::Cloneable<BFUIScaleAdjustInResolution> {
 public:
  int32_t m_MinScaleHeight = 1280;
  int32_t m_MaxScaleHeight = 1380;
  float m_MinScale = 0.65f;
  float m_MinScaleForSmallBoard = 0.57f;
  float m_MaxScale = 0.75f;
  float m_MaxScaleForSmallBoard = 0.75f;

  void SetBoardLineCount(int32_t lines) { m_BoardLineCount = lines; }
  // The scale for a safe height.
  float ScaleFor(int32_t safeHeight) const;
  void UpdateScale();
  void Start() override { UpdateScale(); }
  void Update() override { UpdateScale(); }

 private:
  int32_t m_BoardLineCount = 10;
};

// Keeps the clip window of the multi-round background level with the board.
class BFUIIngameMultiBGPosAdjust : public engine::Cloneable<BFUIIngameMultiBGPosAdjust> {
 public:
  float m_OffsetY = 0;
  engine::Ref<engine::GameObject> m_BoardOffsetTransform;
  engine::Ref<engine::Panel> m_Panel;

  // An extra offset; the next UpdatePosition applies even an unchanged target.
  void SetAdjustY(float y);
  void UpdatePosition();
  void Update() override { UpdatePosition(); }

 protected:
  VELMIRA_REFS(m_BoardOffsetTransform, m_Panel);

 private:
  float m_Applied = 0;
  float m_Extra = 0;
};

// Settings for scaling the character; nothing reads them yet.
class BFUIIngameCharacterScaleAdjust : public engine::Cloneable<BFUIIngameCharacterScaleAdjust> {
 public:
  int32_t m_MinAdjustScaleHeight = 1280;
  int32_t m_MaxAdjustScaleHeight = 1380;
  float m_MinAdjustScale = 1.0f;
  float m_MaxAdjustScale = 1.06f;
  engine::Ref<engine::Widget> m_TargetWidget;
  float m_StandardScale = 0.62f;
  float m_LimitScale = 0.75f;

  void SetBoardTransform(engine::Transform* /*board*/, float /*scale*/) {}

 protected:
  VELMIRA_REFS(m_TargetWidget);
};
