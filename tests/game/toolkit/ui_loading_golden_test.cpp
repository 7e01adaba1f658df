// Each kind of loading picture drawn offscreen, its bar at the rate of the load.
#include <memory>
#include <string>

#include "engine/ui/ui_setup.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/data/content_records.h"
#include "game/data/tag_categories.h"
#include "game/toolkit/ui_loading.h"
#include "tests/engine/render/golden.h"
#include "tests/engine/ui/ui_scene.h"

namespace {

class LoadingGolden : public engine::testing::UiScene {};

// Four loading types are shown in turn on one screen, with the bar at 0.25, 0.5, 0.75 and 1. Every
// picture is compared twice with the same golden image, without and with the cover.
TEST_F(LoadingGolden, EachLoadingTypeShowsItsPictureAndBar) {
  // The pictures are laid out for the design size; the root shows it at half scale.
  m_Root->GetComponent<engine::UIRoot>()->SetManualSize(720, 1280);
  // Applies the new size straight away, so the screen is created under a root that already has its
  // final scale.
  m_Root->GetComponent<engine::UIRoot>()->UpdateScale();
  auto table = std::make_shared<BFLoadingCategory>();
  const std::pair<BFLoadingType, const char*> groups[] = {
      {BFLoadingType::FieldToSingle, "Prefab/UI/Loading/Loading_FieldToSingle"},
      {BFLoadingType::SingleToField, "Prefab/UI/Loading/Loading_SingleToField"}};
  // Two of the four types get a prefab path from this table. Logo and Intro have no entry here and
  // must still produce a picture.
  for (auto [type, prefab] : groups) {
    auto group = std::make_shared<BFLoadingGroupData>();
    auto record = std::make_shared<BFLoadingData>();
    record->LoadingPrefab = prefab;
    group->LoadingDataList.push_back(record);
    table->Datas[static_cast<int32_t>(type)] = group;
  }
  // The table and the templates are put in place before the screen is created and asked for a
  // picture.
  BFSingleton<BFLoadingCategory>::SetInstance(table);
  BFAppEnvironment::AppVersion = "1.0.0";
  BFUILoading::RegisterTemplates();
  BFUILoading* screen = BFUILoading::Create();
  ASSERT_TRUE(screen);
  screen->SetParent(m_Root->GetTransform());
  screen->SetRuntimeLoadingActive(true);
  screen->SetPreLoadingActive(false);

  const struct {
    BFLoadingType type;
    float rate;
    const char* name;
  } shots[] = {{BFLoadingType::Logo, 0.25f, "loading_logo"},
               {BFLoadingType::Intro, 0.5f, "loading_intro"},
               {BFLoadingType::FieldToSingle, 0.75f, "loading_field_to_single"},
               {BFLoadingType::SingleToField, 1.0f, "loading_single_to_field"}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.name);
    // Going through None first makes every shot a real change of type from the same starting
    // state.
    screen->SetLoadingType(BFLoadingType::None);
    screen->SetLoadingType(shot.type);
    ASSERT_TRUE(screen->Picture());
    screen->SetLoadingProgress(shot.rate);
    // Done inside the loop because the picture's objects come with the type; the layer has to be
    // set on them before the frames are drawn.
    engine::SetLayerRecursive(m_Root, engine::kUiLayer);
    Frame(2);
    EXPECT_TRUE(
        engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), shot.name));
    // The switch's cover stays on while the next scene loads; the picture draws over it.
    screen->SetPreLoadingActive(true);
    Frame(2);
    EXPECT_TRUE(
        engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), shot.name))
        << "the cover hides the picture";
    // Takes the cover off again, so that the next type's first comparison is made without it.
    screen->SetPreLoadingActive(false);
  }
}

}  // namespace
