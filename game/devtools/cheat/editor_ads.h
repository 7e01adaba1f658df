#pragma once
// The development build's stand-in for the rewarded advert: a panel over the game for half a
// second under a direct input lock, then the reward, as a watched advert would give it.
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/services/ads_manager.h"

// The panel shown in place of the advert; its close button does nothing (the advert ends itself).
class BFUIEditorAds : public engine::Cloneable<BFUIEditorAds> {
 public:
  void OnClickClose() {}
};

class BFAds_Editor : public BFAdsObject {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Common/UI Root Editor Ads";
  static constexpr const char* TemplateFile = "ui/devtools/editor_ads.json";
  static constexpr const char* ShowLockKey = "EditorAdsShow";
  static constexpr float ShowSeconds = 0.5f;

  // Registers the panel and makes the advert factory hand out this imitation.
  static void Install();
  static void RegisterTemplate();

  ~BFAds_Editor() override { StopShow(); }
  bool IsPanelShown() const;

 protected:
  void InitializeAd() override {}
  void ReleaseAd() override;
  void RequestLoad() override { m_Loaded = true; }
  void ClearAd() override {}
  void DestroyAd() override {}
  void ShowLoadedAd() override;
  bool IsAdLoaded() const override { return m_Loaded; }

 private:
  engine::Routine ShowRoutine();
  // The show routine runs on the manager: it must not outlive this advert.
  void StopShow();

  bool m_Loaded = false;
  engine::Ref<engine::GameObject> m_Panel;
  engine::RoutineHandle m_Show;
};
