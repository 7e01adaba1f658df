/*
 * Registers five template components by name, each with a factory that reads and checks its fields
 * and only then adds the component, so a factory that refuses leaves the object without it. The
 * factories meet on the object: Quad brings a mesh renderer, and UvAnimation, AnimatedUVs and
 * UVMapping find a renderer there or fail. Faults go through the reader's Fail, whose false ends
 * the factory at once. FollowSpriteHeight stands apart and looks at its parent's sprite on every
 * LateUpdate.
 */
#include "game/toolkit/uv_components.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/renderers/mesh_renderer.h"
#include "engine/ui/sprite.h"
#include "game/toolkit/ui_template_file.h"
#include "game/toolkit/uv_animation.h"

namespace {

using bf_widgets::UiFieldReader;

// Exactly four points of 2 to `most` numbers each; z stays 0 when left out.
bool ReadPoints(UiFieldReader& r, const char* key, std::array<engine::Vector3, 4>& out, size_t most) {
  const engine::Json* list = r.Field(key);
  if (list == nullptr) return r.Fail(std::string("missing \"") + key + "\"");
  if (!list->is_array() || list->size() != 4) return r.Fail(std::string("\"") + key + "\" must be a list of 4 points");
  for (size_t i = 0; i < 4; ++i) {
    const engine::Json& point = (*list)[i];
    const std::string name = std::string("\"") + key + "\" point " + std::to_string(i);
    if (!point.is_array() || point.size() < 2 || point.size() > most) {
      return r.Fail(name + (most == 2 ? " must be 2 numbers" : " must be 2 or 3 numbers"));
    }
    // Room for three numbers, so `most` may not go above 3; a point [5, 7] becomes (5, 7, 0).
    float v[3] = {0, 0, 0};
    for (size_t k = 0; k < point.size(); ++k) {
      if (!point[k].is_number()) return r.Fail(name + " must hold numbers");
      v[k] = point[k].get<float>();
    }
    out[i] = {v[0], v[1], v[2]};
  }
  return true;
}

// Keeps a node on the same spot of its parent sprite's picture while that sprite is stretched in
// height (a background filling a taller window): the node's height and distance from the centre
// grow by the same factor, so what it lays over the picture stays on its part.
class FollowSpriteHeight : public engine::Cloneable<FollowSpriteHeight> {
 public:
  // Height of the parent sprite for which the node was laid out, in the units of Sprite::Height;
  // at 0 or less the node is left alone.
  float m_BaseHeight = 0;

 protected:
  void Start() override {
    // The designed position, taken once. LateUpdate works from it and not from the current
    // position, or the factor would be multiplied in again on every call. While the parent has a
    // sprite, a position set by other code after Start is overwritten.
    m_Base = GetTransform()->LocalPosition();
    // Placed at once, without waiting for the first LateUpdate.
    LateUpdate();
  }
  void LateUpdate() override {
    engine::GameObject* parent = GetGameObject()->Parent();
    auto* sprite = parent ? parent->GetComponent<engine::Sprite>() : nullptr;
    if (!sprite || m_BaseHeight <= 0) return;
    // A sprite 1250 high with a base of 1000 gives 1.25: a node at y 200 goes to 250 and becomes
    // 1.25 times as tall. Its x stays, and a scale set on the node before is replaced.
    const float f = static_cast<float>(sprite->Height()) / m_BaseHeight;
    GetTransform()->SetLocalPosition({m_Base.x, m_Base.y * f, m_Base.z});
    GetTransform()->SetLocalScale({1, f, 1});
  }

 private:
  engine::Vector3 m_Base{0, 0, 0};
};

}  // namespace

