#include "game/presentation/effects/pers_flight_cameras.h"

#include "engine/core/math.h"
#include "engine/render/camera.h"

#include <cmath>

namespace {
constexpr const char* kNames[3] = {"BlockPersRightCamera", "BlockPersLeftCamera", "BlockPersCenterCamera"};

engine::Camera* FindOrMake(engine::Camera& ui, int which) {
  engine::Transform* home = ui.GetTransform();
  for (int i = 0; i < home->ChildCount(); ++i) {
    engine::GameObject* o = home->GetChild(i)->GetGameObject();
    if (o->Name() == kNames[which])
      if (auto* c = o->GetComponent<engine::Camera>()) return c;
  }
  engine::GameObject* o = engine::GameObject::Create(kNames[which], home);
  auto* c = o->AddComponent<engine::Camera>();
  c->SetOrthographic(false);
  c->SetFieldOfView(BFPersFlightCameras::kFieldOfView);
  c->SetCullingMask(0);
  c->SetClearFlags(engine::CameraClearFlags::Nothing);
  c->SetViewportRect(ui.ViewportRect());
  c->SetEnabled(false);
  return c;
}

// At the distance where the UI camera's view height fills the field of view, so the UI plane
// projects onto the same pixels through both.
void Place(engine::Camera& ui, engine::Camera& pers, float side) {
  const float halfHeight = ui.OrthographicSize();
  const float distance = halfHeight / std::tan(BFPersFlightCameras::kFieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const engine::Vector3 centre = ui.GetTransform()->Position();
  const float x = centre.x + side * BFPersFlightCameras::kSideOffset * halfHeight * ui.Aspect();
  pers.GetTransform()->SetPosition({x, centre.y, -distance});
  pers.GetTransform()->SetRotation(engine::Quaternion::Identity());
}
}  // namespace

BFPersFlightCameras BFPersFlightCameras::ForUICamera(engine::Camera* ui) {
  BFPersFlightCameras cameras;
  if (ui == nullptr) return cameras;
  cameras.Right = FindOrMake(*ui, 0);
  cameras.Left = FindOrMake(*ui, 1);
  cameras.Center = FindOrMake(*ui, 2);
  // Placed again each time: the screen's size may have changed since they were made.
  Place(*ui, *cameras.Right, 1.0f);
  Place(*ui, *cameras.Left, -1.0f);
  Place(*ui, *cameras.Center, 0.0f);
  return cameras;
}
