#include "game/screens/lobby/field_piece_item.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/translated_label.h"
#include "game/toolkit/widget_builders.h"

BFUIFieldContents_PieceItem* BFUIFieldContents_PieceItem::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_PieceItem>() : nullptr;
}

void BFUIFieldContents_PieceItem::Set(const std::string& atlas, const std::string& sprite,
                                      const std::string& description, int32_t current, int32_t total, bool complete) {
  for (engine::Sprite* s : {m_IconSprite.Get(), m_ShadowSprite.Get()}) {
    if (s == nullptr) continue;
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    s->MakePixelPerfect();
  }
  if (engine::ProgressBar* bar = m_Slider.Get())
    bar->SetValue(total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f);
  if (engine::Label* label = m_SliderLabel.Get())
    label->SetText(BFPopupHelper::Format("{0} / {1}", {std::to_string(current), std::to_string(total)}));
  if (engine::Label* label = m_DescriptionLabel.Get()) label->SetText(description);
  BFObjectUtil::SetActive(m_CompleteLabel ? m_CompleteLabel->GetGameObject() : nullptr, complete);
  BFObjectUtil::SetActive(m_SliderLabel ? m_SliderLabel->GetGameObject() : nullptr, !complete);
}

void BFUIFieldContents_PieceItem::SetIconScale(float scale) {
  if (engine::Sprite* icon = m_IconSprite.Get()) icon->GetTransform()->SetLocalScale({scale, scale, scale});
}

void BFUIFieldContents_PieceItem::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }
bool BFUIFieldContents_PieceItem::IsActive() const { return GetGameObject()->ActiveSelf(); }

void BFUIFieldContents_PieceItem::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
}

void BFUIFieldContents_PieceItem::RegisterTemplate() {
  engine::Resources::RegisterTemplate(TemplatePath, [](engine::GameObject& root) {
    using namespace bf_widgets;
    auto* row = root.AddComponent<BFUIFieldContents_PieceItem>();
    AddSprite(root, "panel_plain", Width, Height, 2, true);
    // The shadow is the icon's own picture, dark and a little down and right.
    engine::Sprite* shadow = SpriteChild(root, "Shadow", "white", 96, 96, 3, {-249, -6, 0});
    shadow->SetColor(engine::Color(0, 0, 0, 0.3f));
    row->m_ShadowSprite = shadow;
    row->m_IconSprite = SpriteChild(root, "Icon", "white", 96, 96, 4, {-255, 0, 0});
    const engine::Color ink(0.35f, 0.2f, 0.05f, 1);
    engine::Label* description = LabelChild(root, "Description", "", 22, 4, {-30, 30, 0}, ink);
    row->m_DescriptionLabel = description;
    engine::GameObject* bar = Child(root, "Slider", {-50, -24, 0});
    AddSprite(*bar, "bar_back", 300, 32, 4, true);
    // Grows from the bar's left end. The pivot moves the object, not its rectangle: the fill is
    // placed centred on the bar first, so its left edge meets the bar's.
    engine::Sprite* fill = SpriteChild(*bar, "Fill", "bar_fill", 292, 24, 5, {}, true);
    fill->SetPivot(engine::Pivot::Left);
    auto* slider = bar->AddComponent<engine::ProgressBar>();
    slider->SetForeground(fill);
    row->m_Slider = slider;
    row->m_SliderLabel = LabelChild(*bar, "Count", "", 24, 6, {}, engine::Color::White());
    row->m_CompleteLabel = Translated(LabelChild(*bar, "Complete", "", 24, 6, {}, engine::Color::White()),
                                      BFUIFieldContents_PieceItem::CompleteTextId);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
