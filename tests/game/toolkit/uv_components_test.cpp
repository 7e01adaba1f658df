// The texture scrolls as template-file components: a sprite on a mesh quad given its corners and
// texture coordinates by the file, its texture scrolled at the file's rate, and broken fields
// refused with the file and the node named.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/renderers/mesh_renderer.h"
#include "engine/ui/sprite.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/uv_animation.h"
#include "game/toolkit/uv_components.h"
#include "tests/support/engine_fixture.h"

namespace {

using bf_widgets::UiTemplateFile;
using engine::Material;

// Goes first in a component list when the node needs a renderer. The size is the full extent
// around the centre, so a width of 40 puts the right-hand corners at x = 20.
constexpr const char* kQuad =
    R"({"type": "Quad", "atlas": "Atlas/Lobby/Sky", "sprite": "sky_clouds", "size": [40, 20]})";

// Builds a small template from JSON text and hands back the live node, so a test covers parsing,
// building and the running component in one go.
class UvComponents : public engine::testing::EngineTest {
 protected:
  // The template reader has to know these component types before Build parses text that uses them.
  // GoogleTest makes a new fixture object per test, so this registration runs again for each one.
  UvComponents() { BFRegisterUvComponents(); }

  // The template's one child "Sky" carrying the given components; null when refused.
  engine::GameObject* Build(const std::string& components, std::string& error) {
    // The components string is pasted in as the inside of a JSON array, so several components need
    // commas between them and none at the ends.
    const std::string text = R"({"children": [{"name": "Sky", "components": [)" + components + "]}]}";
    // The name passed here is not opened as a file; it is what error messages are expected to
    // quote.
    auto tree = UiTemplateFile::Parse(text, "clouds.json", error);
    if (!tree) return nullptr;
    m_Root = engine::GameObject::Create("root");
    // Refusal can come from either step: Parse returns nothing, or Build returns false after the
    // root was already created. Both fill the same error string.
    if (!tree->Build(*m_Root, &error)) return nullptr;
    engine::Transform* sky = m_Root->GetTransform()->Find("Sky");
    return sky ? sky->GetGameObject() : nullptr;
  }

  // Root of the latest tree that got as far as Build. A second Build call points it at a new root
  // and leaves the earlier tree alive.
  engine::GameObject* m_Root = nullptr;
};

TEST_F(UvComponents, AMappedQuadTakesTheFilesCornersAndScrollsItsOwnMaterialAtTheRate) {
  std::string error;
  engine::GameObject* sky = Build(std::string(kQuad) + R"(,
      {"type": "UVMapping", "corners": [[-10, -5], [-10, 5, 2], [10, 5], [10, -5]],
       "uvs": [[0, 0], [0, 1], [0.5, 1], [0.5, 0]]},
      {"type": "AnimatedUVs", "rate": [0.25, -0.5]})",
                                  error);
  ASSERT_NE(sky, nullptr) << error;
  auto* mesh = sky->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(mesh, nullptr);
  // Before its first frame the quad is the size the file gave.
  EXPECT_FLOAT_EQ(mesh->GetMesh().vertices[2].x, 20.0f);
  engine().RunFrames(4);
  // Only the second corner has a third number in the file, which becomes its z of 2; the corners
  // given as pairs get z = 0.
  const engine::Vector3 corners[] = {{-10, -5, 0}, {-10, 5, 2}, {10, 5, 0}, {10, -5, 0}};
  const engine::Vector2 uvs[] = {{0, 0}, {0, 1}, {0.5f, 1}, {0.5f, 0}};
  ASSERT_EQ(mesh->GetMesh().vertices.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(mesh->GetMesh().vertices[i].x, corners[i].x);
    EXPECT_FLOAT_EQ(mesh->GetMesh().vertices[i].y, corners[i].y);
    EXPECT_FLOAT_EQ(mesh->GetMesh().vertices[i].z, corners[i].z);
    EXPECT_FLOAT_EQ(mesh->GetMesh().uvs[i].x, uvs[i].x);
    EXPECT_FLOAT_EQ(mesh->GetMesh().uvs[i].y, uvs[i].y);
  }
  // Four frames of 0.1 s at the rate, on this renderer's instance only.
  const engine::Vector2 offset = mesh->Materials().Current().GetTextureOffset(Material::kMainTexture);
  // Four frames make 0.4 s, so x is 0.25 * 0.4 = 0.1 and y is -0.5 * 0.4 = -0.2.
  EXPECT_NEAR(offset.x, 0.1f, 1e-4f);
  EXPECT_NEAR(offset.y, -0.2f, 1e-4f);
  // The scroll has to give the renderer its own material instance, otherwise everything drawn with
  // the shared material would move too.
  EXPECT_TRUE(mesh->Materials().HasInstance());
  EXPECT_FALSE(mesh->Materials().Shared()->HasTextureTransform(Material::kMainTexture));
}

