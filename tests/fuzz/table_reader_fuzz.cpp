// libFuzzer entry for the binary table reader (built with -DVELMIRA_FUZZ=ON).
#include <cstddef>
#include <cstdint>

#include "fuzz/table_reader_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = (engine::SetLogToStderr(false), true);  // warnings of broken files
  (void)muted;
  ReadTableInput(data, size);
  return 0;
}
