// Lines, meshes, the 2D rig and material instances drawn as widgets: a golden frame of all of
// them together, and the cases where they could draw garbage or share state they must not.
#include "engine/motion/animator.h"
#include "engine/render/golden.h"
#include "engine/render/material.h"
#include "engine/renderers/line_renderer.h"
#include "engine/renderers/mesh_renderer.h"
#include "engine/renderers/skinned_rig.h"
#include "engine/ui/ui_scene.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using testing::MatchesGolden;

class RendererDrawing : public testing::UiScene {
 protected:
  int Quads() {
    int n = 0;
    for (const DrawItem& item : m_Renderer->LastDrawList().Items()) n += static_cast<int>(item.quadCount);
    return n;
  }
  const DrawQuad& Quad(int i) { return m_Renderer->LastDrawList().Quads()[static_cast<std::size_t>(i)]; }

  // Body, head and an arm that waves: the arm draws behind the body, the head in front.
  SkinnedRig* Rig(const char* name, Vector3 at) {
    GameObject* o = Child(name, nullptr, at);
    auto* rig = o->AddComponent<SkinnedRig>();
    rig->SetAtlas(m_Atlas);
    GameObject* body = rig->AddBone("Body", nullptr, {0, 0, 0});
    GameObject* head = rig->AddBone("Head", body, {0, 60, 0});
    GameObject* arm = rig->AddBone("Arm", body, {34, 24, 0});
    rig->AddPart(body, "button_green", 70, 90, 1);
    rig->AddPart(head, "icon_heart", 64, 64, 2);
    rig->AddPart(arm, "bar_fill", 16, 60, 0)->SetPivot(Pivot::Bottom);
    auto* animator = o->AddComponent<Animator>();
    animator->SetController(LoadAnimatorController("Animation/Rig/rig"));
    return rig;
  }
};

TEST_F(RendererDrawing, LinesMeshesAndARigInWidgetOrder) {
  ASSERT_TRUE(m_Atlas);
  AddSprite(Child("back"), "white", kWidth, kHeight, SpriteType::Simple, -10)
      ->SetGradient(true, Color(0.12f, 0.14f, 0.22f, 1), Color(0.05f, 0.06f, 0.1f, 1));

  // A zig-zag that widens and turns from yellow to red, behind a sprite it passes under.
  auto* line = Child("line", nullptr, {0, 200, 0})->AddComponent<LineRenderer>();
  line->SetPositions({{-150, 0, 0}, {-80, 50, 0}, {-10, -40, 0}, {60, 40, 0}, {150, -20, 0}});
  line->SetWidth(4, 20);
  line->SetColors(Color(1, 0.9f, 0.2f, 1), Color(0.9f, 0.2f, 0.2f, 1));
  line->SetSortingOrder(1);
  AddSprite(Child("over", nullptr, {-10, 160, 0}), "icon_star", 48, 48, SpriteType::Simple, 2);

  // A hexagon fan in vertex colours, and a textured quad mesh tinted by its own material.
  auto* hex = Child("hex", nullptr, {-90, 0, 0})->AddComponent<MeshRenderer>();
  Mesh m;
  m.vertices.push_back({0, 0, 0});
  m.colors.push_back(Color::White());
  for (int i = 0; i < 6; ++i) {
    float a = Mathf::PI / 3.0f * static_cast<float>(i);
    m.vertices.push_back({60 * std::cos(a), 60 * std::sin(a), 0});
    m.colors.push_back(i % 2 ? Color(0.2f, 0.6f, 1, 1) : Color(0.3f, 1, 0.5f, 1));
    m.triangles.insert(m.triangles.end(), {0, 1 + i, 1 + (i + 1) % 6});
  }
  hex->SetMesh(m);
  auto* star = Child("star", nullptr, {90, 0, 0})->AddComponent<MeshRenderer>();
  star->SetMesh(Mesh::Quad(96, 96));
  star->SetAtlas(m_Atlas);
  star->SetSpriteName("icon_star");
  star->Materials().Instance().SetColor(Color(1, 0.6f, 1, 1));

  // The rig mid-wave, half transparent on the right, opaque on the left.
  SkinnedRig* left = Rig("left", {-80, -190, 0});
  SkinnedRig* right = Rig("right", {80, -190, 0});
  right->SetAlpha(0.5f);
  for (SkinnedRig* rig : {left, right}) {
    auto* animator = rig->GetComponent<Animator>();
    animator->SetInteger("mode", 1);
    ASSERT_TRUE(animator->Play("Wave", 0, 0.5f));
    animator->Update(0);
  }
  Time::SetTimeScale(0);
  Frame();
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), testing::GoldenDir(__FILE__), "renderers"));
}

