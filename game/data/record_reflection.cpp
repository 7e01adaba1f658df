/*
 * Builds and keeps the descriptions by which table code finds record classes and their members.
 * Type objects are compared by address, so each list, map or built-in type is made once per name
 * and kept. The resolver maps names to types, while the member cache maps record classes to member
 * lists built on first request. Building a list registers the class and asks the cache for the
 * classes held in its lists and maps, so one request can build several. Init fills both at
 * start-up, built-in types first.
 */
#include "game/data/record_reflection.h"

#include <deque>

#include "engine/core/log.h"

bool BFTagIsTextKind(BFTagFieldType kind) {
  switch (kind) {
    case BFTagFieldType::String:
    case BFTagFieldType::Prefab:
    case BFTagFieldType::Sound:
    case BFTagFieldType::Material:
    case BFTagFieldType::Shader:
    case BFTagFieldType::Texture:
    case BFTagFieldType::Sprite:
    case BFTagFieldType::Atlas:
      return true;
    default:
      return false;
  }
}

bool BFTagType::IsBaseOf(const BFTagType& other) const {
  // Walks from the other class up its base chain and compares addresses, which works because a
  // type has a single object.
  for (const BFTagType* t = &other; t != nullptr; t = t->Base) {
    if (t == this) return true;
  }
  return false;
}

const std::string& BFTagFieldAttribute::TypeName() const {
  // The function returns a reference, so the empty name needs an object that outlives the call.
  static const std::string none;
  return MemberType ? MemberType->FullName : none;
}

const BFTagType& BFTagRecord::GetTagType() const { return BFTagTypeOf<BFTagRecord>(); }

// ---------------------------------------------------------------------------------------------

namespace bftag_detail {

namespace {
// Types made at run time (built-ins, lists, maps) live here for the process; their addresses are
// the identity the declarations and the resolver hold.
struct TypeStore {
  // A deque leaves existing elements in place when it grows at the end. A vector would move them
  // and break the addresses held in ByName and in ElementType, KeyType and ValueType.
  std::deque<BFTagType> Types;
  std::unordered_map<std::string, const BFTagType*> ByName;

  const BFTagType* Find(const std::string& name) const {
    auto it = ByName.find(name);
    return it == ByName.end() ? nullptr : it->second;
  }
  const BFTagType& Keep(BFTagType type) {
    Types.push_back(std::move(type));
    const BFTagType& kept = Types.back();
    ByName.emplace(kept.FullName, &kept);
    return kept;
  }
};
TypeStore& Store() {
  static TypeStore store;
  return store;
}
}  // namespace

const BFTagType& BuiltinType(std::string_view fullName, BFTagFieldType valueKind, bool plain) {
  std::string name(fullName);
  // The name alone decides: a later call with another kind or plain flag still gets the type made
  // first.
  if (const BFTagType* found = Store().Find(name)) return *found;
  BFTagType t;
  t.FullName = std::move(name);
  t.TypeShape = BFTagType::Shape::Value;
  t.ValueKind = valueKind;
  t.IsPlainValue = plain;
  return Store().Keep(std::move(t));
}

const BFTagType& ListType(const BFTagType& element) {
  // The name is built from the element's, so a list of uint32_t is
  // "System.Collections.Generic.List`1[System.UInt32]" at each request and finds the same object
  // again.
  std::string name = "System.Collections.Generic.List`1[" + element.FullName + "]";
  if (const BFTagType* found = Store().Find(name)) return *found;
  BFTagType t;
  t.FullName = std::move(name);
  t.TypeShape = BFTagType::Shape::List;
  t.ElementType = &element;
  return Store().Keep(std::move(t));
}

const BFTagType& MapType(const BFTagType& key, const BFTagType& value) {
  std::string name = "System.Collections.Generic.Dictionary`2[" + key.FullName + "," + value.FullName + "]";
  if (const BFTagType* found = Store().Find(name)) return *found;
  BFTagType t;
  t.FullName = std::move(name);
  t.TypeShape = BFTagType::Shape::Map;
  t.KeyType = &key;
  t.ValueType = &value;
  return Store().Keep(std::move(t));
}

void WarnMismatch(const BFTagMemberInfo& member, const BFTagRecord& record) {
  engine::LogWarning("table member {}.{}: value does not fit, member kept", record.GetTagType().FullName,
                     member.SerialName());
}

}  // namespace bftag_detail

