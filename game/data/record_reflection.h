#pragma once
// What a table record stores, under which name and as which kind of value.
//
// The table formats know no record class by themselves: they walk a class's member list.
// Each record class declares its stored members once, in a static DeclareTagMembers function,
// in the order of its byte layout (own members first; the base class's follow on their own):
//
//   class BFItemData : public BFTagRecord {
//    public:
//     uint32_t UID = 0;
//     std::string Name;          // filled from the string table
//     uint32_t NameUID = 0;
//     std::vector<uint32_t> SkillRefUIDList;
//     BF_TAG_CLASS(BFItemData, BFTagRecord, "ItemData")
//     static void DeclareTagMembers(BFTagMembers<BFItemData>& m) {
//       m.Field("UID", &BFItemData::UID, BFTagFieldType::UniqueID);
//       m.Undeclared("Name", &BFItemData::Name);
//       m.Translation("NameUID", &BFItemData::NameUID, "Name");
//       m.Field("SkillRefUIDList", &BFItemData::SkillRefUIDList);
//     }
//   };
//
// Kinds follow from the member type (int32_t Int, uint32_t UInt, std::string String, an enum
// Enum, std::shared_ptr<Record> Class, std::vector List, BFTagMap Map); pass a kind where the
// table asks for another one of the same type (UniqueID, Prefab, Sprite, ...). Enumerations
// used as members need BF_TAG_ENUM. A class is known to the readers once it is registered with
// BFTagTypeResolver (the game's classes are listed in tag_record_classes.cpp).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "game/data/tag_map.h"

enum class BFTagFieldType : int32_t {
  Int = 1,
  Int64 = 2,
  UInt = 3,
  UInt64 = 4,
  Float = 5,
  Double = 6,
  String = 7,
  Bool = 8,
  Prefab = 9,
  Sound = 10,
  Material = 11,
  Shader = 12,
  Texture = 13,
  Category = 14,
  Map = 15,
  List = 16,
  Class = 17,
  UniqueID = 18,
  Sprite = 19,
  Atlas = 20,
  Enum = 21,
  Translation = 22,
};

// Kinds 7, 9 to 13, 19 and 20: texts in every respect.
bool BFTagIsTextKind(BFTagFieldType kind);

enum class BFTagMemberKind : int32_t { None = 0, Property = 1, Field = 2 };

// A declaration does not fit the member it is attached to, or two members share a name.
class BFTagDeclarationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class BFTagRecord;
class BFTagType;
class BFTagClassInfo;
class BFTagClassAttribute;
using BFTagRecordPtr = std::shared_ptr<BFTagRecord>;

template <class T>
struct BFTagTraits;  // specialised below for every supported member type

template <class T>
const BFTagType& BFTagTypeOf() {
  return BFTagTraits<T>::Type();
}

// One value handed to and from a member: a scalar, a text, a record, a list or a map.
class BFTagValue {
 public:
  using List = std::vector<BFTagValue>;
  using Map = std::vector<std::pair<BFTagValue, BFTagValue>>;
  using Storage = std::variant<std::monostate, int32_t, int64_t, uint32_t, uint64_t, float, double, bool, std::string,
                               BFTagRecordPtr, List, Map>;

  BFTagValue() = default;
  // Only the stored types themselves: a literal must not turn into a bool by accident.
  template <class T>
  requires(!std::is_same_v<std::decay_t<T>, BFTagValue> &&
           (std::is_same_v<std::decay_t<T>, int32_t> || std::is_same_v<std::decay_t<T>, int64_t> ||
            std::is_same_v<std::decay_t<T>, uint32_t> || std::is_same_v<std::decay_t<T>, uint64_t> ||
            std::is_same_v<std::decay_t<T>, float> || std::is_same_v<std::decay_t<T>, double> ||
            std::is_same_v<std::decay_t<T>, bool> || std::is_same_v<std::decay_t<T>, std::string> ||
            std::is_same_v<std::decay_t<T>, BFTagRecordPtr> || std::is_same_v<std::decay_t<T>, List> ||
            std::is_same_v<std::decay_t<T>, Map>)) BFTagValue(T&& value)
      : m_Storage(std::forward<T>(value)) {}  // NOLINT: implicit by design
  BFTagValue(const char* text) : m_Storage(std::string(text)) {}

