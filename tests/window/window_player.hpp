// A player at the real window: mouse clicks and key presses through QTest, as a person gives them.
#pragma once

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <QPoint>
#include <memory>

#include "frmmm.hpp"

namespace quorvel::qt::testing {

// A window shown and active, whose levels do not depend on the time a test takes (the churn
// clock is frozen) and whose countdown counts the seconds of `now_ms`, by default a clock that
// stands still; null when it did not become active.
std::unique_ptr<Frmmm> open_active_window(screen::MonotonicClock now_ms = [] { return 0.0; });

// Tmr2 fires now, as it does once the second it was armed for is due.
void fire_countdown_timer(Frmmm& window);

// The middle of a playable cell's place, in the board's logical pixels.
QPoint cell_centre(Lane lane, int column);
// The same on the window as the board is fitted to it now, in the view's logical pixels.
QPoint cell_centre(const Frmmm& window, Lane lane, int column);

// A left click with the mouse on a cell's place at the board's scale, on whatever lies uppermost
// there.
void click_cell(Frmmm& window, Lane lane, int column);

// A left click on a button, whether it is shown or not (a hidden one takes none).
void click_button(Frmmm& window, Button which);

// Alt with a letter, as the keyboard delivers it to the window; returns once any button it
// pressed has been clicked.
void press_access_key(Frmmm& window, char letter);

// A key, delivered to whatever has the keyboard focus in the window (the window itself when
// nothing has).
void press_key(Frmmm& window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Clicks the computer's route from column `level` down to 0, or down to `last_column`.
void click_route(Frmmm& window, int last_column = 0);

// Plays from the decorative board up to `level`, completing each level on the way; the level
// reached is being played, not yet completed. Returns whether it got there.
bool play_to_level(Frmmm& window, int level);

// What the window shows, one pixel per logical pixel times the pixel ratio.
QImage grab_image(Frmmm& window);

// The colour shown at a logical pixel of a grabbed image.
QRgb pixel_at(const QImage& image, QPoint logical);

// Whether the window shows the paused level's covered track: the middle of the first column's
// cell of lane b is a blank block, not a digit on its face.
bool track_covered(Frmmm& window);

// Gathers the region of every paint event of a widget it filters, as the screen gets them, and
// counts the paints.
struct PaintRecorder : QObject {
  QRegion painted;
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    painted += static_cast<QPaintEvent*>(event)->region();
    ++paints;
    return false;
  }
};

}  // namespace quorvel::qt::testing
