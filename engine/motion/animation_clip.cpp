/*
 * Turns the JSON text of a clip into an AnimationClip and keeps loaded clips by normalised path.
 * LoadAnimationClip asks the cache first, then hands the file's text to AnimationClip::Parse,
 * which goes through ParseClip and, for the keys of a curve, ParseKeys. These helpers report
 * failure with an empty result and a message in `error`, which is logged together with the path at
 * the top. One malformed curve or event rejects the whole clip. The clip keeps its events sorted
 * by time, whether they come from the constructor or from AddEvent.
 */
#include "engine/motion/animation_clip.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/singleton_registry.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

struct PropertyName {
  const char* name;
  ClipProperty property;
};
// The spelling must match exactly, case included. A property without a row here makes ParseClip
// reject the clip that names it.
constexpr PropertyName kProperties[] = {
    {"localPosition.x", ClipProperty::PositionX},
    {"localPosition.y", ClipProperty::PositionY},
    {"localPosition.z", ClipProperty::PositionZ},
    {"localScale.x", ClipProperty::ScaleX},
    {"localScale.y", ClipProperty::ScaleY},
    {"localScale.z", ClipProperty::ScaleZ},
    {"localEulerAngles.x", ClipProperty::EulerX},
    {"localEulerAngles.y", ClipProperty::EulerY},
    {"localEulerAngles.z", ClipProperty::EulerZ},
    {"alpha", ClipProperty::Alpha},
    {"color.r", ClipProperty::ColorR},
    {"color.g", ClipProperty::ColorG},
    {"color.b", ClipProperty::ColorB},
    {"color.a", ClipProperty::ColorA},
    {"width", ClipProperty::Width},
    {"height", ClipProperty::Height},
    {"fill", ClipProperty::Fill},
    {"active", ClipProperty::Active},
};

// An empty result lets ParseClip tell a misspelt mode, which is an error, from an absent one,
// which means Once.
std::optional<WrapMode> ParseWrap(std::string_view name) {
  if (name == "once") return WrapMode::Once;
  if (name == "loop") return WrapMode::Loop;
  if (name == "pingpong") return WrapMode::PingPong;
  if (name == "clamp") return WrapMode::ClampForever;
  return std::nullopt;
}

bool Finite(float v) { return std::isfinite(v); }

// Keys given as [time, value] get the slopes of straight lines to their neighbours.
std::optional<AnimationCurve> ParseKeys(const nlohmann::json& keys, std::string& error) {
  if (!keys.is_array() || keys.empty()) {
    error = "\"keys\" must be a non-empty array";
    return std::nullopt;
  }
  std::vector<Keyframe> out;
  // Runs parallel to `out` and marks the keys that brought their own slopes. The others wait for a
  // second pass, because an outgoing slope needs the key that follows.
  std::vector<bool> given;
  for (const auto& k : keys) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4) ||
        !std::all_of(k.begin(), k.end(), [](const nlohmann::json& v) { return v.is_number(); })) {
      error = "a key must be [time, value] or [time, value, inSlope, outSlope]";
      return std::nullopt;
    }
    Keyframe f;
    f.time = k[0].get<float>();
    f.value = k[1].get<float>();
    if (k.size() == 4) {
      f.inTangent = k[2].get<float>();
      f.outTangent = k[3].get<float>();
    }
    // A valid JSON number can still be too large for a float, 1e39 for example.
    if (!Finite(f.time) || !Finite(f.value)) {
      error = "a key's time and value must be finite";
      return std::nullopt;
    }
    out.push_back(f);
    given.push_back(k.size() == 4);
  }
  // Equal times pass, so two keys at 0.5 can make a jump in value.
  for (std::size_t i = 1; i < out.size(); ++i)
    if (out[i].time < out[i - 1].time) {
      error = "keys must be in time order";
      return std::nullopt;
    }
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (given[i]) continue;
    // Keys [0, 0] and [0.5, 1] give (1 - 0) / 0.5 = 2, both as the first key's outgoing and the
    // second key's incoming slope. Two keys at the same time give 0 instead of a division by zero.
    auto slope = [&](std::size_t a, std::size_t b) {
      float dt = out[b].time - out[a].time;
      return dt > 0.0f ? (out[b].value - out[a].value) / dt : 0.0f;
    };
    // The first key has no left neighbour and the last no right one, so those outer slopes are 0.
    out[i].inTangent = i > 0 ? slope(i - 1, i) : 0.0f;
    out[i].outTangent = i + 1 < out.size() ? slope(i, i + 1) : 0.0f;
  }
  return AnimationCurve(std::move(out));
}

