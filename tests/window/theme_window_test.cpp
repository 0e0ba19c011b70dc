// Under the desktop's dark and high-contrast themes (the test is run once under each, on an X
// display), a selected cell's digit, a plain cell's digit and a button's caption are measured on
// the window's own pixels at 4.5:1 or more against what they stand on; and a palette changed
// while the window is open is followed at once. QUORVEL_THEME names the
// theme for the picture kept of it; QUORVEL_THEME_DARK=1 says its button face must be dark, so
// that a theme that failed to load cannot pass as the light one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <cstdio>
#include <map>

#include "layout.hpp"
#include "legible_colour.hpp"
#include "window_player.hpp"

namespace quorvel::qt::testing {
namespace {

Colour colour_of(QRgb pixel) {
  return rgb(static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
             static_cast<std::uint8_t>(qBlue(pixel)));
}

// A caption as measured on screen: the colour most of its box shows is what it stands on, and
// its ink is the pixel farthest from that, where a stroke covers a whole pixel.
struct Measured {
  Colour back;
  Colour ink;
  double ratio() const { return screen::contrast_ratio(ink, back); }
};

Measured measure(const QImage& image, QRect box) {
  std::map<Colour, int> counts;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.right(); ++x) ++counts[colour_of(image.pixel(x, y))];
  }
  Colour back = 0;
  int most = 0;
  for (const auto& [colour, count] : counts) {
    if (count > most) {
      back = colour;
      most = count;
    }
  }
  Measured measured{back, back};
  for (const auto& entry : counts) {
    if (screen::contrast_ratio(entry.first, back) > measured.ratio()) measured.ink = entry.first;
  }
  return measured;
}

// A cell's box on the grabbed board, a pixel inside its edges.
QRect cell_box(Frmmm& window, Lane lane, int column) {
  const screen::PixelRect place = screen::to_pixels(screen::cell_rect(lane, column));
  const QRect view = window.board_view().to_view(place);
  return view.adjusted(1, 1, -1, -1);
}

void keep_picture(const QImage& picture, const char* state) {
  const QString theme = qEnvironmentVariable("QUORVEL_THEME", QStringLiteral("theme"));
  QDir().mkpath(QStringLiteral("themes"));
  picture.save(QStringLiteral("themes/%1-%2.png").arg(theme, QString::fromLatin1(state)));
}

TEST(ThemeWindowTest, DigitsAndCaptionsAreLegibleOnTheThemesColours) {
  Frmmm window(ChurnClock::frozen());
  window.show();
  const screen::SystemColours colours = window.controller().system_colours();
  if (qEnvironmentVariableIntValue("QUORVEL_THEME_DARK") == 1) {
    ASSERT_LT(screen::contrast_ratio(colours.button_face, screen::kBlack), 3.0) << "the dark theme did not load";
  }

  const QImage idle = window.grab().toImage();
  keep_picture(idle, "idle");
  const QPushButton& start = window.button(Button::start);
  const Measured caption = measure(idle, start.geometry().adjusted(3, 3, -3, -3));
  EXPECT_EQ(caption.back, kPureGreen);
  EXPECT_GE(caption.ratio(), screen::kLegibleContrast) << "Start's caption";

  click_button(window, Button::start);
  click_route(window, 1);  // column 1 selected, column 0 not
  const QImage board = window.board_view().grab().toImage();
  keep_picture(board, "selected");
  const GameState& state = window.game().state();
  const Lane selected = state.route[1];
  const Measured on_green = measure(board, cell_box(window, selected, 1));
  EXPECT_EQ(on_green.back, kPureGreen);
  EXPECT_GE(on_green.ratio(), screen::kLegibleContrast) << "a selected cell's digit";
  const Measured on_face = measure(board, cell_box(window, selected, 0));
  EXPECT_EQ(on_face.back, colours.button_face);
  EXPECT_GE(on_face.ratio(), screen::kLegibleContrast) << "a plain cell's digit";
  RecordProperty("selected_digit_contrast", QString::number(on_green.ratio(), 'f', 2).toStdString());
  std::printf("selected digit %.2f:1, plain digit %.2f:1, Start %.2f:1\n", on_green.ratio(), on_face.ratio(),
              caption.ratio());
}

// The desktop's scheme switched while the window is open: the board is painted again in the new
// palette at once, its selected digit legible on the green, and the buttons' captions follow.
TEST(ThemeWindowTest, APaletteChangedWhileOpenRepaintsTheBoard) {
  Frmmm window(ChurnClock::frozen());
  window.show();
  click_button(window, Button::start);
  click_route(window, 1);
  QPalette dark = window.palette();
  for (const QPalette::ColorRole role : {QPalette::Button, QPalette::Window}) dark.setColor(role, QColor(0x32, 0x32, 0x32));
  for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText}) {
    dark.setColor(role, QColor(0xF0, 0xF0, 0xF0));
  }
  window.setPalette(dark);
  QApplication::processEvents();

  const QImage board = window.board_view().grab().toImage();
  const Lane selected = window.game().state().route[1];
  const Measured on_green = measure(board, cell_box(window, selected, 1));
  EXPECT_EQ(on_green.back, kPureGreen);
  EXPECT_EQ(on_green.ink, screen::kBlack);
  EXPECT_EQ(measure(board, cell_box(window, selected, 0)).back, rgb(0x32, 0x32, 0x32));
  const QColor quit_caption = window.button(Button::quit).palette().color(QPalette::ButtonText);
  EXPECT_EQ(quit_caption, QColor(Qt::black)) << "light text on the magenta Quit reads at 3.2:1";
}

}  // namespace
}  // namespace quorvel::qt::testing
