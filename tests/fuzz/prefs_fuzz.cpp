// libFuzzer entry for the preferences file (built with -DVELMIRA_FUZZ=ON). Any file content must
// load without a fault (a damaged file is set aside); what a store saves must load again and
// save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"
#include "fuzz/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const FuzzScratchFolder& Folder() {
  static const FuzzScratchFolder folder("prefs");
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = (engine::SetLogToStderr(false), true);
  (void)muted;
  Folder().Empty();
  const fs::path file = Folder().Path() / engine::Prefs::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::Prefs prefs(file);
  (void)prefs.HasKey("VelmiraTranslate1");
  (void)prefs.GetString("");
  if (!prefs.Save()) return 0;  // a damaged file that could not be set aside blocks saving
  const std::string first = SlurpFile(file);
  engine::Prefs again(file);
  (void)again.HasKey("VelmiraTranslate1");
  if (!again.Save() || SlurpFile(file) != first) std::abort();
  return 0;
}
