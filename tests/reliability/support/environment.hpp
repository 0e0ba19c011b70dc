// Run lengths and seeds of the long tests, taken from the environment when it names them.
#pragma once

#include <cstdint>
#include <cstdlib>

namespace quorvel::reliability {

// The number in the environment variable `name` (decimal, or hex with 0x), or `fallback` when
// the variable is unset or empty.
inline std::uint64_t env_or(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

}  // namespace quorvel::reliability
