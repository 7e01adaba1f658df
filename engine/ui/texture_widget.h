#pragma once
// A widget that shows a whole texture (or a part of it, by a normalised UV rectangle).
#include "engine/ui/widget.h"

#include <memory>

namespace engine {

class Texture;

class TextureWidget : public Cloneable<TextureWidget, Widget> {
 public:
  const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
  void SetTexture(std::shared_ptr<Texture> t) { m_Texture = std::move(t); }
  // x, y, width, height in 0..1 of the texture, from its bottom-left corner.
  Rect UvRect() const { return m_Uv; }
  void SetUvRect(Rect r) { m_Uv = r; }

  void MakePixelPerfect() override;
  void OnFill(WidgetGeometry& geometry) override;

 private:
  std::shared_ptr<Texture> m_Texture;
  Rect m_Uv{0, 0, 1, 1};
};

}  // namespace engine
