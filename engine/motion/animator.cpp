/*
 * Reads controller files into layers whose transitions refer to states by index, and plays them.
 * Play and SetController only leave a pending state on a layer; Update enters it, moves time on,
 * fires clip events, notifies behaviours, applies the pose and then tests transitions. Handlers
 * and behaviours may replace the controller or destroy the animator, so Update checks for that
 * after calling them and stops. m_Layers and m_Values run parallel to the controller's layers and
 * parameters, and an index into one is used for the other. The controller itself is const and can
 * be shared; what differs between animators lives in those two vectors.
 */
#include "engine/motion/animator.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/singleton_registry.h"
#include "engine/core/time.h"

#include <nlohmann/json.hpp>

#include <map>

namespace engine {

namespace {

using Json = nlohmann::json;

std::optional<AnimatorCondition::Mode> ParseMode(std::string_view m) {
  using M = AnimatorCondition::Mode;
  if (m == "if") return M::If;
  if (m == "ifnot") return M::IfNot;
  if (m == "equals") return M::Equals;
  if (m == "notequal") return M::NotEqual;
  if (m == "greater") return M::Greater;
  if (m == "less") return M::Less;
  return std::nullopt;
}

// Checking contains() first matters, because operator[] on a const Json must not be given a
// missing key.
bool IsText(const Json& j, const char* key) { return j.contains(key) && j[key].is_string(); }

// Gives -1 for an unknown name. ParseLayer refuses duplicate names, so in a parsed layer at most
// one state can match.
int StateIndex(const AnimatorLayerData& layer, std::string_view name) {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

// States are read first, since the default state and the transitions are turned into indices by
// looking them up in `out`. `controller` must already hold its parameters. After a failure `out`
// may be half filled, and Parse drops it.
bool ParseLayer(const Json& j, const AnimatorController& controller, AnimatorLayerData& out, std::string& error) {
  if (!j.is_object() || !j.contains("states") || !j["states"].is_array() || j["states"].empty()) {
    error = "a layer needs a non-empty \"states\" array";
    return false;
  }
  if (IsText(j, "name")) out.name = j["name"].get<std::string>();
  for (const auto& s : j["states"]) {
    if (!s.is_object() || !IsText(s, "name") || s["name"].get<std::string>().empty()) {
      error = "a state needs a \"name\"";
      return false;
    }
    AnimatorStateData state;
    state.name = s["name"].get<std::string>();
    // The new state is not in `out` yet, so a hit is an earlier state of the same name.
    if (StateIndex(out, state.name) >= 0) {
      error = "state '" + state.name + "' is there twice";
      return false;
    }
    // A state may do without a clip, but a clip that is named and does not load fails the whole
    // controller.
    if (IsText(s, "clip")) {
      state.clip = LoadAnimationClip(s["clip"].get<std::string>());
      if (!state.clip) {
        error = "state '" + state.name + "': clip '" + s["clip"].get<std::string>() + "' does not load";
        return false;
      }
      // The clip's wrap mode only gives the default; a "loop" value in the state, read below,
      // overrides it.
      state.loop = state.clip->Wrap() == WrapMode::Loop || state.clip->Wrap() == WrapMode::PingPong;
    }
    if (s.contains("speed") && s["speed"].is_number()) state.speed = s["speed"].get<float>();
    if (s.contains("loop") && s["loop"].is_boolean()) state.loop = s["loop"].get<bool>();
    out.states.push_back(std::move(state));
  }
  if (IsText(j, "default")) {
    // Without "default" the index stays 0, the first state, which exists because an empty list was
    // refused above.
    out.defaultState = StateIndex(out, j["default"].get<std::string>());
    if (out.defaultState < 0) {
      error = "default state '" + j["default"].get<std::string>() + "' is not a state of the layer";
      return false;
    }
  }
  if (j.contains("transitions")) {
    if (!j["transitions"].is_array()) {
      error = "\"transitions\" must be an array";
      return false;
    }
    for (const auto& t : j["transitions"]) {
      if (!t.is_object() || !IsText(t, "from") || !IsText(t, "to")) {
        error = "a transition needs \"from\" and \"to\"";
        return false;
      }
      AnimatorTransition tr;
      std::string from = t["from"].get<std::string>();
      // "*" turns into -1, the same number StateIndex gives for an unknown name, so the check
      // below has to look at the text to tell them apart.
      tr.from = from == "*" ? -1 : StateIndex(out, from);
      tr.to = StateIndex(out, t["to"].get<std::string>());
      if ((from != "*" && tr.from < 0) || tr.to < 0) {
        error = "transition " + from + " -> " + t["to"].get<std::string>() + " names an unknown state";
        return false;
      }
      if (t.contains("exitTime") && t["exitTime"].is_number()) tr.exitTime = t["exitTime"].get<float>();
      if (t.contains("conditions")) {
        for (const auto& c : t["conditions"]) {
          AnimatorCondition cond;
          auto mode = c.is_object() && IsText(c, "mode") ? ParseMode(c["mode"].get<std::string>()) : std::nullopt;
          if (!mode || !IsText(c, "parameter")) {
            error = "a condition needs a \"parameter\" and a \"mode\" (if, ifnot, equals, notequal, greater, less)";
            return false;
          }
          cond.parameter = c["parameter"].get<std::string>();
          cond.mode = *mode;
          if (c.contains("value") && c["value"].is_number_integer()) cond.value = c["value"].get<int>();
          bool known = false;
          // Checking names at load time means that Holds finds a parameter for any condition of a
          // parsed controller.
          for (const auto& p : controller.parameters) known = known || p.name == cond.parameter;
          if (!known) {
            error = "condition on unknown parameter '" + cond.parameter + "'";
            return false;
          }
          tr.conditions.push_back(std::move(cond));
        }
      }
      out.transitions.push_back(std::move(tr));
    }
  }
  return true;
}

struct ControllerCache {
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};

}  // namespace

// Fails as a whole: the first problem ends the parse and no partial controller is returned.
// `error` may be null, and is written only on failure.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, std::string* error) {
  std::string why;
  auto fail = [&](std::string message) -> std::shared_ptr<AnimatorController> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  auto out = std::make_shared<AnimatorController>();
  // Parameters come before layers because ParseLayer checks conditions against them.
  if (j.contains("parameters")) {
    for (const auto& p : j["parameters"]) {
      if (!p.is_object() || !IsText(p, "name")) return fail("a parameter needs a \"name\"");
      AnimatorParameterData param;
      param.name = p["name"].get<std::string>();
      std::string type = IsText(p, "type") ? p["type"].get<std::string>() : "int";
      if (type != "int" && type != "bool") return fail("parameter '" + param.name + "': type must be int or bool");
      param.type = type == "bool" ? AnimatorParameterData::Type::Bool : AnimatorParameterData::Type::Int;
      // Either kind of default is accepted for both types, with true stored as 1 and false as 0. A
      // default of another kind leaves 0.
      if (p.contains("default")) {
        if (p["default"].is_boolean())
          param.defaultValue = p["default"].get<bool>() ? 1 : 0;
        else if (p["default"].is_number_integer())
          param.defaultValue = p["default"].get<int>();
      }
      out->parameters.push_back(std::move(param));
    }
  }
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
    return fail("a controller needs a non-empty \"layers\" array");
  for (const auto& l : j["layers"]) {
    AnimatorLayerData layer;
    // The layer is added only after it parses, so the size at this point is the index of the layer
    // that failed.
    if (!ParseLayer(l, *out, layer, why)) return fail("layer " + std::to_string(out->layers.size()) + ": " + why);
    out->layers.push_back(std::move(layer));
  }
  return out;
}

// Clips named by the states are loaded during Parse and go through their own cache, so two
// controllers that use the same clip path share the clip.
std::shared_ptr<const AnimatorController> LoadAnimatorController(std::string_view path) {
  auto normalized = NormalizeResourcePath(path);
  if (!normalized) return nullptr;
  auto& cache = SingletonRegistry::Get().Slot<ControllerCache>();
  if (auto it = cache.controllers.find(*normalized); it != cache.controllers.end()) return it->second;
  auto text = Resources::LoadText(*normalized);
  if (!text) {
    LogError("animator controller '{}' not found", *normalized);
    return nullptr;
  }
  std::string error;
  auto controller = AnimatorController::Parse(*text, &error);
  if (!controller) {
    LogError("animator controller '{}': {}", *normalized, error);
    return nullptr;
  }
  // Failures are not stored, so a later call tries the file again.
  cache.controllers.emplace(*normalized, controller);
  return controller;
}

// m_Layers is deliberately not copied, as its bindings belong to the other animator's objects.
// Behaviours are copied as shared pointers: both animators call the same behaviour objects, so any
// state kept in them is shared.
Animator::Animator(const Animator& other)
    : Cloneable<Animator>(other),
      m_Controller(other.m_Controller),
      m_Values(other.m_Values),
      m_Behaviours(other.m_Behaviours),
      m_Speed(other.m_Speed) {
  // The copy starts its layers afresh, bound to its own objects.
  SetController(m_Controller);
  // SetController has just put the defaults back, so the copied values are assigned again. They
  // fit by index because the controller is the same.
  m_Values = other.m_Values;
}

// Resets values and layers even when given the controller already in use; behaviours and speed
// stay. Null is allowed and leaves the animator without layers.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  m_Controller = std::move(controller);
  // Tells an Update that is still running that its references into the old layers and controller
  // are no longer valid.
  ++m_ControllerGeneration;
  m_Values.clear();
  m_Layers.clear();
  if (!m_Controller) return;
  for (const auto& p : m_Controller->parameters) m_Values.push_back(p.defaultValue);
  m_Layers.resize(m_Controller->layers.size());
  for (std::size_t i = 0; i < m_Layers.size(); ++i) {
    const auto& data = m_Controller->layers[i];
    m_Layers[i].bindings.resize(data.states.size());
    m_Layers[i].bound.assign(data.states.size(), false);
    // The default state is only requested here. Entering it in the next Update lets its enter
    // behaviours run there, and until then the layer has no current state.
    m_Layers[i].pending = data.states.empty() ? -1 : data.defaultState;
    m_Layers[i].pendingTime = 0.0f;
  }
}

