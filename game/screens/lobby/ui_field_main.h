#pragma once
// The frame around the lobby's tabs: the bottom row of tab buttons, the strip that holds one
// content parent per tab and slides to the shown one, and the title bar naming the tab (with the
// season's stars and the star-ticket button on the Star tab). One for the whole program, kept
// under the UI root's field layer across lobby visits.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/util.h"
#include "game/toolkit/ui_animation_event.h"

namespace engine {
class Label;
class TweenPosition;
}  // namespace engine

class BFUIFieldMainButton : public engine::Cloneable<BFUIFieldMainButton> {
 public:
  static constexpr const char* FocusClip = "FieldButtonFocus";
  static constexpr const char* UnFocusClip = "FieldButtonUnFocus";

  void Focus();
  void UnFocus();
  // Each clip asked for, as "<clip>@<speed>": 1 animated, 100 instant (the clips come with art).
  void PlayFocusTween(bool animate);
  void PlayUnFocusTween(bool animate);
  void PlayPositionTween(engine::Vector3 from, engine::Vector3 to, float duration);
  void SetActiveNewIcon(bool active);
  bool IsFocus() const { return m_Focus; }

  bool m_Focus = false;
  FieldContentsType m_ContentsType = FieldContentsType::Home;
  engine::Ref<engine::GameObject> m_NewGuideGroup;
  engine::Ref<engine::TweenPosition> m_twPosition;
  std::vector<engine::Ref<engine::GameObject>> m_FocusObjectList;
  std::vector<engine::Ref<engine::GameObject>> m_UnFocusObjectList;
  std::vector<std::string> PlayedClips;

 protected:
  VELMIRA_REFS(m_NewGuideGroup, m_twPosition, m_FocusObjectList, m_UnFocusObjectList);
};

class BFUIFieldMain : public engine::Cloneable<BFUIFieldMain> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldMain";
  static constexpr float InstantMoveDuration = 0.001f;
  // The frame's panel, which the tab screens draw in: above the in-game screen's, below popups.
  static constexpr int PanelDepth = 5;
  static constexpr const char* TitleShowClip = "FieldContentsTitleShowAnimation";
  static constexpr const char* TitleHideClip = "FieldContentsTitleHideAnimation";
  static constexpr const char* TitleHideShowClip = "FieldContentsTitleHideShowAnimation";
  static constexpr const char* BottomShowClip = "FieldBottomButtonShow";
  static constexpr const char* BottomHideClip = "FieldBottomButtonHide";

  using TabCallback = std::function<void(FieldContentsType)>;

  static BFUIFieldMain* Create();
  static BFUIFieldMain* Get();
  static void FreeInstance();
  static void RegisterTemplate();
  // The title text id of a tab (0 for none).
  static uint32_t TitleTextId(FieldContentsType tab);

  bool Initialize(TabCallback onTab);
  void SetParent(engine::Transform* parent);
  void SetActive(bool active);
  void Release();

  // Null for a tab outside the container.
  engine::Transform* GetFieldContentsParent(FieldContentsType tab) const;
  engine::Vector3 GetMailButtonWorldPosition() const;

  void OnClickHome();
  void OnClickPiece();
  void OnClickShop();
  void OnClickMail();
  void OnClickRank();
  void OnClickSetting() {}
  void OnClickStarTicketActive();

  void PlayBottomButtonAnimation(bool show);
  void InitShow(FieldContentsType tab);
  void SetFieldContents(FieldContentsType previous, FieldContentsType tab);
  void UpdateStarRewardTitle();
  // The title clips' switch point: the title shows the remembered tab from here on.
  void OnTitleAnimationEvent();

  FieldContentsType TitleTab() const { return m_TitleTab; }
  // Every clip asked of the title and the bottom row, as "<clip>@<speed>".
  std::vector<std::string> PlayedClips;

  float m_ButtonMovePositionDuration = 0.2f;
  std::vector<engine::Ref<BFUIFieldMainButton>> m_FieldMainButtonList;
  engine::Ref<engine::GameObject> m_FieldMainMailButton;
  engine::Ref<engine::GameObject> m_FieldMainButtonParent;
  std::array<engine::Ref<engine::GameObject>, 5> m_ContentsUIParentContainer;
  std::array<engine::Ref<engine::Label>, 6> m_TitleLabels;
  engine::Ref<engine::GameObject> m_TitleGroup;
  engine::Ref<engine::GameObject> m_StarRewardTitleGroup;
  engine::Ref<engine::GameObject> m_NotStarRewardTitleGroup;
  engine::Ref<engine::Label> m_StarCountLabel;
  engine::Ref<engine::Label> m_StarCountLabel2;
  engine::Ref<engine::GameObject> m_StarTicketGetGroup;
  engine::Ref<engine::GameObject> m_StarTicketUIHasTicket;
  engine::Ref<engine::GameObject> m_StarTicketUINoneTicket;
  engine::Ref<engine::TweenPosition> m_twContentsUIPosition;
  engine::Ref<engine::GameObject> m_BottomButtonGroup;
  // Raised by the title clips at their switch point.
  engine::Ref<BFUIAnimationEvent> m_TitleAnimationEvent;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  VELMIRA_REFS(m_FieldMainButtonList, m_FieldMainMailButton, m_FieldMainButtonParent, m_ContentsUIParentContainer,
               m_TitleLabels, m_TitleGroup, m_StarRewardTitleGroup, m_NotStarRewardTitleGroup, m_StarCountLabel,
               m_StarCountLabel2, m_StarTicketGetGroup, m_StarTicketUIHasTicket, m_StarTicketUINoneTicket,
               m_twContentsUIPosition, m_BottomButtonGroup, m_TitleAnimationEvent);

 private:
  void SetButtonFocus(FieldContentsType tab, bool animate);
  void LayoutButtons(bool animate);
  void PlaceStrip(FieldContentsType tab, bool animate);
  void ChangeTitle(FieldContentsType previous, FieldContentsType tab);
  void ApplyTitle(FieldContentsType tab);
  void PlayClip(const char* clip, float speed);
  void UpdateNewMarkers();

  TabCallback m_OnTab;
  FieldContentsType m_TitleTab = FieldContentsType::MaxCount;
  bool m_Bound = false;
};