TEST_F(UvComponents, AScrollFromTheFileMovesItsRendererAloneAndARunOnceStops) {
  std::string error;
  engine::GameObject* sky = Build(std::string(kQuad) + R"(,
      {"type": "UvAnimation", "scrollSpeed": [0.5, 0], "tiling": [2, 1]})",
                                  error);
  ASSERT_NE(sky, nullptr) << error;
  // A second renderer on the default material must stay still.
  auto* other = engine::GameObject::Create("other")->AddComponent<engine::MeshRenderer>();
  auto* mesh = sky->GetComponent<engine::MeshRenderer>();
  auto* scroll = sky->GetComponent<BFUvAnimation>();
  ASSERT_NE(scroll, nullptr);
  engine().RunFrames(3);
  // This reference is read again after a further frame, so it relies on the renderer keeping the
  // same material instance between frames.
  const Material& drawn = mesh->Materials().Current();
  EXPECT_FLOAT_EQ(drawn.GetTextureScale(Material::kMainTexture).x, 2.0f);
  // Only the step between two frames is compared exactly, because the starting offset also depends
  // on how the scroll sets itself up from the tiling. One frame adds 0.5 * 0.1 = 0.05.
  const float after3 = drawn.GetTextureOffset(Material::kMainTexture).x;
  EXPECT_GT(after3, 0.0f);
  engine().RunFrames(1);
  EXPECT_NEAR(drawn.GetTextureOffset(Material::kMainTexture).x - after3, 0.05f, 1e-4f);
  EXPECT_FALSE(other->Materials().Current().HasTextureTransform(Material::kMainTexture));
  EXPECT_TRUE(scroll->Enabled()) << "a repeating scroll keeps going";

  Build(std::string(kQuad) + R"(, {"type": "UvAnimation", "scrollSpeed": [0.5, 0], "repeat": false})", error);
  // Looked up through m_Root, which the Build call above has moved to the new tree; scroll still
  // belongs to the first one.
  auto* once = m_Root->GetTransform()->Find("Sky")->GetGameObject()->GetComponent<BFUvAnimation>();
  ASSERT_NE(once, nullptr) << error;
  // One pass at 0.5 per second takes 2 s, or 20 frames, so 30 leave room for the stop.
  engine().RunFrames(30);
  EXPECT_FALSE(once->Enabled()) << "a scroll run once stops after one pass over the texture";
}

