#pragma once
// Typewriters of the tutorial's texts: the operator's speech balloon and the talk balloons of a
// step's extra objects. They type character by character in game time, pause after each line
// break and grow their balloon with the wrapped text.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/toolkit/string_animation.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class BFTutorialStringAnimationBase : public engine::Component {
 public:
  int32_t m_charsPerSecond = 40;
  float m_LineChangeDelayTime = 0.5f;

  // The label typed into and the balloon resized with it; the balloon's height now is its base.
  void Bind(engine::Label* label, engine::Sprite* background);

  bool IsPlayingAnimation() const { return m_Playing; }
  // Shows the whole text at once; the end handler is not called. False when not typing.
  bool ForceAssignSetText();
  // Fast: the next update shows the rest. Not fast: back to the set speed. Only while typing.
  bool SetSpeedMode(bool fast);
  void SetEventHandler(std::function<void()> onEnd, std::function<void()> onLineChange);
  void Clear();
  void ResetAll();

  const std::string& WrappedText() const { return m_Text.Text(); }
  // Characters typed so far (not bytes).
  int32_t ShownCount() const { return m_Shown; }

  void Update() override;

 protected:
  // Lines of the label's printed text that the balloon holds without growing.
  BFTutorialStringAnimationBase(int32_t linesWithoutGrowth, bool alignsLabel)
      : m_LinesWithoutGrowth(linesWithoutGrowth), m_AlignsLabel(alignsLabel) {}
  BFTutorialStringAnimationBase(const BFTutorialStringAnimationBase&) = default;

  bool Play(const std::string& text, bool start);

 private:
  float LineHeight() const;
  int32_t PrintedLines() const;
  void ResizeBackground();
  void AlignLabel();
  void Step();

  int32_t m_LinesWithoutGrowth;
  bool m_AlignsLabel;
  // Refs, so that a copied balloon types into its own label.
  engine::Ref<engine::Label> m_Label;
  engine::Ref<engine::Sprite> m_BG;
  int32_t m_BaseHeight = 0;
  std::function<void()> m_OnEnd;
  std::function<void()> m_OnLineChange;
  bool m_Playing = false;
  bool m_Fast = false;
  int32_t m_Shown = 0;
  int32_t m_Speed = 40;
  float m_NextUpdateTime = 0.0f;
  float m_StartTime = 0.0f;
  BFTypedText m_Text;

  VELMIRA_REFS_AFTER(engine::Component, m_Label, m_BG);
};

// The operator's balloon: one printed line sits half a line lower, and the balloon grows from
// the third line on.
class BFTutorialOperatorDialogStringAnimation final
    : public engine::Cloneable<BFTutorialOperatorDialogStringAnimation, BFTutorialStringAnimationBase> {
 public:
  BFTutorialOperatorDialogStringAnimation() : Cloneable(3, true) {}
  // False for an empty text. The balloon's empty height is taken from the balloon itself.
  bool PlayAnimationText(int32_t balloonEmptyHeight, const std::string& text);
};

// A talk balloon of a step object: it grows from the second line on and leaves the label where
// it is. Nothing in the tutorial flow starts one; its object does: a balloon given a text id types
// that text (in the player's language) once its object is shown.
class BFTutorialSeqTalkBalloonStringAnimation final
    : public engine::Cloneable<BFTutorialSeqTalkBalloonStringAnimation, BFTutorialStringAnimationBase> {
 public:
  BFTutorialSeqTalkBalloonStringAnimation() : Cloneable(2, false) {}
  bool PlayAnimationText(const std::string& text) { return Play(text, true); }
  // Prepares the text without typing it.
  bool SetText(const std::string& text) { return Play(text, false); }

  // 0: the balloon waits for its object to start it.
  uint32_t m_TextId = 0;

  // The template component "TalkBalloonTyper": {"label": path, "background": path ("" or left out:
  // its own object), "textId", "charsPerSecond", "lineChangeDelay"}, paths from its own object.
  static void RegisterComponent();

 protected:
  void Start() override;
};