  bool IsNone() const { return std::holds_alternative<std::monostate>(m_Storage); }
  template <class T>
  const T* Get() const {
    return std::get_if<T>(&m_Storage);
  }
  template <class T>
  T* Get() {
    return std::get_if<T>(&m_Storage);
  }
  const Storage& Raw() const { return m_Storage; }

 private:
  Storage m_Storage;
};

// A type as the resolver and the declarations know it: a built-in value, an enumeration, a record
// class, or a list or map type.
class BFTagType {
 public:
  enum class Shape { Value, Enum, Record, List, Map };

  std::string FullName;
  Shape TypeShape = Shape::Value;
  // The kind of this type used as a list element, map key or map value.
  BFTagFieldType ValueKind = BFTagFieldType::String;
  // Integers of 32 and 64 bits, the two floating-point types and boolean.
  bool IsPlainValue = false;

  // Record classes.
  const BFTagType* Base = nullptr;
  std::unique_ptr<BFTagClassAttribute> ClassAttribute;  // none: the class has no member list
  BFTagRecordPtr (*Create)() = nullptr;                 // none for an abstract class
  bool (*IsInstance)(const BFTagRecord&) = nullptr;
  void (*DeclareMembers)(BFTagClassInfo&) = nullptr;  // the class's own members

  // List and map types.
  const BFTagType* ElementType = nullptr;
  const BFTagType* KeyType = nullptr;
  const BFTagType* ValueType = nullptr;

  // Enumerations: value names, for the text form.
  std::vector<std::pair<int32_t, std::string>> EnumNames;

  bool IsRecordType() const { return TypeShape == Shape::Record; }
  // True for this class and for every class derived from it.
  bool IsBaseOf(const BFTagType& other) const;
};

// Declarations. Field names follow the table format; the writer texts the format names
// are derived on the fly from Name and MemberType.
class BFTagFieldAttribute {
 public:
  BFTagFieldAttribute(BFTagFieldType kind, const BFTagType* memberType, std::string name)
      : Kind(kind), MemberType(memberType), Name(std::move(name)) {}
  virtual ~BFTagFieldAttribute() = default;

  BFTagFieldType Kind;
  const BFTagType* MemberType;
  std::string Name;
  // Full class name of the member type.
  const std::string& TypeName() const;
};

class BFTagTranslationAttribute : public BFTagFieldAttribute {
 public:
  BFTagTranslationAttribute(const BFTagType* memberType, std::string name, std::string textMemberName)
      : BFTagFieldAttribute(BFTagFieldType::Translation, memberType, std::move(name)),
        TextMemberName(std::move(textMemberName)) {}
  std::string TextMemberName;
};

class BFTagListAttribute : public BFTagFieldAttribute {
 public:
  BFTagListAttribute(const BFTagType* listType, std::string name)
      : BFTagFieldAttribute(BFTagFieldType::List, listType, std::move(name)), ElementType(listType->ElementType) {}
  const BFTagType* ElementType;
  const std::string& ElementTypeName() const { return ElementType->FullName; }
};

class BFTagMapAttribute : public BFTagFieldAttribute {
 public:
  BFTagMapAttribute(const BFTagType* mapType, std::string name)
      : BFTagFieldAttribute(BFTagFieldType::Map, mapType, std::move(name)),
        KeyType(mapType->KeyType),
        ValueType(mapType->ValueType) {}
  const BFTagType* KeyType;
  const BFTagType* ValueType;
  const std::string& KeyTypeName() const { return KeyType->FullName; }
  const std::string& ValueTypeName() const { return ValueType->FullName; }
};

class BFTagClassAttribute : public BFTagFieldAttribute {
 public:
  BFTagClassAttribute(const BFTagType* classType, std::string serialName)
      : BFTagFieldAttribute(BFTagFieldType::Class, classType, std::move(serialName)) {}

 protected:
  BFTagClassAttribute(BFTagFieldType kind, const BFTagType* classType, std::string serialName)
      : BFTagFieldAttribute(kind, classType, std::move(serialName)) {}
};

