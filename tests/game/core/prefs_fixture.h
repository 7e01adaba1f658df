#pragma once
// A preference store in a throwaway data folder, and a way to see it as the next start would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "game/core/time_util.h"

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-core-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Folder = pattern;
    engine::DataFolder::SetSetting(m_Folder);
    engine::Prefs::ResetCurrent();
  }
  void TearDown() override {
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    BFTimeUtil::ResetWallClock();
    std::error_code ec;
    std::filesystem::remove_all(m_Folder, ec);
  }

  // Drops what was not saved and reads the store back from the disk.
  static engine::Prefs& Reload() {
    engine::Prefs::ResetCurrent();
    return engine::Prefs::Current();
  }

  std::filesystem::path m_Folder;
};
