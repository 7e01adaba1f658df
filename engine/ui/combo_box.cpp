/*
 * Keeps a list of items and a current value, and builds a temporary panel of rows to choose from.
 * Open creates one clickable row per item, each holding a reference to the box and its item's
 * index; a row's click goes back through Pick, which closes the list and then sets the value. Both
 * the box and its rows watch for the selection moving elsewhere, and close the list when it does.
 */
#include "engine/ui/combo_box.h"

#include "engine/input/box_collider.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/texture_widget.h"
#include "engine/ui/widget.h"

namespace engine {

namespace {
// Gives Data() something to return by reference when no item matches.
const std::any kNoData;

// The object itself counts as under the root; a null object never does.
bool IsUnder(const GameObject* object, const GameObject* root) {
  for (const Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
    if (t->GetGameObject() == root) return true;
  return false;
}
}  // namespace

// Rows are made when the list opens, so an item added meanwhile shows up at the next opening.
void ComboBox::AddItem(std::string text, std::any data) { m_Items.push_back({std::move(text), std::move(data)}); }

void ComboBox::Clear() {
  // Closed first, because open rows refer to items by index.
  Close();
  m_Items.clear();
}

const std::any& ComboBox::Data() const {
  // Items are matched by text, so of two with the same text the first one's data is returned.
  for (const Item& item : m_Items)
    if (item.text == m_Value) return item.data;
  return kNoData;
}

void ComboBox::SetValue(const std::string& value, bool notify) {
  if (value == m_Value) return;
  m_Value = value;
  if (Label* l = m_Label.Get()) l->SetText(m_Value);
  if (!m_Value.empty() && notify) onChange(m_Value);
  // Clearing waits until the listeners have run, so Data() still finds the item inside them. With
  // the value empty again, picking the same item twice notifies twice; otherwise the equality
  // check above would stop the second.
  if (!m_KeepValue) {
    m_Value.clear();
    if (Label* l = m_Label.Get()) l->SetText(m_Value);
  }
}

void ComboBox::SetLabel(Label* label) {
  m_Label = label;
  if (label) label->SetText(m_Value);
}

void ComboBox::SetRowSize(int width, int height) {
  m_RowWidth = std::max(1, width);
  m_RowHeight = std::max(1, height);
}

void ComboBox::Open() {
  GameObject* self = GetGameObject();
  if (IsOpen() || !self || m_Items.empty()) return;
  GameObject* list = self->CreateChild("List");
  list->SetLayer(self->Layer());
  // Above the panel the box is in, and everything drawn near it.
  auto* panel = list->AddComponent<Panel>();
  Panel* outer = self->GetComponentInParent<Panel>(true);
  panel->SetDepth((outer ? outer->Depth() : 0) + 100);
  if (outer && outer->UseSortingOrder()) {
    panel->SetUseSortingOrder(true);
    panel->SetSortingOrder(outer->SortingOrder() + 100);
  }
  // The rows hang under the box's own widget (or its position).
  float top = 0;
  // The list starts at the widget's lower edge.
  if (Widget* w = self->GetComponent<Widget>()) top = w->LocalRect().yMin();
  for (std::size_t i = 0; i < m_Items.size(); ++i) {
    GameObject* row = list->CreateChild(m_Items[i].text);
    row->SetLayer(self->Layer());
    // Rows are placed by their centres, hence the half: with the edge at -20 and rows 40 high, the
    // first sits at -40 and the second at -80.
    row->GetTransform()->SetLocalPosition({0, top - m_RowHeight * (static_cast<float>(i) + 0.5f), 0});
    auto* back = row->AddComponent<TextureWidget>();
    back->SetDimensions(m_RowWidth, m_RowHeight);
    back->SetColor(m_Items[i].text == m_Value ? Color(0.35f, 0.45f, 0.7f, 1) : Color(0.2f, 0.2f, 0.25f, 1));
    back->SetDepth(0);
    // Fitted after SetDimensions so that the collider can take the row's size.
    row->AddComponent<BoxCollider>()->FitToWidget();
    auto* pick = row->AddComponent<ComboBoxRow>();
    pick->m_Box = this;
    pick->m_Index = static_cast<int>(i);
    GameObject* text = row->CreateChild("Label");
    text->SetLayer(self->Layer());
    auto* label = text->AddComponent<Label>();
    label->SetOverflow(LabelOverflow::ResizeFreely);
    label->SetFontSize(m_FontSize);
    label->SetText(m_Items[i].text);
    label->SetDepth(1);
  }
  m_List = list;
}

void ComboBox::Close() {
  if (GameObject* list = m_List.Get()) Object::Destroy(list);
  // Dropping the reference makes IsOpen false at once, whenever the destroyed object actually goes
  // away.
  m_List.Reset();
}

void ComboBox::OnClick() {
  if (IsOpen())
    Close();
  else
    Open();
}

void ComboBox::OnSelect(bool selected) {
  // A touch on one of the rows keeps the list for the row's click.
  if (!selected && !IsUnder(InputSystem::Get().SelectedObject(), m_List.Get())) Close();
}

void ComboBox::Pick(int index) {
  if (index < 0 || index >= static_cast<int>(m_Items.size())) return;
  std::string value = m_Items[static_cast<std::size_t>(index)].text;
  // Closed before the value is set, so listeners find the list closed and may open it again.
  Close();
  SetValue(value, true);
}

void ComboBoxRow::OnClick() {
  if (ComboBox* box = m_Box.Get()) box->Pick(m_Index);
}

void ComboBoxRow::OnSelect(bool selected) {
  ComboBox* box = m_Box.Get();
  // A touch that leaves the row for anything but the box or another row closes the list.
  if (!selected && box) {
    GameObject* now = InputSystem::Get().SelectedObject();
    // The box itself is exempt because its own OnClick closes an open list; closing it here first
    // would make that click open it again.
    if (now != box->GetGameObject() && !IsUnder(now, box->ListObject())) box->Close();
  }
}

}  // namespace engine
