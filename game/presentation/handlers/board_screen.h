#pragma once
// What the flight, board-motion and gimmick handlers ask beyond the board's effects: the
// in-game screen (mission and goods icons, the board view's carpets, cells and arrows, the
// gimmick visuals), the effects of flights and gimmick blasts, and the host the landings of
// flights wait on. The in-game scene implements IBFBoardScreen on the same object it hands
// the handlers as their effects; handlers find it there and skip what is missing.
#include "engine/core/math.h"
#include "game/data/board_types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BFStagePlayState;

// Which play-state counter a flight holds up while it is under way.
// None: a timed step of a flight that holds nothing up.
enum class BFPendingCounter : int32_t { None = -1, Action = 0, SkillCollect = 1, Carpet = 2 };

enum class BFMissionFlightKind : int32_t {
  General = 0,
  Harp,
  LadyBug,
  Gingerbread,
  FireFly,
  Sweater,
  Animal,
  Frog,
  SkillCollect,
  Carpet,
  Gold,
};

// One flight to an icon; the fields a kind does not use stay at their defaults.
struct BFMissionFlight {
  BFMissionFlightKind Kind = BFMissionFlightKind::General;
  BlockColor Color = BlockColor::None;
  BlockKind Block = BlockKind::None;
  BlockPropKind Cover = BlockPropKind::None;
  BlockPropExtKind Cement = BlockPropExtKind::None;
  CellLayerKind Layer = CellLayerKind::None;
  AnimalType Animal = AnimalType::None;
  engine::Vector2 From{0, 0};
  engine::Vector2 To{0, 0};
  engine::Vector2 Size{0, 0};
  int32_t Extra = 0;
  // Carpet flights take their length from the caller.
  float Duration = 0.0f;
};

enum class BFGimmickBlast : int32_t { WingBomb = 0, DiamondBomb = 1, DiamondBombLarge = 2 };

class IBFBoardScreen {
 public:
  virtual ~IBFBoardScreen() = default;

  // --- effects ---
  // Returns the flight's length in seconds; 0 when effects are off or the target is (0, 0).
  virtual float PlayMissionFlight(const BFMissionFlight& flight) = 0;
  // The burst where a flight starts; second picks the alternative burst.
  virtual void PlayMissionMoveStart(engine::Vector2 at, engine::Vector2 offset, float scale, bool second) = 0;
  virtual void PlayQuestAddValue(engine::Vector2 at, const std::string& iconSprite, int32_t value, bool complete) = 0;
  virtual void PlayShuffle(engine::Vector2 at) = 0;
  virtual void PlayDummyBalloon(BlockColor color, BlockKind kind, engine::Vector2 from, engine::Vector2 to) = 0;
  virtual void PlayGimmickBlast(BFGimmickBlast blast, engine::Vector2 at) = 0;
  virtual void PlayHeartRingBoxHit(engine::Vector2 at) = 0;
  virtual void PlayMushroomDestroy(engine::Vector2 at) = 0;

  // --- the screen's icons ---
  virtual engine::Vector2 MissionIconWorldPos(int32_t mission) const = 0;
  virtual engine::Vector2 MissionIconSize(int32_t mission) const = 0;
  // The icon counts one more collected and its landing sound plays (the jam one with forJam).
  virtual void IncMissionIcon(int32_t mission, bool forJam) = 0;
  virtual void IncMissionIconMaxCount(int32_t mission) = 0;
  virtual engine::Vector2 SkillCollectIconWorldPos() const = 0;
  virtual void IncSkillCollectCount() = 0;
  virtual engine::Vector2 MoveTurnIconWorldPos() const = 0;
  virtual engine::Vector2 RewardGoldIconWorldPos() const = 0;
  virtual void AddRewardGold(int32_t amount) = 0;
  // The quest's icon sprite; empty for an unknown quest.
  virtual std::string QuestIconSprite(uint32_t questId) const = 0;

  // --- the board view ---
  virtual engine::Vector2 CarpetMissionIconWorldPos(int32_t carpet, int32_t mission) const = 0;
  virtual engine::Vector2 CarpetMissionIconSize(int32_t carpet, int32_t mission) const = 0;
  virtual void IncCarpetMissionIcon(int32_t carpet, int32_t mission) = 0;
  virtual void HideCarpet(int32_t carpet) = 0;
  virtual void HideAnimalCell(BoardCoord cell) = 0;
  virtual void PlayFulldownArrowDirect() = 0;
  // Where a cookie box shows hit point slot n; false when its visual is missing.
  virtual bool CookieBoxHpWorldPos(uint32_t uid, int32_t slot, engine::Vector2* at) const = 0;
  virtual void SetLight3x3ValueWithTween(uint32_t uid, int32_t from, int32_t to) = 0;

  // Where landings wait; null lands them at once.
  virtual class BFFlightLandings* Landings() = 0;
};

// The routines that land flights after the handler that sent them has gone. A landing keeps
// its pending counter raised until it lands; the counter then falls before the landing action
// runs, so a phase that waits on the counter sees the raised icon. Each landing lands exactly
// once, or not at all after StopAll.
class BFFlightLandings {
 public:
  using Action = std::function<void()>;

  BFFlightLandings() { m_Landings.reserve(32); }

  // Raises the counter now; lands after the wait (0: at the next step).
  void Schedule(BFStagePlayState* playState, BFPendingCounter counter, float wait, Action action);
  // Lands every flight whose wait has passed, in the order they were scheduled.
  void Update(float deltaTime);
  // Lands everything at once (the presentation is being skipped).
  void LandAll();
  // Drops every landing without running it; the caller clears the play state's counters.
  void StopAll();
  int32_t Count() const { return static_cast<int32_t>(m_Landings.size()); }

  static void Begin(BFStagePlayState* playState, BFPendingCounter counter);
  static void End(BFStagePlayState* playState, BFPendingCounter counter);

 private:
  struct Landing {
    BFStagePlayState* PlayState = nullptr;
    BFPendingCounter Counter = BFPendingCounter::Action;
    float Wait = 0.0f;
    Action Land;
  };
  void Run(Landing& landing);

  std::vector<Landing> m_Landings;
  std::vector<Landing> m_Due;
};
