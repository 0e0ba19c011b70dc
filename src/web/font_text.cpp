// Prints the characters the board shows in the black italic face, one line, so that the build
// cuts the font down to them: font_text. Only the fixed captions of the title and the
// attribution use that face; the rules never set a caption in it.
#include <cstdio>
#include <set>

#include "element_table.hpp"

int main() {
  using namespace quorvel::screen;
  std::set<char> shown;
  for (int decor = 0; decor < kDecorCount; ++decor) {
    const ElementLook look = decor_look(static_cast<Decor>(decor), FrontEnd::page);
    if (look.font != FontRole::title && look.font != FontRole::attribution) continue;
    shown.insert(look.caption.begin(), look.caption.end());
  }
  for (const char c : shown) std::putchar(c);
  std::putchar('\n');
  return 0;
}
