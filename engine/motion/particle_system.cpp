/*
 * Simulates particles in a pool whose first m_Count entries are live. Play sets the state, Update
 * feeds frame time through Step, and Simulate does the work: bursts and the rate go through Emit
 * to Spawn, then live particles age, move and take their colour and sheet frame. m_Count never
 * exceeds m_MaxParticles, the pool's length, and Emit's clamp relies on that. Random values come
 * from m_Random alone, so the order of draws decides the results.
 */
#include "engine/motion/particle_system.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kPrewarmStep = 1.0f / 30.0f;
constexpr int kMaxPool = 100000;

template <typename K>
void SortKeys(std::vector<K>& keys) {
  std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}
}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  SetKeys(std::move(colors), std::move(alphas));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
  m_Colors = std::move(colors);
  m_Alphas = std::move(alphas);
  // Evaluate needs ascending times. The stable sort keeps keys of equal time in the order given,
  // so two keys at one time make a hard step.
  SortKeys(m_Colors);
  SortKeys(m_Alphas);
}

Color Gradient::Evaluate(float t) const {
  Color out = Color::White();
  if (!m_Colors.empty()) {
    // next is the first key later than t and prev is at or before t, so the division below cannot
    // be by zero, even with keys at equal times. Between keys at 0.2 and 0.6, t = 0.3 gives f =
    // 0.25.
    auto next = std::find_if(m_Colors.begin(), m_Colors.end(), [&](const auto& k) { return k.time > t; });
    if (next == m_Colors.begin()) {
      out = next->color;
    } else if (next == m_Colors.end()) {
      out = m_Colors.back().color;
    } else {
      auto prev = next - 1;
      float f = (t - prev->time) / (next->time - prev->time);
      out = Color::Lerp(prev->color, next->color, f);
    }
  }
  // Alpha comes from its own keys alone; that of the colour keys is dropped.
  out.a = 1.0f;
  if (!m_Alphas.empty()) {
    auto next = std::find_if(m_Alphas.begin(), m_Alphas.end(), [&](const auto& k) { return k.time > t; });
    if (next == m_Alphas.begin())
      out.a = next->alpha;
    else if (next == m_Alphas.end())
      out.a = m_Alphas.back().alpha;
    else {
      auto prev = next - 1;
      out.a = Mathf::Lerp(prev->alpha, next->alpha, (t - prev->time) / (next->time - prev->time));
    }
  }
  return out;
}

ParticleSystem::ParticleSystem() { m_Pool.resize(static_cast<std::size_t>(m_MaxParticles)); }

// Copies the settings and the random state but not the play state, so the copy is stopped until
// its own Start or a Play call.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other),
      m_Duration(other.m_Duration),
      m_Loop(other.m_Loop),
      m_Prewarm(other.m_Prewarm),
      m_PlayOnAwake(other.m_PlayOnAwake),
      m_StartLifetime(other.m_StartLifetime),
      m_StartSpeed(other.m_StartSpeed),
      m_StartSize(other.m_StartSize),
      m_StartColor(other.m_StartColor),
      m_ColorOverLifetime(other.m_ColorOverLifetime),
      m_MaxParticles(other.m_MaxParticles),
      m_UnscaledTime(other.m_UnscaledTime),
      m_Rate(other.m_Rate),
      m_Bursts(other.m_Bursts),
      m_Shape(other.m_Shape),
      m_Radius(other.m_Radius),
      m_ShapeScale(other.m_ShapeScale),
      m_TilesX(other.m_TilesX),
      m_TilesY(other.m_TilesY),
      m_Cycles(other.m_Cycles),
      m_Random(other.m_Random) {
  m_Pool.resize(static_cast<std::size_t>(m_MaxParticles));  // a copy starts with no particles
}

void ParticleSystem::SetDuration(float seconds) {
  // The floor keeps the divisor of Simulate's fmod above zero; NaN and infinity also end up as
  // 0.05.
  m_Duration = std::isfinite(seconds) && seconds > 0.05f ? seconds : 0.05f;
}

void ParticleSystem::SetMaxParticles(int count) {
  m_MaxParticles = std::clamp(count, 0, kMaxPool);
  m_Pool.resize(static_cast<std::size_t>(m_MaxParticles));
  m_Count = std::min(m_Count, m_MaxParticles);
}

void ParticleSystem::SetRateOverTime(float perSecond) {
  m_Rate = std::isfinite(perSecond) && perSecond > 0.0f ? perSecond : 0.0f;
}

