/*
 * Runs a card game for free presents: the cards show their offers, turn over, are shuffled, and
 * the player opens one for free and the others for an advert each. OnShow deals the offers and
 * starts Intro, directly or through the start button; Intro hides and shuffles the cards and then
 * unlocks them. A pick goes through OnPick and OpenCard to the purchase request, and
 * OnPickResponse offers the advert for the next card or closes the popup. The order of
 * m_UIFreePresentItemList is the order of the cards on the table, so each swap must change the
 * list and the card's own index together. m_IsBusy and m_Picking keep picks out while cards move
 * or a purchase is under way.
 */
#include "game/screens/popups/free_present_popup.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/core/time.h"
#include "engine/input/box_collider.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/game_constants.h"
#include "game/core/message_bus.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/time_util.h"
#include "game/data/item_records.h"
#include "game/data/other_categories.h"
#include "game/data/tag_categories.h"
#include "game/player/local_server.h"
#include "game/player/reward_grant.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/services/reward_ads_helper.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

constexpr const char* PresentAtlas = "Atlas/UI/FreePresent";

// The advert's reward event as the server's transaction: unique per watched advert.
std::string AdsTransactionId() {
  // The serial tells apart ids made within the same second, such as "ads-freepresent-1000-1" and
  // "ads-freepresent-1000-2". It restarts with the program, and the time part then keeps the ids
  // apart.
  static uint32_t serial = 0;
  return fmt::format("ads-freepresent-{}-{}", BFTimeUtil::LocalNowSeconds(), ++serial);
}

constexpr const char* PresentFile = "ui/popups/free_present.json";

using bf_ref::ObjectAt;

// One card of the file: its widgets found by name.
bool AddCard(engine::GameObject& card, bf_widgets::UiFieldReader&) {
  auto* item = card.AddComponent<BFUIFreePresentItem>();
  item->m_Button =
      engine::Ref<engine::Button>(BFComponentUtil::GetComponentInChildNamed<engine::Button>(&card, "Button"));
  item->m_ItemIcon =
      engine::Ref<engine::Sprite>(BFComponentUtil::GetComponentInChildNamed<engine::Sprite>(&card, "Face/Icon"));
  // The button is the card's touch area and stays unseen in every state: its state tints keep the
  // sprite's own alpha (a tint replaces the whole colour).
  if (engine::Button* b = item->m_Button.Get())
    if (auto* sprite = b->GetGameObject()->GetComponent<engine::Sprite>()) {
      // Each tint keeps its own red, green and blue and takes this alpha: a hover tint of (1, 0.9,
      // 0.8, 1) over a sprite with alpha 0 becomes (1, 0.9, 0.8, 0).
      const float alpha = sprite->GetColor().a;
      auto unseen = [alpha](engine::Color c) { return engine::Color(c.r, c.g, c.b, alpha); };
      b->SetHoverColor(unseen(b->HoverColor()));
      b->SetPressedColor(unseen(b->PressedColor()));
      b->SetDisabledColor(unseen(b->DisabledColor()));
      b->SetDefaultColor(unseen(b->DefaultColor()));
    }
  item->m_FaceGroup = ObjectAt(card, "Face");
  item->m_BonusGroup = ObjectAt(card, "Face/Bonus");
  item->m_BackGroup = ObjectAt(card, "Back");
  return true;
}

