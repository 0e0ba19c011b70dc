// Painting the board from the element model, lowest element first, and hit-testing clicks.
#include "board_view.hpp"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QString>
#include <cmath>
#include <utility>

namespace quorvel::screen {
namespace {

constexpr qreal kTwipsPerLogicalPixel = kTwipsPerPixel;

QRectF logical_rect(Rect r) {
  return {r.left / kTwipsPerLogicalPixel, r.top / kTwipsPerLogicalPixel, r.width / kTwipsPerLogicalPixel,
          r.height / kTwipsPerLogicalPixel};
}

QPointF logical_point(Point p) { return {p.x / kTwipsPerLogicalPixel, p.y / kTwipsPerLogicalPixel}; }

// Every logical pixel a one-pixel line through these end points can colour, with a pixel to spare
// for the snapping to device pixels.
QRect line_bounds(QLineF line) {
  const QRectF box = QRectF(line.p1(), line.p2()).normalized();
  return QRect(QPoint(static_cast<int>(std::floor(box.left())), static_cast<int>(std::floor(box.top()))),
               QPoint(static_cast<int>(std::floor(box.right())), static_cast<int>(std::floor(box.bottom()))))
      .adjusted(-1, -1, 1, 1);
}

// The middle of the device pixel a logical coordinate falls in, so an aliased one-pixel line
// covers exactly one row or column of device pixels at any pixel ratio.
qreal snapped(qreal logical, qreal ratio) { return (std::floor(logical * ratio) + 0.5) / ratio; }

QLineF snapped(QLineF line, qreal ratio) {
  return {snapped(line.x1(), ratio), snapped(line.y1(), ratio), snapped(line.x2(), ratio),
          snapped(line.y2(), ratio)};
}

// Where a caption of a given size stands in its label: aligned as told, at the top of the label.
// At the top, the descenders of "Level completed!" stay under "Game over!" where the two overlap
// after the last level, instead of peeking out below it.
QPointF text_origin(const QRectF& rect, QSizeF size, Align align) {
  qreal x = rect.left();
  if (align == Align::right) x = rect.right() - size.width();
  if (align == Align::centre) x = rect.left() + (rect.width() - size.width()) / 2;
  return {x, rect.top()};
}

}  // namespace

const QPen& BoardView::PenCache::pen(QColor colour) {
  const QRgb key = colour.rgb();
  for (const auto& [rgb, pen] : pens) {
    if (rgb == key) return pen;
  }
  // A cosmetic pen's width is in device pixels: a width of 1 draws lines one device pixel wide
  // at full colour whatever the pixel ratio. Captions take only the pen's colour.
  QPen pen(colour, 1);
  pen.setCosmetic(true);
  pens.emplace_back(key, pen);
  return pens.back().second;
}

BoardView::BoardView(const ElementModel& model, CellClick on_cell_click, QWidget* parent)
    : QWidget(parent), model_(model), on_cell_click_(std::move(on_cell_click)) {
  for (int role = 0; role < kFontRoleCount; ++role) {
    fonts_[static_cast<std::size_t>(role)] = font_for(static_cast<FontRole>(role));
  }
  // The view paints every pixel it owns, black where no element stands.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  build_items();
}

void BoardView::build_items() {
  item_of_element_.assign(ElementModel::element_count(), -1);
  const auto order = element_order();
  items_.reserve(order.size());
  // The order lists the uppermost first; painting starts from the other end.
  for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
    if (entry->is_decor) {
      const ElementLook spec = decor_look(entry->decor);
      ElementState& state = decor_states_[static_cast<std::size_t>(entry->decor)];
      state = {std::string(spec.caption), spec.fore, spec.back, spec.visible, true};
      add_item(spec, &state, std::nullopt);
      continue;
    }
    const ElementLook spec = element_look(entry->element);
    if (spec.kind == ElementKind::button) continue;  // the buttons are widgets of their own
    item_of_element_[ElementModel::index_of(entry->element)] = static_cast<int>(items_.size());
    add_item(spec, &model_.element(entry->element), entry->element);
  }
}

void BoardView::add_item(const ElementLook& spec, const ElementState* state, std::optional<ElementId> element) {
  Item item;
  item.state = state;
  item.element = element;
  item.kind = spec.kind;
  item.font = spec.font;
  item.align = spec.align;
  if (spec.kind == ElementKind::line) {
    item.line = QLineF(logical_point(spec.segment.from), logical_point(spec.segment.to));
    item.bounds = line_bounds(item.line);
  } else {
    item.twips = spec.rect;
    item.rect = logical_rect(spec.rect);
    item.bounds = item.rect.toAlignedRect();
    // Laid out when first painted: a label hidden at start-up, and its font, cost nothing until
    // it is shown.
  }
  items_.push_back(std::move(item));
}

void BoardView::set_text(Item& item, const std::string& caption) { item.text = prepared_text(item.font, caption); }

