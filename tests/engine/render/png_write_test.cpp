// The PNG writer reports every write that does not reach the file, with the path: a file it
// cannot create, and a write the device refuses (a full disk), which SDL's file stream loses.
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test an 8x4 image of one colour and a folder of its own. The process id and test name
// in the folder's name keep tests that run at the same time apart.
class PngWrite : public ::testing::Test {
 protected:
  PngWrite() {
    m_Folder = fs::path(::testing::TempDir()) / ("velmira_png_" + std::to_string(::getpid()) + "_" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_Folder);
    m_Image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(m_Image, nullptr, 0xFF336699u);
  }
  ~PngWrite() override {
    SDL_FreeSurface(m_Image);
    // The calls that take an error code do not throw on failure, which matters in a destructor: a
    // folder that cannot be removed must not end the test program.
    std::error_code ec;
    fs::permissions(m_Folder, fs::perms::owner_all, ec);
    fs::remove_all(m_Folder, ec);
  }
  fs::path m_Folder;
  SDL_Surface* m_Image = nullptr;
};

TEST_F(PngWrite, AWrittenFileReadsBackAsTheImage) {
  const fs::path file = m_Folder / "frame.png";
  std::string error;
  ASSERT_TRUE(SavePng(m_Image, file, &error)) << error;
  SDL_Surface* back = IMG_Load(file.c_str());
  ASSERT_NE(back, nullptr) << IMG_GetError();
  EXPECT_EQ(back->w, 8);
  EXPECT_EQ(back->h, 4);
  SDL_FreeSurface(back);
}

TEST_F(PngWrite, AFailedWriteIsAnErrorWithThePath) {
  fs::create_directory(m_Folder / "folder.png");
  fs::create_directory(m_Folder / "locked");
  // Read and execute without write: the folder can still be entered, but no file can be created in
  // it.
  fs::permissions(m_Folder / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  struct Case {
    const char* what;
    fs::path file;
    const char* reason;
  };
  // The reasons are the system's own error texts. /dev/full can be opened but refuses the data
  // with "No space left on device", so that case tests the write and not the opening.
  const Case cases[] = {
      {"a folder in place of the file", m_Folder / "folder.png", "Is a directory"},
      {"a missing folder", m_Folder / "folder.png" / "x" / "frame.png", "No such file or directory"},
      {"a full disk", "/dev/full", "No space left on device"},
      {"a read-only folder", m_Folder / "locked" / "frame.png", "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whoever may write anywhere (root) is not stopped by a folder's permissions.
    if (std::string(c.reason) == "Permission denied" && ::geteuid() == 0) continue;
    if (c.file == "/dev/full" && !fs::exists(c.file)) continue;
    std::string error;
    EXPECT_FALSE(SavePng(m_Image, c.file, &error));
    // A result of 0 from rfind with position 0 means the message starts with this text, path
    // included.
    EXPECT_EQ(error.rfind("cannot write the PNG " + c.file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  std::string error;
  // A null image must be reported as an error that names the file, not dereferenced.
  EXPECT_FALSE(SavePng(nullptr, m_Folder / "none.png", &error));
  EXPECT_NE(error.find("none.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine
