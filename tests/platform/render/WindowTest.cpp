// Window and GL context creation, offscreen targets and failure reporting.
#include <gtest/gtest.h>

#include <ostream>

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/render/Window.h"

using namespace hideout;

namespace {

struct SizeCase {
    const char* Name;
    int Width, Height;
};
// GoogleTest finds this function through the type's namespace and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.Name; }

class OffscreenWindow : public ::testing::TestWithParam<SizeCase> {};

TEST_P(OffscreenWindow, DrawsIntoATargetOfExactlyTheRequestedSize) {
    const SizeCase& c = GetParam();
    std::string error;
    auto w = Window::CreateOffscreen(c.Width, c.Height, &error);
    ASSERT_NE(w, nullptr) << error;
    EXPECT_TRUE(w->IsOffscreen());
    // Framebuffer 0 is the default one that belongs to a window, so an offscreen target has to
    // report another number.
    EXPECT_NE(w->DrawFramebuffer(), 0u);
    EXPECT_EQ(w->DrawableSize(), glm::ivec2(c.Width, c.Height));
    EXPECT_NE(w->GlVersion(), "unknown");
    // Width and height are swapped, so 160x120 becomes 120x160 and a resize that mixed up or
    // ignored its arguments would be noticed. The one-pixel case stays 1x1.
    ASSERT_TRUE(w->Resize(c.Height, c.Width));
    EXPECT_EQ(w->DrawableSize(), glm::ivec2(c.Height, c.Width));
}

// The lambda turns Name into part of the test's name, where GoogleTest accepts only letters,
// digits and underscores and requires each name to be unique.
INSTANTIATE_TEST_SUITE_P(Sizes, OffscreenWindow,
                         ::testing::Values(SizeCase{"Landscape", 160, 120}, SizeCase{"Portrait", 90, 160},
                                           SizeCase{"OnePixel", 1, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Window, OnScreenWindowHasItsTitleSizeAndFlags) {
    WindowOptions o;
    o.Width = 180;
    o.Height = 320;
    o.Title = "Hideout window test";
    std::string error;
    auto w = Window::Create(o, &error);
    ASSERT_NE(w, nullptr) << error;
    EXPECT_FALSE(w->IsOffscreen());
    EXPECT_EQ(w->DrawFramebuffer(), 0u);
    ASSERT_NE(w->SdlWindow(), nullptr);
    EXPECT_EQ(w->Title(), "Hideout window test");
    EXPECT_EQ(w->Size(), glm::ivec2(180, 320));
    EXPECT_TRUE(SDL_GetWindowFlags(w->SdlWindow()) & SDL_WINDOW_RESIZABLE);
    w->SetTitle("renamed");
    EXPECT_EQ(w->Title(), "renamed");
    EXPECT_EQ(w->TargetFps(), 60);
    // A negative rate is stored as 0 and not kept as given.
    w->SetTargetFps(-5);
    EXPECT_EQ(w->TargetFps(), 0);  // no limit
    w->Swap();
}

TEST(Window, AWindowOfTheOffscreenDriverPresentsNothingAndIsPacedByTheClock) {
    std::string error;
    auto w = Window::Create(WindowOptions{}, &error);
    ASSERT_NE(w, nullptr) << error;
    // The driver is read after the window exists because SDL returns null while its video part is
    // not started, and a std::string must not be built from null.
    const std::string driver = SDL_GetCurrentVideoDriver();
    // GTEST_SKIP returns from the test, so the checks below run only under the offscreen driver.
    if (driver != "offscreen") GTEST_SKIP() << "needs SDL_VIDEODRIVER=offscreen, runs on " << driver;
    EXPECT_EQ(Window::VideoDriver(), "offscreen");
    EXPECT_TRUE(w->PresentsNothing());
    EXPECT_FALSE(w->IsOffscreen());   // a window, not an offscreen target
    EXPECT_FALSE(w->VSyncEnabled());  // its swap waits for nothing
    EXPECT_EQ(w->TargetFps(), 60);    // so PaceFrame holds the rate
    auto target = Window::CreateOffscreen(16, 16, &error);
    ASSERT_NE(target, nullptr) << error;
    EXPECT_TRUE(target->PresentsNothing());
}

TEST(Window, BadSizeIsRefusedWithAReason) {
    LogCapture log;
    std::string error;
    // A width of zero is enough for refusal. The size has to appear both in the caller's string
    // and in the log, so a caller that passes no string still leaves a trace.
    EXPECT_EQ(Window::CreateOffscreen(0, 100, &error), nullptr);
    EXPECT_NE(error.find("0x100"), std::string::npos) << error;
    EXPECT_TRUE(log.ContainsError("0x100"));
}

TEST(Window, NoGlContextIsReportedWithSdlsMessage) {
    // The dummy video driver has no OpenGL: the same failure as a machine without a GL driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    LogCapture log;
    std::string error;
    auto w = Window::Create(WindowOptions{}, &error);
    // The hint is process-wide, so it is reset straight after the attempt; otherwise windows
    // created by later tests would also get the dummy driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    EXPECT_EQ(w, nullptr);
    EXPECT_NE(error.find("dummy"), std::string::npos) << error;
    // A message longer than this fixed beginning shows that something follows the colon, which is
    // where SDL's own reason belongs.
    EXPECT_GT(error.size(), std::string("cannot create an OpenGL window (video driver 'dummy'): ").size()) << error;
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
