// The X error handler set before SDL opens the display: an error answer of the X server is told
// (or, for SDL's wake-up event that arrives after its window, left unsaid) and the program goes on,
// where Xlib's own handler would end it with status 1.
#include <gtest/gtest.h>

#include <SDL.h>

#if __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <optional>
#include <string>

#include "host/sdl/x_errors.h"
#include "support/scoped_env.h"

namespace {

using SetHandler = XErrorHandler (*)(XErrorHandler);

struct ErrorCase {
  const char* name;
  unsigned char code, request;
  const char* told;
};
void PrintTo(const ErrorCase& c, std::ostream* out) { *out << c.name; }

class XErrors : public ::testing::TestWithParam<ErrorCase> {
 protected:
  void SetUp() override {
    xlib_ = SDL_LoadObject("libX11.so.6");
    ASSERT_NE(xlib_, nullptr) << "Xlib comes with SDL's X11 driver";
    set_ = reinterpret_cast<SetHandler>(SDL_LoadFunction(xlib_, "XSetErrorHandler"));
    ASSERT_NE(set_, nullptr);
    display_.emplace("DISPLAY", ":97");  // only named: setting the handler connects to nothing
    tessoly::sdl::handleXErrors();
    installed_ = set_(nullptr);  // and back to Xlib's own
  }
  void TearDown() override {
    display_.reset();
    if (xlib_) SDL_UnloadObject(xlib_);
  }

  void* xlib_ = nullptr;
  SetHandler set_ = nullptr;
  XErrorHandler installed_ = nullptr;
  std::optional<tessoly::testing::ScopedEnv> display_;
};

TEST_P(XErrors, AreToldAndTheProgramGoesOn) {
  ASSERT_NE(installed_, nullptr);
  XErrorEvent error{};
  error.error_code = GetParam().code;
  error.request_code = GetParam().request;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(installed_(nullptr, &error), 0);  // Xlib's own handler does not return
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(Table, XErrors,
                         ::testing::Values(ErrorCase{"LateWakeUp", BadWindow, X_SendEvent, ""},
                                           ErrorCase{"Other", BadDrawable, X_CopyArea,
                                                     "tessoly: X error 9 of request 62, ignored\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

#endif
