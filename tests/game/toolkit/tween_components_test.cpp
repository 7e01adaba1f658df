// The colour tweens as template-file components: the gradient's stops and the tween's fields come
// from the file and drive the widget or material, and a broken stop is refused by name.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/renderers/line_renderer.h"
#include "engine/ui/sprite.h"
#include "game/toolkit/colour_tweens.h"
#include "game/toolkit/tween_components.h"
#include "game/toolkit/ui_template_file.h"
#include "tests/support/engine_fixture.h"

namespace {

using bf_widgets::UiTemplateFile;

// Builds a one-node template from a piece of JSON, so that a test states just the component it is
// about and gets back either the finished node or the reason for refusal.
class TweenComponents : public engine::testing::EngineTest {
 protected:
  // The component types have to be registered before a template that names them is read, so it is
  // done in the constructor, ahead of every test body.
  TweenComponents() { BFRegisterTweenComponents(); }

  // The template's one child "Glow" (a sprite, or a plain node) carrying the given component; null
  // when refused.
  engine::GameObject* Build(const std::string& component, std::string& error, bool sprite = true) {
    // The sprite fields end in a comma because "components" follows them. Without a sprite the
    // piece is empty and the node has just its name and components.
    const std::string node = sprite ? R"("kind": "sprite", "sprite": "s", "size": [10, 10], "depth": 0,)" : "";
    const std::string text = R"({"children": [{"name": "Glow", )" + node + R"( "components": [)" + component + "]}]}";
    // Parsing and building can both refuse a template, and both write into the same error string.
    // A caller therefore sees null and one message, whichever step failed.
    auto tree = UiTemplateFile::Parse(text, "glow.json", error);
    if (!tree) return nullptr;
    // Created after parsing has succeeded, so m_Root stays null when the text itself is refused.
    m_Root = engine::GameObject::Create("root");
    if (!tree->Build(*m_Root, &error)) return nullptr;
    engine::Transform* glow = m_Root->GetTransform()->Find("Glow");
    return glow ? glow->GetGameObject() : nullptr;
  }

  engine::GameObject* m_Root = nullptr;
};

// Compares channel by channel with a small tolerance, since blended colours are rarely exact in
// floating point.
void ExpectColour(engine::Color got, engine::Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

// The tween is disabled in the file, so time does not move it and the colours seen are those set
// by the Sample calls.
TEST_F(TweenComponents, AGradientFromTheFileColoursTheWidgetAlongItsStops) {
  std::string error;
  // Stops out of order: the gradient sorts them.
  engine::GameObject* glow = Build(R"({"type": "TweenColorGradient", "duration": 2, "delay": 0.5, "style": "pingPong",
      "method": "linear", "enabled": false, "stops": [{"at": 1, "colour": [0, 0, 1]},
      {"at": 0, "colour": [1, 0, 0, 0.5]}, {"at": 0.5, "colour": [0, 1, 0, 1]}]})",
                                   error);
  ASSERT_NE(glow, nullptr) << error;
  auto* tween = glow->GetComponent<TweenColorGradient>();
  ASSERT_NE(tween, nullptr);
  EXPECT_FLOAT_EQ(tween->Duration(), 2.0f);
  EXPECT_FLOAT_EQ(tween->Delay(), 0.5f);
  EXPECT_EQ(tween->Style(), engine::TweenStyle::PingPong);
  EXPECT_EQ(tween->Method(), engine::TweenMethod::Linear);
  EXPECT_FALSE(tween->Enabled());

  auto* sprite = glow->GetComponent<engine::Sprite>();
  const struct {
    float at;
    engine::Color colour;
  } cases[] = {{0.0f, {1, 0, 0, 0.5f}}, {0.25f, {0.5f, 0.5f, 0, 0.75f}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 1}}};
  // At 0.25 the factor is halfway between the stops at 0 and 0.5: red falls from 1 to 0.5, green
  // rises from 0 to 0.5 and alpha goes from 0.5 to 0.75. The stop at 1 gives three numbers, and
  // its alpha must come out as 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at);
    tween->Sample(c.at, false);
    ExpectColour(sprite->GetColor(), c.colour);
  }
}

