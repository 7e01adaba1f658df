/*
 * Follows the property assets from their tuning files to the templates, to copies in the scene and
 * to the instances that readers get. The order matters: a test first writes its tuning files, then
 * UseContent points the engine at that folder and registers the templates, and only then are
 * templates looked up or copied. Templates are found through each asset's own path constant, and
 * the singleton holder keeps a separate live copy. The tests also cover broken or absent files,
 * use before registration, and tear-down.
 */
#include "game/data/property/property_templates.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "game/core/singleton.h"
#include "game/data/property/block_property_data.h"
#include "game/data/property/game_property_data.h"
#include "game/data/property/skill_property_data.h"
#include "tests/support/engine_fixture.h"

namespace {

// A content folder of its own per test, removed afterwards.
class TempContent {
 public:
  TempContent() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's suite and name are all in the path, so tests that run side by
    // side in separate processes do not touch each other's files.
    m_Root = std::filesystem::temp_directory_path() /
             ("velmira_content_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" + test->name());
    // Clears what an interrupted run with the same process id may have left, so a test that
    // expects a file to be absent really starts without it.
    std::filesystem::remove_all(m_Root);
    std::filesystem::create_directories(m_Root / "tuning");
  }
  ~TempContent() {
    std::error_code ignored;
    // The overload with an error code does not throw on a file system error, which matters because
    // an exception leaving a destructor ends the process.
    std::filesystem::remove_all(m_Root, ignored);
  }
  // The path is relative to the content root. An ofstream does not create folders, so the file has
  // to go in the root or in the "tuning" folder made by the constructor.
  void Write(const std::string& relative, std::string_view text) const { std::ofstream(m_Root / relative) << text; }
  const std::filesystem::path& Root() const { return m_Root; }

 private:
  std::filesystem::path m_Root;
};

class PropertyTemplates : public engine::testing::EngineTest {
 protected:
  // The root is set before registration so that the tuning files are looked for under it. Files a
  // test needs must be written before this call.
  void UseContent(const std::filesystem::path& root) {
    engine().GetResources().SetContentRoot(root);
    BFRegisterPropertyTemplates();
  }
  template <typename Asset>
  static Asset* TemplateAsset() {
    // Gives the asset on the template itself, not on a copy. The result is null both when no
    // template is registered under the path and when its object lacks the component.
    engine::GameObject* original = engine::Resources::Load(Asset::kTemplatePath);
    return original ? original->GetComponent<Asset>() : nullptr;
  }

  TempContent m_Content;
};

TEST_F(PropertyTemplates, EachPathGivesItsAssetWithTheDefaultsAndTheTuningFile) {
  m_Content.Write("tuning/game_property.json", R"({"m_GoldDivideCount": 4})");
  m_Content.Write("tuning/block_property.json", R"({"m_FrogMaxJumpSpeed": 1.25})");
  m_Content.Write("tuning/skill_property.json",
                  R"({"m_SkillDirectDelayTime": 0.5,
                      "m_SkillDirectDataList": [{"m_SkillDirectType": "BlockDestroyCross", "m_EndDelayTime": 0.25}]})");
  // Placed before UseContent so that complaints made during registration count towards the total
  // at the end.
  engine::ScopedLogCapture log;
  UseContent(m_Content.Root());

  auto* game = TemplateAsset<BFGamePropertyData>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->m_GoldDivideCount, 4);
  EXPECT_EQ(game->m_BlockFulldownStraightPowFactor, 1.9f) << "a key the file leaves out keeps its default";

  auto* block = TemplateAsset<BFBlockPropertyData>();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->m_FrogMaxJumpSpeed, 1.25f);
  // The block file does not mention this key, so it shows the default beside the changed jump
  // speed.
  EXPECT_EQ(block->m_FrogSpeedFactorPerJump, 1.1f);

  auto* skill = TemplateAsset<BFSkillPropertyData>();
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->m_SkillDirectDelayTime, 0.5f);
  EXPECT_EQ(skill->m_SkillRotationStartRotationFactor, 180.0f);
  // The file named the direction by its enum name; the lookup finds it by the enum value.
  const BFSkillDirectData* cross = skill->GetSkillDirectData(BFSkillDirectType::BlockDestroyCross);
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross->m_EndDelayTime, 0.25f);

  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(PropertyTemplates, MissingOrBrokenTuningFilesKeepTheDefaultsAndAreLogged) {
  m_Content.Write("tuning/game_property.json", R"({"m_GoldDivideCount": 4,)");  // cut short
  m_Content.Write("tuning/skill_property.json",
                  R"({"m_SkillDirectDelayTime": "soon", "m_SkillAutoMatchingMoveTime": 2})");
  // No block file at all.
  engine::ScopedLogCapture log;
  UseContent(m_Content.Root());

  auto* game = TemplateAsset<BFGamePropertyData>();
  ASSERT_NE(game, nullptr);
  // The value 4 stands before the cut, yet the default 10 remains: a file that does not parse
  // contributes nothing.
  EXPECT_EQ(game->m_GoldDivideCount, 10);
  EXPECT_TRUE(log.Contains("not valid JSON"));

  auto* block = TemplateAsset<BFBlockPropertyData>();
  // A missing file does not prevent the template from being registered; it comes with plain
  // defaults, and the log names the file.
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->m_FrogMaxJumpSpeed, 2.0f);
  EXPECT_TRUE(log.Contains("tuning/block_property.json"));

  auto* skill = TemplateAsset<BFSkillPropertyData>();
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->m_SkillDirectDelayTime, 0.3f);
  EXPECT_EQ(skill->m_SkillAutoMatchingMoveTime, 2.0f) << "the valid keys of a partly broken file still apply";
  EXPECT_TRUE(log.Contains("m_SkillDirectDelayTime keeps its value"));
}

