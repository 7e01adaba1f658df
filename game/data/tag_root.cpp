/*
 * Keeps the content of one table set: setting it up, clearing it, and finding, adding and removing
 * categories. Lookups by name scan the category list from the front, and AddCategory refuses a
 * name that is already held. Init clears through Release first, so a root can be initialised again
 * without old categories staying behind.
 */
#include "game/data/tag_root.h"

#include <algorithm>

bool BFTagRoot::Init(BFLanguageType language, bool editorMode, uint8_t group) {
  Release();
  if (!m_StringTable) m_StringTable = std::make_shared<BFTagStringTable>();
  m_StringTable->Init(language, editorMode, group);
  return true;
}

void BFTagRoot::Release() {
  if (m_StringTable) m_StringTable->Clear();
  for (auto& category : m_Categories) category->Release();
  m_Categories.clear();
}

std::shared_ptr<BFTagCategory> BFTagRoot::GetCategoryAt(int32_t index) const {
  if (index < 0 || index >= CategoryCount()) return nullptr;
  return m_Categories[static_cast<size_t>(index)];
}

std::shared_ptr<BFTagCategory> BFTagRoot::GetCategory(const std::string& name) const {
  for (const auto& category : m_Categories) {
    if (category->GetName() == name) return category;
  }
  return nullptr;
}

bool BFTagRoot::AddCategory(std::shared_ptr<BFTagCategory> category, bool countVersion) {
  if (!category || GetCategory(category->GetName())) return false;
  const std::string& name = category->GetName();
  // BFTagLoadSet works from a name list that is filled before its categories are added, so a
  // listed name must not be appended twice.
  if (std::find(m_CategoryNames.begin(), m_CategoryNames.end(), name) == m_CategoryNames.end()) {
    m_CategoryNames.push_back(name);
  }
  m_Categories.push_back(std::move(category));
  if (countVersion) {
    // Only bits 8 to 15 change: 0x0001FF02 becomes 0x00010002, with no carry into byte 2.
    uint32_t byte1 = ((m_Version >> 8) + 1) & 0xFF;
    m_Version = (m_Version & ~0xFF00u) | (byte1 << 8);
  }
  return true;
}

bool BFTagRoot::RemoveCategory(const std::string& name) {
  if (name.empty()) return false;
  for (auto it = m_Categories.begin(); it != m_Categories.end(); ++it) {
    if ((*it)->GetName() == name) {
      (*it)->Release();
      m_Categories.erase(it);
      return true;
    }
  }
  return false;
}
