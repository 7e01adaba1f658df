#pragma once
// JSON for plain records: a record names its fields once, in the order they are written.
//
//   struct PushOption {
//     bool Enabled = true;
//     int Hour = 9;
//     VELMIRA_JSON_FIELDS(PushOption, Enabled, Hour)
//   };
//   std::string text = engine::ToJson(option);          // {"Enabled":true,"Hour":9}
//   engine::JsonResult r = engine::FromJson(text, option);
//
// VELMIRA_JSON_FIELDS goes inside the record (it declares a hidden friend, so private fields
// work); VELMIRA_JSON_RECORD does the same at namespace scope after the record, in the record's
// namespace. A record whose JSON names differ from its member names writes the friend itself:
//   friend auto VelmiraJsonFields(const T*) {
//     return std::make_tuple(engine::MakeJsonField("Name", &T::m_Name));
//   }
//
// Supported field types: bool, every integer type, float, double, std::string, enums (written
// as their integer), records, std::vector, std::map keyed by std::string or by an integer type
// (keys written as decimal text), std::optional (empty is written as null).
//
// Reading: fields found are filled, missing fields keep the record's current values, unknown
// fields are skipped. A value of the wrong JSON type or out of the field's range is an error
// naming the field (for example "Stages[2].Level: expected an integer, got string") and leaves
// the record exactly as it was. Nothing here throws.
//
// Floats are written in their shortest round-trip form (0.1f is written as 0.1). JSON has no
// NaN or infinity: such values are written as null, which reads back as a type error.
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace engine {

using Json = nlohmann::ordered_json;

template <class T, class M>
struct JsonField {
  const char* name;
  M T::*member;
};

template <class T, class M>
constexpr JsonField<T, M> MakeJsonField(const char* name, M T::*member) {
  return {name, member};
}

struct JsonResult {
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
  explicit operator bool() const { return Ok(); }
};

namespace json_detail {

void VelmiraJsonFields() = delete;  // lets the calls below find records' functions by ADL only

template <class T>
concept Record = requires {
  VelmiraJsonFields(static_cast<const T*>(nullptr));
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsInteger = std::is_integral_v<T> && !std::is_same_v<T, bool>;

inline const char* TypeName(const Json& j) {
  if (j.is_number_integer()) return "integer";
  if (j.is_number_float()) return "number";
  return j.type_name();
}

template <class T>
void Write(const T& value, Json& out);

template <class T>
void WriteRecord(const T& record, Json& out) {
  out = Json::object();
  std::apply([&](const auto&... field) { ((Write(record.*(field.member), out[field.name])), ...); },
             VelmiraJsonFields(static_cast<const T*>(nullptr)));
}

template <class T>
void Write(const T& value, Json& out) {
  if constexpr (std::is_same_v<T, bool>) {
    out = value;
  } else if constexpr (std::is_enum_v<T>) {
    out = static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (kIsInteger<T>) {
    out = value;
  } else if constexpr (std::is_same_v<T, float>) {
    if (!std::isfinite(value)) {
      out = nullptr;
    } else {
      // The double nearest the float's shortest decimal form prints as that form and reads
      // back as the same float.
      char buffer[32];
      auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
      double d = 0;
      std::from_chars(buffer, end, d);
      out = d;
    }
  } else if constexpr (std::is_same_v<T, double>) {
    if (std::isfinite(value)) {
      out = value;
    } else {
      out = nullptr;
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    out = value;
  } else if constexpr (IsOptional<T>::value) {
    if (value) {
      Write(*value, out);
    } else {
      out = nullptr;
    }
  } else if constexpr (IsVector<T>::value) {
    out = Json::array();
    for (const auto& item : value) {
      out.push_back(Json{});
      Write(item, out.back());
    }
  } else if constexpr (IsMap<T>::value) {
    using Key = typename T::key_type;
    static_assert(std::is_same_v<Key, std::string> || kIsInteger<Key>, "map keys must be text or integers");
    out = Json::object();
    for (const auto& [key, item] : value) {
      if constexpr (std::is_same_v<Key, std::string>) {
        Write(item, out[key]);
      } else {
        Write(item, out[std::to_string(key)]);
      }
    }
  } else if constexpr (Record<T>) {
    WriteRecord(value, out);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: declare its fields with VELMIRA_JSON_FIELDS");
  }
}

struct ReadContext {
  std::string path;
  std::string error;

  bool Fail(std::string_view what) {
    error = path.empty() ? std::string(what) : path + ": " + std::string(what);
    return false;
  }
  bool Mismatch(std::string_view expected, const Json& j) {
    return Fail(std::string("expected ") + std::string(expected) + ", got " + TypeName(j));
  }
};

// Appends a path segment for the duration of a nested read.
class PathScope {
 public:
  PathScope(ReadContext& ctx, std::string_view segment, bool member) : m_Ctx(ctx), m_Size(ctx.path.size()) {
    if (member && !ctx.path.empty()) ctx.path += '.';
    ctx.path += segment;
  }
  ~PathScope() { m_Ctx.path.resize(m_Size); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

 private:
  ReadContext& m_Ctx;
  size_t m_Size;
};

template <class T>
bool ReadInteger(const Json& j, T& out, ReadContext& ctx) {
  if (!j.is_number_integer()) return ctx.Mismatch("an integer", j);
  bool fits =
      j.is_number_unsigned() ? std::in_range<T>(j.get<std::uint64_t>()) : std::in_range<T>(j.get<std::int64_t>());
  if (!fits) return ctx.Fail("integer out of range");
  out = j.is_number_unsigned() ? static_cast<T>(j.get<std::uint64_t>()) : static_cast<T>(j.get<std::int64_t>());
  return true;
}

template <class T>
bool Read(const Json& j, T& out, ReadContext& ctx);

template <class T>
bool ReadRecord(const Json& j, T& record, ReadContext& ctx) {
  if (!j.is_object()) return ctx.Mismatch("an object", j);
  bool ok = true;
  std::apply(
      [&](const auto&... field) {
        auto one = [&](const auto& f) {
          if (!ok) return;
          auto it = j.find(f.name);
          if (it == j.end()) return;
          PathScope scope(ctx, f.name, true);
          ok = Read(*it, record.*(f.member), ctx);
        };
        (one(field), ...);
      },
      VelmiraJsonFields(static_cast<const T*>(nullptr)));
  return ok;
}

template <class T>
bool Read(const Json& j, T& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return ctx.Mismatch("true or false", j);
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadInteger(j, raw, ctx)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (kIsInteger<T>) {
    return ReadInteger(j, out, ctx);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return ctx.Mismatch("a number", j);
    double d = j.get<double>();
    if constexpr (std::is_same_v<T, float>) {
      // Anything from half an ulp above the largest float on would round to infinity.
      const double limit = static_cast<double>(std::numeric_limits<float>::max()) + std::ldexp(1.0, 103);
      if (std::fabs(d) >= limit) return ctx.Fail("number out of range");
    }
    out = static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return ctx.Mismatch("a string", j);
    out = j.get<std::string>();
    return true;
  } else if constexpr (IsOptional<T>::value) {
    if (j.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type value{};
    if (!Read(j, value, ctx)) return false;
    out = std::move(value);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return ctx.Mismatch("an array", j);
    T items;
    items.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      PathScope scope(ctx, "[" + std::to_string(i) + "]", false);
      typename T::value_type item{};
      if (!Read(j[i], item, ctx)) return false;
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (IsMap<T>::value) {
    using Key = typename T::key_type;
    if (!j.is_object()) return ctx.Mismatch("an object", j);
    T items;
    for (auto it = j.begin(); it != j.end(); ++it) {
      PathScope scope(ctx, "[\"" + it.key() + "\"]", false);
      Key key{};
      if constexpr (std::is_same_v<Key, std::string>) {
        key = it.key();
      } else {
        const std::string& text = it.key();
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
        if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) {
          return ctx.Fail("map key is not an integer in range");
        }
      }
      typename T::mapped_type item{};
      if (!Read(it.value(), item, ctx)) return false;
      items.insert_or_assign(std::move(key), std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (Record<T>) {
    return ReadRecord(j, out, ctx);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form: declare its fields with VELMIRA_JSON_FIELDS");
    return false;
  }
}

}  // namespace json_detail

template <class T>
Json ToJsonValue(const T& value) {
  Json out;
  json_detail::Write(value, out);
  return out;
}

// Compact text. Empty (with a logged error) when a string is not valid UTF-8, which JSON
// cannot carry; callers that store the text treat empty as nothing to store.
template <class T>
std::string ToJson(const T& value) {
  try {
    return ToJsonValue(value).dump();
  } catch (const Json::exception& e) {
    LogError("JSON output failed: {}", e.what());
    return {};
  }
}

// Fills `value` from a parsed document; see the top of this file for the rules.
template <class T>
JsonResult FromJsonValue(const Json& json, T& value) {
  json_detail::ReadContext ctx;
  T copy = value;
  if (!json_detail::Read(json, copy, ctx)) return {ctx.error};
  value = std::move(copy);
  return {};
}

inline JsonResult ParseJson(std::string_view text, Json& out) {
  try {
    out = Json::parse(text.begin(), text.end());
    return {};
  } catch (const Json::exception& e) {
    return {std::string("invalid JSON: ") + e.what()};
  }
}

template <class T>
JsonResult FromJson(std::string_view text, T& value) {
  Json json;
  if (JsonResult parsed = ParseJson(text, json); !parsed) return parsed;
  return FromJsonValue(json, value);
}

}  // namespace engine

// Pastes one macro call per field, up to 256 fields.
#define VELMIRA_JSON_PARENS ()
#define VELMIRA_JSON_EXPAND(...) \
  VELMIRA_JSON_EXPAND4(VELMIRA_JSON_EXPAND4(VELMIRA_JSON_EXPAND4(VELMIRA_JSON_EXPAND4(__VA_ARGS__))))
#define VELMIRA_JSON_EXPAND4(...) \
  VELMIRA_JSON_EXPAND3(VELMIRA_JSON_EXPAND3(VELMIRA_JSON_EXPAND3(VELMIRA_JSON_EXPAND3(__VA_ARGS__))))
#define VELMIRA_JSON_EXPAND3(...) \
  VELMIRA_JSON_EXPAND2(VELMIRA_JSON_EXPAND2(VELMIRA_JSON_EXPAND2(VELMIRA_JSON_EXPAND2(__VA_ARGS__))))
#define VELMIRA_JSON_EXPAND2(...) \
  VELMIRA_JSON_EXPAND1(VELMIRA_JSON_EXPAND1(VELMIRA_JSON_EXPAND1(VELMIRA_JSON_EXPAND1(__VA_ARGS__))))
#define VELMIRA_JSON_EXPAND1(...) __VA_ARGS__
#define VELMIRA_JSON_FOR_EACH(Type, ...) __VA_OPT__(VELMIRA_JSON_EXPAND(VELMIRA_JSON_FOR_EACH_STEP(Type, __VA_ARGS__)))
#define VELMIRA_JSON_FOR_EACH_STEP(Type, field, ...) \
  ::engine::MakeJsonField(#field, &Type::field) \
      __VA_OPT__(, VELMIRA_JSON_FOR_EACH_AGAIN VELMIRA_JSON_PARENS(Type, __VA_ARGS__))
#define VELMIRA_JSON_FOR_EACH_AGAIN() VELMIRA_JSON_FOR_EACH_STEP

#define VELMIRA_JSON_FIELDS(Type, ...) \
  friend auto VelmiraJsonFields(const Type*) { return std::make_tuple(VELMIRA_JSON_FOR_EACH(Type, __VA_ARGS__)); }

#define VELMIRA_JSON_RECORD(Type, ...) \
  [[maybe_unused]] inline auto VelmiraJsonFields(const Type*) { \
    return std::make_tuple(VELMIRA_JSON_FOR_EACH(Type, __VA_ARGS__)); \
  }