class BFTagCategoryAttribute : public BFTagClassAttribute {
 public:
  BFTagCategoryAttribute(const BFTagType* classType, std::string serialName)
      : BFTagClassAttribute(BFTagFieldType::Category, classType, std::move(serialName)) {}
};

// One member of one class.
class BFTagMemberInfo {
 public:
  BFTagMemberInfo(std::unique_ptr<BFTagFieldAttribute> attribute, BFTagMemberKind kind, std::string memberName,
                  const BFTagType* memberType)
      : m_Attribute(std::move(attribute)),
        m_Kind(kind),
        m_MemberName(std::move(memberName)),
        m_MemberType(memberType) {}
  virtual ~BFTagMemberInfo() = default;
  BFTagMemberInfo(const BFTagMemberInfo&) = delete;
  BFTagMemberInfo& operator=(const BFTagMemberInfo&) = delete;

  const BFTagFieldAttribute* Attribute() const { return m_Attribute.get(); }
  BFTagMemberKind Kind() const { return m_Kind; }
  // The declaration's name; without a declaration the member's own name.
  const std::string& SerialName() const { return m_Attribute ? m_Attribute->Name : m_MemberName; }
  const std::string& MemberName() const { return m_MemberName; }
  const BFTagType* MemberType() const { return m_MemberType; }

  // None for a record of another class and for a class info.
  virtual BFTagValue GetValue(const BFTagRecord& record) const;
  // False, and the member unchanged, when the value does not fit the member (logged with the
  // member's name) or the record is of another class.
  virtual bool SetValue(BFTagRecord& record, BFTagValue value) const;

 protected:
  std::unique_ptr<BFTagFieldAttribute> m_Attribute;
  BFTagMemberKind m_Kind;
  std::string m_MemberName;
  const BFTagType* m_MemberType;
};

// The member list of one class; stands for a whole record where the writers need a member.
class BFTagClassInfo : public BFTagMemberInfo {
 public:
  explicit BFTagClassInfo(const BFTagType& type);

  // False for a class without a class declaration. Throws BFTagDeclarationError for two members
  // with one serialised name or a declaration that does not fit its member.
  bool Build();

  const BFTagType& Type() const { return *m_Type; }
  const BFTagClassAttribute* ClassAttribute() const { return m_ClassAttribute; }
  const std::vector<std::unique_ptr<BFTagMemberInfo>>& Members() const { return m_Members; }
  const BFTagMemberInfo* GetMember(std::string_view serialName) const;
  // Appends the members of kind Translation in list order; true when the list is not empty after.
  bool CollectTranslationMembers(std::vector<const BFTagMemberInfo*>& list) const;

  // Used by BFTagMembers while the list is built.
  void AddMember(std::unique_ptr<BFTagMemberInfo> member);

 private:
  const BFTagType* m_Type;
  const BFTagClassAttribute* m_ClassAttribute = nullptr;
  std::vector<std::unique_ptr<BFTagMemberInfo>> m_Members;
  std::unordered_map<std::string, size_t> m_Index;
};

// Process-wide: full class name -> member list, built at the first request.
class BFTagMemberCache {
 public:
  static BFTagMemberCache& Instance();
  // None for no class and for a class without a class declaration (nothing cached then).
  const BFTagClassInfo* GetClassInfo(const BFTagType* type);
  // Tests only: forgets every member list.
  void Reset();

 private:
  std::unordered_map<std::string, std::unique_ptr<BFTagClassInfo>> m_Infos;
  std::set<const BFTagType*> m_Building;
};

// Process-wide: full class name -> type.
class BFTagTypeResolver {
 public:
  // False (and no change) when the name is present.
  static bool Register(const BFTagType& type);
  template <class T>
  static bool Register() {
    return Register(BFTagTypeOf<T>());
  }
  static const BFTagType* Resolve(std::string_view fullName);
  // Tests only: forgets every registered type.
  static void Reset();
};

class BFTagTypeCatalog {
 public:
  static void RegisterBuiltins(const std::function<void()>& continuation = {});
  static bool Register(const BFTagType& type) { return BFTagTypeResolver::Register(type); }
};

class BFTagTypeRegistry {
 public:
  // Makes the resolver and the member cache know the built-in types and every record and
  // category class of the game; later calls change nothing.
  static void Init();
};

