#pragma once
// The look of a label, so that one label can take the look of another (BFUtil::CaptureLabelStyle
// and BFUtil::ApplyLabelStyle).
#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/text_renderer.h"

struct BFLabelStyle {
  int32_t FontSize = 0;
  engine::Color Color = engine::Color::White();
  bool UseGradient = false;
  engine::Color GradientTop = engine::Color::White();
  engine::Color GradientBottom = engine::Color::White();
  engine::TextEffect EffectStyle = engine::TextEffect::None;
  engine::Color EffectColor = engine::Color::White();
};
