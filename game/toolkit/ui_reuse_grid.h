#pragma once
// A long list shown with only as many cell views as fit in the scroll view's clip plus one line:
// as the view scrolls, the cell that left at one end moves to the other and is given the entry
// that came into view. No cell is made while scrolling.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/scroll_view.h"

// The scroll view a recycling grid sits in: the toolkit's scroll view (movement, drag effect,
// restriction, scroll bars, momentum), whose content bounds the grid writes itself since most
// lines of the list have no cell to measure.
class UIReuseScrollView : public engine::Cloneable<UIReuseScrollView, engine::ScrollView> {};

// One list entry; the grid writes its position before it is shown.
class UIReuseCellData {
 public:
  virtual ~UIReuseCellData() = default;
  virtual int32_t GetIndex() const = 0;
  virtual void SetIndex(int32_t index) = 0;
};

// The cell view: shows the entry it is given.
class UIReuseScrollViewCell : public engine::Component {
 public:
  virtual void UpdateData(UIReuseCellData* data) = 0;
};

class UIReuseGrid : public engine::Cloneable<UIReuseGrid> {
 public:
  // Makes a new object carrying a UIReuseScrollViewCell.
  using CellFactory = std::function<engine::GameObject*()>;

  void InitData(CellFactory factory = {});
  void AddItem(UIReuseCellData* data, bool refresh);
  void RemoveItem(UIReuseCellData* data, bool refresh);
  void ClearItem(bool refresh, bool cellsActive);
  void UpdateAllCellData();
  // Tells the scroll view the bounds of all `lines` lines (most of them have no cell), moves
  // its scroll bars and keeps its content inside them.
  void SetContentBounds(int lines);
  engine::GameObject* GetCell(int index) const;
  UIReuseCellData* GetCellData(int index) const;
  int GetCellCount() const { return static_cast<int>(m_Cells.size()); }
  int MaxCellData() const { return static_cast<int>(m_Data.size()); }
  bool IsInit() const { return m_Initialised; }
  int LineCount() const { return m_LineCount; }

  engine::Ref<UIReuseScrollView> m_ReuseScrollView;
  std::string m_ScrollViewPrefabPath;
  int32_t m_cellWidth = 0;
  int32_t m_cellHeight = 0;
  bool m_InitCreateData = false;
  float m_ItemScale = 1.0f;
  int32_t m_Column = 1;

  void Start() override;
  void Update() override;

 private:
  bool Vertical() const;
  void ComputeLineCount();
  void CreateCells();
  engine::GameObject* CreateCellObject();
  void Refresh(bool forced);
  void RefreshVerticalList(bool forced);
  void RefreshHorizontal(bool forced);
  void RefreshVerticalGrid(bool forced);
  void Show(UIReuseScrollViewCell* cell, int index);

 protected:
  VELMIRA_REFS(m_ReuseScrollView, m_Cells, m_ScrollView);

 private:
  int m_LineCount = 0;
  std::vector<engine::Ref<UIReuseScrollViewCell>> m_Cells;
  engine::Ref<UIReuseScrollView> m_ScrollView;
  float m_LastScrollPosition = -1.0f;
  std::vector<UIReuseCellData*> m_Data;
  bool m_Initialised = false;
  CellFactory m_Factory;
};