TEST_F(RendererDrawing, ALineIsOneQuadPerSegmentAndSkipsPointsItCannotDraw) {
  auto* line = Child("line")->AddComponent<LineRenderer>();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    std::vector<Vector3> points;
    int quads;
  };
  const Case cases[] = {
      {"no points", {}, 0},
      {"one point", {{5, 5, 0}}, 0},
      {"two points", {{0, 0, 0}, {50, 0, 0}}, 1},
      {"repeated points", {{0, 0, 0}, {0, 0, 0}, {50, 0, 0}, {50, 0, 0}, {50, 40, 0}}, 2},
      {"a point that is not a number", {{0, 0, 0}, {nan, 3, 0}, {50, 0, 0}}, 1},
      {"all in one place", {{7, 7, 0}, {7, 7, 0}, {7, 7, 0}}, 0},
  };
  for (const Case& c : cases) {
    line->SetPositions(c.points);
    Frame();
    EXPECT_EQ(Quads(), c.quads) << c.what;
    for (int i = 0; i < Quads(); ++i)
      for (const DrawVertex& v : Quad(i).v) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.what;
  }
  // Indices outside the line change nothing.
  line->SetPositionCount(2);
  line->SetPosition(5, {1, 1, 1});
  line->SetPosition(-1, {1, 1, 1});
  EXPECT_EQ(line->PositionCount(), 2);
  EXPECT_EQ(line->GetPosition(7).x, 0.0f);
}