// The game's record and category classes in registration order (tag_record_classes.cpp).
const std::vector<const BFTagType*>& BFTagRecordClasses();

// ---------------------------------------------------------------------------------------------
// Records

// Base of every table record and category; readers create records through the constructor
// without arguments.
class BFTagRecord {
 public:
  using TagSelf = BFTagRecord;
  static constexpr std::string_view TagFullName = "BFTagRecord";
  static constexpr bool TagHasDeclaration = false;
  static constexpr bool TagIsCategory = false;

  BFTagRecord() = default;
  BFTagRecord(const BFTagRecord&) = default;
  BFTagRecord& operator=(const BFTagRecord&) = default;
  virtual ~BFTagRecord() = default;
  // The record's own class.
  virtual const BFTagType& GetTagType() const;
};

#define BF_TAG_RECORD_COMMON_(Class, BaseClass) \
 public: \
  using TagSelf = Class; \
  using TagBaseClass = BaseClass; \
  static constexpr std::string_view TagFullName = #Class; \
  const BFTagType& GetTagType() const override { return BFTagTypeOf<Class>(); }

// A record class with its serialised class name.
#define BF_TAG_CLASS(Class, BaseClass, SerialName) \
  BF_TAG_RECORD_COMMON_(Class, BaseClass) \
  static constexpr bool TagHasDeclaration = true; \
  static constexpr bool TagIsCategory = false; \
  static constexpr std::string_view TagSerialName = SerialName;

// A category class; its serialised class name is its category name.
#define BF_TAG_CATEGORY(Class, BaseClass, SerialName) \
  BF_TAG_RECORD_COMMON_(Class, BaseClass) \
  static constexpr bool TagHasDeclaration = true; \
  static constexpr bool TagIsCategory = true; \
  static constexpr std::string_view TagSerialName = SerialName;

// A base class without a declaration of its own (it has no member list by itself).
#define BF_TAG_UNDECLARED_CLASS(Class, BaseClass) \
  BF_TAG_RECORD_COMMON_(Class, BaseClass) \
  static constexpr bool TagHasDeclaration = false; \
  static constexpr bool TagIsCategory = false;

// Names an enumeration used as a member, with its value names:
//   BF_TAG_ENUM(BFItemType, {BFItemType::Weapon, "Weapon"}, {BFItemType::Boost, "Boost"})
// Use at global scope.
template <class E>
struct BFTagEnumInfo;
#define BF_TAG_ENUM(Enum, ...) \
  template <> \
  struct BFTagEnumInfo<Enum> { \
    static constexpr std::string_view FullName = #Enum; \
    static std::vector<std::pair<Enum, std::string_view>> Names() { return {__VA_ARGS__}; } \
  };

// ---------------------------------------------------------------------------------------------
// Member types

namespace bftag_detail {
const BFTagType& BuiltinType(std::string_view fullName, BFTagFieldType valueKind, bool plain);
const BFTagType& ListType(const BFTagType& element);
const BFTagType& MapType(const BFTagType& key, const BFTagType& value);
void WarnMismatch(const BFTagMemberInfo& member, const BFTagRecord& record);

template <class T>
struct IsRecordPtr : std::false_type {};
template <class R>
struct IsRecordPtr<std::shared_ptr<R>> : std::is_base_of<BFTagRecord, R> {};

template <class T>
struct Scalar {
  static BFTagValue ToValue(const T& v) { return BFTagValue(T(v)); }
  static bool FromValue(BFTagValue&& v, T& out) {
    if (const T* p = v.Get<T>()) {
      out = *p;
      return true;
    }
    return false;
  }
};
}  // namespace bftag_detail

#define BF_TAG_SCALAR_TRAITS_(CType, Name, Kind, Plain, ...) \
  template <> \
  struct BFTagTraits<CType> : bftag_detail::Scalar<CType> { \
    static constexpr BFTagFieldType DefaultKind = BFTagFieldType::Kind; \
    static const BFTagType& Type() { return bftag_detail::BuiltinType(Name, BFTagFieldType::Kind, Plain); } \
    static bool KindFits(BFTagFieldType k) { \
      for (BFTagFieldType fit : {__VA_ARGS__}) \
        if (fit == k) return true; \
      return false; \
    } \
  };

