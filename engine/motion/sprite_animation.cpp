/*
 * Plays a sorted list of sprite names on a target found on the same object. RebuildFrames fills
 * the list, Step turns elapsed time into index moves, and Show sends the current name to the
 * target. The list is built on first need, by Start or Step, unless SetNamePrefix has already done
 * it.
 */
#include "engine/motion/sprite_animation.h"

#include "engine/core/time.h"

#include <algorithm>
#include <cmath>

namespace engine {

SpriteFrameTarget* SpriteAnimation::Target() {
  GameObject* o = GetGameObject();
  if (!o) return nullptr;
  for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
    Component* c = o->ComponentAt(i);
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<SpriteFrameTarget*>(c)) return t;
  }
  return nullptr;
}

void SpriteAnimation::SetNamePrefix(std::string_view prefix) {
  m_Prefix = std::string(prefix);
  RebuildFrames();
  ResetToBeginning();
}

void SpriteAnimation::RebuildFrames() {
  m_Built = true;
  m_Frames.clear();
  SpriteFrameTarget* t = Target();
  if (!t) return;
  for (auto& name : t->SpriteFrameNames())
    if (name.compare(0, m_Prefix.size(), m_Prefix) == 0) m_Frames.push_back(std::move(name));
  // Plain string order: "run10" sorts before "run2", so numbered names need leading zeros to play
  // in sequence.
  std::sort(m_Frames.begin(), m_Frames.end());
  if (m_Index >= FrameCount()) m_Index = 0;
}

void SpriteAnimation::Show() {
  if (m_Frames.empty()) return;
  if (SpriteFrameTarget* t = Target()) t->SetSpriteFrame(m_Frames[static_cast<std::size_t>(m_Index)]);
}

void SpriteAnimation::ResetToBeginning() {
  m_Active = true;
  m_Index = 0;
  m_Delta = 0.0f;
  Show();
}

void SpriteAnimation::Start() {
  if (!m_Built) RebuildFrames();
}

void SpriteAnimation::Update() { Step(m_IgnoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

void SpriteAnimation::Step(float seconds) {
  if (!m_Built) RebuildFrames();
  if (!m_Active || m_Frames.size() < 2 || m_Fps <= 0) return;
  if (!std::isfinite(seconds) || seconds < 0.0f) return;
  float rate = 1.0f / static_cast<float>(m_Fps);
  // A long frame moves on at most one round of frames.
  m_Delta = std::min(m_Delta + seconds, rate * static_cast<float>(m_Frames.size()));
  bool moved = false;
  // At 10 frames per second, 0.25 s gathered moves two frames and leaves 0.05 s for the next step.
  while (m_Delta >= rate) {
    m_Delta -= rate;
    if (m_Index + 1 >= FrameCount()) {
      // The index stays on the last frame, and the leftover time is dropped so that a later Play
      // does not inherit it.
      if (!m_Loop) {
        m_Active = false;
        m_Delta = 0.0f;
        break;
      }
      m_Index = 0;
    } else {
      ++m_Index;
    }
    moved = true;
  }
  // Shown once after the loop, so frames skipped by a long step never reach the target.
  if (moved) Show();
}

}  // namespace engine
