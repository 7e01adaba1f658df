#pragma once
// The item icon with its count that result popups show, and the popups that tell the player
// what was just received: one item with its name and description, or a titled list. Closing
// them sends received gold flying to the goods bar (and a mailed item to the lobby's mail).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/core/label_style.h"
#include "game/player/reward_entry.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BFUIRewardItemIcon : public engine::Cloneable<BFUIRewardItemIcon> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Common/UIRewardItemIcon";

  static constexpr const char* TemplateFile = "ui/popups/reward_item_icon.json";

  static BFUIRewardItemIcon* Create();
  // The icon's file as its template, and "RewardItemIcon" (binding the icon's widgets) for the
  // files that place icons themselves.
  static void RegisterTemplate();

  void Set(const std::string& atlas, const std::string& sprite, uint32_t itemUid, int32_t count, bool isMail);
  void SetCountText(int32_t count);
  void SetTimeText(int64_t seconds);
  // The icon's scale for its kind of item: a weapon's picture is drawn larger than the others'.
  void FitIcon(bool weapon);
  void SetParent(engine::Transform* parent);
  void Clear();
  uint32_t ItemUID() const { return m_ItemUID; }
  int32_t ItemCount() const { return m_ItemCount; }
  bool IsMailItem() const { return m_IsMail; }

  engine::Ref<engine::Sprite> m_IconSprite;
  engine::Ref<engine::Label> m_CountLabel;
  // From the file's "RewardItemIcon" component.
  float m_ItemScale = 1.0f;
  float m_WeaponScale = 1.0f;

 protected:
  VELMIRA_REFS(m_IconSprite, m_CountLabel);

 private:
  uint32_t m_ItemUID = 0;
  int32_t m_ItemCount = 0;
  bool m_IsMail = false;
};

class ItemGetResultPopupRequest : public BFPopupRequest {
 public:
  ItemGetResultPopupRequest() : BFPopupRequest(BFPopupType::ItemGetResult) {}
  RewardEntry Entry;
  bool PostRefreshHome = true;
};

class ItemListGetResultPopupRequest : public BFPopupRequest {
 public:
  ItemListGetResultPopupRequest() : BFPopupRequest(BFPopupType::ItemListGetResult) {}
  std::string Title;
  std::vector<RewardEntry> Entries;
};

namespace BFRewardFlights {
// Where the lobby's mail button is while the lobby's frame shows; nothing otherwise. The lobby's
// frame hands it down when it wakes; without one no icon flies to the mail.
using MailButtonQuery = std::function<std::optional<engine::Vector3>()>;
void SetMailButtonQuery(MailButtonQuery query);
// A mailed item's icon flies to the lobby's mail button, only while the lobby's frame shows;
// false when it does not fly.
bool FlyToMailButton(uint32_t itemUid, engine::Vector3 from);
}  // namespace BFRewardFlights

class BFPopup_ItemGetResult : public BFPopupClass<BFPopup_ItemGetResult> {
 public:
  static constexpr float GoldFlightSeconds = 1.9f;
  BFUIRewardItemIcon* Icon() const { return m_Icon.Get(); }

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override;

 private:
  engine::Ref<BFUIRewardItemIcon> m_Icon;
  engine::Ref<engine::Label> m_ItemNameLabel;
  engine::Ref<engine::Label> m_ItemDescLabel;
  BFLabelStyle m_InitialCountStyle;
  std::shared_ptr<ItemGetResultPopupRequest> m_Request;
};

class BFPopup_ItemListGetResult : public BFPopupClass<BFPopup_ItemListGetResult> {
 public:
  const std::vector<engine::Ref<BFUIRewardItemIcon>>& Icons() const { return m_RewardItemIconList; }

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnBackKey() override;
  void OnHide() override;

 private:
  std::vector<engine::Ref<BFUIRewardItemIcon>> m_RewardItemIconList;
  engine::Ref<engine::Label> m_ItemNameLabel;
  engine::Ref<engine::Label> m_ItemDescLabel;
  std::shared_ptr<ItemListGetResultPopupRequest> m_Request;
};
