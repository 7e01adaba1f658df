/*
 * Builds the daily reward calendar from its JSON template and carries a claim from the touch to
 * the result popup. RegisterTemplate supplies the reader for a day cell and the root's popup
 * component, OnInitialize collects the cells and binds the two claim buttons, and OnShow fills
 * each cell from the reward table's row of the same index. The normal button, the advert button
 * and the back key all end in Claim, where m_Claiming lets one request through at a time. The
 * answer updates today's cell, swaps the confirm group for the close group and opens a result
 * popup for one reward or for several.
 */
#include "game/screens/popups/daily_reward_popup.h"

#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/local_server.h"
#include "game/player/reward_grant.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_manager.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/services/reward_ads_helper.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

constexpr const char* FixedIconAtlas = "Atlas/CommonAtlas";

// Gives null when there is no item table, so callers test the result before they read icon names
// from it.
std::shared_ptr<BFItemData> FindItem(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  return items ? items->GetItemByUID(uid) : nullptr;
}

// What a day's drop would give, one line per kind, as the result popups list them.
std::vector<RewardEntry> PreviewLines(uint32_t rewardDropId) {
  // The bundle is copied into the summary field by field because ToRewardEntries is given a
  // RewardSummary. A kind of reward that is not copied here does not reach the calendar.
  const RewardBundle b = BFGameUtil::RollRewardDrop(rewardDropId);
  RewardSummary s;
  s.Gold = b.Gold;
  s.StarTicket = b.StarTicket;
  s.ContinueTicket = b.ContinueTicket;
  s.Heart = b.Heart;
  s.ItemList = b.ItemList;
  s.MailItemList = b.MailItemList;
  return BFGameUtil::ToRewardEntries(s);
}

// An empty atlas keeps the one the sprite already has, while an empty name is still set. The size
// is fitted only once the name resolves to a sprite in the atlas, since there is nothing to
// measure otherwise.
void SetIcon(engine::Sprite* sprite, const std::string& atlas, const std::string& name) {
  if (!sprite) return;
  if (!atlas.empty()) sprite->SetAtlas(atlas);
  sprite->SetSpriteName(name);
  if (sprite->GetAtlasSprite()) sprite->MakePixelPerfect();
}

// A single item shows no number: count 1 or 0 hides the label and leaves its old text, count 5
// shows it with "5".
void SetCount(engine::Label* label, int32_t count) {
  if (!label) return;
  BFObjectUtil::SetActive(label->GetGameObject(), count >= 2);
  if (count >= 2) label->SetText(std::to_string(count));
}

using bf_ref::At;
using bf_ref::ObjectAt;

constexpr const char* kTemplateFile = "ui/popups/daily_reward.json";

void RegisterComponents() {
  bf_widgets::RegisterPopupComponents();
  // One day of the calendar, its parts bound by path.
  RegisterUiComponent("DailyRewardDay", [](engine::GameObject& object, UiFieldReader& fields) {
    auto* c = object.AddComponent<BFUIDailyRewardItemObject>();
    // The vector is read before any part is bound, and a cell without it is rejected.
    if (!fields.Vector3("firstIconWithSecond", c->m_FirstIconPosWithSecond)) return false;
    c->m_BGTomorrowGroup = ObjectAt(object, "Tomorrow");
    c->m_EfectGroup = ObjectAt(object, "Effect");
    c->m_DayLabel = At<engine::Label>(object, "Day");
    c->m_DayLabel2 = At<engine::Label>(object, "Day2");
    c->m_RewardIconSprite = At<engine::Sprite>(object, "Icon");
    c->m_RewardCount = At<engine::Label>(object, "Count");
    c->m_RewardIconSprite2 = At<engine::Sprite>(object, "Second/Icon2");
    c->m_RewardCount2 = At<engine::Label>(object, "Second/Count2");
    c->m_AlreadyGetRewardCheckGroup = ObjectAt(object, "Check");
    // Only these four parts are required. "Tomorrow", "Effect", "Day2" and the second icon with
    // its count may be absent, so the cell's methods must cope with empty refs for them.
    if (!c->m_DayLabel || !c->m_RewardIconSprite || !c->m_RewardCount || !c->m_AlreadyGetRewardCheckGroup)
      return fields.Fail("a day needs \"Day\", \"Icon\", \"Count\" and \"Check\"");
    return true;
  });
}

