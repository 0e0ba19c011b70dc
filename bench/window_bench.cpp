// Benchmarks of the game's handlers on the real window, each with the repaint it causes, and of
// the window's construction and a full repaint. Runs on Qt's offscreen platform unless told.
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_game.hpp"
#include "frmmm.hpp"
#include "latency.hpp"
#include "layout.hpp"
#include "pixels.hpp"
#include "play.hpp"

namespace quorvel::bench {
namespace {

using qt::Frmmm;

// Counts the paint events of one widget, so a benchmark can wait until its change is on screen.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
  long paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return QObject::eventFilter(watched, event);
  }

 private:
  long paints_ = 0;
};

// A shown window with its first paint done, on a churn clock that the benchmark moves.
class Window {
 public:
  Window() : frmmm_(std::make_unique<Frmmm>(ManualTime::clock())), counter_(frmmm_->board_view()) {
    frmmm_->show();
    until_painted();
  }
  Frmmm& frmmm() { return *frmmm_; }
  long paints() const { return counter_.paints(); }
  const Game& game() const { return frmmm_->game(); }
  // The window's controller, which the set-ups play through as the window's events do.
  screen::BoardController& controller() { return frmmm_->controller(); }

  // Delivers the posted repaint; returns whether the board was painted within a few rounds.
  bool until_painted() {
    const long before = counter_.paints();
    for (int round = 0; round < 4 && counter_.paints() == before; ++round) QCoreApplication::processEvents();
    return counter_.paints() != before;
  }

  // A press and a release of the left button at the middle of a cell, as the player clicks.
  void click_cell(Lane lane, int column) {
    const screen::PixelRect cell = frmmm_->board_view().fit().to_room(screen::to_pixels(screen::cell_rect(lane, column)));
    const QPointF at(cell.x + cell.width / 2, cell.y + cell.height / 2);
    QWidget& view = frmmm_->board_view();
    QMouseEvent press(QEvent::MouseButtonPress, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, view.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &release);
  }
  void click_route_cell(int column) {
    click_cell(game().state().route[static_cast<std::size_t>(column)], column);
  }
  void press(Button which) { frmmm_->button(which).click(); }
  // A key pressed and released on the board, as the keyboard delivers it there.
  void key(int code) {
    QWidget& view = frmmm_->board_view();
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &release);
  }
  screen::CellRef cursor() const { return frmmm_->board_view().cursor().position(); }

  // Back to Idle on a fresh window state is not possible, so each set-up plays the game again.
  void replay_until(int level) {
    if (frmmm_->button(Button::quit).isVisible()) press(Button::quit);
    if (frmmm_->button(Button::newgame).isVisible()) press(Button::newgame);
    play::to_level(controller(), level);
    until_painted();
  }

 private:
  std::unique_ptr<Frmmm> frmmm_;
  PaintCounter counter_;
};

// Turns a missed paint into a counter, so a benchmark that measured nothing on screen shows it.
struct Unpainted {
  long count = 0;
  void note(bool painted) { count += painted ? 0 : 1; }
  void report(benchmark::State& state) const { state.counters["unpainted"] = static_cast<double>(count); }
};

