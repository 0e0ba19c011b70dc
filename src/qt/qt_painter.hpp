// The drawing primitives of the shared layer over QPainter: crisp lines, cached text layouts.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QStaticText>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fonts.hpp"
#include "painter.hpp"

namespace quorvel::qt {

// What outlives one paint: the fonts, the laid-out captions and the pens.
class PaintCache {
 public:
  PaintCache();
  const QFont& font(screen::FontRole role) const { return fonts_[static_cast<std::size_t>(role)]; }
  // How far above its label's top a caption of the role is drawn (see baseline_lift).
  qreal lift(screen::FontRole role) const { return lifts_[static_cast<std::size_t>(role)]; }
  // The caption laid out in a font's role; the board shows few distinct captions (digits, signs),
  // so each is laid out once and shared by every label that shows it.
  const QStaticText& text(screen::FontRole role, std::string_view caption);
  // A pen of a colour and a width in device pixels, made once.
  const QPen& pen(QColor colour, int width);

 private:
  struct PreparedText {
    std::string caption;
    QStaticText text;
  };
  struct PreparedPen {
    QRgb rgb;
    int width;
    QPen pen;
  };
  std::array<QFont, screen::kFontRoleCount> fonts_;
  std::array<qreal, screen::kFontRoleCount> lifts_{};
  std::array<std::vector<PreparedText>, screen::kFontRoleCount> texts_;
  QStaticText scratch_;  // a caption beyond what the cache keeps
  std::vector<PreparedPen> pens_;
};

class QtPainter final : public screen::Painter {
 public:
  // Paints on `painter` at its device's pixel ratio, resolving system colours through `palette`.
  QtPainter(QPainter& painter, PaintCache& cache, const QPalette& palette);

  void fill_rect(screen::PixelRect rect, Colour colour) override;
  void draw_text(screen::PixelRect rect, std::string_view text, screen::FontRole font, Colour colour,
                 screen::Align align) override;
  void draw_line(screen::PixelPoint from, screen::PixelPoint to, Colour colour) override;

 private:
  QPainter& painter_;
  PaintCache& cache_;
  const QPalette& palette_;
  qreal ratio_;      // device pixels per logical pixel
  int line_width_;   // how many device pixels wide a one-pixel line is drawn
  std::optional<screen::FontRole> current_font_;
};

// A line one logical pixel wide covers this many whole device pixels: 1 at ratio 1, 2 at 1.5 and
// 2, 3 at 3, so the board keeps its weight at every scale.
int line_width_for_ratio(qreal ratio);

}  // namespace quorvel::qt
