// The components the effects' template files name: the engine's particle systems, explosions,
// animations and line renderers with the fields the effects set, the effect classes on the
// roots (with their depth), and the small game components of the effects.
#include "game/presentation/effects/effect_components.h"

#include "engine/motion/animation.h"
#include "engine/motion/clip_binding.h"
#include "engine/motion/particle_system.h"
#include "engine/render/blend_mode.h"
#include "engine/renderers/explosion.h"
#include "engine/renderers/line_renderer.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/core/util.h"
#include "game/presentation/effects/burst_effects.h"
#include "game/presentation/effects/decreaser_effects.h"
#include "game/presentation/effects/direction_effects.h"
#include "game/presentation/effects/effect_auto_deactive.h"
#include "game/presentation/effects/flight_effects.h"
#include "game/presentation/effects/forming_effects.h"
#include "game/presentation/effects/gimmick_move_effects.h"
#include "game/presentation/effects/goods_effects.h"
#include "game/presentation/effects/pers_flight_effects.h"
#include "game/presentation/effects/simple_effects.h"
#include "game/presentation/effects/skill_effects.h"
#include "game/presentation/effects/stage_effects.h"
#include "game/presentation/effects/stage_start_effect.h"
#include "game/presentation/effects/stage_start_mission_mover.h"
#include "game/presentation/effects/ui_small_effects.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/toolkit/render_sorting.h"
#include "game/toolkit/ui_animation_event.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/ui_text_translation.h"
#include "game/toolkit/virtual_tweens.h"

#include <memory>
#include <string>
#include <vector>

using bf_widgets::RegisterUiComponent;
using bf_widgets::RegisterUiComponentType;
using bf_widgets::UiFieldReader;
using engine::GameObject;
using engine::Json;