std::shared_ptr<AnimationClip> ParseClip(const nlohmann::json& j, std::string name, std::string& error) {
  if (!j.is_object()) {
    error = "a clip must be a JSON object";
    return nullptr;
  }
  WrapMode wrap = WrapMode::Once;
  if (auto it = j.find("wrap"); it != j.end()) {
    auto w = it->is_string() ? ParseWrap(it->get<std::string>()) : std::nullopt;
    if (!w) {
      error = "\"wrap\" must be once, loop, pingpong or clamp";
      return nullptr;
    }
    wrap = *w;
  }
  // Collects the latest key or event time. Starting at 0 gives a clip without curves and events
  // the length 0, and keeps negative key times from making the length negative.
  float last = 0.0f;
  std::vector<ClipCurve> curves;
  if (auto it = j.find("curves"); it != j.end()) {
    if (!it->is_array()) {
      error = "\"curves\" must be an array";
      return nullptr;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const auto& c = (*it)[i];
      std::string where = "curve " + std::to_string(i) + ": ";
      if (!c.is_object() || !c.contains("property") || !c["property"].is_string()) {
        error = where + "needs a \"property\"";
        return nullptr;
      }
      auto property = ParseClipProperty(c["property"].get<std::string>());
      if (!property) {
        error = where + "unknown property '" + c["property"].get<std::string>() + "'";
        return nullptr;
      }
      ClipCurve curve;
      curve.property = *property;
      if (c.contains("path")) {
        if (!c["path"].is_string()) {
          error = where + "\"path\" must be text";
          return nullptr;
        }
        curve.path = c["path"].get<std::string>();
      }
      // Absent keys are passed on as a JSON null, which ParseKeys refuses with the same message as
      // an empty array.
      auto keys = ParseKeys(c.contains("keys") ? c["keys"] : nlohmann::json(), error);
      if (!keys) {
        error = where + error;
        return nullptr;
      }
      curve.curve = std::move(*keys);
      // ParseKeys lets through only non-empty, time-ordered lists, so back() exists and is the
      // latest key.
      last = std::max(last, curve.curve.Keys().back().time);
      curves.push_back(std::move(curve));
    }
  }
  std::vector<AnimationEvent> events;
  if (auto it = j.find("events"); it != j.end()) {
    if (!it->is_array()) {
      error = "\"events\" must be an array";
      return nullptr;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const auto& e = (*it)[i];
      std::string where = "event " + std::to_string(i) + ": ";
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
          !e["function"].is_string() || e["function"].get<std::string>().empty()) {
        error = where + "needs a \"time\" and a \"function\"";
        return nullptr;
      }
      AnimationEvent ev;
      ev.time = e["time"].get<float>();
      ev.functionName = e["function"].get<std::string>();
      if (!Finite(ev.time) || ev.time < 0.0f) {
        error = where + "the time must be 0 or more";
        return nullptr;
      }
      // The three parameters are optional, and one of the wrong kind is passed over without an
      // error: "int": 1.5 leaves intParameter at 0.
      if (e.contains("string") && e["string"].is_string()) ev.stringParameter = e["string"].get<std::string>();
      if (e.contains("int") && e["int"].is_number_integer()) ev.intParameter = e["int"].get<int>();
      if (e.contains("float") && e["float"].is_number()) ev.floatParameter = e["float"].get<float>();
      last = std::max(last, ev.time);
      events.push_back(std::move(ev));
    }
  }
  // A given "length" wins over the collected time even when it is shorter: a last key at 0.5 with
  // "length": 0.3 makes a clip of 0.3.
  float length = last;
  if (auto it = j.find("length"); it != j.end()) {
    if (!it->is_number() || !Finite(it->get<float>()) || it->get<float>() < 0.0f) {
      error = "\"length\" must be 0 or more";
      return nullptr;
    }
    length = it->get<float>();
  }
  return std::make_shared<AnimationClip>(std::move(name), length, wrap, std::move(curves), std::move(events));
}

struct ClipCache {
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
};

}  // namespace

std::optional<ClipProperty> ParseClipProperty(std::string_view name) {
  for (const auto& p : kProperties)
    if (name == p.name) return p.property;
  return std::nullopt;
}

// Clips can also be built without Parse, so a negative, infinite or NaN length becomes 0 here. The
// stable sort keeps events with equal times in the order they were given.
AnimationClip::AnimationClip(std::string name, float length, WrapMode wrap, std::vector<ClipCurve> curves,
                             std::vector<AnimationEvent> events)
    : m_Name(std::move(name)),
      m_Length(std::isfinite(length) && length > 0.0f ? length : 0.0f),
      m_Wrap(wrap),
      m_Curves(std::move(curves)),
      m_Events(std::move(events)) {
  std::stable_sort(m_Events.begin(), m_Events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
}

// Inserting at the upper bound puts the event after others of the same time, in line with the
// constructor's stable sort. The length stays as it was, even for an event beyond it. Iterators
// and references into Events() do not survive the call.
void AnimationClip::AddEvent(AnimationEvent event) {
  auto at = std::upper_bound(m_Events.begin(), m_Events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  m_Events.insert(at, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, std::string name, std::string* error) {
  std::string why;
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  std::shared_ptr<AnimationClip> clip;
  if (j.is_discarded())
    why = "not valid JSON";
  else
    clip = ParseClip(j, std::move(name), why);
  if (!clip && error) *error = why;
  return clip;
}

std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path) {
  auto normalized = NormalizeResourcePath(path);
  if (!normalized) return nullptr;
  auto& cache = SingletonRegistry::Get().Slot<ClipCache>();
  if (auto it = cache.clips.find(*normalized); it != cache.clips.end()) return it->second;
  auto text = Resources::LoadText(*normalized);
  if (!text) {
    LogError("animation clip '{}' not found", *normalized);
    return nullptr;
  }
  std::string name = *normalized;
  // "Card/flip.anim" becomes "flip". The test for dot > 0 keeps a name such as ".flip" whole
  // instead of leaving it empty.
  if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.erase(dot);
  std::string error;
  auto clip = AnimationClip::Parse(*text, name, &error);
  if (!clip) {
    LogError("animation clip '{}': {}", *normalized, error);
    return nullptr;
  }
  // Only a parsed clip gets here, so a path that failed is read, and its error logged, again on
  // the next call. Later callers share this one clip.
  cache.clips.emplace(*normalized, clip);
  return clip;
}

}  // namespace engine