TEST_F(RendererDrawing, ALinesWidthBlendsAlongItAndSharpTurnsStayBounded) {
  auto* line = Child("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-100, 0, 0}, {0, 0, 0}, {100, 0, 0}});
  line->SetWidth(10, 30);
  Frame();
  ASSERT_EQ(Quads(), 2);
  auto span = [](const DrawVertex& a, const DrawVertex& b) { return std::fabs(a.y - b.y); };
  // Draw-list corners: top-left, top-right, bottom-right, bottom-left.
  EXPECT_NEAR(span(Quad(0).v[0], Quad(0).v[3]), 10, 1);
  EXPECT_NEAR(span(Quad(0).v[1], Quad(0).v[2]), 20, 1);
  EXPECT_NEAR(span(Quad(1).v[1], Quad(1).v[2]), 30, 1);

  // A hairpin: the mitre at the turn is capped at twice the half width.
  line->SetPositions({{-100, 0, 0}, {0, 0, 0}, {-100, 5, 0}});
  line->SetWidth(10, 10);
  Frame();
  ASSERT_EQ(Quads(), 2);
  const Vector2 turn = Screen(0, 0);
  for (int i = 0; i < 2; ++i)
    for (const DrawVertex& v : Quad(i).v) EXPECT_LT(std::fabs(v.x - turn.x), 101) << "quad " << i;
  for (const DrawVertex& v : {Quad(0).v[1], Quad(0).v[2]}) {
    float dx = v.x - turn.x, dy = v.y - turn.y;
    EXPECT_LE(std::sqrt(dx * dx + dy * dy), 10.5f);
  }
}

TEST_F(RendererDrawing, AMeshMapsItsUvsIntoItsSpriteAndSkipsBrokenTriangles) {
  ASSERT_TRUE(m_Atlas);
  const AtlasSprite* sprite = m_Atlas->GetSprite("icon_star");
  ASSERT_TRUE(sprite);
  auto* mesh = Child("mesh")->AddComponent<MeshRenderer>();
  mesh->SetAtlas(m_Atlas);
  mesh->SetSpriteName("icon_star");
  Mesh m;
  m.vertices = {{0, 0, 0}, {40, 0, 0}, {0, 40, 0}};
  m.uvs = {{0, 0}, {1, 0}};                          // the third vertex has none
  m.triangles = {0, 1, 2, 0, 1, 9, -1, 0, 1, 2, 1};  // good, past the end, negative, a trailing part
  mesh->SetMesh(m);
  Frame();
  EXPECT_EQ(mesh->DrawnTriangles(), 1);
  ASSERT_EQ(Quads(), 1);
  const DrawQuad& q = Quad(0);
  bool bottomLeft = false, bottomRight = false;
  for (const DrawVertex& v : q.v) {
    if (v.u == sprite->x && v.v == sprite->y + sprite->height) bottomLeft = true;
    if (v.u == sprite->x + sprite->width && v.v == sprite->y + sprite->height) bottomRight = true;
  }
  EXPECT_TRUE(bottomLeft && bottomRight) << "uv (0, 0) is the sprite's bottom-left, (1, 0) its bottom-right";

  // No vertices at all: nothing drawn, nothing read.
  mesh->SetMesh(Mesh{{}, {}, {}, {0, 1, 2}});
  Frame();
  EXPECT_EQ(mesh->DrawnTriangles(), 0);
  EXPECT_EQ(Quads(), 0);
}

// A scrolled, tiled main texture repeats over the mesh's own sprite: every piece drawn samples
// inside the sprite, never its atlas neighbours nor a smear of its edge.
TEST_F(RendererDrawing, AScrolledMeshTextureRepeatsInsideItsSprite) {
  ASSERT_TRUE(m_Atlas);
  const AtlasSprite* sprite = m_Atlas->GetSprite("icon_star");
  ASSERT_TRUE(sprite);
  auto* mesh = Child("mesh")->AddComponent<MeshRenderer>();
  mesh->SetAtlas(m_Atlas);
  mesh->SetSpriteName("icon_star");
  mesh->SetMesh(Mesh::Quad(64, 64));
  Frame();
  ASSERT_EQ(Quads(), 2) << "no transform: the two triangles as they are";
  Material& material = mesh->Materials().Instance();
  material.SetTextureScale(Material::kMainTexture, {2, 1});
  material.SetTextureOffset(Material::kMainTexture, {0.25f, 0.5f});
  Frame();
  EXPECT_GT(Quads(), 4) << "cut where the texture repeats";
  float lowU = 1e9f, highU = -1e9f;
  for (int i = 0; i < Quads(); ++i)
    for (const DrawVertex& v : Quad(i).v) {
      EXPECT_GE(v.u, sprite->x);
      EXPECT_LT(v.u, sprite->x + sprite->width);
      EXPECT_GE(v.v, sprite->y);
      EXPECT_LT(v.v, sprite->y + sprite->height);
      lowU = std::min(lowU, v.u);
      highU = std::max(highU, v.u);
    }
  EXPECT_NEAR(lowU, sprite->x, 0.01f);
  EXPECT_NEAR(highU, sprite->x + sprite->width, 0.01f) << "the whole sprite shows, wrapped";
}

TEST_F(RendererDrawing, TheRigsOrderAlphaAndStateReachEveryPart) {
  SkinnedRig* rig = Rig("rig", {});
  ASSERT_EQ(rig->Parts().size(), 3u);
  rig->SetSortingOrder(10);
  rig->SetAlpha(0.25f);
  std::vector<int> orders;
  for (SkinnedMeshRenderer* p : rig->Parts()) {
    orders.push_back(p->SortingOrder());
    EXPECT_FLOAT_EQ(p->Alpha(), 0.25f);
  }
  EXPECT_EQ(orders, (std::vector<int>{11, 12, 10}));

  auto* animator = rig->GetComponent<Animator>();
  GameObject* arm = rig->Parts()[2]->GetGameObject();
  animator->Update(0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  animator->SetInteger("mode", 1);
  ASSERT_TRUE(animator->Play("Wave", 0, 0.5f));
  animator->Update(0);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  float z = arm->GetTransform()->LocalEulerAngles().z;
  EXPECT_NEAR(std::remainder(z + 110.0f, 360.0f), 0.0f, 0.5f) << z;

  // A queue written into the rig's shared material moves every part with it; a part's own
  // instance keeps it apart from the rest.
  auto skin = std::make_shared<Material>("Skin");
  rig->SetSharedMaterial(skin);
  skin->SetRenderQueue(Material::kDefaultQueue + 5);
  rig->Parts()[1]->SetRenderQueue(Material::kDefaultQueue - 20);
  Frame();
  std::vector<int> depths;
  for (SkinnedMeshRenderer* p : rig->Parts()) depths.push_back(p->Depth());
  EXPECT_EQ(depths, (std::vector<int>{16, -8, 15}));
  EXPECT_EQ(skin->RenderQueue(), Material::kDefaultQueue + 5);

  // A copy of the rig drives its own parts with their own material instances.
  GameObject* copy = Object::Instantiate(rig->GetGameObject(), m_Root->GetTransform());
  auto* twin = copy->GetComponent<SkinnedRig>();
  ASSERT_EQ(twin->Parts().size(), 3u);
  twin->SetAlpha(0.75f);
  twin->Parts()[1]->Materials().Instance().SetRenderQueue(Material::kDefaultQueue);
  for (int i = 0; i < 3; ++i) EXPECT_NE(twin->Parts()[i], rig->Parts()[i]);
  EXPECT_FLOAT_EQ(rig->Parts()[1]->Alpha(), 0.25f);
  EXPECT_EQ(rig->Parts()[1]->Materials().Current().RenderQueue(), Material::kDefaultQueue - 20);

  // A part removed with its bone is dropped from the rig, not left dangling.
  Object::Destroy(arm);
  Frame();
  EXPECT_EQ(rig->Parts().size(), 2u);
  rig->SetAlpha(1.0f);
}

TEST(MaterialInstances, AnInstanceIsTheRenderersOwnAndTheSharedMaterialReachesTheRest) {
  auto shared = std::make_shared<Material>("Skin");
  shared->SetFloat("_Intensity", 0.5f);
  MaterialSlot a, b;
  a.SetShared(shared);
  b.SetShared(shared);

  Material& mine = a.Instance();
  EXPECT_EQ(mine.Name(), "Skin (Instance)");
  EXPECT_EQ(&a.Instance(), &mine) << "made once";
  mine.SetColor(Color(1, 0, 0, 1));
  mine.SetFloat("_Intensity", 2.0f);
  mine.SetColorProperty("_Glow", Color(0, 1, 0, 1));
  mine.SetRenderQueue(3005);
  mine.SetBlend(BlendMode::Additive);
  EXPECT_EQ(shared->GetColor().g, 1.0f);
  EXPECT_EQ(shared->GetFloat("_Intensity"), 0.5f);
  EXPECT_FALSE(shared->HasColorProperty("_Glow"));
  EXPECT_EQ(shared->RenderQueue(), Material::kDefaultQueue);
  EXPECT_EQ(b.Current().Blend(), BlendMode::Alpha);

  // The shared one still reaches a renderer without an instance, and not one with.
  shared->SetFloat("_Intensity", 0.75f);
  EXPECT_EQ(b.Current().GetFloat("_Intensity"), 0.75f);
  EXPECT_EQ(a.Current().GetFloat("_Intensity"), 2.0f);
  EXPECT_EQ(a.Current().GetFloat("_Missing", -1.0f), -1.0f);

  // A copied renderer gets a copy of the instance, never the same one.
  MaterialSlot copy = a;
  copy.Instance().SetFloat("_Intensity", 9.0f);
  EXPECT_EQ(a.Current().GetFloat("_Intensity"), 2.0f);

  // Without a material a renderer draws with the default one, which instances never change.
  MaterialSlot plain;
  EXPECT_TRUE(plain.UsesDefault());
  plain.Instance().SetColor(Color(0, 0, 0, 1));
  EXPECT_EQ(MaterialSlot::Default()->GetColor().r, 1.0f);
  EXPECT_FALSE(plain.UsesDefault());
}

}  // namespace
}  // namespace engine