// The popup takes its cards in the file's order ("Card0", "Card1", ...), where they stand as the
// table's positions.
void PresentBehaviour(engine::GameObject& root) {
  auto* popup = root.AddComponent<BFPopup_FreePresent>();
  if (engine::Transform* cards = root.GetTransform()->Find("Window/Cards")) {
    for (int i = 0;; ++i) {
      engine::Transform* t = cards->Find(fmt::format("Card{}", i));
      auto* card = t ? t->GetGameObject()->GetComponent<BFUIFreePresentItem>() : nullptr;
      // The first missing number ends the search, as does a child without the card component:
      // Card0, Card1 and Card3 give two cards. Numbers in the template must therefore run without
      // a gap.
      if (!card) break;
      popup->m_UIFreePresentItemList.emplace_back(card);
    }
  }
  if (popup->m_UIFreePresentItemList.empty()) engine::LogError("{}: no cards under \"Window/Cards\"", PresentFile);
  popup->m_ChoieceCardGroup = ObjectAt(root, "Window/Choose");
  popup->m_StartButtonGroup = ObjectAt(root, "Window/Start");
  popup->m_AdsButtonGroup = ObjectAt(root, "Window/Ads");
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// ---- card -----------------------------------------------------------------------------------

std::string BFUIFreePresentItem::InitStateName(int32_t position) {
  // Only positions 0 to 2 have a state name; others give an empty string.
  return position >= 0 && position <= 2 ? fmt::format("CardInit{}", position) : std::string();
}

// A move from position 0 to 2 gives "CardShuffle02". Staying in place, or a position outside 0 to
// 2, gives an empty name, which does not stop the slide itself.
std::string BFUIFreePresentItem::ShuffleStateName(int32_t from, int32_t to) {
  if (from == to || from < 0 || from > 2 || to < 0 || to > 2) return {};
  return fmt::format("CardShuffle{}{}", from, to);
}

void BFUIFreePresentItem::Set(uint32_t shopItemUid, bool isBonus) {
  m_ShopItemUID = shopItemUid;
  m_IsBonus = isBonus;
  const BFShopCategory* shops = BFSingleton<BFShopCategory>::Instance();
  std::shared_ptr<BFShopItemData> row = shops ? shops->GetShopItemDataByItemUID(shopItemUid) : nullptr;
  // The card shows the first item of the offer's reward drop. Without a shop row the uid is 0, and
  // the lookup below decides whether there is an item.
  const uint32_t itemUid = row ? BFItemHelper::GetAssignDropFirstItemUid(row->RewardID) : 0;
  const BFItemCategory* items = BFSingleton<BFItemCategory>::Instance();
  const std::shared_ptr<BFItemData>* item = items ? items->Datas.Find(itemUid) : nullptr;
  if (engine::Sprite* icon = m_ItemIcon.Get()) {
    if (item && *item) {
      icon->SetAtlas((*item)->IconAtlas);
      icon->SetSpriteName((*item)->IconSprite);
      if (icon->GetAtlasSprite()) icon->MakePixelPerfect();
    } else {
      engine::LogWarning("free present: offer {} has no item to show", shopItemUid);
      // Clears the picture of an earlier offer, since the same card objects are dealt again at
      // each showing.
      icon->SetSpriteName({});
    }
  }
  BFObjectUtil::SetActive(m_BonusGroup.Get(), isBonus);
}

// Face and back are switched together so that one of them shows at a time; m_FaceUp records which.
void BFUIFreePresentItem::ShowFace(bool up) {
  m_FaceUp = up;
  BFObjectUtil::SetActive(m_FaceGroup.Get(), up);
  BFObjectUtil::SetActive(m_BackGroup.Get(), !up);
}

// A position without a slot gives the card's present place, so a move there leaves it where it is
// instead of reading past the list.
engine::Vector3 BFUIFreePresentItem::SlotPosition(int32_t position) const {
  if (position >= 0 && static_cast<size_t>(position) < m_Slots.size()) return m_Slots[static_cast<size_t>(position)];
  return GetTransform()->LocalPosition();
}

void BFUIFreePresentItem::PlayInitAnimation() {
  m_PlayedStates.push_back(InitStateName(m_Index));
  m_PlayedStates.emplace_back("CardInit");
  // A slide left running would go on setting the position in later frames and pull the card away
  // from its starting slot.
  StopRoutine(m_Slide);
  GetTransform()->SetLocalPosition(SlotPosition(m_Index));
  ShowFace(true);
}

void BFUIFreePresentItem::PlayShowAnimation() {
  m_PlayedStates.emplace_back("CardShow");
  ShowFace(true);
}

void BFUIFreePresentItem::PlayHideAnimation() {
  m_PlayedStates.emplace_back("CardHide");
  ShowFace(false);
}

void BFUIFreePresentItem::PlayShuffleAnimation(int32_t position, float speed, float seconds) {
  // A card already at its position keeps any slide it has running.
  if (position == m_Index) return;
  // The name needs both the old and the new position, so it is built before m_Index changes.
  m_PlayedStates.push_back(ShuffleStateName(m_Index, position));
  StopRoutine(m_Slide);
  // The slide starts at the old slot and not at the card's present place, so a slide cut short
  // does not add up to drift. A time of 0.6 at speed 2 takes 0.3 seconds; a speed of 0 or less
  // takes no time and the card jumps.
  m_Slide = StartRoutine(Slide(SlotPosition(m_Index), SlotPosition(position), speed > 0.0f ? seconds / speed : 0.0f));
  // Updated at once, not when the slide ends: the index names the slot the card belongs to, and
  // the next swap starts from it.
  m_Index = position;
}

engine::Routine BFUIFreePresentItem::Slide(engine::Vector3 from, engine::Vector3 to, float seconds) {
  engine::Transform* t = GetTransform();
  // Time advances by the length of each frame, so the duration does not depend on the frame rate.
  // With 0 seconds the loop is skipped, which also avoids the division by zero.
  for (float time = 0.0f; time < seconds; time += engine::Time::DeltaTime()) {
    t->SetLocalPosition(from + (to - from) * (time / seconds));
    co_await engine::NextFrame{};
  }
  // The last step of the loop stops short of the end, so the exact slot is set here.
  t->SetLocalPosition(to);
}

// Button and collider are switched together, so a locked card neither reacts nor takes the touch.
void BFUIFreePresentItem::SetEnableBoxCollider(bool enabled) {
  if (engine::Button* b = m_Button.Get()) {
    b->SetIsEnabled(enabled);
    if (auto* collider = b->GetGameObject()->GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
  }
}

bool BFUIFreePresentItem::IsColliderEnabled() const { return m_Button && m_Button.Get()->IsEnabled(); }

void BFUIFreePresentItem::OnClickEnter() {
  // The card passes its own offer and bonus flag along; whether the pick counts is decided by the
  // popup's OnPick.
  if (m_Pick) m_Pick(this, m_ShopItemUID, m_IsBonus);
}

// ---- popup ----------------------------------------------------------------------------------

bool BFPopup_FreePresent::PickSwap(int32_t count, int32_t lastA, int32_t lastB, int32_t& a, int32_t& b) {
  // Two different positions are needed, so with fewer than two cards the draw below would loop
  // forever.
  if (count < 2) return false;
  for (;;) {
    a = engine::SharedRandom::Range(0, count);
    b = engine::SharedRandom::Range(0, count);
    if (a == b) continue;
    // The pair counts as repeated in either order: after (0, 2), both (0, 2) and (2, 0) are drawn
    // again, as they would simply undo the last swap.
    const bool repeat = (a == lastA && b == lastB) || (a == lastB && b == lastA);
    // Two cards have a single pair: refusing it again would never end.
    if (!repeat || count == 2) return true;
  }
}

// Takes the first count places of the table and shifts them so that their middle falls on the
// middle of the full row. With places at x = -200, 0 and 200 and two cards, the middles are 0 and
// -100, the shift is 100, and the cards stand at -100 and 100.
std::vector<engine::Vector3> BFPopup_FreePresent::CentredSlots(const std::vector<engine::Vector3>& table,
                                                               int32_t count) {
  const size_t n = std::min(table.size(), static_cast<size_t>(std::max(count, 0)));
  // Must come before middle, which reads the first place and would fail on an empty table. A
  // negative count ends here too.
  if (n == 0) return {};
  // The midpoint between the first and the k-th place, which is the centre of the row when the
  // places are evenly spaced.
  auto middle = [&](size_t k) { return (table.front() + table[k - 1]) * 0.5f; };
  const engine::Vector3 shift = middle(table.size()) - middle(n);
  std::vector<engine::Vector3> slots;
  for (size_t i = 0; i < n; ++i) slots.push_back(table[i] + shift);
  return slots;
}

void BFPopup_FreePresent::RegisterTemplate() {
  bf_widgets::RegisterPopupComponents();
  // Named here so that the template file can ask for "FreePresentCard"; PresentBehaviour later
  // finds its cards through the component AddCard puts on them.
  bf_widgets::RegisterUiComponent("FreePresentCard", AddCard);
  bf_widgets::RegisterUiTemplateFile(PresentFile, BFPopupPrefabRegistry().PathOf(BFPopupType::FreePresent),
                                     PresentBehaviour);
}

bool BFPopup_FreePresent::Open() {
  // Checked before drawing the bonus, because an empty list has no index to draw.
  const auto offers = static_cast<int32_t>(GameConstants::GoldAdsShopItemUIDList.size());
  if (offers <= 0) {
    engine::LogWarning("free present: the shop has no free-present offers");
    return false;
  }
  auto request = std::make_shared<FreePresentPopupRequest>();
  // This is an index into the offers, not a place on the table: OnShow ties it to a card before
  // the cards are mixed.
  request->BonusIndex = engine::SharedRandom::Range(0, offers);
  // Both callbacks do nothing, as the popup handles its purchases and its closing itself.
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  return BFPopupHelper::RequestPopup(request);
}

bool BFPopup_FreePresent::OnInitialize() {
  // The places are recorded as the template laid them out, before the first showing moves a card.
  // Every later layout is computed from them, so shifts do not pile up from one showing to the
  // next.
  m_TablePositions.clear();
  for (auto& ref : m_UIFreePresentItemList)
    if (BFUIFreePresentItem* card = ref.Get()) m_TablePositions.push_back(card->GetTransform()->LocalPosition());
  engine::Ref<BFPopup_FreePresent> self(this);
  for (auto& ref : m_UIFreePresentItemList) {
    BFUIFreePresentItem* card = ref.Get();
    if (!card) continue;
    card->Initialize([self](BFUIFreePresentItem* c, uint32_t uid, bool bonus) {
      if (BFPopup_FreePresent* p = self.Get()) p->OnPick(c, uid, bonus);
    });
    // Each click handler is bound to its card object and not to a place, so it stays right however
    // the list is reordered.
    engine::Ref<BFUIFreePresentItem> cardRef(card);
    if (engine::Button* b = card->m_Button.Get())
      b->onClick.Add([cardRef] {
        if (BFUIFreePresentItem* c = cardRef.Get()) c->OnClickEnter();
      });
  }
  auto bind = [&](engine::GameObject* group, void (BFPopup_FreePresent::*click)()) {
    // A group that is missing or has no "Button" child is skipped, and the popup still
    // initializes.
    engine::Transform* t = group ? group->GetTransform()->Find("Button") : nullptr;
    if (auto* b = t ? t->GetGameObject()->GetComponent<engine::Button>() : nullptr)
      b->onClick.Add([self, click] {
        if (BFPopup_FreePresent* p = self.Get()) (p->*click)();
      });
  };
  bind(m_StartButtonGroup.Get(), &BFPopup_FreePresent::OnClickStart);
  bind(m_AdsButtonGroup.Get(), &BFPopup_FreePresent::OnClickShowAds);
  return true;
}

bool BFPopup_FreePresent::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<FreePresentPopupRequest*>(request.get()) != nullptr;
}

// Gives the cards in play in their present order on the table, read from the front of the list;
// cards beyond m_ActiveCount are left out. Call it again after a swap, since the result does not
// follow the list.
std::vector<BFUIFreePresentItem*> BFPopup_FreePresent::Cards() const {
  std::vector<BFUIFreePresentItem*> cards;
  for (int32_t i = 0; i < m_ActiveCount; ++i) cards.push_back(m_UIFreePresentItemList[static_cast<size_t>(i)].Get());
  return cards;
}

bool BFPopup_FreePresent::OnShow(const std::shared_ptr<BFPopupRequest>& request) {
  m_Request = std::dynamic_pointer_cast<FreePresentPopupRequest>(request);
  if (!m_Request) return false;
  // The popup object is reused, so a sequence left from the previous showing must end before its
  // cards are dealt anew.
  StopRoutine(m_Sequence);
  m_OpenedItemList.clear();
  m_Swaps.clear();
  // No position is -1, so the first swap of a showing cannot count as a repeat.
  m_LastSwapA = m_LastSwapB = -1;
  m_IsBusy = m_Picking = false;
  // Card i shows offer i; a template with more cards than offers leaves the rest out.
  const std::vector<uint32_t>& offers = GameConstants::GoldAdsShopItemUIDList;
  m_ActiveCount = static_cast<int32_t>(std::min(offers.size(), m_UIFreePresentItemList.size()));
  if (m_ActiveCount <= 0) {
    engine::LogWarning("free present: no offers to lay out");
    return false;
  }
  for (size_t i = 0; i < m_UIFreePresentItemList.size(); ++i) {
    BFUIFreePresentItem* card = m_UIFreePresentItemList[i].Get();
    if (!card) continue;
    const bool inPlay = static_cast<int32_t>(i) < m_ActiveCount;
    BFObjectUtil::SetActive(card->GetGameObject(), inPlay);
    // Offer and bonus flag are given to the card object here, and travel with it through the mix
    // and the shuffle.
    if (inPlay) card->Set(offers[i], static_cast<int32_t>(i) == m_Request->BonusIndex);
  }
  // The unseen mix: the bonus card need not start where its offer stands in the table.
  for (int32_t k = 0; k < 5 * m_ActiveCount; ++k) {
    // Both positions are drawn below m_ActiveCount, so hidden cards stay at the back of the list
    // and Cards keeps returning only those in play. With three cards this makes 15 draws, and
    // equal pairs change nothing.
    const int32_t a = engine::SharedRandom::Range(0, m_ActiveCount);
    const int32_t b = engine::SharedRandom::Range(0, m_ActiveCount);
    if (a != b)
      std::swap(m_UIFreePresentItemList[static_cast<size_t>(a)], m_UIFreePresentItemList[static_cast<size_t>(b)]);
  }
  const std::vector<engine::Vector3> slots = CentredSlots(m_TablePositions, m_ActiveCount);
  for (int32_t j = 0; j < m_ActiveCount; ++j) {
    BFUIFreePresentItem* card = m_UIFreePresentItemList[static_cast<size_t>(j)].Get();
    // Index and slots must be set before PlayInitAnimation, which uses them to place the card.
    // This loop runs after the mix so that list order and table order start out the same.
    card->SetIndex(j);
    card->SetSlots(slots);
    card->PlayInitAnimation();
  }
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), false);
  // The cards lie face up at this point, so they stay locked until Intro has hidden and shuffled
  // them.
  DisableAll();
  BFObjectUtil::SetActive(m_ChoieceCardGroup.Get(), false);
  BFObjectUtil::SetActive(m_StartButtonGroup.Get(), m_UseStartButton);
  // With a start button, OnClickStart begins the same routine later.
  if (!m_UseStartButton) m_Sequence = StartRoutine(Intro());
  return true;
}

