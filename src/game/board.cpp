// Names, sizes and kinds of the board's element families.
#include "board.hpp"

namespace quorvel {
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

}  // namespace quorvel
