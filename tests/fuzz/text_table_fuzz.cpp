// libFuzzer entry for the text table form (built with -DVELMIRA_FUZZ=ON).
#include <cstddef>
#include <cstdint>

#include "engine/core/log.h"
#include "fuzz/text_table_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = (engine::SetLogToStderr(false), true);  // warnings of broken files
  (void)muted;
  ReadTextTableInput(data, size);
  return 0;
}
