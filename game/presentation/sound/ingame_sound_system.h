#pragma once
// Sounds of a stage by kind: each kind maps to a sound id, repeats of one id closer than the
// tuning's spacing are dropped, and everything plays through one pool so that sounds overlap.
// BFBGMPlayerSet picks the music of the lobby and of stages.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"

class BFSoundBGMPlayer;
class BFSoundMultiEffectPlayer;

enum class IngameSoundKind : int32_t {
  None = 0,
  Block_Drop01 = 1,
  Block_Combo01 = 2,
  Block_Combo02 = 3,
  Block_Combo03 = 4,
  Block_Combo04 = 5,
  Block_Combo05 = 6,
  Block_Combo06 = 7,
  Block_BombExplosion = 8,
  Block_Stripe = 9,
  Block_Diagonal = 10,
  Block_StripeBomb = 11,
  Block_MakeSpecialBlock = 12,
  Block_Destroy = 13,
  Block_FishTargetMoveStart = 14,
  Block_FishTargetMoveEnd = 15,
  Block_CandyLightning = 16,
  Cell_IceDestroy = 17,
  Cell_GrassDestroy = 18,
  Gimmick_CommonLanding = 19,
  Gimmick_CommonDestroy = 20,
  Gimmick_BrickHit = 21,
  Gimmick_LinkBrickHit = 22,
  Gimmick_PresentBrickDestroy = 23,
  Gimmick_RedbrickTargetMoveStart = 24,
  Gimmick_RedbrickDestroy = 25,
  Gimmick_LadyBugMoveTarget = 26,
  Gimmick_FireFlyMoveTarget = 27,
  Gimmick_AddLineDecreaser = 28,
  Gimmick_DelLineDecreaser = 29,
  Gimmick_FrogOnGoal = 30,
  Gimmick_HeartRingBoxHit = 31,
  Gimmick_HeartRingMoveToTarget = 32,
  Gimmick_MushroomHit = 33,
  Gimmick_MushroomDestroy = 34,
  Gimmick_ClockDestroy = 35,
  Gimmick_ClockIncTurn = 36,
  Gimmick_Gingerbread = 37,
  Gimmick_Firecracker = 38,
  Gimmick_DuckMoveToMission = 39,
  Gimmick_MovingMovingwalk = 40,
  Gimmick_2x2CookieBoxDestroy = 41,
  Gimmick_OvenDestroy = 42,
  Gimmick_OvenHit = 43,
  Gimmick_ButterFlyDestroy = 44,
  Gimmick_BalloonDestroy = 45,
  Gimmick_BigCandyHit = 46,
  Gimmick_IceBrickBox2x2Hit = 47,
  Gimmick_IceBrickBox2x2MoveStart = 48,
  Gimmick_DonutBoxHit = 49,
  Gimmick_DonutBoxMoveStart = 50,
  Gimmick_DonutBoxMoveMission = 51,
  Gimmick_DrumHit = 52,
  Gimmick_PuddingHit = 53,
  Gimmick_CuckooHitOn = 54,
  Gimmick_CuckooDestroy = 55,
  Gimmick_SweaterHit = 56,
  Gimmick_SweaterMove = 57,
  Gimmick_CarpetBundleDestroy = 58,
  Gimmick_CellCarpetDestroy = 59,
  Gimmick_MirrorHit = 60,
  Gimmick_MirrorDestroy = 61,
  Gimmick_MirrorChange = 62,
  Gimmick_RulerMoving = 63,
  Gimmick_CementDestroy = 64,
  Gimmick_FlowerPotHit = 65,
  Gimmick_Light3x3Hit = 66,
  Gimmick_Light3x3Destroy = 67,
  Gimmick_PigHit = 68,
  Gimmick_GargoyleHit = 69,
  Mission_MoveToEnd = 70,
  Mission_MoveToEndForJam = 71,
  Prop_SpiderDestroy = 72,
  Prop_JellyDestroy = 73,
  Prop_BubbleDestroy = 74,
  Prop_ColorBoxHit = 75,
  Prop_IceBrickDestroy = 76,
  Common_WinMessage = 77,
  Common_LoseMessage = 78,
  Common_Shuffle = 79,
  Common_SwapSuccess = 80,
  Common_WrongSwap = 81,
  Common_WrongSelectBlock = 82,
  Common_QuestAddValue = 83,
  Common_UseSkill = 84,
  Common_MergeSuccess = 85,
  Common_GradePointAddSound01 = 86,
  Common_GradePointAddSound02 = 87,
  Common_GradePointAddSound03 = 88,
  Common_StageStart = 89,
  Common_ReadyForActiveSkill = 90,
  MaxCount = 91
};

class IngameSoundTable {
 public:
  static constexpr uint32_t LobbyBGMId = 30464;
  static constexpr uint32_t FirstStageBGMId = 1538;
  static constexpr uint32_t BridgeBGMId = 769539;
  static constexpr uint32_t StageBGMIds[] = {1538, 768771, 769027, 769283};

  // 0 for None, MaxCount and anything outside the kinds.
  static uint32_t GetSoundId(IngameSoundKind kind);
  // The kind's name; empty outside the kinds.
  static std::string_view Name(IngameSoundKind kind);
};

struct IngameSoundEntry {
  bool AllowOverlap = false;
  uint32_t SoundID = 0;
  float LastPlayTime = 0.0f;
};

struct DelayedIngameSound {
  uint32_t SoundID = 0;
  float Delay = 0.0f;
  float Elapsed = 0.0f;
};

class BFIngameSoundSystem final : public engine::Component {
 public:
  std::unique_ptr<engine::Component> Clone() const override { return nullptr; }

  bool Initialize();
  void Release();
  bool IsInitialized() const { return m_Initialized; }

  // False when dropped: not initialised, no such kind, sound off in the tuning, or the same
  // sound played within the spacing.
  bool PlaySound(IngameSoundKind kind);
  // At once, with no spacing.
  void PlaySoundId(uint32_t soundId);
  // After `delay` seconds of frame time; at once for a delay of 0 or less.
  void PlaySoundId(uint32_t soundId, float delay);

  BFSoundMultiEffectPlayer* Player() const { return m_Player; }
  size_t DelayedCount() const { return m_Delayed.size(); }

 protected:
  void Update() override;

 private:
  static float SpacingSeconds();
  static bool SoundDisabled();

  BFSoundMultiEffectPlayer* m_Player = nullptr;
  std::unordered_map<uint32_t, IngameSoundEntry> m_Entries;
  std::vector<DelayedIngameSound> m_Delayed;
  bool m_Initialized = false;
};

class BFBGMPlayerSet {
 public:
  // The one music player, on "BGMPlayer", kept across scene loads.
  static void Create();
  static void Release();
  static BFSoundBGMPlayer* Player();

  static void Play(uint32_t soundId);
  // Every frame of the lobby: stopped music plays the bridge once, then the lobby loop again.
  static void ResumeIfStopped();
  // Once when a stage is built.
  static void PlayStageMusic();
  // Every frame of a stage: the next track when nothing plays.
  static void ContinueStageMusic();

  static uint32_t LastStageTrack() { return s_LastStageTrack; }
  // Start of a process (tests).
  static void ResetLastStageTrack() { s_LastStageTrack = 0; }

 private:
  static void PlayNextStageTrack();
  static uint32_t NextStageTrackId();
  static uint32_t RandomPick();

  static inline uint32_t s_LastStageTrack = 0;
};
