/*
 * Replaces the global operator new and delete with versions built on malloc and free, where each
 * new adds one to a shared atomic counter. Frees do not lower it, so the difference between two
 * readings is the number of allocations made between them, on whatever thread.
 */
#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::int64_t> g_Allocations{0};
}  // namespace

#if defined(__SANITIZE_ADDRESS__)
bool bench_alloc::Counting() { return false; }
#else
bool bench_alloc::Counting() { return true; }
// The replacements below pair malloc with free; g++ flags that inside a replaced operator.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
  // Relaxed order is enough: the counter guards no other data.
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like running out of memory, so an empty request
  // asks for one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  g_Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#endif

std::int64_t bench_alloc::Count() { return g_Allocations.load(std::memory_order_relaxed); }
