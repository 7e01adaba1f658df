/*
 * Draws a texture, or the part of it inside a UV rectangle, stretched over the widget's rectangle.
 */
#include "engine/ui/texture_widget.h"

#include "engine/render/texture.h"
#include "engine/ui/ui_draw.h"

namespace engine {

void TextureWidget::MakePixelPerfect() {
  if (!m_Texture) return;
  SetDimensions(Mathf::RoundToInt(m_Texture->Width() * m_Uv.width),
                Mathf::RoundToInt(m_Texture->Height() * m_Uv.height));
}

void TextureWidget::OnFill(WidgetGeometry& g) {
  Rect r = LocalRect();
  Color c = GetColor();
  const Texture* t = m_Texture.get();
  if (!t || t->Width() == 0) t = Texture::Placeholder().get();
  float tw = static_cast<float>(t->Width()), th = static_cast<float>(t->Height());
  g.Begin(t);
  // UVs count from the bottom and AddRect's texture pixels from the top: m_Uv {0, 0.5, 1, 0.5} on
  // a 100-pixel-high texture gives rows 0 to 50.
  g.AddRect(r.xMin(), r.yMin(), r.xMax(), r.yMax(), m_Uv.xMin() * tw, (1 - m_Uv.yMax()) * th, m_Uv.xMax() * tw,
            (1 - m_Uv.yMin()) * th, c, c);
}

}  // namespace engine
