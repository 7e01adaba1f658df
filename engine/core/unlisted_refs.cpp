/*
 * Finds leftover references by comparing counts taken before and after a copy. The constructor
 * records a count for each object that would be copied, and Report looks for counts that grew,
 * then clones the components one at a time to see which raises them again. The records are raw
 * pointers, so the original tree must stay alive between the two calls.
 */
#include "engine/core/unlisted_refs.h"

#include "engine/core/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine::detail {
namespace {
// Less the object's own share and the one Life() hands back.
long RefCount(const Object& o) { return o.Life().use_count() - 2; }

// The objects that Instantiate copies: the live ones of the tree, with their live components.
template <typename F>
void ForEachCopied(const GameObject& o, F&& f) {
  // A destroyed object hides its whole subtree from the walk.
  if (o.IsDestroyed()) return;
  f(o);
  for (std::size_t i = 0; i < o.ComponentCount(); ++i)
    if (const Component* c = o.ComponentAt(i); !c->IsDestroyed()) f(*c);
  for (std::size_t i = 0; i < o.ChildCount(); ++i) ForEachCopied(*o.ChildAt(i), f);
}

std::string TypeName(const Object& o) {
  const char* mangled = typeid(o).name();
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}
}  // namespace

UnlistedRefCheck::UnlistedRefCheck(const GameObject& original) {
  ForEachCopied(original, [this](const Object& o) { m_Counts.emplace_back(&o, RefCount(o)); });
}

void UnlistedRefCheck::Report(const GameObject& original, const ObjectRemap& remap) const {
  std::vector<std::pair<const Object*, long>> grown;
  for (auto& [o, before] : m_Counts)
    if (RefCount(*o) > before) grown.emplace_back(o, RefCount(*o));
  if (grown.empty()) return;
  // Which component holds them: a fresh copy of each one, remapped the same way, shows it.
  bool named = false;
  ForEachCopied(original, [&](const Object& o) {
    auto* component = dynamic_cast<const Component*>(&o);
    if (!component) return;
    // The baseline is read again before each clone: a count of 3 that reads 4 after cloning and
    // remapping means this component's copy holds one. The probe dies at the end of the step,
    // taking its references with it.
    for (auto& [target, count] : grown) count = RefCount(*target);
    std::unique_ptr<Component> probe = component->Clone();
    if (!probe) return;
    ListedRefs::RemapAll(*probe, remap);
    for (auto& [target, count] : grown) {
      if (RefCount(*target) <= count) continue;
      LogError(
          "Instantiate '{}': the copy of {} on '{}' still refers to '{}' ({}) of the original; that Ref is "
          "missing from the component's VELMIRA_REFS list",
          original.Name(), TypeName(*component), component->GetName(), target->GetName(), TypeName(*target));
      named = true;
    }
  });
  // No single clone reproduced the growth, so the targets are reported without a holder.
  if (!named)
    for (auto& [target, count] : grown)
      LogError("Instantiate '{}': the copy still refers to '{}' ({}) of the original", original.Name(),
               target->GetName(), TypeName(*target));
}

}  // namespace engine::detail
