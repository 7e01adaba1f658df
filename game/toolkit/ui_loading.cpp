/*
 * Shows the loading screen and chooses the picture on it. A type request goes through BeginChoice,
 * which settles repeats and the logo itself or returns the record group to pick from; the chosen
 * record's template is then instantiated as the current picture. Progress and show or hide
 * animations are forwarded to that picture and do nothing without one. Create makes the screen and
 * registers it as the singleton.
 */
#include "game/toolkit/ui_loading.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/motion/animation.h"
#include "engine/ui/label.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/widget.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"
#include "game/data/content_records.h"
#include "game/data/tag_categories.h"

namespace {
// A function-local static exists on first use, so the condition can be installed before a screen
// is made, and it outlives each screen.
std::function<bool()>& CashShopCondition() {
  static std::function<bool()> condition;
  return condition;
}
// With no condition installed the answer is no, which also avoids calling an empty function.
bool CashShopHolds() { return CashShopCondition() && CashShopCondition()(); }

// Skips the call when the object's own flag already has the wanted value.
void Toggle(engine::GameObject* o, bool active) {
  if (o && o->ActiveSelf() != active) o->SetActive(active);
}

float ClipLength(const engine::Ref<engine::Animation>& player, const std::string& name) {
  engine::Animation* a = player.Get();
  return a ? a->GetClipLength(name) : 0.0f;
}

// A uniformly random index in [0, count).
std::size_t RandomIndex(std::size_t count) {
  // Callers check for an empty list first, since a count of 0 leaves no index to return.
  return static_cast<std::size_t>(engine::SharedRandom::Range(0, static_cast<int>(count)));
}

bool InLevelRange(const BFLoadingData& d, int32_t level) {
  // The lists are parallel: starts {1, 20} with ends {10, 30} accept level 25 through the second
  // pair and reject 15. Both ends are inclusive, and lists of unequal length match nothing.
  const auto& starts = d.RangeStartStageLevelList;
  const auto& ends = d.RangeEndStageLevelList;
  if (starts.empty() || starts.size() != ends.size()) return false;
  for (std::size_t k = 0; k < starts.size(); ++k)
    if (starts[k] <= level && level <= ends[k]) return true;
  return false;
}
}  // namespace

// ---- the picture --------------------------------------------------------------------------

void BFUILoadingObject::InitUI() {
  if (engine::ProgressBar* bar = m_LoadProgressBar.Get()) {
    bar->SetValue(0.0f);
    // The bar stays hidden until the first SetLoadingProgress, so a load that reports no progress
    // shows no empty bar.
    Toggle(bar->GetGameObject(), false);
  }
  if (engine::Label* label = m_VersionLabel.Get())
    label->SetText(fmt::format("version {0}", BFAppEnvironment::AppVersion));
}

void BFUILoadingObject::SetLoadingProgress(float rate) {
  if (engine::ProgressBar* bar = m_LoadProgressBar.Get()) {
    Toggle(bar->GetGameObject(), true);
    bar->SetValue(rate);
  }
}

void BFUILoadingObject::HideLoadingProgress() {
  if (engine::ProgressBar* bar = m_LoadProgressBar.Get()) Toggle(bar->GetGameObject(), false);
}

bool BFUILoadingObject::PlayShowAnimation() {
  engine::Animation* a = m_Animation.Get();
  if (!a) return false;
  a->Play(m_ShowAnimationName, true);
  return true;
}

bool BFUILoadingObject::PlayHideAnimation() {
  engine::Animation* a = m_Animation.Get();
  if (!a) return false;
  a->Play(m_HideAnimationName, true);
  return true;
}

float BFUILoadingObject::GetShowAnimationDuration() const { return ClipLength(m_Animation, m_ShowAnimationName); }
float BFUILoadingObject::GetHideAnimationDuration() const { return ClipLength(m_Animation, m_HideAnimationName); }

// ---- the screen ---------------------------------------------------------------------------

void BFUILoading::InstallMaker() {
  BFLoadingScreen::SetMaker([]() -> BFLoadingScreen* {
    // Templates belong to the running engine, so they are registered when a screen is made.
    RegisterTemplates();
    return Create();
  });
}

BFUILoading* BFUILoading::Create() {
  engine::GameObject* original = engine::Resources::Load(TemplatePath);
  if (!original) return nullptr;
  engine::GameObject* object = engine::Object::Instantiate(original);
  BFUILoading* screen = object ? object->GetComponent<BFUILoading>() : nullptr;
  if (!screen) {
    // A template without the screen component is unusable, so its instance is removed at once
    // instead of lingering for the frame.
    if (object) engine::Object::DestroyImmediate(object);
    return nullptr;
  }
  object->SetName(ObjectName);
  // Marks the instance that Create registered, so that OnDestroy knows it may clear the singleton.
  screen->m_MadeByCreate = true;
  BFSingleton<BFUILoading>::SetInstance(screen);
  return screen;
}

