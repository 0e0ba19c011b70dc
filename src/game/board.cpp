// Names, sizes and kinds of the board's element families.
#include "board.hpp"

#include <array>

namespace quorvel {
namespace {

struct FamilyInfo {
  std::string_view name;
  int size;
  ElementKind kind;
};

constexpr std::array<FamilyInfo, kFamilyCount> kFamilies{{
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

const FamilyInfo& info(Family family) { return kFamilies[static_cast<std::size_t>(family)]; }

}  // namespace

std::string_view family_name(Family family) { return info(family).name; }
int family_size(Family family) { return info(family).size; }
ElementKind family_kind(Family family) { return info(family).kind; }
bool family_is_array(Family family) { return family <= Family::Line1; }

std::optional<Family> family_by_name(std::string_view name) {
  for (std::size_t i = 0; i < kFamilies.size(); ++i) {
    if (kFamilies[i].name == name) return static_cast<Family>(i);
  }
  return std::nullopt;
}

std::optional<ElementId> element_by_name(std::string_view name, int index) {
  const auto family = family_by_name(name);
  if (!family || index < 0 || index >= family_size(*family)) return std::nullopt;
  return ElementId{*family, static_cast<std::int16_t>(index)};
}

void Board::playable_back_colours(std::span<LaneColours> out) const {
  for (std::size_t column = 0; column < out.size(); ++column) {
    for (const Lane lane : kAllLanes) {
      out[column][static_cast<std::size_t>(lane_code(lane))] = back_colour(playable_cell(lane, static_cast<int>(column)));
    }
  }
}

void Board::set_playable_back_colours_below(int end, Colour colour) {
  for (int column = 0; column < end; ++column) {
    for (const Lane lane : kAllLanes) set_back_colour(playable_cell(lane, column), colour);
  }
}

}  // namespace quorvel
