/*
 * Shows what a chest gave as icons that fly out of it, and lets the player add an ad bonus before
 * closing. RegisterTemplate has to run first, because the popup and its icons are instantiated
 * from the templates it registers. Open queues a request, OnShow filters its lines and fills the
 * prebuilt icons, and the Burst and Opening routines then play on timers until EndStep shows a
 * button. From there a click leads through the ad bonus, the made items or straight to Closing,
 * which runs the caller's end action and sends gold and mail icons flying. The current request is
 * the shared state: it is set in OnShow and dropped in OnHide, so later steps check it before
 * going on.
 */
#include "game/screens/popups/chest_reward_popup.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/message_bus.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/data/item_records.h"
#include "game/data/tag_categories.h"
#include "game/player/local_server.h"
#include "game/player/reward_grant.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/screens/popups/reward_result_popups.h"
#include "game/services/reward_ads_helper.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

// Gives null both when the item table has no instance and when the uid has no row, so callers need
// only one check.
std::shared_ptr<BFItemData> ItemRow(uint32_t uid) {
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData>* row = items ? items->Datas.Find(uid) : nullptr;
  return row ? *row : nullptr;
}

// The serial keeps two ids made in the same second apart: at second 1000 the first two calls give
// "ads-chest-1000-1" and "ads-chest-1000-2". It counts from zero again in a new process, where the
// time part tells the ids apart.
std::string AdsTransactionId() {
  static uint32_t serial = 0;
  return fmt::format("ads-chest-{}-{}", BFTimeUtil::LocalNowSeconds(), ++serial);
}

constexpr const char* ChestFile = "ui/popups/chest_reward.json";
constexpr const char* IconFile = "ui/popups/chest_reward_icon.json";

using bf_ref::ObjectAt;

// Fills the array from numbered children, with N taken from the array itself. For
// "Window/Places/Two" and two places it looks up "Window/Places/Two/Place0" and
// "Window/Places/Two/Place1", so the numbering in the file must start at zero.
template <size_t N>
void Places(engine::GameObject& root, std::string_view group, std::array<engine::Ref<engine::GameObject>, N>& places) {
  for (size_t i = 0; i < N; ++i) places[i] = ObjectAt(root, fmt::format("{}/Place{}", group, i));
}

// Attaches the popup's behaviour to the object tree built from the JSON file and wires its
// references by path. The paths must match the object names in that file, so renaming an object
// there means changing it here too.
void ChestBehaviour(engine::GameObject& root) {
  auto* popup = root.AddComponent<BFPopup_ItemChestReward>();
  popup->m_LockerGroup = ObjectAt(root, "Locker");
  popup->m_TitleLabel =
      engine::Ref<engine::Label>(BFComponentUtil::GetComponentInChildNamed<engine::Label>(&root, "Window/Title"));
  popup->m_BoomEffect = ObjectAt(root, "Window/Chest/Boom");
  // The order matters: a part's index here is the index OnShow passes to BoxSpriteName, so the
  // body gets the sprite ending in 01, the lid 02 and the shine 03. The loop is bounded by the
  // container's size, which must not exceed this list.
  const char* parts[] = {"Window/Chest/Body", "Window/Chest/Lid", "Window/Chest/Shine"};
  for (size_t i = 0; i < popup->m_BoxSpriteContainer.size(); ++i)
    popup->m_BoxSpriteContainer[i] =
        engine::Ref<engine::Sprite>(BFComponentUtil::GetComponentInChildNamed<engine::Sprite>(&root, parts[i]));
  popup->m_RewardItemIconParent = ObjectAt(root, "Window/IconOrigin");
  popup->m_MoveToEndPosition1 = ObjectAt(root, "Window/Places/One");
  Places(root, "Window/Places/Two", popup->m_MoveToEndPositionContainer2);
  Places(root, "Window/Places/Three", popup->m_MoveToEndPositionContainer3);
  popup->m_NoneAdsButtonGroup = ObjectAt(root, "Window/Open");
  popup->m_AdsButtonGroup = ObjectAt(root, "Window/Ads");
  popup->m_ExitButtonGroup = ObjectAt(root, "Window/Exit");
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// ---- icon -----------------------------------------------------------------------------------

BFUIChestRewardItemIcon* BFUIChestRewardItemIcon::Create() {
  // Builds the chest icon from its own template, then nests a common reward icon inside it to draw
  // the picture and count. If the inner icon cannot be made, the outer one is still returned with
  // m_Icon empty, which is why the other methods test m_Icon before using it.
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  auto* icon = copy ? copy->GetComponent<BFUIChestRewardItemIcon>() : nullptr;
  if (!icon) return nullptr;
  if (BFUIRewardItemIcon* inner = BFUIRewardItemIcon::Create()) {
    inner->SetParent(icon->m_ItemParent ? icon->m_ItemParent.Get()->GetTransform() : icon->GetTransform());
    icon->m_Icon = engine::Ref<BFUIRewardItemIcon>(inner);
  }
  return icon;
}

void BFUIChestRewardItemIcon::RegisterTemplate() {
  bf_widgets::RegisterUiTemplateFile(IconFile, TemplatePath, [](engine::GameObject& root) {
    auto* icon = root.AddComponent<BFUIChestRewardItemIcon>();
    icon->m_ItemParent = ObjectAt(root, "Item");
    engine::SetLayerRecursive(&root, engine::kUiLayer);
  });
}

// Resets the local transform after attaching, so the icon sits exactly on its parent whatever
// offset, rotation or scale it carried before.
void BFUIChestRewardItemIcon::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

void BFUIChestRewardItemIcon::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }
bool BFUIChestRewardItemIcon::GetActive() const { return GetGameObject()->ActiveSelf(); }

