#include "game/toolkit/ui_text_translation.h"

#include "engine/core/singleton_registry.h"
#include "engine/ui/label.h"
#include "game/core/app_environment.h"
#include "game/toolkit/text_helper.h"

#include <algorithm>
#include <vector>

namespace {
// The translations of live objects, for a language change while they live.
struct LiveTranslations {
  std::vector<BFUITextTranslation*> list;
};
LiveTranslations& Live() { return engine::SingletonRegistry::Get().Slot<LiveTranslations>(); }
}  // namespace

BFUITextTranslation::BFUITextTranslation(const BFUITextTranslation& other)
    : Cloneable(other),
      m_TranslationUID(other.m_TranslationUID),
      m_UpdateAtEnable(other.m_UpdateAtEnable),
      m_Label(other.m_Label),
      m_Value(other.m_Value),
      m_Language(other.m_Language) {}

BFUITextTranslation::~BFUITextTranslation() {
  // Past the engine's tear-down the registry is empty: nothing is made again here.
  if (!m_Registered) return;
  if (auto* live = engine::SingletonRegistry::Get().FindSlot<LiveTranslations>()) std::erase(live->list, this);
}

void BFUITextTranslation::Awake() {
  if (!m_Registered) {
    Live().list.push_back(this);
    m_Registered = true;
  }
  UpdateText();
}

void BFUITextTranslation::OnEnable() {
  if (m_Language != BFAppEnvironment::CurrentLanguage() || m_UpdateAtEnable) UpdateText();
}

void BFUITextTranslation::SetTranslationUID(uint32_t id) {
  m_TranslationUID = id;
  UpdateText();
}

void BFUITextTranslation::UpdateText() {
  if (!m_Label) m_Label = GetComponent<engine::Label>();
  if (engine::Label* label = m_Label.Get()) {
    if (m_TranslationUID != 0) {
      m_Value = BFTextHelper::GetText(m_TranslationUID);
      if (m_Value) label->SetText(*m_Value);  // nothing yet: the designed text stays
    } else {
      label->SetText(std::string());
      m_Value = std::string();
    }
  }
  m_Language = BFAppEnvironment::CurrentLanguage();
}

void BFUITextTranslation::UpdateAllLive() {
  // A copy: a translation may make or destroy objects through the label's listeners.
  std::vector<BFUITextTranslation*> live = Live().list;
  for (BFUITextTranslation* t : live)
    if (std::find(Live().list.begin(), Live().list.end(), t) != Live().list.end() && !t->IsDestroyed() &&
        t->m_Language != BFAppEnvironment::CurrentLanguage())
      t->UpdateText();
}
