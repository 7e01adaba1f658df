#pragma once
// Maps board cells to positions on screen. The W x H grid is centred on the board node's
// origin; columns grow to the right, rows grow downwards while local y grows upwards.
// Fractional cells map linearly and nothing is bounds-checked, so a block between two cells
// or above the window extrapolates. The layout always describes the whole model grid:
// scrolling moves the board node.
#include "engine/core/math.h"
#include "game/data/board_types.h"

#include <cstdint>

namespace engine {
class Transform;
}

class BFBoardLayout {
 public:
  // Without a board node, local and world space are the same.
  bool Initialize(const engine::Transform* boardNode);
  bool SetGrid(int32_t width, int32_t height, int32_t cellWidth, int32_t cellHeight);
  void Release() { m_BoardNode = nullptr; }

  int32_t Width() const { return m_Width; }
  int32_t Height() const { return m_Height; }
  int32_t CellWidth() const { return m_CellWidth; }
  int32_t CellHeight() const { return m_CellHeight; }

  // Centre of cell (x, y) in the board node's space.
  engine::Vector2 CellToGridLocal(float x, float y) const;
  // Top-left corner of cell (x, y), the grid vertex (x, y).
  engine::Vector2 CellToGridCorner(float x, float y) const;
  engine::Vector2 GridToWorld(engine::Vector2 local) const;
  engine::Vector2 WorldToGrid(engine::Vector2 world) const;
  engine::Vector2 CellToWorld(float x, float y) const { return GridToWorld(CellToGridLocal(x, y)); }

  // World centres of a block's footprint anchored at its top-left cell (x, y).
  engine::Vector2 CellToLocal(float x, float y) const { return CellToWorld(x, y); }
  engine::Vector2 CellToLocal2x2(float x, float y) const;
  engine::Vector2 CellToLocal3x3(float x, float y) const;
  engine::Vector2 CellToLocalWide(float x, float y) const;
  engine::Vector2 CellToLocalTall(float x, float y) const;
  engine::Vector2 CellToLocalForKind(BlockKind kind, float x, float y) const;

  // A local-space offset one cell long pointing from cell point 2 to cell point 1; zero for
  // identical points.
  engine::Vector2 DirectionVector(float x1, float y1, float x2, float y2) const;

  static int32_t ViewColumn(int32_t x) { return x; }
  static int32_t ViewRow(int32_t y) { return y; }

 private:
  engine::Vector2 OffsetFromAnchor(float x, float y, engine::Vector2 offset) const;

  const engine::Transform* m_BoardNode = nullptr;
  int32_t m_Width = 0;
  int32_t m_Height = 0;
  int32_t m_CellWidth = 0;
  int32_t m_CellHeight = 0;
};
