#pragma once
// An offscreen UI scene with the effect pool, an effect manager set up as the in-game scene
// sets it up (four depth parents, the UI camera and three perspective cameras), a sound
// recorder, and the tuning assets as singletons the test can switch.
#include "engine/core/singleton_registry.h"
#include "engine/render/camera.h"
#include "game/core/singleton.h"
#include "game/presentation/effects/effect_system.h"
#include "game/presentation/effects/effect_tuning.h"
#include "game/presentation/effects/ui_effect.h"
#include "tests/engine/ui/ui_scene.h"

#include <cmath>
#include <vector>

namespace effects_test {

struct SoundLog final : IBFEffectSound {
  std::vector<IngameSoundKind> played;
  void PlaySound(IngameSoundKind kind) override { played.push_back(kind); }
};

class EffectScene : public engine::testing::UiScene {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  EffectScene() {
    engine::GameObject* tuning = Child("Tuning");
    m_Game = tuning->AddComponent<BFGamePropertyData>();
    m_Block = tuning->AddComponent<BFBlockPropertyData>();
    BFSingleton<BFGamePropertyData>::SetInstance(m_Game);
    BFSingleton<BFBlockPropertyData>::SetInstance(m_Block);
    m_PoolRoot = Child("EffectPool");
    m_PoolRoot->SetActive(false);
    BFEffectPool::InitEffectPool(m_PoolRoot);
    m_Low = Child("Low");
    m_Medium = Child("Medium");
    m_High = Child("High");
    m_Floor = Child("Floor");
    m_UICamera = m_Root->GetComponentInChildren<engine::Camera>();
    // Perspective cameras that see the UI plane exactly as the UI camera does.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* o = engine::GameObject::Create(i == 0 ? "Right" : i == 1 ? "Left" : "Centre");
      auto* c = o->AddComponent<engine::Camera>();
      c->SetOrthographic(false);
      c->SetFieldOfView(60.0f);
      c->SetEnabled(false);
      o->GetTransform()->SetPosition({0, 0, -1.0f / std::tan(30.0f * engine::Mathf::Deg2Rad)});
      m_Pers[i] = c;
    }
    m_Effects.SetupEffectSystem(&m_Sound, m_UICamera, m_Pers[0], m_Pers[1], m_Pers[2], m_Low, m_Medium, m_High, m_Floor,
                                m_Root->GetComponent<engine::UIRoot>());
  }
  ~EffectScene() override {
    BFUIEffect::ReleaseActiveListAll();
    BFEffectPool::ReleaseEffectPool();
    engine::SingletonRegistry::Get().Clear();
  }

  // World units of the UI plane for a point in the root's pixels.
  engine::Vector3 World(float x, float y) const { return m_Root->GetTransform()->TransformPoint({x, y, 0}); }
  // Frames until no effect is active, at most `seconds`; the frames run.
  int RunUntilQuiet(float seconds) {
    int frames = 0;
    while (BFUIEffect::GetActiveListCount() > 0 && frames < seconds / kFrame) {
      Frame();
      ++frames;
    }
    return frames;
  }

  BFGamePropertyData* m_Game = nullptr;
  BFBlockPropertyData* m_Block = nullptr;
  engine::GameObject* m_PoolRoot = nullptr;
  engine::GameObject *m_Low = nullptr, *m_Medium = nullptr, *m_High = nullptr, *m_Floor = nullptr;
  engine::Camera* m_UICamera = nullptr;
  engine::Camera* m_Pers[3] = {};
  SoundLog m_Sound;
  BFIngameEffectSystem m_Effects;
};

}  // namespace effects_test
