#pragma once
// Grids lay their active children out in cells, a row (or column) of MaxPerLine at a time.
#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/ui/widget.h"

namespace engine {

enum class GridArrangement { Horizontal, Vertical };
enum class GridSorting { None, Alphabetic, Custom };

class Grid : public Cloneable<Grid> {
 public:
  GridArrangement Arrangement() const { return m_Arrangement; }
  void SetArrangement(GridArrangement a) { m_Arrangement = a; }
  float CellWidth() const { return m_CellWidth; }
  float CellHeight() const { return m_CellHeight; }
  void SetCellSize(float w, float h) {
    m_CellWidth = w;
    m_CellHeight = h;
  }
  // 0: one line.
  int MaxPerLine() const { return m_MaxPerLine; }
  void SetMaxPerLine(int n) { m_MaxPerLine = std::max(0, n); }
  GridSorting Sorting() const { return m_Sorting; }
  void SetSorting(GridSorting s) { m_Sorting = s; }
  // Used with GridSorting::Custom.
  void SetCustomSort(std::function<bool(const GameObject*, const GameObject*)> less) { m_Less = std::move(less); }
  bool HideInactive() const { return m_HideInactive; }
  void SetHideInactive(bool h) { m_HideInactive = h; }
  // Where the first cell sits relative to the grid's origin.
  Pivot GetPivot() const { return m_Pivot; }
  void SetPivot(Pivot p) { m_Pivot = p; }

  // Places the children now.
  void Reposition();
  // Places them in the next LateUpdate.
  void RepositionLater() { m_RepositionNow = true; }

  InputEvent<> onReposition;

 protected:
  void Start() override { Reposition(); }
  void LateUpdate() override {
    if (m_RepositionNow) Reposition();
  }

 private:
  GridArrangement m_Arrangement = GridArrangement::Horizontal;
  float m_CellWidth = 200;
  float m_CellHeight = 200;
  int m_MaxPerLine = 0;
  GridSorting m_Sorting = GridSorting::None;
  std::function<bool(const GameObject*, const GameObject*)> m_Less;
  bool m_HideInactive = true;
  Pivot m_Pivot = Pivot::TopLeft;
  bool m_RepositionNow = false;
};

}  // namespace engine
