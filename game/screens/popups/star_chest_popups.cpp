/*
 * Totals what the star chests' ticket rewards give and writes the totals to a panel, and opens the
 * popup that announces the end of a season. Sum walks from the chest table through the reward
 * drops to the items, then reads the heart maximum and the star-ticket offer. RegisterComponent
 * teaches the template loader to make the panel and find its labels, so Build calls it before
 * building the rows. UpdateUIState runs Sum anew on each call and fills the labels. The season
 * popup passes the caller's end action on as its answer.
 */
#include "game/screens/popups/star_chest_popups.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

// Null for a missing table, an unknown uid or a drop row of another kind; callers skip all three
// alike.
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

}  // namespace

// ---- ticket rewards -------------------------------------------------------------------------

BFStarChestTicketRewards BFUIStarChestTicketRewardUI::Sum() {
  BFStarChestTicketRewards sum;
  if (const BFChestCategory* chests = BFSingleton<BFChestCategory>::Instance())
    for (const auto& chest : chests->NewStarChestList) {
      const BFRewardDropAssign* drop = chest ? AssignDrop(chest->TicketRewardID) : nullptr;
      if (!drop) continue;
      // A null group is replaced by an empty list. The conditional yields a temporary copy, which
      // the range-for keeps alive for the loop.
      for (const auto& group : drop->Datas)
        for (const auto& line : group ? group->Datas : decltype(group->Datas){}) {
          std::shared_ptr<BFItemData> item = line ? ItemRow(line->ItemRefUID) : nullptr;
          if (!item) continue;
          switch (item->GetItemType()) {
            case BFItemType::Boost:
              // Counts use MinCount: lines of 2 and 3 boosts, in one chest or two, add up to 5.
              sum.Booster += line->MinCount;
              break;
            case BFItemType::Consume:
              sum.Consume += line->MinCount;
              break;
            case BFItemType::Money:
              // Of the money items only gold and continue tickets are totalled; other kinds of
              // money add nothing.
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
  // The raised maximum, base plus bonus: 5 and 3 give 8.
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
        // Casting a null item gives null, so a line without an item row is passed over here
        // without a test of its own.
        if (const auto* event = dynamic_cast<const BFItemData_Event*>(item.get())) {
          sum.MaxUpSeconds = event->Value01;
          // Ends this group's lines only. The first event item of a group counts, and a later
          // group with one replaces the value: 86400 then 172800 leaves 172800.
          break;
        }
      }
    }
  return sum;
}

void BFUIStarChestTicketRewardUI::RegisterComponent() {
  RegisterUiComponent("StarChestTicketRewards", [](engine::GameObject& object, UiFieldReader& r) {
    auto* ui = object.AddComponent<BFUIStarChestTicketRewardUI>();
    // Each name is a row in the template with a child called Value; the pointer says which member
    // gets its label.
    const std::pair<const char*, engine::Ref<engine::Label>*> rows[] = {
        {"HeartTime", &ui->m_HeartTimeLabel},
        {"Gold", &ui->m_GoldLabel},
        {"Consume", &ui->m_ConsumeLabel},
        {"Booster", &ui->m_BoosterLabel},
        {"ContinueTicket", &ui->m_ContinueTicketLabel},
        {"HeartMaxUpCount", &ui->m_HeartMaxUpCountLabel},
        {"MaxUpTime", &ui->m_MaxUpTimeLabel}};
    for (auto [name, label] : rows) {
      *label = BFComponentUtil::GetComponentInChildNamed<engine::Label>(&object, std::string(name) + "/Value");
      // One missing label fails the whole component, so a panel that was made without failure has
      // every label set.
      if (!*label) return r.Fail(std::string("no label \"") + name + "/Value\"");
    }
    return true;
  });
}

BFUIStarChestTicketRewardUI* BFUIStarChestTicketRewardUI::Build(engine::GameObject& parent) {
  RegisterComponent();
  static std::shared_ptr<const UiTemplateFile> rows;
  std::string error;
  // The loaded file is kept for later calls; a failed load leaves rows null, so the next call
  // tries again.
  if (!rows) rows = UiTemplateFile::Load(TemplateFile, error);
  if (!rows || !rows->Build(parent, &error)) engine::LogError("star chest ticket rewards: {}", error);
  engine::SetLayerRecursive(&parent, engine::kUiLayer);
  return parent.GetComponent<BFUIStarChestTicketRewardUI>();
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
  // With no period the label keeps the text it had. 172800 seconds come out as 2 days.
  if (sum.MaxUpSeconds)
    set(m_MaxUpTimeLabel, BFPopupHelper::Format(BFPopupHelper::Text(MaxUpDaysTextId),
                                                {std::to_string(BFTimeUtil::SecondsToDays(*sum.MaxUpSeconds))}));
}

// ---- season complete ------------------------------------------------------------------------

void BFPopup_StarChestSeasonComplete::RegisterTemplate() {
  BFPopupTemplates::RegisterFile(BFPopupType::StarChestSeasonComplete, "ui/popups/star_chest_season_complete.json",
                                 BFPopupTemplates::Add<BFPopup_StarChestSeasonComplete>);
}

bool BFPopup_StarChestSeasonComplete::Open(std::function<void()> end) {
  auto request = std::make_shared<StarChestSeasonCompletePopupRequest>();
  // The action is copied into the callback, which may run after Open has returned. It is tested
  // because calling an empty std::function throws.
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
