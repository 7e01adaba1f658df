/*
 * Shows the current period's quests in up to five rows, hands out their rewards and keeps the
 * remaining-time text current. Showing the popup starts the time routine and sends a quest update;
 * the answer leads to `Refresh`, which reads the quest module and fills the rows, the bar and the
 * groups. A row keeps its last state and passes clicks to the popup through the two handlers set
 * in `OnInitialize`. Claims go out as requests, and their success answers refresh first and then
 * open a reward popup. Request callbacks hold a `Ref` to the popup and test it before use, since
 * the answer may come after the popup is gone.
 */
#include "game/screens/popups/quest_popup.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/message_bus.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/data/item_records.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_server.h"
#include "game/player/packets.h"
#include "game/player/player_state.h"
#include "game/player/quest_progress.h"
#include "game/player/reward_grant.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/shop_popups.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

using bf_ref::At;
using bf_ref::ObjectAt;
// Adds to the button's click list rather than replacing it, so wiring the same button twice would
// run the action twice. A path without a button is skipped silently.
void OnClick(engine::GameObject& root, std::string_view path, std::function<void()> action) {
  if (auto* b = BFComponentUtil::GetComponentInChildNamed<engine::Button>(&root, path))
    b->onClick.Add(std::move(action));
}

// The one opener shared by all quest popups. As a function-local static it is built on first use,
// so `SetChestOpener` can run before any popup exists. It stays empty until then.
BFPopup_QuestInfo::ChestOpener& Chest() {
  static BFPopup_QuestInfo::ChestOpener opener;
  return opener;
}

// Null while no player state exists; callers then treat the player as having no quests.
BFQuestModule* Quests() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  return player ? player->GetModule<BFQuestModule>() : nullptr;
}

// Null for an unknown uid as well as for a missing item table, so callers need just one check.
std::shared_ptr<BFItemData> ItemRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData>* row = items ? items->Datas.Find(uid) : nullptr;
  return row ? *row : nullptr;
}

// An empty atlas name keeps the sprite's current atlas and changes the sprite name alone.
void SetIcon(engine::Sprite* sprite, const std::string& atlas, const std::string& name) {
  if (!sprite) return;
  if (!atlas.empty()) sprite->SetAtlas(atlas);
  sprite->SetSpriteName(name);
}

constexpr const char* QuestFile = "ui/popups/quest_info.json";

