#pragma once
// Combo boxes: a value picked from a list of items, each a text with data of the caller's. A
// touch on the box opens the list under it, in a panel above everything near it; a touch on an
// item picks it and closes the list, a touch anywhere else closes it.
#include "engine/input/input_system.h"

#include <any>
#include <string>
#include <vector>

namespace engine {

class Label;

class ComboBox : public Cloneable<ComboBox, TouchHandler> {
 public:
  struct Item {
    std::string text;
    std::any data;
  };

  void AddItem(std::string text, std::any data = {});
  // Removes every item; the value stays.
  void Clear();
  const std::vector<Item>& Items() const { return m_Items; }

  const std::string& Value() const { return m_Value; }
  // A different value becomes current and, when it is not empty and `notify` is set, the
  // listeners hear it; unless the box keeps its value it is cleared again after that.
  void SetValue(const std::string& value, bool notify);
  // The data of the item whose text is the value (empty when there is none).
  const std::any& Data() const;
  bool KeepValue() const { return m_KeepValue; }
  void SetKeepValue(bool keep) { m_KeepValue = keep; }

  // Shows the value (or nothing).
  void SetLabel(Label* label);
  int FontSize() const { return m_FontSize; }
  void SetFontSize(int size) { m_FontSize = std::max(1, size); }
  // Size of one row of the list.
  void SetRowSize(int width, int height);

  void Open();
  void Close();
  bool IsOpen() const { return static_cast<bool>(m_List); }
  // The open list's object (none when closed).
  GameObject* ListObject() const { return m_List.Get(); }

  InputEvent<const std::string&> onChange;

  void OnClick() override;
  void OnSelect(bool selected) override;

 protected:
  void OnDisable() override { Close(); }
  VELMIRA_REFS(m_Label);

 private:
  friend class ComboBoxRow;
  void Pick(int index);
  std::vector<Item> m_Items;
  std::string m_Value;
  bool m_KeepValue = true;
  Ref<Label> m_Label;
  Ref<GameObject> m_List;
  int m_FontSize = 24;
  int m_RowWidth = 200;
  int m_RowHeight = 40;
};

// One row of an open list: picks its item.
class ComboBoxRow : public Cloneable<ComboBoxRow, TouchHandler> {
 public:
  void OnClick() override;
  void OnSelect(bool selected) override;

 private:
  friend class ComboBox;
  Ref<ComboBox> m_Box;
  int m_Index = -1;
};

}  // namespace engine
