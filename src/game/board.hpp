// The display elements the rules reach and the few operations through which they reach them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "colour.hpp"
#include "state.hpp"

namespace quorvel {

// Every element family of the board. A single element is a family of one, index 0.
enum class Family : std::uint8_t {
  Lblnumba, Lblnumbb, Lblnumbc,              // playable cells, by column
  Lblvalenumba, Lblvalenumbb, Lblvalenumbc,  // overlay cells, by column
  Lblmerkkia, Lblmerkkib,                    // operator signs, outer and inner, by gap
  Line1,                                     // connector lines
  Lbllevel1, Lbllevel2, Lblscore1, Lblscore2, Lbltime1, Lbltime2,
  Lbltavoite1, Lbltavoite2, Lbltotal1, Lbllevelcomp, Lblpeliloppu,
  Cmdstart, Cmdcont, Cmdquit, Cmdnew,
};
inline constexpr int kFamilyCount = static_cast<int>(Family::Cmdnew) + 1;

struct ElementId {
  Family family;
  std::int16_t index = 0;
  friend constexpr bool operator==(ElementId, ElementId) = default;
};

constexpr Family playable_family(Lane lane) {
  return static_cast<Family>(static_cast<int>(Family::Lblnumba) + lane_code(lane));
}
constexpr Family overlay_family(Lane lane) {
  return static_cast<Family>(static_cast<int>(Family::Lblvalenumba) + lane_code(lane));
}
constexpr ElementId playable_cell(Lane lane, int column) {
  return {playable_family(lane), static_cast<std::int16_t>(column)};
}
constexpr ElementId overlay_cell(Lane lane, int column) {
  return {overlay_family(lane), static_cast<std::int16_t>(column)};
}
constexpr ElementId outer_sign(int gap) { return {Family::Lblmerkkia, static_cast<std::int16_t>(gap)}; }
constexpr ElementId inner_sign(int gap) { return {Family::Lblmerkkib, static_cast<std::int16_t>(gap)}; }
constexpr ElementId connector(int line) { return {Family::Line1, static_cast<std::int16_t>(line)}; }
constexpr ElementId single(Family family) { return {family, 0}; }

enum class ElementKind : std::uint8_t { label, line, button };

std::string_view family_name(Family family);
int family_size(Family family);
ElementKind family_kind(Family family);
bool family_is_array(Family family);
std::optional<Family> family_by_name(std::string_view name);
// An element by its name and index, when such an element exists.
std::optional<ElementId> element_by_name(std::string_view name, int index = 0);
constexpr bool is_playable(Family family) { return family <= Family::Lblnumbc; }
constexpr bool is_overlay(Family family) { return family >= Family::Lblvalenumba && family <= Family::Lblvalenumbc; }
constexpr bool is_cell(Family family) { return family <= Family::Lblvalenumbc; }
// The lane of a cell family.
constexpr Lane cell_lane(Family family) { return static_cast<Lane>(static_cast<int>(family) % kLanes); }

// The board as the rules see it. Captions and background colours read back exactly as last set.
class Board {
 public:
  virtual ~Board() = default;
  virtual void set_caption(ElementId element, std::string_view text) = 0;
  virtual std::string_view caption(ElementId element) const = 0;
  virtual void set_back_colour(ElementId element, Colour colour) = 0;
  virtual Colour back_colour(ElementId element) const = 0;
  virtual void set_fore_colour(ElementId element, Colour colour) = 0;
  virtual void set_visible(ElementId element, bool visible) = 0;
  virtual void enable(ElementId element) = 0;
  // Starts or stops the once-a-second countdown timer Tmr2.
  virtual void set_countdown_running(bool running) = 0;

  // Every click reads and clears the backgrounds of whole runs of playable cells. These do it in
  // one call; a board that keeps its cells together overrides them to skip a call per cell.
  using LaneColours = std::array<Colour, kLanes>;
  // The backgrounds of the playable cells of columns 0 to out.size() - 1, by column and lane.
  virtual void playable_back_colours(std::span<LaneColours> out) const;
  // Sets the background of the playable cells of columns 0 to end - 1, column by column and lanes
  // a, b, c within a column, exactly as that many set_back_colour calls would.
  virtual void set_playable_back_colours_below(int end, Colour colour);

  void show(ElementId element) { set_visible(element, true); }
  void hide(ElementId element) { set_visible(element, false); }
};

}  // namespace quorvel
