#include "platform/random.h"

#include <ctime>

namespace tessoly {

void Random::seedFromTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  seed(static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
}

}  // namespace tessoly
