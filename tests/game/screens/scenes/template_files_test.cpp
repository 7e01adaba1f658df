// Every template file under the content is read and built with the game's own components
// registered, so that a file naming a component, a text or a sprite field wrongly fails here and
// not in front of a player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "game/presentation/effects/effect_components.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/toolkit/boot_components.h"
#include "game/toolkit/ui_template_file.h"
#include "tests/support/devtools/game_screens_engine.h"

namespace {

TEST(TemplateFiles, EveryTemplateFileUnderTheContentBuildsWithTheGamesComponents) {
  velmira_testing::GameScreensEngine screens;
  BFLobbyTemplates::EnsureRegistered();
  BFRegisterEffectComponents();
  BFRegisterBootComponents();
  const std::filesystem::path content = VELMIRA_TEST_CONTENT_DIR;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content / "ui")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    ++files;
    const std::string path = std::filesystem::relative(entry.path(), content).generic_string();
    SCOPED_TRACE(path);
    std::string error;
    auto tree = bf_widgets::UiTemplateFile::Load(path, error);
    ASSERT_TRUE(tree) << error;
    engine::GameObject root("root");
    EXPECT_TRUE(tree->Build(root, &error)) << error;
    EXPECT_GT(root.GetTransform()->ChildCount() + root.ComponentCount(), 0u) << "an empty template";
  }
  EXPECT_GT(files, 0) << "no template file found under content/ui";
}

}  // namespace
