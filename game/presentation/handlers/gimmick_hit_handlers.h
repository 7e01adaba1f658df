#pragma once
// The handlers that change one gimmick's view in place (a hit, a value going down, a flip
// between shown and hidden, the 3x3 light's plate, a spent mushroom or oven going), and the
// blasts of the four bomb gimmicks, whose destroyed blocks come in their own destroy lists.
#include "game/presentation/handlers/screen_handler.h"
#include "game/rules/model/block_event.h"

class GimmickHitHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class GimmickHeartRingBoxDecValueHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;

 private:
  // An owned copy: the value shown is lowered here, and the snapshot may be another record's.
  BFBlockEvent m_Shown;
};

// The rest work at their first update on the record's one snapshot.
class BFGimmickBlockHandler : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent*) override { return true; }
  void OnUpdate() override;
  virtual void Play(const BFBlockEvent& gimmick) = 0;
};

class GimmickDestroyMushRoomHandler final : public BFGimmickBlockHandler {
 public:
  using BFGimmickBlockHandler::BFGimmickBlockHandler;
  // Cells on each side whose mushroom joins are redrawn.
  static constexpr int32_t kJoinReach = 3;

 protected:
  void Play(const BFBlockEvent& gimmick) override;
};

class GimmickDestroyOvenHandler final : public BFGimmickBlockHandler {
 public:
  using BFGimmickBlockHandler::BFGimmickBlockHandler;

 protected:
  void Play(const BFBlockEvent& gimmick) override;
};

class GimmickFlipButterFlyHandler final : public BFGimmickBlockHandler {
 public:
  using BFGimmickBlockHandler::BFGimmickBlockHandler;

 protected:
  void Play(const BFBlockEvent& gimmick) override;
};

class GimmickFlipCuckooHandler final : public BFGimmickBlockHandler {
 public:
  using BFGimmickBlockHandler::BFGimmickBlockHandler;

 protected:
  void Play(const BFBlockEvent& gimmick) override;
};

class GimmickChangeTypeLight3x3Handler final : public BFGimmickBlockHandler {
 public:
  using BFGimmickBlockHandler::BFGimmickBlockHandler;

 protected:
  void Play(const BFBlockEvent& gimmick) override;
};

// A bomb's blast at its first update; the handler then holds for one frame and ends.
class BFGimmickBombHandler : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent*) override { return true; }
  void OnUpdate() override;
  // The bomb's snapshot of the record; null when missing.
  virtual const BFBlockEvent* Bomb() const = 0;
  virtual void PlayBlast(engine::Vector2 at, const BFBlockEvent& bomb) = 0;
  virtual bool ExtendedWave() const = 0;
};

class ProcessGimmickWingBombHandler final : public BFGimmickBombHandler {
 public:
  using BFGimmickBombHandler::BFGimmickBombHandler;

 protected:
  const BFBlockEvent* Bomb() const override;
  void PlayBlast(engine::Vector2 at, const BFBlockEvent& bomb) override;
  bool ExtendedWave() const override { return false; }
};

class ProcessGimmickStripeBombHandler final : public BFGimmickBombHandler {
 public:
  using BFGimmickBombHandler::BFGimmickBombHandler;

 protected:
  const BFBlockEvent* Bomb() const override;
  void PlayBlast(engine::Vector2 at, const BFBlockEvent& bomb) override;
  bool ExtendedWave() const override { return false; }
};

class ProcessGimmickBigBombHandler final : public BFGimmickBombHandler {
 public:
  using BFGimmickBombHandler::BFGimmickBombHandler;

 protected:
  const BFBlockEvent* Bomb() const override;
  void PlayBlast(engine::Vector2 at, const BFBlockEvent& bomb) override;
  bool ExtendedWave() const override { return true; }
};

class ProcessGimmickDiamondBombHandler final : public BFGimmickBombHandler {
 public:
  using BFGimmickBombHandler::BFGimmickBombHandler;

 protected:
  const BFBlockEvent* Bomb() const override;
  void PlayBlast(engine::Vector2 at, const BFBlockEvent& bomb) override;
  bool ExtendedWave() const override { return true; }
};
