// The stand-in object templates of the effects: each kind's root carries its effect class,
// with children drawn from the effect and board atlases (explosions, particles, sprites).
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/motion/animation.h"
#include "engine/motion/clip_binding.h"
#include "engine/motion/particle_system.h"
#include "engine/render/blend_mode.h"
#include "engine/renderers/explosion.h"
#include "engine/renderers/line_renderer.h"
#include "engine/renderers/particle_renderer.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/util.h"
#include "game/presentation/effects/burst_effects.h"
#include "game/presentation/effects/decreaser_effects.h"
#include "game/presentation/effects/direction_effects.h"
#include "game/presentation/effects/effect_art.h"
#include "game/presentation/effects/effect_auto_deactive.h"
#include "game/presentation/effects/effect_system.h"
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
#include "game/presentation/view/ui_creature_group.h"
#include "game/presentation/widgets/mission_icon_group.h"
#include "game/toolkit/render_sorting.h"
#include "game/toolkit/ui_animation_event.h"
#include "game/toolkit/ui_text_ids.h"
#include "game/toolkit/ui_text_translation.h"
#include "game/toolkit/virtual_tweens.h"

#include <functional>
#include <memory>
#include <string_view>

using engine::GameObject;

namespace {
constexpr std::string_view kUiCommonAtlasPath = "Atlas/UI/Common";
}

namespace {

// Glows, sparks, lightning and stripe beams of the effect atlas add their light to what is under
// them; everything else (pictures, smoke, rings) covers it.
bool IsLight(std::string_view atlas, std::string_view sprite) {
  return atlas == kEffectAtlasPath &&
         (sprite == "flash" || sprite == "spark" || sprite == "bolt" || sprite == "stripe");
}

GameObject* Child(GameObject& parent, const char* name) {
  GameObject* c = parent.CreateChild(name);
  c->SetLayer(engine::kUiLayer);
  return c;
}

engine::Sprite* AddSprite(GameObject& o, std::string_view atlas, const char* name, int w, int h, int depth = 0) {
  auto* s = o.AddComponent<engine::Sprite>();
  s->SetAtlas(atlas);
  s->SetSpriteName(name);
  s->SetDimensions(w, h);
  s->SetDepth(depth);
  if (IsLight(atlas, name)) s->SetBlend(engine::BlendMode::Additive);
  return s;
}

engine::Explosion* AddExplosion(GameObject& parent, const char* name, float size, float duration, int depth = 2) {
  GameObject* c = Child(parent, name);
  auto* e = c->AddComponent<engine::Explosion>();
  e->SetAtlas(kEffectAtlasPath);
  e->SetSprites("bubble", "flash");
  e->SetSize(size);
  e->SetDuration(duration);
  e->SetDepth(depth);
  e->SetBlend(engine::BlendMode::Additive);
  return e;
}

// A one-shot burst of sparks that fly out and fade.
engine::ParticleSystem* AddSparks(GameObject& parent, const char* name, int count, float speed, float life,
                                  const char* sprite = "spark", int depth = 3) {
  GameObject* c = Child(parent, name);
  auto* p = c->AddComponent<engine::ParticleSystem>();
  p->SetMaxParticles(count);
  p->SetLoop(false);
  p->SetPlayOnAwake(false);
  p->SetDuration(life);
  p->SetRateOverTime(0);
  p->SetBursts({{0.0f, count}});
  p->SetShape(engine::ParticleShape::Circle, 6.0f);
  p->SetStartSpeed({speed * 0.5f, speed});
  p->SetStartLifetime({life * 0.6f, life});
  p->SetStartSize({8, 14});
  p->SetColorOverLifetime(engine::Gradient({}, {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}}));
  auto* r = c->AddComponent<engine::ParticleRenderer>();
  r->SetAtlas(kEffectAtlasPath);
  r->SetSpriteName(sprite);
  r->SetDepth(depth);
  if (std::string_view(sprite) != "smoke") r->SetBlend(engine::BlendMode::Additive);
  return p;
}

// Sparks that burst as their object is enabled, then switch the object off once played out;
// the effect brings it back with its next showing.
engine::ParticleSystem* AddBurst(GameObject& parent, const char* name, int count, float speed, float life,
                                 const char* sprite = "spark", int depth = 3) {
  engine::ParticleSystem* p = AddSparks(parent, name, count, speed, life, sprite, depth);
  p->SetPlayOnAwake(true);
  p->GetGameObject()->AddComponent<BFEffectAutoDeactive>();
  return p;
}

std::shared_ptr<engine::AnimationClip> Clip(const char* name, float length,
                                            std::vector<engine::AnimationEvent> events) {
  return std::make_shared<engine::AnimationClip>(name, length, engine::WrapMode::Once, std::vector<engine::ClipCurve>{},
                                                 std::move(events));
}

template <typename T>
T* Root(GameObject& root, EffectDepthType depth = EffectDepthType::Low) {
  root.SetLayer(engine::kUiLayer);
  T* e = root.AddComponent<T>();
  e->m_DepthType = depth;
  return e;
}

void Boom(GameObject& root, float size) {
  Root<BFUIEffect_BlockBoom>(root, EffectDepthType::High);
  AddExplosion(root, "Explosion", size, 0.8f);
  // Played by the effect at each start; off again once played out.
  AddSparks(root, "Particles", 24, size * 2.0f, 0.7f)->GetGameObject()->AddComponent<BFEffectAutoDeactive>();
}

