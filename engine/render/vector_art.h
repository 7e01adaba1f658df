#pragma once
// Vector art: SVG sources, optionally written as templates, rasterised into ARGB pixels.
// A template names its parameters as ${name}; ${expr} may do arithmetic (+ - * / and
// parentheses) over numbers and numeric parameters, and ${expr|fallback} gives the fallback when
// the expression cannot be worked out (a parameter not given), so one drawing serves every size it is asked for
// ("${w/2}"). Rasterised pictures are kept by source text and size: the same drawing asked for twice (by two atlases,
// or an atlas loaded again) is drawn once per run.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using SvgParams = std::map<std::string, std::string, std::less<>>;

// The source with every ${...} replaced; nothing, with the reason in `error`, when a parameter
// is missing or an expression does not read.
std::optional<std::string> ExpandSvgTemplate(std::string_view svg, const SvgParams& params, std::string* error);

// Why a source is not a picture: empty when it draws shapes. Text in a sprite's source is a
// label standing in for art, and a source without any shape element draws nothing.
std::string SvgDrawingProblem(std::string_view svg);

struct VectorImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> argb;  // straight alpha, row after row
};

// The drawing scaled to width x height (its aspect kept, centred); nullptr with the reason in
// `error` when it cannot be read.
std::shared_ptr<const VectorImage> RasterizeSvg(std::string_view svg, int width, int height, std::string* error);

}  // namespace engine