// The search ends at the first parameter with that name, whatever its type. The pointer leads into
// the controller's own vector, so callers subtract data() to get the index into m_Values: the
// third parameter gives 2.
const AnimatorParameterData* Animator::FindParameter(std::string_view name, AnimatorParameterData::Type type) const {
  if (m_Controller)
    for (const auto& p : m_Controller->parameters)
      if (p.name == name) {
        if (p.type == type) return &p;
        break;
      }
  LogWarning("Animator on '{}' has no {} parameter '{}'", GetName(),
             type == AnimatorParameterData::Type::Int ? "int" : "bool", name);
  return nullptr;
}

// The new value is seen by transitions when Update next tests them; nothing switches here.
void Animator::SetInteger(std::string_view name, int value) {
  if (auto* p = FindParameter(name, AnimatorParameterData::Type::Int))
    m_Values[static_cast<std::size_t>(p - m_Controller->parameters.data())] = value;
}
int Animator::GetInteger(std::string_view name) const {
  auto* p = FindParameter(name, AnimatorParameterData::Type::Int);
  return p ? m_Values[static_cast<std::size_t>(p - m_Controller->parameters.data())] : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto* p = FindParameter(name, AnimatorParameterData::Type::Bool))
    m_Values[static_cast<std::size_t>(p - m_Controller->parameters.data())] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
  auto* p = FindParameter(name, AnimatorParameterData::Type::Bool);
  return p && m_Values[static_cast<std::size_t>(p - m_Controller->parameters.data())] != 0;
}