TEST_F(UvComponents, ABrokenScrollOrQuadIsRefusedWithTheFileAndTheNode) {
  const std::string quad = std::string(kQuad) + ", ";
  // Each case pairs a component list with a piece of the message it must produce. Rows without the
  // quad prefix leave the node without a renderer. Points are counted from 0, so "point 1" is the
  // second. A uvs point must have exactly 2 numbers, although a corner may carry a third. Where
  // both lists are wrong, the complaint about uvs is the one expected.
  const struct {
    std::string components;
    const char* error;
  } cases[] = {
      {R"({"type": "Quad", "sprite": "sky_clouds", "size": [4, 4]})", "missing \"atlas\""},
      {R"({"type": "Quad", "atlas": "Atlas/Lobby/Sky", "sprite": "sky_clouds", "size": [0, 4]})",
       "\"size\" must be positive"},
      {R"({"type": "Quad", "atlas": "A", "sprite": "s", "size": [4, 4], "sortingOrder": "front"})", "\"sortingOrder\""},
      {quad + kQuad, "already has a widget"},
      {R"({"type": "AnimatedUVs", "rate": [1, 0]})", "needs a renderer"},
      {R"({"type": "UvAnimation"})", "needs a renderer"},
      {R"({"type": "UVMapping", "uvs": [], "corners": []})", "needs a mesh renderer"},
      {quad + R"({"type": "AnimatedUVs", "rate": [1]})", "\"rate\""},
      {quad + R"({"type": "AnimatedUVs", "materialIndex": 1})", "\"materialIndex\" must be 0"},
      {quad + R"({"type": "AnimatedUVs", "textureName": ""})", "\"textureName\" must name a texture"},
      {quad + R"({"type": "AnimatedUVs", "speed": [1, 0]})", "unknown field \"speed\""},
      {quad + R"({"type": "UvAnimation", "scrollSpeed": "fast"})", "\"scrollSpeed\""},
      {quad + R"({"type": "UvAnimation", "repeat": 1})", "\"repeat\""},
      {quad + R"({"type": "UVMapping", "uvs": [[0, 0], [0, 1], [1, 1], [1, 0]]})", "missing \"corners\""},
      {R"({"type": "FollowSpriteHeight"})", "missing \"height\""},
      {R"({"type": "FollowSpriteHeight", "height": 0})", "\"height\" must be positive"},
      {quad + R"({"type": "UVMapping", "uvs": [[0, 0], [0, 1], [1, 1]], "corners": []})",
       "\"uvs\" must be a list of 4 points"},
      {quad + R"({"type": "UVMapping", "uvs": [[0, 0], [0, 1, 2], [1, 1], [1, 0]], "corners": []})",
       "\"uvs\" point 1 must be 2 numbers"},
      {quad + R"({"type": "UVMapping", "uvs": [[0, 0], [0, 1], [1, 1], [1, 0]],
                  "corners": [[0, 0], [0, "top"], [1, 1], [1, 0]]})",
       "\"corners\" point 1 must hold numbers"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.components);
    std::string error;
    EXPECT_EQ(Build(c.components, error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The message must lead an author to the place, so the file and the node are required besides
    // the reason.
    EXPECT_NE(error.find("clouds.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Sky"), std::string::npos) << error;
  }
}

TEST_F(UvComponents, ANodeOverAStretchedBackgroundKeepsToItsPartOfThePicture) {
  std::string error;
  auto tree = UiTemplateFile::Parse(
      R"({"children": [{"name": "Wall", "kind": "sprite", "sprite": "s", "size": [100, 200], "depth": 0, "children": [
          {"name": "Window", "at": [10, 50], "components": [{"type": "FollowSpriteHeight", "height": 200}]}]}]})",
      "wall.json", error);
  ASSERT_TRUE(tree) << error;
  m_Root = engine::GameObject::Create("root");
  ASSERT_TRUE(tree->Build(*m_Root, &error)) << error;
  engine::Transform* window = m_Root->GetTransform()->Find("Wall/Window");
  auto* wall = m_Root->GetTransform()->Find("Wall")->GetGameObject()->GetComponent<engine::Sprite>();
  // The scale is the wall's height over the 200 given in the component, and y is the designed 50
  // times that scale: 300 / 200 = 1.5 and 50 * 1.5 = 75. Going back to 200 shows that each result
  // comes from the designed position; scaling the current one would leave y at 75.
  const struct {
    int height;
    float y, scale;
  } cases[] = {{200, 50, 1}, {300, 75, 1.5f}, {200, 50, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    wall->SetHeight(c.height);
    // The window follows during a frame, not inside SetHeight.
    engine().RunFrames(1);
    // Only the vertical axis follows the wall, so x and its scale keep their designed values.
    EXPECT_FLOAT_EQ(window->LocalPosition().x, 10.0f);
    EXPECT_FLOAT_EQ(window->LocalPosition().y, c.y);
    EXPECT_FLOAT_EQ(window->LocalScale().y, c.scale);
    EXPECT_FLOAT_EQ(window->LocalScale().x, 1.0f);
  }
}

}  // namespace
