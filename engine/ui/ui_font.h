#pragma once
// Font objects: a font that many labels share by resource path, whose typeface can be swapped
// at run time (a language whose script the old one lacks). Every label using the object draws
// with the new typeface from its next frame; no label needs touching.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class UIFont {
 public:
  explicit UIFont(std::string typeface = {}) : m_Typeface(std::move(typeface)) {}
  // A face name or font file as the text renderer takes it; "" is its default face.
  const std::string& Typeface() const { return m_Typeface; }
  void SetTypeface(std::string typeface);
  // Raised by every change of the typeface.
  std::uint32_t Version() const { return m_Version; }

  // The font object of a path, made on first use and kept while the engine lives.
  static std::shared_ptr<UIFont> Load(std::string_view path);

 private:
  std::string m_Typeface;
  std::uint32_t m_Version = 0;
};

}  // namespace engine
