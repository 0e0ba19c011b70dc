// The element tables: single elements listed, arrays placed by the layout rules.
#include "element_table.hpp"

#include <array>
#include <vector>

namespace quorvel::screen {
namespace {

// Builds, on request, the starting look of a board element or decoration, and gives the stacking
// order of both. An element goes through element_look, which takes positions of cells, signs and
// connectors from the layout functions by index and hands the remaining families to single_look's
// fixed rectangles in twips. Decorations take a separate path through decor_look. Looks are
// returned by value with nothing kept between calls; the one lasting state is the order list,
// built once and then shared.
constexpr std::string_view kInstruction1 =
    "Count numbers and get the right result. Even there is no parentheses in the formula, always count numbers in "
    "order of the direction arrow.";
constexpr std::string_view kInstruction2 =
    "Computer makes random route for result, but you don't have to use exactly same route. If result is correct, "
    "you get to the next level. ";
constexpr std::string_view kInstruction3 =
    "Points of the game comes from the unused time. Every second gives you one point.";
constexpr std::string_view kCopyText = "Free software";

// The look holds only a view of the caption, so the text must outlive it. The captions passed here
// are string literals, which last as long as the program; one assembled at run time would dangle.
ElementLook label(Rect rect, std::string_view caption, Colour fore, Colour back, FontRole font, Align align,
                  bool visible) {
  return {ElementKind::label, rect, {}, caption, fore, back, font, align, visible};
}

ElementLook button(Rect rect, std::string_view caption, Colour face, bool visible) {
  return {ElementKind::button, rect, {}, caption, kButtonText, face, FontRole::window_default, Align::centre, visible};
}

// The segment alone places a line, so its rectangle stays empty. Both colour fields get the same
// value, though fore is the one that counts for a line.
ElementLook line(Segment segment, Colour colour) {
  return {ElementKind::line, {}, segment, {}, colour, colour, FontRole::window_default, Align::left, true};
}

// Status labels start hidden, so their captions are starting values that show only once the label
// is made visible.
ElementLook status_label(Rect rect, std::string_view caption, Colour fore, Align align) {
  return label(rect, caption, fore, kBlack, FontRole::status, align, false);
}

// Indexed by lane_code, so the order here must follow the lane codes.
constexpr std::array<std::string_view, kLanes> kCellCaptions{" 0", " 1", " 2"};

ElementLook single_look(Family family) {
  switch (family) {
    case Family::Lbllevel1: return status_label({10080, 5760, 975, 375}, "Level :", kPureRed, Align::right);
    case Family::Lbllevel2: return status_label({11160, 5760, 855, 375}, " 1", kPureRed, Align::left);
    case Family::Lblscore1: return status_label({3360, 5760, 975, 375}, "Score :", kOrange, Align::right);
    case Family::Lblscore2: return status_label({4440, 5760, 1815, 375}, " 0", kOrange, Align::left);
    case Family::Lbltime1: return status_label({6480, 5760, 975, 375}, "Time :", kCyan, Align::right);
    case Family::Lbltime2: return status_label({7560, 5760, 735, 375}, " 150", kCyan, Align::left);
    case Family::Lbltavoite1: return status_label({0, 2400, 1815, 375}, "Score to count:", kSilver, Align::centre);
    case Family::Lbltavoite2: return status_label({120, 2760, 1455, 375}, " 0", kSilver, Align::centre);
    case Family::Lbllevelcomp:
      return status_label({6480, 5400, 2055, 375}, "Level completed!", kMagenta, Align::centre);
    case Family::Lblpeliloppu: return status_label({6480, 5280, 2055, 375}, "Game over!", kMagenta, Align::centre);
    case Family::Lbltotal1:
      // The connector fan starts at the fixed point (1680, 3480) in layout.cpp, which is this
      // label's last pixel column, 120 + 1575 - 15, and 120 twips below its top, 3360 + 120.
      // Moving or resizing the label means changing that point too.
      return label({120, 3360, 1575, 255}, "0", kButtonText, kButtonFace, FontRole::cell, Align::centre, true);
    case Family::Cmdstart: return button({6480, 4920, 2055, 375}, "&Start", kPureGreen, true);
    // Shares its rectangle with Cmdstart and starts hidden. If both were visible, this one would
    // cover the other, as it comes earlier in the order.
    case Family::Cmdcont: return button({6480, 4920, 2055, 375}, "&Continue", kOrange, false);
    case Family::Cmdquit: return button({12960, 120, 2055, 375}, "&Quit", kMagenta, false);
    case Family::Cmdnew: return button({12960, 600, 2055, 375}, "&New game", kCyan, false);
    // A family listed neither here nor in element_look gets the default look, a visible label of
    // zero size, and no error is raised.
    default: return {};
  }
}

}  // namespace

ElementLook element_look(ElementId element) {
  const int i = element.index;
  switch (element.family) {
    case Family::Lblnumba:
    case Family::Lblnumbb:
    case Family::Lblnumbc: {
      const Lane lane = cell_lane(element.family);
      return label(cell_rect(lane, i), kCellCaptions[static_cast<std::size_t>(lane_code(lane))], kButtonText,
                   kButtonFace, FontRole::cell, Align::centre, true);
    }
    case Family::Lblvalenumba:
    case Family::Lblvalenumbb:
    case Family::Lblvalenumbc: {
      const Lane lane = cell_lane(element.family);
      // Keep this exactly kPureRed: drawn_text compares against that value to leave the route red,
      // or to turn it into the highlight on a system face under forced colours.
      return label(cell_rect(lane, i), kCellCaptions[static_cast<std::size_t>(lane_code(lane))], kPureRed, kButtonFace,
                   FontRole::cell, Align::centre, false);
    }
    case Family::Lblmerkkia: return label(outer_sign_rect(i), "+", kYellow, kBlack, FontRole::sign, Align::left, true);
    case Family::Lblmerkkib: return label(inner_sign_rect(i), "+", kYellow, kBlack, FontRole::sign, Align::left, true);
    case Family::Line1: return line(connector_segment(i), kSilver);
    default: return single_look(element.family);
  }
}

ElementLook decor_look(Decor decor, FrontEnd front_end) {
  switch (decor) {
    case Decor::Lblotsikko:
      return label({1920, -120, 10935, 1215}, "QUORVEL", kYellow, kBlack, FontRole::title, Align::left, true);
    case Decor::Lblohje1:
      return label({120, 1080, 14775, 255}, kInstruction1, kWhite, kBlack, FontRole::cell, Align::centre, true);
    case Decor::Lblohje2:
      return label({120, 1440, 14775, 255}, kInstruction2, kWhite, kBlack, FontRole::cell, Align::centre, true);
    case Decor::Lblohje3:
      return label({120, 1800, 14775, 255}, kInstruction3, kWhite, kBlack, FontRole::cell, Align::centre, true);
    case Decor::Lblonmerkki1:
      return label({1560, 2880, 255, 255}, "=", kYellow, kBlack, FontRole::sign, Align::left, true);
    case Decor::Lblonmerkki2:
      return label({1560, 3840, 255, 255}, "=", kYellow, kBlack, FontRole::sign, Align::left, true);
    case Decor::Lbldir:
      return label({3000, 4920, 2295, 255}, "DIRECTION FOR COUNTING", kPureGreen, kBlack, FontRole::window_default,
                   Align::left, true);
    case Decor::Lblcopy:
      return label({120, 8520, 2415, 495}, kCopyText, kPureRed, kBlack, FontRole::attribution, Align::left, true);
    case Decor::Lblwritten: return attribution_look(front_end);
    // The shaft of the arrow. Line3 and Line4 both end at its left end, (2400, 4800), from 480
    // twips to the right and 240 above and below, so the arrow points left and the three must move
    // together.
    case Decor::Line2: return line({{2400, 4800}, {12840, 4800}}, kPureGreen);
    case Decor::Line3: return line({{2880, 4560}, {2400, 4800}}, kPureGreen);
    case Decor::Line4: return line({{2880, 5040}, {2400, 4800}}, kPureGreen);
  }
  return {};
}

ElementLook attribution_look(FrontEnd front_end) {
  if (front_end == FrontEnd::page) {
    // The longer words take a wider label, which ends where the window's does.
    return label({10560, 8520, 4455, 495}, "Made with C++ and WebAssembly", kPureGreen, kBlack, FontRole::attribution,
                 Align::left, true);
  }
  // Both variants end at 15015 twips: 11160 + 3855 here, 10560 + 4455 on the page. Change left and
  // width together to keep that edge.
  return label({11160, 8520, 3855, 495}, "Made with C++ and Qt", kPureGreen, kBlack, FontRole::attribution, Align::left,
               true);
}

std::string_view decor_name(Decor decor) {
  // Indexed by the enumerator's value, so the names must stand in the order of Decor. A missing
  // name would compile and leave an empty view at the end.
  static constexpr std::array<std::string_view, kDecorCount> kNames{
      "Lblotsikko", "Lblohje1", "Lblohje2", "Lblohje3", "Lblonmerkki1", "Lblonmerkki2",
      "Lbldir",     "Lblcopy",  "Lblwritten", "Line2",  "Line3",        "Line4"};
  return kNames[static_cast<std::size_t>(decor)];
}

namespace {

std::vector<OrderEntry> build_order() {
  std::vector<OrderEntry> order;
  // Indices run downwards, so within a family a higher index lies above a lower one. The Decor in
  // these entries is only a filler, as is the element in decor's entries; is_decor tells which
  // field to read.
  auto element = [&](Family family) {
    for (int i = family_size(family) - 1; i >= 0; --i) {
      order.push_back({false, {family, static_cast<std::int16_t>(i)}, Decor::Lblotsikko});
    }
  };
  auto decor = [&](Decor d) { order.push_back({true, {Family::Cmdnew, 0}, d}); };
  for (Family f : {Family::Cmdnew, Family::Cmdquit, Family::Cmdcont, Family::Cmdstart}) element(f);
  // The overlay cells share their rectangles with the playable ones and must come before them, or
  // a shown route would be hidden underneath.
  for (Family f : {Family::Lblvalenumbc, Family::Lblvalenumbb, Family::Lblvalenumba}) element(f);
  for (Decor d : {Decor::Lblohje3, Decor::Lblohje2, Decor::Lblohje1}) decor(d);
  // Some neighbours overlap by 15 twips, so order matters here too: Lbllevelcomp ends at 5400 +
  // 375 = 5775, while Lbltime1 starts at 5760 and is covered there.
  for (Family f : {Family::Lblpeliloppu, Family::Lbltavoite1, Family::Lbltavoite2, Family::Lbllevelcomp,
                   Family::Lbltime2, Family::Lbltime1, Family::Lbllevel2, Family::Lbllevel1, Family::Lblscore2,
                   Family::Lblscore1}) {
    element(f);
  }
  for (Decor d : {Decor::Lbldir, Decor::Line4, Decor::Line3, Decor::Line2}) decor(d);
  for (Family f : {Family::Lblmerkkia, Family::Lblmerkkib}) element(f);
  for (Decor d : {Decor::Lblonmerkki2, Decor::Lblonmerkki1}) decor(d);
  // Connectors come after the signs and before the cells, so a sign covers a line, and a line's
  // end stays visible on the last pixel inside a cell.
  element(Family::Line1);
  for (Family f : {Family::Lblnumbb, Family::Lblnumbc, Family::Lblnumba}) element(f);
  element(Family::Lbltotal1);
  // The title is lowest: it reaches down to -120 + 1215 = 1095, past the top of Lblohje1 at 1080,
  // which is drawn over it.
  for (Decor d : {Decor::Lblwritten, Decor::Lblcopy, Decor::Lblotsikko}) decor(d);
  return order;
}

}  // namespace

std::span<const OrderEntry> element_order() {
  // Built on the first call and unchanged afterwards, so the returned span stays valid for later
  // use.
  static const std::vector<OrderEntry> kOrder = build_order();
  return kOrder;
}

}  // namespace quorvel::screen
