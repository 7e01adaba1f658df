#pragma once
// A label that types its text out a character at a time at a fixed rate, starting at most one
// new line per update, and tells when it is done.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Label;
}

// A text typed out a character at a time. Counts are of characters, not bytes (a Korean or
// Japanese one is three), so a count never cuts a character in half.
class BFTypedText {
 public:
  void Assign(std::string text);
  void Clear() { Assign({}); }
  const std::string& Text() const { return m_Text; }
  int32_t Length() const { return static_cast<int32_t>(m_Starts.size()) - 1; }
  // Moves `shown` toward `end` a character at a time, stopping right after a line break that is
  // not the text's last character (at most one new line per step); true when it stopped there.
  bool Advance(int32_t& shown, int32_t end) const;
  // The first `characters` characters.
  std::string First(int32_t characters) const;

 private:
  std::string m_Text;
  std::vector<std::size_t> m_Starts{0};
};

class BFUIStringAnimation : public engine::Cloneable<BFUIStringAnimation> {
 public:
  int32_t m_charsPerSecond = 40;
  engine::Ref<engine::Label> m_Label;
  float m_YOffsetPerLine = 22.5f;

  // False for an empty text.
  bool PlayAnimationText(std::string_view text);
  // Prepares the text (wrapped to the label, the object moved up by its extra lines) unstarted.
  void SetText(std::string_view text);
  void Clear();
  // Skip: all but the last character at the next update, the last once its time has come.
  // False when not playing.
  bool SetSpeedMode(bool skip);
  // Stops and shows the whole text now (no callback).
  void ForceAssignSetText();
  void SetEventHandler(std::function<void()> f) { m_Finished = std::move(f); }
  bool IsPlayingAnimation() const { return m_Playing; }
  const std::string& FullText() const { return m_Typed.Text(); }

 protected:
  void Awake() override;
  void Update() override;
  VELMIRA_REFS(m_Label);

 private:
  void ShowFirst(int32_t characters);
  std::function<void()> m_Finished;
  bool m_Playing = false;
  int32_t m_Shown = 0;
  int32_t m_UpdateRate = 40;
  float m_NextUpdateTime = 0;
  float m_StartTime = 0;
  BFTypedText m_Typed;
};
