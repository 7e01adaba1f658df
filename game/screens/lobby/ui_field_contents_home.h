#pragma once
// The Home tab's screen: the Play button with the next stage's number, the lobby character and
// its balloon, the left bar, the star chest and the kitchen button. It plays the stage-clear
// reward flight (gold to the goods bar, stars into the star chest) when the player comes back
// from a cleared stage.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Label;
class Panel;
}  // namespace engine
class BFUIFieldMainUI_LeftBar;
class BFUIFieldStarChest;
class BFKitchenUI;
namespace engine {
class TweenAlpha;
}

// The base of the tab screens: placed under the frame's content parent for its tab.
class BFUIFieldContents : public engine::Component {
 public:
  void SetParent(engine::Transform* parent);
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

// The button that opens the kitchen, with a marker while a decoration can be bought and a hint
// balloon shown once a lobby visit while the kitchen is young.
class BFUIFieldKitchenShowButton : public engine::Cloneable<BFUIFieldKitchenShowButton> {
 public:
  // The hint stops once this many decorations are owned.
  static constexpr int32_t MaxOpenDecosForHint = 4;
  static constexpr float HintBalloonSeconds = 3.0f;

  void Initialize();
  void SetActive(bool active);
  void UpdateGuideIcon();
  void UpdateUIState();
  bool IsBalloonShown() const { return m_BalloonShown; }

  engine::Ref<engine::GameObject> m_GuideGroup;
  engine::Ref<engine::GameObject> m_Balloon;
  engine::Ref<engine::TweenAlpha> m_twBalloonAlpha;

 protected:
  VELMIRA_REFS(m_GuideGroup, m_Balloon, m_twBalloonAlpha);

 private:
  bool m_BalloonShown = false;
};

// The lobby character's speech balloon: the line it says after a decoration is bought.
class BFUIFieldKitchenChatacterBalloon : public engine::Cloneable<BFUIFieldKitchenChatacterBalloon> {
 public:
  void Initialize();
  void SetActive(bool active);
  void ShowBalloon(const std::string& text);

  engine::Ref<engine::GameObject> m_BalloonObject;
  engine::Ref<engine::Label> m_BalloonLabel;
  engine::Ref<engine::TweenAlpha> m_twBalloonAlpha;

 protected:
  VELMIRA_REFS(m_BalloonObject, m_BalloonLabel, m_twBalloonAlpha);
};

class BFUIFieldContents_Home : public engine::Cloneable<BFUIFieldContents_Home, BFUIFieldContents> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldContents_Home";
  static constexpr const char* DirectLockKey = "FieldDirect";
  static constexpr const char* KitchenLevelEnterLockKey = "DelayLevelEnter";
  static constexpr uint32_t LevelTextId = 539906;
  static constexpr uint32_t AllClearedTextId = 597506;
  // The Play button's panel draws above the reward flight while it plays.
  static constexpr int32_t DirectSortingOrder = 3;

  enum class StartButton : int32_t { None = -1, Normal = 0, Hard = 1, Infinite = 2 };

  using PlayCallback = std::function<void(uint32_t weaponUid)>;

  static BFUIFieldContents_Home* Create();
  static BFUIFieldContents_Home* Get();
  static void FreeInstance();
  static void RegisterTemplate();
  // The Play button's text for a next level: "{539906} {level}" while general stages are left,
  // else text 597506 alone.
  static std::string LevelText(int32_t nextLevel, bool allCleared);
  // Which Play button shows: infinite once every general stage is cleared; hard for a next stage
  // of a type other than 0; normal otherwise, also when the stage is not in the table.
  static StartButton ChooseStartButton(bool allCleared, const int32_t* nextStageType);

  bool Initialize(PlayCallback onPlay, std::function<void()> onStarChest);
  void Show() override;
  void Hide() override;
  void Release();
  void UpdateUI();
  void SetActive(bool active);
  bool GetActive() const;

