// The player's settings: saved at once, announced, and read back as offered values only.
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "data/PlayerSettings.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

using namespace hideout;
using test::DataWorld;
using test::TempFolder;

TEST(PlayerSettings, ChoicesAreSavedAnnouncedAndReadBackAsOfferedValues) {
    TempFolder dir;
    DataWorld w(dir.path, DateTime::FromLocal(2026, 6, 1, 10, 0, 0));
    auto& settings = w.world->Service<PlayerSettings>();
    EXPECT_FALSE(settings.IsConsentOn()) << "off until the player agrees";
    EXPECT_FALSE(settings.IsConsentAsked());
    EXPECT_EQ(settings.TextSize(), 100);
    EXPECT_FALSE(settings.IsReducedMotion());

    // One list for all three events, so the comparison below checks their order and number as well
    // as their values.
    std::vector<std::string> heard;
    settings.OnConsentChange.Add([&](bool on) { heard.push_back(on ? "consent on" : "consent off"); });
    settings.OnTextSizeChange.Add([&](int p) { heard.push_back("text " + std::to_string(p)); });
    settings.OnReducedMotionChange.Add([&](bool on) { heard.push_back(on ? "still" : "moving"); });

    // Consent already reads false here, yet the call must still be announced and must turn
    // IsConsentAsked to true.
    settings.SetConsent(false);  // an answer, even one that keeps the default
    settings.SetTextSize(150);
    settings.SetReducedMotion(true);
    LogCapture log;
    // 110 is not an offered size: it is logged as an error, nothing is announced, and the store
    // keeps 150.
    settings.SetTextSize(110);
    EXPECT_TRUE(log.ContainsError("110"));
    EXPECT_EQ(heard, (std::vector<std::string>{"consent off", "text 150", "still"}));
    EXPECT_TRUE(settings.IsConsentAsked());
    EXPECT_EQ(w.Store().GetInt("TextSize"), 150);
    EXPECT_FLOAT_EQ(settings.TextScale(), 1.5f);
    EXPECT_EQ(w.Store().GetInt("IsReducedMotion"), 1);

    // Written straight to the store, past the setter's check, so it is the getter that must turn
    // the unoffered 90 into the default 100.
    w.Store().SetInt("TextSize", 90);  // edited by hand
    EXPECT_EQ(settings.TextSize(), 100);
}
