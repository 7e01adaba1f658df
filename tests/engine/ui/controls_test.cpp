#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/drag_object.h"
#include "engine/ui/grid.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_scene.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

class Controls : public testing::UiScene {
 protected:
  InputSystem& input() { return InputSystem::Get(); }
  void Drag(int id, Vector2 from, Vector2 to, int steps) {
    input().PushPointerDown(id, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      input().PushPointerMove(id, from + (to - from) * (static_cast<float>(i) / steps));
      Frame();
    }
    input().PushPointerUp(id, to);
    Frame();
  }
};

TEST_F(Controls, AButtonTintsByStateAndCallsItsListenersOnlyWhileEnabled) {
  GameObject* o = Child("button");
  Sprite* s = AddSprite(o, "button_green", 120, 60, SpriteType::Sliced);
  o->AddComponent<BoxCollider>()->FitToWidget();
  auto* b = o->AddComponent<Button>();
  b->SetDuration(0);
  b->SetPressedColor(Color::Red());
  b->SetDisabledColor(Color::Gray());
  int clicks = 0;
  b->onClick.Add([&] { ++clicks; });
  Frame();
  input().PushPointerDown(InputSystem::kMouseId, Screen(0, 0));
  Frame();
  EXPECT_EQ(s->GetColor(), Color::Red());
  input().PushPointerUp(InputSystem::kMouseId, Screen(0, 0));
  Frame();
  EXPECT_EQ(s->GetColor(), Color::White());
  EXPECT_EQ(clicks, 1);
  b->SetIsEnabled(false);
  EXPECT_EQ(s->GetColor(), Color::Gray());
  input().PushPointerDown(InputSystem::kMouseId, Screen(0, 0));
  input().PushPointerUp(InputSystem::kMouseId, Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ASliderTakesItsValueFromTheTouchAndSnapsToSteps) {
  GameObject* o = Child("slider");
  Sprite* back = AddSprite(o, "bar_back", 200, 24, SpriteType::Sliced);
  o->AddComponent<BoxCollider>()->FitToWidget();
  GameObject* fg = Child("fill", o);
  Sprite* fill = AddSprite(fg, "bar_fill", 200, 24, SpriteType::Filled, 1);
  auto* slider = o->AddComponent<Slider>();
  slider->SetBackground(back);
  slider->SetForeground(fill);
  std::vector<float> heard;
  slider->onChange.Add([&](float v) { heard.push_back(v); });
  Frame();
  input().PushPointerDown(InputSystem::kMouseId, Screen(-50, 0));  // a quarter along
  input().PushPointerUp(InputSystem::kMouseId, Screen(-50, 0));
  Frame();
  EXPECT_NEAR(slider->Value(), 0.25f, 0.01f);
  EXPECT_NEAR(fill->FillAmount(), 0.25f, 0.01f);
  slider->SetNumberOfSteps(3);
  Drag(1, Screen(-50, 0), Screen(300, 0), 5);  // beyond the end: clamped
  EXPECT_EQ(slider->Value(), 1.0f);
  slider->SetValue(0.6f);
  EXPECT_EQ(slider->Value(), 0.5f);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 0.5f);

  // Without a filled sprite the foreground's width shows the value.
  ProgressBar* bar = Child("bar")->AddComponent<ProgressBar>();
  Sprite* plain = AddSprite(Child("plain"), "bar_fill", 100, 20, SpriteType::Sliced);
  bar->SetForeground(plain);
  bar->SetValue(0.3f);
  EXPECT_EQ(plain->Width(), 30);
}

class ScrollViews : public Controls {
 protected:
  void SetUp() override {
    GameObject* view = Child("view");
    m_Panel = view->AddComponent<Panel>();
    m_Panel->SetClipping(Clipping::SoftClip);
    m_Panel->SetClipRegion({0, 0, 200, 200});
    m_View = view->AddComponent<ScrollView>();
    for (int i = 0; i < 10; ++i) {  // a column 600 high, its top at the clip's top
      GameObject* row = Child("row", view, {0, 70.0f - i * 60, 0});
      AddSprite(row, "button_grey", 180, 60, SpriteType::Sliced);
      row->AddComponent<BoxCollider>()->FitToWidget();
      row->AddComponent<DragScrollView>();
    }
    Frame();
  }
  float ContentY() { return m_View->GetTransform()->LocalPosition().y; }
  Panel* m_Panel = nullptr;
  ScrollView* m_View = nullptr;
};

