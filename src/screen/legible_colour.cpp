// Contrast by WCAG's relative luminance, and the colours each caption, fill and line is drawn in.
#include "legible_colour.hpp"

#include <algorithm>
#include <cmath>

#include "element_table.hpp"

namespace quorvel::screen {
namespace {

// An sRGB channel, 0 to 255, as linear light.
double linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Colour colour) {
  return 0.2126 * linear(red_of(colour)) + 0.7152 * linear(green_of(colour)) + 0.0722 * linear(blue_of(colour));
}

// The forced colour standing for a caption's own: the route's red and every fixed colour have
// none of their own in a high-contrast mode.
Colour forced_text(Colour text, Colour back, const ForcedColours& forced) {
  if (shows_selected(back)) return forced.highlight_text;
  if (text == kPureRed && is_system_colour(back)) return forced.highlight;  // the route on a cell
  if (is_system_colour(text)) return text;
  return forced.canvas_text;
}

// The first of the text, black and white that reads best on the background.
Colour most_legible(Colour text, Colour back, const SystemColours& system) {
  const Colour drawn_back = resolved(back, system);
  Colour best = text;
  double best_ratio = contrast_ratio(resolved(text, system), drawn_back);
  for (const Colour candidate : {kBlack, kWhite}) {
    const double ratio = contrast_ratio(candidate, drawn_back);
    if (ratio > best_ratio) {
      best = candidate;
      best_ratio = ratio;
    }
  }
  return best;
}

}  // namespace

Colour resolved(Colour code, const SystemColours& system) {
  if (code == kButtonText) return system.button_text;
  if (is_system_colour(code)) return system.button_face;
  return code;
}

double contrast_ratio(Colour first, Colour second) {
  const double a = luminance(first), b = luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Colour drawn_fill(Colour fill, const SystemColours& system) {
  if (!system.forced || is_system_colour(fill)) return fill;
  if (fill == kBlack) return system.forced->canvas;
  if (shows_selected(fill)) return system.forced->highlight;
  return system.forced->canvas_text;
}

Colour drawn_line(Colour line, const SystemColours& system) {
  return system.forced ? system.forced->canvas_text : line;
}

Colour drawn_text(Colour text, Colour back, const SystemColours& system) {
  if (!system.forced && text == kPureRed) return text;
  const Colour chosen = system.forced ? forced_text(text, back, *system.forced) : text;
  const Colour drawn_back = drawn_fill(back, system);
  if (contrast_ratio(resolved(chosen, system), resolved(drawn_back, system)) >= kLegibleContrast) return chosen;
  return most_legible(chosen, drawn_back, system);
}

}  // namespace quorvel::screen
