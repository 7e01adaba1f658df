// libFuzzer entry for the resume snapshot decoder (built with -DVELMIRA_FUZZ=ON): any bytes
// either decode to a snapshot that encodes back to the same bytes, or are refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/stage/play_snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  // Build 0 and the build written in the input, so most inputs get past the build check.
  int32_t inputBuild = 0;
  if (size >= 8)
    inputBuild =
        static_cast<int32_t>(data[4] | (data[5] << 8) | (data[6] << 16) | (static_cast<uint32_t>(data[7]) << 24));
  for (const int32_t build : {0, inputBuild}) {
    const auto result = PlaySnapshotCodec::Decode(bytes, build);
    if (!result.Snapshot) continue;
    const std::vector<uint8_t> again = PlaySnapshotCodec::Encode(*result.Snapshot);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data)) std::abort();
  }
  return 0;
}
