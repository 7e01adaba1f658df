/*
 * Builds and runs a prize wheel popup: registers its UI templates, lays out the slots the server
 * sends, spins to the slot the server picked and flies the won icon to the prize area. Opening
 * checks the slot table, builds one item per row, then asks for the slot list. A click requests a
 * spin directly or after an ad; the answer starts an eased turn driven by Update, and its end
 * starts the FlyResult coroutine. Input stays locked from the request until a refusal or the end
 * of that flight. Pins, tick sounds and target angles all rest on one degree-based wheel angle.
 */
#include "game/screens/popups/roulette_popup.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/shared_random.h"
#include "engine/core/time.h"
#include "engine/motion/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_setup.h"
#include "game/core/input_locker.h"
#include "game/core/message_bus.h"
#include "game/core/object_util.h"
#include "game/core/singleton.h"
#include "game/core/util.h"
#include "game/data/content_records.h"
#include "game/data/reward_drop_records.h"
#include "game/data/tag_categories.h"
#include "game/player/account_logic.h"
#include "game/player/local_server.h"
#include "game/player/reward_grant.h"
#include "game/presentation/sound/sound_manager.h"
#include "game/presentation/sound/sound_player.h"
#include "game/screens/common/lobby_messages.h"
#include "game/screens/popups/goods_info.h"
#include "game/screens/popups/popup_helper.h"
#include "game/screens/popups/popup_templates.h"
#include "game/screens/popups/popup_widgets.h"
#include "game/services/reward_ads_helper.h"
#include "game/toolkit/ui_template_file.h"

using namespace bf_widgets;