// Only one request is kept per layer, so a second Play before the next Update replaces the first.
// With layer -1 the search goes from layer 0 upwards and stops at the first that has the state.
bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (m_Controller)
    for (std::size_t i = 0; i < m_Layers.size(); ++i) {
      if (layer >= 0 && static_cast<std::size_t>(layer) != i) continue;
      int s = StateIndex(m_Controller->layers[i], state);
      if (s < 0) continue;
      m_Layers[i].pending = s;
      // NaN stands for "no time given" and is read by Enter. Play("Flip") passes the default of
      // minus infinity and stores NaN, while Play("Flip", 0, 0.5f) stores 0.5.
      m_Layers[i].pendingTime = std::isfinite(normalizedTime) ? normalizedTime : std::nanf("");
      return true;
    }
  LogWarning("Animator on '{}' has no state '{}' on layer {}", GetName(), state, layer);
  return false;
}

int Animator::LayerCount() const { return static_cast<int>(m_Layers.size()); }

// Both indices must be valid. Without a clip a state counts as one second long, so its normalised
// time equals its seconds. A clip's length can be 0, which is why callers test it before dividing.
float Animator::StateLength(int layer, int state) const {
  const auto& data = m_Controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
  return data.clip ? data.clip->Length() : 1.0f;
}

