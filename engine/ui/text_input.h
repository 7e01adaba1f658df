#pragma once
// Text inputs: a touch selects the input, typed text then goes into its value (checked and
// limited), backspace takes the last character, enter submits and lets go. A label shows the
// value, or the default text while the value is empty and the input not selected.
#include "engine/input/input_system.h"

#include <string>
#include <string_view>

namespace engine {

class Label;

enum class InputValidation { None, Integer, Float, Alphanumeric };

class TextInput : public Cloneable<TextInput, TouchHandler> {
 public:
  void SetLabel(Label* label);
  Label* GetLabel() const { return m_Label.Get(); }
  const std::string& Value() const { return m_Value; }
  // Kept to what the validation and the limit allow; listeners hear a change.
  void SetValue(std::string_view value);
  const std::string& DefaultText() const { return m_DefaultText; }
  void SetDefaultText(std::string text);
  // Characters (not bytes) at most; 0: no limit.
  int CharacterLimit() const { return m_Limit; }
  void SetCharacterLimit(int limit) { m_Limit = std::max(0, limit); }
  InputValidation Validation() const { return m_Validation; }
  void SetValidation(InputValidation v) { m_Validation = v; }
  bool IsSelected() const { return m_Selected; }
  // Selects the input (or lets it go) as a touch would.
  void SetSelected(bool selected);

  InputEvent<const std::string&> onChange;
  InputEvent<const std::string&> onSubmit;

  void OnSelect(bool selected) override;
  void OnText(std::string_view utf8) override;
  void OnEditKey(EditKey key) override;

 protected:
  void Start() override { UpdateLabel(); }
  VELMIRA_REFS(m_Label);

 private:
  // Appends what of `utf8` the validation and the limit let in; true when anything changed.
  bool Append(std::string& value, std::string_view utf8) const;
  void UpdateLabel();
  Ref<Label> m_Label;
  std::string m_Value;
  std::string m_DefaultText;
  int m_Limit = 0;
  InputValidation m_Validation = InputValidation::None;
  bool m_Selected = false;
};

}  // namespace engine
