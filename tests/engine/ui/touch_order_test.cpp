// Touches follow the drawing: the widget drawn on top takes the touch, by panel and then by
// depth, and what a panel clips away is not there to touch.
#include "engine/input/box_collider.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"
#include "engine/ui/ui_scene.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class Probe : public Cloneable<Probe, TouchHandler> {
 public:
  explicit Probe(std::vector<std::string>* log) : m_Log(log) {}
  void OnPress(bool pressed) override { Note(pressed ? "press" : "release"); }
  void OnClick() override { Note("click"); }
  std::vector<std::string>* m_Log;

 private:
  void Note(const std::string& what) { m_Log->push_back(GetGameObject()->Name() + "." + what); }
};

class TouchOrder : public testing::UiScene {
 protected:
  GameObject* Box(const char* name, Vector3 position, int depth, GameObject* parent = nullptr, int size = 100) {
    GameObject* o = Child(name, parent, position);
    AddSprite(o, "white", size, size, SpriteType::Simple, depth);
    o->AddComponent<BoxCollider>()->FitToWidget();
    o->AddComponent<Probe>(&m_Log);
    return o;
  }
  void Tap(Vector2 p) {
    InputSystem::Get().PushPointerDown(InputSystem::kMouseId, p);
    InputSystem::Get().PushPointerUp(InputSystem::kMouseId, p);
    Frame();
  }
  std::vector<std::string> m_Log;
};

TEST_F(TouchOrder, AClickThroughOverlappingWidgetsReachesTheTopOne) {
  Box("low", {0, 0, 0}, 1);
  Box("high", {20, 0, 0}, 7);
  Box("middle", {-20, 0, 0}, 4);
  Tap(Screen(0, 0));    // all three overlap here
  Tap(Screen(-60, 0));  // only low and middle
  EXPECT_THAT(m_Log, ::testing::ElementsAre("high.press", "high.release", "high.click", "middle.press",
                                            "middle.release", "middle.click"));

  // A panel drawn above wins over any depth inside a lower one, by its depth or its sorting order.
  GameObject* popup = Child("popup");
  popup->AddComponent<Panel>()->SetDepth(10);
  Box("popup button", {0, 0, 0}, 0, popup);
  GameObject* toast = Child("toast");
  auto* toastPanel = toast->AddComponent<Panel>();
  toastPanel->SetUseSortingOrder(true);
  toastPanel->SetSortingOrder(5);
  Box("toast button", {0, 0, 0}, 0, toast);
  m_Log.clear();
  Tap(Screen(0, 0));
  toastPanel->SetSortingOrder(11);
  Tap(Screen(0, 0));
  EXPECT_THAT(m_Log, ::testing::ElementsAre("popup button.press", "popup button.release", "popup button.click",
                                            "toast button.press", "toast button.release", "toast button.click"));
}

TEST_F(TouchOrder, WhatAPanelClipsAwayCannotBeTouched) {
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

}  // namespace
}  // namespace engine
