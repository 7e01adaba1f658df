#pragma once
// One loaded table set: its name and version, its string table and its categories.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/data/string_table.h"
#include "game/data/tag_category.h"

class BFTagRoot {
 public:
  explicit BFTagRoot(std::string name = {}) : m_Name(std::move(name)) {}

  // Releases the content, initialises the string table; true.
  bool Init(BFLanguageType language, bool editorMode, uint8_t group);
  void Release();

  int32_t CategoryCount() const { return static_cast<int32_t>(m_Categories.size()); }
  std::shared_ptr<BFTagCategory> GetCategoryAt(int32_t index) const;
  std::shared_ptr<BFTagCategory> GetCategory(const std::string& name) const;
  // False for none or a name already present. With countVersion, byte 1 of Version grows by one
  // (wrapping within the byte).
  bool AddCategory(std::shared_ptr<BFTagCategory> category, bool countVersion);
  bool RemoveCategory(const std::string& name);

  const std::string& Name() const { return m_Name; }
  uint32_t Version() const { return m_Version; }
  void SetVersion(uint32_t version) { m_Version = version; }
  const std::shared_ptr<BFTagStringTable>& StringTable() const { return m_StringTable; }
  const std::vector<std::shared_ptr<BFTagCategory>>& Categories() const { return m_Categories; }
  std::vector<std::string>& CategoryNames() { return m_CategoryNames; }
  const std::vector<std::string>& CategoryNames() const { return m_CategoryNames; }

 private:
  uint32_t m_Version = 0;
  std::shared_ptr<BFTagStringTable> m_StringTable = std::make_shared<BFTagStringTable>();
  std::vector<std::shared_ptr<BFTagCategory>> m_Categories;
  std::vector<std::string> m_CategoryNames;
  std::string m_Name;
};