TEST_F(TweenComponents, AnIntensityFromTheFileRunsTheMaterialsAlphaOverTime) {
  std::string error;
  engine::GameObject* glow =
      Build(R"({"type": "TweenIntensity", "from": 0.2, "to": 0.8, "duration": 1, "enabled": false})", error, false);
  ASSERT_NE(glow, nullptr) << error;
  // Its target is looked up when it first runs: a renderer's material, which no node kind makes.
  auto* renderer = glow->AddComponent<engine::LineRenderer>();
  // The starting alpha of 1 lies outside the tween's 0.2 to 0.8, so the later readings can only
  // come from the tween. The uneven red, green and blue would show a change to the wrong channel.
  renderer->Materials().Instance().SetColor(engine::Color(1, 0.5f, 0.25f, 1));
  auto* tween = glow->GetComponent<TweenIntensity>();
  ASSERT_NE(tween, nullptr);
  EXPECT_FALSE(tween->Enabled());
  tween->PlayForward();
  for (int i = 0; i < 5; ++i) engine().Tick();
  // The middle of 0.2 and 0.8 is 0.5. The bounds lie 0.2 to either side, so the check asks for a
  // tween on its way and not for an exact curve.
  EXPECT_GT(renderer->Materials().Current().GetColor().a, 0.3f);
  EXPECT_LT(renderer->Materials().Current().GetColor().a, 0.7f);
  for (int i = 0; i < 8; ++i) engine().Tick();
  // Thirteen ticks in all take the one-second tween past its end, where alpha must rest on 0.8 and
  // not overshoot.
  EXPECT_NEAR(renderer->Materials().Current().GetColor().a, 0.8f, 1e-4f);
  EXPECT_FLOAT_EQ(renderer->Materials().Current().GetColor().r, 1.0f);
  EXPECT_FALSE(tween->Enabled()) << "a tween played once stops at its end";
}

// Every case must give no node and a message containing the expected piece. An empty list is
// refused like a value that is no list, stops are numbered from 0, and a misspelt "color" must be
// named as an unknown field.
TEST_F(TweenComponents, ABrokenTweenIsRefusedNamingWhatIsWrong) {
  const struct {
    const char* component;
    const char* error;
  } cases[] = {
      {R"({"type": "TweenColorGradient", "stops": {"at": 0}})", "\"stops\" must be a list"},
      {R"({"type": "TweenColorGradient", "stops": []})", "\"stops\" must be a list"},
      {R"({"type": "TweenColorGradient", "stops": [3]})", "stop 0 must be"},
      {R"({"type": "TweenColorGradient", "stops": [{"at": 0, "colour": [1, 1, 1]}, {"at": 1}]})",
       "stop 1 needs a \"colour\""},
      {R"({"type": "TweenColorGradient", "stops": [{"colour": [1, 1, 1]}]})", "stop 0: missing \"at\""},
      {R"({"type": "TweenColorGradient", "stops": [{"at": 1.5, "colour": [1, 1, 1]}]})", "\"at\" must be 0..1"},
      {R"({"type": "TweenColorGradient", "stops": [{"at": 0, "color": [1, 1, 1]}]})", "unknown field \"color\""},
      {R"({"type": "TweenColorGradient", "colours": []})", "unknown field \"colours\""},
      {R"({"type": "TweenIntensity", "to": "bright"})", "\"to\""},
      {R"({"type": "TweenIntensity", "duration": -1})", "cannot be negative"},
      {R"({"type": "TweenIntensity", "style": "bounce"})", "\"style\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    // Declared inside the loop so that each case starts with an empty message and cannot pass on
    // the text of the one before.
    std::string error;
    EXPECT_EQ(Build(c.component, error), nullptr);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
