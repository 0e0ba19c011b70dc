// The board's fit as a module of its own for the page: the window's rule, compiled into a few
// hundred bytes that the page compiles at once, before the game's module has come.
#include <emscripten/emscripten.h>

#include "fit.hpp"

namespace {

quorvel::screen::BoardFit fit(double x, double y, double width, double height, double pixel_ratio) {
  return quorvel::screen::fit_board({x, y, width, height}, pixel_ratio);
}

}  // namespace

// The room (x, y, width, height) in CSS pixels at the device pixel ratio; each gives one figure of
// the fit: the scale, and the board's left and top edges.
extern "C" {
EMSCRIPTEN_KEEPALIVE double quorvel_fit_scale(double x, double y, double w, double h, double ratio) {
  return fit(x, y, w, h, ratio).scale;
}
EMSCRIPTEN_KEEPALIVE double quorvel_fit_left(double x, double y, double w, double h, double ratio) {
  return fit(x, y, w, h, ratio).offset.x;
}
EMSCRIPTEN_KEEPALIVE double quorvel_fit_top(double x, double y, double w, double h, double ratio) {
  return fit(x, y, w, h, ratio).offset.y;
}
}