QStaticText BoardView::prepared_text(FontRole font, const std::string& caption) {
  constexpr std::size_t kCaptionsKeptPerFont = 32;  // the digits and signs, and room for a few more
  std::vector<PreparedText>& kept = prepared_[static_cast<std::size_t>(font)];
  for (const PreparedText& prepared : kept) {
    if (prepared.caption == caption) return prepared.text;
  }
  QStaticText text(QString::fromStdString(caption));
  text.setTextFormat(Qt::PlainText);
  text.prepare(QTransform(), fonts_[static_cast<std::size_t>(font)]);
  if (kept.size() < kCaptionsKeptPerFont) kept.push_back({caption, text});
  return text;
}

void BoardView::schedule_repaint(const QRect& bounds) {
  constexpr int kSeparateUpdates = 48;
  changed_since_paint_ |= bounds;
  if (++updates_since_paint_ <= kSeparateUpdates) {
    update(bounds);
  } else if (!updated_box_.contains(bounds)) {
    updated_box_ = changed_since_paint_;
    update(updated_box_);
  }
}

void BoardView::element_changed(ElementId element) {
  const int slot = item_of_element_[ElementModel::index_of(element)];
  if (slot < 0) return;
  Item& item = items_[static_cast<std::size_t>(slot)];
  if (item.kind == ElementKind::label && item.text_current &&
      QAnyStringView::compare(item.text.text(), QUtf8StringView(item.state->caption)) != 0) {
    item.text_current = false;
  }
  schedule_repaint(item.bounds);
}

QRect BoardView::element_bounds(ElementId element) const {
  const int slot = item_of_element_[ElementModel::index_of(element)];
  return slot < 0 ? QRect() : items_[static_cast<std::size_t>(slot)].bounds;
}

std::optional<ElementId> BoardView::cell_at(QPointF point) const {
  // The middle of the pixel under the point, in twips.
  const int x = static_cast<int>(std::floor(point.x() * kTwipsPerPixel)) + kTwipsPerPixel / 2;
  const int y = static_cast<int>(std::floor(point.y() * kTwipsPerPixel)) + kTwipsPerPixel / 2;
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    if (item->kind != ElementKind::label || !item->state->visible || !item->twips.contains(x, y)) continue;
    if (item->element && is_playable(item->element->family) && item->state->enabled) return item->element;
    return std::nullopt;
  }
  return std::nullopt;
}

void BoardView::paintEvent(QPaintEvent* event) {
  updates_since_paint_ = 0;
  changed_since_paint_ = updated_box_ = QRect();
  QPainter painter(this);
  const QRegion& region = event->region();
  const QRect area = event->rect();
  painter.fillRect(area, Qt::black);
  // Device pixels per logical pixel of whatever is painted on: the screen or a grabbed image.
  const qreal ratio = painter.deviceTransform().m11();
  const QPalette& colours = palette();
  std::optional<FontRole> current_font;
  for (Item& item : items_) {
    if (!item.state->visible || !area.intersects(item.bounds) || !region.intersects(item.bounds)) continue;
    if (item.kind == ElementKind::line) {
      paint_line(painter, item, colours, ratio);
      continue;
    }
    // Setting a font resolves it for the device, so it is set only when the role changes.
    if (current_font != item.font) {
      painter.setFont(fonts_[static_cast<std::size_t>(item.font)]);
      current_font = item.font;
    }
    paint_label(painter, item, colours);
  }
}

void BoardView::paint_label(QPainter& painter, Item& item, const QPalette& palette) {
  painter.fillRect(item.rect, resolve_colour(item.state->back, palette));
  if (!item.text_current) {
    set_text(item, item.state->caption);
    item.text_current = true;
  }
  if (item.text.text().isEmpty()) return;
  painter.setPen(pens_.pen(resolve_colour(item.state->fore, palette)));
  const QSizeF size = item.text.size();
  const QPointF origin = text_origin(item.rect, size, item.align);
  // A caption wider or taller than its label is cut off at the label's edges.
  const bool overflows = size.width() > item.rect.width() || size.height() > item.rect.height();
  if (overflows) {
    painter.save();
    painter.setClipRect(item.rect, Qt::IntersectClip);
  }
  painter.drawStaticText(origin, item.text);
  if (overflows) painter.restore();
}

void BoardView::paint_line(QPainter& painter, const Item& item, const QPalette& palette, qreal ratio) {
  painter.setPen(pens_.pen(resolve_colour(item.state->fore, palette)));
  painter.drawLine(snapped(item.line, ratio));
}

void BoardView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = cell_at(event->position());
}

// The second press of a double click is no new click: a cell clicked twice in quick succession
// counts once, as the first press and release already made the click.
void BoardView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_.reset();
}

// A click is a press and a release of the left button on the same cell.
void BoardView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const std::optional<ElementId> pressed = std::exchange(pressed_, std::nullopt);
  if (!pressed || cell_at(event->position()) != pressed) return;
  on_cell_click_(cell_lane(pressed->family), pressed->index);
}

}  // namespace quorvel::screen