BFUILoading* BFUILoading::Get() { return BFSingleton<BFUILoading>::Instance(); }

void BFUILoading::SetCashShopCondition(std::function<bool()> condition) { CashShopCondition() = std::move(condition); }

void BFUILoading::OnDestroy() {
  // A newer screen may have taken the slot by now; comparing first keeps its registration.
  if (m_MadeByCreate && Get() == this) BFSingleton<BFUILoading>::SetInstance(nullptr);
  BFLoadingScreen::OnDestroy();
}

std::shared_ptr<BFLoadingGroupData> BFUILoading::BeginChoice(BFLoadingType type) {
  // Asking for the current type again keeps the picture and just resets its bar and version text.
  // Null tells the caller that there is nothing left to pick.
  if (type == m_CurrentType) {
    if (BFUILoadingObject* picture = m_Picture.Get()) picture->InitUI();
    return nullptr;
  }
  m_CurrentType = type;
  if (type == BFLoadingType::Logo || type == BFLoadingType::Intro) {
    AttachLoadingObject(LogoLoadingPath);
    return nullptr;
  }
  BFLoadingCategory* table = BFSingleton<BFLoadingCategory>::Instance();
  return table ? table->GetDataByType(type) : nullptr;
}

void BFUILoading::SetLoadingType(BFLoadingType type, uint32_t stageId) {
  std::shared_ptr<BFLoadingGroupData> group = BeginChoice(type);
  if (!group) return;
  // A record for the exact stage wins; otherwise the draw is from the whole group.
  if (stageId != 0 && PickByStage(*group, stageId)) return;
  PickAnyData(*group);
}

void BFUILoading::SetLoadingType(BFLoadingType type, int32_t stageLevel, uint32_t stageId) {
  // Without a stage the level is ignored and the simpler choice applies.
  if (stageId == 0) {
    SetLoadingType(type, 0u);
    return;
  }
  std::shared_ptr<BFLoadingGroupData> group = BeginChoice(type);
  if (!group) return;
  // Goes from the narrowest match to the widest: the exact stage, then a random record whose level
  // range fits, then a general record.
  if (PickByStage(*group, stageId)) return;
  if (stageLevel != 0) {
    std::vector<const BFLoadingData*> candidates;
    for (const auto& d : group->LoadingDataList)
      if (d && InLevelRange(*d, stageLevel)) candidates.push_back(d.get());
    if (!candidates.empty()) {
      ShowLoadingData(candidates[RandomIndex(candidates.size())]);
      return;
    }
  }
  PickGeneralData(*group);
}

bool BFUILoading::PickByStage(const BFLoadingGroupData& group, uint32_t stageId) {
  for (const auto& d : group.LoadingDataList)
    if (d && d->TargetStageID == stageId) {
      ShowLoadingData(d.get());
      return true;
    }
  return false;
}

void BFUILoading::PickAnyData(const BFLoadingGroupData& group) {
  const auto& list = group.LoadingDataList;
  if (list.empty()) return;
  const BFLoadingData* pick = list[RandomIndex(list.size())].get();
  // A cash shop record drawn while the condition fails gives way to the list's first entry,
  // without a second draw. With four records, one of them a cash shop record that is not first,
  // the first then shows two times in four.
  if (pick && pick->IsCashShopLoading && !CashShopHolds()) pick = list.front().get();
  ShowLoadingData(pick);
}

void BFUILoading::PickGeneralData(const BFLoadingGroupData& group) {
  const auto& list = group.LoadingDataList;
  if (list.empty()) return;
  // Asked once, so the whole filter pass uses one answer.
  const bool cashShop = CashShopHolds();
  std::vector<const BFLoadingData*> candidates;
  for (const auto& d : list)
    if (d && d->TargetStageID == 0 && d->RangeStartStageLevelList.empty() && (!d->IsCashShopLoading || cashShop))
      candidates.push_back(d.get());
  if (!candidates.empty())
    ShowLoadingData(candidates[RandomIndex(candidates.size())]);
  else
    ShowLoadingData(list[RandomIndex(list.size())].get());
}

void BFUILoading::ShowLoadingData(const BFLoadingData* data) {
  // A null record leaves the current picture in place.
  if (data) AttachLoadingObject(data->LoadingPrefab);
}

