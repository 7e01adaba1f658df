#pragma once
// One fuzz input for the text table form, read both as a category file and as a root file. A
// broken text must end in BFTagReadError (BFTagTextError) or give nothing; a text that reads
// must write, what is written must read back, and writing that again must give the same text.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "game/data/record_reflection.h"
#include "game/data/sample_records.h"
#include "game/data/text_table.h"

namespace text_table_fuzz {

// A sub-record left out of a body stays null, is written as an empty body and reads back as a
// new default record: the form holds no null sub-record. The tree is given that reading first,
// so that what is compared is the writer and the reader, not that one known difference.
inline void FillAbsentSubRecords(BFTagRecord& record, int depth = 0) {
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&record.GetTagType());
  if (info == nullptr || depth > BFTagTextReader::MaxNesting) return;
  for (const auto& member : info->Members()) {
    const BFTagFieldAttribute* attribute = member->Attribute();
    if (attribute == nullptr) continue;
    BFTagValue value = member->GetValue(record);
    if (attribute->Kind == BFTagFieldType::Class) {
      const BFTagRecordPtr* sub = value.Get<BFTagRecordPtr>();
      if (sub != nullptr && *sub) {
        FillAbsentSubRecords(**sub, depth + 1);
      } else if (attribute->MemberType != nullptr && attribute->MemberType->Create) {
        BFTagRecordPtr made = attribute->MemberType->Create();
        FillAbsentSubRecords(*made, depth + 1);
        member->SetValue(record, BFTagValue(std::move(made)));
      }
    } else if (const auto* list = value.Get<BFTagValue::List>()) {
      for (const BFTagValue& element : *list) {
        if (const auto* sub = element.Get<BFTagRecordPtr>(); sub != nullptr && *sub)
          FillAbsentSubRecords(**sub, depth + 1);
      }
    } else if (const auto* map = value.Get<BFTagValue::Map>()) {
      for (const auto& entry : *map) {
        if (const auto* sub = entry.second.Get<BFTagRecordPtr>(); sub != nullptr && *sub) {
          FillAbsentSubRecords(**sub, depth + 1);
        }
      }
    }
  }
}

// The writer's own text must read: anything else is a fault.
inline std::shared_ptr<BFTagCategory> ReadOwnText(const std::string& text) {
  BFTagTextReader reader;
  BFTagTextCursor cursor(text, "fuzz copy");
  std::shared_ptr<BFTagCategory> category;
  try {
    category = reader.ReadCategory(cursor);
  } catch (const BFTagReadError&) {
    std::abort();
  }
  if (!category || !reader.Problems.empty()) std::abort();
  return category;
}

inline void CheckCategory(const std::string& text) {
  BFTagTextReader reader;
  BFTagTextCursor cursor(text, "fuzz");
  std::shared_ptr<BFTagCategory> category;
  try {
    category = reader.ReadCategory(cursor);
  } catch (const BFTagReadError&) {
    return;
  }
  if (!category) return;
  FillAbsentSubRecords(*category);
  BFTagTextWriter writer;
  std::string first;
  try {
    first = writer.CategoryText(nullptr, *category);
  } catch (const BFTagWriteError&) {
    return;  // a value the form cannot hold is refused, not written wrong
  }
  std::shared_ptr<BFTagCategory> copy = ReadOwnText(first);
  if (BFTagTextWriter().CategoryText(nullptr, *copy) != first) std::abort();
}

inline void CheckRoot(const std::string& text) {
  BFTagTextReader reader;
  std::unique_ptr<BFTagRoot> root;
  try {
    root = reader.LoadSetFromText(text, BFLanguageType::ENG, false, 0, "fuzz");
  } catch (const BFTagReadError&) {
    return;
  }
  if (!root) return;
  std::string first;
  try {
    first = BFTagTextWriter().RootText(root.get());
  } catch (const BFTagWriteError&) {
    return;
  }
  std::unique_ptr<BFTagRoot> copy;
  try {
    copy = BFTagTextReader().LoadSetFromText(first, BFLanguageType::ENG, false, 0, "fuzz copy");
  } catch (const BFTagReadError&) {
    std::abort();
  }
  // The root text lists the categories the root holds; one read from its text alone holds none.
  if (!copy || copy->Name() != root->Name() || copy->Version() != root->Version() ||
      BFTagTextWriter().RootText(copy.get()) != first) {
    std::abort();
  }
}

}  // namespace text_table_fuzz

inline void ReadTextTableInput(const uint8_t* data, size_t size) {
  static const bool registered = (BFTagTypeRegistry::Init(), RegisterSampleRecords(), true);
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  text_table_fuzz::CheckCategory(text);
  text_table_fuzz::CheckRoot(text);
}