void BFRegisterUvComponents() {
  bf_widgets::RegisterUiComponent("FollowSpriteHeight", [](engine::GameObject& object, UiFieldReader& r) {
    float height = 0;
    if (!r.Number("height", height, true)) return false;
    // The height is a divisor in LateUpdate; the negated form refuses NaN as well.
    if (!(height > 0)) return r.Fail("\"height\" must be positive");
    object.AddComponent<FollowSpriteHeight>()->m_BaseHeight = height;
    return true;
  });
  bf_widgets::RegisterUiComponent("Quad", [](engine::GameObject& object, UiFieldReader& r) {
    std::string atlas, sprite;
    engine::Vector2 size;
    int sortingOrder = 0;
    std::optional<engine::Color> colour;
    if (!r.String("atlas", atlas, true) || !r.String("sprite", sprite, true) || !r.Vector2("size", size, true) ||
        !r.Number("sortingOrder", sortingOrder) || !r.Colour("colour", colour)) {
      return false;
    }
    if (!(size.x > 0 && size.y > 0)) return r.Fail("\"size\" must be positive");
    if (object.GetComponent<engine::Widget>()) return r.Fail("the object already has a widget");
    auto* mesh = object.AddComponent<engine::MeshRenderer>();
    mesh->SetMesh(engine::Mesh::Quad(size.x, size.y));
    mesh->SetAtlas(atlas);
    mesh->SetSpriteName(sprite);
    mesh->SetSortingOrder(sortingOrder);
    if (colour) mesh->SetColor(*colour);
    return true;
  });
  bf_widgets::RegisterUiComponent("UvAnimation", [](engine::GameObject& object, UiFieldReader& r) {
    auto* renderer = object.GetComponent<engine::MaterialRenderer>();
    if (!renderer) return r.Fail("a texture scroll needs a renderer on its object");
    engine::Vector2 speed{1, 0}, tiling{1, 1}, offset{0, 0};
    bool repeat = true;
    if (!r.Vector2("scrollSpeed", speed) || !r.Vector2("tiling", tiling) || !r.Vector2("offset", offset) ||
        !r.Bool("repeat", repeat)) {
      return false;
    }
    auto* scroll = object.AddComponent<BFUvAnimation>();
    scroll->m_fScrollSpeedX = speed.x;
    scroll->m_fScrollSpeedY = speed.y;
    scroll->m_fTilingX = tiling.x;
    scroll->m_fTilingY = tiling.y;
    scroll->m_fOffsetX = offset.x;
    scroll->m_fOffsetY = offset.y;
    scroll->m_bRepeat = repeat;
    // The renderer's own shared material: scrolling it moves this renderer only.
    auto material = std::make_shared<engine::Material>(renderer->Materials().Current());
    // The renderer and the scroll hold the same material, so the offsets that
    // BFUvAnimation::Update writes reach this renderer.
    renderer->Materials().SetShared(material);
    // Last, because SetMaterial copies the tiling into the texture scale: called before the fields
    // are set, it would use the default of 1 by 1.
    scroll->SetMaterial(std::move(material));
    return true;
  });
  bf_widgets::RegisterUiComponent("AnimatedUVs", [](engine::GameObject& object, UiFieldReader& r) {
    if (!object.GetComponent<engine::MaterialRenderer>())
      return r.Fail("a texture scroll needs a renderer on its object");
    engine::Vector2 rate{1, 0};
    int materialIndex = 0;
    std::string texture(engine::Material::kMainTexture);
    if (!r.Vector2("rate", rate) || !r.Number("materialIndex", materialIndex) || !r.String("textureName", texture)) {
      return false;
    }
    // A renderer draws with one material; another index would scroll nothing.
    if (materialIndex != 0) return r.Fail("\"materialIndex\" must be 0: a renderer has one material");
    if (texture.empty()) return r.Fail("\"textureName\" must name a texture");
    auto* uvs = object.AddComponent<BFAnimatedUVs>();
    uvs->uvAnimationRate = rate;
    uvs->materialIndex = materialIndex;
    uvs->textureName = std::move(texture);
    return true;
  });
  bf_widgets::RegisterUiComponent("UVMapping", [](engine::GameObject& object, UiFieldReader& r) {
    auto* mesh = object.GetComponent<engine::MeshRenderer>();
    if (!mesh) return r.Fail("a uv mapping needs a mesh renderer on its object");
    // Texture coordinates are read as three-part points too, so that one reader serves both lists;
    // their z stays 0 and is dropped below.
    std::array<engine::Vector3, 4> uvs{}, corners{};
    if (!ReadPoints(r, "uvs", uvs, 2) || !ReadPoints(r, "corners", corners, 3)) return false;
    auto* mapping = object.AddComponent<BFUVMapping>();
    // The mesh itself changes in the mapping's Start, where these corners replace the ones it had,
    // including the size a Quad gave it.
    mapping->m_MeshFilter = mesh;
    for (size_t i = 0; i < 4; ++i) {
      mapping->m_UVContainer[i] = {uvs[i].x, uvs[i].y};
      mapping->m_VertexContainer[i] = corners[i];
    }
    return true;
  });
}