// ---------------------------------------------------------------------------------------------

BFTagValue BFTagMemberInfo::GetValue(const BFTagRecord& /*record*/) const { return {}; }

bool BFTagMemberInfo::SetValue(BFTagRecord& /*record*/, BFTagValue /*value*/) const { return false; }

// A class info carries no attribute, so its SerialName falls back to the full class name passed
// here as the member name.
BFTagClassInfo::BFTagClassInfo(const BFTagType& type)
    : BFTagMemberInfo(nullptr, BFTagMemberKind::None, type.FullName, &type), m_Type(&type) {}

bool BFTagClassInfo::Build() {
  const BFTagClassAttribute* found = nullptr;
  // A category declaration anywhere up the chain wins over a nearer class declaration. A class
  // declared with BF_TAG_CLASS whose base is a category therefore takes the base's attribute; only
  // without a category does the second loop take the nearest declaration.
  for (const BFTagType* t = m_Type; t != nullptr && found == nullptr; t = t->Base) {
    if (t->ClassAttribute && t->ClassAttribute->Kind == BFTagFieldType::Category) found = t->ClassAttribute.get();
  }
  for (const BFTagType* t = m_Type; t != nullptr && found == nullptr; t = t->Base) {
    if (t->ClassAttribute) found = t->ClassAttribute.get();
  }
  if (found == nullptr) return false;
  // A declared class whose member list exists can be named by files.
  BFTagTypeResolver::Register(*found->MemberType);
  m_ClassAttribute = found;
  // Starting from empty lets Build run again; leftover names would make AddMember throw.
  m_Members.clear();
  m_Index.clear();
  // Own members first, then those of each base up the chain.
  for (const BFTagType* t = m_Type; t != nullptr; t = t->Base) {
    // DeclareMembers is null for a class that merely inherits DeclareTagMembers, because the
    // inherited function takes the base's BFTagMembers. The base's members are thus added once,
    // when the walk reaches the base.
    if (t->DeclareMembers != nullptr) t->DeclareMembers(*this);
  }
  return true;
}

void BFTagClassInfo::AddMember(std::unique_ptr<BFTagMemberInfo> member) {
  const std::string& name = member->SerialName();
  // One index serves the whole chain, so a derived member also clashes with a base member of the
  // same name. Undeclared members take up a name as well.
  if (m_Index.count(name) != 0) {
    throw BFTagDeclarationError(m_Type->FullName + ": two members are stored as \"" + name + "\"");
  }
  // Lists and maps make their types known to the resolver, and the member lists of the types
  // they hold are built alongside.
  if (const auto* list = dynamic_cast<const BFTagListAttribute*>(member->Attribute())) {
    BFTagTypeResolver::Register(*list->MemberType);
    // The result is not needed. It is null for plain elements, and also for a class that is still
    // being built.
    BFTagMemberCache::Instance().GetClassInfo(list->ElementType);
  } else if (const auto* map = dynamic_cast<const BFTagMapAttribute*>(member->Attribute())) {
    BFTagTypeResolver::Register(*map->MemberType);
    BFTagMemberCache::Instance().GetClassInfo(map->KeyType);
    BFTagMemberCache::Instance().GetClassInfo(map->ValueType);
  }
  // The size before the push is the new member's position: 0 for the first, 1 for the second.
  m_Index.emplace(name, m_Members.size());
  m_Members.push_back(std::move(member));
}

const BFTagMemberInfo* BFTagClassInfo::GetMember(std::string_view serialName) const {
  auto it = m_Index.find(std::string(serialName));
  return it == m_Index.end() ? nullptr : m_Members[it->second].get();
}

bool BFTagClassInfo::CollectTranslationMembers(std::vector<const BFTagMemberInfo*>& list) const {
  for (const auto& member : m_Members) {
    if (member->Attribute() && member->Attribute()->Kind == BFTagFieldType::Translation) {
      list.push_back(member.get());
    }
  }
  return !list.empty();
}

