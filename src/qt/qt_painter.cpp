// Painting the shared drawing list with QPainter.
#include "qt_painter.hpp"

#include <QString>
#include <cmath>

namespace quorvel::qt {
namespace {

QRectF to_qt(screen::PixelRect r) { return {r.x, r.y, r.width, r.height}; }

// Where a caption of a given size stands in its label: aligned as told, at the top of the label
// (less its font's lift). At the top, the descenders of "Level completed!" stay under "Game
// over!" where the two overlap after the last level, instead of peeking out below it.
QPointF text_origin(const QRectF& rect, QSizeF size, screen::Align align, qreal lift) {
  qreal x = rect.left();
  if (align == screen::Align::right) x = rect.right() - size.width();
  if (align == screen::Align::centre) x = rect.left() + (rect.width() - size.width()) / 2;
  return {x, rect.top() - lift};
}

// The middle of a run of `width` device pixels that starts at the device pixel a logical
// coordinate falls in, so an aliased line of that width covers exactly those pixels.
qreal snapped(qreal logical, qreal ratio, int width) { return (std::floor(logical * ratio) + width / 2.0) / ratio; }

}  // namespace

int line_width_for_ratio(qreal ratio) { return std::max(1, static_cast<int>(std::lround(ratio))); }

PaintCache::PaintCache() {
  for (int role = 0; role < screen::kFontRoleCount; ++role) {
    const auto index = static_cast<std::size_t>(role);
    fonts_[index] = font_for(static_cast<screen::FontRole>(role));
    lifts_[index] = baseline_lift(static_cast<screen::FontRole>(role), fonts_[index]);
  }
}

const QStaticText& PaintCache::text(screen::FontRole role, std::string_view caption) {
  constexpr std::size_t kCaptionsKeptPerFont = 32;  // the digits and signs, and room for a few more
  std::vector<PreparedText>& kept = texts_[static_cast<std::size_t>(role)];
  for (const PreparedText& prepared : kept) {
    if (prepared.caption == caption) return prepared.text;
  }
  QStaticText text(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  text.setTextFormat(Qt::PlainText);
  text.prepare(QTransform(), font(role));
  if (kept.size() >= kCaptionsKeptPerFont) {
    scratch_ = text;
    return scratch_;
  }
  kept.push_back({std::string(caption), text});
  return kept.back().text;
}

const QPen& PaintCache::pen(QColor colour, int width) {
  const QRgb key = colour.rgb();
  for (const PreparedPen& prepared : pens_) {
    if (prepared.rgb == key && prepared.width == width) return prepared.pen;
  }
  // A cosmetic pen's width is in device pixels, whatever the painter's scale.
  QPen pen(colour, width);
  pen.setCosmetic(true);
  pens_.push_back({key, width, pen});
  return pens_.back().pen;
}

QtPainter::QtPainter(QPainter& painter, PaintCache& cache, const QPalette& palette)
    : painter_(painter),
      cache_(cache),
      palette_(palette),
      // Device pixels per logical pixel of whatever is painted on: the screen or a grabbed image.
      ratio_(painter.deviceTransform().m11()),
      line_width_(line_width_for_ratio(ratio_)) {}

void QtPainter::fill_rect(screen::PixelRect rect, Colour colour) {
  painter_.fillRect(to_qt(rect), resolve_colour(colour, palette_));
}

void QtPainter::draw_text(screen::PixelRect rect, std::string_view text, screen::FontRole font, Colour colour,
                          screen::Align align) {
  // Setting a font resolves it for the device, so it is set only when the role changes.
  if (current_font_ != font) {
    painter_.setFont(cache_.font(font));
    current_font_ = font;
  }
  const QStaticText& laid_out = cache_.text(font, text);
  painter_.setPen(cache_.pen(resolve_colour(colour, palette_), 1));
  const QRectF area = to_qt(rect);
  const QSizeF size = laid_out.size();
  // A face wider than the one the board was laid out for (DejaVu Sans where Arial is missing)
  // would run a caption past its label's sides: that caption is narrowed to the label, whole, as
  // the page narrows it. A line taller than its label is cut off at the label's top and bottom
  // only, where nothing but the room under the descenders lies.
  const qreal lift = cache_.lift(font);
  const bool too_wide = size.width() > area.width();
  const bool too_tall = size.height() - lift > area.height();
  if (!too_wide && !too_tall) {
    painter_.drawStaticText(text_origin(area, size, align, lift), laid_out);
    return;
  }
  painter_.save();
  if (too_tall) {
    const qreal room = size.width();  // wide enough for any overhang of a slanted face
    painter_.setClipRect(area.adjusted(-room, 0, room, 0), Qt::IntersectClip);
  }
  if (too_wide) {
    painter_.translate(area.left(), area.top() - lift);
    painter_.scale(area.width() / size.width(), 1);
    painter_.drawStaticText(QPointF(0, 0), laid_out);
  } else {
    painter_.drawStaticText(text_origin(area, size, align, lift), laid_out);
  }
  painter_.restore();
}

void QtPainter::draw_line(screen::PixelPoint from, screen::PixelPoint to, Colour colour) {
  painter_.setPen(cache_.pen(resolve_colour(colour, palette_), line_width_));
  const QPointF a(snapped(from.x, ratio_, line_width_), snapped(from.y, ratio_, line_width_));
  const QPointF b(snapped(to.x, ratio_, line_width_), snapped(to.y, ratio_, line_width_));
  painter_.drawLine(a, b);
}

}  // namespace quorvel::qt
