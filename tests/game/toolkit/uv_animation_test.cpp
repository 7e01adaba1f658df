/*
 * Checks texture scrolling and quad mapping by running components for a set number of frames on a
 * manual clock, then reading back the material or mesh they wrote. The BFUvAnimation tests share
 * one material held by the fixture, and the component writes its scale and offset there. The
 * BFAnimatedUVs test goes through a mesh renderer instead, so the moving offset is read from the
 * renderer's current material and not from the shared one. Expected values follow from the frame
 * delta, which has to be set before the frames run.
 */
#include "game/toolkit/uv_animation.h"

#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/renderers/mesh_renderer.h"
#include "game/core/time_util.h"
#include "tests/support/engine_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Material;
using engine::Vector2;

class UvAnimationTest : public engine::testing::EngineTest {
 protected:
  // The time scale is static state that outlives the fixture, so a test that slows it must not
  // hand it on to the next one.
  void TearDown() override {
    BFTimeUtil::SetTimeScale(1);
    EngineTest::TearDown();
  }
  // Tiling and offset go in before SetMaterial because that call already writes the tiling to the
  // material, before a frame has run.
  BFUvAnimation* Scroller(float tilingX, float tilingY, float offsetX, float offsetY) {
    auto* a = engine::GameObject::Create("Scroll")->AddComponent<BFUvAnimation>();
    a->m_fTilingX = tilingX;
    a->m_fTilingY = tilingY;
    a->m_fOffsetX = offsetX;
    a->m_fOffsetY = offsetY;
    a->SetMaterial(m_Material);
    return a;
  }
  Vector2 Offset() const { return m_Material->GetTextureOffset(Material::kMainTexture); }
  std::shared_ptr<Material> m_Material = std::make_shared<Material>("water");
};

