#pragma once
// Beside a label: a text id whose text, in the current language, the label shows; translated
// when made, when the id is written, when enabled after a language change (or every time, when
// asked) and, for live labels, when the language changes while the game runs.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/language_type.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Label;
}

class BFUITextTranslation : public engine::Cloneable<BFUITextTranslation> {
 public:
  BFUITextTranslation() = default;
  BFUITextTranslation(const BFUITextTranslation& other);
  ~BFUITextTranslation() override;

  uint32_t TranslationUID() const { return m_TranslationUID; }
  void SetTranslationUID(uint32_t id);
  // The text last fetched for the label (none when the fetch gave nothing).
  const std::optional<std::string>& TranslationValue() const { return m_Value; }
  BFLanguageType Language() const { return m_Language; }
  void UpdateText();

  // Every live translation made for another language than the current one translates again.
  static void UpdateAllLive();

  uint32_t m_TranslationUID = 0;
  bool m_UpdateAtEnable = false;

 protected:
  void Awake() override;
  void OnEnable() override;
  VELMIRA_REFS(m_Label);

 private:
  engine::Ref<engine::Label> m_Label;
  std::optional<std::string> m_Value = std::string();
  BFLanguageType m_Language = BFLanguageType::Max_Count;
  bool m_Registered = false;
};

// A marker beside labels whose text code sets; no behaviour.
class BFUITextRuntimeTranslation : public engine::Cloneable<BFUITextRuntimeTranslation> {};