  void OnClickLevelStart();
  void PlayStageClearRewardDirect(int32_t gold, int32_t stars, std::function<void()> end);
  void HideStarChestParticle();
  void UpdateStarChestUI();
  bool IsKitchenEditMode() const;
  void UpdateKitchenUITouchScale();
  // The kitchen button opens the kitchen's edit mode in place of the Play buttons; its close
  // button brings them back.
  void OnClickKitchenShow();
  // The close button also raises the kitchen-exit tutorial trigger; CloseKitchen alone does not.
  void OnClickKitchenClose();
  void CloseKitchen();
  // The kitchen's own Play: the kitchen closes, and Play follows after a short locked wait.
  void StartLevelFromKitchen();
  // The character's last line after a purchase, shown in its balloon.
  void ShowKitchenBalloon(const std::string& text);
  const std::string& KitchenTalkText() const { return m_KitchenTalk; }
  void EnterDailyPuzzle();

  // What the screen shows.
  StartButton ShownStartButton() const { return m_Shown; }
  const std::string& LevelLabelText() const;
  int32_t ShownStarCount() const { return m_ShownStars; }
  bool IsDirectPlaying() const { return m_DirectPlaying; }

  float m_LevelEnterKitchenDelayTime = 1.0f;
  float m_ClearRewardParticleHideTime = 2.0f;
  // The Play buttons' x beside the kitchen button (the file's "Home" component) and in the middle
  // (where the file places them).
  float m_StatgeStartButtonLeftPosOffsetX = 0.0f;
  float m_StageStartMiddleX = 0.0f;
  engine::Ref<engine::Panel> m_LevelStartButtonPalen;
  engine::Ref<engine::GameObject> m_ClearRewardStartTransform;
  engine::Ref<engine::GameObject> m_ClearRewdrdParticleSystem;
  engine::Ref<engine::GameObject> m_StageStartTransform;
  engine::Ref<engine::GameObject> m_NormalStageStartButton;
  engine::Ref<engine::GameObject> m_HardStageStartButton;
  engine::Ref<engine::GameObject> m_InfiniteStageStartButton;
  std::array<engine::Ref<engine::Label>, 3> m_StageLevelLabelList;
  engine::Ref<BFUIFieldStarChest> m_StarChest;
  engine::Ref<BFUIFieldMainUI_LeftBar> m_LeftBar;
  engine::Ref<engine::GameObject> m_SampleModelSprite;
  engine::Ref<BFKitchenUI> m_KitchenUI;
  engine::Ref<BFUIFieldKitchenShowButton> m_KitchenShowButton;
  engine::Ref<BFUIFieldKitchenChatacterBalloon> m_KitchenBalloon;
  engine::Ref<engine::GameObject> m_KitchenCloseButton;

 protected:
  void Awake() override;
  void OnDestroy() override;
  VELMIRA_REFS(m_LevelStartButtonPalen, m_ClearRewardStartTransform, m_ClearRewdrdParticleSystem, m_StageStartTransform,
               m_NormalStageStartButton, m_HardStageStartButton, m_InfiniteStageStartButton, m_StageLevelLabelList,
               m_StarChest, m_LeftBar, m_SampleModelSprite, m_KitchenUI, m_KitchenShowButton, m_KitchenBalloon,
               m_KitchenCloseButton);

 private:
  void RefreshStageLevel();
  void SelectStartButton();
  void SetStarCount(int32_t stars);
  engine::Routine RewardDirectRoutine(int32_t gold, int32_t stars, std::function<void()> end);
  engine::Routine DelayedLevelEnter();
  void OnStarArrived();

  PlayCallback m_OnPlay;
  std::function<void()> m_OnStarChest;
  StartButton m_Shown = StartButton::None;
  int32_t m_ShownStars = 0;
  void ShowKitchenButtons();

  std::string m_KitchenTalk;
  bool m_DirectPlaying = false;
  bool m_Bound = false;
};