void Behaviour(engine::GameObject& root) {
  root.AddComponent<BFPopup_DailyReward>();
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// ---- day cell -------------------------------------------------------------------------------

void BFUIDailyRewardItemObject::Set(State state, int32_t dayIndex, int32_t count, const std::string& atlas,
                                    const std::string& sprite) {
  // Days count from 0 in code and from 1 on screen, so dayIndex 0 puts "1" into the text.
  const std::string day = BFPopupHelper::Format(BFPopupHelper::Text(DayTextId), {std::to_string(dayIndex + 1)});
  if (engine::Label* l = m_DayLabel.Get()) l->SetText(day);
  if (engine::Label* l = m_DayLabel2.Get()) l->SetText(day);
  // With a fixed icon the sprite from the template stays and the caller's atlas and name are
  // ignored. The count is still updated.
  if (!m_UseFixIcon1) SetIcon(m_RewardIconSprite.Get(), atlas, sprite);
  SetCount(m_RewardCount.Get(), count);
  UpdateCheckGroups(state);
}

// Shows a second reward beside the first. A cell without a second icon returns at once, so its
// first icon is not moved aside for nothing.
void BFUIDailyRewardItemObject::UpdateRewardIcon2(const std::string& atlas, const std::string& sprite, int32_t count) {
  if (!m_RewardIconSprite2) return;
  // In the template the second icon and its count share the parent "Second", so activating the
  // parent reveals both. If the icon sits directly under the cell, the parent is the cell itself
  // and is left alone.
  engine::Transform* holder = m_RewardIconSprite2.Get()->GetTransform()->Parent();
  if (holder && holder->GetGameObject() != GetGameObject()) BFObjectUtil::SetActive(holder->GetGameObject(), true);
  if (engine::Sprite* first = m_RewardIconSprite.Get())
    first->GetTransform()->SetLocalPosition(m_FirstIconPosWithSecond);
  SetIcon(m_RewardIconSprite2.Get(), atlas, sprite);
  SetCount(m_RewardCount2.Get(), count);
}

// At most one of the two marks shows, as each is tied to its own state. The effect is separate and
// goes through SetActiveEffect.
void BFUIDailyRewardItemObject::UpdateCheckGroups(State state) {
  m_State = state;
  BFObjectUtil::SetActive(m_AlreadyGetRewardCheckGroup.Get(), state == State::AlreadyGetReward);
  BFObjectUtil::SetActive(m_BGTomorrowGroup.Get(), state == State::Tomorrow);
}

void BFUIDailyRewardItemObject::SetActiveEffect(bool active) { BFObjectUtil::SetActive(m_EfectGroup.Get(), active); }

// ---- popup ----------------------------------------------------------------------------------

void BFPopup_DailyReward::RegisterTemplate() {
  RegisterComponents();
  RegisterUiTemplateFile(kTemplateFile, BFPopupPrefabRegistry().PathOf(BFPopupType::DailyReward), Behaviour);
}

bool BFPopup_DailyReward::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  m_CloseButton = ObjectAt(root, "Window/CloseGroup");
  m_ConfirmButton = ObjectAt(root, "Window/Confirm");
  // Cleared first so that a second run would not append the cells again. Paths without a cell are
  // skipped, so the list can be shorter than DayCount, and other methods check its size instead.
  m_DailyRewardItemObjectList.clear();
  for (int i = 0; i < DayCount; ++i)
    if (auto cell = At<BFUIDailyRewardItemObject>(root, "Window/Days/Day" + std::to_string(i)))
      m_DailyRewardItemObjectList.push_back(cell);
  // The click handlers capture a Ref instead of the bare this, and do nothing when it gives null.
  engine::Ref<BFPopup_DailyReward> self(this);
  auto bind = [&](const char* path, void (BFPopup_DailyReward::*click)()) {
    if (engine::Button* b = At<engine::Button>(root, path).Get())
      b->onClick.Add([self, click] {
        if (BFPopup_DailyReward* p = self.Get()) (p->*click)();
      });
  };
  bind("Window/Confirm/Normal", &BFPopup_DailyReward::OnClickNormalRewardBtn);
  bind("Window/Confirm/Ads", &BFPopup_DailyReward::OnClickAdsRewardBtn);
  return true;
}

