/*
 * Computes where cells and block footprints sit, in the board node's space or in the world. All of
 * it builds on the cell centre from CellToGridLocal, which the node's transform then carries into
 * the world. SetGrid has to supply the sizes first, since with zero sizes each cell lands on the
 * node's origin.
 */
#include "game/pipeline/board_layout.h"

#include "engine/core/game_object.h"
#include "game/rules/model/board_block.h"

#include <cmath>

bool BFBoardLayout::Initialize(const engine::Transform* boardNode) {
  m_BoardNode = boardNode;
  return true;
}

bool BFBoardLayout::SetGrid(int32_t width, int32_t height, int32_t cellWidth, int32_t cellHeight) {
  m_Width = width;
  m_Height = height;
  m_CellWidth = cellWidth;
  m_CellHeight = cellHeight;
  return true;
}

// Half a cell is added because the result is a centre, not an edge. With 9 columns of width 80 the
// grid is 720 wide, so column 0 gives 40 - 360 = -320 and column 8 gives 320.
engine::Vector2 BFBoardLayout::CellToGridLocal(float x, float y) const {
  const float cw = static_cast<float>(m_CellWidth);
  const float ch = static_cast<float>(m_CellHeight);
  const float gridWidth = static_cast<float>(m_CellWidth * m_Width);
  const float gridHeight = static_cast<float>(m_Height * m_CellHeight);
  return {cw * x + (cw / 2.0f - gridWidth / 2.0f), gridHeight / 2.0f - ch / 2.0f - ch * y};
}

engine::Vector2 BFBoardLayout::CellToGridCorner(float x, float y) const {
  const engine::Vector2 centre = CellToGridLocal(x, y);
  return {centre.x - static_cast<float>(m_CellWidth) / 2.0f, centre.y + static_cast<float>(m_CellHeight) / 2.0f};
}

engine::Vector2 BFBoardLayout::GridToWorld(engine::Vector2 local) const {
  if (m_BoardNode == nullptr) return local;
  const engine::Vector3 world = m_BoardNode->TransformPoint({local.x, local.y, 0.0f});
  return {world.x, world.y};
}

engine::Vector2 BFBoardLayout::WorldToGrid(engine::Vector2 world) const {
  if (m_BoardNode == nullptr) return world;
  const engine::Vector3 local = m_BoardNode->InverseTransformPoint({world.x, world.y, 0.0f});
  return {local.x, local.y};
}

// The offset is added in the node's space and only then taken to the world, so the node's scale
// and rotation apply to it as well.
engine::Vector2 BFBoardLayout::OffsetFromAnchor(float x, float y, engine::Vector2 offset) const {
  return GridToWorld(WorldToGrid(CellToWorld(x, y)) + offset);
}

// The centre of two cells lies half a cell right of and below the anchor's centre: cells of 80
// give (40, -40).
engine::Vector2 BFBoardLayout::CellToLocal2x2(float x, float y) const {
  const float cw = static_cast<float>(m_CellWidth);
  const float ch = static_cast<float>(m_CellHeight);
  return OffsetFromAnchor(x, y, {(2.0f * cw - cw) / 2.0f, -(2.0f * ch - ch) / 2.0f});
}

// Here the shift is one whole cell, (80, -80) for cells of 80, which is the centre of the middle
// cell.
engine::Vector2 BFBoardLayout::CellToLocal3x3(float x, float y) const {
  const float cw = static_cast<float>(m_CellWidth);
  const float ch = static_cast<float>(m_CellHeight);
  return OffsetFromAnchor(x, y, {(3.0f * cw - cw) / 2.0f, -(3.0f * ch - ch) / 2.0f});
}

engine::Vector2 BFBoardLayout::CellToLocalWide(float x, float y) const {
  const float cw = static_cast<float>(m_CellWidth);
  return OffsetFromAnchor(x, y, {(2.0f * cw - cw) / 2.0f, 0.0f});
}

engine::Vector2 BFBoardLayout::CellToLocalTall(float x, float y) const {
  const float ch = static_cast<float>(m_CellHeight);
  return OffsetFromAnchor(x, y, {0.0f, -(2.0f * ch - ch) / 2.0f});
}

engine::Vector2 BFBoardLayout::CellToLocalForKind(BlockKind kind, float x, float y) const {
  // No kind spans two cells in one direction only, so wide and tall footprints never occur.
  if (BFBoardBlock::Is3x3Kind(kind)) return CellToLocal3x3(x, y);
  if (BFBoardBlock::Is2x2Kind(kind)) return CellToLocal2x2(x, y);
  return CellToLocal(x, y);
}

engine::Vector2 BFBoardLayout::DirectionVector(float x1, float y1, float x2, float y2) const {
  float dx = x1 - x2;
  float dy = y1 - y2;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Identical points have length 0, and dividing by it would give NaN.
  if (length > 0.0f) {
    dx /= length;
    dy /= length;
  } else {
    dx = 0.0f;
    dy = 0.0f;
  }
  return {dx * static_cast<float>(m_CellWidth), -(dy * static_cast<float>(m_CellHeight))};
}