TEST_F(PropertyTemplates, ShippedTuningFilesBuildWithoutComplaint) {
  engine::ScopedLogCapture log(engine::LogLevel::Warning);
  // Uses the shipped content in place of the temporary folder, which this test leaves without
  // tuning files.
  UseContent(VELMIRA_TEST_CONTENT_DIR);
  ASSERT_NE(TemplateAsset<BFGamePropertyData>(), nullptr);
  ASSERT_NE(TemplateAsset<BFBlockPropertyData>(), nullptr);
  ASSERT_NE(TemplateAsset<BFSkillPropertyData>(), nullptr);
  TemplateAsset<BFGamePropertyData>()->GetBoardCellColorInfo();  // warns when the list is empty
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().second;
}

TEST_F(PropertyTemplates, CreateCopiesTheTemplateIntoTheScene) {
  m_Content.Write("tuning/game_property.json", R"({"m_GoldDivideCount": 4})");
  UseContent(m_Content.Root());

  engine::GameObject* copy = BFGamePropertyData::Create();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->IsTemplate());
  auto* asset = copy->GetComponent<BFGamePropertyData>();
  ASSERT_NE(asset, nullptr);
  EXPECT_EQ(asset->m_GoldDivideCount, 4);
  // Changes the copy after it was made, then reads the template: 7 in one and still 4 in the
  // other.
  asset->m_GoldDivideCount = 7;
  EXPECT_EQ(TemplateAsset<BFGamePropertyData>()->m_GoldDivideCount, 4) << "the copy is independent of the template";

  for (engine::GameObject* other : {BFBlockPropertyData::Create(), BFSkillPropertyData::Create()}) {
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->IsTemplate());
  }
  EXPECT_NE(BFBlockPropertyData::Create()->GetComponent<BFBlockPropertyData>(), nullptr);
  EXPECT_NE(BFSkillPropertyData::Create()->GetComponent<BFSkillPropertyData>(), nullptr);
}

// UseContent is deliberately not called here, so no template is registered. Each Create then gives
// null, the log names the path it wanted, and the object count shows that no half-built object
// stays behind.
TEST_F(PropertyTemplates, CreateWithoutARegisteredTemplateGivesNone) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(BFGamePropertyData::Create(), nullptr);
  EXPECT_EQ(BFBlockPropertyData::Create(), nullptr);
  EXPECT_EQ(BFSkillPropertyData::Create(), nullptr);
  EXPECT_TRUE(log.Contains("Prefab/Common/GamePropertyData"));
  EXPECT_EQ(engine().CountObjects(), 0u);
}

TEST_F(PropertyTemplates, ReadersReachTheInstanceThroughTheSingletonHolder) {
  m_Content.Write("tuning/game_property.json", R"({"m_GoldDivideCount": 4})");
  m_Content.Write("tuning/skill_property.json", R"({"m_SkillDirectDelayTime": 0.5})");
  UseContent(m_Content.Root());
  EXPECT_EQ(BFSingleton<BFGamePropertyData>::Instance(), nullptr);
  // The static reader falls back to false while there is no instance, so it can be called before
  // start-up has finished.
  EXPECT_FALSE(BFGamePropertyData::GetDebugUIDeepLogMode());

  BFSingleton<BFGamePropertyData>::CreateFromTemplate(BFGamePropertyData::kTemplatePath, "GamePropertyData");
  BFGamePropertyData* game = BFSingleton<BFGamePropertyData>::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->m_GoldDivideCount, 4);
  EXPECT_NE(game, TemplateAsset<BFGamePropertyData>()) << "readers get the live copy, not the template";
  EXPECT_EQ(game->GetGameObject()->Name(), "GamePropertyData");
  // The holder puts its object in the kept scene and gives it the requested name. The second
  // route, through CreateOnObject, is checked for the same two effects.
  EXPECT_EQ(game->GetGameObject()->GetScene(), &engine().KeptScene());
  game->m_DebugUIDeepLogMode = true;
  // The static reader looks at the live instance, so a change to its field shows at once.
  EXPECT_TRUE(BFGamePropertyData::GetDebugUIDeepLogMode());

  // The start-up path: Create, then the holder takes the copy.
  BFSingleton<BFSkillPropertyData>::CreateOnObject(BFSkillPropertyData::Create(), "SkillPropertyData");
  BFSkillPropertyData* skill = BFSingleton<BFSkillPropertyData>::Instance();
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->m_SkillDirectDelayTime, 0.5f);
  EXPECT_EQ(skill->GetGameObject()->Name(), "SkillPropertyData");
  EXPECT_EQ(skill->GetGameObject()->GetScene(), &engine().KeptScene());

  BFSingleton<BFBlockPropertyData>::CreateOnObject(BFBlockPropertyData::Create(), "BlockPropertyData");
  ASSERT_NE(BFSingleton<BFBlockPropertyData>::Instance(), nullptr);
  EXPECT_EQ(BFSingleton<BFBlockPropertyData>::Instance()->m_FrogRoadColorTween, nullptr);

  // Tear-down: the holder destroys the instance with its object; readers then find none.
  BFSingleton<BFGamePropertyData>::DestroyInstance();
  EXPECT_EQ(BFSingleton<BFGamePropertyData>::Instance(), nullptr);
  // The flag was true on the destroyed instance; false here means the reader went back to its
  // fallback and kept no old value.
  EXPECT_FALSE(BFGamePropertyData::GetDebugUIDeepLogMode());
  // Each asset type has its own holder, so destroying one instance leaves the others in place.
  EXPECT_NE(BFSingleton<BFSkillPropertyData>::Instance(), nullptr);
}

}  // namespace
