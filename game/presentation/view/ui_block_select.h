#pragma once
// The board overlays the input phase drives: the block-select overlay with its cancel buttons,
// the group that lifts chosen parts of a panel above a dimming overlay, the pulsing marker on
// the selected block and the possible-swap marker.
#include "engine/core/game_object.h"

#include <functional>
#include <vector>

namespace engine {
class Label;
class Panel;
class TweenAlpha;
}  // namespace engine

// Drawn on a panel of its own over the board's panels: a strip with the label and a cancel
// button for the skill and one for the booster, both answering the cancel command. The in-game
// screen's file places one (using this file); Create makes a stand-alone copy.
class BFUIBlockSelectInfo : public engine::Cloneable<BFUIBlockSelectInfo> {
 public:
  static constexpr const char* TemplateFile = "ui/board/block_select_info.json";
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/BlockSelectInfo";
  static void RegisterTemplate();
  static BFUIBlockSelectInfo* Create(engine::Transform* parent);
  // Makes a tree built from the file an overlay (switched off); null, logged, when a part is
  // missing.
  static BFUIBlockSelectInfo* Bind(engine::GameObject& root);

  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  void SetActiveBlockSelectPanelGroup(bool active);
  void SetActiveSkillCancelBtn(bool active);
  void SetActiveItemCancelBtn(bool active);
  void SetSelectCancelBtnPosition(engine::Vector3 world);
  // The receiver of the cancel command; an empty one makes the buttons do nothing.
  void SetInputController(std::function<void()> cancelSelectBlockMode) { m_Cancel = std::move(cancelSelectBlockMode); }
  void OnClickCancelSelectBlockMode();
  engine::GameObject* SkillCancelBtn() const { return m_SkillCancelBtn.Get(); }
  engine::GameObject* ItemCancelBtn() const { return m_ItemCancelBtn.Get(); }
  engine::GameObject* BlockSelectPanel() const { return m_BlockSelectPanel.Get(); }
  engine::Label* SelectBlockModeLabel() const { return m_SelectBlockModeLabel.Get(); }

 protected:
  // The buttons answer the live copy, never the template they were copied from.
  void Awake() override;
  void OnDestroy() override { m_Cancel = nullptr; }
  VELMIRA_REFS(m_SelectBlockModeLabel, m_SkillCancelBtn, m_ItemCancelBtn, m_BlockSelectPanel);

 private:
  bool m_Listening = false;
  engine::Ref<engine::Label> m_SelectBlockModeLabel;
  engine::Ref<engine::GameObject> m_SkillCancelBtn;
  engine::Ref<engine::GameObject> m_ItemCancelBtn;
  engine::Ref<engine::GameObject> m_BlockSelectPanel;
  std::function<void()> m_Cancel;
};

class BFUIBlockSelectModeObject : public engine::Cloneable<BFUIBlockSelectModeObject> {
 public:
  bool UseSelectModeFlag() const { return m_UseSelectMode; }
  void SetUserSelectModeFlag(bool on) { m_UseSelectMode = on; }
  void SetParent(engine::Transform* parent);
  void ReturnToParent();
  void SetPanelDepth(int32_t depth);
  void MarkParentAsChanged();

 protected:
  void Awake() override { ReadHome(); }

 private:
  void ReadHome();
  bool m_UseSelectMode = true;
  engine::Ref<engine::GameObject> m_HomeParent;
  int32_t m_HomePanelDepth = -1;
  bool m_HomeRead = false;
};

class BFUIBlockSelectModeGroup : public engine::Cloneable<BFUIBlockSelectModeGroup> {
 public:
  // The raised panel the members are lifted under.
  void SetParentTransform(engine::Transform* parent);
  void AddMember(BFUIBlockSelectModeObject* member) { m_SelectBlockModeObjectList.emplace_back(member); }
  void SetActive(bool on);

 private:
  engine::Ref<engine::GameObject> m_ParentTransform;
  std::vector<engine::Ref<BFUIBlockSelectModeObject>> m_SelectBlockModeObjectList;
  int32_t m_ParentPanelDepth = 0;
};

// A marker that pulses while it is shown: the focus on the selected block, or a swap hint.
class BFUIIngameFocusBlock : public engine::Cloneable<BFUIIngameFocusBlock> {
 public:
  static constexpr const char* TemplateFile = "ui/board/focus_block.json";
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/FocusBlock";
  static void RegisterTemplate();
  static BFUIIngameFocusBlock* Create(engine::Transform* parent);
  void PlayDirect(engine::Vector3 world);
  void StopDirect();
  void SetActive(bool active) { GetGameObject()->SetActive(active); }
  // The pulse's playback factor; 0 right after a restart.
  float PulseFactor() const;
  bool IsPulsing() const;

 protected:
  VELMIRA_REFS(m_twSelectedBlockAlpha, m_PositionTransform);

 private:
  engine::Ref<engine::TweenAlpha> m_twSelectedBlockAlpha;
  engine::Ref<engine::GameObject> m_PositionTransform;
};

class BFUIPossibleSwapEffect : public engine::Cloneable<BFUIPossibleSwapEffect> {
 public:
  static BFUIPossibleSwapEffect* Create(engine::Transform* parent);
  void SetParent(engine::Transform* parent);
  void SetWorldPosition(engine::Vector3 world) { GetTransform()->SetPosition(world); }
  // Showing restarts the pulse, even when already shown.
  void SetActive(bool active);
  BFUIIngameFocusBlock* Marker() const { return m_Marker.Get(); }

 private:
  engine::Ref<BFUIIngameFocusBlock> m_Marker;
};
