// Replays the table reader's fuzz seeds and every input the fuzzer once crashed on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "fuzz/table_reader_input.h"

namespace {

TEST(TableReaderFuzzInputs, SeedsAndPastCrashersReadWithoutFault) {
  const std::filesystem::path fuzz = std::filesystem::path(VELMIRA_TEST_CONTENT_DIR).parent_path() / "tests" / "fuzz";
  int replayed = 0;
  engine::ScopedLogCapture quiet(engine::LogLevel::Error);
  for (const char* folder : {"corpus/table_reader", "regressions/table_reader"}) {
    for (const auto& entry : std::filesystem::directory_iterator(fuzz / folder)) {
      if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      SCOPED_TRACE(entry.path().string());
      ReadTableInput(bytes.data(), bytes.size());
      ++replayed;
    }
  }
  EXPECT_GT(replayed, 0);
}

}  // namespace
