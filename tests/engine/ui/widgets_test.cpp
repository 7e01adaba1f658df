/*
 * Draws small scenes of widgets and checks single pixels of the finished frame, along with the
 * draw list, the log and the sizes the widgets report. A test builds its objects under the root,
 * puts them on the UI layer, runs a frame and samples points chosen to lie clearly inside or
 * outside a shape. Several tests then change one property and run another frame, so the order of
 * change, Frame and check matters. Colours are compared as 0xAARRGGBB values.
 */
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/golden.h"
#include "engine/render/text_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_scene.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace engine {
namespace {

class Widgets : public testing::UiScene {
 protected:
  std::uint32_t Pixel(int x, int y) { return testing::PixelAt(m_Renderer->FrameSurface(), x, y); }
  // Screen pixel (y down, as in the image) of a point in the root's space.
  std::uint32_t PixelAtRoot(float x, float y) {
    // Rows of the image run downwards while the root's y runs up, hence the minus. The root point
    // (100, 0) is pixel (280, 320), and (0, 200) is pixel (180, 120). This holds only while the
    // screen has its first size; tests that resize it compute their own pixels.
    return Pixel(static_cast<int>(kWidth / 2 + x), static_cast<int>(kHeight / 2 - y));
  }
};

TEST_F(Widgets, AMissingSpriteDrawsMagentaAndIsLoggedOnce) {
  ScopedLogCapture log(LogLevel::Warning);
  AddSprite(Child("a"), "not_there", 40, 40);
  AddSprite(Child("b", nullptr, {100, 0, 0}), "not_there", 40, 40);
  SetLayerRecursive(m_Root, kUiLayer);
  // Two widgets over three frames give six occasions to log the missing name, and the log must
  // mention it in one line.
  Frame(3);
  EXPECT_EQ(PixelAtRoot(0, 0), 0xFFFF00FFu);
  EXPECT_EQ(PixelAtRoot(100, 0), 0xFFFF00FFu);
  std::size_t mentions = 0;
  for (auto& [level, line] : log.Lines()) mentions += line.find("not_there") != std::string::npos;
  EXPECT_EQ(mentions, 1u);
}

TEST_F(Widgets, PanelsDrawBySortingOrderWhenTheyUseItThenDepthThenWidgetDepth) {
  // The squares have the same size and place, so the centre pixel shows whichever is drawn last.
  auto square = [&](const char* name, GameObject* panel, Color c, int depth) {
    Sprite* s = AddSprite(Child(name, panel), "white", 60, 60, SpriteType::Simple, depth);
    s->SetColor(c);
  };
  GameObject* low = Child("low");
  low->AddComponent<Panel>()->SetDepth(5);
  GameObject* high = Child("high");
  high->AddComponent<Panel>()->SetDepth(1);
  square("red", low, Color::Red(), 0);
  square("green", high, Color::Green(), 1000);  // a shuffle's raise does not leave its panel
  SetLayerRecursive(m_Root, kUiLayer);
  Frame();
  EXPECT_EQ(PixelAtRoot(0, 0), 0xFFFF0000u) << "the deeper panel is on top";
  // Only this panel switches to its sorting order; the other is still placed by its depth of 5,
  // and the two numbers are compared with each other.
  high->GetComponent<Panel>()->SetUseSortingOrder(true);
  high->GetComponent<Panel>()->SetSortingOrder(9);
  Frame();
  EXPECT_EQ(PixelAtRoot(0, 0), 0xFF00FF00u) << "sorting order 9 above depth 5";
  // Inside one panel: depth, then creation order.
  square("blue", low, Color::Blue(), 0);
  // Hides the green square, leaving red and blue in one panel at depth 0, where the later one,
  // blue, must win.
  high->SetActive(false);
  Frame();
  EXPECT_EQ(PixelAtRoot(0, 0), 0xFF0000FFu);
  // Depth is compared before creation order, so red at 20 comes back above the newer blue.
  low->GetTransform()->Find("red")->GetGameObject()->GetComponent<Sprite>()->SetDepth(20);
  Frame();
  EXPECT_EQ(PixelAtRoot(0, 0), 0xFFFF0000u);
}

// Every frame's draw list is made from the widgets as they are, so a change shows in the very next
// frame: there is no panel to rebuild.
TEST_F(Widgets, AGreyStrengthOrDepthChangeShowsInTheNextFrame) {
  GameObject* panel = Child("panel");
  panel->AddComponent<Panel>();
  Sprite* red = AddSprite(Child("red", panel), "white", 60, 60, SpriteType::Simple, 1);
  red->SetColor(Color::Red());
  Sprite* green = AddSprite(Child("green", panel), "white", 60, 60, SpriteType::Simple, 2);
  green->SetColor(Color::Green());
  SetLayerRecursive(m_Root, kUiLayer);
  // Finds a widget's entry in the last frame's draw list by its creation order, which serves as
  // its identity there. Null means that the widget was not drawn, and it fails the comparisons
  // below.
  auto textureOf = [&](const Sprite* s) -> const Texture* {
    for (const DrawItem& item : m_Renderer->LastDrawList().Items())
      if (item.order.widgetCreation == s->CreationOrder()) return item.texture;
    return nullptr;
  };
  Frame();
  EXPECT_EQ(textureOf(red), m_Atlas->GetTexture());
  EXPECT_EQ(PixelAtRoot(0, 0), 0xFF00FF00u);

  // Both changes are made between two frames with no call to refresh the panel, and a single frame
  // has to show them.
  red->SetGreyStrength(0.5f);
  red->SetDepth(3);
  Frame();
  EXPECT_EQ(textureOf(red), m_Atlas->GreyTexture(0.5f));
  // Guards the check above: if the grey texture were the plain one, it would pass without any
  // change.
  EXPECT_NE(m_Atlas->GreyTexture(0.5f), m_Atlas->GetTexture());
  // Green shares the atlas with red, so greying one widget must not grey the other.
  EXPECT_EQ(textureOf(green), m_Atlas->GetTexture());
  EXPECT_EQ(PixelAtRoot(0, 0), 0xFFFF0000u) << "raised above green";
}

TEST_F(Widgets, ATextureMaskClipsToTheMasksAlphaAndASoftClipFades) {
  // A mask clear in its left half, opaque in its right half.
  auto mask = Texture::Create(4, 4, "mask");
  // Writes columns 2 and 3 of each row. The row address is worked out in bytes from the pitch,
  // since a row may be longer than its four pixels, and only then treated as 32-bit values to
  // index by x.
  for (int y = 0; y < 4; ++y)
    for (int x = 2; x < 4; ++x)
      reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(mask->Surface()->pixels) +
                                       y * mask->Surface()->pitch)[x] = 0xFFFFFFFFu;
  GameObject* masked = Child("masked", nullptr, {-80, 0, 0});
  Panel* mp = masked->AddComponent<Panel>();
  mp->SetClipping(Clipping::TextureMask);
  mp->SetClipRegion({0, 0, 100, 100});
  mp->SetClipTexture(mask);
  // The sprite is 140 wide and the clip 100, so it reaches 20 units past each side. A sample 60
  // from the centre is therefore on the sprite but outside the clip, and it is the clip that hides
  // it.
  AddSprite(Child("red", masked), "white", 140, 140)->SetColor(Color::Red());
  GameObject* soft = Child("soft", nullptr, {80, 0, 0});
  Panel* sp = soft->AddComponent<Panel>();
  sp->SetClipping(Clipping::SoftClip);
  sp->SetClipRegion({0, 0, 100, 100});
  // The fade is 20 units wide at the left and right edges, and there is none at the top and
  // bottom.
  sp->SetClipSoftness({20, 0});
  AddSprite(Child("green", soft), "white", 140, 140)->SetColor(Color::Green());
  SetLayerRecursive(m_Root, kUiLayer);
  Frame();
  // Taken where no widget reaches: the sprites end 70 units above the centre.
  std::uint32_t background = PixelAtRoot(0, 200);
  EXPECT_EQ(PixelAtRoot(-80 - 25, 0), background) << "the mask's clear half";
  EXPECT_EQ(PixelAtRoot(-80 + 25, 0), 0xFFFF0000u) << "the mask's opaque half";
  EXPECT_EQ(PixelAtRoot(-80 + 60, 0), background) << "outside the clip";
  EXPECT_EQ(PixelAtRoot(80, 0), 0xFF00FF00u);
  // The clip runs from x = 30 to 130, so x = 35 is 5 units into the 20-unit fade and about a
  // quarter of the green shows. The bounds are loose, to ask for a partial blend and not for an
  // exact curve.
  std::uint32_t edge = PixelAtRoot(80 - 45, 0);  // inside the 20-pixel band, a quarter in
  int g = static_cast<int>((edge >> 8) & 0xFF), bg = static_cast<int>((background >> 8) & 0xFF);
  EXPECT_GT(g, bg + 20) << std::hex << edge;
  EXPECT_LT(g, 200) << std::hex << edge;
  EXPECT_EQ(PixelAtRoot(80 + 55, 0), background);
}

