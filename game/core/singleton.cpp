/*
 * Turns a type's runtime information into readable class names, first with namespaces and then
 * without.
 */
#include "game/core/singleton.h"

#include <cxxabi.h>

#include <cstdlib>

namespace bf_singleton_detail {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : type.name();
  // The demangler's buffer comes from malloc, so it is freed here after being copied; after a
  // failure it is null, which free accepts.
  std::free(demangled);
  return name;
}

std::string ShortTypeName(std::string_view fullName) {
  // The last "::" outside template arguments ends the namespaces.
  int depth = 0;
  // Stays 0 without a namespace. "ns::Foo<a::B>" sets it to 4, and the inner "::" at depth 1 is
  // skipped, giving "Foo<a::B>".
  std::size_t start = 0;
  for (std::size_t i = 0; i < fullName.size(); ++i) {
    char c = fullName[i];
    if (c == '<' || c == '(') {
      ++depth;
    } else if (c == '>' || c == ')') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return std::string(fullName.substr(start));
}

}  // namespace bf_singleton_detail
