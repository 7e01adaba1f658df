// The clouds behind the Home tab's kitchen window: they fade in as the tab opens, drift over
// frames by scrolling their texture, and their quads keep to the window's glass whatever the
// scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/material.h"
#include "engine/renderers/mesh_renderer.h"
#include "engine/ui/panel.h"
#include "game/screens/lobby/kitchen_ui.h"
#include "game/screens/lobby/ui_field_contents_home.h"
#include "lobby_scene_fixture.h"

namespace lobby_test {
namespace {

class HomeSkyTest : public LobbySceneTest {
 protected:
  engine::MeshRenderer* Layer(const char* name) const {
    engine::Transform* kitchen = BFUIFieldContents_Home::Get()->m_KitchenUI->GetGameObject()->GetTransform();
    engine::Transform* layer = kitchen->Find(std::string("Scale/Background/Sky/") + name);
    return layer ? layer->GetGameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
  }
  static float OffsetX(const engine::MeshRenderer* layer) {
    return layer->Materials().Current().GetTextureOffset(engine::Material::kMainTexture).x;
  }
};

TEST_F(HomeSkyTest, TheCloudsFadeInAndDriftInsideTheWindow) {
  Login();
  EnterLobby();
  ASSERT_FALSE(HasFatalFailure());
  auto* panel = BFUIFieldContents_Home::Get()->m_KitchenUI->GetGameObject()->GetComponent<engine::Panel>();
  ASSERT_NE(panel, nullptr);
  for (const char* name : {"Clouds", "FarClouds"}) {
    SCOPED_TRACE(name);
    engine::MeshRenderer* layer = Layer(name);
    ASSERT_NE(layer, nullptr);
    const float before = OffsetX(layer);
    m_Engine->RunFrames(20);
    const float after = OffsetX(layer);
    EXPECT_GT(after, before) << "the clouds drift";
    // Slowly: well under a window's width in two seconds.
    EXPECT_LT(after - before, 0.1f);
    EXPECT_GT(layer->DrawnTriangles(), 0);
    // The scroll moves the picture, never the quad: its corners stay on the glass.
    ASSERT_EQ(layer->GetMesh().vertices.size(), 4u);
    // The file's corners, up to the top of the glass, not the quad's first size about its centre.
    EXPECT_FLOAT_EQ(layer->GetMesh().vertices[1].y, 168.0f);
    for (const engine::Vector3& corner : layer->GetMesh().vertices) {
      EXPECT_LE(std::abs(corner.x), 168.0f);
      EXPECT_LE(std::abs(corner.y), 168.0f);
      EXPECT_TRUE(panel->IsVisible(layer->GetTransform()->TransformPoint(corner)));
    }
  }
  engine::MeshRenderer* clouds = Layer("Clouds");
  EXPECT_TRUE(FramesUntil([&] { return clouds->Materials().Current().GetColor().a >= 1.0f; }, 200))
      << "faded in once the tab is open";
}

}  // namespace
}  // namespace lobby_test