TEST_F(Widgets, RotatedWidgetsAndAPerspectiveCameraDrawAboveTheUiByCameraDepth) {
  GameObject* o = Child("diamond");
  AddSprite(o, "white", 100, 100)->SetColor(Color::Red());
  // Turned by 45 degrees, the square's corners reach about 70.7 units along the axes. So (0, 65)
  // is now inside, while (45, 45), inside the upright square, is now outside.
  o->GetTransform()->SetLocalEulerAngles({0, 0, 45});
  // A board-style camera on its own layer, drawn after the UI camera.
  constexpr int kBoardLayer = 8;
  GameObject* camObject = GameObject::Create("board camera");
  auto* cam = camObject->AddComponent<Camera>();
  cam->SetFieldOfView(60);
  // The camera sees its own layer alone, so it does not draw the UI a second time.
  cam->SetCullingMask(1u << kBoardLayer);
  cam->SetDepth(5);
  // Clears depth but not colour, which keeps the UI drawn before it visible around the block.
  cam->SetClearFlags(CameraClearFlags::Depth);
  // Camera and block share x = 100, so the block must appear in the middle of the screen. If it
  // were drawn by the UI's coordinates instead, it would be elsewhere.
  camObject->GetTransform()->SetPosition({100, 0, -10});
  GameObject* board = GameObject::Create("board");
  board->AddComponent<Panel>();
  board->SetLayer(kBoardLayer);
  GameObject* block = board->CreateChild("block");
  block->SetLayer(kBoardLayer);
  block->GetTransform()->SetPosition({100, 0, 0});
  Sprite* b = block->AddComponent<Sprite>();
  b->SetAtlas(m_Atlas);
  b->SetSpriteName("white");
  // The view is 2 * 10 * tan(30°), about 11.55 units high, over 640 pixels: 55.4 pixels a unit.
  // Half the block is about 27.7 pixels, so the checks at 25 and 32 lie on either side of its
  // edge.
  b->SetDimensions(1, 1);  // at 10 units, with 60 degrees over 640 pixels: about 55 pixels
  b->SetColor(Color::Blue());
  SetLayerRecursive(m_Root, kUiLayer);
  Frame();
  EXPECT_EQ(PixelAtRoot(0, 50), 0xFFFF0000u);
  EXPECT_EQ(PixelAtRoot(0, 65), 0xFFFF0000u) << "a corner of the turned square";
  EXPECT_NE(PixelAtRoot(45, 45), 0xFFFF0000u) << "a corner of the upright square";
  // The block sits on the perspective camera's axis: in the middle, over the UI.
  EXPECT_EQ(PixelAtRoot(0, 0), 0xFF0000FFu);
  EXPECT_EQ(PixelAtRoot(0, 25), 0xFF0000FFu);
  EXPECT_NE(PixelAtRoot(0, 32), 0xFF0000FFu);
}

