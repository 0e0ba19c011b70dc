// Prints the middle of a single element of the board in logical pixels, "x y", for scripts that
// click it: layout_point Cmdstart. Exits with status 2 on a name that is no single element.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "element_table.hpp"
#include "layout.hpp"

int main(int argc, char** argv) {
  using namespace quorvel;
  if (argc != 2) {
    std::fprintf(stderr, "usage: layout_point FAMILY\n");
    return 2;
  }
  const std::string_view wanted = argv[1];
  for (int f = 0; f < kFamilyCount; ++f) {
    const auto family = static_cast<Family>(f);
    if (family_name(family) != wanted || family_is_array(family)) continue;
    const screen::Rect r = screen::element_look(single(family)).rect;
    std::printf("%d %d\n", (r.left + r.width / 2) / screen::kTwipsPerPixel,
                (r.top + r.height / 2) / screen::kTwipsPerPixel);
    return EXIT_SUCCESS;
  }
  std::fprintf(stderr, "layout_point: no single element named '%s'\n", argv[1]);
  return 2;
}
