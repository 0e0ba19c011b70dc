// Writes a picture of each display state of the real window: quorvel_screenshots [folder]
// [--room WIDTHxHEIGHT]. Pictures taken at a pixel ratio other than 1 (QT_SCALE_FACTOR=2) get an
// "@2x"-style suffix; with a room, the window takes that size and the picture is of the board as
// fitted into it, named after the board's scale. quorvel_screenshots --differences prints, as
// JSON, where the browser's page draws otherwise on purpose, for the test that compares the two
// front ends' pictures.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <Qt>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "element_table.hpp"
#include "fit.hpp"
#include "pixels.hpp"
#include "window_player.hpp"

namespace {

using quorvel::Button;
using quorvel::qt::Frmmm;
namespace player = quorvel::qt::testing;

struct Shooter {
  QDir folder;
  QString suffix;
  QSize room;  // empty: the window as it opens

  bool shoot(Frmmm& window, const char* name) const {
    const QString path = folder.filePath(QString::fromLatin1(name) + suffix + QStringLiteral(".png"));
    QImage picture;
    if (room.isEmpty()) {
      picture = player::grab_image(window);
    } else {
      if (window.size() != room) {
        window.resize(room);
        QApplication::processEvents();
      }
      picture = window.grab(window.board_view().to_view(quorvel::screen::kWindowRect)).toImage();
    }
    const bool saved = picture.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
  }
};

// The revealed board of a later level with part of the route highlighted, then its solution.
bool shoot_later_level(const Shooter& shooter) {
  Frmmm window(quorvel::ChurnClock::frozen());
  window.show();
  if (!player::play_to_level(window, 30)) return false;
  const int level = window.game().state().level;
  player::click_route(window, level - 9);  // ten columns highlighted, the rest left to do
  bool ok = shooter.shoot(window, "level30");
  player::click_button(window, Button::quit);
  ok = shooter.shoot(window, "solution") && ok;
  player::click_button(window, Button::newgame);
  return shooter.shoot(window, "new_game") && ok;
}

// The solution of a level where the player's route leaves the computer's: columns 6 to 4 on
// both, columns 3 to 0 on the player's alone, so every kind of cell shows. Off the computer's
// route the player takes lane b where it can (it neighbours every lane), else stays in lane a or
// c, or leaves b for a.
bool shoot_own_route(const Shooter& shooter) {
  Frmmm window(quorvel::ChurnClock::frozen());
  window.show();
  if (!player::play_to_level(window, 6)) return false;
  player::click_route(window, 4);
  quorvel::Lane lane = window.game().state().route[4];
  for (int column = 3; column >= 0; --column) {
    const quorvel::Lane computers = window.game().state().route[static_cast<std::size_t>(column)];
    if (computers != quorvel::Lane::b) lane = quorvel::Lane::b;
    else if (lane == quorvel::Lane::b) lane = quorvel::Lane::a;
    player::click_cell(window, lane, column);
  }
  player::click_button(window, Button::quit);
  return shooter.shoot(window, "solution_own_route");
}

// Idle after start-up, then the first level.
bool shoot_start(const Shooter& shooter) {
  Frmmm window(quorvel::ChurnClock::frozen());
  window.show();
  bool ok = shooter.shoot(window, "decorative");
  player::click_button(window, Button::start);
  player::click_route(window, 1);
  return shooter.shoot(window, "level1") && ok;
}

// The last level completed: "Level completed!" and "Game over!" shown together.
bool shoot_last_level(const Shooter& shooter) {
  Frmmm window(quorvel::ChurnClock::frozen());
  window.show();
  if (!player::play_to_level(window, quorvel::kLastLevel)) return false;
  player::click_route(window);
  return shooter.shoot(window, "last_level");
}

// The keyboard cursor's frame on a neutral cell and on a highlighted one.
bool shoot_keyboard_cursor(const Shooter& shooter) {
  Frmmm window(quorvel::ChurnClock::frozen());
  window.show();
  player::click_button(window, Button::start);
  player::press_key(window, Qt::Key_Space);  // lane b of column 1 turns green, the cursor moves on
  bool ok = shooter.shoot(window, "cursor_neutral");
  player::press_key(window, Qt::Key_Right);
  return shooter.shoot(window, "cursor_green") && ok;
}

// A level paused with part of its route highlighted and the cursor shown: the covered track by the
// player's P, then the automatic pause's, then the board as it was on going on.
bool shoot_paused(const Shooter& shooter) {
  Frmmm window(quorvel::ChurnClock::frozen());
  window.show();
  if (!player::play_to_level(window, 12)) return false;
  player::click_route(window, 8);
  player::press_key(window, Qt::Key_Left);
  bool ok = shooter.shoot(window, "before_pause");
  player::press_key(window, Qt::Key_P);
  ok = shooter.shoot(window, "paused") && ok;
  player::press_key(window, Qt::Key_P);
  window.controller().player_away();
  ok = shooter.shoot(window, "paused_away") && ok;
  player::press_key(window, Qt::Key_P);
  return shooter.shoot(window, "going_on") && ok;
}

// The attribution names each front end's toolkit: in logical pixels, the box around the window's
// label and the page's.
void print_differences() {
  namespace screen = quorvel::screen;
  const screen::PixelRect window = screen::to_pixels(screen::attribution_look(screen::FrontEnd::window).rect);
  const screen::PixelRect page = screen::to_pixels(screen::attribution_look(screen::FrontEnd::page).rect);
  const screen::PixelRect both = window.united(page);
  std::printf("{\"attribution\": [%g, %g, %g, %g]}\n", both.x, both.y, both.width, both.height);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--differences") == 0) {
    print_differences();
    return EXIT_SUCCESS;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
  if (!QDir().mkpath(folder)) return EXIT_FAILURE;
  QSize room;
  if (argc > 3 && QString::fromLatin1(argv[2]) == QStringLiteral("--room")) {
    const QStringList sides = QString::fromLatin1(argv[3]).split(QLatin1Char('x'));
    if (sides.size() == 2) room = QSize(sides[0].toInt(), sides[1].toInt());
    if (room.isEmpty()) return EXIT_FAILURE;
  }
  // The board's scale on the device: the pixel ratio, times the fit's scale in a room.
  qreal ratio = application.devicePixelRatio();
  if (!room.isEmpty()) {
    const quorvel::screen::PixelRect area{0, 0, static_cast<double>(room.width()), static_cast<double>(room.height())};
    ratio *= quorvel::screen::fit_board(area, ratio).scale;
  }
  Shooter shooter{QDir(folder), ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio), room};
  bool ok = shoot_start(shooter);
  ok = shoot_later_level(shooter) && ok;
  ok = shoot_last_level(shooter) && ok;
  ok = shoot_keyboard_cursor(shooter) && ok;
  ok = shoot_paused(shooter) && ok;
  ok = shoot_own_route(shooter) && ok;
  return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
