#include "game/toolkit/text_helper.h"

#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {
std::shared_ptr<BFTagStringTable> Table() {
  BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  return tables ? tables->StringTable() : nullptr;
}
}  // namespace

std::optional<std::string> BFTextHelper::GetText(uint32_t id) {
  std::shared_ptr<BFTagStringTable> table = Table();
  if (!table) return std::nullopt;
  if (id == 0) return std::string();
  if (!table->ContainsId(id)) return std::string(BFTagStringTable::EmptyString);
  std::optional<std::string> text = table->GetText(id);
  // Held but untranslated: the id shows which text is missing.
  if (!text || text->empty()) return fmt::format("{} {}", BFTagStringTable::EmptyString, id);
  return text;
}

void BFTextHelper::SetText(uint32_t id, std::string text) {
  std::shared_ptr<BFTagStringTable> table = Table();
  if (!table || id == 0) return;
  table->SetText(id, std::move(text));
}

uint32_t BFTextHelper::AddText(std::string text) {
  std::shared_ptr<BFTagStringTable> table = Table();
  if (!table) return 0;
  try {
    uint32_t id = table->NewTextId();
    table->SetText(id, std::move(text));
    return table->ContainsId(id) ? id : 0;
  } catch (const std::exception&) {  // not the editing form, or the id group is used up
    return 0;
  }
}

void BFTextHelper::RemoveText(uint32_t id) {
  if (std::shared_ptr<BFTagStringTable> table = Table()) table->RemoveText(id);
}