bool BFPopup_FreePresent::OnBackKey() {
  if (!m_Request) return false;
  auto shown = [](const engine::Ref<engine::GameObject>& o) { return o && o.Get()->ActiveSelf(); };
  // One of these groups is active whenever the popup waits for the player, and then the base class
  // handles the key. At other moments, during the shuffle or while a card is opening, the key is
  // consumed without effect.
  if (shown(m_StartButtonGroup) || shown(m_ChoieceCardGroup) || shown(m_AdsButtonGroup))
    return BFPopupObject::OnBackKey();
  return true;
}

void BFPopup_FreePresent::OnClickStart() {
  // Hiding the button first keeps a second touch from starting the sequence again.
  BFObjectUtil::SetActive(m_StartButtonGroup.Get(), false);
  StopRoutine(m_Sequence);
  m_Sequence = StartRoutine(Intro());
}

void BFPopup_FreePresent::DisableAll() {
  for (BFUIFreePresentItem* card : Cards())
    if (card) card->SetEnableBoxCollider(false);
}

// Opened cards are locked again explicitly, so this can be called after each round without knowing
// which cards were locked before.
void BFPopup_FreePresent::EnableUnopened() {
  for (BFUIFreePresentItem* card : Cards())
    if (card)
      card->SetEnableBoxCollider(std::find(m_OpenedItemList.begin(), m_OpenedItemList.end(), card) ==
                                 m_OpenedItemList.end());
}

