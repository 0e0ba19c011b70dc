// The element model: what every element of the board shows, exactly as the rules last set it.
// It is the headless board of the tests, and the window paints what it holds.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board.hpp"

namespace quorvel::screen {

struct ElementState {
  std::string caption;
  Colour fore = 0;
  Colour back = 0;
  bool visible = false;
  bool enabled = true;

  friend bool operator==(const ElementState&, const ElementState&) = default;
};

// Which property of an element a change set.
enum class ElementChange : std::uint8_t { caption, fore, back, visible, enabled };

// Told of every change that alters what the screen should show, with what changed.
class ElementObserver {
 public:
  virtual void element_changed(ElementId element, ElementChange change) = 0;
  virtual void countdown_changed(bool running) = 0;

 protected:
  ~ElementObserver() = default;
};

class ElementModel final : public Board {
 public:
  // Every element as the window creates it; the countdown stopped.
  ElementModel();

  void set_caption(ElementId element, std::string_view text) override;
  std::string_view caption(ElementId element) const override;
  void set_back_colour(ElementId element, Colour colour) override;
  Colour back_colour(ElementId element) const override;
  void set_fore_colour(ElementId element, Colour colour) override;
  void set_visible(ElementId element, bool visible) override;
  void enable(ElementId element) override;
  void set_countdown_running(bool running) override;

  const ElementState& element(ElementId element) const { return elements_[index_of(element)]; }
  bool visible(ElementId element) const { return exists(element) && elements_[index_of(element)].visible; }
  bool countdown_running() const { return countdown_running_; }
  // Whether a click can reach an element: it shows, and it is enabled.
  bool clickable(ElementId element) const { return visible(element) && elements_[index_of(element)].enabled; }

  // Observers are told of every change, in the order they were added; each must be removed
  // before it goes. Watching the model changes nothing it shows, so a const model can be watched.
  void add_observer(ElementObserver* observer) const { observers_.push_back(observer); }
  void remove_observer(ElementObserver* observer) const { std::erase(observers_, observer); }

  static bool exists(ElementId element);
  static std::size_t index_of(ElementId element);
  static std::size_t element_count();

 private:
  ElementState& at(ElementId element) { return elements_[index_of(element)]; }
  void changed(ElementId element, ElementChange change) {
    for (ElementObserver* observer : observers_) observer->element_changed(element, change);
  }

  std::vector<ElementState> elements_;
  bool countdown_running_ = false;
  mutable std::vector<ElementObserver*> observers_;
};

}  // namespace quorvel::screen
