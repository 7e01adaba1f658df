// What a label does with a text too big for its widget, and the query that says whether the
// drawn text still leaves the widget.
#include "engine/render/golden.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/ui_scene.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <vector>

namespace engine {
namespace {

class LabelOverflowTest : public testing::UiScene {
 protected:
  Label* Boxed(const char* text, LabelOverflow overflow, int width, int height, int size = 26) {
    Label* l = AddLabel(Child("label"), text, size);
    l->SetOverflow(overflow);
    l->SetDimensions(width, height);
    SetLayerRecursive(m_Root, kUiLayer);
    return l;
  }

  static TextLayout LayoutAt(const Label& l, int size, int width) {
    TextStyle s;
    s.size = size;
    s.maxWidth = width;
    return TextRenderer::Get().Layout(l.Text(), s);
  }

  std::vector<std::uint32_t> Frame32() {
    Frame();
    SDL_Surface* f = m_Renderer->FrameSurface();
    std::vector<std::uint32_t> px;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) px.push_back(testing::PixelAt(f, x, y));
    return px;
  }
};

TEST_F(LabelOverflowTest, ShrinkingDrawsAtTheLargestSizeThatFitsAndNeverGrows) {
  struct Case {
    const char* text;
    int width, height, maxLines;
    bool shrinks;
  };
  const Case cases[] = {
      {"Bahasa Indonesia", 150, 40, 0, true},                              // one line, a little too wide
      {"Change the language? The game will restart.", 300, 50, 0, true},   // wraps, then shrinks to two lines
      {"OK", 200, 40, 0, false},                                           // fits: its own size
      {"Change the language? The game will restart.", 300, 200, 1, true},  // one line at most
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Label* l = Boxed(c.text, LabelOverflow::ShrinkContent, c.width, c.height);
    l->SetMaxLineCount(c.maxLines);
    int size = l->DrawnFontSize();
    Vector2 drawn = l->DrawnSize();
    EXPECT_FALSE(l->OverflowsBox());
    EXPECT_LE(drawn.x, c.width);
    EXPECT_LE(drawn.y, c.height);
    if (!c.shrinks) {
      EXPECT_EQ(size, 26);
    } else {
      EXPECT_LT(size, 26);
      // One size up would not have fitted.
      TextLayout bigger = LayoutAt(*l, size + 1, c.width);
      EXPECT_TRUE(bigger.width > c.width || bigger.height > c.height ||
                  (c.maxLines > 0 && static_cast<int>(bigger.lines.size()) > c.maxLines));
    }
    if (c.maxLines == 1) {
      EXPECT_EQ(LayoutAt(*l, size, c.width).lines.size(), 1u) << "no line is dropped";
    }
    l->GetGameObject()->SetActive(false);
  }
}

TEST_F(LabelOverflowTest, EachOverflowKeepsTheTextInItsWidgetOrSaysItDoesNot) {
  const char* text = "one two three four five six seven eight";
  Label* clamp = Boxed(text, LabelOverflow::ClampContent, 120, 70, 20);
  EXPECT_FALSE(clamp->OverflowsBox());
  EXPECT_LE(clamp->DrawnSize().y, 70);
  EXPECT_EQ(clamp->DrawnFontSize(), 20) << "clamping drops lines, it does not shrink";

  Label* tooLow = Boxed(text, LabelOverflow::ClampContent, 120, 8, 20);
  EXPECT_TRUE(tooLow->OverflowsBox()) << "not even one line fits";

  Label* height = Boxed(text, LabelOverflow::ResizeHeight, 120, 10, 20);
  EXPECT_FALSE(height->OverflowsBox());
  EXPECT_GT(height->Height(), 60) << "the widget grew to the lines";

  Label* freely = Boxed(text, LabelOverflow::ResizeFreely, 10, 10, 20);
  EXPECT_FALSE(freely->OverflowsBox());
  EXPECT_GT(freely->Width(), 200);
}

TEST_F(LabelOverflowTest, AClampedThaiTextKeepsOnlyTheLinesItsTallerLinesLeaveRoomFor) {
  // Two lines of Thai are taller than two lines of the Latin face: a clamp counted in the Latin
  // face's lines would let a third line run out of the widget.
  const char* thai = "ภาษาไทย ที่นี่ ง่ายมาก ภาษาไทย ที่นี่ ง่ายมาก ภาษาไทย ที่นี่ ง่ายมาก";
  TextStyle s;
  s.size = 24;
  int latinLine = TextRenderer::Get().LineHeight(s);
  int height = 3 * latinLine + 2;
  Label* l = Boxed(thai, LabelOverflow::ClampContent, 150, height, 24);
  EXPECT_FALSE(l->OverflowsBox()) << l->DrawnSize().y << " drawn in " << height;
}

TEST_F(LabelOverflowTest, AShrunkLabelPaintsNothingOutsideItsWidget) {
  // The widget sits in the middle of the screen, 160 x 40 at (0, 0).
  std::vector<std::uint32_t> empty = Frame32();
  Label* l = Boxed("Bahasa Indonesia is a long name", LabelOverflow::ShrinkContent, 160, 40);
  std::vector<std::uint32_t> drawn = Frame32();
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::size_t i = static_cast<std::size_t>(y) * kWidth + x;
      if (drawn[i] == empty[i]) continue;
      bool in = std::abs(x - kWidth / 2) <= 80 && std::abs(y - kHeight / 2) <= 20;
      (in ? inside : outside)++;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  EXPECT_LT(l->DrawnFontSize(), 26);
}

}  // namespace
}  // namespace engine
