#pragma once
// Progress of a scene or resource load that completes on a later frame.
#include "engine/core/routine.h"

#include <memory>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  bool IsDone() const { return m_Done; }
  // 0 until done, then 1.
  float Progress() const { return m_Done ? 1.0f : m_Progress; }
  // Done, but what was asked for could not be done (unknown scene, missing resource).
  bool Failed() const { return m_Failed; }

  void Complete(bool succeeded) {
    m_Done = true;
    m_Failed = !succeeded;
  }

 protected:
  bool m_Done = false;
  bool m_Failed = false;
  float m_Progress = 0.0f;
};

// co_await Await(op) inside a routine: continues once the operation is done.
inline WaitUntil Await(std::shared_ptr<AsyncOperation> op) {
  return WaitUntil{[op] { return !op || op->IsDone(); }};
}

}  // namespace engine
