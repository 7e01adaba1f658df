/*
 * Runs the wait clock of the records and hands over the block snapshots they refer to. A record
 * lists its references in VisitSnapshots, and the visitor passed in decides what happens to them:
 * ForgetRefs drops them, TakeRefs gathers them and, if asked, drops them too. A new record class
 * therefore only has to override VisitSnapshots for taking, collecting and resetting to work. The
 * move records add a list of paths that is refilled from the front, with Count marking how much of
 * it is in use.
 */
#include "game/rules/records/render_event.h"

#include "game/core/time_util.h"

namespace {

class ForgetRefs final : public BFRenderEventRefs {
 public:
  void Snapshot(BFBlockEvent*& ref) override { ref = nullptr; }
  void Snapshots(BFBlockEventList& list) override { list.clear(); }
};

class TakeRefs final : public BFRenderEventRefs {
 public:
  TakeRefs(BFBlockEventList& out, bool forget) : m_Out(out), m_Forget(forget) {}
  // The field comes by reference, so setting it to null changes the record itself and a second
  // take finds nothing.
  void Snapshot(BFBlockEvent*& ref) override {
    if (ref != nullptr) m_Out.push_back(ref);
    if (m_Forget) ref = nullptr;
  }
  void Snapshots(BFBlockEventList& list) override {
    for (BFBlockEvent* e : list) {
      if (e != nullptr) m_Out.push_back(e);
    }
    if (m_Forget) list.clear();
  }

 private:
  BFBlockEventList& m_Out;
  bool m_Forget;
};

}  // namespace

void BFRenderEvent::UpdateTime() { Elapsed += BFTimeUtil::DeltaTime(); }

void BFRenderEvent::Reset() {
  Delay = 0.0f;
  ForgetRefs forget;
  VisitSnapshots(forget);
}

void BFRenderEvent::TakeSnapshots(BFBlockEventList& out) {
  TakeRefs take(out, true);
  VisitSnapshots(take);
}

void BFRenderEvent::CollectSnapshots(BFBlockEventList& out) {
  TakeRefs collect(out, false);
  VisitSnapshots(collect);
}

// The capacity stays with the entry between fills, so paths of up to 16 steps allocate at most
// once per entry.
void BlockMovePath::CopySteps(const std::vector<BFBlockFallStep>& steps) {
  if (Steps.capacity() < 16) Steps.reserve(16);
  Steps.assign(steps.begin(), steps.end());
}

BFRenderEventMovePaths::BFRenderEventMovePaths(BFRenderEventType type) : BFRenderEvent(type) {
  Paths.resize(kPrewarmedPaths);
}

// With 180 entries in use, the next call appends the 181st. A reused entry still has the steps and
// supply mode of its earlier fill, so the filler must set them again.
BlockMovePath* BFRenderEventMovePaths::NextPath() {
  if (Count == static_cast<int32_t>(Paths.size())) Paths.emplace_back();
  return &Paths[static_cast<size_t>(Count++)];
}

BlockMovePath* BFRenderEventMovePaths::GetPath(int32_t index) {
  if (index < 0 || index >= Count) return nullptr;
  return &Paths[static_cast<size_t>(index)];
}

const BlockMovePath* BFRenderEventMovePaths::GetPath(int32_t index) const {
  if (index < 0 || index >= Count) return nullptr;
  return &Paths[static_cast<size_t>(index)];
}

void BFRenderEventMovePaths::Reset() {
  // Must run before Count becomes 0: the walk stops at Count, so the other order would leave the
  // block pointers in place.
  BFRenderEvent::Reset();
  Count = 0;
}

void BFRenderEventMovePaths::VisitSnapshots(BFRenderEventRefs& refs) {
  // Entries past Count still point at snapshots of an earlier fill that were released then.
  for (int32_t i = 0; i < Count; ++i) refs.Snapshot(Paths[static_cast<size_t>(i)].Block);
}
