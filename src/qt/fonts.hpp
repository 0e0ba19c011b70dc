// The layout's fonts and colours as Qt paints them, with faces that stand in for missing ones.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <thread>

#include "colour.hpp"
#include "legible_colour.hpp"
#include "painter.hpp"

namespace quorvel::qt {

// The font of a role. Sizes are set in pixels (the points at 96 pixels per inch), so captions
// keep their proportions to the twip geometry whatever logical dpi the screen reports.
QFont font_for(screen::FontRole role);

// Starts looking for the installed faces on a thread of its own, joined when the returned thread
// goes. The font database's first reading (fontconfig's set-up, then every installed font) takes
// milliseconds that building the window can spend meanwhile, as long as the window's first use
// of a font comes late; that use then waits for the faces if they are not found yet. Only once
// the application exists.
std::jthread find_faces_ahead();

// How far a caption in a role's font is drawn above its label's top, so that its baseline lies
// where Arial's would. A stand-in with Arial's widths may give its text a taller ascent (Nimbus
// Sans counts its accented capitals'), which would set the text pixels lower and cut it off at
// the label's bottom. In whole pixels, so a face within half a pixel of Arial's ascent (Liberation
// Sans, DejaVu Sans) is drawn where it always was. The heavy face is left where its face puts it.
qreal baseline_lift(screen::FontRole role, const QFont& font);

// What a colour code paints: a system colour resolves through the palette, an explicit
// 0x00BBGGRR colour is taken as it is.
QColor resolve_colour(Colour colour, const QPalette& palette);

// The button face and text a palette resolves the board's system colours to.
screen::SystemColours system_colours(const QPalette& palette);

}  // namespace quorvel::qt
