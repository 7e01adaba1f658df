/*
 * Collects the atlas sprite names that begin with a prefix and steps a sprite through them on
 * banked frame time. The frame list is built at start and again when the prefix changes, and
 * playback needs at least two frames. A separate component resizes a sprite widget when it differs
 * from its atlas entry's design size.
 */
#include "game/toolkit/sprite_delay_animation.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/atlas.h"
#include "engine/ui/sprite.h"

void UISpriteDelayAnimation::SetNamePrefix(std::string prefix) {
  if (prefix == mPrefix) return;
  mPrefix = std::move(prefix);
  RebuildSpriteList();
}

void UISpriteDelayAnimation::RebuildSpriteList() {
  if (!m_Sprite) m_Sprite = GetGameObject()->GetComponent<engine::Sprite>();
  m_Frames.clear();
  engine::Sprite* sprite = m_Sprite.Get();
  if (!sprite || !sprite->GetAtlas()) return;
  for (const engine::AtlasSprite& entry : sprite->GetAtlas()->Sprites())
    if (entry.name.starts_with(mPrefix)) m_Frames.push_back(entry.name);
  // Playback follows plain string order, so "run_10" plays before "run_2"; numbered names need
  // leading zeros.
  std::sort(m_Frames.begin(), m_Frames.end());
}

void UISpriteDelayAnimation::Show(int32_t index) {
  engine::Sprite* sprite = m_Sprite.Get();
  if (!sprite || index < 0 || index >= frames()) return;
  sprite->SetSpriteName(m_Frames[static_cast<std::size_t>(index)]);
  if (mSnap) sprite->MakePixelPerfect();
}

void UISpriteDelayAnimation::ResetToBeginning() {
  m_Active = true;
  frameIndex = 0;
  if (m_RemainDelay > 0) {
    if (engine::Sprite* sprite = m_Sprite.Get()) sprite->SetSpriteName("");
  } else if (!m_Frames.empty()) {
    Show(0);
  }
}

void UISpriteDelayAnimation::Update() {
  engine::Sprite* sprite = m_Sprite.Get();
  if (!m_Active || m_Frames.size() < 2 || mFPS < 1 || !sprite) return;
  engine::Engine* current = engine::Engine::TryCurrent();
  if (!current) return;
  // The one-second cap bounds the catch-up after a long stall: at 30 frames per second one update
  // adds at most 30 steps.
  m_TimeBank += std::min(1.0f, current->DeltaTime());
  const float rate = 1.0f / static_cast<float>(mFPS);
  while (m_TimeBank > rate) {
    m_TimeBank -= rate;
    int32_t i = ++frameIndex;
    if (i >= 9 && m_RemainDelay <= -10) m_Active = false;
    if (i >= frames()) {
      frameIndex = i = 0;
      // With exactly nine frames, step 9 is also the wrap, so this undoes the stop made just above
      // and the short animation keeps looping.
      if (m_RemainDelay <= -10) m_Active = true;
      // Counting down before the test below lets frame 0 show on the wrap itself: a delay of 2
      // gives two blank loops, then frames.
      --m_RemainDelay;
    }
    if (m_Active && m_RemainDelay <= 0)
      Show(i);
    else
      sprite->SetSpriteName("");
  }
}

void UISpriteSnap::Update() {
  auto* sprite = GetGameObject()->GetComponent<engine::Sprite>();
  if (!sprite) return;
  const engine::AtlasSprite* entry = sprite->GetAtlasSprite();
  if (!entry) return;
  if (sprite->Width() != entry->DesignWidth() || sprite->Height() != entry->DesignHeight())
    sprite->SetDimensions(entry->DesignWidth(), entry->DesignHeight());
}