void BFUIChestRewardItemIcon::Set(const std::string& atlas, const std::string& sprite, uint32_t itemUid, int32_t count,
                                  bool isMail) {
  if (BFUIRewardItemIcon* icon = m_Icon.Get()) icon->Set(atlas, sprite, itemUid, count, isMail);
  // The count shows even for one: the chest lists what it gave.
  SetItemCount(count);
}

void BFUIChestRewardItemIcon::FitIcon(bool weapon) {
  if (BFUIRewardItemIcon* icon = m_Icon.Get()) icon->FitIcon(weapon);
}

void BFUIChestRewardItemIcon::SetActiveCountLabel(bool active) {
  if (BFUIRewardItemIcon* icon = m_Icon.Get())
    if (engine::Label* l = icon->m_CountLabel.Get()) BFObjectUtil::SetActive(l->GetGameObject(), active);
}

// With updateText false only the stored number changes and the label keeps its text. The gold
// count-up relies on this: the final sum is stored at once while the label is still climbing
// towards it.
void BFUIChestRewardItemIcon::SetItemCount(int32_t count, bool updateText) {
  m_Count = count;
  if (updateText) UpdateItemCountText();
}

void BFUIChestRewardItemIcon::UpdateItemCountText() {
  if (BFUIRewardItemIcon* icon = m_Icon.Get()) icon->SetCountText(m_Count);
}

void BFUIChestRewardItemIcon::Clear() {
  m_Count = 0;
  if (BFUIRewardItemIcon* icon = m_Icon.Get()) icon->Clear();
}

// Prepares a pooled icon for another showing by stopping its routines and forgetting its made
// item. Unlike Clear it leaves the inner icon's content alone, which OnShow then overwrites
// through Set.
void BFUIChestRewardItemIcon::ClearInfoAll() {
  StopRoutine(m_Move);
  StopRoutine(m_GoldIncrease);
  m_PlayedClips.clear();
  // A move stopped halfway leaves the icon shrunken, so the scale has to be restored here.
  GetTransform()->SetLocalScale({1, 1, 1});
  IgnorePieceDirect = false;
  MakeItemLinkUID = 0;
  MakeItemCount = 0;
}

uint32_t BFUIChestRewardItemIcon::ItemUID() const { return m_Icon ? m_Icon.Get()->ItemUID() : 0; }
bool BFUIChestRewardItemIcon::IsMailItem() const { return m_Icon && m_Icon.Get()->IsMailItem(); }

