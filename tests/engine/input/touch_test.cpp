// Touches through a UI camera, over colliders whose order and clip come from stand-ins of the
// drawn parts (the hit targets and layers that the UI's widgets and panels are).
#include "engine/core/device.h"
#include "engine/input/box_collider.h"
#include "engine/input/hit_target.h"
#include "engine/input/input_system.h"
#include "engine/input/touch_handler.h"
#include "engine/input/ui_camera.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

#include <gmock/gmock.h>

#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int kLayer = 5;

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

class StandInTarget : public Cloneable<StandInTarget>, public HitTarget {
 public:
  HitRank TargetRank() const override { return m_Rank; }
  Rect TargetRect() const override { return m_Rect; }
  HitRank m_Rank;
  Rect m_Rect{-50, -50, 100, 100};
};

// Shows only what lies at or below `m_ShowsUpTo` (world y).
class StandInLayer : public Cloneable<StandInLayer>, public HitLayer {
 public:
  HitRank LayerRank() const override { return m_Rank; }
  bool IsVisible(Vector3 world) const override { return world.y <= m_ShowsUpTo; }
  HitRank m_Rank;
  float m_ShowsUpTo = std::numeric_limits<float>::infinity();
};

// A 360 x 640 screen seen 1:1 by an orthographic UI camera centred on the origin.
class Touches : public testing::EngineTest {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  Touches() {
    DeviceOverrides o;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    Device::SetOverrides(o);
    engine().SetInputHook([] { InputSystem::Get().ProcessFrame(); });
    GameObject* eye = GameObject::Create("Camera");
    eye->SetLayer(kLayer);
    m_Camera = eye->AddComponent<Camera>();
    m_Camera->SetOrthographic(true);
    m_Camera->SetOrthographicSize(kHeight / 2.0f);
    m_Camera->SetClipPlanes(-10.0f, 10.0f);
    m_Camera->SetCullingMask(1u << kLayer);
    eye->AddComponent<UICamera>();
  }
  ~Touches() override {
    m_Engine.reset();
    Device::ResetForTests();
  }

  GameObject* Layer(const char* name, HitRank rank) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(kLayer);
    o->AddComponent<StandInLayer>()->m_Rank = rank;
    return o;
  }
  GameObject* Box(const char* name, Vector3 position, HitRank rank, GameObject* parent = nullptr, float size = 100) {
    GameObject* o = parent ? parent->CreateChild(name) : GameObject::Create(name);
    o->SetLayer(kLayer);
    o->GetTransform()->SetLocalPosition(position);
    auto* target = o->AddComponent<StandInTarget>();
    target->m_Rank = rank;
    target->m_Rect = {-size / 2, -size / 2, size, size};
    o->AddComponent<BoxCollider>()->FitToWidget();
    o->AddComponent<Probe>(&m_Log);
    return o;
  }
  void Tap(Vector2 p) {
    input().PushPointerDown(InputSystem::kMouseId, p);
    input().PushPointerUp(InputSystem::kMouseId, p);
    engine().Tick();
  }
  static Vector2 Screen(float x, float y) { return {kWidth / 2.0f + x, kHeight / 2.0f + y}; }
  static HitRank Depth(int depth) { return {0, depth, 0}; }
  InputSystem& input() { return InputSystem::Get(); }

  Camera* m_Camera = nullptr;
};

TEST_F(Touches, TheColliderDrawnOnTopTakesTheTouch) {
  struct Case {
    const char* why;
    HitRank layerA, targetA, layerB, targetB;
    float zA = 0, zB = 0;
  };
  // A is on top every time, whichever was made first.
  const Case cases[] = {
      {"the layer's key first", {1, 0, 0}, {0, 0, 0}, {0, 9, 9}, {0, 9, 9}},
      {"then the layer's depth", {0, 2, 0}, {0, 0, 0}, {0, 1, 9}, {0, 9, 9}},
      {"then the layer's creation", {0, 0, 2}, {0, 0, 0}, {0, 0, 1}, {0, 9, 9}},
      {"then the target's depth", {}, {0, 3, 0}, {}, {0, 2, 9}},
      {"then the target's creation", {}, {0, 0, 2}, {}, {0, 0, 1}},
      {"and last the nearer", {}, {}, {}, {}, -1, 0},
  };
  for (const Case& c : cases) {
    for (bool aFirst : {true, false}) {
      GameObject* layerA = nullptr;
      GameObject* layerB = nullptr;
      if (aFirst) {
        layerA = Layer("layer a", c.layerA);
        layerB = Layer("layer b", c.layerB);
      } else {
        layerB = Layer("layer b", c.layerB);
        layerA = Layer("layer a", c.layerA);
      }
      Box("a", {0, 0, c.zA}, c.targetA, layerA);
      Box("b", {10, 0, c.zB}, c.targetB, layerB);
      EXPECT_EQ(input().HitTest(Screen(5, 0)), layerA->GetTransform()->Find("a")->GetGameObject())
          << c.why << (aFirst ? "" : ", b made first");
      Object::DestroyImmediate(layerA);
      Object::DestroyImmediate(layerB);
    }
  }
}

TEST_F(Touches, AClickReachesOnlyTheTopColliderAndTheGlobalListeners) {
  Box("low", {0, 0, 0}, Depth(1));
  Box("high", {20, 0, 0}, Depth(7));
  Box("middle", {-20, 0, 0}, Depth(4));
  std::vector<std::string> clicks;
  input().onClick.Add([&](GameObject* o) { clicks.push_back(o->Name()); });
  Tap(Screen(0, 0));  // all three overlap here
  EXPECT_THAT(m_Log, ::testing::ElementsAre("high.press", "high.release", "high.click"));
  Tap(Screen(-60, 0));    // only low and middle
  Tap(Screen(300, 300));  // nothing
  EXPECT_THAT(clicks, ::testing::ElementsAre("high", "middle"));
}