std::string ProgressText(int32_t part, int32_t whole) { return fmt::format("{0} / {1}", part, whole); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Row

void BFPopup_QuestItem::Bind() {
  // Must run before `UpdateUIState`, which skips any widget that was not found. It should run once
  // per row, because the click actions below are added, not replaced.
  engine::GameObject& root = *GetGameObject();
  m_RewardIconSprite = At<engine::Sprite>(root, "RewardIcon");
  m_RewardCountLabel = At<engine::Label>(root, "RewardCount");
  m_QuestIconSprite = At<engine::Sprite>(root, "QuestIcon");
  m_SliderFill = At<engine::Sprite>(root, "Slider/Fill");
  m_SliderLabel = At<engine::Label>(root, "Slider/Label");
  m_DescriptionLabel = At<engine::Label>(root, "Description");
  m_NotCompleteGroup = ObjectAt(root, "NotComplete");
  m_GetRewardGroup = ObjectAt(root, "GetReward");
  m_AlreadyGetGroup = ObjectAt(root, "AlreadyGet");
  m_CheckGroup = ObjectAt(root, "Check");
  // The clicks look the row up through this `Ref` when they fire and do nothing if it is gone.
  engine::Ref<BFPopup_QuestItem> self(this);
  OnClick(root, "GetReward/Get", [self] {
    if (auto* p = self.Get()) p->OnClickGetReward();
  });
  OnClick(root, "NotComplete/Info", [self] {
    if (auto* p = self.Get()) p->OnClickInfo();
  });
}

void BFPopup_QuestItem::SetEventHandler(std::function<void(int32_t)> reward,
                                        std::function<void(BFQuestComplementType)> info) {
  m_OnReward = std::move(reward);
  m_OnInfo = std::move(info);
}

// Stores what the later clicks need, then redraws the whole row. The stored value is the raw
// progress, not the capped one shown on the bar, so `OnClickInfo` compares the same numbers as the
// `ready` test below.
void BFPopup_QuestItem::UpdateUIState(int32_t groupId, uint32_t questId, BFQuestComplementType type, int32_t value,
                                      int32_t target, bool rewarded, const std::string& description) {
  m_QuestGroupID = groupId;
  m_Value = value;
  m_TargetValue = target;
  m_IsRewarded = rewarded;
  m_ComplementType = type;
  const BFQuestCategory* quests = BFSingleton<BFQuestCategory>::Instance();
  std::shared_ptr<BFQuestData> row = quests ? quests->GetQuestDataByUID(questId) : nullptr;
  // A daily-weapon quest shows the weapon of the day instead of the quest's own icon. For other
  // types the uid is 0, which skips the item lookup and falls through to the quest row's icon; an
  // unknown weapon does the same.
  const uint32_t dailyWeapon =
      type == BFQuestComplementType::UseDailyWeapon ? BFProgressQuery::DailyFreeWeaponUid() : 0;
  if (std::shared_ptr<BFItemData> weapon = dailyWeapon ? ItemRow(dailyWeapon) : nullptr) {
    SetIcon(m_QuestIconSprite.Get(), weapon->IconAtlas, weapon->IconSprite);
  } else if (row) {
    SetIcon(m_QuestIconSprite.Get(), row->IconAtlas, row->IconSprite);
  }
  if (row) {
    // A reward is a drop id, not an item. The row shows the first item of that drop, with that
    // entry's minimum count.
    const uint32_t rewardItem = BFItemHelper::GetAssignDropFirstItemUid(row->RewardID);
    if (std::shared_ptr<BFItemData> item = ItemRow(rewardItem))
      SetIcon(m_RewardIconSprite.Get(), item->IconAtlas, item->IconSprite);
    if (engine::Label* l = m_RewardCountLabel.Get())
      l->SetText(std::to_string(bf_shop::AssignDropFirstMinCount(row->RewardID)));
  }
  if (engine::Label* l = m_DescriptionLabel.Get()) l->SetText(description);
  // Progress can pass the target, so it is capped for display: value 7 of target 5 reads "5 / 5"
  // with a full bar. A target of 0 also gives a full bar, matching `ready`, which is then true for
  // a value of 0.
  const int32_t shown = std::min(value, target);
  if (engine::Sprite* s = m_SliderFill.Get()) s->SetFillAmount(BFPopup_QuestInfo::Ratio(shown, target, true));
  if (engine::Label* l = m_SliderLabel.Get()) l->SetText(ProgressText(shown, target));
  // The three states exclude each other, and the check mark goes with the rewarded one. With
  // target 5, value 3 shows the unfinished group and value 5 the reward button; once rewarded,
  // neither shows, whatever the value.
  const bool ready = !rewarded && value >= target;
  BFObjectUtil::SetActive(m_AlreadyGetGroup.Get(), rewarded);
  BFObjectUtil::SetActive(m_CheckGroup.Get(), rewarded);
  BFObjectUtil::SetActive(m_GetRewardGroup.Get(), ready);
  BFObjectUtil::SetActive(m_NotCompleteGroup.Get(), !rewarded && !ready);
}

// Passes the quest's group id, which is what the claim request takes, not the quest's own uid.
void BFPopup_QuestItem::OnClickGetReward() {
  if (m_OnReward) m_OnReward(m_QuestGroupID);
}

void BFPopup_QuestItem::OnClickInfo() {
  // Decides from the state of the last `UpdateUIState`: a rewarded row ignores the click, 3 of 5
  // opens the explanation, and 5 of 5 claims the reward just like the reward button.
  if (m_IsRewarded) return;
  if (m_Value < m_TargetValue) {
    if (m_OnInfo) m_OnInfo(m_ComplementType);
    return;
  }
  OnClickGetReward();
}

// ---------------------------------------------------------------------------------------------
// Popup

void BFPopup_QuestInfo::SetChestOpener(ChestOpener opener) { Chest() = std::move(opener); }

// Shows two units at most. With h, m and s standing for the unit texts, 7384 seconds is 2 h, 3
// min, 4 s and reads "02h 03m"; 3605 reads "01h 05s"; 65 reads "01m 05s".
std::string BFPopup_QuestInfo::FormatRemainTime(int64_t seconds) {
  // A period that is already over reads as zero minutes and zero seconds instead of negative
  // parts.
  seconds = std::max<int64_t>(0, seconds);
  // Hours are not wrapped into days, so 90000 seconds gives 25 hours.
  const int64_t h = seconds / 3600, m = (seconds / 60) % 60, s = seconds % 60;
  const std::string hText = BFPopupHelper::Text(HourTextId), mText = BFPopupHelper::Text(MinuteTextId),
                    sText = BFPopupHelper::Text(SecondTextId);
  if (h > 0 && m > 0) return fmt::format("{:02d}{} {:02d}{}", h, hText, m, mText);
  if (h > 0) return fmt::format("{:02d}{} {:02d}{}", h, hText, s, sText);
  return fmt::format("{:02d}{} {:02d}{}", m, mText, s, sText);
}

// Guards the division: a whole of 0 or less returns the value the caller picked. Parts above the
// whole are not capped here, so callers cap them first.
float BFPopup_QuestInfo::Ratio(int32_t part, int32_t whole, bool emptyIsFull) {
  if (whole <= 0) return emptyIsFull ? 1.0f : 0.0f;
  return static_cast<float>(part) / static_cast<float>(whole);
}

void BFPopup_QuestInfo::RegisterTemplate() {
  // The component types, including the row type added next, are registered ahead of the template
  // file whose objects use them.
  bf_widgets::RegisterPopupComponents();
  bf_widgets::RegisterUiComponentType<BFPopup_QuestItem>("QuestRow");
  bf_widgets::RegisterUiTemplateFile(QuestFile, BFPopupPrefabRegistry().PathOf(BFPopupType::QuestInfo),
                                     [](engine::GameObject& root) {
                                       // The popup component is added in code to the root; the
                                       // rows come from the file's "QuestRow" components.
                                       root.AddComponent<BFPopup_QuestInfo>();
                                       engine::SetLayerRecursive(&root, engine::kUiLayer);
                                     });
}

bool BFPopup_QuestInfo::OnInitialize() {
  engine::GameObject& root = *GetGameObject();
  m_RemainTimeLabel = At<engine::Label>(root, "Window/RemainTime");
  m_SliderFill = At<engine::Sprite>(root, "Window/Slider/Fill");
  m_SliderLabel = At<engine::Label>(root, "Window/Slider/Label");
  m_GetRewardGroup = ObjectAt(root, "Window/GetRewardAll");
  m_CompleteAllGroup = ObjectAt(root, "Window/CompleteAll");
  engine::Ref<BFPopup_QuestInfo> self(this);
  OnClick(root, "Window/GetRewardAll/Button", [self] {
    if (auto* p = self.Get()) p->OnClickQuestAllComplete();
  });
  // Rows are found by name, "Row0" to "Row4". A missing one leaves an empty slot, which `Refresh`
  // skips.
  for (int i = 0; i < RowCount; ++i) {
    m_QuestItemList[static_cast<size_t>(i)] = engine::Ref<BFPopup_QuestItem>(
        BFComponentUtil::GetComponentInChildNamed<BFPopup_QuestItem>(&root, fmt::format("Window/Rows/Row{}", i)));
    BFPopup_QuestItem* row = m_QuestItemList[static_cast<size_t>(i)].Get();
    if (!row) continue;
    // Binding comes first so the row's widgets and buttons exist for it; the handlers then route
    // its clicks to this popup.
    row->Bind();
    row->SetEventHandler(
        [self](int32_t group) {
          if (auto* p = self.Get()) p->ClaimQuest(group);
        },
        [self](BFQuestComplementType type) {
          if (auto* p = self.Get()) p->ShowQuestInfo(type);
        });
  }
  return true;
}

bool BFPopup_QuestInfo::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<QuestInfoPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_QuestInfo::OnShow(const std::shared_ptr<BFPopupRequest>& /*request*/) {
  // Stops a routine left from an earlier show, so two never write the time label side by side.
  StopRoutine(m_TimeRefresh);
  m_TimeRefresh = StartRoutine(TimeRefresh());
  // Forgets a request from an earlier show that was never answered; otherwise `Update` would keep
  // waiting for it. The rows are filled when the new answer arrives.
  m_UpdatePending = false;
  RequestUpdate();
  return true;
}

void BFPopup_QuestInfo::OnHide() { StopRoutine(m_TimeRefresh); }

void BFPopup_QuestInfo::Update() {
  // A period that ended while the popup shows starts the next one; one request at a time.
  if (IsShow() && !m_UpdatePending && BFAccountLogic::IsQuestPeriodOver()) RequestUpdate();
}

void BFPopup_QuestInfo::RequestUpdate() {
  // Set before the call, so an answer that arrives during the call can clear it. Set afterwards,
  // the flag would stay true and block further requests from `Update`.
  m_UpdatePending = true;
  engine::Ref<BFPopup_QuestInfo> self(this);
  // The answer's success is not looked at: either way the flag is cleared and the rows are redrawn
  // from the quest module's present state.
  BFRequestApi::UpdateQuest([self](BFPacket&) {
    BFPopup_QuestInfo* p = self.Get();
    if (!p) return;
    p->m_UpdatePending = false;
    p->Refresh();
  });
}

engine::Routine BFPopup_QuestInfo::TimeRefresh() {
  // Has no end of its own; `OnHide` stops it through the stored handle.
  for (;;) {
    WriteRemainTime();
    co_await engine::WaitForSeconds{TimeRefreshSeconds};
  }
}

void BFPopup_QuestInfo::WriteRemainTime() {
  if (engine::Label* l = m_RemainTimeLabel.Get()) l->SetText(FormatRemainTime(BFAccountLogic::QuestRemainSeconds()));
}

// Redraws everything from the quest module. Without a module the count is 0, which hides all rows
// and leaves the bar empty with "0 / 0".
void BFPopup_QuestInfo::Refresh() {
  BFQuestModule* module = Quests();
  const int32_t count = module ? module->GetQuestCount() : 0;
  int32_t rewarded = 0;
  for (int32_t b = 0; b < count; ++b) {
    const QuestProgress* q = module->GetQuestAt(b);
    // Counted before the row limit is applied, so quests beyond the fifth still count: 6 done of 7
    // reads "6 / 7" above five rows.
    if (q && q->IsDone) ++rewarded;
    if (b >= RowCount || !q) continue;
    if (BFPopup_QuestItem* row = m_QuestItemList[static_cast<size_t>(b)].Get())
      row->UpdateUIState(q->QuestGroupID, q->DisplayValue, q->ComplementType, q->StartValue, q->CompleteValue,
                         q->IsDone, q->QuestData ? q->QuestData->Description : std::string());
  }
  // Rows past the quest count are hidden, and those hidden earlier come back when a new period has
  // more quests.
  for (int32_t b = 0; b < RowCount; ++b)
    if (BFPopup_QuestItem* row = m_QuestItemList[static_cast<size_t>(b)].Get())
      BFObjectUtil::SetActive(row->GetGameObject(), b < count);
  WriteRemainTime();
  const int32_t shown = std::min(rewarded, count);
  // Passing false makes an empty quest list read as no progress, unlike a row's target of 0, which
  // reads as reached.
  if (engine::Sprite* s = m_SliderFill.Get()) s->SetFillAmount(Ratio(shown, count, false));
  if (engine::Label* l = m_SliderLabel.Get()) l->SetText(ProgressText(shown, count));
  BFObjectUtil::SetActive(m_GetRewardGroup.Get(), BFAccountLogic::CanCompleteQuestAll());
  BFObjectUtil::SetActive(m_CompleteAllGroup.Get(), module && module->IsQuestCompleteAll);
}

void BFPopup_QuestInfo::ClaimQuest(int32_t groupId) {
  engine::Ref<BFPopup_QuestInfo> self(this);
  BFRequestApi::ClearQuest(groupId, [self](BFPacket& response) {
    BFPopup_QuestInfo* p = self.Get();
    if (!p) return;
    // Checked before the cast and the refresh below: a failed claim leaves the rows as they are
    // and only reports the failure.
    if (!response.IsSuccess) {
      BFPopupHelper::ShowRequestFailedPopup();
      return;
    }
    // Redraws first, so the claimed row already shows its new state behind the reward popup.
    p->Refresh();
    std::vector<RewardEntry> entries =
        BFGameUtil::ToRewardEntries(static_cast<ClearQuestResponse&>(response).GrantResult);
    BFPopupHelper::ShowFirstItemGetResult(entries);
  });
}

void BFPopup_QuestInfo::OnClickQuestAllComplete() {
  BFQuestModule* module = Quests();
  // Once the final reward was taken, a further click sends no request.
  if (module && module->IsQuestCompleteAll) return;
  engine::Ref<BFPopup_QuestInfo> self(this);
  BFRequestApi::CompleteQuestAll([self](BFPacket& response) {
    BFPopup_QuestInfo* p = self.Get();
    if (!p) return;
    if (!response.IsSuccess) {
      BFPopupHelper::ShowRequestFailedPopup();
      return;
    }
    p->Refresh();
    auto& r = static_cast<CompleteQuestAllResponse&>(response);
    std::vector<RewardEntry> entries = BFGameUtil::ToRewardEntries(r.GrantResult);
    // The opener gets both the rolled bundle and the granted entries. It is copied out of the
    // shared slot before the call, so replacing the slot meanwhile does not affect the running
    // one. Without an opener the entries were not moved and go to the plain list below.
    if (ChestOpener opener = Chest()) return opener(ChestRewardKind::Quest, r.RewardBundle, std::move(entries));
    engine::LogInfo("BFPopup_QuestInfo: no chest popup; the final reward shows as a list");
    BFPopupHelper::ShowItemsGetResult({}, entries);
  });
}

void BFPopup_QuestInfo::ShowQuestInfo(BFQuestComplementType type) {
  const uint32_t body = type == BFQuestComplementType::UseRoulette ? InfoRouletteTextId
                        : type == BFQuestComplementType::FreeGift  ? InfoFreeGiftTextId
                                                                   : InfoOtherTextId;
  // The callback captures just the quest type by value, so it does not depend on this popup still
  // being there. It posts the type for a listener to act on.
  BFPopupHelper::ShowCommonPopup(BFPopupHelper::Text(InfoTitleTextId), BFPopupHelper::Text(body),
                                 BFPopupButtonType::YesNo, [type](BFPopupRequest&) {
                                   auto message = std::make_shared<QuestContentMessage>();
                                   message->ComplementType = type;
                                   BFMessageHelper::PostNow(message);
                                 });
}