namespace {

// Turns the vector (0, length) counter-clockwise, the same sense as a positive z rotation: 0
// degrees gives (0, length), 90 gives (-length, 0). Pin positions therefore agree with slot
// rotations.
engine::Vector3 RotateUp(float degrees, float length) {
  const float r = degrees * 3.14159265358979f / 180.0f;
  return {-std::sin(r) * length, std::cos(r) * length, 0};
}

float ZAngle(const engine::Transform* t) { return t ? t->LocalEulerAngles().z : 0.0f; }

// Replaces the whole local rotation, so a tilt around x or y is lost. A null transform is ignored.
void SetZ(engine::Transform* t, float degrees) {
  if (t) t->SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
}

constexpr const char* kTemplateFile = "ui/popups/roulette.json";
// Pairs each grade's template path with its file. RegisterTemplates walks this table, and the
// paths are the ones CreateS, CreateA and CreateB load.
constexpr std::pair<const char*, const char*> kItemFiles[] = {
    {BFUIRouletteItem::TemplatePathS, "ui/popups/roulette_item_s.json"},
    {BFUIRouletteItem::TemplatePathA, "ui/popups/roulette_item_a.json"},
    {BFUIRouletteItem::TemplatePathB, "ui/popups/roulette_item_b.json"}};

engine::GameObject* ObjectAt(engine::GameObject& root, std::string_view path) {
  engine::Transform* t = root.GetTransform()->Find(path);
  return t ? t->GetGameObject() : nullptr;
}
template <class T>
T* At(engine::GameObject& root, std::string_view path) {
  return BFComponentUtil::GetComponentInChildNamed<T>(&root, path);
}

// False means the field could not be read. A read that succeeds without a value also returns true
// and leaves out as it was, so the component's default colour stays.
bool ReadColour(UiFieldReader& fields, const char* key, engine::Color& out) {
  std::optional<engine::Color> colour;
  if (!fields.Colour(key, colour)) return false;
  if (colour) out = *colour;
  return true;
}

void RegisterComponents() {
  bf_widgets::RegisterPopupComponents();
  // A wheel slot: its background's colours on even and odd places, its parts bound by path.
  RegisterUiComponent("RouletteItem", [](engine::GameObject& object, UiFieldReader& fields) {
    auto* item = object.AddComponent<BFUIRouletteItem>();
    if (!ReadColour(fields, "evenColour", item->m_BGColor1) || !ReadColour(fields, "oddColour", item->m_BGColor2))
      return false;
    item->m_Content = ObjectAt(object, "Content");
    item->m_BGSprite = At<engine::Sprite>(object, "Content/Slot/Back");
    item->m_TweenScale = ObjectAt(object, "Content/Slot/IconGroup");
    item->m_ItemIcon = At<engine::Sprite>(object, "Content/Slot/IconGroup/Icon");
    item->m_Count = At<engine::Label>(object, "Content/Slot/IconGroup/Count");
    // IconGroup has no test of its own because the Icon and Count paths run through it: if either
    // is found, the group exists too.
    if (!item->m_Content || !item->m_BGSprite || !item->m_ItemIcon || !item->m_Count)
      return fields.Fail(
          "a roulette item needs \"Content/Slot\" with \"Back\" and \"IconGroup/Icon\", \"IconGroup/Count\"");
    return true;
  });
  // The popup on the file's root, with the wheel's measures.
  RegisterUiComponent("Roulette", [](engine::GameObject& object, UiFieldReader& fields) {
    auto* popup = object.AddComponent<BFPopup_Roulette>();
    return fields.Number("pinRadius", popup->m_RoullettePinLength, true) &&
           fields.Number("adIconWaitingX", popup->m_AdIconWaitingX, true);
  });
  // The won item's flight: the object moves, its icon and count fly with it.
  RegisterUiComponent("PrizeFlight", [](engine::GameObject& object, UiFieldReader& fields) {
    auto* flight = object.AddComponent<BFMoveRotationDirect>();
    if (!fields.Number("seconds", flight->m_Duration)) return false;
    // The moved object and the scaled object are the same here, so StartDirect's scale factor
    // applies to the whole flight, while the icon's size change is kept on the sprite's own
    // transform.
    flight->m_Root = &object;
    flight->m_ScaleTransform = &object;
    flight->m_Sprite = At<engine::Sprite>(object, "Icon");
    flight->m_Label = At<engine::Label>(object, "Count");
    return true;
  });
}

// The popup's references into its file's tree.
void Behaviour(engine::GameObject& root) {
  auto* popup = root.GetComponent<BFPopup_Roulette>();
  // Without the component the file is reported and a popup with default measures is added, so the
  // bindings below still have an object to write to.
  if (!popup) {
    engine::LogError("{}: the roulette's root needs the \"Roulette\" component", kTemplateFile);
    popup = root.AddComponent<BFPopup_Roulette>();
  }
  popup->m_RouletteObjectParent = ObjectAt(root, "Window/Stand/Wheel");
  popup->m_PinParent = ObjectAt(root, "Window/Stand/Pins");
  // Only pins that are found are added, so the list has no empty places; a missing one shows up as
  // a short list in the size check below.
  for (int i = 0; i < BFPopup_Roulette::PinCount; ++i)
    if (auto* pin = At<engine::Sprite>(root, fmt::format("Window/Stand/Pins/Pin{}", i)))
      popup->m_RoullettePinList.emplace_back(pin);
  popup->m_ArrowRoot = ObjectAt(root, "Window/Stand/Arrow");
  popup->m_PrizeHint = ObjectAt(root, "Window/Prize/Hint");
  popup->m_GainItemMoveDirect = At<BFMoveRotationDirect>(root, "Window/Prize/Gain");
  // This group holds the spin button. It is hidden when a spin is requested and shown again by
  // ResetWheel or a refused spin.
  if (engine::GameObject* buttons = ObjectAt(root, "Window/Buttons"))
    popup->m_ActiveDeactiveContainer.emplace_back(buttons);
  popup->m_AdsButton = At<engine::Button>(root, "Window/Buttons/Spin");
  popup->m_AdIconSprite = At<engine::Sprite>(root, "Window/Buttons/Spin/AdIcon");
  // The x from the file is kept now because UpdateButton later moves the icon to make room for the
  // countdown, and needs this value to put it back.
  if (engine::Sprite* ad = popup->m_AdIconSprite.Get()) popup->m_AdIconX = ad->GetTransform()->LocalPosition().x;
  popup->m_FreeGroup = ObjectAt(root, "Window/Buttons/Spin/Free");
  popup->m_TimeOrCountLabel = At<engine::Label>(root, "Window/Buttons/Spin/Time");
  popup->m_DescriptionLabel = At<engine::Label>(root, "Window/Description");
  // This only reports. The other methods test each reference before use, so a popup with missing
  // parts still runs with those parts left out.
  if (popup->m_RoullettePinList.size() != static_cast<size_t>(BFPopup_Roulette::PinCount) ||
      !popup->m_RouletteObjectParent || !popup->m_AdsButton)
    engine::LogError("{}: the roulette needs \"Window/Stand/Wheel\", {} pins and \"Window/Buttons/Spin\"",
                     kTemplateFile, BFPopup_Roulette::PinCount);
  engine::SetLayerRecursive(&root, engine::kUiLayer);
}

// Returns null when the template gives no copy or the copy has no BFUIRouletteItem; OnInitialize
// skips such an item.
BFUIRouletteItem* CreateItem(const char* path) {
  engine::GameObject* copy = BFObjectUtil::Instantiate(engine::Resources::Load(path));
  return copy ? copy->GetComponent<BFUIRouletteItem>() : nullptr;
}

}  // namespace

// ---- slot -----------------------------------------------------------------------------------

BFUIRouletteItem* BFUIRouletteItem::CreateS() { return CreateItem(TemplatePathS); }
BFUIRouletteItem* BFUIRouletteItem::CreateA() { return CreateItem(TemplatePathA); }
BFUIRouletteItem* BFUIRouletteItem::CreateB() { return CreateItem(TemplatePathB); }

void BFUIRouletteItem::RegisterTemplates() {
  // Components come first because the template files refer to them by name. The popup's own
  // "Roulette" and "PrizeFlight" are registered here too, which is why RegisterTemplate calls this
  // before registering its file.
  RegisterComponents();
  for (const auto& [path, file] : kItemFiles)
    RegisterUiTemplateFile(file, path,
                           [](engine::GameObject& root) { engine::SetLayerRecursive(&root, engine::kUiLayer); });
}

