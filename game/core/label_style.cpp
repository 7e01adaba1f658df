/*
 * Copies a label's look, but not its text, into a plain value and writes it to another label; a
 * field added to BFLabelStyle has to be handled in both functions, or it is lost on the way.
 */
#include "game/core/label_style.h"

#include "engine/ui/label.h"
#include "game/core/util.h"

BFLabelStyle BFUtil::CaptureLabelStyle(const engine::Label& label) {
  BFLabelStyle style;
  style.FontSize = label.FontSize();
  style.Color = label.GetColor();
  style.UseGradient = label.ApplyGradient();
  style.GradientTop = label.GradientTop();
  style.GradientBottom = label.GradientBottom();
  style.EffectStyle = label.EffectStyle();
  style.EffectColor = label.EffectColor();
  return style;
}

void BFUtil::ApplyLabelStyle(engine::Label& label, const BFLabelStyle& style) {
  label.SetFontSize(style.FontSize);
  label.SetColor(style.Color);
  // Both gradient colours are handed over even when the gradient is off.
  label.SetGradient(style.UseGradient, style.GradientTop, style.GradientBottom);
  label.SetEffectStyle(style.EffectStyle);
  label.SetEffectColor(style.EffectColor);
}
