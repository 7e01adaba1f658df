/*
 * Drives the toolkit's interactive controls as a user would and checks the state they end in. A
 * test builds widgets in a small scene, queues pointer, text or key events on the shared input
 * system, then steps frames; queued events take effect only when a frame runs, so an assertion
 * about input always follows one. Colliders are fitted after the sprite has its size, because
 * touches are matched against them. Expected numbers come from the layout in scene units, which
 * Screen turns into pointer positions. Timed behaviour is counted in frames, sixty to the second.
 */
#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/motion/sprite_animation.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/center_on_child.h"
#include "engine/ui/combo_box.h"
#include "engine/ui/drag_object.h"
#include "engine/ui/grid.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_scene.h"

#include <gmock/gmock.h>

#include <any>

namespace engine {
namespace {

// Base for the control tests, adding input shortcuts to the scene helpers; the scroll view fixture
// builds on it.
class Controls : public testing::UiScene {
 protected:
  InputSystem& input() { return InputSystem::Get(); }
  // Plays a whole gesture over steps + 2 frames: press, even moves, release. Each move gets its
  // own frame, so distance over steps is the finger's speed per frame: 120 units in 4 steps is 30
  // a frame. The release repeats the last move's position, so it adds no travel of its own.
  void Drag(int id, Vector2 from, Vector2 to, int steps) {
    input().PushPointerDown(id, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      // The cast keeps the fraction from being an integer division, which would give 0 for every
      // step but the last and turn the drag into one jump.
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
  // With no fade time the tint is complete at once, so colours can be compared exactly after a
  // single frame.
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
  // Disabling recolours the sprite inside the call, so the grey is checked before any frame has
  // run.
  b->SetIsEnabled(false);
  EXPECT_EQ(s->GetColor(), Color::Gray());
  // The press and release must still be run through a frame, or the unchanged click count would
  // prove nothing.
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
  // The bar is 200 wide around 0, so its left edge is at -100 and the touch lies 50 / 200 = 0.25
  // along it.
  input().PushPointerDown(InputSystem::kMouseId, Screen(-50, 0));  // a quarter along
  input().PushPointerUp(InputSystem::kMouseId, Screen(-50, 0));
  Frame();
  EXPECT_NEAR(slider->Value(), 0.25f, 0.01f);
  EXPECT_NEAR(fill->FillAmount(), 0.25f, 0.01f);
  // Three steps leave the values 0, 0.5 and 1.
  slider->SetNumberOfSteps(3);
  // The drag ends at 300 while the bar ends at 100, so the raw value would be 2 without the clamp.
  Drag(1, Screen(-50, 0), Screen(300, 0), 5);  // beyond the end: clamped
  EXPECT_EQ(slider->Value(), 1.0f);
  // 0.6 is nearer to 0.5 than to 1. Values set from code are snapped like touched ones, and
  // listeners hear the snapped value, as the last entry in heard shows.
  slider->SetValue(0.6f);
  EXPECT_EQ(slider->Value(), 0.5f);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), 0.5f);

