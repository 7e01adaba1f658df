#pragma once
// Materials: the look settings a renderer draws with (tint, blend mode, render queue and named
// float and colour properties). Renderers share one material until something asks for their
// own instance: that is a copy made on first use, so changing it never touches the shared
// material or another renderer's instance, while a change to the shared one still reaches every
// renderer that has no instance of its own.
#include "engine/core/math.h"
#include "engine/render/blend_mode.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Material {
 public:
  static constexpr int kDefaultQueue = 3000;

  Material() = default;
  explicit Material(std::string name) : m_Name(std::move(name)) {}

  const std::string& Name() const { return m_Name; }
  void SetName(std::string name) { m_Name = std::move(name); }
  Color GetColor() const { return m_Color; }
  void SetColor(Color c) { m_Color = c; }
  BlendMode Blend() const { return m_Blend; }
  void SetBlend(BlendMode mode) { m_Blend = mode; }
  int RenderQueue() const { return m_RenderQueue; }
  void SetRenderQueue(int queue) { m_RenderQueue = queue; }

  bool HasFloat(std::string_view name) const;
  // `fallback` when the material has no such property.
  float GetFloat(std::string_view name, float fallback = 0.0f) const;
  void SetFloat(std::string_view name, float value);
  bool HasColorProperty(std::string_view name) const;
  Color GetColorProperty(std::string_view name, Color fallback = Color::White()) const;
  void SetColorProperty(std::string_view name, Color value);

  // Where a texture property is drawn from: its coordinates times the scale plus the offset.
  // A texture with either set repeats over its picture.
  static constexpr std::string_view kMainTexture = "_MainTex";
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);
  Vector2 GetTextureScale(std::string_view name) const;
  void SetTextureScale(std::string_view name, Vector2 scale);
  bool HasTextureTransform(std::string_view name) const;

  // A copy named "<name> (Instance)".
  std::shared_ptr<Material> Instantiate() const;

 private:
  std::string m_Name;
  Color m_Color = Color::White();
  BlendMode m_Blend = BlendMode::Alpha;
  int m_RenderQueue = kDefaultQueue;
  // Few properties per material: flat lists keep lookups cheap and copies simple.
  std::vector<std::pair<std::string, float>> m_Floats;
  std::vector<std::pair<std::string, Color>> m_Colors;
  struct TextureTransform {
    Vector2 offset{0, 0};
    Vector2 scale{1, 1};
  };
  std::vector<std::pair<std::string, TextureTransform>> m_Textures;
  TextureTransform& TransformOf(std::string_view name);
};

// A renderer's material: the shared one, or its own instance once asked for.
class MaterialSlot {
 public:
  MaterialSlot() = default;
  // A copied renderer starts with a copy of the instance, never the same one.
  MaterialSlot(const MaterialSlot& other);
  MaterialSlot& operator=(const MaterialSlot& other);

  // The engine's default material, shared by renderers given none; read-only, so no renderer
  // can change what every other one draws with.
  static const std::shared_ptr<const Material>& Default();

  // The material drawn with: the instance when there is one, else the shared one.
  const Material& Current() const;
  std::shared_ptr<const Material> Shared() const;
  // Replaces the shared material and drops the instance (nullptr: the default).
  void SetShared(std::shared_ptr<Material> material);
  // The renderer's own copy of the shared material, made on first use.
  Material& Instance();
  bool HasInstance() const { return static_cast<bool>(m_Instance); }
  bool UsesDefault() const { return !m_Instance && (!m_Shared || m_Shared == Default()); }

 private:
  std::shared_ptr<Material> m_Shared;
  std::shared_ptr<Material> m_Instance;
};

}  // namespace engine
