// Start-up of the game (the window is still to come).
#include <cstdio>

int main() {
  std::puts("Quorvel: the rules are built; the window is not there yet.");
  return 0;
}
