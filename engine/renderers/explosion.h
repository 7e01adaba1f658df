#pragma once
// The cartoon explosion: a flash and a ring of bubbles that swell, fly out and fade over the
// duration, drawn as one widget. It plays from a start time of the game clock (scaled time),
// so a pooled effect restarted later begins again; its size is the ring's diameter in local
// units, and its bubble material gives the bubbles their look (name) and colour.
#include "engine/ui/widget.h"

#include <memory>
#include <string>

namespace engine {

class Atlas;
struct AtlasSprite;

struct ExplosionMaterial {
  std::string name;
  Color color = Color::White();
};

class Explosion : public Cloneable<Explosion, Widget> {
 public:
  void SetAtlas(std::shared_ptr<Atlas> atlas);
  void SetAtlas(std::string_view path);
  // Sprites of a bubble and of the flash ("" draws plain squares).
  void SetSprites(std::string bubble, std::string flash);

  float Duration() const { return m_Duration; }
  void SetDuration(float seconds) { m_Duration = seconds; }
  float Size() const { return m_Size; }
  void SetSize(float size) { m_Size = size; }
  int BubbleCount() const { return m_BubbleCount; }
  void SetBubbleCount(int count) { m_BubbleCount = count < 0 ? 0 : count; }
  const ExplosionMaterial& BubbleMaterial() const { return m_Material; }
  void SetBubbleMaterial(ExplosionMaterial material) { m_Material = std::move(material); }

  // Plays from `gameTime` (seconds of scaled time, as Time::ScaledTime gives).
  void Play(double gameTime);
  void Stop() { m_Playing = false; }
  // Progress 0..1 at the current game time; negative before the start, above 1 after the end.
  float Progress() const;
  bool IsPlaying() const;

  void OnFill(WidgetGeometry& geometry) override;

 private:
  void Resolve();
  std::shared_ptr<Atlas> m_Atlas;
  std::string m_BubbleName, m_FlashName;
  const AtlasSprite* m_Bubble = nullptr;
  const AtlasSprite* m_Flash = nullptr;
  bool m_Resolved = false;
  float m_Duration = 1.0f;
  float m_Size = 100.0f;
  int m_BubbleCount = 10;
  ExplosionMaterial m_Material;
  double m_StartTime = 0.0;
  bool m_Playing = false;
};

}  // namespace engine