namespace {

// The mode starts as the value already in out, so a file without "blend" keeps what the component
// had. The order of the two words must match engine::BlendMode, as their index is cast straight to
// it.
bool ReadBlend(UiFieldReader& r, engine::BlendMode& out) {
  int mode = static_cast<int>(out);
  if (!r.Choice("blend", {"alpha", "additive"}, mode)) return false;
  out = static_cast<engine::BlendMode>(mode);
  return true;
}

// Takes two numbers or none: an absent key leaves v empty and out untouched, while [0.5, 2]
// becomes a range with 0.5 as its first end and 2 as its second.
bool ReadRange(UiFieldReader& r, const char* key, engine::ParticleRange& out) {
  std::vector<float> v;
  if (!r.Numbers(key, v, 2, 2)) return false;
  if (!v.empty()) out = {v[0], v[1]};
  return true;
}

// Lists of number arrays: [[a, b], ...] with each entry `size` long.
bool ReadRows(UiFieldReader& r, const Json& list, const std::string& key, size_t size,
              std::vector<std::vector<float>>& out) {
  // Fail records the message and yields false, so the result can be returned directly.
  if (!list.is_array()) return r.Fail("\"" + key + "\" must be an array");
  for (const Json& row : list) {
    std::vector<float> values;
    // The length has to match exactly: with size 5 a row of four numbers fails. Rows read before
    // it stay in out, so a caller must drop the list on false, as the ones here do.
    if (!engine::FromJsonValue(row, values) || values.size() != size)
      return r.Fail("\"" + key + "\" entries must have " + std::to_string(size) + " numbers");
    out.push_back(std::move(values));
  }
  return true;
}

// {"colours": [[r, g, b, a, time], ...], "alphas": [[alpha, time], ...]}
bool ReadGradient(UiFieldReader& r, const char* key, std::optional<engine::Gradient>& out) {
  // An absent key is a success that leaves out empty, and RegisterParticleSystem then skips
  // SetColorOverLifetime. An object with neither list still produces a gradient, one without keys.
  const Json* j = r.Field(key);
  if (!j) return true;
  if (!j->is_object()) return r.Fail(std::string("\"") + key + "\" must be an object");
  std::vector<std::vector<float>> colours, alphas;
  for (auto it = j->begin(); it != j->end(); ++it) {
    if (it.key() == "colours") {
      if (!ReadRows(r, *it, "colours", 5, colours)) return false;
    } else if (it.key() == "alphas") {
      if (!ReadRows(r, *it, "alphas", 2, alphas)) return false;
    } else {
      // A misspelt list name is an error and not skipped, so "colors" makes the read fail and the
      // message names it.
      return r.Fail(std::string("\"") + key + "\": unknown field \"" + it.key() + "\"");
    }
  }
  std::vector<engine::GradientColorKey> colourKeys;
  std::vector<engine::GradientAlphaKey> alphaKeys;
  // The last number of a row is its time: [1, 0, 0, 1, 0.5] is opaque red at 0.5, and the alpha
  // row [0, 1] is alpha 0 at time 1.
  for (const auto& c : colours) colourKeys.push_back({engine::Color(c[0], c[1], c[2], c[3]), c[4]});
  for (const auto& a : alphas) alphaKeys.push_back({a[0], a[1]});
  out = engine::Gradient(std::move(colourKeys), std::move(alphaKeys));
  return true;
}

// Reads the fields into locals and writes to the particle system once all checks have passed, so a
// failing file leaves the added component at its defaults. The locals start from the component's
// own values, which is what an absent field keeps.
void RegisterParticleSystem() {
  RegisterUiComponent("ParticleSystem", [](GameObject& object, UiFieldReader& r) {
    auto* p = object.AddComponent<engine::ParticleSystem>();
    int maxParticles = p->MaxParticles(), shape = static_cast<int>(p->Shape());
    bool loop = p->Loop(), playOnAwake = p->PlayOnAwake();
    // The radius is the exception: it is not read back from the component, so without a field it
    // is set to 1.
    float duration = p->Duration(), rate = p->RateOverTime(), radius = 1.0f;
    engine::ParticleRange speed = p->StartSpeed(), lifetime = p->StartLifetime(), size = p->StartSize();
    std::optional<engine::Gradient> overLifetime;
    // The chain stops at the first field that fails. The four shape words must stay in the order
    // of engine::ParticleShape, because their index is cast to it further down.
    if (!r.Number("maxParticles", maxParticles) || !r.Bool("loop", loop) || !r.Bool("playOnAwake", playOnAwake) ||
        !r.Number("duration", duration) || !r.Number("rate", rate) ||
        !r.Choice("shape", {"point", "sphere", "box", "circle"}, shape) || !r.Number("radius", radius) ||
        !ReadRange(r, "speed", speed) || !ReadRange(r, "lifetime", lifetime) || !ReadRange(r, "size", size) ||
        !ReadGradient(r, "colourOverLifetime", overLifetime)) {
      return false;
    }
    std::vector<std::vector<float>> bursts, startColours;
    if (const Json* b = r.Field("bursts"); b && !ReadRows(r, *b, "bursts", 2, bursts)) return false;
    if (const Json* c = r.Field("startColours"); c && !ReadRows(r, *c, "startColours", 4, startColours)) return false;
    if (startColours.size() > 2) return r.Fail("\"startColours\" holds one colour or two to pick between");
    if (maxParticles < 0) return r.Fail("\"maxParticles\" must not be negative");
    p->SetMaxParticles(maxParticles);
    p->SetLoop(loop);
    p->SetPlayOnAwake(playOnAwake);
    p->SetDuration(duration);
    p->SetRateOverTime(rate);
    // Has tells an absent list from an empty one: "bursts": [] sets an empty list, while no field
    // keeps the component's bursts. The second number of a row is cut to an int, so [0.2, 12.9]
    // yields 12.
    if (r.Has("bursts")) {
      std::vector<engine::ParticleBurst> list;
      for (const auto& b : bursts) list.push_back({b[0], static_cast<int>(b[1])});
      p->SetBursts(std::move(list));
    }
    p->SetShape(static_cast<engine::ParticleShape>(shape), radius);
    p->SetStartSpeed(speed);
    p->SetStartLifetime(lifetime);
    p->SetStartSize(size);
    // An empty list counts the same as no field here. One colour is used as it is, two become the
    // ends for Between, and a longer list was refused above.
    if (!startColours.empty()) {
      const auto colour = [](const std::vector<float>& c) { return engine::Color(c[0], c[1], c[2], c[3]); };
      p->SetStartColor(startColours.size() == 1
                           ? engine::ParticleColor::Single(colour(startColours[0]))
                           : engine::ParticleColor::Between(colour(startColours[0]), colour(startColours[1])));
    }
    if (overLifetime) p->SetColorOverLifetime(std::move(*overLifetime));
    return true;
  });
}

void RegisterRenderers() {
  // The component is added before its fields are read, because its current depth and blend serve
  // as defaults. The setters run after the last check.
  RegisterUiComponent("ParticleRenderer", [](GameObject& object, UiFieldReader& r) {
    auto* p = object.AddComponent<engine::ParticleRenderer>();
    std::string atlas, sprite;
    int depth = p->Depth();
    engine::BlendMode blend = p->Blend();
    if (!r.String("atlas", atlas, true) || !r.String("sprite", sprite, true) || !r.Number("depth", depth) ||
        !ReadBlend(r, blend)) {
      return false;
    }
    p->SetAtlas(atlas);
    p->SetSpriteName(sprite);
    p->SetDepth(depth);
    p->SetBlend(blend);
    return true;
  });
  RegisterUiComponent("Explosion", [](GameObject& object, UiFieldReader& r) {
    auto* e = object.AddComponent<engine::Explosion>();
    std::string atlas, bubble, flash;
    float size = e->Size(), duration = e->Duration();
    int depth = e->Depth();
    engine::BlendMode blend = e->Blend();
    // Bubble and flash names that are not given stay empty strings and are still handed to
    // SetSprites.
    if (!r.String("atlas", atlas, true) || !r.String("bubble", bubble) || !r.String("flash", flash) ||
        !r.Number("size", size) || !r.Number("duration", duration) || !r.Number("depth", depth) ||
        !ReadBlend(r, blend)) {
      return false;
    }
    e->SetAtlas(atlas);
    e->SetSprites(bubble, flash);
    e->SetSize(size);
    e->SetDuration(duration);
    e->SetDepth(depth);
    e->SetBlend(blend);
    return true;
  });
  RegisterUiComponent("LineRenderer", [](GameObject& object, UiFieldReader& r) {
    std::string atlas, sprite;
    std::vector<float> width;
    if (!r.String("atlas", atlas, true) || !r.String("sprite", sprite, true) || !r.Numbers("width", width, 2, 2))
      return false;
    // Added after the fields have passed, since none of its values is needed as a default. A
    // failed read therefore leaves no line renderer on the object.
    auto* line = object.AddComponent<engine::LineRenderer>();
    line->SetAtlas(atlas);
    line->SetSpriteName(sprite);
    // Without "width" the list is empty and the renderer keeps its own widths.
    if (!width.empty()) line->SetWidth(width[0], width[1]);
    return true;
  });
  // The blend of the widget already on the object (glows add their light).
  RegisterUiComponent("Blend", [](GameObject& object, UiFieldReader& r) {
    int mode = 0;
    if (!r.Choice("mode", {"alpha", "additive"}, mode, true)) return false;
    // This entry changes a component and adds none, so the widget has to be on the object before
    // the entry is handled.
    auto* widget = object.GetComponent<engine::Widget>();
    if (!widget) return r.Fail("a blend needs a widget on its object");
    widget->SetBlend(static_cast<engine::BlendMode>(mode));
    return true;
  });
}

void RegisterLabelParts() {
  // The text of an id in the player's language, following a change of language, in the
  // label's own font.
  RegisterUiComponent("TranslatedText", [](GameObject& object, UiFieldReader& r) {
    // The optional tells a missing id from a given one, even if the given id is 0.
    std::optional<uint32_t> id;
    if (!r.TextId("id", id)) return false;
    if (!id) return r.Fail("missing \"id\"");
    auto* label = object.GetComponent<engine::Label>();
    if (!label) return r.Fail("a translated text needs a label on its object");
    // The text is set at once for the current language. The translation component keeps the id, so
    // the text can be looked up again when the language changes.
    label->SetText(BFUtil::Text(*id));
    object.AddComponent<BFUITextTranslation>()->m_TranslationUID = *id;
    return true;
  });
  RegisterUiComponent("TextEffect", [](GameObject& object, UiFieldReader& r) {
    int style = 0;
    // The word order must match engine::TextEffect: "outline8" has index 3 and is cast to the enum
    // value 3.
    if (!r.Choice("style", {"none", "shadow", "outline", "outline8"}, style, true)) return false;
    auto* label = object.GetComponent<engine::Label>();
    if (!label) return r.Fail("a text effect needs a label on its object");
    label->SetEffectStyle(static_cast<engine::TextEffect>(style));
    return true;
  });
}

void RegisterAnimation() {
  // {"playAutomatically", "defaultClip", "clips": [{"name", "length", "events": [{"time",
  // "function"}]}]}: clips without curves, played for their length and their events.
  RegisterUiComponent("Animation", [](GameObject& object, UiFieldReader& r) {
    bool automatic = true;
    std::string defaultClip;
    if (!r.Bool("playAutomatically", automatic) || !r.String("defaultClip", defaultClip)) return false;
    std::vector<std::shared_ptr<engine::AnimationClip>> clips;
    if (const Json* list = r.Field("clips")) {
      if (!list->is_array()) return r.Fail("\"clips\" must be an array");
      for (size_t i = 0; i < list->size(); ++i) {
        std::string error;
        // The place names nest, so a bad event is reported with the index of its clip and its own,
        // both counted from 0.
        UiFieldReader c((*list)[i], r.Where() + ": clip " + std::to_string(i), error);
        std::string name;
        float length = 0;
        std::vector<engine::AnimationEvent> events;
        // Once ok is false, the steps below are skipped in turn and the whole component is
        // refused.
        bool ok = (*list)[i].is_object() && c.String("name", name, true) && c.Number("length", length, true);
        if (ok) {
          if (const Json* ev = c.Field("events")) {
            // Fail yields false, so a value of the wrong type records its message and also keeps
            // the event loop from starting.
            ok = ev->is_array() || c.Fail("\"events\" must be an array");
            for (size_t e = 0; ok && e < ev->size(); ++e) {
              UiFieldReader er((*ev)[e], c.Where() + ": event " + std::to_string(e), error);
              engine::AnimationEvent event;
              ok = (*ev)[e].is_object() && er.Number("time", event.time, true) &&
                   er.String("function", event.functionName, true) && er.String("parameter", event.stringParameter) &&
                   er.NoStrayFields();
              if (ok) events.push_back(std::move(event));
            }
          }
        }
        ok = ok && c.NoStrayFields();
        if (!ok) return r.Fail(error.empty() ? "clip " + std::to_string(i) + " must be an object" : error);
        clips.push_back(std::make_shared<engine::AnimationClip>(name, length, engine::WrapMode::Once,
                                                                std::vector<engine::ClipCurve>{}, std::move(events)));
      }
    }
    auto* anim = object.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(automatic);
    for (auto& clip : clips) {
      // Copied out first, because the clip pointer is moved away in the call that also needs the
      // name.
      std::string name = clip->Name();
      anim->AddClip(std::move(clip), name);
    }
    // Comes after the clips, so that the name can refer to one already added. An empty name leaves
    // the component's own setting.
    if (!defaultClip.empty()) anim->SetDefaultClip(defaultClip);
    return true;
  });
}

void RegisterTweens() {
  // From and to default to the component's values, but enabled defaults to true whatever the
  // component holds. It is applied last, when both ends are in place.
  RegisterUiComponent("TweenVirtualPosition", [](GameObject& object, UiFieldReader& r) {
    auto* tween = object.AddComponent<TweenVirtualPosition>();
    engine::Vector3 from = tween->From(), to = tween->To();
    bool enabled = true;
    if (!r.Vector3("from", from) || !r.Vector3("to", to) || !r.Bool("enabled", enabled)) return false;
    tween->SetFrom(from);
    tween->SetTo(to);
    tween->SetEnabled(enabled);
    return true;
  });
}

// An effect class on a template's root: {"depth": "low" | "medium" | "high" | "floor" (the
// parent it plays under), "sortingOrderFactor": n (added to its sorting order)}.
template <class T>
void RegisterEffect(const char* name) {
  // The lambda captures nothing: the class comes from T alone, so each instantiation has its own
  // reader under the name it is given.
  RegisterUiComponent(name, [](GameObject& object, UiFieldReader& r) {
    // Both default to 0, which means the depth "low" and nothing added to the sorting order.
    int depth = 0, factor = 0;
    if (!r.Choice("depth", {"low", "medium", "high", "floor"}, depth) || !r.Number("sortingOrderFactor", factor))
      return false;
    T* effect = object.AddComponent<T>();
    // BFIngameEffectSystem::TakeEffect reads this from the instance to choose its parent. The word
    // order above must match EffectDepthType.
    effect->m_DepthType = static_cast<EffectDepthType>(depth);
    effect->m_ModifySortingOrderFactor = factor;
    return true;
  });
}

// The string is what a template file writes and the type is what its object gets. TakeEffect
// checks the class again when an effect is played: a template that names another class than its
// kind's play asks for is refused with an error.
void RegisterEffectClasses() {
  // Spelt with two capitals, "EF", in both the class and the string, so a template has to use the
  // same spelling.
  RegisterEffect<BFUIEFfect_IceBrickDecreaseHP>("BFUIEFfect_IceBrickDecreaseHP");
  RegisterEffect<BFUIEffect_AnimalIceDestroy>("BFUIEffect_AnimalIceDestroy");
  RegisterEffect<BFUIEffect_AnimalMoveMission>("BFUIEffect_AnimalMoveMission");
  RegisterEffect<BFUIEffect_BigCandy2x2PieceDestroy>("BFUIEffect_BigCandy2x2PieceDestroy");
  // The extended boom and the wing bomb and diamond bomb kinds ask for this class too, so their
  // templates must name it as well.
  RegisterEffect<BFUIEffect_BlockBoom>("BFUIEffect_BlockBoom");
  RegisterEffect<BFUIEffect_BlockBoomBigCandy>("BFUIEffect_BlockBoomBigCandy");
  RegisterEffect<BFUIEffect_BlockCandyLightning>("BFUIEffect_BlockCandyLightning");
  RegisterEffect<BFUIEffect_BlockCandyLightningHit>("BFUIEffect_BlockCandyLightningHit");
  // Two kinds use it: the candy lightning sphere and the rainbow bomb sphere, which brings its own
  // sprite name.
  RegisterEffect<BFUIEffect_BlockCandyLightningSphere>("BFUIEffect_BlockCandyLightningSphere");
  RegisterEffect<BFUIEffect_BlockDestroyed>("BFUIEffect_BlockDestroyed");
  RegisterEffect<BFUIEffect_BlockFish>("BFUIEffect_BlockFish");
  RegisterEffect<BFUIEffect_BlockFishUpgradeBooster>("BFUIEffect_BlockFishUpgradeBooster");
  RegisterEffect<BFUIEffect_BlockMakeSpecialBlock>("BFUIEffect_BlockMakeSpecialBlock");
  RegisterEffect<BFUIEffect_BlockMakeSpecialBlockFollowBlock>("BFUIEffect_BlockMakeSpecialBlockFollowBlock");
  RegisterEffect<BFUIEffect_BlockMatchEffect>("BFUIEffect_BlockMatchEffect");
  RegisterEffect<BFUIEffect_BlockMergeComplete>("BFUIEffect_BlockMergeComplete");
  // Serves straight and diagonal stripes alike, with just the angle given to StartAnimation
  // differing.
  RegisterEffect<BFUIEffect_BlockStripe>("BFUIEffect_BlockStripe");
  RegisterEffect<BFUIEffect_BlockStripeBombNew>("BFUIEffect_BlockStripeBombNew");
  RegisterEffect<BFUIEffect_BlockSwapMove>("BFUIEffect_BlockSwapMove");
  // Belongs to the kind CarpetMissionMove, a flight with a perspective camera. The similarly named
  // CarpetMoveToMission plays BFUIEffect_IceMoveMission.
  RegisterEffect<BFUIEffect_CarpetMoveMission>("BFUIEffect_CarpetMoveMission");
  RegisterEffect<BFUIEffect_CellDestroy>("BFUIEffect_CellDestroy");
  RegisterEffect<BFUIEffect_ClockMoveTarget>("BFUIEffect_ClockMoveTarget");
  RegisterEffect<BFUIEffect_ComboPlus>("BFUIEffect_ComboPlus");
  RegisterEffect<BFUIEffect_DummyBalloon>("BFUIEffect_DummyBalloon");
  RegisterEffect<BFUIEffect_FinishTimeMoveToTarget>("BFUIEffect_FinishTimeMoveToTarget");
  RegisterEffect<BFUIEffect_FrogMoveMission>("BFUIEffect_FrogMoveMission");
  RegisterEffect<BFUIEffect_GameLoseAnim>("BFUIEffect_GameLoseAnim");
  RegisterEffect<BFUIEffect_GameWinAnim>("BFUIEffect_GameWinAnim");
  // The general flight and the harp flight share this class and one kind, and differ in their
  // start delay.
  RegisterEffect<BFUIEffect_GeneralMoveMission>("BFUIEffect_GeneralMoveMission");
  RegisterEffect<BFUIEffect_GimmickBeeMoveTarget>("BFUIEffect_GimmickBeeMoveTarget");
  RegisterEffect<BFUIEffect_GimmickBrickHit>("BFUIEffect_GimmickBrickHit");
  RegisterEffect<BFUIEffect_GimmickChangeIceBrickMoveTarget>("BFUIEffect_GimmickChangeIceBrickMoveTarget");
  RegisterEffect<BFUIEffect_GimmickChangeRabbitCandyMoveTarget>("BFUIEffect_GimmickChangeRabbitCandyMoveTarget");
  // Asked for by the heart ring box hit and by two target change kinds.
  RegisterEffect<BFUIEffect_GimmickCommonHit>("BFUIEffect_GimmickCommonHit");
  RegisterEffect<BFUIEffect_GimmickDecreaserFocus>("BFUIEffect_GimmickDecreaserFocus");
  RegisterEffect<BFUIEffect_GimmickDecreaserLineLight>("BFUIEffect_GimmickDecreaserLineLight");
  RegisterEffect<BFUIEffect_GimmickDecreaserMoveToLine>("BFUIEffect_GimmickDecreaserMoveToLine");
  RegisterEffect<BFUIEffect_GimmickFireFly>("BFUIEffect_GimmickFireFly");
  RegisterEffect<BFUIEffect_GimmickFirecrackerMoveTarget>("BFUIEffect_GimmickFirecrackerMoveTarget");
  RegisterEffect<BFUIEffect_GimmickHeartRingBoxMoveTarget>("BFUIEffect_GimmickHeartRingBoxMoveTarget");
  RegisterEffect<BFUIEffect_GimmickLadyBug>("BFUIEffect_GimmickLadyBug");
  RegisterEffect<BFUIEffect_GimmickMirrorChange>("BFUIEffect_GimmickMirrorChange");
  RegisterEffect<BFUIEffect_GimmickRedBrickMoveToTarget>("BFUIEffect_GimmickRedBrickMoveToTarget");
  RegisterEffect<BFUIEffect_GingerbreadMoveMission>("BFUIEffect_GingerbreadMoveMission");
  RegisterEffect<BFUIEffect_GoldIncDirect>("BFUIEffect_GoldIncDirect");
  RegisterEffect<BFUIEffect_HeartIncDirect>("BFUIEffect_HeartIncDirect");
  RegisterEffect<BFUIEffect_IceMoveMission>("BFUIEffect_IceMoveMission");
  RegisterEffect<BFUIEffect_ImpossibleSelectBlockWarning>("BFUIEffect_ImpossibleSelectBlockWarning");
  // Used by the swap warning and its wall version. Their table rows cast it to BFUIEffectWarning,
  // so it must stay derived from that class.
  RegisterEffect<BFUIEffect_ImpossibleSwapBlockWarning>("BFUIEffect_ImpossibleSwapBlockWarning");
  RegisterEffect<BFUIEffect_IngameAIFinger>("BFUIEffect_IngameAIFinger");
  RegisterEffect<BFUIEffect_IngameMakeGold>("BFUIEffect_IngameMakeGold");
  RegisterEffect<BFUIEffect_Light3x3PlateDestroy>("BFUIEffect_Light3x3PlateDestroy");
  RegisterEffect<BFUIEffect_LinkBrickHitLine>("BFUIEffect_LinkBrickHitLine");
  RegisterEffect<BFUIEffect_MakeCellGrass>("BFUIEffect_MakeCellGrass");
  RegisterEffect<BFUIEffect_MakeSpecialBlockExplain>("BFUIEffect_MakeSpecialBlockExplain");
  // Behind both MissionMoveStart and MissionMoveStart2.
  RegisterEffect<BFUIEffect_MissionMoveStart>("BFUIEffect_MissionMoveStart");
  RegisterEffect<BFUIEffect_NotMatchForceGameEnd>("BFUIEffect_NotMatchForceGameEnd");
  RegisterEffect<BFUIEffect_QuestAddValue>("BFUIEffect_QuestAddValue");
  RegisterEffect<BFUIEffect_ReadyForActiveSkill>("BFUIEffect_ReadyForActiveSkill");
  RegisterEffect<BFUIEffect_Shuffle>("BFUIEffect_Shuffle");
  // The class of the plain hits in kPlacedPlays, whose rows have no start function: they show as
  // placed. Another kind of this sort needs a template naming this class, a table row and a play
  // method.
  RegisterEffect<BFUIEffect_SimpleDestroy>("BFUIEffect_SimpleDestroy");
  RegisterEffect<BFUIEffect_SimpleDestroyWithAnim>("BFUIEffect_SimpleDestroyWithAnim");
  RegisterEffect<BFUIEffect_SimpleMoveToEnd>("BFUIEffect_SimpleMoveToEnd");
  RegisterEffect<BFUIEffect_SkillActorDirect>("BFUIEffect_SkillActorDirect");
  RegisterEffect<BFUIEffect_SkillBlockChangeComplete>("BFUIEffect_SkillBlockChangeComplete");
  RegisterEffect<BFUIEffect_SkillCollectMoveTarget>("BFUIEffect_SkillCollectMoveTarget");
  RegisterEffect<BFUIEffect_SkillMoveTarget>("BFUIEffect_SkillMoveTarget");
  RegisterEffect<BFUIEffect_SkillMoveTargetCurve>("BFUIEffect_SkillMoveTargetCurve");
  RegisterEffect<BFUIEffect_SkillMoveTargetPingPong>("BFUIEffect_SkillMoveTargetPingPong");
  RegisterEffect<BFUIEffect_SkillNormal>("BFUIEffect_SkillNormal");
  RegisterEffect<BFUIEffect_SkillThunder>("BFUIEffect_SkillThunder");
  RegisterEffect<BFUIEffect_Smoke>("BFUIEffect_Smoke");
  RegisterEffect<BFUIEffect_StageStartDirect>("BFUIEffect_StageStartDirect");
  RegisterEffect<BFUIEffect_StarIncDirect>("BFUIEffect_StarIncDirect");
  RegisterEffect<BFUIEffect_SweaterMoveMission>("BFUIEffect_SweaterMoveMission");
}

}  // namespace

// The calls need no order among themselves, as the registered names all differ, but they have to
// run before a template that uses one of the names is built.
void BFRegisterEffectComponents() {
  RegisterParticleSystem();
  RegisterRenderers();
  RegisterLabelParts();
  RegisterAnimation();
  RegisterTweens();
  RegisterEffectClasses();
  // Registered by type alone, with no field reader given here.
  RegisterUiComponentType<BFEffectAutoDeactive>("BFEffectAutoDeactive");
  RegisterUiComponentType<BFUIAnimationEvent>("BFUIAnimationEvent");
  RegisterUiComponentType<engine::AnimationEventHandlers>("AnimationEventHandlers");
  RegisterUiComponentType<BFUIEffectScaleAdjust>("BFUIEffectScaleAdjust");
  RegisterUiComponentType<BFUIMissionIconGroup>("BFUIMissionIconGroup");
  RegisterUiComponentType<BFStageStartDirectMissionMover>("BFStageStartDirectMissionMover");
  RegisterUiComponentType<MeshSorting>("MeshSorting");
}
