#pragma once
// Ties a record class to its kind: kType names the kind, the constructor passes it on.
#include "game/rules/records/render_event.h"

template <BFRenderEventType K, class Base = BFRenderEvent>
class BFRenderEventOf : public Base {
 public:
  static constexpr BFRenderEventType kType = K;
  BFRenderEventOf() : Base(K) {}
};