// Resets the local pose so that the slot's origin lies on the wheel's centre; SetRotation then
// only has to turn it into place.
void BFUIRouletteItem::SetParent(engine::Transform* parent) {
  engine::Transform* t = GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quaternion::Identity());
  t->SetLocalScale({1, 1, 1});
}

void BFUIRouletteItem::SetItemData(uint32_t /*itemUid*/, uint32_t rewardDropId, int32_t count, int32_t slotIndex) {
  if (engine::Sprite* icon = m_ItemIcon.Get()) {
    const bf_widgets::BFDropIcon picture = bf_widgets::RewardDropIcon(rewardDropId);
    if (!picture.Atlas.empty()) icon->SetAtlas(picture.Atlas);
    // A drop without a picture gets an empty sprite name, so the icon from an earlier layout does
    // not stay on the slot.
    icon->SetSpriteName(!picture.Atlas.empty() ? picture.Sprite : std::string());
  }
  SetCount(count);
  // FlyResult hides the icon group of the won slot, so filling the slot again has to bring it
  // back.
  SetActiveItemIconGroup(true);
  // Neighbours alternate by index: slots 0, 2 and 4 take m_BGColor1, slots 1, 3 and 5 take
  // m_BGColor2.
  if (engine::Sprite* back = m_BGSprite.Get()) back->SetColor(slotIndex % 2 != 0 ? m_BGColor2 : m_BGColor1);
}

void BFUIRouletteItem::SetCount(int32_t count) {
  engine::Label* label = m_Count.Get();
  if (!label) return;
  // Zero or a negative count hides the label and leaves its old text, which is replaced before the
  // label is shown again.
  BFObjectUtil::SetActive(label->GetGameObject(), count > 0);
  if (count > 0) label->SetText(fmt::format("{0}", count));
}

// The slot turns to its starting edge and its content half a slot further, to the middle. With 8
// slots of 45 degrees, slot 2 starts at 90 and its content is centred on 112.5. PickTargetAngle
// uses the same edges.
void BFUIRouletteItem::SetRotation(int32_t slotIndex, float slotAngle) {
  SetZ(GetTransform(), static_cast<float>(slotIndex) * slotAngle);
  if (engine::GameObject* content = m_Content.Get()) SetZ(content->GetTransform(), slotAngle * 0.5f);
}

void BFUIRouletteItem::ResetRotation() { GetTransform()->SetLocalRotation(engine::Quaternion::Identity()); }

void BFUIRouletteItem::SetActive(bool active) {
  BFObjectUtil::SetActive(GetGameObject(), active);
  if (active) SetActiveItemIconGroup(true);
}

void BFUIRouletteItem::SetActiveItemIconGroup(bool active) { BFObjectUtil::SetActive(m_TweenScale.Get(), active); }

engine::Transform* BFUIRouletteItem::GetItemTransform() const {
  return m_ItemIcon ? m_ItemIcon.Get()->GetTransform() : nullptr;
}

// ---- flight ---------------------------------------------------------------------------------

void BFMoveRotationDirect::SetActive(bool active) { BFObjectUtil::SetActive(GetGameObject(), active); }

