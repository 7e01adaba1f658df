#pragma once
// Particle systems, as simulation only (drawing reads the live particles): a bounded pool of
// particles emitted from a shape at a rate and in bursts, each with a lifetime, speed, size,
// start colour and a colour over its life, and a texture-sheet frame. Nothing allocates once
// the pool exists.
#include "engine/core/game_object.h"

#include <cstdint>
#include <vector>

namespace engine {

struct GradientColorKey {
  Color color;
  float time = 0.0f;
};
struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

// Colour and alpha keys over [0, 1], blended linearly; held at the end keys. No keys: white.
class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  Color Evaluate(float t) const;
  const std::vector<GradientColorKey>& ColorKeys() const { return m_Colors; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_Alphas; }
  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);

 private:
  std::vector<GradientColorKey> m_Colors;
  std::vector<GradientAlphaKey> m_Alphas;
};

// A start colour: one colour, a random blend of two, or a random point of a gradient.
struct ParticleColor {
  enum class Mode { Color, TwoColors, Gradient };
  Mode mode = Mode::Color;
  Color min = Color::White();
  Color max = Color::White();
  engine::Gradient gradient;

  static ParticleColor Single(Color c) { return {Mode::Color, c, c, {}}; }
  static ParticleColor Between(Color a, Color b) { return {Mode::TwoColors, a, b, {}}; }
  static ParticleColor FromGradient(engine::Gradient g) { return {Mode::Gradient, {}, {}, std::move(g)}; }
};

// A value taken at random in [min, max] for each particle.
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  static ParticleRange Of(float v) { return {v, v}; }
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
  float startSize = 1.0f;
  Color startColor = Color::White();
  Color color = Color::White();  // start colour x colour over lifetime
  int sheetFrame = 0;            // texture-sheet tile
  std::uint32_t randomSeed = 0;
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

enum class ParticleShape { Point, Sphere, Box, Circle };

class ParticleSystem final : public Cloneable<ParticleSystem> {
 public:
  ParticleSystem();
  ParticleSystem(const ParticleSystem& other);

  // Main settings.
  float Duration() const { return m_Duration; }
  void SetDuration(float seconds);
  bool Loop() const { return m_Loop; }
  void SetLoop(bool loop) { m_Loop = loop; }
  // A looping system starts as if it had run one whole duration already.
  bool Prewarm() const { return m_Prewarm; }
  void SetPrewarm(bool prewarm) { m_Prewarm = prewarm; }
  bool PlayOnAwake() const { return m_PlayOnAwake; }
  void SetPlayOnAwake(bool on) { m_PlayOnAwake = on; }
  ParticleRange StartLifetime() const { return m_StartLifetime; }
  void SetStartLifetime(ParticleRange r) { m_StartLifetime = r; }
  ParticleRange StartSpeed() const { return m_StartSpeed; }
  void SetStartSpeed(ParticleRange r) { m_StartSpeed = r; }
  ParticleRange StartSize() const { return m_StartSize; }
  void SetStartSize(ParticleRange r) { m_StartSize = r; }
  const ParticleColor& StartColor() const { return m_StartColor; }
  ParticleColor& MutableStartColor() { return m_StartColor; }
  void SetStartColor(ParticleColor c) { m_StartColor = std::move(c); }
  // Multiplies each particle's start colour over its life (alpha fades, mostly).
  const Gradient& ColorOverLifetime() const { return m_ColorOverLifetime; }
  void SetColorOverLifetime(Gradient g) { m_ColorOverLifetime = std::move(g); }
  int MaxParticles() const { return m_MaxParticles; }
  // Resizes the pool (the one place that allocates); live particles past the new size go.
  void SetMaxParticles(int count);
  bool UseUnscaledTime() const { return m_UnscaledTime; }
  void SetUseUnscaledTime(bool unscaled) { m_UnscaledTime = unscaled; }
  void SetRandomSeed(std::uint32_t seed) { m_Random = seed ? seed : 1u; }

