/*
 * Drives the lobby frame. A tap on a tab button does no more than call the callback given to
 * Initialize; the focus, the button row, the content strip and the title change when
 * SetFieldContents is called with the old and the new tab. InitShow puts the same parts in place
 * without animation and starts with the title hidden. m_TitleTab holds the tab the title is to
 * name, so the title clip's event can apply it later. Update refreshes the New markers from the
 * player's state. The template code at the end builds the references that the rest reads, and most
 * readers accept a null one.
 */
#include "game/screens/lobby/ui_field_main.h"

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/input/box_collider.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "engine/ui/widget.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/player/player_modules.h"
#include "game/player/player_state.h"
#include "game/player/progress_query.h"
#include "game/player/reward_grant.h"
#include "game/screens/lobby/lobby_templates.h"
#include "game/screens/popups/purchase_popups.h"
#include "game/screens/popups/reward_result_popups.h"
#include "game/toolkit/ui_animation_event.h"
#include "game/toolkit/ui_template_file.h"

namespace {

// The speed is cut to a whole number: 100 gives "FieldButtonFocus@100", while 0.5 would read "@0".
std::string ClipAt(const char* clip, float speed) { return std::string(clip) + "@" + std::to_string(int(speed)); }

void SetAll(std::vector<engine::Ref<engine::GameObject>>& list, bool active) {
  for (auto& o : list) BFObjectUtil::SetActive(o.Get(), active);
}

// The reward popups' mailed items fly here while the frame shows. It asks for the frame anew each
// time, so a frame that is gone simply reads as not shown.
std::optional<engine::Vector3> ShownMailButtonWorldPosition() {
  BFUIFieldMain* frame = BFUIFieldMain::Get();
  // ActiveInHierarchy also covers a frame hidden by one of its parents, where the mail button
  // still has a position but nothing is on screen.
  if (frame == nullptr || !frame->GetGameObject()->ActiveInHierarchy()) return std::nullopt;
  return frame->GetMailButtonWorldPosition();
}

}  // namespace

// ---- tab button -----------------------------------------------------------------------------

void BFUIFieldMainButton::Focus() {
  // SetButtonFocus reads this flag back to find the button that is losing the focus, so it has to
  // change together with the two object lists.
  m_Focus = true;
  SetAll(m_FocusObjectList, true);
  SetAll(m_UnFocusObjectList, false);
}

void BFUIFieldMainButton::UnFocus() {
  m_Focus = false;
  SetAll(m_FocusObjectList, false);
  SetAll(m_UnFocusObjectList, true);
}

// Records the request and nothing more; the visible change between the two looks is made by Focus
// and UnFocus.
void BFUIFieldMainButton::PlayFocusTween(bool animate) { PlayedClips.push_back(ClipAt(FocusClip, animate ? 1 : 100)); }

void BFUIFieldMainButton::PlayUnFocusTween(bool animate) {
  PlayedClips.push_back(ClipAt(UnFocusClip, animate ? 1 : 100));
}

void BFUIFieldMainButton::PlayPositionTween(engine::Vector3 from, engine::Vector3 to, float duration) {
  engine::TweenPosition* tween = m_twPosition.Get();
  if (tween == nullptr) {
    // A button without a tween still ends up in its place, just without the slide.
    GetTransform()->SetLocalPosition(to);
    return;
  }
  tween->SetDuration(duration);
  tween->SetFrom(from);
  tween->SetTo(to);
  // Rewound after the new ends are set, so a tween interrupted halfway starts again from the new
  // start point.
  tween->ResetToBeginning();
  tween->PlayForward();
}

void BFUIFieldMainButton::SetActiveNewIcon(bool active) {
  if (engine::GameObject* marker = m_NewGuideGroup.Get()) BFObjectUtil::SetActive(marker, active);
}

// ---- frame ----------------------------------------------------------------------------------

BFUIFieldMain* BFUIFieldMain::Get() { return BFSingleton<BFUIFieldMain>::Instance(); }

