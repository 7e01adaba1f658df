#pragma once
// Map that keeps its entries in insertion order: table files store map entries in the order
// they were added, and a read-then-write must give the same bytes back.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class V>
class BFTagMap {
 public:
  using Entry = std::pair<K, V>;
  using iterator = typename std::vector<Entry>::iterator;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  // False (and no change) when the key is present.
  bool Add(K key, V value) {
    if (m_Index.count(key) != 0) return false;
    m_Index.emplace(key, m_Entries.size());
    m_Entries.emplace_back(std::move(key), std::move(value));
    return true;
  }
  V* Find(const K& key) {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
  }
  const V* Find(const K& key) const {
    auto it = m_Index.find(key);
    return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
  }
  bool Contains(const K& key) const { return m_Index.count(key) != 0; }
  // The value under the key, added as a default value when missing.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    Add(key, V{});
    return m_Entries.back().second;
  }
  bool Remove(const K& key) {
    auto it = m_Index.find(key);
    if (it == m_Index.end()) return false;
    size_t at = it->second;
    m_Index.erase(it);
    m_Entries.erase(m_Entries.begin() + static_cast<std::ptrdiff_t>(at));
    for (auto& [k, index] : m_Index) {
      if (index > at) --index;
    }
    return true;
  }
  void Clear() {
    m_Entries.clear();
    m_Index.clear();
  }
  size_t Size() const { return m_Entries.size(); }
  bool Empty() const { return m_Entries.empty(); }

  iterator begin() { return m_Entries.begin(); }
  iterator end() { return m_Entries.end(); }
  const_iterator begin() const { return m_Entries.begin(); }
  const_iterator end() const { return m_Entries.end(); }

  bool operator==(const BFTagMap& other) const { return m_Entries == other.m_Entries; }

 private:
  std::vector<Entry> m_Entries;
  std::unordered_map<K, size_t> m_Index;
};
