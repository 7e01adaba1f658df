#pragma once
// A fresh engine per test on the null sound backend, its content root holding the generated
// sounds (made once per run), the shipped sound table, the sound manager and a data folder of
// its own for the options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/sound_synth.h"
#include "engine/core/data_folder.h"
#include "engine/core/prefs.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/data/other_categories.h"
#include "game/data/record_reflection.h"
#include "game/data/table_tool.h"
#include "game/data/tag_root.h"
#include "game/presentation/sound/sound_manager.h"
#include "tests/support/engine_fixture.h"

namespace sound_test {

// Made once per test process and removed when it ends.
inline const std::filesystem::path& StandInSounds() {
  struct Made {
    std::filesystem::path root;
    Made() {
      std::ifstream in(std::filesystem::path(VELMIRA_TEST_CONTENT_DIR) / "audio/recipes.json", std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      std::string pattern = (std::filesystem::temp_directory_path() / "velmira-sound-XXXXXX").string();
      root = mkdtemp(pattern.data());
      std::string error;
      auto recipes = engine::ParseSoundRecipes(text.str(), &error);
      EXPECT_TRUE(recipes && engine::WriteSounds(*recipes, root, &error)) << error;
    }
    ~Made() {
      std::error_code ec;
      std::filesystem::remove_all(root, ec);
    }
  };
  static const Made made;
  return made.root;
}

// The sound table the game ships, read anew (players may change a row) from the text form of
// the table set: a set of its own in a scratch folder that lists only that category, so the
// large stage table stays unread.
inline std::shared_ptr<BFSoundCategory> ShippedSoundTable() {
  return
      [] {
        const std::filesystem::path tags =
            std::filesystem::path(VELMIRA_TEST_CONTENT_DIR) / "Assets/Exteral Resources/Tag";
        std::string pattern = (std::filesystem::temp_directory_path() / "velmira-sound-table-XXXXXX").string();
        const std::filesystem::path root = mkdtemp(pattern.data());
        std::filesystem::copy_file(tags / "TagRoot_SoundCategory.txt", root / "TagRoot_SoundCategory.txt");
        std::filesystem::copy_file(tags / "TagRoot_S.txt", root / "TagRoot_S.txt");
        std::ofstream(root / "TagRoot.txt")
            << "{\n\t\"Name\":\"TagRoot\"\n\t\"Version\":0\n\t\"CategoryCount\":1\n\t\"CategoryList\":\n\t{\n"
               "\t\t\"SoundCategory\"\n\t}\n}\n";
        BFTagTypeRegistry::Init();
        std::unique_ptr<BFTagRoot> set = BFTableTool::LoadTextSet((root / "TagRoot.txt").string());
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
        return std::dynamic_pointer_cast<BFSoundCategory>(set->GetCategory("SoundCategory"));
      }();
}

class SoundTest : public engine::testing::EngineTest {
 protected:
  SoundTest() {
    engine().GetResources().SetContentRoot(StandInSounds());
    std::string pattern = (std::filesystem::temp_directory_path() / "velmira-sound-data-XXXXXX").string();
    m_Data = mkdtemp(pattern.data());
    engine::DataFolder::SetSetting(m_Data);
    engine::Prefs::ResetCurrent();
    m_Null = engine::AudioSystem::Open(engine::AudioBackendKind::Null, 32).Null();
    BFTagTypeRegistry::Init();
    BFSingleton<BFSoundCategory>::SetInstance(ShippedSoundTable());
    m_Manager = BFSoundManager::Create();
    BFAppEnvironment::IsPaused = false;
  }
  ~SoundTest() override {
    m_Engine.reset();
    engine::Prefs::ResetCurrent();
    engine::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::remove_all(m_Data, ec);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine().Tick();
  }
  std::vector<engine::AudioRecord> Plays() const {
    std::vector<engine::AudioRecord> out;
    for (const auto& r : m_Null->Records())
      if (r.kind == engine::AudioRecord::Kind::Play) out.push_back(r);
    return out;
  }

  std::filesystem::path m_Data;
  engine::NullAudioBackend* m_Null = nullptr;
  BFSoundManager* m_Manager = nullptr;
};

}  // namespace sound_test
