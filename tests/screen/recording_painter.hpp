// A painter that records the primitives it is given, for tests of what the board paints.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board_scene.hpp"
#include "painter.hpp"

namespace quorvel::screen::testing {

struct Primitive {
  enum class Kind { fill, text, line } kind;
  PixelRect rect;          // fill and text
  PixelPoint from, to;     // line
  std::string text;
  FontRole font = FontRole::window_default;
  Align align = Align::left;
  Colour colour = 0;
};

class RecordingPainter final : public Painter {
 public:
  void fill_rect(PixelRect rect, Colour colour) override {
    primitives.push_back({Primitive::Kind::fill, rect, {}, {}, {}, FontRole::window_default, Align::left, colour});
  }
  void draw_text(PixelRect rect, std::string_view text, FontRole font, Colour colour, Align align) override {
    primitives.push_back({Primitive::Kind::text, rect, {}, {}, std::string(text), font, align, colour});
  }
  void draw_line(PixelPoint from, PixelPoint to, Colour colour) override {
    primitives.push_back({Primitive::Kind::line, {}, from, to, {}, FontRole::window_default, Align::left, colour});
  }

  // The primitives drawn within a rectangle (lines by both end points), in paint order.
  std::vector<Primitive> within(PixelRect area) const {
    std::vector<Primitive> found;
    for (const Primitive& p : primitives) {
      const bool inside = p.kind == Primitive::Kind::line
                              ? area.contains({p.from.x, p.from.y, 0, 0}) && area.contains({p.to.x, p.to.y, 0, 0})
                              : area.contains(p.rect);
      if (inside) found.push_back(p);
    }
    return found;
  }
  // Where in paint order the first text primitive with this caption came; -1 when none did.
  int index_of_text(std::string_view caption) const {
    for (std::size_t i = 0; i < primitives.size(); ++i) {
      if (primitives[i].kind == Primitive::Kind::text && primitives[i].text == caption) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<Primitive> primitives;
};

}  // namespace quorvel::screen::testing