bool BFPopup_DailyReward::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<DailyRewardPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_DailyReward::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  auto daily = std::dynamic_pointer_cast<DailyRewardPopupRequest>(request);
  // The index is checked against the cells found before anything is stored, so a refused request
  // leaves the popup's state as it was.
  if (!daily || daily->DayIndex < 0 || daily->DayIndex >= static_cast<int32_t>(m_DailyRewardItemObjectList.size()))
    return false;
  m_Request = daily;
  m_RewardEntries.clear();
  m_Claiming = false;
  const BFDailyRewardCategory* table = BFSingleton<BFDailyRewardCategory>::Instance();
  // Stops at the shorter of the two lists: a table of 10 rows with 7 cells fills 7, and a missing
  // table fills none.
  const size_t rows = table ? std::min(table->RewardList.size(), m_DailyRewardItemObjectList.size()) : 0;
  for (size_t a = 0; a < rows; ++a) {
    BFUIDailyRewardItemObject* cell = m_DailyRewardItemObjectList[a].Get();
    const std::shared_ptr<BFDailyRewardData>& row = table->RewardList[a];
    if (!cell || !row) continue;
    const std::vector<RewardEntry> lines = PreviewLines(row->RewardID);
    // A row whose drop yields no lines leaves its cell as it stands, and lines[0] below relies on
    // this check.
    if (lines.empty()) continue;
    const auto day = static_cast<int32_t>(a);
    auto icon = [](const RewardEntry& line) {
      std::shared_ptr<BFItemData> item = FindItem(line.ItemUID);
      // An item that is not found gives two empty strings, which SetIcon takes as "keep the atlas,
      // clear the name".
      return item ? std::make_pair(item->IconAtlas, item->IconSprite) : std::make_pair(std::string(), std::string());
    };
    const auto [atlas, sprite] = icon(lines[0]);
    // With DayIndex 2, days 0 and 1 are checked and day 2 onwards get Tomorrow. Today has no state
    // of its own; the effect set below singles it out.
    cell->Set(day < daily->DayIndex ? BFUIDailyRewardItemObject::State::AlreadyGetReward
                                    : BFUIDailyRewardItemObject::State::Tomorrow,
              day, lines[0].Count, atlas, sprite);
    cell->SetActiveEffect(daily->CanReceive && day == daily->DayIndex);
    // The cell has room for two kinds, so a third line and later ones are not shown here.
    if (lines.size() > 1) {
      const auto [atlas2, sprite2] = icon(lines[1]);
      cell->UpdateRewardIcon2(atlas2, sprite2, lines[1].Count);
    }
  }
  ShowReceivable(daily->CanReceive);
  return true;
}

// Exactly one of the two groups is active. OnBackKey reads the close group's active flag to tell
// whether a reward is waiting, so both must be switched together.
void BFPopup_DailyReward::ShowReceivable(bool receivable) {
  BFObjectUtil::SetActive(m_ConfirmButton.Get(), receivable);
  BFObjectUtil::SetActive(m_CloseButton.Get(), !receivable);
}