// Moves the round from the open display to the player's choice. The waits give each animation its
// time before the next step, and m_IsBusy makes OnPick refuse cards until the end.
engine::Routine BFPopup_FreePresent::Intro() {
  m_IsBusy = true;
  co_await engine::WaitForSeconds{m_UseStartButton ? m_StartAnimationDelayTimeForStartButton
                                                   : m_StartAnimationDelayTimeDirectly};
  co_await engine::NextFrame{};
  for (BFUIFreePresentItem* card : Cards()) card->PlayHideAnimation();
  co_await engine::WaitForSeconds{m_HideAnimationTime};
  co_await engine::NextFrame{};
  // Waits for the whole shuffle, so the cards unlock only when the last one has had its time to
  // arrive.
  co_await Shuffle();
  m_IsBusy = false;
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), false);
  EnableUnopened();
  BFObjectUtil::SetActive(m_ChoieceCardGroup.Get(), true);
}

// Plays m_ShuffleCount swaps, each faster than the last when m_SpeedInterval is positive. With a
// total time of 1, a start speed of 2 and an interval of 1, the swaps take about 0.5, 0.33 and
// 0.25 seconds.
engine::Routine BFPopup_FreePresent::Shuffle() {
  float speed = m_StartShuffleSpeed;
  for (int32_t n = 0; n < m_ShuffleCount; ++n) {
    int32_t a = 0, b = 0;
    if (PickSwap(m_ActiveCount, m_LastSwapA, m_LastSwapB, a, b)) {
      // The list is reordered first and the cards then follow it: a card whose own index no longer
      // matches its place is the one that has to slide. After a swap of 0 and 2 among three cards,
      // the card at 1 does not move.
      std::swap(m_UIFreePresentItemList[static_cast<size_t>(a)], m_UIFreePresentItemList[static_cast<size_t>(b)]);
      m_LastSwapA = a;
      m_LastSwapB = b;
      // The swaps of this showing are recorded in order; OnShow clears them.
      m_Swaps.emplace_back(a, b);
      for (int32_t j = 0; j < m_ActiveCount; ++j) {
        BFUIFreePresentItem* card = m_UIFreePresentItemList[static_cast<size_t>(j)].Get();
        if (!card->IsSameIndex(j)) card->PlayShuffleAnimation(j, speed, m_ShuffleTotalTime);
      }
    }
    // The same quotient as the slide's duration, so a swap has its full time before the next
    // begins. It is waited for even when no pair could be drawn.
    co_await engine::WaitForSeconds{speed > 0.0f ? m_ShuffleTotalTime / speed : 0.0f};
    co_await engine::NextFrame{};
    speed += m_SpeedInterval;
  }
}

