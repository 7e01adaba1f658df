/*
 * Builds the rigged main character and drives its animator. RegisterTemplate assembles bones,
 * parts, render queues and animator into a template that Create copies. Awake then gives the copy
 * a skin material of its own, and OnDestroy takes it back. SetState writes animator parameters,
 * and the two behaviours at the end clear the one-shot ones as their states are entered, so a
 * request lasts until the animator acts on it.
 */
#include "game/screens/ingame/character_model_object.h"

#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/render/material.h"
#include "engine/renderers/skinned_rig.h"
#include "engine/ui/ui_setup.h"
#include "engine/ui/widget.h"
#include "game/core/object_util.h"
#include "game/core/resource_cache.h"
#include "game/presentation/effects/effect_render_queue.h"
#include "game/toolkit/transform_util.h"
#include "game/toolkit/widget_builders.h"

namespace {
// Exclusive upper bound of the draw, so 99 itself never comes up.
constexpr int kRandomRange = 99;
}  // namespace

BFCharacterModelObjectNew* BFCharacterModelObjectNew::Create(const char* path) {
  engine::GameObject* original = engine::Resources::Load(path);
  if (original == nullptr) return nullptr;
  engine::GameObject* copy = BFObjectUtil::Instantiate(original);
  auto* model = copy ? copy->GetComponent<BFCharacterModelObjectNew>() : nullptr;
  // A copy without the component is of no use to the caller, who gets only null and could not
  // remove it, so it is destroyed here.
  if (model == nullptr && copy != nullptr) engine::Object::Destroy(copy);
  return model;
}

void BFCharacterModelObjectNew::Awake() {
  if (engine::Animator* animator = m_Animator.Get()) animator->SetBool("skill", false);
  m_CharacterRenderers.clear();
  // The right hand is left out because it has a render queue of its own. It therefore gets no skin
  // copy below, and OnDestroy does not touch its material. The list is filled before the skin is
  // loaded, so it is complete even when there is no skin.
  for (const auto& mesh : m_MeshInstanceList)
    if (mesh && mesh.Get() != m_IngameHandRMeshInstance.Get()) m_CharacterRenderers.push_back(mesh);
  if (BFEffectRenderQueue* queue = m_CharacterEffectRenderQueue.Get()) queue->InitRenderer();
  std::shared_ptr<engine::Material> skin = BFResourceCache::Load<engine::Material>(SkinMaterialPath);
  // Without its skin the model still animates; only its hand's queue is left unset.
  if (!skin) return;
  // The loaded material comes from the resource cache, so each model draws with an instance and
  // leaves the cached one as it is.
  m_SkinMaterial = skin->Instantiate();
  for (const auto& mesh : m_CharacterRenderers) mesh->Materials().SetShared(m_SkinMaterial);
  if (BFEffectRenderQueue* hand = m_IngameHandREffectRenderQueue.Get()) {
    hand->InitRenderer();
    m_HandQueueReady = true;
  }
}

void BFCharacterModelObjectNew::OnDestroy() {
  // The parts let go of the copy before the model drops its own reference. A part that is already
  // gone is skipped.
  for (const auto& mesh : m_CharacterRenderers)
    if (mesh) mesh->Materials().SetShared(nullptr);
  m_SkinMaterial.reset();
}

void BFCharacterModelObjectNew::SetParent(engine::Transform* parent) {
  BFTransformUtil::AttachChild(parent, GetTransform());
}

void BFCharacterModelObjectNew::SetParentWithLayer(engine::Transform* parent) {
  BFTransformUtil::AttachChildWithLayer(parent, GetTransform());
}

void BFCharacterModelObjectNew::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFCharacterModelObjectNew::SetAlpha(float alpha) {
  // Walks the full part list, not the character queue's, so the right hand fades together with the
  // body.
  for (const auto& mesh : m_MeshInstanceList)
    if (mesh) mesh->SetAlpha(alpha);
}

void BFCharacterModelObjectNew::UpdateSortingOrder() {
  if (engine::SkinnedRig* rig = m_Rig.Get()) rig->UpdateSortingOrder();
}

void BFCharacterModelObjectNew::SetIngameHandREffectRenderQueueTarget(engine::Widget* target) {
  if (BFEffectRenderQueue* hand = m_IngameHandREffectRenderQueue.Get()) hand->SetTarget(target);
}

engine::Transform* BFCharacterModelObjectNew::WeaponParent() const {
  engine::GameObject* parent = m_WeaponParent.Get();
  return parent ? parent->GetTransform() : nullptr;
}

