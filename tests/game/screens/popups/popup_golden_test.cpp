// The general popups as a player sees them, drawn offscreen over a plain screen.
#include "engine/ui/sprite.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/screens/popups/popup_helper.h"
#include "tests/engine/render/golden.h"
#include "tests/support/screens/popup_scene.h"

namespace {

// Draws popups through the base scene's manager over a flat backdrop and compares whole frames
// with stored pictures. Each test shows a popup, lets time pass so that its opening has played,
// takes the picture by name and closes everything before the next one.
class PopupGolden : public velmira_testing::PopupScene {
 public:
  PopupGolden() {
    // A backdrop standing in for the screen below.
    engine::GameObject* back = Child("Backdrop");
    engine::Sprite* s = AddSprite(back, "white", 720, 1280);
    s->SetColor(engine::Color(0.25f, 0.45f, 0.6f, 1));
    // The base scene made the popup layer before this backdrop, so the layer is moved behind it in
    // sibling order to stay the later of the two.
    m_Layer->GetTransform()->SetAsLastSibling();
  }
  ::testing::AssertionResult Shot(const char* name) {
    // Set again for each picture, because popups made since the last one have objects that have
    // not been given this layer yet.
    engine::SetLayerRecursive(m_Root, engine::kUiLayer);
    Frame(2);
    return engine::testing::MatchesGolden(m_Renderer->FrameSurface(), engine::testing::GoldenDir(__FILE__), name);
  }
};

TEST_F(PopupGolden, CommonErrorAndToast) {
  BFPopupHelper::ShowCommonPopup("Quit", "Do you want to leave the game?", BFPopupButtonType::YesNo);
  Seconds(0.5);
  EXPECT_TRUE(Shot("popup_common_yes_no"));
  m_Manager->CloseAll();
  BFPopupHelper::ShowErrorPopup("Error", "The request failed.");
  Seconds(0.5);
  EXPECT_TRUE(Shot("popup_error"));
  m_Manager->CloseAll();
  BFPopupHelper::ShowToastEx("Level 12", "Unlocks at level 12", {0, -300, 0});
  Seconds(1.0);
  EXPECT_TRUE(Shot("popup_toast_ex"));
}

TEST_F(PopupGolden, RewardList) {
  auto items = std::make_shared<BFItemCategory>();
  const std::pair<uint32_t, const char*> rows[] = {{1, "icon_gold"}, {2, "icon_heart"}, {3, "icon_star"}};
  for (auto [uid, sprite] : rows) {
    auto item = std::make_shared<BFItemData>();
    item->UID = uid;
    item->IconSprite = sprite;
    items->Datas[uid] = item;
  }
  BFSingleton<BFItemCategory>::SetInstance(items);
  std::vector<RewardEntry> lines(3);
  for (int i = 0; i < 3; ++i) {
    lines[static_cast<size_t>(i)].ItemUID = static_cast<uint32_t>(i + 1);
    lines[static_cast<size_t>(i)].Count = 10 * (i + 1);
  }
  BFPopupHelper::ShowItemsGetResult("Chest rewards", lines);
  Seconds(0.5);
  EXPECT_TRUE(Shot("popup_reward_list"));
  m_Manager->CloseAll();
  Seconds(0.5);

  // The records are shared with the installed category, so this edit needs no second SetInstance.
  items->Datas[2]->Name = "Hearts";
  items->Datas[2]->Description = "Play on while they last.";
  BFPopupHelper::ShowItemGetResultById(2, 5);
  Seconds(0.5);
  EXPECT_TRUE(Shot("popup_item_get_result"));
}

}  // namespace
