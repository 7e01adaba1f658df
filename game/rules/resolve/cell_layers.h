#pragma once
// The layer under a destroyed or blasted block (ice, oil, carpet, grass), jam spreading from
// jam-covered sources, and the carpet and grass that carpet bundles and flowerpots lay when
// their queues are flushed.
//
// A part of the match processor over its resolve context; it counts the cell missions through
// the mission collection.
#include "game/data/board_types.h"

#include <cstdint>

class BFBoardBlock;
class BFBoardCell;
class BFMatchProcessor;
struct BFResolveContext;

class BFCellLayers {
 public:
  BFCellLayers(BFResolveContext& context, BFMatchProcessor& processor);
  BFCellLayers(const BFCellLayers&) = delete;
  BFCellLayers& operator=(const BFCellLayers&) = delete;

  // emptyOnly: an area effect on a cell without a block; otherwise the cell of a destroyed block.
  void HitCellLayers(BFBoardBlock* block, float delay, bool emptyOnly);
  // HitCellLayers with the usual case (no layer a hit takes) settled inline, for the sources
  // that include resolve_inline.h.
  inline void HitCellLayersInline(BFBoardBlock* block, float delay, bool emptyOnly);
  void HitIce(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitOil(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitCarpet(BFBoardBlock* block, BFBoardCell* cell, float delay);
  void HitGrass(BFBoardBlock* block, BFBoardCell* cell, float delay);
  // Jam is laid only while a jam mission still needs cells.
  bool SpreadJam(BoardCoord position, float delay);
  bool IsJamAt(BoardCoord position) const;
  // IsJamAt with the usual answer (no jam layer) settled inline, as HitCellLayersInline.
  inline bool IsJamAtInline(BoardCoord position) const;
  bool IsOnJam(BoardCoord position) const;
  // The queued carpet bundles and flowerpots lay their carpet and grass.
  void MakeCarpets();
  void MakeGrass();

 private:
  template <class T>
  void HitLayer(CellLayerKind layer, BFBoardBlock* block, BFBoardCell* cell, float delay);

  BFResolveContext& m_Context;
  BFMatchProcessor& m_Processor;
};
