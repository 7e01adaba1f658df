#pragma once
// Explains one weapon: its character, the block colour and count that charge its skill, the
// description, and for a weapon not owned its gold price (with the price before a sale) and a
// buy button. The stage-enter popup opens it with the buy offer, the stage without.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class WeaponInfoPopupRequest : public BFPopupRequest {
 public:
  WeaponInfoPopupRequest() : BFPopupRequest(BFPopupType::WeaponInfo) {}
  bool ShowBuy = true;
  uint32_t WeaponUID = 0;
};

// The information panel of the popup.
class BFPopup_WeaponInfoWeaponItemInfo : public engine::Cloneable<BFPopup_WeaponInfoWeaponItemInfo> {
 public:
  // From the file's "WeaponInfoPanel" component.
  float m_AvailableOffsetY = 0.0f;
  float m_NotAvailableOffsetY = 0.0f;
  // Moved up or down by the offer shown below it.
  engine::Ref<engine::GameObject> m_OffsetObject;
  engine::Ref<engine::Sprite> m_ModelSprite;
  engine::Ref<engine::Sprite> m_CollectTypeSprite;
  engine::Ref<engine::Label> m_CollectCountLabel;
  engine::Ref<engine::Label> m_DescriptionLabel;
  engine::Ref<engine::Label> m_CharacterNameLabel;
  engine::Ref<engine::GameObject> m_PieceGroup;
  engine::Ref<engine::Label> m_PriceLabel;
  engine::Ref<engine::Label> m_PriceLabelForSale;
  engine::Ref<engine::Label> m_OriginalPriceLabel;
  engine::Ref<engine::GameObject> m_ExistGroup;
  engine::Ref<engine::GameObject> m_NotExistGroup;
  engine::Ref<engine::GameObject> m_SaleGroup;

  void Bind();
  void Setting(uint32_t weaponUid, bool showBuy);
  void OnClickBuyWeaponPiece();
  uint32_t WeaponID() const { return m_WeaponID; }
  const std::string& CharcaterName() const { return m_CharacterName; }
  int32_t GetOriginalPrice() const;
  int32_t GetBuyPrice() const;

 protected:
  VELMIRA_REFS(m_OffsetObject, m_ModelSprite, m_CollectTypeSprite, m_CollectCountLabel, m_DescriptionLabel,
               m_CharacterNameLabel, m_PieceGroup, m_PriceLabel, m_PriceLabelForSale, m_OriginalPriceLabel,
               m_ExistGroup, m_NotExistGroup, m_SaleGroup);

 private:
  void Refresh(bool showBuy);

  uint32_t m_WeaponID = 0;
  std::string m_CharacterName;
  bool m_Buying = false;
};

class BFPopup_WeaponInfo : public BFPopupClass<BFPopup_WeaponInfo> {
 public:
  engine::Ref<BFPopup_WeaponInfoWeaponItemInfo> m_WeaponItemList;

  // Opens the popup for the weapon with the buy offer; `done` runs on either answer. The
  // stage-enter popup's opener.
  static void Open(uint32_t weaponUid, std::function<void()> done);
  // Opens the popup for the weapon without the buy offer: the stage's weapon explanation (its
  // ShowWeaponInfo service).
  static void OpenInStage(uint32_t weaponUid);
  static void RegisterTemplate();
  void OnClickClose() { Close(false); }

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  VELMIRA_REFS(m_WeaponItemList);
};
