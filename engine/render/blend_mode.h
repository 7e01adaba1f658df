#pragma once
// How a drawn pixel meets what is under it: straight-alpha "over", or added light (its colour
// times its alpha added, destination alpha kept), which glows, sparks and flashes want.
namespace engine {

enum class BlendMode { Alpha, Additive };

}  // namespace engine