void BFCharacterModelObjectNew::SetState(CharacterState state) {
  engine::Animator* animator = m_Animator.Get();
  if (animator == nullptr) return;
  switch (state) {
    case CharacterState::Idle_Field:
    case CharacterState::Idle_Ingame:
    case CharacterState::Victory:
    case CharacterState::Lose:
      // The enumeration's value is the animator's "mode" itself, so renumbering the first four
      // states would break the controller's link to them. Victory, for example, writes 2 and swaps
      // the body picture to "body_victory".
      animator->SetInteger("mode", static_cast<int>(state));
      if (engine::SkinnedMeshRenderer* body = m_BodyMeshInstance.Get())
        body->SetSpriteName(std::string(PoseSprite(state)));
      return;
    case CharacterState::UseSkill:
      // Acts as a one-shot request: the flag stays on until the "UseSkill" state is entered, where
      // CharacterSkillBehaviour turns it off. "mode" and the body picture keep their last values
      // meanwhile.
      animator->SetBool("skill", true);
      return;
    case CharacterState::Rewerd:
      // Cleared by CharacterRandomBehaviour, as "gotoIdle" is, on entering any of the five states
      // it is attached to.
      animator->SetBool("box", true);
      return;
    case CharacterState::GoToIdle:
      animator->SetBool("gotoIdle", true);
      return;
  }
}

std::string_view BFCharacterModelObjectNew::PoseSprite(CharacterState state) {
  switch (state) {
    case CharacterState::Victory:
      return "body_victory";
    case CharacterState::Lose:
      return "body_sad";
    default:
      return "body_idle";
  }
}

void CharacterRandomBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  // Drawn anew on each entry, so the controller has a fresh number each time the state begins.
  animator.SetInteger("random", engine::SharedRandom::Range(0, kRandomRange));
  animator.SetBool("box", false);
  animator.SetBool("gotoIdle", false);
}

void CharacterSkillBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
  animator.SetInteger("random", engine::SharedRandom::Range(0, kRandomRange));
  animator.SetBool("skill", false);
}

// The baker of the lobby as a rig: her body and head in one picture per pose, and two drawn arms
// on shoulder bones (the raised right one holds the weapon). The clips move "Body" and turn
// "Body/Arm".
void BFCharacterModelObjectNew::RegisterTemplate() {
  engine::Resources::RegisterTemplate(MainCharacterPath, [](engine::GameObject& root) {
    auto* model = root.AddComponent<BFCharacterModelObjectNew>();
    auto* rig = root.AddComponent<engine::SkinnedRig>();
    rig->SetAtlas(std::string_view(AtlasPath));
    model->m_Rig = rig;
    engine::GameObject* body = rig->AddBone("Body", nullptr, {0, 0, 0});
    rig->AddBone("Head", body, {0, 15, 0});
    engine::GameObject* armL = rig->AddBone("ArmL", body, {-21, -26, 0});
    engine::GameObject* arm = rig->AddBone("Arm", body, {21, -26, 0});
    // The order matters: index 0 becomes the body whose picture SetState swaps, index 2 the right
    // hand that Awake keeps apart.
    engine::SkinnedMeshRenderer* parts[] = {
        rig->AddPart(body, std::string(PoseSprite(CharacterState::Idle_Ingame)), 150, 150, 1),
        rig->AddPart(armL, "arm_left", 64, 64, 0),
        rig->AddPart(arm, "arm_right", 64, 64, 3),
    };
    for (engine::SkinnedMeshRenderer* part : parts) model->m_MeshInstanceList.emplace_back(part);
    model->m_BodyMeshInstance = parts[0];
    model->m_IngameHandRMeshInstance = parts[2];
    // At the raised hand.
    model->m_WeaponParent = bf_widgets::Child(*arm, "WeaponParent", {22, 20, 0});
    model->m_CharacterEffectRenderQueue = body->AddComponent<BFEffectRenderQueue>();
    model->m_IngameHandREffectRenderQueue = arm->AddComponent<BFEffectRenderQueue>();
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(engine::LoadAnimatorController(ControllerPath));
    // One instance can serve all five states because the behaviour holds no data and works only on
    // the animator it is handed.
    auto random = std::make_shared<CharacterRandomBehaviour>();
    for (const char* state : {"Idle_Field", "Idle_Ingame", "Victory", "Lose", "Reward"})
      animator->AddBehaviour(state, random);
    animator->AddBehaviour("UseSkill", std::make_shared<CharacterSkillBehaviour>());
    model->m_Animator = animator;
    // Comes last so that the bones, parts and weapon stand added above are all under the root when
    // the layer is set.
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}