TEST_F(Widgets, AlphaMultipliesDownFromPanels) {
  Sprite* back = AddSprite(Child("back"), "white", kWidth, kHeight, SpriteType::Simple, -1);
  // An opaque black ground makes the red channel of the white square a direct measure of its final
  // alpha.
  back->SetColor(Color::Black());
  GameObject* p = Child("panel");
  p->AddComponent<Panel>()->SetAlpha(0.5f);
  Sprite* s = AddSprite(Child("white", p), "white", 60, 60, SpriteType::Simple, 1);
  s->SetAlpha(0.5f);
  SetLayerRecursive(m_Root, kUiLayer);
  Frame();
  std::uint32_t px = PixelAtRoot(0, 0);
  // 0.5 from the panel times 0.5 from the sprite is 0.25, and 0.25 * 255 is about 64. If either
  // factor were lost, the value would be near 128.
  EXPECT_NEAR(static_cast<int>((px >> 16) & 0xFF), 64, 2) << std::hex << px;
}

TEST_F(Widgets, AResizedScreenRescalesTheRootInTheSameFrame) {
  auto* root = m_Root->GetComponent<UIRoot>();
  EXPECT_EQ(root->ActiveHeight(), kHeight);
  Sprite* s = AddSprite(Child("box", nullptr, {0, 0, 0}), "white", 100, 100);
  s->SetColor(Color::Red());
  SetLayerRecursive(m_Root, kUiLayer);
  // One frame is run after each resize before the checks, so a root that rescaled a frame late
  // would fail.
  Device::SetResolution(720, 1280, false);  // twice the size: the same design, twice the pixels
  Frame();
  ASSERT_EQ(m_Renderer->FrameSurface()->w, 720);
  EXPECT_EQ(root->ActiveHeight(), kHeight);
  // At two pixels a unit the 100-unit box reaches 100 pixels from the centre at (360, 640), so 95
  // is inside and 105 is outside.
  EXPECT_EQ(Pixel(360 + 95, 640), 0xFFFF0000u);
  EXPECT_NE(Pixel(360 + 105, 640), 0xFFFF0000u);
  Device::SetResolution(720, 640, false);  // wider than the design: the height rules
  Frame();
  EXPECT_EQ(root->ActiveHeight(), kHeight);
  // A width of 360 units on 180 pixels is half a pixel a unit, so the 640 pixels of height show
  // 1280 units.
  Device::SetResolution(180, 640, false);  // narrower: the width is kept, more height shows
  Frame();
  EXPECT_EQ(root->ActiveHeight(), 1280);
  EXPECT_NEAR(m_Root->GetTransform()->LocalScale().y, 2.0f / 1280, 1e-7f);
}