void BFUILoading::AttachLoadingObject(const std::string& templatePath) {
  if (BFUILoadingObject* old = m_Picture.Get()) {
    // Destroy takes effect later, so the old picture is switched off first and does not overlap
    // the new one.
    Toggle(old->GetGameObject(), false);
    engine::Object::Destroy(old->GetGameObject());
  }
  // Cleared before loading, so if the template can't be loaded or lacks the component, the screen
  // has no picture and not a dying one.
  m_Picture = nullptr;
  engine::GameObject* original = engine::Resources::Load(templatePath);
  if (!original) return;
  // Without a designated parent the picture hangs directly under the screen.
  engine::GameObject* parentObject = m_LoadingObjectParent.Get() ? m_LoadingObjectParent.Get() : GetGameObject();
  engine::GameObject* object = engine::Object::Instantiate(original, parentObject->GetTransform());
  BFUILoadingObject* picture = object ? object->GetComponent<BFUILoadingObject>() : nullptr;
  if (!picture) {
    if (object) engine::Object::Destroy(object);
    return;
  }
  engine::Transform* t = object->GetTransform();
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
  Toggle(object, true);
  // Stored after the component check and before InitUI, so the forwarding calls reach a picture
  // that has its component.
  m_Picture = picture;
  picture->InitUI();
}

void BFUILoading::DestroyIntroLoadingObject() {
  if (m_CurrentType != BFLoadingType::Logo && m_CurrentType != BFLoadingType::Intro) return;
  // Back to None, so a later logo or intro request isn't taken for a repeat and builds its picture
  // anew.
  m_CurrentType = BFLoadingType::None;
  if (BFUILoadingObject* picture = m_Picture.Get()) engine::Object::Destroy(picture->GetGameObject());
  m_Picture = nullptr;
}

void BFUILoading::ResetWidgetAlpha() {
  if (engine::Widget* w = m_WidgetAlpha.Get()) w->SetAlpha(1.0f);
}

void BFUILoading::SetRuntimeLoadingActive(bool active) { Toggle(m_RuntimeLoadingGruop.Get(), active); }
void BFUILoading::SetPreLoadingActive(bool active) { Toggle(m_PreLoadingGroup.Get(), active); }

void BFUILoading::ShowPreLoading() {
  Toggle(m_PreLoadingGroup.Get(), true);
  if (engine::Animation* a = m_PreLoadingAnimation.Get()) {
    a->Play(m_PreLoadingShowAnimationName, true);
    // Applies the clip's pose right away, so the group doesn't appear for a frame in its former
    // pose.
    a->Sample();
  }
}

void BFUILoading::HidePreLoading() {
  // The group is switched on here as well, because the hide clip has to be seen playing. It stays
  // on afterwards until SetPreLoadingActive(false).
  Toggle(m_PreLoadingGroup.Get(), true);
  if (engine::Animation* a = m_PreLoadingAnimation.Get()) {
    a->Play(m_PreLoadingHideAnimationName, true);
    a->Sample();
  }
}

float BFUILoading::GetPreLoadingShowDuration() const {
  // Gives 0 without a player, so a caller that waits for this long goes straight on.
  return ClipLength(m_PreLoadingAnimation, m_PreLoadingShowAnimationName);
}
float BFUILoading::GetPreLoadingHideDuration() const {
  return ClipLength(m_PreLoadingAnimation, m_PreLoadingHideAnimationName);
}

// False means that no clip was started, either for want of a picture or of its animation player.
bool BFUILoading::PlayShowAnimation() { return m_Picture && m_Picture->PlayShowAnimation(); }
bool BFUILoading::PlayHideAnimation() { return m_Picture && m_Picture->PlayHideAnimation(); }
float BFUILoading::GetShowAnimationDuration() const { return m_Picture ? m_Picture->GetShowAnimationDuration() : 0.0f; }
float BFUILoading::GetHideAnimationDuration() const { return m_Picture ? m_Picture->GetHideAnimationDuration() : 0.0f; }

void BFUILoading::SetLoadingProgress(float rate) {
  if (BFUILoadingObject* picture = m_Picture.Get()) picture->SetLoadingProgress(rate);
}

void BFUILoading::HideLoadingProgress() {
  if (BFUILoadingObject* picture = m_Picture.Get()) picture->HideLoadingProgress();
}

void BFUILoading::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  // The world placement is not kept; the lines below then set the local one, so the screen sits at
  // the new parent's origin with scale 1.
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

int BFUILoading::GetActiveRootHeight() const {
  engine::UIRoot* root = m_uiRoot.Get();
  // A height of 0 means that no UI root is set, so check for it before dividing by the result.
  return root ? root->ActiveHeight() : 0;
}
