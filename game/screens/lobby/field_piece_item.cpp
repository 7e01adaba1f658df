/*
 * Fills a template-made row from values its caller has already worked out: Set writes the art,
 * text, bar and count in one go and keeps no copy of them. The part references are bound once on
 * the template, and Set skips any that are missing.
 */
#include "game/screens/lobby/field_piece_item.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/popups/popup_helper.h"
#include "game/toolkit/ui_template_file.h"

BFUIFieldContents_PieceItem* BFUIFieldContents_PieceItem::Create() {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  return copy ? copy->GetComponent<BFUIFieldContents_PieceItem>() : nullptr;
}

// The caller decides `complete`; it is not derived from the counts, so both must be passed in
// agreement.
void BFUIFieldContents_PieceItem::Set(const std::string& atlas, const std::string& sprite,
                                      const std::string& description, int32_t current, int32_t total, bool complete) {
  for (engine::Sprite* s : {m_IconSprite.Get(), m_ShadowSprite.Get()}) {
    if (s == nullptr) continue;
    s->SetAtlas(atlas);
    s->SetSpriteName(sprite);
    // The sizing follows the sprite, so it has to come after the atlas and the name are set.
    s->MakePixelPerfect();
  }
  // Both counts are cast to float because integer division would give 0 for every unfinished set:
  // 3 of 12 fills the bar to 0.25.
  if (engine::ProgressBar* bar = m_Slider.Get())
    bar->SetValue(total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f);
  if (engine::Label* label = m_SliderLabel.Get())
    label->SetText(BFPopupHelper::Format("{0} / {1}", {std::to_string(current), std::to_string(total)}));
  if (engine::Label* label = m_DescriptionLabel.Get()) label->SetText(description);
  // The count and the complete label take turns: exactly one is switched on, and both are set on
  // each call so a reused row can change back.
  BFObjectUtil::SetActive(m_CompleteLabel ? m_CompleteLabel->GetGameObject() : nullptr, complete);
  BFObjectUtil::SetActive(m_SliderLabel ? m_SliderLabel->GetGameObject() : nullptr, !complete);
}

// Scales the icon alone; the shadow keeps its size.
void BFUIFieldContents_PieceItem::SetIconScale(float scale) {
  if (engine::Sprite* icon = m_IconSprite.Get()) icon->GetTransform()->SetLocalScale({scale, scale, scale});
}

void BFUIFieldContents_PieceItem::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }
bool BFUIFieldContents_PieceItem::IsActive() const { return GetGameObject()->ActiveSelf(); }

// Position and scale are set afresh under the new parent, so nothing carries over from an earlier
// place. The rotation is left as it is.
void BFUIFieldContents_PieceItem::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalScale({1, 1, 1});
}

void BFUIFieldContents_PieceItem::RegisterTemplate() {
  static constexpr const char* kFile = "ui/lobby/piece_item.json";
  bf_widgets::RegisterUiTemplateFile(kFile, TemplatePath, [](engine::GameObject& root) {
    auto* row = root.AddComponent<BFUIFieldContents_PieceItem>();
    row->m_ShadowSprite = BFLobbyTemplates::PartComponent<engine::Sprite>(root, "Shadow", kFile);
    row->m_IconSprite = BFLobbyTemplates::PartComponent<engine::Sprite>(root, "Icon", kFile);
    row->m_DescriptionLabel = BFLobbyTemplates::PartComponent<engine::Label>(root, "Description", kFile);
    row->m_Slider = BFLobbyTemplates::PartComponent<engine::ProgressBar>(root, "Slider", kFile);
    row->m_SliderLabel = BFLobbyTemplates::PartComponent<engine::Label>(root, "Slider/Count", kFile);
    row->m_CompleteLabel = BFLobbyTemplates::PartComponent<engine::Label>(root, "Slider/Complete", kFile);
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
