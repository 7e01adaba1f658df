/*
 * Types a label's text out by elapsed time. Playing a text wraps it to the label, splits it into
 * characters and blanks the label; updates then show a growing prefix until the whole text is out
 * and the finish handler runs. Line breaks come from the wrapped copy, so the typed text breaks
 * where the finished one does.
 */
#include "game/toolkit/string_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/label.h"
#include "game/core/time_util.h"

void BFTypedText::Assign(std::string text) {
  m_Text = std::move(text);
  m_Starts.clear();
  // UTF-8 continuation bytes have the form 10xxxxxx and start no character. A three-byte character
  // followed by "a" gives starts 0 and 3, and the closing entry 4 lets First cut at the very end
  // without a special case.
  for (std::size_t i = 0; i < m_Text.size(); ++i)
    if ((static_cast<unsigned char>(m_Text[i]) & 0xC0) != 0x80) m_Starts.push_back(i);
  m_Starts.push_back(m_Text.size());
}

bool BFTypedText::Advance(int32_t& shown, int32_t end) const {
  end = std::min(end, Length());
  while (shown < end) {
    const char c = m_Text[m_Starts[static_cast<std::size_t>(shown)]];
    ++shown;
    // For "ab\ncd" with five characters due, the first call stops at 3 and the next one goes on to
    // 5.
    if (c == '\n' && shown < Length()) return true;
  }
  return false;
}

std::string BFTypedText::First(int32_t characters) const {
  characters = std::clamp(characters, 0, Length());
  return m_Text.substr(0, m_Starts[static_cast<std::size_t>(characters)]);
}

void BFUIStringAnimation::Awake() {
  m_UpdateRate = m_charsPerSecond;
  Clear();
}

void BFUIStringAnimation::Clear() {
  m_Playing = false;
  m_Shown = 0;
  m_Typed.Clear();
  m_NextUpdateTime = BFTimeUtil::GameTime();
  if (engine::Label* l = m_Label.Get()) l->SetText(std::string());
  m_StartTime = 0;
}

void BFUIStringAnimation::SetText(std::string_view text) {
  Clear();
  engine::Label* label = m_Label.Get();
  if (!label) return;
  label->SetText(std::string(text));
  std::string wrapped;
  if (!label->Wrap(std::string(text), wrapped)) wrapped = std::string(text);
  // The printed lines, counted from the wrapped text: a face's line is taller than its size
  // (the CJK face sets the line), so the printed height over the size would count too many.
  const auto lines = static_cast<int>(std::count(wrapped.begin(), wrapped.end(), '\n')) + 1;
  engine::Transform* t = GetTransform();
  const engine::Vector3 p = t->LocalPosition();
  // Three lines at 22.5 per extra line put the object at y = 45; the value is set outright, so
  // repeated texts don't add up.
  t->SetLocalPosition({p.x, m_YOffsetPerLine * static_cast<float>(lines - 1), p.z});
  m_Typed.Assign(std::move(wrapped));
}

bool BFUIStringAnimation::PlayAnimationText(std::string_view text) {
  if (text.empty()) return false;
  SetText(text);
  if (engine::Label* l = m_Label.Get()) l->SetText(std::string());
  m_StartTime = BFTimeUtil::GameTime();
  m_Playing = true;
  return true;
}

void BFUIStringAnimation::ShowFirst(int32_t characters) {
  if (engine::Label* l = m_Label.Get()) l->SetText(m_Typed.First(characters));
}

bool BFUIStringAnimation::SetSpeedMode(bool skip) {
  if (!m_Playing) return false;
  const int32_t length = m_Typed.Length();
  if (!skip)
    m_UpdateRate = m_charsPerSecond;
  else if (length > 0)
    m_Shown = length - 1;
  return true;
}

void BFUIStringAnimation::ForceAssignSetText() {
  m_Playing = false;
  m_Shown = m_Typed.Length();
  if (engine::Label* l = m_Label.Get()) l->SetText(m_Typed.Text());
}

void BFUIStringAnimation::Update() {
  const int32_t length = m_Typed.Length();
  if (!m_Playing || m_Shown >= length) return;
  const float now = BFTimeUtil::GameTime();
  if (m_NextUpdateTime <= now) {
    m_UpdateRate = std::max(1, m_UpdateRate);
    // The count comes from the time since the start, not from the number of updates, so late
    // frames catch up: 0.5 s at 40 per second makes 20 characters due. The update rate merely
    // spaces the refreshes.
    const auto due = static_cast<int32_t>(std::floor(static_cast<float>(m_charsPerSecond) * (now - m_StartTime)));
    m_Typed.Advance(m_Shown, std::min(due, length));
    ShowFirst(m_Shown);
    m_NextUpdateTime = now + 1.0f / static_cast<float>(m_UpdateRate);
  }
  if (m_Shown >= length) {
    // Cleared before the handler runs, so a handler that starts another text leaves that one
    // playing.
    m_Playing = false;
    if (m_Finished) m_Finished();
  }
}
