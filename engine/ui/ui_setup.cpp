/*
 * Builds the UI root with its panel and camera, and moves whole trees to a layer.
 */
#include "engine/ui/ui_setup.h"

#include "engine/core/game_object.h"
#include "engine/input/ui_camera.h"
#include "engine/render/camera.h"
#include "engine/ui/panel.h"
#include "engine/ui/ui_root.h"

namespace engine {

GameObject* CreateUiRoot(const std::string& name, int layer, Transform* parent) {
  GameObject* root = GameObject::Create(name, parent);
  root->SetLayer(layer);
  // Scales the root at once, without waiting for its Start or Update.
  root->AddComponent<UIRoot>()->UpdateScale();
  root->AddComponent<Panel>();
  GameObject* camObject = root->CreateChild("Camera");
  camObject->SetLayer(layer);
  auto* cam = camObject->AddComponent<Camera>();
  cam->SetOrthographic(true);
  cam->SetOrthographicSize(1.0f);
  cam->SetClipPlanes(-10.0f, 10.0f);
  // One bit per layer, so layer 5 gives mask 32; the shift needs a layer from 0 to 31.
  cam->SetCullingMask(1u << layer);
  cam->SetBackgroundColor(Color(0.1f, 0.12f, 0.18f, 1));
  camObject->AddComponent<UICamera>();
  return root;
}

void SetLayerRecursive(GameObject* object, int layer) {
  if (!object) return;
  object->SetLayer(layer);
  for (std::size_t i = 0; i < object->ChildCount(); ++i) SetLayerRecursive(object->ChildAt(i), layer);
}

}  // namespace engine