// Sparks over whatever the burst marks (a landing flight sits under it).
void Simple(GameObject& root, const char* sprite, float speed) {
  Root<BFUIEffect_SimpleDestroy>(root);
  AddBurst(root, "Particles", 12, speed, 0.5f, sprite, 8);
}

template <typename T>
void CurveFlight(GameObject& root, std::string_view atlas, const char* picture) {
  Root<T>(root, EffectDepthType::High);
  GameObject* body = Child(root, "Root");
  GameObject* scale = Child(*body, "Scale");
  AddSprite(*Child(*scale, "Picture"), atlas, picture, 64, 64, 5);
  auto* anim = root.AddComponent<engine::Animation>();
  anim->SetPlayAutomatically(false);
  anim->AddClip(Clip("Start", 0.15f, {}), "Start");
  anim->AddClip(Clip("StartH", 0.15f, {{0.1f, "OnEndAnimationEvent", {}, 0, 0}}), "StartH");
  anim->AddClip(Clip("StartV", 0.15f, {{0.1f, "OnEndAnimationEvent", {}, 0, 0}}), "StartV");
  anim->AddClip(Clip("End", 0.2f, {}), "End");
  root.AddComponent<BFUIAnimationEvent>();
}

// Sparkles left behind a flying piece; the flight turns the object on and off.
void AddFlightTrail(GameObject& parent, const char* name, const char* sprite = "spark") {
  GameObject* c = Child(parent, name);
  auto* p = c->AddComponent<engine::ParticleSystem>();
  p->SetMaxParticles(30);
  p->SetRateOverTime(60);
  p->SetShape(engine::ParticleShape::Circle, 18.0f);
  p->SetStartSpeed({20, 60});
  p->SetStartLifetime({0.2f, 0.4f});
  p->SetStartSize({6, 12});
  p->SetColorOverLifetime(engine::Gradient({}, {{0.9f, 0.0f}, {0.0f, 1.0f}}));
  auto* r = c->AddComponent<engine::ParticleRenderer>();
  r->SetAtlas(kEffectAtlasPath);
  r->SetSpriteName(sprite);
  r->SetDepth(4);
  r->SetBlend(engine::BlendMode::Additive);
}

// A flight that carries a creature model: the model hangs under Root/Parent/FishGroup.
template <typename T>
void CreatureFlight(GameObject& root) {
  Root<T>(root, EffectDepthType::High);
  GameObject* body = Child(root, "Root");
  Child(*Child(*body, "Parent"), "FishGroup");
  AddFlightTrail(root, "Particle", "star");
}

using Builder = std::function<void(GameObject&)>;

