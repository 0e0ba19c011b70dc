// Every caption the board can show is legible on what it stands on (a contrast ratio of at least
// 4.5:1) in each desktop's and browser's scheme, while a light scheme draws exactly the colours
// the rules set; and the contrast ratio itself is WCAG's.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "legible_colour.hpp"
#include "recording_host.hpp"
#include "recording_painter.hpp"

namespace quorvel::screen {
namespace {

using testing::Primitive;
using testing::RecordedBoard;
using testing::RecordingPainter;

// A scheme as its system resolves the board's colours, taken once from the real theme.
struct Scheme {
  const char* name;
  const char* source;
  SystemColours colours;
  bool light;  // the board is drawn exactly as the rules set it
};

constexpr Colour hex(std::uint32_t rrggbb) {
  return rgb(static_cast<std::uint8_t>(rrggbb >> 16), static_cast<std::uint8_t>(rrggbb >> 8),
             static_cast<std::uint8_t>(rrggbb));
}

SystemColours buttons(std::uint32_t face, std::uint32_t text) { return {hex(face), hex(text), std::nullopt}; }

// Forced colours whose buttons are the canvas's colours, as Chromium's are, unless told otherwise.
SystemColours forced(std::uint32_t canvas, std::uint32_t canvas_text, std::uint32_t highlight,
                     std::uint32_t highlight_text, std::optional<SystemColours> buttons = std::nullopt) {
  const ForcedColours colours{hex(canvas), hex(canvas_text), hex(highlight), hex(highlight_text)};
  if (buttons) return {buttons->button_face, buttons->button_text, colours};
  return {colours.canvas, colours.canvas_text, colours};
}

const std::array kSchemes{
    Scheme{"Fusion light", "Qt 6.4.2's Fusion palette, Button and ButtonText", buttons(0xEFEFEF, 0x000000), true},
    Scheme{"Adwaita dark", "Qt 6.4.2 with QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark", buttons(0x323232, 0xF0F0F0),
           false},
    Scheme{"qt6ct darker", "qt6ct 0.7's colors/darker.conf, Button and ButtonText", buttons(0x424245, 0xFFFFFF), false},
    Scheme{"GTK HighContrast", "GTK 3.24.38's HighContrast theme, a button's colour and background",
           buttons(0xFDFDFC, 0x272C2E), true},
    Scheme{"GTK HighContrastInverse", "GTK 3.24.38's HighContrastInverse theme, a button's colour and background",
           buttons(0x303030, 0xF3F3F1), false},
    Scheme{"qt6ct high contrast", "the window tests' qt6ct palette: black buttons with white text",
           buttons(0x000000, 0xFFFFFF), false},
    Scheme{"Chromium dark", "Chromium 156's ButtonFace and ButtonText under color-scheme: dark",
           buttons(0x6B6B6B, 0xFFFFFF), false},
    // Highlight is 80 % opaque in Chromium; these are its colours over the canvas.
    Scheme{"Chromium forced dark", "Chromium 156's forced colours, dark", forced(0x000000, 0xFFFFFF, 0x00B8CC, 0x000000),
           false},
    Scheme{"Chromium forced light", "Chromium 156's forced colours, light",
           forced(0xFFFFFF, 0x000000, 0x373367, 0xFFFFFF), false},
    Scheme{"Firefox dark", "Firefox 153 ESR with ui.systemUsesDarkTheme=1", buttons(0x2B2A33, 0xFBFBFE), false},
    // Its highlight's white text reads at 2.97:1 on the highlight itself.
    Scheme{"Firefox forced", "Firefox 153 ESR with browser.display.document_color_use=2",
           forced(0xFFFFFF, 0x000000, 0x3399FF, 0xFFFFFF, buttons(0xE9E9ED, 0x000000)), false},
};

// A caption as drawn, with the fill it stands on: the last one painted under its middle.
struct DrawnCaption {
  std::string text;
  Colour fore;
  Colour back;
};

std::vector<DrawnCaption> captions_of(const RecordingPainter& painter) {
  std::vector<DrawnCaption> found;
  for (std::size_t i = 0; i < painter.primitives.size(); ++i) {
    const Primitive& text = painter.primitives[i];
    if (text.kind != Primitive::Kind::text) continue;
    const PixelRect middle{text.rect.x + text.rect.width / 2, text.rect.y + text.rect.height / 2, 0, 0};
    for (std::size_t under = i; under-- > 0;) {
      const Primitive& fill = painter.primitives[under];
      if (fill.kind == Primitive::Kind::fill && fill.rect.contains(middle)) {
        found.push_back({text.text, text.colour, fill.colour});
        break;
      }
    }
  }
  return found;
}

// The board in every state whose captions differ: the decorative board at load, a level with a
// cell selected off the route, a completed level, a paused one, and the solution over a
// selection.
std::vector<RecordingPainter> every_state(const SystemColours& colours) {
  RecordedBoard d;
  d.controller.set_system_colours(colours);
  std::vector<RecordingPainter> states;
  const auto shoot = [&] {
    RecordingPainter painter;
    const PixelRect whole[] = {kWindowRect};
    d.controller.paint(whole, painter);
    states.push_back(painter);
  };
  const auto off_route = [&](int column) { return d.route(column) == Lane::a ? Lane::b : Lane::a; };
  shoot();
  d.controller.press(Button::start);
  d.controller.click(off_route(1), 1);
  shoot();
  d.controller.click(d.route(1), 1);
  d.controller.click(d.route(0), 0);
  shoot();
  d.controller.press(Button::cont);
  d.controller.pause_key();
  shoot();
  d.controller.pause_key();
  d.controller.click(off_route(2), 2);
  d.controller.press(Button::quit);
  shoot();
  return states;
}

// The computer's route is told by its pure red; it is not read against the cell's colours.
bool is_route_on_a_cell(const DrawnCaption& caption, const Scheme& scheme) {
  return !scheme.colours.forced && caption.fore == kPureRed && caption.back != kBlack;
}

// The figures of a digit on a plain and on a selected cell: the system's button text as the rules
// set it, and as it is drawn.
void print_digits(const Scheme& scheme) {
  std::printf("%-24s", scheme.name);
  for (const Colour back : {kButtonFace, kPureGreen}) {
    const Colour shown = resolved(drawn_fill(back, scheme.colours), scheme.colours);
    const double as_set = contrast_ratio(scheme.colours.button_text, shown);
    const double drawn = contrast_ratio(resolved(drawn_text(kButtonText, back, scheme.colours), scheme.colours), shown);
    std::printf(" %s %6.2f:1 -> %6.2f:1", back == kPureGreen ? "selected" : "plain", as_set, drawn);
  }
  std::printf("\n");
}

TEST(LegibleColour, EveryCaptionIsLegibleInEveryScheme) {
  for (const Scheme& scheme : kSchemes) {
    SCOPED_TRACE(scheme.name);
    const Colour selection = drawn_fill(kPureGreen, scheme.colours);
    int on_cells = 0, on_selections = 0;
    for (const RecordingPainter& state : every_state(scheme.colours)) {
      for (const DrawnCaption& caption : captions_of(state)) {
        if (is_route_on_a_cell(caption, scheme)) continue;
        const double ratio =
            contrast_ratio(resolved(caption.fore, scheme.colours), resolved(caption.back, scheme.colours));
        EXPECT_GE(ratio, kLegibleContrast) << '"' << caption.text << "\" in " << std::hex << caption.fore << " on "
                                           << caption.back;
        on_cells += caption.back == kButtonFace ? 1 : 0;
        on_selections += caption.back == selection ? 1 : 0;
        // A light scheme keeps the rules' own codes on the cells, so its front end draws the
        // same pixels as it always has.
        if (scheme.light && caption.back != kBlack) {
          EXPECT_TRUE(caption.fore == kButtonText || caption.fore == kPureRed) << caption.text;
        }
      }
    }
    EXPECT_GT(on_cells, 0);
    EXPECT_GT(on_selections, 0);
    print_digits(scheme);
  }
}

// WCAG's own examples: the extremes, a grey just short of 4.5:1 on white, and pure green, under
// which the light scheme's black reads at 15.3:1.
TEST(LegibleColour, ContrastRatioIsWcags) {
  const struct {
    Colour first, second;
    double ratio;
  } cases[] = {
      {kBlack, kWhite, 21.0}, {kWhite, kBlack, 21.0}, {hex(0x777777), kWhite, 4.48},
      {kBlack, kPureGreen, 15.3}, {hex(0xF0F0F0), kPureGreen, 1.20}, {kPureRed, kBlack, 5.25},
      {hex(0x123456), hex(0x123456), 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(contrast_ratio(c.first, c.second), c.ratio, 0.01) << std::hex << c.first << " on " << c.second;
  }
}

// Where the text falls short, the most legible of it, black and white (on a mid grey both pass,
// and the better one is taken). The route's red is never replaced outside forced colours.
TEST(LegibleColour, ShortTextTakesTheMostLegibleOfItselfBlackAndWhite) {
  const struct {
    const char* what;
    SystemColours system;
    Colour text, back, drawn;
  } cases[] = {
      {"light text on a light face", buttons(0xF0F0F0, 0xE0E0E0), kButtonText, kButtonFace, kBlack},
      {"dark text on a dark face", buttons(0x202020, 0x303030), kButtonText, kButtonFace, kWhite},
      {"light text on green", buttons(0x323232, 0xF0F0F0), kButtonText, kPureGreen, kBlack},
      {"legible text stays its code", buttons(0x323232, 0xF0F0F0), kButtonText, kButtonFace, kButtonText},
      {"a mid grey face: black reads a little better", buttons(0x767676, 0x808080), kButtonText, kButtonFace, kBlack},
      {"the route's red on a dark face", buttons(0x323232, 0xF0F0F0), kPureRed, kButtonFace, kPureRed},
      {"a fixed colour on black", buttons(0x323232, 0xF0F0F0), kCyan, kBlack, kCyan},
  };
  for (const auto& c : cases) EXPECT_EQ(drawn_text(c.text, c.back, c.system), c.drawn) << c.what;
}

// Forced colours replace the board's own: the window's black is the canvas, a selection the
// highlight with its text, the route the highlight on a cell, every fixed colour the canvas's
// text; the system's button colours stay their codes.
TEST(LegibleColour, ForcedColoursStandForTheBoardsOwn) {
  const SystemColours system = forced(0x000000, 0xFFFFFF, 0x00B8CC, 0x000000);
  EXPECT_EQ(drawn_fill(kBlack, system), hex(0x000000));
  EXPECT_EQ(drawn_fill(kPureGreen, system), hex(0x00B8CC));
  EXPECT_EQ(drawn_fill(kButtonFace, system), kButtonFace);
  EXPECT_EQ(drawn_fill(kYellow, system), hex(0xFFFFFF));  // the cursor's frame
  EXPECT_EQ(drawn_line(kPureGreen, system), hex(0xFFFFFF));
  EXPECT_EQ(drawn_text(kButtonText, kButtonFace, system), kButtonText);
  EXPECT_EQ(drawn_text(kButtonText, kPureGreen, system), hex(0x000000));
  EXPECT_EQ(drawn_text(kPureRed, kButtonFace, system), hex(0x00B8CC));
  EXPECT_EQ(drawn_text(kPureRed, kPureGreen, system), hex(0x000000));
  EXPECT_EQ(drawn_text(kMagenta, kBlack, system), hex(0xFFFFFF));
}

// A change of the system's colours repaints the whole board once; the same colours again
// repaint nothing, and colours given before the start wait for the first frame.
TEST(LegibleColour, NewSystemColoursRepaintTheWholeBoard) {
  const SystemColours dark = buttons(0x323232, 0xF0F0F0);
  testing::RecordingHost host;
  BoardController before_start{host, FrontEnd::page, ChurnClock::frozen()};
  before_start.set_system_colours(dark);
  EXPECT_TRUE(host.repainted.empty());
  before_start.start();
  EXPECT_EQ(host.repainted, std::vector<PixelRect>{kWindowRect});

  RecordedBoard d;
  d.controller.set_system_colours(dark);
  EXPECT_EQ(d.host.repainted, std::vector<PixelRect>{kWindowRect});
  d.host.clear();
  d.controller.set_system_colours(dark);
  EXPECT_TRUE(d.host.repainted.empty());
}

}  // namespace
}  // namespace quorvel::screen
