/*
 * Turns a tuning field into short text through one overload set, so a generic VisitFields callback
 * can print a field without knowing its type. Records recurse through their own VisitFields and
 * lists through their items until a plain overload ends the chain.
 */
#pragma once
// Short text forms of tuning field values ("linear", "9 × white", "empty", "none"), so tables
// of expected defaults stay one line per field.
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/asset_handle.h"
#include "engine/core/curve.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

inline std::string FieldText(bool v) { return v ? "true" : "false"; }
inline std::string FieldText(float v) { return fmt::format("{}", v); }
inline std::string FieldText(std::int32_t v) { return fmt::format("{}", v); }
// The suffix keeps signed and unsigned fields apart: an unsigned 60 prints as 60u.
inline std::string FieldText(std::uint32_t v) { return fmt::format("{}u", v); }
inline std::string FieldText(const std::string& v) { return fmt::format("\"{}\"", v); }

inline std::string FieldText(const engine::Color& c) {
  if (c == engine::Color::White()) return "white";
  if (c == engine::Color::Red()) return "red";
  if (c == engine::Color::Black()) return "black";
  if (c == engine::Color::Blue()) return "blue";
  return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}

inline std::string FieldText(const engine::AnimationCurve& c) {
  if (c.Empty()) return "no keys";
  if (c == engine::AnimationCurve::Linear()) return "linear";
  // Other curves show only their key count, so curves that differ just in key values read the
  // same.
  return fmt::format("{} keys", c.Length());
}

template <typename Tag>
std::string FieldText(const engine::AssetHandle<Tag>& h) {
  return h.IsNone() ? "none" : h.Path();
}

template <typename T>
std::string FieldText(T* p) {
  return p == nullptr ? "none" : "set";
}

template <typename T>
std::string FieldText(const engine::Ref<T>& r) {
  return r ? "set" : "none";
}

template <typename E>
requires std::is_enum_v<E> std::string FieldText(E v) { return fmt::format("{}", static_cast<std::int64_t>(v)); }

// Declared ahead so that records holding lists of plain values find it.
template <typename T>
std::string FieldText(const std::vector<T>& list);

template <typename R>
requires requires(const R& r) {
  // Only types with a const VisitFields that accepts a generic callback match, which keeps the
  // record overload from taking part for other types.
  r.VisitFields([](std::string_view, const auto&) {});
}
std::string FieldText(const R& record) {
  std::string out = "{";
  record.VisitFields([&](std::string_view name, const auto& field) {
    // The text starts as a lone brace, so a size above 1 means a field is already written and a
    // separator is due.
    if (out.size() > 1) out += ", ";
    out += fmt::format("{}: {}", name, FieldText(field));
  });
  return out + "}";
}

template <typename T>
std::string FieldText(const std::vector<T>& list) {
  if (list.empty()) return "empty";
  std::vector<std::string> items;
  // The cast gives a plain bool even where a std::vector of bool hands out a proxy object, so the
  // bool overload is the one chosen.
  for (const auto& item : list) items.push_back(FieldText(static_cast<const T&>(item)));
  bool same = true;
  for (const auto& s : items) same = same && s == items.front();
  // A single item keeps its brackets: one white prints as [white], nine print as 9 × white.
  if (same && items.size() > 1) return fmt::format("{} × {}", items.size(), items.front());
  return fmt::format("[{}]", fmt::join(items, ", "));
}