TEST_F(Widgets, OnATwiceAsDenseScreenSpritesAreDrawnFromTwiceTheTexelsAtTheSameDesignSize) {
  // A sliced frame with a rounded, outlined corner, and a picture sized by its atlas entry.
  Sprite* frame = AddSprite(Child("frame", nullptr, {-60, 0, 0}), "panel_frame", 160, 120, SpriteType::Sliced);
  Sprite* star = AddSprite(Child("star", nullptr, {100, 0, 0}), "icon_star", 1, 1);
  // Replaces the 1 x 1 size given above with the one from the atlas entry; it is kept to compare
  // after the atlas has changed.
  star->MakePixelPerfect();
  const int starW = star->Width(), starH = star->Height();
  SetLayerRecursive(m_Root, kUiLayer);
  Frame();
  ASSERT_EQ(m_Atlas->TexelScale(), 1.0f);
  // Points inside the frame: its corner's border and rim, its edges and its middle.
  const Vector2 points[] = {{-136, 56}, {-132, 52}, {-124, 44}, {-60, 57}, {17, 0}, {-60, 0}, {100, 0}};
  // The colours are stored now, because the resize below replaces the picture they are read from.
  std::vector<std::uint32_t> before;
  for (Vector2 p : points) before.push_back(PixelAtRoot(p.x, p.y));

  Device::SetResolution(kWidth * 2, kHeight * 2, false);
  Frame();
  EXPECT_EQ(m_Atlas->TexelScale(), 2.0f) << "the screen's scale step reaches the atlases";
  const AtlasSprite* entry = star->GetAtlasSprite();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->width, 2 * entry->DesignWidth());
  // Sized again from the denser entry, the star must come out at its design size and not at the
  // doubled texel count.
  star->MakePixelPerfect();
  EXPECT_EQ(star->Width(), starW);
  EXPECT_EQ(star->Height(), starH);
  EXPECT_EQ(frame->Width(), 160);
  // Compares the four channels one by one and allows a difference of 40 in each, since the denser
  // art does not give identical pixels, least of all along edges.
  auto near = [](std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 32; shift += 8)
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 40) return false;
    return true;
  };
  // The centre is now pixel (360, 640), so the design point (-136, 56) is read at (88, 528).
  // PixelAtRoot would still use the old centre and scale.
  for (std::size_t i = 0; i < std::size(points); ++i) {
    // The same design point, now two screen pixels per unit.
    const std::uint32_t now = testing::PixelAt(m_Renderer->FrameSurface(), static_cast<int>(kWidth + 2 * points[i].x),
                                               static_cast<int>(kHeight - 2 * points[i].y));
    EXPECT_TRUE(near(now, before[i])) << "point " << i << std::hex << ": " << now << " was " << before[i];
  }
}

