/*
 * Checks a camera's mapping between world and screen points on a simulated 400x800 screen, both
 * orthographic and perspective, and its layer mask. The fixture fixes the screen size before a
 * test body runs and resets the device afterwards, because the expected pixels depend on it.
 */
#include "engine/render/camera.h"
#include "engine/core/device.h"
#include "tests/support/engine_fixture.h"

namespace engine {
namespace {

class Cameras : public testing::EngineTest {
 protected:
  Cameras() {
    DeviceOverrides o;
    o.screenWidth = 400;
    o.screenHeight = 800;
    Device::SetOverrides(o);
  }
  ~Cameras() override { Device::ResetForTests(); }
};

TEST_F(Cameras, OrthographicMapsItsViewToTheScreenAndBack) {
  GameObject* o = GameObject::Create("ui camera");
  auto* cam = o->AddComponent<Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(1);
  o->GetTransform()->SetPosition({10, 20, -5});
  // Size 1 is half the view's height, so 2 units fill 800 pixels, 400 a unit. The z result is the
  // distance from the camera, 0 - (-5) = 5.
  EXPECT_EQ(cam->WorldToScreenPoint({10, 20, 0}), Vector3(200, 400, 5));
  Vector3 top = cam->WorldToScreenPoint({10.5f, 21, 0});  // half the aspect of 0.5 across
  EXPECT_NEAR(top.x, 400, 1e-3f);
  EXPECT_NEAR(top.y, 800, 1e-3f);
  Vector3 back = cam->ScreenToWorldPoint({100, 600, 5});
  EXPECT_NEAR(back.x, 9.75f, 1e-4f);
  EXPECT_NEAR(back.y, 20.5f, 1e-4f);
  EXPECT_NEAR(back.z, 0, 1e-4f);
}

TEST_F(Cameras, PerspectiveShrinksWithDistanceAndRoundTrips) {
  GameObject* o = GameObject::Create("board camera");
  auto* cam = o->AddComponent<Camera>();
  cam->SetFieldOfView(90);
  cam->SetViewportRect({0.5f, 0, 0.5f, 1});  // the right half of the screen
  Vector3 near = cam->WorldToScreenPoint({1, 0, 2}), far = cam->WorldToScreenPoint({1, 0, 4});
  EXPECT_GT(near.x, far.x);
  // A point straight ahead lands in the middle of the viewport, which covers x 200..400.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, 0, 3}).x, 300, 1e-3f);
  for (Vector3 p : {Vector3{1, 2, 3}, Vector3{-2, 0.5f, 10}}) {
    Vector3 s = cam->WorldToScreenPoint(p);
    Vector3 w = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, p.x, 1e-3f);
    EXPECT_NEAR(w.y, p.y, 1e-3f);
    EXPECT_NEAR(w.z, p.z, 1e-3f);
  }
  EXPECT_TRUE(cam->IsLayerVisible(3));
  cam->SetCullingMask(1u << 5);
  EXPECT_FALSE(cam->IsLayerVisible(3));
  EXPECT_TRUE(cam->IsLayerVisible(5));
}

}  // namespace
}  // namespace engine