// Reads the text on the label, which can lag behind the stored count while gold is counting up.
std::string BFUIChestRewardItemIcon::CountText() const {
  engine::Label* l = m_Icon ? m_Icon.Get()->m_CountLabel.Get() : nullptr;
  return l ? l->Text() : std::string();
}

// The earlier move is stopped first; otherwise two routines would write the same transform in
// turn.
void BFUIChestRewardItemIcon::PlayMoveToEndTween(float duration, engine::Vector3 from, engine::Vector3 to) {
  StopRoutine(m_Move);
  m_Move = StartRoutine(Move(duration, from, to));
}

// Slides in a straight line in world space while growing from 0.4 to full size. Halfway through, f
// is 0.5, so the icon is midway between the points at scale 0.7. A duration of zero skips the
// loop, and with it the division, and lands at once.
engine::Routine BFUIChestRewardItemIcon::Move(float duration, engine::Vector3 from, engine::Vector3 to) {
  engine::Transform* t = GetTransform();
  for (float time = 0.0f; time < duration; time += engine::Time::DeltaTime()) {
    const float f = time / duration;
    t->SetPosition(from + (to - from) * f);
    const float s = 0.4f + 0.6f * f;
    t->SetLocalScale({s, s, 1});
    co_await engine::NextFrame{};
  }
  // The last frame usually steps past the duration without reaching f = 1, so the end position and
  // full scale are set outright.
  t->SetPosition(to);
  t->SetLocalScale({1, 1, 1});
}

void BFUIChestRewardItemIcon::StartGoldIncDirect(int32_t current, int32_t added) {
  StopRoutine(m_GoldIncrease);
  m_GoldIncrease = StartRoutine(GoldIncrease(current, added));
}

// Raises only the label, one part at a time, and never touches m_Count. If 50 added to 100 were
// split into 20, 20 and 10, the label would read 120, 140 and 150.
engine::Routine BFUIChestRewardItemIcon::GoldIncrease(int32_t current, int32_t added) {
  int32_t shown = current;
  for (int part : BFUtil::SplitIntoParts(added, DivideGoldCount)) {
    shown += part;
    if (BFUIRewardItemIcon* icon = m_Icon.Get()) icon->SetCountText(shown);
    co_await engine::WaitForSeconds{GoldDirectInterval};
    co_await engine::NextFrame{};
  }
}

// ---- popup ----------------------------------------------------------------------------------

std::string BFPopup_ItemChestReward::BoxSpriteName(ChestRewardKind kind, int index) {
  // Sprite numbers start at 01 while indexes start at 0: a star chest's index 0 gives "rboxp_01"
  // and a quest chest's index 2 gives "rboxm_03". Other kinds get an empty name.
  if (kind == ChestRewardKind::StarChest) return fmt::format("rboxp_{:02d}", index + 1);
  if (kind == ChestRewardKind::Quest) return fmt::format("rboxm_{:02d}", index + 1);
  return {};
}

// The icon's template is registered along with the popup's because OnInitialize creates icons from
// it and fails if it cannot.
void BFPopup_ItemChestReward::RegisterTemplate() {
  BFUIChestRewardItemIcon::RegisterTemplate();
  bf_widgets::RegisterUiTemplateFile(ChestFile, BFPopupPrefabRegistry().PathOf(BFPopupType::ItemChestReward),
                                     ChestBehaviour);
}

// Convenience form that leaves OfferAdsBonus at its default. A caller that needs to set it builds
// the request itself and uses the other overload.
bool BFPopup_ItemChestReward::Open(ChestRewardKind kind, std::vector<RewardEntry> lines,
                                   std::optional<RewardBundle> bundle, std::function<void()> end) {
  auto request = std::make_shared<ItemChestRewardPopupRequest>();
  request->ChestKind = kind;
  request->RewardLines = std::move(lines);
  request->Bundle = std::move(bundle);
  request->EndAction = std::move(end);
  return Open(std::move(request));
}