BF_TAG_SCALAR_TRAITS_(int32_t, "System.Int32", Int, true, BFTagFieldType::Int)
BF_TAG_SCALAR_TRAITS_(int64_t, "System.Int64", Int64, true, BFTagFieldType::Int64)
BF_TAG_SCALAR_TRAITS_(uint32_t, "System.UInt32", UInt, true, BFTagFieldType::UInt, BFTagFieldType::UniqueID,
                      BFTagFieldType::Translation)
BF_TAG_SCALAR_TRAITS_(uint64_t, "System.UInt64", UInt64, true, BFTagFieldType::UInt64)
BF_TAG_SCALAR_TRAITS_(float, "System.Single", Float, true, BFTagFieldType::Float)
BF_TAG_SCALAR_TRAITS_(double, "System.Double", Double, true, BFTagFieldType::Double)
BF_TAG_SCALAR_TRAITS_(bool, "System.Boolean", Bool, true, BFTagFieldType::Bool)
BF_TAG_SCALAR_TRAITS_(std::string, "System.String", String, false, BFTagFieldType::String, BFTagFieldType::Prefab,
                      BFTagFieldType::Sound, BFTagFieldType::Material, BFTagFieldType::Shader, BFTagFieldType::Texture,
                      BFTagFieldType::Sprite, BFTagFieldType::Atlas)
#undef BF_TAG_SCALAR_TRAITS_

namespace bftag_detail {
// The type objects live in unconstrained function templates: a function-local static in a member
// of a constrained partial specialisation gets internal linkage from g++ 12, which would give
// every source file its own copy and break pointer identity across them.
template <class E>
const BFTagType& EnumType() {
  static const BFTagType type = [] {
    BFTagType t;
    t.FullName = std::string(BFTagEnumInfo<E>::FullName);
    t.TypeShape = BFTagType::Shape::Enum;
    t.ValueKind = BFTagFieldType::String;
    for (const auto& [value, name] : BFTagEnumInfo<E>::Names()) {
      t.EnumNames.emplace_back(static_cast<int32_t>(value), std::string(name));
    }
    return t;
  }();
  return type;
}
template <class R>
const BFTagType& RecordType();
}  // namespace bftag_detail

template <class E>
requires std::is_enum_v<E>
struct BFTagTraits<E> {
  static_assert(std::is_same_v<std::underlying_type_t<E>, int32_t>, "table enumerations have a signed 32-bit base");
  static constexpr BFTagFieldType DefaultKind = BFTagFieldType::Enum;
  static const BFTagType& Type() { return bftag_detail::EnumType<E>(); }
  static bool KindFits(BFTagFieldType k) { return k == BFTagFieldType::Enum; }
  static BFTagValue ToValue(const E& v) { return BFTagValue(static_cast<int32_t>(v)); }
  static bool FromValue(BFTagValue&& v, E& out) {
    if (const int32_t* p = v.Get<int32_t>()) {
      out = static_cast<E>(*p);
      return true;
    }
    return false;
  }
};

template <class R>
requires std::is_base_of_v<BFTagRecord, R>
struct BFTagTraits<std::shared_ptr<R>> {
  static constexpr BFTagFieldType DefaultKind = BFTagFieldType::Class;
  static const BFTagType& Type() { return BFTagTypeOf<R>(); }
  static bool KindFits(BFTagFieldType k) { return k == BFTagFieldType::Class; }
  static BFTagValue ToValue(const std::shared_ptr<R>& v) { return BFTagValue(BFTagRecordPtr(v)); }
  static bool FromValue(BFTagValue&& v, std::shared_ptr<R>& out) {
    BFTagRecordPtr* p = v.Get<BFTagRecordPtr>();
    if (p == nullptr) return false;
    if (!*p) {
      out.reset();
      return true;
    }
    auto cast = std::dynamic_pointer_cast<R>(*p);
    if (!cast) return false;
    out = std::move(cast);
    return true;
  }
};

template <class T>
concept BFTagElement = std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, uint32_t> ||
    std::is_same_v<T, uint64_t> || std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
    std::is_same_v<T, std::string>;

