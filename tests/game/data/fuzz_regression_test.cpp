// Replays the table readers' fuzz seeds and every input the fuzzers once crashed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "tests/fuzz/table_reader_input.h"
#include "tests/fuzz/text_table_input.h"

namespace {

// Feeds each stored input to one reader and returns how many were read. Nothing is checked about
// the result: the test passes if the reader comes back, and a crash ends the run. A missing folder
// makes directory_iterator throw, which fails the test as well.
int Replay(const char* target, void (*read)(const uint8_t*, size_t)) {
  const std::filesystem::path fuzz = std::filesystem::path(VELMIRA_TEST_CONTENT_DIR).parent_path() / "tests" / "fuzz";
  int replayed = 0;
  engine::ScopedLogCapture quiet(engine::LogLevel::Error);
  for (const char* folder : {"corpus", "regressions"}) {
    for (const auto& entry : std::filesystem::directory_iterator(fuzz / folder / target)) {
      // Skips subfolders and dot files, which are not inputs.
      if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(entry.path().string());
      read(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  return replayed;
}

TEST(TableFuzzInputs, SeedsAndPastCrashersReadWithoutFault) {
  // Without the count, folders holding no inputs would pass unnoticed.
  EXPECT_GT(Replay("table_reader", ReadTableInput), 0);
  EXPECT_GT(Replay("text_table", ReadTextTableInput), 0);
}

}  // namespace