bool BFPopup_ItemChestReward::Open(std::shared_ptr<ItemChestRewardPopupRequest> request) {
  // Both callbacks are deliberately empty here: the caller's follow-up travels in EndAction and is
  // run by Closing. Callbacks a caller had set on the request are replaced.
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  return BFPopupHelper::RequestPopup(std::move(request));
}

// Creates all the icons once, up front, and reuses them for later showings. One failed icon fails
// the whole popup, which lets OnShow and Opening use the slots without null checks.
bool BFPopup_ItemChestReward::OnInitialize() {
  engine::Transform* origin = m_RewardItemIconParent ? m_RewardItemIconParent.Get()->GetTransform() : GetTransform();
  for (auto& slot : m_Icons) {
    BFUIChestRewardItemIcon* icon = BFUIChestRewardItemIcon::Create();
    if (!icon) return false;
    icon->SetParent(origin);
    slot = engine::Ref<BFUIChestRewardItemIcon>(icon);
  }
  // The click handlers hold a Ref rather than a bare pointer and look it up on each click, so a
  // handler that outlives the popup does nothing.
  engine::Ref<BFPopup_ItemChestReward> self(this);
  // Expects a child named "Button" directly under the group. If the group, the child or its Button
  // component is missing, the click is simply not bound and initialization still succeeds.
  auto bind = [&](engine::GameObject* group, void (BFPopup_ItemChestReward::*click)()) {
    engine::Transform* t = group ? group->GetTransform()->Find("Button") : nullptr;
    if (auto* b = t ? t->GetGameObject()->GetComponent<engine::Button>() : nullptr)
      b->onClick.Add([self, click] {
        if (BFPopup_ItemChestReward* p = self.Get()) (p->*click)();
      });
  };
  bind(m_NoneAdsButtonGroup.Get(), &BFPopup_ItemChestReward::OnClickOpenReward);
  bind(m_AdsButtonGroup.Get(), &BFPopup_ItemChestReward::OnClickAdsReward);
  bind(m_ExitButtonGroup.Get(), &BFPopup_ItemChestReward::OnClickClose);
  return true;
}

bool BFPopup_ItemChestReward::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<ItemChestRewardPopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_ItemChestReward::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  auto chest = std::dynamic_pointer_cast<ItemChestRewardPopupRequest>(request);
  if (!chest) return false;
  // Routines left from an earlier showing would otherwise go on to open the chest or show buttons
  // in this one.
  StopAllRoutines();
  // This is a reference into the request, so the filtering below edits the request itself. Opening
  // and OnAdsReward later read the same shortened list, which keeps line i matched to icon i.
  std::vector<RewardEntry>& lines = chest->RewardLines;
  // Empty lines go first, so that they do not reach the table lookup below and log a warning.
  std::erase_if(lines, [](const RewardEntry& line) { return line.ItemUID == 0; });
  // A line the item table does not know has no icon to show: it is left out, not shown blank.
  std::erase_if(lines, [](const RewardEntry& line) {
    if (ItemRow(line.ItemUID)) return false;
    engine::LogWarning("chest reward: item {} is not in the item table; its line is skipped", line.ItemUID);
    return true;
  });
  if (lines.empty()) return false;
  // Trimming comes after the filtering, so skipped lines do not use up icon slots. Lines beyond
  // IconCount are not shown.
  if (lines.size() > static_cast<size_t>(IconCount)) lines.resize(IconCount);
  m_Request = chest;
  m_AdsPending = m_Closing = m_ShowingMadeItems = false;
  m_PlayedClips.clear();
  for (auto& icon : m_Icons)
    if (BFUIChestRewardItemIcon* i = icon.Get()) i->ClearInfoAll();
  for (size_t i = 0; i < m_BoxSpriteContainer.size(); ++i)
    if (engine::Sprite* s = m_BoxSpriteContainer[i].Get())
      s->SetSpriteName(BoxSpriteName(chest->ChestKind, static_cast<int>(i)));
  if (engine::Label* title = m_TitleLabel.Get()) {
    BFObjectUtil::SetActive(title->GetGameObject(), true);
    const uint32_t id = chest->ChestKind == ChestRewardKind::StarChest ? StarChestTitleTextId
                        : chest->ChestKind == ChestRewardKind::Quest   ? QuestChestTitleTextId
                                                                       : 0;
    title->SetText(id ? BFPopupHelper::Text(id) : std::string());
  }
  BFObjectUtil::SetActive(m_ExitButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_NoneAdsButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_BoomEffect.Get(), false);
  m_PlayedClips.emplace_back("Show");
  for (size_t i = 0; i < lines.size(); ++i) {
    BFUIChestRewardItemIcon* icon = m_Icons[i].Get();
    // The row cannot be null here, since lines without one were removed above.
    std::shared_ptr<BFItemData> item = ItemRow(lines[i].ItemUID);
    icon->Set(item->IconAtlas, item->IconSprite, lines[i].ItemUID, lines[i].Count, lines[i].IsMail);
    icon->SetActiveCountLabel(true);
    icon->FitIcon(dynamic_cast<const BFItemData_Weapon*>(item.get()) != nullptr);
  }
  // The icons are filled but kept hidden until Opening launches them. Hiding every slot also
  // clears away icons from a showing that had more lines.
  for (auto& icon : m_Icons)
    if (BFUIChestRewardItemIcon* i = icon.Get()) i->SetActive(false);
  BFObjectUtil::SetActive(m_LockerGroup.Get(), true);
  // The two routines run side by side on separate delays, so the boom effect can be retimed
  // without moving the opening.
  StartRoutine(Burst());
  StartRoutine(Opening());
  return true;
}

