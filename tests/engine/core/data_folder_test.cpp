/*
 * Tests how the data folder is chosen and created. Resolve picks a path from the explicit setting
 * or the environment without touching the disk, and Ensure also creates it. The setting is static
 * state that outlives a single call, so the fixture resets it around each test, and the tests work
 * with paths under a temporary folder.
 */
#include "engine/core/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "temp_folder.h"

using namespace engine;
using services_test::ScopedEnv;
using services_test::TempFolder;
namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { DataFolder::Reset(); }
  void TearDown() override { DataFolder::Reset(); }

  TempFolder m_Temp;
  ScopedEnv m_Env;
};

}  // namespace

TEST_F(DataFolderTest, SettingBeatsEnvironmentWhichBeatsXdgWhichBeatsHome) {
  const fs::path root = m_Temp.Path();
  struct Case {
    const char* name;
    // nullopt means not given: the setting is then never made and the variable is passed on as
    // unset. An empty string is a different input, with its own row below.
    std::optional<std::string> setting, velmira, xdg, home;
    fs::path expected;
  };
  // The setting and VELMIRA_DATA_DIR name the folder itself, while XDG_DATA_HOME and HOME name a
  // base that gets "velmira" or ".local/share/velmira" appended.
  const Case cases[] = {
      {"setting wins", (root / "set").string(), (root / "env").string(), (root / "xdg").string(),
       (root / "home").string(), root / "set"},
      {"VELMIRA_DATA_DIR next", std::nullopt, (root / "env").string(), (root / "xdg").string(),
       (root / "home").string(), root / "env"},
      {"empty VELMIRA_DATA_DIR is unset", std::nullopt, "", (root / "xdg").string(), (root / "home").string(),
       root / "xdg" / "velmira"},
      {"XDG_DATA_HOME next", std::nullopt, std::nullopt, (root / "xdg").string(), (root / "home").string(),
       root / "xdg" / "velmira"},
      {"relative XDG_DATA_HOME is ignored", std::nullopt, std::nullopt, "relative/xdg", (root / "home").string(),
       root / "home" / ".local" / "share" / "velmira"},
      {"home last", std::nullopt, std::nullopt, std::nullopt, (root / "home").string(),
       root / "home" / ".local" / "share" / "velmira"},
  };
  for (const Case& c : cases) {
    // Without this the setting from the first row would win in all the later ones.
    DataFolder::Reset();
    if (c.setting) DataFolder::SetSetting(*c.setting);
    m_Env.Set("VELMIRA_DATA_DIR", c.velmira);
    m_Env.Set("XDG_DATA_HOME", c.xdg);
    m_Env.Set("HOME", c.home);
    DataFolderResult r = DataFolder::Resolve();
    ASSERT_TRUE(r.Ok()) << c.name << ": " << r.error;
    EXPECT_EQ(r.path, c.expected) << c.name;
    EXPECT_FALSE(fs::exists(r.path)) << c.name << ": resolving must not create";
  }
}

TEST_F(DataFolderTest, EnsureCreatesTheFolderWithItsParents) {
  const fs::path target = m_Temp.Path() / "a" / "b" / "velmira";
  DataFolder::SetSetting(target);
  DataFolderResult r = DataFolder::Ensure();
  ASSERT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.path, target);
  EXPECT_TRUE(fs::is_directory(target));
  // The second call finds the folder already there and must still succeed.
  EXPECT_TRUE(DataFolder::Ensure().Ok()) << "an existing folder is fine";
}

TEST_F(DataFolderTest, RelativeSettingIsTakenFromTheWorkingFolderAtTheTime) {
  const fs::path before = fs::current_path();
  // The working folder is switched back before Resolve runs. A path made absolute that late would
  // land under the old folder, so the expected result holds only if SetSetting fixes it at once.
  fs::current_path(m_Temp.Path());
  DataFolder::SetSetting("saves");
  fs::current_path(before);
  EXPECT_EQ(DataFolder::Resolve().path, m_Temp.Path() / "saves");
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeGivesAClearError) {
  const fs::path blocker = m_Temp.Path() / "not-a-folder";
  services_test::WriteAll(blocker, "x");
  // A regular file blocks creation in two ways: as the parent of the wanted folder and as the
  // wanted path itself. Both must leave the path empty and name the target in the error.
  for (const fs::path& target : {blocker / "velmira", blocker}) {
    DataFolder::SetSetting(target);
    DataFolderResult r = DataFolder::Ensure();
    EXPECT_FALSE(r.Ok()) << target;
    EXPECT_TRUE(r.path.empty());
    EXPECT_NE(r.error.find(target.string()), std::string::npos) << r.error;
  }
}

TEST_F(DataFolderTest, ResetForgetsTheSetting) {
  // Gives Resolve a known fallback, so the result shows that the setting is gone and the
  // environment counts again.
  m_Env.Set("VELMIRA_DATA_DIR", (m_Temp.Path() / "env").string());
  DataFolder::SetSetting(m_Temp.Path() / "set");
  DataFolder::Reset();
  EXPECT_EQ(DataFolder::Resolve().path, m_Temp.Path() / "env");
}