TEST_F(UvAnimationTest, StartTakesProgressAndResetOffsetFromTilingAndOffset) {
  // The numbers fit a reset equal to the absolute fraction of the tiling, or 1 for a whole tiling,
  // and a progress of offset + 1 - reset. A tiling of -1.5 with offset -0.25 gives reset 0.5 and
  // progress -0.25 + 1 - 0.5 = 0.25.
  struct Case {
    float tx, ty, ox, oy;
    Vector2 progress, reset;
  } cases[] = {
      {1, 1, 0, 0, {0, 0}, {1, 1}},
      {2.5f, -0.25f, 0.25f, 0, {0.75f, 0.75f}, {0.5f, 0.25f}},
      {-1.5f, 3, -0.25f, 0.5f, {0.25f, 0.5f}, {0.5f, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tx);
    BFUvAnimation* a = Scroller(c.tx, c.ty, c.ox, c.oy);
    EXPECT_EQ(m_Material->GetTextureScale(Material::kMainTexture).x, c.tx);
    EXPECT_EQ(m_Material->GetTextureScale(Material::kMainTexture).y, c.ty);
    // With no speed along x, the frame run below leaves the x progress at its starting value.
    a->m_fScrollSpeedX = 0;
    engine().RunFrames(1);
    EXPECT_FLOAT_EQ(a->Progress().x, c.progress.x);
    EXPECT_FLOAT_EQ(a->Progress().y, c.progress.y);
    EXPECT_FLOAT_EQ(a->ResetOffset().x, c.reset.x);
    EXPECT_FLOAT_EQ(a->ResetOffset().y, c.reset.y);
    // The cases share one material, so the finished scroller goes before the next one writes its
    // own tiling.
    engine::Object::Destroy(a->GetGameObject());
  }
}

TEST_F(UvAnimationTest, RepeatingScrollKeepsOnlyTheFractionInTheMaterial) {
  BFUvAnimation* a = Scroller(1, 1, 0, 0);
  a->m_fScrollSpeedY = -0.5f;
  // Five frames of 0.25 s make 1.25 s, so x moves 1.25 at its default speed of 1 and y moves -0.5
  // * 1.25 = -0.625.
  clock().SetFrameDelta(0.25);
  engine().RunFrames(5);
  EXPECT_FLOAT_EQ(a->m_fOffsetX, 1.25f);
  EXPECT_FLOAT_EQ(Offset().x, 0.25f);
  EXPECT_FLOAT_EQ(Offset().y, -0.625f) << "toward zero, so a backward scroll stays negative";
  EXPECT_TRUE(a->Enabled());
}

TEST_F(UvAnimationTest, OnceOverStopsAfterOneSecondOfDoublyScaledTime) {
  BFUvAnimation* a = Scroller(1, 1, 0, 0);
  a->m_bRepeat = false;
  a->m_fScrollSpeedY = 0;
  BFTimeUtil::SetTimeScale(0.5f);
  clock().SetFrameDelta(0.25);  // 0.125 s scaled, 0.0625 once more
  // 16 * 0.0625 is exactly 1, and a step that is a power of two adds up in floats without
  // rounding, so the limit is reached but not passed.
  engine().RunFrames(16);
  EXPECT_TRUE(a->Enabled()) << "progress 1 is still inside";
  engine().RunFrames(1);
  EXPECT_FALSE(a->Enabled());
  EXPECT_FLOAT_EQ(a->m_fOffsetX, 1);
  EXPECT_FLOAT_EQ(Offset().x, 0) << "drawn as the fraction of 1";
  // Enabled again: the offset starts over, the progress does not, so it stops at once.
  a->SetEnabled(true);
  EXPECT_EQ(a->m_fOffsetX, 0);
  engine().RunFrames(1);
  EXPECT_FALSE(a->Enabled());
}

TEST_F(UvAnimationTest, WithoutAMaterialNothingMoves) {
  auto* a = engine::GameObject::Create("Scroll")->AddComponent<BFUvAnimation>();
  a->m_fOffsetX = 0.3f;
  // At the default speed these three frames would move the offset by 1.5 if a material were set.
  clock().SetFrameDelta(0.5);
  engine().RunFrames(3);
  EXPECT_EQ(a->m_fOffsetX, 0.3f);
}

TEST_F(UvAnimationTest, AnimatedUvsMoveTheRenderersTexturePropertyUnwrapped) {
  engine::GameObject* o = engine::GameObject::Create("Belt");
  auto* mesh = o->AddComponent<engine::MeshRenderer>();
  auto shared = std::make_shared<Material>("belt");
  mesh->Materials().SetShared(shared);
  auto* main = o->AddComponent<BFAnimatedUVs>();
  auto* mask = o->AddComponent<BFAnimatedUVs>();
  mask->textureName = "_Mask";
  mask->uvAnimationRate = {0, -1};
  clock().SetFrameDelta(0.25);
  engine().RunFrames(1);
  // The offsets after the first frame serve as the base, so the check does not depend on how far
  // that frame moved them; the next four add 4 * 0.25 = 1.
  const float startX = main->Offset().x, startMaskY = mask->Offset().y;
  engine().RunFrames(4);
  const Material& drawn = mesh->Materials().Current();
  EXPECT_FLOAT_EQ(drawn.GetTextureOffset("_MainTex").x, startX + 1.0f) << "1 per second along x, not wrapped";
  EXPECT_GE(drawn.GetTextureOffset("_MainTex").x, 1.0f);
  EXPECT_FLOAT_EQ(drawn.GetTextureOffset("_MainTex").y, 0);
  EXPECT_FLOAT_EQ(drawn.GetTextureOffset("_Mask").y, startMaskY - 1.0f);
  EXPECT_FALSE(shared->HasTextureTransform("_MainTex")) << "the renderer's own instance moves";

  // A material number the renderer lacks changes nothing; an object without a renderer neither.
  main->materialIndex = 1;
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(mesh->Materials().Current().GetTextureOffset("_MainTex").x, startX + 1.0f);
  auto* lone = engine::GameObject::Create("Lone")->AddComponent<BFAnimatedUVs>();
  engine().RunFrames(1);
  EXPECT_FLOAT_EQ(lone->Offset().x, 0);
}

TEST_F(UvAnimationTest, UvMappingGivesTheMeshAQuadWithItsCornersAndUvs) {
  engine::GameObject* o = engine::GameObject::Create("Panel");
  auto* mesh = o->AddComponent<engine::MeshRenderer>();
  auto* mapping = o->AddComponent<BFUVMapping>();
  EXPECT_EQ(mapping->m_UVContainer[3].x, 0);
  mapping->m_MeshFilter = mesh;
  mapping->m_UVContainer = {{Vector2{0.1f, 0.2f}, {0.1f, 0.8f}, {0.9f, 0.8f}, {0.9f, 0.2f}}};
  // The four x values differ, so a corner written to the wrong place shows up.
  mapping->m_VertexContainer = {{engine::Vector3{-5, -3, 0}, {-4, 3, 0}, {6, 3, 0}, {5, -3, 0}}};
  engine().RunFrames(1);
  const engine::Mesh& m = mesh->GetMesh();
  ASSERT_EQ(m.vertices.size(), 4u);
  ASSERT_EQ(m.uvs.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(m.vertices[i].x, mapping->m_VertexContainer[i].x);
    EXPECT_EQ(m.vertices[i].y, mapping->m_VertexContainer[i].y);
    EXPECT_EQ(m.uvs[i].x, mapping->m_UVContainer[i].x);
    EXPECT_EQ(m.uvs[i].y, mapping->m_UVContainer[i].y);
  }
  // The corners run round the edge, so the two triangles share the diagonal from corner 0 to
  // corner 2.
  EXPECT_EQ(m.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));

  // A copy (how templates are instantiated) maps its own mesh and leaves the original's alone.
  engine::GameObject* prototype = engine::GameObject::Create("Prototype");
  auto* original = prototype->AddComponent<engine::MeshRenderer>();
  auto* protoMapping = prototype->AddComponent<BFUVMapping>();
  protoMapping->m_MeshFilter = original;
  protoMapping->m_VertexContainer = mapping->m_VertexContainer;
  // Switched off before a frame runs, so the original's mapping has not filled its mesh by the
  // time the copy is made.
  prototype->SetActive(false);
  engine::GameObject* copy = engine::Object::Instantiate(prototype);
  copy->SetActive(true);
  engine().RunFrames(1);
  EXPECT_EQ(copy->GetComponent<engine::MeshRenderer>()->GetMesh().vertices.at(0).x, -5);
  EXPECT_TRUE(original->GetMesh().vertices.empty());

  auto* unset = engine::GameObject::Create("Unset")->AddComponent<BFUVMapping>();
  engine().RunFrames(1);  // no mesh to give: nothing happens
  EXPECT_EQ(unset->m_MeshFilter, nullptr);
}

}  // namespace
