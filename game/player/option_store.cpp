/*
 * Reads, writes and changes three device options, each kept as its own JSON text in the
 * preferences. The manager holds them in one optional store, which a setter loads if it is still
 * missing. A setter ignores an equal record; otherwise it replaces the record and saves all three.
 * Loading announces sound and push, while of the setters only the sound one notifies listeners.
 */
#include "game/player/option_store.h"

#include "engine/core/log.h"
#include "game/core/prefs.h"

namespace {

// The stored record; `needsSave` is set when the key is missing or its text is damaged, and the
// default is answered. A key holding an empty text reads as the all-zero record.
template <class T>
T LoadRecord(bool& needsSave) {
  const std::string key = BFOptionStore::Key<T>();
  if (!BFPrefs::HasKey(key)) {
    needsSave = true;
    return T::Defaults();
  }
  const std::string text = BFPrefs::GetString(key);
  // needsSave stays as it was. For push this record has both switches off, whereas Defaults() has
  // both on.
  if (text.empty()) return T{};
  T record{};
  if (engine::JsonResult r = engine::FromJson(text, record); !r) {
    engine::LogWarning("Option \"{}\" is damaged ({}); it starts from its default", T::ClassName, r.error);
    needsSave = true;
    return T::Defaults();
  }
  return record;
}

}  // namespace

BFOptionStore BFOptionStore::Load() {
  BFOptionStore store;
  bool needsSave = false;
  store.Sound = LoadRecord<BFSoundOptionData>(needsSave);
  store.Push = LoadRecord<BFPushOptionData>(needsSave);
  store.AppEvaluate = LoadRecord<BFAppEvaluateOptionData>(needsSave);
  // The three loads share one flag, so one damaged record rewrites all three.
  if (needsSave) Save(store);
  return store;
}

void BFOptionStore::Save(const BFOptionStore& store) {
  BFPrefs::SaveJson(Key<BFSoundOptionData>(), store.Sound);
  BFPrefs::SaveJson(Key<BFPushOptionData>(), store.Push);
  BFPrefs::SaveJson(Key<BFAppEvaluateOptionData>(), store.AppEvaluate);
  BFPrefs::Save();
}

void BFOptionManager::LoadOptions() {
  m_Store = BFOptionStore::Load();
  NotifyListeners(BFOptionType::Sound, m_Store->Sound);
  NotifyListeners(BFOptionType::Push, m_Store->Push);
}

void BFOptionManager::SetSoundOption(const BFSoundOptionData& record) {
  if (!m_Store) m_Store = BFOptionStore::Load();
  if (m_Store->Sound == record) return;
  m_Store->Sound = record;
  // Handlers receive a std::any holding BFSoundOptionData and must cast to exactly that type.
  NotifyListeners(BFOptionType::Sound, record);
  Save();
}

void BFOptionManager::SetPushOption(const BFPushOptionData& record) {
  if (!m_Store) m_Store = BFOptionStore::Load();
  if (m_Store->Push == record) return;
  m_Store->Push = record;
  Save();
}

void BFOptionManager::SetAppEvaluateOption(const BFAppEvaluateOptionData& record) {
  if (!m_Store) m_Store = BFOptionStore::Load();
  if (m_Store->AppEvaluate == record) return;
  m_Store->AppEvaluate = record;
  Save();
}

void BFOptionManager::AddListener(BFOptionType kind, OptionChangedHandler handler) {
  m_Listeners[kind].push_back(std::move(handler));
}

void BFOptionManager::NotifyListeners(BFOptionType kind, const std::any& value) {
  auto it = m_Listeners.find(kind);
  if (it == m_Listeners.end()) return;
  // A handler must not add a listener of the same kind, since growing the vector can invalidate
  // this loop's iterators.
  for (const auto& handler : it->second) handler(value);
}

void BFOptionManager::Save() {
  if (m_Store) BFOptionStore::Save(*m_Store);
}