void BFPopup_FreePresent::OnPick(BFUIFreePresentItem* card, uint32_t shopItemUid, bool isBonus) {
  // Refuses a pick while cards are moving or an earlier purchase awaits its answer, even if a
  // touch still reaches a card.
  if (m_IsBusy || m_Picking || !card) return;
  // Stays set through the reveal and the request until OnPickResponse clears it.
  m_Picking = true;
  BFObjectUtil::SetActive(m_AdsButtonGroup.Get(), false);
  DisableAll();
  BFObjectUtil::SetActive(m_ChoieceCardGroup.Get(), false);
  StopRoutine(m_Sequence);
  m_Sequence = StartRoutine(OpenCard(card, shopItemUid, isBonus));
}

// Turns the card over first and sends the purchase only after the reveal has had its time, so the
// result popup does not cover the turning card.
engine::Routine BFPopup_FreePresent::OpenCard(BFUIFreePresentItem* card, uint32_t shopItemUid, bool isBonus) {
  card->PlayShowAnimation();
  co_await engine::WaitForSeconds{m_ShowAnimationTime};
  co_await engine::NextFrame{};
  // Must be read before the card is added below: the first pick finds the list empty and is free,
  // later ones count as paid by advert. Three cards give false, true, true.
  const bool isAds = !m_OpenedItemList.empty();
  // Added before the answer arrives, because OnPickResponse counts this list and EnableUnopened
  // uses it to keep the card locked.
  m_OpenedItemList.push_back(card);
  engine::Ref<BFPopup_FreePresent> self(this);
  // Only picks after an advert carry a transaction id; the free one sends an empty string.
  BFRequestApi::BuyFreeGoldItem(isAds, shopItemUid, isBonus, isAds ? AdsTransactionId() : std::string(),
                                [self](BFPacket& response) {
                                  if (BFPopup_FreePresent* p = self.Get()) p->OnPickResponse(response);
                                });
}

