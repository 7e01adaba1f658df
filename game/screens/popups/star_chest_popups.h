#pragma once
// The star chests' popups: what the chests' ticket rewards add up to (a panel the star-ticket
// offer hosts), and the announcement that a star-chest season ended.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/screens/popups/popup_object.h"

namespace engine {
class Label;
}  // namespace engine

// The ticket rewards of every star chest of the season, summed by kind.
struct BFStarChestTicketRewards {
  int64_t HeartSeconds = 0;
  int32_t Gold = 0;
  int32_t Consume = 0;
  int32_t Booster = 0;
  int32_t ContinueTicket = 0;
  int32_t HeartMax = 0;
  // The raised heart maximum's period of the star-ticket offer; none without an event item.
  std::optional<int64_t> MaxUpSeconds;
};

class BFUIStarChestTicketRewardUI : public engine::Cloneable<BFUIStarChestTicketRewardUI> {
 public:
  static constexpr uint32_t MaxUpDaysTextId = 650498;
  static constexpr const char* TemplateFile = "ui/popups/star_chest_ticket_rewards.json";
  // From the chest, reward-drop, item, contents and shop tables; a missing table adds nothing.
  static BFStarChestTicketRewards Sum();
  // The panel's rows (the file's) under `parent` from its top down, each an icon and its value
  // label; nullptr when the file is broken.
  static BFUIStarChestTicketRewardUI* Build(engine::GameObject& parent);
  // "StarChestTicketRewards": the panel on the object holding the file's rows, for the files
  // that place them with "use".
  static void RegisterComponent();

  void UpdateUIState();

  engine::Ref<engine::Label> m_HeartTimeLabel;
  engine::Ref<engine::Label> m_GoldLabel;
  engine::Ref<engine::Label> m_ConsumeLabel;
  engine::Ref<engine::Label> m_BoosterLabel;
  engine::Ref<engine::Label> m_ContinueTicketLabel;
  engine::Ref<engine::Label> m_HeartMaxUpCountLabel;
  engine::Ref<engine::Label> m_MaxUpTimeLabel;

 protected:
  VELMIRA_REFS(m_HeartTimeLabel, m_GoldLabel, m_ConsumeLabel, m_BoosterLabel, m_ContinueTicketLabel,
               m_HeartMaxUpCountLabel, m_MaxUpTimeLabel);
};

class StarChestSeasonCompletePopupRequest : public BFPopupRequest {
 public:
  StarChestSeasonCompletePopupRequest() : BFPopupRequest(BFPopupType::StarChestSeasonComplete) {}
};

class BFPopup_StarChestSeasonComplete : public BFPopupClass<BFPopup_StarChestSeasonComplete> {
 public:
  static constexpr uint32_t TitleTextId = 734010;
  static constexpr uint32_t BodyTextId = 734011;
  static constexpr uint32_t OkTextId = 734009;
  static void RegisterTemplate();
  // Either answer runs the end action.
  static bool Open(std::function<void()> end);

 protected:
  bool OnInitialize() override { return true; }
  bool CanShow(const std::shared_ptr<BFPopupRequest>& request) override;
  bool OnShow(const std::shared_ptr<BFPopupRequest>& request) override;
};
