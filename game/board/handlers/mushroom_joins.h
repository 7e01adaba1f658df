#pragma once
// The backgrounds that join mushrooms of one group into one patch: each mushroom's view shows
// the sides on which a shown mushroom of its group (the same first value) sits.
#include <cstdint>
#include <functional>

class BFBlockView;
class BFBlockViewRegistry;

namespace BFMushroomJoins {

// The view shown at a cell, or null.
using ViewAt = std::function<const BFBlockView*(int32_t x, int32_t y)>;

// The joined sides of the mushroom at the cell: L 1, R 2, T 4 (the row above), B 8; 0 when the
// cell holds no shown mushroom.
int32_t SidesAt(const ViewAt& viewAt, int32_t x, int32_t y);
// Sets the joins of every mushroom in [x0, x1) x [y0, y1); cells off the board are skipped.
void Refresh(const BFBlockViewRegistry& views, int32_t x0, int32_t x1, int32_t y0, int32_t y1);

}  // namespace BFMushroomJoins
