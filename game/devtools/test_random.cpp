/*
 * Draws one random value per pixel, paints it as a shade of red and counts it into buckets, then
 * shows picture and counts in the UI. Awake prepares the generator and the texture; Update runs
 * the test once per request, clearing the counters first and the request flag last.
 */
#include "game/devtools/test_random.h"

#include <SDL.h>

#include "engine/render/texture.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_widget.h"
#include "game/core/util.h"

void TestRandom::Awake() {
  // A seed of 0 is a seed from the clock.
  m_Random.SetSeed(0);
  m_Texture = engine::Texture::Create(TextureSize, TextureSize, "TestRandom");
}

void TestRandom::Update() {
  if (!m_StartTest) return;
  m_Counts.fill(0);
  RunTest();
  m_StartTest = false;
}

void TestRandom::RunTest() {
  const int buckets = static_cast<int>(m_DiviceCount);
  const float step = m_MaxRate / m_DiviceCount;
  SDL_Surface* surface = m_Texture ? m_Texture->Surface() : nullptr;
  for (int y = 0; y < TextureSize; ++y)
    for (int x = 0; x < TextureSize; ++x) {
      const float v = m_Random.NextFloat(m_MaxRate);
      // The first bucket whose upper edge reaches v takes it, so a value on an edge counts in the
      // lower bucket. With the defaults step is about 0.167, and 0.4 lands in bucket 2.
      for (int k = 0; k < buckets && k < CounterCount; ++k)
        if (v >= 0.0f && v <= step * static_cast<float>(k + 1)) {
          ++m_Counts[static_cast<std::size_t>(k)];
          break;
        }
      if (surface == nullptr) continue;
      const auto red = static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
      // The pitch is in bytes, so the row offset is added before the cast to 32-bit pixels.
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
      row[x] = 0xff000000u | (red << 16);
    }
  if (m_Texture) m_Texture->MarkChanged();
  if (engine::TextureWidget* widget = m_UITexture.Get()) widget->SetTexture(m_Texture);
  int32_t total = 0;
  // The total covers just these ten counters; labels may be fewer, and missing ones are skipped
  // without changing the total.
  for (std::size_t i = 0; i < 10; ++i) {
    total += m_Counts[i];
    if (i < m_LabelList.size())
      if (engine::Label* label = m_LabelList[i].Get()) label->SetText(BFUtil::FormatThousands(m_Counts[i]));
  }
  if (engine::Label* label = m_TotalLabelList.Get()) label->SetText(BFUtil::FormatThousands(total));
}
