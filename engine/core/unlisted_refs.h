#pragma once
// Debug builds: finds the Refs that a copy made by Instantiate still holds into its original
// after the remap, each one a Ref that its component leaves out of its VELMIRA_REFS list.
#include "engine/core/game_object.h"

#include <utility>
#include <vector>

namespace engine::detail {

// Every Ref to an object shares the object's life state, so its use count is the number of
// Refs to it: counted over the original tree before the copy and again after the remap, a
// count that grew is a Ref of the copy that was not moved.
class UnlistedRefCheck {
 public:
  explicit UnlistedRefCheck(const GameObject& original);
  // Logs an error for each such Ref, naming the component that holds it.
  void Report(const GameObject& original, const ObjectRemap& remap) const;

 private:
  std::vector<std::pair<const Object*, long>> m_Counts;
};

}  // namespace engine::detail