TEST_F(Widgets, ALabelWrapsReportsItsPrintedHeightAndRendersOnlyWhenItChanges) {
  Label* l = AddLabel(Child("label"), "one two three four five six", 20);
  l->SetOverflow(LabelOverflow::ResizeHeight);
  // Narrower than the text, so it has to wrap; the overflow set above lets the height follow the
  // lines.
  l->SetWidth(90);
  SetLayerRecursive(m_Root, kUiLayer);
  Frame();
  int line = TextRenderer::Get().LineHeight(TextStyle{"", 20});
  EXPECT_GE(l->PrintedHeight(), 3 * line);
  EXPECT_EQ(l->Height(), l->PrintedHeight());
  std::string wrapped;
  EXPECT_TRUE(l->Wrap(l->Text(), wrapped));
  EXPECT_THAT(wrapped, ::testing::HasSubstr("\n"));
  // Read after the first frame, when the label has its texture, so the first rendering is not
  // counted.
  std::size_t renders = TextRenderer::Get().RenderCount();
  Frame(3);
  l->SetAlpha(0.5f);  // alpha is on the vertices: no new texture
  Frame();
  EXPECT_EQ(TextRenderer::Get().RenderCount(), renders);
  l->SetText("changed");
  Frame();
  // Exactly one more: the new text is rendered once, and the idle frames and the alpha change
  // added none.
  EXPECT_EQ(TextRenderer::Get().RenderCount(), renders + 1);
}

TEST_F(Widgets, WidgetsReportCornersAnchorsAndBoundsRelativeToATransform) {
  GameObject* o = Child("w", nullptr, {10, 20, 0});
  Sprite* s = AddSprite(o, "white", 40, 20);
  // The 40 x 20 rectangle centred on (10, 20) covers x from -10 to 30 and y from 10 to 30. Keeping
  // it in place means that the object itself moves to the bottom-left corner at (-10, 10).
  s->SetPivot(Pivot::BottomLeft);  // keeps the rectangle in place
  auto c = s->WorldCorners();
  Transform* rootT = m_Root->GetTransform();
  // The corners are in world space, where the root is scaled down, so they are brought back to the
  // root's units. Corner 0 is the bottom left and corner 2 the top right.
  EXPECT_NEAR(rootT->InverseTransformPoint(c[0]).x, -10, 1e-3f);
  EXPECT_NEAR(rootT->InverseTransformPoint(c[2]).y, 30, 1e-3f);
  Bounds b = CalculateRelativeWidgetBounds(rootT, o);
  EXPECT_NEAR(b.Size().x, 40, 1e-3f);
  EXPECT_NEAR(b.Center().y, 20, 1e-3f);

  Sprite* follower = AddSprite(Child("follower"), "white", 1, 1);
  // Five units are added on each side, giving 50 x 30 around the same centre. The size and
  // position are right at once, without a frame.
  follower->SetAnchor(o, -5, -5, 5, 5);
  EXPECT_EQ(follower->Width(), 50);
  EXPECT_EQ(follower->Height(), 30);
  EXPECT_EQ(follower->GetTransform()->LocalPosition(), Vector3(10, 20, 0));
  // The pivot is the bottom-left corner, so the rectangle now covers 0 to 40 by 0 to 20 and its
  // centre is (20, 10). The follower takes that up in the next frame.
  o->GetTransform()->SetLocalPosition({0, 0, 0});  // the rectangle's bottom-left now
  Frame();
  EXPECT_EQ(follower->GetTransform()->LocalPosition(), Vector3(20, 10, 0));

  // A widget moved under another panel finds it once told.
  GameObject* other = Child("other");
  Panel* p = other->AddComponent<Panel>();
  // Asks for the panel before the move, so the later check shows that the notification replaces an
  // answer already given.
  EXPECT_EQ(s->GetPanel(), m_Root->GetComponent<Panel>());
  o->SetParent(other);
  Widget::NotifyParentChanged(o);
  EXPECT_EQ(s->GetPanel(), p);
}

