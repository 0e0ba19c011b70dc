// The colours a front end's system gives the board, and the colours the board is drawn in so every
// caption stays legible on its background, whatever scheme the desktop or the browser is in.
#pragma once

#include <optional>

#include "colour.hpp"

namespace quorvel::screen {

// Legible text wants this contrast ratio against its background, as WCAG measures it.
inline constexpr double kLegibleContrast = 4.5;

// The colours of a high-contrast mode that overrides every page's own (the browser's forced
// colours), each an explicit colour.
struct ForcedColours {
  Colour canvas;          // the window behind everything
  Colour canvas_text;     // text and lines on it
  Colour highlight;       // what a selection stands on
  Colour highlight_text;  // text on a selection
  bool operator==(const ForcedColours&) const = default;
};

// The system colours a front end resolves the board's two codes to, as explicit colours, and the
// forced colours while a high-contrast mode overrides the board's own.
struct SystemColours {
  Colour button_face = rgb(0xEF, 0xEF, 0xEF);  // the desktop's default light face
  Colour button_text = rgb(0, 0, 0);
  std::optional<ForcedColours> forced;
  bool operator==(const SystemColours&) const = default;
};

// The explicit colour a board colour code shows as: the system's button face and text for their
// codes (any other system code is the window behind, which is the face too), an explicit colour
// as it is.
Colour resolved(Colour code, const SystemColours& system);

// The WCAG contrast ratio of two explicit colours, from 1 (the same) to 21 (black and white).
double contrast_ratio(Colour first, Colour second);

// What the board is drawn in, given the colours the rules set. Each returns a colour code the
// front end resolves as ever: the code it was given wherever that is legible, so a light scheme
// draws exactly what the rules set.
//
// A caption of `text` on `back`: where the two resolve to less than the legible contrast, the
// most legible of the text, black and white. The computer's pure red route keeps its red: it is
// told by its colour, not read against it. Under forced colours a selection's text is the
// highlight's, the route's the highlight, and every other caption the canvas's text.
Colour drawn_text(Colour text, Colour back, const SystemColours& system);
// A filled rectangle: as set, or under forced colours the window's black is the canvas, a
// selection's pure green the highlight, a system colour itself, and anything else (the cursor's
// frame, the covered track's blocks) the canvas's text.
Colour drawn_fill(Colour fill, const SystemColours& system);
// A line: as set, or under forced colours the canvas's text.
Colour drawn_line(Colour line, const SystemColours& system);

}  // namespace quorvel::screen