// Flies the prize from the given world pose to where its root stands at the call. Strings and
// style are taken by value because the coroutine still runs after the caller's expression has
// ended.
engine::Routine BFMoveRotationDirect::StartDirect(float startDelay, float endDelay, engine::Vector3 startPosition,
                                                  engine::Quaternion startRotation, float scaleFactor,
                                                  std::string atlas, std::string spriteName, float width,
                                                  float /*height*/, int32_t count, BFLabelStyle style) {
  engine::GameObject* rootObject = m_Root.Get();
  if (!rootObject) co_return;
  const std::vector<engine::Tweener*> tweens = rootObject->GetComponentsInChildren<engine::Tweener>(true);
  for (engine::Tweener* t : tweens) {
    // The tweens are rewound and held during the start delay, then all started together when the
    // movement begins.
    t->ResetToBeginning();
    t->SetEnabled(false);
  }
  engine::Transform* root = rootObject->GetTransform();
  // The resting place has to be read before the root is moved to the start. A finished flight puts
  // the root back there, so the next one reads the same end.
  const engine::Vector3 end = root->Position();
  root->SetPosition(startPosition);
  root->SetRotation(startRotation);
  if (engine::GameObject* scaled = m_ScaleTransform.Get())
    scaled->GetTransform()->SetLocalScale({scaleFactor, scaleFactor, scaleFactor});
  // The extra 360 adds a full turn on the way to zero: a start z of 30 gives -390, and halfway
  // through the flight the angle is -195.
  const float startZ = -startRotation.EulerAngles().z - 360.0f;
  engine::Sprite* sprite = m_Sprite.Get();
  float startScale = 1.0f;
  if (sprite) {
    if (!atlas.empty()) {
      sprite->SetAtlas(atlas);
      sprite->SetSpriteName(spriteName);
    }
    // Makes the flying sprite begin as wide as the slot's icon: 60 against its own 120 gives 0.5,
    // which grows to 1 on the way. A width of zero on either side keeps the scale at 1 and avoids
    // the division.
    if (width > 0 && sprite->Width() > 0) startScale = width / static_cast<float>(sprite->Width());
    sprite->GetTransform()->SetLocalScale({startScale, startScale, 1});
  }
  if (engine::Label* label = m_Label.Get()) {
    label->SetText(count < 1 ? std::string() : fmt::format("{0}", count));
    BFUtil::ApplyLabelStyle(*label, style);
  }
  co_await engine::WaitForSeconds{startDelay};
  for (engine::Tweener* t : tweens) t->PlayForward();
  float time = 0.0f;
  // A duration of zero skips the loop, so the division inside is never by zero and the prize goes
  // straight to its end.
  while (time < m_Duration) {
    const float t = std::clamp(time / m_Duration, 0.0f, 1.0f);
    root->SetPosition(startPosition + (end - startPosition) * t);
    root->SetLocalRotation(engine::Quaternion::Euler(0, 0, startZ + (0.0f - startZ) * t));
    const float s = startScale + (1.0f - startScale) * t;
    if (sprite) sprite->GetTransform()->SetLocalScale({s, s, 1});
    time += engine::Time::DeltaTime();
    co_await engine::EndOfFrame{};
  }
  // The loop stops before its factor reaches 1, so the exact end pose is set here.
  root->SetPosition(end);
  root->SetLocalRotation(engine::Quaternion::Identity());
  if (sprite) sprite->GetTransform()->SetLocalScale({1, 1, 1});
  // Holds the prize at its end before the awaiting FlyResult hides it and opens the result.
  co_await engine::WaitForSeconds{endDelay};
}

// ---- popup ----------------------------------------------------------------------------------

std::string BFPopup_Roulette::CheckTable(const BFRouletteCategory* table) {
  // An empty string means the table is usable; any other text is the reason for the log. The
  // checks cover a missing or empty table, more slots than pins, and rows without a grade.
  if (!table || table->SlotDataList.empty()) return "the roulette table has no slots";
  if (table->SlotDataList.size() > static_cast<size_t>(PinCount))
    return fmt::format("the roulette table has {} slots but the wheel has {} pins", table->SlotDataList.size(),
                       PinCount);
  for (size_t i = 0; i < table->SlotDataList.size(); ++i) {
    const auto& row = table->SlotDataList[i];
    // An empty row becomes -1 and fails the same range test as an unknown grade, so OnInitialize
    // can read each row without checking it again.
    const int grade = row ? static_cast<int>(row->RouletteSlotGradeType) : -1;
    if (grade < 0 || grade > 2)
      return fmt::format("roulette slot {} has no known grade ({}), so the wheel would lack its item", i, grade);
  }
  return {};
}

// Picks a random angle inside the slot, keeping a tenth of its width clear at both edges so the
// stop never looks undecided. Slot 2 of 8 spans 90 to 135 and yields 94.5 to 130.5. Without slots
// the width is 0 and so is the result.
float BFPopup_Roulette::PickTargetAngle(int32_t slotIndex, int32_t slotCount) {
  const float b = slotCount > 0 ? 360.0f / static_cast<float>(slotCount) : 0.0f;
  const float lo = b * static_cast<float>(slotIndex) + 0.1f * b;
  const float hi = b * static_cast<float>(slotIndex + 1) - 0.1f * b;
  const float target = engine::SharedRandom::Range(lo, hi);
  return std::isfinite(target) ? target : 0.0f;
}

void BFPopup_Roulette::RegisterTemplate() {
  BFUIRouletteItem::RegisterTemplates();
  RegisterUiTemplateFile(kTemplateFile, BFPopupPrefabRegistry().PathOf(BFPopupType::Roulette), Behaviour);
}

// Checks the table before anything is requested, so a bad one ends in a log line and false instead
// of a popup that fails while it is being built.
bool BFPopup_Roulette::Open() {
  const std::string problem = CheckTable(BFSingleton<BFRouletteCategory>::Instance());
  if (!problem.empty()) {
    engine::LogError("roulette: {}; the roulette does not open", problem);
    return false;
  }
  auto request = std::make_shared<RoulettePopupRequest>();
  request->SetCallbacks([](BFPopupRequest&) {}, [](BFPopupRequest&) {});
  return BFPopupHelper::RequestPopup(request);
}

