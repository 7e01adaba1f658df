/*
 * Gives a label its text by id, the shared font and a translation component that holds the same
 * id. The caption variant finds the button's label child and hands it on; both return their
 * argument so calls can be chained.
 */
#include "game/toolkit/translated_label.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_font.h"
#include "game/core/object_util.h"
#include "game/core/util.h"
#include "game/toolkit/font_switcher.h"
#include "game/toolkit/ui_text_translation.h"

namespace bf_widgets {

engine::Label* Translated(engine::Label* label, uint32_t textId) {
  if (!label) return nullptr;
  // The designed text until a string table answers (or when none is loaded).
  label->SetText(BFUtil::Text(textId));
  label->SetFontObject(engine::UIFont::Load(BFFontSwitcher::CommonFontPath));
  label->GetGameObject()->AddComponent<BFUITextTranslation>()->m_TranslationUID = textId;
  return label;
}

engine::Button* TranslatedCaption(engine::Button* button, uint32_t textId) {
  // A button without such a child comes back unchanged, because Translated accepts a null label.
  if (button)
    Translated(BFComponentUtil::GetComponentInChildNamed<engine::Label>(button->GetGameObject(), "Label"), textId);
  return button;
}

}  // namespace bf_widgets
