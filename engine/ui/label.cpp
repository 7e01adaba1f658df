/*
 * Turns a string and its style into a cached texture and draws that texture as one quad aligned
 * within the widget. Setters only mark the label dirty; Refresh does the work when drawing or a
 * drawn-size query needs it, building a style, shrinking the font if the overflow asks for it, and
 * recording everything the result depended on. The drawn-size queries go through the same Refresh
 * as OnFill, so they agree with what appears. PrintedSize and Wrap only lay text out and leave the
 * cache alone.
 */
#include "engine/ui/label.h"

#include "engine/render/texture.h"
#include "engine/ui/ui_draw.h"

namespace engine {

// Assigning the same text every frame costs one comparison and keeps the texture.
void Label::SetText(std::string text) {
  if (text == m_Text) return;
  m_Text = std::move(text);
  m_Dirty = true;
}

void Label::SetGradient(bool on, Color top, Color bottom) {
  m_Gradient = on;
  m_GradientTop = top;
  m_GradientBottom = bottom;
  m_Dirty = true;
}

TextStyle Label::Style() const {
  TextStyle s;
  s.font = m_FontObject ? m_FontObject->Typeface() : m_Font;
  s.size = m_FontSize;
  Color c = GetColor();
  c.a = 1;  // alpha goes on the vertices, so a fade does not render the text again
  // The gradient tints the widget's colour rather than replacing it. The product can carry the
  // gradient's own alpha, so alpha is set back to 1 below.
  s.top = m_Gradient ? c * m_GradientTop : c;
  s.bottom = m_Gradient ? c * m_GradientBottom : c;
  s.top.a = s.bottom.a = 1;
  s.effect = m_Effect;
  s.effectColor = m_EffectColor;
  s.effectDistance = m_EffectDistance;
  s.spacingY = m_SpacingY;
  s.maxLines = m_MaxLines;
  // 0 means no wrapping width, so only the text's own line breaks split it.
  s.maxWidth = m_Overflow == LabelOverflow::ResizeFreely ? 0 : Width();
  if (m_Overflow == LabelOverflow::ClampContent) {
    TextStyle all = s;
    all.maxLines = 0;
    // A line of Thai or Hindi is taller than the face's own: the text's lines decide.
    int line = TextRenderer::Get().Layout(m_Text, all).lineHeight + m_SpacingY;
    // The last line needs no spacing beneath it, hence the added spacing: with height 100, spacing
    // 4 and lines of 28, (100 + 4) / 32 gives 3 lines, which take 92. At least one line is kept
    // even in a box too low for it.
    int fit = line > 0 ? std::max(1, (Height() + m_SpacingY) / line) : 0;
    s.maxLines = s.maxLines > 0 ? std::min(s.maxLines, fit) : fit;
  }
  LabelAlignment a = m_Alignment;
  if (a == LabelAlignment::Automatic) {
    float px = PivotOffsetValue().x;
    a = px < 0.25f ? LabelAlignment::Left : px > 0.75f ? LabelAlignment::Right : LabelAlignment::Center;
  }
  s.alignment = a == LabelAlignment::Left    ? TextAlignment::Left
                : a == LabelAlignment::Right ? TextAlignment::Right
                                             : TextAlignment::Center;
  return s;
}

void Label::Refresh() {
  // Colour, pivot and size belong to the base widget, which cannot set m_Dirty, so they are
  // compared with the values of the last render instead.
  Color c = GetColor();
  c.a = 1;  // alpha goes on the vertices
  // Same text in the same box: the lines and the shrunk size stand; a colour or pivot change
  // only paints them again.
  bool sameLines = m_Rendered && !m_Dirty && m_RenderedWidth == Width() && m_RenderedHeight == Height() &&
                   m_RenderedBreakCjk == TextRenderer::BreakAfterAnyCjk() &&
                   (!m_FontObject || m_FontObject->Version() == m_RenderedFontVersion);
  if (sameLines && m_RenderedColor == c && m_RenderedPivot == GetPivot()) return;
  TextStyle s = Style();
  if (m_Overflow == LabelOverflow::ShrinkContent) {
    // Reusing the size found last time skips the search, which lays the text out again for each
    // size it tries.
    s.size = sameLines ? m_RenderedStyle.size : ShrunkSize(s);
    s.maxLines = 0;  // the size keeps the lines within the count; no text is dropped
  }
  m_Rendered = TextRenderer::Get().Render(m_Text, s);
  m_RenderedStyle = std::move(s);
  m_Dirty = false;
  m_RenderedFontVersion = m_FontObject ? m_FontObject->Version() : 0;
  m_RenderedBreakCjk = TextRenderer::BreakAfterAnyCjk();
  // The resize comes before the box size is recorded below. Recorded earlier, the label's own
  // resize would look like a change and cause another render on the next call.
  if (m_Overflow == LabelOverflow::ResizeFreely) {
    SetDimensions(m_Rendered->Width(), m_Rendered->Height());
  } else if (m_Overflow == LabelOverflow::ResizeHeight) {
    SetHeight(m_Rendered->Height());
  }
  m_RenderedColor = c;
  m_RenderedWidth = Width();
  m_RenderedHeight = Height();
  m_RenderedPivot = GetPivot();
}

// Binary search over whole font sizes, each tried with a full layout without a line limit, so the
// real line count can be held against the style's. Returns 1 when even that does not fit;
// FittedSize then scales the texture.
int Label::ShrunkSize(const TextStyle& style) const {
  if (m_Text.empty()) return style.size;
  auto fits = [&](int size) {
    TextStyle t = style;
    t.size = size;
    t.maxLines = 0;
    TextLayout layout = TextRenderer::Get().Layout(m_Text, t);
    return layout.width <= Width() && layout.height <= Height() &&
           (style.maxLines == 0 || static_cast<int>(layout.lines.size()) <= style.maxLines);
  };
  if (fits(style.size)) return style.size;
  // Smaller sizes fit more on a line, so the sizes that fit lie below those that do not.
  int lo = 1, hi = style.size - 1;
  if (!fits(lo)) return lo;
  while (lo < hi) {
    // Rounds up so that lo = mid always advances: with lo 12 and hi 13, rounding down would try 12
    // for ever.
    int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

Vector2 Label::FittedSize() const {
  if (!m_Rendered) return {};
  float w = static_cast<float>(m_Rendered->Width()), h = static_cast<float>(m_Rendered->Height());
  if (m_Overflow == LabelOverflow::ShrinkContent && (w > Width() || h > Height()) && w > 0 && h > 0) {
    // One factor for both axes keeps the letters' proportions: a 50 x 10 texture in a 25 x 10
    // widget is drawn at 25 x 5.
    float k = std::min(static_cast<float>(Width()) / w, static_cast<float>(Height()) / h);
    if (k > 0) return {w * k, h * k};
  }
  return {w, h};
}

Vector2 Label::DrawnSize() {
  if (m_Text.empty()) return {};
  Refresh();
  return FittedSize();
}

int Label::DrawnFontSize() {
  if (m_Text.empty()) return m_FontSize;
  Refresh();
  return m_RenderedStyle.size;
}

bool Label::OverflowsBox() {
  Vector2 size = DrawnSize();
  return size.x > static_cast<float>(Width()) + 1.0f || size.y > static_cast<float>(Height()) + 1.0f;
}

// Measures at the full font size, so for shrinking text this can exceed DrawnSize.
Vector2 Label::PrintedSize() {
  TextLayout layout = TextRenderer::Get().Layout(m_Text, Style());
  return {static_cast<float>(layout.width), static_cast<float>(layout.height)};
}

bool Label::Wrap(const std::string& text, std::string& wrapped) {
  TextStyle s = Style();
  // The line limit is lifted so that the whole text comes back in wrapped; only the height decides
  // the result.
  s.maxLines = 0;
  TextLayout layout = TextRenderer::Get().Layout(text, s);
  wrapped.clear();
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (i) wrapped += '\n';
    wrapped += layout.lines[i];
  }
  return m_Overflow == LabelOverflow::ResizeHeight || m_Overflow == LabelOverflow::ResizeFreely ||
         layout.height <= Height();
}

void Label::MakePixelPerfect() {
  Vector2 size = PrintedSize();
  SetDimensions(Mathf::RoundToInt(size.x), Mathf::RoundToInt(size.y));
}

void Label::OnFill(WidgetGeometry& g) {
  if (m_Text.empty()) return;
  Refresh();
  const Texture* t = m_Rendered.get();
  if (!t || t->Width() == 0 || t->Height() == 0) return;
  Rect r = LocalRect();
  Vector2 size = FittedSize();
  float w = size.x, h = size.y;
  Vector2 po = PivotOffsetValue();
  const TextStyle& s = m_RenderedStyle;
  float x = s.alignment == TextAlignment::Left    ? r.xMin()
            : s.alignment == TextAlignment::Right ? r.xMax() - w
                                                  : r.xMin() + (r.width - w) * 0.5f;
  // Vertical placement follows the pivot, since the alignment setting covers only the horizontal:
  // a pivot at the top keeps the first line at the top edge.
  float y = po.y > 0.75f ? r.yMax() - h : po.y < 0.25f ? r.yMin() : r.yMin() + (r.height - h) * 0.5f;
  x = std::round(x);
  y = std::round(y);
  // Colour and gradient are already in the texture, so the vertices stay white and carry only the
  // fade.
  Color c(1, 1, 1, GetColor().a);
  g.Begin(t);
  g.AddRect(x, y, x + w, y + h, 0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height()), c, c);
}

}  // namespace engine