  // Emission: particles per second while playing, and bursts at times within each duration.
  float RateOverTime() const { return m_Rate; }
  void SetRateOverTime(float perSecond);
  const std::vector<ParticleBurst>& Bursts() const { return m_Bursts; }
  void SetBursts(std::vector<ParticleBurst> bursts) { m_Bursts = std::move(bursts); }

  // Shape: where particles start (scaled per axis) and which way they go.
  ParticleShape Shape() const { return m_Shape; }
  void SetShape(ParticleShape shape, float radius = 1.0f);
  Vector3 ShapeScale() const { return m_ShapeScale; }
  void SetShapeScale(Vector3 scale) { m_ShapeScale = scale; }

  // Texture sheet: tiles x by y, passed through `cycles` times over a particle's life.
  void SetTextureSheet(int tilesX, int tilesY, float cycles = 1.0f);
  int SheetFrameCount() const { return m_TilesX * m_TilesY; }
  float SheetCycles() const { return m_Cycles; }
  void SetSheetCycles(float cycles) { m_Cycles = cycles; }

  // Playing: Play starts emitting (from the start when stopped); Stop ends emitting and
  // leaves live particles to die out, or clears them. Both reach the systems below this
  // object too when withChildren.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  bool IsPlaying() const { return m_Playing && !m_Paused; }
  bool IsPaused() const { return m_Paused; }
  bool IsEmitting() const { return m_Playing && !m_Paused && m_Emitting; }
  // Playing, or particles still alive.
  bool IsAlive() const { return m_Playing || m_Count > 0; }
  float Time() const { return m_Time; }

  // Emits n particles now (as many as the pool has room for); returns how many.
  int Emit(int count);
  int ParticleCount() const { return m_Count; }
  // Copies up to `capacity` live particles into `out`; returns how many.
  int GetParticles(Particle* out, int capacity) const;
  const Particle* Particles() const { return m_Pool.data(); }
  // Replaces the live particles by the first `count` of `in` (clipped to the pool); a
  // particle with no lifetime left goes at the next step.
  void SetParticles(const Particle* in, int count);

  // Moves the simulation on: what Update does each frame.
  void Step(float seconds);

 protected:
  void Start() override;
  // Play-on-awake plays again at each enabling once the last play has ended, so a pooled
  // object shown again bursts again.
  void OnEnable() override;
  void Update() override;

 private:
  template <typename Fn>
  void ForFamily(bool withChildren, Fn&& fn);
  float Random01();
  float Pick(ParticleRange r);
  void Spawn();
  void Simulate(float seconds);

  float m_Duration = 5.0f;
  bool m_Loop = true;
  bool m_Prewarm = false;
  bool m_PlayOnAwake = true;
  bool m_StartRan = false;
  ParticleRange m_StartLifetime{5.0f, 5.0f};
  ParticleRange m_StartSpeed{5.0f, 5.0f};
  ParticleRange m_StartSize{1.0f, 1.0f};
  ParticleColor m_StartColor;
  Gradient m_ColorOverLifetime;
  int m_MaxParticles = 1000;
  bool m_UnscaledTime = false;
  float m_Rate = 10.0f;
  std::vector<ParticleBurst> m_Bursts;
  ParticleShape m_Shape = ParticleShape::Point;
  float m_Radius = 1.0f;
  Vector3 m_ShapeScale{1, 1, 1};
  int m_TilesX = 1, m_TilesY = 1;
  float m_Cycles = 1.0f;

  bool m_Playing = false;
  bool m_Paused = false;
  bool m_Emitting = false;
  float m_Time = 0.0f;
  float m_EmitCarry = 0.0f;
  std::uint32_t m_Random = 0x9e3779b9u;
  std::vector<Particle> m_Pool;  // sized to MaxParticles; [0, m_Count) live
  int m_Count = 0;
};

}  // namespace engine
