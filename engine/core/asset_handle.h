#pragma once
// Opaque references to engine resources that tuning data and components keep: the resource
// path of the asset, resolved by the resource manager when it is used. Empty means none.
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <typename Tag>
class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(std::string path) : m_Path(std::move(path)) {}

  const std::string& Path() const { return m_Path; }
  bool IsNone() const { return m_Path.empty(); }
  explicit operator bool() const { return !m_Path.empty(); }

  bool operator==(const AssetHandle&) const = default;

 private:
  std::string m_Path;
};

struct MaterialTag {};
struct FontTag {};

using MaterialHandle = AssetHandle<MaterialTag>;
using FontHandle = AssetHandle<FontTag>;

}  // namespace engine
