/*
 * Builds the creature models from templates and starts their flight movement. Registering ties a
 * template path to a tree file plus code that adds the component and its animation; CreateInstance
 * then copies what that path holds, so registration has to come first. The owner parents the
 * returned model and calls a play method. Ladybug and bee play a clip looked up by name on their
 * Animation, while the firefly re-times and restarts a rotation tween held on its component.
 */
#include "game/presentation/view/ui_creature_group.h"

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/motion/animation.h"
#include "engine/motion/tweens.h"
#include "engine/ui/ui_setup.h"
#include "engine/ui/widget.h"
#include "game/presentation/view/ui_block_object.h"
#include "game/toolkit/ui_template_file.h"

namespace {

// Gives null when the template, the copy or the component T is missing, so callers need one null
// check. The copy is made without a parent; SetParent places it later.
template <class T>
T* MakeFromTemplate(const char* path) {
  engine::GameObject* original = engine::Resources::Load(path);
  if (original == nullptr) return nullptr;
  engine::GameObject* copy = engine::Object::Instantiate(original);
  if (copy == nullptr) return nullptr;
  T* model = copy->GetComponent<T>();
  // A template without the model would leave its copy behind, seen by nobody's owner.
  if (model == nullptr) engine::Object::Destroy(copy);
  return model;
}

// Wings beating: the body flutters in width while the clip loops, narrowest half-way through
// each beat.
constexpr float kFlutterSeconds = 0.16f;
constexpr float kFlutterNarrowest = 0.82f;

// With a beat of 0.16 s the width goes from 1 at 0 s to 0.82 at 0.08 s and back to 1 at 0.16 s.
// The first and last keys are equal, so the loop has no jump. The curve moves the part "Body" and
// not the root, whose scale SetParent resets.
void AddFlyClip(engine::GameObject& root) {
  auto* anim = root.AddComponent<engine::Animation>();
  // The model rests until PlayFlyClip starts the clip.
  anim->SetPlayAutomatically(false);
  engine::ClipCurve flutter{
      "Body", engine::ClipProperty::ScaleX,
      engine::AnimationCurve(
          {{0, 1, 0, 0}, {kFlutterSeconds / 2, kFlutterNarrowest, 0, 0}, {kFlutterSeconds, 1, 0, 0}})};
  // The clip is played by name, so "Fly" here must match the m_FlyAnimationiName given in
  // RegisterTemplates.
  anim->AddClip(std::make_shared<engine::AnimationClip>("Fly", kFlutterSeconds, engine::WrapMode::Loop,
                                                        std::vector<engine::ClipCurve>{flutter},
                                                        std::vector<engine::AnimationEvent>{}),
                "Fly");
}

}  // namespace

// Sampling right after a successful Play puts the model in the clip's pose within this call.
// Without an Animation, or when Play reports failure, the pose is left alone.
void BFUICreatureGroup::PlayFlyClip(const std::string& clip) {
  auto* anim = GetGameObject()->GetComponent<engine::Animation>();
  if (anim && anim->Play(clip, true)) anim->Sample();
}

// The counter rises before the clip is tried, so FlyPlays counts requests, including those that
// found no clip.
void BFUILadyBugGroup::PlayFlyEffect() {
  ++m_FlyPlays;
  PlayFlyClip(m_FlyAnimationiName);
}

void BFUIBeeGroup::PlayFlyEffect() {
  ++m_FlyPlays;
  PlayFlyClip(m_FlyAnimationiName);
}

// A null parent leaves the model where it is. Otherwise the local transform is reset, so the model
// sits exactly on its parent whatever its earlier place, and the parent's layer is written to the
// root and its direct children.
void BFUICreatureGroup::SetParent(engine::Transform* parent) {
  if (parent == nullptr) return;
  GetTransform()->SetParent(parent, false);
  GetTransform()->SetLocalPosition({0, 0, 0});
  GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  GetTransform()->SetLocalScale({1, 1, 1});
  GetGameObject()->SetLayer(parent->GetGameObject()->Layer());
  for (size_t i = 0; i < GetGameObject()->ChildCount(); ++i)
    GetGameObject()->ChildAt(i)->SetLayer(parent->GetGameObject()->Layer());
  // Comes last, so the widgets hear of the new parent once transform and layers are set.
  engine::Widget::NotifyParentChanged(GetGameObject());
}

