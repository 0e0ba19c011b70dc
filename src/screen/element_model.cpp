// Recording the board's elements and telling the window what changed.
#include "element_model.hpp"

#include <array>
#include <cassert>

#include "element_table.hpp"

namespace quorvel::screen {
namespace {

// Where each family starts in the flat list of elements.
struct FamilyOffsets {
  // One slot more than there are families: entry f is where family f begins, and the last entry is
  // the total. Families of 3 and 5 elements would give 0, 3, 8.
  std::array<std::size_t, kFamilyCount + 1> start{};
  constexpr FamilyOffsets() {
    for (int f = 0; f < kFamilyCount; ++f) {
      const auto size = static_cast<std::size_t>(family_size(static_cast<Family>(f)));
      start[static_cast<std::size_t>(f) + 1] = start[static_cast<std::size_t>(f)] + size;
    }
  }
};
constexpr FamilyOffsets kOffsets;

}  // namespace

// The family is tested first, so family_size is not asked about a value past the last one.
// visible() and clickable() rely on this to answer false.
bool ElementModel::exists(ElementId element) {
  return static_cast<int>(element.family) < kFamilyCount && element.index >= 0 &&
         element.index < family_size(element.family);
}

// The element must exist; the assert checks that only in builds without NDEBUG.
std::size_t ElementModel::index_of(ElementId element) {
  assert(exists(element));
  return kOffsets.start[static_cast<std::size_t>(element.family)] + static_cast<std::size_t>(element.index);
}

std::size_t ElementModel::element_count() { return kOffsets.start.back(); }

// The list gets its full size before the loop, since at() indexes into it.
ElementModel::ElementModel() : elements_(element_count()) {
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    for (int i = 0; i < family_size(family); ++i) {
      const ElementId id{family, static_cast<std::int16_t>(i)};
      const ElementLook look = element_look(id);
      ElementState& state = at(id);
      state.caption = look.caption;
      state.fore = look.fore;
      state.back = look.back;
      state.visible = look.visible;
    }
  }
}

// An equal caption returns early, so observers hear only of real changes. The new one is stored
// before they are told, so an observer that reads the model in its callback sees it.
void ElementModel::set_caption(ElementId element, std::string_view text) {
  ElementState& state = at(element);
  if (state.caption == text) return;
  state.caption.assign(text);
  changed(element, ElementChange::caption);
}

// The view points into the stored string, so it must not be kept across a later set_caption on
// this element.
std::string_view ElementModel::caption(ElementId element) const { return this->element(element).caption; }

void ElementModel::set_back_colour(ElementId element, Colour colour) {
  ElementState& state = at(element);
  if (state.back == colour) return;
  state.back = colour;
  changed(element, ElementChange::back);
}

Colour ElementModel::back_colour(ElementId element) const { return this->element(element).back; }

void ElementModel::set_fore_colour(ElementId element, Colour colour) {
  ElementState& state = at(element);
  if (state.fore == colour) return;
  state.fore = colour;
  changed(element, ElementChange::fore);
}

void ElementModel::set_visible(ElementId element, bool visible) {
  ElementState& state = at(element);
  if (state.visible == visible) return;
  state.visible = visible;
  changed(element, ElementChange::visible);
}

void ElementModel::enable(ElementId element) {
  ElementState& state = at(element);
  if (state.enabled) return;
  state.enabled = true;
  changed(element, ElementChange::enabled);
}

// Observers must not be added or removed during this call, because that alters the vector being
// walked.
void ElementModel::set_countdown_running(bool running) {
  if (countdown_running_ == running) return;
  countdown_running_ = running;
  for (ElementObserver* observer : observers_) observer->countdown_changed(running);
}

}  // namespace quorvel::screen
