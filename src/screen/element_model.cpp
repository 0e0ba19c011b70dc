// Recording the board's elements and telling the window what changed.
#include "element_model.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>

#include "element_table.hpp"

namespace quorvel::screen {
namespace {

// Where each family starts in the flat list of elements.
struct FamilyOffsets {
  std::array<std::size_t, kFamilyCount + 1> start{};
  constexpr FamilyOffsets() {
    for (int f = 0; f < kFamilyCount; ++f) {
      start[static_cast<std::size_t>(f) + 1] = start[static_cast<std::size_t>(f)] + family_sizes()[static_cast<std::size_t>(f)];
    }
  }
  static constexpr std::array<std::size_t, kFamilyCount> family_sizes() {
    return {kColumns, kColumns, kColumns, kColumns, kColumns, kColumns, kGaps, kGaps, kConnectorLines,
            1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  }
};
constexpr FamilyOffsets kOffsets;

// Captions are a few characters long; comparing them in place beats a call to memcmp.
bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

bool ElementModel::exists(ElementId element) {
  const auto family = static_cast<std::size_t>(element.family);
  return family < static_cast<std::size_t>(kFamilyCount) && element.index >= 0 &&
         static_cast<std::size_t>(element.index) < FamilyOffsets::family_sizes()[family];
}

std::size_t ElementModel::index_of(ElementId element) {
  assert(exists(element));
  return kOffsets.start[static_cast<std::size_t>(element.family)] + static_cast<std::size_t>(element.index);
}

std::size_t ElementModel::element_count() { return kOffsets.start.back(); }

ElementModel::ElementModel() : elements_(element_count()) {
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    for (int i = 0; i < family_size(family); ++i) {
      const ElementId id{family, static_cast<std::int16_t>(i)};
      const ElementSpec spec = element_spec(id);
      ElementState& state = at(id);
      state.caption = spec.caption;
      state.fore = spec.fore;
      state.back = spec.back;
      state.visible = spec.visible;
      if (is_playable(family)) note_playable_back(id, state.back);
    }
  }
}

void ElementModel::note_playable_back(ElementId cell, Colour colour) {
  const auto lane = static_cast<std::size_t>(lane_code(cell_lane(cell.family)));
  playable_backs_[static_cast<std::size_t>(cell.index)][lane] = colour;
  std::uint64_t& lane_bits = coloured_playable_[lane];
  const std::uint64_t bit = std::uint64_t{1} << static_cast<unsigned>(cell.index);
  lane_bits = colour == kButtonFace ? lane_bits & ~bit : lane_bits | bit;
}

void ElementModel::set_caption(ElementId element, std::string_view text) {
  ElementState& state = at(element);
  if (same_text(state.caption, text)) return;
  state.caption.assign(text);
  changed(element);
}

std::string_view ElementModel::caption(ElementId element) const { return this->element(element).caption; }

void ElementModel::set_back_colour(ElementId element, Colour colour) {
  ElementState& state = at(element);
  if (state.back == colour) return;
  state.back = colour;
  if (is_playable(element.family)) note_playable_back(element, colour);
  changed(element);
}

Colour ElementModel::back_colour(ElementId element) const { return this->element(element).back; }

void ElementModel::set_fore_colour(ElementId element, Colour colour) {
  ElementState& state = at(element);
  if (state.fore == colour) return;
  state.fore = colour;
  changed(element);
}

void ElementModel::set_visible(ElementId element, bool visible) {
  ElementState& state = at(element);
  if (state.visible == visible) return;
  state.visible = visible;
  changed(element);
}

void ElementModel::enable(ElementId element) {
  ElementState& state = at(element);
  if (state.enabled) return;
  state.enabled = true;
  changed(element);
}

void ElementModel::playable_back_colours(std::span<LaneColours> out) const {
  std::copy_n(playable_backs_.begin(), std::min(out.size(), playable_backs_.size()), out.begin());
}

void ElementModel::set_playable_back_colours_below(int end, Colour colour) {
  if (colour != kButtonFace) {
    Board::set_playable_back_colours_below(end, colour);
    return;
  }
  // Only the coloured cells change; column by column and lanes a, b, c, as one call per cell would.
  const std::uint64_t below = end <= 0 ? 0 : (std::uint64_t{1} << static_cast<unsigned>(end)) - 1;
  std::uint64_t columns = (coloured_playable_[0] | coloured_playable_[1] | coloured_playable_[2]) & below;
  for (; columns != 0; columns &= columns - 1) {
    const int column = std::countr_zero(columns);
    for (const Lane lane : kAllLanes) set_back_colour(playable_cell(lane, column), colour);
  }
}

void ElementModel::set_countdown_running(bool running) {
  if (countdown_running_ == running) return;
  countdown_running_ = running;
  if (observer_ != nullptr) observer_->countdown_changed(running);
}

}  // namespace quorvel::screen
