#pragma once
// The one folder a fuzz target may write in: per process, in memory where the system has it
// (most inputs write a file), emptied for each input and removed when the fuzzer exits.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

class FuzzScratchFolder {
 public:
  explicit FuzzScratchFolder(std::string_view target) {
    namespace fs = std::filesystem;
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    m_Path = base / ("velmira_" + std::string(target) + "_fuzz_" + std::to_string(::getpid()));
    Empty();
  }
  ~FuzzScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
  }
  FuzzScratchFolder(const FuzzScratchFolder&) = delete;
  FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return m_Path; }
  // Leaves the folder there and empty, as before the first input.
  void Empty() const {
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
    std::filesystem::create_directories(m_Path);
  }

 private:
  std::filesystem::path m_Path;
};

// The file's bytes; empty when it cannot be read.
inline std::string SlurpFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