bool BFPopup_Roulette::OnInitialize() {
  // A table the wheel cannot show is refused here, before any slot is built.
  const BFRouletteCategory* table = BFSingleton<BFRouletteCategory>::Instance();
  if (const std::string problem = CheckTable(table); !problem.empty()) {
    engine::LogError("roulette: {}", problem);
    return false;
  }
  engine::GameObject* wheel = m_RouletteObjectParent.Get();
  // Items are created in table order and hold only the grade's look. Layout later fills item j
  // with entry j of the server's list.
  for (const auto& row : table->SlotDataList) {
    BFUIRouletteItem* item = nullptr;
    switch (row->RouletteSlotGradeType) {
      case BFRouletteSlotGradeType::S:
        item = BFUIRouletteItem::CreateS();
        break;
      case BFRouletteSlotGradeType::A:
        item = BFUIRouletteItem::CreateA();
        break;
      case BFRouletteSlotGradeType::B:
        item = BFUIRouletteItem::CreateB();
        break;
    }
    if (!item) continue;
    item->SetParent(wheel ? wheel->GetTransform() : GetTransform());
    m_SlotItems.emplace_back(item);
  }
  engine::Ref<BFPopup_Roulette> self(this);
  if (engine::Button* b = m_AdsButton.Get())
    b->onClick.Add([self] {
      // The reference is resolved at the click, not captured as a raw pointer, so a popup that no
      // longer resolves is left alone. The request callbacks below follow the same pattern.
      if (BFPopup_Roulette* p = self.Get()) p->OnClickAdsFree();
    });
  return true;
}

// Accepts only this popup's own request type; a null request fails the cast as well.
bool BFPopup_Roulette::CanShow(const std::shared_ptr<BFPopupRequest>& request) {
  return dynamic_cast<RoulettePopupRequest*>(request.get()) != nullptr;
}

bool BFPopup_Roulette::OnShow(const std::shared_ptr<BFPopupRequest>& /*request*/) {
  ResetWheel();
  // ResetWheel leaves the slot items as they are, so they are hidden here and the wheel stays bare
  // until the server's list arrives.
  for (auto& item : m_SlotItems)
    if (BFUIRouletteItem* i = item.Get()) i->SetActive(false);
  // A loop from an earlier showing is stopped first, so that only one refreshes the button.
  StopRoutine(m_ButtonRefresh);
  m_ButtonRefresh = StartRoutine(ButtonRefresh());
  RefreshAndRequestInfo();
  return true;
}

void BFPopup_Roulette::OnHide() { StopRoutine(m_ButtonRefresh); }

float BFPopup_Roulette::WheelAngle() const {
  return ZAngle(m_RouletteObjectParent ? m_RouletteObjectParent.Get()->GetTransform() : nullptr);
}

// Keeps the countdown and the button's state current. It has no end of its own; OnHide stops it.
engine::Routine BFPopup_Roulette::ButtonRefresh() {
  for (;;) {
    UpdateButton();
    co_await engine::WaitForSeconds{ButtonRefreshSeconds};
  }
}

// Runs on every showing and again after a result, when the wheel needs a new list and its buttons
// back.
void BFPopup_Roulette::RefreshAndRequestInfo() {
  UpdateButton();
  engine::Ref<BFPopup_Roulette> self(this);
  BFRequestApi::GetRouletteInfo([self](BFPacket& response) {
    if (BFPopup_Roulette* p = self.Get()) p->OnRouletteInfo(response);
  });
}

void BFPopup_Roulette::ResetWheel() {
  m_IsSpinning = false;
  m_SpinDelta = m_SpinStartAngle = m_SpinElapsed = 0.0f;
  m_Slots.clear();
  m_HasSlots = false;
  if (engine::GameObject* arrow = m_ArrowRoot.Get())
    arrow->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  m_LastWheelAngle = 0.0f;
  // Until a list arrives the wheel stands as 8 slots of 45 degrees, which makes a full circle for
  // the pins.
  m_SlotCount = 8;
  m_SlotAngle = 45.0f;
  m_LastTickIndex = 0;
  if (engine::GameObject* wheel = m_RouletteObjectParent.Get())
    wheel->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
  // Must follow the wheel's reset above, since PlacePins adds the wheel's current angle to each
  // pin.
  PlacePins(m_SlotCount);
  if (BFMoveRotationDirect* flight = m_GainItemMoveDirect.Get()) flight->SetActive(false);
  BFObjectUtil::SetActive(m_PrizeHint.Get(), true);
  for (auto& o : m_ActiveDeactiveContainer) BFObjectUtil::SetActive(o.Get(), true);
}

void BFPopup_Roulette::OnRouletteInfo(BFPacket& response) {
  // The reset comes before the success test, so a failed answer leaves an upright wheel without
  // slot data rather than the previous list.
  ResetWheel();
  auto* info = dynamic_cast<GetRouletteInfoResponse*>(&response);
  if (!response.IsSuccess || !info) return;
  m_Slots = info->SlotList;
  m_HasSlots = true;
  m_SlotCount = static_cast<int32_t>(m_Slots.size());
  Layout();
}

