#pragma once
// One fuzz input for the binary table reader. The first byte picks the file kind, the rest is
// the file. A broken file must end in BFTagReadError (or a null category); a file that reads
// must write back, and that copy must read and write to the same bytes again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/core/log.h"
#include "game/data/binary_table.h"
#include "game/data/sample_records.h"

inline void ReadTableInput(const uint8_t* data, size_t size) {
  static const bool registered = (RegisterSampleRecords(), true);
  (void)registered;
  if (size == 0) return;
  const uint8_t kind = data[0] % 5;
  std::span<const uint8_t> file(data + 1, size - 1);
  try {
    BFTagByteReader stream(file, "fuzz");
    BFTagBinaryReader reader;
    switch (kind) {
      case 0: {
        auto root = reader.ReadRoot(stream, BFLanguageType::ENG, 0);
        (void)root;
        break;
      }
      case 1:
      case 2: {
        auto strings = std::make_shared<BFTagStringTable>();
        strings->Init(BFLanguageType::KOR, kind == 2, 2);
        reader.ReadStrings(*strings, stream);
        if (kind == 2) {
          BFTagByteWriter out;
          if (!strings->WriteBinary(out)) std::abort();
        }
        break;
      }
      case 3: {
        auto category = reader.ReadCategory(stream);
        if (!category) break;
        auto root = std::make_unique<BFTagRoot>("fuzz");
        root->Init(BFLanguageType::ENG, false, 0);
        BFTagBinaryWriter writer;
        BFTagByteWriter first;
        writer.WriteCategory(*root, *category, first, 0);
        BFTagByteReader again(first.Bytes(), "fuzz copy");
        auto copy = reader.ReadCategory(again);
        if (!copy) std::abort();
        BFTagByteWriter second;
        writer.WriteCategory(*root, *copy, second, 0);
        if (first.Bytes() != second.Bytes()) std::abort();
        break;
      }
      default: {
        BFTagClassHeader header = reader.ReadClassHeader(stream);
        BFTagRecordPtr record = reader.CreateRecord(header.FullName);
        if (record) reader.ReadRecord(stream, *record);
        break;
      }
    }
  } catch (const BFTagReadError&) {
    // The expected end of a broken file.
  }
}
