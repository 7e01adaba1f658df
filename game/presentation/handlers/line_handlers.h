#pragma once
// The line decreasers lock the bottom rows; the board view's line bar rises over them. Adding
// lines raises the bar line by line with a focus and a flight from each decreaser to it;
// removing them plays the same upwards, lowers the bar and removes the decreasers.
#include "game/presentation/handlers/gimmick_handler.h"

#include <cstdint>

class GimmickAddLineDecreaserHandler final : public BFGimmickHandler {
 public:
  enum class Phase : int32_t { State1 = 0, State2 = 1, State3 = 2, State4 = 3 };
  using BFGimmickHandler::BFGimmickHandler;

  int32_t LinesDone() const { return m_LinesDone; }

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override { m_Decreasers = nullptr; }

 private:
  void LineStep(int32_t k);
  Phase m_Phase = Phase::State1;
  const BFBlockEventList* m_Decreasers = nullptr;
  int32_t m_LinesToAdd = 0;
  int32_t m_LinesDone = 0;
  float m_Wait = 1.5f;
  float m_AddDuration = 0.0f;
};

class GimmickDelLineDecreaserHandler final : public BFGimmickHandler {
 public:
  enum class Phase : int32_t { State1 = 0, State2 = 1 };
  using BFGimmickHandler::BFGimmickHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override { m_Decreasers = nullptr; }

 private:
  Phase m_Phase = Phase::State1;
  float m_Wait = 0.0f;
  const BFBlockEventList* m_Decreasers = nullptr;
  bool m_AddHidden = false;
};
