#pragma once
// Tween helpers of the developer layer: play or delay every tween of an object, and with
// `withChildren` of everything under it.
namespace engine {
class GameObject;
}

class BFTweenUtil {
 public:
  static void PlayAll(engine::GameObject* object, bool forward, bool withChildren);
  static void SetDelayAll(engine::GameObject* object, float delay, bool withChildren);
};
