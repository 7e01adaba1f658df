#pragma once
// The block tuning asset: frog jumps, animal and skill-particle flights, the stripe and bomb
// combination, the frog-road colour tween, animation clip names per block-visual state and
// the board view's object-cache switch. A component of the object template at kTemplatePath;
// one instance per process, reached through BFSingleton.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include "game/data/property/block_object_state_type.h"

#include "engine/core/curve.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/data/property/block_property_fields.h"

// Colour tween component of the UI toolkit; the asset only points at the one its template wires.
// Declared only: holding, copying and reading the Ref needs no more, wiring one (Ref from a
// pointer) needs the full class.
class TweenVirtualColor;

class BFBlockPropertyData : public engine::Cloneable<BFBlockPropertyData> {
 public:
  static constexpr std::string_view kTemplatePath = "Prefab/Common/BlockPropertyData";

  // Set by whoever builds the asset's object; not owned, not serialised; reads empty once the
  // tween is destroyed.
  using TweenVirtualColorRef = engine::Ref<TweenVirtualColor>;

  // A copy of the object template in the active scene; nullptr (logged) when the template
  // cannot be loaded. The caller hands it to BFSingleton, which keeps it across scene loads.
  static engine::GameObject* Create();

 private:
  // Run-time switch of the board view, first in the asset but never serialised or copied.
  bool m_UIBlockObjectCache = false;

 public:
#define BF_X(type, name, def) type name = def;
  BF_BLOCK_PROPERTY_FIELDS(BF_X)
#undef BF_X

#define BF_X(type, name, def) +1
  static constexpr std::size_t kFieldCount = 0 BF_BLOCK_PROPERTY_FIELDS(BF_X);
#undef BF_X

  // visit(std::string_view serialisedName, Field& field) for every serialised field in order.
  template <typename Visitor>
  void VisitFields(Visitor&& visit) {
    VisitFieldsOf(*this, visit);
  }
  template <typename Visitor>
  void VisitFields(Visitor&& visit) const {
    VisitFieldsOf(*this, visit);
  }

  // Animation clip of a block-visual state; empty for None, MaxCount and any unknown value.
  static std::string_view GetStateClipName(BFBlockObjectStateType state);

  bool GetUIBlockObjectCache() const { return m_UIBlockObjectCache; }
  void SetUIBlockObjectCache(bool enabled) { m_UIBlockObjectCache = enabled; }

  // Every serialised field takes the source's value; the cache switch stays as it is.
  void CopyFrom(const BFBlockPropertyData& source);

  // Time of jump jumpIndex (from 0) of a frog move of jumpCount jumps: the clip length divided
  // by the speed factor once per jump still to come, at most m_FrogMaxJumpSpeed.
  float GetFrogJumpTime(float clipLength, std::int32_t jumpCount, std::int32_t jumpIndex) const;
  // A block the frog displaces starts after this and moves for the second value.
  float GetFrogSwapDelay(float jumpTime) const { return jumpTime * m_FrogSwapDelayFactor; }
  float GetFrogSwapMoveTime(float jumpTime) const { return jumpTime * m_FrogSwapMoveFactor; }
  // Flight time of an animal to its mission counter.
  float GetAnimalMoveTime(float distance) const;

 private:
  template <typename Self, typename Visitor>
  static void VisitFieldsOf(Self& self, Visitor& visit) {
#define BF_X(type, name, def) visit(std::string_view(#name), self.name);
    BF_BLOCK_PROPERTY_FIELDS(BF_X)
#undef BF_X
  }
};