void BFPopup_ItemChestReward::OnHide() { m_Request.reset(); }

engine::Routine BFPopup_ItemChestReward::Burst() {
  co_await engine::WaitForSeconds{m_ChestPlayBoomEffectDelayTime};
  m_PlayedClips.emplace_back("Boom");
  BFObjectUtil::SetActive(m_BoomEffect.Get(), true);
}

// The layout depends on how many rewards there are: one uses the single place, two the pair, and
// any other count the set of three. The index must be below the count and within the chosen set.
engine::GameObject* BFPopup_ItemChestReward::PlaceOf(int index, int count) const {
  if (count == 1) return m_MoveToEndPosition1.Get();
  if (count == 2) return m_MoveToEndPositionContainer2[static_cast<size_t>(index)].Get();
  return m_MoveToEndPositionContainer3[static_cast<size_t>(index)].Get();
}

engine::Routine BFPopup_ItemChestReward::Opening() {
  co_await engine::WaitForSeconds{m_ChestOpenDelayTime};
  m_PlayedClips.emplace_back("Open");
  co_await engine::WaitForSeconds{m_FirstItemOpenDelayTime};
  // The popup may have been hidden during the waits, and OnHide drops the request.
  if (!m_Request) co_return;
  const int count = static_cast<int>(m_Request->RewardLines.size());
  const engine::Vector3 from =
      m_RewardItemIconParent ? m_RewardItemIconParent.Get()->GetTransform()->Position() : engine::Vector3{};
  for (int a = 0; a < count; ++a) {
    BFUIChestRewardItemIcon* icon = m_Icons[static_cast<size_t>(a)].Get();
    engine::GameObject* place = PlaceOf(a, count);
    icon->SetActive(true);
    icon->PlayMoveToEndTween(m_ItemMoveToEndDuration, from, place ? place->GetTransform()->Position() : from);
  }
  // Waits as long as the moves last, so the landing animation and the buttons come once the icons
  // are in place.
  co_await engine::WaitForSeconds{m_ItemMoveToEndDuration};
  for (int a = 0; a < count; ++a) m_Icons[static_cast<size_t>(a)].Get()->PlayMoveToEndCompelteAnim();
  EndStep(true);
}

