#pragma once
// The Mail tab's screen: one row per reward mail of the mailbox (its icon, title, description,
// amount and time left) in a scrolled list, the no-mail label when there is none, and a tap on a
// row claims it through the tab's one-request claim. The list is a plain grid ordered by row name:
// one row view per listed mail, made when more are needed than ever before and reused afterwards
// (a cleared row is inactive and named "0"); none is destroyed until the view is.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/player/player_modules.h"
#include "game/screens/lobby/ui_field_contents_home.h"

namespace engine {
class Grid;
class Label;
class ScrollView;
class Sprite;
}  // namespace engine
class BFMailTab;

class BFUIFieldContents_MailItem : public engine::Cloneable<BFUIFieldContents_MailItem> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldContents_MailItem";
  static constexpr float RefreshSeconds = 0.1f;
  // The reward-drop mail's title; the usual id is taken by the language popup's title here.
  static constexpr uint32_t DropTitleTextId = 1316005;
  static constexpr uint32_t DropDescTextId = 652290;
  static constexpr uint32_t ItemTitleTextId = 504322;
  static constexpr uint32_t ItemDescTextId = 506626;
  static constexpr uint32_t DayUnitTextId = 635394;
  static constexpr uint32_t GetTextId = 1316006;

  using Click = std::function<void(int32_t mailId)>;

  static BFUIFieldContents_MailItem* Create();
  static void RegisterTemplate();

  void Initialize(const MailEntry& mail, Click onClick);
  void ClearData();
  void OnClickItem();
  void UpdateTimeLeft();
  bool IsTimeOver() const { return m_HasMail && m_Mail.IsExpired(); }
  int32_t ID() const { return m_MailId; }

  engine::Ref<engine::Sprite> SP_Thumbnail;
  engine::Ref<engine::Label> LB_Username;
  engine::Ref<engine::Label> LB_Desc;
  engine::Ref<engine::Label> LB_TimeLeft;
  engine::Ref<engine::Sprite> BT_Icon;
  engine::Ref<engine::Label> LB_Amount;

 protected:
  void Awake() override;
  void OnEnable() override { m_SinceRefresh = 0.0f; }
  void Update() override;
  void OnDestroy() override { m_OnClick = nullptr; }
  VELMIRA_REFS(SP_Thumbnail, LB_Username, LB_Desc, LB_TimeLeft, BT_Icon, LB_Amount);

 private:
  MailEntry m_Mail;
  bool m_HasMail = false;
  int32_t m_MailId = -1;
  Click m_OnClick;
  float m_SinceRefresh = 0.0f;
  bool m_Bound = false;
};

class BFUIFieldContents_Mail : public engine::Cloneable<BFUIFieldContents_Mail, BFUIFieldContents> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Field/New/UIFieldContents_Mail";
  static constexpr uint32_t NoMailTextId = 1316004;
  static constexpr uint32_t NoticeTitleTextId = 510722;
  static constexpr uint32_t InfiniteHeartsTextId = 641794;
  static constexpr uint32_t OverHeartMaxTextId = 512002;

  static BFUIFieldContents_Mail* Create();
  static void RegisterTemplates();

  // The tab's rows and claim; the controller owns both and destroys the view first.
  bool Initialize(BFMailTab& tab);
  void Show() override;
  void Hide() override;
  void Destroy();
  // The list again from the tab, in mailbox order; rows are named "MailItem_{0:D3}" by mailbox
  // position.
  void BuildMailList();
  void UpdateNoMail();
  void OnClickMail(int32_t mailId);

  // Every row view made so far, shown or not, in the order they were made.
  const std::vector<engine::Ref<BFUIFieldContents_MailItem>>& ItemViews() const { return m_ItemViews; }
  // The shown row of a mail, or null.
  BFUIFieldContents_MailItem* ItemView(int32_t mailId) const;
  // The rows shown.
  int32_t MailCount() const;

  engine::Ref<engine::GameObject> m_LoadingGroup;
  engine::Ref<engine::ScrollView> m_ItemListScrollView;
  engine::Ref<engine::Grid> m_ItemListGrid;
  engine::Ref<engine::GameObject> m_noMail;

 protected:
  VELMIRA_REFS(m_LoadingGroup, m_ItemListScrollView, m_ItemListGrid, m_noMail, m_ItemViews);

 private:
  // The first inactive row view, or a new one (dragging the list) added to the list.
  BFUIFieldContents_MailItem* GetFreeItemView();
  void RepositionList();

  BFMailTab* m_Tab = nullptr;
  std::vector<engine::Ref<BFUIFieldContents_MailItem>> m_ItemViews;
};
