#pragma once
// The random number generator: seeded from the time of day at start-up, fractions in [0, 1).
#include <cstdint>
#include <random>

namespace tessoly {

class Random {
 public:
  void seed(std::uint32_t value) { engine_.seed(value); }
  void seedFromTimeOfDay();  // seconds since local midnight
  double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

 private:
  std::mt19937 engine_{0};
};

}  // namespace tessoly