// Shows exactly one of the two buttons. The ad button appears only after the first opening and
// only if the request offers the bonus; after the bonus is granted it is called with false, so the
// bonus is not offered twice in one showing.
void BFPopup_ItemChestReward::EndStep(bool firstOpening) {
  const bool ads = firstOpening && m_Request && m_Request->OfferAdsBonus;
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), ads);
  BFObjectUtil::SetActive(m_NoneAdsButtonGroup.Get(), !ads);
}

// Gathers the icons that carry a made item and shows those results first; with none, the click
// closes the popup. Further clicks are ignored while the results are being shown.
void BFPopup_ItemChestReward::OnClickOpenReward() {
  if (!m_Request || m_ShowingMadeItems) return;
  std::vector<RewardEntry> made;
  for (auto& ref : m_Icons)
    if (BFUIChestRewardItemIcon* icon = ref.Get(); icon && icon->MakeItemLinkUID != 0) {
      RewardEntry entry;
      entry.ItemUID = icon->MakeItemLinkUID;
      entry.Count = icon->MakeItemCount;
      made.push_back(entry);
    }
  if (made.empty()) {
    OnClickClose();
    return;
  }
  m_ShowingMadeItems = true;
  StartRoutine(ShowMadeItems(std::move(made)));
}

// Shows the made items one popup at a time, pausing between them but not before the first. When
// the last is answered, only the exit button is left, so the next step is to close.
engine::Routine BFPopup_ItemChestReward::ShowMadeItems(std::vector<RewardEntry> made) {
  for (size_t i = 0; i < made.size(); ++i) {
    if (i > 0) co_await engine::WaitForSeconds{m_PieceItemGetRewardShowDelay};
    // The flag is shared with the callbacks, so it stays valid for them even if this routine is
    // stopped before the answer comes.
    auto answered = std::make_shared<bool>(false);
    auto request = std::make_shared<ItemGetResultPopupRequest>();
    request->Entry = made[i];
    // Closing posts the home refresh itself, so the single result popups do not need to.
    request->PostRefreshHome = false;
    auto answer = [answered](BFPopupRequest&) { *answered = true; };
    request->SetCallbacks(answer, answer);
    // A refused request may never be answered, and waiting for it would hold up the remaining
    // items and the exit button.
    if (!BFPopupHelper::RequestPopup(request)) continue;
    while (!*answered) co_await engine::NextFrame{};
  }
  m_ShowingMadeItems = false;
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_NoneAdsButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_ExitButtonGroup.Get(), true);
}

// Needs a bundle to claim. m_AdsPending blocks a second click from here until the ad is abandoned
// or the server's answer arrives, so one ad leads to one claim.
void BFPopup_ItemChestReward::OnClickAdsReward() {
  if (!m_Request || !m_Request->Bundle || m_AdsPending) return;
  m_AdsPending = true;
  const RewardAdsType type =
      m_Request->ChestKind == ChestRewardKind::Quest ? RewardAdsType::QuestChest : RewardAdsType::StarCheat;
  engine::Ref<BFPopup_ItemChestReward> self(this);
  BFRewardAdsHelper::ShowRewardAds(type, [self](bool watched) {
    // The ad ends at an unknown later time, so the popup is looked up again, and then its request
    // and bundle, since it may have been destroyed or hidden meanwhile.
    BFPopup_ItemChestReward* p = self.Get();
    if (!p) return;
    if (!watched || !p->m_Request || !p->m_Request->Bundle) {
      p->m_AdsPending = false;
      return;
    }
    BFRequestApi::GetAdsReward(*p->m_Request->Bundle, AdsTransactionId(), [self](BFPacket& response) {
      if (BFPopup_ItemChestReward* q = self.Get()) q->OnAdsReward(response);
    });
  });
}