BFUIDailyRewardItemObject* BFPopup_DailyReward::Today() const {
  if (!m_Request) return nullptr;
  // A negative index turns into a huge unsigned value, so the one size test below rejects it too.
  const auto index = static_cast<size_t>(m_Request->DayIndex);
  return index < m_DailyRewardItemObjectList.size() ? m_DailyRewardItemObjectList[index].Get() : nullptr;
}

// With the close group visible the base class handles the key. Otherwise the key is consumed and
// claims the plain reward, leaving the popup open for the answer; further presses meanwhile are
// dropped by Claim.
bool BFPopup_DailyReward::OnBackKey() {
  if (m_CloseButton && m_CloseButton.Get()->ActiveSelf()) return BFPopupObject::OnBackKey();
  if (!IsShow()) return false;
  Claim(false);
  return true;
}

void BFPopup_DailyReward::OnClickAdsRewardBtn() {
  if (m_Claiming) return;
  engine::Ref<BFPopup_DailyReward> self(this);
  // An advert that was not watched to its reward changes nothing, so both claim buttons stay
  // usable. Claim tests m_Claiming again, because a plain claim may have started while the advert
  // ran.
  BFRewardAdsHelper::ShowRewardAds(RewardAdsType::DailyReward, [self](bool watched) {
    if (BFPopup_DailyReward* p = self.Get(); p && watched) p->Claim(true);
  });
}

void BFPopup_DailyReward::Claim(bool isDouble) {
  // One claim at a time: a second touch before the answer would only be refused.
  if (m_Claiming || !m_Request) return;
  // Set before the request goes out, so an answer that arrives within the call itself still clears
  // it afterwards.
  m_Claiming = true;
  engine::Ref<BFPopup_DailyReward> self(this);
  BFRequestApi::GetDailyReward(isDouble, [self](BFPacket& packet) {
    BFPopup_DailyReward* p = self.Get();
    if (!p) return;
    p->m_Claiming = false;
    // OnHide may have reset the request before the answer came. Then this is null, Today finds no
    // cell and the title stays empty, but the rewards are still shown.
    const std::shared_ptr<DailyRewardPopupRequest> request = p->m_Request;
    if (packet.IsSuccess)
      p->m_RewardEntries = BFGameUtil::ToRewardEntries(static_cast<GetDailyRewardResponse&>(packet).DailyReward);
    BFUIDailyRewardItemObject* today = p->Today();
    if (today) {
      today->UpdateCheckGroups(BFUIDailyRewardItemObject::State::AlreadyGetReward);
      today->SetActiveEffect(false);
    }
    p->ShowReceivable(false);
    if (p->m_RewardEntries.empty()) return;
    // The day showed a fixed picture instead of the item's own, so the first entry takes that
    // picture and the result matches what the player saw.
    if (today && today->m_UseFixIcon1) {
      p->m_RewardEntries[0].IconAtlas = FixedIconAtlas;
      p->m_RewardEntries[0].IconSprite = today->m_FixIconSprite;
    }
    if (p->m_RewardEntries.size() == 1) {
      BFPopupHelper::ShowItemGetResult(p->m_RewardEntries[0]);
      return;
    }
    // The title is the drop's display name, found through the day's row and its RewardID. If a
    // table or row on that path is missing, it stays empty and the result is shown all the same.
    std::string title;
    const BFDailyRewardCategory* table = BFSingleton<BFDailyRewardCategory>::Instance();
    const BFRewardDropCategory* drops = BFSingleton<BFRewardDropCategory>::Instance();
    if (table && drops && request)
      if (std::shared_ptr<BFDailyRewardData> row = table->GetDailyRewardAt(request->DayIndex))
        if (const auto* drop = drops->Datas.Find(row->RewardID); drop && *drop) title = (*drop)->DisplayName;
    // Passing a copy keeps the list behind LastRewardEntries unchanged, whatever the helper does
    // with its argument.
    std::vector<RewardEntry> entries = p->m_RewardEntries;
    BFPopupHelper::ShowItemsGetResult(title, entries);
  });
}
