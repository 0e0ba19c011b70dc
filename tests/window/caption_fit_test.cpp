// Whatever face the system gives the window, every caption is drawn whole inside its box: one
// wider than its box is narrowed to it, never cut off, and one that fits is drawn to the pixel as
// it would be with room to spare. The buttons show their captions whole, and a level plays. Run
// on fonts of the test's choosing (font_folders_main.cpp); QUORVEL_TEST_FACE names the face the
// board's captions must come out in.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextItem>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "fit.hpp"
#include "fonts.hpp"
#include "pixels.hpp"
#include "qt_painter.hpp"
#include "window_player.hpp"

namespace quorvel::qt {
namespace {

using screen::Align;
using screen::FontRole;
using screen::PixelRect;

// What the test's fonts are meant to show: the face, and whether any caption of the board is
// wider than its box in it.
struct FaceCase {
  const char* face;
  bool some_caption_too_wide;
};
constexpr FaceCase kFaceCases[] = {
    {"DejaVu Sans", true},       // wider than Arial: the instructions and "Score to count:" overflow
    {"Liberation Sans", false},  // Arial's metrics, which the board was laid out for
    {"Nimbus Sans", false},      // Helvetica's widths, which are Arial's, and a taller ascent
};

const FaceCase& face_case() {
  const QString face = qEnvironmentVariable("QUORVEL_TEST_FACE");
  for (const FaceCase& c : kFaceCases) {
    if (face == QLatin1String(c.face)) return c;
  }
  ADD_FAILURE() << "QUORVEL_TEST_FACE names no face of the table: " << face.toStdString();
  return kFaceCases[0];
}

// A caption as the board hands it to the painter.
struct Caption {
  std::string text;
  PixelRect box;
  FontRole font;
  Align align;
};

// Where a run of text went on the device, as the paint engine is told to draw it.
struct DrawnRun {
  double from, to;           // its advance, in device pixels
  double natural_width;      // its width at the painter's scale, had it not been narrowed
  std::optional<QRectF> clip;  // the clip it was drawn under, in device pixels
};

// A paint engine that draws nothing and records each run of text it is given, with the painter's
// transformation and clip: what QPainter really draws, whatever the board's painter meant.
class TextRunEngine final : public QPaintEngine {
 public:
  TextRunEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  std::vector<DrawnRun> runs;

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& origin, const QTextItem& item) override {
    const QTransform to_device = painter()->combinedTransform();
    const double from = to_device.map(origin).x();
    const double to = to_device.map(origin + QPointF(item.width(), 0)).x();
    std::optional<QRectF> clip;
    if (painter()->hasClipping()) clip = to_device.mapRect(painter()->clipBoundingRect());
    // The board's scale is the same both ways; only a narrowing makes it less across.
    runs.push_back({from, to, item.width() * to_device.m22(), clip});
  }
  Type type() const override { return QPaintEngine::User; }
};

class TextRunDevice final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine_; }
  std::vector<DrawnRun>& runs() { return engine_.runs; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth: return 4000;
      case PdmHeight: return 3000;
      case PdmWidthMM: return 1058;
      case PdmHeightMM: return 794;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return 1 << 24;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return QPaintDevice::metric(metric);
    }
  }

 private:
  mutable TextRunEngine engine_;
};

// Hands the board's drawing to the window's painter and keeps each caption with the runs of
// text that drawing it gave.
class CaptionTracker final : public screen::Painter {
 public:
  struct Traced {
    Caption caption;
    std::vector<DrawnRun> runs;
  };
  CaptionTracker(screen::Painter& inner, std::vector<DrawnRun>& runs) : inner_(inner), runs_(runs) {}
  std::vector<Traced> traced;

  void fill_rect(PixelRect rect, Colour colour) override { inner_.fill_rect(rect, colour); }
  void draw_line(screen::PixelPoint from, screen::PixelPoint to, Colour colour) override {
    inner_.draw_line(from, to, colour);
  }
  void draw_text(PixelRect rect, std::string_view text, FontRole font, Colour colour, Align align) override {
    const std::size_t before = runs_.size();
    inner_.draw_text(rect, text, font, colour, align);
    if (text.find_first_not_of(' ') == std::string_view::npos) return;
    traced.push_back({{std::string(text), rect, font, align}, {runs_.begin() + static_cast<long>(before), runs_.end()}});
  }

