/*
 * Sends a grey strength to sprites and remembers the last value sent. In both converters Start
 * sends unconditionally and sets m_HasMaterial, which lets Update begin comparing the public
 * m_Intensity with m_Applied. Attach does the work of Start straight away, so Update can take over
 * from it.
 */
#include "game/toolkit/gray_scale_converter.h"

#include "engine/core/math.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "game/core/object_util.h"

namespace {
void ApplyGrey(engine::Sprite& sprite, float intensity) { sprite.SetGreyStrength(intensity); }
}  // namespace

UIGrayScaleConverter* UIGrayScaleConverter::Attach(engine::Sprite& sprite, float intensity) {
  auto* converter = BFComponentUtil::GetOrAddComponent<UIGrayScaleConverter>(sprite.GetGameObject());
  converter->m_Sprite = engine::Ref<engine::Sprite>(&sprite);
  converter->m_Intensity = engine::Mathf::Clamp01(intensity);
  converter->m_HasMaterial = true;
  // Equal to m_Intensity from here on, so Update stays idle until someone writes a new intensity.
  converter->m_Applied = converter->m_Intensity;
  ApplyGrey(sprite, converter->m_Applied);
  return converter;
}

void UIGrayScaleConverter::Start() {
  engine::Sprite* sprite = m_Sprite.Get();
  if (!sprite) return;
  m_Applied = m_Intensity;
  m_HasMaterial = true;
  ApplyGrey(*sprite, m_Intensity);
}

void UIGrayScaleConverter::Update() {
  engine::Sprite* sprite = m_Sprite.Get();
  if (!sprite || !m_HasMaterial) return;
  m_Intensity = engine::Mathf::Clamp01(m_Intensity);
  engine::Panel* panel = sprite->GetPanel();
  // Without a panel m_Applied keeps its old value, so a change made meanwhile is still sent once
  // the sprite has one.
  if (m_Intensity == m_Applied || !panel) return;
  m_Applied = m_Intensity;
  ApplyGrey(*sprite, m_Applied);
}

void UIGrayScaleListConverter::Start() {
  std::vector<engine::Sprite*> found;
  BFComponentUtil::CollectComponentsRecursive<engine::Sprite>(GetGameObject(), found);
  // Gathered once: sprites added below the object later are not driven.
  m_Sprites.assign(found.begin(), found.end());
  m_Applied = m_Intensity;
  m_HasMaterial = true;
  for (engine::Sprite* sprite : found) ApplyGrey(*sprite, m_Intensity);
}

void UIGrayScaleListConverter::Update() {
  if (!m_HasMaterial || m_Sprites.empty()) return;
  m_Intensity = engine::Mathf::Clamp01(m_Intensity);
  if (m_Intensity == m_Applied) return;
  m_Applied = m_Intensity;
  for (const auto& ref : m_Sprites) {
    engine::Sprite* sprite = ref.Get();
    if (!sprite) continue;
    ApplyGrey(*sprite, m_Applied);
  }
}