BFUIFieldMain* BFUIFieldMain::Create() {
  // Calling this again returns the frame that already stands; a second copy is made only after the
  // instance has been cleared. The result is null when the template gives no object or the object
  // carries no BFUIFieldMain.
  if (BFUIFieldMain* frame = Get()) return frame;
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(TemplatePath));
  auto* frame = copy ? copy->GetComponent<BFUIFieldMain>() : nullptr;
  if (frame) BFSingleton<BFUIFieldMain>::SetInstance(frame);
  return frame;
}

// Clears the registered pointer and leaves the object itself alive; destroying it is up to whoever
// holds it.
void BFUIFieldMain::FreeInstance() { BFSingleton<BFUIFieldMain>::SetInstance(nullptr); }

uint32_t BFUIFieldMain::TitleTextId(FieldContentsType tab) {
  switch (tab) {
    case FieldContentsType::Home:
      return 625666;
    case FieldContentsType::Star:
      return 626690;
    case FieldContentsType::Shop:
      return 539138;
    case FieldContentsType::Mail:
      return 772;
    case FieldContentsType::Setting:
      return 553474;
    default:
      return 0;
  }
}

void BFUIFieldMain::Awake() {
  // The first frame to wake keeps the slot. Create also sets it, and for the same frame the two
  // agree in either order.
  if (!Get()) BFSingleton<BFUIFieldMain>::SetInstance(this);
  BFRewardFlights::SetMailButtonQuery(&ShownMailButtonWorldPosition);
  for (auto& b : m_FieldMainButtonList)
    if (BFUIFieldMainButton* button = b.Get()) button->SetActiveNewIcon(false);
  // onClick.Add appends a listener, so binding twice would make one tap call the tab callback
  // twice.
  if (m_Bound) return;
  m_Bound = true;
  // The listeners live in the buttons, so they hold a Ref and test it on each tap instead of
  // keeping a raw pointer to the frame.
  engine::Ref<BFUIFieldMain> self(this);
  for (auto& b : m_FieldMainButtonList) {
    BFUIFieldMainButton* button = b.Get();
    auto* touch = button ? button->GetGameObject()->GetComponent<engine::Button>() : nullptr;
    if (touch == nullptr) continue;
    // Copied when the listener is bound: changing m_ContentsType later alters the focus and the
    // markers but not where the tap leads.
    const FieldContentsType tab = button->m_ContentsType;
    touch->onClick.Add([self, tab] {
      BFUIFieldMain* frame = self.Get();
      if (frame == nullptr) return;
      // Two handlers carry other names than their tabs: Star goes through OnClickPiece and Setting
      // through OnClickRank.
      switch (tab) {
        case FieldContentsType::Home:
          return frame->OnClickHome();
        case FieldContentsType::Star:
          return frame->OnClickPiece();
        case FieldContentsType::Shop:
          return frame->OnClickShop();
        case FieldContentsType::Mail:
          return frame->OnClickMail();
        case FieldContentsType::Setting:
          return frame->OnClickRank();
        default:
          return;
      }
    });
  }
  if (engine::GameObject* ticket = m_StarTicketGetGroup.Get())
    if (auto* touch = ticket->GetComponent<engine::Button>())
      touch->onClick.Add([self] {
        if (BFUIFieldMain* frame = self.Get()) frame->OnClickStarTicketActive();
      });
}

void BFUIFieldMain::OnDestroy() {
  // A spare frame being destroyed must not clear the slot of the registered one.
  if (Get() == this) FreeInstance();
}

// Shows the frame and takes over the callback; call it again after Release, which drops both. Tab
// and layout are left to InitShow.
bool BFUIFieldMain::Initialize(TabCallback onTab) {
  SetActive(true);
  m_OnTab = std::move(onTab);
  if (BFUIAnimationEvent* event = m_TitleAnimationEvent.Get()) {
    engine::Ref<BFUIFieldMain> self(this);
    event->SetEventHandler(
        [self] {
          if (BFUIFieldMain* frame = self.Get()) frame->OnTitleAnimationEvent();
        },
        {});
  }
  // MaxCount stands for no tab, so a title remembered from an earlier use is forgotten.
  m_TitleTab = FieldContentsType::MaxCount;
  return true;
}

