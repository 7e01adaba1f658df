/*
 * Copies the look of one label to another by capturing its style and applying it, then checks
 * size, colours, gradient and outline, and that the text stays.
 */
#include "game/core/label_style.h"

#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "game/core/util.h"
#include "tests/support/engine_fixture.h"

namespace {
// Exact comparison is enough because the colours are only copied, never computed.
bool Same(engine::Color a, engine::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
}  // namespace

class LabelStyleTest : public engine::testing::EngineTest {};

TEST_F(LabelStyleTest, OneLabelTakesTheLookOfAnother) {
  auto* from = engine::GameObject::Create("from")->AddComponent<engine::Label>();
  from->SetFontSize(31);
  from->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 0.8f));
  // Top and bottom differ, so swapping them on the way would be noticed.
  from->SetGradient(true, engine::Color(1, 1, 0, 1), engine::Color(1, 0, 0, 1));
  from->SetEffectStyle(engine::TextEffect::Outline);
  from->SetEffectColor(engine::Color(0, 0, 1, 1));
  auto* to = engine::GameObject::Create("to")->AddComponent<engine::Label>();
  // The source has no text of its own set, so a style that carried text along would overwrite this
  // one.
  to->SetText("kept");
  BFUtil::ApplyLabelStyle(*to, BFUtil::CaptureLabelStyle(*from));
  EXPECT_EQ(to->FontSize(), 31);
  EXPECT_TRUE(Same(to->GetColor(), from->GetColor()));
  EXPECT_TRUE(to->ApplyGradient());
  EXPECT_TRUE(Same(to->GradientTop(), engine::Color(1, 1, 0, 1)));
  EXPECT_TRUE(Same(to->GradientBottom(), engine::Color(1, 0, 0, 1)));
  EXPECT_EQ(to->EffectStyle(), engine::TextEffect::Outline);
  EXPECT_TRUE(Same(to->EffectColor(), engine::Color(0, 0, 1, 1)));
  EXPECT_EQ(to->Text(), "kept") << "only the look moves";
}
