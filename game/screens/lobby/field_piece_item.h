#pragma once
// A progress row for one kind of collected piece: its icon over a shadow, a line of text, a bar
// with "current / total" while the set is incomplete and the complete label once it is whole.
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Label;
class ProgressBar;
class Sprite;
}  // namespace engine

class BFUIFieldContents_PieceItem : public engine::Cloneable<BFUIFieldContents_PieceItem> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldContents_PieceItem";
  static constexpr uint32_t CompleteTextId = 1316003;

  static BFUIFieldContents_PieceItem* Create();
  static void RegisterTemplate();

  // A total of 0 or less shows an empty bar (nothing to divide by).
  void Set(const std::string& atlas, const std::string& sprite, const std::string& description, int32_t current,
           int32_t total, bool complete);
  void SetIconScale(float scale);
  void SetActive(bool active);
  bool IsActive() const;
  void SetParent(engine::Transform* parent);

  engine::Ref<engine::Sprite> m_IconSprite;
  engine::Ref<engine::Sprite> m_ShadowSprite;
  engine::Ref<engine::Label> m_DescriptionLabel;
  engine::Ref<engine::ProgressBar> m_Slider;
  engine::Ref<engine::Label> m_SliderLabel;
  engine::Ref<engine::Label> m_CompleteLabel;

 protected:
  VELMIRA_REFS(m_IconSprite, m_ShadowSprite, m_DescriptionLabel, m_Slider, m_SliderLabel, m_CompleteLabel);
};
