// The effects' template files and the components they name: every kind's template stands with
// its effect class on the root, and the effect components read their fields or refuse bad ones.
#include "effect_scene.h"
#include "engine/core/resources.h"
#include "engine/motion/animation.h"
#include "engine/motion/particle_system.h"
#include "engine/renderers/explosion.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/sprite.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_components.h"
#include "game/presentation/effects/simple_effects.h"
#include "game/toolkit/ui_template_file.h"

#include <string>

namespace effects_test {
namespace {

// Loads the registered templates through Resources and builds small JSON templates from text, then
// looks at the resulting objects. Build() parses the text first and builds the tree under a new
// child second, and reports a failure of either step as the error string. The tests either read
// the components back from the built root or search that string for the expected fault.
class EffectTemplateFiles : public EffectScene {
 protected:
  // Builds `text` as a template file under a fresh root; the error is empty when it built.
  std::string Build(const std::string& text, engine::GameObject*& root) {
    std::string error;
    auto tree = bf_widgets::UiTemplateFile::Parse(text, "test.json", error);
    // On a parse error `root` is left as the caller set it, so callers start it at null and look
    // at the error before using it. On a build error it already points at the new child.
    if (!tree) return error;
    root = Child("Built");
    tree->Build(*root, &error);
    return error;
  }
};

TEST_F(EffectTemplateFiles, EveryKindsTemplateStandsWithItsEffectClassOnTheRoot) {
  for (int k = 0; k < kEffectKindCount; ++k) {
    const auto kind = static_cast<EffectKind>(k);
    // Adds the kind's name to a failure inside the loop. A template that does not load stops the
    // test at that kind, because the checks after it need the root.
    SCOPED_TRACE(std::string(EffectKindName(kind)));
    engine::GameObject* root = engine::Resources::Load(EffectTemplatePath(kind));
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->GetComponent<BFUIEffect>());
    EXPECT_EQ(root->Layer(), engine::kUiLayer);
  }
}

TEST_F(EffectTemplateFiles, SharedFilesGiveAlikeKindsTheSameLookUnderTheirOwnPaths) {
  engine::GameObject* jam = engine::Resources::Load(EffectTemplatePath(EffectKind::MakeCellJam));
  engine::GameObject* pig = engine::Resources::Load(EffectTemplatePath(EffectKind::GimmickPigHit));
  ASSERT_TRUE(jam && pig);
  // Two paths give two separate objects even where the look is shared, so the pointers differ
  // while the particle settings agree.
  EXPECT_NE(jam, pig);
  auto* a = EffectPartComponent<engine::ParticleSystem>(jam, "Particles");
  auto* b = EffectPartComponent<engine::ParticleSystem>(pig, "Particles");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->MaxParticles(), b->MaxParticles());
  EXPECT_TRUE(jam->GetComponent<BFUIEffect_SimpleDestroy>());
}