void BFPopup_Roulette::Layout() {
  m_LastTickIndex = 0;
  for (auto& item : m_SlotItems)
    if (BFUIRouletteItem* i = item.Get()) i->SetActive(false);
  // A server list longer than the wheel's items or pins shows only what the wheel can hold.
  const int32_t n =
      std::min({static_cast<int32_t>(m_Slots.size()), m_SlotCount, static_cast<int32_t>(m_SlotItems.size()),
                static_cast<int32_t>(m_RoullettePinList.size())});
  // The items are already hidden at this point; placing zero pins hides those too, and the
  // division below never sees zero.
  if (n <= 0) {
    PlacePins(0);
    return;
  }
  // The circle is shared evenly among the slots shown: 6 slots take 60 degrees each. The same
  // angle later decides when the pointer ticks.
  const float a = 360.0f / static_cast<float>(n);
  for (int32_t j = 0; j < n; ++j) {
    BFUIRouletteItem* item = m_SlotItems[static_cast<size_t>(j)].Get();
    if (!item) continue;
    const RouletteSlotInfo& slot = m_Slots[static_cast<size_t>(j)];
    item->SetActive(true);
    item->SetItemData(slot.ItemUID, slot.RewardDropID, slot.Count, j);
    item->ResetRotation();
    item->SetRotation(j, a);
  }
  m_SlotAngle = a;
  PlacePins(n);
}

// Pins sit beside the wheel in the tree, not under it, so they do not turn with it and the wheel's
// angle is added here. With 8 pins and the wheel at 10 degrees, pin 1 stands at 55. Pins from
// count upward are hidden.
void BFPopup_Roulette::PlacePins(int32_t count) {
  const float wheel = WheelAngle();
  const float a = count > 0 ? 360.0f / static_cast<float>(count) : 0.0f;
  for (size_t j = 0; j < m_RoullettePinList.size(); ++j) {
    engine::Sprite* pin = m_RoullettePinList[j].Get();
    if (!pin) continue;
    const bool shown = static_cast<int32_t>(j) < count;
    BFObjectUtil::SetActive(pin->GetGameObject(), shown);
    if (shown) pin->GetTransform()->SetLocalPosition(RotateUp(a * static_cast<float>(j) + wheel, m_RoullettePinLength));
  }
}

// Chooses among four looks. With no spins left the button is disabled with the ad icon in its
// usual place; with spins left but time to wait the icon moves aside for the countdown. When
// ready, a full count shows the free group and any other count the ad icon.
void BFPopup_Roulette::UpdateButton() {
  const int32_t count = BFAccountLogic::RewardAdsRouletteCount();
  const int64_t wait = BFGameUtil::RouletteWaitSec();
  const bool full = BFGameUtil::IsRewardAdsRouletteFull();
  engine::Label* time = m_TimeOrCountLabel.Get();
  engine::Sprite* ad = m_AdIconSprite.Get();
  auto adAt = [ad](float x) {
    if (!ad) return;
    engine::Vector3 p = ad->GetTransform()->LocalPosition();
    p.x = x;
    ad->GetTransform()->SetLocalPosition(p);
  };
  const bool waiting = count <= 0 || wait > 0;
  if (engine::Label* d = m_DescriptionLabel.Get())
    d->SetText(BFPopupHelper::Text(!waiting && full ? FreeDescriptionTextId : DescriptionTextId));
  if (engine::Button* b = m_AdsButton.Get()) b->SetIsEnabled(!waiting);
  if (waiting) {
    adAt(count != 0 ? m_AdIconWaitingX : m_AdIconX);
    if (time) {
      BFObjectUtil::SetActive(time->GetGameObject(), count != 0);
      if (count != 0) time->SetText(BFUtil::FormatCountdown(wait));
    }
    BFObjectUtil::SetActive(m_FreeGroup.Get(), false);
    if (ad) BFObjectUtil::SetActive(ad->GetGameObject(), true);
    return;
  }
  adAt(m_AdIconX);
  if (time) BFObjectUtil::SetActive(time->GetGameObject(), false);
  BFObjectUtil::SetActive(m_FreeGroup.Get(), full);
  if (ad) BFObjectUtil::SetActive(ad->GetGameObject(), !full);
}

// A click does nothing during a spin, while a request is pending or with no spins left. A full
// count spins without an ad; otherwise the spin is requested only if the ad reports that it was
// watched.
void BFPopup_Roulette::OnClickAdsFree() {
  if (m_IsSpinning || m_SpinLocked || BFAccountLogic::RewardAdsRouletteCount() <= 0) return;
  if (BFGameUtil::IsRewardAdsRouletteFull()) {
    for (auto& o : m_ActiveDeactiveContainer) BFObjectUtil::SetActive(o.Get(), false);
    RequestSpin();
    return;
  }
  engine::Ref<BFPopup_Roulette> self(this);
  BFRewardAdsHelper::ShowRewardAds(RewardAdsType::Roulette, [self](bool watched) {
    BFPopup_Roulette* p = self.Get();
    if (!p || !watched) return;
    for (auto& o : p->m_ActiveDeactiveContainer) BFObjectUtil::SetActive(o.Get(), false);
    p->RequestSpin();
  });
}