void ParticleSystem::SetShape(ParticleShape shape, float radius) {
  m_Shape = shape;
  m_Radius = std::isfinite(radius) && radius >= 0.0f ? radius : 0.0f;
}

void ParticleSystem::SetTextureSheet(int tilesX, int tilesY, float cycles) {
  m_TilesX = std::max(1, tilesX);
  m_TilesY = std::max(1, tilesY);
  m_Cycles = std::isfinite(cycles) && cycles > 0.0f ? std::min(cycles, 1000.0f) : 1.0f;
}

// A xorshift step: a zero state would stay zero for good, which is why SetRandomSeed turns 0 into
// 1. The top 24 bits fit a float exactly, so the result lies in [0, 1).
float ParticleSystem::Random01() {
  m_Random ^= m_Random << 13;
  m_Random ^= m_Random >> 17;
  m_Random ^= m_Random << 5;
  return static_cast<float>(m_Random >> 8) / 16777216.0f;
}

float ParticleSystem::Pick(ParticleRange r) {
  float v = r.min + (r.max - r.min) * Random01();
  return std::isfinite(v) ? v : 0.0f;
}

template <typename Fn>
void ParticleSystem::ForFamily(bool withChildren, Fn&& fn) {
  // A system alone (the pooled effects restart theirs this way) costs no list.
  if (!withChildren || !GetGameObject()) {
    fn(this);
    return;
  }
  for (ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(false)) fn(p);
}

