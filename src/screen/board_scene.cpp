// Paint order, places and hit tests of the window's elements, from the element tables.
#include "board_scene.hpp"

#include <algorithm>
#include <cmath>

namespace quorvel::screen {
namespace {

// Every logical pixel a line through these end points can colour, with a pixel to spare each
// way for the snapping to whole device pixels.
PixelRect line_bounds(PixelPoint from, PixelPoint to) {
  const double left = std::floor(std::min(from.x, to.x)) - 1;
  const double top = std::floor(std::min(from.y, to.y)) - 1;
  const double right = std::floor(std::max(from.x, to.x)) + 2;
  const double bottom = std::floor(std::max(from.y, to.y)) + 2;
  return {left, top, right - left, bottom - top};
}

// The whole logical pixels a rectangle touches.
PixelRect aligned(PixelRect r) {
  const double left = std::floor(r.x), top = std::floor(r.y);
  return {left, top, std::ceil(r.right()) - left, std::ceil(r.bottom()) - top};
}

// Whether a point, in twips as the tables measure places, lies in a rectangle (its right and
// bottom edges excluded). Points between logical pixels, from a high-density screen, stay exact.
bool holds(const Rect& rect, PixelPoint p) {
  const double x = p.x * kTwipsPerPixel, y = p.y * kTwipsPerPixel;
  return x >= rect.left && x < rect.right() && y >= rect.top && y < rect.bottom();
}

// A cell's place on whole logical pixels, grown by `out` on every side.
PixelRect around_cell(CellRef cell, double out) {
  const PixelRect r = aligned(to_pixels(cell_rect(cell.lane, cell.column)));
  return {r.x - out, r.y - out, r.width + 2 * out, r.height + 2 * out};
}

// How far a point lies from a rectangle: 0 inside it.
double distance_to(const PixelRect& r, PixelPoint p) {
  const double dx = std::max({r.x - p.x, 0.0, p.x - r.right()});
  const double dy = std::max({r.y - p.y, 0.0, p.y - r.bottom()});
  return std::hypot(dx, dy);
}

// The notice's two lines, in twips: across the status row's width, between the arrow of the
// direction for counting and the status row, where "Level completed!" and "Game over!" never
// stand while a level is played.
constexpr Rect kNoticeTitle{3360, 4950, 8655, 375};
constexpr Rect kNoticeHow{3360, 5325, 8655, 375};

}  // namespace

CoverNotice cover_notice(Cover cover) {
  return {cover == Cover::away ? "Paused while away" : "Paused", "Press P, or click or tap the board, to go on"};
}

PixelRect BoardScene::notice_bounds() { return aligned(to_pixels(kNoticeTitle)).united(aligned(to_pixels(kNoticeHow))); }

BoardScene::BoardScene(const ElementModel& model, FrontEnd front_end) : model_(model) {
  item_of_element_.assign(ElementModel::element_count(), -1);
  const auto order = element_order();
  items_.reserve(order.size());
  // The order lists the uppermost first; painting starts from the other end.
  for (auto entry = order.rbegin(); entry != order.rend(); ++entry) {
    Item item;
    item.entry = *entry;
    item.look = entry->is_decor ? decor_look(entry->decor, front_end) : element_look(entry->element);
    if (item.look.kind == ElementKind::button) continue;
    if (!entry->is_decor) {
      item.state = &model_.element(entry->element);
      item_of_element_[ElementModel::index_of(entry->element)] = static_cast<int>(items_.size());
    }
    if (item.look.kind == ElementKind::line) {
      item.from = to_pixels(item.look.segment.from);
      item.to = to_pixels(item.look.segment.to);
      item.bounds = line_bounds(item.from, item.to);
    } else {
      item.rect = to_pixels(item.look.rect);
      item.bounds = aligned(item.rect);
    }
    items_.push_back(item);
  }
}

void BoardScene::paint(std::span<const PixelRect> damage, Painter& painter, const PaintExtras& extras) const {
  const auto touches = [&](const PixelRect& bounds) {
    for (const PixelRect& rect : damage) {
      if (rect.intersects(bounds)) return true;
    }
    return false;
  };
  const SystemColours& colours = extras.colours;
  for (const PixelRect& rect : damage) painter.fill_rect(rect, drawn_fill(kBlack, colours));
  const bool covered = extras.cover != Cover::none;
  for (const Item& item : items_) {
    if (!visible(item) || !touches(item.bounds)) continue;
    if (!covered || !on_track(item)) {
      paint_item(item, painter, colours);
    } else if (is_cell(item.entry.element.family)) {
      painter.fill_rect(item.rect, drawn_fill(kCoveredCellColour, colours));
    }
  }
  if (covered) {
    if (touches(notice_bounds())) paint_notice(extras.cover, painter, colours);
    return;
  }
  if (extras.cursor && model_.visible(playable_cell(*extras.cursor)) && touches(cursor_bounds(*extras.cursor))) {
    paint_cursor(*extras.cursor, painter, colours);
  }
}

PixelRect BoardScene::cursor_bounds(CellRef cell) const { return around_cell(cell, kCursorGap + kCursorWidth); }

// Strips of whole logical pixels, so the frame lands on whole device pixels at every pixel ratio:
// a black ring against the cell keeps the frame apart from a cell of any colour, and the
// connector lines that end at the cell stop short of it.
void BoardScene::paint_cursor(CellRef cell, Painter& painter, const SystemColours& colours) const {
  const auto ring = [&](double out, double width, Colour set) {
    const Colour colour = drawn_fill(set, colours);
    const PixelRect o = around_cell(cell, out);
    painter.fill_rect({o.x, o.y, o.width, width}, colour);
    painter.fill_rect({o.x, o.bottom() - width, o.width, width}, colour);
    painter.fill_rect({o.x, o.y + width, width, o.height - 2 * width}, colour);
    painter.fill_rect({o.right() - width, o.y + width, width, o.height - 2 * width}, colour);
  };
  ring(kCursorGap, kCursorGap, kBlack);
  ring(kCursorGap + kCursorWidth, kCursorWidth, kCursorColour);
}

bool BoardScene::on_track(const Item& item) {
  const Family family = item.entry.element.family;
  return !item.entry.is_decor && (is_cell(family) || family == Family::Lblmerkkia || family == Family::Lblmerkkib ||
                                  family == Family::Line1);
}

void BoardScene::paint_notice(Cover cover, Painter& painter, const SystemColours& colours) {
  const CoverNotice notice = cover_notice(cover);
  const Colour text = drawn_text(kNoticeColour, kBlack, colours);
  painter.draw_text(to_pixels(kNoticeTitle), notice.title, FontRole::status, text, Align::centre);
  painter.draw_text(to_pixels(kNoticeHow), notice.how, FontRole::cell, text, Align::centre);
}

void BoardScene::paint_item(const Item& item, Painter& painter, const SystemColours& colours) const {
  const Colour fore = item.state == nullptr ? item.look.fore : item.state->fore;
  if (item.look.kind == ElementKind::line) {
    painter.draw_line(item.from, item.to, drawn_line(fore, colours));
    return;
  }
  const Colour back = item.state == nullptr ? item.look.back : item.state->back;
  const std::string_view caption = item.state == nullptr ? item.look.caption : std::string_view(item.state->caption);
  painter.fill_rect(item.rect, drawn_fill(back, colours));
  if (!caption.empty()) {
    painter.draw_text(item.rect, caption, item.look.font, drawn_text(fore, back, colours), item.look.align);
  }
  // Black with a white edge stands apart from a cell of any colour, in any scheme, as it is.
  if (on_computers_route(item)) paint_route_mark(item.rect, painter);
}

// The overlay's cells show the computer's route by their pure red text; the mark follows it.
bool BoardScene::on_computers_route(const Item& item) {
  const Family family = item.entry.element.family;
  return item.state != nullptr && is_cell(family) && !is_playable(family) && item.state->fore == kPureRed;
}

void BoardScene::paint_route_mark(const PixelRect& cell, Painter& painter) {
  const auto at_cell = [&](PixelRect r) { return PixelRect{cell.x + r.x, cell.y + r.y, r.width, r.height}; };
  painter.fill_rect(at_cell(kRouteMarkBar), kRouteMarkBarColour);
  painter.fill_rect(at_cell(kRouteMarkEdge), kRouteMarkEdgeColour);
}

PixelRect BoardScene::bounds(ElementId element) const {
  const int slot = item_of_element_[ElementModel::index_of(element)];
  return slot < 0 ? PixelRect{} : items_[static_cast<std::size_t>(slot)].bounds;
}

std::optional<OrderEntry> BoardScene::label_at(PixelPoint point) const {
  for (auto item = items_.rbegin(); item != items_.rend(); ++item) {
    if (item->look.kind != ElementKind::label || !visible(*item)) continue;
    if (holds(item->look.rect, point)) return item->entry;
  }
  return std::nullopt;
}

std::optional<ElementId> BoardScene::playable_cell_at(PixelPoint point) const {
  const std::optional<OrderEntry> hit = label_at(point);
  if (!hit || hit->is_decor || !is_playable(hit->element.family)) return std::nullopt;
  return hit->element;
}

std::optional<ElementId> BoardScene::nearest_playable_cell(PixelPoint point, double reach) const {
  if (const std::optional<ElementId> exact = playable_cell_at(point)) return exact;
  std::optional<ElementId> nearest;
  double best = reach;
  for (const Lane lane : kAllLanes) {
    for (int column = 0; column < kColumns; ++column) {
      const ElementId cell = playable_cell(lane, column);
      if (!model_.clickable(cell)) continue;
      const PixelRect place = to_pixels(cell_rect(lane, column));
      const double distance = distance_to(place, point);
      if (distance > best || (nearest && distance == best)) continue;
      // A cell under another label (an overlay) takes no click anywhere, so none from nearby.
      if (playable_cell_at({place.x + place.width / 2, place.y + place.height / 2}) != cell) continue;
      nearest = cell;
      best = distance;
    }
  }
  return nearest;
}

}  // namespace quorvel::screen