// A layer out of range, or one that has not entered a state yet, gives the default info with an
// empty name. The name is a view into the controller's data and must not be kept longer than the
// controller.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!m_Controller || layer < 0 || static_cast<std::size_t>(layer) >= m_Layers.size()) return info;
  const Layer& l = m_Layers[static_cast<std::size_t>(layer)];
  if (l.state < 0) return info;
  const auto& data = m_Controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
  info.name = data.name;
  info.length = StateLength(layer, l.state);
  // Time is not wrapped: 0.75 seconds into a looping clip of 0.5 gives 1.5. A clip of length 0
  // counts as played through.
  info.normalizedTime = info.length > 0.0f ? static_cast<float>(l.time / info.length) : 1.0f;
  info.speed = data.speed;
  info.loop = data.loop;
  return info;
}

// The name is not checked against the controller, so behaviours can be added before one is set,
// and they stay when it is replaced.
void Animator::AddBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> behaviour) {
  if (behaviour) m_Behaviours.push_back({std::string(state), std::move(behaviour)});
}

void Animator::Notify(int layer, int which) {
  if (m_Behaviours.empty()) return;
  AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
  // Goes by index and reads the size each round because a behaviour may add others, which can move
  // the vector's storage. One added for the same state is called in this same pass.
  for (std::size_t i = 0; i < m_Behaviours.size(); ++i) {
    if (m_Behaviours[i].state != info.name) continue;
    auto b = m_Behaviours[i].behaviour;  // kept alive while it runs
    detail::GuardHook(*this, "state behaviour", [&] {
      if (which == 0) b->OnStateEnter(*this, info, layer);
      if (which == 1) b->OnStateUpdate(*this, info, layer);
      if (which == 2) b->OnStateExit(*this, info, layer);
    });
  }
}

// Without a given time, asking for the current state changes nothing. With one, the same state is
// left and entered again, with both notifications.
void Animator::Enter(int layer, int state, float normalizedTime) {
  Layer& l = m_Layers[static_cast<std::size_t>(layer)];
  bool same = l.state == state;
  if (same && std::isnan(normalizedTime)) return;  // asked for what plays: it goes on
  // Must come before l.state changes, since Notify looks up the current state to decide whose
  // behaviours run.
  if (l.state >= 0) Notify(layer, 2);
  l.state = state;
  float start = std::isnan(normalizedTime) ? 0.0f : normalizedTime;
  // Turns the normalised time into seconds: 0.5 in a clip of 0.8 starts at 0.4.
  l.time = static_cast<double>(start) * StateLength(layer, state);
  l.fireFromStart = true;
  Notify(layer, 0);
}

// Needs a controller, which Update has checked. Values are held as ints for both types, with
// SetBool storing 1 or 0, so a single comparison serves bools and ints.
bool Animator::Holds(const AnimatorCondition& c) const {
  int v = 0;
  for (std::size_t i = 0; i < m_Controller->parameters.size(); ++i)
    if (m_Controller->parameters[i].name == c.parameter) v = m_Values[i];
  using M = AnimatorCondition::Mode;
  switch (c.mode) {
    case M::If:
      return v != 0;
    case M::IfNot:
      return v == 0;
    case M::Equals:
      return v == c.value;
    case M::NotEqual:
      return v != c.value;
    case M::Greater:
      return v > c.value;
    case M::Less:
      return v < c.value;
  }
  return false;
}

void Animator::Update() { Update(Time::DeltaTime()); }

