#pragma once
// What the match processor and its parts (the scan, the hits, the cell layers, the specials, the
// rainbow conversion, the gimmick bombs, the mission collection and the flyers) share: the
// borrowed collaborators the processor's Init stores, the state of a step that more than one
// part reads, and the queues of deferred work. The processor owns it and hands it to each part by
// reference; of the collaborators nothing is owned.
#include "game/data/board_types.h"
#include "game/rules/model/board_list_pool.h"
#include "game/rules/records/record_sink.h"

#include <algorithm>
#include <cstdint>

class BFBlockEvent;
class BFBlockPropertyData;
class BFBoardBlock;
class BFBoardModel;
class BFContentsCommonCategory;
class BFGamePropertyData;
class BFIngameCommonCategory;
class BFMatchScanner;
class BFMissionTargetEvaluator;
class BFRandom;
class BFRenderEvent;
class BFScoreCalculator;
class BFStagePlayState;
class BFStepDownSystem;
class IBFResolvePlayers;
class IngameInputState;

// Deferred work: the hits queue what reacts only when the step's queues are flushed, and the
// flush (or a turn phase) drains it. Snapshots in the event lists belong to the queue.
struct BFResolveQueues {
  BFBlockEventList LinkBricks;
  BFBlockEventList Sweaters;
  BFBlockEventList Rulers;
  BFBlockEventList CarpetBundles;
  BFBlockEventList Flowerpots;
  BFBlockEventList CementSpreads;
  BFBoardBlockList Mushrooms;
  BFBoardBlockList BigCandies;

  BFResolveQueues();
  // Every queue emptied, its snapshots released.
  void Clear();
};

struct BFResolveContext {
  BFBoardModel* Board = nullptr;
  BFStagePlayState* PlayState = nullptr;
  BFStepDownSystem* StepDown = nullptr;
  IBFBoardRecordSink* Director = nullptr;
  BFScoreCalculator* Score = nullptr;
  BFMatchScanner* Scanner = nullptr;
  BFMissionTargetEvaluator* MissionEvaluator = nullptr;
  BFRandom* Random = nullptr;
  IBFResolvePlayers* Players = nullptr;
  IngameInputState* Input = nullptr;
  // Owned by the processor; scratch of the step.
  BFBoardListPool* ListPool = nullptr;
  BFGamePropertyData* Properties = nullptr;
  const BFIngameCommonCategory* Common = nullptr;
  const BFContentsCommonCategory* Contents = nullptr;
  const BFBlockPropertyData* BlockProperties = nullptr;

  // The end of the last train move of the step; the flyers launched after it wait for it.
  float TrainMoveEnd = 0.0f;
  BFResolveQueues Queues;

  // A director is there and takes records now (something is presented).
  bool TakesRecords() const { return Director != nullptr && Director->TakesRecords(); }
  // A record from the director with its delay set; null while no record would be taken, so no
  // record is made only to be given back.
  template <class T>
  T* NewEvent(float delay) const {
    if (!TakesRecords()) return nullptr;
    T* record = Director->template CreateEvent<T>();
    if (record != nullptr) record->SetDelay(delay);
    return record;
  }
  void Submit(BFRenderEvent* record) const {
    if (record != nullptr && Director != nullptr) Director->SubmitEvent(record);
  }
  bool IsFinishTime() const;
  // Writes one line of the diagnostic for a count that failed.
  void WriteDiagnostic(const char* prefix) const;
  // A tuning value; 0 without the tuning asset.
  float Tuning(float BFGamePropertyData::*field) const;

  // A snapshot of the block; null for null.
  static BFBlockEvent* Snap(const BFBoardBlock* block, float delay);
  // A pooled copy of every field; null for null.
  static BFBlockEvent* CopyOf(const BFBlockEvent* s);
  static void ReleaseAll(BFBlockEventList& list);
  // std::stable_sort's order. A short list (most are) is sorted in place by insertion: the library
  // sort takes a buffer from the heap on every call.
  template <class List, class Less>
  static void StableSort(List& list, Less less) {
    if (list.size() > kInsertionSortMax) {
      std::stable_sort(list.begin(), list.end(), less);
      return;
    }
    for (size_t i = 1; i < list.size(); ++i) {
      auto e = list[i];
      size_t j = i;
      for (; j > 0 && less(e, list[j - 1]); --j) list[j] = list[j - 1];
      list[j] = e;
    }
  }
  static constexpr size_t kInsertionSortMax = 16;

  // The block on an open cell, or null (resolve_inline.h: every sweep asks it per cell).
  inline BFBoardBlock* OpenBlockAt(BoardCoord p) const;
  BFBoardBlock* ParentOf(BFBoardBlock* block) const;
  // The parent and every linked part that exists.
  void CollectParts(BFBoardBlock* parent, BFBoardBlockList& out) const;
};
