/*
 * Types a text into a label bit by bit and grows the balloon sprite behind it as lines are added.
 * Bind comes first, then Play wraps the text, resets the clock and types the first characters;
 * Update keeps stepping until the whole text is shown and then calls the end handler. Of the two
 * concrete classes, one plays when asked, the other plays a text id on Start and can be built from
 * a UI template.
 */
#include "game/screens/tutorial/tutorial_dialog_string_animation.h"

#include <algorithm>

#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "game/core/time_util.h"
#include "game/core/util.h"
#include "game/toolkit/ui_template_file.h"

void BFTutorialStringAnimationBase::Bind(engine::Label* label, engine::Sprite* background) {
  m_Label = label;
  m_BG = background;
  // Later heights are all counted from this one, so growth never adds up between texts. The sprite
  // must therefore have its ungrown height when it is bound.
  m_BaseHeight = background != nullptr ? background->Height() : 0;
}

void BFTutorialStringAnimationBase::SetEventHandler(std::function<void()> onEnd, std::function<void()> onLineChange) {
  m_OnEnd = std::move(onEnd);
  m_OnLineChange = std::move(onLineChange);
}

// Leaves the background's height alone; ResetAll and ResizeBackground are what change it.
void BFTutorialStringAnimationBase::Clear() {
  m_Playing = false;
  m_Fast = false;
  m_Shown = 0;
  m_Text.Clear();
  m_StartTime = 0.0f;
  m_NextUpdateTime = BFTimeUtil::GameTime();
  if (m_Label) m_Label->SetText("");
}

void BFTutorialStringAnimationBase::ResetAll() {
  if (m_BG) m_BG->SetHeight(m_BaseHeight);
  if (m_Label) m_Label->SetText("");
}

float BFTutorialStringAnimationBase::LineHeight() const {
  return m_Label ? static_cast<float>(m_Label->FontSize() + m_Label->SpacingY()) : 1.0f;
}

int32_t BFTutorialStringAnimationBase::PrintedLines() const {
  // The label holds wrapped text, so its lines are its line breaks; the font's own line box may
  // be taller than the size the balloon grows by.
  if (!m_Label || m_Label->Text().empty()) return 0;
  return 1 + static_cast<int32_t>(std::count(m_Label->Text().begin(), m_Label->Text().end(), '\n'));
}

void BFTutorialStringAnimationBase::ResizeBackground() {
  if (!m_BG) return;
  const int32_t lines = PrintedLines();
  // With m_LinesWithoutGrowth at 2, one line adds nothing, two lines add one line height and three
  // add two.
  const int32_t extra = lines < m_LinesWithoutGrowth ? 0 : lines - (m_LinesWithoutGrowth - 1);
  m_BG->SetHeight(m_BaseHeight + static_cast<int32_t>(LineHeight()) * extra);
}

void BFTutorialStringAnimationBase::AlignLabel() {
  if (!m_AlignsLabel || !m_Label) return;
  // A single line is lowered by half a line: font size 24 with spacing 4 gives -14. Longer texts
  // sit at 0.
  const float y = PrintedLines() > 1 ? 0.0f : -LineHeight() * 0.5f;
  m_Label->GetTransform()->SetLocalPosition({0.0f, y, 0.0f});
}

// An empty text is refused before Clear, so whatever is playing carries on. With start false the
// text is prepared but nothing is typed, since Update and Step's callers wait on m_Playing.
bool BFTutorialStringAnimationBase::Play(const std::string& text, bool start) {
  if (text.empty()) return false;
  Clear();
  std::string wrapped = text;
  if (m_Label) {
    m_Label->SetText(text);
    // On failure the output string is not relied on; the text is typed unwrapped.
    if (!m_Label->Wrap(text, wrapped)) wrapped = text;
  }
  m_Text.Assign(std::move(wrapped));
  // The whole text is put in the label for a moment because AlignLabel counts the lines found
  // there. Emptying it before AlignLabel would align every text as a single line.
  if (m_Label) m_Label->SetText(m_Text.Text());
  AlignLabel();
  if (m_Label) m_Label->SetText("");
  m_Speed = m_charsPerSecond;
  m_StartTime = BFTimeUtil::GameTime();
  m_NextUpdateTime = m_StartTime;
  m_Playing = start;
  // The label is empty again at this point, so the balloon is sized for zero lines and grows as
  // Step reaches new ones.
  ResizeBackground();
  // Typing starts in this frame: a balloon shown now never draws without its first character.
  if (start) Step();
  return true;
}

// Shows the rest at once. It clears m_Playing, so Update will not call the end handler for this
// text; the caller has to act on the true result.
bool BFTutorialStringAnimationBase::ForceAssignSetText() {
  if (!m_Playing) return false;
  m_Playing = false;
  m_Shown = m_Text.Length();
  if (m_Label) m_Label->SetText(m_Text.Text());
  ResizeBackground();
  AlignLabel();
  return true;
}