void BFUIFieldMain::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  // The local pose is reset after the move, so the frame sits squarely on its new parent whatever
  // pose it had before.
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

void BFUIFieldMain::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

void BFUIFieldMain::Release() {
  // Dropping the callback makes tab taps do nothing and frees what it captured. The frame stays
  // registered, so the same one can be initialized again.
  m_OnTab = {};
  SetActive(false);
}

engine::Transform* BFUIFieldMain::GetFieldContentsParent(FieldContentsType tab) const {
  // The tab's enum value is the index into the container, so the enum order and the Contents_0 to
  // Contents_4 objects of the template must agree.
  const int index = static_cast<int>(tab);
  if (index < 0 || index >= static_cast<int>(m_ContentsUIParentContainer.size())) return nullptr;
  engine::GameObject* parent = m_ContentsUIParentContainer[static_cast<size_t>(index)].Get();
  return parent ? parent->GetTransform() : nullptr;
}

engine::Vector3 BFUIFieldMain::GetMailButtonWorldPosition() const {
  engine::GameObject* mail = m_FieldMainMailButton.Get();
  // Without a mail button the answer is the zero vector, which a caller can't tell from a real
  // position at the origin.
  return mail ? mail->GetTransform()->Position() : engine::Vector3{};
}

void BFUIFieldMain::OnClickHome() {
  // The callback is empty before Initialize and after Release; calling an empty std::function
  // would throw, hence the test here and in the handlers below.
  if (m_OnTab) m_OnTab(FieldContentsType::Home);
}
void BFUIFieldMain::OnClickPiece() {
  if (m_OnTab) m_OnTab(FieldContentsType::Star);
}
void BFUIFieldMain::OnClickShop() {
  if (m_OnTab) m_OnTab(FieldContentsType::Shop);
}
void BFUIFieldMain::OnClickMail() {
  if (m_OnTab) m_OnTab(FieldContentsType::Mail);
}
void BFUIFieldMain::OnClickRank() {
  if (m_OnTab) m_OnTab(FieldContentsType::Setting);
}

void BFUIFieldMain::OnClickStarTicketActive() {
  bool opened = BFPopup_BuyStarTicket::Open([] {
    // The popup may outlive the frame, so its callback looks the frame up again and does nothing
    // if there is none. The refresh swaps the ticket button for the owned-ticket look.
    if (BFUIFieldMain* frame = BFUIFieldMain::Get()) frame->UpdateStarRewardTitle();
  });
  if (!opened) engine::LogInfo("lobby: the star ticket popup is not available");
}

void BFUIFieldMain::PlayClip(const char* clip, float speed) { PlayedClips.push_back(ClipAt(clip, speed)); }

void BFUIFieldMain::PlayBottomButtonAnimation(bool show) {
  PlayClip(show ? BottomShowClip : BottomHideClip, 1);
  // The group is switched at once, so hiding doesn't wait for a clip to finish.
  BFObjectUtil::SetActive(m_BottomButtonGroup.Get(), show);
}

void BFUIFieldMain::InitShow(FieldContentsType tab) {
  // The order matters: focus switches the objects under each button, and LayoutButtons then
  // measures the buttons as they stand.
  SetButtonFocus(tab, false);
  LayoutButtons(false);
  PlaceStrip(tab, false);
  PlayClip(TitleHideClip, 100);
  BFObjectUtil::SetActive(m_TitleGroup.Get(), false);
  PlayClip(BottomShowClip, 100);
  BFObjectUtil::SetActive(m_BottomButtonGroup.Get(), true);
  BFObjectUtil::SetActive(m_StarRewardTitleGroup.Get(), false);
  BFObjectUtil::SetActive(m_NotStarRewardTitleGroup.Get(), true);
}

