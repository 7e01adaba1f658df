/*
 * Turns SVG templates into ARGB pixels in three independent steps. ExpandSvgTemplate fills in the
 * ${...} parts, handing arithmetic to Expression; SvgDrawingProblem screens a source by its
 * element names; RasterizeSvg draws it through SDL_image and keeps the result. None of the three
 * calls another, so a caller expands a template before rasterising it. The only state they leave
 * behind is the raster cache, which is guarded by its own mutex.
 */
#include "engine/render/vector_art.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// A small recursive-descent reader for ${...} arithmetic.
class Expression {
 public:
  // Text and parameters are held by view and reference, so both must outlive the object. m_At only
  // moves forward, so an object is good for one evaluation.
  Expression(std::string_view text, const SvgParams& params) : m_Text(text), m_Params(params) {}

  // Sum stops at the first character it cannot use, so anything left over is an error here: "2 3"
  // yields 2 and then fails on the "3". When Sum itself failed, its more precise error is kept.
  std::optional<double> Evaluate(std::string& error) {
    auto v = Sum(error);
    Skip();
    if (v && m_At != m_Text.size()) {
      error = fmt::format("'{}' does not read as arithmetic", m_Text);
      return std::nullopt;
    }
    return v;
  }

 private:
  void Skip() {
    while (m_At < m_Text.size() && std::isspace(static_cast<unsigned char>(m_Text[m_At]))) ++m_At;
  }
  // Sum, Product and Unary are the precedence levels, loosest first. Folding into v as it goes
  // makes operators group to the left: "8-3-2" is (8-3)-2 = 3.
  std::optional<double> Sum(std::string& error) {
    auto v = Product(error);
    while (v) {
      Skip();
      if (m_At >= m_Text.size() || (m_Text[m_At] != '+' && m_Text[m_At] != '-')) break;
      char op = m_Text[m_At++];
      auto r = Product(error);
      if (!r) return std::nullopt;
      v = op == '+' ? *v + *r : *v - *r;
    }
    return v;
  }
  std::optional<double> Product(std::string& error) {
    auto v = Unary(error);
    while (v) {
      Skip();
      if (m_At >= m_Text.size() || (m_Text[m_At] != '*' && m_Text[m_At] != '/')) break;
      char op = m_Text[m_At++];
      auto r = Unary(error);
      if (!r) return std::nullopt;
      // Refused here so that no infinity or NaN reaches the text of the drawing.
      if (op == '/' && *r == 0) {
        error = fmt::format("'{}' divides by zero", m_Text);
        return std::nullopt;
      }
      v = op == '*' ? *v * *r : *v / *r;
    }
    return v;
  }
  // Reads one operand: a negation, a parenthesised sum, a literal or a parameter. Since Product
  // asks for its right side here too, "2*-3" reads as -6.
  std::optional<double> Unary(std::string& error) {
    Skip();
    if (m_At < m_Text.size() && m_Text[m_At] == '-') {
      ++m_At;
      auto v = Unary(error);
      return v ? std::optional<double>(-*v) : std::nullopt;
    }
    if (m_At < m_Text.size() && m_Text[m_At] == '(') {
      ++m_At;
      auto v = Sum(error);
      Skip();
      // An error from inside the parentheses is kept; the missing bracket is reported only when
      // the inner sum did read.
      if (!v || m_At >= m_Text.size() || m_Text[m_At] != ')') {
        if (v) error = fmt::format("'{}' misses a ')'", m_Text);
        return std::nullopt;
      }
      ++m_At;
      return v;
    }
    std::size_t start = m_At;
    if (m_At < m_Text.size() && (std::isdigit(static_cast<unsigned char>(m_Text[m_At])) || m_Text[m_At] == '.')) {
      // Takes digits and dots greedily and leaves judging to Number, which turns down "1.2.3".
      // Exponents are not collected: "1e3" stops after the 1, and Evaluate rejects the rest.
      while (m_At < m_Text.size() && (std::isdigit(static_cast<unsigned char>(m_Text[m_At])) || m_Text[m_At] == '.'))
        ++m_At;
      return Number(m_Text.substr(start, m_At - start), error);
    }
    while (m_At < m_Text.size() && (std::isalnum(static_cast<unsigned char>(m_Text[m_At])) || m_Text[m_At] == '_'))
      ++m_At;
    if (start == m_At) {
      error = fmt::format("'{}' does not read as arithmetic", m_Text);
      return std::nullopt;
    }
    std::string_view name = m_Text.substr(start, m_At - start);
    auto it = m_Params.find(name);
    if (it == m_Params.end()) {
      error = fmt::format("no parameter '{}'", name);
      return std::nullopt;
    }
    // A parameter's value must be a plain number, as it is not evaluated again: "w/2" as a value
    // fails, while "1e3" passes because strtod reads it whole.
    return Number(it->second, error);
  }
  std::optional<double> Number(std::string_view s, std::string& error) {
    // strtod needs a terminated string, which a view into the template is not.
    std::string text(s);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) {
      error = fmt::format("'{}' is not a number", s);
      return std::nullopt;
    }
    return v;
  }

  std::string_view m_Text;
  const SvgParams& m_Params;
  std::size_t m_At = 0;
};

std::string FormatNumber(double v) {
  if (std::fabs(v - std::round(v)) < 1e-6) return fmt::format("{}", static_cast<long long>(std::llround(v)));
  return fmt::format("{:.3f}", v);
}