TEST_F(ScrollViews, DraggingMovesTheContentAndKeepsTheClipInPlace) {
  int started = 0, finished = 0;
  m_View->onDragStarted.Add([&] { ++started; });
  m_View->onDragFinished.Add([&] { ++finished; });
  input().PushPointerDown(1, Screen(0, 0));
  Frame();
  for (int i = 1; i <= 10; ++i) {
    input().PushPointerMove(1, Screen(4.0f * i, 10.0f * i));
    Frame();
  }
  EXPECT_NEAR(ContentY(), 100, 0.01f) << "follows the finger, vertically only";
  EXPECT_EQ(m_View->GetTransform()->LocalPosition().x, 0);
  input().PushPointerUp(1, Screen(40, 100));
  Frame();
  EXPECT_NEAR(m_Panel->ClipOffset().y, -ContentY(), 1e-3f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(ScrollViews, MomentumCarriesOnAfterReleaseAndDies) {
  Drag(1, Screen(0, -60), Screen(0, 60), 4);
  float released = ContentY();
  Frame(3);
  float later = ContentY();
  EXPECT_GT(later, released + 1) << "momentum";
  Frame(120);
  float settled = ContentY();
  Frame(10);
  EXPECT_NEAR(ContentY(), settled, 0.01f);
  EXPECT_LE(settled, 400.0f + 0.5f) << "never past the bottom of the content";
}

TEST_F(ScrollViews, PulledPastTheTopItSpringsBack) {
  Drag(1, Screen(0, 60), Screen(0, -60), 6);
  EXPECT_LT(ContentY(), -1) << "followed the finger past the top";
  Frame(90);
  EXPECT_NEAR(ContentY(), 0, 0.6f);
  EXPECT_NEAR(m_View->ConstrainOffset().y, 0, 0.6f);
  // And at once, on request.
  m_View->MoveRelative({0, -50, 0});
  EXPECT_TRUE(m_View->RestrictWithinBounds(true));
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  m_View->SetDragAmount(0, 1);  // to the bottom
  EXPECT_NEAR(ContentY(), 400, 1e-3f);
  m_View->ResetPosition();
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
}

TEST_F(Controls, ADragObjectFollowsTheTouchOnItsAxesAndStaysInsideItsPanel) {
  GameObject* area = Child("area");
  Panel* p = area->AddComponent<Panel>();
  p->SetClipping(Clipping::SoftClip);
  p->SetClipRegion({0, 0, 300, 300});
  GameObject* o = Child("knob", area);
  AddSprite(o, "white", 40, 40);
  o->AddComponent<BoxCollider>()->FitToWidget();
  auto* drag = o->AddComponent<DragObject>();
  drag->SetDragMovement({1, 0, 0});
  drag->SetRestrictWithinPanel(true);
  std::vector<Vector3> moves;
  drag->onMoved.Add([&](Vector3 m) { moves.push_back(m); });
  input().PushPointerDown(1, Screen(0, 0));
  Frame();
  for (int i = 1; i <= 5; ++i) {
    input().PushPointerMove(1, Screen(10.0f * i, 10.0f * i));
    Frame();
  }
  EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 50, 1e-3f);
  EXPECT_EQ(o->GetTransform()->LocalPosition().y, 0) << "sideways only";
  EXPECT_FALSE(moves.empty());
  for (int i = 6; i <= 30; ++i) {  // far past the right edge
    input().PushPointerMove(1, Screen(10.0f * i, 0));
    Frame();
  }
  EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 150 - 20, 1e-3f) << "kept inside the clip";
  input().PushPointerUp(1, Screen(300, 0));
  Frame(30);
  EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 130, 1e-3f);
}

TEST_F(Controls, AGridRepositionsItsActiveChildrenInNameOrder) {
  GameObject* g = Child("grid");
  auto* grid = g->AddComponent<Grid>();
  grid->SetCellSize(50, 40);
  grid->SetMaxPerLine(2);
  grid->SetSorting(GridSorting::Alphabetic);
  for (const char* name : {"003", "001", "hidden", "002"}) Child(name, g);
  g->GetTransform()->Find("hidden")->GetGameObject()->SetActive(false);
  grid->Reposition();
  auto at = [&](const char* name) { return g->GetTransform()->Find(name)->LocalPosition(); };
  EXPECT_EQ(at("001"), Vector3(0, 0, 0));
  EXPECT_EQ(at("002"), Vector3(50, 0, 0));
  EXPECT_EQ(at("003"), Vector3(0, -40, 0));
  grid->SetArrangement(GridArrangement::Vertical);
  grid->Reposition();
  EXPECT_EQ(at("002"), Vector3(0, -40, 0));
  EXPECT_EQ(at("003"), Vector3(50, 0, 0));
}

}  // namespace
}  // namespace engine