// On failure the buttons are left as they were, and with the pending flag cleared the player can
// try again. On success the bonus is matched to the shown lines by item uid.
void BFPopup_ItemChestReward::OnAdsReward(BFPacket& response) {
  m_AdsPending = false;
  auto* granted = dynamic_cast<GetAdsRewardResponse*>(&response);
  if (!m_Request || !response.IsSuccess || !granted) {
    BFPopupHelper::ShowRequestFailedPopup();
    return;
  }
  BFObjectUtil::SetActive(m_NoneAdsButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), false);
  const std::vector<RewardEntry> extra = BFGameUtil::ToRewardEntries(granted->Reward);
  auto iconOf = [this](uint32_t uid) -> BFUIChestRewardItemIcon* {
    for (auto& icon : m_Icons)
      if (BFUIChestRewardItemIcon* i = icon.Get(); i && i->ItemUID() == uid) return i;
    return nullptr;
  };
  for (RewardEntry& line : m_Request->RewardLines) {
    auto more =
        std::find_if(extra.begin(), extra.end(), [&](const RewardEntry& e) { return e.ItemUID == line.ItemUID; });
    if (more == extra.end()) continue;
    if (line.ItemUID == GameConstants::GoldItemUID) {
      if (BFUIChestRewardItemIcon* icon = iconOf(line.ItemUID)) {
        // The count-up needs the old count, so it starts before line.Count is raised. With 100
        // shown and 50 more, the label climbs from 100 while the stored count becomes 150 at once,
        // the amount Closing uses for the gold flight.
        icon->StartGoldIncDirect(line.Count, more->Count);
        icon->SetItemCount(line.Count + more->Count, false);
      }
      line.Count += more->Count;
    } else if (line.ItemUID == GameConstants::StaminaItemUID) {
      line.Count += more->Count;
      if (BFUIChestRewardItemIcon* icon = iconOf(line.ItemUID)) icon->SetItemCount(line.Count);
    } else {
      line.TotalCount += line.Count;
      line.Count = more->Count;
    }
  }
  EndStep(false);
}

// m_Closing stays set until the next OnShow, so a second click or back key cannot start another
// Closing and run the flights twice.
void BFPopup_ItemChestReward::OnClickClose() {
  if (!m_Request || m_Closing) return;
  m_Closing = true;
  BFObjectUtil::SetActive(m_ExitButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_NoneAdsButtonGroup.Get(), false);
  BFObjectUtil::SetActive(m_LockerGroup.Get(), false);
  StartRoutine(Closing());
}

engine::Routine BFPopup_ItemChestReward::Closing() {
  // The action is taken out of the request before it is called, so it can run only once. It runs
  // ahead of the home refresh, so changes it makes are already in place when that message is
  // posted.
  if (std::function<void()> end = std::exchange(m_Request->EndAction, {})) end();
  BFMessageHelper::Post(std::make_shared<RefreshHomeMessage>());
  for (auto& ref : m_Icons) {
    BFUIChestRewardItemIcon* icon = ref.Get();
    // Slots this showing did not use are inactive and have nothing to send off.
    if (!icon || !icon->GetActive()) continue;
    if (icon->ItemUID() == GameConstants::GoldItemUID)
      BFUIGoodsInfo::PlayGoldDirect(icon->GetTransform()->Position(), icon->ItemCount(), GoldFlightSeconds);
    else if (icon->IsMailItem())
      BFRewardFlights::FlyToMailButton(icon->ItemUID(), icon->GetTransform()->Position());
    // Clearing comes last because the flights above read the icon's item, count and position, and
    // Clear resets the count to zero.
    icon->Clear();
  }
  m_PlayedClips.emplace_back("Close");
  co_await engine::WaitForSeconds{m_ChestCloseClipSeconds};
  co_await engine::NextFrame{};
  if (engine::Label* title = m_TitleLabel.Get()) BFObjectUtil::SetActive(title->GetGameObject(), false);
  Close(true);
}

// Once the exit button shows, the base class handles the key; with the open button showing, it
// acts as a click on that. Otherwise, as during the opening animation, the key is swallowed so
// that the popup cannot be left halfway.
bool BFPopup_ItemChestReward::OnBackKey() {
  if (!m_Request) return false;
  auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o.Get()->ActiveSelf(); };
  if (shown(m_ExitButtonGroup)) return BFPopupObject::OnBackKey();
  if (shown(m_NoneAdsButtonGroup)) OnClickOpenReward();
  return true;
}
