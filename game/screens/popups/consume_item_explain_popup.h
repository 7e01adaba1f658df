#pragma once
// The explanation of a consumable before its first use in a stage: its name, text and icon, a
// don't-show-again mark kept per consumable kind on the device, and a demonstration of its skill.
// Use confirms (the caller uses the item). The demonstration board is the stage screen's; it is
// reached through the hooks set from above, and without them the area stays empty.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
class Sprite;
class Transform;
}  // namespace engine

class ConsumeItemExplainPopupRequest : public BFPopupRequest {
 public:
  ConsumeItemExplainPopupRequest() : BFPopupRequest(BFPopupType::ConsumeItemExplain) {}
  uint32_t ItemUID = 0;
  // The caller's own index of the consumable (0 to 2); the popup does not read it.
  int32_t ItemIndex = 0;
  // Which don't-show-again record the consumable has (0, 1 or 2).
  int32_t ExplainKind = 0;
};

class BFPopup_ConsumeItemExplain : public BFPopupClass<BFPopup_ConsumeItemExplain> {
 public:
  static constexpr uint32_t UseTextId = 1314531;
  static constexpr uint32_t DontShowTextId = 1314532;

  struct Demonstration {
    // Builds the demonstration under `parent` for the skill and the consumable.
    std::function<void(engine::Transform* parent, uint32_t skillRefUid, uint32_t itemUid)> Setup;
    std::function<void()> Clear;
  };
  static void SetDemonstration(Demonstration demonstration);
  static void RegisterTemplate();

  void OnClickExecuteItem();
  void ToggleShowExplain();

  engine::Ref<engine::Label> m_TitleLabel;
  engine::Ref<engine::Label> m_ExplainLabel;
  engine::Ref<engine::Sprite> m_IconSptrite;
  engine::Ref<engine::GameObject> m_ToggleSprite;
  engine::Ref<engine::GameObject> m_IngameSkillExplain;

 protected:
  bool OnInitialize() override;
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
  void OnHide() override;
  VELMIRA_REFS(m_TitleLabel, m_ExplainLabel, m_IconSptrite, m_ToggleSprite, m_IngameSkillExplain);

 private:
  void RefreshToggle();
  std::shared_ptr<ConsumeItemExplainPopupRequest> m_Request;
  bool m_DemoRunning = false;
};
