/*
 * Stores a material's named floats, colours and texture transforms, and lets a slot change its
 * material without touching the shared one. Getters return a fallback for an unknown name; setters
 * overwrite an entry or add it, so they never store a name twice in a list. A slot reads its
 * private instance if it has one, else the shared material, else a common default.
 */
#include "engine/render/material.h"

#include <algorithm>

namespace engine {

namespace {
template <class List>
auto Find(List& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
}  // namespace

bool Material::HasFloat(std::string_view name) const { return Find(m_Floats, name) != m_Floats.end(); }

float Material::GetFloat(std::string_view name, float fallback) const {
  auto it = Find(m_Floats, name);
  return it == m_Floats.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view name, float value) {
  auto it = Find(m_Floats, name);
  if (it == m_Floats.end())
    m_Floats.emplace_back(std::string(name), value);
  else
    it->second = value;
}

bool Material::HasColorProperty(std::string_view name) const { return Find(m_Colors, name) != m_Colors.end(); }

Color Material::GetColorProperty(std::string_view name, Color fallback) const {
  auto it = Find(m_Colors, name);
  return it == m_Colors.end() ? fallback : it->second;
}

void Material::SetColorProperty(std::string_view name, Color value) {
  auto it = Find(m_Colors, name);
  if (it == m_Colors.end())
    m_Colors.emplace_back(std::string(name), value);
  else
    it->second = value;
}

// Adds the entry when it is missing, so setting just an offset also makes HasTextureTransform
// true.
Material::TextureTransform& Material::TransformOf(std::string_view name) {
  auto it = Find(m_Textures, name);
  if (it != m_Textures.end()) return it->second;
  return m_Textures.emplace_back(std::string(name), TextureTransform{}).second;
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  auto it = Find(m_Textures, name);
  return it == m_Textures.end() ? Vector2{0, 0} : it->second.offset;
}

void Material::SetTextureOffset(std::string_view name, Vector2 offset) { TransformOf(name).offset = offset; }

Vector2 Material::GetTextureScale(std::string_view name) const {
  auto it = Find(m_Textures, name);
  return it == m_Textures.end() ? Vector2{1, 1} : it->second.scale;
}

void Material::SetTextureScale(std::string_view name, Vector2 scale) { TransformOf(name).scale = scale; }

bool Material::HasTextureTransform(std::string_view name) const { return Find(m_Textures, name) != m_Textures.end(); }

std::shared_ptr<Material> Material::Instantiate() const {
  auto copy = std::make_shared<Material>(*this);
  copy->m_Name = m_Name + " (Instance)";
  return copy;
}

// Copied slots share m_Shared but not the instance, so an edit in one does not show in the other.
// Copying directly, not through Instantiate, keeps the name from gaining a second suffix.
MaterialSlot::MaterialSlot(const MaterialSlot& other)
    : m_Shared(other.m_Shared),
      m_Instance(other.m_Instance ? std::make_shared<Material>(*other.m_Instance) : nullptr) {}

MaterialSlot& MaterialSlot::operator=(const MaterialSlot& other) {
  if (this != &other) {
    m_Shared = other.m_Shared;
    m_Instance = other.m_Instance ? std::make_shared<Material>(*other.m_Instance) : nullptr;
  }
  return *this;
}

const std::shared_ptr<const Material>& MaterialSlot::Default() {
  static const std::shared_ptr<const Material> material = std::make_shared<Material>("Default-Material");
  return material;
}

// The reference outlives the temporary pointer from Shared(), as m_Shared or the static default
// still owns the material.
const Material& MaterialSlot::Current() const { return m_Instance ? *m_Instance : *Shared(); }

std::shared_ptr<const Material> MaterialSlot::Shared() const {
  if (m_Shared) return m_Shared;
  return Default();
}

void MaterialSlot::SetShared(std::shared_ptr<Material> material) {
  m_Shared = std::move(material);
  // The private edits go with the instance, so a reference taken earlier from Instance() must not
  // be used after this.
  m_Instance.reset();
}

Material& MaterialSlot::Instance() {
  // Later changes to the shared material do not reach this copy.
  if (!m_Instance) m_Instance = Shared()->Instantiate();
  return *m_Instance;
}

}  // namespace engine
