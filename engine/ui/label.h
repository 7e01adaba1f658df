#pragma once
// Labels: text drawn through the text renderer, wrapped to the widget's width. The rendered
// text is a cached texture, made again only when the text or its style changes.
//
// The overflow says what a text too big for the widget does:
//   ShrinkContent  wraps to the width and draws at the largest font size (at most its own)
//                  whose lines fit the widget, within MaxLineCount when that is set;
//   ClampContent   wraps to the width and drops the lines below the widget's height;
//   ResizeFreely   one line per '\n', the widget sized to the text;
//   ResizeHeight   wraps to the width, the widget's height sized to the lines.
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_font.h"
#include "engine/ui/widget.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

enum class LabelOverflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
enum class LabelAlignment { Automatic, Left, Center, Right };

class Label : public Cloneable<Label, Widget> {
 public:
  const std::string& Text() const { return m_Text; }
  void SetText(std::string text);
  const std::string& Font() const { return m_Font; }
  // A face name or file; one that cannot be found falls back to DejaVu Sans (one warning).
  void SetFont(std::string font) {
    m_Font = std::move(font);
    m_Dirty = true;
  }
  // A shared font object; while set, its typeface is the label's face.
  const std::shared_ptr<UIFont>& FontObject() const { return m_FontObject; }
  void SetFontObject(std::shared_ptr<UIFont> font) {
    m_FontObject = std::move(font);
    m_Dirty = true;
  }
  int FontSize() const { return m_FontSize; }
  void SetFontSize(int size) {
    m_FontSize = std::max(1, size);
    m_Dirty = true;
  }
  TextEffect EffectStyle() const { return m_Effect; }
  void SetEffectStyle(TextEffect e) {
    m_Effect = e;
    m_Dirty = true;
  }
  Color EffectColor() const { return m_EffectColor; }
  void SetEffectColor(Color c) {
    m_EffectColor = c;
    m_Dirty = true;
  }
  Vector2 EffectDistance() const { return m_EffectDistance; }
  void SetEffectDistance(Vector2 d) {
    m_EffectDistance = d;
    m_Dirty = true;
  }
  bool ApplyGradient() const { return m_Gradient; }
  void SetGradient(bool on, Color top = Color::White(), Color bottom = Color(0.7f, 0.7f, 0.7f, 1));
  Color GradientTop() const { return m_GradientTop; }
  Color GradientBottom() const { return m_GradientBottom; }
  int SpacingY() const { return m_SpacingY; }
  void SetSpacingY(int pixels) {
    m_SpacingY = pixels;
    m_Dirty = true;
  }
  int MaxLineCount() const { return m_MaxLines; }
  void SetMaxLineCount(int lines) {
    m_MaxLines = std::max(0, lines);
    m_Dirty = true;
  }
  LabelOverflow Overflow() const { return m_Overflow; }
  void SetOverflow(LabelOverflow o) {
    m_Overflow = o;
    m_Dirty = true;
  }
  LabelAlignment Alignment() const { return m_Alignment; }
  void SetAlignment(LabelAlignment a) {
    m_Alignment = a;
    m_Dirty = true;
  }

  // Size of the text as laid out for the widget (wrapped to its width unless it resizes freely).
  Vector2 PrintedSize();
  int PrintedHeight() { return Mathf::RoundToInt(PrintedSize().y); }
  // The text with the line breaks wrapping inserts at the widget's width; false when it does
  // not fit in the widget's height.
  bool Wrap(const std::string& text, std::string& wrapped);

  // What the label draws, after wrapping and shrinking: the text's size in the widget's units
  // and the font size it is drawn at (below FontSize() when it shrank to fit).
  Vector2 DrawnSize();
  int DrawnFontSize();
  // True when the drawn text is wider or taller than the widget (by more than rounding) once
  // the overflow has done what it can: a clamped label whose one line is taller than it, or
  // a text wider than a widget that never resizes (a glyph wider than the line). A label that
  // resizes to its text, or shrinks, stays in its widget; for those that resize, compare
  // their widget with what holds it.
  bool OverflowsBox();

  // Width and height of the printed text.
  void MakePixelPerfect() override;
  void OnFill(WidgetGeometry& geometry) override;

 private:
  TextStyle Style() const;
  // The largest size up to the style's at which the text fits the widget.
  int ShrunkSize(const TextStyle& style) const;
  void Refresh();
  // The drawn texture's size in the widget: scaled down only when even the smallest font
  // size does not fit.
  Vector2 FittedSize() const;

  std::string m_Text;
  std::string m_Font;
  std::shared_ptr<UIFont> m_FontObject;
  std::uint32_t m_RenderedFontVersion = 0;
  int m_FontSize = 24;
  TextEffect m_Effect = TextEffect::None;
  Color m_EffectColor = Color::Black();
  Vector2 m_EffectDistance{1, 1};
  bool m_Gradient = false;
  Color m_GradientTop = Color::White();
  Color m_GradientBottom{0.7f, 0.7f, 0.7f, 1};
  int m_SpacingY = 0;
  int m_MaxLines = 0;
  LabelOverflow m_Overflow = LabelOverflow::ShrinkContent;
  LabelAlignment m_Alignment = LabelAlignment::Automatic;

  // What the rendered texture was made from; a frame with none of it changed renders nothing
  // and builds no style (whose font name could allocate).
  std::shared_ptr<Texture> m_Rendered;
  TextStyle m_RenderedStyle;
  bool m_Dirty = true;
  Color m_RenderedColor;
  int m_RenderedWidth = -1, m_RenderedHeight = -1;
  Pivot m_RenderedPivot = Pivot::Center;
  bool m_RenderedBreakCjk = true;
};

}  // namespace engine
