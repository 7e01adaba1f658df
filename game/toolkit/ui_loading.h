#pragma once
// The loading screen: a pre-loading cover with its own show and hide clips, and a runtime layer
// holding one loading picture (progress bar, app version) chosen from the loading table by the
// kind of switch and the stage entered or left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/core/loading_screen.h"

namespace engine {
class Animation;
class Label;
class ProgressBar;
class UIRoot;
class Widget;
}  // namespace engine

class BFLoadingData;
class BFLoadingGroupData;

// The component of every loading picture template.
class BFUILoadingObject : public engine::Cloneable<BFUILoadingObject> {
 public:
  std::string m_HideAnimationName;
  std::string m_ShowAnimationName;
  engine::Ref<engine::Animation> m_Animation;
  engine::Ref<engine::ProgressBar> m_LoadProgressBar;
  engine::Ref<engine::Label> m_VersionLabel;

  // Bar at 0 and hidden; the version label shows the app version.
  void InitUI();
  void SetLoadingProgress(float rate);
  void HideLoadingProgress();
  bool PlayShowAnimation();
  bool PlayHideAnimation();
  float GetShowAnimationDuration() const;
  float GetHideAnimationDuration() const;

 protected:
  VELMIRA_REFS(m_Animation, m_LoadProgressBar, m_VersionLabel);
};

class BFUILoading : public engine::Cloneable<BFUILoading, BFLoadingScreen> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Loading/UILoading";
  static constexpr const char* LogoLoadingPath = "Prefab/UI/Loading/Intro/LogoLoadingObject";

  // Makes the framework's loading screens from now on.
  static void InstallMaker();
  // The screen's and the pictures' templates (stand-in art built in code).
  static void RegisterTemplates();
  // From the screen template; nullptr when it or its component is missing.
  static BFUILoading* Create();
  static BFUILoading* Get();

  // Whether the one-time purchase is still open and the player far enough for cash-shop
  // pictures; set by the layer that knows the player's progress (none: never).
  static void SetCashShopCondition(std::function<bool()> condition);

  void SetLoadingType(BFLoadingType type) override { SetLoadingType(type, 0u); }
  void SetLoadingType(BFLoadingType type, uint32_t stageId);
  void SetLoadingType(BFLoadingType type, int32_t stageLevel, uint32_t stageId);
  BFLoadingType LoadingType() const override { return m_CurrentType; }

  void ResetWidgetAlpha() override;
  void SetRuntimeLoadingActive(bool active) override;
  void SetPreLoadingActive(bool active) override;
  void ShowPreLoading() override;
  void HidePreLoading() override;
  void DestroyIntroLoadingObject() override;
  bool PlayShowAnimation() override;
  bool PlayHideAnimation() override;
  float GetShowAnimationDuration() const override;
  float GetHideAnimationDuration() const override;
  float GetPreLoadingShowDuration() const override;
  float GetPreLoadingHideDuration() const override;
  void SetLoadingProgress(float rate) override;
  void HideLoadingProgress() override;
  void SetParent(engine::Transform* parent);
  int GetActiveRootHeight() const;

  BFUILoadingObject* Picture() const { return m_Picture.Get(); }

  std::string m_PreLoadingShowAnimationName;
  std::string m_PreLoadingHideAnimationName;
  engine::Ref<engine::UIRoot> m_uiRoot;
  engine::Ref<engine::Widget> m_WidgetAlpha;
  engine::Ref<engine::GameObject> m_LoadingObjectParent;
  engine::Ref<engine::GameObject> m_PreLoadingGroup;
  engine::Ref<engine::GameObject> m_RuntimeLoadingGruop;
  engine::Ref<engine::Animation> m_PreLoadingAnimation;

  void OnDestroy() override;

 protected:
  VELMIRA_REFS(m_uiRoot, m_WidgetAlpha, m_LoadingObjectParent, m_PreLoadingGroup, m_RuntimeLoadingGruop,
               m_PreLoadingAnimation);

 private:
  bool PickByStage(const BFLoadingGroupData& group, uint32_t stageId);
  void PickAnyData(const BFLoadingGroupData& group);
  void PickGeneralData(const BFLoadingGroupData& group);
  void ShowLoadingData(const BFLoadingData* data);
  void AttachLoadingObject(const std::string& templatePath);
  // Step 1 to 4 of a choice; false when it is already decided.
  std::shared_ptr<BFLoadingGroupData> BeginChoice(BFLoadingType type);

  BFLoadingType m_CurrentType = BFLoadingType::None;
  engine::Ref<BFUILoadingObject> m_Picture;
  bool m_MadeByCreate = false;
};
