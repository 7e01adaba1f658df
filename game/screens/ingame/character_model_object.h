#pragma once
// The main character's animated model: a 2D rig of skinned parts driven by its animator, a place
// for a weapon picture, and two render queues that keep its parts and its right hand between the
// screen's widgets. The model draws with its own copy of the skin material (when the material
// exists), which goes with the model. The two animator behaviours reset its parameters as their
// states are entered.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/motion/animator.h"

namespace engine {
class Material;
class SkinnedMeshRenderer;
class SkinnedRig;
class Widget;
}  // namespace engine
class BFEffectRenderQueue;

enum class CharacterState : int32_t {
  Idle_Field = 0,
  Idle_Ingame = 1,
  Victory = 2,
  Lose = 3,
  UseSkill = 4,
  Rewerd = 5,
  GoToIdle = 6,
};

class BFCharacterModelObjectNew : public engine::Cloneable<BFCharacterModelObjectNew> {
 public:
  static constexpr const char* MainCharacterPath = "Prefab/New/Character/MainCharacter";
  static constexpr const char* SkinMaterialPath = "Models/Character/MainCharacter/MainCharacterSkin";
  static constexpr const char* ControllerPath = "Animation/Character/main";
  static constexpr const char* AtlasPath = "Atlas/Ingame/Character";

  // The body picture of a mode: the victory and sad poses, the idle one for every other state.
  static std::string_view PoseSprite(CharacterState state);

  // A model from its template; null when the template is missing or holds no model.
  static BFCharacterModelObjectNew* Create(const char* path = MainCharacterPath);
  static void RegisterTemplate();

  void SetParent(engine::Transform* parent);
  // Attached the same way, the whole model on the parent's layer.
  void SetParentWithLayer(engine::Transform* parent);
  void SetActive(bool active);
  void SetAlpha(float alpha);
  void UpdateSortingOrder();
  void SetIngameHandREffectRenderQueueTarget(engine::Widget* target);
  // Values outside the enumeration change nothing. The modes also pose the body picture.
  void SetState(CharacterState state);

  engine::Animator* GetAnimator() const { return m_Animator.Get(); }
  engine::Transform* WeaponParent() const;
  // The copy of the skin material, null when there was no skin material.
  const std::shared_ptr<engine::Material>& SkinMaterial() const { return m_SkinMaterial; }
  // Whether the right hand's queue was set up (only with a skin material).
  bool IsHandRenderQueueReady() const { return m_HandQueueReady; }
  // The parts the character queue keeps in step (every part but the right hand).
  const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& CharacterQueueRenderers() const {
    return m_CharacterRenderers;
  }

  engine::Ref<engine::Animator> m_Animator;
  engine::Ref<engine::GameObject> m_WeaponParent;
  engine::Ref<engine::SkinnedMeshRenderer> m_IngameHandRMeshInstance;
  engine::Ref<engine::SkinnedMeshRenderer> m_BodyMeshInstance;
  engine::Ref<BFEffectRenderQueue> m_IngameHandREffectRenderQueue;
  engine::Ref<BFEffectRenderQueue> m_CharacterEffectRenderQueue;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> m_MeshInstanceList;
  engine::Ref<engine::SkinnedRig> m_Rig;

 protected:
  void Awake() override;
  void OnDestroy() override;
  VELMIRA_REFS(m_Animator, m_WeaponParent, m_IngameHandRMeshInstance, m_BodyMeshInstance,
               m_IngameHandREffectRenderQueue, m_CharacterEffectRenderQueue, m_MeshInstanceList, m_Rig);

 private:
  std::shared_ptr<engine::Material> m_SkinMaterial;
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> m_CharacterRenderers;
  bool m_HandQueueReady = false;
};

// Entering its state: "random" takes 0..98, "box" and "gotoIdle" turn off.
class CharacterRandomBehaviour final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};

// Entering its state: "random" takes 0..98, "skill" turns off.
class CharacterSkillBehaviour final : public engine::StateMachineBehaviour {
 public:
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;
};
