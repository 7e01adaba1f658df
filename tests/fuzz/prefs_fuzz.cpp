// libFuzzer entry for the preferences file (built with -DVELMIRA_FUZZ=ON). Any file content must
// load without a fault (a damaged file is set aside); what a store saves must load again and
// save to the same bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefs.h"

namespace {

namespace fs = std::filesystem;

// One folder per process, in memory where the system has it (every input saves); removed when
// the fuzzer exits.
struct ScratchFolder {
  fs::path Path;
  ScratchFolder() {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    Path = base / ("velmira_prefs_fuzz_" + std::to_string(::getpid()));
    fs::create_directories(Path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(Path, ec);
  }
};

const fs::path& Folder() {
  static const ScratchFolder folder;
  return folder.Path;
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool muted = (engine::SetLogToStderr(false), true);
  (void)muted;
  const fs::path& folder = Folder();
  for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
  const fs::path file = folder / engine::Prefs::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  engine::Prefs prefs(file);
  (void)prefs.HasKey("VelmiraTranslate1");
  (void)prefs.GetString("");
  if (!prefs.Save()) return 0;  // a damaged file that could not be set aside blocks saving
  const std::string first = Slurp(file);
  engine::Prefs again(file);
  (void)again.HasKey("VelmiraTranslate1");
  if (!again.Save() || Slurp(file) != first) std::abort();
  return 0;
}