void ParticleSystem::Play(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem* p) {
    // Resuming keeps the time and the particles. A system that has stopped emitting but still has
    // live particles is restarted with them in place.
    if (p->m_Paused) {
      p->m_Paused = false;
      return;
    }
    if (p->m_Playing && p->m_Emitting) return;
    p->m_Playing = true;
    p->m_Emitting = true;
    p->m_Time = 0.0f;
    p->m_EmitCarry = 0.0f;
    if (p->m_Prewarm && p->m_Loop) {
      for (float t = 0.0f; t < p->m_Duration; t += kPrewarmStep) p->Simulate(kPrewarmStep);
      p->m_Time = 0.0f;
    }
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForFamily(withChildren, [clear](ParticleSystem* p) {
    p->m_Emitting = false;
    p->m_Paused = false;
    if (clear) p->m_Count = 0;
    // Leftover particles keep the system playing while they die out; Simulate clears the flag
    // after the last one.
    p->m_Playing = p->m_Count > 0;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem* p) {
    if (p->m_Playing) p->m_Paused = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForFamily(withChildren, [](ParticleSystem* p) { p->m_Count = 0; });
}

void ParticleSystem::Spawn() {
  Particle& p = m_Pool[static_cast<std::size_t>(m_Count++)];
  p = Particle{};
  p.randomSeed = m_Random;
  Vector3 dir{0, 1, 0};
  Vector3 at{0, 0, 0};
  // Three numbers are drawn whatever the shape, so switching shapes does not shift the later draws
  // for speed, lifetime and size.
  float u = Random01(), v = Random01(), w = Random01();
  switch (m_Shape) {
    case ParticleShape::Point:
      break;
    case ParticleShape::Sphere: {
      float z = 2.0f * u - 1.0f;
      float a = 2.0f * Mathf::PI * v;
      float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      dir = {r * std::cos(a), r * std::sin(a), z};
      // The cube root spreads starts evenly through the volume: w = 0.125 lands at half the
      // radius, inside which lies an eighth of the volume. The circle takes a square root for the
      // same reason.
      at = dir * (m_Radius * std::cbrt(w));
      break;
    }
    case ParticleShape::Circle: {
      float a = 2.0f * Mathf::PI * u;
      dir = {std::cos(a), std::sin(a), 0};
      at = dir * (m_Radius * std::sqrt(v));
      break;
    }
    case ParticleShape::Box:
      at = {u - 0.5f, v - 0.5f, w - 0.5f};
      break;
  }
  p.position = Vector3::Scale(at, m_ShapeScale);
  p.velocity = dir * Pick(m_StartSpeed);
  p.startLifetime = std::max(0.001f, Pick(m_StartLifetime));
  p.remainingLifetime = p.startLifetime;
  p.startSize = Pick(m_StartSize);
  switch (m_StartColor.mode) {
    case ParticleColor::Mode::Color:
      p.startColor = m_StartColor.min;
      break;
    case ParticleColor::Mode::TwoColors:
      p.startColor = Color::Lerp(m_StartColor.min, m_StartColor.max, Random01());
      break;
    case ParticleColor::Mode::Gradient:
      p.startColor = m_StartColor.gradient.Evaluate(Random01());
      break;
  }
  p.color = p.startColor * m_ColorOverLifetime.Evaluate(0.0f);
}

int ParticleSystem::Emit(int count) {
  int n = std::clamp(count, 0, m_MaxParticles - m_Count);
  for (int i = 0; i < n; ++i) Spawn();
  return n;
}

int ParticleSystem::GetParticles(Particle* out, int capacity) const {
  int n = std::clamp(capacity, 0, m_Count);
  std::copy_n(m_Pool.begin(), n, out);
  return n;
}

void ParticleSystem::SetParticles(const Particle* in, int count) {
  m_Count = std::clamp(count, 0, m_MaxParticles);
  std::copy_n(in, m_Count, m_Pool.begin());
}

// Emission comes before ageing, so new particles already lose this step's time and may die in the
// step that made them.
void ParticleSystem::Simulate(float seconds) {
  if (m_Emitting) {
    float before = m_Time;
    m_Time += seconds;
    // A burst fires when its time falls in (before, m_Time]. Time 0 lies outside such a window,
    // hence its own test.
    for (const auto& b : m_Bursts)
      if ((b.time > before || (before == 0.0f && b.time == 0.0f)) && b.time <= m_Time && b.time < m_Duration)
        Emit(b.count);
    // Never more than the pool holds, so a huge rate cannot overflow the count.
    m_EmitCarry = std::min(m_EmitCarry + m_Rate * seconds, static_cast<float>(m_MaxParticles) + 1.0f);
    // The fraction carries over: a rate of 10 with steps of 0.25 gives 2.5, so 2 are emitted, then
    // 0.5 + 2.5 emits 3.
    int due = static_cast<int>(m_EmitCarry);
    m_EmitCarry -= static_cast<float>(due);
    Emit(due);
    if (m_Time >= m_Duration) {
      if (m_Loop) {
        // With duration 5, a step from 4.9 to 5.1 wraps to 0.1. The next window opens after 0.1,
        // so bursts up to there must fire now.
        m_Time = std::fmod(m_Time, m_Duration);
        for (const auto& b : m_Bursts)
          if (b.time <= m_Time) Emit(b.count);
      } else {
        m_Emitting = false;
        m_Time = m_Duration;
      }
    }
  }

  int frames = m_TilesX * m_TilesY;
  for (int i = 0; i < m_Count;) {
    Particle& p = m_Pool[static_cast<std::size_t>(i)];
    p.remainingLifetime -= seconds;
    if (!(p.remainingLifetime > 0.0f)) {
      // The last live particle fills the gap, and i stays put so that the moved one is aged too.
      // Pool order is therefore not kept.
      p = m_Pool[static_cast<std::size_t>(--m_Count)];
      continue;
    }
    p.position += p.velocity * seconds;
    // Particles written back by SetParticles may carry any numbers.
    float age = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
    age = std::isfinite(age) ? Mathf::Clamp01(age) : 1.0f;
    p.color = p.startColor * m_ColorOverLifetime.Evaluate(age);
    // With 16 tiles and one cycle, age 0.5 shows tile 8; the remainder starts the sheet again for
    // further cycles.
    p.sheetFrame = frames > 1 ? static_cast<int>(age * m_Cycles * static_cast<float>(frames)) % frames : 0;
    ++i;
  }
  if (!m_Emitting && m_Count == 0) m_Playing = false;
}

void ParticleSystem::Step(float seconds) {
  // A stopped system still steps while particles live, so those from a direct Emit also age and
  // die.
  if (!std::isfinite(seconds) || seconds <= 0.0f || m_Paused || (!m_Playing && m_Count == 0)) return;
  Simulate(seconds);
}

void ParticleSystem::Start() {
  m_StartRan = true;
  // Systems below run their own Start, so this one plays alone.
  if (m_PlayOnAwake && !m_Playing) Play(false);
}

void ParticleSystem::OnEnable() {
  // The first enabling is Start's.
  if (m_StartRan && m_PlayOnAwake && !m_Playing) Play(false);
}

void ParticleSystem::Update() { Step(m_UnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime()); }

}  // namespace engine
