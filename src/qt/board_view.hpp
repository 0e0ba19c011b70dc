// The board on screen: paints every element of the model and turns mouse clicks into cell clicks.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPen>
#include <QRect>
#include <QRectF>
#include <QStaticText>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "element_model.hpp"
#include "element_table.hpp"
#include "fonts.hpp"

namespace quorvel::screen {

class BoardView final : public QWidget {
 public:
  using CellClick = std::function<void(Lane lane, int column)>;

  // Paints `model`, which must outlive the view, and reports clicks on playable cells.
  BoardView(const ElementModel& model, CellClick on_cell_click, QWidget* parent = nullptr);

  // Takes up an element's new caption and schedules a repaint of only the place it covers.
  void element_changed(ElementId element);

  // The logical pixels that painting an element can touch; empty for the buttons.
  QRect element_bounds(ElementId element) const;

  // The playable cell a click at a point (logical pixels) reaches: the uppermost visible label
  // under the point, when that is a playable cell that is enabled. Lines take no clicks.
  std::optional<ElementId> cell_at(QPointF point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  struct Item {
    const ElementState* state = nullptr;  // the model's element, or a decorative element's own
    std::optional<ElementId> element;     // empty for decorative elements
    ElementKind kind = ElementKind::label;
    Rect twips;           // a label's rectangle, for hit tests
    QRectF rect;          // a label's rectangle in logical pixels
    QLineF line;          // a line's end points in logical pixels
    QRect bounds;         // what painting the item can touch
    FontRole font = FontRole::window_default;
    Align align = Align::left;
    QStaticText text;     // laid out once per caption, not on every paint
    bool text_current = false;  // text shows the caption; laid out when first painted
  };

  // A pen for each colour painted, made once instead of on every paint.
  struct PenCache {
    std::vector<std::pair<QRgb, QPen>> pens;
    const QPen& pen(QColor colour);
  };

  void build_items();
  void add_item(const ElementLook& spec, const ElementState* state, std::optional<ElementId> element);
  void set_text(Item& item, const std::string& caption);
  QStaticText prepared_text(FontRole font, const std::string& caption);
  void schedule_repaint(const QRect& bounds);
  void paint_label(QPainter& painter, Item& item, const QPalette& palette);
  void paint_line(QPainter& painter, const Item& item, const QPalette& palette, qreal ratio);

  const ElementModel& model_;
  CellClick on_cell_click_;
  std::vector<Item> items_;                 // from the lowest to the uppermost
  std::vector<int> item_of_element_;        // by ElementModel::index_of; -1 where not painted here
  std::array<ElementState, kDecorCount> decor_states_;
  std::array<QFont, kFontRoleCount> fonts_;
  // The board shows few distinct captions (digits, signs), so each is laid out once per font and
  // shared by every label that shows it; laying out text is most of what a caption change costs.
  struct PreparedText {
    std::string caption;
    QStaticText text;
  };
  std::array<std::vector<PreparedText>, kFontRoleCount> prepared_;
  // What changed since the last paint: the first few places are repainted one by one, and past
  // those the box around all of them, which is cheaper than a dirty region of hundreds of pieces.
  int updates_since_paint_ = 0;
  QRect changed_since_paint_;
  QRect updated_box_;
  PenCache pens_;
  std::optional<ElementId> pressed_;        // the cell under the last press of the left button
};

}  // namespace quorvel::screen