// The window from construction to its first paint, fonts and all (warm: not the first window of
// the process, whose one-time font set-up the whole-process comparison measures).
void BM_Window_construction_to_first_paint(benchmark::State& state) {
  std::unique_ptr<Window> window;
  measure_events(state, [&] { window.reset(); }, [&] { window = std::make_unique<Window>(); });
}
BENCHMARK(BM_Window_construction_to_first_paint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// Everything painted again at level 44: the whole window, board and buttons.
void BM_Full_repaint(benchmark::State& state) {
  Window window;
  window.replay_until(kLastLevel);
  Unpainted unpainted;
  measure_events(state, no_setup, [&] {
    window.frmmm().board_view().update();  // the board covers the whole client area
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Full_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A resize of the window from the board's own size to 1920 x 1080, as full screen makes it, until
// the board is repainted at its new scale: the buttons placed and their fonts set, the board's
// captions laid out anew. Each set-up goes back to the board's own size, painted.
void BM_Resize_to_repainted_board_1920x1080(benchmark::State& state) {
  Window window;
  window.replay_until(kLastLevel);
  Unpainted unpainted;
  measure_events(state, [&] {
    window.frmmm().resize(screen::kWindowWidth, screen::kWindowHeight);
    window.until_painted();
  }, [&] {
    window.frmmm().resize(1920, 1080);
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Resize_to_repainted_board_1920x1080)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// A click along the computer's route at level 44 and its repaint, from column 44 down to 1 and
// round again (every 44th click clears the highlight of all the columns below); at the board's
// own size, and in a 1920 x 1080 window, where the board stands at its full-screen scale.
void click_at_44(benchmark::State& state, QSize size) {
  Window window;
  window.frmmm().resize(size);
  window.replay_until(kLastLevel);
  int column = kLastColumn;
  Unpainted unpainted;
  measure_events(state, [&] { ManualTime::advance(250); }, [&] {
    window.click_route_cell(column);
    unpainted.note(window.until_painted());
    column = column == 1 ? kLastColumn : column - 1;
  });
  unpainted.report(state);
}
void BM_Click_at_44_with_repaint(benchmark::State& state) {
  click_at_44(state, {screen::kWindowWidth, screen::kWindowHeight});
}
BENCHMARK(BM_Click_at_44_with_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond);
void BM_Click_at_44_with_repaint_1920x1080(benchmark::State& state) { click_at_44(state, {1920, 1080}); }
BENCHMARK(BM_Click_at_44_with_repaint_1920x1080)->UseManualTime()->Unit(benchmark::kMicrosecond);

// An arrow key at level 44 and its repaint, the old frame and the new: the cursor walks lane b
// from column 44 toward column 0 with the arrow that leads there on each stretch of the track,
// and Home takes it back.
void BM_Key_arrow_at_44_with_repaint(benchmark::State& state) {
  Window window;
  window.replay_until(kLastLevel);
  window.key(Qt::Key_Home);
  window.until_painted();
  Unpainted unpainted;
  measure_events(state, [&] { ManualTime::advance(250); }, [&] {
    const int column = window.cursor().column;
    const int toward_0 = column == 0 ? Qt::Key_Home : column > 23 ? Qt::Key_Right : column > 19 ? Qt::Key_Up : Qt::Key_Left;
    window.key(toward_0);
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Key_arrow_at_44_with_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A letter key clicking the computer's route at level 44 and its repaint, the cursor moving on
// by itself, from column 44 down to 2 and round again.
void BM_Key_click_at_44_with_repaint(benchmark::State& state) {
  Window window;
  window.replay_until(kLastLevel);
  Unpainted unpainted;
  measure_events(state, [&] {
    ManualTime::advance(250);
    if (window.cursor().column <= 1) {
      window.key(Qt::Key_Home);
      window.until_painted();
    }
  }, [&] {
    const int column = window.cursor().column;
    const Lane lane = window.game().state().route[static_cast<std::size_t>(column)];
    window.key(Qt::Key_A + lane_code(lane));
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Key_click_at_44_with_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// "&Continue" from a completed level 43 and its repaint: every column and sign revealed.
void BM_Continue_to_44_with_repaint(benchmark::State& state) {
  Window window;
  Unpainted unpainted;
  measure_events(state, [&] {
    window.replay_until(43);
    play::click_route(window.controller());
    window.until_painted();
    ManualTime::advance(1000);
  }, [&] {
    window.press(Button::cont);
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Continue_to_44_with_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// The two halves of the figure above: the handler with the repaints it schedules, and then the
// repaint alone.
void BM_Continue_to_44_handler_only(benchmark::State& state) {
  Window window;
  measure_events(state, [&] {
    window.until_painted();
    window.replay_until(43);
    play::click_route(window.controller());
    window.until_painted();
    ManualTime::advance(1000);
  }, [&] { window.press(Button::cont); });
}
BENCHMARK(BM_Continue_to_44_handler_only)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_Continue_to_44_repaint_only(benchmark::State& state) {
  Window window;
  Unpainted unpainted;
  measure_events(state, [&] {
    window.replay_until(43);
    play::click_route(window.controller());
    window.until_painted();
    ManualTime::advance(1000);
    window.press(Button::cont);
  }, [&] { unpainted.note(window.until_painted()); });
  unpainted.report(state);
}
BENCHMARK(BM_Continue_to_44_repaint_only)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// "&Quit" at level 44 and its repaint: the solution overlay over every column.
void BM_Quit_at_44_with_repaint(benchmark::State& state) {
  Window window;
  Unpainted unpainted;
  measure_events(state, [&] {
    window.replay_until(kLastLevel);
    play::click_route(window.controller(), 22);
    window.until_painted();
  }, [&] {
    window.press(Button::quit);
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Quit_at_44_with_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// "&New game" after a game that ended at level 44, and its repaint: the decorative board.
void BM_New_game_after_44_with_repaint(benchmark::State& state) {
  Window window;
  Unpainted unpainted;
  measure_events(state, [&] {
    window.replay_until(kLastLevel);
    play::click_route(window.controller());
    window.until_painted();
    ManualTime::advance(1000);
  }, [&] {
    window.press(Button::newgame);
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_New_game_after_44_with_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// "&Start" from Idle and its repaint: everything above level 1 hidden.
void BM_Start_with_repaint(benchmark::State& state) {
  Window window;
  Unpainted unpainted;
  measure_events(state, [&] {
    if (window.frmmm().button(Button::quit).isVisible()) window.press(Button::quit);
    if (window.frmmm().button(Button::newgame).isVisible()) window.press(Button::newgame);
    window.until_painted();
    ManualTime::advance(1000);
  }, [&] {
    window.press(Button::start);
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Start_with_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

// One second of the countdown at level 44 and its repaint.
void BM_Countdown_tick_with_repaint(benchmark::State& state) {
  Window window;
  window.replay_until(kLastLevel);
  int ticks = 0;
  Unpainted unpainted;
  measure_events(state, [&] {
    if (++ticks == 100) {  // well before the time runs out
      window.replay_until(kLastLevel);
      ticks = 0;
    }
  }, [&] {
    window.controller().countdown_second();
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Countdown_tick_with_repaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

// P at level 44 until the covered board is painted: the notice drawn and the track blanked, the
// whole board repainted in one paint. Each set-up goes on from the pause, untimed.
void BM_Pause_to_covered_board_painted(benchmark::State& state) {
  Window window;
  window.replay_until(kLastLevel);
  Unpainted unpainted;
  measure_events(state, [&] {
    if (window.controller().phase() != Phase::playing) window.replay_until(kLastLevel);
    if (window.controller().paused()) {
      window.controller().pause_key();
      window.until_painted();
    }
  }, [&] {
    window.key(Qt::Key_P);
    unpainted.note(window.until_painted());
  });
  unpainted.report(state);
}
BENCHMARK(BM_Pause_to_covered_board_painted)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Going on from a pause to the first second counted, on the real clock and the window's real
// timer: paused 400 ms into a second, the second is due 600 ms after going on. The figure is how
// late it came past that kept fraction; it must stay within 5 ms.
void BM_Going_on_to_first_second_due(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kIntoTheSecond = std::chrono::milliseconds(400);
  Window window;
  const auto wait_for_second = [&] {
    const int before = window.game().state().timeleft;
    while (window.game().state().timeleft == before) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  };
  const auto wait_for = [](Clock::duration span) {
    const Clock::time_point until = Clock::now() + span;
    while (Clock::now() < until) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  };
  std::vector<double> late_ms;
  for (auto _ : state) {
    window.replay_until(1);
    wait_for_second();
    wait_for(kIntoTheSecond);
    window.controller().pause_key();
    wait_for(std::chrono::milliseconds(300));
    const Clock::time_point going_on = Clock::now();
    window.controller().pause_key();
    wait_for_second();
    const std::chrono::duration<double, std::milli> took = Clock::now() - going_on;
    const double late = took.count() - 600.0;
    late_ms.push_back(late);
    state.SetIterationTime(std::max(late, 0.0) / 1000.0);
  }
  std::sort(late_ms.begin(), late_ms.end());
  state.counters["late_ms_median"] = late_ms[late_ms.size() / 2];
  state.counters["late_ms_min"] = late_ms.front();
  state.counters["late_ms_max"] = late_ms.back();
}
BENCHMARK(BM_Going_on_to_first_second_due)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace quorvel::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