 private:
  screen::Painter& inner_;
  std::vector<DrawnRun>& runs_;
};

// A whole repaint of the window's board at a scale, caption by caption.
std::vector<CaptionTracker::Traced> trace_repaint(Frmmm& window, double scale) {
  TextRunDevice device;
  QPainter painter(&device);
  painter.scale(scale, scale);
  PaintCache cache;
  QtPainter board_painter(painter, cache, window.palette());
  CaptionTracker tracker(board_painter, device.runs());
  const PixelRect whole = screen::kWindowRect;
  window.controller().paint({&whole, 1}, tracker);
  return tracker.traced;
}

// One caption painted alone by the window's painter at a scale, white on nothing, in a box of its
// choosing. The picture holds the rows of the caption's own box, with a margin and room below it;
// the columns keep the board's, so the text meets the pixels it meets there.
constexpr int kMargin = 8;
constexpr double kRoomBelow = 40;
QImage paint_alone(const Caption& caption, PixelRect drawn_in, double scale) {
  const int top = static_cast<int>(std::floor(caption.box.y * scale)) - kMargin;
  QImage image(static_cast<int>(std::ceil(screen::kWindowWidth * scale)) + kMargin,
               static_cast<int>(std::ceil((caption.box.height + kRoomBelow) * scale)) + 2 * kMargin,
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.translate(0, -top);
  painter.scale(scale, scale);
  PaintCache cache;
  QtPainter board_painter(painter, cache, QPalette());
  board_painter.draw_text(drawn_in, caption.text, caption.font, 0xFFFFFF, caption.align);
  return image;
}

// The smallest rectangle holding every pixel with any ink; empty when the picture is blank.
QRect ink_bounds(const QImage& image) {
  QRect found;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (qAlpha(row[x]) != 0) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

// The same box with room to spare below and on the sides its caption grows toward.
PixelRect roomier(PixelRect box, Align align) {
  const double room = screen::kWindowWidth;
  const double height = box.height + kRoomBelow;
  if (align == Align::left) return {box.x, box.y, box.width + room, height};
  if (align == Align::right) return {box.x - room, box.y, box.width + room, height};
  return {box.x - room / 2, box.y, box.width + room, height};
}

// The board in the states that show every kind of caption, each traced at `scale`.
struct Shown {
  std::string state;
  std::vector<CaptionTracker::Traced> captions;
};
std::vector<Shown> captions_of_a_game(double scale) {
  std::vector<Shown> shown;
  auto window = testing::open_active_window();
  if (window == nullptr) return shown;
  shown.push_back({"idle", trace_repaint(*window, scale)});
  testing::click_button(*window, Button::start);
  shown.push_back({"level 1", trace_repaint(*window, scale)});
  testing::press_key(*window, Qt::Key_P);
  if (!window->controller().paused()) return shown;
  shown.push_back({"level 1 paused", trace_repaint(*window, scale)});
  testing::press_key(*window, Qt::Key_P);
  testing::click_route(*window);
  shown.push_back({"level 1 completed", trace_repaint(*window, scale)});
  // A later level's solution, with its long target and total.
  auto later = testing::open_active_window();
  if (later == nullptr || !testing::play_to_level(*later, 30)) return shown;
  testing::click_route(*later, 20);
  testing::click_button(*later, Button::quit);
  shown.push_back({"level 30 quit", trace_repaint(*later, scale)});
  return shown;
}

// The scales the board is seen at: its own, and fitted to a full HD screen.
std::vector<double> scales() { return {1.0, screen::fit_board({0, 0, 1920, 1080}, 1).scale}; }

class CaptionFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the foundry Qt names where one family's files name several: "Nimbus Sans [UKWN]".
    const QString family = QFontInfo(font_for(FontRole::cell)).family().section(QStringLiteral(" ["), 0, 0);
    ASSERT_EQ(family.toStdString(), face_case().face) << "the test's fonts did not take";
  }
};

