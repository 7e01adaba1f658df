// The frame of a small scene compared with the golden images under golden/.
#include "engine/render/golden.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_scene.h"

namespace engine {
namespace {

using testing::MatchesGolden;

class Golden : public testing::UiScene {};

TEST_F(Golden, PanelsSlicedSpritesAClippedScrollViewAndLabelsInThreeScripts) {
  ASSERT_TRUE(m_Atlas);
  m_Renderer->LastDrawList();
  // Background and a framed window with a title.
  AddSprite(Child("back"), "white", kWidth, kHeight, SpriteType::Simple, -10)
      ->SetGradient(true, Color(0.3f, 0.5f, 0.8f, 1), Color(0.1f, 0.15f, 0.3f, 1));
  GameObject* window = Child("window", nullptr, {0, 180, 0});
  window->AddComponent<Panel>()->SetDepth(1);
  AddSprite(window, "panel_frame", 330, 240, SpriteType::Sliced);
  Label* latin = AddLabel(Child("latin", window, {0, 80, 0}), "Hello, Velmira!", 30);
  latin->SetEffectStyle(TextEffect::Outline);
  latin->SetEffectColor(Color(0.3f, 0.1f, 0, 1));
  latin->SetGradient(true, Color(1, 1, 0.8f, 1), Color(1, 0.7f, 0.2f, 1));
  AddLabel(Child("korean", window, {0, 30, 0}), "안녕하세요, 벨미라!", 26)->SetEffectStyle(TextEffect::Shadow);
  Label* japanese =
      AddLabel(Child("japanese", window, {0, -50, 0}), "こんにちは。これは日本語の折り返しの試験です。", 22);
  japanese->SetOverflow(LabelOverflow::ResizeHeight);
  japanese->SetWidth(290);
  japanese->SetSpacingY(4);

  // A clipped scroll view of rows, scrolled part way, with soft edges.
  GameObject* view = Child("scroll", nullptr, {0, -120, 0});
  auto* panel = view->AddComponent<Panel>();
  panel->SetDepth(2);
  panel->SetClipping(Clipping::SoftClip);
  panel->SetClipRegion({0, 0, 300, 200});
  panel->SetClipSoftness({0, 12});
  auto* scroll = view->AddComponent<ScrollView>();
  AddSprite(Child("frame", m_Root, {0, -120, 0}), "frame_thin", 304, 204, SpriteType::Sliced, 50);
  for (int i = 0; i < 6; ++i) {
    GameObject* row = Child(("row" + std::to_string(i)).c_str(), view, {0, 70.0f - i * 56.0f, 0});
    AddSprite(row, i % 2 ? "button_grey" : "button_green", 280, 50, SpriteType::Sliced, 1);
    AddLabel(Child("text", row), ("Row " + std::to_string(i + 1)).c_str(), 22, 2);
  }
  scroll->MoveRelative({0, 40, 0});

  // Icons: plain, mirrored, grey, and a name the atlas lacks (magenta).
  const char* icons[] = {"icon_gold", "icon_star", "icon_heart", "no_such_sprite"};
  for (int i = 0; i < 4; ++i) {
    Sprite* s =
        AddSprite(Child(icons[i], nullptr, {-120.0f + i * 80, -270, 0}), icons[i], 56, 56, SpriteType::Simple, 3);
    if (i == 1) s->SetFlip(SpriteFlip::Horizontally);
    if (i == 2) s->SetGrey(true);
  }
  // A progress bar of a filled sprite at 60 %.
  AddSprite(Child("bar", nullptr, {0, 20, 0}), "bar_back", 300, 24, SpriteType::Sliced, 3);
  Sprite* fill = AddSprite(Child("fill", nullptr, {0, 20, 0}), "bar_fill", 296, 20, SpriteType::Filled, 4);
  fill->SetFillAmount(0.6f);
  SetLayerRecursive(m_Root, kUiLayer);

  Frame(2);
  EXPECT_TRUE(MatchesGolden(m_Renderer->FrameSurface(), testing::GoldenDir(__FILE__), "ui_scene"));
}

}  // namespace
}  // namespace engine