TEST_F(Touches, ADragAcrossThreeTargetsReportsStartOverAndEndWithTheirTargets) {
  Box("a", {-110, 0, 0}, {});
  Box("b", {0, 0, 0}, {});
  Box("c", {110, 0, 0}, {});
  std::vector<std::string> global;
  input().onDragStart.Add([&](GameObject* o) { global.push_back("start " + o->Name()); });
  input().onDragOver.Add([&](GameObject* over, GameObject* dragged) {
    global.push_back("over " + over->Name() + " by " + dragged->Name());
  });
  input().onDragEnd.Add([&](GameObject* o) { global.push_back("end " + o->Name()); });
  const int id = 3;  // a finger
  input().PushPointerDown(id, Screen(-110, 0));
  engine().Tick();
  for (float x = -100; x <= 110; x += 15) {
    input().PushPointerMove(id, Screen(x, 5));
    engine().Tick();
  }
  input().PushPointerUp(id, Screen(110, 5));
  engine().Tick();
  EXPECT_THAT(m_Log, ::testing::ElementsAre("a.press", "a.dragstart", "b.dragover:a", "c.dragover:a", "c.drop:a",
                                            "a.dragend", "a.release"));
  EXPECT_THAT(global, ::testing::ElementsAre("start a", "over b by a", "over c by a", "end a"));
  EXPECT_EQ(input().TouchCount(), 0);
}

TEST_F(Touches, ARayCastHonoursTheCullingMaskTheHitLimitAndTriggers) {
  for (int i = 0; i < 60; ++i) Box(("box" + std::to_string(i)).c_str(), {0, 0, 0}, Depth(i));
  GameObject* other = Box("other layer", {0, 0, 0}, Depth(100));
  other->SetLayer(8);
  GameObject* trigger = Box("trigger", {0, 0, 0}, Depth(200));
  trigger->GetComponent<BoxCollider>()->SetTrigger(true);
  std::vector<RaycastHit> hits;
  EXPECT_EQ(input().Raycast(*m_Camera, Screen(0, 0), 1u << kLayer, true, hits), InputSystem::kMaxHits);
  EXPECT_EQ(hits.front().object, trigger);  // top first
  EXPECT_EQ(hits[1].object->Name(), "box59");
  for (auto& h : hits) EXPECT_NE(h.object, other);
  input().Raycast(*m_Camera, Screen(0, 0), 1u << kLayer, false, hits);
  EXPECT_EQ(hits.front().object->Name(), "box59");
  input().Raycast(*m_Camera, Screen(0, 0), 1u << 8, true, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object, other);
  input().Raycast(*m_Camera, Screen(0, 0), 0, true, hits);
  EXPECT_TRUE(hits.empty());
}

TEST_F(Touches, ALockedScreenNeverReachesACollider) {
  Box("button", {0, 0, 0}, {});
  bool locked = true;
  input().SetInputLock([&] { return locked; });
  Tap(Screen(0, 0));
  EXPECT_TRUE(m_Log.empty());
  locked = false;
  Tap(Screen(0, 0));
  EXPECT_THAT(m_Log, ::testing::Contains("button.click"));
}

TEST_F(Touches, WhatALayerDoesNotShowCannotBeTouchedNorHidesWhatIsBelow) {
  GameObject* view = Layer("view", {0, 5, 0});
  view->GetComponent<StandInLayer>()->m_ShowsUpTo = 50;
  Box("inside", {0, 0, 0}, {}, view, 60);
  Box("outside", {0, 150, 0}, {}, view, 60);
  Box("under", {0, 150, 0}, {}, nullptr, 60);
  Tap(Screen(0, 150));
  Tap(Screen(0, 0));
  EXPECT_THAT(m_Log, ::testing::ElementsAre("under.press", "under.release", "under.click", "inside.press",
                                            "inside.release", "inside.click"));
}

TEST_F(Touches, AColliderFitsItselfToTheTargetOnItsObject) {
  GameObject* fitted = GameObject::Create("fitted");
  fitted->AddComponent<StandInTarget>()->m_Rect = {10, 20, 30, 40};
  auto* box = fitted->AddComponent<BoxCollider>();
  box->FitToWidget();
  EXPECT_EQ(box->Center(), (Vector3{25, 40, 0}));
  EXPECT_EQ(box->Size(), (Vector3{30, 40, 0}));

  auto* bare = GameObject::Create("bare")->AddComponent<BoxCollider>();
  bare->SetSize({7, 8, 0});
  bare->FitToWidget();
  EXPECT_EQ(bare->Size(), (Vector3{7, 8, 0})) << "no target: the box stays as it was";
}

TEST_F(Touches, TheBackKeyOnReleaseAndFocusLossAreAppEventsOfTheirFrame) {
  std::vector<AppEventKind> heard;
  input().onAppEvent.Add([&](AppEventKind k) { heard.push_back(k); });
  input().PushBackKeyReleased();
  input().PushFocus(false);
  engine().Tick();
  EXPECT_TRUE(input().BackKeyReleased());
  EXPECT_THAT(input().AppEvents(), ::testing::ElementsAre(AppEventKind::Back, AppEventKind::Pause));
  EXPECT_TRUE(engine().IsApplicationPaused());
  input().PushFocus(true);
  engine().Tick();
  EXPECT_FALSE(input().BackKeyReleased());  // only in the frame it came
  EXPECT_FALSE(engine().IsApplicationPaused());
  EXPECT_THAT(heard, ::testing::ElementsAre(AppEventKind::Back, AppEventKind::Pause, AppEventKind::Resume));
}

}  // namespace
}  // namespace engine