// ---------------------------------------------------------------------------------------------

BFTagMemberCache& BFTagMemberCache::Instance() {
  static BFTagMemberCache cache;
  return cache;
}

const BFTagClassInfo* BFTagMemberCache::GetClassInfo(const BFTagType* type) {
  if (type == nullptr || !type->IsRecordType()) return nullptr;
  auto it = m_Infos.find(type->FullName);
  if (it != m_Infos.end()) return it->second.get();
  // A class that holds a list of itself asks for its own list while it is being built.
  if (m_Building.count(type) != 0) return nullptr;
  auto info = std::make_unique<BFTagClassInfo>(*type);
  // The mark must be set before Build, which can come back here through AddMember; without it a
  // class holding a list of itself would recurse without end.
  m_Building.insert(type);
  bool built = false;
  try {
    built = info->Build();
  } catch (...) {
    // A mark left behind after a failed build would make later requests return null instead of
    // trying again and reporting the error.
    m_Building.erase(type);
    throw;
  }
  m_Building.erase(type);
  if (!built) return nullptr;
  // Nested builds may have added entries since the lookup above, so the old iterator is not
  // reused. The infos sit behind unique_ptr, so pointers already handed out survive a rehash of
  // the map.
  return m_Infos.emplace(type->FullName, std::move(info)).first->second.get();
}

void BFTagMemberCache::Reset() {
  // Destroys the infos, so pointers from earlier GetClassInfo calls must not be used any more.
  m_Infos.clear();
  m_Building.clear();
}

namespace {
std::unordered_map<std::string, const BFTagType*>& ResolverMap() {
  static std::unordered_map<std::string, const BFTagType*> map;
  return map;
}
}  // namespace

bool BFTagTypeResolver::Register(const BFTagType& type) { return ResolverMap().emplace(type.FullName, &type).second; }

const BFTagType* BFTagTypeResolver::Resolve(std::string_view fullName) {
  auto it = ResolverMap().find(std::string(fullName));
  return it == ResolverMap().end() ? nullptr : it->second;
}

void BFTagTypeResolver::Reset() { ResolverMap().clear(); }

namespace {
void RegisterBuiltinValueTypes() {
  BFTagTypeResolver::Register<float>();
  BFTagTypeResolver::Register<int32_t>();
  // The 16-bit integers have no BFTagTraits, so their types are made directly by name, with the
  // text kind and not as plain values.
  BFTagTypeResolver::Register(bftag_detail::BuiltinType("System.Int16", BFTagFieldType::String, false));
  BFTagTypeResolver::Register<int64_t>();
  BFTagTypeResolver::Register<uint32_t>();
  BFTagTypeResolver::Register(bftag_detail::BuiltinType("System.UInt16", BFTagFieldType::String, false));
  BFTagTypeResolver::Register<uint64_t>();
  BFTagTypeResolver::Register<double>();
  BFTagTypeResolver::Register<std::string>();
  BFTagTypeResolver::Register<bool>();
}
}  // namespace

void BFTagTypeCatalog::RegisterBuiltins(const std::function<void()>& continuation) {
  RegisterBuiltinValueTypes();
  // The list of texts and the map from unsigned id to text are known without any class naming them.
  BFTagTypeResolver::Register<std::vector<std::string>>();
  BFTagTypeResolver::Register<BFTagMap<uint32_t, std::string>>();
  // Runs last, so the continuation can count on the built-in types being registered. Calling an
  // empty std::function would throw, hence the test.
  if (continuation) continuation();
}

void BFTagTypeRegistry::Init() {
  BFTagTypeCatalog::RegisterBuiltins([] {
    // These types are already registered by now; Register keeps the first entry, so the repeat
    // changes nothing.
    RegisterBuiltinValueTypes();
    for (const BFTagType* type : BFTagRecordClasses()) BFTagTypeResolver::Register(*type);
    // Building every list here brings declaration errors out at start-up: a BFTagDeclarationError
    // leaves Init, with the names from the loop above already registered.
    for (const BFTagType* type : BFTagRecordClasses()) BFTagMemberCache::Instance().GetClassInfo(type);
  });
}
