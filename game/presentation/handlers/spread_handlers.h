#pragma once
// A carpet or grass bundle that was hit lays its layer on the cells around it: the cell views
// take the layer at once, then the carpet rolls out sideways from the bundle's column and the
// grass grows in its effect before the corners are redrawn. The pending-gimmick counter stays
// raised for each part until it has played.
#include "game/presentation/handlers/gimmick_handler.h"

#include <string>
#include <vector>

class GimmickMakeCellCarpetHandler final : public BFGimmickHandler {
 public:
  static constexpr float kBundleDelay = 0.4f;
  static constexpr float kStepTime = 0.1666f;

  explicit GimmickMakeCellCarpetHandler(const BFBoardHandlerEnv* env) : BFGimmickHandler(env) { m_Rolls.reserve(16); }

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override;

 private:
  enum class Stage : int32_t { Waiting = 0, Rolling = 1, Retiled = 2, Done = 3 };
  struct Roll {
    int32_t X = 0;
    int32_t Y = 0;
    // Handler time at which the cell starts to roll; the bundle has no roll.
    float Start = 0.0f;
    bool Bundle = false;
    Stage At = Stage::Waiting;
  };
  BoardCoord m_Bundle;
  std::vector<Roll> m_Rolls;
};

class GimmickMakeCellGrassHandler final : public BFGimmickHandler {
 public:
  explicit GimmickMakeCellGrassHandler(const BFBoardHandlerEnv* env) : BFGimmickHandler(env) { m_Names.reserve(16); }

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override {}
  void OnRelease() override;

 private:
  void Complete();
  BoardCoord m_Bundle;
  std::vector<std::string> m_Names;
  bool m_Done = true;
};