  // Without a filled sprite the foreground's width shows the value.
  ProgressBar* bar = Child("bar")->AddComponent<ProgressBar>();
  Sprite* plain = AddSprite(Child("plain"), "bar_fill", 100, 20, SpriteType::Sliced);
  bar->SetForeground(plain);
  // The full width of 100 stands for the value 1, so 0.3 makes it 30.
  bar->SetValue(0.3f);
  EXPECT_EQ(plain->Width(), 30);
}

// A vertical list taller than its window. The panel and the scroll view sit on the same object, so
// scrolling moves that object and the clip offset has to move the opposite way to hold the window
// still.
class ScrollViews : public Controls {
 protected:
  void SetUp() override {
    GameObject* view = Child("view");
    m_Panel = view->AddComponent<Panel>();
    m_Panel->SetClipping(Clipping::SoftClip);
    m_Panel->SetClipRegion({0, 0, 200, 200});
    m_View = view->AddComponent<ScrollView>();
    // Row centres run from 70 down to -470, so with 30 either side the content spans 100 to -500.
    // The clip spans 100 to -100, which leaves 600 - 200 = 400 units to scroll; the tests below
    // rely on that number.
    for (int i = 0; i < 10; ++i) {  // a column 600 high, its top at the clip's top
      GameObject* row = Child("row", view, {0, 70.0f - i * 60, 0});
      AddSprite(row, "button_grey", 180, 60, SpriteType::Sliced);
      // Each row takes touches itself and passes the drag on to the view, so a gesture may start
      // on whichever row is under the finger.
      row->AddComponent<BoxCollider>()->FitToWidget();
      row->AddComponent<DragScrollView>();
    }
    // One frame runs before the test body, so the view has been updated with its rows in place
    // before the first touch.
    Frame();
  }
  // How far the content has been scrolled: 0 at the top, growing as the content moves up, 400 at
  // the bottom. Below 0 it has been pulled past the top.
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
  // Checked while the finger is still down, because after the release momentum may move the
  // content further.
  EXPECT_NEAR(ContentY(), 100, 0.01f) << "follows the finger, vertically only";
  EXPECT_EQ(m_View->GetTransform()->LocalPosition().x, 0);
  input().PushPointerUp(1, Screen(40, 100));
  Frame();
  // Compared with the current position instead of 100, since the frame that handled the release
  // may already have moved the view.
  EXPECT_NEAR(m_Panel->ClipOffset().y, -ContentY(), 1e-3f);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(ScrollViews, MomentumCarriesOnAfterReleaseAndDies) {
  // An upward flick of 120 units at 30 a frame, which leaves speed in the view at the moment of
  // release.
  Drag(1, Screen(0, -60), Screen(0, 60), 4);
  float released = ContentY();
  Frame(3);
  float later = ContentY();
  EXPECT_GT(later, released + 1) << "momentum";
  // Two seconds for the movement to die out. The ten further frames then show that the view is
  // really at rest and not just slow.
  Frame(120);
  float settled = ContentY();
  Frame(10);
  EXPECT_NEAR(ContentY(), settled, 0.01f);
  EXPECT_LE(settled, 400.0f + 0.5f) << "never past the bottom of the content";
}

TEST_F(ScrollViews, PulledPastTheTopItSpringsBack) {
  // The view starts at its top, so a downward drag pulls it straight out of bounds. The check
  // after it asks only for some movement, not for the full 120 units.
  Drag(1, Screen(0, 60), Screen(0, -60), 6);
  EXPECT_LT(ContentY(), -1) << "followed the finger past the top";
  Frame(90);
  EXPECT_NEAR(ContentY(), 0, 0.6f);
  // ConstrainOffset is the correction still needed to bring the content back inside; near zero
  // means that the spring has finished its work.
  EXPECT_NEAR(m_View->ConstrainOffset().y, 0, 0.6f);
  // And at once, on request.
  m_View->MoveRelative({0, -50, 0});
  // The instant form puts the view back within the call, so no frame is needed before reading the
  // position.
  EXPECT_TRUE(m_View->RestrictWithinBounds(true));
  EXPECT_NEAR(ContentY(), 0, 1e-3f);
  // The amounts are fractions of the scrollable range, so 1 gives 600 - 200 = 400.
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
  // The drag is scaled per axis: 1 lets x follow the finger fully and 0 discards y, so the
  // diagonal touch below moves the knob by (50, 0).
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
  // The clip's right edge is at 150 and the knob is 40 wide, so its centre stops at 130 while the
  // finger goes on to 300.
  EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 150 - 20, 1e-3f) << "kept inside the clip";
  input().PushPointerUp(1, Screen(300, 0));
  // Half a second after the release the knob must still be at the edge, with no leftover motion
  // carrying it out or back.
  Frame(30);
  EXPECT_NEAR(o->GetTransform()->LocalPosition().x, 130, 1e-3f);
}

TEST_F(Controls, AGridRepositionsItsActiveChildrenInNameOrder) {
  GameObject* g = Child("grid");
  auto* grid = g->AddComponent<Grid>();
  grid->SetCellSize(50, 40);
  grid->SetMaxPerLine(2);
  grid->SetSorting(GridSorting::Alphabetic);
  // Created out of order on purpose of the sort: creation order would put 003 in the first cell.
  for (const char* name : {"003", "001", "hidden", "002"}) Child(name, g);
  g->GetTransform()->Find("hidden")->GetGameObject()->SetActive(false);
  grid->Reposition();
  auto at = [&](const char* name) { return g->GetTransform()->Find(name)->LocalPosition(); };
  // Two to a line with 50 by 40 cells: 001 and 002 fill the first row and 003 wraps to the next,
  // 40 lower because y points up.
  EXPECT_EQ(at("001"), Vector3(0, 0, 0));
  EXPECT_EQ(at("002"), Vector3(50, 0, 0));
  EXPECT_EQ(at("003"), Vector3(0, -40, 0));
  // Lines are now columns, so 002 goes below 001 and 003 starts the second column at x = 50. The
  // positions are read after another Reposition, which applies the new arrangement.
  grid->SetArrangement(GridArrangement::Vertical);
  grid->Reposition();
  EXPECT_EQ(at("002"), Vector3(0, -40, 0));
  EXPECT_EQ(at("003"), Vector3(50, 0, 0));
}

TEST_F(Controls, AHeldPressIsALongClickAndNotAClick) {
  GameObject* o = Child("button");
  AddSprite(o, "button_green", 120, 60, SpriteType::Sliced);
  o->AddComponent<BoxCollider>()->FitToWidget();
  auto* b = o->AddComponent<Button>();
  int clicks = 0, longClicks = 0;
  b->onClick.Add([&] { ++clicks; });
  b->onLongClick.Add([&] { ++longClicks; });
  Frame();
  input().PushPointerDown(InputSystem::kMouseId, Screen(0, 0));
  Frame(20);  // a third of a second
  EXPECT_EQ(longClicks, 0);
  input().PushPointerUp(InputSystem::kMouseId, Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 1) << "a short press clicks";
  input().PushPointerDown(InputSystem::kMouseId, Screen(0, 0));
  // A full second, well past the hold time; the 20 frames before were short of it. The long click
  // fires while the pointer is still down, so it is counted before the release.
  Frame(60);
  EXPECT_EQ(longClicks, 1) << "once, however long it is held";
  input().PushPointerUp(InputSystem::kMouseId, Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 1) << "the release after a long click is no click";
  // The hold takes the place of the click only when someone listens for it. Without that rule a
  // slow press on an ordinary button would be lost.
  b->onLongClick.Clear();
  input().PushPointerDown(InputSystem::kMouseId, Screen(0, 0));
  Frame(60);
  input().PushPointerUp(InputSystem::kMouseId, Screen(0, 0));
  Frame();
  EXPECT_EQ(clicks, 2) << "with no long-click listener a held press is a click";
}

// Components hold pointers to other objects in their own hierarchy. Instantiate has to redirect
// these to the matching objects in the copy, or changing one copy would alter the template and its
// siblings. Three kinds are covered: a bar's foreground, a button's tween target and a widget's
// anchor.
TEST_F(Controls, CopiesOfControlsDriveTheirOwnPartsNotTheOriginals) {
  GameObject tmpl("template");
  tmpl.SetLayer(kUiLayer);
  GameObject* fillObject = tmpl.CreateChild("fill");
  auto* fill = fillObject->AddComponent<Sprite>();
  fill->SetAtlas(m_Atlas);
  fill->SetSpriteName("bar_fill");
  fill->SetDimensions(200, 20);
  auto* bar = tmpl.AddComponent<ProgressBar>();
  bar->SetForeground(fill);
  auto* button = tmpl.AddComponent<Button>();
  button->SetTweenTarget(fill);
  button->SetDuration(0);
  button->SetPressedColor(Color::Red());
  GameObject* frame = tmpl.CreateChild("frame");
  auto* marker = tmpl.CreateChild("marker")->AddComponent<Sprite>();
  // The anchor is a margin of 10 on each side of the frame's position, so the marker is 20 wide
  // and centred on the frame.
  marker->SetAnchor(frame, -10, -10, 10, 10);

  GameObject* a = Object::Instantiate(&tmpl, m_Root->GetTransform());
  GameObject* b = Object::Instantiate(&tmpl, m_Root->GetTransform());
  Sprite* fillA = a->GetTransform()->Find("fill")->GetGameObject()->GetComponent<Sprite>();
  Sprite* fillB = b->GetTransform()->Find("fill")->GetGameObject()->GetComponent<Sprite>();
  // A quarter of the fill's 200 is 50. Only the first copy may shrink; the second copy and the
  // template stay at 200.
  a->GetComponent<ProgressBar>()->SetValue(0.25f);
  EXPECT_EQ(a->GetComponent<ProgressBar>()->Foreground(), fillA);
  EXPECT_EQ(fillA->Width(), 50);
  EXPECT_EQ(fillB->Width(), 200);
  EXPECT_EQ(fill->Width(), 200) << "the template's fill is untouched";
  EXPECT_EQ(b->GetComponent<Button>()->TweenTarget(), fillB);
  // The state is applied immediately, so the tint is readable without a frame.
  b->GetComponent<Button>()->SetState(ButtonState::Pressed, true);
  EXPECT_EQ(fillB->GetColor(), Color::Red());
  EXPECT_EQ(fillA->GetColor(), Color::White());
  b->GetTransform()->Find("frame")->SetLocalPosition({50, 0, 0});
  Sprite* markerB = b->GetTransform()->Find("marker")->GetGameObject()->GetComponent<Sprite>();
  // The anchors are recomputed by hand because no frame runs after the frame object has moved.
  markerB->UpdateAnchors();
  EXPECT_EQ(markerB->GetTransform()->LocalPosition().x, 50) << "anchored to its own copy's frame";
  EXPECT_EQ(markerB->Width(), 20);
}

TEST_F(Controls, TweensAndFrameAnimationsDriveTheToolkitsWidgets) {
  GameObject* o = Child("tweened");
  Sprite* s = AddSprite(o, "white", 100, 40, SpriteType::Filled);
  auto* width = o->AddComponent<TweenWidth>();
  width->SetFrom(100);
  width->SetTo(300);
  width->SetDuration(1);
  auto* fill = o->AddComponent<TweenFill>();
  fill->SetFrom(1);
  fill->SetTo(0);
  fill->SetDuration(1);
  Panel* p = Child("panel")->AddComponent<Panel>();
  auto* alpha = p->GetGameObject()->AddComponent<TweenAlpha>();
  alpha->SetFrom(1);
  alpha->SetTo(0);
  alpha->SetDuration(1);
  // Halfway through one-second tweens: the width is 100 + 0.5 * 200 = 200, the fill and the alpha
  // are 0.5. The tolerances allow for a slip of one frame, which is about 3.3 units of width or
  // 0.017 of the others.
  Frame(31);  // half a second after the first frame
  EXPECT_NEAR(s->Width(), 200, 4);
  EXPECT_NEAR(s->FillAmount(), 0.5f, 0.03f);
  EXPECT_NEAR(p->Alpha(), 0.5f, 0.03f);

  GameObject* anim = Child("anim");
  Sprite* frames = AddSprite(anim, "button_green", 40, 40);
  auto* steps = anim->AddComponent<SpriteAnimation>();
  steps->SetNamePrefix("button_");
  steps->SetFramesPerSecond(60);
  Frame(2);
  // With a single frame the name check below would pass even if the animation never advanced, so
  // at least two sprites must match the prefix.
  ASSERT_GT(steps->FrameCount(), 1);
  // Looked up through the animation's own index, so the test does not depend on which frame is
  // showing after two steps.
  EXPECT_EQ(frames->SpriteName(), steps->Frames()[static_cast<std::size_t>(steps->Frame())]);
}

TEST_F(ScrollViews, ScrollBarsShowTheViewAndScrollIt) {
  GameObject* barObject = Child("bar", nullptr, {150, 0, 0});
  Sprite* back = AddSprite(barObject, "bar_back", 20, 200, SpriteType::Sliced);
  barObject->AddComponent<BoxCollider>()->FitToWidget();
  Sprite* thumb = AddSprite(Child("thumb", barObject), "bar_fill", 20, 200, SpriteType::Sliced, 1);
  auto* bar = barObject->AddComponent<ScrollBar>();
  bar->SetBackground(back);
  bar->SetForeground(thumb);
  m_View->SetVerticalScrollBar(bar);
  Frame();
  // The thumb's share of the bar is the visible part of the content: 200 of 600. On a bar 200 high
  // that is 66.7, rounded to 67.
  EXPECT_NEAR(bar->BarSize(), 200.0f / 600, 1e-4f);
  EXPECT_EQ(bar->Value(), 0);
  EXPECT_EQ(thumb->Height(), 67);
  EXPECT_NEAR(thumb->WorldCorners()[1].y, back->WorldCorners()[1].y, 0.6f) << "the thumb starts at the top";
  m_View->SetDragAmount(0, 0.5f);
  Frame();
  EXPECT_NEAR(bar->Value(), 0.5f, 1e-4f);
  // Halfway through the range the thumb's centre meets the bar's centre. The slack of 0.6 covers
  // the rounding of its height to whole units.
  EXPECT_NEAR(thumb->GetTransform()->Position().y, back->GetTransform()->Position().y, 0.6f);

  // A touch at the bar's bottom end scrolls the content to its end.
  input().PushPointerDown(2, Screen(150, -99));
  // The touch is one unit above the bar's bottom edge at -100, yet the value must be exactly 1, so
  // the last bit of content can be reached without hitting the very edge.
  input().PushPointerUp(2, Screen(150, -99));
  Frame();
  EXPECT_EQ(bar->Value(), 1.0f);
  EXPECT_NEAR(ContentY(), 400, 1e-3f);
  EXPECT_EQ(m_View->GetTransform()->LocalPosition().x, 0);

  // Bounds given by the caller stand for content that is not all there.
  Bounds b;
  // The two corners span 1000 units of height, so the bar shows 200 / 1000 = 0.2 and the
  // scrollable range becomes 800.
  b.Encapsulate({-90, 100, 0});
  b.Encapsulate({90, -900, 0});
  m_View->ResetPosition();
  Vector3 now = m_View->GetTransform()->LocalPosition();
  // The bounds are shifted by the view's position, so they stay lined up with the content wherever
  // the reset has left it.
  b.min = b.min + now;
  b.max = b.max + now;
  m_View->SetContentBounds(b);
  // The bar is refreshed explicitly, since its size is read before another frame runs.
  m_View->UpdateScrollbars();
  EXPECT_NEAR(bar->BarSize(), 0.2f, 1e-4f);
  // Far beyond either end, so the correction must pull it back. The widgets alone would stop it at
  // 400; the given bounds allow 800.
  m_View->MoveRelative({0, 2000, 0});
  EXPECT_TRUE(m_View->RestrictWithinBounds(true, true, true));
  EXPECT_NEAR(ContentY(), 800, 1e-3f) << "restricted to the given bounds, not the widgets";
}

TEST_F(Controls, CentreOnChildSpringsTheNearestItemToTheMiddleAfterADrag) {
  GameObject* view = Child("view");
  auto* panel = view->AddComponent<Panel>();
  panel->SetClipping(Clipping::SoftClip);
  panel->SetClipRegion({0, 0, 300, 100});
  auto* scroll = view->AddComponent<ScrollView>();
  scroll->SetMovement(ScrollMovement::Horizontal);
  // With the bounds restriction off, the centring alone decides where the view comes to rest.
  scroll->SetRestrictWithinPanel(false);
  GameObject* strip = Child("strip", view);
  auto* centre = strip->AddComponent<CenterOnChild>();
  std::vector<std::string> heard;
  // The listener accepts a null object and records it as "none", so an unexpected loss of the
  // centred item would show up in the list.
  centre->onCenter.Add([&](GameObject* o) { heard.push_back(o ? o->GetName() : "none"); });
  int finished = 0;
  centre->onFinished.Add([&] { ++finished; });
  for (int i = 0; i < 6; ++i) {
    GameObject* item = Child(("item" + std::to_string(i)).c_str(), strip, {i * 100.0f, 0, 0});
    AddSprite(item, "button_grey", 90, 90, SpriteType::Sliced);
    item->AddComponent<BoxCollider>()->FitToWidget();
    item->AddComponent<DragScrollView>();
  }
  Frame();
  // Dragged left by 230: item 2 ends 30 px left of the middle, the nearest.
  Drag(1, Screen(0, 0), Screen(-230, 0), 10);
  Frame(60);
  EXPECT_FALSE(centre->IsSpringing());
  // Item 2 sits at 200 in the strip, so the view rests at -200 to bring it to the middle, having
  // sprung back 30 of the 230 dragged.
  EXPECT_NEAR(view->GetTransform()->LocalPosition().x, -200, 0.01f);
  EXPECT_EQ(centre->CenteredObject()->GetName(), "item2");
  EXPECT_EQ(heard, std::vector<std::string>{"item2"});
  EXPECT_EQ(finished, 1);
  EXPECT_NEAR(panel->ClipOffset().x, 200, 0.01f) << "the clip stayed in place";
  // Told without moving: listeners hear it once, nothing moves.
  GameObject* item4 = strip->GetTransform()->Find("item4")->GetGameObject();
  centre->SetCenteredObject(item4);
  centre->SetCenteredObject(item4);
  Frame(5);
  // The two entries are item2 from the drag and item4 from the first of these calls; the repeated
  // call adds none.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_NEAR(view->GetTransform()->LocalPosition().x, -200, 0.01f);
}

TEST_F(Controls, ATextInputTakesTypedTextWhileSelectedWithinItsRules) {
  GameObject* o = Child("input");
  AddSprite(o, "button_grey", 200, 40, SpriteType::Sliced);
  o->AddComponent<BoxCollider>()->FitToWidget();
  Label* label = AddLabel(Child("text", o), "", 20);
  auto* in = o->AddComponent<TextInput>();
  in->SetLabel(label);
  in->SetDefaultText("level");
  in->SetValidation(InputValidation::Integer);
  in->SetCharacterLimit(4);
  std::vector<std::string> submitted;
  in->onSubmit.Add([&](const std::string& v) { submitted.push_back(v); });
  Frame();
  // The default text is only shown while the field is empty. The value itself stays empty, as the
  // next check confirms.
  EXPECT_EQ(label->Text(), "level");
  input().PushText("12");
  Frame();
  EXPECT_EQ(in->Value(), "") << "not selected: typing goes nowhere";
  // The tap and the text are queued for the same frame. They are handled in order, so the field is
  // selected before the first character arrives.
  input().PushPointerDown(InputSystem::kMouseId, Screen(0, 0));
  input().PushPointerUp(InputSystem::kMouseId, Screen(0, 0));
  // The letter, the minus after a digit, the point and the control character are dropped, leaving
  // 123. The next text then has room for only its 4. The hex escape must end its literal, because
  // it would take following digits as part of itself.
  input().PushText("1a-2.3\x01");
  input().PushText("456");
  Frame();
  EXPECT_TRUE(in->IsSelected());
  EXPECT_EQ(in->Value(), "1234") << "digits only, four at most";
  input().PushEditKey(EditKey::Backspace);
  // Submitting reports the value after the backspace, 123, and also ends the selection.
  input().PushEditKey(EditKey::Submit);
  Frame();
  EXPECT_EQ(submitted, std::vector<std::string>{"123"});
  EXPECT_FALSE(in->IsSelected());
  EXPECT_EQ(label->Text(), "123");

  // Any text; backspace takes a whole character; a touch elsewhere lets go.
  in->SetValidation(InputValidation::None);
  // A limit of 0 means no limit, not an empty field: the text typed below is accepted.
  in->SetCharacterLimit(0);
  in->SetValue("");
  in->SetSelected(true);
  input().PushText("레벨");
  // Each of these characters takes three bytes in UTF-8. Removing a single byte would leave a
  // broken sequence instead of the first character.
  input().PushEditKey(EditKey::Backspace);
  Frame();
  EXPECT_EQ(in->Value(), "레");
  // The touch is well outside the field, which is 40 high around 0. It is queued before the text,
  // so the selection is gone when the x arrives.
  input().PushPointerDown(InputSystem::kMouseId, Screen(0, 200));
  input().PushPointerUp(InputSystem::kMouseId, Screen(0, 200));
  input().PushText("x");
  Frame();
  EXPECT_FALSE(in->IsSelected());
  EXPECT_EQ(in->Value(), "레");
}

TEST_F(Controls, AComboBoxOpensItsListAndPicksAnItemWithItsData) {
  GameObject* o = Child("combo", nullptr, {0, 100, 0});
  AddSprite(o, "button_grey", 200, 40, SpriteType::Sliced);
  o->AddComponent<BoxCollider>()->FitToWidget();
  auto* box = o->AddComponent<ComboBox>();
  box->SetRowSize(200, 40);
  // Each item carries its index as data, stored as an int; reading it back with any_cast needs
  // exactly that type.
  for (int i = 0; i < 3; ++i) box->AddItem(std::string(1, static_cast<char>('a' + i)), i);
  std::vector<std::string> heard;
  box->onChange.Add([&](const std::string& v) { heard.push_back(v); });
  auto click = [&](Vector2 p) {
    input().PushPointerDown(InputSystem::kMouseId, p);
    input().PushPointerUp(InputSystem::kMouseId, p);
    Frame();
  };
  Frame();
  click(Screen(0, 100));
  ASSERT_TRUE(box->IsOpen());
  EXPECT_EQ(box->ListObject()->GetTransform()->ChildCount(), 3);
  // The box is centred at 100 and 40 high, so its bottom is at 80. The first row spans 80 to 40
  // and the second is centred at 20.
  click(Screen(0, 100 - 20 - 40 - 20));  // the second row, under the box
  EXPECT_FALSE(box->IsOpen());
  EXPECT_EQ(box->Value(), "b");
  // any_cast throws on an empty value, so the test stops here if the pick brought no data.
  ASSERT_TRUE(box->Data().has_value());
  EXPECT_EQ(std::any_cast<int>(box->Data()), 1);
  EXPECT_EQ(heard, std::vector<std::string>{"b"});
  box->SetValue("b", true);
  EXPECT_EQ(heard.size(), 1u) << "the same value again is no change";
  // A touch anywhere else closes the list.
  click(Screen(0, 100));
  ASSERT_TRUE(box->IsOpen());
  click(Screen(0, -250));
  EXPECT_FALSE(box->IsOpen());
  // A box that does not keep its value tells the pick and forgets it.
  box->SetKeepValue(false);
  // The listener still receives the text; only the stored value is emptied afterwards, which suits
  // a box used as a menu of actions.
  box->SetValue("c", true);
  EXPECT_EQ(heard.back(), "c");
  EXPECT_EQ(box->Value(), "");
  box->Clear();
  click(Screen(0, 100));
  EXPECT_FALSE(box->IsOpen()) << "no items, no list";
}

}  // namespace
}  // namespace engine
