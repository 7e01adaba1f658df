/*
 * Counts by adding speed times the frame's time to m_Current and showing its whole part until the
 * duration is over. PlayAnimation reads its start back from the label's text, so ReadGrouped must
 * understand the separators Grouped writes. Set, Clear and PlayAnimation go through Reset, which
 * drops a running count without calling m_Finished.
 */
#include "game/toolkit/value_animation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/ui/label.h"
#include "game/core/time_util.h"

namespace {
// A fixed culture: a comma between groups of three digits.
std::string Grouped(int64_t v) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits is left: in 1250 before the 2, giving
    // "1,250".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return v < 0 ? "-" + out : out;
}

// The number a label shows in the form Format writes (without its sign); 0 for anything else.
int32_t ReadGrouped(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9')
      digits += c;
    else if (c != ',')
      return 0;
  // Nine digits always fit an int32_t; ten may not.
  if (digits.empty() || digits.size() > 9) return 0;
  return static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}
}  // namespace

std::string BFValueAnimation::Format(int32_t value) const {
  std::string text = Grouped(value);
  return m_ShowUnsigned && value >= 0 ? "+" + text : text;
}

void BFValueAnimation::ShowValue(int32_t value) {
  if (engine::Label* l = m_Label.Get()) l->SetText(Format(value));
}

// Writes 0 over the designed text once, so that the first count does not start from a number
// placed there.
void BFValueAnimation::FirstUse() {
  if (m_Initialised) return;
  m_Initialised = true;
  ShowValue(0);
}

void BFValueAnimation::Reset() {
  m_Target = 0;
  m_Speed = 0;
  m_Shown = 0;
  m_Current = 0;
  m_Elapsed = 0;
  m_Increasing = true;
  m_Running = false;
}

void BFValueAnimation::Set(int32_t value) {
  FirstUse();
  Reset();
  m_Target = value;
  ShowValue(value);
}

void BFValueAnimation::Clear() {
  Reset();
  ShowValue(0);
}

void BFValueAnimation::PlayAnimation(int32_t value) {
  FirstUse();
  Reset();
  m_Running = true;
  m_Target = value;
  int32_t start = 0;
  if (!m_ShowUnsigned) {
    // A text this component did not write (a negative count) starts the count from 0.
    engine::Label* l = m_Label.Get();
    start = l ? ReadGrouped(l->Text()) : 0;
    m_Shown = start;
  }
  m_Current = static_cast<float>(start);
  // From 1,000 to 1,250 in 0.5 seconds gives 500 a second. The difference is taken in 64 bits, as
  // it can overflow 32.
  m_Speed = static_cast<float>(static_cast<int64_t>(value) - start) / m_DurationTime;
  m_Increasing = !(m_Speed < 0);
}

void BFValueAnimation::Update() {
  if (!m_Running) return;
  const float dt = BFTimeUtil::DeltaTime();
  m_Elapsed += dt;
  if (m_DurationTime <= m_Elapsed) {
    const int32_t target = m_Target;
    if (m_Finished) m_Finished();
    ShowValue(target);
    Reset();
    return;
  }
  m_Current += dt * m_Speed;
  auto x = static_cast<int32_t>(std::trunc(m_Current));
  // The float sum can run past the target before the time is up, so the target is the limit.
  x = m_Increasing ? std::min(m_Target, x) : std::max(m_Target, x);
  if (x != m_Shown) {
    m_Shown = x;
    ShowValue(x);
  }
}
