// What the page's script does for the board, one function a call: each is defined in the page's
// module as a call of the `page` or `painter` object of the script that created it (web_main.cpp),
// and natively by the tests, which record the calls. Buttons are numbered as kAllButtons, parts
// as in accessible_text.hpp; texts are UTF-8 of the given length.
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
void quorvel_page_part_selected(int part, int selected);

// The canvas: `rects` holds x, y, width and height of each damaged region, in logical pixels;
// colours are 0xRRGGBB.
void quorvel_paint_begin(const double* rects, int count);
void quorvel_paint_end();
void quorvel_paint_fill_rect(double x, double y, double width, double height, unsigned colour);
void quorvel_paint_draw_text(double x, double y, double width, double height, const char* text, int length, int font,
                             unsigned colour, int align);
void quorvel_paint_draw_line(double x1, double y1, double x2, double y2, unsigned colour);

}