struct CacheKey {
  std::size_t hash;
  int width, height;
  bool operator==(const CacheKey&) const = default;
};
struct CacheKeyHash {
  std::size_t operator()(const CacheKey& k) const {
    return k.hash ^ (static_cast<std::size_t>(k.width) << 20) ^ k.height;
  }
};
struct RasterCache {
  // Guards images, which only grows: nothing here removes an entry.
  std::mutex mutex;
  // Keyed by the source's hash and size; the source itself is kept to rule out collisions.
  std::unordered_multimap<CacheKey, std::pair<std::string, std::shared_ptr<const VectorImage>>, CacheKeyHash> images;
};
RasterCache& Cache() {
  static RasterCache cache;
  return cache;
}

}  // namespace

std::optional<std::string> ExpandSvgTemplate(std::string_view svg, const SvgParams& params, std::string* error) {
  std::string out;
  out.reserve(svg.size());
  std::string err;
  for (std::size_t at = 0; at < svg.size();) {
    std::size_t open = svg.find("${", at);
    if (open == std::string_view::npos) {
      out.append(svg.substr(at));
      break;
    }
    out.append(svg.substr(at, open - at));
    // The first '}' ends the placeholder, so placeholders do not nest, not even inside a fallback.
    std::size_t close = svg.find('}', open + 2);
    if (close == std::string_view::npos) {
      if (error) *error = "a '${' is never closed";
      return std::nullopt;
    }
    std::string_view body = svg.substr(open + 2, close - open - 2);
    std::string_view fallback;
    bool hasFallback = false;
    if (auto bar = body.find('|'); bar != std::string_view::npos) {
      fallback = body.substr(bar + 1);
      body = body.substr(0, bar);
      hasFallback = true;
    }
    // An exact name is pasted as it stands, so values that are not numbers, such as colours, work.
    // Anything else goes through Expression: with w = "64", "w/2" becomes "32".
    if (auto it = params.find(body); it != params.end()) {
      out += it->second;
    } else {
      Expression e(body, params);
      auto v = e.Evaluate(err);
      if (v) {
        out += FormatNumber(*v);
      } else if (hasFallback) {
        std::string unused;
        // The fallback is tried as arithmetic first and pasted literally if that fails: "10/2"
        // gives "5", "none" stays "none". Its error is dropped because the literal text is a valid
        // outcome.
        auto f = Expression(fallback, params).Evaluate(unused);
        if (f)
          out += FormatNumber(*f);
        else
          out.append(fallback);
      } else {
        if (error) *error = err;
        return std::nullopt;
      }
    }
    at = close + 1;
  }
  return out;
}

// Text is looked for first, so a source with both text and shapes is still refused.
std::string SvgDrawingProblem(std::string_view svg) {
  if (svg.find("<text") != std::string_view::npos || svg.find("<tspan") != std::string_view::npos)
    return "it writes text where a picture belongs";
  for (const char* shape : {"<path", "<rect", "<circle", "<ellipse", "<polygon", "<polyline", "<line"})
    if (svg.find(shape) != std::string_view::npos) return {};
  return "it has no shape to draw";
}

std::shared_ptr<const VectorImage> RasterizeSvg(std::string_view svg, int width, int height, std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const VectorImage> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (width < 1 || height < 1 || width > 4096 || height > 4096) return fail("the size is out of 1..4096");
  RasterCache& cache = Cache();
  const CacheKey key{std::hash<std::string_view>{}(svg), width, height};
  {
    // Held for the lookup only; drawing runs unlocked, and the lock is taken again to store the
    // picture.
    std::lock_guard lock(cache.mutex);
    auto [from, to] = cache.images.equal_range(key);
    for (auto it = from; it != to; ++it)
      if (it->second.first == svg) return it->second.second;
  }
  // The SVG reader leaks on a document cut short; such a source is refused before it.
  if (svg.find("<svg") == std::string_view::npos || svg.find("</svg>") == std::string_view::npos)
    return fail("the SVG is not a whole <svg> document");
  // The loader reads a NUL-terminated copy.
  std::string text(svg);
  // The stream reads straight from text without copying, so text may be moved into the cache only
  // after the stream is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(text.c_str(), static_cast<int>(text.size()));
  if (!rw) return fail(SDL_GetError());
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!raw) return fail(fmt::format("the SVG does not read: {}", IMG_GetError()));
  // Fixes the layout at one 32-bit value per pixel, which the copy below relies on.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
  if (!s) return fail(SDL_GetError());
  auto image = std::make_shared<VectorImage>();
  image->width = width;
  image->height = height;
  // Zero is fully transparent, so whatever the drawing does not cover stays clear.
  image->argb.assign(static_cast<std::size_t>(width) * height, 0);
  // A drawing whose aspect differs from the size asked for sits in its middle.
  const int ox = (width - s->w) / 2, oy = (height - s->h) / 2;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    // With a 100x50 surface in a 100x100 picture, oy is 25 and rows 0..49 land on 25..74. A
    // surface larger than asked gives a negative offset and is cropped here.
    if (y + oy < 0 || y + oy >= height) continue;
    // Rows are found by pitch, in bytes, since a surface row may be padded beyond its width.
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (x + ox >= 0 && x + ox < width) image->argb[static_cast<std::size_t>(y + oy) * width + x + ox] = row[x];
  }
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  std::lock_guard lock(cache.mutex);
  cache.images.emplace(key, std::make_pair(std::move(text), image));
  return image;
}

}  // namespace engine