void BFUIFieldMain::SetFieldContents(FieldContentsType previous, FieldContentsType tab) {
  // Done before the title changes, so the star title comes up with current counts and ticket
  // state.
  if (tab == FieldContentsType::Star) UpdateStarRewardTitle();
  SetButtonFocus(tab, true);
  LayoutButtons(true);
  PlaceStrip(tab, true);
  ChangeTitle(previous, tab);
}

void BFUIFieldMain::SetButtonFocus(FieldContentsType tab, bool animate) {
  // Going from Home to Star animated, Star gets its focus clip at speed 1, Home its unfocus clip,
  // and the other buttons nothing. Without animation each button other than the target is
  // unfocused at speed 100, whatever its flag said, which gives a known starting state.
  for (auto& b : m_FieldMainButtonList) {
    BFUIFieldMainButton* button = b.Get();
    if (button == nullptr) continue;
    if (button->m_ContentsType == tab) {
      button->Focus();
      button->PlayFocusTween(animate);
    } else if (!animate || button->IsFocus()) {
      // Animated, only the button that loses the focus plays its clip.
      button->UnFocus();
      button->PlayUnFocusTween(animate);
    }
  }
}

// Works in two passes, because the row can't be centred until its full width is known. Two buttons
// 100 and 160 wide with centred bounds first get x 50 and 180; the row is 260 wide, so 130 is
// taken off and they end at -80 and 50, touching at -30.
void BFUIFieldMain::LayoutButtons(bool animate) {
  std::vector<engine::Vector3> starts;
  float x = 0;
  std::vector<engine::Vector3> targets;
  for (auto& b : m_FieldMainButtonList) {
    BFUIFieldMainButton* button = b.Get();
    if (button == nullptr) continue;
    engine::Transform* t = button->GetTransform();
    const engine::Vector3 start = t->LocalPosition();
    starts.push_back(start);
    engine::Bounds bounds = engine::CalculateRelativeWidgetBounds(t, button->GetGameObject());
    const engine::Vector3 scale = t->LocalScale();
    // The bounds are in the button's own space; its scale turns them into the parent's units, in
    // which positions are set.
    const float minX = bounds.min.x * scale.x;
    const float maxX = bounds.max.x * scale.x;
    // Bounds need not be centred on the button: from -30 to 70 the width is 100 and the middle 20,
    // so the button goes to x + 30 and its left edge lands exactly on x.
    const float width = maxX - minX;
    // Each button's left edge meets the previous one's right edge.
    targets.push_back({x + (width * 0.5f - (minX + maxX) * 0.5f), start.y, start.z});
    x += width;
  }
  // The row laid out edge to edge is as wide as the buttons together; it is centred on its parent.
  const float half = x * 0.5f;
  // The instant case still goes through the tween with a tiny duration, so it also replaces a
  // slide already under way.
  const float duration = animate ? m_ButtonMovePositionDuration : InstantMoveDuration;
  size_t i = 0;
  for (auto& b : m_FieldMainButtonList) {
    BFUIFieldMainButton* button = b.Get();
    // Must skip the same buttons as the first pass; otherwise i would no longer match starts and
    // targets.
    if (button == nullptr) continue;
    engine::Vector3 to = targets[i];
    to.x -= half;
    button->PlayPositionTween(starts[i], to, duration);
    ++i;
  }
}

void BFUIFieldMain::PlaceStrip(FieldContentsType tab, bool animate) {
  engine::Transform* content = GetFieldContentsParent(tab);
  engine::TweenPosition* strip = m_twContentsUIPosition.Get();
  if (content == nullptr || strip == nullptr) return;
  // The strip moves opposite to the content: a parent at x 1280 is brought to the middle by moving
  // the strip to -1280.
  const engine::Vector3 to{-content->LocalPosition().x, 0, 0};
  if (!animate) {
    strip->SetFrom(to);
    strip->SetTo(to);
    // Sampling at 1 puts the strip at its end at once, and disabling the tween keeps an earlier
    // slide from moving it again.
    strip->Sample(1, true);
    strip->SetEnabled(false);
    return;
  }
  // Starts from where the strip stands now, so changing tab in the middle of a slide carries on
  // without a jump.
  strip->SetFrom(strip->GetTransform()->LocalPosition());
  strip->SetTo(to);
  strip->SetDuration(m_ButtonMovePositionDuration);
  strip->ResetToBeginning();
  strip->PlayForward();
}

