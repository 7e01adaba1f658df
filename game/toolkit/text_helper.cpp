#include "game/toolkit/text_helper.h"

#include "engine/core/log.h"
#include "engine/core/singleton_registry.h"
#include "game/core/singleton.h"
#include "game/data/tag_data_manager.h"

#include <stdexcept>
#include <unordered_set>

namespace {
std::shared_ptr<BFTagStringTable> Table() {
  BFTagDataManager* tables = BFSingleton<BFTagDataManager>::Instance();
  return tables ? tables->StringTable() : nullptr;
}

// Ids already reported as having no text, so that a label redrawn every frame logs once.
struct ReportedIds {
  std::unordered_set<uint32_t> ids;
};

void ReportMissing(uint32_t id, bool held) {
  if (!engine::SingletonRegistry::Get().Slot<ReportedIds>().ids.insert(id).second) return;
  if (held) {
    engine::LogWarning("text {} has no text in this language nor in English", id);
  } else {
    engine::LogWarning("text {} is missing from the string table", id);
  }
}
}  // namespace

std::optional<std::string> BFTextHelper::GetText(uint32_t id) {
  std::shared_ptr<BFTagStringTable> table = Table();
  if (!table) return std::nullopt;
  if (id == 0) return std::string();
  // A missing text shows as nothing rather than as a marker or an id; the log names the id.
  const bool held = table->ContainsId(id);
  std::optional<std::string> text = held ? table->GetText(id) : std::nullopt;
  if (!text || text->empty() || *text == BFTagStringTable::EmptyString) {
    ReportMissing(id, held);
    return std::string();
  }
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
