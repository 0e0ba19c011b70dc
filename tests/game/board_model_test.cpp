// The board as the rules see it: captions and colours read back exactly as set; hiding keeps both.
#include <gtest/gtest.h>

#include <string>

#include "board.hpp"
#include "colour.hpp"
#include "element_model.hpp"

namespace quorvel {
namespace {

using screen::ElementModel;

// The selection is told apart by comparing colours read back, so a system colour must come back
// as its code and an explicit colour bit for bit.
TEST(BoardModel, ColoursReadBackExactly) {
  struct ColourCase {
    Colour colour;
    Colour read_back;
  };
  const ColourCase cases[] = {
      {kButtonFace, 0x8000000Fu},  // the code, not the grey it resolves to
      {kButtonText, 0x80000012u},
      {kPureGreen, 0x0000FF00u},
      {kPureRed, 0x000000FFu},
      {rgb(0, 254, 0), 0x0000FE00u},  // nearly green is not green
      {0x80000005u, 0x80000005u},     // any other system colour
      {0x00FFFFFFu, 0x00FFFFFFu},
  };
  ElementModel board;
  for (const Lane lane : kAllLanes) {
    for (const int column : {0, 22, 44}) {
      const ElementId cell = playable_cell(lane, column);
      for (const auto& c : cases) {
        board.set_back_colour(cell, c.colour);
        EXPECT_EQ(board.back_colour(cell), c.read_back) << lane_code(lane) << ":" << column;
      }
    }
  }
  EXPECT_TRUE(is_system_colour(kButtonFace));
  EXPECT_FALSE(is_system_colour(kPureGreen));
  EXPECT_EQ(green_of(kPureGreen), 255);
  EXPECT_EQ(red_of(kPureGreen) + blue_of(kPureGreen), 0);
  EXPECT_EQ(red_of(kPureRed), 255);
  EXPECT_EQ(green_of(kPureRed) + blue_of(kPureRed), 0);
}

// A caption reads back as exactly the text written, spaces included.
TEST(BoardModel, CaptionsReadBackExactly) {
  ElementModel board;
  const ElementId cell = playable_cell(Lane::b, 7);
  for (const std::string text : {" 0", " 9", "-5", "", "  spaced  ", " 100000"}) {
    board.set_caption(cell, text);
    EXPECT_EQ(board.caption(cell), text);
  }
  board.set_caption(single(Family::Lbltavoite2), "-31381059609");
  EXPECT_EQ(board.caption(single(Family::Lbltavoite2)), "-31381059609");
}

// Hiding and showing a cell changes its visibility only: caption, colours and enabled state stay.
TEST(BoardModel, HidingAndShowingKeepCaptionAndColours) {
  ElementModel board;
  for (const bool selected : {true, false}) {
    const ElementId cell = playable_cell(Lane::c, 13);
    board.set_caption(cell, " 7");
    board.set_back_colour(cell, selected ? kPureGreen : kButtonFace);
    board.set_fore_colour(cell, kButtonText);
    board.show(cell);
    board.hide(cell);
    EXPECT_FALSE(board.visible(cell));
    EXPECT_EQ(board.caption(cell), " 7");
    EXPECT_EQ(board.back_colour(cell), selected ? kPureGreen : kButtonFace);
    board.show(cell);
    EXPECT_TRUE(board.visible(cell));
    EXPECT_EQ(board.caption(cell), " 7");
    EXPECT_EQ(board.back_colour(cell), selected ? kPureGreen : kButtonFace);
    EXPECT_EQ(board.element(cell).fore, kButtonText);
    EXPECT_TRUE(board.element(cell).enabled);
  }
}

// Elements are addressed by family and index or by name, and both reach the same element.
TEST(BoardModel, ElementsByNameMatchFamilies) {
  EXPECT_EQ(element_by_name("Lblnumba", 0), playable_cell(Lane::a, 0));
  EXPECT_EQ(element_by_name("Lblnumbc", 44), playable_cell(Lane::c, 44));
  EXPECT_EQ(element_by_name("Lblmerkkib", 43), inner_sign(43));
  EXPECT_EQ(element_by_name("Line1", 310), connector(310));
  EXPECT_EQ(element_by_name("Lbltavoite2"), single(Family::Lbltavoite2));
  EXPECT_FALSE(element_by_name("Lblnumba", 45).has_value());
  EXPECT_FALSE(element_by_name("Lblmerkkia", 44).has_value());
  EXPECT_FALSE(element_by_name("Line1", 311).has_value());
  EXPECT_FALSE(element_by_name("Lblnumbd", 0).has_value());
}

}  // namespace
}  // namespace quorvel