TEST_F(EffectTemplateFiles, EffectComponentsTakeTheirFields) {
  // The text names its components by type, so the types are registered before anything is built.
  // The next test registers them too, so doing it again must do no harm when both run in one
  // process.
  BFRegisterEffectComponents();
  engine::GameObject* root = nullptr;
  // An empty error means the text was built. The assertion ends the test otherwise, before `root`
  // is dereferenced.
  ASSERT_EQ(Build(R"({"components": [{"type": "BFUIEffect_SimpleDestroy", "depth": "floor", "sortingOrderFactor": 7},
      {"type": "Animation", "playAutomatically": false, "defaultClip": "End",
       "clips": [{"name": "End", "length": 0.5, "events": [{"time": 0.4, "function": "OnEndAnimation"}]}]}],
    "children": [
      {"name": "Sparks", "components": [
        {"type": "ParticleSystem", "maxParticles": 12, "loop": false, "duration": 0.5, "rate": 0,
         "bursts": [[0, 12]], "shape": "circle", "radius": 6, "speed": [60, 120], "lifetime": [0.3, 0.5],
         "size": [8, 14], "startColours": [[1, 0, 0, 1], [0, 0, 1, 1]],
         "colourOverLifetime": {"alphas": [[1, 0], [0, 1]]}},
        {"type": "ParticleRenderer", "atlas": "Atlas/Effect/Effect", "sprite": "spark", "depth": 8,
         "blend": "additive"}]},
      {"name": "Boom", "components": [{"type": "Explosion", "atlas": "Atlas/Effect/Effect", "bubble": "bubble",
        "flash": "flash", "size": 220, "duration": 0.8}]},
      {"name": "Glow", "kind": "sprite", "sprite": "white", "size": [4, 4], "depth": 1,
       "components": [{"type": "Blend", "mode": "additive"}]}]})",
                  root),
            "");
  auto* effect = root->GetComponent<BFUIEffect_SimpleDestroy>();
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->m_DepthType, EffectDepthType::Floor);
  // No base order was set on this instance, so the factor 7 comes back alone.
  EXPECT_EQ(effect->GetSortingOrder(), 7);

  auto* anim = root->GetComponent<engine::Animation>();
  ASSERT_TRUE(anim);
  EXPECT_FALSE(anim->PlayAutomatically());
  EXPECT_EQ(anim->DefaultClip(), "End");
  EXPECT_FLOAT_EQ(anim->GetClipLength("End"), 0.5f);
  ASSERT_TRUE(anim->GetState("End"));
  // A raw pointer into a clip owned elsewhere: it is good only while the animation state keeps
  // that clip, which holds for the rest of this test.
  const engine::AnimationClip* clip = anim->GetState("End")->Clip().get();
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->Events().size(), 1u);
  EXPECT_EQ(clip->Events()[0].functionName, "OnEndAnimation");

  auto* p = EffectPartComponent<engine::ParticleSystem>(root, "Sparks");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->MaxParticles(), 12);
  EXPECT_FALSE(p->Loop());
  EXPECT_TRUE(p->PlayOnAwake());  // left out: the engine's own
  EXPECT_EQ(p->Shape(), engine::ParticleShape::Circle);
  // A pair in the text is a range from low to high, so [60, 120] puts 120 in `max`.
  EXPECT_FLOAT_EQ(p->StartSpeed().max, 120.0f);
  ASSERT_EQ(p->Bursts().size(), 1u);
  EXPECT_EQ(p->Bursts()[0].count, 12);
  // Two entries in "startColours" select the two-colour mode; a list of three is refused in the
  // next test.
  EXPECT_EQ(p->StartColor().mode, engine::ParticleColor::Mode::TwoColors);
  // The alpha fades from 1 at the start of a particle's life to 0 at its end, so at time 1 it is
  // 0.
  EXPECT_FLOAT_EQ(p->ColorOverLifetime().Evaluate(1.0f).a, 0.0f);
  auto* r = EffectPartComponent<engine::ParticleRenderer>(root, "Sparks");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Blend(), engine::BlendMode::Additive);
  EXPECT_EQ(r->Depth(), 8);
  auto* boom = EffectPartComponent<engine::Explosion>(root, "Boom");
  ASSERT_TRUE(boom);
  EXPECT_FLOAT_EQ(boom->Size(), 220.0f);
  // "blend" was left out for the explosion, so this is its default.
  EXPECT_EQ(boom->Blend(), engine::BlendMode::Alpha);
  // The Blend entry has no look of its own: it sets the mode on the widget of the same node. That
  // is why the next test expects it to be refused on a node without one.
  EXPECT_EQ(EffectPartComponent<engine::Sprite>(root, "Glow")->Blend(), engine::BlendMode::Additive);
}

TEST_F(EffectTemplateFiles, BadEffectComponentFieldsAreRefusedNamingTheFault) {
  BFRegisterEffectComponents();
  // Each text holds a single fault, such as a wrong value, a wrong number of entries, a misspelt
  // or missing field, or a component on a node that lacks the widget it needs. `fault` is only the
  // part of the message that names it, so the wording around it may change.
  struct Case {
    const char* component;
    const char* fault;
  } cases[] = {
      {R"({"type": "BFUIEffect_SimpleDestroy", "depth": "deep"})", "\"depth\" must be one of"},
      {R"({"type": "ParticleSystem", "speed": [1, 2, 3]})", "\"speed\" must have 2"},
      {R"({"type": "ParticleSystem", "bursts": [[0]]})", "\"bursts\" entries must have 2"},
      {R"({"type": "ParticleSystem", "startColours": [[1,1,1,1],[1,1,1,1],[1,1,1,1]]})", "one colour or two"},
      {R"({"type": "ParticleSystem", "colourOverLifetime": {"alpha": []}})", "unknown field \"alpha\""},
      {R"({"type": "ParticleSystem", "rates": 3})", "unknown field \"rates\""},
      {R"({"type": "ParticleRenderer", "sprite": "spark"})", "missing \"atlas\""},
      {R"({"type": "Blend", "mode": "additive"})", "needs a widget"},
      {R"({"type": "Animation", "clips": [{"name": "A"}]})", "missing \"length\""},
      {R"({"type": "Animation", "clips": [{"name": "A", "length": 1, "events": [{"time": 0}]}]})",
       "missing \"function\""},
      {R"({"type": "TranslatedText", "id": "Ok"})", "needs a label"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.component);
    engine::GameObject* root = nullptr;
    // Wraps the component in the smallest template that can hold it. `root` is not read
    // afterwards, as the build is meant to fail.
    const std::string error = Build(std::string(R"({"components": [)") + c.component + "]}", root);
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace effects_test
