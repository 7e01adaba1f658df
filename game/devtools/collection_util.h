#pragma once
// List helpers of the developer layer. "Empty" elements are value-initialised ones (null for
// pointers); an array that may be missing is an optional vector.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace BFCollectionUtil {

template <class T>
void CopyList(const std::vector<T>& source, std::vector<T>& target) {
  target.clear();
  target.insert(target.end(), source.begin(), source.end());
}

// A missing or empty source leaves the target as it is.
template <class T>
void CopyArray(const std::optional<std::vector<T>>& source, std::optional<std::vector<T>>& target) {
  if (source && !source->empty()) target = *source;
}

// Every element once, in the order of its first appearance.
template <class T>
void Distinct(std::vector<T>& list) {
  std::vector<T> out;
  out.reserve(list.size());
  for (const T& v : list)
    if (std::find(out.begin(), out.end(), v) == out.end()) out.push_back(v);
  list = std::move(out);
}

// Cuts a longer list to `count` (emptying what is left unless `keep`); a shorter one is emptied
// unless `keep`, then filled up with empty elements.
template <class T>
bool ResizeList(std::vector<T>& list, std::size_t count, bool keep) {
  if (list.size() > count) {
    list.resize(count);
    if (!keep) std::fill(list.begin(), list.end(), T{});
  } else {
    if (!keep) list.clear();
    list.resize(count);
  }
  return true;
}

// Count 0 makes the array missing; otherwise a new array of `count`, holding the old elements
// that fit when `keep`.
template <class T>
bool ResizeArray(std::optional<std::vector<T>>& array, std::size_t count, bool keep) {
  if (count == 0) {
    array.reset();
    return true;
  }
  std::vector<T> fresh(count);
  if (keep && array) std::copy_n(array->begin(), std::min(count, array->size()), fresh.begin());
  array = std::move(fresh);
  return true;
}

}  // namespace BFCollectionUtil
