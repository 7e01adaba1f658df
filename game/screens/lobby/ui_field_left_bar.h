#pragma once
// The column of shortcut buttons at the Home tab's left edge: roulette, quest, daily reward,
// daily puzzle, more games and the one-time offer. Each is a small component of its own kind; the bar owns
// them, lays them out in a grid and checks every frame whether the roulette and quest buttons
// show.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class Grid;
class Label;
class Sprite;
}  // namespace engine

class BFFieldMainUI_LeftBarObject : public engine::Component {
 public:
  void SetActive(bool active);
  bool IsActive() const;
  bool Initialize();
  void Release();
  void Show();
  void Hide();
  void UpdateUI();
  // Acts whether or not the object is initialised.
  void OnClickEnter() { OnEnter(); }
  bool IsInitialized() const { return m_Initialized; }
  // The menu-open alarm: no kind asks for one yet, so none ever shows.
  void ShowMenuAlarm();
  bool IsPossibleShowMenUOpenAlarm() const { return CanShowMenuOpenAlarm(); }

 protected:
  virtual bool OnInitialize() = 0;
  virtual void OnRelease() = 0;
  virtual void OnShow() = 0;
  virtual void OnHide() = 0;
  virtual void OnUpdateUI() = 0;
  virtual void OnEnter() = 0;
  virtual void OnShowMenuAlarm();
  virtual bool CanShowMenuOpenAlarm() const { return false; }
  // Binds the object's button to OnClickEnter once.
  void BindButton();

 private:
  bool m_Initialized = false;
  bool m_Bound = false;
};

class BFFieldMainUI_LeftBarObjectDailyPuzzle
    : public engine::Cloneable<BFFieldMainUI_LeftBarObjectDailyPuzzle, BFFieldMainUI_LeftBarObject> {
 public:
  // Opens the daily stage; nothing while the button is hidden.
  void EnterDailyPuzzle();
  engine::Ref<engine::GameObject> m_RootObject;

 protected:
  void Awake() override { BindButton(); }
  VELMIRA_REFS(m_RootObject);
  bool OnInitialize() override { return true; }
  void OnRelease() override {}
  void OnShow() override;
  void OnHide() override {}
  void OnUpdateUI() override { OnShow(); }
  void OnEnter() override { EnterDailyPuzzle(); }
};

class BFFieldMainUI_LeftBarObjectDailyReward
    : public engine::Cloneable<BFFieldMainUI_LeftBarObjectDailyReward, BFFieldMainUI_LeftBarObject> {
 public:
  // The day the view-only popup opens on: (index + accepted) modulo the table's rows, never
  // below 0; with an empty table the sum itself.
  static int32_t ViewDay(int32_t index, bool accepted, int32_t rows);

 protected:
  void Awake() override { BindButton(); }
  bool OnInitialize() override { return true; }
  void OnRelease() override {}
  void OnShow() override {}
  void OnHide() override {}
  void OnUpdateUI() override;
  void OnEnter() override;
};

class BFFieldMainUI_LeftBarObjectQuest
    : public engine::Cloneable<BFFieldMainUI_LeftBarObjectQuest, BFFieldMainUI_LeftBarObject> {
 public:
  static constexpr float GuideRepeatSeconds = 0.1f;
  void UpdateUIState();
  void UpdateGuideIcon();
  void StopInvoke();
  // True only when the root's state changed.
  bool SetActiveRootObject(bool active);
  bool GetActiveRootObject() const;

  engine::Ref<engine::GameObject> m_RootObject;
  engine::Ref<engine::GameObject> m_GetRewardButtonGroup;

 protected:
  void Awake() override { BindButton(); }
  void OnEnable() override;
  void OnDestroy() override { StopInvoke(); }
  VELMIRA_REFS(m_RootObject, m_GetRewardButtonGroup);
  bool OnInitialize() override { return true; }
  void OnRelease() override {}
  void OnShow() override { UpdateUIState(); }
  void OnHide() override {}
  void OnUpdateUI() override { UpdateUIState(); }
  void OnEnter() override;

 private:
  engine::RoutineHandle m_Repeat;
};

