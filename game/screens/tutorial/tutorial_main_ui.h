#pragma once
// The screen layer that shows a tutorial step over the lobby or the stage: a full-screen input
// locker, a dark mask with a hole (the indicator) whose four sides block touches, the operator
// with a typed speech balloon or a plain text box, the step's extra objects and a skip button.
// A focus object under the indicator is lifted above the mask for the step.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/screens/tutorial/tutorial_overlay.h"

namespace engine {
class Label;
class Panel;
class Sprite;
class Transform;
class BoxCollider;
}  // namespace engine

class BFTutorialFocusObject;
class BFTutorialOperatorDialogStringAnimation;
class BFTutorialSequenceData;
class BFTutorialSequenceIndicatorData;
class BFTutorialSequenceOperatorData;
enum class TutorialIndicatorShape : int32_t;
enum class TutorialOperatorDisappearType : int32_t;

// The text box's fit, from the overlay's template (component "TutorialTextBox" on its
// background): the background is at least `m_MinHeight` tall and reaches `m_DefaultTopAnchor`
// (plus the step's BGTopSpace) above the printed text.
class BFTutorialTextBoxFit final : public engine::Cloneable<BFTutorialTextBoxFit> {
 public:
  int32_t m_MinHeight = 120;
  int32_t m_DefaultTopAnchor = 45;
};

class BFTutorialMainUI final : public engine::Cloneable<BFTutorialMainUI> {
 public:
  static constexpr const char* OperatorLockKey = "TutorialOperator";
  static constexpr float AppearWait = 1.0f;
  static constexpr float DisappearWait = 1.0f;
  static constexpr float FocusWait = 1.0f;
  static constexpr float UnFocusWait = 1.0f;
  static constexpr float SkipButtonDelay = 3.0f;
  // Added to the depth of each panel of a lifted focus object.
  static constexpr int RaisedDepthStep = 90;
  // The overlay's own panel, above the screens it covers.
  static constexpr int PanelDepth = 400;
  static constexpr const char* AtlasPath = "Atlas/Tutorial/Tutorial";

  static constexpr const char* TemplatePath = "Prefab/UI/Tutorial/UITutorialMain";
  // A step object: a talk balloon that types its text once shown.
  static constexpr const char* TalkBalloonTemplatePath = "Prefab/UI/Tutorial/TutorialTalkBalloon";

  // The overlay's tree; Create registers it when nobody has.
  static void RegisterTemplate();
  // Made under `parent` (reset local transform), hidden, locker off; null when it cannot be made.
  static BFTutorialMainUI* Create(engine::Transform* parent);
  // Mask textures by shape; none for Target (the hole has the focus object's shape).
  static std::string_view MaskTexturePath(TutorialIndicatorShape shape);

  void SetEventHandler(std::function<void()> onOperator, std::function<void()> onSkip);
  void ClearEventHandler();
  void SetActive(bool active);
  bool GetActive() const;
  void SetActiveLocker(bool active);
  void SetActiveTutorialSkipBtn(bool active);
  void SetActiveDialogEndAlarmObject(bool active);
  void SetActiveDialogStringGroup(bool active);

  void OnClickSkipTutorial();
  void OnClickEnter();
  void ProcessBackButton() { HandleOperatorClick(); }

  bool StartSequence(const BFTutorialSequenceData& row, bool isFirst, bool isLast);
  void EndSequence();
  bool PlayOperatorDisappearAnim();
  void DelayOperatorDisAppear(std::function<void()> endAction);
  void DeactiveIndiatorAndStoryObject();
  void DelayHideIndicator(float seconds);
  void DelayDeActive(float seconds);
  void DestroyPrefabObjects();
  void ClearOperatorDisappearType();
  void DeactiveObjectAll();

  // What tests and the game look at.
  engine::GameObject* Root() const { return m_RootObject.Get(); }
  engine::GameObject* Locker() const { return m_LockObject.Get(); }
  engine::GameObject* Indicator() const { return m_IndicatorObject.Get(); }
  engine::Transform* IndicatorTransform() const;
  engine::Transform* Collider(int side) const;  // 0 left, 1 top, 2 right, 3 bottom
  engine::Panel* IndicatorPanel() const { return m_IndicatorPanel.Get(); }
  engine::GameObject* OperatorObject() const { return m_OperatorObject.Get(); }
  engine::GameObject* TextBox() const { return m_TextBoxGroup.Get(); }
  engine::Label* TextBoxLabel() const { return m_TextBoxLabel.Get(); }
  engine::GameObject* DialogGroup() const { return m_OperoatorDialogGroup.Get(); }
  BFTutorialOperatorDialogStringAnimation* DialogString() const { return m_DialogStringAnimation.Get(); }
  engine::GameObject* DialogEndAlarm() const { return m_DialogEndAlarmObject.Get(); }
  engine::GameObject* SkipButton() const { return m_TutorialSkipBtn.Get(); }
  engine::Transform* PrefabListParent() const;
  BFTutorialFocusObject* RaisedFocusObject() const;
  bool IsOperatorColliderName(std::string_view name) const;

  void Update() override;
  void OnDestroy() override;

 private:
  struct PanelDepthRecord {
    engine::Ref<engine::Panel> Panel;
    bool UseSortingOrder = false;
    int32_t SortingOrder = 0;
    int32_t Depth = 0;
  };

