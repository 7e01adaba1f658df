#pragma once
// The widgets that show the running stage around the board: the top bar (moves or time left,
// the stage level, the mission icons), the reward gold counter of the finish time and the
// finish-time skip button.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/toolkit/value_animation.h"

namespace engine {
class Button;
class Label;
class Sprite;
class TweenScale;
}  // namespace engine
class BFStagePlayState;
class BFUIMissionIconGroup;
class IngamePlayerList;

class BFUIIngameTopInfo : public engine::Cloneable<BFUIIngameTopInfo> {
 public:
  static constexpr const char* TemplatePath = "Prefab/UI/Ingame/UIIngameTopInfoSingleMission";

  static BFUIIngameTopInfo* CreateSingleMission();
  static void RegisterTemplate();
  // "mm:ss" of the whole seconds of ceil(seconds), minutes modulo 60.
  static std::string FormatStageTime(float seconds);

  // False without a play state (the players are not read).
  bool Initialize(const IngamePlayerList* players, BFStagePlayState* playState);
  void UpdateRemainMoveTurnLabel();
  void DecMoveTurnCount();
  void IncMoveTurnCount(int32_t n);
  void RemoveMoveTurnCount(int32_t n);
  void PlayDecMoveTurnAlarm();
  void PlayIncMoveTurnAnim();
  void UpdateStageTimeLabel();
  BFUIMissionIconGroup* MissionIcons() const;
  engine::Vector3 GetMoveTurnLabelWorldPos() const;
  engine::Vector3 GetMoveTurnIconWorldPosition() const;
  void SetParent(engine::Transform* parent);

  int32_t RemainMoveTurn = 0;
  float ShownStageTime = 1.0f;
  int32_t AlarmClipIndex = 0;
  // Below this many moves the alarm clip of the few-moves-left kind plays.
  int32_t m_MoveTurnClockWarningAlarmCount = 5;
  std::string m_MoveTurnIncTurnAnimationName = "MoveTurnClockIncTurn";
  std::array<std::string, 2> m_MoveTurnAlarmClipNameContainer = {"MoveTurnClockNormal", "MoveTurnClockWarning"};
  // The clip last asked for (the clips themselves come with the art).
  std::string LastClip;

  engine::Ref<engine::GameObject> m_RemainMoveTurnGroup;
  engine::Ref<engine::Sprite> m_RemainMoveTurnIcon;
  engine::Ref<engine::Label> m_RemainMoveTurnLabel;
  engine::Ref<engine::GameObject> m_RemainTimeGroup;
  engine::Ref<engine::Label> m_RemainTimeLabel;
  engine::Ref<BFUIMissionIconGroup> m_MissionIconGroup;
  engine::Ref<engine::GameObject> m_CurrStageLevelGroup;
  engine::Ref<engine::Label> m_CurrStageLevelLabel;
  engine::Ref<engine::TweenScale> m_RemainMoveTurnTween;

 protected:
  VELMIRA_REFS(m_RemainMoveTurnGroup, m_RemainMoveTurnIcon, m_RemainMoveTurnLabel, m_RemainTimeGroup, m_RemainTimeLabel,
               m_MissionIconGroup, m_CurrStageLevelGroup, m_CurrStageLevelLabel, m_RemainMoveTurnTween);

 private:
  void RefreshMoves();
  void Pulse();
  BFStagePlayState* m_PlayState = nullptr;
};

// The reward gold counted during the finish time.
class BFUIIngameGoldInfo : public engine::Cloneable<BFUIIngameGoldInfo> {
 public:
  void SetActive(bool active);
  void SetGold(int32_t n);
  void AddGold(int32_t n);
  void SetGoldNoDirect(int32_t n);
  void ResetInfo();
  engine::Vector3 GetIconWorldPos() const;
  int32_t Value() const { return m_Value; }
  // The number the label shows now.
  int32_t ShownValue() const;

  engine::Ref<engine::Label> m_Label;
  engine::Ref<engine::Sprite> m_Icon;
  float m_CountDuration = 0.5f;

 protected:
  VELMIRA_REFS(m_Label, m_Icon, m_Counter);

 private:
  // The label's counter, made on this object at the first use.
  BFValueAnimation& Counter();
  int32_t m_Value = 0;
  engine::Ref<BFValueAnimation> m_Counter;
};

// Runs its handler once per arming, then disables itself until armed again.
class BFUIIngameSkipBtn : public engine::Cloneable<BFUIIngameSkipBtn> {
 public:
  void SetActive(bool active);
  void PlayDirect(bool play);
  void SetEventHandler(std::function<void()> handler) { m_Handler = std::move(handler); }
  void Clear() { m_Handler = {}; }
  void OnClickEnter();
  // Connects the button on this object (once).
  void Bind();

  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::Label> m_Label;

 protected:
  VELMIRA_REFS(m_Button, m_Label);

 private:
  std::function<void()> m_Handler;
  bool m_Bound = false;
};
