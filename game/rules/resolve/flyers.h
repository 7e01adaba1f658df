#pragma once
// Fish and freed bees and firecrackers: queued while a step computes, launched at its end and
// landing in a later step, after the fall that the flight spans.
//
// A part of the match processor over its resolve context. A landing hits, destroys and sets
// off specials through the processor (its open operations are called through it, so a derived
// processor sees them). The queued and flying snapshots belong to this part, which releases
// what it drops.
#include "game/data/board_types.h"
#include "game/rules/model/board_list_pool.h"

#include <cstdint>
#include <memory>

class BFBlockEvent;
class BFBoardBlock;
class BFFullStepDown;
class BFMatchProcessor;
class BFStepDownSystem;
struct BFResolveContext;

class BFFlyers {
 public:
  static constexpr size_t kQueueCapacity = 32;
  static constexpr size_t kTargetCapacity = 128;

  BFFlyers(BFResolveContext& context, BFMatchProcessor& processor);
  ~BFFlyers();
  BFFlyers(const BFFlyers&) = delete;
  BFFlyers& operator=(const BFFlyers&) = delete;

  // Neither takes s.
  void QueueFish(const BFBlockEvent* s);
  void QueueFishAs(const BFBlockEvent* s, BlockColor colour, BlockKind madeKind, float delay);
  // A freed bee or firecracker, snapped with its delay; nothing for null.
  void QueueFlyerBlock(const BFBoardBlock* block, float delay);
  // The queue takes off; true when anything was launched.
  bool LaunchFlyers();
  // First check of every resolution step; true when flyers were in flight.
  bool ProcessFlyerArrivals();
  float EstimateFallTime();
  // Drops (and releases) the queue and the flyers in flight.
  void Clear();

  const BFBlockEventList& FlyerQueue() const { return m_FlyerQueue; }
  const BFBlockEventList& FlyersInFlight() const { return m_FlyersInFlight; }

 private:
  void LaunchFlyer(BFBlockEvent* s, float wait, float fall);
  void LaunchFish(BFBlockEvent* s, float wait, float fall);
  void LaunchGimmickFlyer(BFBlockEvent* s, float wait, float fall);
  BFBoardBlock* PickFlyerTarget();
  void FlyerArrive(BFBlockEvent* s);
  void FishHit(BFBlockEvent* s, BFBoardBlock* target);
  void FishCarryHit(BFBlockEvent* s, BFBoardBlock* target);
  void FlyerBlast(BFBlockEvent* s, BFBoardBlock* target);
  void GoOff(BFBlockEvent* d, bool special);

  BFResolveContext& m_Context;
  BFMatchProcessor& m_Processor;
  BFBlockEventList m_FlyerQueue;
  BFBlockEventList m_FlyersInFlight;
  BFBoardBlockList m_FlyerTargets;
  float m_FlyerLaunchTime = 0.0f;
  // The dry-run step down of the launches, kept with its scratch for the next launch on the
  // same system (a step down object outlives many step downs by design).
  std::unique_ptr<BFFullStepDown> m_Preview;
  BFStepDownSystem* m_PreviewSystem = nullptr;
};
