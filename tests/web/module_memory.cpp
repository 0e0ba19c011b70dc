// The page's module played to its most memory, under node: the module's own exports (web_main.cpp)
// over the page's board, called as the page calls them, through a whole 44-level game, the soak's
// event mix, keys on the board, colour schemes and every part a screen reader reads. It prints
// how far the heap and the stack reached, for module_memory_check.mjs to hold against the
// product module's memory.
#include <emscripten.h>
#include <emscripten/stack.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <random>
#include <string_view>

#include "accessible_text.hpp"
#include "layout.hpp"
#include "page_module.hpp"
#include "pixels.hpp"
#include "soak_player.hpp"

extern "C" {
void quorvel_create();
void quorvel_start();
void quorvel_repaint_all();
void quorvel_system_colours(int face, int text, int forced, int canvas, int canvas_text, int highlight,
                            int highlight_text);
void quorvel_pointer_down(double x, double y, int touch, double time_ms);
void quorvel_pointer_up(double x, double y);
void quorvel_press(int which);
char* quorvel_text_room();
int quorvel_key(int length);
int quorvel_pause_key();
void quorvel_player_away();
void quorvel_board_keyboard(int has_keyboard);
void quorvel_countdown_fired();
const char* quorvel_part_name(int part);
int quorvel_part_shown(int part);
int quorvel_cursor_part();
}

namespace {

namespace screen = quorvel::screen;
using namespace quorvel;
using reliability::EventKind;
using reliability::PlayerEvent;

// The time the module runs on: only the events move it, so that a run can be replayed.
reliability::PlayerClock player_clock;
double pointer_time_ms = 0;  // the pointer events' time stamps, far enough apart for no double press

const screen::BoardController& controller() { return web::page_board().controller(); }

// The stack below this frame, filled with a mark that the calls beneath wear away: the lowest
// place it is gone from is the deepest the stack went.
constexpr unsigned char kStackMark = 0xA5;
void mark_stack() {
  auto* end = reinterpret_cast<unsigned char*>(emscripten_stack_get_end());
  auto* here = reinterpret_cast<unsigned char*>(emscripten_stack_get_current());
  std::memset(end, kStackMark, static_cast<std::size_t>(here - end) - 256);
}
std::uintptr_t stack_used() {
  const auto* end = reinterpret_cast<const unsigned char*>(emscripten_stack_get_end());
  const auto* p = end;
  while (*p == kStackMark) ++p;
  return emscripten_stack_get_base() - reinterpret_cast<std::uintptr_t>(p);
}

void click(Lane lane, int column) {
  const screen::PixelRect cell = screen::to_pixels(screen::cell_rect(lane, column));
  const double x = cell.x + cell.width / 2, y = cell.y + cell.height / 2;
  pointer_time_ms += 1000;
  quorvel_pointer_down(x, y, 0, pointer_time_ms);
  quorvel_pointer_up(x, y);
}

int button_index(Button button) {
  return static_cast<int>(std::find(kAllButtons.begin(), kAllButtons.end(), button) - kAllButtons.begin());
}

bool key(std::string_view name) {
  std::memcpy(quorvel_text_room(), name.data(), name.size());
  return quorvel_key(static_cast<int>(name.size())) != 0;
}

// Completes the level along the computer's route, as a player clicking it from the last column.
void play_route() {
  const GameState& state = controller().state();
  for (int column = state.level; column >= 0 && controller().phase() == Phase::playing && !controller().paused();
       --column) {
    click(state.route[static_cast<std::size_t>(column)], column);
  }
}

// Everything a screen reader reads of the board now.
void read_every_part() {
  for (int part = 0; part < screen::kPartCount; ++part) {
    (void)quorvel_part_name(part);
    (void)quorvel_part_shown(part);
  }
  (void)quorvel_cursor_part();
}

// An event of the soak's, as the page hands it in.
void deliver(const PlayerEvent& event) {
  player_clock.advance(event.pause);
  switch (event.kind) {
    case EventKind::click: click(event.lane, event.column); break;
    case EventKind::press: quorvel_press(button_index(event.button)); break;
    case EventKind::tick:
      player_clock.advance(event.countdown_time);
      player_clock.advance_countdown(event.countdown_time);
      quorvel_countdown_fired();
      break;
    case EventKind::pause: (void)quorvel_pause_key(); break;
    case EventKind::away: quorvel_player_away(); break;
    case EventKind::bot: play_route(); break;
    default: break;
  }
}

// The keys a player uses on the board, the screen reader's S and T among them.
constexpr std::array<std::string_view, 14> kBoardKeys{"ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "Home",
                                                      "End",       " ",          "Enter",   "a",         "b",
                                                      "c",         "t",          "s",       "Tab"};

void play_whole_game() {
  quorvel_press(button_index(Button::start));
  for (int level = 1; level <= kLastLevel; ++level) {
    read_every_part();
    play_route();
    read_every_part();
    if (level < kLastLevel) quorvel_press(button_index(Button::cont));
  }
  quorvel_press(button_index(Button::newgame));
}

void play_soak(std::uint64_t seed, std::uint64_t events) {
  reliability::SoakPlayer player(seed);
  std::mt19937_64 keys(seed + 1);
  bool vast_target_met = false;
  for (std::uint64_t i = 0; i < events; ++i) {
    const screen::BoardController& board = controller();
    deliver(player.next({board.state(), board.phase(), board.model(), board.game(), player_clock, vast_target_met}));
    if (board.state().target && std::fabs(*board.state().target) >= 1e15) vast_target_met = true;
    if (keys() % 8 == 0) (void)key(kBoardKeys[keys() % kBoardKeys.size()]);
    if (i % 64 == 0) read_every_part();
    if (i % 997 == 0) quorvel_repaint_all();
    if (i % 4999 == 0) quorvel_system_colours(0x202020, 0xffffff, (i / 4999) % 2, 0, 0xffffff, 0x00ffff, 0);
  }
}

}  // namespace

namespace quorvel::web {
PageClocks page_clocks() { return {player_clock.churn(), player_clock.countdown()}; }
}  // namespace quorvel::web

// module_memory [EVENTS [SEED]]: prints {"heap": ..., "stack": ..., "stack_room": ...} in bytes.
int main(int argc, char** argv) {
  const std::uint64_t events = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 200000;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  mark_stack();
  const auto heap_start = reinterpret_cast<std::uintptr_t>(sbrk(0));
  quorvel_create();
  quorvel_start();
  quorvel_board_keyboard(1);
  play_whole_game();
  play_soak(seed, events);
  // The small allocator takes room from the top of the heap and never gives it back: its top is
  // the most the heap held at once.
  const auto heap = reinterpret_cast<std::uintptr_t>(sbrk(0)) - heap_start;
  std::printf("{\"heap\": %lu, \"stack\": %lu, \"stack_room\": %lu, \"events\": %llu, \"seed\": %llu}\n",
              static_cast<unsigned long>(heap), static_cast<unsigned long>(stack_used()),
              static_cast<unsigned long>(emscripten_stack_get_base() - emscripten_stack_get_end()),
              static_cast<unsigned long long>(events), static_cast<unsigned long long>(seed));
  return 0;
}
