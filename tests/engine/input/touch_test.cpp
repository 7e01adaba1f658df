#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_scene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Notes every event it gets as "<object>.<event>[:<other object>]".
class Probe : public Cloneable<Probe, TouchHandler> {
 public:
  explicit Probe(std::vector<std::string>* log) : m_Log(log) {}
  void OnPress(bool pressed) override { Note(pressed ? "press" : "release"); }
  void OnClick() override { Note("click"); }
  void OnDragStart() override { Note("dragstart"); }
  void OnDragOver(GameObject* dragged) override { Note("dragover:" + dragged->Name()); }
  void OnDrop(GameObject* dragged) override { Note("drop:" + dragged->Name()); }
  void OnDragEnd() override { Note("dragend"); }
  std::vector<std::string>* m_Log;

 private:
  void Note(const std::string& what) { m_Log->push_back(GetGameObject()->Name() + "." + what); }
};

class Touches : public testing::UiScene {
 protected:
  GameObject* Box(const char* name, Vector3 position, int depth, GameObject* parent = nullptr, int size = 100) {
    GameObject* o = Child(name, parent, position);
    AddSprite(o, "white", size, size, SpriteType::Simple, depth);
    o->AddComponent<BoxCollider>()->FitToWidget();
    o->AddComponent<Probe>(&m_Log);
    return o;
  }
  void Tap(Vector2 p) {
    input().PushPointerDown(InputSystem::kMouseId, p);
    input().PushPointerUp(InputSystem::kMouseId, p);
    Frame();
  }
  InputSystem& input() { return InputSystem::Get(); }
  Camera* UiCamera() { return m_Root->GetTransform()->Find("Camera")->GetGameObject()->GetComponent<Camera>(); }
  std::vector<std::string> m_Log;
};

TEST_F(Touches, AClickThroughOverlappingCollidersReachesTheTopOne) {
  Box("low", {0, 0, 0}, 1);
  Box("high", {20, 0, 0}, 7);
  Box("middle", {-20, 0, 0}, 4);
  std::vector<std::string> clicks;
  input().onClick.Add([&](GameObject* o) { clicks.push_back(o->Name()); });
  Tap(Screen(0, 0));  // all three overlap here
  EXPECT_THAT(m_Log, ::testing::ElementsAre("high.press", "high.release", "high.click"));
  Tap(Screen(-60, 0));    // only low and middle
  Tap(Screen(300, 300));  // nothing
  EXPECT_THAT(clicks, ::testing::ElementsAre("high", "middle"));

  // A panel drawn above wins over any depth inside a lower one.
  GameObject* popup = Child("popup");
  popup->AddComponent<Panel>()->SetDepth(10);
  Box("popup button", {0, 0, 0}, 0, popup);
  m_Log.clear();
  Tap(Screen(0, 0));
  EXPECT_THAT(m_Log, ::testing::ElementsAre("popup button.press", "popup button.release", "popup button.click"));
}

TEST_F(Touches, ADragAcrossThreeWidgetsReportsStartOverAndEndWithTheirTargets) {
  Box("a", {-110, 0, 0}, 0);
  Box("b", {0, 0, 0}, 0);
  Box("c", {110, 0, 0}, 0);
  std::vector<std::string> global;
  input().onDragStart.Add([&](GameObject* o) { global.push_back("start " + o->Name()); });
  input().onDragOver.Add([&](GameObject* over, GameObject* dragged) {
    global.push_back("over " + over->Name() + " by " + dragged->Name());
  });
  input().onDragEnd.Add([&](GameObject* o) { global.push_back("end " + o->Name()); });
  const int id = 3;  // a finger
  input().PushPointerDown(id, Screen(-110, 0));
  Frame();
  for (float x = -100; x <= 110; x += 15) {
    input().PushPointerMove(id, Screen(x, 5));
    Frame();
  }
  input().PushPointerUp(id, Screen(110, 5));
  Frame();
  EXPECT_THAT(m_Log, ::testing::ElementsAre("a.press", "a.dragstart", "b.dragover:a", "c.dragover:a", "c.drop:a",
                                            "a.dragend", "a.release"));
  EXPECT_THAT(global, ::testing::ElementsAre("start a", "over b by a", "over c by a", "end a"));
  EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(Touches, ARayCastHonoursTheCullingMaskTheHitLimitAndTriggers) {
  for (int i = 0; i < 60; ++i) Box(("box" + std::to_string(i)).c_str(), {0, 0, 0}, i);
  GameObject* other = Box("other layer", {0, 0, 0}, 100);
  other->SetLayer(8);
  GameObject* trigger = Box("trigger", {0, 0, 0}, 200);
  trigger->GetComponent<BoxCollider>()->SetTrigger(true);
  std::vector<RaycastHit> hits;
  Camera* cam = UiCamera();
  ASSERT_TRUE(cam);
  EXPECT_EQ(input().Raycast(*cam, Screen(0, 0), 1u << kUiLayer, true, hits), InputSystem::kMaxHits);
  EXPECT_EQ(hits.front().object, trigger);  // nearest first
  EXPECT_EQ(hits[1].object->Name(), "box59");
  for (auto& h : hits) EXPECT_NE(h.object, other);
  input().Raycast(*cam, Screen(0, 0), 1u << kUiLayer, false, hits);
  EXPECT_EQ(hits.front().object->Name(), "box59");
  input().Raycast(*cam, Screen(0, 0), 1u << 8, true, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, other);
  input().Raycast(*cam, Screen(0, 0), 0, true, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(Touches, ALockedScreenNeverReachesACollider) {
  Box("button", {0, 0, 0}, 0);
  bool locked = true;
  input().SetInputLock([&] { return locked; });
  Tap(Screen(0, 0));
  EXPECT_TRUE(m_Log.empty());
  locked = false;
  Tap(Screen(0, 0));
  EXPECT_THAT(m_Log, ::testing::Contains("button.click"));
}

TEST_F(Touches, WhatAPanelClipsAwayCannotBeTouched) {
  GameObject* view = Child("view");
  auto* panel = view->AddComponent<Panel>();
  panel->SetClipping(Clipping::SoftClip);
  panel->SetClipRegion({0, 0, 100, 100});
  Box("inside", {0, 0, 0}, 0, view, 60);
  Box("outside", {0, 150, 0}, 0, view, 60);
  Tap(Screen(0, 150));
  Tap(Screen(0, 0));
  EXPECT_THAT(m_Log, ::testing::ElementsAre("inside.press", "inside.release", "inside.click"));
}

TEST_F(Touches, TheBackKeyOnReleaseAndFocusLossAreAppEventsOfTheirFrame) {
  std::vector<AppEventKind> heard;
  input().onAppEvent.Add([&](AppEventKind k) { heard.push_back(k); });
  input().PushBackKeyReleased();
  input().PushFocus(false);
  Frame();
  EXPECT_TRUE(input().BackKeyReleased());
  EXPECT_THAT(input().AppEvents(), ::testing::ElementsAre(AppEventKind::Back, AppEventKind::Pause));
  EXPECT_TRUE(m_Engine->IsApplicationPaused());
  input().PushFocus(true);
  Frame();
  EXPECT_FALSE(input().BackKeyReleased());  // only in the frame it came
  EXPECT_FALSE(m_Engine->IsApplicationPaused());
  EXPECT_THAT(heard, ::testing::ElementsAre(AppEventKind::Back, AppEventKind::Pause, AppEventKind::Resume));
}

}  // namespace
}  // namespace engine
