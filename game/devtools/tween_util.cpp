/*
 * Collects an object's tweens, with its children's on request, and makes the same call on each; a
 * null object gives an empty list, so nothing happens.
 */
#include "game/devtools/tween_util.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/motion/tweener.h"

namespace {

// The list is complete before the caller's loop starts, so tweens added during the loop are not
// visited.
std::vector<engine::Tweener*> TweensOf(engine::GameObject* object, bool withChildren) {
  if (object == nullptr) return {};
  return withChildren ? object->GetComponentsInChildren<engine::Tweener>(true)
                      : object->GetComponents<engine::Tweener>();
}

}  // namespace

void BFTweenUtil::PlayAll(engine::GameObject* object, bool forward, bool withChildren) {
  for (engine::Tweener* tween : TweensOf(object, withChildren)) tween->Play(forward);
}

void BFTweenUtil::SetDelayAll(engine::GameObject* object, float delay, bool withChildren) {
  for (engine::Tweener* tween : TweensOf(object, withChildren)) tween->SetDelay(delay);
}
