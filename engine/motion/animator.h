#pragma once
// Animator: a state machine of clips per layer, driven by int and bool parameters.
//
// Controller files are JSON under the content root (LoadAnimatorController):
//   {
//     "parameters": [{"name": "Kind", "type": "int", "default": 0}, {"name": "Open", "type": "bool"}],
//     "layers": [{
//       "default": "Idle",
//       "states": [{"name": "Idle", "clip": "Animation/Card/idle", "speed": 1, "loop": true},
//                  {"name": "Flip", "clip": "Animation/Card/flip"}],
//       "transitions": [{"from": "Idle", "to": "Flip", "conditions": [{"parameter": "Open", "mode": "if"}]},
//                       {"from": "Flip", "to": "Idle", "exitTime": 1},
//                       {"from": "*", "to": "Idle", "conditions": [{"parameter": "Kind", "mode": "equals", "value":
//                       0}]}]
//     }]
//   }
// Condition modes: if, ifnot (bools); equals, notequal, greater, less (ints). "exitTime" (a
// normalised time) holds a transition until the state has played that far. "from": "*" is
// any state other than the target. Transitions switch at once, without blending.
//
// Play(state, layer, t) asks for a state; the switch (exit behaviours of the old state, enter
// behaviours of the new one) happens in the next Update(dt) — Update(0) applies it at once.
#include "engine/motion/clip_binding.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimatorCondition {
  enum class Mode { If, IfNot, Equals, NotEqual, Greater, Less };
  std::string parameter;
  Mode mode = Mode::If;
  int value = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index in the layer; -1: any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  float exitTime = -1.0f;  // normalised; below 0: none
};

struct AnimatorStateData {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // may be empty: the state just passes time
  float speed = 1.0f;
  bool loop = false;
};

struct AnimatorLayerData {
  std::string name;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;
};

struct AnimatorParameterData {
  enum class Type { Int, Bool };
  std::string name;
  Type type = Type::Int;
  int defaultValue = 0;
};

struct AnimatorController {
  std::vector<AnimatorParameterData> parameters;
  std::vector<AnimatorLayerData> layers;

  // Parses a controller file's text (clips load by path); nothing, with `error`, on failure.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, std::string* error = nullptr);
};

// The controller at a resource path, kept for the engine's lifetime; nullptr (logged) when it
// is missing or malformed.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path);

struct AnimatorStateInfo {
  std::string_view name;  // empty when the layer has no state
  // Play time over the clip's length (a state without a clip counts one second); loops count
  // on past 1.
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view n) const { return name == n; }
};

class Animator;

// Runs code as a state is entered, played and left; added per state name.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

class Animator final : public Cloneable<Animator> {
 public:
  Animator() = default;
  Animator(const Animator& other);

  // Parameters take their defaults and every layer goes to its default state on the next update.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }

  // An unknown name (or one of the other type) is warned about and changes nothing.
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  float Speed() const { return m_Speed; }
  void SetSpeed(float speed) { m_Speed = std::isfinite(speed) && speed >= 0.0f ? speed : 1.0f; }

  // Asks for `state` on `layer` (-1: the first layer that has it) at a normalised time (the
  // default: from the start when it is another state, from where it is when it is the same).
  // False when no layer has the state.
  bool Play(std::string_view state, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
  // Applies asked-for states, moves every layer on by `deltaTime` (scaled by Speed), fires
  // clip events, follows transitions and applies the pose.
  void Update(float deltaTime);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  int LayerCount() const;

  // The behaviour runs for that state name on every layer that has it.
  void AddBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> behaviour);

 protected:
  void Update() override;

 private:
  struct Layer {
    int state = -1;
    double time = 0.0;
    bool fireFromStart = false;
    int pending = -1;
    float pendingTime = 0.0f;  // normalised; NaN: keep / from the start
    std::vector<detail::ClipBinding> bindings;
    std::vector<bool> bound;
  };
  struct Behaviour {
    std::string state;
    std::shared_ptr<StateMachineBehaviour> behaviour;
  };

  const AnimatorParameterData* FindParameter(std::string_view name, AnimatorParameterData::Type type) const;
  void Enter(int layer, int state, float normalizedTime);
  void Notify(int layer, int which);  // 0 enter, 1 update, 2 exit
  bool Holds(const AnimatorCondition& c) const;
  float StateLength(int layer, int state) const;
  void SampleState(int layer);

  std::shared_ptr<const AnimatorController> m_Controller;
  std::vector<int> m_Values;  // parameter values, by index
  std::vector<Layer> m_Layers;
  std::vector<Behaviour> m_Behaviours;
  float m_Speed = 1.0f;
  unsigned m_ControllerGeneration = 0;  // a behaviour that swaps the controller ends the update
};

}  // namespace engine
