/*
 * Keeps one shared font object per path and counts typeface changes.
 */
#include "engine/ui/ui_font.h"

#include "engine/core/singleton_registry.h"

#include <map>

namespace engine {

namespace {
struct FontObjects {
  std::map<std::string, std::shared_ptr<UIFont>, std::less<>> byPath;
};
}  // namespace

void UIFont::SetTypeface(std::string typeface) {
  if (typeface == m_Typeface) return;
  m_Typeface = std::move(typeface);
  ++m_Version;
}

// A new path gets a font with an empty typeface, not null. The map's own share keeps it alive
// after callers let go.
std::shared_ptr<UIFont> UIFont::Load(std::string_view path) {
  auto& fonts = SingletonRegistry::Get().Slot<FontObjects>().byPath;
  auto it = fonts.find(path);
  if (it == fonts.end()) it = fonts.emplace(std::string(path), std::make_shared<UIFont>()).first;
  return it->second;
}

}  // namespace engine
