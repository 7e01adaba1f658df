#pragma once
// Buffers for work lists a frame builds and drops again (objects whose activity changed, the
// components to tell, a snapshot of routines). Each level of nesting gets a buffer of its own,
// since a hook may start the same work again; the buffers keep their capacity, so once they have
// grown a frame allocates nothing for them. The engine runs on one thread; the stacks it uses
// are never destroyed, so a hook that runs while the process ends still finds them.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
template <typename T>
class Ref;
}  // namespace engine

namespace engine::detail {

template <typename T>
class ScratchStack {
 public:
  // The buffer of one level, empty when taken and emptied when given back.
  class Lease {
   public:
    explicit Lease(ScratchStack& stack) : m_Stack(stack), m_Buffer(stack.Take()) {}
    ~Lease() {
      m_Buffer.clear();
      --m_Stack.m_Depth;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& operator*() const { return m_Buffer; }
    std::vector<T>* operator->() const { return &m_Buffer; }

   private:
    ScratchStack& m_Stack;
    std::vector<T>& m_Buffer;
  };

  std::size_t Depth() const { return m_Depth; }

 private:
  std::vector<T>& Take() {
    // Held by pointer: a deeper level growing the list must not move the buffers in use.
    if (m_Depth == m_Buffers.size()) m_Buffers.push_back(std::make_unique<std::vector<T>>());
    return *m_Buffers[m_Depth++];
  }

  std::vector<std::unique_ptr<std::vector<T>>> m_Buffers;
  std::size_t m_Depth = 0;
};

// The objects whose activity one change turned (SetActive, SetParent, Instantiate), before the
// engine tells their components.
ScratchStack<Ref<GameObject>>& ChangedObjectsScratch();

}  // namespace engine::detail
