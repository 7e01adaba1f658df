#pragma once
// The in-game scene's face for the board handlers: the board's effects (through
// BFBoardEffects) and the screen the flights and gimmicks reach, over the scene's effect
// manager, its board view and its main screen (any may be null), with the landing host of the
// flights. The scene hands it as the handlers' effects, steps it once a frame and stops it
// whenever it stops the director without keeping routines.
#include "game/presentation/handlers/board_effects.h"
#include "game/presentation/handlers/board_screen.h"

class IBFIngameHud;

class BFIngameBoardScreen final : public IBFBoardScreen {
 public:
  BFIngameBoardScreen(BFIngameEffectSystem* effects, BFUIBoard* board, IBFIngameHud* screen);

  // Lands the flights whose time has come.
  void Update(float deltaTime) { m_Landings.Update(deltaTime); }
  void StopAll() { m_Landings.StopAll(); }

  // --- flights and gimmick effects ---
  float PlayMissionFlight(const BFMissionFlight& flight) override;
  void PlayMissionMoveStart(engine::Vector2 at, engine::Vector2 offset, float scale, bool second) override;
  void PlayQuestAddValue(engine::Vector2 at, const std::string& iconSprite, int32_t value, bool complete) override;
  void PlayShuffle(engine::Vector2 at) override;
  void PlayDummyBalloon(BlockColor color, BlockKind kind, engine::Vector2 from, engine::Vector2 to) override;
  void PlayGimmickBlast(BFGimmickBlast blast, engine::Vector2 at) override;
  void PlayHeartRingBoxHit(engine::Vector2 at) override;
  void PlayMushroomDestroy(engine::Vector2 at) override;

  // --- the icons ---
  engine::Vector2 MissionIconWorldPos(int32_t mission) const override;
  engine::Vector2 MissionIconSize(int32_t mission) const override;
  void IncMissionIcon(int32_t mission, bool forJam) override;
  void IncMissionIconMaxCount(int32_t mission) override;
  engine::Vector2 SkillCollectIconWorldPos() const override;
  void IncSkillCollectCount() override;
  engine::Vector2 MoveTurnIconWorldPos() const override;
  engine::Vector2 RewardGoldIconWorldPos() const override;
  void AddRewardGold(int32_t amount) override;
  std::string QuestIconSprite(uint32_t questId) const override;

  // --- the board view ---
  engine::Vector2 CarpetMissionIconWorldPos(int32_t carpet, int32_t icon) const override;
  engine::Vector2 CarpetMissionIconSize(int32_t carpet, int32_t icon) const override;
  void IncCarpetMissionIcon(int32_t carpet, int32_t icon) override;
  void HideCarpet(int32_t carpet) override;
  void HideAnimalCell(BoardCoord cell) override;
  void PlayFulldownArrowDirect() override;
  bool CookieBoxHpWorldPos(uint32_t, int32_t, engine::Vector2*) const override { return false; }
  void SetLight3x3ValueWithTween(uint32_t, int32_t, int32_t) override {}

  BFFlightLandings* Landings() override { return &m_Landings; }

 private:
  BFIngameEffectSystem* m_Effects;
  BFUIBoard* m_Board;
  IBFIngameHud* m_Screen;
  BFFlightLandings m_Landings;
};
