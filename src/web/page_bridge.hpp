// What the page's script does for the board, one function a call: each is defined in the page's
// module by page_library.js as a call of the host the page gave it (src/web/page/host.js), and
// natively by the tests, which record the calls. Buttons are numbered as kAllButtons, parts as in
// accessible_text.hpp; texts are UTF-8 of the given length.
#pragma once

extern "C" {

void quorvel_page_show_button(int which, int visible);
void quorvel_page_focus_button(int which);
void quorvel_page_focus_board();
void quorvel_page_arm_countdown(double delay_ms);
void quorvel_page_disarm_countdown();
void quorvel_page_focus_cell(int part, const char* name, int length);
void quorvel_page_speak(const char* text, int length);
void quorvel_page_part_shown(int part, int shown);
void quorvel_page_part_renamed(int part, const char* name, int length);

// The canvas, one call a repaint: `rects` holds x, y, width and height of each damaged region, in
// logical pixels; `drawing` what is painted there, in order, as PageDrawing writes it; `texts` the
// captions' texts one after the other, UTF-8 of `text_bytes` bytes.
void quorvel_paint(const double* rects, int rect_count, const double* drawing, int drawing_length, const char* texts,
                   int text_bytes);

}