void BFUIFieldMain::ChangeTitle(FieldContentsType previous, FieldContentsType tab) {
  engine::GameObject* title = m_TitleGroup.Get();
  if (title == nullptr) return;
  m_TitleTab = tab;
  // Clears any scale left on the title before the next show or hide.
  title->GetTransform()->SetLocalScale({1, 1, 1});
  if (tab == FieldContentsType::Home) {
    PlayClip(TitleHideClip, 1);
    BFObjectUtil::SetActive(title, false);
    return;
  }
  // From Star to Shop the bar is already up, so it keeps the Star title until the event switches
  // it to Shop. From Home, or with no previous tab, nothing was showing and the Shop title is set
  // straight away.
  const bool fromTitled = previous != FieldContentsType::Home && previous != FieldContentsType::MaxCount;
  ApplyTitle(fromTitled ? previous : tab);
  BFObjectUtil::SetActive(title, true);
  PlayClip(fromTitled ? TitleHideShowClip : TitleShowClip, 1);
  // The stand-in clips have no length: their switch point, the event they raise, is now.
  if (BFUIAnimationEvent* event = m_TitleAnimationEvent.Get())
    event->OnEndAnimationEvent();
  else
    OnTitleAnimationEvent();
}

// Reads the remembered tab, not one tied to a clip, so after several quick changes the title names
// the latest tab.
void BFUIFieldMain::OnTitleAnimationEvent() { ApplyTitle(m_TitleTab); }

void BFUIFieldMain::ApplyTitle(FieldContentsType tab) {
  const bool star = tab == FieldContentsType::Star;
  BFObjectUtil::SetActive(m_StarRewardTitleGroup.Get(), star);
  BFObjectUtil::SetActive(m_NotStarRewardTitleGroup.Get(), !star);
  const std::string text = BFUtil::FieldContentsTitle(tab);
  // Labels in the hidden variant get the text too, so both variants are right whenever they are
  // switched on.
  for (auto& l : m_TitleLabels)
    if (engine::Label* label = l.Get()) label->SetText(text);
}

void BFUIFieldMain::UpdateStarRewardTitle() {
  const std::string stars = std::to_string(BFProgressQuery::TotalStarsInSeason());
  if (engine::Label* l = m_StarCountLabel.Get()) l->SetText(stars);
  if (engine::Label* l = m_StarCountLabel2.Get()) l->SetText(stars);
  // Without a ticket the get button and the none look show together; with one, the has look
  // replaces both.
  const bool get = !BFProgressQuery::HasStarChestTicket();
  BFObjectUtil::SetActive(m_StarTicketGetGroup.Get(), get);
  BFObjectUtil::SetActive(m_StarTicketUIHasTicket.Get(), !get);
  BFObjectUtil::SetActive(m_StarTicketUINoneTicket.Get(), get);
}

void BFUIFieldMain::Update() { UpdateNewMarkers(); }

void BFUIFieldMain::UpdateNewMarkers() {
  BFPlayerState* player = BFSingleton<BFPlayerState>::Instance();
  // With no player state the markers keep their last state, which is off after Awake.
  if (player == nullptr) return;
  const BFMailboxModule* mail = player->GetModule<BFMailboxModule>();
  for (auto& b : m_FieldMainButtonList) {
    BFUIFieldMainButton* button = b.Get();
    if (button == nullptr) continue;
    // Polled, so the marker goes out by itself once the mail is no longer new; without a mailbox
    // module it is off.
    if (button->m_ContentsType == FieldContentsType::Mail) button->SetActiveNewIcon(mail && mail->HasNewMail);
    if (button->m_ContentsType == FieldContentsType::Shop) button->SetActiveNewIcon(BFGameUtil::IsFreeGoldAdsReady());
  }
}

// ---- template ------------------------------------------------------------------------------

