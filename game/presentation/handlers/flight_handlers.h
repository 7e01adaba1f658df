#pragma once
// The handlers that fly what counts for a goal to its icon: mission blocks, animals, frogs,
// gimmick pieces, skill charges, carpet pieces, reward gold and quest values. Each sends its
// flight and finishes at once; the count on the icon rises when the flight lands (see
// BFFlightLandings), while the play state counts the flight as pending.
#include "game/presentation/handlers/screen_handler.h"

class MoveTargetMissionBlockHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class MoveTargetMissionAnimalHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class MoveTargetMissionTrainHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class MoveTargetMissionCookieBox2x2Handler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class MoveTargetMissionLight3x3Handler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class MoveTargetSkillCollectBlockHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class MoveToCarpetMissionHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;
  // Seconds of a carpet piece's flight; the landing waits this long, whatever the effect says.
  static constexpr float kCarpetMissionMoveDuration = 0.8f;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

// The handlers below do their work at their first update.
class CompleteCarpetMissionHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent*) override { return true; }
  void OnUpdate() override;
};

class AddQuestValueHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent*) override { return true; }
  void OnUpdate() override;
};

class MakeRewardGoldHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent*) override { return true; }
  void OnUpdate() override;
};

class IncMaxMissionCountHandler final : public BFScreenHandler {
 public:
  using BFScreenHandler::BFScreenHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};
