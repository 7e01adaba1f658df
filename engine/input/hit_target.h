#pragma once
// What a touch asks of the drawn parts it hits. Colliders are hit in draw order, the one drawn on
// top first, and only where they are shown; the UI's panels and widgets know both, so they
// implement these and input finds them on a collider's object (the target) and above it (the
// layer).
#include "engine/core/math.h"

#include <compare>
#include <cstdint>

namespace engine {

// A place in the draw order: by key, then depth, then creation; the greater is drawn later, on top.
struct HitRank {
  int key = 0;
  int depth = 0;
  std::uint64_t creation = 0;
  auto operator<=>(const HitRank&) const = default;
};

// A layer of the draw order that may clip what it holds: the colliders below it (up to the next
// layer) are hit in its rank, and only where it shows them.
class HitLayer {
 public:
  virtual ~HitLayer() = default;
  virtual HitRank LayerRank() const = 0;
  // Whether a world point lies inside this layer's clip and every clipping layer above.
  virtual bool IsVisible(Vector3 world) const = 0;
};

// The drawn part on a collider's object: its rank inside its layer, and the rectangle a collider
// fits itself to.
class HitTarget {
 public:
  virtual ~HitTarget() = default;
  virtual HitRank TargetRank() const = 0;
  // Left, bottom, width, height in its object's local space.
  virtual Rect TargetRect() const = 0;
};

}  // namespace engine
