#pragma once
// Lowers the render resolution on devices with little graphics memory: the screen is refitted to
// the design size by aspect whenever its size changes, a few times at most.
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"

struct BFResolution {
  int32_t Width = 0;
  int32_t Height = 0;
  bool operator==(const BFResolution&) const = default;
};

class BFResolutionChanger : public engine::Cloneable<BFResolutionChanger> {
 public:
  static constexpr const char* ObjectName = "ResolutionChanger";
  static constexpr int32_t MaxChangeCount = 4;
  static constexpr int32_t LowMemoryThresholdMB = 2048;

  // Once per process; kept across scene loads.
  static void Create();
  void Initialize();

  // The design size fitted to the screen's aspect, truncated to whole pixels.
  static BFResolution FitToDesign(int32_t screenWidth, int32_t screenHeight);

  int32_t CurrWidth() const { return m_Width; }
  int32_t CurrHeight() const { return m_Height; }
  int32_t ChangeCount() const { return m_ChangeCount; }
  bool IsLowMemory() const { return m_LowMemory; }

  void Update() override;

 private:
  bool m_LowMemory = false;
  int32_t m_ChangeCount = 0;
  int32_t m_Width = 0;
  int32_t m_Height = 0;
  bool m_CapturePending = false;
};

// The developers' frame-rate overlays' counting: BFFPS averages over 10 frames, BFFpsChecker counts
// the frames of each second.
class BFFPS {
 public:
  explicit BFFPS(float updateInterval = 0.5f) : m_UpdateInterval(updateInterval) {}
  void Initialize() { m_TimeLeft = m_UpdateInterval; }
  // One frame of `deltaTime` seconds; `vSyncCount` goes into the text.
  void Tick(float deltaTime, int vSyncCount);
  float FramesPerSecond() const { return m_Fps; }
  const std::string& Text() const { return m_Text; }

 private:
  float m_UpdateInterval;
  float m_Accumulated = 0;
  float m_Frames = 0;
  float m_TimeLeft = 0;
  std::string m_Text;
  float m_Fps = 0;
};

class BFFpsChecker {
 public:
  void Tick(float deltaTime);
  int32_t Shown() const { return m_Shown; }
  float Accumulated() const { return m_Accumulated; }
  std::string Text() const;

 private:
  int32_t m_Shown = 0;
  int32_t m_Frames = 0;
  float m_Accumulated = 0;
};
