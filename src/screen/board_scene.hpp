// The window's elements in paint order with their places in logical pixels: what to paint for a
// damaged region, what a point hits, and what a changed element may have touched.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "board_cursor.hpp"
#include "element_model.hpp"
#include "element_table.hpp"
#include "legible_colour.hpp"
#include "painter.hpp"
#include "pixels.hpp"

namespace quorvel::screen {

// Whether the track is covered, and by which pause: the player's own or the automatic one.
enum class Cover : std::uint8_t { none, paused, away };

// The notice over the covered track: what happened, and how to go on.
struct CoverNotice {
  std::string_view title;
  std::string_view how;
};
CoverNotice cover_notice(Cover cover);

// What a front end paints over the elements.
struct PaintExtras {
  // The cell the keyboard cursor frames, while it shows; the frame is drawn only while the cell
  // itself is shown.
  std::optional<CellRef> cursor;
  // While the level is paused there is nothing to study: the track's digits, signs and lines are
  // not drawn, each shown cell is a blank block, and the notice stands inside the U. The status
  // labels stay.
  Cover cover = Cover::none;
  // The system colours the front end resolves the board's codes to: what every caption, fill and
  // line is drawn in follows from them (legible_colour.hpp).
  SystemColours colours{};
};

class BoardScene {
 public:
  // Shows `model`, which must outlive the scene, as `front_end` shows it. Buttons are left to the
  // front end, which shows them as buttons of its own toolkit in their places.
  BoardScene(const ElementModel& model, FrontEnd front_end);

  // Paints the damaged rectangles: each is filled with the window's black, then every visible
  // element that touches one of them is drawn, lowest first, so the uppermost ends on top. The
  // front end clips to the damage; what lies outside it may be drawn or not.
  // Then the extras: the cursor's frame, where it touches the damage.
  void paint(std::span<const PixelRect> damage, Painter& painter, const PaintExtras& extras = {}) const;

  // The logical pixels the cursor's frame around a cell covers: whole pixels, a ring of black
  // one pixel wide against the cell, then the frame itself. The board controller repaints them where
  // the frame leaves and where it comes, and whenever the framed cell changes.
  PixelRect cursor_bounds(CellRef cell) const;
  // The frame's colour: yellow, far from black, the grey of a neutral cell and pure green alike.
  static constexpr Colour kCursorColour = kYellow;
  static constexpr int kCursorGap = 1;    // logical pixels of black between cell and frame
  static constexpr int kCursorWidth = 2;  // logical pixels of the frame's width

  // The blank blocks that stand for the shown cells of a covered track, and the logical pixels
  // the notice's two lines take, inside the U above the status row.
  static constexpr Colour kCoveredCellColour = rgb(64, 64, 64);
  static constexpr Colour kNoticeColour = kWhite;
  static PixelRect notice_bounds();

  // The solution overlay's mark under each digit of the computer's route, so the route reads
  // without telling red from black: a bar of black with a white edge below it, one of which
  // stands out on any background. In whole logical pixels from the cell's top left corner, below
  // the digit's baseline and inside the cell, so it touches nothing else.
  static constexpr PixelRect kRouteMarkBar{5, 13, 10, 2};
  static constexpr PixelRect kRouteMarkEdge{5, 15, 10, 1};
  static constexpr Colour kRouteMarkBarColour = kBlack;
  static constexpr Colour kRouteMarkEdgeColour = kWhite;

  // The logical pixels that painting a board element can touch; empty for a button.
  PixelRect bounds(ElementId element) const;

  // The uppermost visible label whose rectangle holds the point (lines take no clicks).
  std::optional<OrderEntry> label_at(PixelPoint point) const;
  // The playable cell a click at the point lands on: the uppermost visible label there, when it
  // is a playable cell. Whether the cell takes the click now is the player gate's to say.
  std::optional<ElementId> playable_cell_at(PixelPoint point) const;
  // For a fingertip, which covers more than a cell: the playable cell at the point, or else the
  // shown and enabled one whose place lies nearest to it, no farther than `reach` logical pixels,
  // and not covered where it is by another label. Ties go to the first in lane and column order.
  std::optional<ElementId> nearest_playable_cell(PixelPoint point, double reach) const;

 private:
  struct Item {
    OrderEntry entry;
    ElementLook look;        // place, font and alignment; a decorative element's look is all it has
    const ElementState* state = nullptr;  // the model's element; null for decorative ones
    PixelRect rect;          // a label's rectangle
    PixelPoint from, to;     // a line's end points
    PixelRect bounds;        // what painting it can touch
  };

  bool visible(const Item& item) const { return item.state == nullptr ? item.look.visible : item.state->visible; }
  void paint_item(const Item& item, Painter& painter, const SystemColours& colours) const;
  static bool on_track(const Item& item);
  static bool on_computers_route(const Item& item);
  static void paint_route_mark(const PixelRect& cell, Painter& painter);
  static void paint_notice(Cover cover, Painter& painter, const SystemColours& colours);
  void paint_cursor(CellRef cell, Painter& painter, const SystemColours& colours) const;

  const ElementModel& model_;
  std::vector<Item> items_;            // lowest first
  std::vector<int> item_of_element_;   // by ElementModel::index_of; -1 for the buttons
};

}  // namespace quorvel::screen
