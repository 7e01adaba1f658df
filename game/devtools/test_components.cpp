/*
 * Fills a combo box with ten numbered test items and tracks the chosen one through the box's
 * change event; separately, works out on each late update the time left until a fixed moment. An
 * item's index goes into the box as its entry data and comes back from there on a change, and the
 * start click uses that index to select the item and open the list. The clock part has a popup
 * manager of its own, which it registers on start.
 */
#include "game/devtools/test_components.h"

#include <fmt/format.h>

#include <any>
#include <cstdlib>

#include "engine/ui/combo_box.h"
#include "engine/ui/label.h"
#include "game/core/time_util.h"
#include "game/screens/popups/popup_manager.h"

// ---- combo box ------------------------------------------------------------------------------

BFTestComboBox::BFTestComboBox() {
  for (int i = 0; i < 10; ++i) m_Items.push_back(fmt::format("Test{}", i));
}

void BFTestComboBox::OnClickTestSetting() {
  engine::ComboBox* box = m_ComboBox.Get();
  if (box == nullptr) return;
  engine::Ref<BFTestComboBox> self(this);
  // The handler keeps a Ref and checks it on each change, so nothing is called once the component
  // no longer resolves.
  box->onChange.Add([self](const std::string&) {
    if (BFTestComboBox* t = self.Get()) t->OnComboChanged();
  });
  for (std::size_t i = 0; i < m_Items.size(); ++i) box->AddItem(m_Items[i], static_cast<int32_t>(i));
}

void BFTestComboBox::OnComboChanged() {
  const engine::ComboBox* box = m_ComboBox.Get();
  if (box == nullptr) return;
  // The pointer form of any_cast gives null for empty data or another type, and the old index then
  // stays. The type must match the int32_t given to AddItem exactly.
  if (const auto* index = std::any_cast<int32_t>(&box->Data())) m_SelectedIndex = *index;
}

void BFTestComboBox::OnClickTestStart() {
  engine::ComboBox* box = m_ComboBox.Get();
  if (box == nullptr || m_SelectedIndex < 0 || m_SelectedIndex >= static_cast<int32_t>(m_Items.size())) return;
  box->SetValue(m_Items[static_cast<std::size_t>(m_SelectedIndex)], true);
  box->Open();
}

void BFTestComboBox::OnClickClear() {
  if (engine::ComboBox* box = m_ComboBox.Get()) box->Clear();
}

// ---- clock script ---------------------------------------------------------------------------

BFTestScript::BFTestScript() : m_Popups(std::make_shared<BFPopupManager>()) {}

// A copy shares the UI root but gets a new popup manager, and its label text starts empty.
BFTestScript::BFTestScript(const BFTestScript& other)
    : Cloneable(other), m_UIRoot(other.m_UIRoot), m_Popups(std::make_shared<BFPopupManager>()) {}

BFTestScript::~BFTestScript() = default;

void BFTestScript::Start() {
  m_Popups->Register();
  if (engine::GameObject* root = m_UIRoot.Get()) m_Popups->SetRoot(root->GetTransform());
}

// A millisecond is 10,000 ticks, so both sides are in ticks from the Unix epoch; once the target
// has passed, the span is negative.
void BFTestScript::LateUpdate() { m_LabelText = SpanText(TargetTicks - BFTimeUtil::UnixTimeMilliseconds() * 10000); }

// Splits the magnitude into days, seconds of the day and leftover ticks. For example,
// 901,235,000,000 ticks are 1 day, 3,723 seconds and 5,000,000 ticks, which gives
// "1.01:02:03.5000000". The day and fraction parts are left out when they are zero.
std::string BFTestScript::SpanText(int64_t ticks) {
  constexpr int64_t kPerSecond = 10'000'000, kPerDay = 86'400 * kPerSecond;
  const bool negative = ticks < 0;
  // The magnitude of the smallest span does not fit a signed tick count.
  const uint64_t t = negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  const uint64_t days = t / kPerDay, rest = t % kPerDay;
  const uint64_t seconds = rest / kPerSecond, fraction = rest % kPerSecond;
  std::string out = negative ? "-" : "";
  if (days > 0) out += fmt::format("{}.", days);
  out += fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
  if (fraction > 0) out += fmt::format(".{:07}", fraction);
  return out;
}