namespace {

constexpr const char* kFrameFile = "ui/lobby/field_main.json";

void FrameBehaviour(engine::GameObject& root) {
  auto part = [&root](const std::string& path) { return BFLobbyTemplates::Part(root, path, kFrameFile); };
  auto label = [&root](const std::string& path) {
    return BFLobbyTemplates::PartComponent<engine::Label>(root, path, kFrameFile);
  };
  auto* frame = root.AddComponent<BFUIFieldMain>();
  frame->m_twContentsUIPosition =
      BFLobbyTemplates::PartComponent<engine::TweenPosition>(root, "ContentsStrip", kFrameFile);
  // The number in the object's name becomes the index that GetFieldContentsParent looks up.
  for (size_t tab = 0; tab < frame->m_ContentsUIParentContainer.size(); ++tab)
    frame->m_ContentsUIParentContainer[tab] = part("ContentsStrip/Contents_" + std::to_string(tab));
  const std::string title = "TopAnchor/Title";
  frame->m_TitleGroup = part(title);
  frame->m_TitleAnimationEvent = BFLobbyTemplates::PartComponent<BFUIAnimationEvent>(root, title, kFrameFile);
  // Six paths for the six entries of m_TitleLabels; the loop runs by the array's size, so both
  // must grow together.
  const char* titleLabels[6] = {
      "Shadow", "Label", "StarReward/Shadow", "StarReward/Hidden", "NotStarReward/Shadow", "NotStarReward/Hidden"};
  for (size_t i = 0; i < frame->m_TitleLabels.size(); ++i)
    frame->m_TitleLabels[i] = label(title + "/" + titleLabels[i]);
  frame->m_StarRewardTitleGroup = part(title + "/StarReward");
  frame->m_NotStarRewardTitleGroup = part(title + "/NotStarReward");
  frame->m_StarCountLabel = label(title + "/StarReward/Stars");
  frame->m_StarCountLabel2 = label(title + "/StarReward/Stars2");
  frame->m_StarTicketGetGroup = part(title + "/StarReward/TicketGet");
  frame->m_StarTicketUIHasTicket = part(title + "/StarReward/TicketHas");
  frame->m_StarTicketUINoneTicket = part(title + "/StarReward/TicketNone");
  frame->m_BottomButtonGroup = part("BottomAnchor/Bottom");
  frame->m_FieldMainButtonParent = part("BottomAnchor/Bottom/Buttons");
  for (int tab = 0; tab < static_cast<int>(FieldContentsType::MaxCount); ++tab) {
    engine::GameObject* o = part("BottomAnchor/Bottom/Buttons/Button_" + std::to_string(tab));
    // A missing button shortens the list and leaves no null entry, so a list position is not a tab
    // number; use m_ContentsType.
    if (o == nullptr) continue;
    auto* button = o->AddComponent<BFUIFieldMainButton>();
    button->m_ContentsType = static_cast<FieldContentsType>(tab);
    button->m_twPosition = o->GetComponent<engine::TweenPosition>();
    // Focus, UnFocus and New are optional children: without them the lists stay empty or the
    // marker null, and the button still works.
    if (engine::Transform* focus = o->GetTransform()->Find("Focus"))
      button->m_FocusObjectList.emplace_back(focus->GetGameObject());
    if (engine::Transform* unfocus = o->GetTransform()->Find("UnFocus"))
      button->m_UnFocusObjectList.emplace_back(unfocus->GetGameObject());
    if (engine::Transform* marker = o->GetTransform()->Find("New")) button->m_NewGuideGroup = marker->GetGameObject();
    frame->m_FieldMainButtonList.push_back(button);
    if (tab == static_cast<int>(FieldContentsType::Mail)) frame->m_FieldMainMailButton = o;
  }
  // Applied to the root once the parts are wired, so the whole tree ends up on the UI layer.
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

}  // namespace

// Ties the layout file to TemplatePath, the path Create loads, and has FrameBehaviour wire the
// result.
void BFUIFieldMain::RegisterTemplate() { bf_widgets::RegisterUiTemplateFile(kFrameFile, TemplatePath, FrameBehaviour); }
