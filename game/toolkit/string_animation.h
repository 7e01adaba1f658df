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
  const std::string& FullText() const { return m_FullText; }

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
  std::string m_FullText;
  // Byte offset where each character of the full text starts (UTF-8), and the end.
  std::vector<std::size_t> m_Starts;
};