std::vector<std::pair<EffectKind, Builder>> Builders() {
  using K = EffectKind;
  std::vector<std::pair<EffectKind, Builder>> b;
  b.emplace_back(K::BlockDestroyed, [](GameObject& r) {
    Root<BFUIEffect_BlockDestroyed>(r, EffectDepthType::Medium);
    // Sized by the block it replaces.
    r.AddComponent<BFUIEffectScaleAdjust>();
    AddExplosion(r, "Explosion", 90, 0.5f);
  });
  b.emplace_back(K::BlockStripe, [](GameObject& r) {
    Root<BFUIEffect_BlockStripe>(r, EffectDepthType::High);
    for (int i = 0; i < 2; ++i) {
      GameObject* s = Child(r, i ? "Stripe1" : "Stripe0");
      s->GetTransform()->SetLocalPosition({i ? 40.0f : -40.0f, 0, 0});
      AddSprite(*s, kBlockAtlasPath, "", 56, 56, 4);
    }
    GameObject* beam = Child(r, "Beam");
    AddSprite(*beam, kEffectAtlasPath, "stripe", 720, 30, 2);
    AddSparks(r, "Particles", 30, 420, 0.6f);
  });
  b.emplace_back(K::BlockStripeBombNew, [](GameObject& r) {
    Root<BFUIEffect_BlockStripeBombNew>(r, EffectDepthType::High);
    AddSprite(*Child(r, "SweepH"), kEffectAtlasPath, "stripe", 720, 80, 2);
    AddSprite(*Child(r, "SweepV"), kEffectAtlasPath, "stripe", 80, 720, 2);
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(Clip("SweepH", 0.5f, {{0.1f, "OnEndAnimationEvent", {}, 0, 0}}), "SweepH");
    anim->AddClip(Clip("SweepV", 0.5f, {{0.1f, "OnEndAnimationEvent", {}, 0, 0}}), "SweepV");
    r.AddComponent<BFUIAnimationEvent>();
  });
  b.emplace_back(K::BlockFish, [](GameObject& r) {
    Root<BFUIEffect_BlockFish>(r, EffectDepthType::High);
    GameObject* fish = Child(r, "Fish");
    AddSprite(*Child(*fish, "Picture"), kBlockAtlasPath, "", 64, 64, 6);
    AddSprite(*Child(*fish, "Jam"), kEffectAtlasPath, "fish_jam", 40, 40, 7);
    GameObject* trail = Child(r, "Trail");
    auto* p = trail->AddComponent<engine::ParticleSystem>();
    p->SetMaxParticles(40);
    p->SetPlayOnAwake(false);
    // Sparkles thrown off around the fish (they live in its space and spread as it flies).
    p->SetRateOverTime(150);
    p->SetShape(engine::ParticleShape::Circle, 34.0f);
    p->SetStartSpeed({120, 220});
    p->SetStartLifetime({0.25f, 0.4f});
    p->SetStartSize({8, 14});
    p->SetColorOverLifetime(engine::Gradient({}, {{0.8f, 0.0f}, {0.0f, 1.0f}}));
    auto* pr = trail->AddComponent<engine::ParticleRenderer>();
    pr->SetAtlas(kEffectAtlasPath);
    pr->SetSpriteName("spark");
    pr->SetDepth(5);
  });
  for (K k : {K::BlockBoom, K::GimmickWingBombBoom, K::GimmickDiamondBombBoom})
    b.emplace_back(k, [](GameObject& r) { Boom(r, 220); });
  for (K k : {K::BlockBoomExtend, K::GimmickDiamondBombBoom13}) b.emplace_back(k, [](GameObject& r) { Boom(r, 380); });
  b.emplace_back(K::BlockBoomBigCandy, [](GameObject& r) {
    Root<BFUIEffect_BlockBoomBigCandy>(r, EffectDepthType::High);
    AddExplosion(r, "Explosion", 300, 1.0f);
  });
  b.emplace_back(K::AnimalIceDestroy, [](GameObject& r) {
    Root<BFUIEffect_AnimalIceDestroy>(r);
    GameObject* ice = Child(r, "Ice");
    AddBurst(*ice, "Particles", 12, 120, 0.5f);
  });
  b.emplace_back(K::AnimalMoveToMission,
                 [](GameObject& r) { CurveFlight<BFUIEffect_AnimalMoveMission>(r, kEffectAtlasPath, "animal"); });
  b.emplace_back(K::FrogMoveToMission,
                 [](GameObject& r) { CurveFlight<BFUIEffect_FrogMoveMission>(r, kEffectAtlasPath, "animal"); });
  b.emplace_back(K::SweaterMoveToMission,
                 [](GameObject& r) { CurveFlight<BFUIEffect_SweaterMoveMission>(r, kEffectAtlasPath, "ring"); });
  b.emplace_back(K::GingerbreadMoveToMission,
                 [](GameObject& r) { CurveFlight<BFUIEffect_GingerbreadMoveMission>(r, kEffectAtlasPath, "star"); });
  b.emplace_back(K::GeneralMoveToMission,
                 [](GameObject& r) { CurveFlight<BFUIEffect_GeneralMoveMission>(r, kBlockAtlasPath, ""); });
  for (K k : {K::IceMoveToMission, K::CarpetMoveToMission})
    b.emplace_back(k, [](GameObject& r) { CurveFlight<BFUIEffect_IceMoveMission>(r, kBlockAtlasPath, "overlay_ice"); });
  b.emplace_back(K::ClockMoveToTarget, [](GameObject& r) {
    CurveFlight<BFUIEffect_ClockMoveTarget>(r, kEffectAtlasPath, "clock");
    GameObject* count = Child(*EffectPart(&r, "Root/Scale"), "Count");
    auto* l = count->AddComponent<engine::Label>();
    l->SetFontSize(22);
    l->SetDepth(7);
  });
  b.emplace_back(K::ReadyForActiveSkill, [](GameObject& r) {
    Root<BFUIEffect_ReadyForActiveSkill>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Scale"), kEffectAtlasPath, "star", 48, 48, 5);
  });
  b.emplace_back(K::BlockMakeSpecialBlock, [](GameObject& r) {
    Root<BFUIEffect_BlockMakeSpecialBlock>(r, EffectDepthType::Medium);
    AddBurst(r, "Particles", 16, 160, 0.6f, "star");
  });
  b.emplace_back(K::BlockCandyLightning, [](GameObject& r) {
    Root<BFUIEffect_BlockCandyLightning>(r, EffectDepthType::High);
    GameObject* bolt = Child(r, "Bolt");
    auto* line = AddSprite(*Child(*bolt, "Line"), kEffectAtlasPath, "bolt", 10, 64, 4);
    line->SetPivot(engine::Pivot::Bottom);
  });
  b.emplace_back(K::BlockCandyLightningHit, [](GameObject& r) {
    Root<BFUIEffect_BlockCandyLightningHit>(r, EffectDepthType::High);
    AddSparks(r, "Particles", 14, 200, 0.5f);
  });
  for (K k : {K::BlockCandyLightningSphere, K::GimmickRainbowBombLightningSphere})
    b.emplace_back(k, [](GameObject& r) {
      Root<BFUIEffect_BlockCandyLightningSphere>(r, EffectDepthType::High);
      AddSprite(*Child(r, "Candy"), kBlockAtlasPath, "", 72, 72, 5);
      auto* p = AddSparks(r, "Particles", 30, 80, 0.6f);
      p->SetRateOverTime(40);
      p->SetBursts({});
    });
  b.emplace_back(K::BlockSwapMove, [](GameObject& r) {
    Root<BFUIEffect_BlockSwapMove>(r, EffectDepthType::Medium);
    AddSprite(*Child(r, "Trail"), kEffectAtlasPath, "flash", 40, 40, 1);
  });
  b.emplace_back(K::BlockMatchEffect, [](GameObject& r) {
    Root<BFUIEffect_BlockMatchEffect>(r, EffectDepthType::Medium);
    AddSprite(*Child(r, "Flash"), kEffectAtlasPath, "flash", 70, 70, 1);
  });
  for (K k : {K::BlockMakeSpecialBlockCell, K::MakeCellJam, K::PropJellyDecreaseHP, K::PropFreezeDecreaseHP,
              K::PropExCementDestroy, K::SpiderWebDecreaseHP, K::BubbleDecreaserHP, K::GimmickLinkBrickHit,
              K::GimmickSweaterHit, K::GimmickMirrorHit, K::GimmickMushroomDestroy, K::GimmickCuckooHit,
              K::GimmickPigHit, K::GimmickGargoyleHit, K::GimmickFlowerPotHit})
    b.emplace_back(k, [](GameObject& r) { Simple(r, "spark", 240); });
  b.emplace_back(K::MissionMoveEnd, [](GameObject& r) { Simple(r, "star", 320); });
  b.emplace_back(K::CellIceDestroy, [](GameObject& r) {
    Root<BFUIEffect_CellDestroy>(r, EffectDepthType::Floor);
    AddBurst(r, "Particles", 12, 140, 0.5f);
  });
  b.emplace_back(K::GimmickBrickHit, [](GameObject& r) {
    Root<BFUIEffect_GimmickBrickHit>(r);
    AddBurst(r, "Particles", 10, 140, 0.5f, "smoke");
  });
  for (K k : {K::GimmickHeartRingBoxHit, K::GimmickHeartRingBoxTargetChange, K::GimmickChangeIceBrickTargetChange})
    b.emplace_back(k, [](GameObject& r) {
      Root<BFUIEffect_GimmickCommonHit>(r);
      AddBurst(r, "Particles", 10, 120, 0.5f, "star");
    });
  b.emplace_back(K::Smoke, [](GameObject& r) {
    Root<BFUIEffect_Smoke>(r, EffectDepthType::High);
    AddBurst(r, "Particles", 12, 60, 0.8f, "smoke");
  });
  for (K k : {K::MissionMoveStart, K::MissionMoveStart2})
    b.emplace_back(k, [](GameObject& r) {
      Root<BFUIEffect_MissionMoveStart>(r, EffectDepthType::High);
      AddSprite(*Child(r, "Ring"), kEffectAtlasPath, "ring", 80, 80, 3);
    });
  b.emplace_back(K::GimmickMirrorChange, [](GameObject& r) {
    Root<BFUIEffect_GimmickMirrorChange>(r, EffectDepthType::Medium);
    AddSprite(*Child(r, "Block"), kBlockAtlasPath, "", 64, 64, 4);
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(Clip("End", 0.5f, {{0.5f, "OnEndAnimation", {}, 0, 0}}), "End");
    r.AddComponent<engine::AnimationEventHandlers>();
  });
  b.emplace_back(K::GimmickCarpetBundleDestroy, [](GameObject& r) {
    Root<BFUIEffect_SimpleDestroyWithAnim>(r, EffectDepthType::Floor);
    AddBurst(r, "Particles", 12, 100, 0.5f);
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(Clip("End", 0.6f, {{0.6f, "OnEndAnimation", {}, 0, 0}}), "End");
    r.AddComponent<engine::AnimationEventHandlers>();
  });
  b.emplace_back(K::GimmickMakeCellGrass, [](GameObject& r) {
    Root<BFUIEffect_MakeCellGrass>(r, EffectDepthType::Floor);
    for (int i = 0; i < 4; ++i) {
      GameObject* g = Child(r, ("Grass" + std::to_string(i)).c_str());
      g->GetTransform()->SetLocalPosition({(i % 2) * 78.0f - 39.0f, (i / 2) * 78.0f - 39.0f, 0});
      AddSprite(*g, kBlockAtlasPath, "", 72, 72, 1);
    }
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    // The end event sits at the clip's end; the effect also ends there without it.
    anim->AddClip(Clip("End", 0.5f, {{0.5f, "OnEndAnimation", {}, 0, 0}}), "End");
    r.AddComponent<engine::AnimationEventHandlers>();
  });
  b.emplace_back(K::GimmickBigCandy2x2PieceDestroy, [](GameObject& r) {
    Root<BFUIEffect_BigCandy2x2PieceDestroy>(r, EffectDepthType::High);
    for (int v = 0; v < 3; ++v) {
      GameObject* parent = Child(r, ("Variant" + std::to_string(v)).c_str());
      for (int i = 0; v < 2 && i < 4; ++i) {
        GameObject* piece = Child(*parent, ("Piece" + std::to_string(i)).c_str());
        piece->GetTransform()->SetLocalPosition({(i % 2) * 78.0f - 39.0f, 39.0f - (i / 2) * 78.0f, 0});
        auto* e = piece->AddComponent<engine::Explosion>();
        e->SetAtlas(kEffectAtlasPath);
        e->SetSprites("bubble", "flash");
        e->SetSize(120);
        e->SetDuration(0.8f);
        e->SetBlend(engine::BlendMode::Additive);
      }
    }
  });
  b.emplace_back(K::Shuffle, [](GameObject& r) {
    Root<BFUIEffect_Shuffle>(r, EffectDepthType::High);
    auto* s = AddSprite(*Child(r, "Banner"), kEffectAtlasPath, "banner", 360, 100, 8);
    s->SetType(engine::SpriteType::Sliced);
  });
  b.emplace_back(K::GimmickHeartRingBoxMoveTarget, [](GameObject& r) {
    Root<BFUIEffect_GimmickHeartRingBoxMoveTarget>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Picture"), kEffectAtlasPath, "star", 40, 40, 5);
  });
  b.emplace_back(K::GimmickChangeIceBrickMoveTarget, [](GameObject& r) {
    Root<BFUIEffect_GimmickChangeIceBrickMoveTarget>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Picture"), kBlockAtlasPath, "overlay_ice", 56, 56, 5);
  });
  b.emplace_back(K::GimmickRedbrickMoveToTarget, [](GameObject& r) {
    Root<BFUIEffect_GimmickRedBrickMoveToTarget>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Picture"), kEffectAtlasPath, "chocolate", 56, 56, 5);
  });
  b.emplace_back(K::QuestAddValue, [](GameObject& r) {
    Root<BFUIEffect_QuestAddValue>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Icon"), kEffectAtlasPath, "star", 40, 40, 5);
    for (const char* name : {"AddPoint", "Complete"}) {
      GameObject* c = Child(r, name);
      c->GetTransform()->SetLocalPosition({36, 0, 0});
      auto* l = c->AddComponent<engine::Label>();
      l->SetFontSize(26);
      l->SetDepth(6);
      if (name[0] == 'C') {
        l->SetText(BFUtil::Text(bf_text::Ok));
        c->AddComponent<BFUITextTranslation>()->m_TranslationUID = bf_text::Ok;
      }
    }
  });
  b.emplace_back(K::StarIncDirect, [](GameObject& r) {
    Root<BFUIEffect_StarIncDirect>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Scale"), kEffectAtlasPath, "star", 40, 40, 5);
  });
  b.emplace_back(K::HeartIncDirect, [](GameObject& r) {
    Root<BFUIEffect_HeartIncDirect>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Scale"), kEffectAtlasPath, "star", 40, 40, 5);
  });
  b.emplace_back(K::GoldIncDirect, [](GameObject& r) {
    Root<BFUIEffect_GoldIncDirect>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Scale"), kEffectAtlasPath, "coin", 36, 36, 5);
  });
  b.emplace_back(K::GimmickLineDecreaserFocus, [](GameObject& r) {
    Root<BFUIEffect_GimmickDecreaserFocus>(r, EffectDepthType::High);
    AddSprite(*Child(r, "LineDown"), kEffectAtlasPath, "ring", 70, 70, 3);
    AddSprite(*Child(r, "LineUp"), kEffectAtlasPath, "flash", 70, 70, 3);
    AddSparks(r, "Particles", 10, 60, 0.5f, "star");
  });
  b.emplace_back(K::GimmickLineDecreaserMoveLine, [](GameObject& r) {
    Root<BFUIEffect_GimmickDecreaserMoveToLine>(r, EffectDepthType::High);
    GameObject* bolt = Child(r, "Bolt");
    auto* p = AddSparks(*bolt, "Lightning", 6, 40, 0.5f, "bolt");
    p->SetShape(engine::ParticleShape::Point);
    Child(r, "LineDown");
    Child(r, "LineUp");
  });
  b.emplace_back(K::GimmickLineDecreaserLineLight, [](GameObject& r) {
    Root<BFUIEffect_GimmickDecreaserLineLight>(r, EffectDepthType::High);
    AddSprite(*Child(r, "TopBottom"), kEffectAtlasPath, "stripe", 720, 20, 3);
    AddSprite(*Child(r, "LeftRight"), kEffectAtlasPath, "stripe", 20, 720, 3);
    Child(r, "LineDown");
    Child(r, "LineUp");
    AddSparks(r, "Particles", 20, 300, 0.5f);
  });
  b.emplace_back(K::DummyBalloon, [](GameObject& r) {
    Root<BFUIEffect_DummyBalloon>(r, EffectDepthType::Medium);
    AddSprite(*Child(r, "Picture"), kBlockAtlasPath, "", 60, 60, 4);
  });
  b.emplace_back(K::BlockMakeSpecialBlockFollowBlock, [](GameObject& r) {
    Root<BFUIEffect_BlockMakeSpecialBlockFollowBlock>(r, EffectDepthType::Medium);
    GameObject* scale = Child(r, "Scale");
    AddSprite(*Child(*scale, "Block"), kBlockAtlasPath, "", 60, 60, 4);
    Child(*scale, "Fish");
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(Clip("Pop", 0.3f, {}), "Pop");
    anim->SetDefaultClip("Pop");
  });
  b.emplace_back(K::BlockMergeComplete, [](GameObject& r) {
    Root<BFUIEffect_BlockMergeComplete>(r, EffectDepthType::High);
    GameObject* merge = Child(r, "Merge");
    AddSprite(*Child(*merge, "First"), kBlockAtlasPath, "", 60, 60, 4)->GetTransform()->SetLocalPosition({-30, 0, 0});
    AddSprite(*Child(*merge, "Second"), kBlockAtlasPath, "", 60, 60, 4)->GetTransform()->SetLocalPosition({30, 0, 0});
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(Clip("Merge", 0.35f, {}), "Merge");
    anim->AddClip(Clip("Burst", 0.25f, {}), "Burst");
  });
  b.emplace_back(K::ComboPlus, [](GameObject& r) {
    Root<BFUIEffect_ComboPlus>(r, EffectDepthType::High);
    auto* l = Child(r, "Count")->AddComponent<engine::Label>();
    l->SetFontSize(30);
    l->SetText("-1");
    l->SetDepth(8);
  });
  auto banner = [](const char* text) {
    return [text](GameObject& r) {
      auto* s = AddSprite(*Child(r, "Banner"), kEffectAtlasPath, "banner", 520, 140, 9);
      s->SetType(engine::SpriteType::Sliced);
      auto* l = Child(r, "Text")->AddComponent<engine::Label>();
      l->SetFontSize(44);
      l->SetText(text);
      l->SetDepth(10);
    };
  };
  b.emplace_back(K::GameWinAnim, [banner](GameObject& r) {
    Root<BFUIEffect_GameWinAnim>(r, EffectDepthType::High);
    banner("CLEAR!")(r);
  });
  b.emplace_back(K::GameLoseAnim, [banner](GameObject& r) {
    Root<BFUIEffect_GameLoseAnim>(r, EffectDepthType::High);
    banner("FAILED")(r);
  });
  b.emplace_back(K::NotMatchForceGameEnd, [banner](GameObject& r) {
    Root<BFUIEffect_NotMatchForceGameEnd>(r, EffectDepthType::High);
    banner("NO MORE MOVES")(r);
  });
  for (K k : {K::ImpossibleSwapBlockWarning, K::ImpossibleSwapBlockWarningWall})
    b.emplace_back(k, [](GameObject& r) {
      Root<BFUIEffect_ImpossibleSwapBlockWarning>(r, EffectDepthType::High);
      AddSprite(*Child(r, "Mark"), kEffectAtlasPath, "ring", 60, 60, 8)->SetColor(engine::Color(1, 0.3f, 0.3f, 1));
    });
  b.emplace_back(K::ImpossibleSelectBlockWarning, [](GameObject& r) {
    Root<BFUIEffect_ImpossibleSelectBlockWarning>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Mark"), kEffectAtlasPath, "ring", 60, 60, 8)->SetColor(engine::Color(1, 0.6f, 0.2f, 1));
  });
  b.emplace_back(K::IceBrickDecreaseHP, [](GameObject& r) {
    Root<BFUIEFfect_IceBrickDecreaseHP>(r);
    AddBurst(r, "Particles", 12, 200, 0.5f, "spark", 8);
  });
  b.emplace_back(K::GimmickLinkBrickHitLine, [](GameObject& r) {
    Root<BFUIEffect_LinkBrickHitLine>(r, EffectDepthType::Medium);
    GameObject* lines = Child(r, "Lines");
    for (int i = 0; i < 4; ++i) {
      GameObject* line = Child(*lines, ("Line" + std::to_string(i)).c_str());
      line->GetTransform()->SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i)});
      AddSprite(*line, kEffectAtlasPath, "stripe", 156, 16, 3);
    }
  });
  b.emplace_back(K::GimmickLight3x3PlateDestroy, [](GameObject& r) {
    Root<BFUIEffect_Light3x3PlateDestroy>(r, EffectDepthType::Floor);
    AddSprite(*Child(r, "Plate"), kBlockAtlasPath, "", 72, 72, 2);
    auto* p = AddSparks(r, "Particles", 16, 180, 0.6f);
    p->SetStartColor(engine::ParticleColor::Between(engine::Color::White(), engine::Color::White()));
  });
  b.emplace_back(K::SkillNormal, [](GameObject& r) {
    Root<BFUIEffect_SkillNormal>(r, EffectDepthType::High);
    Child(r, "DirectObjects");
    GameObject* scale = Child(*Child(r, "Rotate"), "Scale");
    AddSprite(*Child(*scale, "Picture"), kEffectAtlasPath, "flash", 96, 96, 5);
  });
  b.emplace_back(K::SkillThunder, [](GameObject& r) {
    Root<BFUIEffect_SkillThunder>(r, EffectDepthType::High);
    Child(r, "DirectObjects");
    GameObject* scale = Child(r, "Scale");
    // The turned up axis points from the source to the target: the bolt reaches back down it.
    GameObject* bolt = Child(*scale, "Bolt");
    bolt->GetTransform()->SetLocalPosition({0, -160, 0});
    AddSprite(*bolt, kEffectAtlasPath, "bolt", 14, 320, 4);
    auto* glow = AddSparks(*scale, "Lightning", 6, 0, 0.4f, "flash");
    glow->SetStartSize({40, 70});
    glow->SetPlayOnAwake(true);
  });
  b.emplace_back(K::SkillMoveTarget, [](GameObject& r) {
    Root<BFUIEffect_SkillMoveTarget>(r, EffectDepthType::High);
    Child(r, "DirectObjects");
    AddSprite(*Child(*Child(*Child(r, "Rotation"), "Scale"), "Picture"), kEffectAtlasPath, "star", 56, 56, 5);
  });
  b.emplace_back(K::SkillMoveTargetPingPong, [](GameObject& r) {
    Root<BFUIEffect_SkillMoveTargetPingPong>(r, EffectDepthType::High);
    Child(r, "DirectObjects");
    GameObject* rotation = Child(r, "Rotation");
    AddSprite(*Child(*Child(*rotation, "Scale"), "Picture"), kEffectAtlasPath, "star", 56, 56, 5);
    auto* offset = Child(*rotation, "Offset")->AddComponent<TweenVirtualPosition>();
    offset->SetFrom({0, 0, 0});
    offset->SetTo({0, 40, 0});
    offset->SetEnabled(false);
  });
  b.emplace_back(K::SkillMoveTargetCurve, [](GameObject& r) {
    Root<BFUIEffect_SkillMoveTargetCurve>(r, EffectDepthType::High);
    Child(r, "DirectObjects");
    GameObject* rotation = Child(*Child(*Child(r, "StaticScale"), "AnimScale"), "Rotation");
    AddSprite(*Child(*rotation, "Picture"), kEffectAtlasPath, "star", 56, 56, 5);
  });
  b.emplace_back(K::SkillCollectMoveTarget, [](GameObject& r) {
    Root<BFUIEffect_SkillCollectMoveTarget>(r, EffectDepthType::High);
    AddSprite(*Child(*Child(r, "Scale"), "Picture"), kBlockAtlasPath, "", 48, 48, 5);
    r.AddComponent<engine::Animation>()->SetPlayAutomatically(false);
  });
  b.emplace_back(K::SkillActorDirect, [](GameObject& r) {
    Root<BFUIEffect_SkillActorDirect>(r, EffectDepthType::High);
    AddBurst(r, "Particles", 18, 150, 0.8f, "star");
  });
  b.emplace_back(K::SkillBlockChangeComplete, [](GameObject& r) {
    Root<BFUIEffect_SkillBlockChangeComplete>(r, EffectDepthType::Medium);
    AddBurst(r, "Particles", 12, 110, 0.6f, "flash");
  });
  b.emplace_back(K::FinishTimeMoveToTarget, [](GameObject& r) {
    Root<BFUIEffect_FinishTimeMoveToTarget>(r, EffectDepthType::High);
    auto* spark = AddSparks(r, "Spark", 1, 0, 1.0f, "star", 6);
    spark->SetBursts({});
    spark->SetStartSize({26, 26});
    auto* line = Child(r, "Line")->AddComponent<engine::LineRenderer>();
    line->SetAtlas(kEffectAtlasPath);
    line->SetSpriteName("spark");
    line->SetWidth(10, 2);
    line->GetGameObject()->AddComponent<MeshSorting>();
  });
  b.emplace_back(K::AIFinger, [](GameObject& r) {
    Root<BFUIEffect_IngameAIFinger>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Finger"), kEffectAtlasPath, "finger", 64, 64, 6);
  });
  b.emplace_back(K::SpecialblockMakeExplain, [](GameObject& r) {
    Root<BFUIEffect_MakeSpecialBlockExplain>(r, EffectDepthType::High);
    GameObject* effect = Child(r, "Effect");
    for (int i = -1; i <= 1; ++i) {
      GameObject* arrow = Child(*effect, ("Arrow" + std::to_string(i + 1)).c_str());
      arrow->GetTransform()->SetLocalPosition({78.0f * static_cast<float>(i), 0, 0});
      AddSprite(*arrow, kEffectAtlasPath, "flash", 70, 70, 4);
    }
  });
  b.emplace_back(K::StageStartDirectMatch, [](GameObject& r) {
    // Its own layer, above the board's panels and below the popups.
    Root<BFUIEffect_StageStartDirect>(r, EffectDepthType::High)->m_ModifySortingOrderFactor =
        BFUIEffect_StageStartDirect::kSortingOrderFactor;
    r.AddComponent<engine::Panel>();
    GameObject* locker = Child(r, "Locker");
    AddSprite(*locker, kUiCommonAtlasPath, "white", 720, 1280, 0)->SetColor(engine::Color(0, 0, 0, 0.35f));
    locker->AddComponent<engine::BoxCollider>()->FitToWidget();
    GameObject* board = Child(r, "Banner");
    const std::pair<const char*, engine::Color> backs[] = {{"NormalBG", engine::Color(0.2f, 0.45f, 0.8f, 0.95f)},
                                                           {"HardBG", engine::Color(0.75f, 0.2f, 0.25f, 0.95f)},
                                                           {"DailyBG", engine::Color(0.25f, 0.65f, 0.35f, 0.95f)}};
    for (const auto& [name, colour] : backs)
      AddSprite(*Child(*board, name), kUiCommonAtlasPath, "white", 720, 360, 1)->SetColor(colour);
    GameObject* title = Child(*board, "Title");
    title->GetTransform()->SetLocalPosition({0, 110, 0});
    auto* label = title->AddComponent<engine::Label>();
    label->SetText(BFUtil::Text(bf_text::Missions));
    title->AddComponent<BFUITextTranslation>()->m_TranslationUID = bf_text::Missions;
    label->SetFontSize(44);
    label->SetOverflow(engine::LabelOverflow::ResizeFreely);
    label->SetEffectStyle(engine::TextEffect::Outline8);
    label->SetDepth(3);
    GameObject* missions = Child(*board, "Missions");
    missions->AddComponent<BFUIMissionIconGroup>();
    GameObject* boosts = Child(*board, "Boosts");
    boosts->GetTransform()->SetLocalPosition({0, -115, 0});
    auto* grid = boosts->AddComponent<engine::Grid>();
    grid->SetCellSize(96, 96);
    for (int i = 0; i < 3; ++i) {
      GameObject* slot = Child(*boosts, ("Boost" + std::to_string(i)).c_str());
      slot->AddComponent<BFStageStartDirectMissionMover>();
      AddSprite(*Child(*slot, "Icon"), kUiCommonAtlasPath, "icon_star", 72, 72, 4);
    }
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(Clip("StageStart", 2.0f, {{0.9f, "OnPlayMissionMove", {}, 0, 0}}), "StageStart");
    r.AddComponent<engine::AnimationEventHandlers>();
  });
  b.emplace_back(K::CarpetMissionMove, [](GameObject& r) {
    Root<BFUIEffect_CarpetMoveMission>(r, EffectDepthType::High);
    AddSprite(*Child(*Child(r, "Root"), "Picture"), kBlockAtlasPath, "", 64, 64, 5);
    AddFlightTrail(r, "Particle");
  });
  b.emplace_back(K::GimmickBeeMoveTarget, [](GameObject& r) { CreatureFlight<BFUIEffect_GimmickBeeMoveTarget>(r); });
  b.emplace_back(K::GimmickLadyBugMoveTarget, [](GameObject& r) { CreatureFlight<BFUIEffect_GimmickLadyBug>(r); });
  b.emplace_back(K::GimmickFireFly, [](GameObject& r) { CreatureFlight<BFUIEffect_GimmickFireFly>(r); });
  b.emplace_back(K::GimmickFirecrackerMoveTarget, [](GameObject& r) {
    Root<BFUIEffect_GimmickFirecrackerMoveTarget>(r, EffectDepthType::High);
    GameObject* body = Child(r, "Root");
    Child(*Child(*body, "SpriteParent"), "Dummy");
    AddSprite(*Child(*Child(*body, "Sprite"), "Image"), kEffectAtlasPath, "firecracker", 24, 56, 5);
    AddFlightTrail(r, "Particle", "flash");
  });
  b.emplace_back(K::GimmickChangeRabbitCandyMoveTarget, [](GameObject& r) {
    Root<BFUIEffect_GimmickChangeRabbitCandyMoveTarget>(r, EffectDepthType::High);
    AddSprite(*Child(r, "Picture"), kEffectAtlasPath, "rabbit_candy", 78, 78, 5);
    AddFlightTrail(r, "Particle");
  });
  b.emplace_back(K::IngameMakeGold, [](GameObject& r) {
    Root<BFUIEffect_IngameMakeGold>(r, EffectDepthType::High);
    GameObject* body = Child(r, "Root");
    AddSprite(*Child(*Child(*body, "Scale"), "Coin"), kEffectAtlasPath, "coin", 36, 36, 5);
    AddFlightTrail(*body, "Trail");
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(Clip("Start", 0.15f, {}), "Start");
    anim->AddClip(Clip("End", 0.2f, {}), "End");
  });
  b.emplace_back(K::BlockFishUpgradeBooster, [](GameObject& r) {
    Root<BFUIEffect_BlockFishUpgradeBooster>(r, EffectDepthType::High);
    for (int i = 0; i < 2; ++i) {
      GameObject* fish = Child(r, i == 0 ? "Fish1" : "Fish2");
      fish->GetTransform()->SetLocalPosition({i == 0 ? -70.0f : 70.0f, 0, 0});
      AddSprite(*Child(*fish, "Block"), kBlockAtlasPath, "block_red_normal", 64, 64, 5);
      Child(*fish, "Wings");
    }
    AddBurst(r, "Particles", 16, 160, 0.6f, "star");
    auto* anim = r.AddComponent<engine::Animation>();
    anim->SetPlayAutomatically(false);
    anim->AddClip(Clip("BlockFishUpgradeBooster", 1.2f, {}), "BlockFishUpgradeBooster");
  });
  b.emplace_back(K::KitchenStarUseDirect, [](GameObject& r) {
    Root<BFUIEffect_SimpleMoveToEnd>(r, EffectDepthType::High);
    AddSprite(*Child(*Child(r, "Scale"), "Picture"), kEffectAtlasPath, "star", 40, 40, 5);
  });
  // No operation plays it; it flies like the general mission piece.
  b.emplace_back(K::GeneralExMoveToMission, [](GameObject& r) {
    CurveFlight<BFUIEffect_GeneralMoveMission>(r, kBlockAtlasPath, "block_red_normal");
  });
  return b;
}

}  // namespace

void BFRegisterEffectTemplates() {
  // The creature flights make their models from these.
  BFUICreatureGroup::EnsureTemplates();
  // The clear banner makes its glow from this one.
  BFRegisterRadialEffectTemplate();
  for (auto& [kind, build] : Builders()) engine::Resources::RegisterTemplate(EffectTemplatePath(kind), build);
}
