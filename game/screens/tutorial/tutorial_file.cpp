/*
 * Turns tutorial records into bytes and back, and fills a row's empty step list from the
 * tutorial's own file when the steps are first asked for. GetSequenceDataList builds the path from
 * the UID, gets the bytes from the set source or else from the resource manager, parses them with
 * Read and moves the steps into the row. The source and the UIDs already tried share one state
 * object, which Reset replaces.
 */
#include "game/screens/tutorial/tutorial_file.h"

#include <fmt/format.h>

#include <set>

#include "engine/core/log.h"
#include "game/data/binary_stream.h"
#include "game/data/binary_table.h"
#include "game/data/other_categories.h"
#include "game/data/record_reflection.h"
#include "game/data/resource_manager.h"
#include "game/data/tag_categories.h"

namespace {

struct FileState {
  BFTutorialFile::Source source;
  // Files already tried (read, missing or refused): none is read twice in a run.
  std::set<uint32_t> tried;
};

FileState& State() {
  static FileState state;
  return state;
}

std::optional<std::vector<uint8_t>> LoadBytes(const std::string& path) {
  if (State().source.LoadBytes) return State().source.LoadBytes(path);
  std::shared_ptr<BFTextAsset> asset = BFResourceManager::LoadAs<BFTextAsset>(path);
  if (!asset) return std::nullopt;
  auto bytes = asset->Bytes();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::shared_ptr<BFTagStringTable> Strings() {
  if (State().source.StringTable) return State().source.StringTable();
  const BFStageFileSource& loaded = BFStageCategory::GetFileSource();
  return loaded.StringTable ? loaded.StringTable() : nullptr;
}

}  // namespace

// Leaves the tried UIDs as they are, so a tutorial already looked up is not read from the new
// source until Reset.
void BFTutorialFile::SetSource(Source source) { State().source = std::move(source); }

void BFTutorialFile::Reset() { State() = FileState(); }

std::string BFTutorialFile::ResourcePath(uint32_t uid) {
  return fmt::format("{}{}{}", BFTutorialData::ms_FilePath, BFTutorialData::ms_FileName, uid);
}

std::vector<uint8_t> BFTutorialFile::Write(const BFTutorialData& tutorial) {
  const BFTagClassInfo* info = BFTagMemberCache::Instance().GetClassInfo(&tutorial.GetTagType());
  if (info == nullptr) throw BFTagWriteError(fmt::format("tutorial {} has no member list", tutorial.UID));
  BFTagBinaryWriter writer;
  BFTagByteWriter stream;
  writer.WriteClassHeader(*info, stream);
  writer.WriteRecord(stream, tutorial);
  return stream.TakeBytes();
}

// Mirrors Write: the class header must be consumed before the record, or the record would start at
// the wrong byte.
std::shared_ptr<BFTutorialData> BFTutorialFile::Read(std::span<const uint8_t> bytes, const std::string& source,
                                                     const std::shared_ptr<BFTagStringTable>& strings) {
  BFTagBinaryReader reader;
  reader.StringTable = strings;
  BFTagByteReader stream(bytes, source);
  reader.ReadClassHeader(stream);
  auto tutorial = std::make_shared<BFTutorialData>();
  reader.ReadRecord(stream, *tutorial);
  if (stream.Remaining() != 0) stream.Fail("bytes after the tutorial record");
  return tutorial;
}

const BFTutorialFile::Steps& BFTutorialFile::GetSequenceDataList(BFTutorialData& tutorial) {
  // The UID is inserted before the file is opened, so a missing or refused file counts as tried
  // too. A row that has its own steps returns first and marks nothing.
  if (!tutorial.SequenceDataList.empty() || !State().tried.insert(tutorial.UID).second)
    return tutorial.SequenceDataList;
  const std::string path = ResourcePath(tutorial.UID);
  std::optional<std::vector<uint8_t>> bytes = LoadBytes(path);
  if (!bytes) return tutorial.SequenceDataList;
  try {
    std::shared_ptr<BFTutorialData> read = Read(*bytes, path, Strings());
    // Only the steps are taken over; the row's other fields keep their values, whatever the file's
    // record holds.
    tutorial.SequenceDataList = std::move(read->SequenceDataList);
  } catch (const std::exception& error) {
    engine::LogError("tutorial {}: its steps do not read, it runs without them: {}", tutorial.UID, error.what());
  }
  return tutorial.SequenceDataList;
}