void Animator::Update(float deltaTime) {
  if (!m_Controller || !GetGameObject()) return;
  // A bad step counts as 0 rather than ending the call, so requested states are still entered and
  // the pose is still applied.
  if (!std::isfinite(deltaTime) || deltaTime < 0.0f) deltaTime = 0.0f;
  GameObject& object = *GetGameObject();
  const unsigned generation = m_ControllerGeneration;
  // Once this is true, `l`, `data` and `state` may refer to freed memory, so the only right answer
  // is to return, not to go on with the next layer.
  auto swapped = [&] { return IsDestroyed() || generation != m_ControllerGeneration; };
  for (int li = 0; li < static_cast<int>(m_Layers.size()); ++li) {
    Layer& l = m_Layers[static_cast<std::size_t>(li)];
    const AnimatorLayerData& data = m_Controller->layers[static_cast<std::size_t>(li)];
    if (l.pending >= 0) {
      int next = l.pending;
      // Cleared before Enter, so a Play made by an enter or exit behaviour is kept as a new
      // request instead of being wiped.
      l.pending = -1;
      Enter(li, next, l.pendingTime);
      if (swapped()) return;
    }
    if (l.state < 0) continue;

    const AnimatorStateData& state = data.states[static_cast<std::size_t>(l.state)];
    // The old and new times bound the stretch whose events are fired. A step of 0.1 with animator
    // speed 2 and state speed 0.5 moves the state on by 0.1.
    double from = l.time;
    l.time += static_cast<double>(deltaTime) * m_Speed * state.speed;
    float length = StateLength(li, l.state);
    if (state.clip) {
      bool includeFrom = l.fireFromStart;
      // The flag is used up by the first step after entering, so later steps do not count their
      // starting point again.
      l.fireFromStart = false;
      WrapMode wrap = state.loop ? WrapMode::Loop : WrapMode::Once;
      if (!detail::FireClipEvents(object, *state.clip, wrap, from, l.time, includeFrom) || swapped()) return;
      // Behaviour updates, pose and transitions are skipped for this layer, so that a transition
      // cannot get in ahead of the state the handler asked for.
      if (l.pending >= 0) continue;  // a handler asked for another state: next update
    }
    Notify(li, 1);
    if (swapped()) return;

    // The pose is applied before transitions are tested, so a state that is about to be left still
    // gets its last values onto the objects.
    SampleState(li);
    double normalized = length > 0.0f ? l.time / length : 1.0;
    // Order in the file is priority: the first transition that passes is taken, and at most one
    // per layer in an update.
    for (const auto& t : data.transitions) {
      // A transition from any state is skipped while its target is playing; otherwise a condition
      // that stays true would restart that state in each update.
      if (t.from >= 0 ? t.from != l.state : t.to == l.state) continue;
      // With "exitTime": 1 and a clip of 0.5, this holds the transition back until 0.5 seconds
      // have played. Loops count on past 1, so it no longer holds anything back in later rounds.
      if (t.exitTime >= 0.0f && normalized < t.exitTime) continue;
      bool ok = true;
      for (const auto& c : t.conditions) ok = ok && Holds(c);
      if (!ok) continue;
      // An explicit 0 rather than NaN makes a transition from a state to itself start over.
      Enter(li, t.to, 0.0f);
      if (swapped()) return;
      // Shows the new state's first pose in this same update instead of leaving the old one up
      // until the next.
      SampleState(li);
      break;
    }
  }
}

// Does nothing for a layer without a state or a state without a clip, so the objects keep the
// values they last had.
void Animator::SampleState(int layer) {
  Layer& l = m_Layers[static_cast<std::size_t>(layer)];
  if (l.state < 0 || !GetGameObject()) return;
  const AnimatorStateData& now =
      m_Controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
  if (!now.clip) return;
  auto s = static_cast<std::size_t>(l.state);
  // Binding waits until a state is first sampled and is then reused until SetController clears it,
  // so states that never play cost no binding.
  if (!l.bound[s]) {
    l.bindings[s].Bind(*GetGameObject(), *now.clip);
    l.bound[s] = true;
  }
  // Only the time used for sampling is wrapped. l.time keeps counting, as the event range, exit
  // times and normalizedTime depend on it.
  float t =
      detail::WrapClipTime(static_cast<float>(l.time), now.clip->Length(), now.loop ? WrapMode::Loop : WrapMode::Once);
  l.bindings[s].Sample(*now.clip, t, 1.0f);
}

}  // namespace engine
