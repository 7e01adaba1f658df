/*
 * Filters typed or assigned UTF-8 text into a value and mirrors it on a label. SetValue and OnText
 * both pass through Append, so validation and the limit apply alike to code and typing. Edits
 * refresh the label before listeners are told, and selection state changes only in OnSelect, while
 * SetSelected just asks the input system.
 */
#include "engine/ui/text_input.h"

#include "engine/ui/label.h"

namespace engine {

namespace {
// Length of the UTF-8 sequence starting with `lead` (1 for a stray byte, which is dropped).
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

std::size_t CountCharacters(std::string_view s) {
  std::size_t n = 0;
  // Continuation bytes (10xxxxxx) are not counted, so "aé", three bytes long, gives 2.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void TextInput::SetLabel(Label* label) {
  m_Label = label;
  UpdateLabel();
}

void TextInput::SetDefaultText(std::string text) {
  m_DefaultText = std::move(text);
  UpdateLabel();
}

bool TextInput::Append(std::string& value, std::string_view utf8) const {
  bool changed = false;
  std::size_t count = CountCharacters(value);
  for (std::size_t i = 0; i < utf8.size();) {
    std::size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
    if (n == 0 || i + n > utf8.size()) {  // not UTF-8: skipped a byte at a time
      ++i;
      continue;
    }
    std::string_view ch = utf8.substr(i, n);
    i += n;
    // Tested before validation: a full value ends the loop, whatever characters are left.
    if (m_Limit > 0 && count >= static_cast<std::size_t>(m_Limit)) break;
    char c = ch[0];
    bool ascii = n == 1;
    if (ascii && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) continue;  // control characters
    switch (m_Validation) {
      case InputValidation::None:
        break;
      case InputValidation::Integer:
        if (!ascii) continue;
        // A minus passes only as the first character kept: "1-2" added to an empty value gives
        // "12".
        if (!(c >= '0' && c <= '9') && !(c == '-' && value.empty())) continue;
        break;
      case InputValidation::Float:
        if (!ascii) continue;
        // Only the first point is kept, so "1.5.2" becomes "1.52".
        if (c == '.' && value.find('.') != std::string::npos) continue;
        if (!(c >= '0' && c <= '9') && c != '.' && !(c == '-' && value.empty())) continue;
        break;
      case InputValidation::Alphanumeric:
        if (!ascii || !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) continue;
        break;
    }
    value.append(ch);
    ++count;
    changed = true;
  }
  return changed;
}

void TextInput::SetValue(std::string_view value) {
  std::string kept;
  Append(kept, value);
  // Compared after filtering: with Integer validation, setting "12a" over "12" notifies nobody.
  if (kept == m_Value) return;
  m_Value = std::move(kept);
  UpdateLabel();
  onChange(m_Value);
}

void TextInput::SetSelected(bool selected) {
  InputSystem& input = InputSystem::Get();
  // Letting go clears the selection only if this object holds it, so another input's selection
  // survives.
  if (selected)
    input.SetSelectedObject(GetGameObject());
  else if (input.SelectedObject() == GetGameObject())
    input.SetSelectedObject(nullptr);
}

void TextInput::OnSelect(bool selected) {
  m_Selected = selected;
  UpdateLabel();
}

void TextInput::OnText(std::string_view utf8) {
  if (!m_Selected) return;
  if (Append(m_Value, utf8)) {
    UpdateLabel();
    onChange(m_Value);
  }
}

void TextInput::OnEditKey(EditKey key) {
  if (!m_Selected) return;
  if (key == EditKey::Submit) {
    // A copy, so onSubmit listeners get the submitted text even if one of them calls SetValue.
    std::string value = m_Value;
    SetSelected(false);
    onSubmit(value);
    return;
  }
  if (m_Value.empty()) return;
  // Back to the start of the last character.
  std::size_t end = m_Value.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(m_Value[end]) & 0xC0) == 0x80) --end;
  // For "aé" the scan steps from byte 2 back to lead byte 1, and erasing from there leaves "a".
  m_Value.erase(end);
  UpdateLabel();
  onChange(m_Value);
}

void TextInput::UpdateLabel() {
  Label* label = m_Label.Get();
  if (!label) return;
  // A caret shows while selected.
  if (m_Selected)
    label->SetText(m_Value + "|");
  else
    label->SetText(m_Value.empty() ? m_DefaultText : m_Value);
}

}  // namespace engine
