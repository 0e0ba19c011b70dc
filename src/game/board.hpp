// The display elements the rules reach and the few operations through which they reach them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "colour.hpp"
#include "state.hpp"

namespace quorvel {

// Every element family of the board. A single element is a family of one, index 0.
// The order is relied on: the three playable families come first, in lane order a, b, c, and the
// three overlay families right after them in the same lane order (is_playable, is_cell,
// cell_lane, playable_family and overlay_family read it; the static_asserts below hold it).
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

struct FamilyInfo {
  std::string_view name;
  int size;
  ElementKind kind;
};

// Name, number of elements and kind of every family, by Family.
inline constexpr std::array<FamilyInfo, kFamilyCount> kFamilies{{
    {"Lblnumba", kColumns, ElementKind::label},
    {"Lblnumbb", kColumns, ElementKind::label},
    {"Lblnumbc", kColumns, ElementKind::label},
    {"Lblvalenumba", kColumns, ElementKind::label},
    {"Lblvalenumbb", kColumns, ElementKind::label},
    {"Lblvalenumbc", kColumns, ElementKind::label},
    {"Lblmerkkia", kGaps, ElementKind::label},
    {"Lblmerkkib", kGaps, ElementKind::label},
    {"Line1", kConnectorLines, ElementKind::line},
    {"Lbllevel1", 1, ElementKind::label},
    {"Lbllevel2", 1, ElementKind::label},
    {"Lblscore1", 1, ElementKind::label},
    {"Lblscore2", 1, ElementKind::label},
    {"Lbltime1", 1, ElementKind::label},
    {"Lbltime2", 1, ElementKind::label},
    {"Lbltavoite1", 1, ElementKind::label},
    {"Lbltavoite2", 1, ElementKind::label},
    {"Lbltotal1", 1, ElementKind::label},
    {"Lbllevelcomp", 1, ElementKind::label},
    {"Lblpeliloppu", 1, ElementKind::label},
    {"Cmdstart", 1, ElementKind::button},
    {"Cmdcont", 1, ElementKind::button},
    {"Cmdquit", 1, ElementKind::button},
    {"Cmdnew", 1, ElementKind::button},
}};

constexpr const FamilyInfo& family_info(Family family) { return kFamilies[static_cast<std::size_t>(family)]; }
constexpr std::string_view family_name(Family family) { return family_info(family).name; }
constexpr int family_size(Family family) { return family_info(family).size; }
constexpr ElementKind family_kind(Family family) { return family_info(family).kind; }
constexpr bool family_is_array(Family family) { return family_size(family) > 1; }
std::optional<Family> family_by_name(std::string_view name);
// An element by its name and index, when such an element exists.
std::optional<ElementId> element_by_name(std::string_view name, int index = 0);
constexpr bool is_playable(Family family) { return family <= Family::Lblnumbc; }
constexpr bool is_cell(Family family) { return family <= Family::Lblvalenumbc; }
// The lane of a cell family.
constexpr Lane cell_lane(Family family) { return static_cast<Lane>(static_cast<int>(family) % kLanes); }

static_assert(playable_family(Lane::a) == Family::Lblnumba && playable_family(Lane::c) == Family::Lblnumbc);
static_assert(overlay_family(Lane::a) == Family::Lblvalenumba && overlay_family(Lane::c) == Family::Lblvalenumbc);
static_assert(cell_lane(Family::Lblnumbc) == Lane::c && cell_lane(Family::Lblvalenumbb) == Lane::b);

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

  void show(ElementId element) { set_visible(element, true); }
  void hide(ElementId element) { set_visible(element, false); }
  // Whether a cell (playable or of the solution overlay) shows itself selected.
  bool selected(ElementId cell) const { return shows_selected(back_colour(cell)); }
};

}  // namespace quorvel
