#pragma once
// The file of one tutorial's steps, "Exteral Resources/Tag/Binary/Tutorial/Tutorial_<UID>": the
// record class header, then the whole tutorial record in the table set's binary encoding.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class BFTutorialData;
class BFTutorialSequenceData;
class BFTagStringTable;

class BFTutorialFile {
 public:
  using Steps = std::vector<std::shared_ptr<BFTutorialSequenceData>>;

  // Where the files come from. An empty member falls back to the resource manager's text
  // assets and to the string table of the loaded set.
  struct Source {
    std::function<std::optional<std::vector<uint8_t>>(const std::string& resourcePath)> LoadBytes;
    std::function<std::shared_ptr<BFTagStringTable>()> StringTable;
  };
  static void SetSource(Source source);
  // Also forgets which files were read or refused.
  static void Reset();

  static std::string ResourcePath(uint32_t uid);

  static std::vector<uint8_t> Write(const BFTutorialData& tutorial);
  // Throws BFTagReadError for bytes that do not hold one whole tutorial record. Dialog texts are
  // looked up in `strings` (when given) in its language at the time of reading.
  static std::shared_ptr<BFTutorialData> Read(std::span<const uint8_t> bytes, const std::string& source,
                                              const std::shared_ptr<BFTagStringTable>& strings);

  // The tutorial's steps: the row's own when it has any, else those of its file, read at most
  // once per run and kept in the row. A missing file gives no steps; so does a file that does not
  // read, which is logged the first time only, so a broken file cannot fail every frame.
  static const Steps& GetSequenceDataList(BFTutorialData& tutorial);
};