template <class E>
struct BFTagTraits<std::vector<E>> {
  static_assert(BFTagElement<E> || bftag_detail::IsRecordPtr<E>::value,
                "list elements are numbers, booleans, texts or records");
  static constexpr BFTagFieldType DefaultKind = BFTagFieldType::List;
  static const BFTagType& Type() { return bftag_detail::ListType(BFTagTypeOf<E>()); }
  static bool KindFits(BFTagFieldType k) { return k == BFTagFieldType::List; }
  static BFTagValue ToValue(const std::vector<E>& v) {
    BFTagValue::List list;
    list.reserve(v.size());
    for (const E& e : v) list.push_back(BFTagTraits<E>::ToValue(e));
    return BFTagValue(std::move(list));
  }
  static bool FromValue(BFTagValue&& v, std::vector<E>& out) {
    BFTagValue::List* list = v.Get<BFTagValue::List>();
    if (list == nullptr) return false;
    std::vector<E> result(list->size());
    for (size_t i = 0; i < list->size(); ++i) {
      if (!BFTagTraits<E>::FromValue(std::move((*list)[i]), result[i])) return false;
    }
    out = std::move(result);
    return true;
  }
};

template <class K, class V>
struct BFTagTraits<BFTagMap<K, V>> {
  static_assert(BFTagElement<K>, "map keys are numbers or texts");
  static constexpr BFTagFieldType DefaultKind = BFTagFieldType::Map;
  static const BFTagType& Type() { return bftag_detail::MapType(BFTagTypeOf<K>(), BFTagTypeOf<V>()); }
  static bool KindFits(BFTagFieldType k) { return k == BFTagFieldType::Map; }
  static BFTagValue ToValue(const BFTagMap<K, V>& v) {
    BFTagValue::Map map;
    map.reserve(v.Size());
    for (const auto& [key, value] : v) {
      map.emplace_back(BFTagTraits<K>::ToValue(key), BFTagTraits<V>::ToValue(value));
    }
    return BFTagValue(std::move(map));
  }
  static bool FromValue(BFTagValue&& v, BFTagMap<K, V>& out) {
    BFTagValue::Map* map = v.Get<BFTagValue::Map>();
    if (map == nullptr) return false;
    BFTagMap<K, V> result;
    for (auto& [key, value] : *map) {
      K k{};
      V val{};
      if (!BFTagTraits<K>::FromValue(std::move(key), k) || !BFTagTraits<V>::FromValue(std::move(value), val) ||
          !result.Add(std::move(k), std::move(val))) {
        return false;
      }
    }
    out = std::move(result);
    return true;
  }
};

// A data member reached through a member pointer.
template <class Owner, class T>
class BFTagFieldMember final : public BFTagMemberInfo {
 public:
  BFTagFieldMember(std::unique_ptr<BFTagFieldAttribute> attribute, std::string memberName, T Owner::*pointer)
      : BFTagMemberInfo(std::move(attribute), BFTagMemberKind::Field, std::move(memberName), &BFTagTypeOf<T>()),
        m_Pointer(pointer) {}

  BFTagValue GetValue(const BFTagRecord& record) const override {
    const Owner* owner = dynamic_cast<const Owner*>(&record);
    if (owner == nullptr) return {};
    return BFTagTraits<T>::ToValue(owner->*m_Pointer);
  }
  bool SetValue(BFTagRecord& record, BFTagValue value) const override {
    Owner* owner = dynamic_cast<Owner*>(&record);
    if (owner == nullptr || !BFTagTraits<T>::FromValue(std::move(value), owner->*m_Pointer)) {
      bftag_detail::WarnMismatch(*this, record);
      return false;
    }
    return true;
  }
  // Direct typed access for code that knows the class.
  T& Ref(Owner& owner) const { return owner.*m_Pointer; }

 private:
  T Owner::*m_Pointer;
};

// Handed to a class's DeclareTagMembers: adds its own members in layout order.
template <class Owner>
class BFTagMembers {
 public:
  explicit BFTagMembers(BFTagClassInfo& info) : m_Info(info) {}