class BFFieldMainUI_LeftBarRoulette
    : public engine::Cloneable<BFFieldMainUI_LeftBarRoulette, BFFieldMainUI_LeftBarObject> {
 public:
  static constexpr float CountdownRepeatSeconds = 0.1f;
  void UpdateTime();
  void UpdateInvoke();
  void StopInvoke();
  bool SetActiveRootObject(bool active);
  bool GetActiveRootObject() const;

  engine::Ref<engine::GameObject> m_RootObject;
  engine::Ref<engine::Label> m_Label;
  engine::Ref<engine::GameObject> m_FreeGroup;
  std::vector<engine::Ref<engine::Sprite>> m_RouletteSpriteList;

 protected:
  void Awake() override { BindButton(); }
  void OnDestroy() override { StopInvoke(); }
  VELMIRA_REFS(m_RootObject, m_Label, m_FreeGroup, m_RouletteSpriteList);
  bool OnInitialize() override { return true; }
  void OnRelease() override { StopInvoke(); }
  void OnShow() override;
  void OnHide() override { StopInvoke(); }
  void OnUpdateUI() override {}
  void OnEnter() override;

 private:
  engine::RoutineHandle m_Repeat;
};

class BFFieldMainUI_LeftBarStartBundleBuy
    : public engine::Cloneable<BFFieldMainUI_LeftBarStartBundleBuy, BFFieldMainUI_LeftBarObject> {
 public:
  void UpdatePosition(bool top);
  engine::Ref<engine::GameObject> m_BundleItemObj;
  engine::Ref<engine::GameObject> m_TopParent;
  engine::Ref<engine::GameObject> m_BottomParent;

 protected:
  void Awake() override { BindButton(); }
  VELMIRA_REFS(m_BundleItemObj, m_TopParent, m_BottomParent);
  bool OnInitialize() override { return true; }
  void OnRelease() override {}
  void OnShow() override;
  void OnHide() override {}
  void OnUpdateUI() override {}
  void OnEnter() override;
};

// Offline it says so with a toast; online nothing in this game acts on the tap.
class BFFieldMainUI_LeftBarObjectMoreGame
    : public engine::Cloneable<BFFieldMainUI_LeftBarObjectMoreGame, BFFieldMainUI_LeftBarObject> {
 protected:
  void Awake() override { BindButton(); }
  bool OnInitialize() override { return true; }
  void OnRelease() override {}
  void OnShow() override { SetActive(true); }
  void OnHide() override {}
  void OnUpdateUI() override {}
  void OnEnter() override;
};

class BFUIFieldMainUI_LeftBar : public engine::Cloneable<BFUIFieldMainUI_LeftBar> {
 public:
  // Binds the bar built under `object` from its file (part of the Home screen's template).
  static BFUIFieldMainUI_LeftBar* Bind(engine::GameObject& object, std::string_view file);

  void Initialize();
  void Refresh();
  void ShowUI();
  void UpdateAllUI();
  void RepositionGrid();
  void UpdateBundlePosition();
  void ShowMenuOpenAlarm();
  bool IsPossibleMenuOpenAlarm() const;
  void Release();
  // How often the grid was laid out (it is laid out again only when a button comes or goes).
  int RepositionCount() const { return m_RepositionCount; }

  engine::Ref<BFFieldMainUI_LeftBarRoulette> m_LeftBarRoulette;
  engine::Ref<BFFieldMainUI_LeftBarObjectQuest> m_LeftBarQuest;
  engine::Ref<BFFieldMainUI_LeftBarObjectDailyReward> m_LeftBarDailyReward;
  engine::Ref<BFFieldMainUI_LeftBarObjectDailyPuzzle> m_DailyPuzzle;
  engine::Ref<BFFieldMainUI_LeftBarStartBundleBuy> m_BundleBuy;
  engine::Ref<BFFieldMainUI_LeftBarObjectMoreGame> m_MoreGame;
  std::vector<engine::Ref<BFFieldMainUI_LeftBarObject>> m_LeftBarObjectContainer;
  engine::Ref<engine::Grid> m_Grid;

 protected:
  void Update() override;
  VELMIRA_REFS(m_LeftBarRoulette, m_LeftBarQuest, m_LeftBarDailyReward, m_DailyPuzzle, m_BundleBuy, m_MoreGame,
               m_LeftBarObjectContainer, m_Grid);

 private:
  bool m_Initialized = false;
  int m_RepositionCount = 0;
};
