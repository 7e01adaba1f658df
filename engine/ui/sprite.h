#pragma once
// Sprites: a named picture from an atlas, drawn whole and stretched (Simple), with its borders
// kept (Sliced), or cut to a fill amount (Filled). A name the atlas lacks draws a magenta
// placeholder and logs once.
#include "engine/motion/sprite_animation.h"
#include "engine/ui/widget.h"

#include <memory>
#include <string>

namespace engine {

class Atlas;
struct AtlasSprite;

enum class SpriteType { Simple, Sliced, Filled };
enum class SpriteFlip { Nothing, Horizontally, Vertically, Both };
// Radial fills sweep about a point: a corner (90), the middle of a side (180) or the centre
// (360), clockwise unless the fill is inverted.
enum class FillDirection { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Fill tweens drive the fill amount; sprite-frame animations step through its atlas's names.
class Sprite : public Cloneable<Sprite, Widget>, public SpriteFrameTarget {
 public:
  const std::shared_ptr<Atlas>& GetAtlas() const { return m_Atlas; }
  void SetAtlas(std::shared_ptr<Atlas> atlas);
  // The atlas at a resource path (see Atlases::Load); a bad path leaves no atlas (logged).
  void SetAtlas(std::string_view path);
  const std::string& SpriteName() const { return m_SpriteName; }
  // "" shows nothing.
  void SetSpriteName(std::string_view name);
  // The atlas entry drawn, or nullptr.
  const AtlasSprite* GetAtlasSprite() const;

  SpriteType Type() const { return m_Type; }
  void SetType(SpriteType t) { m_Type = t; }
  SpriteFlip Flip() const { return m_Flip; }
  void SetFlip(SpriteFlip f) { m_Flip = f; }
  FillDirection GetFillDirection() const { return m_FillDirection; }
  void SetFillDirection(FillDirection d) { m_FillDirection = d; }
  float FillAmount() const { return m_FillAmount; }
  void SetFillAmount(float f) { m_FillAmount = Mathf::Clamp01(f); }
  // Where a radial fill starts. Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right
  // corner; Radial180: the middle of 0 the bottom, 1 the left, 2 the top, 3 the right side;
  // Radial360: from the centre towards 0 the bottom, 1 the right, 2 the top, 3 the left.
  int FillOrigin() const { return m_FillOrigin; }
  void SetFillOrigin(int origin) { m_FillOrigin = ((origin % 4) + 4) % 4; }
  static bool IsRadial(FillDirection d) { return d != FillDirection::Horizontal && d != FillDirection::Vertical; }
  // Fills from the right (or top) end; a radial fill runs counter-clockwise.
  bool InvertFill() const { return m_InvertFill; }
  void SetInvertFill(bool i) { m_InvertFill = i; }
  // Colours times a gradient from top to bottom.
  bool ApplyGradient() const { return m_Gradient; }
  void SetGradient(bool on, Color top = Color::White(), Color bottom = Color::White());
  Color GradientTop() const { return m_GradientTop; }
  Color GradientBottom() const { return m_GradientBottom; }
  bool IsGrey() const { return m_GreyStrength > 0.0f; }
  void SetGrey(bool grey) { m_GreyStrength = grey ? 1.0f : 0.0f; }
  // 0 draws the colours, 1 full grey, between a mix (in sixteen steps).
  float GreyStrength() const { return m_GreyStrength; }
  void SetGreyStrength(float strength) { m_GreyStrength = strength < 0.0f ? 0.0f : strength > 1.0f ? 1.0f : strength; }

  bool HasTweenProperty(TweenProperty /*property*/) const override { return true; }
  float GetTweenFloat(TweenProperty property) const override;
  void SetTweenFloat(TweenProperty property, float value) override;
  std::vector<std::string> SpriteFrameNames() const override;
  void SetSpriteFrame(std::string_view name) override { SetSpriteName(name); }

  // Width and height of the sprite in design units (its size in the recipe).
  void MakePixelPerfect() override;
  void OnFill(WidgetGeometry& geometry) override;

 private:
  void NoteMissing() const;
  std::shared_ptr<Atlas> m_Atlas;
  std::string m_SpriteName;
  SpriteType m_Type = SpriteType::Simple;
  SpriteFlip m_Flip = SpriteFlip::Nothing;
  FillDirection m_FillDirection = FillDirection::Horizontal;
  float m_FillAmount = 1.0f;
  int m_FillOrigin = 0;
  bool m_InvertFill = false;
  bool m_Gradient = false;
  Color m_GradientTop = Color::White();
  Color m_GradientBottom = Color::White();
  float m_GreyStrength = 0.0f;
  mutable const AtlasSprite* m_Cached = nullptr;
  mutable bool m_Resolved = false;
};

}  // namespace engine