  // A stored member of the kind its type gives.
  template <class T>
  void Field(std::string name, T Owner::*pointer) {
    Field(std::move(name), pointer, BFTagTraits<T>::DefaultKind);
  }
  // A stored member of the given kind; the kind must fit the member's type.
  template <class T>
  void Field(std::string name, T Owner::*pointer, BFTagFieldType kind) {
    if (!BFTagTraits<T>::KindFits(kind)) {
      throw BFTagDeclarationError(std::string(Owner::TagFullName) + "." + name + ": kind " +
                                  std::to_string(static_cast<int>(kind)) + " does not fit the member type");
    }
    std::unique_ptr<BFTagFieldAttribute> attribute;
    const BFTagType* type = &BFTagTypeOf<T>();
    if (kind == BFTagFieldType::List) {
      attribute = std::make_unique<BFTagListAttribute>(type, name);
    } else if (kind == BFTagFieldType::Map) {
      attribute = std::make_unique<BFTagMapAttribute>(type, name);
    } else if (kind == BFTagFieldType::Translation) {
      throw BFTagDeclarationError(std::string(Owner::TagFullName) + "." + name +
                                  ": a translation member names its text member (use Translation)");
    } else {
      attribute = std::make_unique<BFTagFieldAttribute>(kind, type, name);
    }
    Add(std::move(name), std::move(attribute), pointer);
  }
  // A text id whose text is copied into the text member of that serialised name.
  void Translation(std::string name, uint32_t Owner::*pointer, std::string textMemberName) {
    auto attribute =
        std::make_unique<BFTagTranslationAttribute>(&BFTagTypeOf<uint32_t>(), name, std::move(textMemberName));
    Add(std::move(name), std::move(attribute), pointer);
  }
  // A member without a declaration: not stored, but found by name (the text member of a
  // translation member).
  template <class T>
  void Undeclared(std::string name, T Owner::*pointer) {
    Add(std::move(name), nullptr, pointer);
  }

 private:
  template <class T>
  void Add(std::string name, std::unique_ptr<BFTagFieldAttribute> attribute, T Owner::*pointer) {
    m_Info.AddMember(std::make_unique<BFTagFieldMember<Owner, T>>(std::move(attribute), std::move(name), pointer));
  }
  BFTagClassInfo& m_Info;
};

template <class R>
const BFTagType& bftag_detail::RecordType() {
  static const BFTagType type = [] {
    BFTagType t;
    t.FullName = std::string(R::TagFullName);
    t.TypeShape = BFTagType::Shape::Record;
    t.ValueKind = BFTagFieldType::Class;
    if constexpr (!std::is_same_v<R, BFTagRecord>) {
      t.Base = &BFTagTypeOf<typename R::TagBaseClass>();
    }
    if constexpr (!std::is_abstract_v<R>) {
      t.Create = []() -> BFTagRecordPtr { return std::make_shared<R>(); };
    }
    if constexpr (std::is_same_v<R, BFTagRecord>) {
      t.IsInstance = [](const BFTagRecord&) { return true; };
    } else {
      t.IsInstance = [](const BFTagRecord& r) { return dynamic_cast<const R*>(&r) != nullptr; };
    }
    if constexpr (R::TagHasDeclaration) {
      if constexpr (R::TagIsCategory) {
        t.ClassAttribute = std::make_unique<BFTagCategoryAttribute>(&type, std::string(R::TagSerialName));
      } else {
        t.ClassAttribute = std::make_unique<BFTagClassAttribute>(&type, std::string(R::TagSerialName));
      }
    }
    if constexpr (requires { static_cast<void (*)(BFTagMembers<R>&)>(&R::DeclareTagMembers); }) {
      t.DeclareMembers = [](BFTagClassInfo& info) {
        BFTagMembers<R> members(info);
        R::DeclareTagMembers(members);
      };
    }
    return t;
  }();
  return type;
}

template <class R>
requires std::is_base_of_v<BFTagRecord, R>
struct BFTagTraits<R> {
  static_assert(std::is_same_v<typename R::TagSelf, R>,
                "a record class needs BF_TAG_CLASS, BF_TAG_CATEGORY or BF_TAG_UNDECLARED_CLASS");
  static const BFTagType& Type() { return bftag_detail::RecordType<R>(); }
};
