// quorvel-sim: plays the game headless from events on standard input, reporting JSON after each.
#include <iostream>

#include "sim_session.hpp"

int main() { return quorvel::sim::run(std::cin, std::cout, std::cerr); }
