#pragma once
// What the match processor and its partners (gimmick bombs, mission collection, flyers) share:
// the borrowed collaborators the processor's Init stores and the state of a step that more than
// one family reads. The processor owns it and hands it to each partner by reference; nothing
// here is owned.
#include "game/rules/records/record_sink.h"

#include <cstdint>

class BFBlockPropertyData;
class BFBoardListPool;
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

  // A record from the director with its delay set; null without a director or while it would
  // refuse the record (nothing is presented), so no record is made only to be given back.
  template <class T>
  T* NewEvent(float delay) const {
    if (Director == nullptr || !Director->TakesRecords()) return nullptr;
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
};