  // Binds the parts of the tree the template made.
  void Build();
  void SpawnStepObjects();
  void UpdatePrefabListPosition();
  void UpdateOperatorUI(const BFTutorialSequenceOperatorData* data);
  void UpdateIndicatorUI(const BFTutorialSequenceIndicatorData* data);
  void PlaceIndicatorAt(engine::Vector3 world, const BFTutorialSequenceIndicatorData& data);
  void PlaceIndicatorColliders(const BFTutorialSequenceIndicatorData& data);
  void RaiseFocusObject(BFTutorialFocusObject& focus);
  void ReturnIndicatorFocusPanelObject();
  void StartDialog();
  void HandleOperatorClick();
  void CloseOperatorDialog();
  void ForceAssignOperatorText();
  void PlayIndicatorLocker(float from, float to, float seconds);
  engine::Routine OperatorAppear(float wait);
  engine::Routine OperatorDisappear(float wait, std::function<void()> endAction);
  engine::Routine HideIndicatorAfter(float seconds);
  engine::Routine DeActiveAfter(float seconds);

  engine::Ref<engine::GameObject> m_RootObject;
  engine::Ref<engine::GameObject> m_LockObject;
  engine::Ref<engine::GameObject> m_PrefabParent;
  engine::Ref<engine::GameObject> m_PrefabListParent;
  engine::Ref<engine::GameObject> m_FocusPanelObject;
  engine::Ref<engine::GameObject> m_IndicatorObject;
  engine::Ref<engine::GameObject> m_IndicatorParent;
  engine::Ref<engine::GameObject> m_IndicatorTransform;
  engine::Ref<engine::Panel> m_IndicatorPanel;
  engine::Ref<engine::Sprite> m_IndicatorFrame;
  engine::Ref<engine::GameObject> m_Colliders[4];
  engine::Ref<engine::GameObject> m_OperatorObject;
  engine::Ref<engine::GameObject> m_OperatorParent;
  engine::Ref<engine::GameObject> m_OperatorCollider;
  engine::Ref<engine::GameObject> m_OperatorColliderBG;
  engine::Ref<engine::GameObject> m_OperoatorDialogGroup;
  engine::Ref<BFTutorialOperatorDialogStringAnimation> m_DialogStringAnimation;
  engine::Ref<engine::GameObject> m_TextBoxGroup;
  engine::Ref<engine::GameObject> m_TextBoxGroupParent[4];
  engine::Ref<engine::Label> m_TextBoxLabel;
  engine::Ref<engine::Sprite> m_TextBoxBG;
  int32_t m_TextBoxDefaultTopAnchor = 45;
  int32_t m_TextBoxMinHeight = 120;
  engine::Ref<engine::GameObject> m_TextOperatorCollider;
  engine::Ref<engine::GameObject> m_TextOperatorColliderBG;
  engine::Ref<engine::GameObject> m_DialogEndAlarmObject;
  engine::Ref<engine::GameObject> m_TutorialSkipBtn;

  TutorialOperatorDisappearType m_DisappearType{};
  bool m_SkipPending = false;
  float m_SkipLeft = 0.0f;
  float m_ForceShowLeft = 0.0f;
  std::function<void()> m_OnOperator;
  std::function<void()> m_OnSkip;
  std::shared_ptr<BFTutorialSequenceData> m_Row;
  engine::Ref<BFTutorialFocusObject> m_RaisedFocus;
  std::vector<engine::Ref<BFTutorialFocusObject>> m_RaisedStack;
  std::vector<PanelDepthRecord> m_PanelRecords;
  // The indicator's fade: the panel's alpha runs from `from` to `to`.
  float m_FadeFrom = 1.0f;
  float m_FadeTo = 1.0f;
  float m_FadeSeconds = 0.0f;
  float m_FadeElapsed = 0.0f;
  bool m_HoldsOperatorLock = false;
};

// The manager's view of the overlay.
class BFTutorialMainUIOverlay final : public IBFTutorialOverlay {
 public:
  explicit BFTutorialMainUIOverlay(BFTutorialMainUI* ui) : m_UI(ui) {}
  ~BFTutorialMainUIOverlay() override;

  BFTutorialMainUI* UI() const { return m_UI.Get(); }

  void SetActive(bool active) override;
  bool IsActive() const override;
  void SetLocker(bool on) override;
  void DeactiveObjectAll() override;
  void StartSequence(const BFTutorialSequenceData& step, bool isFirst, bool isLast) override;
  void EndSequence() override;
  void HideIndicator(float seconds) override;
  void ClearStepVisuals() override;
  void ProcessBackButton() override;
  bool PlayOperatorDisappear(std::function<void()> done) override;
  void ClearOperatorDisappear() override;
  void DelayDeActive(float seconds) override;
  bool IsOperatorCollider(std::string_view objectName) const override;
  void SetHandlers(std::function<void()> onOperatorClick, std::function<void()> onSkip) override;
  void ClearHandlers() override;

  // Makes the overlay under the UI root's tutorial layer.
  static BFTutorialOverlayFactory Factory();

 private:
  engine::Ref<BFTutorialMainUI> m_UI;
};
