/*
 * Checks the size, orientation and safe area a Screen reports, and how it converts between pixels
 * and 0..1 coordinates. Changing the size discards the safe area set for the old one, and values
 * that make no sense leave the state as it was and log an error.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"

using namespace hideout;

TEST(ScreenRules, HeadlessDefaultIsAPortraitPhoneWithTheWholeScreenSafe) {
    World w;
    const Screen& s = w.Service<Screen>();
    EXPECT_EQ(s.Width(), 1080);
    EXPECT_EQ(s.Height(), 1920);
    EXPECT_TRUE(s.IsPortrait());
    EXPECT_EQ(s.SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
    EXPECT_EQ(s.FromNormalized(Vector2(0.25f, 0.5f)), Vector2(270, 960));
    EXPECT_EQ(s.ToNormalized(Vector2(270, 960)), Vector2(0.25f, 0.5f));
}

TEST(ScreenRules, ResizeResetsTheSafeAreaAndASafeAreaIsClippedToTheScreen) {
    World w;
    Screen& s = w.Service<Screen>();
    s.SetSafeArea({0, 100, 1080, 1700});
    s.SetSize(1920, 1080);
    EXPECT_FALSE(s.IsPortrait());
    EXPECT_EQ(s.SafeArea(), (ScreenRect{0, 0, 1920, 1080}));
    // Spans x from -50 to 2950, which is cut to 0..1920; y from 40 to 1040 fits in 1080 and stays.
    s.SetSafeArea({-50, 40, 3000, 1000});
    EXPECT_EQ(s.SafeArea(), (ScreenRect{0, 40, 1920, 1000}));
}

TEST(ScreenRules, NonsenseValuesAreRefusedWithAnError) {
    World w;
    Screen& s = w.Service<Screen>();
    LogCapture log;
    s.SetSize(0, 100);
    s.SetDpi(-1);
    // Lies entirely to the right of the screen. Clipping would leave nothing, so it is refused and
    // the old area stays.
    s.SetSafeArea({5000, 0, 10, 10});
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_EQ(s.Width(), Screen::DefaultWidth);
    EXPECT_EQ(s.Dpi(), Screen::DefaultDpi);
    EXPECT_EQ(s.SafeArea(), (ScreenRect{0, 0, 1080, 1920}));
}