TEST_F(Widgets, RadialFillsSweepClockwiseFromTheirOriginAndInvertedTheOtherWay) {
  struct Case {
    FillDirection direction;
    int origin;
    bool invert;
    float amount;
    Vector2 filled, empty;  // points from the sprite's centre (100 x 100)
  };
  // Each case names a point that must be filled and one that must not. For Radial90 the sweep
  // turns about the bottom-left corner, starting upright: seen from there, (-40, 30) is at (10,
  // 80), above the diagonal and filled, while (30, -40) is at (80, 10), below it and empty.
  const Case cases[] = {
      {FillDirection::Radial360, 2, false, 0.25f, {25, 25}, {-25, 25}},  // from the top: the top-right quarter
      {FillDirection::Radial360, 2, true, 0.25f, {-25, 25}, {25, 25}},   // the other way: top-left
      {FillDirection::Radial360, 0, false, 0.75f, {25, 25}, {25, -25}},  // from the bottom: all but bottom-right
      {FillDirection::Radial90, 0, false, 0.5f, {-40, 30}, {30, -40}},   // bottom-left corner, up to the diagonal
      {FillDirection::Radial180, 0, false, 0.5f, {-30, 10}, {30, 10}},   // bottom side: the left half
      {FillDirection::Radial180, 1, false, 0.5f, {10, 30}, {10, -30}},   // left side: the top half
  };
  std::vector<Sprite*> sprites;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // Lays the cases out in rows of three, 110 units apart, at y = 60 and -60. The sprites are 100
    // wide, so they do not touch and a sample cannot hit a neighbour.
    float x = -110.0f + 110.0f * static_cast<float>(i % 3), y = 60.0f - 120.0f * static_cast<float>(i / 3);
    Sprite* s = AddSprite(Child("fill", nullptr, {x, y, 0}), "white", 100, 100, SpriteType::Filled);
    s->SetFillDirection(c.direction);
    s->SetFillOrigin(c.origin);
    s->SetInvertFill(c.invert);
    s->SetFillAmount(c.amount);
    s->SetColor(Color(0.9f, 0.5f, 0.1f, 1));
    sprites.push_back(s);
  }
  SetLayerRecursive(m_Root, kUiLayer);
  Frame();
  std::uint32_t background = PixelAtRoot(0, 300);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    Vector3 at = sprites[i]->GetTransform()->LocalPosition();
    const Case& c = cases[i];
    EXPECT_NE(PixelAtRoot(at.x + c.filled.x, at.y + c.filled.y), background) << "case " << i;
    EXPECT_EQ(PixelAtRoot(at.x + c.empty.x, at.y + c.empty.y), background) << "case " << i;
  }
  // Compared before the fill amounts below are changed, since the golden image shows the partial
  // fills.
  EXPECT_TRUE(testing::MatchesGolden(m_Renderer->FrameSurface(), testing::GoldenDir(__FILE__), "radial_fills"));
  // Nothing and everything.
  sprites[0]->SetFillAmount(0);
  sprites[1]->SetFillAmount(1);
  Frame();
  Vector3 a = sprites[0]->GetTransform()->LocalPosition(), b = sprites[1]->GetTransform()->LocalPosition();
  EXPECT_EQ(PixelAtRoot(a.x + 25, a.y + 25), background);
  // A full fill must reach all four corners, even on this inverted sprite, which leaves no gap
  // where the sweep starts and ends.
  for (Vector2 corner : {Vector2{-45, -45}, Vector2{45, 45}, Vector2{45, -45}, Vector2{-45, 45}})
    EXPECT_NE(PixelAtRoot(b.x + corner.x, b.y + corner.y), background);
}

}  // namespace
}  // namespace engine