bool BFTutorialStringAnimationBase::SetSpeedMode(bool fast) {
  if (!m_Playing) return false;
  // Takes effect at the next due Step, as m_NextUpdateTime is not brought forward.
  m_Fast = fast;
  if (!fast) m_Speed = m_charsPerSecond;
  return true;
}

void BFTutorialStringAnimationBase::Update() {
  if (!m_Playing) return;
  if (m_Shown < m_Text.Length()) Step();
  // Tested after Step in the same call, so the end is reported in the frame that shows the last
  // character. A text that Play's own first Step completes is reported by the next Update.
  if (m_Shown >= m_Text.Length()) {
    // Cleared before the handler runs, so that the handler can start the next text with Play.
    m_Playing = false;
    if (m_OnEnd) m_OnEnd();
  }
}

void BFTutorialStringAnimationBase::Step() {
  const float now = BFTimeUtil::GameTime();
  if (now < m_NextUpdateTime) return;
  // Keeps the division for the next update time away from zero.
  m_Speed = std::max(1, m_Speed);
  // At 40 characters a second, 0.25 seconds after the start gives a target of 10. At the start
  // itself the lower bound gives 1.
  const int32_t length = m_Text.Length();
  // The target counts from the start, so after a line pause the text catches up at once. The
  // small allowance keeps game time's rounding from dropping a character at a whole count.
  const int32_t target =
      m_Fast ? length
             : std::min(length, std::max(1, static_cast<int32_t>(
                                                static_cast<float>(m_charsPerSecond) * (now - m_StartTime) + 1e-3f)));
  const bool lineChange = m_Text.Advance(m_Shown, target);
  if (m_Label) m_Label->SetText(m_Text.First(m_Shown));
  // At speed 40 the next step is due in 0.025 seconds; a line change with a 0.5 second pause makes
  // that 0.525.
  m_NextUpdateTime = now + 1.0f / static_cast<float>(m_Speed);
  if (lineChange) {
    // Must follow the SetText above, because the line count is read from the label.
    ResizeBackground();
    if (m_OnLineChange) m_OnLineChange();
    m_NextUpdateTime += m_LineChangeDelayTime;
  }
}

bool BFTutorialOperatorDialogStringAnimation::PlayAnimationText(int32_t /*balloonEmptyHeight*/,
                                                                const std::string& text) {
  return Play(text, true);
}

void BFTutorialSeqTalkBalloonStringAnimation::Start() {
  // Id 0 stands for no text, which is what a template without a textId ends up with.
  if (m_TextId != 0) PlayAnimationText(BFUtil::Text(m_TextId));
}

void BFTutorialSeqTalkBalloonStringAnimation::RegisterComponent() {
  bf_widgets::RegisterUiComponent("TalkBalloonTyper", [](engine::GameObject& object, bf_widgets::UiFieldReader& r) {
    std::string labelPath, backgroundPath;
    std::optional<uint32_t> textId;
    int32_t charsPerSecond = 40;
    float lineChangeDelay = 0.5f;
    if (!r.String("label", labelPath, true) || !r.String("background", backgroundPath) || !r.TextId("textId", textId) ||
        !r.Number("charsPerSecond", charsPerSecond) || !r.Number("lineChangeDelay", lineChangeDelay))
      return false;
    // An empty path means the object that carries the component.
    auto find = [&object](const std::string& path) {
      engine::Transform* t = path.empty() ? object.GetTransform() : object.GetTransform()->Find(path);
      return t ? t->GetGameObject() : nullptr;
    };
    engine::GameObject* labelObject = find(labelPath);
    auto* label = labelObject ? labelObject->GetComponent<engine::Label>() : nullptr;
    if (label == nullptr) return r.Fail("\"label\": no label at \"" + labelPath + "\"");
    engine::GameObject* backgroundObject = find(backgroundPath);
    auto* background = backgroundObject ? backgroundObject->GetComponent<engine::Sprite>() : nullptr;
    if (background == nullptr) return r.Fail("\"background\": no sprite at \"" + backgroundPath + "\"");
    // At 0 the target in Step would stay at one character, and a longer text would never end.
    if (charsPerSecond < 1) return r.Fail("\"charsPerSecond\" must be at least 1");
    // Added after all checks have passed, so a rejected template leaves no half-set typer on the
    // object. The text id has to be in place before Start reads it.
    auto* typer = object.AddComponent<BFTutorialSeqTalkBalloonStringAnimation>();
    typer->m_charsPerSecond = charsPerSecond;
    typer->m_LineChangeDelayTime = lineChangeDelay;
    typer->m_TextId = textId.value_or(0);
    typer->Bind(label, background);
    return true;
  });
}
