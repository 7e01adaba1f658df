#pragma once
// A content folder of its own per test, an engine that reads resources from it, and helpers that
// write small table sets into it in either form and run the asynchronous load frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/data/binary_table.h"
#include "game/data/other_categories.h"
#include "game/data/resource_manager.h"
#include "game/data/tag_categories.h"
#include "game/data/tag_data_manager.h"
#include "game/data/text_table.h"
#include "tests/support/engine_fixture.h"

namespace manager_test {

inline constexpr uint32_t kNameText = 1 + (2u << 8);  // group 1, counter 2
inline constexpr uint32_t kDecoText = 1 + (3u << 8);  // a text nested two records deep

class ManagerTest : public engine::testing::EngineTest {
 public:
  // A set in editor mode with the texts in Korean and English.
  static std::unique_ptr<BFTagRoot> NewRoot() {
    auto root = std::make_unique<BFTagRoot>("TagRoot");
    root->Init(BFLanguageType::ENG, true, 0);
    auto& table = *root->StringTable();
    table.SetText(BFLanguageType::KOR, kNameText, "골드");
    table.SetText(BFLanguageType::ENG, kNameText, "Gold");
    table.SetText(BFLanguageType::KOR, kDecoText, "새 식탁");
    table.SetText(BFLanguageType::ENG, kDecoText, "A new table");
    return root;
  }

 protected:
  ManagerTest() {
    BFTagTypeRegistry::Init();
    BFResourceManager::Reset();
    GameConstants::ResetDerivedIds();
    m_Base =
        std::filesystem::path(::testing::TempDir()) / ("velmira_tabman_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    m_Content = m_Base / "content";
    std::filesystem::create_directories(m_Content);
    engine().GetResources().SetContentRoot(m_Content);
    BFResourceManager::Init();
  }
  ~ManagerTest() override {
    BFStageCategory::ResetFileSource();
    BFResourceManager::Reset();
    GameConstants::ResetDerivedIds();
    std::filesystem::remove_all(m_Base);
  }

  std::filesystem::path BinaryFolder() const { return m_Content / "Exteral Resources/Tag/Binary"; }
  std::filesystem::path TextFolder() const { return m_Content / "Assets/Exteral Resources/Tag"; }

  void WriteBinary(const BFTagRoot& root) {
    std::filesystem::create_directories(BinaryFolder());
    BFTagBinaryWriter writer;
    ASSERT_TRUE(writer.WriteSet(&root, (BinaryFolder() / "TagRoot").string(), 1));
  }
  void WriteText(const BFTagRoot& root) {
    std::filesystem::create_directories(TextFolder());
    BFTagTextWriter writer;
    ASSERT_TRUE(writer.WriteSet(&root, (TextFolder() / "TagRoot.txt").string(), 0));
  }
  static std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Runs the load functions one after the other, as the scene load process does; the first
  // step runs at once, the rest as the test ticks the engine.
  static engine::Routine RunAll(BFSceneLoadFunctionList list) {
    for (int i = 0; i < list.Count(); ++i) {
      SceneLoadFunction call = *list.Get(i);
      co_await call.Function(call.Args);
    }
  }
  void StartAsync(BFTagDataManager& manager, BFLanguageType language = BFLanguageType::ENG) {
    manager.SetDoneSteps(0);
    manager.PrepareBinaryTagRoot(BFTagDataManager::BinaryRootPath, language, false, 0);
    BFSceneLoadFunctionList list;
    manager.LoadTagRootAsync(BFTagDataManager::BinaryRootPath, language, 0, list);
    ASSERT_EQ(list.Count(), 2);
    m_Host = engine::GameObject::Create("host")->AddComponent<engine::testing::Plain>();
    m_Host->StartRoutine(RunAll(std::move(list)));
  }

  std::filesystem::path m_Base;
  std::filesystem::path m_Content;
  engine::testing::Plain* m_Host = nullptr;
};

}  // namespace manager_test