void BFPopup_FreePresent::OnPickResponse(BFPacket& response) {
  m_Picking = false;
  auto* bought = dynamic_cast<BuyFreeGoldItemResponse*>(&response);
  // A success of another response type is treated like a failure, since it has no reward to read.
  // The popup then closes instead of offering another card.
  if (!response.IsSuccess || !bought) {
    BFPopupHelper::ShowRequestFailedPopup();
    Close(true);
    return;
  }
  std::vector<RewardEntry> entries = BFGameUtil::ToRewardEntries(bought->Reward);
  engine::Ref<BFPopup_FreePresent> self(this);
  // Runs once the player is done with the result popup. By then this popup may be hidden or gone,
  // and in that case nothing is posted or switched.
  auto after = [self] {
    BFPopup_FreePresent* p = self.Get();
    if (!p || !p->IsShow()) return;
    BFMessageHelper::Post(std::make_shared<FreeRewardUsedMessage>());
    // With three cards, the first and second opening bring up the advert button, and the third
    // closes the popup.
    if (static_cast<int32_t>(p->m_OpenedItemList.size()) < p->m_ActiveCount)
      BFObjectUtil::SetActive(p->m_AdsButtonGroup.Get(), true);
    else
      p->Close(true);
  };
  // If no result popup could be shown, nothing would call the follow-up, so it is run directly and
  // the round goes on.
  if (!BFPopupHelper::ShowFirstItemGetResult(entries, after)) after();
}

// Unlocks the next choice. An advert that was not watched leaves the advert button in place, so
// the player can try again or leave.
void BFPopup_FreePresent::OnClickShowAds() {
  engine::Ref<BFPopup_FreePresent> self(this);
  BFRewardAdsHelper::ShowRewardAds(RewardAdsType::FreePresent, [self](bool watched) {
    BFPopup_FreePresent* p = self.Get();
    if (!p || !watched) return;
    p->m_IsBusy = false;
    BFObjectUtil::SetActive(p->m_AdsButtonGroup.Get(), false);
    // The cards are not shuffled again: those still face down keep their places, and only they can
    // be picked.
    p->EnableUnopened();
    BFObjectUtil::SetActive(p->m_ChoieceCardGroup.Get(), true);
  });
}
