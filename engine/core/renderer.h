#pragma once
// Rendering backends. The frame loop calls Render once a frame between LateUpdate and the
// routines resumed at the end of the frame.
#include <cstdint>
#include <string_view>

namespace engine {

class Engine;

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual std::string_view Name() const = 0;
  virtual void Render(Engine& engine) = 0;
};

// Draws nothing: tests, tools and headless runs.
class NullRenderer final : public Renderer {
 public:
  std::string_view Name() const override { return "null"; }
  void Render(Engine&) override { ++m_FrameCount; }
  std::int64_t FramesRendered() const { return m_FrameCount; }

 private:
  std::int64_t m_FrameCount = 0;
};

}  // namespace engine