// What QPainter is told to draw: each caption's run within its box, under no clip that cuts into
// it; with the face the board was laid out for, no caption is narrowed at all.
TEST_F(CaptionFitTest, EveryCaptionIsDrawnWholeWithinItsBox) {
  for (const double scale : scales()) {
    int narrowed = 0;
    const std::vector<Shown> game = captions_of_a_game(scale);
    ASSERT_EQ(game.size(), 5u) << "the game did not reach every state";
    for (const Shown& state : game) {
      ASSERT_GE(state.captions.size(), 10u) << state.state;
      for (const auto& [caption, runs] : state.captions) {
        SCOPED_TRACE(::testing::Message() << state.state << " at scale " << scale << ": \"" << caption.text << '"');
        const double left = caption.box.x * scale;
        const double right = caption.box.right() * scale;
        ASSERT_FALSE(runs.empty());
        for (const DrawnRun& run : runs) {
          EXPECT_GE(run.from, left - 0.01) << "drawn from " << run.from << ", its box " << left << "-" << right;
          EXPECT_LE(run.to, right + 0.01) << "drawn to " << run.to << ", its box " << left << "-" << right;
          if (run.clip) {
            EXPECT_LE(run.clip->left(), run.from + 0.01) << "cut off at its start";
            EXPECT_GE(run.clip->right(), run.to - 0.01) << "cut off at its end";
          }
          if (run.to - run.from < run.natural_width - 0.01) ++narrowed;
        }
      }
    }
    EXPECT_EQ(narrowed > 0, face_case().some_caption_too_wide) << narrowed << " runs narrowed at scale " << scale;
  }
}

// What reaches the pixels: a caption wider than its box leaves ink nowhere outside its sides but
// a pixel of antialiasing, and one that fits is drawn exactly as it is in a box with room to
// spare, so the fit touches no caption it need not. Neither loses ink at its box's bottom: only
// the room under the descenders may lie below it.
TEST_F(CaptionFitTest, CaptionsInkStaysInTheirBoxesAndFittingOnesAreUntouched) {
  for (const double scale : scales()) {
    for (const Shown& state : captions_of_a_game(scale)) {
      for (const auto& [caption, runs] : state.captions) {
        SCOPED_TRACE(::testing::Message() << state.state << " at scale " << scale << ": \"" << caption.text << '"');
        const QImage boxed = paint_alone(caption, caption.box, scale);
        const QRect ink = ink_bounds(boxed);
        ASSERT_FALSE(ink.isEmpty()) << "no ink at all";
        if (runs.front().natural_width <= caption.box.width * scale + 0.01) {
          EXPECT_TRUE(boxed == paint_alone(caption, roomier(caption.box, caption.align), scale))
              << "a caption that fits was drawn otherwise than with room to spare";
          continue;
        }
        EXPECT_GE(ink.left(), std::floor(caption.box.x * scale) - 1);
        EXPECT_LE(ink.right(), std::ceil(caption.box.right() * scale));
        const PixelRect taller{caption.box.x, caption.box.y, caption.box.width, caption.box.height + kRoomBelow};
        EXPECT_TRUE(boxed == paint_alone(caption, taller, scale)) << "cut off at its box's bottom";
      }
    }
  }
}

// Each button's caption fits the room its style gives it inside the bevel, at the board's own
// scale and fitted to a full HD window, so none is cut off.
TEST_F(CaptionFitTest, ButtonsShowTheirCaptionsWhole) {
  auto window = testing::open_active_window();
  ASSERT_NE(window, nullptr);
  for (const QSize size : {window->size(), QSize(1920, 1080)}) {
    window->resize(size);
    for (const Button which : kAllButtons) {
      const QPushButton& push = window->button(which);
      SCOPED_TRACE(::testing::Message() << push.text().toStdString() << " at " << size.width() << "x" << size.height());
      QStyleOptionButton option;
      option.initFrom(&push);
      option.text = push.text();
      const QRect room = push.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &push);
      EXPECT_LE(QFontMetrics(push.font()).size(Qt::TextShowMnemonic, push.text()).width(), room.width());
    }
  }
}

// The game plays in the face it was given: level 1 completed by mouse scores, and Continue goes on.
TEST_F(CaptionFitTest, ALevelPlaysInTheGivenFace) {
  auto window = testing::open_active_window();
  ASSERT_NE(window, nullptr);
  testing::click_button(*window, Button::start);
  testing::click_route(*window);
  EXPECT_TRUE(window->model().visible(single(Family::Lbllevelcomp)));
  EXPECT_GT(window->game().state().score, 0);
  testing::click_button(*window, Button::cont);
  EXPECT_EQ(window->game().state().level, 2);
  EXPECT_TRUE(window->model().countdown_running());
}

}  // namespace
}  // namespace quorvel::qt