void BFPopup_Roulette::RequestSpin() {
  // The flag blocks further clicks on the wheel and the locker blocks input under SpinLockKey.
  // Both must be released together, either by a refused answer or by FlyResult after the flight.
  m_SpinLocked = true;
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectLock(SpinLockKey);
  engine::Ref<BFPopup_Roulette> self(this);
  BFRequestApi::RewardRoulette([self](BFPacket& response) {
    if (BFPopup_Roulette* p = self.Get()) p->OnSpinResponse(response);
  });
}

void BFPopup_Roulette::OnSpinResponse(BFPacket& response) {
  auto* spin = dynamic_cast<RewardRouletteResponse*>(&response);
  if (!response.IsSuccess || !spin) {
    // A refused spin must not leave the lobby locked: the wheel is offered again.
    m_SpinLocked = false;
    if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(SpinLockKey);
    for (auto& o : m_ActiveDeactiveContainer) BFObjectUtil::SetActive(o.Get(), true);
    BFPopupHelper::ShowRequestFailedPopup();
    return;
  }
  if (!spin->QuestStateList.empty() && spin->QuestStateList.front().IsReachComplete)
    BFMessageHelper::Post(std::make_shared<FreeRewardUsedMessage>());
  m_RewardEntries = BFGameUtil::ToRewardEntries(spin->Reward);
  m_HasRewardEntries = true;
  // -1 means the server's index is used. Any other value changes only where the wheel stops; the
  // reward shown still comes from the answer.
  m_ResultIndex = m_testindex != -1 ? m_testindex : spin->RewardIndex;
  StartSpin();
}

void BFPopup_Roulette::StartSpin() {
  m_IsSpinning = true;
  m_SpinElapsed = 0.0f;
  const float target = PickTargetAngle(m_ResultIndex, m_SlotCount);
  // The current angle is read before the wheel moves, because both the distance to turn and
  // Update's interpolation start from it.
  m_SpinStartAngle = WheelAngle();
  m_SpinDelta = SpinDelta(target, m_SpinStartAngle, m_RotationCount);
}

void BFPopup_Roulette::Update() {
  if (!m_IsSpinning) return;
  m_SpinElapsed += engine::Time::SmoothDeltaTime();
  // The share of spin time left, from 1 down to 0. A spin time of zero or less gives 0 at once, so
  // the wheel lands on the first frame without a division by zero.
  const float remaining =
      m_RotationTime > 0.0f ? std::clamp((m_RotationTime - m_SpinElapsed) / m_RotationTime, 0.0f, 1.0f) : 0.0f;
  TickPointer(remaining);
  // Raising the remaining share to a power makes the wheel start fast and slow down. With a power
  // of 3, half the time leaves 0.125, so 87.5 percent of the turn is already done.
  const float e = std::pow(remaining, m_RotationPow);
  if (engine::GameObject* wheel = m_RouletteObjectParent.Get())
    SetZ(wheel->GetTransform(), (1.0f - e) * m_SpinDelta + m_SpinStartAngle);
  // Placed after the wheel has turned, so the pins take this frame's angle and do not trail
  // behind.
  PlacePins(std::min(m_SlotCount, static_cast<int32_t>(m_RoullettePinList.size())));
  // By now the remaining share is 0, so the wheel already stands exactly at start plus delta and
  // clearing the spin values does not move it.
  if (m_SpinElapsed >= m_RotationTime) {
    m_IsSpinning = false;
    m_SpinElapsed = m_SpinDelta = m_SpinStartAngle = 0.0f;
    ShowResult();
  }
}

void BFPopup_Roulette::TickPointer(float remaining) {
  const float c = WheelAngle();
  // A rise in the angle is taken as passing zero and restarts the index. With 45-degree slots,
  // going from 3 to 358 sets the index to 0 and stays silent; the next call divides 358, gets 7
  // and ticks.
  if (m_LastWheelAngle < c) m_LastTickIndex = 0;
  const int32_t k = m_SlotAngle > 0.0f ? static_cast<int32_t>(m_LastWheelAngle / m_SlotAngle) : 0;
  if (k != m_LastTickIndex) {
    m_LastTickIndex = k;
    PlaySound(TickSoundId);
    // Kicks weaken as the spin runs out but never fall below the minimum factor. With a maximum of
    // 40 degrees and a factor of 0.25, half time gives 20 and the end gives 10.
    const float kick = std::max(m_ArrowMinFactor, remaining) * m_ArrowMaxAngle;
    if (engine::GameObject* arrow = m_ArrowRoot.Get()) {
      auto* tween = BFComponentUtil::GetOrAddComponent<engine::TweenRotation>(arrow);
      // Starts from the arrow's present angle, so a tick that arrives during an earlier kick
      // carries on from there without a jump.
      tween->SetFrom(arrow->GetTransform()->LocalEulerAngles());
      tween->SetTo({0, 0, kick});
      tween->SetDuration(ArrowKickSeconds);
      tween->ResetToBeginning();
      tween->PlayForward();
    }
  }
  m_LastWheelAngle = c;
}

