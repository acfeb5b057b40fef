#include "platform/random.h"

#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// Emscripten's localtime_r first works out the names of the time zone through the browser's
// locale data, which a new tab loads for it; the page's clock gives the hour, minute and second
// without them.
EM_JS(int, tessoly_seconds_since_midnight, (), {
  const now = new Date();
  return now.getHours() * 3600 + now.getMinutes() * 60 + now.getSeconds();
});
#endif

namespace tessoly {

void Random::seedFromTimeOfDay() {
#ifdef __EMSCRIPTEN__
  seed(static_cast<std::uint32_t>(tessoly_seconds_since_midnight()));
#else
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  seed(static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec));
#endif
}

}  // namespace tessoly