void BFUICreatureGroup::RegisterTemplates() {
  bf_widgets::RegisterUiTemplateFile(BFUILadyBugGroup::kTemplateFile, BFUILadyBugGroup::kTemplatePath,
                                     [](engine::GameObject& root) {
                                       engine::SetLayerRecursive(&root, engine::kUiLayer);
                                       root.AddComponent<BFUILadyBugGroup>()->m_FlyAnimationiName = "Fly";
                                       AddFlyClip(root);
                                     });
  bf_widgets::RegisterUiTemplateFile(BFUIBeeGroup::kTemplateFile, BFUIBeeGroup::kTemplatePath,
                                     [](engine::GameObject& root) {
                                       engine::SetLayerRecursive(&root, engine::kUiLayer);
                                       root.AddComponent<BFUIBeeGroup>()->m_FlyAnimationiName = "Fly";
                                       AddFlyClip(root);
                                     });
  bf_widgets::RegisterUiTemplateFile(BFUIFireFlyGroup::kTemplateFile, BFUIFireFlyGroup::kTemplatePath,
                                     [](engine::GameObject& root) {
                                       engine::SetLayerRecursive(&root, engine::kUiLayer);
                                       auto* group = root.AddComponent<BFUIFireFlyGroup>();
                                       // A tween from the file keeps its settings; a plain one is
                                       // added when there is none, because both firefly play
                                       // methods do nothing without it.
                                       group->m_twRot = root.GetComponent<engine::TweenRotation>();
                                       if (!group->m_twRot) group->m_twRot = root.AddComponent<engine::TweenRotation>();
                                     });
}

// The ladybug's path answers for the three models. This holds as long as they are registered
// together, as RegisterTemplates does.
void BFUICreatureGroup::EnsureTemplates() {
  if (!engine::Engine::Current().GetResources().HasTemplate(BFUILadyBugGroup::kTemplatePath)) RegisterTemplates();
}

// These do not register anything themselves; EnsureTemplates or RegisterTemplates must have run
// before.
BFUILadyBugGroup* BFUILadyBugGroup::CreateInstance() { return MakeFromTemplate<BFUILadyBugGroup>(kTemplatePath); }
BFUIBeeGroup* BFUIBeeGroup::CreateInstance() { return MakeFromTemplate<BFUIBeeGroup>(kTemplatePath); }
BFUIFireFlyGroup* BFUIFireFlyGroup::CreateInstance() { return MakeFromTemplate<BFUIFireFlyGroup>(kTemplatePath); }

// The direction is set before the reset, since where a tween begins depends on its direction; the
// last call sets it running from there. There is no null check here: both callers test m_twRot
// first.
void BFUIFireFlyGroup::Restart() {
  m_twRot->PlayForward();
  m_twRot->ResetToBeginning();
  m_twRot->PlayForward();
}

// The tween is off while its duration changes and Restart sets it going again. The random period
// keeps several fireflies from turning in step.
void BFUIFireFlyGroup::PlayFlyEffect() {
  if (!m_twRot) return;
  m_twRot->SetEnabled(false);
  m_twRot->SetDuration(engine::SharedRandom::Range(20.0f, 30.0f));
  Restart();
}

// Duration and curve are read at the call, so an owner with its own values must set both fields
// beforehand.
void BFUIFireFlyGroup::PlayFlyEffectImmediate() {
  if (!m_twRot) return;
  m_twRot->SetEnabled(false);
  m_twRot->SetDuration(m_ImmediateDuration);
  m_twRot->SetCurve(m_ImmediateRotateCurve);
  Restart();
}
