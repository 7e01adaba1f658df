#pragma once
// Animation clips: keyed curves on properties of an object and its descendants, and events at
// set times that call named handlers on the object that plays the clip.
//
// Clip files are JSON under the content root, loaded by resource path (LoadAnimationClip):
//   {
//     "length": 0.5,                       optional: the last key or event time
//     "wrap": "once",                      once | loop | pingpong | clamp
//     "curves": [
//       {"path": "", "property": "localScale.x", "keys": [[0, 0], [0.5, 1]]},
//       {"path": "Icon", "property": "alpha", "keys": [[0, 1, 0, 0], [0.5, 0, -2, -2]]}
//     ],
//     "events": [{"time": 0.5, "function": "OnEndAnimationEvent", "string": "", "int": 0, "float": 0}]
//   }
// "path" is a "/"-separated child path from the animated object ("" is the object itself).
// A key is [time, value] (slopes toward its neighbours: straight lines) or [time, value,
// inSlope, outSlope]. Properties: localPosition.x|y|z, localScale.x|y|z,
// localEulerAngles.x|y|z, alpha, color.r|g|b|a, width, height, fill (through a TweenTarget on
// the path's object), and active (on when the value is above 0.5).
#include "engine/core/curve.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class WrapMode { Once, Loop, PingPong, ClampForever };

enum class ClipProperty {
  PositionX,
  PositionY,
  PositionZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  EulerX,
  EulerY,
  EulerZ,
  Alpha,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Width,
  Height,
  Fill,
  Active,
};

std::optional<ClipProperty> ParseClipProperty(std::string_view name);

struct ClipCurve {
  std::string path;
  ClipProperty property = ClipProperty::PositionX;
  AnimationCurve curve;
};

struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  int intParameter = 0;
  float floatParameter = 0.0f;
};

class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length, WrapMode wrap, std::vector<ClipCurve> curves,
                std::vector<AnimationEvent> events);

  // Parses a clip file's text; on failure nothing and `error` says why.
  static std::shared_ptr<AnimationClip> Parse(std::string_view text, std::string name, std::string* error = nullptr);

  const std::string& Name() const { return m_Name; }
  float Length() const { return m_Length; }
  WrapMode Wrap() const { return m_Wrap; }
  const std::vector<ClipCurve>& Curves() const { return m_Curves; }
  // Ordered by time.
  const std::vector<AnimationEvent>& Events() const { return m_Events; }
  void AddEvent(AnimationEvent event);

 private:
  std::string m_Name;
  float m_Length = 0.0f;
  WrapMode m_Wrap = WrapMode::Once;
  std::vector<ClipCurve> m_Curves;
  std::vector<AnimationEvent> m_Events;
};

// The clip at a resource path (the file's name without extension names it), kept for the
// engine's lifetime; nullptr with a logged error when it is missing or malformed.
std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path);

}  // namespace engine
