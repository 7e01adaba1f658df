#include "game/screens/popups/star_chest_popups.h"

#include <fmt/format.h>

#include "engine/core/resources.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/toolkit/translated_label.h"

using namespace bf_widgets;

namespace {

const BFRewardDropAssign* AssignDrop(uint32_t uid) {
  const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
  const auto* row = drops ? drops->Datas.Find(uid) : nullptr;
  return row ? dynamic_cast<const BFRewardDropAssign*>(row->get()) : nullptr;
}

std::shared_ptr<BFItemData> ItemRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData>* row = items ? items->Datas.Find(uid) : nullptr;
  return row ? *row : nullptr;
}

std::string Times(int32_t n) { return fmt::format("x{0}", n); }

void BuildSeasonComplete(engine::GameObject& root) {
  root.AddComponent<BFPopup_StarChestSeasonComplete>();
  Layer(root, BFPopupTemplates::PopupDepth);
  Blocker(root, 0);
  engine::GameObject* window = Child(root, "Window");
  AddSprite(*window, "panel_frame", 560, 440, 1, true);
  SpriteChild(*window, "Chest", "rboxp_01", 160, 110, 2, {0, 60, 0})->SetAtlas("Atlas/UI/ChestReward");
  Translated(LabelChild(*window, "Title", "", 36, 3, {0, 170, 0}, engine::Color(1.0f, 0.9f, 0.55f, 1)),
             BFPopup_StarChestSeasonComplete::TitleTextId);
  Translated(LabelChild(*window, "Body", "", 26, 3, {0, -50, 0}), BFPopup_StarChestSeasonComplete::BodyTextId);
  TranslatedCaption(PopupButton(*window, "OK", "button_green", BFPopupEvAction::Confirm, 4, {0, -150, 0}),
                    BFPopup_StarChestSeasonComplete::OkTextId);
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// ---- ticket rewards -------------------------------------------------------------------------

BFStarChestTicketRewards BFUIStarChestTicketRewardUI::Sum() {
  BFStarChestTicketRewards sum;
  if (const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance())
    for (const auto& chest : chests->NewStarChestList) {
      const BFRewardDropAssign* drop = chest ? AssignDrop(chest->TicketRewardID) : nullptr;
      if (!drop) continue;
      for (const auto& group : drop->Datas)
        for (const auto& line : group ? group->Datas : decltype(group->Datas){}) {
          std::shared_ptr<BFItemData> item = line ? ItemRow(line->ItemRefUID) : nullptr;
          if (!item) continue;
          switch (item->GetItemType()) {
            case BFItemType::Boost:
              sum.Booster += line->MinCount;
              break;
            case BFItemType::Consume:
              sum.Consume += line->MinCount;
              break;
            case BFItemType::Money:
              if (const auto* money = dynamic_cast<const BFItemData_Money*>(item.get())) {
                if (money->MoneyType == BFMoneyType::Gold) sum.Gold += line->MinCount;
                if (money->MoneyType == BFMoneyType::ContinueTicket) sum.ContinueTicket += line->MinCount;
              }
              break;
            case BFItemType::Event:
              if (const auto* event = dynamic_cast<const BFItemData_Event*>(item.get()))
                sum.HeartSeconds += event->Value01;
              break;
            default:
              break;
          }
        }
    }
  if (const BFContentsCommonCategory* c = BFSingleton<BFContentsCommonCategory>::Instance())
    sum.HeartMax = c->HeartMaxCount + c->HeartMaxUpCount;
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  std::shared_ptr<BFShopItemData> offer =
      shops ? shops->GetShopItemDataByItemUID(GameConstants::StarTicketShopItemUID) : nullptr;
  if (const BFRewardDropAssign* drop = offer ? AssignDrop(offer->RewardID) : nullptr)
    for (const auto& group : drop->Datas) {
      if (!group) continue;
      for (const auto& line : group->Datas) {
        std::shared_ptr<BFItemData> item = line ? ItemRow(line->ItemRefUID) : nullptr;
        if (const auto* event = dynamic_cast<const BFItemData_Event*>(item.get())) {
          sum.MaxUpSeconds = event->Value01;
          break;
        }
      }
    }
  return sum;
}

BFUIStarChestTicketRewardUI* BFUIStarChestTicketRewardUI::Build(engine::GameObject& parent) {
  auto* ui = parent.AddComponent<BFUIStarChestTicketRewardUI>();
  struct Row {
    const char* Name;
    const char* Icon;
    engine::Ref<engine::Label>* Label;
  };
  const Row rows[] = {{"HeartTime", "reward_heart_time", &ui->m_HeartTimeLabel},
                      {"Gold", "reward_gold", &ui->m_GoldLabel},
                      {"Consume", "reward_consume", &ui->m_ConsumeLabel},
                      {"Booster", "reward_booster", &ui->m_BoosterLabel},
                      {"ContinueTicket", "reward_continue", &ui->m_ContinueTicketLabel},
                      {"HeartMaxUpCount", "reward_heart_max", &ui->m_HeartMaxUpCountLabel},
                      {"MaxUpTime", "reward_max_time", &ui->m_MaxUpTimeLabel}};
  float y = 0.0f;
  for (const Row& row : rows) {
    engine::GameObject* line = Child(parent, row.Name, {0, y, 0});
    AddSprite(*line, "row_back", RowWidth, RowHeight - 6, 3, true)->SetAtlas(Atlas);
    SpriteChild(*line, "Icon", row.Icon, 40, 40, 4, {-RowWidth / 2.0f + 34, 0, 0})->SetAtlas(Atlas);
    *row.Label = engine::Ref<engine::Label>(LabelChild(*line, "Value", "", 24, 4, {20, 0, 0}));
    y -= RowHeight;
  }
  return ui;
}

void BFUIStarChestTicketRewardUI::UpdateUIState() {
  const BFStarChestTicketRewards sum = Sum();
  auto set = [](engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->SetText(text);
  };
  set(m_HeartTimeLabel, BFUtil::FormatHoursOrMinutes(sum.HeartSeconds));
  set(m_GoldLabel, "x" + BFUtil::FormatThousands(sum.Gold));
  set(m_ConsumeLabel, Times(sum.Consume));
  set(m_BoosterLabel, Times(sum.Booster));
  set(m_ContinueTicketLabel, Times(sum.ContinueTicket));
  set(m_HeartMaxUpCountLabel, std::to_string(sum.HeartMax));
  if (sum.MaxUpSeconds)
    set(m_MaxUpTimeLabel, BFPopupHelper::Format(BFPopupHelper::Text(MaxUpDaysTextId),
                                                {std::to_string(BFTimeUtil::SecondsToDays(*sum.MaxUpSeconds))}));
}

// ---- season complete ------------------------------------------------------------------------

void BFPopup_StarChestSeasonComplete::RegisterTemplate() {
  engine::Resources::RegisterTemplate(BFPopupPrefabRegistry().PathOf(BFPopupType::StarChestSeasonComplete),
                                      BuildSeasonComplete);
}

bool BFPopup_StarChestSeasonComplete::Open(std::function<void()> end) {
  auto request = std::make_shared<StarChestSeasonCompletePopupRequest>();
  auto answer = [end](BFPopupRequest&) {
    if (end) end();
  };
  request->SetCallbacks(answer, answer);
  return BFPopupHelper::RequestPopup(request);
}

bool BFPopup_StarChestSeasonComplete::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<StarChestSeasonCompletePopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_StarChestSeasonComplete::OnShow(const std::shared_ptr<BFPopupRequest>& /*request*/) { return true; }