// An index outside the list is logged but does not stop the result: an empty slot stands in, and
// the item and count still come from the reward entries if there are any.
void BFPopup_Roulette::ShowResult() {
  const bool inside = m_ResultIndex >= 0 && static_cast<size_t>(m_ResultIndex) < m_Slots.size();
  if (!inside) {
    engine::LogWarning("roulette: the winning slot {} is not on the wheel", m_ResultIndex);
  }
  const RouletteSlotInfo slot = inside ? m_Slots[static_cast<size_t>(m_ResultIndex)] : RouletteSlotInfo{};
  uint32_t item = slot.ItemUID;
  int32_t count = 0;
  if (m_HasRewardEntries && !m_RewardEntries.empty()) {
    item = m_RewardEntries.front().ItemUID;
    count = m_RewardEntries.front().Count;
  }
  StartRoutine(FlyResult(m_ResultIndex, item, slot.RewardDropID, count));
  PlaySound(ResultSoundId);
}

// Takes plain values because the coroutine outlives the call in ShowResult, and the slot list may
// be replaced while it waits.
engine::Routine BFPopup_Roulette::FlyResult(int32_t slotIndex, uint32_t itemUid, uint32_t rewardDropId, int32_t count) {
  BFUIRouletteItem* slot = slotIndex >= 0 && static_cast<size_t>(slotIndex) < m_SlotItems.size()
                               ? m_SlotItems[static_cast<size_t>(slotIndex)].Get()
                               : nullptr;
  engine::Vector3 from{};
  engine::Quaternion rotation = engine::Quaternion::Identity();
  float width = 0, height = 0;
  BFLabelStyle style;
  if (slot) {
    // Pose, size and label style are taken from the slot so the flying copy starts looking just
    // like it. Without an icon the flight starts at the origin, and its zero width leaves the
    // sprite at full scale.
    if (engine::Sprite* icon = slot->GetItemIcon()) {
      from = icon->GetTransform()->Position();
      rotation = icon->GetTransform()->Rotation();
      width = static_cast<float>(icon->Width());
      height = static_cast<float>(icon->Height());
    }
    if (engine::Label* label = slot->GetCountLabel()) style = BFUtil::CaptureLabelStyle(*label);
    // The slot's own icon disappears as the flying one takes over, so the prize seems to leave the
    // wheel.
    slot->SetActiveItemIconGroup(false);
  }
  const bf_widgets::BFDropIcon picture = bf_widgets::RewardDropIcon(rewardDropId);
  // These refer to the local picture, which lives in the coroutine's frame and so stays valid
  // across the wait below.
  const std::string& atlas = picture.Atlas;
  const std::string& sprite = picture.Sprite;
  BFObjectUtil::SetActive(m_PrizeHint.Get(), false);
  if (BFMoveRotationDirect* flight = m_GainItemMoveDirect.Get()) {
    flight->SetActive(true);
    co_await flight->StartDirect(m_GetItemMoveDirectStartDelay, m_GetItemMoveDirectEndDelay, from, rotation, 1.0f,
                                 atlas, sprite, width, height, count, style);
    flight->SetActive(false);
  }
  // Released before the result is opened, so that popup is not caught under the wheel's input
  // lock.
  m_SpinLocked = false;
  if (BFInputLocker* locker = BFInputLocker::Instance()) locker->DirectUnLock(SpinLockKey);
  BFUIGoodsInfo::SyncCurrGold();
  engine::Ref<BFPopup_Roulette> self(this);
  // Asks for a fresh list only if the popup is still showing. The answer runs ResetWheel, which
  // brings back the buttons hidden at the click.
  auto again = [self] {
    if (BFPopup_Roulette* p = self.Get(); p && p->IsShow()) p->RefreshAndRequestInfo();
  };
  if (m_HasRewardEntries) {
    if (!m_RewardEntries.empty()) {
      m_RewardEntries.front().IconAtlas = atlas;
      m_RewardEntries.front().IconSprite = sprite;
      m_RewardEntries.front().LabelStyle = style;
    }
    // The entries are moved out and the members cleared before the result opens, so nothing from
    // this spin is left when the next one starts.
    std::vector<RewardEntry> entries = std::move(m_RewardEntries);
    m_RewardEntries.clear();
    m_HasRewardEntries = false;
    // If the result popup is refused, the refresh is run directly; otherwise the wheel would be
    // left without its buttons.
    if (!BFPopupHelper::ShowFirstItemGetResult(entries, again)) again();
    co_return;
  }
  RewardEntry entry;
  entry.ItemUID = itemUid;
  entry.Count = count;
  entry.IconAtlas = atlas;
  entry.IconSprite = sprite;
  entry.LabelStyle = style;
  if (!BFPopupHelper::ShowItemGetResult(entry, again)) again();
}

void BFPopup_Roulette::PlaySound(uint32_t id) {
  // The id is noted before the lookup, so the list also holds sounds that have no data row or no
  // manager to play them.
  m_PlayedSounds.push_back(id);
  if (std::shared_ptr<BFSoundData> row = BFSoundPlayer::Lookup(id))
    if (BFSoundManager* manager = BFSoundManager::Instance()) manager->PlayUIOneShot(row->SoundClip, row->Volume);
}
