/*
 * Fits the render size to the screen's aspect on low-memory devices, and counts frames for two
 * rate displays. Once Create has made and initialised the single changer, its Update alternates
 * between requesting a fitted size and, one call later, recording what the screen reports. The
 * frame counters share nothing with it and advance only through Tick.
 */
#include "game/core/resolution_changer.h"

#include <fmt/format.h>

#include "engine/core/device.h"
#include "engine/core/object.h"
#include "game/core/app_environment.h"
#include "game/core/singleton.h"

void BFResolutionChanger::Create() {
  if (BFSingleton<BFResolutionChanger>::Instance()) return;
  BFSingleton<BFResolutionChanger>::CreateNamed(ObjectName, true);
  if (BFResolutionChanger* changer = BFSingleton<BFResolutionChanger>::Instance()) changer->Initialize();
}

void BFResolutionChanger::Initialize() { m_LowMemory = engine::Device::GraphicsMemoryMB() < LowMemoryThresholdMB; }

BFResolution BFResolutionChanger::FitToDesign(int32_t screenWidth, int32_t screenHeight) {
  const float designW = static_cast<float>(BFAppEnvironment::DesignWidth());
  const float designH = static_cast<float>(BFAppEnvironment::DesignHeight());
  if (screenWidth <= 0 || screenHeight <= 0) return {BFAppEnvironment::DesignWidth(), BFAppEnvironment::DesignHeight()};
  const float sw = static_cast<float>(screenWidth), sh = static_cast<float>(screenHeight);
  const float design = designW / designH, screen = sw / sh;
  if (design < screen) return {static_cast<int32_t>(designH / sh * sw), static_cast<int32_t>(designH)};
  // For a design of 720x1280, say, a 1080x2400 screen is narrower, so the width stays 720 and the
  // height becomes 720 / 1080 * 2400 = 1600.
  if (design > screen) return {static_cast<int32_t>(designW), static_cast<int32_t>(designW / sw * sh)};
  return {static_cast<int32_t>(designW), static_cast<int32_t>(designH)};
}

void BFResolutionChanger::Update() {
  if (!m_LowMemory) return;
  const int32_t w = engine::Device::ScreenWidth(), h = engine::Device::ScreenHeight();
  // The size is read back instead of assumed, so a screen that settles on something other than the
  // fit does not start another change.
  if (m_CapturePending) {
    m_Width = w;
    m_Height = h;
    m_CapturePending = false;
    return;
  }
  // Both start at 0, so the first Update already requests a fit and uses up one of the allowed
  // changes.
  if (w == m_Width && h == m_Height) return;
  if (m_ChangeCount >= MaxChangeCount) return;
  const BFResolution fit = FitToDesign(w, h);
  engine::Device::SetResolution(fit.Width, fit.Height, true);
  m_CapturePending = true;
  ++m_ChangeCount;
}

void BFFPS::Tick(float deltaTime, int vSyncCount) {
  m_TimeLeft -= deltaTime;
  m_Accumulated += deltaTime;
  m_Frames += 1;
  if (m_Frames < 10) return;
  // Ten frames in 0.2 s give 50; no elapsed time gives 0 instead of a division by zero.
  m_Fps = m_Accumulated > 0 ? 10.0f / m_Accumulated : 0.0f;
  m_Text = fmt::format("{0:.2f}, V : {1}", m_Fps, vSyncCount);
  m_Accumulated = 0;
  m_Frames = 0;
  m_TimeLeft = m_UpdateInterval;
}

void BFFpsChecker::Tick(float deltaTime) {
  ++m_Frames;
  m_Accumulated += deltaTime;
  if (m_Accumulated < 1.0f) return;
  // What is past the second carries into the next one.
  m_Accumulated -= 1.0f;
  m_Shown = m_Frames;
  m_Frames = 0;
}

std::string BFFpsChecker::Text() const { return fmt::format("FPS : {}", m_Shown); }
