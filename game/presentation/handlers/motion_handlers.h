#pragma once
// The handlers that move or wake block views without destroying anything: the moving walk's
// step, the balloons' rise, the emotions at turn end, the board's fall arrows, the shuffle,
// the possible-move hint and a plain sound.
#include "game/presentation/handlers/screen_handler.h"

class MovingWalkDirectHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class MoveBalloonDirectHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class EmotionForcePlayHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;
  // A row's emotion never starts at 0 s: that would mean "keep the drawn wait".
  static constexpr float kMinEmotionDelay = 0.01f;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class CustomFulldownArrowDirectHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

// The order the blocks leave in is drawn from the engine's shared generator, never from the
// stage's seeded one, so a replay gives the same board with presentation on or off.
class ShuffleHandler final : public BFScreenHandler {
 public:
  explicit ShuffleHandler(const BFBoardHandlerEnv* env) : BFScreenHandler(env) { m_Order.reserve(128); }

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override { m_Order.clear(); }

 private:
  void MoveViews();

  BFBlockEventList m_Order;
};

class PossibleMatchHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class PlaySoundHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};
