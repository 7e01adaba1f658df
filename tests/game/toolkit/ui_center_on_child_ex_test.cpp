// The child under the middle of a scroll view is reported while the drag goes on.
#include <string>
#include <vector>

#include "engine/input/box_collider.h"
#include "engine/ui/center_on_child.h"
#include "engine/ui/grid.h"
#include "engine/ui/scroll_view.h"
#include "game/toolkit/ui_center_on_child_ex.h"
#include "tests/engine/ui/ui_scene.h"

namespace {

class CenterOnChildEx : public engine::testing::UiScene {};

// The strip is dragged left by 230 over children 100 apart. The child nearest the middle changes
// near -50 and -150, so item1 and item2 follow item0, and at -230 item2 (30 away) is still nearer
// than item3 (70 away).
TEST_F(CenterOnChildEx, EachChildPassingTheMiddleIsReportedOnceDuringTheDrag) {
  engine::GameObject* view = Child("view");
  auto* panel = view->AddComponent<engine::Panel>();
  panel->SetClipping(engine::Clipping::SoftClip);
  panel->SetClipRegion({0, 0, 300, 100});
  auto* scroll = view->AddComponent<engine::ScrollView>();
  scroll->SetMovement(engine::ScrollMovement::Horizontal);
  // Keeps the view from pulling the strip back inside its bounds, which would disturb the
  // distances.
  scroll->SetRestrictWithinPanel(false);
  engine::GameObject* strip = Child("strip", view);
  auto* centre = strip->AddComponent<engine::CenterOnChild>();
  strip->AddComponent<engine::Grid>()->SetCellSize(100, 90);
  auto* ex = strip->AddComponent<UICenterOnChildEx>();
  std::vector<std::string> heard;
  // The listener sits on the ordinary centring component, so the reports made during the drag must
  // arrive through the same event as the one at its end.
  centre->onCenter.Add([&](engine::GameObject* o) { heard.push_back(o->GetName()); });
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* item = Child(("item" + std::to_string(i)).c_str(), strip, {i * 100.0f, 0, 0});
    AddSprite(item, "button_grey", 90, 90, engine::SpriteType::Sliced);
    // A press lands on an item and not on the view, so every item needs a collider to be hit and a
    // component that passes the drag on.
    item->AddComponent<engine::BoxCollider>()->FitToWidget();
    item->AddComponent<engine::DragScrollView>();
  }
  Frame();
  engine::InputSystem& input = engine::InputSystem::Get();
  input.PushPointerDown(1, Screen(0, 0));
  Frame();
  for (int i = 1; i <= 10; ++i) {
    input.PushPointerMove(1, Screen(-23.0f * i, 0));
    Frame();
  }
  EXPECT_TRUE(ex->IsDragging());
  EXPECT_EQ(heard, (std::vector<std::string>{"item0", "item1", "item2"})) << "before the finger lifts";
  input.PushPointerUp(1, Screen(-230, 0));
  // Gives the spring time to settle; item2 must not be reported a second time.
  Frame(60);
  EXPECT_FALSE(ex->IsDragging());
  EXPECT_EQ(heard.size(), 3u) << "the spring settles on the child already reported";
  EXPECT_EQ(centre->CenteredObject()->GetName(), "item2");
}

}  // namespace
