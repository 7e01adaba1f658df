#pragma once
// The cell layers brought in line with the model: ice, oil, carpet and grass taken off, jam
// spread, a cell turned to oil, a railroad cell cleared; a layer that counts for a mission
// flies a copy to its icon.
//
// A mission flight counts one pending action on the play state from its start to its landing,
// when the icon's count rises. The landing is this handler's own wait, so it ends with the
// handler: stopped before the landing, the pending action ends and nothing is counted, never
// twice.
#include "game/presentation/handlers/direction_handler.h"

#include <cstdint>

class BFCellLayerHandler : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override;
  // The layer's own steps, with the record's cell block (never null here).
  virtual void PlayLayer(const BFBlockEvent& cell) = 0;

  // The view's layer matches the snapshot's; the carpet and grass also need the model cell
  // to have lost that layer.
  bool LayerCheck(const BFBlockEvent& cell, bool needModelCleared) const;
  // Takes one point off the view's layer; true when that cleared it.
  bool DecreaseCellView(BoardCoord cell);
  void StartMissionFlight(const BFBlockEvent& cell);
  void UpdateOverlayWindow(BFCellOverlay overlay, BoardCoord cell);

  int32_t m_MissionIndex = -1;

 private:
  void EndPending();

  float m_LandAt = 0.0f;
  bool m_Flying = false;
  bool m_Pending = false;
};

class CellIceDestroyHandler final : public BFCellLayerHandler {
 public:
  using BFCellLayerHandler::BFCellLayerHandler;

 protected:
  void PlayLayer(const BFBlockEvent& cell) override;
};

class CellOilDestroyHandler final : public BFCellLayerHandler {
 public:
  using BFCellLayerHandler::BFCellLayerHandler;

 protected:
  void PlayLayer(const BFBlockEvent& cell) override;
};

class CellCarpetDestroyHandler final : public BFCellLayerHandler {
 public:
  using BFCellLayerHandler::BFCellLayerHandler;

 protected:
  void PlayLayer(const BFBlockEvent& cell) override;
};

class CellGrassDestroyHandler final : public BFCellLayerHandler {
 public:
  using BFCellLayerHandler::BFCellLayerHandler;

 protected:
  void PlayLayer(const BFBlockEvent& cell) override;
};

class MakeCellJamHandler final : public BFInstant<BFDirectionHandler> {
 public:
  using BFInstant<BFDirectionHandler>::BFInstant;

 protected:
  bool OnStart(BFRenderEvent* record) override;
};

class ChangeCellOilHandler final : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override;
  void OnRelease() override {}

 private:
  BoardCoord m_To;
  int32_t m_MissionIndex = -1;
  int32_t m_Hp = 0;
};

class DestroyRailroadCellHandler final : public BFDirectionHandler {
 public:
  using BFDirectionHandler::BFDirectionHandler;

 protected:
  bool OnStart(BFRenderEvent* record) override;
  void OnUpdate() override { SetHoldFlag(); }
  void OnRelease() override {}
};
