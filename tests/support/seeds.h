#pragma once
// The seeds a random test plays: TESSOLY_SEED=N replays one seed, TESSOLY_SEEDS=N plays N from 1,
// and otherwise `byDefault` from 1.
#include <cstdlib>

namespace tessoly::testing {

struct Seeds {
  unsigned first = 1;
  unsigned count = 0;
};

inline Seeds seedsToPlay(unsigned byDefault) {
  const auto number = [](const char* text) { return static_cast<unsigned>(std::strtoul(text, nullptr, 10)); };
  if (const char* one = std::getenv("TESSOLY_SEED")) return {number(one), 1};
  if (const char* many = std::getenv("TESSOLY_SEEDS")) return {1, number(many)};
  return {1, byDefault};
}

}  // namespace tessoly::testing
